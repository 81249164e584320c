#pragma once

// The grade sheet's entries and their rules, free of widgets.
//
// The grade sheet ("arkusz ocen") keeps no store of its own: its entries are
// further named values (`wyppola`) in the filled documents (`wypdok`) that
// hold the certificate's values. The student's entries live in the student's
// document of a data set ("półrocze", "koniec roku") and class; the entries
// of the whole class (date and signature, kind of classification, the text
// of the column header) in the class element's document of the same data set.
//
// Two editors use these rules: the "Arkusz ocen" tab beside the form (the
// current student, class and document kind) and the dialog "Drukuj arkusz
// ocen", in which each of up to four columns of the printed sheet chooses its
// own class and data set.

#include "templates/klasy_szkoly.h"

#include <QString>
#include <QStringList>
#include <xercesc/dom/DOMElement.hpp>

// --- Names -------------------------------------------------------------------------

// Entries of the student.
inline const QString PoleOpuszczoneOgolem = QStringLiteral("opuszczone_ogółem");
inline const QString PoleNieusprawiedliwionych = QStringLiteral("nieusprawiedliwionych");
inline const QString PoleEgzaminy = QStringLiteral("egzaminy");
inline const QString PoleUchwalaRady = QStringLiteral("uchwała_rady");
// The result of the test or exam of the last year of school.
inline const QString PoleWynikEgzaminu = QStringLiteral("ao_egzamin");

// Entries of the class.
inline const QString PoleDataIPodpis = QStringLiteral("data_i_podpis");
inline const QString PoleWynikiKlasyfikacji = QStringLiteral("wyniki_klasyfikacji");
// The text of the column header and the default last computed for it.
inline const QString PoleNaglowek = QStringLiteral("klasa");
inline const QString PoleNaglowekDomyslny = QStringLiteral("klasa_domyslnie");

// The data sets a column of the sheet may show, in the order of the dialog.
QStringList ZbioryDanychArkusza();
// The suggestions for the kind of classification.
QStringList PodpowiedziKlasyfikacji();

// Whether the student is a girl: the first letter of `plec` is "K".
bool UczennicaArkusza(const xercesc::DOMElement *uczen);

// --- The tab -----------------------------------------------------------------------

// The resolution of the teachers' council proposed for a student whose own is
// empty: "Uchwałą Rady Pedagogicznej z dnia <date> <year> roku " followed, for
// the last class, by "[nie] ukończył[a] szkołę" (or "szkoły" after "nie"),
// and for the other classes by "[nie]promowany/promowana do klasy <next>".
// The date, the year and the next class come from the class document, "nie"
// from the student's field "nie_otrzymal".
QString DomyslnaUchwala(int indeksKlasy, const xercesc::DOMElement *dokumentKlasy,
                        const xercesc::DOMElement *dokumentUcznia, bool uczennica);

// What the tab shows.
struct TWpisyZakladki {
    QString UchwalaRady;
    QString OpuszczoneOgolem;
    QString Nieusprawiedliwionych;
    QString Egzaminy;
    QString WynikEgzaminu;
    QString DataIPodpis; // of the class

    bool operator==(const TWpisyZakladki &) const = default;
};

// The entries of the student's and the class document. An empty resolution
// is replaced by the proposed one unless the data set is "półrocze"; the
// proposal is not written here (storing the tab writes it).
TWpisyZakladki WczytajWpisyZakladki(const xercesc::DOMElement *dokumentKlasy,
                                    const xercesc::DOMElement *dokumentUcznia, const QString &rodzaj,
                                    int indeksKlasy, bool uczennica);

// Writes the five entries of the student into the student's document, then
// the date and signature into the class document. True when a stored value
// changed.
bool ZapiszWpisyZakladki(xercesc::DOMElement *dokumentKlasy, xercesc::DOMElement *dokumentUcznia,
                         const TWpisyZakladki &wpisy);

// The result of the exam is asked for in the last class of the set only.
bool EgzaminNaZakladce(int indeksKlasy, const TZakresKlas &klasyZestawu);

// --- Columns of the dialog ---------------------------------------------------------------

// The class and the data set a column shows; empty when not chosen.
struct TWyborKolumny {
    QString Klasa;
    QString Rodzaj;

    bool Wybrana() const { return !Klasa.isEmpty() && !Rodzaj.isEmpty(); }
    bool operator==(const TWyborKolumny &) const = default;
};

// What a column reads from: the class element whose `nazwa` is the chosen
// class, its document and the student's document of the chosen data set and
// class. Any of them may be missing (always for a column not chosen).
struct TDokumentyKolumny {
    xercesc::DOMElement *Klasa = nullptr;
    xercesc::DOMElement *DokumentKlasy = nullptr;
    xercesc::DOMElement *DokumentUcznia = nullptr;

    bool Puste() const { return !Klasa && !DokumentKlasy && !DokumentUcznia; }
};
TDokumentyKolumny DokumentyKolumny(const xercesc::DOMElement *grupa, const xercesc::DOMElement *uczen,
                                   const TWyborKolumny &wybor);

// The choices of a column's class: an empty first item, then the `nazwa` of
// every class element of the group in file order.
QStringList KlasyArkusza(const xercesc::DOMElement *grupa);

// The header a column proposes: the class in words, nominative ("czwarta" …
// "ósma"; another name of a class element as it is), " / semestr " and
// "pierwszy" for "półrocze" or "drugi" for "koniec roku" (nothing for another
// data set).
QString DomyslnyNaglowek(const QString &nazwaKlasy, const QString &rodzaj);

// The entries of one column as the dialog edits them.
struct TWpisyKolumny {
    // Of the student.
    QString OpuszczoneOgolem;
    QString Nieusprawiedliwionych;
    QString Egzaminy;
    QString UchwalaRady;
    // Of the class.
    QString DataIPodpis;
    QString WynikiKlasyfikacji;
    QString Naglowek;
    // The header was given by hand: it no longer follows the proposal.
    bool NaglowekZmieniony = false;
    // The proposal, shown again when the header stops being given by hand.
    QString NaglowekDomyslny;

    bool operator==(const TWpisyKolumny &) const = default;
};

// Loads a chosen column (nothing for one not chosen). The proposed header is
// recorded in the class document as "klasa_domyslnie", and as its header too
// while the header was not given by hand and the proposal changed; a header
// not given by hand reads as the proposal. A missing document reads empty.
TWpisyKolumny WczytajKolumne(const xercesc::DOMElement *grupa, const xercesc::DOMElement *uczen,
                             const TWyborKolumny &wybor);

// Stores a chosen column (nothing for one not chosen). With a student
// (`uczen` not null), the student's entries go into the student's document,
// which is added when missing (with what every new document gets); the
// class's entries go into the class document only when it exists.
void ZastosujKolumne(const xercesc::DOMElement *grupa, xercesc::DOMElement *uczen, const TWyborKolumny &wybor,
                     const TWpisyKolumny &wpisy);
