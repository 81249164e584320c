#pragma once

// Reading back what the statistics write, for the tests: a file of a zip
// container (a workbook), the cells of a workbook's sheet, the text of a PDF.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// One file of the zip container, as `unzip` reads it.
inline QByteArray ZZipu(const QString &archiwum, const QString &plik)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archiwum, plik});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct TKomorkaArkusza {
    QString Wartosc;     // the text, or the number as written
    bool Liczba = false; // a number cell (no type, or t="n")
    QString Format;      // the number format of its style
    bool operator==(const TKomorkaArkusza &) const = default;
};

// The cells of a sheet of a workbook (the first unless told) by their
// references ("B2"): shared strings resolved, number formats looked up in
// the styles.
inline QMap<QString, TKomorkaArkusza> KomorkiSkoroszytu(const QString &sciezka, int arkusz = 1)
{
    QStringList napisy;
    QXmlStreamReader s(ZZipu(sciezka, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == u"t")
            napisy.append(s.readElementText());

    // Styles: the custom number formats and, per cell style, its format.
    QMap<QString, QString> formaty;
    QStringList stylKomorki;
    QXmlStreamReader st(ZZipu(sciezka, QStringLiteral("xl/styles.xml")));
    bool wCellXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == u"numFmt")
            formaty[st.attributes().value("numFmtId").toString()] =
                st.attributes().value("formatCode").toString();
        else if (st.isStartElement() && st.name() == u"cellXfs")
            wCellXfs = true;
        else if (st.isEndElement() && st.name() == u"cellXfs")
            wCellXfs = false;
        else if (wCellXfs && st.isStartElement() && st.name() == u"xf")
            stylKomorki.append(
                formaty.value(st.attributes().value("numFmtId").toString(), QStringLiteral("General")));
    }

    QMap<QString, TKomorkaArkusza> komorki;
    QXmlStreamReader a(ZZipu(sciezka, QStringLiteral("xl/worksheets/sheet%1.xml").arg(arkusz)));
    while (!a.atEnd()) {
        if (a.readNext() != QXmlStreamReader::StartElement || a.name() != u"c")
            continue;
        const QString ref = a.attributes().value("r").toString();
        const QString typ = a.attributes().value("t").toString();
        const int styl = a.attributes().value("s").toInt();
        QString wartosc;
        while (!(a.isEndElement() && a.name() == u"c") && !a.atEnd())
            if (a.readNext() == QXmlStreamReader::StartElement && a.name() == u"v")
                wartosc = a.readElementText();
        const bool liczba = typ.isEmpty() || typ == u"n";
        komorki[ref] = {typ == u"s" ? napisy.value(wartosc.toInt()) : wartosc, liczba,
                        liczba ? stylKomorki.value(styl) : QString()};
    }
    return komorki;
}

// The text pdftotext reads from a PDF.
inline QString TekstPdf(const QString &sciezka)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {sciezka, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

