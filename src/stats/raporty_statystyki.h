#pragma once

// The printed statistics: the report project "statystyki" with one report
// per table, fed through five data connections, for the window and for the
// command line.
//
//   report                     connection        columns
//   "ReportSrednieUczniowie"   "DViewUczniowie"  "Lp", "NazwiskoImie", "Srednia"
//   "ReportSredniePrzedmioty"  "DViewPrzedmioty" "Lp", "Przedmiot", "Srednia"
//   "ReportSrednieUczPrz"      "DViewUczPrz"     "Lp", "NazwiskoImie", then column n of the
//                                                table: its heading followed by n
//   "ReportIlosciUcz"          "DViewIlosciUcz"  "Lp", "NazwiskoImie", the six grades
//   "ReportIlosciPrz"          "DViewIlosciPrz"  "Lp", "Ocena", each subject
//
// "Lp" counts the rows from 1; the other values are the table's cells (the
// heading row left out), "brak ocen" sent as "-" in the last three reports.
// The parameters are "Numer klasy" (the class name), "Nazwa grupy",
// "Semestr" ("pierwszy", "drugi"), "Okres" ("semestr drugi, rok szkolny
// 2012/2013") and the group averages "Średnia klasy" and "Średnia
// przedmiotów".
//
// The two reports with one column per subject get their columns at run time:
// lines, the subject names turned by 90 degrees and cut to their boxes, and
// a data text per column in the heading band "BandNaglowki" and the data
// band "DBandDane". The additions stay in the loaded project, so before the
// same report is laid out again the project is reloaded without them. Many
// subjects make the columns narrower and the type smaller, and beyond that
// print in parts (TPodzialKolumn), so no column runs past the paper.

#include "reports/polaczenie_danych.h"
#include "reports/projekt_raportow.h"
#include "reports/silnik_raportow.h"
#include "stats/tabele_statystyki.h"

#include <array>

// The report of a table ("ReportSrednieUczniowie", ...).
QString NazwaRaportuTabeli(TRodzajTabeli tabela);
// The data connection a table's report reads ("DViewUczniowie", ...).
QString NazwaPolaczeniaTabeli(TRodzajTabeli tabela);
// The base name of the project file in the program folder.
inline const QString ProjektStatystyk = QStringLiteral("statystyki");

// Fills a connection with the columns and rows of a table's report.
void WypelnijPolaczenie(TTabelaDanych &polaczenie, const TTabela &tabela, TRodzajTabeli rodzaj);

// What the reports print above every table.
struct TNaglowekStatystyki {
    QString Klasa;      // "Numer klasy": the class name
    QString Grupa;      // "Nazwa grupy"
    TSemestr Semestr = SemestrDrugi; // "Semestr": "pierwszy", "drugi"
    QString RokSzkolny; // "2012/2013", printed after the semester ("Okres")
};

// How the subject columns of a report with one column per subject fit its
// page: at their width when they do; narrower, down to three quarters, in
// 8-point type when that is enough; otherwise in parts of as many columns
// as fit at three quarters, one part after another, each with the names.
struct TPodzialKolumn {
    double Szerokosc = 0;  // of a column, inches
    bool Mniejsze = false; // the texts in 8 points instead of 10
    QList<std::pair<int, int>> Czesci; // the columns of each part, first and last (from 1)
};
TPodzialKolumn PodzielKolumny(int liczbaKolumn, double dostepne, double szerokosc);

class TRaportyStatystyki
{
public:
    TRaportyStatystyki();
    TRaportyStatystyki(const TRaportyStatystyki &) = delete;
    TRaportyStatystyki &operator=(const TRaportyStatystyki &) = delete;

    // Opens the project file; false with `blad` in Polish.
    bool Otworz(const QString &sciezka, QString *blad = nullptr);
    bool Otwarty() const { return m_projekt.Otwarty(); }
    TProjektRaportow &Projekt() { return m_projekt; }

    // Whether the run-time columns of this table's report are in the loaded
    // project already (then it must be reloaded before they are added again).
    bool UkladZbudowany(TRodzajTabeli tabela) const;
    // Reloads the project as it was read: every run-time addition is gone.
    bool Przeladuj(QString *blad = nullptr);

    // Makes the table's report ready to run: the parameters (also "Średnia
    // klasy" and "Średnia przedmiotów", the group averages), the rows of its
    // connection and, for the two reports with a column per subject, how
    // their columns fit the page. False with `blad` when the report, or the
    // page and bands its columns go to, are missing.
    bool Przygotuj(TRodzajTabeli tabela, const TTabeleStatystyki &tabele, const TNaglowekStatystyki &naglowek,
                   QString *blad = nullptr);
    // The job of the table's report (run it after Przygotuj). The reports
    // with a column per subject lay their columns out as the job runs (the
    // project reloaded first when they were laid out before), once per part.
    TZadanieRaportow Zadanie(TRodzajTabeli tabela);
    // The parts the table's columns print in (after Przygotuj).
    const TPodzialKolumn &Podzial(TRodzajTabeli tabela) const { return m_podzial[tabela]; }

private:
    bool ZbudujUklad(TRodzajTabeli tabela, int czesc, QString *blad);

    TProjektRaportow m_projekt;
    std::array<TTabelaDanych, LiczbaTabel> m_polaczenia;
    std::array<bool, LiczbaTabel> m_uklad{};
    std::array<TTabela, LiczbaTabel> m_dane;
    std::array<TPodzialKolumn, LiczbaTabel> m_podzial;
};
