#pragma once

// The classification summary for the teachers' council ("Zestawienie
// klasyfikacji"): the figures of one class for the first semester (the
// documents "półrocze") or the end of the year ("koniec roku"), and the same
// summed over several classes for the whole school.
//
// The students of a class's summary are those with the period's document of
// the class. For each: the average and grade counts of the statistics
// (group/Srednie.h, the grades the period's form counts), the behaviour
// grade, the subjects graded "nieklasyfikowany(-a)" and "niedostateczny", at
// the end of the year the promotion (the field "nie_otrzymal": empty
// promoted, "nie" not promoted, another text not settled; in the last class
// it means completing the school), the distinction flag beside the rule of
// the distinction (SpelniaWarunkiWyroznienia), and the hours missed and
// unexcused typed on the grade-sheet tab. Attendance needs the number of
// lesson hours of the period, a class-level value of our own: the attribute
// "godziny_zajec_1" (first semester) or "godziny_zajec_2" (end of the year)
// of the class element; an empty absence counts as none missed.
//
// The change against earlier periods compares with the first semester (for
// the end of the year) and with the end of the previous class's year in the
// same class file, each counted as its own form counts.

#include "group/Srednie.h"
#include "stats/tabele_statystyki.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

// The outcome of the year for a student.
enum class TPromocja {
    NieDotyczy,   // the first semester
    Promowany,    // "nie_otrzymal" empty: promoted, or completed the school in the last class
    Niepromowany, // "nie"
    Nieustalona,  // any other text
};

struct TUczenZestawienia {
    QString Klucz; // "surname first name"
    TSrednia Srednia;
    TIlosc Ilosci;
    QString Zachowanie;
    bool Wyroznienie = false;    // the document is marked with distinction
    bool SpelniaWarunki = false; // it meets the rule of the distinction
    QStringList Nieklasyfikowany; // subjects graded "nieklasyfikowany(-a)"
    QStringList Niedostateczne;   // subjects graded "niedostateczny"
    TPromocja Promocja = TPromocja::NieDotyczy;
    std::optional<int> Opuszczone;          // hours missed; none when not typed (or not a number)
    std::optional<int> Nieusprawiedliwione; // of them unexcused
    std::optional<int> GodzinyZajec;        // the class's lesson hours of the period

    bool Sklasyfikowany() const { return Nieklasyfikowany.isEmpty(); }
    // Attendance in percent as an exact fraction (licznik, mianownik); none
    // without the lesson hours.
    std::optional<std::pair<qint64, qint64>> Frekwencja() const;
};

struct TPrzedmiotZestawienia {
    QString Nazwa;
    TSrednia Srednia;
    TIlosc Ilosci;
};

// An earlier period the summary is compared with.
enum class TRodzajPorownania {
    PoprzedniRok,    // the end of the previous class's year
    PierwszySemestr, // the first semester of the same class
};

struct TOkresPorownania {
    TRodzajPorownania Rodzaj = TRodzajPorownania::PoprzedniRok;
    QString Nazwa; // "rok szkolny 2012/2013 (Klasa IV)", "semestr pierwszy"
    QList<TSrednia> SrednieUczniow;
    QList<TPrzedmiotZestawienia> Przedmioty;
};

struct TZestawienie {
    bool Szkola = false;
    QString Klasa;      // "Klasa IV a"; for the school empty
    QString NazwaGrupy; // the class file's `nazwa`
    QString RokSzkolny; // "2012/2013"; several joined by ", " for the school
    TSemestr Semestr = SemestrDrugi;
    bool OstatniaKlasa = false; // promotion means completing the school
    QList<TUczenZestawienia> Uczniowie;      // in the order of the statistics
    QList<TPrzedmiotZestawienia> Przedmioty; // in the order of the form's rows
    QList<TOkresPorownania> Porownanie;      // the earlier periods, the oldest first
    QList<TZestawienie> Klasy;               // the school: one per class

    int LiczbaUczniow() const { return int(Uczniowie.size()); }
    int Sklasyfikowani() const;
    int Promowani() const;
    int Niepromowani() const;
    int ZOcenaNiedostateczna() const;
    int OcenNiedostatecznych() const;
    int ZWyroznieniem() const;
    int SpelniajacyWarunki() const;
    // The mean of the students' averages.
    TSumaSrednich SredniaKlasy() const;
    // The counted grades of all students.
    TIlosc RozkladOcen() const;
    // The behaviour grades: [0] none or another text, [1] "naganne" ... [6] "wzorowe".
    std::array<int, 7> Zachowania() const;
    // The sums of the hours typed.
    int Opuszczone() const;
    int Nieusprawiedliwione() const;
    // Attendance over the students whose class has lesson hours; none when no class has.
    std::optional<std::pair<qint64, qint64>> Frekwencja() const;
    // The best averages: the students of the first `miejsc` places (equal
    // averages share a place), best first.
    QList<const TUczenZestawienia *> Najlepsi(int miejsc = 5) const;
};

// The period's attribute of the lesson hours on the class element.
QString AtrybutGodzinZajec(TSemestr semestr);
// The lesson hours of the period; none when not typed.
std::optional<int> GodzinyZajec(const xercesc::DOMElement *grupa, int klasa, TSemestr semestr);
// Stores them (none removes the attribute). False when there is no such
// class element; `zmiana` tells whether the file changed.
bool UstawGodzinyZajec(xercesc::DOMElement *grupa, int klasa, TSemestr semestr, std::optional<int> godziny,
                       bool *zmiana = nullptr);

// "2012/2013" from the class element's `rokkon`; empty without it.
QString RokSzkolny(const xercesc::DOMElement *grupa, int klasa);
// "Klasa IV a": the class name and the class file's `symbol`.
QString EtykietaKlasy(const xercesc::DOMElement *grupa, int klasa);
// "Klasa IV a, semestr drugi, rok szkolny 2012/2013" (without a school year
// when the class element has none): the titles of the statistics.
QString OpisKlasy(const xercesc::DOMElement *grupa, int klasa, TSemestr semestr);

// The summary of one class of the class file. The grades of each period
// count as the form of the template set `zestaw` for that period and class
// counts them (the half-year form, the end-of-year certificate); a form that
// cannot be read, or `zestaw` -1, leaves the loaded analysis in force.
TZestawienie ZestawienieKlasy(const xercesc::DOMElement *grupa, int klasa, TSemestr semestr, int zestaw);

// The school: the classes' students and grades together, subjects of one
// name summed (in the order first met), the comparisons summed period by
// period, and the classes kept for their lines.
TZestawienie ZestawienieSzkoly(const QList<TZestawienie> &klasy);

// "Klasa IV a, semestr drugi, rok szkolny 2012/2013" (the school: from
// "semestr"), and the title made of it: "Zestawienie klasyfikacji – Klasa IV
// a, ..." (the school: "Zestawienie klasyfikacji szkoły – semestr ...").
QString OpisZestawienia(const TZestawienie &z);
QString TytulZestawienia(const TZestawienie &z);
