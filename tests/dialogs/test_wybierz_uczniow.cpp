// The student picker, copying subject names to other students and the text
// prompt.

#include "common/zmienne_konf.h"
#include "dialogs/kopiuj_przedmioty.h"
#include "dialogs/podaj_stringa.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/zmiana_elementow.h"
#include "modalne.h"
#include "srodowisko_testowe.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace xercesc;

namespace
{

// Moves the document out of the parse result and drops the rest of that result, so the tests below
// work only with the parsed tree.
xml::Dokument Parsuj(const char *tekst)
{
    return std::move(xml::ParsujBajty(QByteArray(tekst)).dokument);
}

// Three students out of alphabetical order; Ćwik holds subject names and a
// grade for "koniec roku" in class IV, Zając an additional subject that Ćwik
// lacks.
const char *const Grupa = R"(<grupa>
  <klasa nazwa="Klasa IV" rokkon="2009"/>
  <uczen imie="Jan" nazwisko="zając">
    <wypdok nazwa="koniec roku" klasa="Klasa IV">
      <wyppola nazwa="dodatkowy_2">szachy</wyppola>
      <wyppola nazwa="dodatkowy_2_ocena">dobry</wyppola>
      <wyppola nazwa="uwagi">bez zmian</wyppola>
    </wypdok>
  </uczen>
  <uczen imie="Ewa" nazwisko="Ćwik">
    <wypdok nazwa="koniec roku" klasa="Klasa IV">
      <wyppola nazwa="obowiązkowy_1">etyka</wyppola>
      <wyppola nazwa="obowiązkowy_1_ocena">celujący</wyppola>
      <wyppola nazwa="język_1">angielski</wyppola>
    </wypdok>
  </uczen>
  <uczen imie="Ola" nazwisko="Adamska"/>
</grupa>)";

// Lists each "wyppola" child as "name=text" in document order, so a comparison checks both which
// fields a document holds and the order they come in.
QStringList Pola(const DOMElement *dokument)
{
    QStringList pola;
    for (const DOMElement *p : xml::Dzieci(dokument, "wyppola"))
        pola << TekstAtrybutu(p, "nazwa") + u'=' + TekstElementu(p);
    return pola;
}

} // namespace

class TestWybierzUczniow : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    // The name orders expected below are written for this Polish locale: "Ćwik" sorts between
    // "Adamska" and "zając", and lower-case "zając" still comes last.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Runs before every test, so each test starts with an empty subject analysis and the same slot
    // limits. For example, compulsory and additional subjects may use numbers 1 and 2, and no
    // profile slot is allowed.
    void init()
    {
        TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
        a.Wyczysc();
        a.MaksNumer = {1, 2, 2, 0}; // languages, compulsory, additional, profile
    }

    // The list shows students sorted by name, while the document keeps them in file order.
    // PozycjaUcznia maps a student's index to its row: zając (index 0) is on row 2 and Adamska
    // (index 2) is on row 0.
    void kolejnoscIIndeksy()
    {
        auto dok = Parsuj(Grupa);
        TWybierzUczniowSWD okno(nullptr, dok->getDocumentElement());
        QStringList teksty;
        for (int i = 0; i < okno.Lista()->count(); ++i)
            teksty << okno.Lista()->item(i)->text();
        QCOMPARE(teksty, (QStringList{"Adamska Ola", "Ćwik Ewa", "zając Jan"}));
        QCOMPARE(okno.PozycjaUcznia(0), 2);
        QCOMPARE(okno.PozycjaUcznia(2), 0);
        okno.Zaznacz(0, true);
        okno.Zaznacz(1, true);
        // Ticking zając (0) and Ćwik (1) yields {1, 0}. Ćwik's row comes before zając's, so the
        // ticked students are reported in list order, not index order.
        QCOMPARE(okno.Zaznaczeni(), (QList<int>{1, 0}));

        // An empty name gets no row and maps to -1. The other two names are sorted, so "a" lands
        // on row 0 and "B" on row 1, giving {1, -1, 0} and two rows in all.
        const TWyborUczniow w = UlozListeWyboru({"B", QString(), "a"});
        QCOMPARE(w.Pozycje.size(), 2);
        QCOMPARE(w.Pozycja, (QList<int>{1, -1, 0}));
    }

    void przyciskOk()
    {
        auto dok = Parsuj(Grupa);
        TWybierzUczniowSWD okno(nullptr, dok->getDocumentElement());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // The OK button is enabled only while at least one row is ticked.
        QVERIFY(!okno.PrzyciskOk()->isEnabled());
        QListWidget *lista = okno.Lista();
        const QRect pole = lista->visualItemRect(lista->item(1));
        // The click lands 10 pixels inside the row's left edge, at its vertical centre. The next
        // check expects this click to tick Ćwik's row.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(pole.left() + 10, pole.center().y()));
        QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
        QVERIFY(okno.PrzyciskOk()->isEnabled());
        QTest::mouseClick(okno.PrzyciskOdznacz(), Qt::LeftButton);
        QVERIFY(!okno.PrzyciskOk()->isEnabled());
        QTest::mouseClick(okno.PrzyciskZaznacz(), Qt::LeftButton);
        QVERIFY(okno.PrzyciskOk()->isEnabled());
        QCOMPARE(okno.Zaznaczeni().size(), 3);

        // This picker has no rows, so ticking all of them ticks nothing. The button press alone
        // does not enable OK.
        TWybierzUczniow pusty;
        pusty.Wypelnij({});
        pusty.ZaznaczWszystkich();
        QVERIFY(!pusty.PrzyciskOk()->isEnabled());
    }

    // The subject names go to the ticked students: a missing document is
    // made without grades, a slot the source lacks is removed, the source
    // itself stays as it was, other fields are not touched.
    void kopiowanie()
    {
        auto dok = Parsuj(Grupa);
        DOMElement *grupa = dok->getDocumentElement();
        // The source is Ćwik's (student 1) end-of-year document for class IV. The copy targets all
        // three students, the source's own owner included.
        DOMElement *zrodlo = ZnajdzWypdok(Uczen(grupa, 1), RodzajKoniecRoku, "Klasa IV");
        const QStringList przed = Pola(zrodlo);
        KopiujPrzedmiotyDoUczniow(zrodlo, Uczniowie(grupa), FiltrKopiowania(0));
        // The source is one of the targets, yet its fields come out unchanged, grade included.
        QCOMPARE(Pola(zrodlo), przed);
        const QStringList oczekiwane{"obowiązkowy_1=etyka", "język_1=angielski"};
        // Adamska had no document, so the copy creates one. It receives only the subject names;
        // Ćwik's grade "celujący" is not copied.
        DOMElement *nowy = ZnajdzWypdok(Uczen(grupa, 2), RodzajKoniecRoku, "Klasa IV");
        QVERIFY(nowy);
        QCOMPARE(Pola(nowy), oczekiwane);
        DOMElement *zajac = ZnajdzWypdok(Uczen(grupa, 0), RodzajKoniecRoku, "Klasa IV");
        // zając's "dodatkowy_2" is removed because Ćwik has no such slot. Its grade and "uwagi"
        // stay in place, and the copied names are appended after them.
        QCOMPARE(Pola(zajac), (QStringList{"dodatkowy_2_ocena=dobry", "uwagi=bez zmian"} + oczekiwane));
    }

    // The command: no student chosen, cancelled, and copied from the
    // provider's document (made when missing).
    void polecenie()
    {
        // While this object lives, every message box shown is recorded in "okienka" instead of
        // being displayed.
        TRejestrOkienek okienka;
        auto dok = Parsuj(Grupa);
        DOMElement *grupa = dok->getDocumentElement();
        TWartoscPolaDoku dostawca;
        TZmianaElementow zmiana(grupa);
        QVERIFY(!KopiujPrzedmioty(nullptr, nullptr, 0, dostawca, zmiana));
        QVERIFY(!KopiujPrzedmioty(nullptr, grupa, -1, dostawca, zmiana));
        // The null-group call shows nothing. The single recorded box comes from the call with
        // index -1.
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Wybierz ucznia"));
        QCOMPARE(okienka.okienka[0].tekst,
                 QStringLiteral("Wybierz ucznia, którego przedmioty chcesz skopiować."));

        // Binds the provider to Ćwik's end-of-year documents, so the command below copies from
        // that student.
        dostawca.Powiaz(Uczen(grupa, 1), Klasy(grupa), QString(), 0, RodzajKoniecRoku);
        // The lambda handles the next dialog the command opens. Here it checks the dialog's first
        // option and cancels it.
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TKopiujPrzedmiotyForm *>(okno);
            QCOMPARE(d->windowTitle(), QStringLiteral("Kopiowanie nazw przedmiotów i zawodów"));
            QVERIFY(d->Przycisk(0)->isChecked());
            QVERIFY(!d->Przycisk(1)->isVisible());
            d->reject();
        });
        // A cancelled dialog makes the command return false and leaves Adamska without a document.
        QVERIFY(!KopiujPrzedmioty(nullptr, grupa, 1, dostawca, zmiana));
        QVERIFY(!ZnajdzWypdok(Uczen(grupa, 2), RodzajKoniecRoku, "Klasa IV"));

        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TKopiujPrzedmiotyForm *>(okno);
            d->Zaznacz(2, true);
            QTest::mouseClick(d->PrzyciskOk(), Qt::LeftButton);
        });
        // Ticking Adamska (2) and pressing OK copies the names and returns true.
        QVERIFY(KopiujPrzedmioty(nullptr, grupa, 1, dostawca, zmiana));
        QCOMPARE(Pola(ZnajdzWypdok(Uczen(grupa, 2), RodzajKoniecRoku, "Klasa IV")),
                 (QStringList{"obowiązkowy_1=etyka", "język_1=angielski"}));
        // The copy is taken back as a whole.
        QVERIFY(zmiana.Zakoncz());
        zmiana.Cofnij();
        QVERIFY(!ZnajdzWypdok(Uczen(grupa, 2), RodzajKoniecRoku, "Klasa IV"));
    }

    void podajTekst()
    {
        QString tekst = QStringLiteral("stary");
        // Cancelled after typing: asked first ("Tak" drops the text).
        TRejestrOkienek okienka;
        // IDYES answers the question asked on cancelling after typing. The test then checks that
        // exactly one such question was asked.
        okienka.odpowiedz = IDYES;
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TPodajStringa *>(okno);
            QCOMPARE(d->windowTitle(), QStringLiteral("Tytuł"));
            QCOMPARE(d->Etykieta()->text(), QStringLiteral("Podaj:"));
            QTest::keyClicks(d->Pole(), "nowy");
            d->reject();
        });
        // A cancelled prompt returns false and leaves the caller's string untouched.
        QVERIFY(!PodajTekst(nullptr, "Tytuł", "Podaj:", tekst));
        QCOMPARE(tekst, QStringLiteral("stary"));
        QCOMPARE(okienka.okienka.size(), 1);
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TPodajStringa *>(okno);
            // The second prompt starts from "stary", so the cancelled "nowy" was not kept. Return
            // accepts the prompt and writes "nowy" into tekst.
            QCOMPARE(d->Pole()->text(), QStringLiteral("stary"));
            d->Pole()->setText("nowy");
            QTest::keyClick(d->Pole(), Qt::Key_Return);
        });
        QVERIFY(PodajTekst(nullptr, "Tytuł", "Podaj:", tekst));
        QCOMPARE(tekst, QStringLiteral("nowy"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets shown by these tests require.
QTEST_MAIN(TestWybierzUczniow)
#include "test_wybierz_uczniow.moc"
