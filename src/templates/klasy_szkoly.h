#pragma once

// The classes of the primary school: the one table of what the program knows
// of a class. A class is known everywhere by its index in the table (0 is
// class IV); a template set serves a run of them (zestawy_wzorow.h) and so
// does the class file that is read with it. The table holds the upper classes
// of today's eight-year school, IV to VIII; the six-year school of the 2010
// forms ended with VI.

#include <QList>
#include <QString>
#include <optional>

struct TKlasaSzkoly {
    int Numer = 0;      // 4..8
    QString Rzymska;    // "IV"
    QString Nazwa;      // "Klasa IV": `klasa`/@nazwa and `wypdok`/@klasa of the class file
    QString Mianownik;  // "czwarta": grade-sheet column headers ("czwarta / semestr pierwszy")
    QString Dopelniacz; // "czwartej": "promocja do klasy …", "uczeń klasy …", messages "dla klasy …"
    QString Biernik;    // "czwartą": "ukończył(a) klasę …"
};

// The number of classes in the table.
inline constexpr int LiczbaKlas = 5;

// The class at `indeks`; null outside the table.
const TKlasaSzkoly *KlasaSzkoly(int indeks);
// The class name of an index ("Klasa IV"); empty outside the table.
QString NazwaKlasy(int indeks);
// The index of a class name (exact comparison); -1 for any other text.
int IndeksKlasy(const QString &nazwa);
// The class in words, genitive ("czwartej" … "ósmej"); empty outside.
QString KlasaSlownie(int indeks);
// The index of the class with that number (4 → 0); -1 for any other.
int IndeksKlasyONumerze(int numer);
// The index of a class written as a number or a Roman numeral ("7", "VII",
// "vii", blanks around ignored); -1 for anything else.
int IndeksKlasyZTekstu(const QString &tekst);

// A run of classes of the table, from the first to the last (indexes).
struct TZakresKlas {
    int Pierwsza = 0;
    int Ostatnia = 2;

    bool Zawiera(int indeks) const { return indeks >= Pierwsza && indeks <= Ostatnia; }
    int Liczba() const { return Ostatnia - Pierwsza + 1; }
    QList<int> Indeksy() const;
    // The class after `indeks` in the run; -1 after the last one or outside.
    int Nastepna(int indeks) const { return Zawiera(indeks) && indeks < Ostatnia ? indeks + 1 : -1; }
    bool operator==(const TZakresKlas &) const = default;
};

// The classes of the six-year primary school, IV to VI: those of a template
// set that does not name its classes and of class files of the older format.
inline constexpr TZakresKlas KlasySzkolySzescioletniej{0, 2};

// Reads a run written "IV-VIII", "IV–VIII" or "4-8" (a single class "VII"
// is a run of one); none for anything else or a class outside the table.
std::optional<TZakresKlas> CzytajZakresKlas(const QString &tekst);
// The run as the forms and messages write it: "IV–VIII" ("VII" for one).
QString OpisZakresuKlas(const TZakresKlas &zakres);
// The classes a command-line option accepts, for its messages:
// "4, 5, 6 lub IV, V, VI".
QString DozwoloneKlasy(const TZakresKlas &zakres);
