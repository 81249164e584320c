// The configuration dialog: storing only the changed pages, the first-start
// state, the lists and words, the buttons that put defaults into the group,
// the professions page, and the refresh steps of the main window's command.

#include "common/config.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "modalne.h"
#include "shell/konfiguracja.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace xercesc;

namespace
{

xml::Dokument Parsuj(const char *tekst)
{
    return std::move(xml::ParsujBajty(QByteArray(tekst)).dokument);
}

template <typename T> T *Znajdz(QWidget *okno, const char *nazwa)
{
    T *w = okno->findChild<T *>(QString::fromLatin1(nazwa));
    if (!w)
        qFatal("brak kontrolki %s", nazwa);
    return w;
}

QPushButton *Przycisk(QWidget *okno, const QString &tekst)
{
    for (QPushButton *p : okno->findChildren<QPushButton *>())
        if (p->text() == tekst)
            return p;
    qFatal("brak przycisku %s", qPrintable(tekst));
}

struct TOdswiezanie : TOdswiezanieKonfiguracji {
    QStringList kroki;
    void UstawWolnyWpisOcen() override { kroki << "wolny wpis"; }
    void OznaczZmianeGrupy() override { kroki << "grupa zmieniona"; }
    void OdswiezPozycjonowanie() override { kroki << "pozycjonowanie"; }
    void UniewaznijSrednie() override { kroki << "średnie"; }
    void OdswiezKontekstDokumentu() override { kroki << "kontekst"; }
    void ZmienionoZestawLubNumer(bool zestaw) override { kroki << (zestaw ? "zestaw" : "numer"); }
    void UstawListeWyrazow() override { kroki << "wyrazy"; }
    bool UstawWidok() override
    {
        kroki << "widok";
        return false;
    }
    void Odmaluj() override { kroki << "odmaluj"; }
};

} // namespace

class TestKonfiguracja : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        TWzoryZestawO a, b;
        a.Nazwa = QStringLiteral("Zestaw pierwszy");
        b.Nazwa = QStringLiteral("Zestaw drugi");
        ListaZestawowWzorow().Wyczysc();
        ListaZestawowWzorow().Dodaj(a);
        ListaZestawowWzorow().Dodaj(b);
    }

    void init()
    {
        Config().Close();
        PrzywrocDomyslne();
    }

    // A change on one page stores that page only; "Anuluj" stores nothing.
    void zastosujTylkoZmienione()
    {
        TKonfiguracjaForm okno(nullptr, nullptr, -1, QString());
        QVERIFY(!okno.PrzyciskZastosuj()->isEnabled());
        QCOMPARE(okno.ChangedPages(), 0u);
        for (const char *nazwa : {"ZastosujWywiadowke", "ZastosujSzkole", "ZastosujAdnotacje"})
            QVERIFY(!Znajdz<QPushButton>(&okno, nazwa)->isEnabled());

        okno.Zakladki()->setCurrentIndex(6); // "&Inne"
        Znajdz<QCheckBox>(&okno, "SprawdzajPesel")->setChecked(false);
        QCOMPARE(okno.ChangedPages(), unsigned(StronaInne));
        QVERIFY(okno.PrzyciskZastosuj()->isEnabled());
        // A value typed on another page without its tab chosen counts for the active page.
        okno.Zakladki()->setCurrentIndex(2);
        Znajdz<QLineEdit>(&okno, "sp_nr")->setText("12");
        QCOMPARE(okno.ChangedPages(), unsigned(StronaInne | StronaDaneSzkoly));
        Kreskowanie = false; // changed behind the dialog: the "Druk" page is not stored
        okno.Zastosuj();
        QVERIFY(!SprawdzajPesel);
        QCOMPARE(DaneSzkoly[3], QStringLiteral("12"));
        QVERIFY(!Kreskowanie);
        QCOMPARE(okno.ChangedPages(), 0u);
        QVERIFY(!okno.PrzyciskZastosuj()->isEnabled());
        QVERIFY(!PierwszaKonfiguracja);

        PrzywrocDomyslne();
        TRejestrOkienek okienka; // "Anuluj" after a change asks first; "Tak" drops it
        okienka.odpowiedz = IDYES;
        PrzyNastepnymOknie([](QWidget *w) {
            Znajdz<QCheckBox>(w, "SprawdzajPesel")->setChecked(false);
            static_cast<QDialog *>(w)->reject();
        });
        bool zmieniona = false;
        QVERIFY(!PokazKonfiguracje(nullptr, nullptr, QString(), zmieniona, -1));
        QVERIFY(SprawdzajPesel);
        QVERIFY(PierwszaKonfiguracja);
        QCOMPARE(okienka.okienka.size(), 1);
    }

    void zastosujBezZmian()
    {
        TKonfiguracjaForm okno(nullptr, nullptr, -1, QString());
        okno.Zastosuj();
        QVERIFY(!PierwszaKonfiguracja);
    }

    void stronaPoczatkowa_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("strona");
        QTest::newRow("bez nazwy") << ""
                                   << "Druk";
        QTest::newRow("nieznana") << "Nieznana"
                                  << "Druk";
        QTest::newRow("wyrazy") << "Wyrazy"
                                << "Wyrazy";
        QTest::newRow("zawody") << "Zawody"
                                << "Zawody";
    }
    void stronaPoczatkowa()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, strona);
        TKonfiguracjaForm okno(nullptr, nullptr, -1, nazwa);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QCOMPARE(okno.BiezacaStrona()->objectName(), strona);
        QTabBar *pasek = okno.Zakladki()->tabBar();
        int widoczne = 0;
        for (int i = 0; i < pasek->count(); ++i)
            widoczne += pasek->isTabVisible(i);
        QCOMPARE(widoczne, 7);
        if (strona == u"Zawody") {
            QVERIFY(!pasek->isTabVisible(pasek->currentIndex()));
            okno.Zakladki()->setCurrentIndex(1);
            QCOMPARE(okno.BiezacaStrona()->objectName(), QStringLiteral("Wywiadowka"));
            QVERIFY(!pasek->isTabVisible(7));
        }
    }

    // "Anuluj" after adding a language keeps it.
    void listaJezykow()
    {
        PrzyNastepnymOknie([](QWidget *w) {
            auto *rodzaj = Znajdz<QComboBox>(w, "RodzajListy");
            QCOMPARE(rodzaj->currentIndex(), -1);
            QVERIFY(!Znajdz<QListWidget>(w, "Lista")->isEnabled());
            rodzaj->setCurrentIndex(0);
            PrzyNastepnymOknie([](QWidget *pytanie) {
                QCOMPARE(pytanie->windowTitle(), QStringLiteral("Nowa pozycja na liście"));
                QTest::keyClicks(pytanie->findChild<QLineEdit *>(), "niemiecki");
                static_cast<QDialog *>(pytanie)->accept();
            });
            QTest::mouseClick(Znajdz<QPushButton>(w, "DodajPozycje"), Qt::LeftButton);
            QCOMPARE(Znajdz<QListWidget>(w, "Lista")->count(), 1);
            static_cast<QDialog *>(w)->reject();
        });
        bool zmieniona = false;
        PokazKonfiguracje(nullptr, nullptr, "Przedmioty", zmieniona, -1);
        QCOMPARE(ListaJezykow, QStringList{"niemiecki"});

        QStringList lista{"a", "b"};
        ZmienPozycjeListy(lista, "a", "c");
        QCOMPARE(lista, (QStringList{"b", "c"}));
    }

    // The word W is stored once, as w.
    void wyrazy()
    {
        TRejestrOkienek okienka;
        WyrazyNieNaKoncu = QStringList{"i"};
        TKonfiguracjaForm okno(nullptr, nullptr, -1, "Wyrazy");
        for (int i = 0; i < 2; ++i) {
            PrzyNastepnymOknie([](QWidget *pytanie) {
                QCOMPARE(pytanie->windowTitle(), QStringLiteral("Dodaj wyraz"));
                QTest::keyClicks(pytanie->findChild<QLineEdit *>(), "W");
                static_cast<QDialog *>(pytanie)->accept();
            });
            QTest::mouseClick(Znajdz<QPushButton>(&okno, "DodajWyraz"), Qt::LeftButton);
        }
        auto *lista = Znajdz<QListWidget>(&okno, "ListaWyrazow");
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->currentItem()->text(), QStringLiteral("w"));
        QCOMPARE(okno.ChangedPages(), unsigned(StronaWyrazy));

        okienka.odpowiedz = IDNO;
        QTest::mouseClick(Znajdz<QPushButton>(&okno, "UsunWyraz"), Qt::LeftButton);
        QCOMPARE(okienka.okienka.last().tekst, QStringLiteral("Czy na pewno usunąć wyraz \"w\" ?"));
        QCOMPARE(okienka.okienka.last().tytul, QStringLiteral("Pytanie"));
        QCOMPARE(lista->count(), 2);
        okno.Zastosuj();
        QCOMPARE(WyrazyNieNaKoncu, (QStringList{"i", "w"}));
    }

    // The annotation lines go into every document of the current class;
    // an empty second line empties the second lines there.
    void adnotacjaDoGrupy()
    {
        auto dok = Parsuj(R"(<grupa><klasa nazwa="Klasa IV" rokkon="2009"/>
            <uczen><wypdok nazwa="półrocze" klasa="Klasa IV"><wyppola nazwa="adnotacja_2">stara</wyppola></wypdok>
                   <wypdok nazwa="półrocze" klasa="Klasa V"><wyppola nazwa="adnotacja_2">inna</wyppola></wypdok></uczen>
            <uczen><wypdok nazwa="koniec roku" klasa="Klasa IV"/></uczen></grupa>)");
        DOMElement *grupa = dok->getDocumentElement();
        TKonfiguracjaForm okno(nullptr, grupa, 0, "Adnotacja");
        auto *linia1 = Znajdz<QLineEdit>(&okno, "Adnotacja1");
        auto *linia2 = Znajdz<QLineEdit>(&okno, "Adnotacja2");
        QVERIFY(!linia1->isEnabled());
        QTest::mouseClick(Znajdz<QWidget>(&okno, "Blokada"), Qt::LeftButton);
        QVERIFY(linia1->isEnabled());
        linia1->setText("pierwsza");
        linia2->clear();
        QTest::mouseClick(Znajdz<QPushButton>(&okno, "ZastosujAdnotacje"), Qt::LeftButton);
        QVERIFY(okno.GroupChanged());
        QCOMPARE(Adnotacja2, QString());
        const DOMElement *d1 = ZnajdzWypdok(Uczen(grupa, 0), "półrocze", "Klasa IV");
        QCOMPARE(PobierzWartosc(d1, "adnotacja_1"), QStringLiteral("pierwsza"));
        QVERIFY(ZnajdzPole(d1, "adnotacja_2"));
        QCOMPARE(PobierzWartosc(d1, "adnotacja_2"), QString());
        QCOMPARE(PobierzWartosc(ZnajdzWypdok(Uczen(grupa, 0), "półrocze", "Klasa V"), "adnotacja_2"),
                 QStringLiteral("inna"));
        const DOMElement *d2 = ZnajdzWypdok(Uczen(grupa, 1), "koniec roku", "Klasa IV");
        QVERIFY(!ZnajdzPole(d2, "adnotacja_2"));
    }

    void ostrzezenieOPapierze()
    {
        TRejestrOkienek okienka;
        TKonfiguracjaForm okno(nullptr, nullptr, -1, QString());
        Znajdz<QCheckBox>(&okno, "NieUstawiajPapieru")->setChecked(true);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Ostrzeżenie"));
        QCOMPARE(okienka.okienka[0].tekst, OstrzezenieNieUstawiajPapieru);
        auto *czesciowe = Znajdz<QCheckBox>(&okno, "KreskowanieCzesciowe");
        Znajdz<QCheckBox>(&okno, "Kreskowanie")->setChecked(false);
        QVERIFY(!czesciowe->isEnabled());
    }

    // After the dialog: the set changed, the group's set name follows, and
    // the main window refreshes what the changes touch.
    void oknoKonfiguracji()
    {
        auto dok = Parsuj(R"(<grupa><zestaw_wzorow>Zestaw pierwszy</zestaw_wzorow></grupa>)");
        DOMElement *grupa = dok->getDocumentElement();
        PrzyNastepnymOknie([](QWidget *w) {
            Znajdz<QComboBox>(w, "Zestaw")->setCurrentIndex(1);
            QCOMPARE(Znajdz<QLabel>(w, "NazwaZestawu")->text(), QStringLiteral("Zestaw drugi"));
            QTest::mouseClick(Przycisk(w, "OK"), Qt::LeftButton);
        });
        TOdswiezanie odswiezanie;
        QString strona = QStringLiteral("Druk");
        QVERIFY(!OknoKonfiguracji(nullptr, grupa, -1, strona, odswiezanie));
        QVERIFY(strona.isEmpty());
        QCOMPARE(ZestawWzorow, 1);
        QCOMPARE(TekstPodelementu(grupa, "zestaw_wzorow"), QStringLiteral("Zestaw drugi"));
        QCOMPARE(odswiezanie.kroki, (QStringList{"zestaw", "wyrazy", "widok", "odmaluj"}));
    }
};

QTEST_MAIN(TestKonfiguracja)
#include "test_konfiguracja.moc"
