// The classification summary: every figure, list and average of a small
// class worked out by hand (the end of the year and the first semester; a
// student not classified, a failing grade, a distinction flagged without
// meeting the rule and one meeting it unflagged, the lesson hours entered
// for one period and not the other, the change against the first semester
// and the year before); the school's summary equal to the sum of its
// classes; `tessora --zestawienie` writing the PDF, the workbook (numbers and
// native charts read back) and CSV, over one file, a folder with a damaged
// file, and wrong options.

#include "common/helper.h"
#include "common/wiersz_polecen.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/wybor_dokumentu.h"
#include "klasa_statystyki.h"
#include "pliki_wynikowe.h"
#include "srodowisko_testowe.h"
#include "stats/zestawienie.h"
#include "stats/zestawienie_wsadowo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QStringDecoder>
#include <QTest>
#include <QXmlStreamReader>

using xercesc::DOMElement;
using klasa_statystyki::Dokument;
using TTeksty = QList<QStringList>;
using TListy = QMap<QString, TTeksty>;

namespace
{

// Every class file built here names this form set. initTestCase resolves the set index from it
// once for all tests.
const QString ZestawMen2010 = QStringLiteral("Szkoła podstawowa, kl. IV-VI (wzory MEN z 2010 r.)");

// A class file of the 2010 set with the class `klasa` current (its school
// year ending in `rokkon`) and the class before it.
DOMElement *NowaKlasa(TGrupa &grupa, const QString &nazwa, const QString &symbol, int klasa, int rokkon)
{
    // The group is started afresh before its name, its symbol and the form set are written to the
    // root.
    grupa.NowaGrupa();
    DOMElement *g = grupa.Korzen();
    UstawTekstPodelementu(g, QStringLiteral("nazwa"), nazwa);
    UstawTekstPodelementu(g, QStringLiteral("symbol"), symbol);
    UstawTekstPodelementu(g, QStringLiteral("zestaw_wzorow"), ZestawMen2010);
    for (int k = 0; k <= klasa; ++k)
        UstawAtrybut(DodajKlase(g, NazwaKlasy(k), rokkon - klasa + k), QStringLiteral("aktywna"), k == klasa);
    return g;
}

DOMElement *Uczen(DOMElement *grupa, const QString &nazwisko, const QString &imie, const QString &plec)
{
    DOMElement *u = klasa_statystyki::Uczen(grupa, nazwisko, imie);
    // The sex is written as an attribute of the student element, K or M here, after the shared
    // helper has created the student.
    UstawAtrybut(u, QStringLiteral("plec"), plec);
    return u;
}

// The class worked out by hand: class V b, 2023/2024, four students.
//
//   koniec roku  polski mat.        przyroda religia  zachowanie    average
//   Adamska Ewa  6      5           5        5        wzorowe       5,25  flagged, meets the rule
//   Borek Jan    5      5           4        5        bardzo dobre  4,75  meets it, not flagged
//   Czarnecki    2      1           3        4        poprawne      2,50  "nie" promoted, failing maths
//   Dudek Ola    5      nieklasyf.  6        zwolniona dobre        5,50  flagged, behaviour too low
//
//   hours missed (unexcused): 10 (0), 20 (2), 40 (12), 100 (30); the year
//   has 400 lesson hours, the first semester none typed.
//   półrocze: Adamska 5 5 4 5 (4,75), Borek 4 4 4 (4,00), Czarnecki 3 1 3
//   (2,33), Dudek polski 5 (5,00).
//   class IV, koniec roku: Adamska 5 5, Borek 4 3, Czarnecki 3 2.
void KlasaVb(TGrupa &grupa)
{
    // Index 1 makes class V the current class of 2023/2024, with class IV of 2022/2023 before it.
    DOMElement *g = NowaKlasa(grupa, QStringLiteral("Klasa b, rocznik 2013"), QStringLiteral("b"), 1, 2024);
    // Lesson hours are entered only for the second period of class V. The missing godziny_zajec_1
    // gives the semester the "nie podano liczby godzin zajęć" attendance, and class IV has no
    // hours at all.
    UstawAtrybut(ZnajdzKlase(g, NazwaKlasy(1)), QStringLiteral("godziny_zajec_2"), 400);
    // These are one student's documents as field lists: the current year's end, the first
    // semester, and the previous year's end. The marker is passed to the end-of-year document
    // only.
    struct TUczen {
        QString Nazwisko, Imie, Plec;
        QStringList Rok, Polrocze, Poprzedni;
        int Wyroznienie;
    };
    const QList<TUczen> uczniowie{
        {"Adamska", "Ewa", "K",
         {"język_polski=celujący", "matematyka=bardzo dobry", "przyroda=bardzo dobry", "religia=bardzo dobry",
          "zachowanie=wzorowe", "opuszczone_ogółem=10", "nieusprawiedliwionych=0"},
         {"język_polski=bardzo dobry", "matematyka=bardzo dobry", "przyroda=dobry", "religia=bardzo dobry"},
         {"język_polski=bardzo dobry", "matematyka=bardzo dobry"},
         1},
        {"Borek", "Jan", "M",
         {"język_polski=bardzo dobry", "matematyka=bardzo dobry", "przyroda=dobry", "religia=bardzo dobry",
          "zachowanie=bardzo dobre", "opuszczone_ogółem=20", "nieusprawiedliwionych=2"},
         {"język_polski=dobry", "matematyka=dobry", "przyroda=dobry"},
         {"język_polski=dobry", "matematyka=dostateczny"},
         -1},
        {"Czarnecki", "Piotr", "M",
         {"język_polski=dopuszczający", "matematyka=niedostateczny", "przyroda=dostateczny", "religia=dobry",
          "zachowanie=poprawne", "opuszczone_ogółem=40", "nieusprawiedliwionych=12", "nie_otrzymal=nie"},
         {"język_polski=dostateczny", "matematyka=niedostateczny", "przyroda=dostateczny"},
         {"język_polski=dostateczny", "matematyka=dopuszczający"},
         0},
        {"Dudek", "Ola", "K",
         {"język_polski=bardzo dobry", "matematyka=nieklasyfikowana", "przyroda=celujący", "religia=zwolniona",
          "zachowanie=dobre", "opuszczone_ogółem=100", "nieusprawiedliwionych=30"},
         {"język_polski=bardzo dobry"},
         {},
         1},
    };
    // Each student gets end-of-year and semester documents for class index 1.
    for (const TUczen &u : uczniowie) {
        DOMElement *e = Uczen(g, u.Nazwisko, u.Imie, u.Plec);
        Dokument(e, RodzajKoniecRoku, u.Rok, u.Wyroznienie, 1);
        Dokument(e, RodzajPolrocze, u.Polrocze, -1, 1);
        // Dudek has no previous-year grades, so the class IV figures rest on three students: (5 +
        // 3,5 + 2,5) / 3 = 3,67.
        if (!u.Poprzedni.isEmpty())
            Dokument(e, RodzajKoniecRoku, u.Poprzedni);
    }
}

// Two more classes for the school: IV c with two students, VI a with three.
void KlasaIVc(TGrupa &grupa)
{
    // Index 0 gives a file with class IV alone, with 380 hours. Two students missing 38 and 76
    // give (760 − 114) / 760 = 85,0 %, and their averages (4 + 2) / 2 = 3,00.
    DOMElement *g = NowaKlasa(grupa, QStringLiteral("Klasa c, rocznik 2014"), QStringLiteral("c"), 0, 2024);
    UstawAtrybut(ZnajdzKlase(g, NazwaKlasy(0)), QStringLiteral("godziny_zajec_2"), 380);
    Dokument(Uczen(g, "Fijałkowska", "Iga", "K"), RodzajKoniecRoku,
             {"język_polski=dobry", "matematyka=dobry", "zachowanie=dobre", "opuszczone_ogółem=38"});
    Dokument(Uczen(g, "Górski", "Adam", "M"), RodzajKoniecRoku,
             {"język_polski=niedostateczny", "matematyka=dostateczny", "zachowanie=nieodpowiednie",
              "nie_otrzymal=nie", "opuszczone_ogółem=76", "nieusprawiedliwionych=40"});
}

void KlasaVIa(TGrupa &grupa)
{
    // Index 2 makes class VI current, with no lesson hours typed, so its attendance in the school
    // table stays empty. Jasińska, not classified in maths, still counts with her Polish 5: (6 +
    // 3,5 + 5) / 3 = 4,83.
    DOMElement *g = NowaKlasa(grupa, QStringLiteral("Klasa a, rocznik 2012"), QStringLiteral("a"), 2, 2024);
    Dokument(Uczen(g, "Hajduk", "Zofia", "K"), RodzajKoniecRoku,
             {"język_polski=celujący", "matematyka=celujący", "zachowanie=wzorowe", "opuszczone_ogółem=5"}, 1, 2);
    Dokument(Uczen(g, "Iwański", "Tomasz", "M"), RodzajKoniecRoku,
             {"język_polski=dobry", "matematyka=dostateczny", "zachowanie=dobre"}, -1, 2);
    Dokument(Uczen(g, "Jasińska", "Maria", "K"), RodzajKoniecRoku,
             {"język_polski=bardzo dobry", "matematyka=nieklasyfikowana", "zachowanie=dobre"}, -1, 2);
}

// The tables of a summary by their names, as texts.
QMap<QString, TTeksty> Tabele(const TZestawienie &z)
{
    // Each table is keyed by its name with its first row, the heading, dropped, so the
    // expectations list only data rows. A table that is missing reads as an empty list through
    // value().
    QMap<QString, TTeksty> wynik;
    for (const TTabelaZestawienia &t : TabeleZestawienia(z))
        wynik.insert(t.Nazwa, t.Tabela.Teksty().mid(1));
    return wynik;
}

// The lines of a CSV file written with ";" as cells.
TTeksty WierszeCsv(const QString &sciezka)
{
    // The CSV is read as windows-1250 text and split into lines on CRLF, matching how it is
    // written.
    const QString tekst = QStringDecoder("windows-1250")(SrodowiskoTestowe::czytaj(sciezka));
    TTeksty wiersze;
    for (QString linia : tekst.split(QStringLiteral("\r\n"))) {
        // Empty lines are kept as empty rows, so row positions stay as written: the title at 0, an
        // empty row at 1, a table name at 2.
        if (linia.isEmpty()) {
            wiersze.append(QStringList());
            continue;
        }
        // Every other line is a run of quoted cells joined by ";". The closing quote is chopped
        // and the opening one skipped before splitting on `";"`. For example, "Średnia ocen
        // klasy";"4,50" gives two cells.
        linia.chop(1);
        wiersze.append(linia.mid(1).split(QStringLiteral("\";\"")));
    }
    return wiersze;
}

// `tessora --zestawienie ...`; -1 when the arguments do not parse.
int Uruchom(const QStringList &argumenty)
{
    QCommandLineParser parser;
    DodajOpcjeZestawienia(parser);
    parser.addPositionalArgument(QStringLiteral("plik"), QString());
    // QCommandLineParser takes the first entry as the program name, so "tessora" is put in front
    // of the given arguments.
    if (!parser.parse(QStringList{QStringLiteral("tessora")} + argumenty))
        return -1;
    return Zestawienie(parser);
}

} // namespace

// initTestCase builds the V b file once, into m_klasa, and resolves its form set into m_zestaw.
// Tests that must change a class build their own copy. The test environment supplies the paths for
// every written file.
class TestZestawienie : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    TGrupa m_klasa;
    // It stays at -1 until initTestCase has resolved the set.
    int m_zestaw = -1;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        InicjujHelper();
        // Every message the code would show is answered with its default button, so no dialog
        // waits during a run.
        UstawObslugeOkienek([](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
        PrzywrocDomyslne();
        KlasaVb(m_klasa);
        QString blad;
        // On failure the set is empty and `blad` holds the reason, which QVERIFY2 prints.
        const std::optional<int> zestaw = ZestawDlaGrupy(m_klasa.Korzen(), blad);
        QVERIFY2(zestaw, qPrintable(blad));
        m_zestaw = *zestaw;
    }

    void klasa_data()
    {
        QTest::addColumn<int>("semestr");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<TTeksty>("podsumowanie");
        QTest::addColumn<TListy>("listy");
        QTest::addColumn<TTeksty>("przedmioty");
        // Three values per subject in the year, two at the semester: the previous year where the
        // subject had grades (przyroda and religion did not), the first semester, and the year.
        QTest::addColumn<TTeksty>("porownanie");
        QTest::addColumn<QStringList>("frekwencja"); // each student's, in list order

        // The year: subjects in the certificate's order, maths without
        // Dudek's "nieklasyfikowana", religion without her "zwolniona".
        // Attendance (1600 - 170) / 1600 = 89,375 %.
        QTest::newRow("koniec roku")
            << int(SemestrDrugi) << "Zestawienie klasyfikacji – Klasa V b, semestr drugi, rok szkolny 2023/2024"
            << TTeksty{{"Liczba uczniów", "4"},
                       {"Sklasyfikowani", "3"},
                       {"Nieklasyfikowani", "1"},
                       {"Promowani do następnej klasy", "3"},
                       {"Nie otrzymali promocji", "1"},
                       {"Uczniowie z oceną niedostateczną", "1"},
                       {"Oceny niedostateczne", "1"},
                       {"Średnia ocen klasy", "4,50"},
                       {"Oznaczeni do świadectwa z wyróżnieniem", "2"},
                       {"Spełniający warunki wyróżnienia", "2"},
                       {"Godziny opuszczone", "170"},
                       {"W tym nieusprawiedliwione", "44"},
                       {"Liczba godzin zajęć w okresie", "400"},
                       {"Frekwencja (%)", "89,4"},
                       {"Średnia ocen – rok szkolny 2022/2023 (Klasa IV)", "3,67"},
                       {"Średnia ocen – semestr pierwszy", "4,02"}}
            << TListy{
                   {"Nieklasyfikowani", {{"Dudek Ola", "matematyka"}}},
                   {"Oceny niedostateczne", {{"Czarnecki Piotr", "matematyka", "1"}}},
                   {"Niepromowani", {{"Czarnecki Piotr", "2,50"}}},
                   {"Wyróżnienia",
                    {{"Adamska Ewa", "5,25", "wzorowe", "świadectwo z wyróżnieniem"},
                     {"Borek Jan", "4,75", "bardzo dobre", "spełnia warunki, nieoznaczony do wyróżnienia"},
                     {"Dudek Ola", "5,50", "dobre", "oznaczony do wyróżnienia, nie spełnia warunków"}}},
                   {"Najlepsze średnie",
                    {{"1", "Dudek Ola", "5,50"},
                     {"2", "Adamska Ewa", "5,25"},
                     {"3", "Borek Jan", "4,75"},
                     {"4", "Czarnecki Piotr", "2,50"}}},
                   {"Zachowanie",
                    {{"wzorowe", "1"},
                     {"bardzo dobre", "1"},
                     {"dobre", "1"},
                     {"poprawne", "1"},
                     {"nieodpowiednie", "0"},
                     {"naganne", "0"}}},
                   {"Oceny",
                    {{"celujący", "2", "14,3"},
                     {"bardzo dobry", "7", "50,0"},
                     {"dobry", "2", "14,3"},
                     {"dostateczny", "1", "7,1"},
                     {"dopuszczający", "1", "7,1"},
                     {"niedostateczny", "1", "7,1"}}}}
            << TTeksty{{"język polski", "4,50", "1", "2", "0", "0", "1", "0", "4"},
                       {"przyroda", "4,50", "1", "1", "1", "1", "0", "0", "4"},
                       {"matematyka", "3,67", "0", "2", "0", "0", "0", "1", "3"},
                       {"religia / etyka", "4,67", "0", "2", "1", "0", "0", "0", "3"}}
            << TTeksty{{"język polski", "4,00", "4,25", "4,50"},
                       {"przyroda", "", "3,67", "4,50"},
                       {"matematyka", "3,33", "3,33", "3,67"},
                       {"religia / etyka", "", "5,00", "4,67"},
                       {"średnia ocen klasy", "3,67", "4,02", "4,50"}}
            << QStringList{"97,5", "95,0", "90,0", "75,0"};
        // The first semester: no promotion, no hours typed, Dudek with her
        // one grade; compared with the year before only.
        QTest::newRow("półrocze, bez godzin zajęć")
            << int(SemestrPierwszy)
            << "Zestawienie klasyfikacji – Klasa V b, semestr pierwszy, rok szkolny 2023/2024"
            << TTeksty{{"Liczba uczniów", "4"},
                       {"Sklasyfikowani", "4"},
                       {"Nieklasyfikowani", "0"},
                       {"Uczniowie z oceną niedostateczną", "1"},
                       {"Oceny niedostateczne", "1"},
                       {"Średnia ocen klasy", "4,02"},
                       {"Oznaczeni do świadectwa z wyróżnieniem", "0"},
                       {"Spełniający warunki wyróżnienia", "0"},
                       {"Godziny opuszczone", "0"},
                       {"W tym nieusprawiedliwione", "0"},
                       {"Frekwencja (%)", "nie podano liczby godzin zajęć"},
                       {"Średnia ocen – rok szkolny 2022/2023 (Klasa IV)", "3,67"}}
            << TListy{{"Nieklasyfikowani", {}},
                                      {"Oceny niedostateczne", {{"Czarnecki Piotr", "matematyka", "1"}}},
                                      {"Niepromowani", {}},
                                      {"Wyróżnienia", {}}}
            << TTeksty{{"język polski", "4,25", "0", "2", "1", "1", "0", "0", "4"},
                       {"przyroda", "3,67", "0", "0", "2", "1", "0", "0", "3"},
                       {"matematyka", "3,33", "0", "1", "1", "0", "0", "1", "3"},
                       {"religia / etyka", "5,00", "0", "1", "0", "0", "0", "0", "1"}}
            << TTeksty{{"język polski", "4,00", "4,25"},
                       {"przyroda", "", "3,67"},
                       {"matematyka", "3,33", "3,33"},
                       {"religia / etyka", "", "5,00"},
                       {"średnia ocen klasy", "3,67", "4,02"}}
            << QStringList{"", "", "", ""};
    }
    // A data row builds the summary of class V for one semester. It checks the title, the summary,
    // the named lists, the subjects, the comparison and each student's attendance. The year's
    // subjects average as Polish (6 + 5 + 2 + 5) / 4 = 4,50 and maths (5 + 5 + 1) / 3 = 3,67; the
    // class average is (5,25 + 4,75 + 2,5 + 5,5) / 4 = 4,50.
    void klasa()
    {
        QFETCH(int, semestr);
        QFETCH(TListy, listy);
        QFETCH(QStringList, frekwencja);
        // Index 1 is class V, the current class of the file.
        const TZestawienie z = ZestawienieKlasy(m_klasa.Korzen(), 1, TSemestr(semestr), m_zestaw);
        QTEST(TytulZestawienia(z), "tytul");
        const QMap<QString, TTeksty> tabele = Tabele(z);
        QTEST(tabele.value("Podsumowanie"), "podsumowanie");
        // Only the lists a row names are checked, so the semester row leaves Zachowanie, Oceny and
        // Najlepsze średnie unchecked. QVERIFY2 names the list that differs.
        for (auto i = listy.cbegin(); i != listy.cend(); ++i)
            QVERIFY2(tabele.value(i.key()) == i.value(), qPrintable(i.key()));
        QTEST(tabele.value("Przedmioty"), "przedmioty");
        QTEST(tabele.value("Porównanie"), "porownanie");
        QStringList frekwencje;
        // Attendance is the seventh cell of each student row, (400 − 10) / 400 = 97,5 for Adamska.
        // value() gives an empty text when the cell is missing or blank, as at the semester
        // without hours.
        for (const QStringList &u : tabele.value("Uczniowie"))
            frekwencje << u.value(6);
        QCOMPARE(frekwencje, frekwencja);
    }

    // The lesson hours: stored on the class element, none removes them, a
    // class the file does not have takes nothing.
    void godzinyZajec()
    {
        // A fresh copy of V b is used, so the shared file keeps its hours for the other tests.
        TGrupa grupa;
        KlasaVb(grupa);
        DOMElement *g = grupa.Korzen();
        bool zmiana = false;
        // The call returns true when the file has the class. It reports through `zmiana` whether
        // the stored value changed.
        QVERIFY(UstawGodzinyZajec(g, 1, SemestrPierwszy, 190, &zmiana));
        QVERIFY(zmiana);
        QCOMPARE(GodzinyZajec(g, 1, SemestrPierwszy), std::optional<int>(190));
        // Storing the same 190 again succeeds but reports no change.
        QVERIFY(UstawGodzinyZajec(g, 1, SemestrPierwszy, 190, &zmiana));
        QVERIFY(!zmiana);
        // No value removes the attribute rather than storing an empty one, and that counts as a
        // change.
        QVERIFY(UstawGodzinyZajec(g, 1, SemestrPierwszy, std::nullopt, &zmiana));
        QVERIFY(zmiana);
        QVERIFY(!ZnajdzKlase(g, NazwaKlasy(1))->hasAttribute(xml::X(QStringLiteral("godziny_zajec_1"))));
        // Removing the first semester's hours leaves the second period's 400 in place.
        QCOMPARE(GodzinyZajec(g, 1, SemestrDrugi), std::optional<int>(400));
        // The file has classes IV and V only, so index 2 is refused and nothing changes.
        QVERIFY(!UstawGodzinyZajec(g, 2, SemestrDrugi, 400, &zmiana));
        QVERIFY(!zmiana);
    }

    // The school over three class files is the sum of the three.
    void szkola()
    {
        TGrupa v, iv, vi;
        KlasaVb(v);
        KlasaIVc(iv);
        KlasaVIa(vi);
        QList<TZestawienie> klasy;
        for (TGrupa *g : {&v, &iv, &vi}) {
            // Each file is summarised for its own current class, as reported by the class buttons'
            // state: V, IV and VI here.
            const int klasa = StanPrzyciskowKlas(g->Korzen(), m_zestaw, true, false).Biezaca;
            klasy.append(ZestawienieKlasy(g->Korzen(), klasa, SemestrDrugi, m_zestaw));
        }
        const TZestawienie s = ZestawienieSzkoly(klasy);
        QCOMPARE(s.Klasy.size(), 3);
        // Adds one figure over the three class summaries, so every school figure below is checked
        // against the sum of its parts.
        auto suma = [&](auto liczba) {
            int n = 0;
            for (const TZestawienie &k : klasy)
                n += liczba(k);
            return n;
        };
        QCOMPARE(s.LiczbaUczniow(), suma([](const TZestawienie &k) { return k.LiczbaUczniow(); }));
        QCOMPARE(s.LiczbaUczniow(), 9);
        QCOMPARE(s.Sklasyfikowani(), suma([](const TZestawienie &k) { return k.Sklasyfikowani(); }));
        QCOMPARE(s.Promowani(), suma([](const TZestawienie &k) { return k.Promowani(); }));
        QCOMPARE(s.Niepromowani(), suma([](const TZestawienie &k) { return k.Niepromowani(); }));
        QCOMPARE(s.ZOcenaNiedostateczna(), suma([](const TZestawienie &k) { return k.ZOcenaNiedostateczna(); }));
        QCOMPARE(s.ZWyroznieniem(), suma([](const TZestawienie &k) { return k.ZWyroznieniem(); }));
        QCOMPARE(s.Opuszczone(), suma([](const TZestawienie &k) { return k.Opuszczone(); }));
        QCOMPARE(s.Nieusprawiedliwione(), suma([](const TZestawienie &k) { return k.Nieusprawiedliwione(); }));
        // The grade distribution is compared grade by grade, for grades 1 to 6.
        for (int w = 1; w <= 6; ++w)
            QCOMPARE(s.RozkladOcen().Ilosc(w), suma([w](const TZestawienie &k) { return k.RozkladOcen().Ilosc(w); }));
        // A subject of every class is summed grade by grade: Polish of the
        // school (6+5+2+5 + 4+1 + 6+4+5) / 9.
        QCOMPARE(s.Przedmioty.first().Nazwa, QStringLiteral("język polski"));
        QCOMPARE(s.Przedmioty.first().Srednia.Suma, 38);
        QCOMPARE(s.Przedmioty.first().Srednia.Liczba, 9);
        // The averages weigh each student the same; attendance counts the
        // classes with lesson hours: (1600 - 170 + 760 - 114) / (1600 + 760).
        const QMap<QString, TTeksty> tabele = Tabele(s);
        // The school's average weighs the nine students the same: (5,25 + 4,75 + 2,5 + 5,5 + 4 + 2
        // + 6 + 3,5 + 5) / 9 = 38,5 / 9 = 4,28. VI a has no hours, so it adds nothing to the
        // attendance: 2076 / 2360 = 88,0 %.
        QCOMPARE(tabele.value("Klasy"),
                 (TTeksty{{"Klasa V b", "Klasa b, rocznik 2013", "4", "3", "1", "3", "1", "1", "2", "4,50", "89,4"},
                          {"Klasa IV c", "Klasa c, rocznik 2014", "2", "2", "0", "1", "1", "1", "0", "3,00", "85,0"},
                          {"Klasa VI a", "Klasa a, rocznik 2012", "3", "2", "1", "3", "0", "0", "1", "4,83", ""},
                          {"Cała szkoła", "", "9", "7", "2", "7", "2", "2", "3", "4,28", "88,0"}}));
        QCOMPARE(TytulZestawienia(s), QStringLiteral("Zestawienie klasyfikacji szkoły – semestr drugi, rok szkolny "
                                                     "2023/2024"));
    }

    // One class file in the three formats: the figures in the PDF, the same
    // numbers in the workbook with its charts, the title in the CSV file.
    void wierszPolecen()
    {
        // The shared V b class is saved once, and the three runs read the same file.
        const QString plik = m_srodowisko.sciezka(QStringLiteral("5b.gpa"));
        QVERIFY(m_klasa.ZapiszGrupe(plik));
        const QString baza = m_srodowisko.sciezka(QStringLiteral("zestawienie"));
        // Each run writes one format, and the output file's extension chooses which.
        for (const char *rozszerzenie : {".pdf", ".xlsx", ".csv"})
            QCOMPARE(Uruchom({"--zestawienie", baza + QLatin1String(rozszerzenie), plik}), WynikGotowe);

        // This is the text extracted from the PDF. Each phrase, including the comparison with
        // class IV, must appear in it somewhere.
        const QString pdf = TekstPdf(baza + QStringLiteral(".pdf"));
        for (const QString &t :
             {QStringLiteral("Klasa V b, semestr drugi, rok szkolny 2023/2024"), QStringLiteral("Średnia ocen klasy"),
              QStringLiteral("4,50"), QStringLiteral("89,4"), QStringLiteral("Czarnecki Piotr"),
              QStringLiteral("oznaczony do wyróżnienia, nie spełnia warunków"),
              QStringLiteral("Rozkład ocen z przedmiotów"), QStringLiteral("Zmiana średnich ocen z przedmiotów"),
              QStringLiteral("rok szkolny 2022/2023 (Klasa IV)")})
            QVERIFY2(pdf.contains(t), qPrintable(t));

        // The workbook: a sheet per table with rows and one of charts; the
        // title on each, the figures as numbers.
        const QString skoroszyt = baza + QStringLiteral(".xlsx");
        // The sheet names are read in order from the workbook part of the .xlsx archive.
        const QByteArray ksiega = ZZipu(skoroszyt, QStringLiteral("xl/workbook.xml"));
        QStringList arkusze;
        QXmlStreamReader x(ksiega);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                arkusze << x.attributes().value("name").toString();
        QCOMPARE(arkusze, QStringList({"Podsumowanie", "Uczniowie", "Nieklasyfikowani", "Oceny niedostateczne",
                                       "Niepromowani", "Wyróżnienia", "Najlepsze średnie", "Przedmioty", "Oceny",
                                       "Zachowanie", "Porównanie", "Wykresy"}));
        const QString tytul = QStringLiteral("Zestawienie klasyfikacji – Klasa V b, semestr drugi, rok szkolny 2023/2024");
        // Every sheet, the charts' sheet included, carries the summary's title in cell A1.
        for (int a = 1; a <= arkusze.size(); ++a)
            QCOMPARE(KomorkiSkoroszytu(skoroszyt, a).value("A1").Wartosc, tytul);
        // The summary's rows start at row 4, so the eighth figure, the class average, sits in row
        // 11 and the attendance in row 17. The attendance is stored as 89.4, the number shown,
        // rather than 89.375.
        const QMap<QString, TKomorkaArkusza> podsumowanie = KomorkiSkoroszytu(skoroszyt, 1);
        QCOMPARE(podsumowanie.value("A4").Wartosc, QStringLiteral("Liczba uczniów"));
        QCOMPARE(podsumowanie.value("B4").Wartosc, QStringLiteral("4"));
        QCOMPARE(podsumowanie.value("A11").Wartosc, QStringLiteral("Średnia ocen klasy"));
        QCOMPARE(podsumowanie.value("B11").Wartosc.toDouble(), 4.5);
        QCOMPARE(podsumowanie.value("B17").Wartosc.toDouble(), 89.4);
        // Sheet 8 is Przedmioty. Its subjects start at row 4, so B6 is the third subject's
        // average, maths at 3,67.
        const QMap<QString, TKomorkaArkusza> przedmioty = KomorkiSkoroszytu(skoroszyt, 8);
        QCOMPARE(przedmioty.value("A4").Wartosc, QStringLiteral("język polski"));
        QCOMPARE(przedmioty.value("B6").Wartosc.toDouble(), 3.67);

        // Four native charts reading the sheets: the grades of the subjects
        // stacked, their averages, behaviour, and the change in three series.
        QStringList wykresy;
        // The chart parts from 1 to 5 are probed and only those present are collected, so a fifth
        // chart would break the count of four.
        for (int w = 1; w <= 5; ++w)
            if (const QByteArray c = ZZipu(skoroszyt, QStringLiteral("xl/charts/chart%1.xml").arg(w)); !c.isEmpty())
                wykresy << QString::fromUtf8(c);
        QCOMPARE(wykresy.size(), 4);
        QVERIFY(wykresy[0].contains(u"<c:grouping val=\"stacked\"/>"));
        // There is one series per grade, six in all. Each reads a column of the four subject rows
        // 4 to 7, celujący first, from column C.
        QCOMPARE(wykresy[0].count(u"<c:ser>"), 6);
        QVERIFY2(wykresy[0].contains(u"Przedmioty!$C$4:$C$7"), qPrintable(wykresy[0]));
        QVERIFY(wykresy[1].contains(u"Przedmioty!$B$4:$B$7"));
        // The averages' axis from 0 to 6, as printed.
        QVERIFY(wykresy[1].contains(u"<c:max val=\"6\"/>"));
        // Behaviour has six levels, in rows 4 to 9 of its sheet.
        QVERIFY(wykresy[2].contains(u"Zachowanie!$B$4:$B$9"));
        // The change chart has one series per period: the previous year, the first semester and
        // the year.
        QCOMPARE(wykresy[3].count(u"<c:ser>"), 3);
        QVERIFY(wykresy[3].contains(u"semestr pierwszy"));

        const TTeksty csv = WierszeCsv(baza + QStringLiteral(".csv"));
        // The CSV opens with the title in row 0 and the first table's name in row 2, after an
        // empty row.
        QCOMPARE(csv.value(0), QStringList{tytul});
        QCOMPARE(csv.value(2), QStringList{QStringLiteral("Podsumowanie")});
        QVERIFY(csv.contains(QStringList({"Średnia ocen klasy", "4,50"})));
        QVERIFY(csv.contains(QStringList({"Dudek Ola", "matematyka"})));
    }

    // A folder of class files gives the school; a damaged file is named and
    // left out, and the rest is summed.
    void folderSzkoly()
    {
        QDir folder(m_srodowisko.sciezka(QStringLiteral("szkola")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        TGrupa v, iv, vi;
        KlasaVb(v);
        KlasaIVc(iv);
        KlasaVIa(vi);
        QVERIFY(v.ZapiszGrupe(folder.filePath(QStringLiteral("5b.gpa"))));
        QVERIFY(iv.ZapiszGrupe(folder.filePath(QStringLiteral("4c.gpa"))));
        QVERIFY(vi.ZapiszGrupe(folder.filePath(QStringLiteral("6a.gpa"))));
        // The file is cut off in the middle of an element, so it cannot be read as a class.
        QVERIFY(SrodowiskoTestowe::zapisz(folder.filePath(QStringLiteral("zepsuty.gpa")),
                                          "<?xml version=\"1.0\"?>\n<grupa><uczen nazwisko=\"X\""));
        const QString wynik = m_srodowisko.sciezka(QStringLiteral("szkola.csv"));
        // Despite the damaged file, the run over the folder ends as finished.
        QCOMPARE(Uruchom({"--zestawienie", wynik, folder.path()}), WynikGotowe);

        const TTeksty csv = WierszeCsv(wynik);
        // The rows of the Klasy table begin two rows after its name, past its column headings.
        const qsizetype klasy = csv.indexOf(QStringList{QStringLiteral("Klasy")});
        QVERIFY(klasy > 0);
        // Here the rows come as IV c, V b, VI a, matching the file names 4c, 5b, 6a. The figures
        // are those of szkola, where the same classes were listed as V b, IV c, VI a.
        QCOMPARE(csv.mid(klasy + 2, 4),
                 (TTeksty{{"Klasa IV c", "Klasa c, rocznik 2014", "2", "2", "0", "1", "1", "1", "0", "3,00", "85,0"},
                          {"Klasa V b", "Klasa b, rocznik 2013", "4", "3", "1", "3", "1", "1", "2", "4,50", "89,4"},
                          {"Klasa VI a", "Klasa a, rocznik 2012", "3", "2", "1", "3", "0", "0", "1", "4,83", ""},
                          {"Cała szkoła", "", "9", "7", "2", "7", "2", "2", "3", "4,28", "88,0"}}));
        // The log has to name the file that was left out.
        QVERIFY2(QString::fromUtf8(SrodowiskoTestowe::czytaj(LogFilePath())).contains(u"zepsuty.gpa"),
                 "the damaged file is named");
    }

    // Options that cannot be carried out give 2, files that cannot be had 1;
    // neither leaves a file.
    void wierszPolecenBledy_data()
    {
        // "@name" stands for name.gpa in the row's own folder, "@name/" for a subfolder, and the
        // output is made relative to that folder. "--klasa 6" is accepted as an option but finds
        // no class in a file holding only IV and V, which gives WynikBlad.
        QTest::addColumn<QStringList>("argumenty"); // the output first, then the rest
        QTest::addColumn<int>("kod");
        QTest::newRow("rozszerzenie txt") << QStringList{"z.txt", "@5b"} << int(WynikZleOpcje);
        QTest::newRow("semestr 3") << QStringList{"z.csv", "--semestr", "3", "@5b"} << int(WynikZleOpcje);
        QTest::newRow("klasa 9") << QStringList{"z.csv", "--klasa", "9", "@5b"} << int(WynikZleOpcje);
        QTest::newRow("bez pliku klasy") << QStringList{"z.csv"} << int(WynikZleOpcje);
        QTest::newRow("brak pliku klasy") << QStringList{"z.csv", "@brak"} << int(WynikBlad);
        QTest::newRow("klasy nie ma w pliku") << QStringList{"z.csv", "--klasa", "6", "@5b"} << int(WynikBlad);
        QTest::newRow("pusty folder") << QStringList{"z.pdf", "@pusty/"} << int(WynikBlad);
        QTest::newRow("brak folderu wyniku") << QStringList{"brak/z.pdf", "@5b"} << int(WynikBlad);
    }
    void wierszPolecenBledy()
    {
        QFETCH(QStringList, argumenty);
        // Each row works in a folder named after its data tag, so files from one row cannot affect
        // another.
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("bledy_") + QTest::currentDataTag()));
        // An empty subfolder "pusty" is made for the row that takes a folder with no class files.
        QVERIFY(katalog.mkpath(QStringLiteral("pusty")));
        QVERIFY(m_klasa.ZapiszGrupe(katalog.filePath(QStringLiteral("5b.gpa"))));
        // The folder's entries are noted before the run and compared afterwards, so any output
        // left behind, even a partial one, fails the row.
        const QStringList przed = katalog.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (QString &a : argumenty)
            if (a.startsWith(u'@'))
                a = katalog.filePath(a.mid(1) + (a.endsWith(u'/') ? QString() : QStringLiteral(".gpa")));
        // The output path goes into the same folder, so whatever is written shows in the listing;
        // "--zestawienie" is put in front last.
        argumenty[0] = katalog.filePath(argumenty[0]);
        argumenty.prepend(QStringLiteral("--zestawienie"));
        QTEST(Uruchom(argumenty), "kod");
        QCOMPARE(katalog.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), przed);
    }
};

QTEST_MAIN(TestZestawienie)
#include "test_zestawienie.moc"
