#pragma once

// Which column of a register's export holds what: the students' surnames,
// given names (or both in one column), PESEL numbers, and the grades of the
// class's subjects and behaviour. The subjects a class has are the grade
// fields of its form (the half-year report or the end-of-year certificate of
// the template set): the named subjects and religion as the template has
// them, behaviour, and the numbered slots (foreign languages, compulsory,
// additional and profile classes) under the subject names typed into the
// students' documents.
//
// Columns are proposed from their headers: names are compared with letter
// case, Polish letters and punctuation folded, the register's abbreviations
// ("j. polski", "wf", "edb", "zach") known, spelling variants within a small
// edit distance taken, and a header that fits two subjects equally proposes
// none. The teacher corrects the proposal in the window; the mapping that
// was used is remembered for the next export of the same layout (the same
// headers), and can be written to a text file for the command line:
//
//   arkusz: Oceny
//   wiersz nagłówka: 2
//   Nazwisko = nazwisko
//   Imiona = imię
//   J. polski = język polski
//   Zachowanie = zachowanie
//   Uwagi = pomiń

#include "group/przedmioty.h"
#include "import_ocen/skoroszyt.h"

#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

// The document the grades go to.
enum class TDokumentImportu { Polrocze, KoniecRoku };
// The stored document kind ("półrocze", "koniec roku").
QString RodzajDokumentuImportu(TDokumentImportu dokument);

// One grade of the class's form a column can fill.
struct TCelOceny {
    // The field of a named subject, "religia" or "zachowanie"; for a
    // numbered slot its prefix ("język_", "dodatkowy_", ...).
    QString Pole;
    // For a numbered slot the subject's name as typed ("angielski"), else empty.
    QString NazwaSlotu;
    // As the teacher reads it: "matematyka", "religia / etyka", "zachowanie",
    // "język angielski", "koło teatralne".
    QString Nazwa;
    // For a numbered slot: the slot the class uses for it first, and the
    // template's highest slot of its category.
    int Numer = 0;
    int MaksNumer = 0;

    bool Zachowanie() const { return Pole == u"zachowanie"; }
    bool Slot() const { return !NazwaSlotu.isEmpty(); }
    bool operator==(const TCelOceny &) const = default;
};

// The grades of the form of that class and document: behaviour, religion,
// the named subjects of the template (in the template's order of the
// subject table), then the subjects of the numbered slots, each name once
// per category, as the students' documents of that class (of any kind) name
// them.
QList<TCelOceny> CeleOcen(const xercesc::DOMElement *grupa, const TAnalizaPrzedmiotow &analiza, int indeksKlasy);

// Lower case, Polish letters without their marks; other characters kept.
QString ZwinLitery(const QString &tekst);
// Text folded for comparing names: ZwinLitery, and every run of other
// characters than letters and digits one space.
QString ZwinTekst(const QString &tekst);

enum class TRolaKolumny { Pomin, Nazwisko, Imie, NazwiskoImie, Pesel, Ocena };

struct TKolumna {
    TRolaKolumny Rola = TRolaKolumny::Pomin;
    int Cel = -1; // index into the targets for TRolaKolumny::Ocena
};

struct TMapowanie {
    int Arkusz = 0;         // sheet index
    int WierszNaglowka = 0; // row of the headers; students follow it
    QList<TKolumna> Kolumny;
};

// The role a header proposes, with the target for a grade (-1 none). The
// document decides between columns of the half year ("śródroczna", "I
// półrocze") and of the year ("roczna", "końcowa"); columns of proposed
// grades ("proponowana", "przewidywana") are not proposed.
TKolumna ProponujKolumne(const QString &naglowek, const QList<TCelOceny> &cele, TDokumentImportu dokument);

// The row among the first ones that looks like the header row: the first
// with a column for the student's name, else the one with most subjects.
int ProponujWierszNaglowka(const TArkusz &arkusz, const QList<TCelOceny> &cele);

// A whole proposal for a sheet: the header row (proposed, or the one given)
// and every column; a target two columns propose goes to the first only.
TMapowanie ProponujMapowanie(const QList<TArkusz> &arkusze, int arkusz, const QList<TCelOceny> &cele,
                             TDokumentImportu dokument, int wierszNaglowka = -1);

// What is wrong with a mapping; empty when it can be used: a name column
// (surname, or surname and given name in one), at least one grade, no
// target in two columns.
QStringList BledyMapowania(const TMapowanie &mapowanie, const QList<TCelOceny> &cele);

// The caption of a role or target in the window's lists and the mapping
// text: "pomiń", "nazwisko", "imię", "nazwisko i imię", "PESEL", or the
// target's name.
QString OpisKolumny(const TKolumna &kolumna, const QList<TCelOceny> &cele);

// --- Remembered mappings ------------------------------------------------------------

// The layout of a sheet: its header row's texts, folded; two exports of the
// same register's layout have the same one.
QString UkladArkusza(const TArkusz &arkusz, int wierszNaglowka);

// The mapping as text (the format above) and back. Reading takes the sheet
// by name and columns by header; a line naming no known role or target,
// an unknown sheet or header is an error (Polish, with the line number).
QString TekstMapowania(const TMapowanie &mapowanie, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele);
bool CzytajMapowanie(const QString &tekst, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele,
                     TMapowanie &mapowanie, QString &blad);

// The mapping remembered for a layout (the user's settings, section "Import
// ocen"), read against these sheets and targets; none when there is none or
// it no longer fits.
std::optional<TMapowanie> ZapamietaneMapowanie(const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele);
void ZapamietajMapowanie(const TMapowanie &mapowanie, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele);
