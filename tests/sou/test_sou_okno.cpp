// The window side of SOU exchange, offscreen: the export with the picker, the
// file dialog and the parameters dialog (proposed date, settings stored,
// cancelling writes nothing), without a class, and with a file that cannot
// be written; the import with its picker, the class file marked changed, and
// the messages of files that cannot be imported.

#include "../dialogs/modalne.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "dialogs/obecni_uczniowie.h"
#include "dialogs/wybierz_uczniow.h"
#include "group/wartosc_pola_doku.h"
#include "klasa_sou.h"
#include "okno_testowe.h"
#include "sou/eksport_import_okno.h"
#include "sou/param_eksport_sou.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"
#include "widgets/dialog_pliku.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using xercesc::DOMElement;

namespace
{

// Ticks every student of the next picker and confirms it; `dalej` runs
// before the picker closes (to meet the dialog that follows it).
void ZaznaczWszystkichWNastepnym(std::function<void()> dalej = {})
{
    // The handler runs when the next window opens. The QVERIFY inside it leaves only the lambda,
    // not the test.
    PrzyNastepnymOknie([dalej](QWidget *w) {
        auto *picker = qobject_cast<TWybierzUczniow *>(w);
        QVERIFY(picker);
        picker->ZaznaczWszystkich();
        if (dalej)
            dalej();
        // Clicking OK closes the picker and lets the export or import go on. That is why any
        // handler for the following window is registered before this click.
        picker->PrzyciskOk()->click();
    });
}

// The next export: every student ticked, then `akcja` on the parameters dialog.
void PrzyParametrach(std::function<void(TParamEksportuSOU *)> akcja)
{
    // The handler for the parameters dialog is registered from inside the picker's handler. This
    // way it matches the window that opens after the picker, not the picker itself.
    ZaznaczWszystkichWNastepnym([akcja] {
        PrzyNastepnymOknie([akcja](QWidget *w) {
            auto *p = qobject_cast<TParamEksportuSOU *>(w);
            QVERIFY(p);
            akcja(p);
        });
    });
}

} // namespace

class TestSouOkno : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    // Every file dialog request made during a test, in order, recorded by the replacement dialog
    // set up in initTestCase.
    QList<TZapytanieOPlik> m_zapytania;
    // The path that the replacement file dialog returns for every request.
    QString m_odpowiedz;

    // Clearing the recorded requests makes each test count only its own dialogs, as in the size
    // check of 1 after the export.
    void OdpowiadajPlikiem(const QString &sciezka)
    {
        m_odpowiedz = sciezka;
        m_zapytania.clear();
    }

private slots:
    void initTestCase()
    {
        // The default locale is set first. The test environment is created only afterwards, which
        // is why it is held through a unique_ptr rather than constructed as a plain member.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        InicjujHelper();
        // Also called at the end of eksportZParametrami, to undo the settings that the export
        // stores.
        PrzywrocDomyslne();
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        // No real file dialog ever shows: each request is recorded and answered with m_odpowiedz.
        UstawDialogPliku([this](QWidget *, const TZapytanieOPlik &z) {
            m_zapytania << z;
            return m_odpowiedz;
        });
    }

    void eksportZParametrami()
    {
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        // Selects the class whose documents the export reads. The parameters dialog then shows
        // "czwartej", with the tooltip "Klasa IV".
        okno.klasa = 0;
        // Index 0 of the category and index 1 of the rights are what the dialog shows at first.
        // After the dialog changes them to 1 and 2 and is accepted, the settings hold 1 and 2.
        KategoriaUczniow = 0;
        Uprawnienia = 1;
        // School data entries 1 and 3 come back from the file as the school's name and number.
        DaneSzkoly[1] = QStringLiteral("Szkoła Podstawowa");
        DaneSzkoly[3] = QStringLiteral("12");
        const QString plik = m_srodowisko->sciezka(QStringLiteral("okno.sou"));
        OdpowiadajPlikiem(plik);
        TRejestrOkienek okienka;
        PrzyParametrach([](TParamEksportuSOU *p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Parametry eksportu ocen do SOU"));
            QCOMPARE(p->ListaKategorii()->currentText(), QStringLiteral("dzieci/młodzież"));
            QCOMPARE(p->ListaUprawnien()->currentText(), QStringLiteral("niepubliczna z upr. publicznej"));
            QCOMPARE(p->PoleKlasy()->text(), QStringLiteral("czwartej"));
            QCOMPARE(p->PoleKlasy()->toolTip(), QStringLiteral("Klasa IV"));
            QVERIFY(p->PoleKlasy()->isReadOnly());
            // The proposed date comes from the class's documents. Because a date was found, the
            // label is not bold, unlike in eksportAnulowany.
            QCOMPARE(p->PoleDaty()->date(), QDate(2009, 6, 20));
            QCOMPARE(p->PoleDaty()->text(), QStringLiteral("2009-06-20"));
            QVERIFY(!p->EtykietaDaty()->font().bold());
            p->ListaKategorii()->setCurrentIndex(1);
            p->ListaUprawnien()->setCurrentIndex(2);
            p->PoleDaty()->setDate(QDate(2009, 6, 24));
            p->accept();
        });
        // The folder is read before the export so it can be compared with the folder the request
        // proposed.
        const QString katalog = KatalogDialogu();
        EksportujSOU(okno);

        QCOMPARE(m_zapytania.size(), 1);
        QVERIFY(m_zapytania[0].Zapis);
        QCOMPARE(m_zapytania[0].Tytul, QStringLiteral("Eksportuj dane uczniów z grupy do pliku SOU"));
        QCOMPARE(m_zapytania[0].Rozszerzenie, QStringLiteral("sou"));
        QCOMPARE(m_zapytania[0].Filtr, QStringLiteral("Pliki SOU (*.sou *.xml);;Wszystkie pliki (*)"));
        QCOMPARE(m_zapytania[0].Katalog, katalog);
        // The suggested file name is built from the class, "4a Klasa IV", plus the sou extension.
        QCOMPARE(QFileInfo(m_zapytania[0].Nazwa).fileName(), QStringLiteral("4a Klasa IV.sou"));
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst,
                 QStringLiteral("Eksport danych uczniów oraz ocen.\r\nWyeksportowano dane 4 uczniów."));
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Informacja"));
        // Only the icon bits of the flags are compared.
        QCOMPARE(okienka.okienka[0].flagi & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
        QCOMPARE(KategoriaUczniow, 1);
        QCOMPARE(Uprawnienia, 2);
        // Exporting does not mark the class file changed.
        QCOMPARE(okno.zmiany, 0);

        TDokumentSOU d;
        QVERIFY(WczytajPlikSOU(plik, d));
        TSouSzkola s = d.Dane().Uczniowie()[0].Szkola();
        // Category index 1, chosen in the dialog, is written as "dorośli". The chosen date is
        // written as the date of the council meeting.
        QCOMPARE(s.KtgUczniow(), QStringLiteral("dorośli"));
        QCOMPARE(s.ArkuszOcen().DataRady(), QStringLiteral("2009-06-24"));
        // The certificate's subjects, not those of whatever the window shows.
        QCOMPARE(s.ArkuszOcen().Oceny().Liczba(), 8);
        QCOMPARE(s.Nazwa(), QStringLiteral("Szkoła Podstawowa"));
        QCOMPARE(s.Numer(), QStringLiteral("12"));
        PrzywrocDomyslne();
    }

    // No school in the settings nor on the certificates: asked before
    // writing; "Nie" writes nothing.
    void eksportBezSzkoly()
    {
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        okno.klasa = 0;
        const QString plik = m_srodowisko->sciezka(QStringLiteral("bez_szkoly.sou"));
        OdpowiadajPlikiem(plik);
        TRejestrOkienek okienka;
        // The question about the missing school is answered "Nie". The check below shows that this
        // answer stops the write.
        okienka.odpowiedz = IDNO;
        PrzyParametrach([](TParamEksportuSOU *p) { p->accept(); });
        EksportujSOU(okno);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst, PytanieBrakSzkolySOU);
        QVERIFY(!QFileInfo::exists(plik));
    }

    // No date in the class's documents: today, the label in bold; "Anuluj"
    // ends everything though the file was already chosen.
    void eksportAnulowany()
    {
        TKlasa k;
        // "31 czerwca" is not a real date, so no date is found in the documents, today is proposed
        // and the label is shown in bold.
        UstawTekstElementu(
            ZnajdzPole(DokumentyWypelnione(ZnajdzKlase(k.grupa.Korzen(), QStringLiteral("Klasa IV")))[0],
                       QStringLiteral("uchwala_rady_dnia")),
            QStringLiteral("31 czerwca"));
        TOknoTestowe okno(k.grupa, 1);
        okno.klasa = 0;
        KategoriaUczniow = 0;
        const QString plik = m_srodowisko->sciezka(QStringLiteral("anulowany.sou"));
        OdpowiadajPlikiem(plik);
        TRejestrOkienek okienka;
        PrzyParametrach([](TParamEksportuSOU *p) {
            QCOMPARE(p->PoleDaty()->date(), QDate::currentDate());
            QVERIFY(p->EtykietaDaty()->font().bold());
            p->ListaKategorii()->setCurrentIndex(1);
            // The category is changed before the dialog is rejected. The setting still reads 0
            // afterwards, so a cancelled dialog stores nothing.
            p->reject();
        });
        EksportujSOU(okno);
        QVERIFY(!QFileInfo::exists(plik));
        QVERIFY(okienka.okienka.isEmpty());
        QCOMPARE(KategoriaUczniow, 0);
    }

    void eksportBezKlasy()
    {
        TKlasa k;
        // No class is selected, so only the picker appears and no parameters dialog follows.
        TOknoTestowe okno(k.grupa, 1);
        // No extension typed: the SOU type's is added.
        const QString plik = m_srodowisko->sciezka(QStringLiteral("bez_klasy.sou"));
        OdpowiadajPlikiem(m_srodowisko->sciezka(QStringLiteral("bez_klasy")));
        TRejestrOkienek okienka;
        PrzyNastepnymOknie([](QWidget *w) {
            auto *picker = qobject_cast<TWybierzUczniow *>(w);
            QVERIFY(picker);
            QCOMPARE(picker->Lista()->count(), 4);
            // Only the third of the four listed students is ticked. The message uses the singular
            // wording, and the file holds just that student.
            picker->Zaznacz(2, true);
            picker->PrzyciskOk()->click();
        });
        EksportujSOU(okno);
        QCOMPARE(okno.zakonczenia, 1);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst, QStringLiteral("Wyeksportowano dane jednego ucznia."));
        TDokumentSOU d;
        QVERIFY(WczytajPlikSOU(plik, d));
        QCOMPARE(TekstyUczniowSOU(d), QStringList{"Zieliński Piotr"});
    }

    void eksportNieZapisany()
    {
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        // A folder that does not exist makes the write fail. Only the picker is handled, since no
        // class is selected.
        OdpowiadajPlikiem(m_srodowisko->sciezka(QStringLiteral("nie/ma/folderu.sou")));
        TRejestrOkienek okienka;
        ZaznaczWszystkichWNastepnym();
        EksportujSOU(okno);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Błąd zapisu pliku"));
        QCOMPARE(
            okienka.okienka[0].tekst,
            QStringLiteral("Nie udało się zapisać pliku. Sprawdź, czy masz prawo zapisu w podane miejsce."));
    }

    void import()
    {
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        OdpowiadajPlikiem(SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou")));
        TRejestrOkienek okienka;
        PrzyNastepnymOknie([](QWidget *w) {
            auto *picker = qobject_cast<TWybierzUczniow *>(w);
            QVERIFY(picker);
            QStringList pozycje;
            for (int i = 0; i < picker->Lista()->count(); ++i)
                pozycje << picker->Lista()->item(i)->text();
            // The picker lists the file's three students.
            QCOMPARE(pozycje, QStringList({"Andersen Jens", "Bąk Tomasz", "Żółkiewska Łucja"}));
            picker->Zaznacz(0, true);
            picker->Zaznacz(1, true);
            picker->PrzyciskOk()->click();
        });
        ImportujSOU(okno);

        QCOMPARE(m_zapytania.size(), 1);
        // The request is for opening a file, not saving one.
        QVERIFY(!m_zapytania[0].Zapis);
        QCOMPARE(m_zapytania[0].Tytul, QStringLiteral("Wybierz plik SOU do zaimportowania"));
        QCOMPARE(m_zapytania[0].Rozszerzenie, QStringLiteral("sou"));
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst, QStringLiteral("Zaimportowano dane 2 uczniów."));
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Informacja"));
        const QList<DOMElement *> u = Uczniowie(k.grupa.Korzen());
        // The class starts with four students. The two imported ones are appended after them,
        // Żółkiewska first, then Andersen.
        QCOMPARE(u.size(), 6);
        QCOMPARE(TekstAtrybutu(u[4], QStringLiteral("nazwisko")), QStringLiteral("Żółkiewska"));
        QCOMPARE(TekstAtrybutu(u[5], QStringLiteral("nazwisko")), QStringLiteral("Andersen"));
        // The import marks the class file changed once and refreshes once.
        QCOMPARE(okno.zmiany, 1);
        QCOMPARE(okno.odswiezenia, QList<int>{1});
    }

    // Students of the file who are already in the class are listed before
    // anything is added, each skipped unless the teacher decides otherwise;
    // the class's own export matches everybody. The import is one step of
    // "Cofnij".
    void importObecnych_data() { PrzypadkiObecnychUczniow(); }
    void importObecnych()
    {
        // Rows come from PrzypadkiObecnychUczniow: the file's students, the pairs expected as
        // already present, and how many should be added.
        QFETCH(QByteArray, uczniowie);
        QFETCH(QStringList, obecni);
        QFETCH(int, nowi);
        const QString plik = m_srodowisko->sciezka(QStringLiteral("obecni.sou"));
        QVERIFY(ZapiszPlikPrzypadku(plik, uczniowie));
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        OdpowiadajPlikiem(plik);
        TRejestrOkienek okienka;
        QStringList pokazani;
        ZaznaczWszystkichWNastepnym([&] {
            // The dialog of students already present opens only when some are expected. Its
            // handler is registered before the picker closes.
            if (obecni.isEmpty())
                return;
            PrzyNastepnymOknie([&](QWidget *w) {
                auto *o = qobject_cast<TObecniUczniowie *>(w);
                QVERIFY(o);
                for (int i = 0; i < o->Lista()->rowCount(); ++i) {
                    // Each row is recorded as "class student = file student". Every row must start
                    // with the decision to skip.
                    pokazani << o->Lista()->item(i, 0)->text() + QStringLiteral(" = ") +
                                    o->Lista()->item(i, 1)->text();
                    QCOMPARE(o->Decyzja(i)->currentIndex(), int(TDecyzjaDuplikatu::Pomin));
                }
                o->Ok()->click();
            });
        });
        ImportujSOU(okno);
        QCOMPARE(pokazani, obecni);
        QCOMPARE(LiczbaUczniow(k.grupa.Korzen()), 4 + nowi);
        // The file is marked changed only when someone was added.
        QCOMPARE(okno.zmiany, nowi > 0 ? 1 : 0);
        QCOMPARE(okienka.okienka.size(), 1);
        // The message counts the added students and the skipped ones, with 0 in the middle.
        QCOMPARE(okienka.okienka[0].tekst, KomunikatDolaczenia({nowi, 0, int(obecni.size())}));
        if (nowi > 0) {
            // A single Cofnij removes everything the import added, leaving the original four.
            QVERIFY(okno.Dostawca()->Cofnij(k.grupa.Korzen()));
            QCOMPARE(LiczbaUczniow(k.grupa.Korzen()), 4);
        }
    }

    // The teacher's decisions: one updated (the differences side by side),
    // one added anyway; "Anuluj" adds nothing at all.
    void importObecnychDecyzje()
    {
        const QString plik = m_srodowisko->sciezka(QStringLiteral("decyzje.sou"));
        // Both students match students of the class. The file gives Anna Nowak flat number 9,
        // while the class has 7.
        QVERIFY(ZapiszPlikPrzypadku(plik, R"(<UCZEN nazwisko="Nowak" imie="Anna" pesel="99020312345">
            <ADRES_U nr_lok="9"/></UCZEN><UCZEN nazwisko="Kowalski" imie="Jan"/>)"));
        // The cancelling run comes first. Each run builds a fresh class, so the second run starts
        // from 7 again.
        for (const bool anuluj : {true, false}) {
            TKlasa k;
            TOknoTestowe okno(k.grupa, 1);
            OdpowiadajPlikiem(plik);
            TRejestrOkienek okienka;
            ZaznaczWszystkichWNastepnym([anuluj] {
                PrzyNastepnymOknie([anuluj](QWidget *w) {
                    auto *o = qobject_cast<TObecniUczniowie *>(w);
                    QVERIFY(o);
                    QCOMPARE(o->Lista()->rowCount(), 2);
                    // Selecting a row fills the differences table with three columns: the field,
                    // the class's value and the file's value.
                    o->Lista()->selectRow(0);
                    QStringList roznice;
                    for (int i = 0; i < o->Roznice()->rowCount(); ++i)
                        roznice << o->Roznice()->item(i, 0)->text() + u'|' +
                                       o->Roznice()->item(i, 1)->text() + u'|' +
                                       o->Roznice()->item(i, 2)->text();
                    QVERIFY2(roznice.contains(QStringLiteral("Nr lokalu|7|9")),
                             qPrintable(roznice.join(u';')));
                    if (anuluj) {
                        // Rejecting the dialog ends the import with nothing added, nothing changed
                        // and no message.
                        o->reject();
                        return;
                    }
                    // Row 0 is updated from the file, so nr_lok becomes 9. Row 1 is added anyway,
                    // which makes five students.
                    o->Decyzja(0)->setCurrentIndex(int(TDecyzjaDuplikatu::Zaktualizuj));
                    o->Decyzja(1)->setCurrentIndex(int(TDecyzjaDuplikatu::Dodaj));
                    o->Ok()->click();
                });
            });
            ImportujSOU(okno);
            QCOMPARE(LiczbaUczniow(k.grupa.Korzen()), anuluj ? 4 : 5);
            QCOMPARE(TekstAtrybutu(k.anna, QStringLiteral("nr_lok")),
                     anuluj ? QStringLiteral("7") : QStringLiteral("9"));
            QCOMPARE(okno.zmiany, anuluj ? 0 : 1);
            QCOMPARE(okienka.okienka.size(), anuluj ? 0 : 1);
        }
    }

    void importKomunikaty_data()
    {
        QTest::addColumn<QByteArray>("sou");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("tytul");
        // The number of students the import should append to the class's four.
        QTest::addColumn<int>("dopisani");
        // Every file that cannot be imported, whatever the cause, gets this one message.
        const QString uszkodzony = QStringLiteral("Plik nie jest zgodny z formatem SOU lub jest uszkodzony.");
        QTest::newRow("encja zewnętrzna")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DANE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<DANE><UCZEN nazwisko=\"&x;\"/></DANE>")
            << uszkodzony << "Błąd otwarcia pliku" << 0;
        QTest::newRow("inny korzeń") << QByteArray(
                                            "<?xml version=\"1.0\"?><grupa><uczen nazwisko=\"X\"/></grupa>")
                                     << uszkodzony << "Błąd otwarcia pliku" << 0;
        QTest::newRow("nie XML") << QByteArray("[Uczniowie]\nNowak=Anna\n") << uszkodzony
                                 << "Błąd otwarcia pliku" << 0;
        // A well-formed DANE without any UCZEN is reported as information, not as an error.
        QTest::newRow("bez uczniów") << QByteArray(
                                            "<?xml version=\"1.0\"?><DANE><ZRODLO_DANYCH ktg=\"x\"/></DANE>")
                                     << "Plik nie zawiera danych uczniów."
                                     << "Informacja" << 0;
        // As the export writes a student without end-of-year documents.
        QTest::newRow("szkoła podstawowa bez poziomu")
            << QByteArray("<?xml version=\"1.0\"?><DANE><UCZEN nazwisko=\"A\"/><UCZEN nazwisko=\"B\">"
                          "<SZKOLA typ=\"podstawowa\"><MIEJSCE nr_dz=\"1\"/></SZKOLA></UCZEN>"
                          "<UCZEN nazwisko=\"C\"/></DANE>")
            << "Zaimportowano dane 3 uczniów."
            << "Informacja" << 3;
        // Another school's program with values outside the lists of the
        // format: the file imports, the unknown values are left as the rules
        // of the import say and named after it.
        QTest::newRow("wartości spoza list")
            << QByteArray("<?xml version=\"1.0\"?><DANE><UCZEN nazwisko=\"Bąk\" imie=\"Ola\" plec=\"M\" "
                          "ob_polskie=\"T\"><SZKOLA typ=\"podstawowa\"><MIEJSCE poziom=\"4\" nr_dz=\"1\" "
                          "nr_ku=\"2\"/><ARKUSZ_OCEN wskaznik_prom=\"?\"><OCENA nazwa_zajec=\"taniec\" "
                          "ktg_zaj=\"artystyczne\" obowiazkowe=\"tak\" nazwa_oceny=\"dobry\"/><OCENA "
                          "nazwa_zajec=\"chór\" ktg_zaj=\"przedmiot ogólnokształcący\" obowiazkowe=\"T\" "
                          "nazwa_oceny=\"celujący\"/></ARKUSZ_OCEN></SZKOLA></UCZEN><UCZEN nazwisko=\"Cis\" "
                          "plec=\"żeńska\"><SZKOLA typ=\"podstawowa\"><MIEJSCE poziom=\"7\" nr_dz=\"2\" "
                          "nr_ku=\"3\"/><ARKUSZ_OCEN><OCENA nazwa_zajec=\"fizyka\"/></ARKUSZ_OCEN></SZKOLA>"
                          "</UCZEN></DANE>")
            << "Zaimportowano dane 2 uczniów.\r\n\r\nNiektórych wartości z pliku program nie zna:\r\n"
               "Bąk Ola: nieznana płeć „M” – płci nie ustawiono.\r\n"
               "Bąk Ola: nieznana wartość „T” atrybutu „ob_polskie” – liczona jak „nie”.\r\n"
               "Bąk Ola: nieznany wskaźnik promocji „?” – świadectwo bez wyróżnienia.\r\n"
               "Bąk Ola: nieznana kategoria zajęć „artystyczne” przedmiotu „taniec” – przedmiot wpisano "
               "jako obowiązkowy.\r\n"
               "Bąk Ola: nieznana wartość „T” atrybutu „obowiązkowe” przedmiotu „chór” – przedmiot wpisano "
               "jako obowiązkowy.\r\n"
               "Cis: oceny klasy 7 pominięto – grupa nie ma tej klasy."
            << "Informacja" << 2;
    }
    void importKomunikaty()
    {
        QFETCH(QByteArray, sou);
        QFETCH(QString, tekst);
        QFETCH(QString, tytul);
        QFETCH(int, dopisani);
        const QString plik = m_srodowisko->sciezka(QStringLiteral("nieudany.sou"));
        QFile f(plik);
        // The bytes are written exactly as given, so malformed content reaches the import
        // unchanged.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sou);
        f.close();
        TKlasa k;
        TOknoTestowe okno(k.grupa, 1);
        OdpowiadajPlikiem(plik);
        TRejestrOkienek okienka;
        // A picker opens only for files that yield students. Failing files go straight to their
        // message.
        if (dopisani > 0)
            ZaznaczWszystkichWNastepnym();
        ImportujSOU(okno);
        QCOMPARE(okienka.okienka.size(), 1);
        // The texts are compared line by line, so a mismatch points at the differing line.
        QCOMPARE(okienka.okienka[0].tekst.split(QStringLiteral("\r\n")), tekst.split(QStringLiteral("\r\n")));
        QCOMPARE(okienka.okienka[0].tytul, tytul);
        // A failed or empty import leaves the class's four students, no change mark and no
        // refresh.
        QCOMPARE(LiczbaUczniow(k.grupa.Korzen()), 4 + dopisani);
        QCOMPARE(okno.zmiany, dopisani > 0 ? 1 : 0);
        QCOMPARE(okno.odswiezenia.size(), dopisani > 0 ? 1 : 0);
    }
};

// A full application is created, since these tests open dialogs and windows.
QTEST_MAIN(TestSouOkno)
#include "test_sou_okno.moc"
