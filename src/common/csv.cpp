#include "common/csv.h"

#include "common/helper.h"

#include <QSaveFile>
#include <algorithm>

QString TekstDlaArkusza(const QString &wartosc)
{
    if (wartosc.isEmpty() ||
        !std::all_of(wartosc.cbegin(), wartosc.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return wartosc;
    return QStringLiteral("=\"") + wartosc + u'"';
}

QString WierszCsv(const QStringList &komorki, const QString &separator)
{
    QString linia;
    for (qsizetype i = 0; i < komorki.size(); ++i) {
        if (i > 0)
            linia += separator;
        QString komorka = komorki[i];
        komorka.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        linia += QLatin1Char('"') + komorka + QLatin1Char('"');
    }
    return linia + QStringLiteral("\r\n");
}

QString TekstCsv(const QList<QStringList> &wiersze, const QString &separator)
{
    QString tekst;
    for (const QStringList &w : wiersze)
        tekst += WierszCsv(w, separator);
    return tekst;
}

QByteArray BajtyCsv(const QList<QStringList> &wiersze, const QString &separator)
{
    return KodujWindows1250(TekstCsv(wiersze, separator));
}

bool ZapiszCsv(const QString &sciezka, const QList<QStringList> &wiersze, const QString &separator,
               QString *blad)
{
    const QByteArray bajty = BajtyCsv(wiersze, separator);
    QSaveFile plik(sciezka);
    const bool zapisany =
        plik.open(QIODevice::WriteOnly) && plik.write(bajty) == bajty.size() && plik.commit();
    if (!zapisany && blad)
        *blad = QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(sciezka, plik.errorString());
    return zapisany;
}
