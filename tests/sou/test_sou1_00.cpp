// The SOU file as typed nodes and its loading: typed attributes, children
// created in their place, a document that uses every element and attribute
// valid against the installed schema, and which files the loading takes
// (on the first attempt, re-pointed at the schema, or not at all).

#include "common/helper.h"
#include "sou/eksport_import.h"
#include "sou/sou1_00.h"
#include "srodowisko_testowe.h"

#include <QFile>
#include <QtTest>

namespace
{

// Encodes text as a Windows-1250 file would be written. ASCII characters pass through unchanged,
// the six letters in the table take their listed byte, and any other character becomes '?'. For
// example, the 'ć' of "pięć" is written as '?', so that value is still not a number.
QByteArray Plik1250(const QString &tekst)
{
    QByteArray b;
    for (const QChar c : tekst) {
        // Enough of Windows-1250 for the texts below.
        static const QHash<QChar, char> polskie{{u'ą', '\xB9'}, {u'ę', '\xEA'}, {u'ł', '\xB3'},
                                                {u'ó', '\xF3'}, {u'ż', '\xBF'}, {u'ń', '\xF1'}};
        // A code unit below 0x80 is written as the same byte. Anything else goes through the
        // table, with '?' as the fallback.
        b.append(c.unicode() < 0x80 ? char(c.unicode()) : polskie.value(c, '?'));
    }
    return b;
}

// The header names windows-1250. wczytywanie encodes any content starting with "<?xml" through
// Plik1250, so the declared encoding and the bytes agree.
const QString Naglowek = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n");
// An opening DANE that names the installed schema's file by its bare name. Rows built on it expect
// to load on the first attempt.
const QString ZSchematem = QStringLiteral("<DANE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                          "xsi:noNamespaceSchemaLocation=\"sou1_00.xsd\">");

} // namespace

class TestSou1_00 : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

    // The QFile closes when it goes out of scope, so the bytes are on disk before the returned
    // path is read back.
    QString Zapisz(const QString &nazwa, const QByteArray &dane)
    {
        const QString sciezka = m_srodowisko.sciezka(nazwa);
        QFile f(sciezka);
        f.open(QIODevice::WriteOnly);
        f.write(dane);
        return sciezka;
    }

private slots:
    // Runs once, before the first test function.
    void initTestCase() { InicjujHelper(); }

    void liczbyWedlugTypu_data()
    {
        QTest::addColumn<QString>("atrybut"); // of MIEJSCE: poziom byte, rok_szk_o short, nr_ku int
        QTest::addColumn<QString>("tekst");   // null: absent
        // Whether the typed getter returns a value (true) or throws BladSOU (false). When it is
        // false, wartosc is unused.
        QTest::addColumn<bool>("czytelna");
        QTest::addColumn<int>("wartosc");
        // Rows probe each attribute's range: byte accepts -128 and rejects 128, short rejects
        // 32768, and int accepts 2147483647 but rejects 2147483648. Surrounding spaces and a plus
        // sign are accepted. Absent, empty, non-numeric and decimal text all throw.
        QTest::newRow("byte") << "poziom"
                              << "6" << true << 6;
        QTest::newRow("byte z odstępami i znakiem") << "poziom"
                                                    << " +7 " << true << 7;
        QTest::newRow("byte ujemny") << "poziom"
                                     << "-128" << true << -128;
        QTest::newRow("byte za duży") << "poziom"
                                      << "128" << false << 0;
        QTest::newRow("brak") << "poziom" << QString() << false << 0;
        QTest::newRow("pusty") << "poziom"
                               << "" << false << 0;
        QTest::newRow("nie liczba") << "poziom"
                                    << "IV" << false << 0;
        QTest::newRow("ułamek") << "poziom"
                                << "4.0" << false << 0;
        QTest::newRow("short") << "rok_szk_o"
                               << "2008" << true << 2008;
        QTest::newRow("short za duży") << "rok_szk_o"
                                       << "32768" << false << 0;
        QTest::newRow("int") << "nr_ku"
                             << "2147483647" << true << 2147483647;
        QTest::newRow("int za duży") << "nr_ku"
                                     << "2147483648" << false << 0;
    }
    void liczbyWedlugTypu()
    {
        QFETCH(QString, atrybut);
        QFETCH(QString, tekst);
        QFETCH(bool, czytelna);
        QFETCH(int, wartosc);
        // Nowy starts an empty document, so each row gets a fresh MIEJSCE under a new student's
        // SZKOLA.
        TDokumentSOU d;
        d.Nowy();
        TSouMiejsce m = d.Dane().Uczniowie().Dodaj().Szkola().Miejsce();
        // The raw attribute is set through the DOM element rather than a typed setter, so
        // out-of-range or malformed text can be stored. A null text leaves the attribute absent,
        // which keeps "brak" apart from "pusty".
        if (!tekst.isNull())
            m.Element()->setAttribute(xml::X(atrybut), xml::X(tekst));
        // The lambda is called only inside the QCOMPARE or QVERIFY_THROWS_EXCEPTION macro, so a
        // throw is caught by the macro and not by the test runner.
        auto czytaj = [&] {
            return atrybut == u"poziom" ? m.Poziom() : atrybut == u"rok_szk_o" ? m.RokSzkO() : m.NrKu();
        };
        if (czytelna)
            QCOMPARE(czytaj(), wartosc);
        else
            QVERIFY_THROWS_EXCEPTION(BladSOU, czytaj());
    }

    void zapisLiczbSprawdzaTyp()
    {
        TDokumentSOU d;
        d.Nowy();
        TSouUczen u = d.Dane().Uczniowie().Dodaj();
        TSouMiejsce m = u.Szkola().Miejsce();
        // 127 is the largest byte value, and it is written as plain decimal text.
        m.UstawNrDz(127);
        QCOMPARE(xml::Atrybut(m.Element(), QStringLiteral("nr_dz")), QStringLiteral("127"));
        // A number wrapped into the byte would be a different student's number.
        QVERIFY_THROWS_EXCEPTION(BladSOU, m.UstawNrDz(200));
        // A rejected setter leaves the attribute as it was, so the earlier 127 is still read.
        QCOMPARE(m.NrDz(), 127);
        // 40000 exceeds 32767, the top of the short range of rok_szk_o, so the setter refuses it.
        QVERIFY_THROWS_EXCEPTION(BladSOU, m.UstawRokSzkO(40000));

        TSouOcena o = u.Szkola().ArkuszOcen().Oceny().Dodaj();
        // A float is written in its shortest form, "4.5", and zero is written as "0" with no
        // decimal point.
        o.UstawWartosc(4.5f);
        QCOMPARE(xml::Atrybut(o.Element(), QStringLiteral("wartosc")), QStringLiteral("4.5"));
        QCOMPARE(o.Wartosc(), 4.5f);
        o.UstawWartosc(0);
        QCOMPARE(xml::Atrybut(o.Element(), QStringLiteral("wartosc")), QStringLiteral("0"));
        // Non-numeric text stored directly makes the float getter throw rather than return zero.
        o.Element()->setAttribute(xml::X(QStringLiteral("wartosc")), xml::X(QStringLiteral("bardzo dobry")));
        QVERIFY_THROWS_EXCEPTION(BladSOU, o.Wartosc());
        // Texts: absent reads empty.
        QCOMPARE(o.NazwaZajec(), QString());
    }

    // Children accessed in any order stand where the format puts them; lists
    // insert and index; a student without a school reads empty school data.
    void dzieciNaSwoichMiejscach()
    {
        TDokumentSOU d;
        d.Nowy();
        TSouUczen u = d.Dane().Uczniowie().Dodaj();
        TSouSzkola s = u.Szkola();
        // ARKUSZ_OCEN is created before MIEJSCE, yet MIEJSCE ends up as the first child of SZKOLA
        // (checked below).
        s.ArkuszOcen().UstawWskaznikProm(QStringLiteral("+"));
        s.Miejsce().UstawPoziom(4);
        // ORZECZENIE is created before the addresses and SRODOWISKO, yet it ends up last among the
        // student's children.
        u.Orzeczenia().Dodaj().UstawRodzaj(QStringLiteral("o potrzebie kształcenia specjalnego"));
        u.AdresyU().Dodaj().UstawMiejscowosc(QStringLiteral("Kutno"));
        // Wstaw(0) inserts before the existing address, so index 0 becomes Łęczyca and Kutno moves
        // to index 1.
        u.AdresyU().Wstaw(0).UstawMiejscowosc(QStringLiteral("Łęczyca"));
        u.Srodowisko().Opiekunowie().Dodaj().AdresO().UstawKod(QStringLiteral("99-100"));
        // ZRODLO_DANYCH is created after the student, yet it becomes the first child of DANE.
        d.Dane().ZrodloDanych().UstawKtg(QStringLiteral("test"));

        QStringList kolejnosc;
        for (auto *e = u.Element()->getFirstElementChild(); e; e = e->getNextElementSibling())
            kolejnosc << xml::Tekst(e->getTagName());
        // The order follows the format and not the order of creation: both ADRES_U, then
        // SRODOWISKO, SZKOLA and ORZECZENIE.
        QCOMPARE(kolejnosc, QStringList({"ADRES_U", "ADRES_U", "SRODOWISKO", "SZKOLA", "ORZECZENIE"}));
        QCOMPARE(xml::Tekst(d.Dane().Element()->getFirstElementChild()->getTagName()),
                 QStringLiteral("ZRODLO_DANYCH"));
        QCOMPARE(xml::Tekst(s.Element()->getFirstElementChild()->getTagName()), QStringLiteral("MIEJSCE"));
        QCOMPARE(u.AdresyU().Liczba(), 2);
        QCOMPARE(u.AdresyU()[0].Miejscowosc(), QStringLiteral("Łęczyca"));
        QCOMPARE(u.AdresyU()[1].Miejscowosc(), QStringLiteral("Kutno"));
        // Index 2 equals the count of 2, so the lookup throws. Wstaw(3) lies past the count and
        // throws as well.
        QVERIFY_THROWS_EXCEPTION(BladSOU, u.AdresyU()[2]);
        QVERIFY_THROWS_EXCEPTION(BladSOU, u.AdresyU().Wstaw(3));

        // A second student is added with no school set, and reads through Szkola() return empty
        // texts.
        TSouUczen bezSzkoly = d.Dane().Uczniowie().Dodaj();
        QCOMPARE(bezSzkoly.Szkola().Typ(), QString());
        QCOMPARE(bezSzkoly.Szkola().Miejsce().Symbol(), QString());

        QVERIFY(d.Zapisz(m_srodowisko.sciezka(QStringLiteral("kolejnosc.sou"))));
        TDokumentSOU wczytany;
        int proba = 0;
        // proba records the attempt that succeeded. A value of 1 means the saved file met the
        // installed schema without being re-pointed, which confirms the order above.
        QVERIFY(
            WczytajPlikSOU(m_srodowisko.sciezka(QStringLiteral("kolejnosc.sou")), wczytany, nullptr, &proba));
        QCOMPARE(proba, 1);
    }

    // Every element and attribute of the format, written through the typed
    // nodes, makes a file the installed schema accepts as it stands.
    void kazdyElementIAtrybutZgodnyZeSchematem()
    {
        TDokumentSOU d;
        d.Nowy();
        TSouDane dane = d.Dane();
        TSouZrodloDanych z = dane.ZrodloDanych();
        // The comma operator chains the setters into one statement. Each setter still runs in
        // order, left to right.
        z.UstawKtg("k"), z.UstawData("2009-06-26"), z.UstawCzas("12:00:00"), z.UstawWersjaXsd("1.00");
        // Shared by all five addresses written below: the student's, the guardian's, the school's,
        // the district's and each destination school's.
        auto adres = [](TSouAdres a) {
            a.UstawKtg("k"), a.UstawMiejscowosc("m"), a.UstawMscM("m"), a.UstawUlica("u"), a.UstawNrDomu("1"),
                a.UstawNrLok("2"), a.UstawKod("00-001"), a.UstawPoczta("p"), a.UstawGmina("g"),
                a.UstawPowiat("p"), a.UstawWoj("w"), a.UstawKraj("k"), a.UstawTel("t"), a.UstawEMail("e");
        };
        // Also called with TSouObwod and TSouSzkolaDo, so the school attributes are filled
        // identically on all three.
        auto szkola = [](TSouDaneSzkoly s) {
            s.UstawSkrot("s"), s.UstawTyp("podstawowa"), s.UstawNazwa("n"), s.UstawNumer("1"),
                s.UstawPatron("p"), s.UstawRegon("r"), s.UstawIdOsw("i"), s.UstawKtgUczniow("dorośli"),
                s.UstawUprawnienia("niepubliczna z upr. publicznej");
        };
        auto miejsce = [](TSouMiejsce m) {
            // nr_dz takes the byte minimum and nr_ku the int maximum. The second value is read
            // back after the reload below.
            m.UstawPoziom(6), m.UstawSymbol("a"), m.UstawRokSzkO(2008), m.UstawNrDz(-128), m.UstawProfil("p"),
                m.UstawNrKu(2147483647), m.UstawStatus("uczeń");
        };
        TSouUczen u = dane.Uczniowie().Dodaj();
        u.UstawNazwisko("n"), u.UstawNazwiskoRodowe("r"), u.UstawImie("i"), u.UstawImie2("i"),
            u.UstawPlec("żeńska"), u.UstawDataUr("d"), u.UstawMscUr("m"), u.UstawMscUrM("m"),
            u.UstawWojUr("w"), u.UstawKrajUr("k"), u.UstawPesel("p"), u.UstawIdOsw("i"),
            u.UstawObPolskie("nie"), u.UstawObUe("tak");
        adres(u.AdresyU().Dodaj());
        TSouSrodowisko sr = u.Srodowisko();
        sr.UstawKtgMZam("k"), sr.UstawSierota("nie"), sr.UstawRodzinaZastepcza("nie");
        TSouOpiekun op = sr.Opiekunowie().Dodaj();
        op.UstawImie("i"), op.UstawNazwisko("n"), op.UstawStopienPokrew("s"), op.UstawOpPrawny("o"),
            op.UstawPlec("p"), op.UstawWykszt("w"), op.UstawZawod("z");
        adres(op.AdresO());
        TSouSzkola s = u.Szkola();
        szkola(s);
        adres(s.AdresS());
        miejsce(s.Miejsce());
        TSouArkuszOcen a = s.ArkuszOcen();
        a.UstawRokSzk(2008), a.UstawDataRady("2009-06-19"), a.UstawKlasa(6), a.UstawWskaznikProm("*"),
            a.UstawIndywTok("tak");
        TSouOcena o = a.Oceny().Dodaj();
        o.UstawNazwaZajec("n"), o.UstawKtgZaj("religia/etyka"), o.UstawObowiazkowe("nie"),
            o.UstawSposobKlas("ocena ze skali"), o.UstawWartosc(5), o.UstawNazwaOceny("bardzo dobry"),
            o.UstawIndywProg("tak");
        TSouObwod ob = u.Obwod();
        szkola(ob);
        adres(ob.AdresOb());
        TSouSzkolaDo sd = u.SzkolyDo().Dodaj();
        szkola(sd);
        adres(sd.AdresDo());
        miejsce(sd.MiejscaDo().Dodaj());
        TSouEgzaminZewn e = u.EgzaminyZewn().Dodaj();
        e.UstawTypEgzaminu("t"), e.UstawData("d"), e.UstawWynik(32.5f), e.UstawNumerZaswiad("n"),
            e.UstawZwolniono("nie");
        TSouOsiagniecie os = u.Osiagniecia().Dodaj();
        os.UstawData("d"), os.UstawRodzaj("r"), os.UstawOpis("o");
        TSouOrzeczenie orz = u.Orzeczenia().Dodaj();
        orz.UstawData("d"), orz.UstawRodzaj("r"), orz.UstawPodstawa("p");

        TBladPliku blad;
        // Zapis returns an empty array on failure and puts the reason in blad.
        const QByteArray zapis = d.Zapis(&blad);
        QVERIFY2(!zapis.isEmpty(), qPrintable(blad.tekst));
        QVERIFY(zapis.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\""));
        TDokumentSOU sprawdzony;
        // Reloading the written bytes checks that they parse again. The two reads confirm that the
        // extreme int and the non-ASCII "żeńska" survive the windows-1250 round trip.
        QVERIFY2(sprawdzony.Wczytaj(zapis, QStringLiteral("pełny"), true, &blad), qPrintable(blad.tekst));
        QCOMPARE(sprawdzony.Dane().Uczniowie()[0].SzkolyDo()[0].MiejscaDo()[0].NrKu(), 2147483647);
        QCOMPARE(sprawdzony.Dane().Uczniowie()[0].Plec(), QStringLiteral("żeńska"));
    }

    // What the loading of an import takes: valid files on the first attempt,
    // files without our schema re-pointed at it; anything else, and anything
    // that reaches outside the file, not at all.
    void wczytywanie_data()
    {
        QTest::addColumn<QString>("tresc");
        // The attempt that should succeed: 1 means as the file stands, 2 means re-pointed at the
        // installed schema.
        QTest::addColumn<int>("proba"); // 0: refused
        // A minimal valid student that several rows wrap in different DANE openings.
        const QString uczen =
            QStringLiteral("<UCZEN nazwisko=\"Bąk\" imie=\"Ola\"><SZKOLA typ=\"podstawowa\">"
                           "<MIEJSCE poziom=\"7\"/></SZKOLA></UCZEN>");
        QTest::newRow("ze schematem") << Naglowek + ZSchematem + uczen + "</DANE>" << 1;
        // A full path whose file name is SOU1_00.XSD still loads on the first attempt.
        QTest::newRow("ścieżka ze schematem")
            << Naglowek +
                   "<DANE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:noNamespaceSchemaLocation=\"C:\\Program Files\\SOU\\SOU1_00.XSD\">" +
                   uczen + "</DANE>"
            << 1;
        // A file without a schema reference loads only on the second attempt, once it is
        // re-pointed.
        QTest::newRow("bez odwołania do schematu") << Naglowek + "<DANE>" + uczen + "</DANE>" << 2;
        // A foreign schema location, here on the network, is handled like no reference at all:
        // second attempt.
        QTest::newRow("inny schemat, z sieci")
            << Naglowek +
                   "<DANE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:noNamespaceSchemaLocation=\"http://example.invalid/sou.xsd\">" +
                   uczen + "</DANE>"
            << 2;
        // With no XML declaration, wczytywanie writes the content as UTF-8.
        QTest::newRow("bez deklaracji, UTF-8") << "<DANE><UCZEN nazwisko=\"x\"/></DANE>" << 2;
        QTest::newRow("pusty DANE") << Naglowek + "<DANE/>" << 2;
        // Re-pointing cannot rescue a different root element, so the file is refused.
        QTest::newRow("inny korzeń") << Naglowek + "<grupa><uczen nazwisko=\"x\"/></grupa>" << 0;
        // Unknown elements, a wrong element order and a non-numeric poziom are schema violations,
        // and each is refused.
        QTest::newRow("nieznany element") << Naglowek + ZSchematem + "<UCZEN><UWAGI/></UCZEN></DANE>" << 0;
        QTest::newRow("kolejność elementów")
            << Naglowek + ZSchematem + "<UCZEN><SZKOLA/><ADRES_U/></UCZEN><ZRODLO_DANYCH/></DANE>" << 0;
        QTest::newRow("poziom nie liczbą")
            << Naglowek + ZSchematem + "<UCZEN><SZKOLA><MIEJSCE poziom=\"IV\"/></SZKOLA></UCZEN></DANE>" << 0;
        // Values outside the lists of the format are the import's to judge.
        QTest::newRow("płeć spoza listy") << Naglowek + ZSchematem + "<UCZEN plec=\"M\"/></DANE>" << 1;
        // Values outside the format's lists load on the first attempt. The same file also checks
        // that "samorządowa" is encoded correctly.
        QTest::newRow("kategoria zajęć i wskaźnik spoza listy")
            << Naglowek + ZSchematem +
                   "<UCZEN ob_polskie=\"T\"><SZKOLA typ=\"podstawowa\" uprawnienia=\"samorządowa\">"
                   "<ARKUSZ_OCEN wskaznik_prom=\"P\"><OCENA nazwa_zajec=\"plastyka\" ktg_zaj=\"artystyczne\" "
                   "obowiazkowe=\"T\" sposob_klas=\"opisowa\" wartosc=\"5\"/></ARKUSZ_OCEN></SZKOLA></UCZEN></DANE>"
            << 1;
        // wartosc must be a number, so this text is refused.
        QTest::newRow("wartość oceny nie liczbą")
            << Naglowek + ZSchematem +
                   "<UCZEN><SZKOLA><ARKUSZ_OCEN><OCENA wartosc=\"pięć\"/></ARKUSZ_OCEN></SZKOLA></UCZEN></DANE>"
            << 0;
        QTest::newRow("nieznany atrybut") << Naglowek + ZSchematem + "<UCZEN klasa=\"4\"/></DANE>" << 0;
        QTest::newRow("niedomknięty") << Naglowek + ZSchematem + "<UCZEN>" << 0;
        // A DOCTYPE that declares an entity pointing at a local file is refused.
        QTest::newRow("encja zewnętrzna")
            << Naglowek + "<!DOCTYPE DANE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + ZSchematem +
                   "<UCZEN nazwisko=\"&x;\"/></DANE>"
            << 0;
        QTest::newRow("zewnętrzna DTD")
            << Naglowek + "<!DOCTYPE DANE SYSTEM \"http://example.invalid/sou.dtd\">" + ZSchematem + "</DANE>"
            << 0;
        // Each entity repeats the previous one ten times: a has 10 characters, b 100, c 1000, d
        // 10000. The two references in nazwisko would expand to 20000 characters, and the file is
        // refused.
        QTest::newRow("mnożenie encji")
            << Naglowek +
                   "<!DOCTYPE DANE [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                   "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
                   ZSchematem + "<UCZEN nazwisko=\"&d;&d;\"/></DANE>"
            << 0;
    }
    void wczytywanie()
    {
        QFETCH(QString, tresc);
        QFETCH(int, proba);
        // Only content that starts with the declaration, which always names windows-1250 here, is
        // encoded as Windows-1250.
        const bool utf8 = !tresc.startsWith(u"<?xml");
        const QString sciezka =
            Zapisz(QStringLiteral("wczytywany.sou"), utf8 ? tresc.toUtf8() : Plik1250(tresc));
        TDokumentSOU d;
        TBladPliku blad;
        // Stays 0 when the file is refused. Otherwise it becomes the number of the attempt that
        // succeeded.
        int udana = 0;
        QCOMPARE(WczytajPlikSOU(sciezka, d, &blad, &udana), proba > 0);
        QCOMPARE(udana, proba);
        // The document is active only after a successful load, so a refused file leaves it
        // inactive.
        QCOMPARE(d.Aktywny(), proba > 0);
        if (proba == 0)
            QVERIFY(!blad.tekst.isEmpty());
    }

    // The location a file names is never followed: a schema of the same name
    // elsewhere that would accept the file plays no part.
    void schematTylkoZFolderuProgramu()
    {
        // A foreign folder holding a schema with the installed schema's file name.
        QDir().mkpath(m_srodowisko.sciezka(QStringLiteral("obcy")));
        // This schema lets DANE contain anything. ZWIERZE, which the installed schema does not
        // know, would pass it.
        Zapisz(QStringLiteral("obcy/sou1_00.xsd"),
               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"DANE\">"
               "<xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" "
               "maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element></xs:schema>");
        const QString url =
            QUrl::fromLocalFile(m_srodowisko.sciezka(QStringLiteral("obcy/sou1_00.xsd"))).toString();
        const QString sciezka =
            Zapisz(QStringLiteral("obcy.sou"),
                   Plik1250(Naglowek +
                            "<DANE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xsi:noNamespaceSchemaLocation=\"" +
                            url + "\"><ZWIERZE/></DANE>"));
        TDokumentSOU d;
        QVERIFY(!WczytajPlikSOU(sciezka, d));
        // And without the installed schema nothing validates at all.
        const QByteArray folderProgramu = qgetenv("TESSORA_PROGRAM_DIR");
        // Points the program folder at a path that holds no schema, so even a valid file cannot be
        // validated.
        qputenv("TESSORA_PROGRAM_DIR", m_srodowisko.sciezka(QStringLiteral("pusty")).toUtf8());
        const QString dobry =
            Zapisz(QStringLiteral("dobry.sou"), Plik1250(Naglowek + ZSchematem + "</DANE>"));
        QVERIFY(!WczytajPlikSOU(dobry, d));
        qputenv("TESSORA_PROGRAM_DIR", folderProgramu);
        // With the setting restored, the same file loads, which confirms that only the missing
        // schema caused the failure above.
        QVERIFY(WczytajPlikSOU(dobry, d));
    }
};

// Runs the tests without a GUI application, since no window is created.
QTEST_GUILESS_MAIN(TestSou1_00)
#include "test_sou1_00.moc"
