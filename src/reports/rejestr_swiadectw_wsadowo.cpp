#include "reports/rejestr_swiadectw_wsadowo.h"

#include "common/csv.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "reports/rejestr_swiadectw_reguly.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString oRejestr = QStringLiteral("rejestr-swiadectw");
const QString oKlasa = QStringLiteral("klasa");
const QString Polecenie = QStringLiteral("Ewidencja świadectw");

// The one class file of the command line and the class the options choose
// (the file's current class without --klasa). False with the exit status and
// the message.
bool GrupaIKlasa(const QCommandLineParser &parser, TGrupa &grupa, int &klasa, int &kod, QString &blad)
{
    klasa = -1;
    if (parser.isSet(oKlasa)) {
        klasa = IndeksKlasyZOpcji(parser.value(oKlasa));
        if (klasa < 0) {
            kod = WynikZleOpcje;
            blad = QStringLiteral("Nieznana klasa \"%1\" (dozwolone: 4, 5, 6).").arg(parser.value(oKlasa));
            return false;
        }
    }
    QString sciezka;
    if (!WczytajGrupeZWiersza(parser.positionalArguments(), grupa, sciezka, kod, blad))
        return false;
    kod = WynikBlad;
    const std::optional<int> zestaw = ZestawDlaGrupy(grupa.Korzen(), blad);
    if (!zestaw)
        return false;
    const TStanKlas stan = StanPrzyciskowKlas(grupa.Korzen(), *zestaw, true, false);
    if (klasa < 0)
        klasa = stan.Biezaca;
    if (klasa < 0 || !ZnajdzKlase(grupa.Korzen(), NazwaKlasy(klasa))) {
        blad = klasa < 0 ? QStringLiteral("W pliku grupy nie ma żadnej klasy.")
                         : QStringLiteral("W pliku grupy nie ma klasy %1.").arg(NazwaKlasy(klasa));
        return false;
    }
    return true;
}

} // namespace

void DodajOpcjeRejestruSwiadectw(QCommandLineParser &parser)
{
    parser.addOption({oRejestr,
                      QStringLiteral("Bez otwierania okna zapisuje ewidencję wydanych świadectw klasy (numery "
                                     "druków, daty wydania, duplikaty) do pliku PDF albo CSV i kończy pracę."),
                      QStringLiteral("plik.pdf|plik.csv")});
    DodajOpcjeWspolna(parser,
                      {oKlasa, QStringLiteral("Klasa: 4, 5 lub 6 (domyślnie klasa zaznaczona w pliku)."),
                       QStringLiteral("klasa")});
}

int RejestrSwiadectwWsadowo(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oRejestr);
    const QString rozszerzenie = QFileInfo(wyjscie).suffix().toLower();
    const bool csv = rozszerzenie == QLatin1String("csv");
    if (!csv && rozszerzenie != QLatin1String("pdf"))
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Plik wynikowy --rejestr-swiadectw musi mieć rozszerzenie .pdf lub .csv."));
    TGrupa grupa;
    int klasa = -1, kod = WynikBlad;
    QString blad;
    if (!GrupaIKlasa(parser, grupa, klasa, kod, blad))
        return ZakonczNiepowodzeniem(kod, Polecenie, blad);

    const TRejestrSwiadectw rejestr = RejestrSwiadectw(grupa.Korzen(), Uczniowie(grupa.Korzen()), klasa);
    bool zapisany = false;
    if (csv) {
        zapisany = ZapiszCsv(wyjscie, WierszeCsvRejestru(rejestr), SeparatorCsv, &blad);
    } else {
        TRaportRejestru raport;
        zapisany = raport.Otworz(blad) && RaportyDoPdf(wyjscie, raport.Zadanie(rejestr), &blad);
    }
    if (!zapisany)
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    WypiszKomunikat(stdout, QStringLiteral("Zapisano plik %1: %2, wpisów: %3.")
                                .arg(QFileInfo(wyjscie).absoluteFilePath(), NazwaKlasy(klasa))
                                .arg(rejestr.Wpisy.size()));
    WypiszKomunikat(stderr, UwagaBezNumeru(rejestr));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieRejestruSwiadectw()
{
    return {oRejestr, &DodajOpcjeRejestruSwiadectw, [](const QCommandLineParser &parser) {
                UstawObslugeOkienek(nullptr);
                return RejestrSwiadectwWsadowo(parser);
            }};
}
