// The grade sheet's entries: the resolution the tab proposes, the column
// header the dialog proposes and its override, and what storing a column
// writes (and does not write) into the class file.

#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "platform/xml.h"
#include "srodowisko_testowe.h"

#include <QtTest>

using xercesc::DOMElement;

namespace
{

// Every proposed resolution is expected to start this way, built from the date and year that
// TGrupaTestowa stores in each class document.
const QString Prefiks = QStringLiteral("Uchwałą Rady Pedagogicznej z dnia 21 czerwca 2008 roku ");

// A class file with class IV and VI, one girl and one boy.
struct TGrupaTestowa {
    // Members are initialised in declaration order, so korzen reads from a document that already
    // exists. Moving dokument below korzen would break this.
    xml::Dokument dokument = NowyDokumentGrupy();
    DOMElement *korzen = dokument->getDocumentElement();
    DOMElement *uczennica = nullptr;
    DOMElement *uczen = nullptr;

    // Classes 0 and 2 each get a half-year and an end-of-year document. Each document holds the
    // council's date, the year and the promotion class "V", which the proposals are built from.
    TGrupaTestowa()
    {
        for (const QString &nazwa : {NazwaKlasy(0), NazwaKlasy(2)}) {
            DOMElement *klasa = DodajKlase(korzen, nazwa, 2008);
            for (const QString &rodzaj : {RodzajPolrocze, RodzajKoniecRoku}) {
                DOMElement *dok = DodajWypdok(klasa, rodzaj, nazwa);
                ZapiszWartosc(dok, QStringLiteral("uchwala_rady_dnia"), QStringLiteral("21 czerwca"));
                ZapiszWartosc(dok, QStringLiteral("uchwala_rady_rok"), QStringLiteral("2008"));
                ZapiszWartosc(dok, QStringLiteral("promocja_do_klasy"), QStringLiteral("V"));
            }
        }
        uczennica = DodajUcznia(korzen);
        UstawAtrybut(uczennica, QStringLiteral("plec"), QStringLiteral("K"));
        uczen = DodajUcznia(korzen);
        UstawAtrybut(uczen, QStringLiteral("plec"), QStringLiteral("M"));
    }
    // Looks up the class by its index, then that class's document of the given kind.
    DOMElement *DokumentKlasy(int klasa, const QString &rodzaj) const
    {
        return ZnajdzWypdok(ZnajdzKlase(korzen, NazwaKlasy(klasa)), rodzaj, NazwaKlasy(klasa));
    }
};

} // namespace

class TestArkuszOcen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;

private slots:
    void initTestCase()
    {
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        xml::Inicjuj();
    }

    void uchwalaZakladki_data()
    {
        QTest::addColumn<int>("klasa");
        QTest::addColumn<bool>("dziewczyna");
        QTest::addColumn<QString>("nie");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("zapisana");
        QTest::addColumn<QString>("pokazana");

        // Class VI proposes finishing school and class IV proposes promotion. "nie" turns either
        // into its negative, and the girl's rows use feminine forms.
        QTest::newRow("VI, uczennica, nie")
            << 2 << true << "nie" << RodzajKoniecRoku << QString() << Prefiks + "nie ukończyła szkoły";
        QTest::newRow("VI, uczeń") << 2 << false << QString() << RodzajKoniecRoku << QString()
                                   << Prefiks + " ukończył szkołę";
        QTest::newRow("IV, uczennica")
            << 0 << true << QString() << RodzajKoniecRoku << QString() << Prefiks + "promowana do klasy V";
        QTest::newRow("IV, uczeń, nie")
            << 0 << false << "nie" << RodzajKoniecRoku << QString() << Prefiks + "niepromowany do klasy V";
        // A half-year document gets no proposal. A stored resolution wins over the proposal even
        // when "nie" is set.
        QTest::newRow("półrocze bez propozycji")
            << 0 << false << QString() << RodzajPolrocze << QString() << QString();
        QTest::newRow("wpisana zostaje") << 2 << true << "nie" << RodzajKoniecRoku << "Uchwała własna"
                                         << "Uchwała własna";
    }

    // What the tab shows for the resolution, and that showing it writes nothing.
    void uchwalaZakladki()
    {
        QFETCH(int, klasa);
        QFETCH(bool, dziewczyna);
        QFETCH(QString, nie);
        QFETCH(QString, rodzaj);
        QFETCH(QString, zapisana);
        QFETCH(QString, pokazana);

        TGrupaTestowa g;
        DOMElement *uczen = dziewczyna ? g.uczennica : g.uczen;
        // The student's document carries the "nie" flag and the stored resolution that the row
        // supplies.
        DOMElement *dok = DodajWypdok(uczen, rodzaj, NazwaKlasy(klasa));
        ZapiszWartosc(dok, QStringLiteral("nie_otrzymal"), nie);
        ZapiszWartosc(dok, PoleUchwalaRady, zapisana);

        const TWpisyZakladki w =
            WczytajWpisyZakladki(g.DokumentKlasy(klasa, rodzaj), dok, rodzaj, klasa, UczennicaArkusza(uczen));
        QCOMPARE(w.UchwalaRady, pokazana);
        // Reading the tab computes the shown text but writes nothing back.
        QCOMPARE(PobierzWartosc(dok, PoleUchwalaRady), zapisana);

        // Storing the tab leaves a proposal unstored; printing stores it.
        DOMElement *dokKlasy = g.DokumentKlasy(klasa, rodzaj);
        QVERIFY(ZapiszWpisyZakladki(dokKlasy, dok, w).isEmpty());
        QCOMPARE(PobierzWartosc(dok, PoleUchwalaRady), zapisana);
        const QList<TZmianaWartosci> druk =
            ZapiszUchwaleDoDruku(dokKlasy, dok, rodzaj, klasa, UczennicaArkusza(uczen));
        // Printing stores the shown text. It reports one change only when that text differs from
        // what was stored, so the half-year row and "wpisana zostaje" report none.
        QCOMPARE(druk.size(), pokazana != zapisana ? 1 : 0);
        QCOMPARE(PobierzWartosc(dok, PoleUchwalaRady), pokazana);
        // A resolution changed by the teacher is stored as typed.
        TWpisyZakladki wpisana = w;
        wpisana.UchwalaRady = QStringLiteral("Uchwała poprawiona");
        wpisana.UchwalaProponowana = false;
        const QList<TZmianaWartosci> zmiany = ZapiszWpisyZakladki(dokKlasy, dok, wpisana);
        QCOMPARE(zmiany.size(), 1);
        // Przed equals the shown text because printing already stored it above.
        QCOMPARE(zmiany.constFirst().Przed, pokazana);
        QCOMPARE(PobierzWartosc(dok, PoleUchwalaRady), wpisana.UchwalaRady);
    }

    void naglowekDomyslny_data()
    {
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("naglowek");
        // Known class names become ordinal words, and an unknown name is kept as typed. A kind
        // other than half-year or end of year adds no semester part.
        QTest::newRow("IV, koniec roku") << NazwaKlasy(0) << RodzajKoniecRoku << "czwarta / semestr drugi";
        QTest::newRow("V, półrocze") << NazwaKlasy(1) << RodzajPolrocze << "piąta / semestr pierwszy";
        QTest::newRow("inna nazwa klasy") << "Klasa IVa" << RodzajPolrocze << "Klasa IVa / semestr pierwszy";
        QTest::newRow("inny zbiór") << NazwaKlasy(2) << RodzajWywiadowka << "szósta";
    }

    void naglowekDomyslny()
    {
        QFETCH(QString, klasa);
        QFETCH(QString, rodzaj);
        QFETCH(QString, naglowek);
        QCOMPARE(DomyslnyNaglowek(klasa, rodzaj), naglowek);
    }

    // A header nobody changed follows the proposal and is recorded with it;
    // one typed by hand stays, and the proposal is kept beside it.
    void naglowekKolumny()
    {
        TGrupaTestowa g;
        const TWyborKolumny wybor{NazwaKlasy(0), RodzajKoniecRoku};
        DOMElement *c = g.DokumentKlasy(0, RodzajKoniecRoku);

        // Unlike the resolution, reading a column writes the header and its default into the class
        // document straight away.
        TWpisyKolumny w = WczytajKolumne(g.korzen, g.uczen, wybor);
        QVERIFY(!w.NaglowekZmieniony);
        QCOMPARE(w.Naglowek, QStringLiteral("czwarta / semestr drugi"));
        QCOMPARE(PobierzWartosc(c, PoleNaglowek), w.Naglowek);
        QCOMPARE(PobierzWartosc(c, PoleNaglowekDomyslny), w.Naglowek);

        w.Naglowek = QStringLiteral("czwarta / rok szkolny");
        ZastosujKolumne(g.korzen, g.uczen, wybor, w);
        w = WczytajKolumne(g.korzen, g.uczen, wybor);
        QVERIFY(w.NaglowekZmieniony);
        QCOMPARE(w.Naglowek, QStringLiteral("czwarta / rok szkolny"));
        QCOMPARE(w.NaglowekDomyslny, QStringLiteral("czwarta / semestr drugi"));

        // Back to the proposal (the dialog's box unchecked).
        w.Naglowek = w.NaglowekDomyslny;
        ZastosujKolumne(g.korzen, g.uczen, wybor, w);
        QVERIFY(!WczytajKolumne(g.korzen, g.uczen, wybor).NaglowekZmieniony);
    }

    // Storing a column: the student's missing document is added, the class's
    // missing one is not; without a student nothing reaches any student; a
    // column not chosen stores nothing.
    void zastosujKolumne()
    {
        TGrupaTestowa g;
        TWpisyKolumny w;
        w.OpuszczoneOgolem = QStringLiteral("12");
        w.UchwalaRady = QStringLiteral("Uchwała");
        w.DataIPodpis = QStringLiteral("21 czerwca 2008 r.");

        // The student gets a new class V document holding the values, while no class V is created.
        // The student ends up with exactly one filled document.
        const TWyborKolumny bezKlasy{NazwaKlasy(1), RodzajKoniecRoku}; // the file has no class V
        ZastosujKolumne(g.korzen, g.uczen, bezKlasy, w);
        DOMElement *dok = ZnajdzWypdok(g.uczen, RodzajKoniecRoku, NazwaKlasy(1));
        QVERIFY(dok);
        QCOMPARE(PobierzWartosc(dok, PoleOpuszczoneOgolem), QStringLiteral("12"));
        QCOMPARE(PobierzWartosc(dok, PoleUchwalaRady), QStringLiteral("Uchwała"));
        QVERIFY(!ZnajdzKlase(g.korzen, NazwaKlasy(1)));
        QCOMPARE(DokumentyWypelnione(g.uczen).size(), 1);

        const TWyborKolumny wybor{NazwaKlasy(2), RodzajPolrocze};
        // Without a student, only class VI's half-year document is written, and neither student
        // gets one.
        ZastosujKolumne(g.korzen, nullptr, wybor, w);
        QCOMPARE(PobierzWartosc(g.DokumentKlasy(2, RodzajPolrocze), PoleDataIPodpis), w.DataIPodpis);
        for (const DOMElement *u : {g.uczen, g.uczennica})
            QVERIFY(!ZnajdzWypdok(u, RodzajPolrocze, NazwaKlasy(2)));

        // An empty kind means the column was not chosen, so nothing is stored for the girl.
        ZastosujKolumne(g.korzen, g.uczennica, {NazwaKlasy(2), QString()}, w);
        QVERIFY(DokumentyWypelnione(g.uczennica).isEmpty());
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestArkuszOcen)
#include "test_arkusz_ocen.moc"
