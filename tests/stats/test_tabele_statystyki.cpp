// The five statistics tables of a class computed by hand (klasa_statystyki.h)
// for both semesters and with religion and additional subjects counted or
// not; numbers kept as numbers for the workbook; the group averages decided
// on their exact values; two students of one name on rows of their own; the
// mean of three grades of one subject.

#include "common/zmienne_konf.h"
#include "klasa_statystyki.h"
#include "stats/tabele_statystyki.h"

#include <QLocale>
#include <QTest>

using namespace klasa_statystyki;

using TTeksty = QList<QStringList>;
Q_DECLARE_METATYPE(TTeksty)

namespace
{

// Short name for the text shown where a student or a subject has no grades; every expected table
// below uses it for such cells and for such averages.
const QString B = BrakOcen;

// Joins a heading row and data rows into one table of texts, heading first. For example,
// Oceny({"Uczniowie", "Średnie"}, {{"Kowalski Jan", "5,20"}}) gives two rows.
TTeksty Oceny(const QStringList &pierwsza, const TTeksty &wiersze)
{
    TTeksty t{pierwsza};
    t += wiersze;
    return t;
}

// The table of grade counts per student: heading, then "name", six counts.
TTeksty OcenyUczniow(const TTeksty &wiersze)
{
    // The heading starts with an empty corner cell over the names, followed by the six grade
    // headings. The counts in each student row then run from celujący down to niedostateczny, so
    // Kowalski's 5, 5, 6, 4, 6 count as 2, 2, 1, 0, 0, 0.
    return Oceny(QStringList{QString()} + NaglowkiOcen(), wiersze);
}

// The table of grade counts per subject: the six grades as rows.
TTeksty OcenyPrzedmiotow(const QStringList &przedmioty, const TTeksty &liczby)
{
    // The heading row holds an empty corner cell, then the subject names in the order of the
    // columns.
    TTeksty t{QStringList{QString()} + przedmioty};
    // There is one row per grade, in the order of NaglowkiOcen. QList::value gives an empty list
    // for a missing row, so fewer than six lists of counts leave rows with only their grade name.
    for (int i = 0; i < 6; ++i)
        t.append(QStringList{NaglowkiOcen().at(i)} + liczby.value(i));
    return t;
}

// Builds the averages of the first class over every student under the group's root, labelled with
// the group's "nazwa" text. It runs the calculation before returning, so every test starts from
// computed figures. The settings that init and the test changed beforehand apply to that
// calculation.
TSrednie Oblicz(TGrupa &grupa)
{
    TSrednie s(NazwaKlasy(0), true, Uczniowie(grupa.Korzen()), TekstPodelementu(grupa.Korzen(), "nazwa"));
    s.Oblicz();
    return s;
}

} // namespace

// The tests share the group that initTestCase fills once. Each test builds its averages and tables
// afresh from that group, and init puts the settings back, so a test that changes digits, flags or
// subject order does not affect the next.
class TestTabeleStatystyki : public QObject
{
    Q_OBJECT

    TGrupa m_grupa;

private slots:
    void initTestCase()
    {
        // The expected texts use a decimal comma, as in "5,20", so the default locale is set to
        // Polish before any number is formatted.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        UstawAnalize();
        // This is the class of the first two data rows and of most tests below: Kowalski, Nowak
        // with two maths grades, and Wiśniewska without grades.
        Wypelnij(m_grupa);
    }

    void init()
    {
        // Each test starts from the default settings. Under these defaults religion and the
        // additional subjects are counted, which is why liczby finds maths in column 3 and szachy
        // in column 5, as in the first data row.
        PrzywrocDomyslne();
        // Two decimals are fixed because the expected averages are written that way. liczby and
        // przypadki set their own value afterwards.
        CyfrPoPrzecinkuWSredniej = 2;
    }

    void tabele_data()
    {
        QTest::addColumn<bool>("religia");
        QTest::addColumn<bool>("dodatkowe");
        QTest::addColumn<int>("semestr");
        QTest::addColumn<TTeksty>("uczniowie");
        QTest::addColumn<QString>("sredniaUczniow");
        QTest::addColumn<TTeksty>("przedmioty");
        QTest::addColumn<QString>("sredniaPrzedmiotow");
        QTest::addColumn<TTeksty>("uczniowieIPrzedmioty");
        QTest::addColumn<TTeksty>("ocenyUczniow");
        QTest::addColumn<TTeksty>("ocenyPrzedmiotow");
        // Holds one marker per row of a table, the heading's -1 first. The expected values are 1,
        // 0, 0 for the three students in the year rows and 0, 0, 0 at the semester.
        QTest::addColumn<QList<int>>("ikony");

        const QStringList naglowekU{"Uczniowie", "Średnie"};
        const QStringList naglowekP{"Przedmioty", "Średnie"};
        // Kowalski: (5 + 5 + 6 + 4 + 6) / 5; Nowak: (2 + 4 + 5 + 3 + 4) / 5,
        // her two maths grades 5 and 4 meet in one cell as 4,50.
        QTest::newRow("koniec roku, z religią i dodatkowymi")
            << true << true << int(SemestrDrugi)
            << Oceny(naglowekU, {{"Kowalski Jan", "5,20"}, {"Nowak Anna", "3,60"}, {"Wiśniewska Ola", B}})
            << "4,40"
            << Oceny(naglowekP, {{"religia / etyka", "3,50"},
                                 {"język polski", "4,50"},
                                 {"matematyka", "5,00"},
                                 {"przyroda", "3,50"},
                                 {"szachy", "6,00"}})
            << "4,50"
            << TTeksty{{"", "religia / etyka", "język polski", "matematyka", "przyroda", "szachy",
                        "Średnie uczniów"},
                       {"Kowalski Jan", "5", "5", "6", "4", "6", "5,20"},
                       {"Nowak Anna", "2", "4", "4,50", "3", B, "3,60"},
                       {"Wiśniewska Ola", B, B, B, B, B, B},
                       {"Średnie przedmiotów", "3,50", "4,50", "5,00", "3,50", "6,00", ""}}
            << OcenyUczniow({{"Kowalski Jan", "2", "2", "1", "0", "0", "0"},
                             {"Nowak Anna", "0", "1", "2", "1", "1", "0"},
                             {"Wiśniewska Ola", "0", "0", "0", "0", "0", "0"}})
            << OcenyPrzedmiotow({"religia / etyka", "język polski", "matematyka", "przyroda", "szachy"},
                                {{"0", "0", "1", "0", "1"},
                                 {"1", "1", "1", "0", "0"},
                                 {"0", "1", "1", "1", "0"},
                                 {"0", "0", "0", "1", "0"},
                                 {"1", "0", "0", "0", "0"},
                                 {"0", "0", "0", "0", "0"}})
            << QList<int>{-1, 1, 0, 0};
        // Without religion and szachy, each student's grades are averaged one by one, not cell by
        // cell. Nowak (4 + 5 + 4 + 3) / 4 = 4,00, Kowalski (5 + 6 + 4) / 3 = 5,00, and the
        // students' average (5 + 4) / 2 = 4,50. Maths is (6 + 5 + 4) / 3 = 5,00, and the subjects'
        // average is (4,5 + 5 + 3,5) / 3 = 4,33.
        QTest::newRow("koniec roku, bez religii i dodatkowych")
            << false << false << int(SemestrDrugi)
            << Oceny(naglowekU, {{"Kowalski Jan", "5,00"}, {"Nowak Anna", "4,00"}, {"Wiśniewska Ola", B}})
            << "4,50"
            << Oceny(naglowekP, {{"język polski", "4,50"}, {"matematyka", "5,00"}, {"przyroda", "3,50"}})
            << "4,33"
            << TTeksty{{"", "język polski", "matematyka", "przyroda", "Średnie uczniów"},
                       {"Kowalski Jan", "5", "6", "4", "5,00"},
                       {"Nowak Anna", "4", "4,50", "3", "4,00"},
                       {"Wiśniewska Ola", B, B, B, B},
                       {"Średnie przedmiotów", "4,50", "5,00", "3,50", ""}}
            << OcenyUczniow({{"Kowalski Jan", "1", "1", "1", "0", "0", "0"},
                             {"Nowak Anna", "0", "1", "2", "1", "0", "0"},
                             {"Wiśniewska Ola", "0", "0", "0", "0", "0", "0"}})
            << OcenyPrzedmiotow({"język polski", "matematyka", "przyroda"}, {{"0", "1", "0"},
                                                                             {"1", "1", "0"},
                                                                             {"1", "1", "1"},
                                                                             {"0", "0", "1"},
                                                                             {"0", "0", "0"},
                                                                             {"0", "0", "0"}})
            << QList<int>{-1, 1, 0, 0};
        // An empty document lists its student without grades; subjects in the
        // order first met in file order (Nowak before Zieliński).
        QTest::newRow("półrocze")
            << true << true << int(SemestrPierwszy)
            << Oceny(naglowekU, {{"Kowalski Jan", B}, {"Nowak Anna", "4,00"}, {"Zieliński Piotr", "3,50"}})
            << "3,75"
            << Oceny(naglowekP, {{"język polski", "4,00"}, {"matematyka", "1,00"}, {"przyroda", "6,00"}})
            << "3,67"
            << TTeksty{{"", "język polski", "matematyka", "przyroda", "Średnie uczniów"},
                       {"Kowalski Jan", B, B, B, B},
                       {"Nowak Anna", "4", B, B, "4,00"},
                       {"Zieliński Piotr", B, "1", "6", "3,50"},
                       {"Średnie przedmiotów", "4,00", "1,00", "6,00", ""}}
            << OcenyUczniow({{"Kowalski Jan", "0", "0", "0", "0", "0", "0"},
                             {"Nowak Anna", "0", "0", "1", "0", "0", "0"},
                             {"Zieliński Piotr", "1", "0", "0", "0", "0", "1"}})
            << OcenyPrzedmiotow({"język polski", "matematyka", "przyroda"}, {{"0", "0", "1"},
                                                                             {"0", "0", "0"},
                                                                             {"1", "0", "0"},
                                                                             {"0", "0", "0"},
                                                                             {"0", "0", "0"},
                                                                             {"0", "1", "0"}})
            << QList<int>{-1, 0, 0, 0};
    }
    // Each data row sets the two flags, then computes the averages and fills the five tables for
    // its semester. Every table and both group averages are compared with the row's expectations.
    void tabele()
    {
        QFETCH(bool, religia);
        QFETCH(bool, dodatkowe);
        QFETCH(int, semestr);
        QFETCH(QList<int>, ikony);
        // Both flags are set before Oblicz and WypelnijTabele, so the averages and the tables are
        // built under the row's settings. init resets them for the next test.
        UwzgledniajReligie = religia;
        UwzgledniajDodatkowe = dodatkowe;
        const TSrednie srednie = Oblicz(m_grupa);
        const TTabeleStatystyki t = WypelnijTabele(srednie, TSemestr(semestr));

        // QTEST compares each table with the data column of the given name, row by row as texts.
        QTEST(t.Tabele[TabelaUczniow].Teksty(), "uczniowie");
        QTEST(t.Tabele[TabelaPrzedmiotow].Teksty(), "przedmioty");
        QTEST(t.Tabele[TabelaUczniowIPrzedmiotow].Teksty(), "uczniowieIPrzedmioty");
        QTEST(t.Tabele[TabelaOcenUczniow].Teksty(), "ocenyUczniow");
        QTEST(t.Tabele[TabelaOcenPrzedmiotow].Teksty(), "ocenyPrzedmiotow");
        QTEST(t.SredniaUczniow.Tekst, "sredniaUczniow");
        QTEST(t.SredniaPrzedmiotow.Tekst, "sredniaPrzedmiotow");

        // Icons before the students in the first, third and fourth tables.
        QCOMPARE(t.Tabele[TabelaUczniow].Wyroznienia, ikony);
        // The table of grade counts per student has the same rows as the students' table, so it
        // carries the same markers.
        QCOMPARE(t.Tabele[TabelaOcenUczniow].Wyroznienia, ikony);
        // The wide table has one row more at its foot, the subjects' averages, and that row is
        // unmarked with -1.
        QCOMPARE(t.Tabele[TabelaUczniowIPrzedmiotow].Wyroznienia, ikony + QList<int>{-1});
        // The two subject tables have no student rows, so each expects -1 for every one of its
        // rows, whatever their number.
        for (int i : {int(TabelaPrzedmiotow), int(TabelaOcenPrzedmiotow)})
            QCOMPARE(t.Tabele[i].Wyroznienia, QList<int>(t.Tabele[i].LiczbaWierszy(), -1));
    }

    // What the workbook gets: averages and counts as numbers with the decimals
    // shown, names and "brak ocen" as texts.
    void liczby()
    {
        // Three digits show that both a cell's text and its recorded decimals follow the setting:
        // Nowak's maths 4,5 becomes "4,500" with 3 decimals.
        CyfrPoPrzecinkuWSredniej = 3;
        const TTabeleStatystyki t = WypelnijTabele(Oblicz(m_grupa), SemestrDrugi);
        const TTabela &t3 = t.Tabele[TabelaUczniowIPrzedmiotow];
        // Row 2 is Nowak and column 3 is maths. Her two grades average to the number 4.5, written
        // with three decimals.
        QCOMPARE(t3.Wiersze[2][3], (TKomorka{"4,500", true, 4.5, 3}));
        // A single grade stays a whole number with no decimals, even though averages use three.
        QCOMPARE(t3.Wiersze[1][1], (TKomorka{"5", true, 5, 0}));
        // A cell without grades is text only, so it is not flagged as a number.
        QCOMPARE(t3.Wiersze[2][5], TKomorka{B});
        QCOMPARE(t3.Wiersze[1][0], TKomorka{"Kowalski Jan"});
        QCOMPARE(t.Tabele[TabelaUczniow].Wiersze[1][1], (TKomorka{"5,200", true, 5.2, 3}));
        // Row 1 is celujący and column 3 is maths. The count is 1, from Kowalski's 6, and it is a
        // number with no decimals.
        QCOMPARE(t.Tabele[TabelaOcenPrzedmiotow].Wiersze[1][3], (TKomorka{"1", true, 1, 0}));
        QCOMPARE(t.Tabele[TabelaOcenPrzedmiotow].Wiersze[1][0], TKomorka{"celujący"});
    }

    // Faults of the plain rule, each on a small class of its own: a student
    // found by name would take a namesake's grades and leave the namesake's
    // row empty; the mean of a cell and the next grade weighs the last grade
    // double; a group average rounded from a binary fraction misses halves.
    void przypadki_data()
    {
        // Each student is given as a surname, a first name, then "field=grade" entries passed as
        // they are to that student's end-of-year document.
        QTest::addColumn<QList<QStringList>>("uczniowie"); // surname, first name, then "field=grade"...
        QTest::addColumn<int>("cyfr");
        QTest::addColumn<TTeksty>("uczniowieIPrzedmioty");
        QTest::addColumn<QString>("sredniaUczniow");

        // Both students keep rows of their own with their own grade. Maths is (6 + 3) / 2 = 4,50,
        // and so is the students' average.
        QTest::newRow("dwóch Janów Kowalskich")
            << QList<QStringList>{{"Kowalski", "Jan", "matematyka=celujący"},
                                  {"Kowalski", "Jan", "matematyka=dostateczny"}}
            << 2
            << TTeksty{{"", "matematyka", "Średnie uczniów"},
                       {"Kowalski Jan", "6", "6,00"},
                       {"Kowalski Jan", "3", "3,00"},
                       {"Średnie przedmiotów", "4,50", ""}}
            << "4,50";
        // The three maths grades weigh the same: (5 + 4 + 3) / 3 = 4,00. Averaging the cell's 4,50
        // with the third grade instead would give 3,75.
        QTest::newRow("trzy oceny z jednego przedmiotu")
            << QList<QStringList>{{"Nowak", "Anna", "matematyka=bardzo dobry", "obowiązkowy_1=matematyka",
                                   "obowiązkowy_1_ocena=dobry", "obowiązkowy_2=matematyka",
                                   "obowiązkowy_2_ocena=dostateczny"}}
            << 2
            << TTeksty{{"", "matematyka", "Średnie uczniów"},
                       {"Nowak Anna", "4,00", "4,00"},
                       {"Średnie przedmiotów", "4,00", ""}}
            << "4,00";
        // (9/2 + 18/5) / 2 = 4.05 exactly; as doubles the sum falls below.
        QTest::newRow("średnia grupy równo w połowie")
            << QList<QStringList>{{"Adamska", "Ewa", "matematyka=bardzo dobry", "przyroda=dobry"},
                                  {"Bielska", "Iga", "matematyka=bardzo dobry", "przyroda=dobry",
                                   "język_polski=dostateczny", "obowiązkowy_1=fizyka",
                                   "obowiązkowy_1_ocena=dostateczny", "obowiązkowy_2=chemia",
                                   "obowiązkowy_2_ocena=dostateczny"}}
            << 1
            << TTeksty{{"", "matematyka", "przyroda", "język polski", "fizyka", "chemia", "Średnie uczniów"},
                       {"Adamska Ewa", "5", "4", B, B, B, "4,5"},
                       {"Bielska Iga", "5", "4", "3", "3", "3", "3,6"},
                       {"Średnie przedmiotów", "5,0", "4,0", "3,0", "3,0", "3,0", ""}}
            << "4,1";
    }
    // Each row builds a new group from its students alone, so the shared class plays no part. The
    // tables are filled for the end of the year at the row's number of decimals.
    void przypadki()
    {
        QFETCH(QList<QStringList>, uczniowie);
        QFETCH(int, cyfr);
        CyfrPoPrzecinkuWSredniej = cyfr;
        TGrupa grupa;
        // The group is set up empty before students are added to its root.
        grupa.NowaGrupa();
        for (const QStringList &u : uczniowie)
            Dokument(Uczen(grupa.Korzen(), u[0], u[1]), RodzajKoniecRoku, u.mid(2));
        const TTabeleStatystyki t = WypelnijTabele(Oblicz(grupa), SemestrDrugi);
        QTEST(t.Tabele[TabelaUczniowIPrzedmiotow].Teksty(), "uczniowieIPrzedmioty");
        QTEST(t.SredniaUczniow.Tekst, "sredniaUczniow");
    }

    // The subjects follow the rows of the form: religion after the
    // compulsory subjects, a slot typed with a named subject's name in that
    // subject's place, a subject the form does not list last.
    void kolejnoscSwiadectwa()
    {
        // The subject order is shared state. A copy is kept and put back right after the tables
        // are filled, before any comparison, so a failed check still leaves the usual order for
        // later tests.
        TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
        const TAnalizaPrzedmiotow zwykla = a;
        a.Kolejnosc.clear();
        for (const char *pole : {"zachowanie", "język_polski", "przyroda", "matematyka", "obowiązkowy_1_ocena",
                                 "religia"})
            a.Kolejnosc.append(KlasyfikujPole(QString::fromUtf8(pole), false).Flagi);
        const TTabeleStatystyki t = WypelnijTabele(Oblicz(m_grupa), SemestrDrugi);
        AnalizaPrzedmiotow() = zwykla;
        QCOMPARE(t.Tabele[TabelaPrzedmiotow].Teksty(),
                 (TTeksty{{"Przedmioty", "Średnie"},
                          {"język polski", "4,50"},
                          {"przyroda", "3,50"},
                          {"matematyka", "5,00"},
                          {"religia / etyka", "3,50"},
                          {"szachy", "6,00"}}));
        // In the heading of the table of grade counts per subject, column 0 is the grade names, so
        // column 2 is the second subject, przyroda.
        QCOMPARE(t.Tabele[TabelaOcenPrzedmiotow].Tekst(0, 2), QStringLiteral("przyroda"));
        // In the wide table, column 0 holds the names, so religion in column 4 follows Polish,
        // przyroda and maths.
        QCOMPARE(t.Tabele[TabelaUczniowIPrzedmiotow].Tekst(0, 4), QStringLiteral("religia / etyka"));
    }

    // An exported table ends with the class average, the subjects' table
    // also with theirs, below an empty row.
    void doEksportu()
    {
        // These are the default settings of the first data row, so the class average is 4,40 and
        // the subjects' average is 4,50.
        const TTabeleStatystyki t = WypelnijTabele(Oblicz(m_grupa), SemestrDrugi);
        const TTabela uczniowie = TabelaDoEksportu(t, TabelaUczniow);
        // The students' table has a heading and three students, so rows from index 4 on are what
        // the export adds: an empty row, then the class average.
        QCOMPARE(uczniowie.Teksty().mid(4), (TTeksty{{"", ""}, {"Średnia ocen uczniów w grupie:", "4,40"}}));
        // The appended average keeps the numeric kind of its source, so the workbook receives a
        // number rather than text.
        QVERIFY(uczniowie.Wiersze.last()[1].Liczbowa);
        const TTabela przedmioty = TabelaDoEksportu(t, TabelaPrzedmiotow);
        // In the subjects' export, the last two rows are the two group averages, the students'
        // first.
        QCOMPARE(przedmioty.Teksty().mid(przedmioty.LiczbaWierszy() - 2),
                 (TTeksty{{"Średnia ocen uczniów w grupie:", "4,40"}, {"Średnia ocen z przedmiotów w grupie:", "4,50"}}));
        const TTabela szeroka = TabelaDoEksportu(t, TabelaUczniowIPrzedmiotow);
        // The last row appended to the wide table spans all its columns, so the exported sheet
        // stays rectangular.
        QCOMPARE(szeroka.Wiersze.last().size(), t.Tabele[TabelaUczniowIPrzedmiotow].LiczbaKolumn());
    }

    // No class chosen: headings only, "brak ocen" as the group averages.
    void bezKlasy()
    {
        // An empty class name and an empty group name give a calculation with no subjects.
        TSrednie s(QString(), true, Uczniowie(m_grupa.Korzen()), QString());
        s.Oblicz();
        const TTabeleStatystyki t = WypelnijTabele(s, SemestrDrugi);
        QCOMPARE(t.Tabele[TabelaUczniow].Teksty(), (TTeksty{{"Uczniowie", "Średnie"}}));
        QCOMPARE(t.Tabele[TabelaUczniowIPrzedmiotow].Teksty(),
                 (TTeksty{{"", "Średnie uczniów"}, {"Średnie przedmiotów", ""}}));
        // The table of counts per subject still has its heading and six grade rows, even with no
        // subject columns.
        QCOMPARE(t.Tabele[TabelaOcenPrzedmiotow].LiczbaWierszy(), 7);
        QCOMPARE(t.SredniaUczniow.Tekst, B);
        QCOMPARE(t.SredniaPrzedmiotow.Tekst, B);
    }
};

QTEST_GUILESS_MAIN(TestTabeleStatystyki)
#include "test_tabele_statystyki.moc"
