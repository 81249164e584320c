/*
 * Matches students from an imported file against the students of a class, lists what differs, and
 * carries out the user's choice for each. PorownajZKlasa pairs each new student with the first
 * class student ZgodnoscUczniow accepts and presets skipping it. RozniceUczniow shows the
 * differences for that pair, and DolaczUczniow then adds, updates through ZaktualizujUcznia, or
 * skips, reporting to TZmianaElementow as it goes. Personal attributes pass the same
 * ZmieniaAtrybut test in the listing and in the update, so the listed differences are the ones an
 * update writes.
 */
#include "group/duplikaty_uczniow.h"

#include "group/dane_osobowe.h"
#include "group/data_urodzenia.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <algorithm>
#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

using namespace xercesc;

namespace
{

QString Atr(const DOMElement *uczen, const char *nazwa)
{
    return TekstAtrybutu(uczen, QString::fromLatin1(nazwa));
}

// A name as it is compared: blanks put right, letter case ignored.
QString Porownywany(const QString &tekst)
{
    // simplified trims and collapses inner runs of blanks, and case folding ignores letter case: "
    // kowalski  Jan " equals "Kowalski Jan".
    return tekst.simplified().toCaseFolded();
}

QString Pesel(const DOMElement *uczen)
{
    QString pesel = Atr(uczen, "pesel");
    // Only spaces are removed, so "021 4..." matches "0214...".
    pesel.remove(u' ');
    return pesel;
}

// The date of birth as compared: the day itself when it is a date.
QString DataDoPorownania(const DOMElement *uczen)
{
    const QString tekst = Atr(uczen, "data_ur").trimmed();
    const TDataUrodzenia d = RozbierzDateUrodzenia(tekst);
    // For a real date only its first ten characters are compared, so a trailing time does not
    // break equality. Other texts are normalised, so two identical wrong dates still match.
    return d.Poprawna ? tekst.left(10) : Porownywany(tekst);
}

// Who entered the student first, when and from where: kept by an update.
bool DaneWpisu(const QString &atrybut)
{
    return atrybut == u"data_wpisu" || atrybut == u"id_wpisujacego" || atrybut == u"zrodlo_danych";
}

QList<std::pair<QString, QString>> Atrybuty(const DOMElement *e)
{
    QList<std::pair<QString, QString>> atrybuty;
    const DOMNamedNodeMap *mapa = e->getAttributes();
    for (XMLSize_t i = 0; i < mapa->getLength(); ++i) {
        const auto *a = static_cast<const DOMAttr *>(mapa->item(i));
        atrybuty.append({xml::Tekst(a->getName()), xml::Tekst(a->getValue())});
    }
    return atrybuty;
}

// The personal data the file gives and the class does not hold so.
bool ZmieniaAtrybut(const DOMElement *wKlasie, const QString &nazwa, const QString &wartosc)
{
    // An empty incoming value never erases data, and an equal one is no change.
    if (wartosc.trimmed().isEmpty() || TekstAtrybutu(wKlasie, nazwa) == wartosc)
        return false;
    // Entry data only fill an empty value; every other attribute is overwritten by the file.
    return !DaneWpisu(nazwa) || TekstAtrybutu(wKlasie, nazwa).isEmpty();
}

QString NazwaDokumentu(const DOMElement *wypdok)
{
    return TekstAtrybutu(wypdok, QStringLiteral("klasa")) + QStringLiteral(", ") +
           TekstAtrybutu(wypdok, QStringLiteral("nazwa"));
}

} // namespace

TZgodnoscUcznia ZgodnoscUczniow(const DOMElement *nowy, const DOMElement *wKlasie)
{
    if (!nowy || !wKlasie)
        return TZgodnoscUcznia::Brak;
    const QString p1 = Pesel(nowy);
    const QString p2 = Pesel(wKlasie);
    // When both PESELs are present they decide alone: different numbers mean different students
    // even with the same names, and equal numbers match even when the names differ.
    if (!p1.isEmpty() && !p2.isEmpty())
        return p1 == p2 ? TZgodnoscUcznia::Pesel : TZgodnoscUcznia::Brak;
    const QString data = DataDoPorownania(nowy);
    const QString data2 = DataDoPorownania(wKlasie);
    const bool zDatami = !data.isEmpty() && !data2.isEmpty();
    // Dates are compared only when both students have one; if either is missing, the match rests
    // on names and ends as Nazwisko.
    if (zDatami && data != data2)
        return TZgodnoscUcznia::Brak;
    for (const char *nazwa : {"nazwisko", "imie"}) {
        const QString a = Porownywany(Atr(nowy, nazwa));
        // An empty surname or first name in the imported student never matches anyone.
        if (a.isEmpty() || a != Porownywany(Atr(wKlasie, nazwa)))
            return TZgodnoscUcznia::Brak;
    }
    const QString drugie1 = Porownywany(Atr(nowy, "imie2"));
    const QString drugie2 = Porownywany(Atr(wKlasie, "imie2"));
    // Second names can rule out a match only when both students have one.
    if (!drugie1.isEmpty() && !drugie2.isEmpty() && drugie1 != drugie2)
        return TZgodnoscUcznia::Brak;
    return zDatami ? TZgodnoscUcznia::NazwiskoIData : TZgodnoscUcznia::Nazwisko;
}

QString OpisZgodnosci(TZgodnoscUcznia zgodnosc)
{
    switch (zgodnosc) {
    case TZgodnoscUcznia::Pesel:
        return QStringLiteral("ten sam PESEL");
    case TZgodnoscUcznia::NazwiskoIData:
        return QStringLiteral("to samo nazwisko, imiona i data urodzenia");
    case TZgodnoscUcznia::Nazwisko:
        return QStringLiteral("to samo nazwisko i imiona (bez daty urodzenia)");
    case TZgodnoscUcznia::Brak:
        break;
    }
    return {};
}

QList<TUczenDoDolaczenia> PorownajZKlasa(const QList<DOMElement *> &nowi, const DOMElement *grupa)
{
    const QList<DOMElement *> klasa = Uczniowie(grupa);
    QList<TUczenDoDolaczenia> wynik;
    for (DOMElement *nowy : nowi) {
        TUczenDoDolaczenia u;
        u.Nowy = nowy;
        // The first accepted class student wins, and later ones are not tried.
        for (DOMElement *k : klasa) {
            u.Zgodnosc = ZgodnoscUczniow(nowy, k);
            if (u.Zgodnosc != TZgodnoscUcznia::Brak) {
                u.WKlasie = k;
                // A found match starts as skipped, so a possible duplicate is added only when the
                // user chooses to add it.
                u.Decyzja = TDecyzjaDuplikatu::Pomin;
                break;
            }
        }
        wynik.append(u);
    }
    return wynik;
}

int LiczbaZgodnych(const QList<TUczenDoDolaczenia> &uczniowie)
{
    return int(std::count_if(uczniowie.cbegin(), uczniowie.cend(),
                             [](const TUczenDoDolaczenia &u) { return u.WKlasie != nullptr; }));
}

QList<TRoznicaDanych> RozniceUczniow(const DOMElement *wKlasie, const DOMElement *nowy)
{
    QList<TRoznicaDanych> roznice;
    // The personal data in the dialog's order, then whatever else the file has.
    QList<std::pair<QString, QString>> atrybuty = Atrybuty(nowy);
    // Unknown attributes get the table's size and therefore sort after all known ones. stable_sort
    // keeps the file's own order among them.
    const auto pozycja = [](const QString &nazwa) {
        const QList<TDanaOsobowa> &dane = DaneOsobowe();
        for (qsizetype i = 0; i < dane.size(); ++i)
            if (dane[i].Atrybut == nazwa)
                return i;
        return dane.size();
    };
    std::stable_sort(atrybuty.begin(), atrybuty.end(),
                     [&](const auto &a, const auto &b) { return pozycja(a.first) < pozycja(b.first); });
    for (const auto &[nazwa, wartosc] : atrybuty)
        if (ZmieniaAtrybut(wKlasie, nazwa, wartosc))
            roznice.append({EtykietaDanej(nazwa), TekstAtrybutu(wKlasie, nazwa), wartosc});

    for (const DOMElement *dok : DokumentyWypelnione(nowy)) {
        // The class student may lack this document. Each non-empty value that differs from the
        // stored one is then listed, as ZaktualizujUcznia would write it.
        const DOMElement *jest = ZnajdzWypdok(wKlasie, TekstAtrybutu(dok, QStringLiteral("nazwa")),
                                              TekstAtrybutu(dok, QStringLiteral("klasa")));
        for (const DOMElement *pole : xml::Dzieci(dok, QStringLiteral("wyppola"))) {
            const QString nazwa = TekstAtrybutu(pole, QStringLiteral("nazwa"));
            const QString wartosc = TekstElementu(pole);
            const QString bylo = PobierzWartosc(jest, nazwa);
            if (!wartosc.trimmed().isEmpty() && wartosc != bylo)
                roznice.append({NazwaDokumentu(dok) + QStringLiteral(": ") + nazwa, bylo, wartosc});
        }
    }
    return roznice;
}

void ZaktualizujUcznia(DOMElement *wKlasie, const DOMElement *nowy)
{
    for (const auto &[nazwa, wartosc] : Atrybuty(nowy))
        if (ZmieniaAtrybut(wKlasie, nazwa, wartosc))
            UstawAtrybut(wKlasie, nazwa, wartosc);
    for (const DOMElement *dok : DokumentyWypelnione(nowy)) {
        const QString rodzaj = TekstAtrybutu(dok, QStringLiteral("nazwa"));
        const QString klasa = TekstAtrybutu(dok, QStringLiteral("klasa"));
        DOMElement *jest = ZnajdzWypdok(wKlasie, rodzaj, klasa);
        // A document the class student lacks is copied whole as a deep clone, and the imported
        // element is left untouched.
        if (!jest) {
            wKlasie->appendChild(dok->cloneNode(true));
            continue;
        }
        // Non-empty attributes of the document overwrite the existing ones; nazwa and klasa are
        // equal anyway, because the document was found by them.
        for (const auto &[nazwa, wartosc] : Atrybuty(dok))
            if (!wartosc.trimmed().isEmpty())
                UstawAtrybut(jest, nazwa, wartosc);
        for (const DOMElement *pole : xml::Dzieci(dok, QStringLiteral("wyppola")))
            if (const QString wartosc = TekstElementu(pole); !wartosc.trimmed().isEmpty())
                ZapiszWartosc(jest, TekstAtrybutu(pole, QStringLiteral("nazwa")), wartosc);
    }
}

TWynikDolaczenia DolaczUczniow(DOMElement *grupa, const QList<TUczenDoDolaczenia> &uczniowie,
                               TZmianaElementow &zmiana)
{
    TWynikDolaczenia wynik;
    for (const TUczenDoDolaczenia &u : uczniowie) {
        // Without a matched class student the stored decision is ignored and the student is added.
        const TDecyzjaDuplikatu decyzja = u.WKlasie ? u.Decyzja : TDecyzjaDuplikatu::Dodaj;
        switch (decyzja) {
        case TDecyzjaDuplikatu::Dodaj:
            grupa->appendChild(u.Nowy);
            zmiana.Dodany(u.Nowy);
            ++wynik.Dodani;
            break;
        case TDecyzjaDuplikatu::Zaktualizuj:
            // The change record is told of the element before ZaktualizujUcznia modifies it.
            zmiana.Zmieniany(u.WKlasie);
            ZaktualizujUcznia(u.WKlasie, u.Nowy);
            ++wynik.Zaktualizowani;
            break;
        case TDecyzjaDuplikatu::Pomin:
            ++wynik.Pominieci;
            break;
        }
    }
    return wynik;
}

QString KomunikatDolaczenia(const TWynikDolaczenia &wynik)
{
    // One and none get sentences of their own; any other count is written as a number, e.g. 3
    // gives "Zaimportowano dane 3 uczniów.". Further lines are joined with "\r\n".
    QString tekst = wynik.Dodani == 1   ? QStringLiteral("Zaimportowano dane jednego ucznia.")
                    : wynik.Dodani == 0 ? QStringLiteral("Nie dodano żadnego ucznia.")
                                        : QStringLiteral("Zaimportowano dane %1 uczniów.").arg(wynik.Dodani);
    if (wynik.Zaktualizowani > 0)
        tekst += QStringLiteral("\r\nZaktualizowano dane uczniów obecnych już w klasie: %1.")
                     .arg(wynik.Zaktualizowani);
    if (wynik.Pominieci > 0)
        tekst += QStringLiteral("\r\nPominięto uczniów obecnych już w klasie: %1.").arg(wynik.Pominieci);
    return tekst;
}
