#include "reports/strumien_stron.h"

#include "platform/odczyt_pliku.h"
#include "platform/zapis_pliku.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

namespace
{

// "TESSORA WYDRUK" followed by bytes that text tools and line-ending
// conversions damage, so a file mangled that way is recognised as damaged.
const QByteArray Sygnatura = QByteArrayLiteral("TESSORA WYDRUK\r\n\x1a\n");
constexpr int DlugoscSkrotu = 32; // SHA-256
constexpr int DlugoscNaglowka = 18 + 4 + 8;
// A print file larger than this is refused before it is read (a whole
// class's grade sheets with their images take a few megabytes).
constexpr qint64 MaksRozmiarPliku = qint64(256) << 20;
constexpr QDataStream::Version WersjaStrumienia = QDataStream::Qt_6_0;

QString Nazwa(const QString &sciezka)
{
    return QFileInfo(sciezka).fileName();
}

void ZapiszCzcionke(QDataStream &s, const TCzcionkaStrumienia &c)
{
    s << c.Kroj << c.Rozmiar << c.Pogrubiona << c.Pochylona << c.Podkreslona;
}

void ZapiszElement(QDataStream &s, const TElementStrony &e)
{
    s << quint8(e.rodzaj) << e.prostokat << e.tekst << qint32(e.czcionka) << quint8(e.wyrownanie)
      << qint16(e.obrot) << e.obcinaj << e.kolor << e.wypelnienie << e.grubosc << qint32(e.obraz);
}

// Reading checks every count against the bytes left, so a file that passed
// the checksum but lies about its sizes cannot make us allocate much.
class TCzytnik
{
public:
    explicit TCzytnik(QDataStream &s) : m_s(s) {}

    bool Liczba(qint64 &n, qint64 minimalnyRozmiar)
    {
        quint32 v = 0;
        m_s >> v;
        n = v;
        return Dobrze() && n * minimalnyRozmiar <= m_s.device()->bytesAvailable();
    }
    bool Czytaj(TCzcionkaStrumienia &c)
    {
        m_s >> c.Kroj >> c.Rozmiar >> c.Pogrubiona >> c.Pochylona >> c.Podkreslona;
        return Dobrze() && c.Rozmiar > 0 && c.Rozmiar < 10000;
    }
    bool Czytaj(TElementStrony &e, qint64 czcionek, qint64 obrazow)
    {
        quint8 rodzaj = 0, wyrownanie = 0;
        qint32 czcionka = 0, obraz = 0;
        qint16 obrot = 0;
        m_s >> rodzaj >> e.prostokat >> e.tekst >> czcionka >> wyrownanie >> obrot >> e.obcinaj;
        const bool koloryDobre = Kolor(e.kolor) && Kolor(e.wypelnienie);
        m_s >> e.grubosc >> obraz;
        if (!Dobrze() || !koloryDobre || rodzaj > TElementStrony::Obraz ||
            wyrownanie > quint8(TWyrownanie::Srodek) || (obrot != 0 && obrot != 90))
            return false;
        e.rodzaj = TElementStrony::Rodzaj(rodzaj);
        e.wyrownanie = TWyrownanie(wyrownanie);
        e.obrot = obrot;
        e.czcionka = czcionka;
        e.obraz = obraz;
        if (e.rodzaj == TElementStrony::Tekst && (czcionka < 0 || czcionka >= czcionek))
            return false;
        if (e.rodzaj == TElementStrony::Obraz && (obraz < 0 || obraz >= obrazow))
            return false;
        return true;
    }
    // A colour as QDataStream writes it (colour model, alpha, red, green,
    // blue, pad), read by hand: Qt's own reader takes any byte for a model.
    // The file holds
    // only what the program writes: no colour, or an RGB one.
    bool Kolor(QColor &kolor)
    {
        qint8 model = 0;
        quint16 a = 0, r = 0, g = 0, b = 0, wypelniacz = 0;
        m_s >> model >> a >> r >> g >> b >> wypelniacz;
        kolor = model == QColor::Rgb ? QColor::fromRgba64(r, g, b, a) : QColor();
        return Dobrze() && (model == QColor::Rgb || model == QColor::Invalid);
    }
    bool Dobrze() const { return m_s.status() == QDataStream::Ok; }

private:
    QDataStream &m_s;
};

} // namespace

void TStrumienStron::Wyczysc()
{
    Tytul.clear();
    Czcionki.clear();
    Obrazy.clear();
    Strony.clear();
    m_kluczeObrazow.clear();
}

int TStrumienStron::Czcionka(const TCzcionkaStrumienia &czcionka)
{
    const qsizetype i = Czcionki.indexOf(czcionka);
    if (i >= 0)
        return int(i);
    Czcionki.append(czcionka);
    return int(Czcionki.size()) - 1;
}

int TStrumienStron::Obraz(const QImage &obraz)
{
    if (m_kluczeObrazow.size() != Obrazy.size()) {
        m_kluczeObrazow.clear();
        for (const QImage &o : std::as_const(Obrazy))
            m_kluczeObrazow.append(o.cacheKey());
    }
    const qsizetype i = m_kluczeObrazow.indexOf(obraz.cacheKey());
    if (i >= 0)
        return int(i);
    Obrazy.append(obraz);
    m_kluczeObrazow.append(obraz.cacheKey());
    return int(Obrazy.size()) - 1;
}

QByteArray TStrumienStron::DoBajtow() const
{
    QByteArray tresc;
    {
        QDataStream s(&tresc, QIODevice::WriteOnly);
        s.setVersion(WersjaStrumienia);
        s << Tytul;
        s << quint32(Czcionki.size());
        for (const TCzcionkaStrumienia &c : Czcionki)
            ZapiszCzcionke(s, c);
        s << quint32(Obrazy.size());
        for (const QImage &o : Obrazy) {
            QByteArray png;
            QBuffer bufor(&png);
            bufor.open(QIODevice::WriteOnly);
            o.save(&bufor, "PNG");
            s << png;
        }
        s << quint32(Strony.size());
        for (const TStronaStrumienia &strona : Strony) {
            s << qint32(strona.Rozmiar.width()) << qint32(strona.Rozmiar.height());
            s << quint32(strona.Elementy.size());
            for (const TElementStrony &e : strona.Elementy)
                ZapiszElement(s, e);
        }
    }
    QByteArray plik = Sygnatura;
    {
        QDataStream s(&plik, QIODevice::WriteOnly | QIODevice::Append);
        s.setVersion(WersjaStrumienia);
        s << WersjaPlikuWydruku << quint64(tresc.size());
    }
    plik += tresc;
    plik += QCryptographicHash::hash(tresc, QCryptographicHash::Sha256);
    return plik;
}

bool TStrumienStron::Zapisz(const QString &sciezka, QString *blad) const
{
    const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(sciezka, DoBajtow());
    if (!wynik.Zapisany && blad)
        *blad = zapis::KomunikatBledu(sciezka, wynik);
    return wynik.Zapisany;
}

bool TStrumienStron::Otworz(const QString &sciezka, QString *blad)
{
    QByteArray dane;
    QString powod;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarPliku, dane, powod)) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć pliku „%1”: %2").arg(sciezka, powod);
        return false;
    }
    return ZBajtow(dane, sciezka, blad);
}

bool TStrumienStron::ZBajtow(const QByteArray &dane, const QString &nazwa, QString *blad)
{
    auto porazka = [&](const QString &komunikat) {
        if (blad)
            *blad = komunikat.arg(Nazwa(nazwa));
        return false;
    };
    const QString uszkodzony = QStringLiteral("Plik wydruku „%1” jest uszkodzony i nie może zostać otwarty.");
    if (!dane.startsWith(Sygnatura.left(14)))
        return porazka(QStringLiteral("Plik „%1” nie jest plikiem wydruku programu Tessora."));
    if (dane.size() < DlugoscNaglowka + DlugoscSkrotu || !dane.startsWith(Sygnatura))
        return porazka(uszkodzony);

    QDataStream naglowek(dane.mid(Sygnatura.size(), 12));
    naglowek.setVersion(WersjaStrumienia);
    quint32 wersja = 0;
    quint64 dlugosc = 0;
    naglowek >> wersja >> dlugosc;
    if (wersja > WersjaPlikuWydruku)
        return porazka(QStringLiteral("Plik wydruku „%1” został zapisany przez nowszą wersję programu. "
                                      "Zainstaluj nowszą wersję programu Tessora, aby go otworzyć."));
    if (wersja == 0 || dlugosc != quint64(dane.size() - DlugoscNaglowka - DlugoscSkrotu))
        return porazka(uszkodzony);
    const QByteArray tresc = dane.mid(DlugoscNaglowka, qsizetype(dlugosc));
    if (QCryptographicHash::hash(tresc, QCryptographicHash::Sha256) != dane.right(DlugoscSkrotu))
        return porazka(uszkodzony);

    TStrumienStron wynik;
    QDataStream s(tresc);
    s.setVersion(WersjaStrumienia);
    TCzytnik c(s);
    qint64 n = 0;
    s >> wynik.Tytul;
    if (!c.Liczba(n, 8))
        return porazka(uszkodzony);
    for (qint64 i = 0; i < n; ++i) {
        TCzcionkaStrumienia f;
        if (!c.Czytaj(f))
            return porazka(uszkodzony);
        wynik.Czcionki.append(f);
    }
    if (!c.Liczba(n, 4))
        return porazka(uszkodzony);
    for (qint64 i = 0; i < n; ++i) {
        QByteArray png;
        s >> png;
        QImage obraz;
        if (!c.Dobrze() || !obraz.loadFromData(png, "PNG"))
            return porazka(uszkodzony);
        wynik.Obrazy.append(obraz);
    }
    if (!c.Liczba(n, 12))
        return porazka(uszkodzony);
    for (qint64 i = 0; i < n; ++i) {
        TStronaStrumienia strona;
        qint32 w = 0, h = 0;
        qint64 elementow = 0;
        s >> w >> h;
        if (!c.Dobrze() || w <= 0 || h <= 0 || !c.Liczba(elementow, 16))
            return porazka(uszkodzony);
        strona.Rozmiar = QSize(w, h);
        strona.Elementy.reserve(elementow);
        for (qint64 j = 0; j < elementow; ++j) {
            TElementStrony e;
            if (!c.Czytaj(e, wynik.Czcionki.size(), wynik.Obrazy.size()))
                return porazka(uszkodzony);
            strona.Elementy.append(e);
        }
        wynik.Strony.append(std::move(strona));
    }
    if (!c.Dobrze() || !s.atEnd())
        return porazka(uszkodzony);
    *this = std::move(wynik);
    return true;
}
