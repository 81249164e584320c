// Renders the documents of a class file to PNG pictures, to look at the
// layout of the templates as it will come out of the printer:
//   tessora_podglad <program dir> <class file> <output dir> [dpi [student]]
// For every class of the group and every template of its set (the set the
// class file names, else the first one; certificate,
// certificate with distinction, report card) it picks a student who has that
// document (the annotated student for the plain certificate when there is
// one; with a student's position in the file, counted from 1, that student
// only) and draws every sheet twice: the whole form with its guilloche as the
// screen shows it ("_pelny"), and only the entries, as they are printed onto
// a pre-printed form ("_wpisy").

#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "platform/xml.h"
#include "common/zmienne_konf.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"
#include "view/druk.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace
{

xercesc::DOMElement *WybierzUcznia(xercesc::DOMElement *grupa, int klasa, const QString &rodzaj,
                                   bool wyroznienie, int numer)
{
    xercesc::DOMElement *wybrany = nullptr;
    const auto uczniowie = Uczniowie(grupa);
    for (auto *u : numer > 0 ? uczniowie.mid(numer - 1, 1) : uczniowie) {
        if (!ZnajdzWypdok(u, rodzaj, NazwaKlasy(klasa)))
            continue;
        const bool w = CzyWyroznienie(u, NazwaKlasy(klasa), rodzaj);
        if (w != wyroznienie)
            continue;
        if (!wybrany || LiczbaAtrybutu(u, "adnotacja") == 1)
            wybrany = u;
    }
    return wybrany;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "użycie: %s <katalog programu> <plik.gpa> <katalog wyjściowy> [dpi [uczeń]]\n", argv[0]);
        return 2;
    }
    const QString katalog = QString::fromLocal8Bit(argv[1]);
    const QString wyjscie = QString::fromLocal8Bit(argv[3]);
    const int dpi = argc > 4 ? std::atoi(argv[4]) : 300;
    const int numer = argc > 5 ? std::atoi(argv[5]) : 0;
    QDir().mkpath(wyjscie);
    // Averages and dates as the program prints them.
    UstawPolskieUstawieniaRegionalne();
    xml::Inicjuj();
    WczytajZestawyWzorow(SciezkaDefinicjiWzorow(katalog));

    TGrupa grupa;
    if (!grupa.WczytajGrupe(QString::fromLocal8Bit(argv[2])))
        return 1;
    auto *korzen = grupa.Korzen();
    QStringList wyrazy{"a", "i", "o", "u", "w", "z"};
    const int zestaw = std::max(0, ListaZestawowWzorow().Indeks(TekstPodelementu(korzen, "zestaw_wzorow")));

    for (int klasa = 0; klasa < LiczbaKlas; ++klasa) {
        struct Dok {
            bool nieSwiadectwo;
            bool wyroznienie;
            QString rodzaj;
        };
        for (const Dok &d : {Dok{false, false, RodzajKoniecRoku}, Dok{false, true, RodzajKoniecRoku},
                             Dok{true, false, RodzajWywiadowka}}) {
            const QString plik = NazwaPlikuWzoru(zestaw, d.nieSwiadectwo, klasa, d.wyroznienie);
            auto *uczen = WybierzUcznia(korzen, klasa, d.rodzaj, d.wyroznienie && !d.nieSwiadectwo, numer);
            if (plik.isEmpty() || !uczen)
                continue;
            TPlikWzoru wzor = WczytajPlikWzoru(katalog, plik);
            TRysownik rysownik;
            TWartoscPolaDoku dostawca;
            dostawca.Powiaz(uczen, Klasy(korzen), TekstPodelementu(korzen, "symbol"), klasa, d.rodzaj);
            rysownik.UstawKatalog(katalog);
            rysownik.UstawListeWyrazow(&wyrazy);
            rysownik.UstawWzor(wzor.Korzen());
            AnalizujPrzedmioty(rysownik.Model());
            rysownik.UstawDostawce(&dostawca);
            rysownik.UstawFormatyGrupy(korzen);
            rysownik.UstawFormatyUcznia(uczen);
            rysownik.KreskujPola = true;
            rysownik.KreskujCzesciPol = true;
            const QSize arkusz = rysownik.Model()->Rozmiar;
            for (int s = 0; s < rysownik.Model()->LiczbaStron(); ++s) {
                rysownik.WybierzStrone(s);
                for (bool pelny : {true, false}) {
                    const double skala = dpi / 254.0;
                    QImage obraz(int(arkusz.width() * skala + 0.5), int(arkusz.height() * skala + 0.5),
                                 QImage::Format_RGB32);
                    obraz.fill(Qt::white);
                    obraz.setDotsPerMeterX(int(dpi / 0.0254));
                    obraz.setDotsPerMeterY(int(dpi / 0.0254));
                    QPainter malarz(&obraz);
                    TParametryRysowania par;
                    par.Strona = s;
                    par.Pelny = pelny;
                    par.Ekran = pelny; // the guilloche shows on screen only
                    rysownik.PokazGilosz = pelny;
                    par.SkalaX = par.SkalaY = skala;
                    par.ProstokatStrony = TProstokat{0, 0, obraz.width(), obraz.height()};
                    const TWynikRysowania wynik = rysownik.Rysuj(malarz, par);
                    malarz.end();
                    const QString nazwa = QStringLiteral("%1/kl%2_%3_s%4_%5.png")
                                              .arg(wyjscie)
                                              .arg(KlasaSzkoly(klasa)->Numer)
                                              .arg(QFileInfo(plik).baseName())
                                              .arg(s + 1)
                                              .arg(pelny ? "pelny" : "wpisy");
                    obraz.save(nazwa);
                    std::printf("%s  %s %s%s\n", qPrintable(nazwa), qPrintable(TekstAtrybutu(uczen, "imie")),
                                qPrintable(TekstAtrybutu(uczen, "nazwisko")),
                                wynik.Przepelnione.isEmpty() ? "" : "  PRZEPEŁNIENIE");
                }
            }
            rysownik.UstawDostawce(nullptr);
            rysownik.UstawFormatyUcznia(nullptr);
            rysownik.UstawFormatyGrupy(nullptr);
        }
    }
    return 0;
}
