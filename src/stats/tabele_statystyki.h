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
#include <algorithm>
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
    // A mean of averages; "brak ocen" when none was added.
    static TKomorka Srednia(const TSumaSrednich &srednie, int cyfr);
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
    TKomorka SredniaUczniow;     // "Średnia ocen uczniów w grupie:"
    TKomorka SredniaPrzedmiotow; // "Średnia ocen z przedmiotów w grupie:"
    // The grades of the semester the program does not know, named in one
    // note under the tables (and on standard error); empty when none.
    QString UwagaOcen;
};

inline const QString PodpisSredniejUczniow = QStringLiteral("Średnia ocen uczniów w grupie:");
inline const QString PodpisSredniejPrzedmiotow = QStringLiteral("Średnia ocen z przedmiotów w grupie:");

// The name of a table as its report is named ("Średnie ocen uczniów", ...)
// and as a sheet of a workbook ("Średnie uczniów", ...).
QString NazwaTabeli(TRodzajTabeli tabela);
QString NazwaArkuszaTabeli(TRodzajTabeli tabela);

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

// The table as it is exported: the table, an empty row and the class
// average ("Średnia ocen uczniów w grupie:"), for the table of subjects
// also the average of the subjects.
TTabela TabelaDoEksportu(const TTabeleStatystyki &tabele, TRodzajTabeli tabela);

// ---------------------------------------------------------------------------
// The classification summary (stats/zestawienie.h) as tables: shown in the
// window's tab, printed (each table feeds the report connection it names)
// and exported (a sheet or a section each).

struct TZestawienie;

struct TTabelaZestawienia {
    QString Nazwa;       // the section's title and the sheet's name: "Podsumowanie"
    QString Polaczenie;  // the report's data connection: "DViewPodsumowanie"
    QStringList Kolumny; // the connection's column names, one per column of the table
    TTabela Tabela;      // the heading row, then the rows (maybe none)

    int LiczbaWierszyDanych() const { return std::max(0, Tabela.LiczbaWierszy() - 1); }
};

// The tables of a summary, always the same ones in the same order for a
// class (a table may have no rows) and for the school:
//   "Podsumowanie"              the figures: students, classified, promoted,
//                               failing, the average, distinctions, absences,
//                               attendance, the averages of earlier periods
//   "Klasy"                     the school: one line per class and the total
//   "Uczniowie"                 a class: each student's average, behaviour,
//                               absences, attendance, promotion, distinction
//   "Nieklasyfikowani", "Oceny niedostateczne", "Niepromowani" (or "Nie
//   ukończyli szkoły"), "Wyróżnienia", "Najlepsze średnie"   a class: names
//   "Przedmioty"                each subject's average and grades 6..1
//   "Oceny"                     the grades 6..1 of the whole class with their shares
//   "Zachowanie"                the behaviour grades
//   "Porównanie"                the subject averages of the earlier periods
//                               (columns "PoprzedniRok", "PierwszySemestr")
//                               and this one ("Biezacy"), the class average
//                               last; only the subject's column without
//                               an earlier period
QList<TTabelaZestawienia> TabeleZestawienia(const TZestawienie &zestawienie);

// The note on grades left out ("Pominięto oceny, których program nie zna: ...");
// empty for none.
QString UwagaNieznanychOcen(const QStringList &nieznane);
