#include "gradesheet/druk_arkusza.h"

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "platform/xml.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

using xercesc::DOMElement;

namespace
{

// The student's entries printed under a name of their own.
struct TMapowanie {
    QString Pole;
    QString Parametr;
};
const TMapowanie MapowaniePol[] = {
    {PoleUchwalaRady, PoleUchwalaRady},
    {PoleEgzaminy, PoleEgzaminy},
    {PoleWynikEgzaminu, QStringLiteral("wynik_egzaminu")},
    {PoleOpuszczoneOgolem, PoleOpuszczoneOgolem},
    {PoleNieusprawiedliwionych, PoleNieusprawiedliwionych},
};

const QString KoncowkaOceny = QStringLiteral("_ocena");
const QString PrefiksJezyka = QStringLiteral("język_");
const QString KoncowkaAdnotacji = QStringLiteral("_adnotacja");

// The first letter upper case by the rules of the locale.
QString WielkaPierwsza(const QString &tekst)
{
    if (tekst.isEmpty())
        return tekst;
    const int dlugosc = tekst.at(0).isHighSurrogate() && tekst.size() > 1 ? 2 : 1;
    return QLocale().toUpper(tekst.left(dlugosc)) + tekst.mid(dlugosc);
}

// "Anna Maria Nowak": the names present, one blank between them.
QString ImionaINazwisko(const DOMElement *uczen)
{
    QStringList czesci;
    for (const char *atrybut : {"imie", "imie2", "nazwisko"})
        if (const QString s = TekstAtrybutu(uczen, QString::fromLatin1(atrybut)).trimmed(); !s.isEmpty())
            czesci.append(s);
    return czesci.join(u' ');
}

// "2007/2008" for a school year ending in 2008; empty without a year.
QString RokSzkolny(const DOMElement *klasa)
{
    const int rokkon = LiczbaAtrybutu(klasa, QStringLiteral("rokkon"));
    return rokkon > 0 ? QString::number(rokkon - 1) + u'/' + QString::number(rokkon) : QString();
}

// The parameters of one sheet.
class TParametryArkusza
{
public:
    TParametryArkusza(TProjektRaportow &projekt, const TRaport &raport, const QString &wypelnienie)
        : m_projekt(projekt), m_raport(raport), m_wypelnienie(wypelnienie)
    {
    }

    // The value of `pole`, or the filling, under `nazwa`.
    void Ustaw(const QString &nazwa, const QString &pole, const QString &wartosc)
    {
        m_projekt.UstawParametr(nazwa, WartoscArkusza(wartosc, pole, m_wypelnienie));
    }
    bool Deklarowany(const QString &nazwa) const { return m_raport.Deklaruje(nazwa); }
    const QStringList &Deklarowane() const { return m_raport.Parametry; }
    const QString &Wypelnienie() const { return m_wypelnienie; }

    // The subject of each numbered slot's row: the name the last column that
    // names the slot gives it, as the columns have always written it (the
    // end-of-year document of the last class lists every subject of the
    // stage).
    void UstalWiersze(const QList<TDokumentyKolumny> &kolumny)
    {
        QHash<QString, QString> nazwySlotow;
        for (const TDokumentyKolumny &d : kolumny)
            for (const DOMElement *pole : xml::Dzieci(d.DokumentUcznia, QStringLiteral("wyppola")))
                if (const QString nazwa = TekstAtrybutu(pole, QStringLiteral("nazwa")); CzyPolePrzedmiotu(nazwa).Jest)
                    nazwySlotow.insert(nazwa, KluczPrzedmiotu(TekstElementu(pole)));
        m_nazwySlotow = nazwySlotow;
        m_wiersze.clear();
        for (auto it = nazwySlotow.cbegin(); it != nazwySlotow.cend(); ++it)
            if (!it.value().isEmpty())
                m_wiersze.insert(it.value(), it.key());
    }

    // The parameter of a slot's grade in the document's column: the row of
    // the subject the document names in that slot, when the rows put it
    // elsewhere (the half-year document of the last class numbers its
    // subjects without those that ended earlier); otherwise the slot's own.
    QString ParametrOceny(const QString &nazwa, const DOMElement *dokument) const
    {
        if (!nazwa.endsWith(KoncowkaOceny))
            return nazwa;
        const QString slot = nazwa.chopped(KoncowkaOceny.size());
        const QString przedmiot = KluczPrzedmiotu(NazwaPrzedmiotu(dokument, slot));
        if (przedmiot.isEmpty() || m_nazwySlotow.value(slot) == przedmiot)
            return nazwa;
        const QString wiersz = m_wiersze.value(przedmiot);
        return wiersz.isEmpty() ? nazwa : wiersz + KoncowkaOceny;
    }

    // The values of a column, or its filling.
    void Kolumna(const QString &sufiks, const DOMElement *uczen, const TDokumentyKolumny &d)
    {
        for (const QString &p : Deklarowane())
            Ustaw(p + sufiks, p, {});
        for (const DOMElement *pole : xml::Dzieci(d.DokumentKlasy, QStringLiteral("wyppola"))) {
            const QString nazwa = TekstAtrybutu(pole, QStringLiteral("nazwa"));
            if (Deklarowany(nazwa))
                Ustaw(nazwa + sufiks, nazwa, TekstElementu(pole));
        }
        if (d.Klasa)
            Ustaw(QStringLiteral("rok_szkolny") + sufiks, QStringLiteral("rok_szkolny"), RokSzkolny(d.Klasa));
        const QList<DOMElement *> polaUcznia = xml::Dzieci(d.DokumentUcznia, QStringLiteral("wyppola"));
        for (const DOMElement *pole : polaUcznia) {
            const QString nazwa = TekstAtrybutu(pole, QStringLiteral("nazwa"));
            const QString wartosc = TekstElementu(pole);
            if (Deklarowany(nazwa)) {
                Ustaw(ParametrOceny(nazwa, d.DokumentUcznia) + sufiks, nazwa, wartosc);
            } else if (const TPolePrzedmiotu p = CzyPolePrzedmiotu(nazwa); p.Jest) {
                // The subject's name in the row of its slot; a language as typed
                // ("angielski" follows the printed "język").
                Ustaw(nazwa, nazwa, p.Kategoria == KatJezyk ? wartosc : WielkaPierwsza(wartosc));
            }
        }
        Ustaw(QStringLiteral("nr_dzien") + sufiks, QStringLiteral("nr_dzien"),
              TekstAtrybutu(uczen, QStringLiteral("nr_dzien")));
        for (const TMapowanie &m : MapowaniePol)
            m_projekt.UstawParametr(m.Parametr + sufiks, m_wypelnienie);
        for (const DOMElement *pole : polaUcznia) {
            const QString nazwa = TekstAtrybutu(pole, QStringLiteral("nazwa"));
            for (const TMapowanie &m : MapowaniePol)
                if (m.Pole == nazwa)
                    Ustaw(m.Parametr + sufiks, m.Parametr, TekstElementu(pole));
        }
    }

private:
    static QString KluczPrzedmiotu(const QString &nazwa) { return nazwa.simplified().toLower(); }

    TProjektRaportow &m_projekt;
    const TRaport &m_raport;
    QString m_wypelnienie;
    QHash<QString, QString> m_nazwySlotow; // slot -> its row's subject (folded)
    QHash<QString, QString> m_wiersze;     // subject (folded) -> the slot of its row
};

} // namespace

// --- Reports -----------------------------------------------------------------------

QString TekstBrakuArkusza(const QString &nazwaZestawu)
{
    return QStringLiteral("Brak wzoru arkusza w zestawie \"") + nazwaZestawu + QStringLiteral("\".");
}

bool KategoriaArkuszaPasuje(const QString &kategoriaRaportu, const QString &kategoriaZestawu)
{
    return !kategoriaRaportu.isEmpty() &&
           (u';' + kategoriaZestawu + u';').contains(kategoriaRaportu, Qt::CaseInsensitive);
}

QList<TRaport *> RaportyArkuszy(TProjektRaportow &projekt, const QString &kategoriaZestawu)
{
    QList<TRaport *> raporty;
    for (const TRaport &r : projekt.Raporty())
        if (KategoriaArkuszaPasuje(r.Kategoria, kategoriaZestawu))
            raporty.append(projekt.Raport(r.Nazwa));
    QCollator collator{QLocale()};
    std::stable_sort(raporty.begin(), raporty.end(), [&](const TRaport *a, const TRaport *b) {
        return collator.compare(a->PelnaNazwa, b->PelnaNazwa) < 0;
    });
    return raporty;
}

int LiczbaKolumnArkusza(const TRaport &raport)
{
    return raport.Znacznik == 0 ? 4 : raport.Znacznik;
}

TOpcjeRaportuArkusza OpcjeRaportuArkusza(const TRaport &raport)
{
    return {raport.Deklaruje(ParametrSeriaImieNazwisko), raport.Deklaruje(ParametrNumerStrony),
            raport.Deklaruje(ParametrNumerStrony2)};
}

// --- Values ----------------------------------------------------------------------------

QString WypelnienieArkusza(bool kreskuj)
{
    return kreskuj ? KreskiArkusza : QString();
}

QString WartoscArkusza(const QString &wartosc, const QString &parametr, const QString &wypelnienie)
{
    if (!wartosc.isEmpty())
        return wartosc;
    if (parametr.size() > 10 && parametr.startsWith(PrefiksJezyka) && parametr.endsWith(KoncowkaAdnotacji))
        return {};
    return wypelnienie;
}

TCzcionkaRaportu DomyslnaCzcionkaPrzedmiotow()
{
    TCzcionkaRaportu c;
    c.Kroj = QStringLiteral("Times New Roman");
    c.Rozmiar = 13 * 72.0 / 96; // 13 pixels on a screen of 96 dots per inch
    return c;
}

void UstawCzcionkePrzedmiotow(TProjektRaportow &projekt, const TCzcionkaRaportu &czcionka)
{
    if (TCzcionkaRaportu *c = projekt.Czcionka(CzcionkaPrzedmiotowArkusza))
        *c = czcionka;
}

void WypelnijParametryArkusza(TProjektRaportow &projekt, const TRaport &raport, const DOMElement *grupa,
                              const DOMElement *uczen, const TUstawieniaArkusza &u)
{
    const TZamianaAnalizy przedmioty(u.Przedmioty);
    projekt.WyczyscParametry();
    TParametryArkusza p(projekt, raport, WypelnienieArkusza(u.Kreskuj));

    // The rows of subjects: blank (or hatched) until a student's subject fills them.
    for (const QString &nazwa : p.Deklarowane())
        if (nazwa.size() > KoncowkaOceny.size() && nazwa.endsWith(KoncowkaOceny)) {
            const QString przedmiot = nazwa.chopped(KoncowkaOceny.size());
            p.Ustaw(przedmiot, przedmiot, {});
        }

    QList<TDokumentyKolumny> kolumny;
    for (const TWyborKolumny &wybor : u.Kolumny)
        kolumny.append(DokumentyKolumny(grupa, uczen, wybor));
    p.UstalWiersze(kolumny);
    for (int i = 0; i < u.Kolumny.size(); ++i) {
        // A column left out prints nothing, or is hatched throughout.
        const TDokumentyKolumny &d = kolumny.at(i);
        if (p.Wypelnienie().isEmpty() && d.Puste())
            continue;
        p.Kolumna(u'_' + QString::number(i + 1), u.Kolumny.at(i).Wybrana() ? uczen : nullptr, d);
    }

    if (uczen && u.NazwiskaUczniow)
        projekt.UstawParametr(ParametrSeriaImieNazwisko, ImionaINazwisko(uczen));
    if (u.NumerStrony)
        projekt.UstawParametr(ParametrNumerStrony, *u.NumerStrony);
    if (u.NumerStrony2)
        projekt.UstawParametr(ParametrNumerStrony2, *u.NumerStrony2);
}

TZadanieRaportow ZadanieArkuszy(TProjektRaportow &projekt, const QString &nazwaRaportu,
                                const DOMElement *grupa, const QList<DOMElement *> &uczniowie,
                                const TUstawieniaArkusza &ustawienia)
{
    return [&projekt, nazwaRaportu, grupa, uczniowie, ustawienia](TGenerator &generator) {
        const TRaport *raport = projekt.Raport(nazwaRaportu);
        if (!raport)
            return generator.Wykonaj(projekt, nazwaRaportu); // tells that the report is missing
        UstawCzcionkePrzedmiotow(projekt, ustawienia.CzcionkaPrzedmiotow);
        for (const DOMElement *uczen : uczniowie) {
            WypelnijParametryArkusza(projekt, *raport, grupa, uczen, ustawienia);
            if (!generator.Wykonaj(projekt, *raport))
                return false;
        }
        return true;
    };
}
