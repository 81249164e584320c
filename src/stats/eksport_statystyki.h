#pragma once

// Statistics written to files: a CSV file (common/csv.h: quotes doubled, the
// setting "Separator CSV", CR LF, Windows-1250) or a workbook (.xlsx, written
// by libxlsxwriter; no spreadsheet program is needed).
//
// Both begin with the title (class, semester, school year): the CSV file in
// its first line, the workbook in the first row of every sheet, the table
// from the third row. A CSV file of several tables gives each its name in a
// line of its own after an empty line. In a workbook each table is a sheet
// named after it; averages and counts are numbers shown with the table's
// decimals, everything else text; a sheet "Wykresy" holds the native charts
// of the workbook, drawn from the cells of the other sheets.
//
// The file's name decides its content, so the two always agree: a name
// ending in ".csv" (any letter case) gets CSV, a name ending in ".xlsx" a
// workbook, and any other name becomes a workbook with ".xlsx" appended.

#include "reports/wykres.h"
#include "stats/tabele_statystyki.h"

#include <QList>
#include <QString>

enum class TFormatEksportu {
    Csv,
    Skoroszyt,
};

struct TPlikEksportu {
    QString Sciezka; // the name the file gets
    TFormatEksportu Format = TFormatEksportu::Skoroszyt;
};

// The rule above.
TPlikEksportu PlikEksportu(const QString &sciezka);

// A table as a sheet of a workbook or a section of a CSV file.
struct TArkuszEksportu {
    QString Nazwa; // the sheet's name (made fit for a workbook) and the section's title
    TTabela Tabela;
};

// A native chart of a workbook over the cells of a sheet.
struct TWykresSkoroszytu {
    TOpisWykresu Opis;
    int Arkusz = -1;    // the sheet with the data (index in the list of sheets)
    int Kategorie = -1; // its column with the categories
    QList<std::pair<int, TSeriaWykresu>> Serie; // the columns of the series, their names and colours
};

// The tables of a summary that have rows, as sheets.
QList<TArkuszEksportu> ArkuszeZestawienia(const QList<TTabelaZestawienia> &tabele);
// The charts of a summary's report over those sheets: each series reads the
// column of its name in the table of its connection; series without a
// number, and charts without a series, are left out.
QList<TWykresSkoroszytu> WykresySkoroszytu(const QList<TTabelaZestawienia> &tabele,
                                           const QList<TOpisWykresu> &wykresy);

// Writes the tables under the title (none without one) through
// platform/zapis_pliku: the file is replaced only by a complete write (on
// failure the previous file stays and `blad` tells why, naming the file).
bool ZapiszCsvTabel(const QString &tytul, const QList<TArkuszEksportu> &arkusze, const QString &sciezka,
                    QString *blad = nullptr);
bool ZapiszSkoroszytTabel(const QString &tytul, const QList<TArkuszEksportu> &arkusze,
                          const QList<TWykresSkoroszytu> &wykresy, const QString &sciezka, QString *blad = nullptr);
