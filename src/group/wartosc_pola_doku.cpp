/*
 * Supplies and stores the values of a form's fields for one bound student, class and document
 * kind, reading and writing the `wyppola` elements of the student's or the class's document.
 * Powiaz sets the binding and drops every cache. DokumentUcznia and DokumentKlasy then find the
 * document or, on first use, create it with its initial values. Wartosc answers from a per-name
 * cache, from values computed from the student's attributes, from the average or duplicate fields,
 * or from a one-pass map of the document's fields. Zapisz writes through to the document, both
 * caches and the undo history, and Cofnij and Ponow replay history steps by rebinding to each
 * recorded student and writing with history off.
 */
#include "group/wartosc_pola_doku.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/dane_osobowe.h"
#include "group/data_urodzenia.h"
#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wybor_dokumentu.h"
#include "group/zmiana_elementow.h"
#include "templates/dokument.h"
#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

using namespace xercesc;

namespace
{

// Values of a field's Zakres: "klasa" reads and writes the class's document and any other value
// the student's; only fields of scope "uczen" may be computed from the student's attributes.
const QString ZakresUczen = QStringLiteral("uczen");
const QString ZakresKlasa = QStringLiteral("klasa");
// Annotation fields, shown and editable only when the student's "adnotacja" attribute is 1.
const QString Adnotacja1Pole = QStringLiteral("adnotacja_1");
const QString Adnotacja2Pole = QStringLiteral("adnotacja_2");
// Fields not read from the document: the average is computed from the grades, and the number comes
// from a class register attribute chosen by a setting.
const QString PoleSredniej = QStringLiteral("średnia");
const QString PoleNumeru = QStringLiteral("numer");

QString Atr(const DOMElement *uczen, const char *nazwa)
{
    return TekstAtrybutu(uczen, QString::fromLatin1(nazwa));
}

bool CzyAdnotacja(const QString &nazwa)
{
    return nazwa == Adnotacja1Pole || nazwa == Adnotacja2Pole;
}

// The class register attribute that receives the number on the certificate;
// empty when the setting names neither.
QString AtrybutNumeru()
{
    switch (NumerNaSwiadectwie) {
    case 0:
        return QStringLiteral("nr_dzien");
    case 1:
        return QStringLiteral("nr_ewid");
    default:
        return QString();
    }
}

// Day and month of a birth date: day 5 with WiodaceZero on gives "05", then a space and the month
// in words. Empty for a date that did not parse.
QString UrDnia(const TDataUrodzenia &d)
{
    if (!d.Poprawna)
        return QString();
    const int n = d.Data.day();
    const QString dzien = WiodaceZero ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
    return dzien + u' ' + MonthInWords(d.Data.month());
}

// Fields holding the ending of a past-tense verb, filled by WartoscWyliczona from the student's
// sex.
bool CzyKoncowkaCzasownika(const QString &nazwa)
{
    return nazwa == u"uczeszczal" || nazwa == u"realizowal" || nazwa == u"otrzymal" || nazwa == u"ukonczyl";
}

} // namespace

// Ending fields. The birth ending and the verb endings are computed in WartoscWyliczona, while
// "promocje" is stored in the document, where DokumentUcznia gives it its first value.
bool PoleKoncowki(const QString &nazwa)
{
    return nazwa == u"urodzon" || nazwa == u"promocje" || CzyKoncowkaCzasownika(nazwa);
}

// Fields whose value is derived rather than typed: the average and every field PoleDuplikatu
// accepts.
bool PoleWyliczane(const QString &nazwa)
{
    return nazwa == PoleSredniej || PoleDuplikatu(nazwa);
}

TWartoscPolaDoku::TWartoscPolaDoku() = default;
TWartoscPolaDoku::~TWartoscPolaDoku() = default;

// A class index with no class name becomes -1, which leaves both documents unavailable. Otherwise
// the first class element whose "nazwa" matches the name is remembered, together with its "rokkon"
// end year.
void TWartoscPolaDoku::Powiaz(DOMElement *uczen, const QList<DOMElement *> &klasy, const QString &symbol,
                              int indeksKlasy, const QString &rodzaj)
{
    m_wartosci.clear();
    m_polaDokumentow.clear();
    m_dokumentUcznia = nullptr;
    m_dokumentKlasy = nullptr;
    m_indeksElementuKlasy = -1;
    m_rokkon = 0;
    m_uczen = uczen;
    m_klasy = klasy;
    m_symbol = symbol;
    m_indeksKlasy = NazwaKlasy(indeksKlasy).isEmpty() ? -1 : indeksKlasy;
    m_rodzaj = rodzaj;
    // The cached averages are keyed by student elements, which may be gone
    // (another file, a deleted student) and whose memory the DOM reuses;
    // recomputing one document's average is cheap.
    UniewaznijSrednie();
    if (m_indeksKlasy < 0)
        return;
    const QString nazwa = NazwaKlasy(m_indeksKlasy);
    for (int i = 0; i < m_klasy.size(); ++i) {
        if (TekstAtrybutu(m_klasy[i], QStringLiteral("nazwa")) == nazwa) {
            m_indeksElementuKlasy = i;
            m_rokkon = LiczbaAtrybutu(m_klasy[i], QStringLiteral("rokkon"));
            break;
        }
    }
}

// Unbinds: no student, class or kind, so every document lookup gives null and Wartosc reads
// nothing from a document.
void TWartoscPolaDoku::Powiaz()
{
    Powiaz(nullptr, {}, QString(), -1, QString());
}

// Null when Powiaz found no class element with the bound class's name.
DOMElement *TWartoscPolaDoku::ElementKlasy() const
{
    return m_indeksElementuKlasy >= 0 ? m_klasy[m_indeksElementuKlasy] : nullptr;
}

// ---------------------------------------------------------------------------
// Documents

DOMElement *TWartoscPolaDoku::DokumentUcznia()
{
    // Cached after the first call. The lookup below may create the document, so even reading a
    // value can add a document to the student.
    if (m_dokumentUcznia)
        return m_dokumentUcznia;
    // Without a student, classes, a class or a kind, nothing is created and null is returned on
    // every call.
    if (!m_uczen || m_klasy.isEmpty() || m_indeksKlasy < 0 || m_rodzaj.isEmpty())
        return nullptr;
    m_dokumentUcznia = ::DokumentUcznia(m_uczen, m_rodzaj, NazwaKlasy(m_indeksKlasy));
    return m_dokumentUcznia;
}

namespace
{

// The subjects of the framework curriculum written into a student's new
// document of a set that names them: those of the class, and on the
// certificate of completion (the end of the set's last class) every subject
// of the stage, with the last yearly grade of those that ended earlier. A
// subjects file that cannot be read is logged and fills nothing.
void WpiszPrzedmiotyRamowe(DOMElement *uczen, DOMElement *dokument, const QString &rodzaj, const QString &nazwaKlasy)
{
    // The student's parent is taken as the group whose set (ZestawGrupy) supplies the curriculum.
    const auto *grupa = dynamic_cast<const DOMElement *>(uczen->getParentNode());
    const int zestaw = ZestawGrupy(grupa);
    const int klasa = IndeksKlasy(nazwaKlasy);
    // A class outside the school's list, or a set without a curriculum file, writes nothing.
    if (klasa < 0 || PlikPlanuNauczania(zestaw).isEmpty())
        return;
    QList<TZajeciaRamowe> plan;
    try {
        plan = PlanNauczaniaZestawu(zestaw);
    } catch (const BladWzoru &b) {
        LogMessage(LogBlad, QStringLiteral("Przedmioty nowego dokumentu: ") + b.komunikat());
        return;
    }
    const TZakresKlas klasy = KlasyZestawu(zestaw);
    // The completion certificate is the end-of-year document of the set's last class, and only
    // there are subjects of earlier classes carried over.
    const bool ukonczenie = rodzaj == RodzajKoniecRoku && klasa == klasy.Ostatnia;
    const int numer = KlasaSzkoly(klasa)->Numer;
    WpiszPrzedmiotyObowiazkowe(dokument, PrzedmiotyKlasy(plan, numer, ukonczenie));
    if (!ukonczenie)
        return;
    QList<const DOMElement *> wczesniejsze;
    // Earlier end-of-year documents of the same student, nearest class first, from the class
    // before this one down to the set's first class; classes without one are skipped.
    for (int k = klasa - 1; k >= klasy.Pierwsza; --k)
        if (const DOMElement *d = ZnajdzWypdok(uczen, RodzajKoniecRoku, NazwaKlasy(k)))
            wczesniejsze.append(d);
    PrzeniesOcenyKoncowe(dokument, PrzedmiotyZakonczone(plan, numer), wczesniejsze);
}

} // namespace

DOMElement *DokumentUcznia(DOMElement *uczen, const QString &rodzaj, const QString &nazwaKlasy)
{
    // Only a newly added document gets the initial "promocje" value, the annotations and the
    // curriculum subjects; an existing one is returned unchanged.
    DOMElement *dokument = ZnajdzWypdok(uczen, rodzaj, nazwaKlasy);
    if (!dokument) {
        dokument = DodajWypdok(uczen, rodzaj, nazwaKlasy);
        ZapiszWartosc(dokument, QStringLiteral("promocje"), QStringLiteral("ę"));
        WstawAdnotacje(dokument);
        WpiszPrzedmiotyRamowe(uczen, dokument, rodzaj, nazwaKlasy);
    }
    return dokument;
}

DOMElement *TWartoscPolaDoku::DokumentKlasy()
{
    if (m_dokumentKlasy)
        return m_dokumentKlasy;
    // The class document hangs under the class element, not under the student, yet a student must
    // still be bound.
    DOMElement *elementKlasy = ElementKlasy();
    if (!elementKlasy || !m_uczen || m_rodzaj.isEmpty())
        return nullptr;
    const QString klasa = NazwaKlasy(m_indeksKlasy);
    DOMElement *dokument = ZnajdzWypdok(elementKlasy, m_rodzaj, klasa);
    if (!dokument) {
        dokument = DodajWypdok(elementKlasy, m_rodzaj, klasa);
        // A new class document is filled once with the class in words, the next class, the school
        // year, the class symbol, the list and footer and the school's data, and Zmiana then
        // reports the change.
        ZapiszWartosc(dokument, QStringLiteral("do_klasy"), KlasaSlownie(m_indeksKlasy));
        // The last class of the set promotes to none: its students complete the school.
        const int nastepna = KlasyGrupy(elementKlasy).Nastepna(m_indeksKlasy);
        if (nastepna >= 0)
            ZapiszWartosc(dokument, QStringLiteral("promocja_do_klasy"), KlasaSlownie(nastepna));
        // A missing or damaged end year gives no school year rather than "-1".
        if (m_rokkon > 0) {
            // An end year N gives the school year as N-1 and N.
            ZapiszWartosc(dokument, QStringLiteral("rokuszkolnym"), QString::number(m_rokkon - 1));
            ZapiszWartosc(dokument, QStringLiteral("rokuszkolnym2"), QString::number(m_rokkon));
        }
        // The class's school number followed by the group's symbol: number 3 with symbol "b" gives
        // "3b".
        ZapiszWartosc(dokument, QStringLiteral("symbol_klasy"),
                      QString::number(KlasaSzkoly(m_indeksKlasy)->Numer) + m_symbol);
        WstawWykazIStopke(dokument);
        WstawDaneSzkoly(dokument);
        Zmiana();
    }
    m_dokumentKlasy = dokument;
    return dokument;
}

DOMElement *TWartoscPolaDoku::DokumentPola(const QString &zakres)
{
    // Scope "klasa" selects the class document; every other scope, the empty one included, selects
    // the student's.
    return zakres == ZakresKlasa ? DokumentKlasy() : DokumentUcznia();
}

// ---------------------------------------------------------------------------
// Computed values

bool TWartoscPolaDoku::WartoscWyliczona(const DOMElement *uczen, const QString &nazwa, QString &wartosc,
                                        bool pelnyFormularz)
{
    // Female only when "plec" is exactly "K".
    const bool kobieta = Atr(uczen, "plec") == u"K";
    if (nazwa == PoleNumeru) {
        const QString atrybut = AtrybutNumeru();
        // No number when the setting names no register attribute.
        wartosc = atrybut.isEmpty() ? QString() : TekstAtrybutu(uczen, atrybut);
    } else if (nazwa == u"nazwisko") {
        // The first name, then the second name when the DrugieImie setting is on and it is not
        // blank, then the surname, separated by single spaces.
        wartosc = Atr(uczen, "imie") + u' ';
        const QString imie2 = Atr(uczen, "imie2");
        if (DrugieImie && !imie2.trimmed().isEmpty())
            wartosc += imie2 + u' ';
        wartosc += Atr(uczen, "nazwisko");
    } else if (nazwa == u"urodzon") {
        // The participle's ending, chosen by the student's sex.
        wartosc = kobieta ? QStringLiteral("a") : QStringLiteral("y");
    } else if (CzyKoncowkaCzasownika(nazwa)) {
        // The whole form prints the verb with its ending ("uczęszczał",
        // "uczęszczała"); on a pre-printed form the dash fills the dotted
        // place left for the ending.
        if (kobieta)
            wartosc = QStringLiteral("a");
        else
            wartosc = pelnyFormularz ? QString() : QStringLiteral("-");
    } else if (nazwa == u"ur_dnia" || nazwa == u"ur_rok" || nazwa == u"data_ur") {
        // A text that is no real date (group/data_urodzenia.h) is printed as
        // it stands, in the day's place where day and year are apart.
        const QString tekst = Atr(uczen, "data_ur").trimmed();
        // The year is empty for a text that is no real date, so "ur_rok" stays blank while the
        // other two fields show the text as typed.
        const TDataUrodzenia d = RozbierzDateUrodzenia(tekst);
        const QString rok = d.Poprawna ? QString::number(d.Data.year()) : QString();
        // For a valid date, "ur_dnia" gives the day and month, and "data_ur" gives day, month and
        // year, with " r." appended when DodajSufiksDaty is set.
        if (nazwa == u"ur_rok")
            wartosc = rok;
        else if (!d.Poprawna)
            wartosc = tekst;
        else if (nazwa == u"ur_dnia")
            wartosc = UrDnia(d);
        else
            wartosc = UrDnia(d) + u' ' + rok + (DodajSufiksDaty ? QStringLiteral(" r.") : QString());
    } else if (nazwa == u"w") {
        wartosc = Atr(uczen, "miejsce_ur_msc");
    } else if (nazwa == u"miejsc_ur") {
        wartosc = Atr(uczen, "miejsce_ur");
    } else if (nazwa == u"woj") {
        wartosc = Atr(uczen, "woj_ind");
    } else if (nazwa == u"pesel") {
        wartosc = Atr(uczen, "pesel");
    } else if (nazwa == AtrybutDokumentuTozsamosci) {
        wartosc = TekstAtrybutu(uczen, AtrybutDokumentuTozsamosci);
    } else {
        // Any other name is not computed: wartosc keeps its value, and the caller reads the field
        // from the document.
        return false;
    }
    return true;
}

QString TWartoscPolaDoku::WartoscSredniej()
{
    // The cached average is tied to the analysis generation it was computed under.
    const quint64 pokolenie = AnalizaPrzedmiotow().Pokolenie;
    if (m_pokolenieSredniej != pokolenie) {
        // Another template was analysed: other subjects may count now.
        m_srednie.WyczyscSrednie();
        m_sredniaWazna = false;
    }
    if (!m_sredniaWazna) {
        // A null answer from m_srednie gives a default TSrednia, which is cached like any other
        // average.
        const TSrednia *s = m_srednie.Srednia(m_uczen, DokumentUcznia());
        m_srednia = s ? *s : TSrednia{};
        m_sredniaWazna = true;
        m_pokolenieSredniej = pokolenie;
    }
    // Formatted with the number of decimals set by CyfrPoPrzecinkuWSredniej.
    return m_srednia.Tekst(CyfrPoPrzecinkuWSredniej);
}

// ---------------------------------------------------------------------------
// The provider interface

QString TWartoscPolaDoku::Wartosc(int indeks)
{
    const TDokPole *pole = Pole(indeks);
    if (!pole)
        return QString();
    // The case-folded name is the cache key, so fields whose names differ only in letter case
    // share one value.
    const QString klucz = pole->Nazwa.toCaseFolded();
    const auto zapamietana = m_wartosci.constFind(klucz);
    if (zapamietana != m_wartosci.constEnd())
        return *zapamietana;
    // Computed, average and duplicate values are returned without caching, so they follow the
    // student's attributes and grades as these change; they need a bound student.
    if (m_uczen) {
        QString wyliczona;
        if (pole->Zakres == ZakresUczen &&
            WartoscWyliczona(m_uczen, pole->Nazwa, wyliczona, PelnyFormularz()))
            return wyliczona;
        // An annotation stays blank unless the student's "adnotacja" attribute is 1, whatever the
        // document holds.
        if (CzyAdnotacja(pole->Nazwa) && LiczbaAtrybutu(m_uczen, QStringLiteral("adnotacja")) != 1)
            return QString();
        if (pole->Nazwa == PoleSredniej)
            return WartoscSredniej();
        if (PoleDuplikatu(pole->Nazwa))
            return TekstPolaDuplikatu(DokumentUcznia(), pole->Nazwa);
    }
    // With no document, an empty value is cached and stays until the next Powiaz or Zapisz of that
    // name.
    const QString wartosc = WartoscWDokumencie(DokumentPola(pole->Zakres), pole->Nazwa);
    m_wartosci.insert(klucz, wartosc);
    return wartosc;
}

QString TWartoscPolaDoku::WartoscWDokumencie(const DOMElement *dokument, const QString &nazwa)
{
    if (!dokument)
        return QString();
    // Fields are cached per document element and keyed by the exact field name. The first
    // `wyppola` of a name wins, later ones are ignored, and an absent name reads as empty.
    auto pola = m_polaDokumentow.find(dokument);
    if (pola == m_polaDokumentow.end()) {
        // One pass over the document instead of one per field: a form reads
        // most of its fields.
        QHash<QString, QString> wartosci;
        const xml::X wyppola(QStringLiteral("wyppola"));
        for (const DOMElement *e = dokument->getFirstElementChild(); e; e = e->getNextElementSibling())
            if (XMLString::equals(e->getTagName(), wyppola)) {
                const QString nazwaPola = TekstAtrybutu(e, QStringLiteral("nazwa"));
                if (!wartosci.contains(nazwaPola))
                    wartosci.insert(nazwaPola, TekstElementu(e));
            }
        pola = m_polaDokumentow.insert(dokument, wartosci);
    }
    return pola->value(nazwa);
}

bool TWartoscPolaDoku::UstawWartosc(int indeks, const QString &tekst)
{
    const TDokPole *pole = Pole(indeks);
    if (!pole)
        return false;
    // A user's edit is written with history on; the result is Zapisz's, telling whether a value
    // feeding the average changed.
    return Zapisz(pole->Nazwa, pole->Zakres, pole->Edycja, tekst, true);
}

bool TWartoscPolaDoku::Zapisz(const QString &nazwa, const QString &zakres, const QString &edycja,
                              const QString &tekst, bool doHistorii)
{
    // One history entry for this write; Przed and Po are filled only when the value actually
    // changes.
    TZmianaWartosci zmiana{m_uczen, m_indeksKlasy, m_rodzaj, nazwa, zakres, edycja, {}, {}};
    // Records the change in the history when asked and reports it through Zmiana. Przywroc writes
    // with doHistorii false, so replaying a step records nothing new.
    const auto zmieniono = [&](const QString &przed, const QString &po) {
        if (doHistorii) {
            zmiana.Przed = przed;
            zmiana.Po = po;
            m_historia.Zapisz(zmiana);
        }
        Zmiana();
    };
    // The number is a student attribute, not a document field: it is written there and never
    // cached, and it never counts toward the average, so the result is false even when it changed.
    if (nazwa == PoleNumeru) {
        const QString atrybut = AtrybutNumeru();
        if (!m_uczen || atrybut.isEmpty())
            return false;
        const QString przed = TekstAtrybutu(m_uczen, atrybut);
        if (przed != tekst) {
            UstawAtrybut(m_uczen, atrybut, tekst);
            zmieniono(przed, tekst);
        }
        return false;
    }
    DOMElement *dokument = DokumentPola(zakres);
    // Nothing can be stored: the field keeps showing what is stored, so the
    // user does not take a lost value for a saved one.
    if (!dokument)
        return false;
    // The text is converted for XML before it is compared and stored, so both caches hold what the
    // document holds.
    const QString wartosc = TekstDlaXml(tekst);
    const QString przed = WartoscWDokumencie(dokument, nazwa);
    bool wynik = false;
    // Grades, subject names and languages feed the average: a real change drops the student's
    // cached average and makes the result true.
    if ((edycja == u"ocena" || edycja == u"przedmiot" || edycja == u"jezyk") && wartosc != przed) {
        m_srednie.Nieaktualna(m_uczen, DokumentUcznia());
        m_sredniaWazna = false;
        wynik = true;
    }
    // History and Zmiana follow only when ZapiszWartosc reports that the document changed.
    if (ZapiszWartosc(dokument, nazwa, wartosc))
        zmieniono(przed, wartosc);
    // Both caches are updated rather than dropped. The per-document map is updated only if already
    // built, because a later build reads the new value anyway.
    if (auto pola = m_polaDokumentow.find(dokument); pola != m_polaDokumentow.end())
        pola->insert(nazwa, wartosc);
    m_wartosci.insert(nazwa.toCaseFolded(), wartosc);
    return wynik;
}

std::optional<TKrokHistorii> TWartoscPolaDoku::Cofnij(DOMElement *grupa)
{
    return Przywroc(grupa, true);
}

std::optional<TKrokHistorii> TWartoscPolaDoku::Ponow(DOMElement *grupa)
{
    return Przywroc(grupa, false);
}

// A value step whose students have all left the group is consumed without effect, and the loop
// moves on until a step applies or none is left.
std::optional<TKrokHistorii> TWartoscPolaDoku::Przywroc(DOMElement *grupa, bool cofnij)
{
    if (!grupa)
        return std::nullopt;
    for (;;) {
        const TKrokHistorii *k = cofnij ? m_historia.DoCofniecia() : m_historia.DoPonowienia();
        if (!k)
            return std::nullopt;
        TKrokHistorii krok = *k;
        if (cofnij)
            m_historia.Cofnieto();
        else
            m_historia.Ponowiono();
        if (krok.Elementy) {
            // An element step is applied by its own Elementy object rather than by rewriting
            // values.
            if (cofnij)
                krok.Elementy->Cofnij();
            else
                krok.Elementy->Ponow();
            // What was bound may be gone or changed: the caller binds anew.
            Powiaz();
            Zmiana();
            return krok;
        }
        // Values are taken back newest first and done again in their order.
        const QList<DOMElement *> uczniowie = Uczniowie(grupa);
        QList<TZmianaWartosci> przywrocone;
        const qsizetype n = krok.Wartosci.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Undo walks the changes newest first and redo oldest first, so a field changed twice
            // in one step ends at the right value.
            const TZmianaWartosci &z = krok.Wartosci.at(cofnij ? n - 1 - i : i);
            if (!uczniowie.contains(z.Uczen))
                continue;
            // Each change rebinds to its own student, class and kind, which also drops the caches.
            // The provider is left bound to the last change's student.
            Powiaz(z.Uczen, Klasy(grupa), TekstPodelementu(grupa, QStringLiteral("symbol")), z.Klasa,
                   z.Rodzaj);
            Zapisz(z.Pole, z.Zakres, z.Edycja, cofnij ? z.Przed : z.Po, false);
            przywrocone.append(z);
        }
        if (przywrocone.isEmpty())
            continue;
        // The returned step holds only the changes that were applied.
        krok.Wartosci = przywrocone;
        return krok;
    }
}

bool TWartoscPolaDoku::Edytowalne(int indeks)
{
    if (!TWartoscPola::Edytowalne(indeks))
        return false;
    // The same rule under which Wartosc shows annotations: editable only when the student's
    // "adnotacja" attribute is 1.
    if (m_uczen && CzyAdnotacja(Pole(indeks)->Nazwa))
        return LiczbaAtrybutu(m_uczen, QStringLiteral("adnotacja")) == 1;
    return true;
}

bool TWartoscPolaDoku::UstawWyroznienie(bool wyroznienie)
{
    DOMElement *dokument = DokumentUcznia();
    if (!dokument)
        return false;
    const QString atrybut = QStringLiteral("wyroznienie");
    const int wartosc = wyroznienie ? 1 : 0;
    // No write when the attribute already holds the same 0 or 1. A missing attribute is written
    // even for false, and that counts as a change.
    if (xml::MaAtrybut(dokument, atrybut) && TekstAtrybutu(dokument, atrybut) == QString::number(wartosc))
        return false;
    UstawAtrybut(dokument, atrybut, wartosc);
    Zmiana();
    return true;
}

// Drops every cached average, so the next WartoscSredniej recomputes it from the student's
// document.
void TWartoscPolaDoku::UniewaznijSrednie()
{
    m_srednie.WyczyscSrednie();
    m_sredniaWazna = false;
}
