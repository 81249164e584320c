/*
 * Brings chosen students of another class file into the open group. The first DolaczZInnejGrupy
 * works in a fixed order: it picks a file, refuses the open group's own file, loads the other file
 * and lets the user tick students. It then copies and compares them with the class, lets the user
 * settle those already present, applies the result into the change record and reports it. The
 * second overload wraps this for the main window and records one undo step only when something
 * changed.
 */
#include "dialogs/dolacz_uczniow.h"

#include "common/helper.h"
#include "dialogs/dolacz_uczniow_reguly.h"
#include "dialogs/obecni_uczniowie.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/duplikaty_uczniow.h"
#include "group/grupa.h"
#include "group/pliki_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <memory>

using xercesc::DOMElement;

bool DolaczZInnejGrupy(QWidget *rodzic, DOMElement *grupa, const QString &plikGrupy, TZmianaElementow &zmiana)
{
    if (!grupa)
        return false;
    TZapytanieOPlik z;
    z.Tytul = QStringLiteral("Wybierz plik grupy");
    z.Filtr = FiltrOtwieraniaGrupy();
    z.Rozszerzenie = RozszerzenieGrupy;
    const QString sciezka = WybierzPlik(rodzic, z);
    if (sciezka.isEmpty())
        return false;
    const QString informacja = QStringLiteral("Informacja");
    // Compared as files, not as names, so another path to the same file is refused too.
    if (zapis::TenSamPlik(sciezka, plikGrupy)) {
        ShowMessageBox(QStringLiteral("Wybrany plik to plik otwartej grupy:\r\n%1\r\nUczniów grupy nie można "
                                      "dołączyć do niej samej.")
                           .arg(sciezka),
                       informacja, MB_OK | MB_ICONINFORMATION);
        return false;
    }

    TGrupa inna;
    {
        TKlepsydra klepsydra;
        // A failed load returns quietly, since the loading reports its own error.
        if (!inna.WczytajGrupe(sciezka))
            return false;
    }
    if (LiczbaUczniow(inna.Korzen()) == 0) {
        ShowMessageBox(QStringLiteral("Grupa nie zawiera danych uczniów."), informacja,
                       MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QList<int> wybrani;
    if (!WybierzUczniowGrupy(rodzic, inna.Korzen(), wybrani))
        return false;

    QList<TUczenDoDolaczenia> uczniowie;
    try {
        TKlepsydra klepsydra;
        // Copying and comparing sit inside the try because working on the DOM nodes can throw
        // DOMException.
        uczniowie = PorownajZKlasa(KopieUczniow(grupa, inna.Korzen(), wybrani), grupa);
    } catch (const xercesc::DOMException &e) {
        ReportError(QStringLiteral("DOMException"), xml::Tekst(e.getMessage()), NaglowekBleduOtwarcia,
                    KomunikatPlikUszkodzony, false);
        return false;
    }
    // Cancelling the decision about students already present ends the import before DolaczUczniow
    // runs.
    if (!UstalObecnychUczniow(rodzic, uczniowie))
        return false;
    const TWynikDolaczenia wynik = DolaczUczniow(grupa, uczniowie, zmiana);
    ShowMessageBox(KomunikatDolaczenia(wynik), informacja, MB_OK | MB_ICONINFORMATION);
    // Only added or updated students count as a change; a run where all were skipped returns
    // false.
    return wynik.Dodani + wynik.Zaktualizowani > 0;
}

void DolaczZInnejGrupy(TOknoGlowne &okno)
{
    DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    // The edit in progress is finished before the change record is created.
    okno.ZakonczEdycje();
    // Shared because the history keeps the record after this function returns.
    auto zmiana = std::make_shared<TZmianaElementow>(grupa);
    if (!DolaczZInnejGrupy(okno.Okno(), grupa, okno.Grupa().NazwaPliku(), *zmiana))
        return;
    // The undo step, the modified mark and the refresh happen only after a change.
    okno.Dostawca()->Historia().ZapiszKrok(zmiana, QStringLiteral("dołączenie uczniów z innej grupy"));
    okno.DokumentModified();
    okno.OdswiezUczniow(okno.SelectedStudent());
}
