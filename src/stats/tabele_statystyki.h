#pragma once

// The five tables of the statistics of a class, as the window "Statystyki"
// shows them and as they are printed and exported: student averages, subject
// averages, students against subjects, grade counts per student and grade
// counts per subject, each for the half-year ("półrocze") or the end of the
// year ("koniec roku"). All numbers come from one TSrednie computed before;
// switching the semester only fills the tables again.
//
// Row 0 of every table is its heading row; column 0 holds the students, the
// subjects or the grades.

#include "group/Srednie.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The tables in the order of the window's tabs.
enum TRodzajTabeli : int {
    TabelaUczniow = 0,         // "Uczniowie", "Średnie"
    TabelaPrzedmiotow,         // "Przedmioty", "Średnie"
    TabelaUczniowIPrzedmiotow, // students against subjects
    TabelaOcenUczniow,         // grade counts per student
    TabelaOcenPrzedmiotow,     // grade counts per subject
};
inline constexpr int LiczbaTabel = 5;

// The semesters of the choice "Semestry:".
enum TSemestr : int {
    SemestrPierwszy = 0, // "Pierwszy": the documents "półrocze"
    SemestrDrugi = 1,    // "Drugi": the documents "koniec roku"
};

// "pierwszy", "drugi" (printed with the reports, told by the command line).
QString NazwaSemestru(TSemestr semestr);

// What a table shows where there is no counted grade.
inline const QString BrakOcen = QStringLiteral("brak ocen");
inline const QString SrednieUczniowNaglowek = QStringLiteral("Średnie uczniów");
inline const QString SredniePrzedmiotowWiersz = QStringLiteral("Średnie przedmiotów");

// One cell: its text and, for an average or a count, the number it shows
// (the workbook keeps numbers as numbers).
struct TKomorka {
    QString Tekst;
    bool Liczbowa = false;
    double Wartosc = 0; // the number as shown (rounded to Cyfr decimals)
    int Cyfr = 0;       // decimals shown

    static TKomorka Liczba(qint64 wartosc);
    // An average with `cyfr` decimals; "brak ocen" when nothing was counted.
    static TKomorka Srednia(qint64 suma, qint64 liczba, int cyfr);
    bool operator==(const TKomorka &) const = default;
};

struct TTabela {
    QList<QList<TKomorka>> Wiersze; // [0] the heading row; every row equally long
    // For each row: -1 without an icon, otherwise the distinction flag (0 or
    // 1) of the student's document, which selects the icon before the student.
    QList<int> Wyroznienia;

    int LiczbaWierszy() const { return int(Wiersze.size()); }
    int LiczbaKolumn() const { return Wiersze.isEmpty() ? 0 : int(Wiersze.first().size()); }
    // The text of a cell; empty outside the table.
    QString Tekst(int wiersz, int kolumna) const;
    // Every row as texts (CSV).
    QList<QStringList> Teksty() const;
    void DodajWiersz(QList<TKomorka> wiersz, int wyroznienie = -1);
};

struct TTabeleStatystyki {
    std::array<TTabela, LiczbaTabel> Tabele;
    QString SredniaUczniow;     // "Średnia ocen uczniów w grupie:"
    QString SredniaPrzedmiotow; // "Średnia ocen z przedmiotów w grupie:"
    // The grades of the semester the program does not know, named in one
    // note under the tables (and on standard error); empty when none.
    QString UwagaOcen;
};

// The headings of the grade counts, value 6 first: "celujący" ... "niedostateczny".
QStringList NaglowkiOcen();

// Fills the five tables from the lists of the semester. Averages are written
// with the decimals of "Cyfr po przecinku w średniej", halves away from zero,
// with the decimal separator of the default locale. The group averages are
// the mean of the averages shown (each student, or subject, weighs the same),
// "brak ocen" when there is none.
//
// Students against subjects: the students of the first table by the subjects
// of the second; each cell is the mean of the student's grades of that
// subject in the semester's documents of the class (a single grade written
// as a whole number), "brak ocen" without one; a last row "Średnie
// przedmiotów" repeats the subject averages and a last column "Średnie
// uczniów" the student averages. A row belongs to its student (not to the
// name), so two students of the same name keep their own rows.
TTabeleStatystyki WypelnijTabele(const TSrednie &srednie, TSemestr semestr);

// The note on grades left out ("Pominięto oceny, których program nie zna: ...");
// empty for none.
QString UwagaNieznanychOcen(const QStringList &nieznane);
