/*
 * Runs the command-line statistics in a fixed order: it checks the output extension, the table
 * name and the semester, loads the class file, picks the class and the form whose subjects decide
 * which grades count, computes the averages, builds the one table asked for and writes it as CSV,
 * a workbook or a PDF report. Each failing step ends the run through ZakonczNiepowodzeniem with
 * either the wrong-options code or the general error code. PolecenieStatystyk bundles the option
 * name, the function that adds the options and a runner that turns message boxes off before it
 * calls Statystyki.
 */
#include "stats/statystyki_wsadowo.h"

#include "common/helper.h"
#include "group/Srednie.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "stats/eksport_statystyki.h"
#include "stats/raporty_statystyki.h"
#include "stats/zestawienie.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

// oStatystyki is both the option that carries the output file and the key under which
// PolecenieStatystyk registers the command.
const QString oStatystyki = QStringLiteral("statystyki");
const QString oTabela = QStringLiteral("tabela");
const QString Polecenie = QStringLiteral("Statystyki");

// The names of the tables on the command line, in the order of TRodzajTabeli.
const QStringList &NazwyTabel()
{
    // A name's position in this list is cast straight to TRodzajTabeli, so reordering it would
    // silently write a different table; for example "przedmioty" is index 1.
    static const QStringList nazwy{QStringLiteral("uczniowie"), QStringLiteral("przedmioty"),
                                   QStringLiteral("uczniowie-przedmioty"), QStringLiteral("oceny-uczniow"),
                                   QStringLiteral("oceny-przedmiotow")};
    return nazwy;
}

} // namespace

QCommandLineOption OpcjaSemestru()
{
    return {QStringLiteral("semestr"),
            QStringLiteral("Semestr przy --statystyki i --zestawienie: 1 (półrocze) lub 2 (koniec roku, "
                           "domyślnie)."),
            QStringLiteral("semestr")};
}

std::optional<TSemestr> SemestrZOpcji(const QCommandLineParser &parser)
{
    // Only the exact texts "1" and "2" are accepted after trimming, so " 2 " passes while "II" or
    // "drugi" gives none and the caller reports BladSemestru.
    if (!parser.isSet(QStringLiteral("semestr")))
        return SemestrDrugi;
    const QString s = parser.value(QStringLiteral("semestr")).trimmed();
    if (s == QLatin1String("1"))
        return SemestrPierwszy;
    if (s == QLatin1String("2"))
        return SemestrDrugi;
    return std::nullopt;
}

std::optional<TWyjscieStatystyk> WyjscieZRozszerzenia(const QString &plik)
{
    // suffix() takes the text after the last dot, so "wynik.tar.CSV" gives "csv"; a name with no
    // dot gives an empty suffix and therefore none.
    const QString rozszerzenie = QFileInfo(plik).suffix().toLower();
    if (rozszerzenie == QLatin1String("csv"))
        return TWyjscieStatystyk::Csv;
    if (rozszerzenie == QLatin1String("xlsx"))
        return TWyjscieStatystyk::Skoroszyt;
    if (rozszerzenie == QLatin1String("pdf"))
        return TWyjscieStatystyk::Pdf;
    return std::nullopt;
}

QString BladSemestru(const QCommandLineParser &parser)
{
    // The message quotes the value as it was typed, untrimmed, so stray spaces stay visible to the
    // user.
    return QStringLiteral("Nieznany semestr \"%1\" (dozwolone: 1, 2).").arg(parser.value(QStringLiteral("semestr")));
}

void DodajOpcjeStatystyk(QCommandLineParser &parser)
{
    parser.addOption(
        {oStatystyki,
         QStringLiteral("Bez otwierania okna zapisuje jedną tabelę statystyki klasy do pliku CSV, "
                        "skoroszytu (.xlsx) lub PDF (wydruk tabeli) i kończy pracę."),
         QStringLiteral("plik")});
    parser.addOption({oTabela,
                      QStringLiteral("Tabela przy --statystyki: uczniowie, przedmioty, uczniowie-przedmioty, "
                                     "oceny-uczniow, oceny-przedmiotow."),
                      QStringLiteral("tabela")});
    DodajOpcjeWspolna(parser, OpcjaSemestru());
    DodajOpcjeKlasy(parser);
}

int Statystyki(const QCommandLineParser &parser)
{
    // Set before any table is built, because TKomorka::Srednia parses its formatted text back
    // through the default QLocale.
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oStatystyki);
    const std::optional<TWyjscieStatystyk> format = WyjscieZRozszerzenia(wyjscie);
    if (!format)
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Należy podać plik wynikowy z rozszerzeniem .csv, .xlsx lub .pdf: "
                           "--statystyki plik.xlsx"));
    // indexOf gives -1 for a missing, empty or unknown name; the value is trimmed and lowercased,
    // so "Przedmioty " still matches.
    const int tabela = int(NazwyTabel().indexOf(parser.value(oTabela).trimmed().toLower()));
    if (tabela < 0)
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Należy podać tabelę: --tabela %1").arg(NazwyTabel().join(QStringLiteral("|"))));
    const std::optional<TSemestr> wybranySemestr = SemestrZOpcji(parser);
    if (!wybranySemestr)
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie, BladSemestru(parser));
    const TSemestr semestr = *wybranySemestr;
    TPlikPolecenia plik;
    QString blad;
    int kod = WynikBlad;
    // On failure the loader fills kod and blad itself, so its own exit code is passed on.
    if (!WczytajPlikPolecenia(parser, true, plik, kod, blad))
        return ZakonczNiepowodzeniem(kod, Polecenie, blad);
    WypiszUwagi(plik);
    DOMElement *korzen = plik.Korzen();
    const int zestaw = plik.Zestaw;
    int klasa = plik.Klasa;
    // The half-year grades belong to the half-year form, the end-of-year ones
    // to the certificate.
    const int rodzaj = semestr == SemestrPierwszy ? 1 : IndeksSwiadectwa;
    const TStanKlas stan = StanPrzyciskowKlas(korzen, zestaw, CzySwiadectwo(rodzaj), false);
    // Without --klasa the class the file marks as current is used; if none is marked, klasa stays
    // negative and the next check reports an empty file.
    if (klasa < 0)
        klasa = stan.Biezaca;
    // The klasa < 0 test comes first so Dostepna is never indexed with a negative value.
    if (klasa < 0 || !stan.Dostepna[size_t(klasa)])
        return ZakonczNiepowodzeniem(
            WynikBlad, Polecenie,
            klasa < 0 ? QStringLiteral("W pliku grupy nie ma żadnej klasy.")
                      : QStringLiteral("W pliku grupy nie ma klasy %1 lub zestaw wzorów nie "
                                       "ma dla niej dokumentu.")
                            .arg(NazwaKlasy(klasa)));
    const std::optional<TAnalizaPrzedmiotow> analiza = AnalizaWzoru(zestaw, rodzaj, klasa);
    if (!analiza)
        return ZakonczNiepowodzeniem(
            WynikBlad, Polecenie,
            QStringLiteral("Nie można wczytać wzoru dokumentu klasy %1 w zestawie \"%2\", "
                           "więc nie wiadomo, które oceny liczyć.")
                .arg(NazwaKlasy(klasa), ListaZestawowWzorow().Nazwa(zestaw)));
    // The form's subject analysis is stored before srednie.Oblicz() runs; the error message above
    // ties that analysis to which grades get counted.
    AnalizaPrzedmiotow() = *analiza;

    const QString nazwaGrupy = TekstPodelementu(korzen, QStringLiteral("nazwa"));
    TSrednie srednie(NazwaKlasy(klasa), true, Uczniowie(korzen), nazwaGrupy);
    srednie.Oblicz();
    const TTabeleStatystyki tabele = WypelnijTabele(srednie, semestr);
    const auto rodzajTabeli = TRodzajTabeli(tabela);
    const QString tytul = NazwaTabeli(rodzajTabeli) + QStringLiteral(" – ") + OpisKlasy(korzen, klasa, semestr);
    const QList<TArkuszEksportu> arkusz{{NazwaArkuszaTabeli(rodzajTabeli), TabelaDoEksportu(tabele, rodzajTabeli)}};
    // The note about skipped unknown grades goes to standard error, apart from the single outcome
    // line that goes to standard output.
    WypiszKomunikat(stderr, tabele.UwagaOcen);

    bool zapisany = false;
    switch (*format) {
    case TWyjscieStatystyk::Csv:
        zapisany = ZapiszCsvTabel(tytul, arkusz, wyjscie, &blad);
        break;
    case TWyjscieStatystyk::Skoroszyt:
        zapisany = ZapiszSkoroszytTabel(tytul, arkusz, {}, wyjscie, &blad);
        break;
    case TWyjscieStatystyk::Pdf: {
        // The && chain stops at the first step that fails, so blad holds that step's message:
        // opening the project, preparing the table, then printing it to PDF.
        TRaportyStatystyki raporty;
        zapisany = raporty.Otworz(SciezkaProjektu(ProjektStatystyk), &blad) &&
                   raporty.Przygotuj(rodzajTabeli, tabele,
                                     {NazwaKlasy(klasa), nazwaGrupy, semestr, RokSzkolny(korzen, klasa)}, &blad) &&
                   RaportyDoPdf(wyjscie, raporty.Zadanie(rodzajTabeli), &blad);
        break;
    }
    }
    // The writers name the file in their messages.
    if (!zapisany)
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    // The absolute path is printed so the user can find the file even when a relative name was
    // given.
    WypiszKomunikat(stdout, QStringLiteral("Zapisano plik %1: tabela %2, %3, semestr %4.")
                                .arg(QFileInfo(wyjscie).absoluteFilePath(), NazwyTabel().at(tabela),
                                     NazwaKlasy(klasa), NazwaSemestru(semestr)));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieStatystyk()
{
    // The runner clears the message-box handler before every run, so each message of the run is
    // written instead of shown.
    return {oStatystyki, &DodajOpcjeStatystyk, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return Statystyki(parser);
            }};
}
