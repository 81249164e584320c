// Stored values of filled documents, the distinction flag and the default texts
// put into documents, one at a time and for the current class; which class is
// the current one.

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "srodowisko_testowe.h"

#include <QTest>

using namespace xercesc;

namespace
{

xml::Dokument Parsuj(const QString &tekst)
{
    auto wynik = xml::ParsujBajty(tekst.toUtf8());
    return std::move(wynik.dokument);
}

int LiczbaPol(const DOMElement *dok, const QString &nazwa)
{
    int n = 0;
    for (const DOMElement *w : xml::Dzieci(dok, QStringLiteral("wyppola")))
        n += TekstAtrybutu(w, QStringLiteral("nazwa")) == nazwa;
    return n;
}

// A group with classes IV and V, each with its three class documents, and
// two students (the second without the annotation) with documents of both.
const char *const GrupaDwieKlasy = R"(<grupa>
  <klasa nazwa="Klasa IV" rokkon="2009">
    <wypdok nazwa="wywiadówka" klasa="Klasa IV"><wyppola nazwa="sp_nr">4</wyppola></wypdok>
    <wypdok nazwa="półrocze" klasa="Klasa IV"/>
    <wypdok nazwa="koniec roku" klasa="Klasa IV"><wyppola nazwa="stopka">stara IV</wyppola></wypdok>
  </klasa>
  <klasa nazwa="Klasa V" rokkon="2010">
    <wypdok nazwa="wywiadówka" klasa="Klasa V"><wyppola nazwa="sp_nr">4</wyppola></wypdok>
    <wypdok nazwa="półrocze" klasa="Klasa V"/>
    <wypdok nazwa="koniec roku" klasa="Klasa V"><wyppola nazwa="stopka">stara V</wyppola></wypdok>
  </klasa>
  <klasa nazwa="Klasa V" rokkon="2010"><wypdok nazwa="wywiadówka" klasa="Klasa V"/></klasa>
  <uczen imie="Anna" adnotacja="1">
    <wypdok nazwa="koniec roku" klasa="Klasa IV"/>
    <wypdok nazwa="koniec roku" klasa="Klasa V"/>
    <wypdok nazwa="półrocze" klasa="Klasa V"><wyppola nazwa="adnotacja_1">stara</wyppola></wypdok>
  </uczen>
  <uczen imie="Jan" adnotacja="0">
    <wypdok nazwa="wywiadówka" klasa="Klasa V"/>
  </uczen>
</grupa>)";

} // namespace

class TestNarzedziaGrupy : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PrzywrocDomyslne();
        Adnotacja1 = QStringLiteral("Uczeń realizował program dostosowany");
        Adnotacja2 = QStringLiteral("do jego możliwości.");
        WykazOcen = QStringLiteral("Wykaz ocen");
        DomyslnaStopka = QStringLiteral("Dyrektor szkoły");
        for (int i = 1; i <= 7; ++i)
            DaneSzkoly[i] = QStringLiteral("dana %1").arg(i);
    }

    void zapiszWartosc_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<bool>("zmiana");
        QTest::addColumn<int>("liczbaElementow");
        QTest::addColumn<QString>("wynik");
        const QString brak = QStringLiteral("<wypdok/>");
        const QString pusty = QStringLiteral("<wypdok><wyppola nazwa=\"p\"/></wypdok>");
        const QString pelny = QStringLiteral("<wypdok><wyppola nazwa=\"p\">abc</wyppola></wypdok>");
        QTest::newRow("brak elementu, pusta") << brak << QString() << false << 0 << QString();
        QTest::newRow("brak elementu, tekst")
            << brak << QStringLiteral("5") << true << 1 << QStringLiteral("5");
        QTest::newRow("pusty element, pusta") << pusty << QString() << false << 1 << QString();
        QTest::newRow("pusty element, tekst")
            << pusty << QStringLiteral("x") << true << 1 << QStringLiteral("x");
        QTest::newRow("ten sam tekst")
            << pelny << QStringLiteral("abc") << false << 1 << QStringLiteral("abc");
        QTest::newRow("inny tekst") << pelny << QStringLiteral("abd") << true << 1 << QStringLiteral("abd");
        QTest::newRow("opróżnienie") << pelny << QString() << true << 1 << QString();
        QTest::newRow("spacja") << pelny << QStringLiteral(" ") << true << 1 << QStringLiteral(" ");
        QTest::newRow("inna wielkość nazwy")
            << QStringLiteral("<wypdok><wyppola nazwa=\"P\">abc</wyppola></wypdok>") << QStringLiteral("q")
            << true << 1 << QStringLiteral("q");
    }
    void zapiszWartosc()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, wartosc);
        QFETCH(bool, zmiana);
        QFETCH(int, liczbaElementow);
        QFETCH(QString, wynik);
        auto d = Parsuj(dokument);
        DOMElement *dok = d->getDocumentElement();
        QCOMPARE(ZapiszWartosc(dok, QStringLiteral("p"), wartosc), zmiana);
        QCOMPARE(LiczbaPol(dok, QStringLiteral("p")), liczbaElementow);
        QCOMPARE(PobierzWartosc(dok, QStringLiteral("p")), wynik);
    }

    void pobierzWartosc_pierwszyIBrakDokumentu()
    {
        auto d = Parsuj(QStringLiteral("<wypdok><x nazwa=\"p\">obcy</x><wyppola nazwa=\"p\">1</wyppola>"
                                       "<wyppola nazwa=\"p\">2</wyppola></wypdok>"));
        QCOMPARE(PobierzWartosc(d->getDocumentElement(), QStringLiteral("p")), QStringLiteral("1"));
        QVERIFY(!ZnajdzPole(nullptr, QStringLiteral("p")));
        QCOMPARE(PobierzWartosc(nullptr, QStringLiteral("p")), QString());
        QVERIFY(!ZapiszWartosc(nullptr, QStringLiteral("p"), QStringLiteral("x")));
    }

    void czyWyroznienie_data()
    {
        QTest::addColumn<QString>("uczen");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<bool>("wynik");
        const QString z =
            QStringLiteral("<uczen><wypdok nazwa=\"koniec roku\" klasa=\"Klasa V\" wyroznienie=\"%1\"/>"
                           "<wypdok nazwa=\"koniec roku\" klasa=\"Klasa V\" wyroznienie=\"1\"/></uczen>");
        QTest::newRow("1") << z.arg(1) << QStringLiteral("Klasa V") << RodzajKoniecRoku << true;
        QTest::newRow("0, drugi dokument nieważny")
            << z.arg(0) << QStringLiteral("Klasa V") << RodzajKoniecRoku << false;
        QTest::newRow("nie liczba") << z.arg(QStringLiteral("tak")) << QStringLiteral("Klasa V")
                                    << RodzajKoniecRoku << false;
        QTest::newRow("inna klasa") << z.arg(1) << QStringLiteral("Klasa IV") << RodzajKoniecRoku << false;
        QTest::newRow("inny rodzaj") << z.arg(1) << QStringLiteral("Klasa V") << RodzajPolrocze << false;
        QTest::newRow("bez atrybutu")
            << QStringLiteral("<uczen><wypdok nazwa=\"koniec roku\" klasa=\"Klasa V\"/></uczen>")
            << QStringLiteral("Klasa V") << RodzajKoniecRoku << false;
        QTest::newRow("bez klasy") << z.arg(1) << QString() << RodzajKoniecRoku << false;
    }
    void czyWyroznienie()
    {
        QFETCH(QString, uczen);
        QFETCH(QString, klasa);
        QFETCH(QString, rodzaj);
        QFETCH(bool, wynik);
        auto d = Parsuj(uczen);
        QCOMPARE(CzyWyroznienie(d->getDocumentElement(), klasa, rodzaj), wynik);
        QVERIFY(!CzyWyroznienie(nullptr, klasa, rodzaj));
    }

    void wstawDomyslne_nadpisujeBezTworzeniaPustych()
    {
        auto d = Parsuj(QStringLiteral("<wypdok><wyppola nazwa=\"adnotacja_1\">stara</wyppola>"
                                       "<wyppola nazwa=\"stopka\">stara</wyppola></wypdok>"));
        DOMElement *dok = d->getDocumentElement();
        Adnotacja1.clear();
        QVERIFY(WstawAdnotacje(dok));
        QVERIFY(ZnajdzPole(dok, QStringLiteral("adnotacja_1")));
        QCOMPARE(PobierzWartosc(dok, QStringLiteral("adnotacja_1")), QString());
        QCOMPARE(PobierzWartosc(dok, QStringLiteral("adnotacja_2")), Adnotacja2);

        DomyslnaStopka.clear();
        WykazOcen.clear();
        QVERIFY(WstawWykazIStopke(dok));
        QVERIFY(ZnajdzPole(dok, QStringLiteral("stopka")));
        QVERIFY(!ZnajdzPole(dok, QStringLiteral("wykaz_ocen")));
        QVERIFY(!WstawWykazIStopke(dok));

        QVERIFY(WstawDaneSzkoly(dok));
        const QStringList nazwy{"sp_przed", "sp_po", "sp_nr", "im_1", "im_2", "szkola_w", "szkola_woj"};
        for (int i = 0; i < nazwy.size(); ++i)
            QCOMPARE(PobierzWartosc(dok, nazwy[i]), QStringLiteral("dana %1").arg(i + 1));
        QVERIFY(!WstawDaneSzkoly(dok));
    }

    void zastosujDoKlasy()
    {
        auto d = Parsuj(QString::fromUtf8(GrupaDwieKlasy));
        DOMElement *g = d->getDocumentElement();
        const QList<DOMElement *> klasy = Klasy(g);
        const DOMElement *u0 = Uczen(g, 0);
        const DOMElement *u1 = Uczen(g, 1);

        QVERIFY(ZastosujDaneSzkolyDoKlasy(g, QStringLiteral("Klasa V")));
        for (const DOMElement *dok : DokumentyWypelnione(klasy[1]) + DokumentyWypelnione(klasy[2]))
            QCOMPARE(PobierzWartosc(dok, QStringLiteral("sp_nr")), QStringLiteral("dana 3"));
        for (const DOMElement *dok : DokumentyWypelnione(klasy[0]))
            QVERIFY(!ZnajdzPole(dok, QStringLiteral("sp_przed")));
        QCOMPARE(PobierzWartosc(DokumentyWypelnione(klasy[0])[0], QStringLiteral("sp_nr")),
                 QStringLiteral("4"));

        QVERIFY(ZastosujAdnotacjeDoKlasy(g, QStringLiteral("Klasa V")));
        for (const DOMElement *dok : DokumentyWypelnione(u0).mid(1) + DokumentyWypelnione(u1))
            QCOMPARE(PobierzWartosc(dok, QStringLiteral("adnotacja_1")), Adnotacja1);
        QVERIFY(!ZnajdzPole(DokumentyWypelnione(u0)[0], QStringLiteral("adnotacja_1")));

        QVERIFY(ZastosujWykazIStopkeDoKlasy(g, QStringLiteral("Klasa V")));
        for (const DOMElement *dok : DokumentyWypelnione(klasy[1]))
            QCOMPARE(PobierzWartosc(dok, QStringLiteral("stopka")), DomyslnaStopka);
        QVERIFY(!ZnajdzPole(DokumentyWypelnione(klasy[2])[0], QStringLiteral("stopka")));
        QCOMPARE(PobierzWartosc(DokumentyWypelnione(klasy[0])[2], QStringLiteral("stopka")),
                 QStringLiteral("stara IV"));
        // Students' documents never receive the class texts.
        QVERIFY(!ZnajdzPole(DokumentyWypelnione(u0)[1], QStringLiteral("stopka")));

        QVERIFY(!ZastosujDaneSzkolyDoKlasy(nullptr, QStringLiteral("Klasa V")));
        QVERIFY(!ZastosujAdnotacjeDoKlasy(g, QString()));
        QVERIFY(!ZastosujWykazIStopkeDoKlasy(g, QString()));
    }

    // The class the window shows and every command takes without a class
    // named: a file edited by hand may mark several classes, or one for which
    // the set has no template.
    void biezacaKlasa_data()
    {
        QTest::addColumn<QList<int>>("oznaczone"); // classes IV, V, VI marked `aktywna`
        QTest::addColumn<QList<int>>("dostepne");
        QTest::addColumn<int>("biezaca");
        QTest::newRow("żadna oznaczona") << QList<int>{} << QList<int>{0, 1, 2} << 0;
        QTest::newRow("jedna oznaczona") << QList<int>{1} << QList<int>{0, 1, 2} << 1;
        QTest::newRow("wszystkie oznaczone: ostatnia") << QList<int>{0, 1, 2} << QList<int>{0, 1, 2} << 2;
        QTest::newRow("IV i VI oznaczone") << QList<int>{0, 2} << QList<int>{0, 1, 2} << 2;
        QTest::newRow("oznaczona bez wzoru: ostatnia dostępna oznaczona")
            << QList<int>{0, 2} << QList<int>{0, 1} << 0;
        QTest::newRow("oznaczona bez wzoru: pierwsza dostępna") << QList<int>{2} << QList<int>{1} << 1;
        QTest::newRow("żadna dostępna") << QList<int>{1} << QList<int>{} << -1;
    }

    void biezacaKlasa()
    {
        QFETCH(QList<int>, oznaczone);
        QFETCH(QList<int>, dostepne);
        QFETCH(int, biezaca);
        QString tekst = QStringLiteral("<grupa>");
        const QStringList nazwy{QStringLiteral("IV"), QStringLiteral("V"), QStringLiteral("VI")};
        for (int k = 0; k < nazwy.size(); ++k)
            tekst += QStringLiteral("<klasa nazwa=\"Klasa %1\" rokkon=\"%2\" aktywna=\"%3\"/>")
                         .arg(nazwy[k])
                         .arg(2009 + k)
                         .arg(oznaczone.contains(k) ? 1 : 0);
        tekst += QStringLiteral("</grupa>");
        auto d = Parsuj(tekst);
        QCOMPARE(BiezacaKlasa(d->getDocumentElement(), [&](int k) { return dostepne.contains(k); }), biezaca);
    }
};

QTEST_GUILESS_MAIN(TestNarzedziaGrupy)
#include "test_narzedzia_grupy.moc"
