// The window "Statystyki" offscreen on the hand-computed class, on a screen
// of 1366 by 768: its caption, tabs (readable) and tables, the semester
// switch from the statistics of the opening, the double click jumps into the
// table of students against subjects, exports through the save dialog with
// their messages, the summary's tab with its charts and lesson hours,
// printing through the print set-up and preview (the same pages on a second
// print), and a missing report project.

#include "../dialogs/modalne.h"
#include "common/zmienne_konf.h"
#include "group/narzedzia_grupy.h"
#include "klasa_statystyki.h"
#include "printing/drukowanie_okno.h"
#include "reports/opcje_wydruku.h"
#include "reports/podglad_wydruku.h"
#include "srodowisko_testowe.h"
#include "reports/widok_wykresu.h"
#include "stats/statystyka.h"
#include "widgets/dialog_pliku.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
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
        auto okno = std::make_unique<TStatystyki>(nullptr, TDaneStatystyki{m_grupa.Korzen(), 0, -1});
        okno->Oblicz();
        okno->OtworzProjekt(projekt);
        okno->OtworzProjektZestawienia(SciezkaProjektu(ProjektZestawienia));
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
        // The caption names the class, its school year and the group.
        QCOMPARE(okno->windowTitle(), QStringLiteral("Statystyki – Klasa IV, rok szkolny 2009/2010 (Klasa 4a)"));
        QCOMPARE(okno->minimumSize(), QSize(590, 440));
        QCOMPARE(okno->Zakladki()->currentIndex(), 0);
        QStringList zakladki;
        for (int i = 0; i < okno->Zakladki()->count(); ++i)
            zakladki << okno->Zakladki()->tabText(i);
        QCOMPARE(zakladki, QStringList({"&Uczniowie", "&Przedmioty", "U&czniowie i przedmioty",
                                        "L&iczba ocen u poszczególnych uczniów",
                                        "&Liczba ocen z określonych przedmiotów", "&Zestawienie klasyfikacji"}));
        // Every caption whole at the window's first size: the tabs have all
        // the room they ask for, the last one ends inside the bar.
        QTabBar *pasek = okno->Zakladki()->tabBar();
        QVERIFY2(pasek->sizeHint().width() <= pasek->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(pasek->sizeHint().width()).arg(pasek->width())));
        QVERIFY(pasek->tabRect(pasek->count() - 1).right() < pasek->width());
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
        QTest::addColumn<QString>("plik");    // what appears
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("tekst");
        const QString zapisano = QStringLiteral("Dane zostały wyeksportowane.");
        QTest::newRow("CSV") << int(TabelaPrzedmiotow) << "p.csv"
                             << "p.csv"
                             << "Potwierdzenie" << zapisano;
        QTest::newRow("skoroszyt") << int(TabelaOcenUczniow) << "o.xlsx"
                                   << "o.xlsx"
                                   << "Potwierdzenie" << zapisano;
        QTest::newRow("zestawienie w skoroszycie") << int(ZakladkaZestawienia) << "z.xlsx"
                                                   << "z.xlsx"
                                                   << "Potwierdzenie" << zapisano;
        QTest::newRow("nazwa xls dostaje xlsx") << int(TabelaUczniow) << "u.xls"
                                                << "u.xls.xlsx"
                                                << "Potwierdzenie" << zapisano;
        QTest::newRow("CSV w brakującym folderze")
            << int(TabelaUczniow) << "brak/u.csv"
            << ""
            << "Błąd"
            << "Nie można utworzyć pliku. Sprawdź czy posiadasz odpowiednie prawa do katalogu.";
        QTest::newRow("skoroszyt w brakującym folderze") << int(TabelaUczniow) << "brak/u.xlsx"
                                                         << ""
                                                         << "Nie można zapisać skoroszytu"
                                                         << "Sprawdź, czy masz odpowiednie prawa do katalogu "
                                                            "oraz czy jest zainstalowany program Microsoft "
                                                            "Excel 2000.";
        QTest::newRow("anulowany") << int(TabelaUczniow) << ""
                                   << ""
                                   << ""
                                   << "";
    }
    void eksport()
    {
        QFETCH(int, tabela);
        QFETCH(QString, wybrany);
        QFETCH(QString, plik);
        QFETCH(QString, tytul);
        QFETCH(QString, tekst);
        QDir katalog(m_srodowisko.sciezka(QStringLiteral("eksport_") + QTest::currentDataTag()));
        QVERIFY(katalog.mkpath(QStringLiteral(".")));
        TZapytanieOPlik zapytanie;
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &z) {
            zapytanie = z;
            return wybrany.isEmpty() ? QString() : katalog.filePath(wybrany);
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
        // A failure: the fixed text, then the reason the system gave.
        const QString &pokazany = m_okienka->okienka[0].tekst;
        QVERIFY2(pokazany == tekst || pokazany.startsWith(tekst + QStringLiteral("\r\n\r\nNie można zapisać pliku")),
                 qPrintable(pokazany));
        if (plik.endsWith(u".csv")) {
            QFile f(katalog.filePath(plik));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The title with the class, the semester and the school year, then the table.
            QCOMPARE(QStringDecoder("windows-1250")(f.readLine()),
                     QStringLiteral("\"Średnie ocen z przedmiotów – Klasa IV, semestr drugi, rok szkolny "
                                    "2009/2010\"\r\n"));
            QCOMPARE(f.readLine(), QByteArray("\"Przedmioty\";\"\x8crednie\"\r\n"));
        }
    }

    // The summary's tab: the figures of the class, the charts of its report
    // drawn through the page stream, the lesson hours typed going into the
    // class file with the attendance they give, printing through the preview.
    void zestawienie()
    {
        auto okno = Okno();
        okno->Zakladki()->setCurrentIndex(ZakladkaZestawienia);
        const QString tekst = okno->TekstZestawienia()->toPlainText();
        for (const QString &t : {QStringLiteral("Zestawienie klasyfikacji – Klasa IV, semestr drugi, rok szkolny 2009/2010"),
                                 QStringLiteral("Liczba uczniów\n3"), QStringLiteral("nie podano liczby godzin zajęć")})
            QVERIFY2(tekst.contains(t), qPrintable(tekst));
        QStringList wykresy;
        for (int i = 0; i < okno->Wykresy()->count(); ++i)
            wykresy << okno->Wykresy()->itemText(i);
        QCOMPARE(wykresy, QStringList({"Rozkład ocen z przedmiotów", "Średnie ocen z przedmiotów", "Oceny zachowania",
                                       "Zmiana średnich ocen z przedmiotów"}));
        okno->Wykresy()->setCurrentIndex(1);
        const TStrumienStron wykres = okno->Wykres()->Strona();
        int slupki = 0;
        QStringList napisy;
        for (const TElementStrony &e : wykres.Strony[0].Elementy) {
            slupki += e.rodzaj == TElementStrony::Prostokat && e.wypelnienie.isValid();
            napisy << e.tekst;
        }
        QCOMPARE(slupki, okno->Zestawienie().Przedmioty.size());
        QVERIFY(napisy.contains(u"Średnie ocen z przedmiotów") && napisy.contains(u"szachy"));

        QVERIFY(!okno->GrupaZmieniona());
        okno->GodzinyZajec()->setValue(180);
        QVERIFY(okno->GrupaZmieniona());
        QCOMPARE(GodzinyZajec(m_grupa.Korzen(), 0, SemestrDrugi), std::optional<int>(180));
        QVERIFY2(okno->TekstZestawienia()->toPlainText().contains(QStringLiteral("Frekwencja (%)\n100,0")),
                 qPrintable(okno->TekstZestawienia()->toPlainText()));
        okno->Semestry()->setCurrentIndex(SemestrPierwszy);
        QCOMPARE(okno->GodzinyZajec()->value(), 0);
        QCOMPARE(okno->GodzinyZajec()->text(), QStringLiteral("nie podano"));

        okno->Semestry()->setCurrentIndex(SemestrDrugi);
        const TStrumienStron strony = DrukujDoPodgladu(*okno);
        QStringList wydruk;
        for (const TStronaStrumienia &s : strony.Strony)
            for (const TElementStrony &e : s.Elementy)
                wydruk << e.tekst;
        for (const QString &t : {QStringLiteral("Zestawienie klasyfikacji"),
                                 QStringLiteral("Klasa IV, semestr drugi, rok szkolny 2009/2010"),
                                 QStringLiteral("Kowalski Jan"), QStringLiteral("Rozkład ocen z przedmiotów")})
            QVERIFY2(wydruk.contains(t), qPrintable(t));
        QVERIFY(m_okienka->okienka.isEmpty());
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
