/*
 * Command-line route to the certificate record. It registers the --rejestr-swiadectw option
 * together with the class options. When run, it picks CSV or PDF from the output file's extension,
 * loads the class file, resolves the class and writes the record, with PDF going through the
 * report project. Each failure ends through ZakonczNiepowodzeniem: a wrong extension before the
 * file is read, read errors with the status the reading chose, and a missing class or failed write
 * as WynikBlad. The command object ties the option name, the set-up and the runner together.
 */
#include "reports/rejestr_swiadectw_wsadowo.h"

#include "common/csv.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "reports/rejestr_swiadectw_reguly.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString oRejestr = QStringLiteral("rejestr-swiadectw");
const QString Polecenie = QStringLiteral("Ewidencja świadectw");

// The class file of the command line and the class of the record: --klasa,
// else the class the file marks as current. False with the exit status and
// the message.
bool GrupaIKlasa(const QCommandLineParser &parser, TPlikPolecenia &plik, int &klasa, int &kod, QString &blad)
{
    // On failure the exit status and message are those WypiszUwagi and reading leave in kod and
    // blad.
    if (!WczytajPlikPolecenia(parser, true, plik, kod, blad))
        return false;
    WypiszUwagi(plik);
    // From here on every failure is WynikBlad, whatever the reading set.
    kod = WynikBlad;
    // A --klasa value makes plik.Klasa non-negative. Otherwise the current class from the
    // class-button state is used, which is -1 when the file has no class.
    klasa = plik.Klasa >= 0 ? plik.Klasa : StanPrzyciskowKlas(plik.Korzen(), plik.Zestaw, true, false).Biezaca;
    // A negative index and an index naming a class the file lacks fail with different messages.
    if (klasa < 0 || !ZnajdzKlase(plik.Korzen(), NazwaKlasy(klasa))) {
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
    DodajOpcjeKlasy(parser);
}

int RejestrSwiadectwWsadowo(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oRejestr);
    // The extension is compared in lower case, so ".PDF" is also accepted. A path without an
    // extension fails with WynikZleOpcje before the class file is read.
    const QString rozszerzenie = QFileInfo(wyjscie).suffix().toLower();
    const bool csv = rozszerzenie == QLatin1String("csv");
    if (!csv && rozszerzenie != QLatin1String("pdf"))
        return ZakonczNiepowodzeniem(
            WynikZleOpcje, Polecenie,
            QStringLiteral("Plik wynikowy --rejestr-swiadectw musi mieć rozszerzenie .pdf lub .csv."));
    TPlikPolecenia plik;
    int klasa = -1, kod = WynikBlad;
    QString blad;
    if (!GrupaIKlasa(parser, plik, klasa, kod, blad))
        return ZakonczNiepowodzeniem(kod, Polecenie, blad);

    // The students come from the file's root, not from a window's list order.
    const TRejestrSwiadectw rejestr = RejestrSwiadectw(plik.Korzen(), Uczniowie(plik.Korzen()), klasa);
    bool zapisany = false;
    if (csv) {
        zapisany = ZapiszCsv(wyjscie, WierszeCsvRejestru(rejestr), SeparatorCsv, &blad);
    } else {
        TRaportRejestru raport;
        // RaportyDoPdf runs only when the project opened; either step leaves its reason in blad.
        zapisany = raport.Otworz(blad) && RaportyDoPdf(wyjscie, raport.Zadanie(rejestr), &blad);
    }
    if (!zapisany)
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    // The count includes duplicates, since each is its own entry.
    WypiszKomunikat(stdout, QStringLiteral("Zapisano plik %1: %2, wpisów: %3.")
                                .arg(QFileInfo(wyjscie).absoluteFilePath(), NazwaKlasy(klasa))
                                .arg(rejestr.Wpisy.size()));
    // The warning about missing numbers comes after the file is written and does not change the
    // success status.
    WypiszKomunikat(stderr, UwagaBezNumeru(rejestr));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieRejestruSwiadectw()
{
    return {oRejestr, &DodajOpcjeRejestruSwiadectw, [](const QCommandLineParser &parser) {
                // The message-box handler is cleared before the run, because this route opens no
                // window.
                UstawObslugeOkienek(nullptr);
                return RejestrSwiadectwWsadowo(parser);
            }};
}
