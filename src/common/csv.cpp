#include "common/csv.h"

#include "common/helper.h"

#include "platform/zapis_pliku.h"
#include <QStringDecoder>
#include <algorithm>

QString TekstDlaArkusza(const QString &wartosc)
{
    if (wartosc.isEmpty() ||
        !std::all_of(wartosc.cbegin(), wartosc.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return wartosc;
    return QStringLiteral("=\"") + wartosc + u'"';
}

#include <algorithm>

QString KomorkaCsvJakoTekst(const QString &wartosc)
{
    qsizetype i = 0;
    while (i < wartosc.size() && wartosc.at(i).isSpace())
        ++i;
    if (i == wartosc.size())
        return wartosc;
    const QChar pierwszy = wartosc.at(i);
    if (pierwszy != u'=' && pierwszy != u'+' && pierwszy != u'-' && pierwszy != u'@')
        return wartosc;
    if (i == 0 && wartosc.size() > 3 && wartosc.startsWith(QLatin1String("=\"")) && wartosc.endsWith(u'"') &&
        TekstDlaArkusza(wartosc.mid(2, wartosc.size() - 3)) == wartosc)
        return wartosc;
    if (pierwszy == u'+' || pierwszy == u'-') {
        const bool liczbowy = std::all_of(wartosc.cbegin() + i + 1, wartosc.cend(), [](QChar z) {
            return (z >= u'0' && z <= u'9') || QStringView(u" ()-/.,").contains(z);
        });
        if (liczbowy)
            return wartosc;
    }
    return QLatin1Char('\'') + wartosc;
}

QString WierszCsv(const QStringList &komorki, const QString &separator)
{
    QString linia;
    for (qsizetype i = 0; i < komorki.size(); ++i) {
        if (i > 0)
            linia += separator;
        QString komorka = KomorkaCsvJakoTekst(komorki[i]);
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

QString WykryjKodowanieCsv(const QByteArray &bajty)
{
    if (bajty.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString tekst = utf8.decode(bajty);
    return utf8.hasError() ? QStringLiteral("Windows-1250") : QStringLiteral("UTF-8");
}

namespace
{

// Splits the text into rows of cells; a quoted cell may hold separators,
// line ends and doubled quotes.
template <typename Wiersz>
void Podziel(const QString &tekst, QChar separator, Wiersz &&wiersz)
{
    QStringList komorki;
    QString komorka;
    bool wCudzyslowie = false;
    bool byla = false; // something belongs to the row
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (wCudzyslowie) {
            if (c == u'"') {
                if (i + 1 < n && tekst.at(i + 1) == u'"') {
                    komorka += u'"';
                    ++i;
                } else
                    wCudzyslowie = false;
            } else
                komorka += c;
            continue;
        }
        if (c == u'"' && komorka.trimmed().isEmpty()) {
            komorka.clear();
            wCudzyslowie = true;
            byla = true;
        } else if (c == separator) {
            komorki.append(komorka);
            komorka.clear();
            byla = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && tekst.at(i + 1) == u'\n')
                ++i;
            if (byla || !komorka.isEmpty()) {
                komorki.append(komorka);
                if (!wiersz(komorki))
                    return;
            } else if (!wiersz(QStringList()))
                return;
            komorki.clear();
            komorka.clear();
            byla = false;
        } else {
            komorka += c;
            byla = true;
        }
    }
    if (byla || !komorka.isEmpty()) {
        komorki.append(komorka);
        wiersz(komorki);
    }
}

} // namespace

QString WykryjSeparatorCsv(const QString &tekst)
{
    // For each candidate: how many of the first lines split into the number
    // of cells most of them have, when that is more than one. A title line
    // above the table does not decide.
    const QChar kandydaci[] = {u';', u',', u'\t'};
    QChar najlepszy = u';';
    qsizetype najwiecej = 0;
    for (const QChar separator : kandydaci) {
        QList<qsizetype> liczby;
        Podziel(tekst, separator, [&](const QStringList &w) {
            if (!w.isEmpty())
                liczby.append(w.size());
            return liczby.size() < 10;
        });
        qsizetype wynik = 0;
        for (const qsizetype n : liczby)
            if (n > 1)
                wynik = std::max(wynik, liczby.count(n));
        if (wynik > najwiecej) {
            najwiecej = wynik;
            najlepszy = separator;
        }
    }
    return QString(najlepszy);
}

TCzytanyCsv CzytajCsv(const QByteArray &bajty, int maksWierszy, int maksKolumn)
{
    TCzytanyCsv wynik;
    wynik.Kodowanie = WykryjKodowanieCsv(bajty);
    QString tekst;
    if (wynik.Kodowanie == u"UTF-8") {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        tekst = utf8.decode(bajty.startsWith("\xEF\xBB\xBF") ? bajty.mid(3) : bajty);
    } else {
        QStringDecoder cp1250("windows-1250");
        tekst = cp1250.decode(bajty);
    }
    wynik.Separator = WykryjSeparatorCsv(tekst);
    Podziel(tekst, wynik.Separator.at(0), [&](QStringList w) {
        if (wynik.Wiersze.size() >= maksWierszy) {
            wynik.Obciety = wynik.Obciety || !w.join(QString()).trimmed().isEmpty();
            return !wynik.Obciety;
        }
        if (w.size() > maksKolumn) {
            wynik.Obciety = true;
            w.resize(maksKolumn);
        }
        wynik.Wiersze.append(w);
        return true;
    });
    return wynik;
}
