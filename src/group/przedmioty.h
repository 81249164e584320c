#pragma once

// Subjects and grades. The template decides which subjects a document has,
// through the names of its grade fields (edit type "ocena" or "ocena_zach");
// the program keeps no list of subjects of its own. A grade field's name is:
//   "zachowanie"                  the behaviour grade;
//   "religia"                     religion or ethics;
//   one of the 29 named subjects  ("język_polski", "matematyka", ...);
//   a numbered slot               prefix + n + "_ocena", whose name field
//                                 prefix + n holds the subject's name as typed
//                                 and prefix + n + "_adnotacja" (or
//                                 prefix + n + "_ocena_adnotacja") a note.
// The prefixes are "język_" (foreign language, printed after "język "),
// "obowiązkowy_" (compulsory), "dodatkowy_" (additional) and
// "zajecia_w_profilu_" (classes of a school profile).
//
// Classifying a name gives a flags word: one category bit and, in the low 16
// bits, the named subject's index or the slot number. Sorting by the word
// orders subjects by category, then by index or number.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

class TDokDokument;

// ---------------------------------------------------------------------------
// Categories

inline constexpr int KatZachowanie = 1 << 16;
inline constexpr int KatReligia = 1 << 17;
inline constexpr int KatPrzedmiot = 1 << 18; // named subject
inline constexpr int KatJezyk = 1 << 19;
inline constexpr int KatObowiazkowy = 1 << 20;
inline constexpr int KatDodatkowy = 1 << 21;
inline constexpr int KatProfil = 1 << 22;
inline constexpr int MaskaNumeru = 0xFFFF;
inline constexpr int MaskaKategorii =
    KatZachowanie | KatReligia | KatPrzedmiot | KatJezyk | KatObowiazkowy | KatDodatkowy | KatProfil;
// Every category, flags kept as they are.
inline constexpr int WszystkieKategorie = MaskaKategorii | MaskaNumeru;

// The 29 named subjects: field name and the name used in lists and messages.
inline constexpr int LiczbaPrzedmiotowNazwanych = 29;
const QString &PoleNazwanegoPrzedmiotu(int indeks);  // "język_polski", ...
const QString &NazwaNazwanegoPrzedmiotu(int indeks); // "język polski", ...
// Index of a named subject's field name (exact), -1 for any other name.
int IndeksNazwanegoPrzedmiotu(const QString &nazwaPola);

// The four numbered categories, in this order.
inline constexpr int LiczbaKategoriiNumerowanych = 4;
const QString &PrefiksKategorii(int indeks); // "język_", "obowiązkowy_", "dodatkowy_", "zajecia_w_profilu_"
int BitKategorii(int indeks);                // KatJezyk, KatObowiazkowy, KatDodatkowy, KatProfil
// The category bit of the first of the four prefixes the name begins with; 0 when none.
int KategoriaPrefiksu(const QString &nazwa);

// The number at the end of a name: the characters after the last "_", all
// ASCII digits, at least one. -1 when the name has none. A number too big
// for the 16 bits of the flags word counts as none.
int NumerNazwy(const QString &nazwa);

// ---------------------------------------------------------------------------
// The subjects of the loaded template

struct TAnalizaPrzedmiotow {
    bool Zachowanie = false;
    bool Religia = false;
    std::array<bool, LiczbaPrzedmiotowNazwanych> Przedmioty{};
    int LiczbaPrzedmiotow = 0; // named subjects present
    // The highest slot number of each numbered category (order of
    // PrefiksKategorii); 0 when the template has none.
    std::array<int, LiczbaKategoriiNumerowanych> MaksNumer{};
    // The flags words (KlasyfikujPole, unrestricted) of the grade fields in
    // the order the template gives them, each once: the order of the rows of
    // the form, so lists of subjects can follow the certificate.
    QList<int> Kolejnosc;
    // Raised by every AnalizujPrzedmioty: results computed under an older
    // analysis (averages) can tell that they are out of date.
    quint64 Pokolenie = 0;

    void Wyczysc();
    // The highest slot number of the category given by its bit; 0 for any
    // other value.
    int MaksNumerKategorii(int bitKategorii) const;
    // The place of a grade (its flags word) among the template's grade
    // fields; after all of them (Kolejnosc.size()) for one the template does
    // not list.
    int Miejsce(int flagi) const;
};

// The program's one analysis, rebuilt whenever a template is loaded. Tests
// may set it directly.
TAnalizaPrzedmiotow &AnalizaPrzedmiotow();

// Rebuilds the analysis from the grade fields (single-line fields of edit type
// "ocena" or "ocena_zach") of every sheet of the model; null clears it.
void AnalizujPrzedmioty(const TDokDokument *model);

// Puts another analysis in place for as long as it lives (a print or an
// export judged against a form other than the loaded one) and brings the
// previous one back when it goes. None leaves the analysis as it is.
class TZamianaAnalizy
{
public:
    explicit TZamianaAnalizy(const std::optional<TAnalizaPrzedmiotow> &analiza);
    ~TZamianaAnalizy();
    TZamianaAnalizy(const TZamianaAnalizy &) = delete;
    TZamianaAnalizy &operator=(const TZamianaAnalizy &) = delete;

private:
    TAnalizaPrzedmiotow m_poprzednia;
};

// ---------------------------------------------------------------------------
// Classification

struct TKlasyfikacja {
    int Flagi = 0; // 0: not a grade of a subject (or not one the template has)
    int Numer = 0; // named subject index or slot number
};

// Classifies a field name. Restricted: judged against AnalizaPrzedmiotow(),
// so that subjects the loaded template does not offer give 0.
TKlasyfikacja KlasyfikujPole(const QString &nazwa, bool ograniczone);

struct TPolePrzedmiotu {
    bool Jest = false; // the name field of a slot the template has
    int Kategoria = 0; // the prefix's category bit, also when Jest is false
};

// Whether the name is the name field (prefix + number, nothing after it) of a
// numbered slot the loaded template has.
TPolePrzedmiotu CzyPolePrzedmiotu(const QString &nazwa);

// The text of the document's first `wyppola` of that name; empty when none.
QString NazwaPrzedmiotu(const xercesc::DOMElement *dokument, const QString &nazwaSlotu);

// ---------------------------------------------------------------------------
// Lists of subjects

// One entry: a name (field name or subject), its value (or grade) and the
// flags attached to it. Name and value are kept apart, so an "=" typed into a
// subject's name cannot shift the value.
struct TPozycjaPrzedmiotu {
    QString Nazwa;
    QString Wartosc;
    int Flagi = 0;

    // Nazwa + "=" + Wartosc.
    QString Tekst() const;
    bool operator==(const TPozycjaPrzedmiotu &) const = default;
};

class TListaPrzedmiotow
{
public:
    QList<TPozycjaPrzedmiotu> Pozycje;

    int Liczba() const { return int(Pozycje.size()); }
    bool Pusta() const { return Pozycje.isEmpty(); }
    const TPozycjaPrzedmiotu &operator[](int i) const { return Pozycje[i]; }
    void Dodaj(const QString &nazwa, const QString &wartosc, int flagi = 0);
    void Wyczysc() { Pozycje.clear(); }
    // Every entry as "name=value".
    QStringList Teksty() const;
    // The names, in order.
    QStringList Nazwy() const;
};

// The subjects and grades of one filled document: for every `wyppola` with a
// non-empty text whose name classifies (restricted) to a category the mask
// selects, the entry subject = grade, with the flags attached; sorted by the
// flags (stable), ascending. Subjects: "zachowanie", "religia / etyka", a
// named subject's name, a slot's typed name ("język " before a language).
// A slot whose name field is empty gives no entry. A mask whose low 16 bits
// are not all set also strips the attached flags to flags AND mask.
TListaPrzedmiotow ListaOcen(const xercesc::DOMElement *dokument, int maska = WszystkieKategorie);

// ---------------------------------------------------------------------------
// Grade scales

struct TWierszOceny {
    QString Ocena; // as printed
    QChar Klucz;   // '1'..'6' for the numeric grades, a letter for the others
    bool M;        // allowed for a male student
    bool K;        // allowed for a female student

    bool Dozwolona(bool kobieta) const { return kobieta ? K : M; }
};

// Subject grades, 21 rows; behaviour grades, 6 rows.
const QList<TWierszOceny> &TabelaOcen();
const QList<TWierszOceny> &TabelaZachowania();

// 1..6 for the six numeric grades of TabelaOcen ("niedostateczny" ..
// "celujący"), 0 for any other text.
int WartoscOceny(const QString &ocena);

// Whether a grade text is one the program knows: empty, a grade of
// TabelaOcen or TabelaZachowania, or one of the user's own grades (setting
// "Oceny"). Any other text ("7", "ósmy") is a typing error that the
// statistics name instead of skipping it without a word.
bool OcenaZnana(const QString &ocena);

// The choice list of the in-place editor for a field of edit type "ocena"
// (TabelaOcen) or "ocena_zach" (TabelaZachowania): the rows allowed for the
// student's sex (female when `plec` begins with "K"), in table order, then the
// user's own grade texts (setting "Oceny"). Empty for other edit types.
QStringList OcenyDoWyboru(const QString &edycja, const QString &plec);

// ---------------------------------------------------------------------------
// Checks and conversions

// The warnings shown before a certificate page is printed: empty when the
// grades are complete, otherwise lines separated by CR LF.
QString SprawdzKompletnosc(const xercesc::DOMElement *dokument);
// After a correction of the student's sex: in every document of the student,
// every grade of a classified field that has a form for the old sex becomes
// the form with the same key for the new sex ("zwolniona" -> "zwolniony").
// Sexes are given as `plec` texts: female when the text begins with "K".
// Returns whether a value changed.
bool PoprawFormyOcen(xercesc::DOMElement *uczen, const QString &staraPlec, const QString &nowaPlec);

// ---------------------------------------------------------------------------
// Copying subject names between students

using TFiltrNazwy = std::function<bool(const QString &)>;

// The name field of a numbered slot the template has, or an annotation field
// ("..._adnotacja") whose base has no number or a number the template has.
bool FiltrPrzedmiotow(const QString &nazwa);
// "przedmioty_" followed by anything whose last "_"-part is all digits.
bool FiltrRozszerzonych(const QString &nazwa);
// "zawodzie", "specjalizacja", or "zawodzie_" ... ending in "_" + digits.
bool FiltrZawodow(const QString &nazwa);

// Every `wyppola` of the document whose name passes the filter, in document
// order, name = value (empty values included).
TListaPrzedmiotow PobierzPrzedmioty(const xercesc::DOMElement *dokument, const TFiltrNazwy &filtr);

// Removes every `wyppola` that passes the filter and whose name is not in the
// list (letter case ignored), then sets, in list order, the first `wyppola`
// of each name to the entry's value, appending one when absent (also with an
// empty value). Returns whether the document changed.
bool WstawPrzedmioty(xercesc::DOMElement *dokument, const TFiltrNazwy &filtr, const TListaPrzedmiotow &lista);
