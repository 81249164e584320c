#pragma once

// Grades of a register's export brought into the class file: the grade texts
// read in every form registers write, the file's students matched with the
// class's, a preview of what would change, and the change itself, which the
// window records as one step of "Cofnij".
//
//   QList<TCelOceny> cele = CeleOcen(grupa, analiza, klasa);
//   TMapowanie m = ProponujMapowanie(arkusze, 0, cele, dokument);
//   TPodgladImportu p = PrzygotujImport(arkusze[m.Arkusz], m, cele, grupa, klasa, dokument);
//   // the teacher unticks rows: p.Wiersze[i].Zaznaczony = false
//   QList<TZmianaWartosci> zmiany = ZastosujImport(p, cele, klasa, dokument);
//
// Nothing is guessed: a grade text that is none of the known forms, a row
// whose student cannot be told apart from another, a student two rows name,
// and a numbered slot that holds another subject are problems, listed and
// never written.

#include "group/historia_wartosci.h"
#include "import_ocen/mapowanie_ocen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

// The text the class file stores for a grade a register wrote: a subject's
// grade as the certificate prints it (the sex-dependent forms of "zwolniony"
// and "nieklasyfikowany" for the student's sex), or the behaviour grade.
// Read: the digits 1–6 (also "5.0"), full and abbreviated words ("bdb",
// "db", "dst", "dop", "ndst", "cel", "bardzo dobry"), "zw"/"zwolniony",
// "nkl"/"nieklasyfikowany"; for behaviour "wz", "bdb", "db", "popr", "ndp",
// "ng" and the words in full. Letter case, Polish letters and a final dot do
// not matter. None for anything else.
std::optional<QString> OcenaZRejestru(const QString &tekst, bool zachowanie, bool kobieta);

// The digits of a PESEL number as a register writes it (a number that lost
// its leading zero gets it back); empty when it is no 11-digit number.
QString PeselZRejestru(const QString &tekst);

// One grade of a row: the value now, the value the file brings, and what is
// wrong (then nothing is written).
struct TOcenaPodgladu {
    int Cel = -1;
    QString Tekst;    // as the file has it
    QString Przed;    // stored now
    QString Po;       // to be stored; empty when the file's cell is empty
    QString Problem;  // empty when the grade can be written
    // For a numbered slot: the student's slot field it goes to
    // ("język_2"), and whether its subject name must be written too.
    QString PoleSlotu;
    bool NazwaSlotu = false;

    bool Zmiana() const { return Problem.isEmpty() && !Po.isEmpty() && Po != Przed; }
};

// A row of the file and the class's student it was matched with.
struct TWierszPodgladu {
    int Wiersz = 0; // row of the sheet, from 0
    QString NazwaWPliku;
    xercesc::DOMElement *Uczen = nullptr; // null: not matched
    QString Problem;                      // why it was not matched
    bool NieMaWKlasie = false;            // the class has no such student
    QList<TOcenaPodgladu> Oceny;
    bool Zaznaczony = true;

    int LiczbaZmian() const;
};

struct TPodgladImportu {
    QList<int> Cele;               // the targets of the grade columns, in column order
    QList<TWierszPodgladu> Wiersze; // the rows with a student's name, in file order
    // The class's students no row names (as the list shows them).
    QStringList BrakWPliku;

    // Every problem, one line each: the rows that matched nobody or could
    // not be matched, and the grades that cannot be read.
    QStringList Problemy() const;
    // Whether a problem would leave a grade of the class wrong: a grade that
    // cannot be read or a row whose student cannot be told apart. A row of
    // a student the class does not have leaves nothing wrong.
    bool ProblemBlokujacy() const;
    // The number of values the ticked rows change.
    int LiczbaZmian() const;
};

// Reads the rows below the header row of the sheet by the mapping, matches
// them with the class's students and compares every grade with the stored
// one of the document of that class (class index) and kind.
TPodgladImportu PrzygotujImport(const TArkusz &arkusz, const TMapowanie &mapowanie, const QList<TCelOceny> &cele,
                                xercesc::DOMElement *grupa, int indeksKlasy, TDokumentImportu dokument);

// Writes the changes of the ticked rows into the students' documents
// (created when needed) and gives them in the order they were made, for the
// history (one step of "Cofnij").
QList<TZmianaWartosci> ZastosujImport(const TPodgladImportu &podglad, const QList<TCelOceny> &cele, int indeksKlasy,
                                      TDokumentImportu dokument);

// What the import changed and every problem, as the command line prints it.
QString RaportImportu(const TPodgladImportu &podglad, const QList<TCelOceny> &cele);

// The grades of the class's form of that document in the template set (the
// half-year report, or the end-of-year certificate), see CeleOcen. None
// with a Polish message when the set has no such form for the class or it
// cannot be read.
std::optional<QList<TCelOceny>> CeleImportu(const xercesc::DOMElement *grupa, int zestaw, int indeksKlasy,
                                            TDokumentImportu dokument, QString &blad);

// The mapping an import starts with: the one remembered for the file's
// layout, else the proposal for the first sheet it finds a name column and
// grades in (else the first sheet). `zapamietane` tells which.
TMapowanie MapowaniePoczatkowe(const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele, TDokumentImportu dokument,
                               bool *zapamietane = nullptr);
