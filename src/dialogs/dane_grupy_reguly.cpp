/*
 * Holds the widget-free rules of the group data dialog. StanNowejGrupy and StanGrupy build a
 * TDaneGrupyStan from today's date, the class range and the group element. WybierzKlase and the
 * two Opuszczono functions keep the year fields and the chosen item's year in step while editing.
 * ZapiszDaneGrupy writes the state back into the group. The Nowa flag picks the path: for a new
 * group the year fields are not tied to the items and the classes are counted from the second year
 * field, while for an existing group each item keeps its own year.
 */
#include "dialogs/dane_grupy_reguly.h"

#include "group/grupa.h"

#include <stdexcept>

using xercesc::DOMElement;

namespace
{

std::optional<int> Liczba(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Gives nullptr for -1 or an index past the list, so callers skip the item update when nothing is
// chosen.
TKlasaRoku *Wybrana(TDaneGrupyStan &s)
{
    return s.Wybrana >= 0 && s.Wybrana < s.Klasy.size() ? &s.Klasy[s.Wybrana] : nullptr;
}

} // namespace

int RokPoczatkuRokuSzkolnego(const QDate &dzien)
{
    // Example: 15 March 2024 gives 2023; 1 September 2024 gives 2024.
    return dzien.month() < 7 ? dzien.year() - 1 : dzien.year();
}

TDaneGrupyStan StanNowejGrupy(const QDate &dzis, const TZakresKlas &klasy)
{
    TDaneGrupyStan s;
    s.Nowa = true;
    const int rok = RokPoczatkuRokuSzkolnego(dzis);
    s.Rok1 = QString::number(rok);
    s.Rok2 = QString::number(rok + 1);
    for (int i : klasy.Indeksy())
        s.Klasy.append({NazwaKlasy(i), rok + 1 + i - klasy.Pierwsza});
    s.Wybrana = 0;
    return s;
}

TDaneGrupyStan StanGrupy(const DOMElement *grupa, const QDate &dzis, const TZakresKlas &klasy)
{
    TDaneGrupyStan s = StanNowejGrupy(dzis, klasy);
    s.Nowa = false;
    s.Klasy.clear();
    int ostatnia = -1;
    for (const DOMElement *klasa : Klasy(grupa)) {
        const QString nazwa = TekstAtrybutu(klasa, QStringLiteral("nazwa"));
        s.Klasy.append({nazwa, LiczbaAtrybutu(klasa, QStringLiteral("rokkon"))});
        ostatnia = std::max(ostatnia, IndeksKlasy(nazwa));
    }
    if (ostatnia >= 0)
        for (int i = ostatnia + 1, rok = LiczbaAtrybutu(ZnajdzKlase(grupa, NazwaKlasy(ostatnia)),
                                                        QStringLiteral("rokkon"));
             klasy.Zawiera(i); ++i)
            s.Klasy.append({NazwaKlasy(i), rok > 0 ? rok + i - ostatnia : 0});
    s.Nazwa = TekstPodelementu(grupa, QStringLiteral("nazwa"));
    s.Symbol = TekstPodelementu(grupa, QStringLiteral("symbol"));
    s.Wybrana = s.Klasy.isEmpty() ? -1 : 0;
    WybierzKlase(s, s.Wybrana);
    return s;
}

void WybierzKlase(TDaneGrupyStan &s, int indeks)
{
    s.Wybrana = indeks >= 0 && indeks < s.Klasy.size() ? indeks : -1;
    if (s.Nowa)
        return;
    if (const TKlasaRoku *k = Wybrana(s)) {
        s.Rok1 = QString::number(k->Rok - 1);
        s.Rok2 = QString::number(k->Rok);
    }
}

void OpuszczonoPierwszyRok(TDaneGrupyStan &s)
{
    const auto n = Liczba(s.Rok1);
    if (!n || *n >= 9999)
        return;
    s.Rok2 = QString::number(*n + 1);
    if (TKlasaRoku *k = Wybrana(s))
        k->Rok = *n + 1;
}

void OpuszczonoDrugiRok(TDaneGrupyStan &s)
{
    const auto n = Liczba(s.Rok2);
    if (!n || *n <= 1000)
        return;
    s.Rok1 = QString::number(*n - 1);
    if (TKlasaRoku *k = Wybrana(s))
        k->Rok = *n;
}

void ZapiszDaneGrupy(const TDaneGrupyStan &s, DOMElement *grupa)
{
    if (!grupa)
        return;
    std::optional<int> rok;
    if (s.Nowa) {
        rok = Liczba(s.Rok2);
        if (!rok)
            throw std::invalid_argument(
                QStringLiteral("\"%1\" nie jest prawidłowym rokiem szkolnym.").arg(s.Rok2).toStdString());
    }
    UstawTekstPodelementu(grupa, QStringLiteral("nazwa"), s.Nazwa);
    UstawTekstPodelementu(grupa, QStringLiteral("symbol"), s.Symbol);
    if (s.Nowa) {
        // With no choice (-1) the classes start at the first item.
        const int wybrana = std::max(s.Wybrana, 0);
        for (int i = wybrana; i < s.Klasy.size(); ++i)
            DodajKlase(grupa, s.Klasy[i].Nazwa, *rok + (i - wybrana));
        return;
    }
    for (DOMElement *klasa : Klasy(grupa)) {
        const QString nazwa = TekstAtrybutu(klasa, QStringLiteral("nazwa"));
        for (const TKlasaRoku &k : s.Klasy)
            if (k.Nazwa == nazwa) {
                UstawAtrybut(klasa, QStringLiteral("rokkon"), k.Rok);
                break;
            }
    }
    for (const TKlasaRoku &k : s.Klasy)
        if (!ZnajdzKlase(grupa, k.Nazwa))
            DodajKlase(grupa, k.Nazwa, k.Rok);
}
