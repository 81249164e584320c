// The grade sheet's windows on the sample class, offscreen: the page beside
// the form shows the student's entries and stores what was typed when it is
// left; the dialog proposes the class's two half-years for a two-column
// sheet, prints one sheet through its printer, and for a series edits only
// the class's entries and writes nothing to any student.

#include "../dialogs/modalne.h"
#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "gradesheet/arkusz_ocen_reguly.h"
#include "gradesheet/arkusz_ocen_zsz.h"
#include "gradesheet/zakladka_arkusza.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "reports/silnik_raportow.h"
#include "shell/main.h"
#include "shell/pliki_okna.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using xercesc::DOMElement;

namespace
{

// The values of every student's filled documents, to see that nothing changed.
QStringList WartosciUczniow(const DOMElement *grupa)
{
    QStringList wartosci;
    for (const DOMElement *uczen : Uczniowie(grupa))
        for (const DOMElement *dok : DokumentyWypelnione(uczen))
            for (const DOMElement *pole : xml::Dzieci(dok, QStringLiteral("wyppola")))
                wartosci << TekstAtrybutu(pole, QStringLiteral("nazwa")) + u'=' + TekstElementu(pole);
    return wartosci;
}

} // namespace

class TestArkuszOcenOkno : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    QStringList m_okienka;
    std::unique_ptr<TMainForm> m_okno;

    TWejscieArkusza Wejscie(DOMElement *uczen)
    {
        TWejscieArkusza w;
        w.KategoriaArkuszy = KategoriaArkuszy(ZestawWzorow);
        w.NazwaRaportu = NazwaRaportuArkusza(ZestawWzorow, 2);
        w.Grupa = m_okno->GroupRoot();
        w.Klasa = ZnajdzKlase(w.Grupa, NazwaKlasy(2));
        w.Uczen = uczen;
        w.Przedmioty = AnalizaSwiadectwa(ZestawWzorow, 2);
        return w;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        Config().Close();
        InicjujHelper();
        PrzywrocDomyslne();
        PierwszaKonfiguracja = false;
        AutoUpdate = false;
        UstawObslugeOkienek([this](const QString &tekst, const QString *, unsigned flagi) {
            m_okienka.append(tekst);
            return DomyslnyPrzycisk(flagi);
        });
        const QString klasa = m_srodowisko->sciezka(QStringLiteral("klasa.gpa"));
        QVERIFY(QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), klasa));
        QFile(klasa).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_okno = std::make_unique<TMainForm>();
        m_okno->resize(1100, 800);
        // Pages are left as the user leaves them: hidden in a shown window.
        m_okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_okno.get()));
        QVERIFY(m_okno->OpenGroupFile(klasa));
        m_okno->KlasaClick(2);
        m_okno->WybierzRodzajDokumentu(3);
        m_okno->WybierzUcznia(0);
    }

    void cleanupTestCase()
    {
        if (m_okno)
            m_okno->CloseGroup(false);
        m_okno.reset();
    }

    // The page shows the entries of class VI's end of year and stores an
    // edit when it is left; the test result is asked for in class VI.
    void zakladka()
    {
        auto *zakladka = m_okno->findChild<TZakladkaArkusza *>();
        QVERIFY(zakladka);
        auto *strony = qobject_cast<QTabWidget *>(zakladka->parentWidget()->parentWidget());
        QVERIFY(strony);
        strony->setCurrentWidget(zakladka);
        QVERIFY(m_okno->findChild<QTabWidget *>()->tabText(strony->indexOf(zakladka)).contains(u'&'));

        const DOMElement *s = ZnajdzWypdok(m_okno->WybranyUczen(), RodzajKoniecRoku, NazwaKlasy(2));
        QCOMPARE(zakladka->OpuszczoneOgolem()->text(), PobierzWartosc(s, PoleOpuszczoneOgolem));
        QCOMPARE(zakladka->Uchwala()->text(), PobierzWartosc(s, PoleUchwalaRady));
        QVERIFY(zakladka->EgzaminGB()->isVisibleTo(zakladka));
        QVERIFY(!zakladka->Zmieniona());

        const QString przed = PobierzWartosc(s, PoleNieusprawiedliwionych);
        zakladka->Nieusprawiedliwionych()->setText(QStringLiteral("17"));
        QVERIFY(zakladka->Zmieniona());
        // Changed at once, before anything is stored.
        QVERIFY(m_okno->GroupModified());
        QVERIFY(m_okno->windowTitle().endsWith(u'*'));
        strony->setCurrentIndex(0);
        QCOMPARE(PobierzWartosc(s, PoleNieusprawiedliwionych), QStringLiteral("17"));
        QVERIFY(!zakladka->Zmieniona());

        // "Cofnij" from the form takes the entry back on the page that shows it.
        m_okno->Akcja(QStringLiteral("Cofnij"))->trigger();
        QCOMPARE(PobierzWartosc(s, PoleNieusprawiedliwionych), przed);
        QCOMPARE(strony->currentWidget(), zakladka);
        QCOMPARE(zakladka->Nieusprawiedliwionych()->text(), przed);
        m_okno->Akcja(QStringLiteral("Ponow"))->trigger();
        QCOMPARE(PobierzWartosc(s, PoleNieusprawiedliwionych), QStringLiteral("17"));
        strony->setCurrentIndex(0);
    }

    // The proposed resolution follows what the certificate says now: the
    // page shows it anew each time it is shown, stores it only when the
    // teacher changes it, and printing stores the fresh one.
    void uchwalaNieaktualna()
    {
        auto *zakladka = m_okno->findChild<TZakladkaArkusza *>();
        auto *strony = qobject_cast<QTabWidget *>(zakladka->parentWidget()->parentWidget());
        DOMElement *s = ZnajdzWypdok(m_okno->WybranyUczen(), RodzajKoniecRoku, NazwaKlasy(2));
        DOMElement *c =
            ZnajdzWypdok(ZnajdzKlase(m_okno->GroupRoot(), NazwaKlasy(2)), RodzajKoniecRoku, NazwaKlasy(2));
        ZapiszWartosc(s, PoleUchwalaRady, QString());
        ZapiszWartosc(c, QStringLiteral("uchwala_rady_dnia"), QStringLiteral("19 czerwca"));
        strony->setCurrentWidget(zakladka);
        QVERIFY(zakladka->Uchwala()->text().contains(QStringLiteral("z dnia 19 czerwca")));
        strony->setCurrentIndex(0);

        // The council's date changed on the certificate meanwhile.
        ZapiszWartosc(c, QStringLiteral("uchwala_rady_dnia"), QStringLiteral("26 czerwca"));
        strony->setCurrentWidget(zakladka);
        QVERIFY(zakladka->Uchwala()->text().contains(QStringLiteral("z dnia 26 czerwca")));
        m_okno->ZakonczEdycje();
        strony->setCurrentIndex(0);
        QCOMPARE(PobierzWartosc(s, PoleUchwalaRady), QString());

        ZapiszWartosc(c, QStringLiteral("uchwala_rady_dnia"), QStringLiteral("27 czerwca"));
        PrzyNastepnymOknie([](QWidget *okno) { static_cast<QDialog *>(okno)->reject(); });
        m_okno->Akcja(QStringLiteral("DrukujArkuszOcen"))->trigger();
        QVERIFY(PobierzWartosc(s, PoleUchwalaRady).contains(QStringLiteral("z dnia 27 czerwca")));
    }

    // One student, a two-column sheet: the class's half-year and end of year,
    // columns three and four hidden; "&Drukuj" stores and prints one sheet.
    void dialogUcznia()
    {
        DOMElement *uczen = m_okno->WybranyUczen();
        TArkuszOcen dialog(m_okno.get(), Wejscie(uczen));
        QVERIFY(m_okienka.isEmpty());
        QVERIFY(dialog.PrzyciskDrukuj()->isEnabled());
        QVERIFY(!dialog.NazwaArkusza()->currentText().isEmpty());
        QVERIFY(!dialog.Zakladki()->isTabVisible(2) && !dialog.Zakladki()->isTabVisible(3));
        QCOMPARE(dialog.Kolumna(0).Rodzaj->currentText(), RodzajPolrocze);
        QCOMPARE(dialog.Kolumna(1).Rodzaj->currentText(), RodzajKoniecRoku);
        QCOMPARE(dialog.Kolumna(1).Naglowek->text(), QStringLiteral("szósta / semestr drugi"));
        QCOMPARE(dialog.Kolumna(1).Nieusprawiedliwionych->text(), QStringLiteral("17"));
        QVERIFY(dialog.Kolumna(1).UchwalaRady->isEnabled());

        dialog.Kolumna(0).Egzaminy->setPlainText(QStringLiteral("Egzamin klasyfikacyjny z muzyki"));
        TStrumienStron strumien;
        dialog.Drukarka = [&](const TZadanieRaportow &zadanie) {
            QVERIFY(GenerujStrumien(zadanie, strumien).Ok);
        };
        dialog.PrzyciskDrukuj()->click();
        QCOMPARE(strumien.Strony.size(), 1);
        QVERIFY(dialog.Zastosowany());
        QCOMPARE(PobierzWartosc(ZnajdzWypdok(uczen, RodzajPolrocze, NazwaKlasy(2)), PoleEgzaminy),
                 QStringLiteral("Egzamin klasyfikacyjny z muzyki"));
    }

    // A series: the student's entries are closed, "OK" stores the class's
    // entries, closes the dialog and writes nothing to any student.
    void dialogSerii()
    {
        const QStringList przed = WartosciUczniow(m_okno->GroupRoot());
        TArkuszOcen dialog(m_okno.get(), Wejscie(nullptr));
        const TArkuszOcen::TKolumna &k = dialog.Kolumna(1);
        QCOMPARE(dialog.PrzyciskDrukuj()->text(), QStringLiteral("OK"));
        for (QWidget *w : std::initializer_list<QWidget *>{k.OpuszczoneOgolem, k.Nieusprawiedliwionych,
                                                           k.Egzaminy, k.UchwalaRady})
            QVERIFY(!w->isEnabled());
        QVERIFY(k.DataIPodpis->isEnabled());
        k.DataIPodpis->setText(QStringLiteral("22 czerwca 2015 r."));
        k.OpuszczoneOgolem->setText(QStringLiteral("999"));
        dialog.PrzyciskDrukuj()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(WartosciUczniow(m_okno->GroupRoot()), przed);
        QCOMPARE(PobierzWartosc(ZnajdzWypdok(ZnajdzKlase(m_okno->GroupRoot(), NazwaKlasy(2)),
                                             RodzajKoniecRoku, NazwaKlasy(2)),
                                PoleDataIPodpis),
                 QStringLiteral("22 czerwca 2015 r."));
    }

    // A series applied and then cancelled: what was applied stays, the file
    // counts as changed, and "Cofnij" takes it back.
    void seriaZastosowanaIAnulowana()
    {
        m_okno->Pliki().PlikZapisz();
        QVERIFY(!m_okno->GroupModified());
        m_okienka.clear();
        const DOMElement *c =
            ZnajdzWypdok(ZnajdzKlase(m_okno->GroupRoot(), NazwaKlasy(2)), RodzajKoniecRoku, NazwaKlasy(2));
        const QString przed = PobierzWartosc(c, PoleDataIPodpis);
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *dialog = static_cast<TArkuszOcen *>(okno);
            dialog->Kolumna(1).DataIPodpis->setText(QStringLiteral("23 czerwca 2015 r."));
            dialog->PrzyciskZastosuj()->click();
            dialog->reject();
        });
        m_okno->Akcja(QStringLiteral("DrukujArkuszeSeryjnie"))->trigger();
        QCOMPARE(PobierzWartosc(c, PoleDataIPodpis), QStringLiteral("23 czerwca 2015 r."));
        QVERIFY(m_okno->GroupModified());
        QVERIFY(m_okienka.isEmpty()); // nothing left to ask about after "Zastosuj"
        m_okno->Akcja(QStringLiteral("Cofnij"))->trigger();
        // The class's data came back whole: its elements are found anew.
        c = ZnajdzWypdok(ZnajdzKlase(m_okno->GroupRoot(), NazwaKlasy(2)), RodzajKoniecRoku, NazwaKlasy(2));
        QCOMPARE(PobierzWartosc(c, PoleDataIPodpis), przed);
    }
};

QTEST_MAIN(TestArkuszOcenOkno)
#include "test_arkusz_ocen_okno.moc"
