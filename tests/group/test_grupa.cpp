// The class file: new document, loading, saving, stability of repeated saves,
// safe replacement of the old file, damaged files and the reading rules.

#include "common/helper.h"
#include "group/grupa.h"
#include "srodowisko_testowe.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace xercesc;

namespace
{

// Returns the file's bytes, or an empty array when it cannot be opened. A missing file therefore
// compares equal to an empty one, which the byte comparisons below rely on.
QByteArray Czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only when the file opened for writing and the write reported every byte. A short write
// counts as failure.
bool Pisz(const QString &sciezka, const QByteArray &dane)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}

// Every node of the tree (elements with sorted attributes, texts, comments),
// one line each, so two documents compare as text.
void Zrzut(const DOMNode *n, int poziom, QStringList &wynik)
{
    // Two spaces per nesting level. A node moved to a different parent, or to a different depth,
    // changes its line, so the comparison catches it.
    const QString wciecie(poziom * 2, QLatin1Char(' '));
    switch (n->getNodeType()) {
    case DOMNode::ELEMENT_NODE: {
        // The DOM does not promise any attribute order. Each attribute becomes a "name=value"
        // string and the strings are sorted, so a="1" b="2" dumps as "a=1|b=2" whichever order the
        // map returns.
        const DOMNamedNodeMap *atrybuty = n->getAttributes();
        QStringList a;
        for (XMLSize_t i = 0; i < atrybuty->getLength(); ++i)
            a << xml::Tekst(atrybuty->item(i)->getNodeName()) + QLatin1Char('=') +
                     xml::Tekst(atrybuty->item(i)->getNodeValue());
        a.sort();
        // Format is indent, '<', tag name, a space, then the joined attributes. An element without
        // attributes ends with that space.
        wynik << wciecie + QLatin1Char('<') + xml::Tekst(n->getNodeName()) + QLatin1Char(' ') +
                     a.join(QLatin1Char('|'));
        // Depth-first recursion, so the dump lists nodes in document order.
        for (const DOMNode *d = n->getFirstChild(); d; d = d->getNextSibling())
            Zrzut(d, poziom + 1, wynik);
        break;
    }
    // Text and CDATA share the "T[...]" form. A CDATA section written back as escaped plain text
    // with the same characters therefore dumps identically.
    case DOMNode::TEXT_NODE:
    case DOMNode::CDATA_SECTION_NODE:
        wynik << wciecie + QStringLiteral("T[") + xml::Tekst(n->getNodeValue()) + QLatin1Char(']');
        break;
    // Comments are dumped so that losing one on save shows as a difference.
    case DOMNode::COMMENT_NODE:
        wynik << wciecie + QStringLiteral("C[") + xml::Tekst(n->getNodeValue()) + QLatin1Char(']');
        break;
    // Processing instructions and other node types are left out of the dump, so comparisons do not
    // see them.
    default:
        break;
    }
}

// Dumps the whole document from the root. A group with no root gives an empty list.
QStringList Zrzut(const TGrupa &g)
{
    QStringList wynik;
    if (g.Korzen())
        Zrzut(g.Korzen(), 0, wynik);
    return wynik;
}

// The value of field `pole` in the first document of the first student.
QString WartoscUcznia(const TGrupa &g, const QString &pole)
{
    // value(0) yields the first filled-in document of the first student, or null when the student
    // has none.
    const DOMElement *dok = DokumentyWypelnione(Uczen(g.Korzen(), 0)).value(0);
    // Scans the document's "wyppola" children; the first with a matching "nazwa" attribute wins.
    for (const DOMElement *w : xml::Dzieci(dok, QStringLiteral("wyppola")))
        if (TekstAtrybutu(w, QStringLiteral("nazwa")) == pole)
            return TekstElementu(w);
    // The marker separates a field that is absent from one present with empty text. The "pusty"
    // check expects the latter to come back as a null string, not this marker.
    return QStringLiteral("<brak>");
}

// One message box that would have been shown. The header is empty when the caller passed none.
struct Okienko {
    QString tekst;
    QString naglowek;
};

} // namespace

class TestGrupa : public QObject
{
    Q_OBJECT

private:
    SrodowiskoTestowe m_srodowisko;
    // Boxes captured during the current test. They are cleared in init so each test sees only its
    // own.
    QList<Okienko> m_okienka;

private slots:
    void initTestCase()
    {
        InicjujHelper();
        // Replaces showing a box with recording it and answering IDOK. No dialog can block the
        // run, and tests can assert what would have appeared. The flags argument is ignored.
        UstawObslugeOkienek([this](const QString &tekst, const QString *naglowek, unsigned) {
            m_okienka.append({tekst, naglowek ? *naglowek : QString()});
            return int(IDOK);
        });
    }
    void init() { m_okienka.clear(); }

    void nowaGrupa_deklaracjaIKorzen()
    {
        TGrupa g;
        // A fresh TGrupa has no document until NowaGrupa or a successful load.
        QVERIFY(!g.Aktywna());
        g.NowaGrupa();
        QVERIFY(g.Aktywna());
        // A new group has no file name until it is saved or loaded.
        QVERIFY(g.NazwaPliku().isEmpty());
        UstawTekstPodelementu(g.Korzen(), QStringLiteral("nazwa"), QStringLiteral("4a"));
        const QString plik = m_srodowisko.sciezka(QStringLiteral("nowa.gpa"));
        QVERIFY(g.ZapiszGrupe(plik));
        const QByteArray dane = Czytaj(plik);
        // The saved file declares Windows-1250. On failure the bytes are printed to show what was
        // written instead.
        QVERIFY2(dane.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\""), dane.constData());
        // Exact bytes: the root carries the schema attributes, and its child sits on its own line
        // indented by two spaces.
        QVERIFY(dane.contains("<grupa xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:noNamespaceSchemaLocation=\"grupa.xsd\">\n  <nazwa>4a</nazwa>\n</grupa>"));

        TGrupa w;
        QVERIFY(w.WczytajGrupe(plik));
        // Loading records the path it was given as the file name.
        QCOMPARE(w.NazwaPliku(), plik);
        QCOMPARE(xml::Tekst(w.Korzen()->getTagName()), QStringLiteral("grupa"));
        QCOMPARE(TekstPodelementu(w.Korzen(), QStringLiteral("nazwa")), QStringLiteral("4a"));
    }

    // Load, save, load, save, load, save: nothing is lost or added, and once
    // written by us the file no longer changes.
    void zapisIWczytanie_stabilne()
    {
        TGrupa g;
        QVERIFY(g.WczytajGrupe(SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/klasa_pelna.gpa"))));
        // Reference tree as loaded from the sample file; each later generation is compared with
        // it.
        const QStringList oryginal = Zrzut(g);

        const QString a = m_srodowisko.sciezka(QStringLiteral("a.gpa"));
        const QString b = m_srodowisko.sciezka(QStringLiteral("b.gpa"));
        const QString c = m_srodowisko.sciezka(QStringLiteral("c.gpa"));
        QVERIFY(g.ZapiszGrupe(a));
        TGrupa ga;
        QVERIFY(ga.WczytajGrupe(a));
        QCOMPARE(Zrzut(ga), oryginal);
        QVERIFY(ga.ZapiszGrupe(b));
        TGrupa gb;
        QVERIFY(gb.WczytajGrupe(b));
        QCOMPARE(Zrzut(gb), oryginal);
        QVERIFY(gb.ZapiszGrupe(c));
        // The dumps show only that the trees match. Equal bytes for a, b and c also show the
        // writer lays out the same tree identically each time, so resaving an unchanged class
        // yields an identical file.
        QCOMPARE(Czytaj(c), Czytaj(b));
        QCOMPARE(Czytaj(b), Czytaj(a));

        // Unknown content survived.
        QCOMPARE(TekstPodelementu(gb.Korzen(), QStringLiteral("cykl_nauki")), QStringLiteral("3"));
        QCOMPARE(TekstAtrybutu(gb.Korzen(), QStringLiteral("wersja_programu")), QStringLiteral("4.2"));
        const DOMElement *uczen = Uczen(gb.Korzen(), 0);
        QCOMPARE(TekstAtrybutu(uczen, QStringLiteral("kolor_oczu")), QStringLiteral("piwne"));
        QCOMPARE(xml::Dzieci(DokumentyWypelnione(uczen).value(0), QStringLiteral("grupapol")).size(), 1);
        QCOMPARE(LiczbaUczniow(gb.Korzen()), 2);

        // Values come back exactly.
        QCOMPARE(TekstAtrybutu(uczen, QStringLiteral("nazwisko")), QStringLiteral("Źdźbło-Жukowa"));
        QCOMPARE(TekstAtrybutu(uczen, QStringLiteral("ulica")), QStringLiteral("ul. \"Długa\"\t5"));
        // A value of one space is kept, not trimmed to empty.
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("zachowanie")), QStringLiteral(" "));
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("uwagi")),
                 QStringLiteral("Pierwsza linia\n  druga z wcięciem\n\ttrzecia z tabulatorem\n"));
        // A lone newline survives the round trip.
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("nowa_linia")), QStringLiteral("\n"));
        // XML parsers turn a raw carriage return into a newline. Reading back "a\rb" shows the
        // carriage return is written in a form that survives parsing.
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("powrot")), QStringLiteral("a\rb"));
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("osiagniecia")),
                 QStringLiteral("Konkurs „Ёлка” – 1. miejsce"));
        // The field exists but is empty: a null string, not the "<brak>" marker.
        QCOMPARE(WartoscUcznia(gb, QStringLiteral("pusty")), QString());

        // Windows-1250 bytes, character references for what it cannot hold,
        // one element per line.
        const QByteArray dane = Czytaj(b);
        // A character Windows-1250 cannot hold is written as a hexadecimal character reference,
        // while neighbouring letters stay plain bytes.
        QVERIFY(dane.contains("&#x416;ukowa"));
        QVERIFY(dane.contains("\x84&#x401;&#x43B;&#x43A;&#x430;\x94"));
        QVERIFY(dane.contains("<nazwa>Klasa pani \xaf\xf3\xb3\xe6kiewicz</nazwa>"));
        // Nesting shows as two more spaces per level, and each element starts on its own line.
        QVERIFY(dane.contains("\n    <wypdok klasa=\"Klasa IV\" nazwa=\"koniec roku\">\n"));
        QVERIFY(dane.contains("\n      <wyppola nazwa=\"zachowanie\"> </wyppola>\n"));
        // No blank line precedes an indented element. That rules out the writer's indentation
        // being added on top of whitespace read from the loaded file.
        QVERIFY(!dane.contains("\n\n  <"));
        // The whole file must decode as Windows-1250 without error, and the decoded text must
        // contain Polish letters from the sample.
        auto dekoder = QStringDecoder("windows-1250");
        QString tekst = dekoder(dane);
        QVERIFY(!dekoder.hasError());
        QVERIFY(tekst.contains(QStringLiteral("Łucja")));
    }

    void zapis_znakiSpozaXmlIZnakiAstralne()
    {
        TGrupa g;
        g.NowaGrupa();
        DOMElement *u = DodajUcznia(g.Korzen());
        // \x01 and \x0b are characters XML 1.0 cannot carry, not even as references. The name read
        // back as "Ana" shows both are dropped on save.
        UstawAtrybut(u, QStringLiteral("imie"), QStringLiteral("A\x01na\x0b"));
        // \x0c is likewise forbidden. The emoji lies outside the 16-bit range, and the next check
        // expects it as one reference to its full code point.
        UstawTekstElementu(DodajElement(u, QStringLiteral("uwagi")), QStringLiteral("x\x0c😀y"));
        const QString plik = m_srodowisko.sciezka(QStringLiteral("znaki.gpa"));
        QVERIFY(g.ZapiszGrupe(plik));
        QVERIFY(Czytaj(plik).contains("<uwagi>x&#x1F600;y</uwagi>"));
        TGrupa w;
        QVERIFY(w.WczytajGrupe(plik));
        const DOMElement *uw = Uczen(w.Korzen(), 0);
        QCOMPARE(TekstAtrybutu(uw, QStringLiteral("imie")), QStringLiteral("Ana"));
        QCOMPARE(TekstPodelementu(uw, QStringLiteral("uwagi")), QStringLiteral("x😀y"));
    }

    // Characters Windows-1250 cannot hold: references where XML allows them,
    // a refused save where it does not.
    void zapis_znakiSpoza1250_data()
    {
        // Rows where the expected result is a save are cases XML lets a reference stand in.
        // Comments, processing instructions and names do not recognise references, so those rows
        // expect a refusal.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("zapisany");
        QTest::newRow("tekst") << QStringLiteral("<grupa>Ж😀ą</grupa>") << true;
        QTest::newRow("atrybut") << QStringLiteral("<grupa a=\"Ж😀ą\"/>") << true;
        // The CDATA content mixes '<', "]]" and a character outside Windows-1250. The row checks
        // only that the reparsed text equals the original.
        QTest::newRow("CDATA") << QStringLiteral("<grupa><![CDATA[x<Ж]]y]]></grupa>") << true;
        QTest::newRow("komentarz") << QStringLiteral("<grupa><!-- Ж --></grupa>") << false;
        QTest::newRow("instrukcja") << QStringLiteral("<grupa><?pi Ж?></grupa>") << false;
        QTest::newRow("nazwa atrybutu") << QStringLiteral("<grupa Ж=\"1\"/>") << false;
    }
    void zapis_znakiSpoza1250()
    {
        QFETCH(QString, xml);
        QFETCH(bool, zapisany);
        const QString zrodlo = m_srodowisko.sciezka(QStringLiteral("utf8.xml"));
        // The source has no encoding declaration and is written as UTF-8, XML's default, so
        // loading it does not depend on Windows-1250.
        QVERIFY(Pisz(zrodlo, xml.toUtf8()));
        TGrupa g;
        QVERIFY(g.WczytajGrupe(zrodlo));
        TBladPliku blad;
        // Zapis produces the bytes without writing a file. An empty result means the save was
        // refused.
        const QByteArray dane = g.Zapis(&blad);
        // Output and error text exclude each other: bytes with no error, or an error with no
        // bytes.
        QCOMPARE(!dane.isEmpty(), zapisany);
        QCOMPARE(blad.tekst.isEmpty(), zapisany);
        if (!zapisany)
            return;
        // Reparsing the output shows it is well-formed XML. For rows without attribute "a", both
        // sides of the attribute check are empty.
        auto wynik = xml::ParsujBajty(dane);
        QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
        const DOMElement *k = wynik.dokument->getDocumentElement();
        QCOMPARE(TekstElementu(k), TekstElementu(g.Korzen()));
        QCOMPARE(TekstAtrybutu(k, QStringLiteral("a")), TekstAtrybutu(g.Korzen(), QStringLiteral("a")));
    }

    // A failed save leaves the previous file as it was and tells why.
    void zapisNieudany_staryPlikNietkniety_data()
    {
        QTest::addColumn<QString>("sposob");
        QTest::newRow("folder jest plikiem") << QStringLiteral("folder");
        QTest::newRow("brak miejsca w trakcie zapisu") << QStringLiteral("limit");
        QTest::newRow("nazwa elementu spoza Windows-1250") << QStringLiteral("nazwa");
    }
    void zapisNieudany_staryPlikNietkniety()
    {
        QFETCH(QString, sposob);
        // Each row gets its own directory, so the listing at the end sees only this row's files.
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("nieudany_") + sposob));
        QVERIFY(katalog.mkpath(QStringLiteral(".")));
        QString cel = katalog.filePath(QStringLiteral("klasa.gpa"));
        // Small old file that the failed save must leave unchanged, byte for byte.
        const QByteArray stary = "<?xml version=\"1.0\"?><grupa><nazwa>stara</nazwa></grupa>\n";
        QVERIFY(Pisz(cel, stary));

        TGrupa g;
        QVERIFY(g.WczytajGrupe(SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/klasa_pelna.gpa"))));
        // Appending a segment to an existing regular file puts the target inside something that is
        // not a directory, so nothing can be created there.
        if (sposob == QLatin1String("folder"))
            cel = cel + QStringLiteral("/klasa.gpa"); // the "folder" is the old file
        if (sposob == QLatin1String("nazwa"))
            DodajElement(g.Korzen(), QStringLiteral("данные"));

        TBladPliku blad;
        bool wynik = true;
        if (sposob == QLatin1String("limit")) {
            // Writes beyond the limit fail with EFBIG even for root.
            const auto poprzedniSygnal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit poprzedni{};
            getrlimit(RLIMIT_FSIZE, &poprzedni);
            rlimit limit = poprzedni;
            // Only the soft limit is lowered, to 600 bytes, below the size of the saved sample
            // class. The write then fails partway, and the unchanged hard limit lets the next call
            // raise it back.
            limit.rlim_cur = 600;
            setrlimit(RLIMIT_FSIZE, &limit);
            wynik = g.ZapiszGrupe(cel, &blad);
            // Limit and handler are restored before any assertion. A failing QVERIFY returns from
            // the function and would otherwise leave them in place for later tests.
            setrlimit(RLIMIT_FSIZE, &poprzedni);
            std::signal(SIGXFSZ, poprzedniSygnal);
        } else {
            wynik = g.ZapiszGrupe(cel, &blad);
        }
        QVERIFY(!wynik);
        QVERIFY(!blad.klasa.isEmpty());
        QVERIFY(!blad.tekst.isEmpty());
        QCOMPARE(Czytaj(katalog.filePath(QStringLiteral("klasa.gpa"))), stary);
        // Hidden files are listed too. Only the old file may remain, so the failed save left no
        // temporary or partial file beside it.
        QCOMPARE(katalog.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("klasa.gpa")});
        // Save failures come back through blad, never as a message box.
        QVERIFY(m_okienka.isEmpty());
    }

    void zapis_nadpisujeIstniejacy()
    {
        const QString cel = m_srodowisko.sciezka(QStringLiteral("nadpis.gpa"));
        // The old file is far larger than a new empty group's output. A load of the result
        // succeeds only if none of the old bytes remain past the new content.
        QVERIFY(Pisz(cel, QByteArray(100000, 'x')));
        TGrupa g;
        g.NowaGrupa();
        QVERIFY(g.ZapiszGrupe(cel));
        TGrupa w;
        QVERIFY(w.WczytajGrupe(cel));
    }

    void wczytanieNieudane_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::newRow("nie XML") << SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/uszkodzony.gpa"));
        QTest::newRow("encja zewnętrzna")
            << SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/encja_zewnetrzna.gpa"));
        QTest::newRow("brak pliku") << m_srodowisko.sciezka(QStringLiteral("nie_ma.gpa"));
        // A directory given as the file to load.
        QTest::newRow("folder") << m_srodowisko.katalogDanych();
        // Writes the bytes under the given name in the test directory and returns the full path.
        const auto plik = [this](const char *nazwa, const QByteArray &dane) {
            const QString sciezka = m_srodowisko.sciezka(QString::fromLatin1(nazwa));
            Pisz(sciezka, dane);
            return sciezka;
        };
        // 0x98 is one of the bytes Windows-1250 leaves undefined.
        QTest::newRow("bajt spoza Windows-1250")
            << plik("bajt.gpa",
                    "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<grupa><nazwa>a\x98</nazwa></grupa>");
        // 100000 nested elements; the row expects the load to fail and be reported like any
        // damaged file.
        QTest::newRow("zagnieżdżenie bez końca")
            << plik("gleboki.gpa", "<grupa>" + QByteArray("<a>").repeated(100000) + "x" +
                                       QByteArray("</a>").repeated(100000) + "</grupa>");
        // The entity is declared in an internal DOCTYPE and expands to 5000 characters per use,
        // used twice. The row expects refusal.
        QTest::newRow("długa encja") << plik("encja.gpa", "<!DOCTYPE grupa [<!ENTITY e \"" +
                                                              QByteArray(5000, 'x') +
                                                              "\">]><grupa><nazwa>&e;&e;</nazwa></grupa>");
    }
    void wczytanieNieudane()
    {
        QFETCH(QString, plik);
        TGrupa g;
        // Starts from an active group with a file name, so the checks show a failed load drops
        // both rather than keeping the previous ones.
        g.NowaGrupa();
        g.UstawNazwePliku(QStringLiteral("poprzedni.gpa"));
        TBladPliku blad;
        QVERIFY(!g.WczytajGrupe(plik, &blad));
        QVERIFY(!g.Aktywna());
        QVERIFY(g.NazwaPliku().isEmpty());
        QVERIFY(!blad.tekst.isEmpty());
        // Exactly one box per failed load.
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].naglowek, QStringLiteral("Błąd otwarcia pliku"));
        // The box names the file.
        QCOMPARE(m_okienka[0].tekst,
                 QStringLiteral("Plik jest uszkodzony lub ma nieprawidłowy format.\r\n\r\n"
                                "Plik: ") +
                     plik);
        QFile dziennik(LogFilePath());
        QVERIFY(dziennik.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(dziennik.readAll());
        // The log line joins the path, the error class and the message with ": ".
        QVERIFY2(log.contains(plik + QStringLiteral(": ") + blad.klasa + QStringLiteral(": ")),
                 qPrintable(log));
        // A second log line pairs the box header with the error class.
        QVERIFY(log.contains(QStringLiteral("Błąd otwarcia pliku: ") + blad.klasa));
    }

    // A file declared Windows-1250 is read in the encoding its bytes are in
    // when they are valid UTF-8 with multi-byte sequences (with a log line).
    void kodowanieDeklarowane_data()
    {
        QTest::addColumn<QByteArray>("deklaracja");
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<bool>("wDzienniku");
        const QString nazwa = QStringLiteral("Żółć gęślą");
        const QByteArray w1250 = "Windows-1250";
        // Real Windows-1250 bytes under a matching declaration: read as declared, and nothing
        // about UTF-8 is logged.
        QTest::newRow("Windows-1250")
            << w1250 << QByteArray(QStringEncoder("windows-1250").encode(nazwa)) << false;
        // Letters such as "Ż" take two bytes in UTF-8. Those multi-byte sequences are what make
        // the reader switch from the declared encoding and log it.
        QTest::newRow("UTF-8 zadeklarowany jako Windows-1250") << w1250 << nazwa.toUtf8() << true;
        // The declaration "cp1250", in lower case, is treated like "Windows-1250".
        QTest::newRow("cp1250 małymi literami, UTF-8") << QByteArray("cp1250") << nazwa.toUtf8() << true;
        // The declared UTF-8 matches the bytes, so the log must not mention it.
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << nazwa.toUtf8() << false;
    }
    void kodowanieDeklarowane()
    {
        QFETCH(QByteArray, deklaracja);
        QFETCH(QByteArray, bajty);
        QFETCH(bool, wDzienniku);
        // Removing the log first means the check sees only this load's entries.
        QFile::remove(LogFilePath());
        const QString sciezka = m_srodowisko.sciezka(QStringLiteral("kodowanie.gpa"));
        QVERIFY(Pisz(sciezka, "<?xml version=\"1.0\" encoding=\"" + deklaracja + "\"?>\n<grupa><nazwa>" +
                                  bajty + "</nazwa></grupa>\n"));
        TGrupa g;
        QVERIFY(g.WczytajGrupe(sciezka));
        QCOMPARE(TekstPodelementu(g.Korzen(), QStringLiteral("nazwa")), QStringLiteral("Żółć gęślą"));
        const QString dziennik = QString::fromUtf8(Czytaj(LogFilePath()));
        // Whether "UTF-8" appears anywhere in the log is the only sign of the switch.
        QCOMPARE(dziennik.contains(QStringLiteral("UTF-8")), wDzienniku);
        QVERIFY(m_okienka.isEmpty());
    }

    // A document that is no class file is refused, whatever it holds: the
    // teacher is told what the file is instead.
    void wczytanie_innyKorzen_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("wzór dokumentu") << QStringLiteral("grupa/obcy_korzen.gpa")
                                        << QStringLiteral("jego element główny to „dokument”, a nie „grupa”");
        // A SOU file gets its own fixed message rather than the root-name one.
        QTest::newRow("plik SOU") << QStringLiteral("sou/uczniowie.sou") << KomunikatPlikSOUZamiastGrupy;
    }
    void wczytanie_innyKorzen()
    {
        QFETCH(QString, plik);
        QFETCH(QString, komunikat);
        TGrupa g;
        TBladPliku blad;
        QVERIFY(!g.WczytajGrupe(SrodowiskoTestowe::plikTestowy(plik), &blad));
        QVERIFY(!g.Aktywna());
        // Whatever the root is, the error class is "BladKorzenia".
        QCOMPARE(blad.klasa, QStringLiteral("BladKorzenia"));
        QCOMPARE(m_okienka.size(), 1);
        QVERIFY2(m_okienka.first().tekst.contains(komunikat), qPrintable(m_okienka.first().tekst));
    }

    void regulyOdczytu_data()
    {
        QTest::addColumn<QString>("xmlUcznia");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<QString>("tekst");
        // Missing or empty attributes give 0 and a null string. The text is always returned as
        // written, even when it is not a number.
        QTest::newRow("brak") << QStringLiteral("<uczen/>") << 0 << QString();
        QTest::newRow("liczba") << QStringLiteral("<uczen a=\"12\"/>") << 12 << QStringLiteral("12");
        QTest::newRow("ujemna") << QStringLiteral("<uczen a=\"-1\"/>") << -1 << QStringLiteral("-1");
        QTest::newRow("pusta") << QStringLiteral("<uczen a=\"\"/>") << 0 << QString();
        QTest::newRow("tekst") << QStringLiteral("<uczen a=\"tak\"/>") << 0 << QStringLiteral("tak");
        QTest::newRow("ułamek") << QStringLiteral("<uczen a=\"1.5\"/>") << 0 << QStringLiteral("1.5");
        QTest::newRow("liczba i tekst") << QStringLiteral("<uczen a=\"3x\"/>") << 0 << QStringLiteral("3x");
        QTest::newRow("za duża") << QStringLiteral("<uczen a=\"99999999999\"/>") << 0
                                 << QStringLiteral("99999999999");
        // Nine digits parse: "-999999999" gives -999999999. Yet the next row's "-2147483648",
        // though it fits a 32-bit int, gives 0.
        QTest::newRow("dziewięć cyfr")
            << QStringLiteral("<uczen a=\"-999999999\"/>") << -999999999 << QStringLiteral("-999999999");
        QTest::newRow("najmniejsza liczba 32-bitowa")
            << QStringLiteral("<uczen a=\"-2147483648\"/>") << 0 << QStringLiteral("-2147483648");
    }
    void regulyOdczytu()
    {
        QFETCH(QString, xmlUcznia);
        QFETCH(int, liczba);
        QFETCH(QString, tekst);
        // The student is wrapped in a root and parsed from UTF-8 bytes, with no file involved.
        auto wynik = xml::ParsujBajty(QStringLiteral("<grupa>%1</grupa>").arg(xmlUcznia).toUtf8());
        QVERIFY(wynik.dokument);
        const DOMElement *u = Uczen(wynik.dokument->getDocumentElement(), 0);
        QCOMPARE(LiczbaAtrybutu(u, QStringLiteral("a")), liczba);
        QCOMPARE(TekstAtrybutu(u, QStringLiteral("a")), tekst);
        // A missing subelement gives a null string.
        QCOMPARE(TekstPodelementu(u, QStringLiteral("brak")), QString());
        // A null element gives 0.
        QCOMPARE(LiczbaAtrybutu(nullptr, QStringLiteral("a")), 0);
    }

    void struktura_uczniowieKlasyDokumenty()
    {
        TGrupa g;
        g.NowaGrupa();
        DOMElement *k = DodajKlase(g.Korzen(), QStringLiteral("Klasa V"), 2010);
        // Lookup returns the element just added; the next checks show it uses the class name with
        // exact case.
        QCOMPARE(ZnajdzKlase(g.Korzen(), QStringLiteral("Klasa V")), k);
        QCOMPARE(LiczbaAtrybutu(k, QStringLiteral("rokkon")), 2010);
        QVERIFY(!ZnajdzKlase(g.Korzen(), QStringLiteral("klasa V")));

        for (const QString &imie : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            UstawAtrybut(DodajUcznia(g.Korzen()), QStringLiteral("imie"), imie);
        // Removing index 1 of A, B, C leaves A, C. Index 2 is then past the end, so the second
        // call returns false.
        QVERIFY(UsunUcznia(g.Korzen(), 1));
        QVERIFY(!UsunUcznia(g.Korzen(), 2));
        QCOMPARE(LiczbaUczniow(g.Korzen()), 2);
        QCOMPARE(TekstAtrybutu(Uczen(g.Korzen(), 1), QStringLiteral("imie")), QStringLiteral("C"));

        DOMElement *u = Uczen(g.Korzen(), 0);
        DOMElement *pierwszy = DodajWypdok(u, RodzajKoniecRoku, QStringLiteral("Klasa V"));
        DodajWypdok(u, RodzajKoniecRoku, QStringLiteral("Klasa V"));
        // Two documents of the same kind and class exist, and lookup returns the first one added.
        QCOMPARE(ZnajdzWypdok(u, RodzajKoniecRoku, QStringLiteral("Klasa V")), pierwszy);
        // The kind is matched with exact case.
        QVERIFY(!ZnajdzWypdok(u, QStringLiteral("Koniec roku"), QStringLiteral("Klasa V")));
        QVERIFY(!ZnajdzWypdok(u, RodzajKoniecRoku, QStringLiteral("Klasa IV")));
        // Stored kinds 2 and 3 both map to the end-of-year kind.
        QCOMPARE(RodzajZapisany(2), RodzajKoniecRoku);
        QCOMPARE(RodzajZapisany(3), RodzajKoniecRoku);
        // "Klasa VI" is index 2; a name not among the known classes gives -1.
        QCOMPARE(IndeksKlasy(QStringLiteral("Klasa VI")), 2);
        QCOMPARE(IndeksKlasy(QStringLiteral("Klasa IX")), -1);
    }
};

// No GUI application is created; message boxes are already replaced by the recorder.
QTEST_GUILESS_MAIN(TestGrupa)
#include "test_grupa.moc"
