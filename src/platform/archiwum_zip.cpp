/*
 * Holds a ZIP archive opened over bytes in memory and hands out its members one at a time. Otworz
 * must succeed before Ma or Czytaj find anything, and the object keeps its own copy of the bytes
 * because libzip reads from them while the archive is open.
 */
#include "platform/archiwum_zip.h"

#include <zip.h>

TArchiwumZip::~TArchiwumZip()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool TArchiwumZip::Otworz(const QByteArray &bajty, QString &blad)
{
    // A second call drops the old archive before its bytes are replaced, because the old archive
    // still reads from them.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_bajty = bajty;
    zip_error_t bladZip;
    zip_error_init(&bladZip);
    zip_source_t *zrodlo = zip_source_buffer_create(m_bajty.constData(), zip_uint64_t(m_bajty.size()), 0, &bladZip);
    if (zrodlo)
        m_zip = zip_open_from_source(zrodlo, ZIP_RDONLY, &bladZip);
    if (!m_zip) {
        blad = QStringLiteral("to nie jest poprawne archiwum ZIP (%1)")
                   .arg(QString::fromLocal8Bit(zip_error_strerror(&bladZip)));
        // When opening fails, the source still belongs to the caller and is freed here; on success
        // the archive owns it and zip_discard frees it.
        if (zrodlo)
            zip_source_free(zrodlo);
    }
    zip_error_fini(&bladZip);
    return m_zip != nullptr;
}

bool TArchiwumZip::Ma(const QString &nazwa) const
{
    return m_zip && zip_name_locate(m_zip, nazwa.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> TArchiwumZip::Czytaj(const QString &nazwa, qint64 maks, QString &blad) const
{
    const zip_int64_t indeks = m_zip ? zip_name_locate(m_zip, nazwa.toUtf8().constData(), 0) : -1;
    if (indeks < 0) {
        blad = QStringLiteral("brak części \"%1\"").arg(nazwa);
        return std::nullopt;
    }
    zip_file_t *plik = zip_fopen_index(m_zip, zip_uint64_t(indeks), 0);
    if (!plik) {
        blad = QStringLiteral("części \"%1\" nie można rozpakować (%2)")
                   .arg(nazwa, QString::fromLocal8Bit(zip_strerror(m_zip)));
        return std::nullopt;
    }
    QByteArray dane;
    char bufor[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(plik, bufor, sizeof bufor);
        if (n < 0) {
            blad = QStringLiteral("część \"%1\" jest uszkodzona (%2)")
                       .arg(nazwa, QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(plik))));
            zip_fclose(plik);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The limit is checked against the bytes actually unpacked, chunk by chunk, before they
        // are appended, so the sizes the directory states are never trusted; with maks of 16 MiB
        // the message says 16 MB.
        if (dane.size() + n > maks) {
            blad = QStringLiteral("część \"%1\" po rozpakowaniu przekracza %2 MB")
                       .arg(nazwa)
                       .arg(maks / (1024 * 1024));
            zip_fclose(plik);
            return std::nullopt;
        }
        dane.append(bufor, qsizetype(n));
    }
    zip_fclose(plik);
    return dane;
}
