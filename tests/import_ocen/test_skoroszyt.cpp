// Reading a register's export: the same sheet written as .xlsx, .ods and CSV
// (both encodings, both separators) reads back cell for cell, Polish
// letters included; a damaged or foreign file is refused with a Polish
// message; the sizes of rows, columns and unpacked parts stay bounded.

#include "common/helper.h"
#include "eksport_testowy.h"
#include "import_ocen/skoroszyt.h"
#include "srodowisko_testowe.h"

#include <QtTest>

using TCzesci = QList<std::pair<QString, QByteArray>>;

class TestSkoroszyt : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

    const TWiersze m_wiersze = {
        {"Lp", "Nazwisko", "Imię", "PESEL", "J. polski", "Zachowanie"},
        {"1", "Łęcka", "Żaneta", "14211512345", "bardzo dobry", "wz"},
        {"2", "Ślęzak", "Zofia \"Zosia\"", "", "5", "popr"},
        {"3", "Nowak; Kowalska", "Ewa", "14211512346", "", "db"},
    };

    QString Sciezka(const QString &nazwa) { return m_srodowisko.sciezka(nazwa); }

    // An .ods workbook whose one sheet is the XML `tabela` as written.
    static bool ZapiszOdsZTabela(const QString &sciezka, const QByteArray &tabela)
    {
        return ZapiszZip(sciezka, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                   {"content.xml", TrescOds({}).replace("<office:spreadsheet>",
                                                                        "<office:spreadsheet>" + tabela)}});
    }

private slots:
    void initTestCase() { InicjujHelper(); }

    void formaty_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"xlsx", "ods", "csv-1250", "csv-utf8"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void formaty()
    {
        QFETCH(QString, format);
        TWiersze wiersze = m_wiersze;
        if (format == u"csv-utf8")
            wiersze[3][1] = QStringLiteral("Nowak-Kowalska"); // no quotes to hold a separator
        const QString plik = ZapiszEksport(m_srodowisko.katalog(), format, wiersze);
        QVERIFY(!plik.isEmpty());
        QList<TArkusz> arkusze;
        QString blad;
        QVERIFY2(CzytajPlikSkoroszytu(plik, arkusze, blad), qPrintable(blad));
        QCOMPARE(arkusze.size(), 1);
        const TArkusz &a = arkusze[0];
        QVERIFY(!a.Obciety);
        QCOMPARE(a.Wiersze.size(), wiersze.size());
        for (int w = 0; w < wiersze.size(); ++w)
            for (int k = 0; k < wiersze[w].size(); ++k)
                QCOMPARE(a.Komorka(w, k), wiersze[w][k]);
        if (format == u"xlsx" || format == u"ods")
            QCOMPARE(a.Nazwa, QStringLiteral("Oceny"));
    }

    // Several sheets keep their order and names; a number written with a
    // fraction stays one, a whole one loses its ".0".
    void arkuszeILiczby()
    {
        const QString plik = Sciezka(QStringLiteral("dwa.xlsx"));
        QVERIFY(ZapiszXlsx(plik, {{QStringLiteral("Semestr I"), {{"a", "4.5"}}}, {QStringLiteral("Rok"), {{"b"}}}}));
        QList<TArkusz> arkusze;
        QString blad;
        QVERIFY(CzytajPlikSkoroszytu(plik, arkusze, blad));
        QCOMPARE(arkusze.size(), 2);
        QCOMPARE(arkusze[0].Nazwa, QStringLiteral("Semestr I"));
        QCOMPARE(arkusze[0].Komorka(0, 1), QStringLiteral("4.5"));
        QCOMPARE(arkusze[1].Komorka(0, 0), QStringLiteral("b"));
        // Whole numbers as a spreadsheet may store them.
        const QString ods = Sciezka(QStringLiteral("liczby.ods"));
        QVERIFY(ZapiszOdsZTabela(ods, "<table:table table:name=\"A\"><table:table-row>"
                                                    "<table:table-cell office:value-type=\"float\" office:value=\"5.0\">"
                                                    "<text:p>5,00</text:p></table:table-cell>"
                                                    "<table:table-cell office:value-type=\"float\" "
                                                    "office:value=\"1.4211512345E10\"><text:p>1,42E+10</text:p>"
                                                    "</table:table-cell><table:table-cell><text:p>a</text:p>"
                                                    "<text:p>b<text:s text:c=\"2\"/>c</text:p></table:table-cell>"
                                      "</table:table-row></table:table>"));
        QVERIFY2(CzytajPlikSkoroszytu(ods, arkusze, blad), qPrintable(blad));
        QCOMPARE(arkusze[0].Wiersze[0], QStringList({"5", "14211512345", "a\nb  c"}));
    }

    // Damaged and foreign files, and archives that are ZIP but not a
    // workbook of that kind or whose parts are damaged: refused, the
    // message names the file and says what is wrong, in Polish.
    void uszkodzone_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QByteArray>("bajty"); // the file, when it is no archive
        QTest::addColumn<TCzesci>("czesci");   // else the archive's members
        QTest::addColumn<QString>("fragment");
        using C = TCzesci;
        const QByteArray skoroszyt = "<workbook><sheets><sheet name=\"A\" r:id=\"r1\"/></sheets></workbook>";
        const QByteArray relacje = "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/a.xml\"/></Relationships>";
        QTest::newRow("nie ZIP") << "oceny.xlsx" << QByteArray("Nazwisko;Imię\r\n") << C{}
                                 << "nie jest poprawne archiwum ZIP";
        QTest::newRow("pusty") << "oceny.ods" << QByteArray() << C{} << "plik jest pusty";
        QTest::newRow("inny rodzaj") << "oceny.pdf" << QByteArray("%PDF") << C{} << "nieznany rodzaj pliku";
        QTest::newRow("ods jako xlsx") << "a.xlsx" << QByteArray() << C{{"mimetype", "x"}, {"content.xml", "<a/>"}}
                                       << "xl/workbook.xml";
        QTest::newRow("xlsx jako ods") << "a.ods" << QByteArray() << C{{"xl/workbook.xml", skoroszyt}} << "content.xml";
        QTest::newRow("zły XML") << "a.ods" << QByteArray() << C{{"mimetype", "x"}, {"content.xml", "<a><b></a>"}}
                                 << "nie jest poprawnym XML";
        QTest::newRow("tekst dokumentu") << "a.ods" << QByteArray()
                                         << C{{"mimetype", "x"}, {"content.xml", "<d><body><text/></body></d>"}}
                                         << "nie jest arkuszem";
        QTest::newRow("brak tekstu") << "a.xlsx" << QByteArray()
                                     << C{{"xl/workbook.xml", skoroszyt}, {"xl/_rels/workbook.xml.rels", relacje},
                                          {"xl/worksheets/a.xml",
                                           "<worksheet><sheetData><row><c t=\"s\"><v>7</v></c></row></sheetData></worksheet>"}}
                                     << "nieistniejącego tekstu";
        QTest::newRow("encja zewnętrzna")
            << "a.ods" << QByteArray()
            << C{{"mimetype", "x"},
                 {"content.xml", "<!DOCTYPE d [<!ENTITY e SYSTEM \"/etc/passwd\">]><d><body><spreadsheet>&e;"
                                 "</spreadsheet></body></d>"}}
            << "nie jest poprawnym XML";
        QTest::newRow("bez arkuszy") << "a.xlsx" << QByteArray()
                                     << C{{"xl/workbook.xml", "<workbook/>"}, {"xl/_rels/workbook.xml.rels", relacje}}
                                     << "żadnego arkusza";
    }

    void uszkodzone()
    {
        QFETCH(QString, nazwa);
        QFETCH(QByteArray, bajty);
        QFETCH(TCzesci, czesci);
        QFETCH(QString, fragment);
        const QString plik = Sciezka(nazwa);
        QVERIFY(czesci.isEmpty() ? ZapiszBajty(plik, bajty) : ZapiszZip(plik, czesci));
        QList<TArkusz> arkusze;
        QString blad;
        QVERIFY(!CzytajPlikSkoroszytu(plik, arkusze, blad));
        QVERIFY2(blad.contains(fragment) && blad.contains(plik), qPrintable(blad));
        QVERIFY(arkusze.isEmpty());
    }

    // A part that unpacks beyond the limit stops at it; rows and columns
    // beyond the limits are left out and the sheet says so; repeat counts
    // of a million empty rows and cells cost nothing.
    void granice()
    {
        const QString plik = Sciezka(QStringLiteral("bomba.ods"));
        QVERIFY(ZapiszZip(plik, {{"mimetype", "x"}, {"content.xml", QByteArray(MaksRozmiarCzesci + 1, ' ')}}));
        QList<TArkusz> arkusze;
        QString blad;
        QVERIFY(!CzytajPlikSkoroszytu(plik, arkusze, blad));
        QVERIFY2(blad.contains(u"przekracza"), qPrintable(blad));

        const QString duzy = Sciezka(QStringLiteral("duzy.ods"));
        QVERIFY(ZapiszOdsZTabela(duzy, "<table:table table:name=\"A\">"
                                                     "<table:table-row table:number-rows-repeated=\"9223372036854775807\">"
                                                     "<table:table-cell table:number-columns-repeated=\"2000000000\">"
                                                     "<text:p>x</text:p></table:table-cell></table:table-row>"
                                       "</table:table>"));
        QVERIFY2(CzytajPlikSkoroszytu(duzy, arkusze, blad), qPrintable(blad));
        QVERIFY(arkusze[0].Obciety);
        QCOMPARE(arkusze[0].Wiersze.size(), MaksWierszy);
        QCOMPARE(arkusze[0].LiczbaKolumn(), MaksKolumn);

        const QString odleglaKomorka = Sciezka(QStringLiteral("daleko.xlsx"));
        QVERIFY(ZapiszZip(odleglaKomorka,
                          {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"r1\"/></sheets></workbook>"},
                           {"xl/_rels/workbook.xml.rels",
                            "<Relationships><Relationship Id=\"r1\" Target=\"/xl/worksheets/a.xml\"/></Relationships>"},
                           {"xl/worksheets/a.xml", "<x:worksheet><x:sheetData><x:row r=\"1\"><x:c r=\"XFD1\" t=\"inlineStr\">"
                                                   "<x:is><x:t>z</x:t></x:is></x:c><x:c r=\"B1\" t=\"inlineStr\"><x:is>"
                                                   "<x:r><x:t>a</x:t></x:r><x:r><x:t>b</x:t></x:r></x:is></x:c></x:row>"
                                                   "<x:row r=\"1048576\"><x:c r=\"A1048576\"><x:v>1</x:v></x:c></x:row>"
                                                   "</x:sheetData></x:worksheet>"}}));
        QVERIFY2(CzytajPlikSkoroszytu(odleglaKomorka, arkusze, blad), qPrintable(blad));
        QVERIFY(arkusze[0].Obciety);
        QCOMPARE(arkusze[0].Wiersze, QList<QStringList>({{"", "ab"}}));
    }
};

QTEST_GUILESS_MAIN(TestSkoroszyt)
#include "test_skoroszyt.moc"
