#pragma once

// The rules behind the student data dialog, free of widgets: which attribute
// of a `uczen` element each numbered control (tag 1..32) shows, how values
// convert between attribute and control, the checks run when the user
// confirms, the PESEL check digit, the control chosen for a field clicked on
// the form, the remembered place names and adding students one after another.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <xercesc/dom/DOMElement.hpp>

// --- Tags ---------------------------------------------------------------------

inline constexpr int LiczbaZnacznikowUcznia = 33;

// Tags of the controls named in rules and messages.
enum TZnacznikUcznia : int {
    ZnImie = 1,
    ZnImie2 = 2,
    ZnNazwisko = 3,
    ZnPlec = 4,
    ZnDataUr = 5,
    ZnMiejsceUrMsc = 6,
    ZnWojInd = 7,
    ZnPesel = 8,
    ZnImieOjca = 9,
    ZnImieMatki = 10,
    ZnUlica = 11,
    ZnNrDomu = 12,
    ZnNrLok = 13,
    ZnMiejscowosc = 14,
    ZnKodPocz = 15,
    ZnTelefon = 16,
    ZnTelefon2 = 17,
    ZnNrEwid = 18,
    ZnNrDzien = 19,
    ZnNrPolisy = 20,
    ZnNrLegity = 21,
    ZnObywatel = 22,
    ZnAdnotacja = 23,
    ZnPraktykiFirma = 24,
    ZnPraktykiAdres = 25,
    ZnPraktykiTelefon = 26,
    ZnPraktykiOsoba = 27,
    ZnPrzychodnia = 28,
    ZnDataWpisu = 29,
    ZnIdWpisujacego = 30,
    ZnZrodloDanych = 31,
    ZnMiejsceUr = 32,
    // The series and number of a passport or another identity document, for
    // a student without PESEL (the certificates print it in its place).
    ZnDokumentTozsamosci = 33,
};

// How a control shows its attribute.
enum class TRodzajKontrolkiUcznia {
    Tekst,      // edits, the postal code and editable lists: the text unchanged
    Plec,       // fixed list "K", "M": the item's text
    Obywatel,   // fixed list of three: the item's index, -1 for none
    Data,       // date field: yyyy-mm-dd, empty until a date is given
    PoleWyboru, // check box: 1 ticked, 0 not
};

// The attribute of a tag ("imie" for 1 ... "dokument_tozsamosci" for 33); empty
// outside 1..33.
QString AtrybutZnacznika(int znacznik);
// The tag of an attribute name; 0 for any other name.
int ZnacznikAtrybutu(const QString &atrybut);
TRodzajKontrolkiUcznia RodzajZnacznika(int znacznik);

// Items of the two fixed lists.
QStringList PozycjePlci();         // "K", "M"
QStringList PozycjeObywatelstwa(); // "spoza UE", "UE", "polskie (i UE)"

// What the 32 controls show. Text kinds keep their text in Tekst[tag]; the
// other four kinds have fields of their own.
struct TKontrolkiUcznia {
    std::array<QString, LiczbaZnacznikowUcznia + 1> Tekst; // [0] unused
    int Plec = -1;                                         // index in PozycjePlci(), -1 none
    QDate DataUr;                                          // the date field's date; null: none
    // Something typed into the date field that is not a date.
    bool DataUrBledna = false;
    // A stored date of birth the date field cannot show: kept as it was
    // unless the user gives another date (DataUr then differs from
    // DataUrPoczatkowa).
    QString DataUrNieczytelna;
    QDate DataUrPoczatkowa;
    int Obywatel = -1; // index in PozycjeObywatelstwa(), -1 none
    bool Adnotacja = false;
};

// Loads the controls from the student's attributes; an absent attribute leaves
// its control as it was. A date of birth is read as yyyy-mm-dd, or failing
// that as dd.mm.yyyy, d.m.yyyy or dd-mm-yyyy; a date unreadable in all of them
// leaves the date field empty and is kept in DataUrNieczytelna.
void WczytajKontrolki(const xercesc::DOMElement *uczen, TKontrolkiUcznia &k);
// Writes every tag into its attribute (an empty control writes an empty text).
void ZapiszKontrolki(const TKontrolkiUcznia &k, xercesc::DOMElement *uczen);
// The text a control of that tag writes.
QString WartoscZnacznika(const TKontrolkiUcznia &k, int znacznik);

// --- Checks --------------------------------------------------------------------

// The result of the checks run when the user confirms: empty Komunikat when all
// passed; otherwise the message, its caption (absent: the default caption),
// the box's flags and the tag of the control that receives the focus.
struct TBladDanychUcznia {
    QString Komunikat;
    bool MaTytul = true;
    QString Tytul;
    unsigned Flagi = 0;
    int Znacznik = 0;
    bool Jest() const { return !Komunikat.isEmpty(); }
};

// The checks in their order: the register numbers against every other student
// of the list (`edytowany` itself skipped; exact comparison), the required
// data, a date of birth typed wrong, and the PESEL number when
// `sprawdzajPesel`.
TBladDanychUcznia SprawdzDaneUcznia(const TKontrolkiUcznia &k, const QList<xercesc::DOMElement *> &uczniowie,
                                    const xercesc::DOMElement *edytowany, bool sprawdzajPesel);

// The published check of the Polish national identification number: 11
// decimal digits whose last one is the check digit of the first ten.
bool SprawdzPesel(const QString &tekst);

// The date of birth a PESEL number encodes (the month carries the century:
// +80 for 1800-1899, +20 for 2000-2099, +40, +60 for the next two); null
// when the text is not 11 digits or the date does not exist.
QDate DataZPesel(const QString &pesel);
// The sex a PESEL number encodes: "K" for an even tenth digit, "M" for an
// odd one; empty when the text is not 11 digits.
QString PlecZPesel(const QString &pesel);
// The warning given when the PESEL number disagrees with the date of birth
// or the sex entered (each compared only when entered); empty when it
// agrees or cannot be read. The dialog shows it and lets the user keep the
// data.
QString NiezgodnoscPesel(const TKontrolkiUcznia &k);

// --- Places ---------------------------------------------------------------------

inline const QString SekcjaMiejscowosci = QStringLiteral("Miejscowości"); // locative
inline const QString SekcjaMiejscZam = QStringLiteral("Miejsca zam");     // nominative

// The first character upper-cased by the user's locale rules.
QString WielkaPierwszaLitera(const QString &tekst);
// The remembered places of a section (user branch), sorted by the locale.
QStringList WczytajMiejsca(const QString &sekcja);
// Capitalises the three place controls that are not empty and adds them to
// their remembered lists ("Urodzon(y/a) w(e)" to "Miejscowości", "Miejscowość"
// and "Miejsce urodzenia" to "Miejsca zam").
void ZapamietajMiejsca(TKontrolkiUcznia &k);

// --- Opening ---------------------------------------------------------------------

// The tag whose control receives the focus for a field name clicked on the
// form; 0 for names that select none. `numerNaSwiadectwie` is the setting
// "Numer na świadectwie" (0: register number, 1: registration number).
int ZnacznikDlaPola(const QString &nazwaPola, int numerNaSwiadectwie);

// The date of birth confirmed last in this run: the month the calendar of
// an empty date field opens on (at start ten years ago, the age of a pupil
// of class IV).
QDate &OstatniaDataUrodzenia();

// Fills the data-protection controls of a student being added: the current
// moment, the user's login name and "od osoby, której dane dotyczą" (the last
// only when `zrodlo`).
void UstawDaneWpisu(TKontrolkiUcznia &k, bool zrodlo);

// --- Adding students ----------------------------------------------------------------

enum class TWynikDanychUcznia {
    Anulowano,
    Zatwierdzono,
    ZatwierdzonoIDodajKolejnego,
};

// Appends an empty `uczen` to the group and hands it to `dialog`; a cancelled
// dialog removes the element again and ends the loop; a confirmed one calls
// `poDodaniu` with the student and the loop repeats while the dialog asked for
// the next student. Returns the number of students added.
int DodajUczniowKolejno(xercesc::DOMElement *grupa,
                        const std::function<TWynikDanychUcznia(xercesc::DOMElement *uczen)> &dialog,
                        const std::function<void(xercesc::DOMElement *uczen)> &poDodaniu);

// After the student's data were confirmed: when "Korekta form ocen po zmianie
// płci" is on, the old sex letter was not empty and the first letter of `plec`
// changed, converts the grade wordings of all the student's documents. Returns
// whether it converted.
bool PoprawFormyPoZmianiePlci(xercesc::DOMElement *uczen, const QString &staraPlec);
