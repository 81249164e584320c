#include "templates/przedmioty_ramowe.h"

#include "common/helper.h"
#include "platform/odczyt_pliku.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QDir>

int LiczbaRzymska(const QString &tekst)
{
    static const QStringList liczby{QStringLiteral("I"),   QStringLiteral("II"),  QStringLiteral("III"),
                                    QStringLiteral("IV"),  QStringLiteral("V"),   QStringLiteral("VI"),
                                    QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                    QStringLiteral("X"),   QStringLiteral("XI"),  QStringLiteral("XII")};
    return int(liczby.indexOf(tekst.trimmed())) + 1;
}

QList<TZajeciaRamowe> CzytajPrzedmiotyRamowe(const QString &tekst)
{
    QList<TZajeciaRamowe> plan;
    const QStringList linie = tekst.split(u'\n');
    for (int i = 0; i < linie.size(); ++i) {
        QString linia = linie[i];
        if (linia.endsWith(u'\r'))
            linia.chop(1);
        if (linia.trimmed().isEmpty() || linia.startsWith(u'#'))
            continue;
        const qsizetype tab = linia.indexOf(u'\t');
        const QStringList klasy = linia.left(tab).split(u'-');
        TZajeciaRamowe z;
        z.Nazwa = tab < 0 ? QString() : linia.mid(tab + 1).trimmed();
        z.OdKlasy = LiczbaRzymska(klasy.first());
        z.DoKlasy = klasy.size() == 2 ? LiczbaRzymska(klasy.last()) : z.OdKlasy;
        if (z.Nazwa.isEmpty() || klasy.size() > 2 || z.OdKlasy == 0 || z.DoKlasy < z.OdKlasy)
            throw BladWzoru(QStringLiteral("Wiersz %1 planu nauczania nie ma postaci „klasy<tabulator>nazwa "
                                           "zajęć” (np. „IV-VIII\tjęzyk polski”): %2")
                                .arg(i + 1)
                                .arg(linia));
        plan.append(z);
    }
    return plan;
}

QList<TZajeciaRamowe> WczytajPrzedmiotyRamowe(const QString &sciezka)
{
    // A plan of a few dozen lines; anything far bigger is no plan.
    constexpr qint64 MaksRozmiar = 64 * 1024;
    QByteArray dane;
    QString blad;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiar, dane, blad))
        throw BladWzoru(QStringLiteral("Nie można odczytać pliku planu nauczania %1: %2").arg(sciezka, blad));
    return CzytajPrzedmiotyRamowe(QString::fromUtf8(dane));
}

QList<TZajeciaRamowe> PlanNauczaniaZestawu(int zestaw)
{
    const QString plik = PlikPlanuNauczania(zestaw);
    return plik.isEmpty() ? QList<TZajeciaRamowe>() : WczytajPrzedmiotyRamowe(QDir(ProgramFolder()).filePath(plik));
}

QStringList PrzedmiotyKlasy(const QList<TZajeciaRamowe> &plan, int numerKlasy, bool ukonczenie)
{
    QStringList przedmioty;
    for (const TZajeciaRamowe &z : plan)
        if (z.OdKlasy <= numerKlasy && (numerKlasy <= z.DoKlasy || ukonczenie))
            przedmioty.append(z.Nazwa);
    return przedmioty;
}

QStringList PrzedmiotyZakonczone(const QList<TZajeciaRamowe> &plan, int numerKlasy)
{
    QStringList przedmioty;
    for (const TZajeciaRamowe &z : plan)
        if (z.DoKlasy < numerKlasy)
            przedmioty.append(z.Nazwa);
    return przedmioty;
}
