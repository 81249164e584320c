#include "update/lista_aktualizacji.h"

#include "common/helper.h"

#include <QStringList>

#include <algorithm>

namespace
{

bool SameCyfry(QStringView tekst)
{
    if (tekst.isEmpty())
        return false;
    for (QChar z : tekst) {
        if (z < u'0' || z > u'9')
            return false;
    }
    return true;
}

// Up to `maks` whole numbers separated by ".".
std::optional<TWersja> Skladniki(const QString &tekst, qsizetype maks)
{
    const QStringList czesci = tekst.split(QLatin1Char('.'));
    if (czesci.size() > maks)
        return std::nullopt;
    TWersja wersja{};
    for (qsizetype i = 0; i < czesci.size(); ++i) {
        bool ok = false;
        wersja[i] = SameCyfry(czesci[i]) ? czesci[i].toULongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
    }
    return wersja;
}

} // namespace

QList<TWpisAktualizacji> CzytajListeAktualizacji(QByteArrayView dane)
{
    QList<TWpisAktualizacji> lista;
    QString sekcja;
    qsizetype poczatek = 0;
    while (poczatek < dane.size()) {
        qsizetype koniec = dane.indexOf('\n', poczatek);
        if (koniec < 0)
            koniec = dane.size();
        QByteArrayView wiersz = dane.sliced(poczatek, koniec - poczatek);
        poczatek = koniec + 1;
        if (wiersz.endsWith('\r'))
            wiersz.chop(1);
        const QString tekst = QString::fromUtf8(wiersz).trimmed();
        if (tekst.startsWith(u'[') && tekst.endsWith(u']')) {
            sekcja = tekst.sliced(1, tekst.size() - 2).trimmed();
            continue;
        }
        const qsizetype rownasie = wiersz.indexOf('=');
        if (rownasie < 0)
            continue;
        lista.append({QString::fromUtf8(wiersz.first(rownasie)).trimmed(),
                      QString::fromUtf8(wiersz.sliced(rownasie + 1)).trimmed(), sekcja});
    }
    return lista;
}

std::optional<TWersja> CzytajWersje(const QString &tekst)
{
    const std::optional<TWersja> wersja = Skladniki(tekst, 3);
    if (!wersja || (*wersja)[0] == 0)
        return std::nullopt;
    return wersja;
}

std::optional<TWersja> CzytajWersjeProgramu(const QString &tekst)
{
    return Skladniki(tekst, 4);
}

std::optional<TOpisPakietu> OpisPakietu(const QList<TWpisAktualizacji> &lista, const QString &pakiet)
{
    if (pakiet.isEmpty())
        return std::nullopt;
    TOpisPakietu opis;
    QString skrot;
    for (const TWpisAktualizacji &w : lista) {
        if (w.Sekcja != pakiet)
            continue;
        if (w.Nazwa == u"wersja")
            opis.Wersja = w.Wartosc;
        else if (w.Nazwa == u"sha256")
            skrot = w.Wartosc;
    }
    const bool szesnastkowy = skrot.size() == 64 && std::all_of(skrot.cbegin(), skrot.cend(), [](QChar z) {
                                  return QStringView(u"0123456789abcdefABCDEF").contains(z);
                              });
    if (!CzytajWersjeProgramu(opis.Wersja) || !szesnastkowy)
        return std::nullopt;
    opis.Sha256 = QByteArray::fromHex(skrot.toLatin1());
    return opis;
}

QString KluczWersji(const QString &wersjaProgramu)
{
    return StripExtension(wersjaProgramu);
}

QString WybierzAktualizacje(const QList<TWpisAktualizacji> &lista, const QString &wersjaProgramu)
{
    const QString klucz = KluczWersji(wersjaProgramu);
    if (klucz.isEmpty())
        return {};
    for (const TWpisAktualizacji &w : lista) {
        if (w.Nazwa == klucz && !w.Wartosc.isEmpty())
            return w.Wartosc;
    }
    const std::optional<TWersja> wersjaKlucza = CzytajWersje(klucz);
    if (!wersjaKlucza)
        return {};
    const TWpisAktualizacji *wybrany = nullptr;
    TWersja najmniejsza{};
    for (const TWpisAktualizacji &w : lista) {
        const std::optional<TWersja> wersja = CzytajWersje(w.Nazwa);
        if (wersja && *wersja > *wersjaKlucza && (!wybrany || *wersja < najmniejsza)) {
            wybrany = &w;
            najmniejsza = *wersja;
        }
    }
    return wybrany ? wybrany->Wartosc : QString();
}

int BadajListeAktualizacji(const std::uint8_t *dane, std::size_t rozmiar)
{
    const QList<TWpisAktualizacji> lista =
        CzytajListeAktualizacji(QByteArrayView(reinterpret_cast<const char *>(dane), qsizetype(rozmiar)));
    for (const char *wersja : {"5.4.3.1", "1.0", "0.1.0", ""})
        (void)OpisPakietu(lista, WybierzAktualizacje(lista, QString::fromLatin1(wersja)));
    return 0;
}
