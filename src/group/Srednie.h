#pragma once

// Grade averages and grade counts.
//
// Which grades count (the same rule everywhere): the entries of ListaOcen of a
// document (only subjects the loaded template offers), except the behaviour
// grade, religion unless the setting "Uwzględniaj religię" is on, and
// additional subjects unless "Uwzględniaj dodatkowe" is on. A grade is worth
// WartoscOceny of its text (1..6); texts worth 0 ("zwolniony", the user's own
// grades...) neither count nor lower an average. All grades weigh the same.

#include "group/przedmioty.h"
#include "templates/klasy_szkoly.h"

#include <QString>
#include <array>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

// Whether an entry of ListaOcen (all categories) takes part in averages and
// counts under the current settings.
bool CzyOcenaLiczona(int flagi);

// An average for printing: `cyfr` decimals (0..9), exact halves rounded away
// from zero, decided on the exact fraction suma / liczba (never on a binary
// floating-point value), no thousands separator, at least one digit before the
// decimal separator of the default locale (QLocale()). Empty when nothing was
// counted (liczba <= 0).
QString FormatujSrednia(qint64 suma, qint64 liczba, int cyfr);

// What the averages and the statistics are bound to.
struct TSredniaLubIlosc {
    xercesc::DOMElement *Uczen = nullptr; // none for a subject
    int Wyroznienie = 0;                  // the document's distinction flag, 0 or 1
};

class TSrednia : public TSredniaLubIlosc
{
public:
    bool Nieaktualna = true;
    qint64 Suma = 0; // counted values are whole grades, so the sum is exact
    int Liczba = 0;

    // A value above 0 is added and counted; others are ignored.
    void Dodaj(int wartosc);
    // The sum divided by the count; -1 when nothing was counted.
    double Wynik() const;
    // Sum and count 0, stale.
    void Zeruj();
    // FormatujSrednia of this average.
    QString Tekst(int cyfr) const { return FormatujSrednia(Suma, Liczba, cyfr); }
};

class TIlosc : public TSredniaLubIlosc
{
public:
    std::array<int, 6> Ilosci{}; // [0] counts value 1 ... [5] counts value 6

    // A value 1..6 raises its counter; others are ignored.
    void Dodaj(int wartosc);
    // The counter of a grade value 1..6; 0 outside.
    int Ilosc(int wartosc) const;
};

template <class T> struct TPozycjaWyniku {
    QString Klucz; // "surname first name" of a student, or a subject
    T Wynik;
};
using TListaSrednich = std::vector<TPozycjaWyniku<TSrednia>>;
using TListaIlosci = std::vector<TPozycjaWyniku<TIlosc>>;

// The student key: surname, a space, first name.
QString KluczUcznia(const xercesc::DOMElement *uczen);

// The student order of the statistics: with "Najpierw paski" the entries with
// a distinction first; then, with "Kryterium sortowania" 1, the smaller class
// register number (`nr_dzien`, when both are integers that differ); then the
// surname and the first name by the default locale's collation, case
// sensitive. True when `a` comes before `b`.
bool UczenPrzed(const TSredniaLubIlosc &a, const TSredniaLubIlosc &b);

// The mean of several averages, each weighing the same (the class average is
// the mean of its students' averages), kept as an exact fraction so that it
// is rounded on its exact value as every average is.
class TSumaSrednich
{
public:
    // Adds the average suma / liczba (liczba > 0).
    void Dodaj(qint64 suma, qint64 liczba);
    void Dodaj(const TSrednia &s)
    {
        if (s.Liczba > 0)
            Dodaj(s.Suma, s.Liczba);
    }
    int Ile() const { return int(m_ile); }
    // The mean as a fraction (licznik, mianownik); mianownik 0 when nothing
    // was added. Beyond 64 bits (no real class comes near) it is the nearest
    // multiple of 10^-12.
    std::pair<qint64, qint64> Ulamek() const;
    // FormatujSrednia of the mean; empty when nothing was added.
    QString Tekst(int cyfr) const;

private:
    qint64 m_licznik = 0;
    qint64 m_mianownik = 1;
    qint64 m_ile = 0;
    bool m_dokladna = true;
    double m_przyblizenie = 0;
};

// The behaviour grade's rank: 1 "naganne" .. 6 "wzorowe"; 0 for another text.
int RangaZachowania(const QString &ocena);

// Whether a document meets the rule of the certificate with distinction: its
// average as the certificate prints it ("Cyfr po przecinku w średniej") is
// at least "Próg średniej wyróżnienia" and its behaviour grade at least
// "Próg zachowania wyróżnienia" ("bardzo dobre" when that is no behaviour
// grade). A document without a counted grade or a behaviour grade does not.
bool SpelniaWarunkiWyroznienia(const TSrednia &srednia, const QString &zachowanie);

// The warning shown when a student's end-of-year document (`dokument`) is
// marked with distinction although the average of its grades, as the
// certificate prints it ("Cyfr po przecinku w średniej"), is below "Próg
// średniej wyróżnienia" or its behaviour grade is below "Próg zachowania
// wyróżnienia". It names both the average and the behaviour grade. Empty
// when both meet the rules, and when neither is known yet (nothing graded).
QString OstrzezenieWyroznienia(const xercesc::DOMElement *uczen, const xercesc::DOMElement *dokument);

// The statistics of one class of the group, for the half-year ("półrocze")
// and the end of the year ("koniec roku").
class TSrednie
{
public:
    TSrednie(const QString &nazwaKlasy, bool sortuj, const QList<xercesc::DOMElement *> &uczniowie,
             const QString &nazwaGrupy);

    // Fills the eight lists: first the students (one entry per student and
    // document; a student without the document has none), sorted by
    // UczenPrzed when asked to; then the subjects, in the order of the rows
    // of the loaded form (TAnalizaPrzedmiotow::Kolejnosc; a subject several
    // slots share takes the place of the first), subjects the form does not
    // list after them in the order first met.
    void Oblicz();

    QString NazwaKlasy;
    QString NazwaGrupy;
    bool Sortuj = false;
    QList<xercesc::DOMElement *> Uczniowie;

    TListaSrednich SrednieUczniowPolrocze, SrednieUczniowRok;
    TListaSrednich SredniePrzedmiotowPolrocze, SredniePrzedmiotowRok;
    TListaIlosci IlosciUczniowPolrocze, IlosciUczniowRok;
    TListaIlosci IlosciPrzedmiotowPolrocze, IlosciPrzedmiotowRok;
    // The grades left out because the program does not know them
    // (OcenaZnana), one line each: "Kowalski Jan, matematyka: „7”".
    QStringList NieznanePolrocze, NieznaneRok;
};

// The cached document averages of one student: per class of the school the stored
// document kinds with their averages.
struct TSrednieUcznia {
    const xercesc::DOMElement *Uczen = nullptr;
    std::array<std::vector<std::pair<QString, TSrednia>>, LiczbaKlas> Klasy;
};

// Document averages, computed when first asked for and kept until marked
// stale. Students are identified by their elements: empty the cache whenever
// those elements may have gone (another file, a deleted student).
class TSrednieUczniow
{
public:
    // The average of the student's document (`wypdok`); -1 when it has no
    // counted grade or its `klasa` is not a class name.
    double SredniaDokumentu(const xercesc::DOMElement *uczen, const xercesc::DOMElement *dokument);
    // The same as the average object (sum and count); null for a document
    // whose `klasa` is not a class name. Valid until the next call.
    const TSrednia *Srednia(const xercesc::DOMElement *uczen, const xercesc::DOMElement *dokument);
    // Marks the cached average of that student's class and document kind
    // stale (nothing when none is cached).
    void Nieaktualna(const xercesc::DOMElement *uczen, const xercesc::DOMElement *dokument);
    // Forgets everything.
    void WyczyscSrednie();

    int LiczbaUczniow() const { return int(m_uczniowie.size()); }

private:
    std::vector<TSrednieUcznia> m_uczniowie;
};
