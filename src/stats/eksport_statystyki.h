#pragma once

// A statistics table written to a file: a CSV file (common/csv.h: quotes
// doubled, the setting "Separator CSV", CR LF, Windows-1250) or a workbook
// (.xlsx, written by libxlsxwriter; no spreadsheet program is needed). The
// workbook has one sheet "Arkusz1" with every cell of the table in the cell
// of the same position (the heading row is row 1); averages and counts are
// numbers shown with the table's decimals, everything else text.
//
// The file's name decides its content, so the two always agree: a name
// ending in ".csv" (any letter case) gets CSV, a name ending in ".xlsx" a
// workbook, and any other name becomes a workbook with ".xlsx" appended.

#include "stats/tabele_statystyki.h"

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

// Writes the table through platform/zapis_pliku: the file is replaced only
// by a complete write (on failure the previous file stays and `blad` tells
// why, naming the file).
bool ZapiszCsvTabeli(const TTabela &tabela, const QString &sciezka, QString *blad = nullptr);
bool ZapiszSkoroszyt(const TTabela &tabela, const QString &sciezka, QString *blad = nullptr);
