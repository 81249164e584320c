// The framework curriculum's subjects of each class: the data file's lines,
// the errors it names, and the subjects written into a class's certificate,
// from the file installed with the program.

#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"

#include <QDir>
#include <QtTest>

class TestPrzedmiotyRamowe : public QObject
{
    Q_OBJECT

    static QList<TZajeciaRamowe> Zainstalowany()
    {
        return WczytajPrzedmiotyRamowe(
            QDir(qEnvironmentVariable("TESSORA_PROGRAM_DIR")).filePath(QStringLiteral("sp_2023_przedmioty.txt")));
    }

private slots:
    void czytanie()
    {
        const QString tekst = QStringLiteral("# komentarz\r\n\r\nIV-VIII\tjęzyk polski \r\n"
                                             "VIII\twiedza o społeczeństwie\n  \nV-VI\tbiologia");
        QCOMPARE(CzytajPrzedmiotyRamowe(tekst),
                 (QList<TZajeciaRamowe>{{QStringLiteral("język polski"), 4, 8},
                                        {QStringLiteral("wiedza o społeczeństwie"), 8, 8},
                                        {QStringLiteral("biologia"), 5, 6}}));
        QVERIFY_THROWS_EXCEPTION(BladWzoru, WczytajPrzedmiotyRamowe(QStringLiteral("/nie/ma/takiego.txt")));
    }

    void bledy_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("wiersz");
        QTest::newRow("bez tabulatora") << "IV-VIII\tmatematyka\nIV-VIII język polski" << "Wiersz 2 ";
        QTest::newRow("bez nazwy") << "IV-VIII\t  " << "Wiersz 1 ";
        QTest::newRow("klasa cyfrą") << "# x\n4-8\tmuzyka" << "Wiersz 2 ";
        QTest::newRow("zakres odwrócony") << "VIII-IV\tmuzyka" << "Wiersz 1 ";
        QTest::newRow("trzy klasy") << "IV-V-VI\tmuzyka" << "Wiersz 1 ";
    }

    // A line that is not "classes<TAB>name" is named by its number; nothing
    // of a damaged plan is used.
    void bledy()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, wiersz);
        try {
            CzytajPrzedmiotyRamowe(tekst);
            QFAIL("bez błędu");
        } catch (const BladWzoru &b) {
            QVERIFY2(b.komunikat().startsWith(wiersz), qPrintable(b.komunikat()));
        }
    }

    void przedmiotyKlasy_data()
    {
        QTest::addColumn<int>("klasa");
        QTest::addColumn<bool>("ukonczenie");
        QTest::addColumn<QStringList>("przedmioty");
        QTest::newRow("IV") << 4 << false
                            << QStringList{"język polski", "język obcy nowożytny", "muzyka",    "plastyka",
                                           "historia",     "przyroda",             "matematyka", "informatyka",
                                           "technika",     "wychowanie fizyczne"};
        QTest::newRow("VII") << 7 << false
                             << QStringList{"język polski", "język obcy nowożytny", "drugi język obcy nowożytny",
                                            "muzyka",       "plastyka",             "historia",
                                            "geografia",    "biologia",             "chemia",
                                            "fizyka",       "matematyka",           "informatyka",
                                            "wychowanie fizyczne"};
        QTest::newRow("VIII, ostatni rok")
            << 8 << false
            << QStringList{"język polski", "język obcy nowożytny", "drugi język obcy nowożytny",
                           "historia",     "wiedza o społeczeństwie", "geografia",
                           "biologia",     "chemia",                  "fizyka",
                           "matematyka",   "informatyka",             "wychowanie fizyczne",
                           "edukacja dla bezpieczeństwa"};
        // The certificate of completion carries the last yearly grade of the
        // subjects that ended earlier too, in the curriculum's order.
        QTest::newRow("VIII, ukończenie")
            << 8 << true
            << QStringList{"język polski", "język obcy nowożytny", "drugi język obcy nowożytny",
                           "muzyka",       "plastyka",             "historia",
                           "wiedza o społeczeństwie", "przyroda", "geografia",
                           "biologia",     "chemia",               "fizyka",
                           "matematyka",   "informatyka",          "technika",
                           "wychowanie fizyczne",     "edukacja dla bezpieczeństwa"};
    }

    void przedmiotyKlasy()
    {
        QFETCH(int, klasa);
        QFETCH(bool, ukonczenie);
        QFETCH(QStringList, przedmioty);
        QCOMPARE(PrzedmiotyKlasy(Zainstalowany(), klasa, ukonczenie), przedmioty);
    }

    void zakonczone()
    {
        QCOMPARE(PrzedmiotyZakonczone(Zainstalowany(), 8),
                 (QStringList{"muzyka", "plastyka", "przyroda", "technika"}));
        QCOMPARE(PrzedmiotyZakonczone(Zainstalowany(), 4), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPrzedmiotyRamowe)
#include "test_przedmioty_ramowe.moc"
