#include "stats/statystyki_wsadowo.h"

#include "common/helper.h"
#include "group/Srednie.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "stats/eksport_statystyki.h"
#include "stats/raporty_statystyki.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString oStatystyki = QStringLiteral("statystyki");
const QString oTabela = QStringLiteral("tabela");
const QString oSemestr = QStringLiteral("semestr");
const QString Polecenie = QStringLiteral("Statystyki");

// The names of the tables on the command line, in the order of TRodzajTabeli.
const QStringList &NazwyTabel()
{
    static const QStringList nazwy{QStringLiteral("uczniowie"), QStringLiteral("przedmioty"),
                                   QStringLiteral("uczniowie-przedmioty"), QStringLiteral("oceny-uczniow"),
                                   QStringLiteral("oceny-przedmiotow")};
    return nazwy;
}

enum class TWyjscie { Csv, Skoroszyt, Pdf };

} // namespace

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
    parser.addOption(
        {oSemestr, QStringLiteral("Semestr przy --statystyki: 1 (półrocze) lub 2 (koniec roku, domyślnie)."),
         QStringLiteral("semestr")});
    DodajOpcjeKlasy(parser);
}

int Statystyki(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oStatystyki);
    const QString rozszerzenie = QFileInfo(wyjscie).suffix().toLower();
    TWyjscie format = TWyjscie::Csv;
    if (rozszerzenie == QLatin1String("xlsx"))
        format = TWyjscie::Skoroszyt;
    else if (rozszerzenie == QLatin1String("pdf"))
        format = TWyjscie::Pdf;
    else if (rozszerzenie != QLatin1String("csv"))
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Należy podać plik wynikowy z rozszerzeniem .csv, .xlsx lub .pdf: "
                           "--statystyki plik.xlsx"));
    const int tabela = int(NazwyTabel().indexOf(parser.value(oTabela).trimmed().toLower()));
    if (tabela < 0)
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Należy podać tabelę: --tabela %1").arg(NazwyTabel().join(QStringLiteral("|"))));
    TSemestr semestr = SemestrDrugi;
    if (parser.isSet(oSemestr)) {
        const QString s = parser.value(oSemestr).trimmed();
        if (s != QLatin1String("1") && s != QLatin1String("2"))
            return ZakonczNiepowodzeniem(
                WynikZleOpcje, Polecenie,
                QStringLiteral("Nieznany semestr \"%1\" (dozwolone: 1, 2).").arg(parser.value(oSemestr)));
        semestr = s == QLatin1String("1") ? SemestrPierwszy : SemestrDrugi;
    }
    TPlikPolecenia plik;
    QString blad;
    int kod = WynikBlad;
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
    if (klasa < 0)
        klasa = stan.Biezaca;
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
    AnalizaPrzedmiotow() = *analiza;

    const QString nazwaGrupy = TekstPodelementu(korzen, QStringLiteral("nazwa"));
    TSrednie srednie(NazwaKlasy(klasa), true, Uczniowie(korzen), nazwaGrupy);
    srednie.Oblicz();
    const TTabeleStatystyki tabele = WypelnijTabele(srednie, semestr);
    const auto rodzajTabeli = TRodzajTabeli(tabela);
    const TTabela &dane = tabele.Tabele[rodzajTabeli];

    bool zapisany = false;
    switch (format) {
    case TWyjscie::Csv:
        zapisany = ZapiszCsvTabeli(dane, wyjscie, &blad);
        break;
    case TWyjscie::Skoroszyt:
        zapisany = ZapiszSkoroszyt(dane, wyjscie, &blad);
        break;
    case TWyjscie::Pdf: {
        TRaportyStatystyki raporty;
        zapisany = raporty.Otworz(SciezkaProjektu(ProjektStatystyk), &blad) &&
                   raporty.Przygotuj(rodzajTabeli, dane, NazwaKlasy(klasa), nazwaGrupy, semestr, &blad) &&
                   RaportyDoPdf(wyjscie, raporty.Zadanie(rodzajTabeli), &blad);
        break;
    }
    }
    // The CSV and PDF writers name the file in their messages already.
    if (!zapisany)
        return ZakonczNiepowodzeniem(
            WynikBlad, Polecenie,
            format == TWyjscie::Skoroszyt
                ? QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(wyjscie, blad)
                : blad);
    WypiszKomunikat(stdout, QStringLiteral("Zapisano plik %1: tabela %2, %3, semestr %4.")
                                .arg(QFileInfo(wyjscie).absoluteFilePath(), NazwyTabel().at(tabela),
                                     NazwaKlasy(klasa), NazwaSemestru(semestr)));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieStatystyk()
{
    return {oStatystyki, &DodajOpcjeStatystyk, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return Statystyki(parser);
            }};
}
