// Class files of the previous generation of the program: reading the
// sectioned text, converting school years, council data, students and their
// documents, refusing damaged files without keeping anything, the proposal
// for saving in the current format, and a round trip of the sample class
// through both formats.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/import_starego.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "srodowisko_testowe.h"
#include "stary_plik.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace xercesc;

namespace
{

// One message box the code under test tried to show; the header is left empty when the box was
// given none.
struct Okienko {
    QString tekst;
    QString naglowek;
};

// Every `wyppola` of a document as "name=value", in order.
QStringList Pola(const DOMElement *dokument)
{
    // The order of the result follows the document's children, so dokumentKlasy and dokumentUcznia
    // compare whole lists and also check the order in which the conversion writes the fields.
    QStringList pola;
    for (const DOMElement *p : xml::Dzieci(dokument, QStringLiteral("wyppola")))
        pola << TekstAtrybutu(p, QStringLiteral("nazwa")) + u'=' + TekstElementu(p);
    return pola;
}

// The whole log as UTF-8, or an empty string when the log cannot be opened, so a `contains` check
// then fails instead of aborting the test.
QString Dziennik()
{
    QFile plik(LogFilePath());
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(plik.readAll());
}

// Applies "k=value" (item k set) and "#n" (only the first n items kept) to a record.
QStringList Zmien(QStringList rekord, const QStringList &zmiany)
{
    // Changes apply in the order given, so a truncation can follow an item change: {"24=0", "#25"}
    // first sets item 24, then keeps items 0 to 24, and item 25 is gone.
    for (const QString &z : zmiany) {
        if (z.startsWith(u'#')) {
            // "#10" keeps items 0 to 9; mid stops at the end of the list, so a larger n keeps the
            // record whole.
            rekord = rekord.mid(0, z.mid(1).toInt());
            continue;
        }
        // The split is at the first '=', so the value after it may itself contain '='.
        const qsizetype rowne = z.indexOf(u'=');
        rekord[z.left(rowne).toInt()] = z.mid(rowne + 1);
    }
    return rekord;
}

} // namespace

// Each test builds an old-format file (mostly from KlasaPiataStara), writes it to the test folder
// and loads it through TGrupa::WczytajGrupe, the same entry point used for current files. Message
// boxes are captured in m_okienka instead of being shown.
class TestImportStarego : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    // The boxes captured during the current test; init clears it, and tests check that it is empty
    // or holds exactly the expected box.
    QList<Okienko> m_okienka;

    // Writes the file and loads it as a class file.
    bool Wczytaj(const TStaryPlik &plik, TGrupa &g, TBladPliku *blad = nullptr)
    {
        // The file name is always the same. brakWymaganejPozycji expects the error text to name
        // this path, and zapisPoKonwersji expects it as the group's file name.
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("stara.gpa"));
        // When the write fails, false is returned without loading, and the test fails on its load
        // check.
        if (!plik.Zapisz(sciezka))
            return false;
        return g.WczytajGrupe(sciezka, blad);
    }

private slots:
    // The handler is set once for the whole class and answers IDOK to every box, so no box waits
    // for a user.
    void initTestCase()
    {
        InicjujHelper();
        UstawObslugeOkienek([this](const QString &tekst, const QString *naglowek, unsigned) {
            // The header pointer may be null; it is then recorded as an empty string.
            m_okienka.append({tekst, naglowek ? *naglowek : QString()});
            return int(IDOK);
        });
    }
    // Runs before every test: clears the captured boxes and sets the global texts that
    // dokumentKlasy and dokumentUcznia expect as the wykaz_ocen and adnotacja_1/2 values.
    void init()
    {
        m_okienka.clear();
        WykazOcen = QStringLiteral("Wykaz ocen");
        Adnotacja1 = QStringLiteral("realizował program nauczania");
        Adnotacja2 = QStringLiteral("dostosowany do potrzeb");
    }

    // Rows: CR LF line ends, section and key names matched without regard to case or surrounding
    // spaces, the value split at the first '=', a ';' line ignored, the first of repeated keys
    // kept, spaces inside a value kept.
    void czytnik_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("CR LF") << QByteArray("[Header - Document]\r\nName=5b\r\n") << QStringLiteral("5b");
        QTest::newRow("wielkość liter i odstępy w nazwach")
            << QByteArray("  [HEADER - document]  \n  name  =5b\n") << QStringLiteral("5b");
        QTest::newRow("znak = w wartości")
            << QByteArray("[Header - Document]\nName=a=b") << QStringLiteral("a=b");
        QTest::newRow("komentarz i powtórzona nazwa")
            << QByteArray("[Header - Document]\n;Name=x\nName=5b\nName=6c\n") << QStringLiteral("5b");
        QTest::newRow("odstęp w wartości zostaje")
            << QByteArray("[Header - Document]\nName= 5b \n") << QStringLiteral(" 5b ");
    }
    void czytnik()
    {
        QFETCH(QByteArray, dane);
        QFETCH(QString, nazwa);
        // ZDanych parses the bytes directly, with no file involved.
        QCOMPARE(TGroupImporter::ZDanych(dane).Nazwa(), nazwa);
    }

    // None of these has the old header section: an empty input, other sections only, and binary
    // bytes.
    void czytnik_innyFormat_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::newRow("pusty") << QByteArray();
        QTest::newRow("inne sekcje") << QByteArray("[Grupa]\nNazwa=4a\n");
        QTest::newRow("binarny") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }
    void czytnik_innyFormat()
    {
        QFETCH(QByteArray, dane);
        // ZDanych must throw, and the exception must report a foreign format rather than a damaged
        // old file; returning normally fails through QFAIL.
        try {
            TGroupImporter::ZDanych(dane);
            QFAIL("przyjęty");
        } catch (const TBladImportu &e) {
            QVERIFY(e.InnyFormat());
        }
    }

    // The splitter keeps empty items: an empty text gives one empty item, and a trailing separator
    // gives a trailing empty item.
    void podzial_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("pozycje");
        QTest::newRow("pusty") << QString() << QStringList{QString()};
        QTest::newRow("separator na końcu") << QStringLiteral("a</br>") << QStringList{"a", ""};
        QTest::newRow("środek pusty") << QStringLiteral("a</br></br>b") << QStringList{"a", "", "b"};
    }
    void podzial()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, pozycje);
        // For example, "a</br></br>b" gives "a", "" and "b".
        QCOMPARE(PodzielStary(tekst, QStringLiteral("</br>")), pozycje);
    }

    // The class index and the school year of a school year record.
    void rokSzkolny_data()
    {
        // The class index and the year text go into items 1 and 3 of year 0's record. The rest are
        // the expected class name, end year and fields of the class document.
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("rok");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("rokkon");
        QTest::addColumn<QStringList>("wartosci");
        // A year written without a backslash falls back to the current year as the end year and
        // the year before as the start, so the expected values come from today's date.
        const QString biezacy = QString::number(QDate::currentDate().year());
        const QString poprzedni = QString::number(QDate::currentDate().year() - 1);
        // Index 1 gives Klasa V with symbol 5b, and promotion to the sixth class is written.
        QTest::newRow("klasa V 2007\\2008")
            << "1"
            << "2007\\2008"
            << "Klasa V" << 2008
            << QStringList{"do_klasy=piątej", "promocja_do_klasy=szóstej", "rokuszkolnym=2007",
                           "rokuszkolnym2=2008", "symbol_klasy=5b"};
        QTest::newRow("klasa VI bez promocji")
            << "2"
            << "2009\\2010"
            << "Klasa VI" << 2010
            << QStringList{"do_klasy=szóstej", "rokuszkolnym=2009", "rokuszkolnym2=2010", "symbol_klasy=6b"};
        // The index " 0 " is still read as 0 despite its spaces, giving Klasa IV; "2005/2006" uses
        // a forward slash and so falls back to the current year.
        QTest::newRow("rok bez ukośnika: bieżący")
            << " 0 "
            << "2005/2006"
            << "Klasa IV" << biezacy.toInt()
            << QStringList{"do_klasy=czwartej", "promocja_do_klasy=piątej", "rokuszkolnym=" + poprzedni,
                           "rokuszkolnym2=" + biezacy, "symbol_klasy=4b"};
        // An index outside 0 to 2, or one that is not a number, gives no class at all.
        QTest::newRow("klasa spoza IV-VI") << "3"
                                           << "2007\\2008" << QString() << 0 << QStringList();
        QTest::newRow("klasa nie liczbą") << "V"
                                          << "2007\\2008" << QString() << 0 << QStringList();
    }
    void rokSzkolny()
    {
        QFETCH(QString, klasa);
        QFETCH(QString, rok);
        QFETCH(QString, nazwa);
        QFETCH(int, rokkon);
        QFETCH(QStringList, wartosci);
        TStaryPlik plik = KlasaPiataStara();
        plik.UstawRok(0, {QString(), klasa, QString(), rok}, 5);
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        const QList<DOMElement *> klasy = Klasy(g.Korzen());
        const QList<DOMElement *> uczniowie = Uczniowie(g.Korzen());
        QCOMPARE(uczniowie.size(), 5);
        // An empty expected name marks the rows where no class may be created.
        if (nazwa.isEmpty()) {
            // No class: no class element and no documents of the students.
            QVERIFY(klasy.isEmpty());
            for (const DOMElement *u : uczniowie)
                QVERIFY(DokumentyWypelnione(u).isEmpty());
            return;
        }
        QCOMPARE(klasy.size(), 1);
        QCOMPARE(TekstAtrybutu(klasy[0], "nazwa"), nazwa);
        QCOMPARE(LiczbaAtrybutu(klasy[0], "rokkon"), rokkon);
        // Finds the class's end-of-year document under the class name.
        const DOMElement *dok = ZnajdzWypdok(klasy[0], RodzajKoniecRoku, nazwa);
        QVERIFY(dok);
        for (const QString &w : wartosci)
            QVERIFY2(Pola(dok).contains(w), qPrintable(w + " / " + Pola(dok).join(", ")));
        // Where no promotion is expected, the field may not exist at all; an empty value is not
        // enough.
        if (!wartosci.join(u' ').contains("promocja"))
            QVERIFY(!ZnajdzPole(dok, "promocja_do_klasy"));
        // The first student still gets both of its documents for this class.
        QCOMPARE(DokumentyWypelnione(uczniowie[0]).size(), 2);
    }

    // Everything the class document of a school year holds, in order; values
    // go in without "</L>", and a dash-only text is stored empty.
    void dokumentKlasy()
    {
        // Council record items: 0 is the day, 1 the year, 2 is skipped, 3 is the town (which loses
        // "</L>"), 4 is the date ("---" stored empty), 5 the year; item 6 is extra and ignored.
        TStaryPlik plik = KlasaPiataStara();
        plik.UstawRade(0, {"20 czerwca", "2008", "pominięte", "Kra</L>ków", "---", "2008", "nadmiar"});
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        // The group's name and symbol come from the sample class file, not from the council
        // record.
        QCOMPARE(TekstPodelementu(g.Korzen(), "nazwa"), QStringLiteral("Klasa 5b"));
        QCOMPARE(TekstPodelementu(g.Korzen(), "symbol"), QStringLiteral("b"));
        // Expected order: council fields, then school year fields, the wykaz_ocen text set in
        // init, then the school's own fields.
        QCOMPARE(Pola(DokumentyWypelnione(Klasy(g.Korzen()).value(0)).value(0)),
                 QStringList({"uchwala_rady_dnia=20 czerwca", "uchwala_rady_rok=2008", "miejscowosc=Kraków",
                              "dnia=", "dnia_rok=2008", "do_klasy=piątej", "promocja_do_klasy=szóstej",
                              "rokuszkolnym=2007", "rokuszkolnym2=2008", "symbol_klasy=5b",
                              "wykaz_ocen=Wykaz ocen", "sp_przed=Szkoła Podstawowa",
                              "sp_po=z Oddziałami Integracyjnymi", "sp_nr=12", "im_1=Marii Konopnickiej",
                              "im_2=", "szkola_w=Krakowie", "szkola_woj=małopolskie"}));
        QCOMPARE(TekstAtrybutu(DokumentyWypelnione(Klasy(g.Korzen()).value(0)).value(0), "nazwa"),
                 RodzajKoniecRoku);
    }

    // Personal data: one change of the first student's record, one attribute.
    void daneUcznia_data()
    {
        // Each row changes the first student's record through Zmien and checks one attribute of
        // the converted student.
        QTest::addColumn<QStringList>("zmiany");
        QTest::addColumn<QString>("atrybut");
        QTest::addColumn<QString>("wartosc");
        // Two-digit years: 60 to 99 become 19xx and 00 to 59 become 20xx (60 gives 1960, 59 gives
        // 2059). A four-digit year, and one without digits, stays as written.
        QTest::newRow("data 98-03-05") << QStringList{"6=98-03-05"} << "data_ur"
                                       << "1998-03-05";
        QTest::newRow("data 03-03-05") << QStringList{"6=03-03-05"} << "data_ur"
                                       << "2003-03-05";
        QTest::newRow("rok 60") << QStringList{"6=60-01-01"} << "data_ur"
                                << "1960-01-01";
        QTest::newRow("rok 59") << QStringList{"6=59-12-31"} << "data_ur"
                                << "2059-12-31";
        QTest::newRow("data z pełnym rokiem") << QStringList{"6=1998-03-05"} << "data_ur"
                                              << "1998-03-05";
        QTest::newRow("data bez cyfr roku") << QStringList{"6=ab-03-05"} << "data_ur"
                                            << "ab-03-05";
        // The voivodeship is looked up by number (6 gives małopolskie, 16 gives
        // zachodniopomorskie). 0, 17 and a non-number give an attribute that exists but is empty.
        QTest::newRow("województwo 6") << QStringList{"1=6"} << "woj_ind"
                                       << "małopolskie";
        QTest::newRow("województwo 16") << QStringList{"1=16"} << "woj_ind"
                                        << "zachodniopomorskie";
        QTest::newRow("województwo 0") << QStringList{"1=0"} << "woj_ind"
                                       << "";
        QTest::newRow("województwo poza listą") << QStringList{"1=17"} << "woj_ind"
                                                << "";
        QTest::newRow("województwo nie liczbą") << QStringList{"1=x"} << "woj_ind"
                                                << "";
        // Sex: 2 gives M, while 0 and a non-number give K.
        QTest::newRow("chłopiec") << QStringList{"9=2"} << "plec"
                                  << "M";
        QTest::newRow("dziewczynka") << QStringList{"9=0"} << "plec"
                                     << "K";
        QTest::newRow("płeć nie liczbą") << QStringList{"9=m"} << "plec"
                                         << "K";
        // A non-numeric annotation value becomes 0.
        QTest::newRow("adnotacja") << QStringList{"14=1"} << "adnotacja"
                                   << "1";
        QTest::newRow("adnotacja nie liczbą") << QStringList{"14=tak"} << "adnotacja"
                                              << "0";
        QTest::newRow("drugie imię") << QStringList{"4=Paweł"} << "imie2"
                                     << "Paweł";
        QTest::newRow("imię matki") << QStringList{"23=Monika"} << "imie_matki"
                                    << "Monika";
        // In personal data a dash-only value is kept as written, unlike in the class document.
        QTest::newRow("wartość z kreskami zostaje") << QStringList{"11=---"} << "telefon2"
                                                    << "---";
        // With the record unchanged, wyroznienie defaults to 0 and obywatel to 2.
        QTest::newRow("wyróżnienie") << QStringList() << "wyroznienie"
                                     << "0";
        QTest::newRow("obywatel polski") << QStringList() << "obywatel"
                                         << "2";
        // Citizenship from items 24 and 25: 25 set to 0 gives 1, and both set to 0 gives 0.
        QTest::newRow("obywatel UE") << QStringList{"25=0"} << "obywatel"
                                     << "1";
        QTest::newRow("obywatel spoza UE") << QStringList{"24=0", "25=0"} << "obywatel"
                                           << "0";
        // A record cut before item 25, or before item 24, gives 2 even though item 24 is 0; a
        // non-numeric item 24 with 25 at 0 gives 1.
        QTest::newRow("brak pozycji 25") << QStringList{"24=0", "#25"} << "obywatel"
                                         << "2";
        QTest::newRow("brak pozycji 24 i 25") << QStringList{"#24"} << "obywatel"
                                              << "2";
        QTest::newRow("pozycja 24 nie liczbą") << QStringList{"24=?", "25=0"} << "obywatel"
                                               << "1";
    }
    void daneUcznia()
    {
        QFETCH(QStringList, zmiany);
        QFETCH(QString, atrybut);
        QFETCH(QString, wartosc);
        TStaryPlik plik = KlasaPiataStara();
        // The record of the student with number "11" replaces the first student's record, with the
        // row's changes applied.
        plik.UstawUcznia(0, Zmien(RekordUcznia("11", "Adamczyk", "Igor", "98-03-05"), zmiany));
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        const DOMElement *u = Uczen(g.Korzen(), 0);
        // The attribute must exist, even where its expected value is empty.
        QVERIFY(xml::MaAtrybut(u, atrybut));
        QCOMPARE(TekstAtrybutu(u, atrybut), wartosc);
    }

    // A student record that ends early: the student keeps what was read, the
    // conversion goes on, the warnings name it (and the log).
    void rekordUczniaUciety()
    {
        // Bąk's record is cut to items 0 to 9, so item 9 (sex) is still read and everything from
        // item 10 on is missing.
        TStaryPlik plik = KlasaPiataStara();
        plik.UstawUcznia(1, Zmien(RekordUcznia("12", "Bąk", "Ewa", "98-04-11"), {"9=0", "#10"}));
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        QCOMPARE(LiczbaUczniow(g.Korzen()), 5);
        const DOMElement *bak = Uczen(g.Korzen(), 1);
        QCOMPARE(TekstAtrybutu(bak, "nazwisko"), QStringLiteral("Bąk"));
        QCOMPARE(TekstAtrybutu(bak, "data_ur"), QStringLiteral("1998-04-11"));
        QCOMPARE(TekstAtrybutu(bak, "plec"), QStringLiteral("K"));
        // Attributes from items past the cut are absent, not empty, and obywatel gets no default
        // here.
        for (const char *brak : {"pesel", "ulica", "wyroznienie", "obywatel"})
            QVERIFY2(!xml::MaAtrybut(bak, brak), brak);
        QCOMPARE(DokumentyWypelnione(bak).size(), 2);
        // The next student, whose record is complete, still gets its defaults and documents.
        const DOMElement *cichy = Uczen(g.Korzen(), 2);
        QCOMPARE(TekstAtrybutu(cichy, "obywatel"), QStringLiteral("2"));
        QCOMPARE(DokumentyWypelnione(cichy).size(), 2);
        // The warning goes only to the group's notes and the log; no box is shown.
        QVERIFY(m_okienka.isEmpty());
        QCOMPARE(g.Uwagi().size(), 1);
        // Students are counted from zero in the note, so Bąk at index 1 is "Uczeń 1".
        QVERIFY2(g.Uwagi().first().startsWith(QStringLiteral("Uczeń 1: brak pozycji 10")), qPrintable(g.Uwagi().first()));
        QVERIFY2(Dziennik().contains(QStringLiteral("Uczeń 1: brak pozycji 10")), qPrintable(Dziennik()));
    }

    // The end-of-year document of a student: named subjects, languages,
    // spare compulsory names, additional subjects, multi-line texts and the
    // further end-of-year data; the half-year document from its own record.
    void dokumentUcznia()
    {
        // RekordDokumentu takes the student number, then subject names and grades paired by
        // position. Two of the names are empty slots waiting for spare compulsory names.
        TStaryPlik plik = KlasaPiataStara();
        QStringList koniec = RekordDokumentu(
            "11",
            {"język polski", "matematyka", "język angielski", "", "zajęcia z przyrody", "",
             "język niemiecki"},
            {"dobry", "---", "dobry", "celujący", "dostateczny", "bardzo dobry", "dopuszczający"});
        // A dash-only grade in this record is stored as an empty value ("religia=" in the expected
        // list).
        koniec[7] = QStringLiteral("---");
        // "</L>" is removed, so the conduct field is stored as "wzorowe".
        koniec[8] = QStringLiteral("wzorowe</L>");
        // The spare compulsory name fills the first empty subject slot, the one graded celujący,
        // giving obowiązkowy_1=etyka.
        koniec[11] = QStringLiteral("etyka");
        // Additional grades and names are split on "</br>" and paired by position. The trailing
        // separator leaves the second grade empty, so chór gets dodatkowy_2_ocena empty.
        koniec[10] = QStringLiteral("bardzo dobry</br>");
        koniec[14] = QStringLiteral("koło teatralne</br>chór");
        // In this text "</br>" is dropped and "</N>" becomes CR LF, as the expected ind_tok_nauki
        // value shows.
        koniec[12] = QStringLiteral("program </br>własny</N>od lutego");
        // A certificate record with every item present but empty, apart from the two set next.
        QStringList swiadectwo = PustyRekord(PozycjiSwiadectwa);
        swiadectwo[18] = QStringLiteral("-");
        swiadectwo[20] = QStringLiteral(" ");
        QStringList polrocze = RekordDokumentu("11", {"matematyka"}, {"dostateczny"});
        // Sets document 0 of year 0 with its end-of-year, half-year and certificate records.
        plik.UstawDokument(0, 0, koniec, polrocze, swiadectwo);
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        const DOMElement *u = Uczen(g.Korzen(), 0);
        const QList<DOMElement *> dokumenty = DokumentyWypelnione(u);
        // The end-of-year document comes first, then the half-year one.
        QCOMPARE(dokumenty.size(), 2);
        QCOMPARE(TekstAtrybutu(dokumenty[0], "nazwa"), RodzajKoniecRoku);
        QCOMPARE(TekstAtrybutu(dokumenty[0], "klasa"), QStringLiteral("Klasa V"));
        // Languages keep only the word after "język"; a dash-only grade such as matematyka's is
        // stored empty.
        QCOMPARE(Pola(dokumenty[0]), QStringList({"religia=",
                                                  "zachowanie=wzorowe",
                                                  "język_polski=dobry",
                                                  "matematyka=",
                                                  "język_1=angielski",
                                                  "język_1_ocena=dobry",
                                                  "obowiązkowy_1=etyka",
                                                  "obowiązkowy_1_ocena=celujący",
                                                  "obowiązkowy_2=zajęcia z przyrody",
                                                  "obowiązkowy_2_ocena=dostateczny",
                                                  "język_2=niemiecki",
                                                  "język_2_ocena=dopuszczający",
                                                  "dodatkowy_1=koło teatralne",
                                                  "dodatkowy_1_ocena=bardzo dobry",
                                                  "dodatkowy_2=chór",
                                                  "dodatkowy_2_ocena=",
                                                  "ind_tok_nauki=program własny\r\nod lutego",
                                                  "szczeg_osiag=",
                                                  "nie_otrzymal=",
                                                  "promocje=ę",
                                                  "adnotacja_1=realizował program nauczania",
                                                  "adnotacja_2=dostosowany do potrzeb"}));
        // The half-year document is built from its own record and has no promocje field.
        QCOMPARE(TekstAtrybutu(dokumenty[1], "nazwa"), RodzajPolrocze);
        QCOMPARE(TekstAtrybutu(dokumenty[1], "klasa"), QStringLiteral("Klasa V"));
        QCOMPARE(PobierzWartosc(dokumenty[1], "matematyka"), QStringLiteral("dostateczny"));
        QCOMPARE(PobierzWartosc(dokumenty[1], "religia"), QStringLiteral("dobry"));
        QVERIFY(!ZnajdzPole(dokumenty[1], "promocje"));
    }

    // A document whose student number matches no student is skipped (its
    // half-year record is not even read); the others are untouched.
    void dokumentBezUcznia()
    {
        // Year 0 gets a further document (index 5), whose student number "99" matches none of the
        // five students.
        TStaryPlik plik = KlasaPiataStara();
        plik.UstawRok(0, {QString(), "1", QString(), "2007\\2008"}, 6);
        plik.UstawDokument(0, 5, RekordDokumentu("99", {"matematyka"}, {"celujący"}), {},
                           PustyRekord(PozycjiSwiadectwa));
        // Removing this half-year section would refuse the whole file (see the "brak półrocza"
        // row), so a successful load shows the section is never read for the skipped document.
        plik.UsunSekcje(QStringLiteral("|Group0||swd5||SemI|"));
        TGrupa g;
        QVERIFY(Wczytaj(plik, g));
        for (const DOMElement *u : Uczniowie(g.Korzen())) {
            const QList<DOMElement *> dokumenty = DokumentyWypelnione(u);
            QCOMPARE(dokumenty.size(), 2);
            // Each real student's grade is still the one from the sample class.
            QCOMPARE(PobierzWartosc(dokumenty[0], "matematyka"), QStringLiteral("bardzo dobry"));
        }
        // A single note, naming the document, the year, the class and the unknown student number.
        QCOMPARE(g.Uwagi(), QStringList{QStringLiteral("Dokument 5 roku 0 (klasa Klasa V) należy do ucznia o "
                                                       "numerze „99”, którego nie ma w pliku; pominięto go.")});
    }

    // Counts, numbers and lines the file holds damaged: the conversion reads
    // what is there, never more records than the file has, and names every
    // place it could not read.
    void uszkodzonyPlik_data()
    {
        // When zmiana is non-empty, a value is set; z and na then replace bytes in the written
        // file.
        QTest::addColumn<QStringList>("zmiana"); // section, name, value
        QTest::addColumn<QByteArray>("z");       // bytes replaced in the file ...
        QTest::addColumn<QByteArray>("na");      // ... by these
        QTest::addColumn<int>("uczniow");
        QTest::addColumn<int>("dokumentow"); // of the first student
        QTest::addColumn<QString>("uwaga");
        // The stated count of two million is ignored beyond the five records that exist.
        QTest::newRow("liczba uczniów ponad rekordy")
            << QStringList{"Students", "Count", "2000000"} << QByteArray() << QByteArray() << 5 << 2
            << QStringLiteral("Uczniowie: plik podaje 2000000, a zawiera 5; wczytano 5.");
        // One thousand empty student sections, numbered 5 to 1004, are inserted before [Groups];
        // they do not become students, and the count stays 5.
        QByteArray puste;
        for (int p = 5; p < 1005; ++p)
            puste += "[|Student" + QByteArray::number(p) + "|]\r\n";
        QTest::newRow("tysiąc pustych sekcji uczniów")
            << QStringList{"Students", "Count", "2000000"} << QByteArray("[Groups]") << puste + "[Groups]" << 5
            << 2 << QStringLiteral("Uczniowie: plik podaje 2000000, a zawiera 5; wczytano 5.");
        // A non-numeric count falls back to the records stored in the file.
        QTest::newRow("uszkodzona liczba uczniów")
            << QStringList{"Students", "Count", "pięć"} << QByteArray() << QByteArray() << 5 << 2
            << QStringLiteral("Uczniowie: liczba „pięć” w sekcji [Students] jest uszkodzona; wczytano 5 "
                              "zapisanych w pliku.");
        // A negative count of school years falls back to the one year stored.
        QTest::newRow("uszkodzona liczba lat szkolnych")
            << QStringList{"Groups", "Count", "-1"} << QByteArray() << QByteArray() << 5 << 2
            << QStringLiteral("Lata szkolne: liczba „-1” w sekcji [Groups] jest uszkodzona; wczytano 1 "
                              "zapisanych w pliku.");
        // Without its closing bracket, Student2's section header is not a section, its lines are
        // skipped, and four students remain.
        QTest::newRow("nazwa sekcji bez nawiasu")
            << QStringList() << QByteArray("[|Student2|]") << QByteArray("[|Student2|") << 4 << 2
            << QStringLiteral("nazwa sekcji „[|Student2|” bez nawiasu zamykającego; wiersze tej sekcji "
                              "pominięto.");
        // An end year beyond the int range makes the school year unreadable; the loop at the end
        // still requires every end year of 1950 or later.
        QTest::newRow("rok szkolny poza zakresem liczb")
            << QStringList{"|Group0|", "|Group Data|", "|1||2009\\-2147483648"} << QByteArray() << QByteArray()
            << 5 << 2 << QStringLiteral("Rok szkolny 0: rok szkolny „2009\\-2147483648” jest nieczytelny");
    }
    void uszkodzonyPlik()
    {
        QFETCH(QStringList, zmiana);
        QFETCH(QByteArray, z);
        QFETCH(QByteArray, na);
        QFETCH(int, uczniow);
        QFETCH(int, dokumentow);
        QFETCH(QString, uwaga);
        TStaryPlik plik = KlasaPiataStara();
        // An empty zmiana means the row changes bytes only.
        if (!zmiana.isEmpty())
            plik.Ustaw(zmiana[0], zmiana[1], zmiana[2]);
        QByteArray bajty = plik.Bajty();
        if (!z.isEmpty())
            bajty.replace(z, na);
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("uszkodzona.gpa"));
        QVERIFY(SrodowiskoTestowe::zapisz(sciezka, bajty));
        TGrupa g;
        // Damaged counts and lines do not refuse the file; the load must succeed.
        QVERIFY(g.WczytajGrupe(sciezka));
        QCOMPARE(LiczbaUczniow(g.Korzen()), uczniow);
        QCOMPARE(DokumentyWypelnione(Uczen(g.Korzen(), 0)).size(), dokumentow);
        QVERIFY2(g.Uwagi().join(u'\n').contains(uwaga), qPrintable(g.Uwagi().join(u'\n')));
        // The years stay years: no end year overflows into the school year.
        for (const DOMElement *k : Klasy(g.Korzen()))
            QVERIFY(LiczbaAtrybutu(k, "rokkon") >= 1950);
    }

    // A record lacking an item the conversion reads refuses the whole file:
    // nothing of it is kept, the group that was open is gone, the usual box.
    void brakWymaganejPozycji_data()
    {
        // An empty nazwa means the whole section is removed instead of a value being set.
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("klasaBledu");
        // The error class expected for every row except the last.
        const QString blad = QStringLiteral("BladStaregoPliku");
        QTest::newRow("rok szkolny bez roku") << "|Group0|"
                                              << "|Group Data|"
                                              << "|1" << blad;
        // A council record of five items (0 to 4), lacking item 5.
        QTest::newRow("rada bez pozycji 5") << "|Group0||UR|"
                                            << "|UR|"
                                            << "a|b|c|d|e" << blad;
        // A document record cut to items 0 to 14, joined into one value by Lista.
        QTest::newRow("dokument bez pozycji 15")
            << "|Group0||swd2|"
            << "|Data|" << Lista(RekordDokumentu("13", {}, {}).mid(0, 15)) << blad;
        // An empty half-year record.
        QTest::newRow("brak półrocza") << "|Group0||swd2||SemI|"
                                       << "|Data|"
                                       << "" << blad;
        QTest::newRow("świadectwo bez pozycji 20") << "|Group0||swd2|"
                                                   << "|SwdData|" << Lista(PustyRekord(20)) << blad;
        // Without the header section the file is not taken as an old one, and it fails as XML
        // instead.
        QTest::newRow("nie plik starszej wersji")
            << "Header - Document" << QString() << QString() << "BladParsowaniaXml";
    }
    void brakWymaganejPozycji()
    {
        QFETCH(QString, sekcja);
        QFETCH(QString, nazwa);
        QFETCH(QString, wartosc);
        QFETCH(QString, klasaBledu);
        TStaryPlik plik = KlasaPiataStara();
        if (nazwa.isEmpty())
            plik.UsunSekcje(sekcja);
        else
            plik.Ustaw(sekcja, nazwa, wartosc);
        TGrupa g;
        // A group is opened first, so the test can see that a failed load leaves no group open.
        g.NowaGrupa();
        TBladPliku blad;
        QVERIFY(!Wczytaj(plik, g, &blad));
        QVERIFY(!g.Aktywna());
        QVERIFY(g.NazwaPliku().isEmpty());
        QVERIFY(!g.ZeStaregoFormatu());
        QCOMPARE(blad.klasa, klasaBledu);
        // Exactly one box, with the usual title and the damaged-file message for this path.
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].naglowek, QStringLiteral("Błąd otwarcia pliku"));
        QCOMPARE(m_okienka[0].tekst,
                 KomunikatPlikuUszkodzonego(m_srodowisko.sciezka(QStringLiteral("stara.gpa"))));
        // The log entry names the error class.
        QVERIFY(Dziennik().contains(QStringLiteral("Błąd otwarcia pliku: ") + klasaBledu + ": "));
    }

    // A file written by the older program: Windows-1250 bytes, Polish letters
    // in every kind of value, two school years.
    void polskieLitery()
    {
        // A stored sample file in Windows-1250, read as is.
        const QString sciezka = SrodowiskoTestowe::plikTestowy(QStringLiteral("stare/klasa_4c.gpa"));
        QFile plik(sciezka);
        QVERIFY(plik.open(QIODevice::ReadOnly));
        const QByteArray bajty = plik.readAll();
        QVERIFY(bajty.contains("\xA3ukasz")); // "Łukasz" in Windows-1250, not UTF-8
        TGrupa g;
        QVERIFY(g.WczytajGrupe(sciezka));
        QVERIFY(m_okienka.isEmpty());
        // The name keeps its en dash and Polish letters.
        QCOMPARE(TekstPodelementu(g.Korzen(), "nazwa"), QStringLiteral("Klasa 4c – Źródła"));
        const DOMElement *u = Uczen(g.Korzen(), 0);
        QCOMPARE(TekstAtrybutu(u, "nazwisko"), QStringLiteral("Żółkiewski"));
        QCOMPARE(TekstAtrybutu(u, "imie"), QStringLiteral("Łukasz"));
        QCOMPARE(TekstAtrybutu(u, "ulica"), QStringLiteral("Świętej Anny"));
        QCOMPARE(TekstAtrybutu(u, "woj_ind"), QStringLiteral("śląskie"));
        QCOMPARE(TekstAtrybutu(Uczen(g.Korzen(), 2), "imie2"), QStringLiteral("Ścibor"));
        const QList<DOMElement *> klasy = Klasy(g.Korzen());
        QCOMPARE(klasy.size(), 2);
        const DOMElement *dokKlasy = ZnajdzWypdok(klasy[1], RodzajKoniecRoku, QStringLiteral("Klasa V"));
        QCOMPARE(PobierzWartosc(dokKlasy, "miejscowosc"), QStringLiteral("Bielsko-Biała"));
        QCOMPARE(PobierzWartosc(dokKlasy, "szkola_w"), QStringLiteral("Bielsku-Białej"));
        const DOMElement *wisniewska = Uczen(g.Korzen(), 1);
        const DOMElement *dok = ZnajdzWypdok(wisniewska, RodzajKoniecRoku, QStringLiteral("Klasa IV"));
        QCOMPARE(PobierzWartosc(dok, "historia_i_społeczeństwo"), QStringLiteral("celujący"));
        QCOMPARE(PobierzWartosc(dok, "język_1"), QStringLiteral("niemiecki"));
        // Lines of a multi-line text are joined with CR LF.
        QCOMPARE(PobierzWartosc(dok, "szczeg_osiag"),
                 QStringLiteral("I miejsce w gminnym konkursie ortograficznym\r\nudział w chórze szkolnym"));

        // Saved in the current format and read back: the same letters.
        const QString nowy = m_srodowisko.sciezka(QStringLiteral("4c.gpa"));
        // Saved in the current format; reading it back must not mark the group as old.
        QVERIFY(g.ZapiszGrupe(nowy));
        TGrupa w;
        QVERIFY(w.WczytajGrupe(nowy));
        QVERIFY(!w.ZeStaregoFormatu());
        QCOMPARE(TekstAtrybutu(Uczen(w.Korzen(), 0), "nazwisko"), QStringLiteral("Żółkiewski"));
        QCOMPARE(
            PobierzWartosc(ZnajdzWypdok(Uczen(w.Korzen(), 1), RodzajKoniecRoku, QStringLiteral("Klasa IV")),
                           "szczeg_osiag"),
            PobierzWartosc(dok, "szczeg_osiag"));
    }

    // Saving a converted group: the older file is never the proposal, and
    // the mark lasts until the group has a file of its own.
    void zapisPoKonwersji_data()
    {
        // The extension becomes .gpa. Only the part after the last dot counts, and a name without
        // one just gets .gpa.
        QTest::addColumn<QString>("stary");
        QTest::addColumn<QString>("nowy");
        QTest::newRow("inne rozszerzenie") << "/szkoła/4a.dat"
                                           << "/szkoła/4a.gpa";
        // When the old file already ends in .gpa (in any case), " (nowy format)" is added, so the
        // old file is never proposed as the target.
        QTest::newRow("to samo rozszerzenie") << "/szkoła/4a.gpa"
                                              << "/szkoła/4a (nowy format).gpa";
        QTest::newRow("to samo rozszerzenie wielkimi") << "/szkoła/4A.GPA"
                                                       << "/szkoła/4A (nowy format).gpa";
        QTest::newRow("kropki w nazwie") << "/szkoła/klasa.2008.ini"
                                         << "/szkoła/klasa.2008.gpa";
        QTest::newRow("bez rozszerzenia") << "/szkoła/4a"
                                          << "/szkoła/4a.gpa";
    }
    void zapisPoKonwersji()
    {
        QFETCH(QString, stary);
        QFETCH(QString, nowy);
        QCOMPARE(NazwaPoKonwersji(stary), nowy);

        TGrupa g;
        QVERIFY(Wczytaj(KlasaPiataStara(), g));
        // Right after conversion the group is marked as old, and its file name is still the old
        // file's path.
        QVERIFY(g.ZeStaregoFormatu());
        QCOMPARE(g.NazwaPliku(), m_srodowisko.sciezka(QStringLiteral("stara.gpa")));
        // Giving the group a file name of its own clears the mark.
        g.UstawNazwePliku(NazwaPoKonwersji(g.NazwaPliku()));
        QVERIFY(!g.ZeStaregoFormatu());
        // Loading an old file again sets the mark, and closing the group clears it.
        QVERIFY(Wczytaj(KlasaPiataStara(), g));
        g.Zamknij();
        QVERIFY(!g.ZeStaregoFormatu());
    }

    // The sample class written by the older program and converted back: the
    // same students, grades and council data.
    void podwojnaKonwersja()
    {
        // The sample class in the current format, read from the program's folder.
        TGrupa wzor;
        QVERIFY(wzor.WczytajGrupe(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")));
        TGrupa g;
        // StaryPlikZGrupy writes the sample class in the old format, which is then converted back.
        QVERIFY(Wczytaj(StaryPlikZGrupy(wzor.Korzen()), g));
        QVERIFY(m_okienka.isEmpty());
        QCOMPARE(TekstPodelementu(g.Korzen(), "nazwa"), TekstPodelementu(wzor.Korzen(), "nazwa"));

        // Every subject of the lists of grades counts.
        TAnalizaPrzedmiotow &analiza = AnalizaPrzedmiotow();
        // The subject analysis is global; with every subject switched on, ListaOcen compares all
        // grades.
        analiza.Wyczysc();
        analiza.Zachowanie = analiza.Religia = true;
        analiza.Przedmioty.fill(true);
        analiza.MaksNumer = {9, 9, 9, 9};

        const QList<DOMElement *> klasyWzoru = Klasy(wzor.Korzen());
        const QList<DOMElement *> klasy = Klasy(g.Korzen());
        // Classes must match in number and order, since they are compared by index.
        QCOMPARE(klasy.size(), klasyWzoru.size());
        const QStringList rada = {"uchwala_rady_dnia", "uchwala_rady_rok", "miejscowosc", "dnia", "dnia_rok"};
        for (int i = 0; i < klasy.size(); ++i) {
            const QString nazwa = TekstAtrybutu(klasyWzoru[i], "nazwa");
            QCOMPARE(TekstAtrybutu(klasy[i], "nazwa"), nazwa);
            QCOMPARE(TekstAtrybutu(klasy[i], "rokkon"), TekstAtrybutu(klasyWzoru[i], "rokkon"));
            const DOMElement *a = ZnajdzWypdok(klasyWzoru[i], RodzajKoniecRoku, nazwa);
            const DOMElement *b = ZnajdzWypdok(klasy[i], RodzajKoniecRoku, nazwa);
            for (const QString &pole : rada)
                QCOMPARE(PobierzWartosc(b, pole), PobierzWartosc(a, pole));
        }

        const QList<DOMElement *> uczniowieWzoru = Uczniowie(wzor.Korzen());
        const QList<DOMElement *> uczniowie = Uczniowie(g.Korzen());
        QCOMPARE(uczniowie.size(), uczniowieWzoru.size());
        const QStringList atrybuty = {"nazwisko", "imie",     "imie2",    "miejsce_ur_msc",
                                      "data_ur",  "woj_ind",  "plec",     "pesel",
                                      "nr_ewid",  "kod_pocz", "obywatel", "imie_matki"};
        // Counts the sample's grades, so the comparisons cannot pass on empty lists; more than 500
        // are required.
        int ocen = 0;
        for (int p = 0; p < uczniowie.size(); ++p) {
            for (const QString &a : atrybuty)
                QCOMPARE(TekstAtrybutu(uczniowie[p], a), TekstAtrybutu(uczniowieWzoru[p], a));
            for (const DOMElement *k : klasyWzoru)
                for (const QString &rodzaj : {RodzajKoniecRoku, RodzajPolrocze}) {
                    const QString klasa = TekstAtrybutu(k, "nazwa");
                    const DOMElement *a = ZnajdzWypdok(uczniowieWzoru[p], rodzaj, klasa);
                    const DOMElement *b = ZnajdzWypdok(uczniowie[p], rodzaj, klasa);
                    QCOMPARE(ListaOcen(b).Teksty(), ListaOcen(a).Teksty());
                    QCOMPARE(PobierzWartosc(b, "szczeg_osiag"), PobierzWartosc(a, "szczeg_osiag"));
                    ocen += ListaOcen(a).Liczba();
                }
        }
        QVERIFY(ocen > 500);
    }
};

QTEST_GUILESS_MAIN(TestImportStarego)
#include "test_import_starego.moc"
