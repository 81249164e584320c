/*
 * Checks the template-set module against a test copy of the sets file and against texts parsed on
 * the spot. It covers set names, sheet categories, the template file chosen for a set, document
 * kind, class and distinction, the grade-sheet report name, and the reading rules: line ends,
 * blank lines, comments, the class and subjects directives, and errors. init clears the global
 * list and loads the fixture before every test, so each test starts from the same four sets. The
 * lookup functions take no list, so tests that parse into a local list assign it to the global one
 * before calling them.
 */
#include "srodowisko_testowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QtTest>

class TestZestawyWzorow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so changes a test makes to the global list (the empty file,
    // the assignments in the parsing tests) never carry into the next one.
    void init()
    {
        ListaZestawowWzorow().Wyczysc();
        WczytajZestawyWzorow(SrodowiskoTestowe::plikTestowy("wzory/sp.txt"));
    }

    void zestawyIKategorie()
    {
        const TListaZestawowWzorow &lista = ListaZestawowWzorow();
        // Names are kept in file order exactly as written: a lone "/" and the spaces around the
        // last name included.
        QCOMPARE(lista.Nazwy(), QStringList({"Zestaw 2009", "/", "Zestaw 2009", " Niepełny zestaw "}));
        QCOMPARE(KategoriaArkuszy(0), QString("Arkusze śródroczne"));
        // Set 1 has an empty category.
        QCOMPARE(KategoriaArkuszy(1), QString());
        QCOMPARE(KategoriaArkuszy(2), QString("Inna kategoria"));
        QCOMPARE(KategoriaArkuszy(3), QString("Kat"));
        // Index 4 is past the end of the four sets and yields an empty string instead of failing.
        QCOMPARE(KategoriaArkuszy(4), QString());
        // Duplicate names are both kept; a lookup by name finds the first.
        QCOMPARE(lista.Indeks("Zestaw 2009"), 0);
        // Lookup is case-sensitive and does not trim, so neither the lower-case form nor the
        // trimmed form of a stored name is found.
        QCOMPARE(lista.Indeks("zestaw 2009"), -1);
        QCOMPARE(lista.Indeks("Niepełny zestaw"), -1);
    }

    // The class column counts from 0 for the set's first class; an expected empty name means there
    // is no template.
    void nazwaPlikuWzoru_data()
    {
        QTest::addColumn<int>("zestaw");
        QTest::addColumn<bool>("nieSwiadectwo");
        QTest::addColumn<int>("klasa");
        QTest::addColumn<bool>("wyroznienie");
        QTest::addColumn<QString>("nazwa");

        // A class line's tokens are read in order: certificate, certificate with distinction,
        // other document, grade-sheet report; the expected names carry the "sp_" prefix.
        QTest::newRow("swiadectwo IV") << 0 << false << 0 << false << "sp_sw4";
        QTest::newRow("z wyroznieniem IV") << 0 << false << 0 << true << "sp_sw4p";
        // For documents other than the certificate the distinction flag makes no difference.
        QTest::newRow("dokumenty IV, wyroznienie bez znaczenia") << 0 << true << 0 << true << "sp_wyw4";
        QTest::newRow("trzy tokeny, drugi /") << 0 << false << 1 << false << "sp_sw5";
        // A "/" token means no entry, so the result is empty and not "sp_/".
        QTest::newRow("/ to brak wpisu") << 0 << false << 1 << true << "";
        QTest::newRow("trzeci token") << 0 << true << 1 << false << "sp_wyw5";
        QTest::newRow("piec tokenow") << 0 << true << 2 << false << "sp_wyw6";
        // Only a lone "/" marks a missing entry; "//" is an ordinary name and gets the prefix.
        QTest::newRow("// to nazwa") << 1 << false << 0 << false << "sp_//";
        QTest::newRow("same /") << 1 << true << 1 << false << "";
        QTest::newRow("brakujacy token") << 1 << true << 2 << false << "";
        QTest::newRow("drugi zestaw o tej samej nazwie") << 2 << false << 2 << true << "sp_d6p";
        // Set 3 has a template for its first class, but asking for its second class gives nothing.
        QTest::newRow("rekord urwany, klasa IV") << 3 << true << 0 << false << "sp_n4w";
        QTest::newRow("rekord urwany, klasa V") << 3 << false << 1 << false << "";
        // Class and set indexes outside their ranges, negative ones included, all give an empty
        // name.
        QTest::newRow("klasa poza zakresem") << 0 << false << 3 << false << "";
        QTest::newRow("klasa ujemna") << 0 << false << -1 << false << "";
        QTest::newRow("zestaw poza lista") << 4 << false << 0 << false << "";
        QTest::newRow("zestaw ujemny") << -1 << true << 0 << false << "";
    }

    void nazwaPlikuWzoru()
    {
        QFETCH(int, zestaw);
        QFETCH(bool, nieSwiadectwo);
        QFETCH(int, klasa);
        QFETCH(bool, wyroznienie);
        QFETCH(QString, nazwa);
        QCOMPARE(NazwaPlikuWzoru(zestaw, nieSwiadectwo, klasa, wyroznienie), nazwa);
    }

    // The report name comes back without the "sp_" prefix that template files get.
    void nazwaRaportuArkusza_data()
    {
        QTest::addColumn<int>("zestaw");
        QTest::addColumn<int>("klasa");
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("bez przedrostka") << 0 << 0 << "ark4";
        QTest::newRow("czwarty z pieciu tokenow") << 0 << 2 << "ark6";
        QTest::newRow("brak czwartego tokenu") << 0 << 1 << "";
        QTest::newRow("/") << 1 << 1 << "";
        // Set 7 lies beyond the four loaded sets.
        QTest::newRow("poza lista") << 7 << 0 << "";
        QTest::newRow("klasa poza zakresem") << 0 << 3 << "";
    }

    void nazwaRaportuArkusza()
    {
        QFETCH(int, zestaw);
        QFETCH(int, klasa);
        QFETCH(QString, nazwa);
        QCOMPARE(NazwaRaportuArkusza(zestaw, klasa), nazwa);
    }

    // A file holding only comments yields zero sets, and every lookup on index 0 then returns
    // empty.
    void plikBezZestawow()
    {
        ListaZestawowWzorow().Wyczysc();
        WczytajZestawyWzorow(SrodowiskoTestowe::plikTestowy("wzory/sp_komentarze.txt"));
        QCOMPARE(ListaZestawowWzorow().Liczba(), 0);
        QCOMPARE(NazwaPlikuWzoru(0, true, 0, false), QString());
        QCOMPARE(NazwaRaportuArkusza(0, 0), QString());
        QCOMPARE(KategoriaArkuszy(0), QString());
    }

    // A missing file throws BladWzoru with the file name in its message, and the four sets loaded
    // by init stay.
    void brakPlikuToBladIZestawyZostaja()
    {
        try {
            WczytajZestawyWzorow(SrodowiskoTestowe::plikTestowy("wzory/nie_ma.txt"));
            // Reached only when no exception was thrown.
            QFAIL("brak wyjątku");
        } catch (const BladWzoru &b) {
            QVERIFY(b.komunikat().contains("nie_ma.txt"));
        }
        QCOMPARE(ListaZestawowWzorow().Liczba(), 4);
    }

    // Records are counted in significant lines only; line ends may be CR LF,
    // LF or CR; tokens are separated by any character up to code 32.
    void czytanieTekstu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("nazwy");
        QTest::addColumn<QString>("wzorV");
        QTest::addColumn<QString>("wzorVDokumentow");
        // Bare CR ends lines, and tab and code 1 split tokens. A, category k, class lines a, "b1
        // b2 b3" and c come first, then B begins the next set. Class V's line thus gives
        // certificate b1 and document b3.
        QTest::newRow("same CR") << "A\rk\ra\r\tb1 b2\x01"
                                    "b3\rc\rB"
                                 << QStringList{"A", "B"} << "sp_b1"
                                 << "sp_b3";
        // Blank lines and the lone "#" comment are skipped without counting, so x, y and z are the
        // three class lines and B starts the next set. Line y has one token, so class V has a
        // certificate but no document template.
        QTest::newRow("pusta linia miedzy rekordami") << "A\n/\n\n\n#\nx\ny\nz\nB\n"
                                                      << QStringList{"A", "B"} << "sp_y"
                                                      << "";
    }

    void czytanieTekstu()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, nazwy);
        QFETCH(QString, wzorV);
        QFETCH(QString, wzorVDokumentow);
        TListaZestawowWzorow lista;
        // Parses into a local list; the assignment that follows installs it for the lookups.
        CzytajDefinicjeWzorow(tekst, lista);
        QCOMPARE(lista.Nazwy(), nazwy);
        ListaZestawowWzorow() = lista;
        QCOMPARE(NazwaPlikuWzoru(0, false, 1, false), wzorV);
        QCOMPARE(NazwaPlikuWzoru(0, true, 1, false), wzorVDokumentow);
    }

    // "#!klasy" before a record names the set's classes, and the record holds
    // a class line for each; every other comment stays a comment.
    void klasyZestawu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("nazwy");
        QTest::addColumn<QString>("klasy");           // of each set, "IV–VI;IV–VIII"
        QTest::addColumn<QString>("wzoryOstatniej"); // the certificate of each set's last class
        // A five-class record whose directive gives IV to VIII, reused by the rows below.
        const QString piec = QStringLiteral("#!klasy IV-VIII\nB\nkat\nb4\nb5\nb6\nb7\nb8\n");
        // With no directive a set serves three classes, IV to VI.
        QTest::newRow("bez wiersza klas: IV–VI") << "A\nkat\na4\na5\na6\n" << QStringList{"A"} << "IV–VI"
                                                  << "sp_a6";
        QTest::newRow("IV–VIII po zestawie IV–VI")
            << "A\nkat\na4\na5\na6\n" + piec << QStringList{"A", "B"} << "IV–VI;IV–VIII" << "sp_a6;sp_b8";
        // The directive belongs only to the record right after it, so A, which follows B, falls
        // back to IV–VI.
        QTest::newRow("wiersz klas dotyczy tylko następnego")
            << piec + "A\nkat\na4\na5\na6\n" << QStringList{"B", "A"} << "IV–VIII;IV–VI" << "sp_b8;sp_a6";
        // Arabic digits are accepted and shown as Roman numerals. Comment and blank lines inside
        // the record are skipped, so c7 and c8 are its two class lines.
        QTest::newRow("cyfry i komentarze w rekordzie")
            << "#!klasy 7-8\n# siódma i ósma\nC\n\nkat\nc7\n#\nc8\n" << QStringList{"C"} << "VII–VIII"
            << "sp_c8";
        // Only the exact directive word counts; a longer word beginning the same way is an
        // ordinary comment.
        QTest::newRow("#!klasyfikacja to komentarz")
            << "#!klasyfikacja IV-VIII\nA\nkat\na4\na5\na6\n" << QStringList{"A"} << "IV–VI" << "sp_a6";
        // The text ends after two of five class lines. The set and its range stay, but class VIII
        // has no template, hence the empty expectation.
        QTest::newRow("plik kończy się w rekordzie")
            << "#!klasy IV-VIII\nB\nkat\nb4\nb5\n" << QStringList{"B"} << "IV–VIII" << "";
    }

    void klasyZestawu()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, nazwy);
        QFETCH(QString, klasy);
        QFETCH(QString, wzoryOstatniej);
        TListaZestawowWzorow lista;
        CzytajDefinicjeWzorow(tekst, lista);
        QCOMPARE(lista.Nazwy(), nazwy);
        ListaZestawowWzorow() = lista;
        QStringList zakresy, ostatnie;
        for (int z = 0; z < lista.Liczba(); ++z) {
            zakresy << OpisZakresuKlas(KlasyZestawu(z));
            // Ostatnia is the index of the set's last class, the same index the lookup takes.
            ostatnie << NazwaPlikuWzoru(z, false, KlasyZestawu(z).Ostatnia, false);
            // A class the set does not serve has no template.
            QCOMPARE(NazwaPlikuWzoru(z, false, KlasyZestawu(z).Ostatnia + 1, false), QString());
        }
        QCOMPARE(zakresy.join(u';'), klasy);
        QCOMPARE(ostatnie.join(u';'), wzoryOstatniej);
    }

    // "#!przedmioty" before a record names the set's subjects file, in any
    // order with "#!klasy"; it belongs to that record only.
    void planNauczania()
    {
        TListaZestawowWzorow lista;
        // The subjects directive stands before the classes directive here; both apply to B, the
        // record that follows.
        CzytajDefinicjeWzorow(QStringLiteral("#!przedmioty 2023_przedmioty.txt \n#!klasy IV-VIII\nB\nkat\nb4\nb5\n"
                                             "b6\nb7\nb8\nA\nkat\na4\na5\na6\n"),
                              lista);
        ListaZestawowWzorow() = lista;
        // The trailing space after the file name is dropped and the "sp_" prefix added. A has no
        // directive of its own, and index 2 lies past the list.
        QCOMPARE(PlikPlanuNauczania(0), QStringLiteral("sp_2023_przedmioty.txt"));
        QCOMPARE(PlikPlanuNauczania(1), QString());
        QCOMPARE(PlikPlanuNauczania(2), QString());
        QCOMPARE(OpisZakresuKlas(KlasyZestawu(0)), QStringLiteral("IV–VIII"));
    }

    // Classes that cannot be read stop the reading with a message naming the
    // line; the sets before it stay.
    void nieznaneKlasy()
    {
        TListaZestawowWzorow lista;
        try {
            // Set A is complete before the unreadable range, and B's record never begins.
            CzytajDefinicjeWzorow(QStringLiteral("A\nkat\na4\na5\na6\n#!klasy IV-IX\nB\n"), lista);
            QFAIL("brak wyjątku");
        } catch (const BladWzoru &b) {
            QVERIFY2(b.komunikat().contains(QStringLiteral("#!klasy IV-IX")), qPrintable(b.komunikat()));
        }
        // The list keeps what was read before the error.
        QCOMPARE(lista.Nazwy(), QStringList{"A"});
    }
};

QTEST_GUILESS_MAIN(TestZestawyWzorow)
#include "test_zestawy_wzorow.moc"
