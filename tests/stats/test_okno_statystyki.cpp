// The window "Statystyki" offscreen on the hand-computed class: its tabs and
// tables, the semester switch from the statistics of the opening, the double
// click jumps into the table of students against subjects, exports through
// the save dialog with their messages, printing through the print set-up and
// preview (the same pages on a second print), and a missing report project.

#include "../dialogs/modalne.h"
#include "common/zmienne_konf.h"
#include "group/narzedzia_grupy.h"
#include "klasa_statystyki.h"
#include "printing/drukowanie_okno.h"
#include "reports/opcje_wydruku.h"
#include "reports/podglad_wydruku.h"
#include "srodowisko_testowe.h"
#include "stats/statystyka.h"
#include "widgets/dialog_pliku.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace
{

// The texts of a grid as the window shows them, the heading row first.
QList<QStringList> Teksty(const QTableWidget *siatka)
{
    QList<QStringList> wynik;
    QStringList naglowek;
    for (int k = 0; k < siatka->columnCount(); ++k)
        naglowek.append(siatka->horizontalHeaderItem(k) ? siatka->horizontalHeaderItem(k)->text()
                                                        : QString());
    wynik.append(naglowek);
    for (int w = 0; w < siatka->rowCount(); ++w) {
        QStringList wiersz;
        for (int k = 0; k < siatka->columnCount(); ++k)
            wiersz.append(siatka->item(w, k) ? siatka->item(w, k)->text() : QString());
        wynik.append(wiersz);
    }
    return wynik;
}

void Dwuklik(QTableWidget *siatka, int wiersz, int kolumna)
{
    const QPoint p = siatka->visualItemRect(siatka->item(wiersz, kolumna)).center();
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(siatka->viewport(), Qt::LeftButton, {}, p);
}

QList<QTableWidgetSelectionRange> Zakres(int gora, int lewa, int dol, int prawa)
{
    return {QTableWidgetSelectionRange(gora, lewa, dol, prawa)};
}

} // namespace

class TestOknoStatystyki : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    std::unique_ptr<TRejestrOkienek> m_okienka;
    TGrupa m_grupa;

    std::unique_ptr<TStatystyki> Okno(const QString &projekt = SciezkaProjektu(ProjektStatystyk))
    {
        auto okno = std::make_unique<TStatystyki>(nullptr, NazwaKlasy(0), QStringLiteral("Klasa 4a"),
                                                  Uczniowie(m_grupa.Korzen()));
        okno->Oblicz();
        okno->OtworzProjekt(projekt);
        okno->show();
        if (!QTest::qWaitForWindowExposed(okno.get()))
            qWarning("okno statystyk niewidoczne");
        return okno;
    }

    // Prints the table of the current tab to the preview and gives the pages
    // the preview showed.
    TStrumienStron DrukujDoPodgladu(TStatystyki &okno)
    {
        TStrumienStron strony;
        QTimer obserwator;
        connect(&obserwator, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *podglad = qobject_cast<TPodgladWydruku *>(w); podglad && podglad->isVisible()) {
                    strony = podglad->Strumien();
                    podglad->close();
                }
        });
        PrzyNastepnymOknie([&](QWidget *w) {
            auto *opcje = qobject_cast<TOknoOpcjiWydruku *>(w);
            QVERIFY(opcje);
            QVERIFY(opcje->Podglad()->isChecked());
            obserwator.start(10);
            opcje->Ok()->click();
        });
        okno.PrzyciskDrukuj()->click();
        obserwator.stop();
        return strony;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        InicjujHelper();
        PrzywrocDomyslne();
        UstawSprawdzanieDrukarek([] { return false; });
        m_okienka = std::make_unique<TRejestrOkienek>();
        klasa_statystyki::UstawAnalize();
    }

    void init()
    {
        klasa_statystyki::Wypelnij(m_grupa);
        m_okienka->okienka.clear();
        UstawDialogPliku(nullptr);
    }

    // The window as it opens: its size, tabs, the end of the year chosen, the
    // tables as computed, icons before the students only, group averages.
    void otwarcie()
    {
        auto okno = Okno();
        QCOMPARE(okno->windowTitle(), QStringLiteral("Statystyki"));
        QCOMPARE(okno->minimumSize(), QSize(590, 440));
        QCOMPARE(okno->Zakladki()->currentIndex(), 0);
        QStringList zakladki;
        for (int i = 0; i < okno->Zakladki()->count(); ++i)
            zakladki << okno->Zakladki()->tabText(i);
        QCOMPARE(zakladki, QStringList({"&Uczniowie", "&Przedmioty", "U&czniowie i przedmioty",
                                        "L&iczba ocen u poszczególnych uczniów",
                                        "&Liczba ocen z określonych przedmiotów"}));
        QCOMPARE(okno->Semestry()->currentText(), QStringLiteral("Drugi"));
        for (int t = 0; t < LiczbaTabel; ++t) {
            const TTabela &tabela = okno->Tabele().Tabele[t];
            QCOMPARE(Teksty(okno->Siatka(TRodzajTabeli(t))), tabela.Teksty());
            for (int w = 1; w < tabela.LiczbaWierszy(); ++w)
                QCOMPARE(okno->Siatka(TRodzajTabeli(t))->item(w - 1, 0)->icon().isNull(),
                         tabela.Wyroznienia[w] < 0);
        }
        QCOMPARE(okno->Siatka(TabelaUczniow)->item(0, 0)->text(), QStringLiteral("Kowalski Jan"));
        QCOMPARE(okno->Siatka(TabelaUczniow)->item(0, 1)->text(), QStringLiteral("5,20"));
        // Kowalski has the distinction, Nowak not: two different icons.
        QVERIFY(okno->Siatka(TabelaUczniow)->item(0, 0)->icon().cacheKey() !=
                okno->Siatka(TabelaUczniow)->item(1, 0)->icon().cacheKey());
        QCOMPARE(okno->SredniaUczniow()->text(), QStringLiteral("4,40"));
        QCOMPARE(okno->SredniaPrzedmiotow()->text(), QStringLiteral("4,50"));
        QVERIFY(okno->SredniaUczniow()->isReadOnly());
        QVERIFY(m_okienka->okienka.isEmpty());
    }

    // "Pierwszy" shows the half-year from the statistics of the opening: a
    // grade changed in the class afterwards does not appear.
    void semestr()
    {
        auto okno = Okno();
        xercesc::DOMElement *nowak = Uczniowie(m_grupa.Korzen()).first();
        QVERIFY(ZapiszWartosc(ZnajdzWypdok(nowak, RodzajPolrocze, NazwaKlasy(0)),
                              QStringLiteral("język_polski"), QStringLiteral("celujący")));
        okno->Semestry()->setCurrentIndex(0);
        QCOMPARE(okno->Semestr(), SemestrPierwszy);
        QCOMPARE(Teksty(okno->Siatka(TabelaUczniow)), (QList<QStringList>{{"Uczniowie", "Średnie"},
                                                                          {"Kowalski Jan", "brak ocen"},
                                                                          {"Nowak Anna", "4,00"},
                                                                          {"Zieliński Piotr", "3,50"}}));
        QCOMPARE(okno->SredniaUczniow()->text(), QStringLiteral("3,75"));
        QCOMPARE(okno->SredniaPrzedmiotow()->text(), QStringLiteral("3,67"));
        for (int t = 0; t < LiczbaTabel; ++t)
            QCOMPARE(Teksty(okno->Siatka(TRodzajTabeli(t))), okno->Tabele().Tabele[t].Teksty());
        QCOMPARE(okno->Siatka(TabelaOcenPrzedmiotow)->horizontalHeaderItem(1)->text(),
                 QStringLiteral("język polski"));
    }

    // A student of the first table shows his row of the third, a subject of
    // the second its column.
    void dwuklik()
    {
        auto okno = Okno();
        QTableWidget *uczniowiePrzedmioty = okno->Siatka(TabelaUczniowIPrzedmiotow);
        const int kolumny = uczniowiePrzedmioty->columnCount();
        const int wiersze = uczniowiePrzedmioty->rowCount();

        Dwuklik(okno->Siatka(TabelaUczniow), 1, 0);
        QCOMPARE(okno->Zakladki()->currentIndex(), int(TabelaUczniowIPrzedmiotow));
        QCOMPARE(uczniowiePrzedmioty->selectedRanges(), Zakres(1, 0, 1, kolumny - 1));
        QCOMPARE(uczniowiePrzedmioty->item(1, 0)->text(), QStringLiteral("Nowak Anna"));

        okno->Zakladki()->setCurrentIndex(TabelaPrzedmiotow);
        Dwuklik(okno->Siatka(TabelaPrzedmiotow), 2, 1);
        QCOMPARE(okno->Zakladki()->currentIndex(), int(TabelaUczniowIPrzedmiotow));
        QCOMPARE(uczniowiePrzedmioty->selectedRanges(), Zakres(0, 3, wiersze - 1, 3));
        QCOMPARE(uczniowiePrzedmioty->horizontalHeaderItem(3)->text(), QStringLiteral("matematyka"));
    }

    // "Eksportuj" writes the table of the tab into the file the dialog names
    // and tells the outcome; a cancelled dialog writes nothing.
    void eksport_data()
    {
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("wybrany"); // "" cancels
        QTest::addColumn<int>("typ");         // the file type chosen in the dialog, -1 the first
        QTest::addColumn<QString>("plik");    // what appears
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("tekst");
        const QString zapisano = QStringLiteral("Dane zostały wyeksportowane.");
        QTest::newRow("CSV") << int(TabelaPrzedmiotow) << "p.csv" << -1 << "p.csv"
                             << "Potwierdzenie" << zapisano;
        QTest::newRow("typ CSV bez rozszerzenia") << int(TabelaPrzedmiotow) << "p" << 1 << "p.csv"
                                                  << "Potwierdzenie" << zapisano;
        QTest::newRow("skoroszyt") << int(TabelaOcenUczniow) << "o.xlsx" << -1 << "o.xlsx"
                                   << "Potwierdzenie" << zapisano;
        QTest::newRow("nazwa xls dostaje xlsx") << int(TabelaUczniow) << "u.xls" << -1 << "u.xls.xlsx"
                                                << "Potwierdzenie" << zapisano;
        QTest::newRow("CSV w brakującym folderze")
            << int(TabelaUczniow) << "brak/u.csv" << -1 << ""
            << "Błąd"
            << "Nie można utworzyć pliku. Sprawdź czy posiadasz odpowiednie prawa do katalogu.";
        QTest::newRow("skoroszyt w brakującym folderze") << int(TabelaUczniow) << "brak/u.xlsx" << -1 << ""
                                                         << "Nie można zapisać skoroszytu"
                                                         << "Sprawdź, czy masz odpowiednie prawa do katalogu "
                                                            "oraz czy jest zainstalowany program Microsoft "
                                                            "Excel 2000.";
        QTest::newRow("anulowany") << int(TabelaUczniow) << "" << -1 << ""
                                   << ""
                                   << "";
    }
    void eksport()
    {
        QFETCH(int, tabela);
        QFETCH(QString, wybrany);
        QFETCH(int, typ);
        QFETCH(QString, plik);
        QFETCH(QString, tytul);
        QFETCH(QString, tekst);
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("eksport_") + QTest::currentDataTag()));
        QVERIFY(katalog.mkpath(QStringLiteral(".")));
        TZapytanieOPlik zapytanie;
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &z) {
            zapytanie = z;
            return TWybranyPlik(wybrany.isEmpty() ? QString() : katalog.filePath(wybrany),
                                z.Filtr.split(QStringLiteral(";;")).value(typ));
        });
        auto okno = Okno();
        okno->Zakladki()->setCurrentIndex(tabela);
        okno->PrzyciskEksportuj()->click();

        QVERIFY(zapytanie.Zapis);
        QCOMPARE(zapytanie.Tytul, QStringLiteral("Zapisz jako..."));
        QVERIFY(zapytanie.Filtr.startsWith(u"Skoroszyt programu Excel (*.xlsx);;"));
        QVERIFY(zapytanie.Filtr.contains(u"(*.csv)"));
        QCOMPARE(katalog.entryList(QDir::Files), plik.isEmpty() ? QStringList() : QStringList{plik});
        if (tytul.isEmpty()) {
            QVERIFY(m_okienka->okienka.isEmpty());
            return;
        }
        QCOMPARE(m_okienka->okienka.size(), 1);
        QCOMPARE(m_okienka->okienka[0].tytul, tytul);
        QCOMPARE(m_okienka->okienka[0].tekst, tekst);
        if (plik.endsWith(u".csv")) {
            QFile f(katalog.filePath(plik));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readLine(), QByteArray("\"Przedmioty\";\"\x8crednie\"\r\n"));
        }
    }

    // Printing goes through the set-up window to the preview; the report with
    // a column per subject shows the same pages when printed again in the same
    // opening, and the other tables print theirs.
    void drukowanie()
    {
        auto okno = Okno();
        QVERIFY(m_okienka->okienka.isEmpty());
        okno->Zakladki()->setCurrentIndex(TabelaUczniowIPrzedmiotow);
        const TStrumienStron pierwszy = DrukujDoPodgladu(*okno);
        QCOMPARE(pierwszy.LiczbaStron(), 1);
        QStringList obrocone;
        for (const TElementStrony &e : pierwszy.Strony[0].Elementy)
            if (e.rodzaj == TElementStrony::Tekst && e.obrot == 90)
                obrocone << e.tekst;
        QCOMPARE(obrocone, QStringList({"religia / etyka", "język polski", "matematyka", "przyroda", "szachy",
                                        "Średnie uczniów"}));

        okno->Zakladki()->setCurrentIndex(TabelaOcenPrzedmiotow);
        QCOMPARE(DrukujDoPodgladu(*okno).LiczbaStron(), 1);
        okno->Zakladki()->setCurrentIndex(TabelaUczniowIPrzedmiotow);
        QCOMPARE(DrukujDoPodgladu(*okno).Strony, pierwszy.Strony);

        okno->Zakladki()->setCurrentIndex(TabelaUczniow);
        const TStrumienStron uczniowie = DrukujDoPodgladu(*okno);
        QStringList teksty;
        for (const TElementStrony &e : uczniowie.Strony.value(0).Elementy)
            teksty << e.tekst;
        QVERIFY2(teksty.contains(u"Wiśniewska Ola") && teksty.contains(u"brak ocen"),
                 qPrintable(teksty.join(u'|')));
        QVERIFY(m_okienka->okienka.isEmpty());
    }

    // Without its report project the window still opens and says so;
    // "Drukuj" then tells it cannot print and opens no window.
    void bezProjektu()
    {
        auto okno = Okno(m_srodowisko.sciezka(QStringLiteral("brak.trp")));
        QCOMPARE(m_okienka->okienka.size(), 1);
        QCOMPARE(m_okienka->okienka[0].tytul,
                 QStringLiteral("Nie można otworzyć wzoru szablonów druków. Zainstaluj program ponownie."));
        QCOMPARE(okno->Siatka(TabelaUczniow)->rowCount(), 3);
        okno->PrzyciskDrukuj()->click();
        QCOMPARE(m_okienka->okienka.size(), 2);
        QCOMPARE(m_okienka->okienka[1].tytul, m_okienka->okienka[0].tytul);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(TestOknoStatystyki)
#include "test_okno_statystyki.moc"
