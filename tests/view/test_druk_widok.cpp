// The page view and its renderer: sheet placement, scrolling and dragging,
// hatching, the hidden stamp and photo captions, fields kept off paper,
// frames mode, overflow flag, images, printer geometry and the isolation of a
// failing field. Geometry is checked on what the renderer records.

#include "srodowisko_testowe.h"
#include "templates/pozycje.h"
#include "templates/wartosc_pola.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/druk_widok.h"
#include "widok_testowy.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

namespace
{
// Values by field name; a name in `Awaria` throws.
class TWartosciTestowe : public TWartoscPola
{
public:
    QHash<QString, QString> Wartosci;
    QString Awaria;
    QString Wartosc(int indeks) override
    {
        const TDokPole *pole = Pole(indeks);
        if (!pole)
            return QString();
        if (pole->Nazwa == Awaria)
            throw std::runtime_error("awaria");
        return Wartosci.value(pole->Nazwa);
    }
};

enum Pola {
    Gilosz = 0,
    Godlo = 1,
    Tytul = 2,
    Imie = 3,
    Nazwisko = 4,
    Klasa = 5,
    Pieczec = 6,
    Fotografia = 7,
    Uwagi = 8,
    Ramka = 9,
    Kolo = 10,
    Okrag = 11,
    PasekPole = 12,
    Wzor = 13,
    BezFormatu = 14,
    Zachowanie = 15,
    BrakObrazu = 16,
};

using widok_testowy::Przesun;

QSet<int> NarysowanePola(const TRejestrRysowania &r)
{
    QSet<int> wynik;
    for (const auto &e : r.Elementy)
        if (e.rodzaj == TElementRysunku::Pole || e.rodzaj == TElementRysunku::Ramka)
            wynik.insert(e.pole);
    return wynik;
}
} // namespace

class TestDrukWidok : public QObject
{
    Q_OBJECT

private:
    TPlikWzoru m_plik;
    std::unique_ptr<TVeDokument> m_widok;
    TWartosciTestowe m_wartosci;
    TRejestrRysowania m_rejestr;

    // Paints the view offscreen, recording what is drawn.
    QImage Maluj()
    {
        m_rejestr.Wyczysc();
        return m_widok->grab().toImage();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rozmiarArkusza_data();
    void rozmiarArkusza();
    void waskiArkuszWysrodkowanySzerokiPrzewijany();
    void przeciaganieZatrzymujeSieNaZerze();
    void kolkoMyszy();
    void kreskowaniePustychPol();
    void podpisyPieczeciIFotografiiBezKropkowania();
    void nieDrukujTylkoNaEkranie();
    void trybRamek();
    void przepelnienieTylkoNaEkranie();
    void obrazyWczytaneRaz();
    void uszkodzonyObrazEkranuNieRysowany();
    void obrazRozpoznanyPoTresci();
    void kursorIProwadnice();
    void geometriaWydrukuPdf();
    void parametryDrukarki();
    void awariaPolaNieZatrzymujeInnych();
    void polozenieZDostawcyPozycji();
    void ukladyNieSaLiczoneOdNowa();
    void bezSzablonuTylkoTlo();
};

void TestDrukWidok::initTestCase()
{
    xml::Inicjuj();
    m_plik = WczytajPlikWzoru(SrodowiskoTestowe::plikTestowy(QStringLiteral("widok")),
                              QStringLiteral("formularz.xml"));
}

void TestDrukWidok::init()
{
    m_widok = std::make_unique<TVeDokument>();
    m_widok->resize(1000, 1300);
    m_widok->UstawDPI_X(96);
    m_widok->UstawDPI_Y(96);
    m_widok->UstawKatalog(SrodowiskoTestowe::plikTestowy(QStringLiteral("widok")));
    m_widok->UstawWzor(m_plik.Korzen());
    m_widok->UstawDostawce(&m_wartosci);
    m_widok->WybierzStrone(0);
    m_widok->UstawRejestr(&m_rejestr);
    m_wartosci.Wartosci.clear();
    m_wartosci.Awaria.clear();
}

void TestDrukWidok::cleanup()
{
    m_widok.reset();
}

void TestDrukWidok::rozmiarArkusza_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("szerokosc");
    QTest::addColumn<int>("wysokosc");
    QTest::newRow("A4, 100%, 96 dpi") << 100 << 96 << 794 << 1123;
    QTest::newRow("A4, 50%, 96 dpi") << 50 << 96 << 397 << 561; // 396.85, 561.26
    QTest::newRow("A4, 100%, 120 dpi") << 100 << 120 << 992 << 1403;
}

void TestDrukWidok::rozmiarArkusza()
{
    QFETCH(int, zoom);
    QFETCH(int, dpi);
    QFETCH(int, szerokosc);
    QFETCH(int, wysokosc);
    m_widok->resize(2000, 2000);
    m_widok->UstawDPI_X(dpi);
    m_widok->UstawDPI_Y(dpi);
    m_widok->UstawZoom(zoom);
    m_widok->UlozEkran();
    QCOMPARE(m_widok->ProstokatStrony().Szerokosc(), szerokosc);
    QCOMPARE(m_widok->ProstokatStrony().Wysokosc(), wysokosc);
    // The frame around the whole sheet (field 9 is smaller) lands on the sheet.
    Maluj();
    const auto obrys = m_rejestr.Wybierz(TElementRysunku::Obrys, Ramka);
    QCOMPARE(obrys.size(), 1);
    const double s = dpi * zoom / 25400.0;
    QCOMPARE(obrys[0].prostokat.Lewo, m_widok->ProstokatStrony().Lewo + NaUrzadzenie(140, s));
    QCOMPARE(obrys[0].prostokat.Dol, m_widok->ProstokatStrony().Gora + NaUrzadzenie(1510, s));
}

void TestDrukWidok::waskiArkuszWysrodkowanySzerokiPrzewijany()
{
    const int pasek = m_widok->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_widok.get());
    QScrollBar *poziomy = m_widok->PasekPoziomy();
    QScrollBar *pionowy = m_widok->PasekPionowy();
    m_widok->resize(1200, 800);
    m_widok->UstawPrzesuniecie(100, 50);
    m_widok->UlozEkran();
    const TProstokat s = m_widok->ProstokatStrony();
    // Narrow: centred in the room left of the vertical bar, no sideways
    // scrolling and no horizontal bar.
    QCOMPARE(m_widok->PrzesuniecieX(), 0);
    QVERIFY(poziomy->isHidden());
    QCOMPARE(s.Lewo, 24 + (1176 - pasek - 794) / 2);
    QCOMPARE(s.Szerokosc(), 794);
    // Taller than the control: scrolls, and the bar shows where.
    QCOMPARE(m_widok->PrzesuniecieY(), 50);
    QVERIFY(!pionowy->isHidden());
    QCOMPARE(pionowy->value(), 50);
    QCOMPARE(pionowy->maximum(), 1123 - 776);
    QCOMPARE(pionowy->pageStep(), 776);
    QCOMPARE(s.Gora, 24);
    QCOMPARE(s.Dol, 800);

    // Wider than the control: scrolls up to its right edge, no further; both
    // bars take their room from the sheet.
    m_widok->UstawZoom(200);
    m_widok->UstawPrzesuniecie(100000, 100000);
    m_widok->UlozEkran();
    QVERIFY(!poziomy->isHidden());
    QCOMPARE(m_widok->PrzesuniecieX(), 1587 - (1176 - pasek)); // 2100 * 192 / 254 = 1587.4
    QCOMPARE(m_widok->PrzesuniecieY(), 2245 - (776 - pasek));
    QCOMPARE(poziomy->value(), m_widok->PrzesuniecieX());
    QCOMPARE(pionowy->value(), m_widok->PrzesuniecieY());
    QCOMPARE(m_widok->ProstokatStrony().Lewo, 24);
    QCOMPARE(m_widok->ProstokatStrony().Prawo, 1200 - pasek);

    // Moving a bar scrolls the sheet.
    poziomy->setValue(40);
    QCOMPARE(m_widok->PrzesuniecieX(), 40);
    pionowy->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m_widok->PrzesuniecieY(), 2245 - (776 - pasek)); // already at the bottom
    pionowy->setValue(0);
    pionowy->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m_widok->PrzesuniecieY(), m_widok->KrokLinii());

    // Back to a small zoom: the sheet fits, the bars go.
    m_widok->UstawZoom(50);
    m_widok->UlozEkran();
    QVERIFY(poziomy->isHidden());
    QVERIFY(pionowy->isHidden());
    QCOMPARE(m_widok->PrzesuniecieY(), 0);
}

void TestDrukWidok::przeciaganieZatrzymujeSieNaZerze()
{
    m_widok->resize(600, 600);
    m_widok->UstawPrzesuniecie(30, 40);
    m_widok->UlozEkran();
    // Press on the ruler (no field there) and drag right and down far
    // beyond the sheet's origin.
    QTest::mousePress(m_widok.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(m_widok->Przeciaganie());
    Przesun(m_widok.get(), QPoint(400, 300), Qt::LeftButton);
    QCOMPARE(m_widok->PrzesuniecieX(), 0);
    QCOMPARE(m_widok->PrzesuniecieY(), 0);
    // Back left and up: the sheet follows the mouse.
    Przesun(m_widok.get(), QPoint(2, 1), Qt::LeftButton);
    QCOMPARE(m_widok->PrzesuniecieX(), 33);
    QCOMPARE(m_widok->PrzesuniecieY(), 44);
    QTest::mouseRelease(m_widok.get(), Qt::LeftButton, {}, QPoint(2, 1));
    QVERIFY(!m_widok->Przeciaganie());
}

void TestDrukWidok::kolkoMyszy()
{
    m_widok->resize(600, 600);
    auto obrot = [&](int d, Qt::KeyboardModifiers klawisze = Qt::NoModifier) {
        QWheelEvent e(QPointF(300, 300), m_widok->mapToGlobal(QPointF(300, 300)), QPoint(), QPoint(0, d),
                      Qt::NoButton, klawisze, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_widok.get(), &e);
    };
    // A notch scrolls the desktop's number of lines of about 5 mm each
    // (19 pixels at 100 % and 96 dpi), not a few pixels.
    const int linia = m_widok->KrokLinii();
    QCOMPARE(linia, 19);
    const int notch = QApplication::wheelScrollLines() * linia;
    obrot(-120);
    QCOMPARE(m_widok->PrzesuniecieY(), notch);
    obrot(-240);
    QCOMPARE(m_widok->PrzesuniecieY(), 3 * notch);
    QCOMPARE(m_widok->PasekPionowy()->value(), 3 * notch);
    obrot(120 * 50);
    QCOMPARE(m_widok->PrzesuniecieY(), 0);
    // Never beyond the sheet's bottom edge.
    obrot(-120 * 100);
    QCOMPARE(m_widok->PrzesuniecieY(), m_widok->PasekPionowy()->maximum());
    // With Shift the wheel moves the sheet sideways; twice the zoom, twice the line.
    obrot(-120, Qt::ShiftModifier);
    QCOMPARE(m_widok->PrzesuniecieX(), notch);
    m_widok->UstawZoom(200);
    QCOMPARE(m_widok->KrokLinii(), 38);
}

void TestDrukWidok::kreskowaniePustychPol()
{
    m_widok->UstawKreskujPola(true);
    m_wartosci.Wartosci.insert(QStringLiteral("klasa"), QStringLiteral("piątej"));
    Maluj();
    const auto kreski = m_rejestr.Wybierz(TElementRysunku::Kreska);
    QSet<int> pola;
    for (const auto &k : kreski)
        pola.insert(k.pole);
    QVERIFY(pola.contains(Imie));      // empty, editable
    QVERIFY(!pola.contains(Nazwisko)); // nie_kreskuj
    QVERIFY(!pola.contains(Klasa));    // filled
    QVERIFY(!pola.contains(Tytul));    // fixed text
    QVERIFY(pola.contains(Uwagi));     // empty memo: every slot
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Kreska, Uwagi).size(), 4);
    // The stroke runs through the middle of the field.
    const auto imie = m_rejestr.Wybierz(TElementRysunku::Kreska, Imie).value(0);
    const auto r = m_widok->ProstokatPolaNaEkranie(Imie);
    QCOMPARE(imie.x1, r->Lewo);
    QCOMPARE(imie.x2, r->Prawo);
    QCOMPARE(imie.y, r->Dol - r->Wysokosc() / 2);

    m_widok->UstawKreskujPola(false);
    Maluj();
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Kreska).isEmpty());
}

void TestDrukWidok::podpisyPieczeciIFotografiiBezKropkowania()
{
    Maluj();
    QSet<int> pola = NarysowanePola(m_rejestr);
    QVERIFY(pola.contains(Pieczec));
    QVERIFY(pola.contains(Fotografia));
    QVERIFY(!m_rejestr.Wybierz(TElementRysunku::KropkaOkregu, Okrag).isEmpty());

    m_widok->UstawUwzgledniajKropkowanie(false);
    Maluj();
    pola = NarysowanePola(m_rejestr);
    QVERIFY(!pola.contains(Pieczec));
    QVERIFY(!pola.contains(Fotografia));
    QVERIFY(pola.contains(Tytul));
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Kropki).isEmpty());
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::KropkaOkregu).isEmpty());
}

void TestDrukWidok::nieDrukujTylkoNaEkranie()
{
    // On screen: the text marked nie_drukuj is shown; the guilloche image
    // only while PokazGilosz is set.
    Maluj();
    QVERIFY(NarysowanePola(m_rejestr).contains(Wzor));
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Obraz, Gilosz).isEmpty());
    m_widok->UstawPokazGilosz(true);
    Maluj();
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Gilosz).size(), 1);

    // On paper never, whatever PokazGilosz says.
    QImage strona(1654, 2339, QImage::Format_ARGB32); // A4 at 200 dpi
    strona.fill(Qt::white);
    QPainter malarz(&strona);
    TRejestrRysowania rejestr;
    m_widok->Rysuj(&malarz, 0, true, 1654, 2339, -1, 1, 1654, 2339, 0, 0, 2100, 2970, &rejestr);
    const QSet<int> pola = NarysowanePola(rejestr);
    QVERIFY(!pola.contains(Gilosz));
    QVERIFY(!pola.contains(Wzor));
    QVERIFY(pola.contains(Godlo));
    QVERIFY(pola.contains(Tytul));
    QVERIFY(rejestr.Wybierz(TElementRysunku::Obraz, Gilosz).isEmpty());

    // Without the full flag only the entries are printed.
    TRejestrRysowania wpisy;
    m_widok->Rysuj(&malarz, 0, false, 1654, 2339, -1, 1, 1654, 2339, 0, 0, 2100, 2970, &wpisy);
    QCOMPARE(NarysowanePola(wpisy), (QSet<int>{Imie, Nazwisko, Klasa, Uwagi, Zachowanie}));
    QVERIFY(wpisy.Wybierz(TElementRysunku::Kropki).isEmpty()); // no dots on pre-printed forms
}

void TestDrukWidok::trybRamek()
{
    m_wartosci.Wartosci.insert(QStringLiteral("imie"), QStringLiteral("Jan"));
    m_widok->UstawZaznaczonePole(Nazwisko);
    m_widok->UstawRamki(true);
    Maluj();
    const auto ramki = m_rejestr.Wybierz(TElementRysunku::Ramka);
    QSet<int> pola;
    for (const auto &r : ramki) {
        pola.insert(r.pole);
        QCOMPARE(r.liczba, r.pole == Nazwisko ? 1 : 0);
        QCOMPARE(r.prostokat, *m_widok->ProstokatPolaNaEkranie(r.pole));
    }
    QCOMPARE(pola, (QSet<int>{Imie, Nazwisko, Klasa, Uwagi, BezFormatu, Zachowanie}));
    // Editable fields show nothing but their box; the rest is drawn normally.
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Tekst, Imie).isEmpty());
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Tekst, Tytul).size(), 1);
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obrys, Ramka).size(), 1);
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Godlo).size(), 1);

    m_widok->UstawRamki(false);
    Maluj();
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Ramka).isEmpty());
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Tekst, Imie).value(0).tekst, QStringLiteral("Jan"));
}

void TestDrukWidok::przepelnienieTylkoNaEkranie()
{
    m_wartosci.Wartosci.insert(QStringLiteral("zachowanie"), QStringLiteral("pierwsza\ndruga\ntrzecia"));
    m_wartosci.Wartosci.insert(QStringLiteral("uwagi"), QStringLiteral("mieści się"));
    Maluj();
    const auto pasy = m_rejestr.Wybierz(TElementRysunku::Przepelnienie);
    QCOMPARE(pasy.size(), 1);
    QCOMPARE(pasy[0].pole, int(Zachowanie));
    QCOMPARE(pasy[0].tekst,
             QStringLiteral("Treść nie mieści się w polu. Zmniejsz czcionkę lub skróć treść."));
    const auto r = m_widok->ProstokatPolaNaEkranie(Zachowanie);
    QCOMPARE(pasy[0].prostokat.Lewo, r->Lewo);
    QCOMPARE(pasy[0].prostokat.Prawo, r->Prawo);
    QCOMPARE(pasy[0].prostokat.Gora, r->Dol);
    QVERIFY(pasy[0].prostokat.Wysokosc() > 5);
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Tekst, Zachowanie).size(), 2);

    QImage strona(1654, 2339, QImage::Format_ARGB32);
    QPainter malarz(&strona);
    TRejestrRysowania druk;
    m_widok->Rysuj(&malarz, 0, true, 1654, 2339, -1, 1, 1654, 2339, 0, 0, 2100, 2970, &druk);
    QVERIFY(druk.Wybierz(TElementRysunku::Przepelnienie).isEmpty());
    QCOMPARE(druk.Wybierz(TElementRysunku::Tekst, Zachowanie).size(), 2);
}

void TestDrukWidok::obrazyWczytaneRaz()
{
    // BMP and PNG load; a missing file is left out and its field draws nothing.
    TRysownik &r = m_widok->Rysownik();
    QCOMPARE(r.LiczbaObrazow(), 2);
    QVERIFY(r.Obraz(QStringLiteral("godlo.bmp")));
    QVERIFY(r.Obraz(QStringLiteral("gilosz.png")));
    QVERIFY(!r.Obraz(QStringLiteral("nie_ma.bmp")));
    // The bitmap's background colour (bottom-left pixel) is transparent.
    QCOMPARE(qAlpha(r.Obraz(QStringLiteral("godlo.bmp"))->pixel(0, 0)), 0);
    QCOMPARE(qAlpha(r.Obraz(QStringLiteral("godlo.bmp"))->pixel(16, 16)), 255);
    const QImage *przed = r.Obraz(QStringLiteral("godlo.bmp"));
    const qint64 klucz = przed->cacheKey();
    m_widok->WybierzStrone(1);
    m_widok->WybierzStrone(0);
    Maluj();
    QCOMPARE(r.Obraz(QStringLiteral("godlo.bmp"))->cacheKey(), klucz);
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Obraz, BrakObrazu).isEmpty());
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Godlo).size(), 1);
}

// An image is read as the format its extension names; a file whose extension
// does not describe it (a bitmap named .png, a PNG named .bmp) is recognised
// by its contents, printed and screen-only alike.
void TestDrukWidok::obrazRozpoznanyPoTresci()
{
    QTemporaryDir katalog;
    const QString zrodlo = SrodowiskoTestowe::plikTestowy(QStringLiteral("widok"));
    QVERIFY(QFile::copy(zrodlo + QStringLiteral("/godlo.bmp"), katalog.filePath(QStringLiteral("gilosz.png"))));
    QVERIFY(QFile::copy(zrodlo + QStringLiteral("/gilosz.png"), katalog.filePath(QStringLiteral("godlo.bmp"))));
    m_widok->UstawKatalog(katalog.path());
    TRysownik &r = m_widok->Rysownik();
    QCOMPARE(r.LiczbaObrazow(), 2);
    r.PokazGilosz = true;
    Maluj();
    QVERIFY(r.Obraz(QStringLiteral("godlo.bmp")));
    QVERIFY(r.Obraz(QStringLiteral("gilosz.png")));
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Godlo).size(), 1);
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Gilosz).size(), 1);
}

// The pattern shown on screen only is read when first drawn; when its
// header is sound but the rest is damaged, its field draws nothing.
void TestDrukWidok::uszkodzonyObrazEkranuNieRysowany()
{
    QTemporaryDir katalog;
    const QString zrodlo = SrodowiskoTestowe::plikTestowy(QStringLiteral("widok"));
    for (const QString &plik : {QStringLiteral("godlo.bmp"), QStringLiteral("gilosz.png")})
        QVERIFY(QFile::copy(zrodlo + u'/' + plik, katalog.filePath(plik)));
    QFile gilosz(katalog.filePath(QStringLiteral("gilosz.png")));
    QVERIFY(gilosz.open(QIODevice::ReadWrite) && gilosz.resize(64));
    gilosz.close();
    m_widok->UstawKatalog(katalog.path());
    TRysownik &r = m_widok->Rysownik();
    QCOMPARE(r.LiczbaObrazow(), 2);
    r.PokazGilosz = true;
    Maluj();
    QVERIFY(!r.Obraz(QStringLiteral("gilosz.png")));
    QCOMPARE(m_rejestr.Wybierz(TElementRysunku::Obraz, Godlo).size(), 1);
    QVERIFY(m_rejestr.Wybierz(TElementRysunku::Obraz, 0).isEmpty());
}

void TestDrukWidok::kursorIProwadnice()
{
    m_widok->UlozEkran();
    const TProstokat r = *m_widok->ProstokatPolaNaEkranie(Klasa);
    Przesun(m_widok.get(), QPoint(r.Lewo + 5, r.Dol)); // bottom edge included
    QCOMPARE(m_widok->PolePodKursorem(), int(Klasa));
    Maluj();
    const auto prowadnice = m_rejestr.Wybierz(TElementRysunku::Prowadnice);
    QCOMPARE(prowadnice.size(), 1);
    QCOMPARE(prowadnice[0].prostokat, r);
    QCOMPARE(m_widok->ProstokatPola(), r);

    // A fixed text reacts only with Kontur.
    const TProstokat t = *m_widok->ProstokatPolaNaEkranie(Tytul);
    Przesun(m_widok.get(), QPoint(t.Lewo + 3, t.Gora + 3));
    QCOMPARE(m_widok->PolePodKursorem(), -1);
    m_widok->UstawKontur(true);
    Przesun(m_widok.get(), QPoint(t.Lewo + 4, t.Gora + 3));
    QCOMPARE(m_widok->PolePodKursorem(), int(Tytul));

    // Locking clears it and keeps it clear.
    m_widok->Zablokuj(true);
    QCOMPARE(m_widok->PolePodKursorem(), -1);
    Przesun(m_widok.get(), QPoint(r.Lewo + 6, r.Dol - 1));
    QCOMPARE(m_widok->PolePodKursorem(), -1);
}

void TestDrukWidok::geometriaWydrukuPdf()
{
    // A PDF page has no printable offsets: the sheet's corner is the page's.
    QTemporaryDir katalog;
    QPdfWriter pdf(katalog.filePath(QStringLiteral("arkusz.pdf")));
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_wartosci.Wartosci.insert(QStringLiteral("imie"), QStringLiteral("Anna"));
    TRejestrRysowania rejestr;
    {
        QPainter malarz(&pdf);
        QVERIFY(m_widok->RysujWydruk(malarz, pdf.pageLayout(), pdf.resolution(), 0, true, &rejestr) == false);
    }
    const double s = 600 / 254.0;
    const auto pole = rejestr.Wybierz(TElementRysunku::Pole, Imie).value(0);
    QCOMPARE(pole.prostokat.Lewo, NaUrzadzenie(300, s));
    QCOMPARE(pole.prostokat.Dol, NaUrzadzenie(800, s));
    const auto tekst = rejestr.Wybierz(TElementRysunku::Tekst, Imie).value(0);
    QCOMPARE(tekst.y, NaUrzadzenie(800, s) - NaUrzadzenie(15, s)); // "pod": raised by Odstep
    QVERIFY(QFileInfo(katalog.filePath(QStringLiteral("arkusz.pdf"))).size() > 1000);

    // With margins, the painter's origin is the printable area: fields keep
    // their place on the paper.
    QPdfWriter zMarginesem(katalog.filePath(QStringLiteral("margines.pdf")));
    zMarginesem.setResolution(600);
    zMarginesem.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 20, 10, 10), QPageLayout::Millimeter));
    TRejestrRysowania rejestr2;
    {
        QPainter malarz(&zMarginesem);
        m_widok->RysujWydruk(malarz, zMarginesem.pageLayout(), zMarginesem.resolution(), 0, true, &rejestr2);
    }
    const QPageLayout uklad = zMarginesem.pageLayout();
    const QPoint margines = uklad.paintRectPixels(600).topLeft() - uklad.fullRectPixels(600).topLeft();
    QVERIFY(qAbs(margines.x() - 100 * s) < 5 && qAbs(margines.y() - 200 * s) < 5);
    const auto pole2 = rejestr2.Wybierz(TElementRysunku::Pole, Imie).value(0);
    QCOMPARE(pole2.prostokat.Lewo, NaUrzadzenie(300, s) - margines.x());
    QCOMPARE(pole2.prostokat.Dol, NaUrzadzenie(800, s) - margines.y());
}

void TestDrukWidok::parametryDrukarki()
{
    // The printer call: printable pixels per 0.1 mm, origin at minus the
    // physical offsets; without printable millimetres the physical size over
    // the sheet (times the horizontal divisor) is used.
    const QSize a4(2100, 2970);
    TParametryRysowania p =
        ParametryUrzadzenia(a4, 0, true, 4760, 6814, -1, 2, 4960, 7016, 100, 101, 2015, 2885);
    QCOMPARE(p.ProstokatStrony, (TProstokat{0, 0, 4760, 6814}));
    QCOMPARE(p.SkalaX, 4760.0 / 2015);
    QCOMPARE(p.SkalaY, 6814.0 / 2885);
    QCOMPARE(p.Poczatek, QPoint(-100, -101));
    p = ParametryUrzadzenia(a4, 0, true, 4760, 6814, -1, 2, 4960, 7016, 100, 101, 0, 2885);
    QCOMPARE(p.SkalaX, 4960.0 / 4200);
    QCOMPARE(p.SkalaY, 7016.0 / 2970);

    // DrugaPolowa shifts every field right by half the page width on paper.
    QImage obraz(1000, 700, QImage::Format_ARGB32);
    QPainter malarz(&obraz);
    TRejestrRysowania lewa, prawa;
    m_widok->Rysuj(&malarz, 0, true, 1000, 700, -1, 1, 1000, 700, 0, 0, 2100, 2970, &lewa);
    m_widok->UstawDrugaPolowa(true);
    m_widok->Rysuj(&malarz, 0, true, 1000, 700, -1, 1, 1000, 700, 0, 0, 2100, 2970, &prawa);
    QCOMPARE(prawa.Wybierz(TElementRysunku::Pole, Tytul).value(0).prostokat.Lewo,
             lewa.Wybierz(TElementRysunku::Pole, Tytul).value(0).prostokat.Lewo + 500);
}

void TestDrukWidok::awariaPolaNieZatrzymujeInnych()
{
    m_wartosci.Awaria = QStringLiteral("imie");
    m_wartosci.Wartosci.insert(QStringLiteral("nazwisko"), QStringLiteral("Kowalski"));
    m_wartosci.Wartosci.insert(QStringLiteral("uwagi"), QStringLiteral("Bardzo dobrze."));
    Maluj();
    const QSet<int> pola = NarysowanePola(m_rejestr);
    QVERIFY(!pola.contains(Imie));
    QVERIFY(pola.contains(Nazwisko));
    QVERIFY(pola.contains(Uwagi));
    QVERIFY(pola.contains(PasekPole));
    // The field without a format draws nothing and stops nothing.
    QVERIFY(!pola.contains(BezFormatu));
    QVERIFY(pola.contains(Zachowanie));
}

void TestDrukWidok::polozenieZDostawcyPozycji()
{
    // Fields are placed where the position provider says: a sheet offset
    // of 1 cm right and 5 mm up moves every field, on screen and on paper.
    m_widok->UlozEkran();
    const TProstokat przed = *m_widok->ProstokatPolaNaEkranie(Tytul);
    m_widok->DostawcaPozycji()->UstawOffsetBiezacejStrony(QPoint(100, -50));
    m_widok->UlozEkran();
    const double s = 96 / 254.0;
    const TProstokat po = *m_widok->ProstokatPolaNaEkranie(Tytul);
    QCOMPARE(przed.Lewo, m_widok->ProstokatStrony().Lewo + NaUrzadzenie(100, s));
    QCOMPARE(po.Lewo, m_widok->ProstokatStrony().Lewo + NaUrzadzenie(200, s));
    QCOMPARE(po.Dol, m_widok->ProstokatStrony().Gora + NaUrzadzenie(600 - 50, s));
    TRejestrRysowania druk;
    QImage strona(1654, 2339, QImage::Format_ARGB32);
    QPainter malarz(&strona);
    m_widok->Rysuj(&malarz, 0, true, 1654, 2339, -1, 1, 1654, 2339, 0, 0, 2100, 2970, &druk);
    QCOMPARE(druk.Wybierz(TElementRysunku::Pole, Tytul).value(0).prostokat.Lewo,
             NaUrzadzenie(200, 1654 / 2100.0));
}

void TestDrukWidok::ukladyNieSaLiczoneOdNowa()
{
    m_wartosci.Wartosci.insert(
        QStringLiteral("uwagi"),
        QStringLiteral("Uczeń wykazuje duże zainteresowanie naukami przyrodniczymi, chętnie uczestniczy w "
                       "konkursach przedmiotowych i pomaga kolegom w nauce. Wzorowo wypełnia obowiązki."));
    Maluj();
    const QList<TElementRysunku> przy100 = m_rejestr.Wybierz(TElementRysunku::Tekst, Uwagi);
    const qint64 przed = TMultilinia::LiczbaUlozen();
    m_widok->UstawZoom(200);
    Maluj();
    const QList<TElementRysunku> przy200 = m_rejestr.Wybierz(TElementRysunku::Tekst, Uwagi);
    m_widok->UstawZoom(75);
    Maluj();
    QCOMPARE(TMultilinia::LiczbaUlozen(), przed);
    QCOMPARE(przy100.size(), przy200.size());
    QVERIFY(przy100.size() >= 2);
    for (int i = 0; i < przy100.size(); ++i)
        QCOMPARE(przy100[i].tekst, przy200[i].tekst);

    // Discarding the layouts lays each of the two multi-line fields out again once.
    m_widok->ZresetujUklady();
    Maluj();
    Maluj();
    QCOMPARE(TMultilinia::LiczbaUlozen(), przed + 2);
}

void TestDrukWidok::bezSzablonuTylkoTlo()
{
    m_widok->UstawWzor(nullptr);
    const QImage obraz = Maluj();
    QVERIFY(m_rejestr.Elementy.isEmpty());
    QCOMPARE(obraz.pixelColor(500, 500), QColor(166, 202, 240));
    // Binding a template shows nothing until a sheet is chosen.
    m_widok->UstawWzor(m_plik.Korzen());
    Maluj();
    QVERIFY(m_rejestr.Elementy.isEmpty());
    QCOMPARE(m_widok->IndeksStrony(), -1);
}

QTEST_MAIN(TestDrukWidok)
#include "test_druk_widok.moc"
