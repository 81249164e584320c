// The page stream outside the engine: a print file reopens page for page and
// a foreign, newer or damaged one is refused with its message; a PDF holds
// the same texts at the same places as the stream; texts drawn glyph by
// glyph match Qt's layout and clip only what leaves their box; a printer that
// cannot make copies gets the pages once per copy; page ranges and file names
// of the set-up window.

#include "dane_raportow.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/silnik_raportow.h"
#include "reports/ustawienia_wydruku.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace
{

// A word of `pdftotext -bbox`: page (from 1) and box in points.
struct TSlowoPdf {
    // Counted from 1 by the `<page` tags seen so far; a word before the first tag would get 0.
    int strona = 0;
    // Built from the xMin/yMin and xMax/yMax corners that pdftotext reports, in points.
    QRectF pole;
    QString tekst;
};

// Runs pdftotext with -bbox to standard output and walks its XHTML with one regular expression: a
// `<page ` match moves the page counter on, a word match adds a word. It waits without a time
// limit; if the tool writes nothing the list comes back empty.
QList<TSlowoPdf> SlowaPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Static so it is compiled once; captures 1 to 4 are the coordinates (digits and dots only, so
    // a negative one would not match) and capture 5 is the word up to the next `<`.
    static const QRegularExpression strona(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<TSlowoPdf> slowa;
    int numer = 0;
    for (auto it = strona.globalMatch(html); it.hasNext();) {
        const auto d = it.next();
        if (d.captured(0).startsWith(QStringLiteral("<page"))) {
            ++numer;
            continue;
        }
        QString t = d.captured(5);
        // Only &amp; is turned back; any other entity stays in the word as written.
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        slowa.append({numer,
                      QRectF(QPointF(d.captured(1).toDouble(), d.captured(2).toDouble()),
                             QPointF(d.captured(3).toDouble(), d.captured(4).toDouble())),
                      t});
    }
    return slowa;
}

// Reads the "Pages:" line of pdfinfo; with no such line the capture is empty and toInt gives 0.
int StronyPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(-1);
    static const QRegularExpression strony(QStringLiteral("Pages:\\s+(\\d+)"));
    return strony.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// 0.1 mm in points.
double Punkty(double v)
{
    // 254 tenths of a millimetre make an inch of 72 points, so 100 (1 cm) gives about 28.35
    // points.
    return v / 254.0 * 72.0;
}

} // namespace

// One stream is built in initTestCase and every later test that uses m_strumien only reads or
// prints it; obcinanieTekstu builds a stream of its own.
class TestStrumienStron : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    TProjektRaportow m_projekt;
    // The table behind the RvUczniowie connection; only its address goes to m_projekt, so it must
    // live as long as the project reads from it.
    TTabelaDanych m_dane = ListaUczniow(120, 7);
    TStrumienStron m_strumien; // the list and the form in one job

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips the whole class; it comes first, so m_srodowisko is never
        // created when the tool is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) nie są zainstalowane: uruchom scripts/setup");
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        QVERIFY(m_projekt.Otworz(PlikProby()));
        m_projekt.UstawPolaczenie(QStringLiteral("RvUczniowie"), &m_dane);
        m_projekt.UstawParametr(QStringLiteral("Tytuł listy"), QStringLiteral("Lista klasy 5a"));
        m_projekt.UstawParametr(QStringLiteral("imie"), QStringLiteral("Łucja"));
        m_projekt.UstawParametr(QStringLiteral("przedmiot_1"), QStringLiteral("Język polski i literatura"));
        // Both reports run inside one generator call, so their pages end up in one stream; &&
        // stops at the first report that fails.
        const TWynikZadania w = GenerujStrumien(
            [this](TGenerator &g) {
                return g.Wykonaj(m_projekt, QStringLiteral("ListaUczniow")) &&
                       g.Wykonaj(m_projekt, QStringLiteral("Formularz"));
            },
            m_strumien);
        QVERIFY2(w.Ok, qPrintable(w.Blad));
        // At least four pages are needed because later tests pick pages 2 and 4 and the range 2-3.
        QVERIFY(m_strumien.LiczbaStron() >= 4);
    }

    void zapisIOdczyt()
    {
        const QString plik = m_srodowisko->sciezka(QStringLiteral("wydruk.twd"));
        QString blad;
        // Saves, then opens into a fresh object, so every compared field comes from the file and
        // not from the original.
        QVERIFY2(m_strumien.Zapisz(plik, &blad), qPrintable(blad));
        TStrumienStron odczytany;
        QVERIFY2(odczytany.Otworz(plik, &blad), qPrintable(blad));
        QCOMPARE(odczytany.Tytul, m_strumien.Tytul);
        QCOMPARE(odczytany.Czcionki, m_strumien.Czcionki);
        QCOMPARE(odczytany.LiczbaStron(), m_strumien.LiczbaStron());
        for (int i = 0; i < m_strumien.LiczbaStron(); ++i)
            QVERIFY2(odczytany.Strony[i] == m_strumien.Strony[i],
                     qPrintable(QStringLiteral("strona %1").arg(i + 1)));
        // Both images are converted to ARGB32 before comparing, so a different stored pixel format
        // alone does not fail the check.
        QCOMPARE(odczytany.Obrazy.size(), 1);
        QCOMPARE(odczytany.Obrazy.first().convertToFormat(QImage::Format_ARGB32),
                 m_strumien.Obrazy.first().convertToFormat(QImage::Format_ARGB32));
    }

    // A file that is not a whole print file of this version is refused with
    // its message; the stream in memory stays as it was.
    void plikUszkodzony_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::addColumn<QString>("komunikat");
        const QString uszkodzony = "Plik wydruku „x.twd” jest uszkodzony i nie może zostać otwarty.";
        QTest::newRow("pusty") << "pusty"
                               << "Plik „x.twd” nie jest plikiem wydruku programu Tessora.";
        QTest::newRow("obcy") << "obcy"
                              << "Plik „x.twd” nie jest plikiem wydruku programu Tessora.";
        QTest::newRow("ucięty") << "ucięty" << uszkodzony;
        QTest::newRow("zmieniony bajt") << "bajt" << uszkodzony;
        QTest::newRow("końce wierszy") << "CRLF" << uszkodzony;
        QTest::newRow("nowsza wersja") << "wersja"
                                       << "Plik wydruku „x.twd” został zapisany przez nowszą wersję "
                                          "programu. Zainstaluj nowszą wersję programu "
                                          "Tessora, aby go otworzyć.";
    }
    void plikUszkodzony()
    {
        QFETCH(QString, zmiana);
        QFETCH(QString, komunikat);
        // Each row starts from the valid bytes of the shared stream and spoils them in one way.
        QByteArray dane = m_strumien.DoBajtow();
        if (zmiana == u"pusty")
            dane.clear();
        else if (zmiana == u"obcy")
            dane = QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        else if (zmiana == u"ucięty")
            dane.chop(100);
        else if (zmiana == u"bajt")
            dane[dane.size() / 2] = char(dane[dane.size() / 2] ^ 0x20);
        else if (zmiana == u"CRLF")
            dane.replace("\r\n", "\n");
        else if (zmiana == u"wersja")
            dane[21] = 2; // the version follows the signature, big-endian
        // The preset title shows whether a failed load left the object as it was.
        TStrumienStron s;
        s.Tytul = QStringLiteral("bez zmian");
        QString blad;
        // The path only feeds the message, which names the file alone ("x.twd") without its
        // folder.
        QVERIFY(!s.ZBajtow(dane, QStringLiteral("/tmp/x.twd"), &blad));
        QCOMPARE(blad, komunikat);
        QCOMPARE(s.Tytul, QStringLiteral("bez zmian"));
        QVERIFY(s.Pusty());
    }

    // The PDF holds the stream's texts on the same pages at the same places
    // (left, right and centred boxes, within a tenth of a point).
    void pdfJakStrumien()
    {
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("raport.pdf"));
        QString blad;
        QVERIFY2(ZapiszStrumienPdf(pdf, m_strumien, {}, {}, &blad), qPrintable(blad));
        // The page count must agree first, since words are then matched page by page.
        QCOMPARE(StronyPdf(pdf), m_strumien.LiczbaStron());
        const QList<TSlowoPdf> slowa = SlowaPdf(pdf);

        int sprawdzone = 0;
        for (int i = 0; i < m_strumien.LiczbaStron(); ++i) {
            QStringList slowaStrumienia, slowaStrony;
            // Only unturned texts are split into words for the stream's side of the comparison.
            for (const TElementStrony &e : Teksty(m_strumien.Strony[i]))
                if (e.obrot == 0)
                    slowaStrumienia += e.tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const TSlowoPdf &s : slowa)
                if (s.strona == i + 1 && !s.tekst.isEmpty())
                    slowaStrony.append(s.tekst);
            // The turned heading reads as its own words; compare the rest.
            for (const TElementStrony &e : Teksty(m_strumien.Strony[i]))
                if (e.obrot == 90)
                    for (const QString &w : e.tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        slowaStrony.removeOne(w);
            // Sorting both lists makes the comparison ignore reading order and check the words as
            // a multiset.
            slowaStrumienia.sort();
            slowaStrony.sort();
            QCOMPARE(slowaStrony, slowaStrumienia);

            // Single-word texts: their box in the PDF against the stream's.
            for (const TElementStrony &e : Teksty(m_strumien.Strony[i])) {
                // Only unturned single-word texts are placed; pdftotext would split a text with
                // spaces into several boxes.
                if (e.obrot != 0 || e.tekst.contains(QLatin1Char(' ')))
                    continue;
                const TMiaryCzcionki miary(m_strumien.Czcionki[e.czcionka]);
                double lewo = e.prostokat.left();
                // For a box from 100 to 900 and a text 200 wide, right alignment starts the text
                // at 700 and centring starts it at 400.
                if (e.wyrownanie == TWyrownanie::Prawo)
                    lewo = e.prostokat.right() - miary.Szerokosc(e.tekst);
                else if (e.wyrownanie == TWyrownanie::Srodek)
                    lewo = e.prostokat.center().x() - miary.Szerokosc(e.tekst) / 2;
                // The expected box starts at the element's top and is as tall as the font, all
                // converted from tenths of a millimetre to points.
                const QRectF oczekiwane(Punkty(lewo), Punkty(e.prostokat.top()),
                                        Punkty(miary.Szerokosc(e.tekst)), Punkty(miary.Wysokosc()));
                bool znalezione = false;
                // Any word on that page with the same text within 0.1 point on all four sides
                // counts as found.
                for (const TSlowoPdf &s : slowa)
                    if (s.strona == i + 1 && s.tekst == e.tekst &&
                        qAbs(s.pole.left() - oczekiwane.left()) < 0.1 &&
                        qAbs(s.pole.top() - oczekiwane.top()) < 0.1 &&
                        qAbs(s.pole.right() - oczekiwane.right()) < 0.1 &&
                        qAbs(s.pole.bottom() - oczekiwane.bottom()) < 0.1)
                        znalezione = true;
                QVERIFY2(znalezione,
                         qPrintable(QStringLiteral("„%1” na stronie %2").arg(e.tekst).arg(i + 1)));
                ++sprawdzone;
            }
        }
        // Guards against the position check passing because it hardly ran.
        QVERIFY2(sprawdzone > 240, qPrintable(QString::number(sprawdzone)));
    }

    // Only the chosen pages; a stopped output leaves no file, an existing
    // file as it was.
    void pdfStronyIZatrzymanie()
    {
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("wybrane.pdf"));
        // Pages 2 and 4 only, so the PDF has two pages.
        QVERIFY(ZapiszStrumienPdf(pdf, m_strumien, {2, 4}));
        QCOMPARE(StronyPdf(pdf), 2);
        const QByteArray przed = [&] {
            QFile f(pdf);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // Preset to "?" to show that a stopped output clears the message: stopping is not an
        // error.
        QString blad = QStringLiteral("?");
        // The callback returns false from page 2 on, so the output stops partway and the file
        // written before must stay byte for byte.
        QVERIFY(!ZapiszStrumienPdf(
            pdf, m_strumien, {}, [](int strona) { return strona < 2; }, &blad));
        QVERIFY(blad.isEmpty());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), przed);
        const QString nowy = m_srodowisko->sciezka(QStringLiteral("nowy.pdf"));
        // Stopped at the first call: no file may be created at all.
        QVERIFY(!ZapiszStrumienPdf(nowy, m_strumien, {}, [](int) { return false; }));
        QVERIFY(!QFile::exists(nowy));
    }

    // A printer that cannot make copies (the PDF printer of Qt is one) gets
    // the pages once per copy; collation makes no difference to that.
    void kopieNaDrukarce_data()
    {
        QTest::addColumn<int>("kopie");
        QTest::addColumn<QString>("zakres");
        QTest::addColumn<int>("przebiegi");
        QTest::newRow("jedna") << 1 << "" << 1;
        QTest::newRow("trzy") << 3 << "" << 3;
        QTest::newRow("trzy z zakresu") << 3 << "2-3" << 3;
    }
    void kopieNaDrukarce()
    {
        QFETCH(int, kopie);
        QFETCH(QString, zakres);
        QFETCH(int, przebiegi);
        QPrinter drukarka;
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("drukarka.pdf"));
        drukarka.setOutputFileName(pdf);
        // A precondition of the case: Qt's PDF printer reports no copies of its own, so any
        // repetition comes from DrukujStrumien.
        QVERIFY(!drukarka.supportsMultipleCopies());
        TOpcjeDrukuStrumienia o;
        o.Kopie = kopie;
        // An empty range gives an empty list, which here stands for all pages (see naPrzebieg).
        o.Strony = StronyZakresu(zakres, m_strumien.LiczbaStron());
        QList<int> postep;
        // Records every progress value; returning true lets printing go on.
        const TWynikDrukuStrumienia w = DrukujStrumien(drukarka, m_strumien, o, [&](int s) {
            postep.append(s);
            return true;
        });
        QVERIFY2(w.Ok, qPrintable(w.Blad));
        QCOMPARE(w.Przebiegi, przebiegi);
        // The range 2-3 gives two pages per pass.
        const int naPrzebieg = zakres.isEmpty() ? m_strumien.LiczbaStron() : 2;
        QCOMPARE(w.WyslaneStrony, przebiegi * naPrzebieg);
        QCOMPARE(StronyPdf(pdf), przebiegi * naPrzebieg);
        // The printer's own count stays 1, so the copies are not multiplied a second time.
        QCOMPARE(drukarka.copyCount(), 1);
        QCOMPARE(postep.size(), przebiegi * naPrzebieg);
        // The counter runs on across passes: 3 copies of 2 pages end at 6, not at 2.
        QCOMPARE(postep.last(), przebiegi * naPrzebieg);
    }

    void zakresyStron_data()
    {
        QTest::addColumn<QString>("zakres");
        QTest::addColumn<QList<int>>("strony");
        // Rows cover open ends ("4-" and "-2"), lists with spaces, and a range past the last page
        // that is cut to 5; malformed input yields no pages at all, not part of them.
        QTest::newRow("pusty") << "" << QList<int>{};
        QTest::newRow("jedna") << "3" << QList<int>{3};
        QTest::newRow("przedział") << "2-4" << QList<int>{2, 3, 4};
        QTest::newRow("do końca") << "4-" << QList<int>{4, 5};
        QTest::newRow("od początku") << "-2" << QList<int>{1, 2};
        QTest::newRow("lista") << "1,3-4, 5" << QList<int>{1, 3, 4, 5};
        QTest::newRow("poza stronami") << "1-9999" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("bzdura") << "1--2" << QList<int>{};
        QTest::newRow("sam myślnik") << "-" << QList<int>{};
    }
    void zakresyStron()
    {
        QFETCH(QString, zakres);
        QFETCH(QList<int>, strony);
        QCOMPARE(StronyZakresu(zakres, 5), strony);
    }

    // Texts of the common scripts are measured and drawn glyph by glyph:
    // the same width and the same pixels as Qt's text layout gives them,
    // whatever the face; other texts go through that layout.
    void tekstZnakPoZnaku_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("pogrubiona");
        QTest::addColumn<bool>("pochylona");
        QTest::addColumn<bool>("podkreslona");
        QTest::newRow("polskie litery, fi, fl") << "Zażółć gęślą jaźń, ŹRÓDŁO 1234 fizyka, wafle" << false << false << false;
        QTest::newRow("cudzysłowy, półpauza") << "„Pan Tadeusz” – 1834 r.…" << false << false << false;
        QTest::newRow("pogrubiona") << "Świadectwo ukończenia" << true << false << false;
        QTest::newRow("pochyła") << "Wyróżnienie: AV Ty" << false << true << false;
        QTest::newRow("podkreślona") << "Łódź, 21 czerwca" << false << false << true;
        QTest::newRow("poza zestawem") << "Suma → ∑ 漢字" << false << false << false;
    }
    void tekstZnakPoZnaku()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, pogrubiona);
        QFETCH(bool, pochylona);
        QFETCH(bool, podkreslona);
        const TMiaryCzcionki miary({QStringLiteral("Liberation Sans"), 11, pogrubiona, pochylona, podkreslona});
        // Qt's advance, scaled by 1/10, is the reference; Szerokosc must agree within 0.01.
        const double wzorzec = QFontMetricsF(miary.Czcionka()).horizontalAdvance(tekst) / 10;
        QVERIFY2(qAbs(miary.Szerokosc(tekst) - wzorzec) < 1e-2,
                 qPrintable(QStringLiteral("%1 zamiast %2").arg(miary.Szerokosc(tekst)).arg(wzorzec)));
        // As the preview at 150 % draws it: 0.01 mm per unit, scaled.
        auto obraz = [&](bool qt) {
            QImage i(900, 80, QImage::Format_RGB32);
            i.fill(Qt::white);
            QPainter m(&i);
            // The start point (100, 800) lands at pixel (6, 48).
            m.scale(0.06, 0.06);
            m.setFont(miary.Czcionka());
            if (qt)
                m.drawText(QPointF(100, 800), tekst);
            else
                miary.Rysuj(m, QPointF(100, 800), tekst);
            return i;
        };
        // The two images must be identical pixel for pixel, not just close.
        QCOMPARE(obraz(false), obraz(true));
    }

    // A text clipped to its box is cut where it reaches beyond the box and
    // drawn whole where it fits.
    void obcinanieTekstu()
    {
        TStrumienStron strumien;
        strumien.Czcionki.append({QStringLiteral("Liberation Sans"), 12});
        TElementStrony miesci;
        // The box ends at 900 units, pixel 450 at scale 0.5; the long text's box moved to top 300
        // covers pixel rows 150 to 190, which is where zaPolem starts at x 451 and runs to the
        // image's right edge.
        miesci.prostokat = QRectF(100, 100, 800, 80);
        miesci.tekst = QStringLiteral("Krótki");
        TElementStrony wystaje = miesci;
        wystaje.prostokat.moveTop(300);
        wystaje.tekst = QStringLiteral("Bardzo długie nazwisko, które nie mieści się w polu");
        auto obraz = [&](bool obcinaj) {
            miesci.obcinaj = wystaje.obcinaj = obcinaj;
            // The page is rebuilt on each call so both elements carry the current clip flag.
            strumien.Strony = {{QSize(2100, 600), {miesci, wystaje}}};
            QImage i(1050, 300, QImage::Format_RGB32);
            i.fill(Qt::white);
            QPainter m(&i);
            RysujStrone(m, strumien, 0, QPointF(0, 0), 0.5, 0.5);
            return i;
        };
        const QImage obciete = obraz(true);
        const QImage cale = obraz(false);
        // Ink beyond the long text's box only without the clip.
        auto atrament = [](const QImage &i, const QRect &r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(i.pixel(x, y)) < 200)
                        return true;
            return false;
        };
        const QRect zaPolem(451, 150, 599, 40);
        QVERIFY(atrament(cale, zaPolem));
        QVERIFY(!atrament(obciete, zaPolem));
        // Rows 0 to 99 hold only the short text (units 100 to 180, pixels 50 to 90), which must be
        // drawn the same with or without the clip.
        QCOMPARE(obciete.copy(0, 0, 1050, 100), cale.copy(0, 0, 1050, 100));
    }

    void nazwyPlikow_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("wynik");
        // An extension is added only when the name has none: a dot in the file name counts as one
        // (.v2 stays), a dot in a folder does not; spaces are trimmed and a blank name gives an
        // empty result.
        QTest::newRow("bez rozszerzenia") << "/tmp/wydruk" << int(FormatWydruku) << "/tmp/wydruk.twd";
        QTest::newRow("PDF") << "/tmp/wydruk" << int(FormatPdf) << "/tmp/wydruk.pdf";
        QTest::newRow("z kropką") << "/tmp/wydruk.v2" << int(FormatPdf) << "/tmp/wydruk.v2";
        QTest::newRow("kropka w folderze")
            << "/home/jan.kowalski/wydruk" << int(FormatPdf) << "/home/jan.kowalski/wydruk.pdf";
        QTest::newRow("spacje") << "  /tmp/a  " << int(FormatWydruku) << "/tmp/a.twd";
        QTest::newRow("pusta") << "   " << int(FormatPdf) << "";
    }
    void nazwyPlikow()
    {
        QFETCH(QString, nazwa);
        QFETCH(int, format);
        QFETCH(QString, wynik);
        QCOMPARE(NazwaPlikuWydruku(nazwa, format), wynik);
    }
};

QTEST_MAIN(TestStrumienStron)
#include "test_strumien_stron.moc"
