#include "common/csv.h"

#include "common/helper.h"

#include "platform/zapis_pliku.h"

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
    const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(sciezka, BajtyCsv(wiersze, separator));
    if (!wynik.Zapisany && blad)
        *blad = zapis::KomunikatBledu(sciezka, wynik);
    return wynik.Zapisany;
}
