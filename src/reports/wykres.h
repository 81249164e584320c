#pragma once

// Charts of the report format: the element `wykres` of a report project
// (docs/raporty.md). A chart reads every row of a data connection: one
// column names the categories (a bar, or a group of bars, per row), other
// columns give the values of the series. It is drawn into the page stream as
// plain drawing items (rectangles, lines, texts), so the one drawing routine
// of the stream shows it alike in the preview, on paper and in a PDF, and the
// window draws it through the same routine.
//
//   TDaneWykresu dane;
//   if (!CzytajDaneWykresu(opis, polaczenie, dane, &blad)) ...
//   for (TElementStrony &e : ElementyWykresu(opis, dane, prostokat, czcionka, strumien)) ...

#include "reports/strumien_stron.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class TPolaczenieDanych;

struct TSeriaWykresu {
    QString Pole;  // the connection's column with the values
    QString Nazwa;    // in the legend; the column's name when empty
    QString Parametr; // a project parameter that gives the name when set (TProjektRaportow::OpisWykresu)
    QColor Kolor;     // invalid: the next colour of the palette

    bool operator==(const TSeriaWykresu &) const = default;
};

struct TOpisWykresu {
    QString Polaczenie; // the data connection
    QString Kategorie;  // its column with the category labels
    // The series; none: every column but the categories', named by the column.
    QList<TSeriaWykresu> Serie;
    bool Poziomy = false;     // bars from left to right, the categories down the left edge
    bool Skumulowany = false; // the series of a category stacked in one bar
    QString Tytul;            // above the chart; none when empty
    std::optional<double> Od; // the value axis from (default 0, or below the least value)
    std::optional<double> Do; // and to (default a round number above the greatest)
    bool Etykiety = false;    // each value written at its bar
    bool Legenda = true;      // the series named below the chart (when there are two or more)
    QString BrakDanych = QStringLiteral("Brak danych."); // shown when no series has a value

    bool operator==(const TOpisWykresu &) const = default;
};

// What a chart shows, read from its connection.
struct TDaneWykresu {
    struct TSeria {
        QString Nazwa;
        QColor Kolor;
        QList<std::optional<double>> Wartosci; // one per category; none where the cell holds no number
        QStringList Teksty;                    // the cells as the connection gave them
    };
    QStringList Kategorie;
    QList<TSeria> Serie; // only the series with at least one value

    bool Pusty() const { return Kategorie.isEmpty() || Serie.isEmpty(); }
};

// The number a cell of a chart's column holds: a decimal comma or point, a
// "%" after it allowed; none for an empty cell, any other text, or a number
// beyond a million millions.
std::optional<double> LiczbaWykresu(const QString &tekst);

// The colour of series `indeks` when the chart names none.
QColor KolorSerii(int indeks);

// Reads every accepted row of the connection. False with a Polish `blad`
// when the connection lacks the category column or a series' column.
bool CzytajDaneWykresu(const TOpisWykresu &opis, TPolaczenieDanych &polaczenie, TDaneWykresu &dane,
                       QString *blad = nullptr);

// The chart laid out in the box `prostokat` (0.1 mm on the page): the title
// at the top, the legend at the bottom, between them the value axis with its
// grid lines and round numbers, the bars and the category labels (turned by
// 90 degrees under columns that are too narrow for them, cut to their
// room). Texts are in `czcionka` (the title bold and larger, the values a
// little smaller), whose variants are added to the stream's font table.
// Without data: the title and the text BrakDanych in the middle.
QList<TElementStrony> ElementyWykresu(const TOpisWykresu &opis, const TDaneWykresu &dane, const QRectF &prostokat,
                                      const TCzcionkaStrumienia &czcionka, TStrumienStron &strumien);
