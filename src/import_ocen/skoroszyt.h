#pragma once

// The sheets of a workbook exported by an electronic register: an .xlsx
// (Office Open XML) or .ods (OpenDocument) workbook, or a CSV file, read
// into rows of cell texts. The two workbook formats are ZIP archives of XML
// parts: the archive is read by libzip (platform/archiwum_zip), the parts by
// the safe XML parser (platform/xml). Everything is bounded: the file's
// size, each unpacked part, the number of sheets, rows and columns (cells
// beyond are left out and the sheet says so), and the cells a repeat count
// of OpenDocument may stand for.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One sheet: its name and rows, each a list of cell texts (trailing empty
// cells may be missing; a number as the file stores it, "5" or "4.5").
struct TArkusz {
    QString Nazwa;
    QList<QStringList> Wiersze;
    bool Obciety = false; // rows or columns beyond the limits left out

    // The text of a cell; empty outside the sheet.
    QString Komorka(int wiersz, int kolumna) const;
    // The number of columns of the widest row.
    int LiczbaKolumn() const;
};

enum class TFormatSkoroszytu { Xlsx, Ods, Csv };

inline constexpr qint64 MaksRozmiarSkoroszytu = 32LL * 1024 * 1024;
inline constexpr qint64 MaksRozmiarCzesci = 16LL * 1024 * 1024;
inline constexpr int MaksArkuszy = 64;
inline constexpr int MaksWierszy = 1000;
inline constexpr int MaksKolumn = 200;

// The format of a file by its extension (letter case ignored); none for any
// other name.
std::optional<TFormatSkoroszytu> FormatSkoroszytu(const QString &sciezka);

// Reads a workbook of that format from its bytes. False with a Polish
// message (what is wrong with the file) for a damaged or foreign file.
bool CzytajSkoroszyt(const QByteArray &bajty, TFormatSkoroszytu format, QList<TArkusz> &arkusze, QString &blad);
// Reads a file; the message names the file.
bool CzytajPlikSkoroszytu(const QString &sciezka, QList<TArkusz> &arkusze, QString &blad);
