/*
 * Adds the print menu's commands to the command list, each calling one function of
 * drukowanie_okno.h with a TDrukOkna snapshot of the main window taken when the command runs. A
 * command is available only while the window's group is active. The snapshot's callbacks reach
 * back into the window and the command list by reference.
 */
#include "printing/polecenia_druku.h"

#include "group/grupa.h"
#include "printing/drukowanie_okno.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <QAction>

namespace
{

// What the print commands work on.
TDrukOkna StanDruku(TOknoGlowne &okno, const TPolecenia &polecenia)
{
    // Ending the edit first stores any half-typed value, so the snapshot and the printout see it.
    okno.ZakonczEdycje();
    TDrukOkna d;
    d.Okno = okno.Okno();
    d.Widok = okno.VeDokument();
    d.Dostawca = okno.Dostawca();
    d.PustePola = okno.PustePola();
    d.Grupa = okno.GroupRoot();
    d.Uczen = okno.WybranyUczen();
    d.IndeksKlasy = okno.IndeksKlasy();
    d.IndeksRodzaju = okno.IndeksRodzaju();
    d.Rodzaj = okno.DocumentKind();
    d.Swiadectwo = okno.IsCertificate();
    d.Wyroznienie = okno.Wyroznienie();
    d.ZakladkaArkusza = okno.BiezacaZakladka() != nullptr;
    d.TrybPozycjonowania = okno.TrybPozycjonowania();
    d.KatalogDialogow = okno.KatalogDialogow();
    // The action is looked up when the callback runs and triggered only if it exists and is
    // enabled; otherwise nothing happens.
    d.DrukujArkuszOcen = [&polecenia] {
        if (QAction *arkusz = polecenia.Akcja(QStringLiteral("DrukujArkuszOcen"));
            arkusz && arkusz->isEnabled())
            arkusz->trigger();
    };
    // Both callbacks hold references to the window and the command list, so the TDrukOkna must not
    // outlive them.
    d.Komunikat = [&okno](const QString &tekst) { okno.UstawKomunikatStatusu(tekst); };
    return d;
}

} // namespace

void DodajPoleceniaDruku(TPolecenia &polecenia, TOknoGlowne &okno)
{
    // The window and the command list are captured by reference, so both must outlive the
    // registered commands; the state is rebuilt on every run, never at registration.
    const auto dodaj = [&](TPolecenie p, void (*polecenie)(const TDrukOkna &)) {
        p.Wykonaj = [&okno, &polecenia, polecenie] { polecenie(StanDruku(okno, polecenia)); };
        p.Dostepne = [&okno] { return okno.Grupa().Aktywna(); };
        polecenia.Dodaj(std::move(p));
    };
    const TMiejsce D = TMiejsce::Drukowanie;
    // Only "Drukuj" gets a shortcut, Ctrl+P.
    dodaj(Polecenie(QStringLiteral("Drukuj"), QStringLiteral("&Drukuj"),
                    QStringLiteral("Drukuje bieżącą stronę"), D, 10, QKeySequence(Qt::CTRL | Qt::Key_P)),
          &DrukujZOkna);
    dodaj(Polecenie(
              QStringLiteral("DrukujSeryjnieDuplex"),
              QStringLiteral("Drukuj świadectwa dwu&stronnie (dupleks)..."),
              QStringLiteral("Drukuje wiele świadectw naraz (na drukarkach obsługujących druk dwustronny)"),
              D, 20),
          &DrukujSeryjnieDuplexZOkna);
    dodaj(Polecenie(QStringLiteral("DrukujSeryjniePierwszeStrony"),
                    QStringLiteral("Dr&ukuj seryjnie pierwsze strony świadectw..."),
                    QStringLiteral("Drukuje wiele pierwszych stron świadectw naraz"), D, 30),
          &DrukujSeryjniePierwszeStronyZOkna);
    dodaj(Polecenie(QStringLiteral("DrukPustegoSwiad"), QStringLiteral("D&rukuj pustą stronę świadectwa"),
                    QStringLiteral("Drukuje pustą stronę świadectwa (bez wypełnienia pól)"), D, 50),
          &DrukPustegoSwiadZOkna);
    dodaj(Polecenie(QStringLiteral("ZapiszJakoPdf"), QStringLiteral("Zapisz jako PD&F..."),
                    QStringLiteral("Zapisuje dokument zaznaczonego ucznia do pliku PDF"), D, 60),
          &ZapiszJakoPdfZOkna);
    dodaj(Polecenie(QStringLiteral("ZapiszSerieJakoPdf"), QStringLiteral("Zapisz serię jako PDF..."),
                    QStringLiteral("Zapisuje dokumenty wielu uczniów do jednego pliku PDF"), D, 70),
          &ZapiszSerieJakoPdfZOkna);
}
