// The data of a duplicate in the student's document: what is stored and read
// back, what removing it leaves, and what must be given before it is printed.

#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "srodowisko_testowe.h"

#include <QtTest>

using xercesc::DOMElement;

class TestDuplikat : public QObject
{
    Q_OBJECT

    TGrupa m_grupa;
    DOMElement *m_dokument = nullptr;

private slots:
    void initTestCase() { xml::Inicjuj(); }

    void init()
    {
        m_grupa.NowaGrupa();
        m_dokument = DodajWypdok(DodajUcznia(m_grupa.Korzen()), RodzajKoniecRoku, NazwaKlasy(2));
        ZapiszWartosc(m_dokument, PoleNumerBlankietu, QStringLiteral("SP/8/0451"));
    }

    // What is stored is read back (names folded to single spaces); a
    // duplicate without a date is none: its values go, the certificate's own
    // blank number stays.
    void zapisIOdczyt()
    {
        TDuplikat d;
        d.Data = QDate(2027, 2, 1);
        d.Podpisali = QStringLiteral(" Anna  Kowalska,\nJan Nowicki ");
        d.NumerBlankietu = QStringLiteral(" D/0012 ");
        QVERIFY(ZapiszDuplikat(m_dokument, d));
        QVERIFY(!ZapiszDuplikat(m_dokument, CzytajDuplikat(m_dokument)));
        const TDuplikat odczyt = CzytajDuplikat(m_dokument);
        QCOMPARE(odczyt.Data, d.Data);
        QCOMPARE(odczyt.Podpisali, QStringLiteral("Anna Kowalska, Jan Nowicki"));
        QCOMPARE(odczyt.NumerBlankietu, QStringLiteral("D/0012"));
        QVERIFY(!odczyt.Nieczytelne);

        // Illegible signatures leave no names behind.
        d.Nieczytelne = true;
        ZapiszDuplikat(m_dokument, d);
        QCOMPARE(CzytajDuplikat(m_dokument).Podpisali, QString());

        QVERIFY(ZapiszDuplikat(m_dokument, TDuplikat{}));
        QCOMPARE(CzytajDuplikat(m_dokument), TDuplikat{});
        QCOMPARE(PobierzWartosc(m_dokument, PoleNumerBlankietu), QStringLiteral("SP/8/0451"));
        QCOMPARE(TekstPolaDuplikatu(m_dokument, QStringLiteral("duplikat")), QString());
    }

    void braki_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("podpisali");
        QTest::addColumn<bool>("nieczytelne");
        QTest::addColumn<QString>("poczatek");
        QTest::newRow("kompletny") << QDate(2027, 2, 1) << "Anna Kowalska" << false << "";
        QTest::newRow("podpisy nieczytelne") << QDate(2027, 2, 1) << "" << true << "";
        QTest::newRow("bez daty") << QDate() << "Anna Kowalska" << false << "Należy podać datę";
        QTest::newRow("bez podpisów") << QDate(2027, 2, 1) << "  " << false << "Należy podać imiona";
    }

    void braki()
    {
        QFETCH(QDate, data);
        QFETCH(QString, podpisali);
        QFETCH(bool, nieczytelne);
        QFETCH(QString, poczatek);
        TDuplikat d;
        d.Data = data;
        d.Podpisali = podpisali;
        d.Nieczytelne = nieczytelne;
        const QString braki = BrakiDuplikatu(d);
        QVERIFY2(poczatek.isEmpty() ? braki.isEmpty() : braki.startsWith(poczatek), qPrintable(braki));
    }
};

QTEST_GUILESS_MAIN(TestDuplikat)
#include "test_duplikat.moc"
