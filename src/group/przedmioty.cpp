/*
 * Classifies the fields of a student's filled documents by subject and builds subject lists, grade
 * choices and completeness messages from that. AnalizujPrzedmioty reduces a template to one
 * process-wide TAnalizaPrzedmiotow: behaviour, religion, which named subjects, and how many
 * numbered slots each category has. Restricted classification, the slot filters and the
 * completeness check all read it, so it must be built for the current template first, or swapped
 * in for a while with TZamianaAnalizy. Named subjects are matched by fixed field names. Numbered
 * slots are matched by category prefix and number, with the slot's grade under the same name plus
 * "_ocena". The forms of one grade for the two sexes share a scale key.
 */
#include "group/przedmioty.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "templates/dokument.h"

#include <QSet>
#include <algorithm>

using namespace xercesc;

namespace
{

// One named subject: the field name its grade is stored under and the subject as shown in lists
// and messages.
struct TNazwanyPrzedmiot {
    QString pole;
    QString nazwa;
};

// A row's position is the subject's index: KlasyfikujPole returns it as the named subject's
// number, and TAnalizaPrzedmiotow::Przedmioty is indexed by it, so reordering rows changes what
// both mean.
const std::array<TNazwanyPrzedmiot, LiczbaPrzedmiotowNazwanych> &NazwanePrzedmioty()
{
    static const std::array<TNazwanyPrzedmiot, LiczbaPrzedmiotowNazwanych> tabela = {{
        {QStringLiteral("język_polski"), QStringLiteral("język polski")},
        {QStringLiteral("historia"), QStringLiteral("historia")},
        {QStringLiteral("wiedza_o_społeczeństwie"), QStringLiteral("wiedza o społeczeństwie")},
        {QStringLiteral("wiedza_o_kulturze"), QStringLiteral("wiedza o kulturze")},
        {QStringLiteral("matematyka"), QStringLiteral("matematyka")},
        {QStringLiteral("fizyka_i_astronomia"), QStringLiteral("fizyka i astronomia")},
        {QStringLiteral("chemia"), QStringLiteral("chemia")},
        {QStringLiteral("biologia"), QStringLiteral("biologia")},
        {QStringLiteral("geografia"), QStringLiteral("geografia")},
        {QStringLiteral("podstawy_przedsiębiorczości"), QStringLiteral("podstawy przedsiębiorczości")},
        {QStringLiteral("technologia_informacyjna"), QStringLiteral("technologia informacyjna")},
        {QStringLiteral("plastyka"), QStringLiteral("plastyka")},
        {QStringLiteral("muzyka"), QStringLiteral("muzyka")},
        {QStringLiteral("technika"), QStringLiteral("technika")},
        {QStringLiteral("informatyka"), QStringLiteral("informatyka")},
        {QStringLiteral("wychowanie_fizyczne"), QStringLiteral("wychowanie fizyczne")},
        {QStringLiteral("przysposobienie_obronne"), QStringLiteral("przysposobienie obronne")},
        {QStringLiteral("historia_i_społeczeństwo"), QStringLiteral("historia i społeczeństwo")},
        {QStringLiteral("przyroda"), QStringLiteral("przyroda")},
        {QStringLiteral("historia_wos"), QStringLiteral("historia i wiedza o społeczeństwie")},
        {QStringLiteral("geografia_z_ochroną"),
         QStringLiteral("geografia z ochroną i kształtowaniem środowiska")},
        {QStringLiteral("ochrona_i_kształtowanie_środowiska"),
         QStringLiteral("ochrona i kształtowanie środowiska")},
        {QStringLiteral("biologia_z_higiena_i_ochrona_srodowiska"),
         QStringLiteral("biologia z higieną i ochroną środowiska")},
        {QStringLiteral("elementy_informatyki"), QStringLiteral("elementy informatyki")},
        {QStringLiteral("fizyka"), QStringLiteral("fizyka")},
        {QStringLiteral("edukacja_dla_bezpieczeństwa"), QStringLiteral("edukacja dla bezpieczeństwa")},
        {QStringLiteral("zajęcia_artystyczne"), QStringLiteral("zajęcia artystyczne")},
        {QStringLiteral("zajęcia_techniczne"), QStringLiteral("zajęcia techniczne")},
        {QStringLiteral("zajęcia_komputerowe"), QStringLiteral("zajęcia komputerowe")},
    }};
    return tabela;
}

const QString Zachowanie = QStringLiteral("zachowanie");
const QString Religia = QStringLiteral("religia");
const QString KoncowkaOceny = QStringLiteral("_ocena");
const QString KoncowkaAdnotacji = QStringLiteral("_adnotacja");
const QString SlowoJezyk = QStringLiteral("język ");
const QString Wyppola = QStringLiteral("wyppola");
const QString Nazwa = QStringLiteral("nazwa");

// True only for a non-empty run of ASCII digits, so both "" and "1a" fail.
bool SameCyfry(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The characters after the last "_" are all digits (at least one).
bool KonczySieNumerem(const QString &nazwa)
{
    const qsizetype p = nazwa.lastIndexOf(u'_');
    return p >= 0 && SameCyfry(QStringView(nazwa).mid(p + 1));
}

// Maps a category bit back to its position in PrefiksKategorii/BitKategorii; -1 for any value that
// is not exactly one of the four bits, combinations included.
int IndeksKategorii(int bit)
{
    for (int i = 0; i < LiczbaKategoriiNumerowanych; ++i)
        if (BitKategorii(i) == bit)
            return i;
    return -1;
}

// A slot number the loaded template has for that category.
bool NumerWeWzorze(int bit, int numer)
{
    // Reads the shared analysis: after Wyczysc every maximum is 0, so no number passes until a
    // template with such slots has been analysed.
    return numer >= 1 && numer <= AnalizaPrzedmiotow().MaksNumerKategorii(bit);
}

// The name as a subject for lists and messages: a language gets "język " before it.
QString NazwaSlotuDoListy(const QString &nazwa, int kategoria)
{
    // Example: "angielski " in a language slot gives "język angielski". An empty or blank name
    // stays empty, so callers can test the result for "no subject".
    const QString s = nazwa.trimmed();
    return (kategoria == KatJezyk && !s.isEmpty()) ? SlowoJezyk + s : s;
}

QList<DOMElement *> PolaDokumentu(const DOMElement *dokument)
{
    return xml::Dzieci(dokument, Wyppola);
}

QString NazwaPola(const DOMElement *pole)
{
    return TekstAtrybutu(pole, Nazwa);
}

// Fields with the behaviour bit use the behaviour scale; every other field uses the grade scale.
const QList<TWierszOceny> &Skala(int flagi)
{
    return (flagi & KatZachowanie) ? TabelaZachowania() : TabelaOcen();
}

} // namespace

// ---------------------------------------------------------------------------
// Names and categories

const QString &PoleNazwanegoPrzedmiotu(int indeks)
{
    // An index outside the table gives an empty string.
    static const QString pusty;
    return (indeks >= 0 && indeks < LiczbaPrzedmiotowNazwanych) ? NazwanePrzedmioty()[indeks].pole : pusty;
}

const QString &NazwaNazwanegoPrzedmiotu(int indeks)
{
    static const QString pusty;
    return (indeks >= 0 && indeks < LiczbaPrzedmiotowNazwanych) ? NazwanePrzedmioty()[indeks].nazwa : pusty;
}

int IndeksNazwanegoPrzedmiotu(const QString &nazwaPola)
{
    const auto &tabela = NazwanePrzedmioty();
    for (int i = 0; i < LiczbaPrzedmiotowNazwanych; ++i)
        if (tabela[i].pole == nazwaPola)
            return i;
    return -1;
}

// The position is the category index shared with BitKategorii, and KategoriaPrefiksu and
// CzyPolePrzedmiotu take the first prefix that matches. "język_polski" also starts with "język_",
// which is why callers check named subjects or slot digits before relying on the prefix.
const QString &PrefiksKategorii(int indeks)
{
    static const QString prefiksy[LiczbaKategoriiNumerowanych] = {
        QStringLiteral("język_"), QStringLiteral("obowiązkowy_"), QStringLiteral("dodatkowy_"),
        QStringLiteral("zajecia_w_profilu_")};
    static const QString pusty;
    return (indeks >= 0 && indeks < LiczbaKategoriiNumerowanych) ? prefiksy[indeks] : pusty;
}

int BitKategorii(int indeks)
{
    static const int bity[LiczbaKategoriiNumerowanych] = {KatJezyk, KatObowiazkowy, KatDodatkowy, KatProfil};
    return (indeks >= 0 && indeks < LiczbaKategoriiNumerowanych) ? bity[indeks] : 0;
}

// Returns the category bit, not the index; 0 when no prefix matches.
int KategoriaPrefiksu(const QString &nazwa)
{
    for (int i = 0; i < LiczbaKategoriiNumerowanych; ++i)
        if (nazwa.startsWith(PrefiksKategorii(i)))
            return BitKategorii(i);
    return 0;
}

// The number after the last "_", e.g. "obowiązkowy_12" gives 12. Returns -1 when there is no "_",
// when the rest is empty or not all digits, or when the value grows past MaskaNumeru.
int NumerNazwy(const QString &nazwa)
{
    const qsizetype p = nazwa.lastIndexOf(u'_');
    if (p < 0)
        return -1;
    const QStringView cyfry = QStringView(nazwa).mid(p + 1);
    if (!SameCyfry(cyfry))
        return -1;
    int numer = 0;
    for (QChar c : cyfry) {
        numer = numer * 10 + (c.unicode() - u'0');
        // Checked after each digit, so a long run of digits stops before int overflows, and any
        // number returned fits in the number bits of the flags.
        if (numer > MaskaNumeru)
            return -1;
    }
    return numer;
}

// ---------------------------------------------------------------------------
// Analysis

void TAnalizaPrzedmiotow::Wyczysc()
{
    // Pokolenie is left alone; AnalizujPrzedmioty raises it itself.
    Zachowanie = false;
    Religia = false;
    Przedmioty.fill(false);
    LiczbaPrzedmiotow = 0;
    MaksNumer.fill(0);
    Kolejnosc.clear();
}

// A flag value's position in the template's order of first appearance. Values the template lacks
// all get Kolejnosc.size(), which places them after every known one.
int TAnalizaPrzedmiotow::Miejsce(int flagi) const
{
    const qsizetype i = Kolejnosc.indexOf(flagi);
    return int(i >= 0 ? i : Kolejnosc.size());
}

int TAnalizaPrzedmiotow::MaksNumerKategorii(int bitKategorii) const
{
    const int i = IndeksKategorii(bitKategorii);
    return i >= 0 ? MaksNumer[i] : 0;
}

// A function-local static: one analysis for the whole process, created on first use.
TAnalizaPrzedmiotow &AnalizaPrzedmiotow()
{
    static TAnalizaPrzedmiotow analiza;
    return analiza;
}

void AnalizujPrzedmioty(const TDokDokument *model)
{
    TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    a.Wyczysc();
    // Pokolenie goes up on every call, a null model included; a null model leaves the analysis
    // empty.
    ++a.Pokolenie;
    if (!model)
        return;
    for (const TDokStrona &strona : model->Strony) {
        for (const auto &pole : strona.Pola) {
            if (!pole || !pole->JestPolemOceny())
                continue;
            // Classified unrestricted because a restricted classification would consult this very
            // analysis, which is still empty while it is being rebuilt.
            const TKlasyfikacja k = KlasyfikujPole(pole->Nazwa, false);
            // Kolejnosc holds each distinct flag value once, in the order its first field appears.
            if (k.Flagi != 0 && !a.Kolejnosc.contains(k.Flagi))
                a.Kolejnosc.append(k.Flagi);
            if (k.Flagi & KatZachowanie) {
                a.Zachowanie = true;
            } else if (k.Flagi & KatReligia) {
                a.Religia = true;
            } else if (k.Flagi & KatPrzedmiot) {
                // Each subject is counted once, so a subject with grade fields on several pages
                // adds only 1 to LiczbaPrzedmiotow.
                if (!a.Przedmioty[k.Numer]) {
                    a.Przedmioty[k.Numer] = true;
                    ++a.LiczbaPrzedmiotow;
                }
            } else {
                // Only flags whose category bits are exactly one numbered category raise that
                // category's maximum. E.g. fields "język_1_ocena" and "język_3_ocena" give a
                // language maximum of 3, so slot 2 counts even though it is absent.
                const int i = IndeksKategorii(k.Flagi & MaskaKategorii);
                if (i >= 0)
                    a.MaksNumer[i] = std::max(a.MaksNumer[i], k.Numer);
            }
        }
    }
}

// Copies the current analysis and installs `analiza` when one is given. With nullopt it only takes
// a snapshot, so any changes made within the scope are undone.
TZamianaAnalizy::TZamianaAnalizy(const std::optional<TAnalizaPrzedmiotow> &analiza)
    : m_poprzednia(AnalizaPrzedmiotow())
{
    if (analiza)
        AnalizaPrzedmiotow() = *analiza;
}

// Restores the snapshot unconditionally, discarding any analysis built while the object lived.
TZamianaAnalizy::~TZamianaAnalizy()
{
    AnalizaPrzedmiotow() = m_poprzednia;
}

// ---------------------------------------------------------------------------
// Classification

TKlasyfikacja KlasyfikujPole(const QString &nazwa, bool ograniczone)
{
    // Tries behaviour, religion, named subject, then a numbered "_ocena" field, in that order.
    // With `ograniczone`, a field the analysed template lacks gives an empty classification. E.g.
    // "język_2_ocena" gives flags KatJezyk|2 and number 2, but gives an empty result when
    // restricted and the template has fewer than 2 language slots. "x_3_ocena" gives flags 3 with
    // no category bit and is never restricted.
    const TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    if (nazwa == Zachowanie)
        return (ograniczone && !a.Zachowanie) ? TKlasyfikacja{} : TKlasyfikacja{KatZachowanie, 0};
    if (nazwa == Religia)
        return (ograniczone && !a.Religia) ? TKlasyfikacja{} : TKlasyfikacja{KatReligia, 0};
    const int przedmiot = IndeksNazwanegoPrzedmiotu(nazwa);
    if (przedmiot >= 0) {
        if (ograniczone && !a.Przedmioty[przedmiot])
            return {};
        return {KatPrzedmiot | przedmiot, przedmiot};
    }
    if (nazwa.size() <= 5 || !nazwa.endsWith(KoncowkaOceny))
        return {};
    const int numer = NumerNazwy(nazwa.chopped(KoncowkaOceny.size()));
    if (numer < 0)
        return {};
    const int kategoria = KategoriaPrefiksu(nazwa);
    if (kategoria) {
        if (ograniczone && !NumerWeWzorze(kategoria, numer))
            return {};
        return {kategoria | numer, numer};
    }
    return {numer, numer};
}

TPolePrzedmiotu CzyPolePrzedmiotu(const QString &nazwa)
{
    // Returns the first matching prefix's category even for a name that is not a slot name field:
    // "dodatkowy_1_ocena" gives Jest false with KatDodatkowy. Jest needs only digits after the
    // prefix and a number the template has.
    for (int i = 0; i < LiczbaKategoriiNumerowanych; ++i) {
        const QString &prefiks = PrefiksKategorii(i);
        if (!nazwa.startsWith(prefiks))
            continue;
        const QStringView reszta = QStringView(nazwa).mid(prefiks.size());
        const bool jest = SameCyfry(reszta) && NumerWeWzorze(BitKategorii(i), NumerNazwy(nazwa));
        return {jest, BitKategorii(i)};
    }
    return {};
}

QString NazwaPrzedmiotu(const DOMElement *dokument, const QString &nazwaSlotu)
{
    // The slot field's own text is the subject name typed in for that slot.
    return PobierzWartosc(dokument, nazwaSlotu);
}

// ---------------------------------------------------------------------------
// Lists

QString TPozycjaPrzedmiotu::Tekst() const
{
    return Nazwa + u'=' + Wartosc;
}

void TListaPrzedmiotow::Dodaj(const QString &nazwa, const QString &wartosc, int flagi)
{
    Pozycje.append({nazwa, wartosc, flagi});
}

QStringList TListaPrzedmiotow::Teksty() const
{
    QStringList wynik;
    wynik.reserve(Pozycje.size());
    for (const auto &p : Pozycje)
        wynik.append(p.Tekst());
    return wynik;
}

QStringList TListaPrzedmiotow::Nazwy() const
{
    QStringList wynik;
    wynik.reserve(Pozycje.size());
    for (const auto &p : Pozycje)
        wynik.append(p.Nazwa);
    return wynik;
}

TListaPrzedmiotow ListaOcen(const DOMElement *dokument, int maska)
{
    // Lists the document's graded subjects, skipping empty fields and naming each through
    // restricted classification.
    TListaPrzedmiotow lista;
    for (const DOMElement *pole : PolaDokumentu(dokument)) {
        const QString ocena = TekstElementu(pole);
        if (ocena.isEmpty())
            continue;
        const QString nazwa = NazwaPola(pole);
        const TKlasyfikacja k = KlasyfikujPole(nazwa, true);
        // Keeps only the category bits `maska` allows, plus the number bits. A field whose
        // category is masked out is left with no category bit, gets no name below and is dropped;
        // the same happens to uncategorized numbered grades.
        const int flagi = (k.Flagi & maska & MaskaKategorii) | (k.Flagi & MaskaNumeru);
        QString przedmiot;
        if (flagi & KatZachowanie)
            przedmiot = Zachowanie;
        else if (flagi & KatReligia)
            przedmiot = QStringLiteral("religia / etyka");
        else if (flagi & KatPrzedmiot)
            przedmiot = NazwaNazwanegoPrzedmiotu(k.Numer);
        else if (flagi & (KatJezyk | KatObowiazkowy | KatDodatkowy | KatProfil))
            przedmiot = NazwaSlotuDoListy(NazwaPrzedmiotu(dokument, nazwa.chopped(KoncowkaOceny.size())),
                                          flagi & MaskaKategorii);
        if (!przedmiot.isEmpty())
            lista.Dodaj(przedmiot, ocena, flagi);
    }
    // Sorts by the flag value before masking; the sort is stable, so fields with equal flags keep
    // their document order.
    std::stable_sort(
        lista.Pozycje.begin(), lista.Pozycje.end(),
        [](const TPozycjaPrzedmiotu &a, const TPozycjaPrzedmiotu &b) { return a.Flagi < b.Flagi; });
    // When `maska` does not cover all number bits, the stored flags are cut to `maska` only after
    // sorting, so the order still reflects the full numbers.
    if ((maska & MaskaNumeru) != MaskaNumeru)
        for (auto &p : lista.Pozycje)
            p.Flagi &= maska;
    return lista;
}

// ---------------------------------------------------------------------------
// Grade scales

const QList<TWierszOceny> &TabelaOcen()
{
    // A grade worded differently for the two sexes appears as a pair of rows with the same key,
    // each flagged for one of the two values Dozwolona is asked about. PoprawFormyOcen swaps forms
    // through that shared key. The keys '1'..'6' are the numeric grades.
    static const QList<TWierszOceny> tabela = {
        {QStringLiteral("niedostateczny"), u'1', true, true},
        {QStringLiteral("dopuszczający"), u'2', true, true},
        {QStringLiteral("dostateczny"), u'3', true, true},
        {QStringLiteral("dobry"), u'4', true, true},
        {QStringLiteral("bardzo dobry"), u'5', true, true},
        {QStringLiteral("celujący"), u'6', true, true},
        {QStringLiteral("nieklasyfikowany"), u'k', true, false},
        {QStringLiteral("nieklasyfikowana"), u'k', false, true},
        {QStringLiteral("zaliczono"), u'l', true, true},
        {QStringLiteral("zaliczony"), u'z', true, true},
        {QStringLiteral("niezaliczony"), u'n', true, true},
        {QStringLiteral("zwolniony"), u'w', true, false},
        {QStringLiteral("zwolniona"), u'w', false, true},
        {QStringLiteral("uczęszczał"), u'u', true, false},
        {QStringLiteral("uczęszczała"), u'u', false, true},
        {QStringLiteral("nie uczęszczał"), u'e', true, false},
        {QStringLiteral("nie uczęszczała"), u'e', false, true},
        {QStringLiteral("uczestniczył"), u'c', true, false},
        {QStringLiteral("uczestniczyła"), u'c', false, true},
        {QStringLiteral("nie uczestniczył"), u's', true, false},
        {QStringLiteral("nie uczestniczyła"), u's', false, true},
    };
    return tabela;
}

const QList<TWierszOceny> &TabelaZachowania()
{
    static const QList<TWierszOceny> tabela = {
        {QStringLiteral("naganne"), u'1', true, true},
        {QStringLiteral("nieodpowiednie"), u'2', true, true},
        {QStringLiteral("poprawne"), u'3', true, true},
        {QStringLiteral("dobre"), u'4', true, true},
        {QStringLiteral("bardzo dobre"), u'5', true, true},
        {QStringLiteral("wzorowe"), u'6', true, true},
    };
    return tabela;
}

int WartoscOceny(const QString &ocena)
{
    // "dobry" gives 4. Non-numeric grades such as "zwolniony", behaviour words and unknown text
    // all give 0.
    for (const TWierszOceny &w : TabelaOcen())
        if (w.Ocena == ocena)
            return (w.Klucz >= u'1' && w.Klucz <= u'6') ? w.Klucz.unicode() - u'0' : 0;
    return 0;
}

bool OcenaZnana(const QString &ocena)
{
    // Blank text and the entries of ListaOcenDoWyboru count as known. Any other text must match a
    // row of either scale, in either sex form.
    const QString t = ocena.trimmed();
    if (t.isEmpty() || ListaOcenDoWyboru.contains(t))
        return true;
    for (const QList<TWierszOceny> *tabela : {&TabelaOcen(), &TabelaZachowania()})
        for (const TWierszOceny &w : *tabela)
            if (w.Ocena == t)
                return true;
    return false;
}

QStringList OcenyDoWyboru(const QString &edycja, const QString &plec)
{
    const QList<TWierszOceny> *tabela = nullptr;
    // Only the edit kinds "ocena" and "ocena_zach" have choices; any other kind gets an empty
    // list, without ListaOcenDoWyboru.
    if (edycja == u"ocena")
        tabela = &TabelaOcen();
    else if (edycja == u"ocena_zach")
        tabela = &TabelaZachowania();
    else
        return {};
    // A sex text starting with 'K' is passed to Dozwolona as true; any other text, empty included,
    // as false.
    const bool kobieta = plec.startsWith(u'K');
    QStringList wynik;
    for (const TWierszOceny &w : *tabela)
        if (w.Dozwolona(kobieta))
            wynik.append(w.Ocena);
    wynik += ListaOcenDoWyboru;
    return wynik;
}

// ---------------------------------------------------------------------------
// Completeness

QString SprawdzKompletnosc(const DOMElement *dokument)
{
    // Collects one message per problem and joins them with CRLF; the result is empty when nothing
    // is missing. Slots count only within the template's numbers, and behaviour, religion and
    // named subjects only when the template has them.
    const TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    // Names are quoted the Polish way.
    const QChar otwarcie = u'„';
    const QChar zamkniecie = u'”';
    QStringList linie;
    QSet<int> widziane;
    for (const DOMElement *pole : PolaDokumentu(dokument)) {
        const QString nazwa = NazwaPola(pole);
        const QString tekst = TekstElementu(pole);
        QString s, g;
        const TPolePrzedmiotu slot = CzyPolePrzedmiotu(nazwa);
        // Covers slot name fields and slot grade fields. "język_polski" matches a prefix but is
        // neither kind, so it falls through to the named-subject check.
        if (slot.Kategoria && (slot.Jest || nazwa.endsWith(KoncowkaOceny))) {
            // A missing grade is reported from the name field and a grade without a subject from
            // the grade field, so each slot yields at most one message.
            if (slot.Jest) {
                s = NazwaSlotuDoListy(tekst, slot.Kategoria);
                if (!s.isEmpty())
                    g = PobierzWartosc(dokument, nazwa + KoncowkaOceny);
            } else {
                g = tekst;
                if (!g.isEmpty()) {
                    const QString baza = nazwa.chopped(KoncowkaOceny.size());
                    // A grade in a slot the template does not have is ignored.
                    if (!NumerWeWzorze(slot.Kategoria, NumerNazwy(baza)))
                        g.clear();
                    else
                        s = NazwaSlotuDoListy(PobierzWartosc(dokument, baza), slot.Kategoria);
                }
            }
            if (s.isEmpty() && !g.isEmpty())
                linie.append(QStringLiteral("Wystawiono ocenę ") + otwarcie + g + zamkniecie +
                             QStringLiteral(" w rubryce bez przedmiotu."));
            else if (!s.isEmpty() && g.isEmpty())
                linie.append(QStringLiteral("Nie wystawiono oceny z przedmiotu ") + otwarcie + s +
                             zamkniecie + u'.');
            continue;
        }
        // A behaviour or religion field that is missing altogether gives no message; only an empty
        // one does.
        if ((nazwa == Zachowanie && a.Zachowanie) || (nazwa == Religia && a.Religia)) {
            s = nazwa == Zachowanie ? QStringLiteral("zachowania") : QStringLiteral("religii / etyki");
            if (tekst.isEmpty())
                linie.append(QStringLiteral("Nie wystawiono oceny z ") + s + u'.');
            continue;
        }
        const int przedmiot = IndeksNazwanegoPrzedmiotu(nazwa);
        if (przedmiot >= 0 && a.Przedmioty[przedmiot]) {
            widziane.insert(przedmiot);
            if (tekst.isEmpty())
                linie.append(QStringLiteral("Nie wystawiono oceny z przedmiotu ") +
                             NazwaNazwanegoPrzedmiotu(przedmiot) + u'.');
        }
    }
    // Counts the template's named subjects that have no field in the document at all; widziane is
    // a set, so duplicate fields of one subject count once. E.g. 5 in the template and 3 present
    // leaves 2, worded "Brakuje też" after other lines, otherwise as the only line.
    const int m = a.LiczbaPrzedmiotow - int(widziane.size());
    if (m > 0) {
        if (!linie.isEmpty())
            linie.append(m == 1 ? QStringLiteral("Brakuje też oceny z jednego z przedmiotów obowiązkowych.")
                                : QStringLiteral("Brakuje też ocen z %1 przedmiotów obowiązkowych.").arg(m));
        else
            linie.append(m == 1
                             ? QStringLiteral("Nie wystawiono oceny z jednego z przedmiotów obowiązkowych.")
                             : QStringLiteral("Nie wystawiono ocen z %1 przedmiotów obowiązkowych.").arg(m));
    }
    return linie.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------
// Sex correction

bool PoprawFormyOcen(DOMElement *uczen, const QString &staraPlec, const QString &nowaPlec)
{
    // A sex text starting with 'K' decides the form on each side, as in OcenyDoWyboru.
    const bool staraK = staraPlec.startsWith(u'K');
    const bool nowaK = nowaPlec.startsWith(u'K');
    bool zmiana = false;
    for (DOMElement *dokument : DokumentyWypelnione(uczen)) {
        for (DOMElement *pole : PolaDokumentu(dokument)) {
            const TKlasyfikacja k = KlasyfikujPole(NazwaPola(pole), false);
            if (!k.Flagi)
                continue;
            const QList<TWierszOceny> &skala = Skala(k.Flagi);
            const QString tekst = TekstElementu(pole);
            // Only a grade written in the old sex's form is changed; text in the other form or
            // unknown text is left alone. Where the new form has the same text as the old, the
            // field is not rewritten, so the result reports only real changes.
            const auto stary = std::find_if(skala.begin(), skala.end(), [&](const TWierszOceny &w) {
                return w.Dozwolona(staraK) && w.Ocena == tekst;
            });
            if (stary == skala.end())
                continue;
            const auto nowy = std::find_if(skala.begin(), skala.end(), [&](const TWierszOceny &w) {
                return w.Dozwolona(nowaK) && w.Klucz == stary->Klucz;
            });
            if (nowy != skala.end() && nowy->Ocena != tekst) {
                UstawTekstElementu(pole, nowy->Ocena);
                zmiana = true;
            }
        }
    }
    return zmiana;
}

// ---------------------------------------------------------------------------
// Copying subject names

bool FiltrPrzedmiotow(const QString &nazwa)
{
    // Selects the fields that carry subject names: slot name fields the template has, plus
    // "_adnotacja" fields (also "_ocena_adnotacja") whose number is within the template's slots
    // for that prefix. An annotation with no number passes too, e.g. "język_polski_adnotacja",
    // since NumerNazwy gives -1 for "polski".
    if (CzyPolePrzedmiotu(nazwa).Jest)
        return true;
    if (!nazwa.endsWith(KoncowkaAdnotacji))
        return false;
    QString baza = nazwa.chopped(KoncowkaAdnotacji.size());
    if (baza.endsWith(KoncowkaOceny))
        baza.chop(KoncowkaOceny.size());
    const int numer = NumerNazwy(baza);
    return numer < 0 || numer <= AnalizaPrzedmiotow().MaksNumerKategorii(KategoriaPrefiksu(nazwa));
}

bool FiltrRozszerzonych(const QString &nazwa)
{
    // E.g. "przedmioty_2" passes, while "przedmioty_" and "przedmioty_a" fail because the tail
    // after the last "_" must be digits.
    return nazwa.startsWith(u"przedmioty_") && KonczySieNumerem(nazwa);
}

bool FiltrZawodow(const QString &nazwa)
{
    return nazwa == u"zawodzie" || nazwa == u"specjalizacja" ||
           (nazwa.startsWith(u"zawodzie_") && KonczySieNumerem(nazwa));
}

TListaPrzedmiotow PobierzPrzedmioty(const DOMElement *dokument, const TFiltrNazwy &filtr)
{
    // Keeps field names and raw texts as stored; a null filter selects nothing.
    TListaPrzedmiotow lista;
    for (const DOMElement *pole : PolaDokumentu(dokument)) {
        const QString nazwa = NazwaPola(pole);
        if (filtr && filtr(nazwa))
            lista.Dodaj(nazwa, TekstElementu(pole));
    }
    return lista;
}

bool WstawPrzedmioty(DOMElement *dokument, const TFiltrNazwy &filtr, const TListaPrzedmiotow &lista)
{
    // Makes the document's filtered fields match the list: filtered fields not in the list are
    // removed, and each entry gets a field created or its text set. Returns true when anything
    // changed. A null filter removes nothing but still writes the entries.
    if (!dokument)
        return false;
    // Names are compared case-folded, so a list entry keeps a field whose name differs only in
    // letter case.
    QSet<QString> nazwy;
    for (const auto &p : lista.Pozycje)
        nazwy.insert(p.Nazwa.toCaseFolded());
    bool zmiana = false;
    // PolaDokumentu returns a list built before the loop, so removing elements here does not
    // disturb the iteration; release() frees each removed node.
    for (DOMElement *pole : PolaDokumentu(dokument)) {
        const QString nazwa = NazwaPola(pole);
        if (filtr && filtr(nazwa) && !nazwy.contains(nazwa.toCaseFolded())) {
            dokument->removeChild(pole)->release();
            zmiana = true;
        }
    }
    for (const auto &p : lista.Pozycje) {
        DOMElement *pole = ZnajdzPole(dokument, p.Nazwa);
        if (!pole) {
            pole = DodajElement(dokument, Wyppola);
            UstawAtrybut(pole, Nazwa, p.Nazwa);
            zmiana = true;
        } else if (TekstElementu(pole) == TekstDlaXml(p.Wartosc)) {
            continue;
        }
        UstawTekstElementu(pole, p.Wartosc);
        zmiana = true;
    }
    return zmiana;
}
