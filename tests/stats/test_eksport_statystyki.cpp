// Statistics tables written to files: the CSV bytes (quotes doubled, the
// separator of the setting, CR LF, Windows-1250 letters), the workbook read
// back from its zip container (cells, number formats, the sheet's name), the
// rule by which a file's name decides its content, a write that fails, and
// every table of the sample class in every format from the command line.

#include "common/helper.h"
#include "common/wiersz_polecen.h"
#include "common/zmienne_konf.h"
#include "klasa_statystyki.h"
#include "pliki_wynikowe.h"
#include "srodowisko_testowe.h"
#include "stats/eksport_statystyki.h"
#include "stats/statystyki_wsadowo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QStringDecoder>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

TTabela Tabela(const QList<QStringList> &teksty)
{
    TTabela t;
    for (const QStringList &w : teksty) {
        QList<TKomorka> wiersz;
        for (const QString &k : w)
            wiersz.append(TKomorka{k});
        t.DodajWiersz(wiersz);
    }
    return t;
}

QByteArray Tresc(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `tessora --statystyki ...` with the arguments; -1 when they do not parse.
int Uruchom(const QStringList &argumenty)
{
    QCommandLineParser parser;
    DodajOpcjeStatystyk(parser);
    parser.addPositionalArgument(QStringLiteral("plik"), QString());
    if (!parser.parse(QStringList{QStringLiteral("tessora")} + argumenty))
        return -1;
    return Statystyki(parser);
}

// The rows of a CSV file with the separator ";" and cells without quotes
// inside, as the statistics write them.
QList<QStringList> WierszeCsv(const QString &sciezka)
{
    QStringDecoder dekoder("windows-1250");
    const QString tekst = dekoder(Tresc(sciezka));
    QList<QStringList> wiersze;
    for (QString linia : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        linia.chop(1);
        wiersze.append(linia.mid(1).split(QStringLiteral("\";\"")));
    }
    return wiersze;
}

} // namespace

class TestEksportStatystyki : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        InicjujHelper();
        UstawObslugeOkienek(
            [](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
        PrzywrocDomyslne();
        klasa_statystyki::UstawAnalize();
    }

    // The name decides the content; no name leads to a file of the other kind.
    void plikEksportu_data()
    {
        QTest::addColumn<QString>("wybrany");
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<bool>("csv");
        QTest::newRow("csv") << "/x/a.csv"
                             << "/x/a.csv" << true;
        QTest::newRow("CSV wielkimi literami") << "/x/a.CSV"
                                               << "/x/a.CSV" << true;
        QTest::newRow("xlsx") << "/x/a.xlsx"
                              << "/x/a.xlsx" << false;
        QTest::newRow("Xlsx") << "/x/a.Xlsx"
                              << "/x/a.Xlsx" << false;
        QTest::newRow("stary skoroszyt xls") << "/x/a.xls"
                                             << "/x/a.xls.xlsx" << false;
        QTest::newRow("bez rozszerzenia") << "/x/a"
                                          << "/x/a.xlsx" << false;
        QTest::newRow("kropka w folderze") << "/x/dane.csv/a"
                                           << "/x/dane.csv/a.xlsx" << false;
        QTest::newRow("csv w środku nazwy") << "/x/a.csv.txt"
                                            << "/x/a.csv.txt.xlsx" << false;
    }
    void plikEksportu()
    {
        QFETCH(QString, wybrany);
        const TPlikEksportu p = PlikEksportu(wybrany);
        QTEST(p.Sciezka, "sciezka");
        QTEST(p.Format == TFormatEksportu::Csv, "csv");
    }

    void csv_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QByteArray>("bajty");
        // "Mówi ""tak""" and "Łódź żółw" in Windows-1250.
        const QByteArray mowi = "\"M\xf3wi \"\"tak\"\"\"";
        const QByteArray lodz = "\"\xa3\xf3"
                                "d\x9f \xbf\xf3\xb3w\"";
        auto bajty = [&](const QByteArray &sep) {
            return "\"\"" + sep + mowi + "\r\n" + lodz + sep + "\"4,50\"\r\n";
        };
        QTest::newRow("średnik") << ";" << "" << bajty(";");
        QTest::newRow("przecinek z ustawienia") << "," << "" << bajty(",");
        QTest::newRow("tabulator") << "\t" << "" << bajty("\t");
        QTest::newRow("tytuł w pierwszej linii") << ";" << "Klasa IV" << "\"Klasa IV\"\r\n" + bajty(";");
    }
    void csv()
    {
        QFETCH(QString, separator);
        QFETCH(QString, tytul);
        SeparatorCsv = separator;
        const QString plik = m_srodowisko.sciezka(QStringLiteral("tabela.csv"));
        QVERIFY(ZapiszCsvTabel(tytul, {{QStringLiteral("Tabela"), Tabela({{"", "Mówi \"tak\""}, {"Łódź żółw", "4,50"}})}},
                               plik));
        QTEST(Tresc(plik), "bajty");
        SeparatorCsv = QStringLiteral(";");
    }

    // The table of students against subjects of the hand-computed class as a
    // workbook, read back with unzip: the sheet named after the table, the
    // title in the first row, the table from the third, the class average
    // below it.
    void skoroszyt()
    {
        TGrupa grupa;
        klasa_statystyki::Wypelnij(grupa);
        TSrednie s(NazwaKlasy(0), true, Uczniowie(grupa.Korzen()), QString());
        s.Oblicz();
        const TTabeleStatystyki tabele = WypelnijTabele(s, SemestrDrugi);
        const QString plik = m_srodowisko.sciezka(QStringLiteral("uczniowie i przedmioty.xlsx"));
        QString blad;
        QVERIFY2(ZapiszSkoroszytTabel(QStringLiteral("Średnie – Klasa IV"),
                                      {{NazwaArkuszaTabeli(TabelaUczniowIPrzedmiotow),
                                        TabelaDoEksportu(tabele, TabelaUczniowIPrzedmiotow)}},
                                      {}, plik, &blad),
                 qPrintable(blad));

        QProcess test;
        test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), plik});
        QVERIFY(test.waitForFinished(-1));
        QCOMPARE(test.exitCode(), 0);
        QVERIFY(ZZipu(plik, QStringLiteral("xl/workbook.xml")).contains("name=\"Uczniowie i przedmioty\""));

        const QMap<QString, TKomorkaArkusza> k = KomorkiSkoroszytu(plik);
        QCOMPARE(k.value("A1"), (TKomorkaArkusza{"Średnie – Klasa IV", false, {}}));
        // The empty heading cell is not written; texts are texts.
        QVERIFY(!k.contains(QStringLiteral("A3")));
        QCOMPARE(k.value("B3"), (TKomorkaArkusza{"religia / etyka", false, {}}));
        QCOMPARE(k.value("G3"), (TKomorkaArkusza{"Średnie uczniów", false, {}}));
        QCOMPARE(k.value("A4"), (TKomorkaArkusza{"Kowalski Jan", false, {}}));
        QCOMPARE(k.value("F5"), (TKomorkaArkusza{"brak ocen", false, {}}));
        QCOMPARE(k.value("A7"), (TKomorkaArkusza{"Średnie przedmiotów", false, {}}));
        // Grades and averages are numbers, shown with the table's decimals.
        QCOMPARE(k.value("B4"), (TKomorkaArkusza{"5", true, "0"}));
        QCOMPARE(k.value("D5"), (TKomorkaArkusza{"4.5", true, "0.00"}));
        QCOMPARE(k.value("G4"), (TKomorkaArkusza{"5.2", true, "0.00"}));
        QCOMPARE(k.value("E7"), (TKomorkaArkusza{"3.5", true, "0.00"}));
        // The class average after an empty row.
        QCOMPARE(k.value("A9"), (TKomorkaArkusza{"Średnia ocen uczniów w grupie:", false, {}}));
        QCOMPARE(k.value("B9"), (TKomorkaArkusza{"4.4", true, "0.00"}));
        QCOMPARE(k.size(), 1 + 5 * 7 - 2 + 2); // the title, the table but A3 and G7, the average
    }

    // A file that is written again replaces the old one and leaves nothing
    // else in the folder; a file that cannot be made says why.
    void zapisIBledy()
    {
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("zapis")));
        QVERIFY(katalog.mkpath(QStringLiteral(".")));
        const TTabela mala = Tabela({{"Przedmioty", "Średnie"}, {"muzyka", "5,00"}});
        const TTabela druga = Tabela({{"Przedmioty", "Średnie"}, {"plastyka", "4,00"}});
        for (const QString &nazwa : {QStringLiteral("t.xlsx"), QStringLiteral("t.csv")}) {
            const QString plik = katalog.filePath(nazwa);
            const bool csv = nazwa.endsWith(u"csv");
            auto zapisz = [&](const TTabela &t, const QString &p, QString *b = nullptr) {
                const QList<TArkuszEksportu> arkusz{{QStringLiteral("Przedmioty"), t}};
                return csv ? ZapiszCsvTabel({}, arkusz, p, b) : ZapiszSkoroszytTabel({}, arkusz, {}, p, b);
            };
            QVERIFY(zapisz(mala, plik));
            QVERIFY(zapisz(druga, plik));
            const QByteArray tresc = csv ? Tresc(plik) : ZZipu(plik, QStringLiteral("xl/sharedStrings.xml"));
            QVERIFY(tresc.contains("plastyka"));
            QVERIFY(!tresc.contains("muzyka"));
            QString blad;
            QVERIFY(!zapisz(mala, katalog.filePath(QStringLiteral("brak/") + nazwa), &blad));
            QVERIFY(!blad.isEmpty());
        }
        QCOMPARE(katalog.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"t.csv", "t.xlsx"}));
    }

    // Each table of the sample class (class VI, the end of the year) in the
    // three formats: the same rows in the CSV file and the workbook, the
    // first column in the printed report.
    void wierszPolecen_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("naglowek"); // the first cell of the heading row
        QTest::addColumn<int>("wiersze");      // rows without the heading
        QTest::newRow("uczniowie") << "uczniowie"
                                   << "Uczniowie" << 25;
        QTest::newRow("przedmioty") << "przedmioty"
                                    << "Przedmioty" << -1;
        QTest::newRow("uczniowie-przedmioty") << "uczniowie-przedmioty"
                                              << "" << 26;
        QTest::newRow("oceny-uczniow") << "oceny-uczniow"
                                       << "" << 25;
        QTest::newRow("oceny-przedmiotow") << "oceny-przedmiotow"
                                           << "" << 6;
    }
    void wierszPolecen()
    {
        QFETCH(QString, tabela);
        QFETCH(int, wiersze);
        const QString klasa = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
        const QString baza = m_srodowisko.sciezka(tabela);
        for (const char *rozszerzenie : {".csv", ".xlsx", ".pdf"})
            QCOMPARE(Uruchom({"--statystyki", baza + QLatin1String(rozszerzenie), "--tabela", tabela, klasa}),
                     WynikGotowe);

        // The title first, then the heading, the rows, an empty row and the
        // class average (for the subjects also their average).
        const QList<QStringList> csv = WierszeCsv(baza + QStringLiteral(".csv"));
        QVERIFY(csv.size() > 4);
        for (const QString &w : {QStringLiteral("Klasa VI"), QStringLiteral("semestr drugi"),
                                 QStringLiteral("rok szkolny 2014/2015")})
            QVERIFY2(csv[0][0].contains(w), qPrintable(csv[0][0]));
        QTEST(csv[1][0], "naglowek");
        const int srednie = tabela == u"przedmioty" ? 2 : 1;
        QCOMPARE(csv[csv.size() - srednie][0], QStringLiteral("Średnia ocen uczniów w grupie:"));
        const int koniec = int(csv.size()) - srednie - 1; // the empty row
        if (wiersze >= 0)
            QCOMPARE(koniec - 2, wiersze);
        const QMap<QString, TKomorkaArkusza> skoroszyt = KomorkiSkoroszytu(baza + QStringLiteral(".xlsx"));
        QCOMPARE(skoroszyt.value(QStringLiteral("A1")).Wartosc, csv[0][0]);
        QStringList kolumnaA, kolumnaACsv;
        for (int w = 2; w < koniec; ++w) {
            kolumnaACsv << csv[w][0];
            kolumnaA << skoroszyt.value(QStringLiteral("A%1").arg(w + 2)).Wartosc;
        }
        QCOMPARE(kolumnaA, kolumnaACsv);
        QCOMPARE(skoroszyt.value(QStringLiteral("B3")).Wartosc, csv[1][1]);

        const QString pdf = TekstPdf(baza + QStringLiteral(".pdf"));
        QVERIFY2(pdf.contains(u"Klasa VI"), qPrintable(pdf));
        QVERIFY2(pdf.contains(csv[2][0]), qPrintable(csv[2][0]));
        QVERIFY2(pdf.contains(QStringLiteral("Średnia ocen uczniów w grupie: ") + csv[csv.size() - srednie][1]),
                 qPrintable(pdf));
    }

    // Options that cannot be carried out give 2, a class file or output that
    // cannot be had 1; neither leaves a file.
    void wierszPolecenBledy_data()
    {
        QTest::addColumn<QStringList>("argumenty"); // before the class file
        QTest::addColumn<QString>("klasa");         // "" the sample class
        QTest::addColumn<int>("kod");
        QTest::newRow("bez tabeli") << QStringList{"--statystyki", "t.csv"} << "" << int(WynikZleOpcje);
        QTest::newRow("nieznana tabela")
            << QStringList{"--statystyki", "t.csv", "--tabela", "oceny"} << "" << int(WynikZleOpcje);
        QTest::newRow("rozszerzenie txt")
            << QStringList{"--statystyki", "t.txt", "--tabela", "uczniowie"} << "" << int(WynikZleOpcje);
        QTest::newRow("semestr 3") << QStringList{"--statystyki", "t.csv",     "--tabela",
                                                  "uczniowie",    "--semestr", "3"}
                                   << "" << int(WynikZleOpcje);
        QTest::newRow("klasa 7") << QStringList{"--statystyki", "t.csv",   "--tabela",
                                                "uczniowie",    "--klasa", "7"}
                                 << "" << int(WynikZleOpcje);
        QTest::newRow("brak pliku klasy")
            << QStringList{"--statystyki", "t.csv", "--tabela", "uczniowie"} << "brak.gpa" << int(WynikBlad);
        QTest::newRow("brak folderu wyniku")
            << QStringList{"--statystyki", "brak/t.pdf", "--tabela", "uczniowie"} << "" << int(WynikBlad);
    }
    void wierszPolecenBledy()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, klasa);
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("bledy_") + QTest::currentDataTag()));
        QVERIFY(katalog.mkpath(QStringLiteral(".")));
        argumenty[1] = katalog.filePath(argumenty[1]);
        argumenty << (klasa.isEmpty() ? ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")
                                      : katalog.filePath(klasa));
        QTEST(Uruchom(argumenty), "kod");
        QVERIFY(katalog.isEmpty());
    }
};

QTEST_MAIN(TestEksportStatystyki)
#include "test_eksport_statystyki.moc"
