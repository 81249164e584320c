/*
 * Exercises the XML wrapper: damaged, empty, entity-expanding and external-entity input must yield
 * no document and a reason, and nothing may reach the network. Attributes are read with strict
 * integer and boolean conversion under a declared Windows-1250 encoding. The between-elements
 * whitespace mode drops only indentation, and the Drzewo helper prints the parsed tree in a short
 * notation that each case compares as a string. A large document is built in memory of its own,
 * whose live count TPamiecDuzegoDokumentu::Istniejace reports before and after the document goes.
 */
#include "platform/pamiec_xml.h"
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
        // The closing tag does not match the open <a>.
        QTest::newRow("zly korzen") << QByteArray("<dokument><a></dokument>");
        QTest::newRow("pusty") << QByteArray("");
        // Each entity holds 20 of the one before, so &f; would expand to 50 × 20^5 = 160,000,000
        // characters; only a refusal is accepted.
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
        // An entity naming a local file must fail the parse, not merely expand to nothing.
        QTest::newRow("encja zewnetrzna plik") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE d [ <!ENTITY x SYSTEM "file:///etc/passwd"> ]>
<dokument><nazwa>&x;</nazwa></dokument>)");
    }

    void odrzucaNiebezpieczneIUszkodzone()
    {
        QFETCH(QByteArray, dane);
        // A failure is a null document together with a non-empty reason.
        const auto wynik = xml::ParsujBajty(dane, "test.xml");
        QVERIFY(!wynik.dokument);
        QVERIFY(!wynik.blad.isEmpty());
    }

    // An external entity or DTD pointing at a server must not be fetched.
    void nieSiegaDoSieci()
    {
        QTcpServer serwer;
        // An ephemeral port on localhost; the parser would have to connect to it to fetch the
        // entity or DTD.
        QVERIFY(serwer.listen(QHostAddress::LocalHost));
        const QByteArray adres = "http://127.0.0.1:" + QByteArray::number(serwer.serverPort()) + "/x";
        const QByteArray encja = "<?xml version=\"1.0\"?><!DOCTYPE d [ <!ENTITY x SYSTEM \"" + adres +
                                 "\"> ]><dokument>&x;</dokument>";
        const QByteArray dtd =
            "<?xml version=\"1.0\"?><!DOCTYPE dokument SYSTEM \"" + adres + "\"><dokument>tekst</dokument>";
        // The entity form is refused outright, while the DTD form parses and simply ignores the
        // DTD.
        QVERIFY(!xml::ParsujBajty(encja).dokument);
        const auto zDtd = xml::ParsujBajty(dtd);
        QVERIFY(zDtd.dokument); // the external DTD is simply not loaded
        // Lets an incoming connection, if one was made, be registered before the server is asked.
        QCoreApplication::processEvents();
        QVERIFY(!serwer.hasPendingConnections());
    }

    void czytaAtrybutyIPolskieZnaki()
    {
        const QByteArray dane = QString(R"(<?xml version="1.0" encoding="Windows-1250"?>
<dokument><pole nazwa="żółć" x=" 12" y="-3" z="1x" b="true" c="TRUE"/><pole/></dokument>)")
                                    .toLocal8Bit();
        QByteArray w1250 = dane;
        // The name's UTF-8 bytes are replaced by single-byte values, so reading "żółć" back shows
        // the declared encoding is applied, not UTF-8.
        w1250.replace(QString("żółć").toUtf8(), QByteArray("\xbf\xf3\xb3\xe6"));
        const auto wynik = xml::ParsujBajty(w1250);
        QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
        const DOMElement *korzen = wynik.dokument->getDocumentElement();
        QCOMPARE(xml::Dzieci(korzen, "pole").size(), 2);
        const DOMElement *pole = xml::PierwszeDziecko(korzen, "pole");
        QCOMPARE(xml::Atrybut(pole, "nazwa"), QString("żółć"));
        bool ok;
        // A leading space is accepted: " 12" gives 12.
        QCOMPARE(xml::AtrybutInt(pole, "x", &ok), 12);
        QVERIFY(ok);
        QCOMPARE(xml::AtrybutInt(pole, "y", &ok), -3);
        QVERIFY(ok);
        // Trailing characters ("1x") and a missing attribute both report failure through ok.
        xml::AtrybutInt(pole, "z", &ok);
        QVERIFY(!ok);
        xml::AtrybutInt(pole, "brak", &ok);
        QVERIFY(!ok);
        // "true" is accepted but "TRUE" is not, so the comparison is case-sensitive.
        QVERIFY(xml::AtrybutBool(pole, "b", &ok) && ok);
        xml::AtrybutBool(pole, "c", &ok);
        QVERIFY(!ok);
    }

    // Leaving out indentation must never touch text a file holds: text
    // beside whitespace, however the scanner splits it, whitespace-only
    // content of an element without element children, CDATA.
    void pomijaWciecia_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<QString>("drzewo");
        // The mode most cases use: whitespace-only text between elements is dropped.
        const int bez = int(xml::TBialeZnaki::MiedzyElementami);
        QTest::newRow("wciecia") << QByteArray("<a>\n  <b>x</b>\n  <c/>\n</a>") << bez << "a[b['x'],c[]]";
        QTest::newRow("zachowane na zyczenie")
            << QByteArray("<a>\n <b/>\n</a>") << int(xml::TBialeZnaki::Zachowaj) << "a['\n ',b[],'\n']";
        // The spaces inside b are kept because b has no element children; the tab between elements
        // is dropped.
        QTest::newRow("same spacje w elemencie bez dzieci") << QByteArray("<a><b>  </b>\t</a>") << bez << "a[b['  ']]";
        QTest::newRow("element bez dzieci") << QByteArray("<a> \n </a>") << bez << "a[' \n ']";
        // Whitespace before an entity or character reference stays part of the same text node,
        // merged with what follows.
        QTest::newRow("spacje przed encja") << QByteArray("<a><b/>  &amp; x\n</a>") << bez << "a[b[],'  & x\n']";
        QTest::newRow("spacje przed znakiem") << QByteArray("<a>  &#65;<b/> </a>") << bez << "a['  A',b[]]";
        // CDATA holding only spaces is kept, while the plain spaces around it are dropped.
        QTest::newRow("CDATA") << QByteArray("<a><b/> <![CDATA[  ]]> </a>") << bez << "a[b[],#'  ']";
        QTest::newRow("obok komentarza") << QByteArray("<a>\n <!--k-->\n <b/>\n</a>") << bez << "a[!,b[]]";
        // A run of 100000 spaces must still come back whole and joined to the x.
        const QByteArray dlugie(100000, ' ');
        QTest::newRow("dlugie spacje przed tekstem")
            << "<a><b/>" + dlugie + "x</a>" << bez << "a[b[],'" + QString::fromLatin1(dlugie) + "x']";
    }

    void pomijaWciecia()
    {
        QFETCH(QByteArray, dane);
        QFETCH(int, tryb);
        QFETCH(QString, drzewo);
        const auto wynik = xml::ParsujBajty(dane, "test.xml", xml::TBialeZnaki(tryb));
        QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
        QCOMPARE(Drzewo(wynik.dokument->getDocumentElement()), drzewo);
    }

    // A file of hundreds of kilobytes (a class file) is built in memory of
    // its own: every value reads back, the document can be changed after the
    // load, and the memory goes when the document does, or at once when the
    // file is damaged.
    void duzyDokumentWeWlasnejPamieci()
    {
        // 5000 lines of about 60 bytes each take the document past the 256 KiB checked below.
        const int n = 5000;
        QByteArray dane = "<grupa>\n";
        for (int i = 0; i < n; ++i)
            dane += "  <uczen nazwa=\"Uczeń " + QByteArray::number(i) + "\">ocena " + QByteArray::number(i % 6) +
                    " z przedmiotu " + QByteArray::number(i) + "</uczen>\n";
        dane += "</grupa>\n";
        QVERIFY(dane.size() > 256 * 1024);
        {
            auto wynik = xml::ParsujBajty(dane, "duzy.xml", xml::TBialeZnaki::MiedzyElementami);
            QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
            // Exactly one memory area of its own is live while the document exists.
            QCOMPARE(xml::TPamiecDuzegoDokumentu::Istniejace(), 1);
            DOMElement *korzen = wynik.dokument->getDocumentElement();
            const QList<DOMElement *> uczniowie = xml::Dzieci(korzen, "uczen");
            QCOMPARE(uczniowie.size(), n);
            for (int i = 0; i < n; ++i) {
                QCOMPARE(xml::Atrybut(uczniowie[i], "nazwa"), QStringLiteral("Uczeń %1").arg(i));
                QCOMPARE(xml::TekstElementu(uczniowie[i]), QStringLiteral("ocena %1 z przedmiotu %2").arg(i % 6).arg(i));
            }
            // Elements created after the load must work in the same document.
            for (int i = 0; i < n; ++i) {
                DOMElement *nowy = wynik.dokument->createElement(xml::X("dopisany"));
                nowy->setAttribute(xml::X("nr"), xml::X(QString::number(i)));
                korzen->appendChild(nowy);
            }
            QCOMPARE(xml::Dzieci(korzen, "dopisany").size(), n);
        }
        // Leaving the block destroys wynik, and with it the document's memory.
        QCOMPARE(xml::TPamiecDuzegoDokumentu::Istniejace(), 0);

        // Removes "a>\n", leaving the root unclosed, so the parse fails and must leave no memory
        // behind.
        dane.chop(3);
        QVERIFY(!xml::ParsujBajty(dane, "duzy.xml").dokument);
        QCOMPARE(xml::TPamiecDuzegoDokumentu::Istniejace(), 0);
    }

private:
    // The tree in short: a[...] an element, 'x' a text, #'x' a CDATA section, ! a comment.
    static QString Drzewo(const DOMNode *n)
    {
        // Text, CDATA and comments are leaves; any other node is printed as its name followed by
        // its children, recursively.
        switch (n->getNodeType()) {
        case DOMNode::TEXT_NODE:
            return u'\'' + xml::Tekst(n->getNodeValue()) + u'\'';
        case DOMNode::CDATA_SECTION_NODE:
            return QStringLiteral("#'") + xml::Tekst(n->getNodeValue()) + u'\'';
        case DOMNode::COMMENT_NODE:
            return QStringLiteral("!");
        default:
            break;
        }
        QStringList dzieci;
        for (const DOMNode *d = n->getFirstChild(); d; d = d->getNextSibling())
            dzieci << Drzewo(d);
        return xml::Tekst(n->getNodeName()) + u'[' + dzieci.join(u',') + u']';
    }
};

QTEST_GUILESS_MAIN(TestXml)
#include "test_xml.moc"
