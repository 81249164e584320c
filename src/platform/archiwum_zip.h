#pragma once

// Reading the members of a ZIP archive held in memory (the container of
// .xlsx and .ods workbooks) through libzip. Every member is read with a limit
// on its unpacked size, counted while it is unpacked, so an archive whose
// directory lies about its sizes or that unpacks to gigabytes stops at the
// limit with a message instead of filling the memory.
//
//   TArchiwumZip zip;
//   QString blad;
//   if (!zip.Otworz(bajty, blad)) ...
//   std::optional<QByteArray> xml = zip.Czytaj("content.xml", 16 << 20, blad);

#include <QByteArray>
#include <QString>
#include <optional>

typedef struct zip zip_t;

class TArchiwumZip
{
public:
    TArchiwumZip() = default;
    ~TArchiwumZip();
    TArchiwumZip(const TArchiwumZip &) = delete;
    TArchiwumZip &operator=(const TArchiwumZip &) = delete;

    // Opens the archive of these bytes (kept by the object). False with a
    // Polish message in `blad` for bytes that are no ZIP archive.
    bool Otworz(const QByteArray &bajty, QString &blad);
    // Whether the archive has a member of that name (exact).
    bool Ma(const QString &nazwa) const;
    // The unpacked bytes of a member; none with `blad` when it is missing,
    // damaged or longer than `maks` bytes.
    std::optional<QByteArray> Czytaj(const QString &nazwa, qint64 maks, QString &blad) const;

private:
    QByteArray m_bajty;
    zip_t *m_zip = nullptr;
};
