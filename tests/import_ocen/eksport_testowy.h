#pragma once

// Exports of a register as the tests make them: an .xlsx workbook written by
// libxlsxwriter (whole numbers as number cells, as registers write grades),
// an .ods workbook written as a ZIP archive by libzip (with the repeated
// empty rows and cells spreadsheet programs write to the sheet's end), and
// CSV files in the program's own format (Windows-1250, ";") and in UTF-8
// with its byte order mark, "," and no quotes.

#include "common/csv.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <xlsxwriter.h>
#include <zip.h>

using TWiersze = QList<QStringList>;

inline bool LiczbaCalkowita(const QString &t, double &d)
{
    bool ok = false;
    d = t.toDouble(&ok);
    return ok && !t.contains(u'.') && !t.contains(u',');
}

inline bool ZapiszXlsx(const QString &sciezka, const QList<std::pair<QString, TWiersze>> &arkusze)
{
    lxw_workbook *skoroszyt = workbook_new(sciezka.toUtf8().constData());
    for (const auto &[nazwa, wiersze] : arkusze) {
        lxw_worksheet *a = workbook_add_worksheet(skoroszyt, nazwa.toUtf8().constData());
        for (int w = 0; w < wiersze.size(); ++w)
            for (int k = 0; k < wiersze[w].size(); ++k) {
                double d = 0;
                const QString &t = wiersze[w][k];
                if (t.isEmpty())
                    continue;
                if (LiczbaCalkowita(t, d))
                    worksheet_write_number(a, lxw_row_t(w), lxw_col_t(k), d, nullptr);
                else
                    worksheet_write_string(a, lxw_row_t(w), lxw_col_t(k), t.toUtf8().constData(), nullptr);
            }
    }
    return workbook_close(skoroszyt) == LXW_NO_ERROR;
}

// A ZIP archive of these members (stored in this order, the first without
// compression as OpenDocument wants its "mimetype").
inline bool ZapiszZip(const QString &sciezka, const QList<std::pair<QString, QByteArray>> &czesci)
{
    QFile::remove(sciezka);
    int blad = 0;
    zip_t *z = zip_open(sciezka.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!z)
        return false;
    for (qsizetype i = 0; i < czesci.size(); ++i) {
        zip_source_t *zrodlo = zip_source_buffer(z, czesci[i].second.constData(), zip_uint64_t(czesci[i].second.size()), 0);
        const zip_int64_t indeks = zip_file_add(z, czesci[i].first.toUtf8().constData(), zrodlo, ZIP_FL_ENC_UTF_8);
        if (indeks < 0)
            return zip_discard(z), false;
        if (i == 0)
            zip_set_file_compression(z, zip_uint64_t(indeks), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

inline QString XmlTekst(QString t)
{
    return t.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
}

inline QByteArray TrescOds(const QList<std::pair<QString, TWiersze>> &arkusze)
{
    QString tabele;
    for (const auto &[nazwa, wiersze] : arkusze) {
        tabele += QStringLiteral("<table:table table:name=\"%1\">").arg(XmlTekst(nazwa));
        for (const QStringList &w : wiersze) {
            tabele += QStringLiteral("<table:table-row>");
            for (const QString &t : w) {
                double d = 0;
                if (t.isEmpty())
                    tabele += QStringLiteral("<table:table-cell/>");
                else if (LiczbaCalkowita(t, d))
                    tabele += QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\">"
                                             "<text:p>%1</text:p></table:table-cell>")
                                  .arg(t);
                else
                    tabele += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p>"
                                             "</table:table-cell>")
                                  .arg(XmlTekst(t));
            }
            tabele += QStringLiteral("<table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>");
        }
        tabele += QStringLiteral("<table:table-row table:number-rows-repeated=\"1048000\">"
                                 "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
                                 "</table:table>");
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                           "<office:body><office:spreadsheet>") +
            tabele + QStringLiteral("</office:spreadsheet></office:body></office:document-content>"))
        .toUtf8();
}

inline bool ZapiszOds(const QString &sciezka, const QList<std::pair<QString, TWiersze>> &arkusze)
{
    return ZapiszZip(sciezka, {{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.spreadsheet")},
                               {QStringLiteral("content.xml"), TrescOds(arkusze)}});
}

inline bool ZapiszBajty(const QString &sciezka, const QByteArray &bajty)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bajty) == bajty.size();
}

// The program's own CSV: Windows-1250, ";", every cell quoted, CR LF.
inline bool ZapiszCsv1250(const QString &sciezka, const TWiersze &wiersze)
{
    return ZapiszBajty(sciezka, BajtyCsv(wiersze, QStringLiteral(";")));
}

// UTF-8 with the byte order mark, ",", unquoted, LF.
inline bool ZapiszCsvUtf8(const QString &sciezka, const TWiersze &wiersze)
{
    QStringList linie;
    for (const QStringList &w : wiersze)
        linie << w.join(u',');
    return ZapiszBajty(sciezka, "\xEF\xBB\xBF" + linie.join(u'\n').toUtf8() + '\n');
}

// The file of that format ("xlsx", "ods", "csv-1250", "csv-utf8") with one sheet.
inline QString ZapiszEksport(const QString &katalog, const QString &format, const TWiersze &wiersze)
{
    const QString rozszerzenie = format.startsWith(u"csv") ? QStringLiteral("csv") : format;
    const QString sciezka = katalog + QStringLiteral("/eksport_%1.%2").arg(format, rozszerzenie);
    const QList<std::pair<QString, TWiersze>> arkusze = {{QStringLiteral("Oceny"), wiersze}};
    bool ok = false;
    if (format == u"xlsx")
        ok = ZapiszXlsx(sciezka, arkusze);
    else if (format == u"ods")
        ok = ZapiszOds(sciezka, arkusze);
    else if (format == u"csv-1250")
        ok = ZapiszCsv1250(sciezka, wiersze);
    else
        ok = ZapiszCsvUtf8(sciezka, wiersze);
    return ok ? sciezka : QString();
}
