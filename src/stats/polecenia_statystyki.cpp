#include "stats/polecenia_statystyki.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "stats/statystyka.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

namespace
{

// The statistics of the class chosen in the window, for the half-year when
// the half-year document is shown and for the end of the year with either
// end-of-year kind; with "wywiadówka" the window keeps its own choice.
void PokazStatystykiOkna(TOknoGlowne &okno)
{
    okno.ZakonczEdycje();
    const QString &rodzaj = okno.DocumentKind();
    std::optional<TSemestr> semestr;
    if (rodzaj == RodzajPolrocze)
        semestr = SemestrPierwszy;
    else if (rodzaj == RodzajKoniecRoku)
        semestr = SemestrDrugi;
    // The lesson hours typed in the summary are stored in the class file.
    if (PokazStatystyki(okno.Okno(), {okno.GroupRoot(), okno.IndeksKlasy(), ZestawWzorow}, semestr))
        okno.DokumentModified();
}

} // namespace

void DodajPoleceniaStatystyki(TPolecenia &polecenia, TOknoGlowne &okno)
{
    TPolecenie statystyka =
        Polecenie(QStringLiteral("PokazStatystyki"), QStringLiteral("&Statystyka"),
                  QStringLiteral("Pokazuje średnie i statystykę ocen klasy"), TMiejsce::Grupa, 20);
    statystyka.Wykonaj = [&okno] { PokazStatystykiOkna(okno); };
    statystyka.Dostepne = [&okno] { return okno.Grupa().Aktywna(); };
    polecenia.Dodaj(std::move(statystyka));
}
