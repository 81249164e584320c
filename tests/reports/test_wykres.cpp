// Charts of the report format: the element read from a project, the bars
// laid out to their values (columns and bars, grouped and stacked, the axis
// given or rounded), the texts at their places (values, categories turned
// under narrow columns, the legend of the series that have numbers, names
// from parameters), a chart without data, the failures of a job, and a PDF
// that holds the chart as drawing, not as a picture.

#include "reports/polaczenie_danych.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/silnik_raportow.h"
#include "srodowisko_testowe.h"

#include <QLocale>
#include <QProcess>
#include <QtTest>

namespace
{

// A project with one report whose title band holds the chart `wykres`
// (its attributes and series), 1600 by 1000 at (100, 100) on an A4 page.
QByteArray Projekt(const QString &wykres, const QString &serie = {})
{
    return QStringLiteral(R"(<projekt_raportow wersja="1">
  <czcionka nazwa="Mala" kroj="Arial" rozmiar="8"/>
  <raport nazwa="R"><strona nazwa="S"><region nazwa="Reg" x="100" y="100" szerokosc="1600" wysokosc="2000">
    <pasmo nazwa="B" rodzaj="tytul" wysokosc="1000">
      <wykres nazwa="W" x="0" y="0" szerokosc="1600" wysokosc="1000" czcionka="Mala" %1>%2</wykres>
    </pasmo>
  </region></strona></raport></projekt_raportow>)")
        .arg(wykres, serie)
        .toUtf8();
}

struct TSlupek {
    QRectF Prostokat;
    QColor Kolor;
};

// The filled rectangles of a page (the bars and the legend's squares).
QList<TSlupek> Slupki(const TStronaStrumienia &s)
{
    QList<TSlupek> wynik;
    for (const TElementStrony &e : s.Elementy)
        if (e.rodzaj == TElementStrony::Prostokat && e.wypelnienie.isValid())
            wynik.append({e.prostokat, e.wypelnienie});
    return wynik;
}

QList<TSlupek> WKolorze(const QList<TSlupek> &slupki, const QColor &kolor)
{
    QList<TSlupek> wynik;
    for (const TSlupek &s : slupki)
        if (s.Kolor == kolor)
            wynik.append(s);
    return wynik;
}

QStringList Teksty(const TStronaStrumienia &s)
{
    QStringList t;
    for (const TElementStrony &e : s.Elementy)
        if (e.rodzaj == TElementStrony::Tekst && !e.tekst.isEmpty())
            t << e.tekst;
    return t;
}

const TElementStrony *Tekst(const TStronaStrumienia &s, const QString &tekst)
{
    for (const TElementStrony &e : s.Elementy)
        if (e.rodzaj == TElementStrony::Tekst && e.tekst == tekst)
            return &e;
    return nullptr;
}

const QColor Czerwony(0xd7, 0x30, 0x27);
const QColor Zielony(0x1a, 0x98, 0x50);

} // namespace

class TestWykres : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    TProjektRaportow m_projekt;
    TTabelaDanych m_dane;

    TStronaStrumienia Rysuj(const QString &wykres, const QString &serie = {}, TWynikZadania *wynik = nullptr)
    {
        QString blad;
        if (!m_projekt.Wczytaj(Projekt(wykres, serie), QStringLiteral("proba"), m_srodowisko.katalog(), &blad))
            qWarning("%s", qPrintable(blad));
        TStrumienStron s;
        const TWynikZadania w = GenerujStrumien(ZadanieRaportu(m_projekt, QStringLiteral("R")), s);
        if (wynik)
            *wynik = w;
        return s.Strony.value(0);
    }

    // Three subjects with the counts of two grades and an average.
    void UstawDane(const QList<QStringList> &wiersze = {{"polski", "2", "1", "4,50"},
                                                         {"matematyka", "4", "0", "3,00"},
                                                         {"przyroda", "", "3", "brak ocen"}})
    {
        m_dane.UstawKolumny({{QStringLiteral("Przedmiot"), TTypKolumny::Tekst, 80},
                             {QStringLiteral("Szostki"), TTypKolumny::Tekst, 5},
                             {QStringLiteral("Jedynki"), TTypKolumny::Tekst, 5},
                             {QStringLiteral("Srednia"), TTypKolumny::Tekst, 5}});
        m_dane.UsunWiersze();
        for (const QStringList &w : wiersze)
            m_dane.DodajWiersz(w);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_projekt.UstawPolaczenie(QStringLiteral("Oceny"), &m_dane);
    }
    void init() { UstawDane(); }

    void liczby_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("liczba"); // -1: none
        QTest::newRow("przecinek") << "4,50" << 4.5;
        QTest::newRow("kropka") << " 3.25 " << 3.25;
        QTest::newRow("procent") << "95,3%" << 95.3;
        QTest::newRow("całkowita") << "12" << 12.0;
        QTest::newRow("pusta") << "" << -1.0;
        QTest::newRow("tekst") << "brak ocen" << -1.0;
        QTest::newRow("nie liczba") << "inf" << -1.0;
        QTest::newRow("poza wykresem") << "1e13" << -1.0;
    }
    void liczby()
    {
        QFETCH(QString, tekst);
        QFETCH(double, liczba);
        const std::optional<double> v = LiczbaWykresu(tekst);
        QCOMPARE(v.value_or(-1), liczba);
    }

    // Columns of one series: heights in proportion to the values from the
    // axis's 0, the value over each bar, the category under it; an empty cell
    // draws no bar.
    void kolumny()
    {
        const TStronaStrumienia s = Rysuj(
            QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot" etykiety="true" tytul="Szóstki")"),
            QStringLiteral(R"(<seria pole="Szostki" nazwa="celujące" kolor="#1a9850"/>)"));
        const QList<TSlupek> slupki = WKolorze(Slupki(s), Zielony);
        QCOMPARE(slupki.size(), 2);
        QCOMPARE(slupki[0].Prostokat.bottom(), slupki[1].Prostokat.bottom());
        QVERIFY(qAbs(slupki[1].Prostokat.height() - 2 * slupki[0].Prostokat.height()) < 0.01);
        QVERIFY(slupki[0].Prostokat.left() < slupki[1].Prostokat.left());
        for (const char *t : {"Szóstki", "polski", "matematyka", "przyroda", "2", "4", "0"})
            QVERIFY2(Tekst(s, QString::fromUtf8(t)), t);
        // One series: no legend.
        QVERIFY(!Tekst(s, QStringLiteral("celujące")));
        // The value stands on its bar (the axis has a "4" of its own), the
        // category under the axis.
        const TElementStrony *cztery = nullptr;
        for (const TElementStrony &e : s.Elementy)
            if (e.tekst == u"4" && e.prostokat.center().x() > slupki[1].Prostokat.left() &&
                e.prostokat.center().x() < slupki[1].Prostokat.right())
                cztery = &e;
        QVERIFY(cztery);
        QVERIFY(qAbs(cztery->prostokat.bottom() - slupki[1].Prostokat.top()) < 30);
        QVERIFY(Tekst(s, QStringLiteral("matematyka"))->prostokat.top() > slupki[1].Prostokat.bottom());
        QCOMPARE(Tekst(s, QStringLiteral("matematyka"))->obrot, 0);
    }

    // Stacked bars from left to right: each category's segments follow one
    // another, their lengths in proportion; the axis up to the given end;
    // the legend names both series in their colours.
    void skumulowane()
    {
        const TStronaStrumienia s = Rysuj(
            QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot" poziomy="true" skumulowany="true" do="8")"),
            QStringLiteral(R"(<seria pole="Szostki" nazwa="celujące" kolor="#1a9850"/>
                              <seria pole="Jedynki" nazwa="niedostateczne" kolor="#d73027"/>)"));
        // One legend square each (laid out first), then the bars.
        QCOMPARE(WKolorze(Slupki(s), Zielony).size(), 1 + 2);
        QCOMPARE(WKolorze(Slupki(s), Czerwony).size(), 1 + 2);
        const QList<TSlupek> szostki = WKolorze(Slupki(s), Zielony).mid(1);
        const QList<TSlupek> jedynki = WKolorze(Slupki(s), Czerwony).mid(1);
        // polski 2 + 1: the red segment begins where the green one ends.
        QCOMPARE(jedynki[0].Prostokat.left(), szostki[0].Prostokat.right());
        QVERIFY(qAbs(szostki[0].Prostokat.width() - 2 * jedynki[0].Prostokat.width()) < 0.01);
        // przyroda has only its 3 red: from the axis, as long as matematyka's 4 green times 3/4.
        QCOMPARE(jedynki[1].Prostokat.left(), szostki[0].Prostokat.left());
        QVERIFY(qAbs(jedynki[1].Prostokat.width() * 4 - szostki[1].Prostokat.width() * 3) < 0.01);
        QVERIFY(jedynki[1].Prostokat.top() > szostki[1].Prostokat.top());
        // The axis ends at 8: its numbers up to it, a bar of 4 is half of it.
        QVERIFY(Tekst(s, QStringLiteral("8")));
        QVERIFY(!Tekst(s, QStringLiteral("10")));
        const TElementStrony *osiem = Tekst(s, QStringLiteral("8"));
        const TElementStrony *zero = Tekst(s, QStringLiteral("0"));
        QVERIFY(qAbs((osiem->prostokat.center().x() - zero->prostokat.center().x()) / 2 -
                     szostki[1].Prostokat.width()) < 0.5);
        QVERIFY(Tekst(s, QStringLiteral("celujące")) && Tekst(s, QStringLiteral("niedostateczne")));
    }

    // Without series: every column but the categories' is one, named by the
    // column; a column without a number (the averages' "brak ocen" aside)
    // still counts, one with none at all is left out; a series may take its
    // name from a parameter.
    void serieZKolumn()
    {
        UstawDane({{"polski", "2", "", "4,50"}, {"matematyka", "4", "", "3,00"}});
        TStronaStrumienia s = Rysuj(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot")"));
        QVERIFY(Tekst(s, QStringLiteral("Szostki")) && Tekst(s, QStringLiteral("Srednia")));
        QVERIFY(!Tekst(s, QStringLiteral("Jedynki")));

        m_projekt.UstawParametr(QStringLiteral("Nazwa okresu"), QStringLiteral("semestr drugi"));
        s = Rysuj(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot")"),
                  QStringLiteral(R"(<seria pole="Srednia" parametr="Nazwa okresu"/>
                                    <seria pole="Szostki" nazwa="szóstki"/>)"));
        QVERIFY(Tekst(s, QStringLiteral("semestr drugi")) && Tekst(s, QStringLiteral("szóstki")));
        m_projekt.WyczyscParametry();
    }

    // Names too long for their columns turn by 90 degrees and are cut to the
    // room under the axis.
    void dlugieNazwy()
    {
        QList<QStringList> wiersze;
        for (int i = 1; i <= 12; ++i)
            wiersze.append({QStringLiteral("edukacja dla bezpieczeństwa i zdrowia numer %1").arg(i), "3", "", ""});
        UstawDane(wiersze);
        const TStronaStrumienia s = Rysuj(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot")"),
                                          QStringLiteral(R"(<seria pole="Szostki"/>)"));
        int obrocone = 0;
        for (const TElementStrony &e : s.Elementy)
            if (e.rodzaj == TElementStrony::Tekst && e.obrot == 90) {
                ++obrocone;
                QVERIFY(e.obcinaj);
                QVERIFY(e.prostokat.height() <= 1000 * 0.35 + 0.01);
                QVERIFY(e.tekst.startsWith(u"edukacja dla"));
                QVERIFY(!e.tekst.endsWith(u"numer 1"));
            }
        QCOMPARE(obrocone, 12);
    }

    // No rows, or no numbers: the title and the chart's text for it, no bars.
    void bezDanych()
    {
        UstawDane({});
        TStronaStrumienia s = Rysuj(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot" tytul="Zmiana")"));
        QVERIFY(Slupki(s).isEmpty());
        QCOMPARE(Teksty(s), QStringList({"Zmiana", "Brak danych."}));
        UstawDane({{"polski", "", "", ""}});
        s = Rysuj(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot" brak_danych="Nie ma ocen.")"));
        QCOMPARE(Teksty(s), QStringList({"Nie ma ocen."}));
    }

    // A chart whose connection or column is missing fails the job by name.
    void bledy_data()
    {
        QTest::addColumn<QString>("wykres");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("nazwa"); // in the message
        QTest::newRow("brak połączenia") << R"(polaczenie="Inne" kategorie="Przedmiot")" << "" << "Inne";
        QTest::newRow("brak kolumny kategorii") << R"(polaczenie="Oceny" kategorie="Klasa")" << "" << "Klasa";
        QTest::newRow("brak kolumny serii")
            << R"(polaczenie="Oceny" kategorie="Przedmiot")" << R"(<seria pole="Dwojki"/>)" << "Dwojki";
    }
    void bledy()
    {
        QFETCH(QString, wykres);
        QFETCH(QString, serie);
        TWynikZadania w;
        Rysuj(wykres, serie, &w);
        QVERIFY(!w.Ok);
        QFETCH(QString, nazwa);
        QVERIFY2(w.Blad.contains(nazwa), qPrintable(w.Blad));
    }

    // An element without its connection or categories is left out of the
    // project, as any component that cannot be used.
    void niepelnyElement()
    {
        QVERIFY(m_projekt.Wczytaj(Projekt(QStringLiteral(R"(kategorie="Przedmiot")")), QStringLiteral("proba"),
                                  m_srodowisko.katalog()));
        QVERIFY(m_projekt.ZnajdzPasmo(QStringLiteral("B"))->Komponenty.empty());
        QVERIFY(m_projekt.Wczytaj(Projekt(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot")")),
                                  QStringLiteral("proba"), m_srodowisko.katalog()));
        const TKomponent *w = m_projekt.ZnajdzKomponent(QStringLiteral("W"));
        QVERIFY(w && w->Rodzaj == TRodzajKomponentu::Wykres);
        QVERIFY(w->Wykres.Legenda && !w->Wykres.Poziomy && !w->Wykres.Od && w->Wykres.Serie.isEmpty());
    }

    // In a PDF the chart is drawing and text: its words can be read and no
    // picture is embedded.
    void pdf()
    {
        QVERIFY(m_projekt.Wczytaj(Projekt(QStringLiteral(R"(polaczenie="Oceny" kategorie="Przedmiot" tytul="Szóstki")"),
                                          QStringLiteral(R"(<seria pole="Szostki"/>)")),
                                  QStringLiteral("proba"), m_srodowisko.katalog()));
        const QString plik = m_srodowisko.sciezka(QStringLiteral("wykres.pdf"));
        QString blad;
        QVERIFY2(RaportyDoPdf(plik, ZadanieRaportu(m_projekt, QStringLiteral("R")), &blad), qPrintable(blad));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {plik, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(-1));
        const QString tekst = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char *t : {"Szóstki", "polski", "matematyka", "przyroda"})
            QVERIFY2(tekst.contains(QString::fromUtf8(t)), qPrintable(tekst));
        QProcess obrazy;
        obrazy.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), plik});
        QVERIFY(obrazy.waitForFinished(-1));
        QCOMPARE(obrazy.readAllStandardOutput().count('\n'), 2); // the heading of the list alone
    }
};

QTEST_MAIN(TestWykres)
#include "test_wykres.moc"
