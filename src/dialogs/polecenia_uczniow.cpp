/*
 * Registers the main window's student and group commands. Each handler ends the window's edit,
 * wraps its change in a TZmianaElementow made before the change, and passes it to Zapamietaj.
 * Zapamietaj saves one undo step and marks the file modified only when the history records that
 * step. The handlers then refresh the student list or the document context. The lambdas hold okno
 * by reference, so the window must outlive the registered commands.
 */
#include "dialogs/polecenia_uczniow.h"

#include "common/helper.h"
#include "dialogs/dane_grupy.h"
#include "dialogs/dane_ucznia.h"
#include "dialogs/duplikat_swiadectwa.h"
#include "dialogs/dolacz_uczniow.h"
#include "dialogs/kopiuj_przedmioty.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "group/zmiana_elementow.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <memory>

namespace
{

// The change is one step of "Cofnij"; the file is marked changed. False
// when nothing changed after all.
bool Zapamietaj(TOknoGlowne &okno, const std::shared_ptr<TZmianaElementow> &zmiana, const QString &opis)
{
    if (!okno.Dostawca()->Historia().ZapiszKrok(zmiana, opis))
        return false;
    okno.DokumentModified();
    return true;
}

void NowyUczen(TOknoGlowne &okno)
{
    xercesc::DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    okno.ZakonczEdycje();
    // The callback receives an added student, which gets its own undo step before the list is
    // refreshed at its index.
    DodajUczniow(okno.Okno(), grupa, [&okno, grupa](xercesc::DOMElement *uczen) {
        auto zmiana = std::make_shared<TZmianaElementow>(grupa);
        zmiana->Dodany(uczen);
        Zapamietaj(okno, zmiana, QStringLiteral("dodanie ucznia ") + TekstUcznia(uczen));
        okno.OdswiezUczniow(int(Uczniowie(grupa).indexOf(uczen)));
    });
}

void EdytujDaneGrupy(TOknoGlowne &okno)
{
    xercesc::DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    okno.ZakonczEdycje();
    // The step registers the group before the dialog can change it; on cancel the step is dropped
    // without being saved.
    auto zmiana = std::make_shared<TZmianaElementow>(grupa);
    zmiana->ZmienianaGrupa();
    if (!::EdytujDaneGrupy(okno.Okno(), grupa, false))
        return;
    Zapamietaj(okno, zmiana, QStringLiteral("zmiana danych grupy"));
    // The refresh is given the current selection index.
    okno.OdswiezUczniow(okno.SelectedStudent());
}

void UsunUcznia(TOknoGlowne &okno)
{
    xercesc::DOMElement *grupa = okno.GroupRoot();
    xercesc::DOMElement *uczen = okno.WybranyUczen();
    if (!grupa || !uczen)
        return;
    // The second button, No, is the default, so pressing Enter does not delete.
    if (ShowMessageBox(QStringLiteral("Czy na pewno usunąć dane zaznaczonego ucznia?"), TekstUcznia(uczen),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    okno.ZakonczEdycje();
    // The provider is rebound after the edit ends and before the removal step.
    okno.Dostawca()->Powiaz();
    // The student is kept by the step: "Cofnij" brings it back.
    auto zmiana = std::make_shared<TZmianaElementow>(grupa);
    zmiana->Usun(uczen);
    Zapamietaj(okno, zmiana, QStringLiteral("usunięcie ucznia ") + TekstUcznia(uczen));
    // The list is refreshed with index -1, since the removed student has none.
    okno.OdswiezUczniow(-1);
}

void KopiujPrzedmioty(TOknoGlowne &okno)
{
    okno.ZakonczEdycje();
    auto zmiana = std::make_shared<TZmianaElementow>(okno.GroupRoot());
    // The step is saved only when the copy reports a possible change, and the context is refreshed
    // only when the step was saved.
    if (::KopiujPrzedmioty(okno.Okno(), okno.GroupRoot(), okno.SelectedStudent(), *okno.Dostawca(),
                           *zmiana) &&
        Zapamietaj(okno, zmiana, QStringLiteral("kopiowanie przedmiotów")))
        okno.RefreshDocumentContext();
}

} // namespace

void EdytujUcznia(TOknoGlowne &okno, const QString &pole)
{
    xercesc::DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    xercesc::DOMElement *uczen = okno.WybranyUczen();
    // Without a selected student, the command edits the group data instead.
    if (!uczen) {
        EdytujDaneGrupy(okno);
        return;
    }
    okno.ZakonczEdycje();
    auto zmiana = std::make_shared<TZmianaElementow>(grupa);
    // The student is registered before the dialog edits it.
    zmiana->Zmieniany(uczen);
    // Only the first character of the old plec attribute is kept, to compare with after the edit.
    const QString staraPlec = TekstAtrybutu(uczen, QStringLiteral("plec")).left(1);
    // Any result other than Anulowano counts as a change.
    if (EdytujDaneUcznia(okno.Okno(), uczen, pole, false, Uczniowie(grupa)) == TWynikDanychUcznia::Anulowano)
        return;
    PoprawFormyPoZmianiePlci(uczen, staraPlec);
    Zapamietaj(okno, zmiana, QStringLiteral("zmiana danych ucznia ") + TekstUcznia(uczen));
    okno.OdswiezUczniow(okno.SelectedStudent());
}

void DodajPoleceniaUczniow(TPolecenia &polecenia, TOknoGlowne &okno)
{
    // Every command added through dodaj is available only while the group is active.
    const auto dodaj = [&](TPolecenie p, std::function<void()> wykonaj) {
        p.Wykonaj = std::move(wykonaj);
        p.Dostepne = [&okno] { return okno.Grupa().Aktywna(); };
        polecenia.Dodaj(std::move(p));
    };
    dodaj(Polecenie(QStringLiteral("NowyUczen"), QStringLiteral("&Nowy uczeń"),
                    QStringLiteral("Dodaje ucznia do grupy"), TMiejsce::Uczniowie, 10,
                    QKeySequence(Qt::CTRL | Qt::Key_Insert)),
          [&okno] { NowyUczen(okno); });
    dodaj(Polecenie(QStringLiteral("EdytujUcznia"), QStringLiteral("&Edytuj dane ucznia"),
                    QStringLiteral("Zmienia dane zaznaczonego ucznia"), TMiejsce::Uczniowie, 20),
          [&okno] { EdytujUcznia(okno); });
    dodaj(Polecenie(QStringLiteral("UsunUcznia"), QStringLiteral("&Usuń dane ucznia"),
                    QStringLiteral("Usuwa dane zaznaczonego ucznia"), TMiejsce::Uczniowie, 30,
                    QKeySequence(Qt::CTRL | Qt::Key_Delete)),
          [&okno] { UsunUcznia(okno); });
    dodaj(Polecenie(QStringLiteral("EdytujDaneGrupy"), QStringLiteral("&Dane grupy..."),
                    QStringLiteral("Zmienia nazwę grupy i lata szkolne jej klas"), TMiejsce::Grupa, 10),
          [&okno] { EdytujDaneGrupy(okno); });
    dodaj(Polecenie(QStringLiteral("KopiujPrzedmioty"), QStringLiteral("&Kopiuj przedmioty lub zawody..."),
                    QStringLiteral("Kopiuje nazwy przedmiotów zaznaczonego ucznia innym uczniom"),
                    TMiejsce::Przedmioty, 10),
          [&okno] { KopiujPrzedmioty(okno); });
    // This command is built by hand because its availability also needs a selected student and a
    // chosen class, the same conditions that DuplikatSwiadectwa checks.
    TPolecenie duplikat = Polecenie(QStringLiteral("DuplikatSwiadectwa"), QStringLiteral("Dup&likat świadectwa..."),
                                    QStringLiteral("Wydaje duplikat świadectwa zaznaczonego ucznia w wybranej klasie"),
                                    TMiejsce::Uczniowie, 40);
    duplikat.Wykonaj = [&okno] { DuplikatSwiadectwa(okno); };
    duplikat.Dostepne = [&okno] {
        return okno.Grupa().Aktywna() && okno.WybranyUczen() && okno.IndeksKlasy() >= 0;
    };
    polecenia.Dodaj(std::move(duplikat));
    dodaj(Polecenie(QStringLiteral("DolaczZInnejGrupy"), QStringLiteral("uczniów z innej &grupy"),
                    QStringLiteral("Dołącza uczniów z innego pliku grupy"), TMiejsce::Import, 10),
          [&okno] { DolaczZInnejGrupy(okno); });
}
