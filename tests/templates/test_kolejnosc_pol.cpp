#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/kolejnosc_pol.h"

#include <QtTest>

namespace
{

TDokDokument Model(const QString &plik)
{
    const TPlikWzoru wzor = WczytajPlikWzoru(SrodowiskoTestowe::plikTestowy("wzory"), plik);
    return TDokDokument(wzor.Korzen());
}

} // namespace

class TestKolejnoscPol : public QObject
{
    Q_OBJECT

private slots:
    void kolejnosc_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<int>("strona");
        QTest::addColumn<TIntArray>("oczekiwana");
        // Entries (1 above 2 although 2 lies further left), then fields with a
        // format (5 and 6 on one bottom line, by x), then grades wherever
        // they lie; images, frames and fixed texts without a format are left out.
        QTest::newRow("arkusz A4") << "kolejnosc.xml" << 0 << TIntArray{1, 2, 8, 6, 5, 7, 0, 11};
        QTest::newRow("nic do odwiedzenia") << "kolejnosc.xml" << 1 << TIntArray{};
        QTest::newRow("jedno pole") << "kolejnosc.xml" << 2 << TIntArray{1};
        // Left half (x < 2100) first, each half with its own three lists.
        QTest::newRow("skladanka") << "skladanka.xml" << 0 << TIntArray{1, 4, 2, 0, 3, 5};
        QTest::newRow("pusta skladanka") << "skladanka.xml" << 1 << TIntArray{};
    }

    void kolejnosc()
    {
        QFETCH(QString, plik);
        QFETCH(int, strona);
        QFETCH(TIntArray, oczekiwana);
        const TDokDokument d = Model(plik);
        TKolejnoscPol k;
        k.Zbuduj(&d);
        QCOMPARE(k.LiczbaStron(), d.LiczbaStron());
        QCOMPARE(k.Kolejnosc().at(strona), oczekiwana);
    }

    void nastepne_data()
    {
        QTest::addColumn<int>("strona");
        QTest::addColumn<int>("pole");
        QTest::addColumn<int>("krok");
        QTest::addColumn<int>("wynik");
        QTest::newRow("krok naprzod") << 0 << 1 << 1 << 2;
        QTest::newRow("krok wstecz") << 0 << 8 << -1 << 2;
        QTest::newRow("z ostatniego na pierwsze") << 0 << 11 << 1 << 1;
        QTest::newRow("z pierwszego na ostatnie") << 0 << 1 << -1 << 11;
        QTest::newRow("krok zero") << 0 << 5 << 0 << 5;
        QTest::newRow("krok dluzszy niz arkusz") << 0 << 1 << 17 << 2;
        QTest::newRow("daleko wstecz") << 0 << 1 << -17 << 11;
        QTest::newRow("pole spoza kolejnosci") << 0 << 3 << 1 << 1;
        QTest::newRow("pusta dziura") << 0 << 9 << -1 << 1;
        QTest::newRow("arkusz bez pol: naprzod") << 1 << 0 << 1 << 0;
        QTest::newRow("arkusz bez pol: wstecz") << 1 << 2 << -1 << 0;
        QTest::newRow("jedyne pole") << 2 << 1 << 1 << 1;
        QTest::newRow("arkusz poza dokumentem") << 3 << 1 << 1 << 0;
        QTest::newRow("arkusz ujemny") << -1 << 1 << 1 << 0;
    }

    void nastepne()
    {
        QFETCH(int, strona);
        QFETCH(int, pole);
        QFETCH(int, krok);
        QFETCH(int, wynik);
        const TDokDokument d = Model("kolejnosc.xml");
        TKolejnoscPol k;
        k.Zbuduj(&d);
        QCOMPARE(k.Nastepne(strona, pole, krok), wynik);
    }

    // A model built in the place of a freed one is a new template: the order
    // is rebuilt although the address is the same.
    void nowyModelPodTymSamymAdresem()
    {
        std::optional<TDokDokument> model;
        model.emplace(Model("kolejnosc.xml"));
        TKolejnoscPol k;
        k.Zbuduj(&*model);
        QCOMPARE(k.LiczbaStron(), 3);
        const TDokDokument *adres = &*model;
        model.emplace(Model("skladanka.xml"));
        QCOMPARE(&*model, adres);
        k.Zbuduj(&*model);
        QCOMPARE(k.LiczbaStron(), 2);
        QCOMPARE(k.Kolejnosc().at(0), (TIntArray{1, 4, 2, 0, 3, 5}));

        k.Zbuduj(nullptr);
        QCOMPARE(k.LiczbaStron(), 0);
        QVERIFY(!k.Dokument());
        QCOMPARE(k.Nastepne(0, 1, 1), 0);
    }
};

QTEST_GUILESS_MAIN(TestKolejnoscPol)
#include "test_kolejnosc_pol.moc"
