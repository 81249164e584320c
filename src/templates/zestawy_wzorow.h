#pragma once

// Template sets: which template file serves which document of which class.
// The definitions file "sp.txt" in the program directory (Windows-1250 text)
// holds records of five significant lines: the set's name, the category of
// its grade-sheet reports, and one line for each of the classes IV, V, VI
// with up to four tokens: the certificate template, the certificate with
// distinction template, the template of the three report kinds and the name
// of the grade-sheet report. "/" stands for an absent entry.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

constexpr int LiczbaKlas = 3; // class indexes 0..2: "Klasa IV", "Klasa V", "Klasa VI"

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
    std::array<TWzoryKlasaO, LiczbaKlas> Klasy;
    QString KategoriaArkuszy; // empty for "/"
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
void CzytajDefinicjeWzorow(const QString &tekst, TListaZestawowWzorow &lista);

// The template file name ("sp_" + entry) of the set at `zestaw` for class
// `klasa`: entry 2 when `nieSwiadectwo`, else entry 1 when `wyroznienie`,
// else entry 0. Empty when the entry is absent or a position is out of range.
QString NazwaPlikuWzoru(int zestaw, bool nieSwiadectwo, int klasa, bool wyroznienie);
// Entry 3 of the class verbatim; empty when absent or out of range.
QString NazwaRaportuArkusza(int zestaw, int klasa);
// The set's grade-sheet category; empty for a position outside the list.
QString KategoriaArkuszy(int zestaw);
