#pragma once

// Template sets: which template file serves which document of which class.
// The definitions file "sp.txt" in the program directory (Windows-1250 text)
// holds one record of significant lines per set: the set's name, the category
// of its grade-sheet reports, and one line for each class the set serves with
// up to four tokens: the certificate template, the certificate with
// distinction template, the template of the three report kinds and the name
// of the grade-sheet report. "/" stands for an absent entry. Empty lines and
// lines beginning with "#" are skipped wherever they stand.
//
// A set serves classes IV, V and VI (three class lines) unless the line
// just before its record (comments and empty lines aside) names its
// classes:
//
//     #!klasy IV-VIII
//
// (Roman numerals or numbers, a hyphen or a dash); its record then holds one
// class line per class of that run. A line
//
//     #!przedmioty 2023_przedmioty.txt
//
// before the record names the set's subjects of the framework curriculum
// (templates/przedmioty_ramowe.h), written into a student's new documents.
// Any other line beginning with "#" stays a comment, so a file without such
// lines reads as it always did.

#include "templates/klasy_szkoly.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One class entry of a set.
struct TWzoryKlasaO {
    enum : int {
        Swiadectwo = 0,              // certificate without distinction
        SwiadectwoZWyroznieniem = 1, // certificate with distinction
        Dokumenty = 2,               // "wywiadówka", "półrocze", "koniec roku (wywiadówka)"
        RaportArkusza = 3,           // grade-sheet report name (no prefix)
    };
    std::array<std::optional<QString>, 4> Wzory;
};

// One template set.
struct TWzoryZestawO {
    QString Nazwa;
    TZakresKlas Zakres = KlasySzkolySzescioletniej; // the classes it serves
    QList<TWzoryKlasaO> Klasy;                      // one per class of Zakres, in order
    QString KategoriaArkuszy;                       // empty for "/"
    QString PlanNauczania;                          // the subjects file without "sp_"; empty: none

    // The entry of the class at table index `klasa`; null for a class the
    // set does not serve.
    const TWzoryKlasaO *Klasa(int klasa) const;
};

// The ordered list of sets, in file order. A set is identified by its
// position; names may repeat, and a lookup by name finds the first.
class TListaZestawowWzorow
{
public:
    int Liczba() const { return int(m_zestawy.size()); }
    // The set at `pozycja`, null outside the list.
    const TWzoryZestawO *Zestaw(int pozycja) const;
    QString Nazwa(int pozycja) const; // empty outside the list
    QStringList Nazwy() const;
    // Position of the first set whose name equals `nazwa` exactly, or -1.
    int Indeks(const QString &nazwa) const;

    void Dodaj(const TWzoryZestawO &zestaw) { m_zestawy.append(zestaw); }
    void Wyczysc() { m_zestawy.clear(); }

private:
    QList<TWzoryZestawO> m_zestawy;
};

// The program's list of sets (empty until WczytajZestawyWzorow).
TListaZestawowWzorow &ListaZestawowWzorow();

// The definitions file in the given program directory.
QString SciezkaDefinicjiWzorow(const QString &katalogProgramu);

// Reads the definitions file and appends its sets to ListaZestawowWzorow().
// Throws BladWzoru (templates/xml_wzor_dokumentu.h) when the file cannot be
// opened or read; the sets read before the error stay in the list.
void WczytajZestawyWzorow(const QString &sciezka);
// The same into another list.
void WczytajZestawyWzorow(const QString &sciezka, TListaZestawowWzorow &lista);
// Parses definitions already decoded to text (lines split at CR, LF, CR LF).
// Throws BladWzoru for a "#!klasy" line whose classes cannot be read; the
// sets before it stay in the list.
void CzytajDefinicjeWzorow(const QString &tekst, TListaZestawowWzorow &lista);

// The classes the set at `zestaw` serves; IV–VI for a position outside the
// list (no definitions read, as in a bare test).
TZakresKlas KlasyZestawu(int zestaw);

// The template file name ("sp_" + entry) of the set at `zestaw` for class
// `klasa`: entry 2 when `nieSwiadectwo`, else entry 1 when `wyroznienie`,
// else entry 0. Empty when the entry is absent or a position is out of range.
QString NazwaPlikuWzoru(int zestaw, bool nieSwiadectwo, int klasa, bool wyroznienie);
// Entry 3 of the class verbatim; empty when absent or out of range.
QString NazwaRaportuArkusza(int zestaw, int klasa);
// The set's grade-sheet category; empty for a position outside the list.
QString KategoriaArkuszy(int zestaw);
// The file of the set's subjects ("sp_" + name, relative to the program
// directory); empty when the set names none or the position is outside.
QString PlikPlanuNauczania(int zestaw);
