// Grade averages and counts: which grades count under the settings, the
// formatting of an average, the document averages with their cache, the
// statistics of a class and the student order.

#include "common/zmienne_konf.h"
#include "group/Srednie.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/przedmioty.h"
#include "stats/tabele_statystyki.h"

#include <QLocale>
#include <QTest>

using namespace xercesc;

namespace
{

// Indexes into AnalizaPrzedmiotow().Przedmioty of the four named subjects the tests enable.
constexpr int Matematyka = 4;
constexpr int Przyroda = 18;
constexpr int Historia = 1;
constexpr int JezykPolski = 0;

// The subjects of the loaded template in every test: behaviour, religion,
// four named subjects, one language, two compulsory and one additional slot.
void UstawAnalize()
{
    // The analysis is a shared global, so it is cleared before it is refilled for each test.
    TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    a.Wyczysc();
    a.Zachowanie = a.Religia = true;
    for (int p : {Matematyka, Przyroda, Historia, JezykPolski}) {
        a.Przedmioty[p] = true;
        // LiczbaPrzedmiotow is kept in step with the flags set: four after the loop.
        ++a.LiczbaPrzedmiotow;
    }
    a.MaksNumer = {1, 2, 1, 0};
}

// Adds one wyppola element for each "name=text" pair, named by the part before the first '=' and
// holding the rest as its text.
void DodajPola(DOMElement *dokument, const QStringList &pary)
{
    for (const QString &para : pary) {
        // Splitting at the first '=' lets the text itself contain further '=' signs.
        const qsizetype i = para.indexOf(u'=');
        DOMElement *p = DodajElement(dokument, QStringLiteral("wyppola"));
        UstawAtrybut(p, QStringLiteral("nazwa"), para.left(i));
        UstawTekstElementu(p, para.mid(i + 1));
    }
}

// Adds a student with the given surname and first name to the group.
DOMElement *Uczen(DOMElement *grupa, const QString &nazwisko, const QString &imie,
                  const QString &nrDzien = {})
{
    DOMElement *u = DodajUcznia(grupa);
    UstawAtrybut(u, QStringLiteral("nazwisko"), nazwisko);
    UstawAtrybut(u, QStringLiteral("imie"), imie);
    // The default {} is a null string and leaves nr_dzien out; an empty but non-null string still
    // sets the attribute.
    if (!nrDzien.isNull())
        UstawAtrybut(u, QStringLiteral("nr_dzien"), nrDzien);
    return u;
}

// Adds a document of kind rodzaj for class NazwaKlasy(klasa) and fills it with fields. A negative
// wyroznienie, the default -1, leaves the distinction attribute out.
DOMElement *Dokument(DOMElement *uczen, const QString &rodzaj, int klasa, const QStringList &pola,
                     int wyroznienie = -1)
{
    DOMElement *d = DodajWypdok(uczen, rodzaj, NazwaKlasy(klasa));
    if (wyroznienie >= 0)
        UstawAtrybut(d, QStringLiteral("wyroznienie"), wyroznienie);
    DodajPola(d, pola);
    return d;
}

// Collects the keys in list order, so one comparison checks both the entries and their order.
template <class T> QStringList Klucze(const std::vector<TPozycjaWyniku<T>> &lista)
{
    QStringList wynik;
    for (const auto &p : lista)
        wynik.append(p.Klucz);
    return wynik;
}

// Copies the counts into a QList for QCOMPARE. Slot i holds the count of grade i + 1, for grades 1
// to 6.
QList<int> Ilosci(const TIlosc &i)
{
    return QList<int>(i.Ilosci.begin(), i.Ilosci.end());
}

} // namespace

// Tests of averages and grade counts. init gives each test a fresh group and the same template and
// settings, because the tests change these globals.
class TestSrednie : public QObject
{
    Q_OBJECT

    TGrupa m_grupa;

private slots:
    void initTestCase()
    {
        // The XML library is initialised before any document element is built.
        xml::Inicjuj();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void init()
    {
        // Every test starts from the same template, with religion and additional subjects off, no
        // distinctions first and sorting criterion 0.
        UstawAnalize();
        UwzgledniajReligie = false;
        UwzgledniajDodatkowe = false;
        NajpierwPaski = false;
        KryteriumSortowania = 0;
        m_grupa.NowaGrupa();
    }

    void formatowanie_data()
    {
        // The text is suma / liczba, shown with cyfr digits after the separator and a half rounded
        // up.
        QTest::addColumn<qint64>("suma");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<int>("cyfr");
        QTest::addColumn<bool>("polski");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("4,25") << qint64(34) << 8 << 2 << true << "4,25";
        // 33/8 = 4.125 rounds up to 4,13; with one digit it becomes 4,1.
        QTest::newRow("połówka w górę") << qint64(33) << 8 << 2 << true << "4,13";
        QTest::newRow("połówka, jedna cyfra") << qint64(33) << 8 << 1 << true << "4,1";
        // 34/8 = 4.25 to one digit gives 4,3.
        QTest::newRow("4,25 do jednej cyfry") << qint64(34) << 8 << 1 << true << "4,3";
        // 4.145 is 4.14499... in binary: rounding a double would give 4,14.
        QTest::newRow("połówka niedokładna binarnie") << qint64(829) << 200 << 2 << true << "4,15";
        QTest::newRow("trzecie") << qint64(13) << 3 << 2 << true << "4,33";
        QTest::newRow("dwie trzecie") << qint64(14) << 3 << 3 << true << "4,667";
        QTest::newRow("bez cyfr po przecinku") << qint64(9) << 2 << 0 << true << "5";
        QTest::newRow("zera po przecinku") << qint64(5) << 1 << 2 << true << "5,00";
        // 1/8 = 0.125 keeps a leading zero and rounds to 0,13.
        QTest::newRow("cyfra przed przecinkiem") << qint64(1) << 8 << 2 << true << "0,13";
        // With nothing counted the result is empty text.
        QTest::newRow("nic nie policzono") << qint64(0) << 0 << 2 << true << "";
        QTest::newRow("dziesięć cyfr, najwięcej w konfiguracji")
            << qint64(13) << 3 << 10 << true << "4,3333333333";
        // The digit count is capped at ten, so 500 gives the same text as 10.
        QTest::newRow("za dużo cyfr") << qint64(13) << 3 << 500 << true << "4,3333333333";
        // A negative digit count acts like zero: 9/2 = 4.5 gives "5".
        QTest::newRow("ujemna liczba cyfr") << qint64(9) << 2 << -3 << true << "5";
        // The separator follows the default locale, which this row switches to English.
        QTest::newRow("kropka w innym języku") << qint64(34) << 8 << 2 << false << "4.25";
    }
    void formatowanie()
    {
        QFETCH(qint64, suma);
        QFETCH(int, liczba);
        QFETCH(int, cyfr);
        QFETCH(bool, polski);
        QFETCH(QString, tekst);
        // English is set only for the row that asks for it.
        if (!polski)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString wynik = FormatujSrednia(suma, liczba, cyfr);
        // Polish is restored before QCOMPARE, because a failing comparison returns at once and
        // would leave English for the later rows.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QCOMPARE(wynik, tekst);
    }

    void ustawieniaRegionalne()
    {
        // Under a real system locale nothing changes; under C the default
        // becomes Polish.
        const bool c = QLocale::system().language() == QLocale::C;
        // English is set first, so a switch to Polish can be seen.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The return value tells whether the default was switched.
        QCOMPARE(UstawPolskieUstawieniaRegionalne(), c);
        QCOMPARE(QLocale().language(), c ? QLocale::Polish : QLocale::English);
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }

    void sredniaIIlosc()
    {
        TSrednia s;
        // An average with nothing added gives -1.
        QCOMPARE(s.Wynik(), -1.0);
        // 0 and -1 are not grades and are skipped: 5 + 4 + 4 = 13 over 3.
        for (int v : {5, 4, 4, 0, -1})
            s.Dodaj(v);
        QCOMPARE(s.Liczba, 3);
        QCOMPARE(s.Wynik(), 13.0 / 3);
        // Zeruj empties the average and marks it stale.
        s.Zeruj();
        QCOMPARE(s.Wynik(), -1.0);
        QVERIFY(s.Nieaktualna);

        TIlosc i;
        for (int v : {5, 5, 3, 0, 7, -1})
            i.Dodaj(v);
        QCOMPARE(Ilosci(i), QList<int>({0, 0, 1, 0, 2, 0}));
        QCOMPARE(i.Ilosc(5), 2);
        // A grade outside 1 to 6 counts 0.
        QCOMPARE(i.Ilosc(7), 0);
    }

    void sredniaDokumentu_data()
    {
        QTest::addColumn<QStringList>("pola");
        QTest::addColumn<bool>("religia");
        QTest::addColumn<bool>("dodatkowe");
        QTest::addColumn<double>("srednia");
        // bardzo dobry is 5 and dobry 4; "zwolniony" is skipped, so (5 + 4 + 4)/3.
        const QStringList zwolniony{"matematyka=bardzo dobry", "przyroda=dobry", "historia=dobry",
                                    "język_polski=zwolniony"};
        QTest::newRow("zwolniony się nie liczy") << zwolniony << false << false << 13.0 / 3;
        const QStringList zachowanieIReligia{"zachowanie=wzorowe", "religia=celujący"};
        // Behaviour never counts, and religion only when its setting is on: no grade gives -1, and
        // religion's celujący alone gives 6.
        QTest::newRow("religia wyłączona") << zachowanieIReligia << false << false << -1.0;
        QTest::newRow("religia włączona") << zachowanieIReligia << true << false << 6.0;
        const QStringList dodatkowy{"matematyka=dobry", "dodatkowy_1=koło", "dodatkowy_1_ocena=celujący"};
        // With additional subjects off only maths (4) counts; with them on, (4 + 6)/2 = 5.
        QTest::newRow("dodatkowe wyłączone") << dodatkowy << false << false << 4.0;
        QTest::newRow("dodatkowe włączone") << dodatkowy << false << true << 5.0;
        QTest::newRow("przedmiot spoza wzoru")
            << QStringList{"matematyka=dobry", "fizyka=celujący"} << true << true << 4.0;
        // The language and compulsory slots count: (6 + 3)/2 = 4.5.
        QTest::newRow("sloty") << QStringList{"język_1=angielski", "język_1_ocena=celujący",
                                              "obowiązkowy_2=chór", "obowiązkowy_2_ocena=dostateczny"}
                               << false << false << 4.5;
        // A slot grade without a slot subject is ignored, leaving maths at 4.
        QTest::newRow("slot bez przedmiotu")
            << QStringList{"obowiązkowy_1_ocena=celujący", "matematyka=dobry"} << false << false << 4.0;
        QTest::newRow("pusty") << QStringList{} << true << true << -1.0;
    }
    void sredniaDokumentu()
    {
        QFETCH(QStringList, pola);
        QFETCH(bool, religia);
        QFETCH(bool, dodatkowe);
        QFETCH(double, srednia);
        // These global settings are reset by init before the next test.
        UwzgledniajReligie = religia;
        UwzgledniajDodatkowe = dodatkowe;
        DOMElement *u = Uczen(m_grupa.Korzen(), "Nowak", "Anna");
        // Every document here belongs to class 1 and is an end-of-year document.
        DOMElement *d = Dokument(u, RodzajKoniecRoku, 1, pola);
        TSrednieUczniow srednie;
        QCOMPARE(srednie.SredniaDokumentu(u, d), srednia);
    }

    void pamiecSrednich()
    {
        DOMElement *u = Uczen(m_grupa.Korzen(), "Nowak", "Anna");
        DOMElement *d = Dokument(u, RodzajKoniecRoku, 1, {"matematyka=dobry"});
        DOMElement *inny = Dokument(u, RodzajPolrocze, 1, {"matematyka=celujący"});
        // A document for class "Klasa IX" gives -1 further down.
        DOMElement *zlaKlasa = DodajWypdok(u, RodzajKoniecRoku, QStringLiteral("Klasa IX"));
        DodajPola(zlaKlasa, {"matematyka=dobry"});
        TSrednieUczniow srednie;
        QCOMPARE(srednie.SredniaDokumentu(u, d), 4.0);
        QCOMPARE(srednie.SredniaDokumentu(u, inny), 6.0);
        QCOMPARE(srednie.SredniaDokumentu(u, zlaKlasa), -1.0);
        // The three documents belong to one student, so the cache holds one student.
        QCOMPARE(srednie.LiczbaUczniow(), 1);

        // A change in the document shows only once the average is marked stale,
        // and only for that document.
        DodajPola(d, {"przyroda=bardzo dobry"});
        DodajPola(inny, {"przyroda=dopuszczający"});
        // The cached 4.0 stays until the document's average is marked stale.
        QCOMPARE(srednie.SredniaDokumentu(u, d), 4.0);
        srednie.Nieaktualna(u, d);
        // After Nieaktualna it is worked out again: (dobry 4 + bardzo dobry 5)/2 = 4.5.
        QCOMPARE(srednie.SredniaDokumentu(u, d), 4.5);
        // The other document keeps its cached 6 even though its fields changed.
        QCOMPARE(srednie.SredniaDokumentu(u, inny), 6.0);

        srednie.WyczyscSrednie();
        QCOMPARE(srednie.LiczbaUczniow(), 0);
        // Clearing the cache brings in the earlier change: (celujący 6 + dopuszczający 2)/2 = 4.
        QCOMPARE(srednie.SredniaDokumentu(u, inny), 4.0);
    }

    void statystykaKlasy()
    {
        DOMElement *g = m_grupa.Korzen();
        DOMElement *kowalski = Uczen(g, "Kowalski", "Jan");
        Dokument(kowalski, RodzajPolrocze, 1, {"matematyka=bardzo dobry", "przyroda=dobry"});
        // The end-of-year document carries distinction 1; its behaviour grade is not counted.
        Dokument(kowalski, RodzajKoniecRoku, 1, {"matematyka=celujący", "zachowanie=wzorowe"}, 1);
        // A parent-meeting document appears in neither the year nor the half-year lists.
        Dokument(kowalski, RodzajWywiadowka, 1, {"matematyka=niedostateczny"});
        DOMElement *nowak = Uczen(g, "Nowak", "Anna");
        // A compulsory slot named like a named subject shares its entry.
        Dokument(nowak, RodzajKoniecRoku, 1,
                 {"przyroda=dostateczny", "matematyka=dobry", "obowiązkowy_1=matematyka",
                  "obowiązkowy_1_ocena=dobry", "historia=zwolniona"});
        DOMElement *adamska = Uczen(g, "Adamska", "Ewa");
        // An empty class-1 document still lists Adamska, with -1; her class-0 document is ignored.
        Dokument(adamska, RodzajKoniecRoku, 1, {});
        Dokument(adamska, RodzajKoniecRoku, 0, {"matematyka=niedostateczny"});
        // A student without documents appears in no list.
        Uczen(g, "Żak", "Piotr");

        // false keeps the students in group order instead of sorting them.
        TSrednie s(NazwaKlasy(1), false, Uczniowie(g), QStringLiteral("Grupa"));
        s.Oblicz();
        QCOMPARE(Klucze(s.SrednieUczniowRok), QStringList({"Kowalski Jan", "Nowak Anna", "Adamska Ewa"}));
        QCOMPARE(Klucze(s.IlosciUczniowRok), Klucze(s.SrednieUczniowRok));
        QCOMPARE(Klucze(s.SrednieUczniowPolrocze), QStringList({"Kowalski Jan"}));
        QCOMPARE(s.SrednieUczniowRok[0].Wynik.Wynik(), 6.0);
        QCOMPARE(s.SrednieUczniowRok[0].Wynik.Wyroznienie, 1);
        // Nowak: (dostateczny 3 + dobry 4 + slot dobry 4)/3 = 11/3.
        QCOMPARE(s.SrednieUczniowRok[1].Wynik.Wynik(), 11.0 / 3);
        QCOMPARE(s.SrednieUczniowRok[1].Wynik.Wyroznienie, 0);
        QCOMPARE(s.SrednieUczniowRok[2].Wynik.Wynik(), -1.0);
        QVERIFY(s.SrednieUczniowRok[2].Wynik.Uczen == adamska);
        // Nowak's counts: one 3 and two 4s.
        QCOMPARE(Ilosci(s.IlosciUczniowRok[1].Wynik), QList<int>({0, 0, 1, 2, 0, 0}));
        QCOMPARE(Ilosci(s.IlosciUczniowRok[2].Wynik), QList<int>({0, 0, 0, 0, 0, 0}));

        // Subjects in the order first met; a grade worth 0 still makes an entry.
        QCOMPARE(Klucze(s.SredniePrzedmiotowRok), QStringList({"matematyka", "historia", "przyroda"}));
        QCOMPARE(Klucze(s.IlosciPrzedmiotowRok), Klucze(s.SredniePrzedmiotowRok));
        // Maths over the class: (6 + 4 + 4)/3 = 14/3, with counts of two 4s and one 6.
        QCOMPARE(s.SredniePrzedmiotowRok[0].Wynik.Wynik(), 14.0 / 3);
        // Subject entries carry no student.
        QVERIFY(!s.SredniePrzedmiotowRok[0].Wynik.Uczen);
        QCOMPARE(Ilosci(s.IlosciPrzedmiotowRok[0].Wynik), QList<int>({0, 0, 0, 2, 0, 1}));
        QCOMPARE(s.SredniePrzedmiotowRok[1].Wynik.Wynik(), -1.0);
        // The half-year subjects come only from Kowalski's half-year document.
        QCOMPARE(Klucze(s.SredniePrzedmiotowPolrocze), QStringList({"matematyka", "przyroda"}));

        // Sorted by surname; distinctions first.
        TSrednie posortowane(NazwaKlasy(1), true, Uczniowie(g), QString());
        posortowane.Oblicz();
        QCOMPARE(Klucze(posortowane.SrednieUczniowRok),
                 QStringList({"Adamska Ewa", "Kowalski Jan", "Nowak Anna"}));
        // With distinctions first, Kowalski's distinction puts him ahead of Adamska.
        NajpierwPaski = true;
        posortowane.Oblicz();
        QCOMPARE(Klucze(posortowane.SrednieUczniowRok),
                 QStringList({"Kowalski Jan", "Adamska Ewa", "Nowak Anna"}));
        QCOMPARE(Klucze(posortowane.IlosciUczniowRok), Klucze(posortowane.SrednieUczniowRok));
        // Computing again starts from empty lists.
        QCOMPARE(posortowane.SredniePrzedmiotowRok[0].Wynik.Liczba, 3);
    }

    // A grade the program does not know ("7", "ósmy") counts nowhere and is
    // named; "zwolniony" and the user's own grades are known.
    void nieznaneOceny()
    {
        DOMElement *g = m_grupa.Korzen();
        // "bz" is a user-defined grade, so it is known but not counted.
        ListaOcenDoWyboru = {QStringLiteral("bz")};
        DOMElement *u = Uczen(g, "Kowalski", "Jan");
        Dokument(u, RodzajKoniecRoku, 1,
                 {"matematyka=7", "przyroda=ósmy", "historia=zwolniony", "język_polski=bz"});
        Dokument(u, RodzajPolrocze, 1, {"matematyka=dobry"});
        TSrednie s(NazwaKlasy(1), false, Uczniowie(g), QString());
        s.Oblicz();
        // The list is cleared straight after Oblicz, because init does not reset it.
        ListaOcenDoWyboru.clear();
        // Each unknown grade is named as "student, subject: „grade”", only for the year document
        // it came from.
        QCOMPARE(s.NieznaneRok,
                 QStringList({"Kowalski Jan, matematyka: „7”", "Kowalski Jan, przyroda: „ósmy”"}));
        QVERIFY(s.NieznanePolrocze.isEmpty());
        // None of the four end-of-year grades counts.
        QCOMPARE(s.SrednieUczniowRok[0].Wynik.Liczba, 0);
        const QString uwaga = UwagaNieznanychOcen(s.NieznaneRok);
        QVERIFY2(uwaga.contains(QStringLiteral("Kowalski Jan, przyroda: „ósmy”")), qPrintable(uwaga));
        // An empty list gives an empty note.
        QVERIFY(UwagaNieznanychOcen(s.NieznanePolrocze).isEmpty());
    }

    void kolejnoscUczniow_data()
    {
        // przed says whether a goes before b.
        QTest::addColumn<QStringList>("a"); // surname, first name, nr_dzien, distinction
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<bool>("paski");
        QTest::addColumn<int>("kryterium");
        QTest::addColumn<bool>("przed");
        QTest::newRow("polskie litery")
            << QStringList{"Lis", "Jan", "", "0"} << QStringList{"Łoś", "Jan", "", "0"} << false << 0 << true;
        QTest::newRow("Ł przed M") << QStringList{"Łoś", "Jan", "", "0"}
                                   << QStringList{"Mazur", "Jan", "", "0"} << false << 0 << true;
        // With equal surnames the first name decides, so Ewa does not go before Anna.
        QTest::newRow("imię przy równym nazwisku")
            << QStringList{"Nowak", "Ewa", "", "0"} << QStringList{"Nowak", "Anna", "", "0"} << false << 0
            << false;
        // Equal entries give false, so the order is strict.
        QTest::newRow("równe") << QStringList{"Nowak", "Anna", "", "0"}
                               << QStringList{"Nowak", "Anna", "", "0"} << false << 0 << false;
        QTest::newRow("paski wyłączone") << QStringList{"Adamska", "Ewa", "", "0"}
                                         << QStringList{"Zalewski", "Jan", "", "1"} << false << 0 << true;
        // A distinction wins only when distinctions come first.
        QTest::newRow("najpierw paski") << QStringList{"Adamska", "Ewa", "", "0"}
                                        << QStringList{"Zalewski", "Jan", "", "1"} << true << 0 << false;
        // Criterion 1 orders by register number as a number: 10 goes after 9, although the text
        // "10" sorts before "9".
        QTest::newRow("numery w dzienniku")
            << QStringList{"Adamska", "Ewa", "10", "0"} << QStringList{"Zalewski", "Jan", "9", "0"} << false
            << 1 << false;
        QTest::newRow("numery, inne kryterium")
            << QStringList{"Adamska", "Ewa", "10", "0"} << QStringList{"Zalewski", "Jan", "9", "0"} << false
            << 0 << true;
        // A register number that is not a number does not put Zalewski ahead of number 2.
        QTest::newRow("numer nie liczbą") << QStringList{"Zalewski", "Jan", "1a", "0"}
                                          << QStringList{"Adamska", "Ewa", "2", "0"} << false << 1 << false;
        QTest::newRow("równe numery") << QStringList{"Zalewski", "Jan", "3", "0"}
                                      << QStringList{"Adamska", "Ewa", "3", "0"} << false << 1 << false;
        // With distinctions first, a distinction outranks a lower register number.
        QTest::newRow("paski przed numerami") << QStringList{"Zalewski", "Jan", "9", "1"}
                                              << QStringList{"Adamska", "Ewa", "1", "0"} << true << 1 << true;
    }
    void kolejnoscUczniow()
    {
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(bool, paski);
        QFETCH(int, kryterium);
        QFETCH(bool, przed);
        NajpierwPaski = paski;
        KryteriumSortowania = kryterium;
        // UczenPrzed is given two entries pointing at fresh students built from the row.
        TSredniaLubIlosc x, y;
        x.Uczen = Uczen(m_grupa.Korzen(), a[0], a[1], a[2]);
        x.Wyroznienie = a[3].toInt();
        y.Uczen = Uczen(m_grupa.Korzen(), b[0], b[1], b[2]);
        y.Wyroznienie = b[3].toInt();
        QCOMPARE(UczenPrzed(x, y), przed);
    }

    void kolejnoscRozrozniaWielkoscLiter()
    {
        TSredniaLubIlosc x, y;
        x.Uczen = Uczen(m_grupa.Korzen(), "nowak", "Anna");
        y.Uczen = Uczen(m_grupa.Korzen(), "Nowak", "Anna");
        // Surnames differing only in case still get an order in exactly one direction, so they are
        // not treated as equal.
        QVERIFY(UczenPrzed(x, y) != UczenPrzed(y, x));
    }
};

QTEST_GUILESS_MAIN(TestSrednie)
#include "test_srednie.moc"
