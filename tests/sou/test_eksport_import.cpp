// Export of a small class to SOU with and without a class chosen, the values
// the format gives grades, promotion marks and the resolution date, the
// import of a file written by hand, a failure in the middle of an import,
// and a round trip into an empty group.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wybor_dokumentu.h"
#include "klasa_sou.h"
#include "sou/eksport_import.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"

#include <QtTest>

using xercesc::DOMElement;

namespace
{

// Collects the tag names of the direct element children, in document order. Text and comment nodes
// are skipped because only element siblings are walked. An element without children gives an empty
// list, which the tests use to show that an element was written bare.
QStringList NazwyDzieci(const DOMElement *e)
{
    QStringList nazwy;
    for (auto *d = e->getFirstElementChild(); d; d = d->getNextElementSibling())
        nazwy << xml::Tekst(d->getTagName());
    return nazwy;
}

// Reads an attribute as text by a narrow-string name so the checks stay short. Where a test must
// tell an absent attribute from an empty one, it pairs this with xml::MaAtrybut.
QString A(const DOMElement *e, const char *nazwa)
{
    return TekstAtrybutu(e, QString::fromUtf8(nazwa));
}

} // namespace

// A Qt Test class: each private slot is one test, and a slot ending in _data feeds rows to the
// slot of the same name. m_srodowisko supplies the paths every written file goes to.
class TestEksportImport : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

    // Writes the document and loads it back as the import would: the file
    // must validate on the first attempt.
    void SprawdzPlik(const TDokumentSOU &d, const QString &nazwa, TDokumentSOU &wczytany)
    {
        // The file lands in the test environment's folder under the given name, so each test that
        // calls this needs its own name to keep files apart.
        const QString sciezka = m_srodowisko.sciezka(nazwa);
        TBladPliku blad;
        // A failing QVERIFY2 returns only from this helper; the calling test records the failure
        // and goes on with whatever wczytany holds.
        QVERIFY2(d.Zapisz(sciezka, &blad), qPrintable(blad.tekst));
        // Starting at 0 means a loader that never reports its attempt count fails the comparison
        // below as well.
        int proba = 0;
        QVERIFY2(WczytajPlikSOU(sciezka, wczytany, &blad, &proba), qPrintable(blad.tekst));
        QCOMPARE(proba, 1);
    }

private slots:
    // Runs once before all tests. Tests that change global settings restore them with the same
    // PrzywrocDomyslne, so each test starts from the defaults.
    void initTestCase()
    {
        InicjujHelper();
        PrzywrocDomyslne();
    }

    // Parametry(-1) chooses no class, so only personal data and the address are exported.
    void eksportBezKlasy()
    {
        TKlasa k;
        TDokumentSOU d;
        d.Nowy();
        // Indices 1, 0 and 2 are chosen and 3 is left out; the return value is the count of
        // students written.
        QCOMPARE(WypelnijEksportSOU(d, k.grupa.Korzen(), {1, 0, 2}, Parametry(-1)), 3);
        TDokumentSOU w;
        SprawdzPlik(d, QStringLiteral("bez_klasy.sou"), w);
        // d.Zapis() is the serialised document, so the schema reference is checked in the raw
        // bytes as written.
        const QByteArray zapis = d.Zapis();
        QVERIFY(zapis.contains("xsi:noNamespaceSchemaLocation=\"sou1_00.xsd\""));

        TSouDane dane = w.Dane();
        // One data-source element comes first, then one UCZEN per chosen student.
        QCOMPARE(NazwyDzieci(dane.Element()), QStringList({"ZRODLO_DANYCH", "UCZEN", "UCZEN", "UCZEN"}));
        TSouZrodloDanych z = dane.ZrodloDanych();
        // The category is a fixed text of the exporting program, not taken from the group.
        QCOMPARE(z.Ktg(), QStringLiteral("Vardel Tessora 4-6"));
        // Date and time both come from p.Czas (2009-06-26 14:05:09): the date part alone here, and
        // the time inside Czas.
        QCOMPARE(z.Data(), QStringLiteral("2009-06-26"));
        QCOMPARE(z.WersjaXsd(), QStringLiteral("1.00"));
        QVERIFY(z.Czas().contains(QStringLiteral("14:05:09")));

        // Group order, not the order of choosing; nothing but the address.
        const TListaSOU<TSouUczen> u = dane.Uczniowie();
        QCOMPARE(u[0].Nazwisko(), QStringLiteral("Nowak"));
        QCOMPARE(u[1].Nazwisko(), QStringLiteral("Kowalski"));
        QCOMPARE(u[2].Nazwisko(), QStringLiteral("Zieliński"));
        // Each student has only ADRES_U, with no SZKOLA, because no class was chosen.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(NazwyDzieci(u[i].Element()), QStringList{"ADRES_U"});

        TSouUczen anna = u[0];
        QCOMPARE(anna.Imie(), QStringLiteral("Anna"));
        QCOMPARE(anna.Imie2(), QStringLiteral("Maria"));
        // The group's "K" becomes the format's word for female.
        QCOMPARE(anna.Plec(), QStringLiteral("żeńska"));
        QCOMPARE(anna.DataUr(), QStringLiteral("1999-02-03"));
        QCOMPARE(anna.MscUr(), QStringLiteral("Łódź"));
        QCOMPARE(anna.MscUrM(), QStringLiteral("Łodzi"));
        QCOMPARE(anna.WojUr(), QStringLiteral("łódzkie"));
        QCOMPARE(anna.Pesel(), QStringLiteral("99020312345"));
        // Attributes the class data cannot fill are still written, but empty; the check requires
        // that they exist.
        for (const char *pusty : {"nazwisko_rodowe", "kraj_ur", "id_osw"})
            QVERIFY2(xml::MaAtrybut(anna.Element(), QString::fromLatin1(pusty)) &&
                         A(anna.Element(), pusty).isEmpty(),
                     pusty);
        // The address comes from the street, house, flat, town, postcode and phone attributes of
        // the student.
        const TSouAdres a = anna.AdresyU()[0];
        QCOMPARE(a.Miejscowosc(), QStringLiteral("Zgierz"));
        QCOMPARE(a.Ulica(), QStringLiteral("Żytnia"));
        QCOMPARE(a.NrDomu(), QStringLiteral("4"));
        QCOMPARE(a.NrLok(), QStringLiteral("7"));
        QCOMPARE(a.Kod(), QStringLiteral("95-100"));
        QCOMPARE(a.Tel(), QStringLiteral("42 000 00 00"));
        // As with the student, the address's unfilled attributes are present and empty.
        for (const char *pusty : {"ktg", "msc_m", "poczta", "gmina", "powiat", "woj", "kraj", "e_mail"})
            QVERIFY2(xml::MaAtrybut(a.Element(), QString::fromLatin1(pusty)) &&
                         A(a.Element(), pusty).isEmpty(),
                     pusty);

        // Citizenship: 2 Polish, 1 another country of the Union, 0 any other.
        const QStringList polskie{u[0].ObPolskie(), u[1].ObPolskie(), u[2].ObPolskie()};
        const QStringList unijne{u[0].ObUe(), u[1].ObUe(), u[2].ObUe()};
        // Traced: obywatel "2" gives tak/tak, "1" gives nie/tak, and "0" gives nie/nie.
        QCOMPARE(polskie, QStringList({"tak", "nie", "nie"}));
        QCOMPARE(unijne, QStringList({"tak", "tak", "nie"}));
        // The third student has no plec attribute at all, yet is written as male, the same as "M".
        QCOMPARE(u[1].Plec(), QStringLiteral("męska"));
        QCOMPARE(u[2].Plec(), QStringLiteral("męska"));
    }

    void eksportZKlasa()
    {
        TKlasa k;
        // A copy of the window's global subject analysis, taken before the export so the check
        // after it can show the global was left as it was.
        const TAnalizaPrzedmiotow przed = AnalizaPrzedmiotow();
        TDokumentSOU d;
        d.Nowy();
        // Parametry(0) chooses the class at index 0, so the school, the register place and the
        // grades are written too.
        QCOMPARE(WypelnijEksportSOU(d, k.grupa.Korzen(), {0, 1, 2}, Parametry(0)), 3);
        // The analysis of the window comes back.
        QCOMPARE(AnalizaPrzedmiotow().MaksNumer, przed.MaksNumer);
        TDokumentSOU w;
        SprawdzPlik(d, QStringLiteral("z_klasa.sou"), w);
        const TListaSOU<TSouUczen> u = w.Dane().Uczniowie();

        // The school is read from the first student of the reloaded file.
        TSouSzkola s = u[0].Szkola();
        QCOMPARE(s.Typ(), QStringLiteral("podstawowa"));
        // KategoriaUczniow 1 and Uprawnienia 2 from Parametry map to these two texts.
        QCOMPARE(s.KtgUczniow(), QStringLiteral("dorośli"));
        QCOMPARE(s.Uprawnienia(), QStringLiteral("niepubliczna bez upr. publicznej"));
        QVERIFY(xml::MaAtrybut(s.Element(), QStringLiteral("regon")));
        TSouMiejsce m = s.Miejsce();
        // Level 4 comes from "Klasa IV". The class's year 2009 gives school year 2008, the first
        // year of 2008/2009.
        QCOMPARE(m.Poziom(), 4);
        QCOMPARE(m.Symbol(), QStringLiteral("a"));
        QCOMPARE(m.RokSzkO(), 2008);
        // NrDz 3 comes from nr_dzien "3", and NrKu 123 from nr_ewid "123".
        QCOMPARE(m.NrDz(), 3);
        QCOMPARE(m.NrKu(), 123);
        QCOMPARE(m.Status(), QStringLiteral("uczeń"));
        TSouArkuszOcen a = s.ArkuszOcen();
        QCOMPARE(a.RokSzk(), 2008);
        QCOMPARE(a.Klasa(), 4);
        // The date of the council comes from p.DataRady (2009-06-19), not from the "20 czerwca"
        // stored in the class document.
        QCOMPARE(a.DataRady(), QStringLiteral("2009-06-19"));
        // "tak" comes from ind_tok_nauki. "!" follows from wyroznienie 1 together with every grade
        // the analysis asks for being present.
        QCOMPARE(a.IndywTok(), QStringLiteral("tak"));
        QCOMPARE(a.WskaznikProm(), QStringLiteral("!"));

        // In the order of the certificate's list; a slot the certificate
        // does not have (obowiązkowy_3) stays out.
        QStringList oceny;
        const TListaSOU<TSouOcena> lista = a.Oceny();
        // Each grade becomes one pipe-joined row, so the whole list is compared at once.
        for (int i = 0; i < lista.Liczba(); ++i) {
            const TSouOcena o = lista[i];
            oceny << QStringList{o.NazwaZajec(),
                                 o.KtgZaj(),
                                 o.Obowiazkowe(),
                                 o.SposobKlas(),
                                 QString::number(o.Wartosc()),
                                 o.NazwaOceny(),
                                 o.IndywProg()}
                         .join(u'|');
        }
        // Analiza() sets MaksNumer to {2,1,1,1}: two language slots and one compulsory slot. That
        // is why only obowiązkowy_1 appears. An exempt "zwolniona" and a pass "zaliczono" both
        // give value 0, and the additional activity is the only row whose compulsory column is
        // "nie".
        const QStringList oczekiwane{
            "zachowanie|zachowanie|tak|ocena zachowania|6|wzorowe|nie",
            "religia / etyka|religia/etyka|tak|ocena ze skali|4|dobry|nie",
            "język polski|przedmiot ogólnokształcący|tak|ocena ze skali|5|bardzo dobry|nie",
            "matematyka|przedmiot ogólnokształcący|tak|ocena ze skali|0|zwolniona|nie",
            "język angielski|język obcy|tak|ocena ze skali|4|dobry|nie",
            "język niemiecki|język obcy|tak|ocena ze skali|3|dostateczny|nie",
            "edukacja regionalna|przedmiot ogólnokształcący|tak|ocena ze skali|6|celujący|nie",
            "koło teatralne|przedmiot ogólnokształcący|nie|ocena ze skali|0|zaliczono|nie",
            "informatyka stosowana|przedmiot zawodowy|tak|ocena ze skali|5|bardzo dobry|nie",
        };
        QCOMPARE(oceny, oczekiwane);

        // Register numbers that are no number, or none that fits the format, are 0.
        TSouMiejsce mJana = u[1].Szkola().Miejsce();
        QCOMPARE(mJana.NrDz(), 0);
        QCOMPARE(mJana.NrKu(), 0);
        // "-" follows from nie_otrzymal "nie" in the second student's document.
        QCOMPARE(u[1].Szkola().ArkuszOcen().WskaznikProm(), QStringLiteral("-"));
        // The second student's document has no ind_tok_nauki, which is written as "nie".
        QCOMPARE(u[1].Szkola().ArkuszOcen().IndywTok(), QStringLiteral("nie"));
        // The first grade is behaviour "poprawne", which is 3 on the behaviour scale.
        QCOMPARE(u[1].Szkola().ArkuszOcen().Oceny()[0].Wartosc(), 3.0f);
        // Without an end-of-year document: the school alone.
        QCOMPARE(NazwyDzieci(u[2].Element()), QStringList({"ADRES_U", "SZKOLA"}));
        // A student of the class without an end-of-year document still gets a SZKOLA element, but
        // one with no children.
        QCOMPARE(NazwyDzieci(u[2].Szkola().Element()), QStringList());
    }

    // Per the rows: a distinction gives "!" only with a full set of grades and "+" without one.
    // nie_otrzymal "nie" gives "-" even with a distinction. Any other non-empty text there gives
    // "*".
    void wskaznikPromocji_data()
    {
        QTest::addColumn<int>("wyroznienie");
        QTest::addColumn<bool>("komplet");
        QTest::addColumn<QString>("nieOtrzymal");
        QTest::addColumn<QString>("wskaznik");
        QTest::newRow("wyróżnienie, komplet ocen") << 1 << true << ""
                                                   << "!";
        QTest::newRow("wyróżnienie, brak oceny") << 1 << false << ""
                                                 << "+";
        QTest::newRow("wyróżnienie, nie otrzymał") << 1 << false << "nie"
                                                   << "-";
        QTest::newRow("promowany") << 0 << true << ""
                                   << "+";
        QTest::newRow("niepromowany") << 0 << true << "nie"
                                      << "-";
        QTest::newRow("inny tekst") << 0 << true << "?"
                                    << "*";
    }
    // Builds a one-student group whose document has behaviour, religion, Polish and mathematics,
    // the subjects Analiza() asks for.
    void wskaznikPromocji()
    {
        QFETCH(int, wyroznienie);
        QFETCH(bool, komplet);
        QFETCH(QString, nieOtrzymal);
        QFETCH(QString, wskaznik);
        TGrupa g;
        g.NowaGrupa();
        DodajKlase(g.Korzen(), QStringLiteral("Klasa IV"), 2009);
        DOMElement *u = DodajUcznia(g.Korzen(), {{"nazwisko", "A"}});
        // When komplet is false, mathematics is stored empty, which leaves one required grade
        // missing.
        DOMElement *dok = DodajDokument(u, {{"zachowanie", "dobre"},
                                            {"religia", "dobry"},
                                            {"język_polski", "dobry"},
                                            {"matematyka", komplet ? "dobry" : ""},
                                            {"nie_otrzymal", nieOtrzymal}});
        // Set after the fields so the distinction sits as an attribute of the document, as in the
        // class fixture.
        UstawAtrybut(dok, QStringLiteral("wyroznienie"), wyroznienie);
        TDokumentSOU d;
        d.Nowy();
        // The count returned is not checked here; only the promotion indicator of the single
        // student matters.
        WypelnijEksportSOU(d, g.Korzen(), {0}, Parametry(0));
        QCOMPARE(d.Dane().Uczniowie()[0].Szkola().ArkuszOcen().WskaznikProm(), wskaznik);
    }

    // Subject words map to 1 to 6 and behaviour words to their own 1 to 6. Anything else gives 0,
    // including an exemption, "dobry+", a capital letter, or a word from the other scale.
    void wartosciOcen_data()
    {
        QTest::addColumn<QString>("ocena");
        QTest::addColumn<bool>("zachowanie");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("niedostateczny") << "niedostateczny" << false << 1;
        QTest::newRow("celujący") << "celujący" << false << 6;
        QTest::newRow("zwolniony") << "zwolniony" << false << 0;
        QTest::newRow("nieklasyfikowany") << "nieklasyfikowany" << false << 0;
        QTest::newRow("z plusem") << "dobry+" << false << 0;
        QTest::newRow("wielka litera") << "Dobry" << false << 0;
        QTest::newRow("naganne") << "naganne" << true << 1;
        QTest::newRow("wzorowe") << "wzorowe" << true << 6;
        QTest::newRow("zachowanie spoza skali") << "bardzo dobry" << true << 0;
        QTest::newRow("przedmiot oceną zachowania") << "wzorowe" << false << 0;
    }
    void wartosciOcen()
    {
        QFETCH(QString, ocena);
        QFETCH(bool, zachowanie);
        QFETCH(int, wartosc);
        // The second argument chooses the behaviour scale over the subject scale.
        QCOMPARE(WartoscOcenySOU(ocena, zachowanie), wartosc);
    }

    // Per the rows, a date is proposed only for a numeric day, whitespace and a Polish month name
    // in either case form. Case and extra spaces are ignored, and words after the month are
    // allowed. The year must give a real calendar date.
    void dataUchwaly_data()
    {
        QTest::addColumn<QString>("dzien");
        QTest::addColumn<QString>("rok");
        QTest::addColumn<QString>("data"); // empty: none proposed
        QTest::newRow("dopełniacz") << "20 czerwca"
                                    << "2009"
                                    << "2009-06-20";
        QTest::newRow("jednocyfrowy dzień") << "5 maja"
                                            << "2009"
                                            << "2009-05-05";
        // "  5  MAJ" with year 2010 still gives 2010-05-05: the spaces and capitals are tolerated.
        QTest::newRow("mianownik, odstępy, wielkie litery") << "  5  MAJ"
                                                            << "2010"
                                                            << "2010-05-05";
        QTest::newRow("słowa po miesiącu") << "19 czerwca 2009 r."
                                           << "2009"
                                           << "2009-06-19";
        QTest::newRow("październik") << "1 października"
                                     << "2008"
                                     << "2008-10-01";
        QTest::newRow("bez odstępu") << "20czerwca"
                                     << "2009"
                                     << "";
        QTest::newRow("dzień słownie") << "dwudziesty czerwca"
                                       << "2009"
                                       << "";
        QTest::newRow("obcy miesiąc") << "20 June"
                                      << "2009"
                                      << "";
        QTest::newRow("sam dzień") << "20"
                                   << "2009"
                                   << "";
        QTest::newRow("rok dwucyfrowy") << "20 czerwca"
                                        << "09"
                                        << "";
        QTest::newRow("rok nie liczbą") << "20 czerwca"
                                        << "rok!"
                                        << "";
        QTest::newRow("31 czerwca") << "31 czerwca"
                                    << "2009"
                                    << "";
        // 2008 is a leap year, so 29 February exists; in 2009 it does not, and nothing is
        // proposed.
        QTest::newRow("29 lutego") << "29 lutego"
                                   << "2008"
                                   << "2008-02-29";
        QTest::newRow("29 lutego roku zwykłego") << "29 lutego"
                                                 << "2009"
                                                 << "";
        QTest::newRow("brak wartości") << ""
                                       << ""
                                       << "";
    }
    void dataUchwaly()
    {
        QFETCH(QString, dzien);
        QFETCH(QString, rok);
        QFETCH(QString, data);
        TGrupa g;
        g.NowaGrupa();
        DodajDokument(DodajKlase(g.Korzen(), QStringLiteral("Klasa IV"), 2009),
                      {{"uchwala_rady_dnia", dzien}, {"uchwala_rady_rok", rok}});
        // The date is proposed for the class at index 0, the one the document was added to.
        const std::optional<QDate> proponowana = ProponowanaDataRady(g.Korzen(), 0);
        QCOMPARE(proponowana ? DateToIsoText(*proponowana) : QString(), data);
        // No class exists at index 1 of this group, so no date comes back.
        QVERIFY(!ProponowanaDataRady(g.Korzen(), 1));
    }

    void komunikaty()
    {
        // Zero students gives the empty-file message. With 12 students and the flag true, a line
        // about grades comes before the count. One student with the flag false gives the
        // single-student wording.
        QCOMPARE(KomunikatEksportuSOU(0, true), QStringLiteral("Wyeksportowano pusty plik SOU."));
        QCOMPARE(KomunikatEksportuSOU(1, false), QStringLiteral("Wyeksportowano dane jednego ucznia."));
        QCOMPARE(KomunikatEksportuSOU(12, true),
                 QStringLiteral("Eksport danych uczniów oraz ocen.\r\nWyeksportowano dane 12 uczniów."));
    }

    // The school written with the grades: the settings, or where they are
    // empty the school the class's certificates show; none at all is empty.
    void szkolaEksportu()
    {
        // The guard restores the settings when the test ends, including an early return from a
        // failing check.
        auto przywroc = qScopeGuard([] { PrzywrocDomyslne(); });
        // Clears settings entries 1 to 7 so that no school data come from the settings; entry 0 is
        // kept.
        for (int i = 1; i < 8; ++i)
            DaneSzkoly[i].clear();
        TKlasa k;
        // With nothing in the settings and nothing in the certificate, the school is empty.
        QVERIFY(SzkolaDoEksportuSOU(k.grupa.Korzen(), 0).Pusta());

        // Finds the end-of-year document of class 0, the certificate the school is read from.
        DOMElement *dok =
            ZnajdzWypdok(ZnajdzKlase(k.grupa.Korzen(), NazwaKlasy(0)), RodzajKoniecRoku, NazwaKlasy(0));
        ZapiszWartosc(dok, QStringLiteral("sp_przed"), QStringLiteral("Szkoła Podstawowa"));
        ZapiszWartosc(dok, QStringLiteral("sp_po"), QStringLiteral("z Oddziałami Integracyjnymi"));
        ZapiszWartosc(dok, QStringLiteral("sp_nr"), QStringLiteral("12"));
        ZapiszWartosc(dok, QStringLiteral("im_1"), QStringLiteral("Marii Konopnickiej"));
        TSzkolaSOU s = SzkolaDoEksportuSOU(k.grupa.Korzen(), 0);
        // The name joins the text before and after the number with one space.
        QCOMPARE(s.Nazwa, QStringLiteral("Szkoła Podstawowa z Oddziałami Integracyjnymi"));
        QCOMPARE(s.Numer, QStringLiteral("12"));
        QCOMPARE(s.Patron, QStringLiteral("Marii Konopnickiej"));

        TParametryEksportuSOU p = Parametry(0);
        p.Szkola = s;
        TDokumentSOU d;
        d.Nowy();
        // p.Szkola carries the school into the file, and its values appear in SZKOLA.
        WypelnijEksportSOU(d, k.grupa.Korzen(), {0}, p);
        const TSouSzkola szkola = d.Dane().Uczniowie()[0].Szkola();
        QCOMPARE(szkola.Nazwa(), s.Nazwa);
        QCOMPARE(szkola.Numer(), QStringLiteral("12"));
        QCOMPARE(szkola.Patron(), s.Patron);

        // Only the number is set in the settings, yet the name now comes back empty although the
        // certificate still holds one. The settings are therefore not merged field by field with
        // the certificate.
        DaneSzkoly[3] = QStringLiteral("7"); // sp_nr of the settings
        s = SzkolaDoEksportuSOU(k.grupa.Korzen(), 0);
        QCOMPARE(s.Numer, QStringLiteral("7"));
        QVERIFY(s.Nazwa.isEmpty());
    }

    void zapisNieudany()
    {
        TKlasa k;
        // -1 would show whether the count was touched; only the result and the error are checked.
        int liczba = -1;
        TBladPliku blad;
        // A folder that does not exist makes the write fail.
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("nie/ma/takiego/folderu.sou"));
        QVERIFY(!EksportujDoPlikuSOU(sciezka, k.grupa.Korzen(), {0}, Parametry(0), liczba, blad));
        QVERIFY(!blad.tekst.isEmpty());
        // A failed export leaves no file behind at the path.
        QVERIFY(!QFileInfo::exists(sciezka));
        QCOMPARE(KomunikatBleduEksportuSOU(blad),
                 QStringLiteral("Nie udało się zapisać pliku. Sprawdź, czy masz prawo zapisu w podane miejsce."));
    }

    // Grades of a class whose school year the group data do not give (no
    // class element, or one without its year) are refused before anything is
    // written, with a message that says so; no school year -1 in a file.
    void eksportKlasyBezRoku_data()
    {
        QTest::addColumn<bool>("bezElementu");
        QTest::newRow("brak klasy w danych grupy") << true;
        QTest::newRow("klasa bez roku") << false;
    }
    void eksportKlasyBezRoku()
    {
        QFETCH(bool, bezElementu);
        TKlasa k;
        DOMElement *klasa = ZnajdzKlase(k.grupa.Korzen(), QStringLiteral("Klasa IV"));
        QVERIFY(klasa);
        // The first row takes the class element out and releases it; the second keeps the element
        // and only removes its rokkon attribute.
        if (bezElementu)
            klasa->getParentNode()->removeChild(klasa)->release();
        else
            klasa->removeAttribute(xml::X(QStringLiteral("rokkon")));
        const QString sciezka =
            m_srodowisko.sciezka(QStringLiteral("bez_roku_%1.sou").arg(bezElementu ? 1 : 2));
        int liczba = -1;
        TBladPliku blad;
        // Parametry(0) asks for the grades of class 0, which needs the school year the group no
        // longer gives.
        QVERIFY(!EksportujDoPlikuSOU(sciezka, k.grupa.Korzen(), {0, 1}, Parametry(0), liczba, blad));
        QVERIFY(!QFileInfo::exists(sciezka));
        QCOMPARE(KomunikatBleduEksportuSOU(blad),
                 QStringLiteral("Nie zapisano pliku SOU: Dane grupy nie podają lat szkolnych klasy czwartej, "
                                "więc nie wiadomo, którego roku szkolnego są oceny. Uzupełnij je w oknie "
                                "Grupa → Dane grupy i wyeksportuj dane ponownie."));
        // Personal data alone need no year.
        QVERIFY2(EksportujDoPlikuSOU(sciezka, k.grupa.Korzen(), {0, 1}, Parametry(-1), liczba, blad),
                 qPrintable(blad.tekst));
    }

    // The end-of-year grades belong to the certificate: its subjects decide,
    // whatever template the window shows.
    void przedmiotySwiadectwa()
    {
        // Loads the template sets from the program folder; the certificate's subjects are read
        // from them.
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        // Clears the window's analysis first, so the counts below must come from the certificate
        // itself.
        AnalizaPrzedmiotow().Wyczysc();
        const std::optional<TAnalizaPrzedmiotow> a = AnalizaSwiadectwa(0, 0);
        QVERIFY(a);
        QVERIFY(a->Zachowanie && a->Religia);
        QCOMPARE(a->MaksNumer[0], 2); // languages
        QCOMPARE(a->MaksNumer[1], 2); // compulsory
        // Nine subjects, with two languages and two compulsory slots in this certificate.
        QCOMPARE(a->LiczbaPrzedmiotow, 9);
        // Reading the certificate's analysis leaves the window's global analysis as it was.
        QCOMPARE(AnalizaPrzedmiotow().LiczbaPrzedmiotow, 0);
        // A first argument of 99 gives no analysis.
        QVERIFY(!AnalizaSwiadectwa(99, 0));
    }

    // A file written by hand from the description of the format.
    void importPlikuNapisanegoRecznie()
    {
        TDokumentSOU d;
        TBladPliku blad;
        int proba = 0;
        QVERIFY2(WczytajPlikSOU(SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou")), d, &blad,
                                &proba),
                 qPrintable(blad.tekst));
        QCOMPARE(proba, 1);
        // Students are listed as surname then first name, in file order.
        QCOMPARE(TekstyUczniowSOU(d), QStringList({"Żółkiewska Łucja", "Andersen Jens", "Bąk Tomasz"}));
        const TWpisImportuSOU wpis = WpisImportuSOU(d);
        QCOMPARE(wpis.ZrodloDanych, QStringLiteral("Sekretariat SP 12"));
        // When the import is described from the file, the user recorded is the logged-in Windows
        // user.
        QCOMPARE(wpis.Uzytkownik, WindowsUserName());

        TGrupa g;
        g.NowaGrupa();
        DodajUcznia(g.Korzen(), {{"nazwisko", "Obecny"}, {"imie", "Już"}});
        // This settings value turns up later as the adnotacja_1 field of the imported document;
        // Adnotacja2 is cleared, and no second note field appears.
        Adnotacja1 = QStringLiteral("adnotacja z ustawień");
        Adnotacja2.clear();
        auto przywroc = qScopeGuard([] { PrzywrocDomyslne(); });
        // A fixed entry, so the time, user and source written to each student can be compared
        // exactly.
        const TWpisImportuSOU staly{QStringLiteral("2009-09-01 08:00:00"), QStringLiteral("sekretariat"),
                                    QStringLiteral("SP 12")};
        // Importuj appends the read students after the one already in the group, so that student
        // stays at index 0.
        const TWynikImportuSOU wynik = Importuj(g.Korzen(), d, {2, 0, 1}, staly);
        QVERIFY2(wynik.Udany, qPrintable(wynik.Blad.tekst));
        QCOMPARE(int(wynik.Uczniowie.size()), 3);
        // Four students: the existing one plus the three imported.
        const QList<DOMElement *> u = Uczniowie(g.Korzen());
        QCOMPARE(u.size(), 4);
        QCOMPARE(A(u[0], "nazwisko"), QStringLiteral("Obecny"));

        // Every student of one import entered at the same moment, in file order.
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(A(u[i], "data_wpisu"), staly.Czas);
            QCOMPARE(A(u[i], "id_wpisujacego"), staly.Uzytkownik);
            QCOMPARE(A(u[i], "zrodlo_danych"), staly.ZrodloDanych);
        }
        const QStringList atrybuty{"nazwisko",   "imie",           "imie2",       "plec",  "data_ur",
                                   "miejsce_ur", "miejsce_ur_msc", "woj_ind",     "pesel", "obywatel",
                                   "nr_dzien",   "nr_ewid",        "miejscowosc", "ulica", "nr_domu",
                                   "nr_lok",     "kod_pocz",       "telefon"};
        // Lists only the attributes a student has, as name=value. A present attribute always
        // yields a non-empty text, even when its value is empty, so removeAll drops only the
        // absent ones.
        auto opis = [&](const DOMElement *e) {
            QStringList t;
            for (const QString &a : atrybuty)
                t << (xml::MaAtrybut(e, a) ? a + u'=' + TekstAtrybutu(e, a) : QString());
            t.removeAll(QString());
            return t;
        };
        // Every listed attribute is filled for the first file student, including the address.
        QCOMPARE(opis(u[1]), QStringList({"nazwisko=Żółkiewska", "imie=Łucja", "imie2=Maria", "plec=K",
                                          "data_ur=1998-03-14", "miejsce_ur=Łódź", "miejsce_ur_msc=Łodzi",
                                          "woj_ind=łódzkie", "pesel=98031412345", "obywatel=2", "nr_dzien=14",
                                          "nr_ewid=2031", "miejscowosc=Zgierz", "ulica=Długa", "nr_domu=7",
                                          "nr_lok=12", "kod_pocz=95-100", "telefon=42 716 00 00"}));
        // An empty sex stays unset; absent texts come empty; no address.
        QCOMPARE(opis(u[2]), QStringList({"nazwisko=Andersen", "imie=Jens", "imie2=", "data_ur=1997-11-30",
                                          "miejsce_ur=Aarhus", "miejsce_ur_msc=Aarhus",
                                          "woj_ind=", "pesel=", "obywatel=1", "nr_dzien=2", "nr_ewid=77"}));
        // No nr_ku: the register number before it stays.
        QCOMPARE(opis(u[3]), QStringList({"nazwisko=Bąk", "imie=Tomasz", "imie2=", "plec=M",
                                          "data_ur=", "miejsce_ur=", "miejsce_ur_msc=", "woj_ind=", "pesel=",
                                          "obywatel=0", "nr_dzien=21", "miejscowosc=Głowno",
                                          "ulica=", "nr_domu=", "nr_lok=", "kod_pocz=95-015", "telefon="}));

        // Grades only for a primary school's class 4 to 6.
        QCOMPARE(DokumentyWypelnione(u[2]).size(), 0);
        // Neither the second nor the third imported student gets a filled document.
        QCOMPARE(DokumentyWypelnione(u[3]).size(), 0);
        const QList<DOMElement *> dokumenty = DokumentyWypelnione(u[1]);
        QCOMPARE(dokumenty.size(), 1);
        const DOMElement *dok = dokumenty[0];
        // The imported document is an end-of-year one for class V, with the distinction set.
        QCOMPARE(A(dok, "nazwa"), QStringLiteral("koniec roku"));
        QCOMPARE(A(dok, "klasa"), QStringLiteral("Klasa V"));
        QCOMPARE(A(dok, "wyroznienie"), QStringLiteral("1"));
        QStringList pola;
        // Fields are collected in element order, so the comparison also fixes the order the import
        // writes them in.
        for (const DOMElement *p : xml::Dzieci(dok, QStringLiteral("wyppola")))
            pola << A(p, "nazwa") + u'=' + TekstElementu(p);
        QCOMPARE(pola,
                 QStringList({"promocje=ę", "adnotacja_1=adnotacja z ustawień", "zachowanie=wzorowe",
                              "język_polski=bardzo dobry", "język_1=angielski", "język_1_ocena=celujący",
                              "język_2=niemiecki", "język_2_ocena=dobry", "matematyka=bardzo dobry",
                              "przyroda=dobry", "religia=bardzo dobry", "dodatkowy_1=koło teatralne",
                              "dodatkowy_1_ocena=zaliczono", "obowiązkowy_1=edukacja regionalna",
                              "obowiązkowy_1_ocena=bardzo dobry", "zajecia_w_profilu_1=warsztaty stolarskie",
                              "zajecia_w_profilu_1_ocena=dostateczny"}));
    }

    // A primary school's level that cannot be read stops the import at that
    // student; the students before it stay, the ones after it do not come.
    void importPrzerwany()
    {
        // Builds the file in memory instead of reading one: three students, the second with a
        // broken level.
        TDokumentSOU d;
        d.Nowy();
        TListaSOU<TSouUczen> lista = d.Dane().Uczniowie();
        TSouUczen bezSzkoly = lista.Dodaj();
        bezSzkoly.UstawNazwisko(QStringLiteral("Pierwszy"));
        TSouUczen zly = lista.Dodaj();
        zly.UstawNazwisko(QStringLiteral("Drugi"));
        zly.UstawPlec(QStringLiteral("męska"));
        zly.Szkola().UstawTyp(QStringLiteral("podstawowa"));
        zly.Szkola().Miejsce().UstawNrDz(5);
        zly.Szkola().Miejsce().UstawNrKu(6);
        // A level that is not a number, set directly on the element, is what stops the import.
        zly.Szkola().Miejsce().Element()->setAttribute(xml::X(QStringLiteral("poziom")),
                                                       xml::X(QStringLiteral("IV")));
        lista.Dodaj().UstawNazwisko(QStringLiteral("Trzeci"));

        TGrupa g;
        g.NowaGrupa();
        // Importuj appends whatever was read, so the students read before the failure enter the
        // group.
        const TWynikImportuSOU wynik = Importuj(g.Korzen(), d, {0, 1, 2}, WpisImportuSOU(d));
        QVERIFY(!wynik.Udany);
        // Two students come back although the import failed: the first and the one it stopped at.
        QCOMPARE(int(wynik.Uczniowie.size()), 2);
        // The message names the student and what is wrong.
        QVERIFY2(KomunikatBleduImportuSOU(wynik).startsWith(
                     QStringLiteral("Plik jest uszkodzony lub ma nieprawidłowy format.\r\nUczeń Drugi")),
                 qPrintable(KomunikatBleduImportuSOU(wynik)));
        // The technical error names the level attribute.
        QVERIFY(wynik.Blad.tekst.contains(QStringLiteral("poziom")));
        const QList<DOMElement *> u = Uczniowie(g.Korzen());
        QCOMPARE(u.size(), 2);
        QCOMPARE(A(u[0], "nazwisko"), QStringLiteral("Pierwszy"));
        // The first student had no school in the file and gets no day-register number.
        QVERIFY(!xml::MaAtrybut(u[0], QStringLiteral("nr_dzien")));
        QCOMPARE(A(u[1], "nazwisko"), QStringLiteral("Drugi"));
        QCOMPARE(A(u[1], "plec"), QStringLiteral("M"));
        // The register number comes from NrKu 6.
        QCOMPARE(A(u[1], "nr_ewid"), QStringLiteral("6"));
    }

    // Export with the class and import into an empty group give the same
    // names, numbers and grades.
    void tamIZPowrotem()
    {
        // Exports all four students of the class, then imports them into an empty group and
        // compares.
        TKlasa k;
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("tam_i_z_powrotem.sou"));
        int liczba = 0;
        TBladPliku blad;
        QVERIFY2(EksportujDoPlikuSOU(sciezka, k.grupa.Korzen(), {0, 1, 2, 3}, Parametry(0), liczba, blad),
                 qPrintable(blad.tekst));
        // liczba reports the four students written.
        QCOMPARE(liczba, 4);

        TDokumentSOU d;
        // Read back with no error or attempt outputs.
        QVERIFY(WczytajPlikSOU(sciezka, d));
        TGrupa pusta;
        pusta.NowaGrupa();
        const TWynikImportuSOU wynik = Importuj(pusta.Korzen(), d, {0, 1, 2, 3}, WpisImportuSOU(d));
        QVERIFY(wynik.Udany);
        const QList<DOMElement *> przed = Uczniowie(k.grupa.Korzen());
        const QList<DOMElement *> po = Uczniowie(pusta.Korzen());
        QCOMPARE(po.size(), 4);
        // Each of these attributes must survive the round trip unchanged, empty ones included.
        for (int i = 0; i < 4; ++i)
            for (const char *a :
                 {"nazwisko", "imie", "imie2", "data_ur", "miejsce_ur", "miejsce_ur_msc", "woj_ind", "pesel",
                  "ulica", "nr_domu", "nr_lok", "miejscowosc", "kod_pocz", "telefon"})
                QCOMPARE(A(po[i], a), A(przed[i], a));
        // A sex not given is written as male.
        const QStringList plcie{A(po[0], "plec"), A(po[1], "plec"), A(po[2], "plec"), A(po[3], "plec")};
        // The third student had no sex given and comes back as "M".
        QCOMPARE(plcie, QStringList({"K", "M", "M", "K"}));
        QCOMPARE(A(po[0], "obywatel"), QStringLiteral("2"));
        QCOMPARE(A(po[1], "obywatel"), QStringLiteral("1"));
        QCOMPARE(A(po[2], "obywatel"), QStringLiteral("0"));
        // Exported without end-of-year documents: a school without a place, no grades.
        QCOMPARE(DokumentyWypelnione(po[2]).size(), 0);
        // The day and register numbers of the first student come back as 3 and 123.
        QCOMPARE(A(po[0], "nr_dzien"), QStringLiteral("3"));
        QCOMPARE(A(po[0], "nr_ewid"), QStringLiteral("123"));

        // ListaOcen reads grades through the global analysis, so both sides are read with the same
        // subjects from Analiza(). The previous analysis is put back at the end.
        const TAnalizaPrzedmiotow zachowana = AnalizaPrzedmiotow();
        AnalizaPrzedmiotow() = Analiza();
        for (int i = 0; i < 2; ++i) {
            const DOMElement *dPrzed = ZnajdzWypdok(przed[i], RodzajKoniecRoku, QStringLiteral("Klasa IV"));
            const DOMElement *dPo = ZnajdzWypdok(po[i], RodzajKoniecRoku, QStringLiteral("Klasa IV"));
            QVERIFY(dPo);
            // The first two students had end-of-year documents, and their grade texts must match.
            QCOMPARE(ListaOcen(dPo).Teksty(), ListaOcen(dPrzed).Teksty());
            // The second student had no distinction attribute; after the import it reads "0".
            QCOMPARE(A(dPo, "wyroznienie"), i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        AnalizaPrzedmiotow() = zachowana;
    }
};

// Runs the tests with a non-GUI application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEksportImport)
#include "test_eksport_import.moc"
