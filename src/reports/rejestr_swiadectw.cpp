/*
 * Builds the certificate record of the class chosen in the main window and either prints it
 * through the print system or saves it as a CSV file. Both entry points first call Rejestr, which
 * checks that a class is chosen, ends editing and collects the students in the window's list
 * order. They then call DalejMimoBrakow, which names the certificates still lacking a blank number
 * and lets the user stop. Printing opens the report project before it builds the job. Export asks
 * for a path, writes the file under an hourglass and reports how it went.
 */
#include "reports/rejestr_swiadectw.h"

#include "common/csv.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "reports/drukuj_dane_uczniow_reguly.h"
#include "reports/rejestr_swiadectw_reguly.h"
#include "reports/system_wydruku.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <QFileInfo>
#include <optional>

using xercesc::DOMElement;

namespace
{

const QString Naglowek = QStringLiteral("Ewidencja wydanych świadectw");

// The record of the window's class, its students in the list's order; none
// (after telling why) without a class.
std::optional<TRejestrSwiadectw> Rejestr(TOknoGlowne &okno)
{
    // With no group loaded the function returns with no message, unlike the missing class below.
    if (!okno.GroupRoot())
        return std::nullopt;
    if (okno.IndeksKlasy() < 0) {
        ShowMessageBox(QStringLiteral("Należy wybrać klasę."), Naglowek, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    okno.ZakonczEdycje();
    QList<DOMElement *> uczniowie;
    // The indexes come in the window's list order, and the record keeps its entries in the order
    // of this list.
    for (int i : okno.KolejnoscUczniow())
        uczniowie.append(Uczen(okno.GroupRoot(), i));
    return RejestrSwiadectw(okno.GroupRoot(), uczniowie, okno.IndeksKlasy());
}

// Tells which certificates have no blank number yet; false when the teacher
// would rather fill them in first.
bool DalejMimoBrakow(const TRejestrSwiadectw &r)
{
    const QString uwaga = UwagaBezNumeru(r);
    if (uwaga.isEmpty())
        return true;
    return ShowMessageBox(uwaga + QStringLiteral("\r\n\r\nCzy mimo to utworzyć ewidencję?"), Naglowek,
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

void DrukujRejestrSwiadectw(TOknoGlowne &okno, TRaportRejestru &raport)
{
    const std::optional<TRejestrSwiadectw> r = Rejestr(okno);
    // The short circuit calls DalejMimoBrakow only when a record exists; a "No" answer ends before
    // the project is opened.
    if (!r || !DalejMimoBrakow(*r))
        return;
    QString blad;
    // A project that fails to open is reported under the shared missing-project heading, and no
    // job is built.
    if (!raport.Otworz(blad)) {
        ReportError(QStringLiteral("TProjektRaportow"), blad, NaglowekBrakuProjektu, blad, true);
        return;
    }
    // Zadanie refills the report's data table from this record, so it must run after the project
    // is open.
    DrukujRaporty(okno.Okno(), raport.Zadanie(*r));
}

void EksportujRejestrSwiadectw(TOknoGlowne &okno)
{
    const std::optional<TRejestrSwiadectw> r = Rejestr(okno);
    if (!r || !DalejMimoBrakow(*r))
        return;
    TZapytanieOPlik zapytanie;
    zapytanie.Zapis = true;
    zapytanie.Tytul = QStringLiteral("Zapisz ewidencję świadectw jako");
    zapytanie.Nazwa = QStringLiteral("ewidencja_swiadectw.csv");
    zapytanie.Filtr = QStringLiteral("Pliki CSV (*.csv);;Wszystkie pliki (*)");
    zapytanie.Rozszerzenie = QStringLiteral("csv");
    const QString sciezka = WybierzPlik(okno.Okno(), zapytanie);
    // An empty path ends quietly, with nothing written.
    if (sciezka.isEmpty())
        return;
    QString blad;
    bool zapisany = false;
    {
        TKlepsydra klepsydra;
        zapisany = ZapiszCsv(sciezka, WierszeCsvRejestru(*r), SeparatorCsv, &blad);
    }
    if (!zapisany) {
        ReportError(QStringLiteral("QSaveFile"), blad, QStringLiteral("Błąd zapisu pliku"), blad, true);
        return;
    }
    ShowMessageBox(KomunikatWyeksportowano, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}
