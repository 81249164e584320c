// The classes of the school as data: the table and its readings, a class
// file of a set of five classes (IV–VIII) and what follows the set: the
// promotion, the last class, a class the set lacks, the group data dialog.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/dane_grupy_reguly.h"
#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "platform/xml.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"
#include "zestaw_pieciu_klas.h"

#include <QtTest>

using xercesc::DOMElement;

// Checks, under QtTest, how the school's classes are read from text, shown as ranges, saved,
// promoted and offered in the group dialog, for two template sets: the first loaded set, whose
// classes equal KlasySzkolySzescioletniej (IV–VI), and the five-class set IV–VIII. initTestCase
// must run first: it builds a program folder holding the five-class set, loads every set from
// there and records both set indices, which later slots compare against. Slots that need a class
// file load the sample into their own TGrupa, converted to five classes or not, so no slot sees
// another slot's changes.
class TestKlasySzkoly : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    // Indices into ListaZestawowWzorow; they stay -1 until initTestCase has loaded the sets.
    int m_zestaw2010 = -1;
    int m_zestawPieciu = -1;

    QString Przyklad() const { return ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"); }

    // The sample class, as a class file of the five-class set when asked to.
    void WczytajPrzyklad(TGrupa &grupa, bool pieciuKlas)
    {
        QVERIFY(grupa.WczytajGrupe(Przyklad()));
        // Rewrites the loaded root so it holds the five class elements IV–VIII that
        // pieciuKlasBezZmian checks by name.
        if (pieciuKlas)
            NaGrupePieciuKlas(grupa.Korzen());
    }

private slots:
    void initTestCase()
    {
        // XML support is started before any document is read or created, including the template
        // definitions loaded below.
        xml::Inicjuj();
        const QString folder = m_srodowisko.sciezka(QStringLiteral("program"));
        QVERIFY(UtworzFolderPieciuKlas(folder));
        // The variable is set before the sets are loaded from ProgramFolder() below, and before
        // any slot builds the sample path with it.
        qputenv("TESSORA_PROGRAM_DIR", folder.toUtf8());
        // Clearing first means the indices found below come only from the sets in this folder.
        ListaZestawowWzorow().Wyczysc();
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        m_zestawPieciu = ListaZestawowWzorow().Indeks(ZestawPieciuKlas);
        // Index 0 is kept for the set treated as the 2010 one, so the five-class set has to be
        // found at a later index.
        QVERIFY(m_zestawPieciu > 0);
        m_zestaw2010 = 0;
        QCOMPARE(KlasyZestawu(m_zestaw2010), KlasySzkolySzescioletniej);
        // Class indices count from IV, so the range 0–4 covers IV to VIII, as the text table below
        // shows.
        QCOMPARE(KlasyZestawu(m_zestawPieciu), (TZakresKlas{0, 4}));
    }

    void klasaZTekstu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("indeks");
        QTest::newRow("4") << "4" << 0;
        QTest::newRow("IV") << "IV" << 0;
        // Reading ignores case and surrounding spaces; " viii " is VIII, index 4.
        QTest::newRow("małe litery i odstępy") << " viii " << 4;
        QTest::newRow("8") << "8" << 4;
        QTest::newRow("VII") << "VII" << 3;
        QTest::newRow("9") << "9" << -1;
        QTest::newRow("IX") << "IX" << -1;
        QTest::newRow("III") << "III" << -1;
        // Only a bare digit or numeral is accepted; a class element's full name such as "Klasa
        // IV", an empty text, or any class outside IV–VIII gives -1.
        QTest::newRow("nazwa z pliku") << "Klasa IV" << -1;
        QTest::newRow("pusty") << "" << -1;
    }
    void klasaZTekstu()
    {
        QFETCH(QString, tekst);
        QFETCH(int, indeks);
        QCOMPARE(IndeksKlasyZTekstu(tekst), indeks);
    }

    void zakresKlas_data()
    {
        QTest::addColumn<QString>("tekst");
        // A -1 here means CzytajZakresKlas must return no value at all.
        QTest::addColumn<int>("pierwsza"); // -1: not a run of classes
        QTest::addColumn<int>("ostatnia");
        QTest::newRow("IV-VIII") << "IV-VIII" << 0 << 4;
        QTest::newRow("półpauza i cyfry") << "4–8" << 0 << 4;
        QTest::newRow("jedna klasa") << " VII " << 3 << 3;
        // A range must run forwards and both ends must lie in the table; reversed, out-of-table or
        // open-ended text gives no value.
        QTest::newRow("odwrotnie") << "VIII-IV" << -1 << -1;
        QTest::newRow("klasa spoza tabeli") << "III-VI" << -1 << -1;
        QTest::newRow("bez końca") << "IV-" << -1 << -1;
    }
    void zakresKlas()
    {
        QFETCH(QString, tekst);
        QFETCH(int, pierwsza);
        QFETCH(int, ostatnia);
        const std::optional<TZakresKlas> z = CzytajZakresKlas(tekst);
        QCOMPARE(z.has_value(), pierwsza >= 0);
        if (z) {
            QCOMPARE(z->Pierwsza, pierwsza);
            QCOMPARE(z->Ostatnia, ostatnia);
        }
        // The description joins the ends with an en dash, as the "4–8" row also accepts on
        // reading.
        QCOMPARE(OpisZakresuKlas({0, 4}), QStringLiteral("IV–VIII"));
        // Allowed classes are listed once as digits and once as Roman numerals, joined by "lub".
        QCOMPARE(DozwoloneKlasy({0, 2}), QStringLiteral("4, 5, 6 lub IV, V, VI"));
    }

    // Five class elements go through a save and a load unchanged.
    void pieciuKlasBezZmian()
    {
        TGrupa grupa;
        WczytajPrzyklad(grupa, true);
        QStringList nazwy;
        for (const DOMElement *k : Klasy(grupa.Korzen()))
            nazwy << TekstAtrybutu(k, QStringLiteral("nazwa"));
        QCOMPARE(nazwy, QStringList({"Klasa IV", "Klasa V", "Klasa VI", "Klasa VII", "Klasa VIII"}));
        const QString plik = m_srodowisko.sciezka(QStringLiteral("piec.gpa"));
        QVERIFY(grupa.ZapiszGrupe(plik));
        TGrupa ponownie;
        QVERIFY(ponownie.WczytajGrupe(plik));
        // The reloaded group must serialise to exactly the bytes just written, so a second save
        // changes nothing.
        QCOMPARE(ponownie.Zapis(), SrodowiskoTestowe::czytaj(plik));
        QCOMPARE(ZestawGrupy(ponownie.Korzen()), m_zestawPieciu);
        // All five class buttons must be available once the group is recognised as the five-class
        // set.
        const TStanKlas stan = StanPrzyciskowKlas(ponownie.Korzen(), m_zestawPieciu, true, false);
        QCOMPARE(QList<bool>(stan.Dostepna.cbegin(), stan.Dostepna.cend()),
                 QList<bool>({true, true, true, true, true}));
    }

    // The class document of a new school year proposes the promotion to the
    // next class of the set; the set's last class promotes to none, its
    // students complete the school.
    void promocjaIUkonczenie_data()
    {
        QTest::addColumn<bool>("pieciuKlas");
        QTest::addColumn<int>("klasa");
        QTest::addColumn<QString>("doKlasy");
        QTest::addColumn<QString>("promocja");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("uchwala");
        // Without the conversion the sample belongs to the IV–VI set, so class index 2 (VI) is its
        // last: no promotion, and the resolution is completing the school.
        QTest::newRow("VI w zestawie IV–VI, ostatnia")
            << false << 2 << "szóstej" << "" << "6a" << "ukończył szkołę";
        QTest::newRow("VI w zestawie IV–VIII") << true << 2 << "szóstej" << "siódmej" << "6a"
                                               << "promowany do klasy siódmej";
        QTest::newRow("VII") << true << 3 << "siódmej" << "ósmej" << "7a" << "promowany do klasy ósmej";
        QTest::newRow("VIII, ostatnia") << true << 4 << "ósmej" << "" << "8a" << "ukończył szkołę";
    }
    void promocjaIUkonczenie()
    {
        QFETCH(bool, pieciuKlas);
        QFETCH(int, klasa);
        QFETCH(QString, doKlasy);
        QFETCH(QString, promocja);
        QFETCH(QString, symbol);
        QFETCH(QString, uchwala);
        TGrupa grupa;
        WczytajPrzyklad(grupa, pieciuKlas);
        DOMElement *korzen = grupa.Korzen();
        DOMElement *uczen = nullptr;
        // The loop keeps the last student whose plec is "M", not the first.
        for (DOMElement *u : Uczniowie(korzen))
            if (TekstAtrybutu(u, QStringLiteral("plec")) == u"M")
                uczen = u;
        QVERIFY(uczen);
        // A school year without any values yet.
        DOMElement *elementKlasy = ZnajdzKlase(korzen, NazwaKlasy(klasa));
        // Dropping the class's filled documents leaves the provider no saved values for that class
        // to return.
        for (DOMElement *d : DokumentyWypelnione(elementKlasy))
            elementKlasy->removeChild(d);

        TWartoscPolaDoku dostawca;
        // The symbol is the class digit plus the given letter: index 2 gives 2 + 4 = 6, hence
        // "6a".
        dostawca.Powiaz(uczen, Klasy(korzen), QStringLiteral("a"), klasa, RodzajKoniecRoku);
        const DOMElement *dokument = dostawca.DokumentKlasy();
        QVERIFY(dokument);
        QCOMPARE(PobierzWartosc(dokument, QStringLiteral("do_klasy")), doKlasy);
        QCOMPARE(PobierzWartosc(dokument, QStringLiteral("promocja_do_klasy")), promocja);
        QCOMPARE(PobierzWartosc(dokument, QStringLiteral("symbol_klasy")), symbol);
        // Only a fragment is compared, and on failure the whole resolution text is printed.
        QVERIFY2(DomyslnaUchwala(klasa, dokument, dostawca.DokumentUcznia(), false).contains(uchwala),
                 qPrintable(DomyslnaUchwala(klasa, dokument, dostawca.DokumentUcznia(), false)));
        // The exam appears on the tab exactly in the rows with no promotion, that is, for the
        // set's last class.
        QCOMPARE(EgzaminNaZakladce(klasa, KlasyGrupy(korzen)), promocja.isEmpty());
    }

    // A class the set does not serve is named, shows no button and keeps
    // its values through a save.
    void klasaSpozaZestawu()
    {
        TGrupa grupa;
        WczytajPrzyklad(grupa, false);
        DOMElement *korzen = grupa.Korzen();
        DOMElement *siodma = DodajKlase(korzen, QStringLiteral("Klasa VII"), 2013);
        ZapiszWartosc(DodajWypdok(siodma, RodzajKoniecRoku, QStringLiteral("Klasa VII")),
                      QStringLiteral("uchwala_rady_rok"), QStringLiteral("2013"));
        // Adding a VII does not change the recognised set; the group still counts as the 2010 one.
        const int zestaw = ZestawGrupy(korzen);
        QCOMPARE(zestaw, m_zestaw2010);
        const QString tekst = TekstKlasPozaZestawem(korzen, zestaw);
        QVERIFY2(tekst.contains(QStringLiteral("klasy VII")) && tekst.contains(QStringLiteral("IV–VI")),
                 qPrintable(tekst));
        // Index 3 is VII, past the IV–VI set, so its button is not available.
        QVERIFY(!StanPrzyciskowKlas(korzen, zestaw, true, false).Dostepna[3]);

        const QString plik = m_srodowisko.sciezka(QStringLiteral("poza.gpa"));
        QVERIFY(grupa.ZapiszGrupe(plik));
        TGrupa ponownie;
        QVERIFY(ponownie.WczytajGrupe(plik));
        const DOMElement *zachowana = ZnajdzKlase(ponownie.Korzen(), QStringLiteral("Klasa VII"));
        QCOMPARE(PobierzWartosc(ZnajdzWypdok(zachowana, RodzajKoniecRoku, QStringLiteral("Klasa VII")),
                                QStringLiteral("uchwala_rady_rok")),
                 QStringLiteral("2013"));
        // Read with the five-class set, VII belongs to the set and no class is reported as outside
        // it.
        QVERIFY(TekstKlasPozaZestawem(ponownie.Korzen(), m_zestawPieciu).isEmpty());
    }

    // The group data dialog lists the set's classes: a new class begun in
    // VII gets VII and VIII; a class file of IV–VI read with the five-class
    // set is offered VII and VIII after its last class.
    void daneGrupy()
    {
        const TZakresKlas piec{0, 4};
        TDaneGrupyStan nowa = StanNowejGrupy(QDate(2025, 9, 1), piec);
        QCOMPARE(nowa.Klasy.size(), 5);
        // Choosing index 3 (VII) makes the saved group hold only VII and the later VIII, their
        // rokkon one year apart.
        nowa.Wybrana = 3;
        xml::Dokument dokument = NowyDokumentGrupy();
        DOMElement *korzen = dokument->getDocumentElement();
        ZapiszDaneGrupy(nowa, korzen);
        QStringList klasy;
        for (const DOMElement *k : Klasy(korzen))
            klasy << TekstAtrybutu(k, QStringLiteral("nazwa")) + u' ' + TekstAtrybutu(k, QStringLiteral("rokkon"));
        QCOMPARE(klasy, QStringList({"Klasa VII 2026", "Klasa VIII 2027"}));

        TGrupa grupa;
        WczytajPrzyklad(grupa, false);
        // Later classes are expected to end one year apart, counted from VI's rokkon: VII ends at
        // rokVI + 1, VIII at rokVI + 2.
        const int rokVI = LiczbaAtrybutu(ZnajdzKlase(grupa.Korzen(), NazwaKlasy(2)), QStringLiteral("rokkon"));
        const TDaneGrupyStan stan = StanGrupy(grupa.Korzen(), QDate(2025, 9, 1), piec);
        QCOMPARE(stan.Klasy.size(), 5);
        QCOMPARE(stan.Klasy[4].Nazwa, QStringLiteral("Klasa VIII"));
        QCOMPARE(stan.Klasy[4].Rok, rokVI + 2);
        // Saving the dialog state writes the two offered classes into the group, which the VII
        // check reads back.
        ZapiszDaneGrupy(stan, grupa.Korzen());
        QCOMPARE(LiczbaAtrybutu(ZnajdzKlase(grupa.Korzen(), QStringLiteral("Klasa VII")), QStringLiteral("rokkon")),
                 rokVI + 1);
        // Read with its own set, the dialog adds nothing.
        TGrupa bezZmian;
        WczytajPrzyklad(bezZmian, false);
        // With the IV–VI set the state lists only the three existing classes.
        QCOMPARE(StanGrupy(bezZmian.Korzen(), QDate(2025, 9, 1), KlasySzkolySzescioletniej).Klasy.size(), 3);
    }
};

// QTEST_MAIN supplies main() to run the slots in order, and the moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestKlasySzkoly)
#include "test_klasy_szkoly.moc"
