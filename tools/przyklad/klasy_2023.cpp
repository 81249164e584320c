// Writes the sample classes of today's forms installed with the program:
//   tessora_klasy_2023 <data folder>
// (normally data): przyklad/klasa_przykladowa_7.gpa and
// przyklad/klasa_przykladowa_8.gpa. The classes are built with the
// class-file module and the subjects of the framework curriculum as the
// program writes them (sp_2023_przedmioty.txt of the data folder), so the
// files are what the program itself would hold.
//
// Two classes of a primary school on the template set of today's forms, in
// the school year 2025/2026: class VII b and class VIII a, each followed from
// class IV (the end-of-year grades of the earlier classes, every document of
// the current one). Among their students: a girl from Ukraine without PESEL
// (her passport instead), students with distinction, a boy not promoted in
// class VII, a student exempt from physical education, a second foreign
// language other than the class's, students of religion, of ethics, of both
// and of neither. Class VIII has the blank numbers of its certificates of
// completion, the eighth-grade exam on the grade sheet and one duplicate.
// The numbers come from fixed pseudo-random sequences: every run writes the
// same files.

#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "wspolne.h"
#include "platform/xml.h"
#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using xercesc::DOMElement;

namespace
{

const QString NazwaZestawu = QStringLiteral("Szkoła podstawowa, kl. IV-VIII (wzory z 2023 r.)");
const int RokKonca = 2026; // the school year 2025/2026

struct Osoba {
    const char *imie;
    const char *imie2;
    const char *nazwisko;
    char plec;
    int miesiac;
    int dzien;
    const char *miejsce;      // nominative
    const char *miejscownik;  // after "w"
    double poziom;            // the student's usual grade
    int religia;              // 0 neither, 1 religion, 2 ethics, 3 both
};

// Class VIII a (born 2011) and class VII b (born 2012), in register order.
const Osoba Osmoklasisci[] = {
    {"Zofia", "Anna", "Adamczyk", 'K', 2, 11, "Gdańsk", "Gdańsku", 5.4, 1},
    {"Kacper", "", "Bielawski", 'M', 5, 3, "Gdynia", "Gdyni", 3.6, 1},
    {"Maja", "Helena", "Cieślak", 'K', 9, 21, "Sopot", "Sopocie", 4.4, 2},
    {"Jakub", "Piotr", "Dąbrowski", 'M', 1, 30, "Gdańsk", "Gdańsku", 4.0, 3},
    {"Olena", "", "Kovalenko", 'K', 3, 14, "Charków", "Charkowie", 4.2, 0},
    {"Antoni", "Jan", "Kowalczyk", 'M', 12, 5, "Pruszcz Gdański", "Pruszczu Gdańskim", 3.2, 1},
    {"Lena", "", "Lewandowska", 'K', 6, 16, "Gdańsk", "Gdańsku", 5.6, 1},
    {"Szymon", "Marek", "Nowicki", 'M', 4, 21, "Tczew", "Tczewie", 2.9, 1},
    {"Oliwia", "Maria", "Ostrowska", 'K', 8, 28, "Gdańsk", "Gdańsku", 4.8, 1},
    {"Filip", "", "Pawlak", 'M', 11, 8, "Kartuzy", "Kartuzach", 3.8, 0},
    {"Wiktoria", "Julia", "Szulc", 'K', 7, 2, "Gdańsk", "Gdańsku", 4.6, 1},
    {"Mikołaj", "Adam", "Wróbel", 'M', 10, 19, "Gdynia", "Gdyni", 3.4, 1},
};
const Osoba Siodmoklasisci[] = {
    {"Amelia", "", "Bąk", 'K', 3, 9, "Gdańsk", "Gdańsku", 4.9, 1},
    {"Dawid", "Paweł", "Dudek", 'M', 11, 23, "Sopot", "Sopocie", 1.8, 1},
    {"Natalia", "Ewa", "Górecka", 'K', 1, 17, "Gdańsk", "Gdańsku", 4.1, 2},
    {"Igor", "", "Jankowski", 'M', 5, 30, "Gdynia", "Gdyni", 3.5, 0},
    {"Hanna", "Zofia", "Kamińska", 'K', 7, 4, "Gdańsk", "Gdańsku", 5.5, 3},
    {"Bartosz", "", "Lis", 'M', 2, 14, "Wejherowo", "Wejherowie", 3.9, 1},
    {"Julia", "Maria", "Mazur", 'K', 12, 1, "Gdańsk", "Gdańsku", 4.5, 1},
    {"Tymon", "Jan", "Sikora", 'M', 9, 12, "Pruszcz Gdański", "Pruszczu Gdańskim", 3.1, 1},
    {"Alicja", "", "Wójcik", 'K', 4, 26, "Gdańsk", "Gdańsku", 4.3, 1},
    {"Franciszek", "Józef", "Zawadzki", 'M', 6, 6, "Tczew", "Tczewie", 3.7, 1},
};

struct TKlasaPrzykladu {
    const Osoba *osoby;
    int liczba;
    int numer;         // the current class, 7 or 8
    const char *symbol;
    int bezPesel = -1;       // the student with a passport instead of PESEL
    int bezPromocji = -1;    // not promoted at the end of the current class
    int zwolniony = -1;      // exempt from physical education in the current class
    int innyJezyk = -1;      // a second foreign language other than the class's
    int duplikat = -1;       // a duplicate of the certificate of completion
};

int Rokkon(int klasa, int numer)
{
    return RokKonca - (numer - KlasaSzkoly(klasa)->Numer);
}

// The class-level document of one kind: what the program puts into a new
// one, and the school's data.
void DokumentKlasy(DOMElement *klasa, int indeks, const QString &rodzaj, const TKlasaPrzykladu &p)
{
    const int rokkon = Rokkon(indeks, p.numer);
    const bool ostatnia = KlasaSzkoly(indeks)->Numer == 8;
    auto *dok = DodajWypdok(klasa, rodzaj, NazwaKlasy(indeks));
    Ustaw(dok, "do_klasy", KlasaSlownie(indeks));
    if (!ostatnia)
        Ustaw(dok, "promocja_do_klasy", KlasaSlownie(indeks + 1));
    Ustaw(dok, "rokuszkolnym", QString::number(rokkon - 1));
    Ustaw(dok, "rokuszkolnym2", QString::number(rokkon));
    Ustaw(dok, "symbol_klasy", QString::number(KlasaSzkoly(indeks)->Numer) + QString::fromLatin1(p.symbol));
    Ustaw(dok, "wykaz_ocen", rodzaj == RodzajPolrocze ? "Oceny śródroczne" : "Wykaz ocen");
    Ustaw(dok, "stopka", "Zebranie z rodzicami w sali nr 21. Prosimy o podpisanie wykazu.");
    Ustaw(dok, "sp_przed", "Szkoła Podstawowa");
    Ustaw(dok, "sp_nr", "7");
    Ustaw(dok, "im_1", "Jana Heweliusza");
    Ustaw(dok, "szkola_w", "Gdańsku");
    Ustaw(dok, "szkola_woj", "pomorskie");
    if (rodzaj != RodzajWywiadowka) {
        const bool koniec = rodzaj == RodzajKoniecRoku;
        Ustaw(dok, PoleWynikiKlasyfikacji, !koniec ? "śródrocznej" : ostatnia ? "końcowej" : "rocznej");
        Ustaw(dok, PoleDataIPodpis,
              (koniec ? QStringLiteral("19 czerwca %1 r.") : QStringLiteral("23 stycznia %1 r.")).arg(rokkon));
    }
    if (rodzaj == RodzajKoniecRoku) {
        Ustaw(dok, "uchwala_rady_dnia", "19 czerwca");
        Ustaw(dok, "uchwala_rady_rok", QString::number(rokkon));
        Ustaw(dok, "miejscowosc", "Gdańsk");
        Ustaw(dok, "dnia", "26 czerwca");
        Ustaw(dok, "dnia_rok", QString::number(rokkon));
    }
}

// The names the class writes in place of the curriculum's languages.
QStringList Przedmioty(const QList<TZajeciaRamowe> &plan, int numer, bool ukonczenie, bool innyJezyk)
{
    QStringList przedmioty = PrzedmiotyKlasy(plan, numer, ukonczenie);
    for (QString &p : przedmioty) {
        if (p == u"język obcy nowożytny")
            p = QStringLiteral("język angielski");
        else if (p == u"drugi język obcy nowożytny")
            p = innyJezyk ? QStringLiteral("język hiszpański") : QStringLiteral("język niemiecki");
    }
    return przedmioty;
}

// The numeric grades of a document's compulsory slots and religion (both
// grades of religion and ethics as their mean rounded up), for the average.
double Srednia(const DOMElement *dok)
{
    int suma = 0, liczba = 0;
    for (int n = 1; !PobierzWartosc(dok, QStringLiteral("obowiązkowy_%1").arg(n)).isEmpty(); ++n) {
        const int v = WartoscOceny(PobierzWartosc(dok, QStringLiteral("obowiązkowy_%1_ocena").arg(n)));
        if (v > 0) {
            suma += v;
            ++liczba;
        }
    }
    const int r1 = WartoscOceny(PobierzWartosc(dok, QStringLiteral("religia")));
    const int r2 = WartoscOceny(PobierzWartosc(dok, QStringLiteral("religia_2")));
    if (r1 > 0) {
        suma += r2 > 0 ? (r1 + r2 + 1) / 2 : r1;
        ++liczba;
    }
    return liczba ? double(suma) / liczba : 0;
}

void Uczen(DOMElement *grupa, const TKlasaPrzykladu &p, const QList<TZajeciaRamowe> &plan, int lp)
{
    const Osoba &o = p.osoby[lp];
    const bool k = o.plec == 'K';
    const int rokUr = RokKonca - p.numer - 7;
    auto *u = DodajUcznia(grupa);
    auto A = [u](const char *n, const QString &v) { UstawAtrybut(u, QString::fromUtf8(n), v); };
    A("imie", QString::fromUtf8(o.imie));
    A("imie2", QString::fromUtf8(o.imie2));
    A("nazwisko", QString::fromUtf8(o.nazwisko));
    A("plec", QString(QChar(o.plec)));
    A("data_ur",
      QStringLiteral("%1-%2-%3").arg(rokUr).arg(o.miesiac, 2, 10, QChar('0')).arg(o.dzien, 2, 10, QChar('0')));
    A("miejsce_ur", QString::fromUtf8(o.miejsce));
    A("miejsce_ur_msc", QString::fromUtf8(o.miejscownik));
    if (lp == p.bezPesel) {
        A("pesel", QString());
        A("dokument_tozsamosci", QStringLiteral("FX %1").arg(2046531 + lp * 7));
        A("woj_ind", QString());
        UstawAtrybut(u, "obywatel", 0);
    } else {
        A("pesel", Pesel(rokUr, o.miesiac, o.dzien, o.plec, lp + 3 * p.numer));
        A("woj_ind", "pomorskie");
        UstawAtrybut(u, "obywatel", 2);
    }
    A("miejscowosc", "Gdańsk");
    A("ulica", lp % 2 ? QStringLiteral("Grunwaldzka") : QStringLiteral("Polanki"));
    A("nr_domu", QString::number(5 + lp * 3));
    A("kod_pocz", QStringLiteral("80-%1").arg(200 + lp * 11, 3, 10, QChar('0')));
    A("nr_ewid", QStringLiteral("%1/%2").arg(40 + lp).arg(rokUr + 7));
    A("nr_dzien", QString::number(lp + 1));
    UstawAtrybut(u, "adnotacja", 0);

    const TZakresKlas klasy{0, IndeksKlasyONumerze(p.numer)};
    QList<const DOMElement *> wczesniejsze; // end-of-year documents, the latest first
    for (int klasa : klasy.Indeksy()) {
        const int numer = KlasaSzkoly(klasa)->Numer;
        const bool biezaca = numer == p.numer;
        const double poziom = std::clamp(o.poziom + (Los() - 0.5) * 0.4, 1.2, 5.9);
        // Earlier classes: the end-of-year grades the certificates carry.
        const QList<QString> rodzaje = biezaca ? QList<QString>{RodzajWywiadowka, RodzajPolrocze, RodzajKoniecRoku}
                                               : QList<QString>{RodzajKoniecRoku};
        for (const QString &rodzaj : rodzaje) {
            const bool koniec = rodzaj == RodzajKoniecRoku;
            const bool ukonczenie = koniec && numer == 8;
            auto *dok = DodajWypdok(u, rodzaj, NazwaKlasy(klasa));
            Ustaw(dok, "promocje", QStringLiteral("ę"));
            const QStringList przedmioty = Przedmioty(plan, numer, ukonczenie, lp == p.innyJezyk);
            WpiszPrzedmiotyObowiazkowe(dok, przedmioty);
            const QStringList zakonczone = ukonczenie ? PrzedmiotyZakonczone(plan, numer) : QStringList();
            for (int n = 1; n <= przedmioty.size(); ++n) {
                const QString &przedmiot = przedmioty[n - 1];
                if (zakonczone.contains(przedmiot))
                    continue; // carried from its last class below
                const QString pole = QStringLiteral("obowiązkowy_%1_ocena").arg(n);
                if (przedmiot == u"wychowanie fizyczne" && biezaca && lp == p.zwolniony && rodzaj != RodzajWywiadowka) {
                    Ustaw(dok, pole, k ? "zwolniona" : "zwolniony");
                    continue;
                }
                const bool latwy = przedmiot == u"wychowanie fizyczne" || przedmiot == u"muzyka" ||
                                   przedmiot == u"plastyka" || przedmiot == u"technika";
                int v = Ocena(latwy ? poziom + 0.6 : poziom);
                // The boy not promoted: two subjects failed at the end of the year.
                if (biezaca && koniec && lp == p.bezPromocji && (n == 1 || n == 11))
                    v = 1;
                if (!koniec)
                    Ustaw(dok, QStringLiteral("czastkowe_obowiązkowy_%1").arg(n), Czastkowe(v));
                Ustaw(dok, pole, QString::fromUtf8(Oceny[v]));
            }
            if (ukonczenie)
                PrzeniesOcenyKoncowe(dok, zakonczone, wczesniejsze);
            if (o.religia & 1)
                Ustaw(dok, "religia", QString::fromUtf8(Oceny[Ocena(poziom + 0.8)]));
            if (o.religia == 2)
                Ustaw(dok, "religia", QString::fromUtf8(Oceny[Ocena(poziom + 0.6)]));
            if (o.religia == 3)
                Ustaw(dok, "religia_2", QString::fromUtf8(Oceny[Ocena(poziom + 0.6)]));
            const int zach = std::clamp(int(std::lround(poziom + 0.6 + (Los() - 0.5))), 2, 6);
            Ustaw(dok, "zachowanie", QString::fromUtf8(Zachowanie[zach]));
            if (!koniec) {
                if (rodzaj == RodzajPolrocze) {
                    Ustaw(dok, PoleOpuszczoneOgolem, QString::number(10 + int(Los() * 40)));
                    Ustaw(dok, PoleNieusprawiedliwionych, QString::number(lp % 4 == 1 ? int(Los() * 6) : 0));
                }
                continue;
            }
            wczesniejsze.prepend(dok);
            if (biezaca && lp == p.bezPromocji) {
                Ustaw(dok, "nie_otrzymal", "nie");
                Ustaw(dok, "promocje", QStringLiteral("i"));
            }
            const bool wyroznienie = lp != p.bezPromocji && Srednia(dok) >= 4.75 && zach >= 5;
            UstawAtrybut(dok, "wyroznienie", wyroznienie ? 1 : 0);
            if (wyroznienie)
                Ustaw(dok, "szczeg_osiag",
                      numer % 2 ? QStringLiteral("Laureat%1 wojewódzkiego konkursu przedmiotowego z matematyki.")
                                      .arg(k ? "ka" : "")
                                : QStringLiteral("Udział w szkolnym wolontariacie; finalist%1 konkursu "
                                                 "recytatorskiego „Pomorskie słowa”.")
                                      .arg(k ? "ka" : "a"));
            if (!biezaca)
                continue;
            Ustaw(dok, PoleOpuszczoneOgolem, QString::number(30 + int(Los() * 60)));
            Ustaw(dok, PoleNieusprawiedliwionych, QString::number(lp % 4 == 1 ? int(Los() * 9) : 0));
            const DOMElement *dokumentKlasy =
                ZnajdzWypdok(ZnajdzKlase(grupa, NazwaKlasy(klasa)), RodzajKoniecRoku, NazwaKlasy(klasa));
            Ustaw(dok, PoleUchwalaRady, DomyslnaUchwala(klasa, dokumentKlasy, dok, UczennicaArkusza(u)));
            if (!ukonczenie)
                continue;
            Ustaw(dok, PoleWynikEgzaminu,
                  QStringLiteral("język polski %1%, matematyka %2%, język angielski %3%")
                      .arg(45 + int(Los() * 55))
                      .arg(30 + int(Los() * 70))
                      .arg(50 + int(Los() * 50)));
            Ustaw(dok, PoleNumerBlankietu, QStringLiteral("%1").arg(3104517 + lp, 7, 10, QChar('0')));
            if (lp == p.duplikat) {
                TDuplikat d;
                d.Data = QDate(RokKonca, 11, 3);
                d.Podpisali = QStringLiteral("Ewa Jasińska (wychowawca oddziału), Tomasz Ryba (dyrektor szkoły)");
                d.NumerBlankietu = QStringLiteral("0000218");
                ZapiszDuplikat(dok, d);
            }
        }
    }
}

bool ZapiszKlase(const QString &sciezka, const TKlasaPrzykladu &p, const QList<TZajeciaRamowe> &plan)
{
    TGrupa grupa;
    grupa.NowaGrupa();
    auto *korzen = grupa.Korzen();
    const int rokUr = RokKonca - p.numer - 7;
    UstawTekstPodelementu(korzen, "nazwa",
                          QStringLiteral("Klasa %1%2, rocznik %3").arg(p.numer).arg(p.symbol).arg(rokUr));
    UstawTekstPodelementu(korzen, "symbol", QString::fromLatin1(p.symbol));
    // The set first: the texts proposed for the class (the resolution) ask
    // it which class is the school's last.
    UstawTekstPodelementu(korzen, "zestaw_wzorow", NazwaZestawu);
    const int biezaca = IndeksKlasyONumerze(p.numer);
    for (int k = 0; k <= biezaca; ++k) {
        auto *klasa = DodajKlase(korzen, NazwaKlasy(k), Rokkon(k, p.numer));
        UstawAtrybut(klasa, "aktywna", k == biezaca ? 1 : 0);
        for (const QString &rodzaj : {RodzajWywiadowka, RodzajPolrocze, RodzajKoniecRoku})
            if (k == biezaca || rodzaj == RodzajKoniecRoku)
                DokumentKlasy(klasa, k, rodzaj, p);
    }
    for (int lp = 0; lp < p.liczba; ++lp)
        Uczen(korzen, p, plan, lp);
    return ZapiszPrzyklad(grupa, sciezka, p.liczba);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "użycie: %s <katalog danych>\n", argv[0]);
        return 2;
    }
    xml::Inicjuj();
    const QDir dane(QString::fromLocal8Bit(argv[1]));
    QList<TZajeciaRamowe> plan;
    try {
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(dane.path()));
        plan = WczytajPrzedmiotyRamowe(dane.filePath(QStringLiteral("sp_2023_przedmioty.txt")));
    } catch (const BladWzoru &b) {
        std::fprintf(stderr, "%s\n", qPrintable(b.komunikat()));
        return 1;
    }
    ziarno = 20260626u;
    QDir().mkpath(dane.filePath(QStringLiteral("przyklad")));
    TKlasaPrzykladu osma{Osmoklasisci, int(std::size(Osmoklasisci)), 8, "a"};
    osma.bezPesel = 4;
    osma.zwolniony = 7;
    osma.innyJezyk = 2;
    osma.duplikat = 9;
    TKlasaPrzykladu siodma{Siodmoklasisci, int(std::size(Siodmoklasisci)), 7, "b"};
    siodma.bezPromocji = 1;
    siodma.innyJezyk = 6;
    siodma.zwolniony = 3;
    const bool ok = ZapiszKlase(dane.filePath(QStringLiteral("przyklad/klasa_przykladowa_8.gpa")), osma, plan) &&
                    ZapiszKlase(dane.filePath(QStringLiteral("przyklad/klasa_przykladowa_7.gpa")), siodma, plan);
    return ok ? 0 : 1;
}
