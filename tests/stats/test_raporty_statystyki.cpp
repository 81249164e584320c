// The printed statistics: the columns and rows each report's connection
// hands over, every report of the installed project run on the
// hand-computed class with its class average, the subject columns added at
// run time (turned names, one data text per column, the same layout on a
// second print and after the other report), many subjects in narrower
// columns or parts, and a project without the report.

#include "common/zmienne_konf.h"
#include "klasa_statystyki.h"
#include "srodowisko_testowe.h"
#include "stats/raporty_statystyki.h"

#include <QLocale>
#include <QTest>

namespace
{

// Turns each column into one string of name, slash, L for a number column or T for any other, and
// its width. A number column "Lp" of width 4 gives "Lp/L4", so one comparison checks name, type
// and width together.
QStringList Nazwy(const QList<TKolumnaDanych> &kolumny)
{
    QStringList n;
    for (const TKolumnaDanych &k : kolumny)
        n << k.Nazwa + u'/' + (k.Typ == TTypKolumny::Liczba ? u'L' : u'T') + QString::number(k.Szerokosc);
    return n;
}

// Opens the connection, then walks it from Pierwszy until KoniecDanych and collects the texts of
// each row in order.
QList<QStringList> Wiersze(TPolaczenieDanych &p)
{
    QList<QStringList> w;
    p.Otworz();
    for (p.Pierwszy(); !p.KoniecDanych(); p.Nastepny())
        w << p.Wiersz();
    return w;
}

// The texts drawn turned by 90 degrees on the first page.
QStringList Obrocone(const TStrumienStron &s)
{
    QStringList t;
    // value(0) gives an empty page when the stream has none, so an empty stream yields an empty
    // list instead of an out-of-range access.
    for (const TElementStrony &e : s.Strony.value(0).Elementy)
        if (e.rodzaj == TElementStrony::Tekst && e.obrot == 90)
            t << e.tekst;
    return t;
}

} // namespace

// Checks the data connections and printouts of the statistics reports on the class filled once in
// initTestCase. Every test reads the shared tables, and szerokieTabele changes only a copy of
// them.
class TestRaportyStatystyki : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    // The class filled by klasa_statystyki::Wypelnij, kept for the whole run.
    TGrupa m_grupa;
    // The statistics tables computed once from m_grupa for the second semester.
    TTabeleStatystyki m_tabele;

    // Prepares report t for the shared tables with the header data (class, class label, semester,
    // school year), then generates the page stream of its task. A failure only warns, so the test
    // goes on and fails on the compared output, with the warning text printed beside it.
    TStrumienStron Drukuj(TRaportyStatystyki &r, TRodzajTabeli t)
    {
        TStrumienStron s;
        QString blad;
        // These four values come back on the printout as "Klasa IV", "Klasa 4a" and "semestr
        // drugi, rok szkolny 2009/2010", as raporty checks.
        if (!r.Przygotuj(t, m_tabele, {QStringLiteral("Klasa IV"), QStringLiteral("Klasa 4a"), SemestrDrugi,
                                       QStringLiteral("2009/2010")},
                         &blad))
            qWarning("%s", qPrintable(blad));
        const TWynikZadania w = GenerujStrumien(r.Zadanie(t), s);
        if (!w.Ok)
            qWarning("%s", qPrintable(w.Blad));
        return s;
    }

private slots:
    void initTestCase()
    {
        // The Polish default locale makes averages print with a decimal comma, as in "5,20".
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Settings are reset before the analysis and the class are set up, so earlier
        // configuration cannot change the tables.
        PrzywrocDomyslne();
        klasa_statystyki::UstawAnalize();
        klasa_statystyki::Wypelnij(m_grupa);
        // true sorts the students, so Kowalski Jan is the first data row and Wiśniewska Ola the
        // last.
        TSrednie s(NazwaKlasy(0), true, Uczniowie(m_grupa.Korzen()), QString());
        s.Oblicz();
        m_tabele = WypelnijTabele(s, SemestrDrugi);
    }

    void polaczenia_data()
    {
        // Each row gives a table kind, the column strings built by Nazwy, and the first and last
        // data row.
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QStringList>("kolumny");
        QTest::addColumn<QStringList>("pierwszy");
        QTest::addColumn<QStringList>("ostatni");
        // Three students; the last has no grades, so the average column holds "brak ocen".
        QTest::newRow("średnie uczniów")
            << int(TabelaUczniow) << QStringList{"Lp/L4", "NazwiskoImie/T50", "Srednia/T5"}
            << QStringList{"1", "Kowalski Jan", "5,20"} << QStringList{"3", "Wiśniewska Ola", "brak ocen"};
        // Five subjects: "religia / etyka" first and "szachy" last.
        QTest::newRow("średnie przedmiotów")
            << int(TabelaPrzedmiotow) << QStringList{"Lp/L4", "Przedmiot/T80", "Srednia/T5"}
            << QStringList{"1", "religia / etyka", "3,50"} << QStringList{"5", "szachy", "6,00"};
        // A column of subjects is its heading followed by its number; "brak
        // ocen" goes as "-".
        QTest::newRow("uczniowie i przedmioty")
            << int(TabelaUczniowIPrzedmiotow) << QStringList{"Lp/L4",
                                                             "NazwiskoImie/T50",
                                                             "religia / etyka1/T80",
                                                             "język polski2/T80",
                                                             "matematyka3/T80",
                                                             "przyroda4/T80",
                                                             "szachy5/T80",
                                                             "Średnie uczniów6/T80"}
            << QStringList{"1", "Kowalski Jan", "5", "5", "6", "4", "6", "5,20"}
            << QStringList{"4", "Średnie przedmiotów", "3,50", "4,50", "5,00", "3,50", "6,00", ""};
        // Columns run from celujący down to niedostateczny; Kowalski's 2 + 2 + 1 gives five
        // grades.
        QTest::newRow("liczba ocen uczniów")
            << int(TabelaOcenUczniow)
            << QStringList{"Lp/L4",     "NazwiskoImie/T80", "celujący/T80",      "bardzo dobry/T80",
                           "dobry/T80", "dostateczny/T80",  "dopuszczający/T80", "niedostateczny/T80"}
            << QStringList{"1", "Kowalski Jan", "2", "2", "1", "0", "0", "0"}
            << QStringList{"3", "Wiśniewska Ola", "0", "0", "0", "0", "0", "0"};
        // One row for each of the six grades, each with a count for every subject.
        QTest::newRow("liczba ocen z przedmiotów")
            << int(TabelaOcenPrzedmiotow)
            << QStringList{"Lp/L4",          "Ocena/T80",    "religia / etyka/T80", "język polski/T80",
                           "matematyka/T80", "przyroda/T80", "szachy/T80"}
            << QStringList{"1", "celujący", "0", "0", "1", "0", "1"}
            << QStringList{"6", "niedostateczny", "0", "0", "0", "0", "0"};
    }
    // Builds a connection from the table of the given kind and checks its columns and rows against
    // the expected ones.
    void polaczenia()
    {
        QFETCH(int, tabela);
        TTabelaDanych p;
        WypelnijPolaczenie(p, m_tabele.Tabele[tabela], TRodzajTabeli(tabela));
        QTEST(Nazwy(p.Kolumny()), "kolumny");
        const QList<QStringList> w = Wiersze(p);
        // The table's first row is its heading, so the connection hands over one row fewer than
        // the table has.
        QCOMPARE(w.size(), m_tabele.Tabele[tabela].LiczbaWierszy() - 1);
        QTEST(w.first(), "pierwszy");
        QTEST(w.last(), "ostatni");
        // A student without grades gets "-" in every subject column and in the average column too.
        if (tabela == TabelaUczniowIPrzedmiotow)
            QCOMPARE(w[2], (QStringList{"3", "Wiśniewska Ola", "-", "-", "-", "-", "-", "-"}));
    }

    // Every report of the installed project prints its table on the class.
    void raporty()
    {
        TRaportyStatystyki r;
        QString blad;
        // The installed statistics project must open; otherwise the error text becomes the failure
        // message.
        QVERIFY2(r.Otworz(SciezkaProjektu(ProjektStatystyk), &blad), qPrintable(blad));
        for (int t = 0; t < LiczbaTabel; ++t) {
            const TStrumienStron s = Drukuj(r, TRodzajTabeli(t));
            // On the hand-computed class each table fits on one page.
            QCOMPARE(s.LiczbaStron(), 1);
            QStringList teksty;
            for (const TElementStrony &e : s.Strony[0].Elementy)
                teksty << e.tekst;
            // The class average goes into every printout.
            for (const QString &t : {QStringLiteral("Klasa IV"), QStringLiteral("semestr drugi, rok szkolny 2009/2010"),
                                     QStringLiteral("Klasa 4a"),
                                     QStringLiteral("Strona 1 z 1"),
                                     QStringLiteral("Średnia ocen uczniów w grupie: 4,40")})
                QVERIFY2(teksty.contains(t), qPrintable(t));
            // Tables with a row per subject or per grade show subject names instead of students,
            // so "szachy" is looked for there.
            const QString uczen = t == TabelaPrzedmiotow || t == TabelaOcenPrzedmiotow
                                      ? QStringLiteral("szachy")
                                      : QStringLiteral("Kowalski Jan");
            QVERIFY2(teksty.contains(uczen), qPrintable(teksty.join(u'|')));
        }
    }

    // The subject columns: turned names in table order, the layout the same
    // on every print of the opening, also after the other such report.
    void kolumnyWCzasieDruku()
    {
        TRaportyStatystyki r;
        QVERIFY(r.Otworz(SciezkaProjektu(ProjektStatystyk)));
        const TStrumienStron pierwszy = Drukuj(r, TabelaUczniowIPrzedmiotow);
        QCOMPARE(Obrocone(pierwszy), QStringList({"religia / etyka", "język polski", "matematyka", "przyroda",
                                                  "szachy", "Średnie uczniów"}));
        // After the first print the layout of the subject columns stays built for this report.
        QVERIFY(r.UkladZbudowany(TabelaUczniowIPrzedmiotow));
        // The grade-count report has five turned names, without the student-average column.
        const TStrumienStron ilosci = Drukuj(r, TabelaOcenPrzedmiotow);
        QCOMPARE(Obrocone(ilosci),
                 QStringList({"religia / etyka", "język polski", "matematyka", "przyroda", "szachy"}));
        const TStrumienStron drugi = Drukuj(r, TabelaUczniowIPrzedmiotow);
        // Printing again after the other report gives exactly the same pages, so building one
        // layout does not disturb the other.
        QCOMPARE(drugi.Strony, pierwszy.Strony);
        QCOMPARE(Drukuj(r, TabelaOcenPrzedmiotow).Strony, ilosci.Strony);

        // The data texts sit in their columns: "4,50" of Nowak's maths in the
        // third subject column, centred on it.
        const auto komorka =
            std::find_if(pierwszy.Strony[0].Elementy.begin(), pierwszy.Strony[0].Elementy.end(),
                         [](const TElementStrony &e) { return e.tekst == u"4,50"; });
        QVERIFY(komorka != pierwszy.Strony[0].Elementy.end());
        // 2.4 inches of leading columns plus two 0.4-inch subject columns put the third subject
        // column at 3.2 inches.
        const double lewa = 2.4 + 2 * 0.4; // inches from the table's left edge
        // The centre adds half a column: (3.2 + 0.2) × 254 = 863.6, rounded to 864, in units of
        // 254 per inch measured from the table edge at 150.
        QCOMPARE(qRound(komorka->prostokat.center().x() - 150), qRound((lewa + 0.2) * 254));
    }

    // Many subjects: narrower columns in 8-point type while three quarters
    // of their width is enough, beyond that parts of columns one after
    // another, each with the names; nothing runs past the region's edge and
    // every subject prints once.
    void szerokieTabele_data()
    {
        QTest::addColumn<int>("przedmiotow");
        QTest::addColumn<int>("czesci");
        QTest::addColumn<bool>("mniejsze");
        // Six subjects fit at full width and in 10-point type.
        QTest::newRow("mieszczą się") << 6 << 1 << false;
        // Twenty-four subjects still fit once the columns are narrowed.
        QTest::newRow("węższe") << 24 << 1 << true;
        // Forty subjects need two parts, each printed on its own page.
        QTest::newRow("dwie części") << 40 << 2 << true;
    }
    void szerokieTabele()
    {
        QFETCH(int, przedmiotow);
        // Works on a copy, so the shared tables stay as they were for the other tests.
        TTabeleStatystyki tabele = m_tabele;
        TTabela &t = tabele.Tabele[TabelaUczniowIPrzedmiotow];
        // Clears the combined table before rebuilding it with one heading row and one student row.
        t = {};
        // The heading's first cell is empty and stands over the names column.
        QList<TKomorka> naglowek{TKomorka{}}, wiersz{TKomorka{QStringLiteral("Kowalski Jan")}};
        QStringList nazwy;
        for (int p = 1; p <= przedmiotow; ++p) {
            nazwy << QStringLiteral("przedmiot %1").arg(p);
            naglowek.append(TKomorka{nazwy.last()});
            // The grades cycle through p % 6 + 1: subject 1 gets 2, subject 5 gets 6, subject 6
            // gets 1.
            wiersz.append(TKomorka::Liczba(p % 6 + 1));
        }
        nazwy << SrednieUczniowNaglowek;
        // The table ends with the student-average column, as the real one does.
        naglowek.append(TKomorka{SrednieUczniowNaglowek});
        wiersz.append(TKomorka::Srednia(7, 2, 2));
        t.DodajWiersz(naglowek);
        t.DodajWiersz(wiersz, 0);

        TRaportyStatystyki r;
        QVERIFY(r.Otworz(SciezkaProjektu(ProjektStatystyk)));
        QString blad;
        QVERIFY2(r.Przygotuj(TabelaUczniowIPrzedmiotow, tabele, {QStringLiteral("Klasa IV"), {}, SemestrDrugi, {}},
                             &blad),
                 qPrintable(blad));
        // The split must match the row: the number of parts and whether smaller type is used.
        QTEST(int(r.Podzial(TabelaUczniowIPrzedmiotow).Czesci.size()), "czesci");
        QTEST(r.Podzial(TabelaUczniowIPrzedmiotow).Mniejsze, "mniejsze");
        TStrumienStron s;
        const TWynikZadania w = GenerujStrumien(r.Zadanie(TabelaUczniowIPrzedmiotow), s);
        QVERIFY2(w.Ok, qPrintable(w.Blad));
        // Each part takes exactly one page.
        QTEST(s.LiczbaStron(), "czesci");
        QStringList obrocone;
        for (const TStronaStrumienia &strona : s.Strony) {
            // Every part repeats the student's name.
            QVERIFY(std::any_of(strona.Elementy.begin(), strona.Elementy.end(),
                                [](const TElementStrony &e) { return e.tekst == u"Kowalski Jan"; }));
            for (const TElementStrony &e : strona.Elementy) {
                // normalized() gives a rectangle with non-negative width, so right() is the real
                // right edge even for turned text. That edge must stay within the region ending at
                // 150 + 2670, with half a unit of slack for rounding.
                QVERIFY2(e.prostokat.normalized().right() <= 150 + 2670 + 0.5, qPrintable(e.tekst));
                if (e.rodzaj == TElementStrony::Tekst && e.obrot == 90) {
                    obrocone << e.tekst;
                    // Turned names use 8-point type when the columns are narrowed and 10-point
                    // otherwise.
                    QCOMPARE(s.Czcionki[e.czcionka].Rozmiar, r.Podzial(TabelaUczniowIPrzedmiotow).Mniejsze ? 8.0 : 10.0);
                }
            }
        }
        // Names gathered over all pages must equal the subject list plus the average heading, in
        // order, so no subject is lost or repeated between parts.
        QCOMPARE(obrocone, nazwy);
        // The smaller type of a wide table stays out of the next print.
        const TStrumienStron uczniowie = Drukuj(r, TabelaUczniow);
        // After the wide print, the student report's name text is back in 10-point type.
        for (const TElementStrony &e : uczniowie.Strony[0].Elementy)
            if (e.tekst == u"Kowalski Jan")
                QCOMPARE(uczniowie.Czcionki[e.czcionka].Rozmiar, 10.0);
    }

    void bezRaportu()
    {
        TRaportyStatystyki r;
        // Loads a project from inline XML whose only report is ReportSrednieUczPrz, holding just a
        // page named PgInna.
        QVERIFY(r.Projekt().Wczytaj(R"(<projekt_raportow wersja="1">
              <raport nazwa="ReportSrednieUczPrz"><strona nazwa="PgInna"/></raport></projekt_raportow>)",
                                    QStringLiteral("proba"), m_srodowisko.katalog()));
        QString blad;
        // The student-average report is missing, so Przygotuj fails and the error names that
        // report.
        QVERIFY(!r.Przygotuj(TabelaUczniow, m_tabele, {}, &blad));
        QVERIFY2(blad.contains(u"ReportSrednieUczniowie"), qPrintable(blad));
        // Here the report exists but lacks page PgSrednieUczPrz, and the error names the page.
        QVERIFY(!r.Przygotuj(TabelaUczniowIPrzedmiotow, m_tabele, {}, &blad));
        QVERIFY2(blad.contains(u"PgSrednieUczPrz"), qPrintable(blad));
    }
};

QTEST_MAIN(TestRaportyStatystyki)
#include "test_raporty_statystyki.moc"
