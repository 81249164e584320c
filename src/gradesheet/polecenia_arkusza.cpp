#include "gradesheet/polecenia_arkusza.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "gradesheet/arkusz_ocen_zsz.h"
#include "gradesheet/zakladka_arkusza.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "group/zmiana_elementow.h"
#include "reports/system_wydruku.h"
#include "templates/zestawy_wzorow.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <QAction>

using xercesc::DOMElement;

namespace
{

// What both commands check before their dialog: the set's grade sheet for the
// class (told when there is none) and the class element; what was typed is
// stored. False when there is nothing to print.
bool PrzygotujArkusz(TOknoGlowne &okno, TWejscieArkusza &wejscie)
{
    const int klasa = okno.IndeksKlasy();
    wejscie.NazwaRaportu = NazwaRaportuArkusza(ZestawWzorow, klasa);
    if (wejscie.NazwaRaportu.isEmpty()) {
        ShowMessageBox(TekstBrakuArkusza(ListaZestawowWzorow().Nazwa(ZestawWzorow)),
                       QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    wejscie.Grupa = okno.GroupRoot();
    wejscie.Klasa = ZnajdzKlase(wejscie.Grupa, NazwaKlasy(klasa));
    if (!wejscie.Klasa)
        return false;
    okno.ZakonczEdycje();
    wejscie.KategoriaArkuszy = KategoriaArkuszy(ZestawWzorow);
    wejscie.Przedmioty = AnalizaSwiadectwa(ZestawWzorow, klasa);
    return true;
}

// What the dialog left in the class file (applied columns, headers recorded
// while browsing) is one step of "Cofnij"; the file is marked changed.
void ZapiszZmianyDialogu(TOknoGlowne &okno, const std::shared_ptr<TZmianaElementow> &zmiana)
{
    if (!okno.Dostawca()->Historia().ZapiszKrok(zmiana, QStringLiteral("dane arkusza ocen")))
        return;
    okno.DokumentModified();
    okno.RefreshDocumentContext();
}

// "Drukuj arkusz ocen...": the dialog for the selected student.
void DrukujArkuszOcen(TOknoGlowne &okno, TZakladkaArkusza &zakladka)
{
    TWejscieArkusza wejscie;
    wejscie.Uczen = okno.WybranyUczen();
    if (!wejscie.Uczen || !PrzygotujArkusz(okno, wejscie))
        return;
    // The sheet prints the resolution the class file holds: a proposal is
    // made now from the values as they are, and stored.
    zakladka.ZapiszDoDruku();
    auto zmiana = std::make_shared<TZmianaElementow>(wejscie.Grupa);
    zmiana->Zmieniany(wejscie.Uczen);
    zmiana->ZmienianaGrupa();
    TArkuszOcen dialog(okno.Okno(), wejscie);
    dialog.exec();
    ZapiszZmianyDialogu(okno, zmiana);
}

// "Drukuj arkusze ocen seryjnie...": the dialog for the whole class, the
// students chosen in the picker, their sheets in one job.
void DrukujArkuszeSeryjnie(TOknoGlowne &okno)
{
    TWejscieArkusza wejscie;
    if (!PrzygotujArkusz(okno, wejscie))
        return;
    auto zmiana = std::make_shared<TZmianaElementow>(wejscie.Grupa);
    zmiana->ZmienianaGrupa();
    TArkuszOcen dialog(okno.Okno(), wejscie);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Applied and then cancelled: what was applied stays, and counts.
    ZapiszZmianyDialogu(okno, zmiana);
    if (!ok)
        return;
    const TRaport *raport = dialog.Raport();
    QList<int> wybrani;
    if (!raport || !WybierzUczniowGrupy(okno.Okno(), wejscie.Grupa, wybrani))
        return;
    QList<DOMElement *> uczniowie;
    for (int indeks : std::as_const(wybrani))
        uczniowie.append(Uczen(wejscie.Grupa, indeks));
    DrukujRaporty(okno.Okno(), ZadanieArkuszy(dialog.Projekt(), raport->Nazwa, wejscie.Grupa, uczniowie,
                                              dialog.Ustawienia()));
}

} // namespace

void DodajPoleceniaArkusza(TPolecenia &polecenia, TOknoGlowne &okno)
{
    // The page lives as long as the window, which owns its widget.
    auto *zakladka = new TZakladkaArkusza(okno);
    const auto dostepny = [&okno] {
        return ArkuszOcenDostepny(okno.Grupa().Aktywna(), okno.DocumentKind(), ZestawWzorow,
                                  okno.IndeksKlasy());
    };
    TPolecenie arkusz = Polecenie(QStringLiteral("DrukujArkuszOcen"), QStringLiteral("Drukuj arkusz ocen..."),
                                  QStringLiteral("Drukuje arkusz ocen ucznia"));
    arkusz.Wykonaj = [&okno, zakladka] { DrukujArkuszOcen(okno, *zakladka); };
    arkusz.Dostepne = dostepny;
    QAction *akcjaArkusza = polecenia.Dodaj(std::move(arkusz));
    TPolecenie seria =
        Polecenie(QStringLiteral("DrukujArkuszeSeryjnie"), QStringLiteral("Druku&j arkusze ocen seryjnie..."),
                  QStringLiteral(
                      "Drukuje naraz wiele arkuszy ocen, wykorzystując dane wpisane na zakładce Arkusz ocen"),
                  TMiejsce::Drukowanie, 40);
    seria.Wykonaj = [&okno] { DrukujArkuszeSeryjnie(okno); };
    seria.Dostepne = dostepny;
    zakladka->UstawPolecenia(akcjaArkusza, polecenia.Dodaj(std::move(seria)));
    okno.DodajZakladke(zakladka);
}
