// The group data dialog: school-year defaults, class elements of a new group,
// the years of an existing group's classes and the two year fields.

#include "dialogs/dane_grupy.h"
#include "group/grupa.h"
#include "modalne.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

using namespace xercesc;

namespace
{

xml::Dokument Parsuj(const char *tekst)
{
    return std::move(xml::ParsujBajty(QByteArray(tekst)).dokument);
}

QStringList OpisKlas(const DOMElement *grupa)
{
    QStringList opis;
    for (const DOMElement *k : Klasy(grupa))
        opis << TekstAtrybutu(k, "nazwa") + u'=' + TekstAtrybutu(k, "rokkon");
    return opis;
}

} // namespace

class TestDaneGrupy : public QObject
{
    Q_OBJECT

private slots:
    void rokSzkolny_data()
    {
        QTest::addColumn<QDate>("dzien");
        QTest::addColumn<QString>("rok1");
        QTest::addColumn<QString>("rok2");
        QTest::newRow("15 czerwca") << QDate(2009, 6, 15) << "2008"
                                    << "2009";
        QTest::newRow("1 lipca") << QDate(2009, 7, 1) << "2009"
                                 << "2010";
        QTest::newRow("31 grudnia") << QDate(2009, 12, 31) << "2009"
                                    << "2010";
    }
    void rokSzkolny()
    {
        QFETCH(QDate, dzien);
        QFETCH(QString, rok1);
        QFETCH(QString, rok2);
        const TDaneGrupyStan s = StanNowejGrupy(dzien, KlasySzkolySzescioletniej);
        QCOMPARE(s.Rok1, rok1);
        QCOMPARE(s.Rok2, rok2);
        QCOMPARE(s.Wybrana, 0);
        QCOMPARE(s.Klasy.size(), 3);
    }

    void nowaGrupa_data()
    {
        QTest::addColumn<int>("klasa");
        QTest::addColumn<QString>("rok2");
        QTest::addColumn<QStringList>("klasy");
        QTest::newRow("od klasy IV") << 0 << "2009"
                                     << QStringList{"Klasa IV=2009", "Klasa V=2010", "Klasa VI=2011"};
        QTest::newRow("od klasy V") << 1 << "2009" << QStringList{"Klasa V=2009", "Klasa VI=2010"};
        QTest::newRow("od klasy VI") << 2 << "2012" << QStringList{"Klasa VI=2012"};
    }
    void nowaGrupa()
    {
        QFETCH(int, klasa);
        QFETCH(QString, rok2);
        QFETCH(QStringList, klasy);
        auto dok = Parsuj("<grupa/>");
        TDaneGrupyStan s = StanNowejGrupy(QDate(2009, 6, 15), KlasySzkolySzescioletniej);
        s.Nazwa = QStringLiteral("Klasa Ani");
        s.Symbol = QStringLiteral("B");
        WybierzKlase(s, klasa);
        s.Rok2 = rok2;
        ZapiszDaneGrupy(s, dok->getDocumentElement());
        QCOMPARE(OpisKlas(dok->getDocumentElement()), klasy);
        QCOMPARE(TekstPodelementu(dok->getDocumentElement(), "nazwa"), QStringLiteral("Klasa Ani"));
        QCOMPARE(TekstPodelementu(dok->getDocumentElement(), "symbol"), QStringLiteral("B"));
    }

    void nowaGrupaBezRoku()
    {
        auto dok = Parsuj("<grupa/>");
        TDaneGrupyStan s = StanNowejGrupy(QDate(2009, 6, 15), KlasySzkolySzescioletniej);
        s.Rok2.clear();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ZapiszDaneGrupy(s, dok->getDocumentElement()));
        QVERIFY(Klasy(dok->getDocumentElement()).isEmpty());
        QCOMPARE(TekstPodelementu(dok->getDocumentElement(), "nazwa"), QString());
    }

    // Editing offers the group's own classes; changing the years of one
    // leaves the other alone.
    void edycjaLat()
    {
        auto dok = Parsuj(R"(<grupa><nazwa>5b</nazwa><klasa nazwa="Klasa V" rokkon="2009"/>
            <klasa nazwa="Klasa VI" rokkon="2010"/></grupa>)");
        DOMElement *grupa = dok->getDocumentElement();
        TDaneGrupyStan s = StanGrupy(grupa, QDate(2009, 6, 15), KlasySzkolySzescioletniej);
        QCOMPARE(s.Klasy.size(), 2);
        QCOMPARE(s.Rok1, QStringLiteral("2008"));
        QCOMPARE(s.Rok2, QStringLiteral("2009"));
        WybierzKlase(s, 1);
        QCOMPARE(s.Rok2, QStringLiteral("2010"));
        s.Rok1 = QStringLiteral("2010");
        OpuszczonoPierwszyRok(s);
        QCOMPARE(s.Rok2, QStringLiteral("2011"));
        s.Rok2 = QStringLiteral("abc");
        OpuszczonoDrugiRok(s); // not a number: left alone
        QCOMPARE(s.Rok1, QStringLiteral("2010"));
        ZapiszDaneGrupy(s, grupa);
        QCOMPARE(OpisKlas(grupa), (QStringList{"Klasa V=2009", "Klasa VI=2011"}));
    }

    // The dialog itself: typing a year and leaving the field moves the other.
    void dialog()
    {
        auto dok = Parsuj("<grupa/>");
        DOMElement *grupa = dok->getDocumentElement();
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TDaneGrupy *>(okno);
            QCOMPARE(d->EtykietaRoku()->text(), QStringLiteral("Początkowy rok nauki"));
            QCOMPARE(d->ListaKlas()->count(), 3);
            d->PoleNazwa()->setFocus();
            QTest::keyClicks(d->PoleNazwa(), "Nasza klasa");
            d->ListaKlas()->setCurrentIndex(1);
            d->PoleRok1()->setFocus();
            d->PoleRok1()->selectAll();
            QTest::keyClicks(d->PoleRok1(), "2012");
            d->PoleSymbol()->setFocus();
            QCOMPARE(d->PoleRok2()->text(), QStringLiteral("2013"));
            d->accept();
        });
        QVERIFY(EdytujDaneGrupy(nullptr, grupa, true));
        QCOMPARE(OpisKlas(grupa), (QStringList{"Klasa V=2013", "Klasa VI=2014"}));
        QCOMPARE(TekstPodelementu(grupa, "nazwa"), QStringLiteral("Nasza klasa"));

        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TDaneGrupy *>(okno);
            QCOMPARE(d->EtykietaRoku()->text(), QStringLiteral("Rok nauki"));
            d->PoleNazwa()->setText("zmieniona");
            d->reject();
        });
        QVERIFY(!EdytujDaneGrupy(nullptr, grupa, false));
        QCOMPARE(TekstPodelementu(grupa, "nazwa"), QStringLiteral("Nasza klasa"));
    }
};

QTEST_MAIN(TestDaneGrupy)
#include "test_dane_grupy.moc"
