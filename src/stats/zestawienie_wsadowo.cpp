#include "stats/zestawienie_wsadowo.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "stats/eksport_statystyki.h"
#include "stats/raporty_zestawienia.h"
#include "stats/statystyki_wsadowo.h"
#include "stats/zestawienie.h"
#include "templates/klasy_szkoly.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace
{

const QString oZestawienie = QStringLiteral("zestawienie");
const QString Polecenie = QStringLiteral("Zestawienie");

// What the command is asked to read: the text of --klasa (empty: each
// file's current class) and the class files, files as given and the ".gpa"
// files of a folder in the order of their names; several files or a folder
// make the school's summary. False with `blad` for wrong options.
bool Wejscie(const QCommandLineParser &parser, QString &klasa, QStringList &pliki, bool &szkola, QString &blad)
{
    klasa = parser.value(OpcjaKlasa).trimmed();
    if (!klasa.isEmpty() && IndeksKlasyZTekstu(klasa) < 0) {
        blad = QStringLiteral("Nieznana klasa \"%1\" (dozwolone: %2).")
                   .arg(parser.value(OpcjaKlasa), DozwoloneKlasy({0, LiczbaKlas - 1}));
        return false;
    }
    const QStringList argumenty = parser.positionalArguments();
    if (argumenty.isEmpty()) {
        blad = QStringLiteral("Należy podać plik grupy (.gpa), kilka plików albo folder.");
        return false;
    }
    szkola = argumenty.size() > 1;
    for (const QString &a : argumenty) {
        const QFileInfo info(a);
        if (!info.isDir()) {
            pliki.append(a);
            continue;
        }
        szkola = true;
        const QFileInfoList wFolderze = QDir(a).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &f : wFolderze)
            if (f.suffix().compare(QStringLiteral("gpa"), Qt::CaseInsensitive) == 0)
                pliki.append(f.filePath());
    }
    return true;
}

// The summary of one class file: the class --klasa names (-1: the file's
// current one), its grades counted by the forms of the set the file names.
// False with `blad` when the file cannot be read, lacks the class, or has no
// form to count by.
bool ZestawienieZPliku(const QString &sciezka, const QString &klasaTekst, TSemestr semestr, TZestawienie &z,
                       int &kod, QString &blad)
{
    TPlikPolecenia plik;
    if (!WczytajGrupePolecenia(sciezka, klasaTekst, plik, kod, blad))
        return false;
    WypiszUwagi(plik);
    const xercesc::DOMElement *korzen = plik.Korzen();
    const int zestaw = plik.Zestaw;
    int klasa = plik.Klasa;
    const int rodzaj = semestr == SemestrPierwszy ? 1 : IndeksSwiadectwa;
    const TStanKlas stan = StanPrzyciskowKlas(korzen, zestaw, CzySwiadectwo(rodzaj), false);
    if (klasa < 0)
        klasa = stan.Biezaca;
    kod = WynikBlad;
    if (klasa < 0 || !stan.Dostepna[klasa]) {
        blad = klasa < 0 ? QStringLiteral("W pliku grupy \"%1\" nie ma żadnej klasy.").arg(sciezka)
                         : QStringLiteral("W pliku grupy \"%1\" nie ma klasy %2 lub zestaw wzorów nie ma dla niej "
                                          "dokumentu.")
                               .arg(sciezka, NazwaKlasy(klasa));
        return false;
    }
    if (!AnalizaWzoru(zestaw, rodzaj, klasa)) {
        blad = QStringLiteral("Nie można wczytać wzoru dokumentu klasy %1 w zestawie \"%2\", więc nie wiadomo, "
                              "które oceny pliku \"%3\" liczyć.")
                   .arg(NazwaKlasy(klasa), ListaZestawowWzorow().Nazwa(zestaw), sciezka);
        return false;
    }
    z = ZestawienieKlasy(korzen, klasa, semestr, zestaw);
    return true;
}

} // namespace

void DodajOpcjeZestawienia(QCommandLineParser &parser)
{
    parser.addOption({oZestawienie,
                      QStringLiteral("Bez otwierania okna zapisuje zestawienie klasyfikacji klasy (jeden plik "
                                     "grupy) lub szkoły (kilka plików albo folder) do pliku PDF, skoroszytu "
                                     "(.xlsx, z wykresami) lub CSV i kończy pracę."),
                      QStringLiteral("plik")});
    DodajOpcjeWspolna(parser, OpcjaSemestru());
    DodajOpcjeKlasy(parser);
}

int Zestawienie(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oZestawienie);
    const std::optional<TWyjscieStatystyk> format = WyjscieZRozszerzenia(wyjscie);
    if (!format)
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie,
                                     QStringLiteral("Należy podać plik wynikowy z rozszerzeniem .pdf, .xlsx lub "
                                                    ".csv: --zestawienie zestawienie.pdf"));
    const std::optional<TSemestr> semestr = SemestrZOpcji(parser);
    if (!semestr)
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie, BladSemestru(parser));
    QString klasa;
    bool szkola = false;
    QStringList pliki;
    QString blad;
    if (!Wejscie(parser, klasa, pliki, szkola, blad))
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie, blad);

    QList<TZestawienie> klasy;
    int pominiete = 0;
    for (const QString &plik : pliki) {
        TZestawienie z;
        int kod = WynikBlad;
        if (ZestawienieZPliku(plik, klasa, *semestr, z, kod, blad)) {
            klasy.append(z);
        } else if (!szkola) {
            return ZakonczNiepowodzeniem(kod, Polecenie, blad);
        } else {
            ++pominiete;
            const QString tekst = QStringLiteral("Pominięto plik \"%1\": %2").arg(plik, blad);
            LogMessage(LogOstrzezenie, Polecenie + QStringLiteral(": ") + tekst);
            WypiszKomunikat(stderr, tekst);
        }
    }
    if (klasy.isEmpty())
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie,
                                     pliki.isEmpty() ? QStringLiteral("W podanym folderze nie ma plików grup (.gpa).")
                                                     : QStringLiteral("Żadnego z podanych plików grup nie można było "
                                                                      "odczytać."));
    const TZestawienie zestawienie = szkola ? ZestawienieSzkoly(klasy) : klasy.first();
    const QList<TTabelaZestawienia> tabele = TabeleZestawienia(zestawienie);

    TRaportyZestawienia raporty;
    const bool projekt = *format == TWyjscieStatystyk::Csv ||
                         (raporty.Otworz(SciezkaProjektu(ProjektZestawienia), &blad) &&
                          raporty.Przygotuj(zestawienie, tabele, &blad));
    bool zapisany = false;
    if (projekt) {
        switch (*format) {
        case TWyjscieStatystyk::Csv:
            zapisany = ZapiszCsvTabel(TytulZestawienia(zestawienie), ArkuszeZestawienia(tabele), wyjscie, &blad);
            break;
        case TWyjscieStatystyk::Skoroszyt:
            zapisany = ZapiszSkoroszytTabel(TytulZestawienia(zestawienie), ArkuszeZestawienia(tabele),
                                            WykresySkoroszytu(tabele, raporty.Wykresy()), wyjscie, &blad);
            break;
        case TWyjscieStatystyk::Pdf:
            zapisany = RaportyDoPdf(wyjscie, raporty.Zadanie(), &blad);
            break;
        }
    }
    if (!zapisany)
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    QString wynik = QStringLiteral("Zapisano plik %1: %2.").arg(QFileInfo(wyjscie).absoluteFilePath(),
                                                                TytulZestawienia(zestawienie));
    if (szkola)
        wynik += QStringLiteral(" Klas: %1, pominięte pliki: %2.").arg(klasy.size()).arg(pominiete);
    WypiszKomunikat(stdout, wynik);
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieZestawienia()
{
    return {oZestawienie, &DodajOpcjeZestawienia, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return Zestawienie(parser);
            }};
}
