#pragma once

// The printed classification summary: the report project "zestawienie"
// (written by tools/zestawienie/generuj_zestawienie.py) with the reports
// "ZestawienieKlasy" and "ZestawienieSzkoly", fed by one data connection per
// table of the summary (TTabelaZestawienia::Polaczenie, its columns named by
// TTabelaZestawienia::Kolumny) and these parameters:
//
//   "Opis zestawienia"   "Klasa IV a, semestr drugi, rok szkolny 2012/2013"
//   "Nazwa grupy"        the class file's name of the group
//   "Data wydruku"       the day of the print
//   "Poprzedni rok", "Pierwszy semestr", "Bieżący okres"
//                        the names of the periods of the change (empty for
//                        a period the class file has no grades of); the
//                        connection "DViewPorownanie" always has the columns
//                        "PoprzedniRok", "PierwszySemestr" and "Biezacy"
//   "Nagłówek promocji", "Tytuł niepromowanych"
//                        "Promocja" / "Niepromowani", or in the last class
//                        "Ukończenie szkoły" / "Nie ukończyli szkoły"
//
// The charts of the reports (elements `wykres`) read the same connections;
// the window draws them and the workbook export builds its own from them.

#include "reports/projekt_raportow.h"
#include "reports/polaczenie_danych.h"
#include "reports/silnik_raportow.h"
#include "stats/tabele_statystyki.h"

#include <deque>

struct TZestawienie;

// The base name of the project file in the program folder.
inline const QString ProjektZestawienia = QStringLiteral("zestawienie");
// "ZestawienieKlasy" or "ZestawienieSzkoly".
QString RaportZestawienia(bool szkola);

class TRaportyZestawienia
{
public:
    TRaportyZestawienia() = default;
    TRaportyZestawienia(const TRaportyZestawienia &) = delete;
    TRaportyZestawienia &operator=(const TRaportyZestawienia &) = delete;

    // Opens the project file; false with `blad` in Polish.
    bool Otworz(const QString &sciezka, QString *blad = nullptr);
    bool Otwarty() const { return m_projekt.Otwarty(); }
    TProjektRaportow &Projekt() { return m_projekt; }

    // Sets the parameters and the connections for the summary and its
    // tables (TabeleZestawienia). False with `blad` when the project has no
    // report for it.
    bool Przygotuj(const TZestawienie &zestawienie, const QList<TTabelaZestawienia> &tabele,
                   QString *blad = nullptr);
    // The job of the summary's report (run it after Przygotuj).
    TZadanieRaportow Zadanie();
    // The charts of the prepared report, in the order they print, with
    // their series named (TProjektRaportow::OpisWykresu); their fonts.
    QList<TOpisWykresu> Wykresy();
    QList<TCzcionkaStrumienia> CzcionkiWykresow();
    // The connection of a table, as the report reads it (null when none).
    TPolaczenieDanych *Polaczenie(const QString &nazwa) const { return m_projekt.Polaczenie(nazwa); }

private:
    QList<const TKomponent *> KomponentyWykresow();

    TProjektRaportow m_projekt;
    std::deque<TTabelaDanych> m_polaczenia;
    QString m_raport;
};
