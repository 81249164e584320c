#include "platform/xml.h"
#include "srodowisko_testowe.h"

#include <QTcpServer>
#include <QtTest>

using namespace xercesc;

class TestXml : public QObject
{
    Q_OBJECT

private slots:
    void odrzucaNiebezpieczneIUszkodzone_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::newRow("zly korzen") << QByteArray("<dokument><a></dokument>");
        QTest::newRow("pusty") << QByteArray("");
        QTest::newRow("billion laughs") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE lol [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]>
<dokument><nazwa>&f;</nazwa></dokument>)");
        QTest::newRow("encja zewnetrzna plik") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE d [ <!ENTITY x SYSTEM "file:///etc/passwd"> ]>
<dokument><nazwa>&x;</nazwa></dokument>)");
    }

    void odrzucaNiebezpieczneIUszkodzone()
    {
        QFETCH(QByteArray, dane);
        const auto wynik = xml::ParsujBajty(dane, "test.xml");
        QVERIFY(!wynik.dokument);
        QVERIFY(!wynik.blad.isEmpty());
    }

    // An external entity or DTD pointing at a server must not be fetched.
    void nieSiegaDoSieci()
    {
        QTcpServer serwer;
        QVERIFY(serwer.listen(QHostAddress::LocalHost));
        const QByteArray adres = "http://127.0.0.1:" + QByteArray::number(serwer.serverPort()) + "/x";
        const QByteArray encja = "<?xml version=\"1.0\"?><!DOCTYPE d [ <!ENTITY x SYSTEM \"" + adres +
                                 "\"> ]><dokument>&x;</dokument>";
        const QByteArray dtd =
            "<?xml version=\"1.0\"?><!DOCTYPE dokument SYSTEM \"" + adres + "\"><dokument>tekst</dokument>";
        QVERIFY(!xml::ParsujBajty(encja).dokument);
        const auto zDtd = xml::ParsujBajty(dtd);
        QVERIFY(zDtd.dokument); // the external DTD is simply not loaded
        QCoreApplication::processEvents();
        QVERIFY(!serwer.hasPendingConnections());
    }

    void czytaAtrybutyIPolskieZnaki()
    {
        const QByteArray dane = QString(R"(<?xml version="1.0" encoding="Windows-1250"?>
<dokument><pole nazwa="żółć" x=" 12" y="-3" z="1x" b="true" c="TRUE"/><pole/></dokument>)")
                                    .toLocal8Bit();
        QByteArray w1250 = dane;
        w1250.replace(QString("żółć").toUtf8(), QByteArray("\xbf\xf3\xb3\xe6"));
        const auto wynik = xml::ParsujBajty(w1250);
        QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
        const DOMElement *korzen = wynik.dokument->getDocumentElement();
        QCOMPARE(xml::Dzieci(korzen, "pole").size(), 2);
        const DOMElement *pole = xml::PierwszeDziecko(korzen, "pole");
        QCOMPARE(xml::Atrybut(pole, "nazwa"), QString("żółć"));
        bool ok;
        QCOMPARE(xml::AtrybutInt(pole, "x", &ok), 12);
        QVERIFY(ok);
        QCOMPARE(xml::AtrybutInt(pole, "y", &ok), -3);
        QVERIFY(ok);
        xml::AtrybutInt(pole, "z", &ok);
        QVERIFY(!ok);
        xml::AtrybutInt(pole, "brak", &ok);
        QVERIFY(!ok);
        QVERIFY(xml::AtrybutBool(pole, "b", &ok) && ok);
        xml::AtrybutBool(pole, "c", &ok);
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TestXml)
#include "test_xml.moc"
