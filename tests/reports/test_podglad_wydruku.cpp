// The windows of the print system offscreen, without a printer: the preview
// driven by its keys and shortcuts, its page and zoom boxes, opening and
// saving print files; the set-up window; whole jobs through the windows to
// the preview and into files, with "Anuluj" in the status window.

#include "../dialogs/modalne.h"
#include "dane_raportow.h"
#include "printing/drukowanie_okno.h"
#include "reports/opcje_wydruku.h"
#include "reports/podglad_wydruku.h"
#include "reports/system_wydruku.h"
#include "widgets/dialog_pliku.h"
#include "widgets/progress.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace
{

// Types a key: one character as typed text, anything longer as a key
// sequence ("Ctrl+End", "PgDown").
void Nacisnij(QWidget *cel, const QString &klawisz)
{
    // A single character goes through the char overload of QTest::keyClick, so its case survives
    // and "N" and "n" stay different keys. Any longer text is parsed by QKeySequence, which reads
    // names such as "Ctrl+PgDown" or "Esc".
    if (klawisz.size() == 1) {
        QTest::keyClick(cel, klawisz.at(0).toLatin1());
        return;
    }
    // Only the first chord of the parsed sequence is used. Its key and modifiers are sent apart,
    // as QTest::keyClick expects them.
    const QKeyCombination k = QKeySequence(klawisz)[0];
    QTest::keyClick(cel, k.key(), k.keyboardModifiers());
}

// Keys go out in list order, each one a full press and release, so rows such as {"E", "n"} check
// the state that the earlier keys leave behind.
void NacisnijWszystkie(QWidget *cel, const QStringList &klawisze)
{
    for (const QString &k : klawisze)
        Nacisnij(cel, k);
}

} // namespace

// Every test shares the report project, its 200-row table and the stream made from them in
// initTestCase. Each preview is built on that one stream, so the page count and contents are the
// same in all tests.
class TestPodgladWydruku : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    // Collects the messages the print code shows, with a title and a text. init empties it, so
    // each test counts only its own messages.
    std::unique_ptr<TRejestrOkienek> m_okienka;
    TProjektRaportow m_projekt;
    // 200 rows; with the "ListaUczniow" report they make the five pages asserted at the end of
    // initTestCase.
    TTabelaDanych m_dane = ListaUczniow(200);
    TStrumienStron m_strumien; // five pages

    // Builds a preview of the shared stream at a fixed 800x600, so the fitting and scrolling
    // results come from the same geometry every time. The window must be active for its shortcuts
    // to fire. A window that never becomes active only gives a warning, and the test goes on.
    std::unique_ptr<TPodgladWydruku> Podglad()
    {
        auto p = std::make_unique<TPodgladWydruku>(nullptr, m_strumien);
        p->resize(800, 600);
        p->show();
        if (!QTest::qWaitForWindowActive(p.get()))
            qWarning("okno podglądu nieaktywne");
        // Focus starts on the scroll area, because the key tests type into whatever widget has
        // focus.
        p->Przewijanie()->setFocus();
        return p;
    }

private slots:
    void initTestCase()
    {
        // The Polish locale makes the zoom box show a decimal comma ("100,0", "150,5"), which
        // several comparisons depend on.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        m_okienka = std::make_unique<TRejestrOkienek>();
        // The printer check answers "none", so by default the print action is off and the set-up
        // window falls back to the preview. drukujZPodgladu turns it on only for a moment.
        UstawSprawdzanieDrukarek([] { return false; });
        QVERIFY(m_projekt.Otworz(PlikProby()));
        // The report reads its rows through the connection named "RvUczniowie", so the table must
        // be attached before the stream is generated.
        m_projekt.UstawPolaczenie(QStringLiteral("RvUczniowie"), &m_dane);
        m_projekt.UstawParametr(QStringLiteral("Tytuł listy"), QStringLiteral("Lista klasy 5a"));
        QVERIFY(GenerujStrumien(ZadanieRaportu(m_projekt, QStringLiteral("ListaUczniow")), m_strumien).Ok);
        QCOMPARE(m_strumien.LiczbaStron(), 5);
    }

    // Runs before every test. It drops the recorded messages and removes any file-dialog answerer
    // left by an earlier test, so a later save or open cannot pick up an old path.
    void init()
    {
        m_okienka->okienka.clear();
        UstawDialogPliku(nullptr);
    }

    // From page 2 at 100 percent: what the keys and shortcuts give.
    void klawisze_data()
    {
        QTest::addColumn<QStringList>("klawisze");
        QTest::addColumn<int>("strona");
        QTest::addColumn<double>("powiekszenie");
        QTest::addColumn<bool>("otwarte");
        // otwarte defaults to true; only the rows for the closing keys pass false.
        auto wiersz = [](const char *nazwa, QStringList k, int strona, double pow, bool otwarte = true) {
            QTest::newRow(nazwa) << k << strona << pow << otwarte;
        };
        wiersz("n następna", {"n"}, 3, 100);
        wiersz("N następna", {"N"}, 3, 100);
        wiersz("p poprzednia", {"p"}, 1, 100);
        // Two "P" presses on page 1 keep it at 1; going back never drops below the first page.
        wiersz("P na pierwszej zostaje", {"P", "P"}, 1, 100);
        wiersz("b pierwsza", {"b"}, 1, 100);
        wiersz("e ostatnia", {"e"}, 5, 100);
        // "E" jumps to page 5, and the "n" after it stays on 5, since there is no later page.
        wiersz("E i n zostaje", {"E", "n"}, 5, 100);
        wiersz("+ powiększa o 25", {"+"}, 2, 125);
        wiersz("- pomniejsza o 25", {"-"}, 2, 75);
        // 100 becomes 125, then 150, then 125 again.
        wiersz("++- ", {"+", "+", "-"}, 2, 125);
        // From 100 the steps go 75, 50, 25, and then 10 rather than 0; the fifth press stays at
        // 10.
        wiersz("najmniej 10", {"-", "-", "-", "-", "-"}, 2, 10);
        wiersz("Ctrl+End", {"Ctrl+End"}, 5, 100);
        wiersz("Ctrl+Home", {"Ctrl+Home"}, 1, 100);
        wiersz("Ctrl+PgDown", {"Ctrl+PgDown"}, 3, 100);
        wiersz("Ctrl+PgUp", {"Ctrl+PgUp"}, 1, 100);
        // A digit and a space do nothing, just like the unbound letters.
        wiersz("inne litery nic", {"q", "X", "z", "1", " "}, 2, 100);
        // The window closes without touching page or zoom, so those still read 2 and 100
        // afterwards.
        wiersz("x zamyka", {"x"}, 2, 100, false);
        wiersz("Esc zamyka", {"Esc"}, 2, 100, false);
    }
    void klawisze()
    {
        QFETCH(QStringList, klawisze);
        QFETCH(int, strona);
        QFETCH(double, powiekszenie);
        QFETCH(bool, otwarte);
        auto p = Podglad();
        p->PokazStrone(2);
        // Sent to the focus widget, which Podglad set to the scroll area, so the keys arrive where
        // a user's typing would.
        NacisnijWszystkie(QApplication::focusWidget(), klawisze);
        QCOMPARE(p->Strona(), strona);
        QCOMPARE(p->Powiekszenie(), powiekszenie);
        QCOMPARE(p->isVisible(), otwarte);
        if (otwarte) {
            // After a navigation key the boxes are ready to be typed over.
            QCOMPARE(p->PoleStrony()->text(), QString::number(strona));
            // The page number is selected as well as shown, so the next digits replace it.
            QCOMPARE(p->PoleStrony()->selectedText(), QString::number(strona));
            // The expected text uses the default locale, which is Polish: 125 becomes "125,0".
            QCOMPARE(p->PolePowiekszenia()->text(), QLocale().toString(powiekszenie, 'f', 1));
        }
    }

    // Fitting: the whole page, or its width, fills the window.
    void dopasowanie()
    {
        auto p = Podglad();
        QScrollArea *s = p->Przewijanie();
        // "f" fits the whole page into the 800x600 window. That needs less than 100 percent, and
        // it leaves both scroll bars with a maximum of 0.
        Nacisnij(s, QStringLiteral("f"));
        QVERIFY(p->Powiekszenie() < 100);
        QCOMPARE(s->verticalScrollBar()->maximum(), 0);
        QCOMPARE(s->horizontalScrollBar()->maximum(), 0);
        const double strona = p->Powiekszenie();
        // Fitting the width gives a larger zoom than fitting the page. No sideways scrolling is
        // left, but the page is now taller than the view.
        Nacisnij(s, QStringLiteral("Ctrl+W"));
        QVERIFY(p->Powiekszenie() > strona);
        QCOMPARE(s->horizontalScrollBar()->maximum(), 0);
        QVERIFY(s->verticalScrollBar()->maximum() > 0);
        // The page widget fills the viewport's width to within 30 pixels.
        QVERIFY(s->widget()->width() > s->viewport()->width() - 30);
        // Ctrl+F returns exactly the zoom that "f" gave.
        Nacisnij(s, QStringLiteral("Ctrl+F"));
        QCOMPARE(p->Powiekszenie(), strona);
    }

    // Page Down and Up scroll a screen and cross to the neighbouring page at
    // the ends; Down and Up by a step; Home and End within the page; on the
    // last page Page Down stops at its bottom.
    void przewijanie()
    {
        auto p = Podglad();
        QScrollBar *pion = p->Przewijanie()->verticalScrollBar();
        QWidget *cel = p->Przewijanie();
        // At 100 percent the page is taller than one screen. Page Down can therefore move within
        // page 1 before it crosses to page 2.
        QVERIFY(pion->maximum() > pion->pageStep());
        // At the top of page 1, Page Down moves one pageStep and stays on the page.
        Nacisnij(cel, QStringLiteral("PgDown"));
        QCOMPARE(p->Strona(), 1);
        QCOMPARE(pion->value(), pion->pageStep());
        Nacisnij(cel, QStringLiteral("End"));
        QCOMPARE(pion->value(), pion->maximum());
        // Already at the bottom, Page Down goes on to page 2 and starts at its top.
        Nacisnij(cel, QStringLiteral("PgDown"));
        QCOMPARE(p->Strona(), 2);
        QCOMPARE(pion->value(), 0);
        // At the top of page 2, Page Up returns to page 1 and lands at its bottom, not its top.
        Nacisnij(cel, QStringLiteral("PgUp"));
        QCOMPARE(p->Strona(), 1);
        QCOMPARE(pion->value(), pion->maximum());
        Nacisnij(cel, QStringLiteral("Home"));
        QCOMPARE(pion->value(), 0);
        QCOMPARE(p->Strona(), 1);
        Nacisnij(cel, QStringLiteral("Down"));
        QCOMPARE(pion->value(), pion->singleStep());
        // Ctrl+Up scrolls back by one step, from singleStep to 0.
        Nacisnij(cel, QStringLiteral("Ctrl+Up"));
        QCOMPARE(pion->value(), 0);
        // Up at the top of the first page has no page to cross to, so it stays on page 1.
        Nacisnij(cel, QStringLiteral("Up"));
        QCOMPARE(p->Strona(), 1);

        Nacisnij(cel, QStringLiteral("End"));
        // Single steps cross pages too. Down at the bottom of page 1 opens page 2 at 0, and Up at
        // its top returns to page 1's maximum.
        Nacisnij(cel, QStringLiteral("Down"));
        QCOMPARE(p->Strona(), 2);
        QCOMPARE(pion->value(), 0);
        Nacisnij(cel, QStringLiteral("Up"));
        QCOMPARE(p->Strona(), 1);
        QCOMPARE(pion->value(), pion->maximum());

        p->PokazStrone(5);
        // Twenty presses are far more than the last page needs. The page stays 5, and the bar
        // stops at its maximum.
        for (int i = 0; i < 20; ++i)
            Nacisnij(cel, QStringLiteral("PgDown"));
        QCOMPARE(p->Strona(), 5);
        QCOMPARE(pion->value(), pion->maximum());

        // Sideways: a step with Ctrl, a screen width with Ctrl+Shift.
        p->UstawPowiekszenie(300);
        QScrollBar *poziom = p->Przewijanie()->horizontalScrollBar();
        // Starting from 0 makes the expected positions plain sums of singleStep and pageStep.
        poziom->setValue(0);
        Nacisnij(cel, QStringLiteral("Ctrl+Right"));
        QCOMPARE(poziom->value(), poziom->singleStep());
        Nacisnij(cel, QStringLiteral("Ctrl+Shift+Right"));
        QCOMPARE(poziom->value(), poziom->singleStep() + poziom->pageStep());
        // Ctrl+Left takes one step back: singleStep + pageStep - singleStep = pageStep.
        Nacisnij(cel, QStringLiteral("Ctrl+Left"));
        QCOMPARE(poziom->value(), poziom->pageStep());
    }

    // The page box: a whole number shows its page (within the pages), "."
    // and letters do not get in; first/previous and next/last follow the page.
    void poleStrony()
    {
        auto p = Podglad();
        QLineEdit *pole = p->PoleStrony();
        pole->setFocus();
        pole->selectAll();
        // Of "4.a" only "4" gets in. Typing alone does not change the page, which is still 1.
        QTest::keyClicks(pole, QStringLiteral("4.a"));
        QCOMPARE(pole->text(), QStringLiteral("4"));
        QCOMPARE(p->Strona(), 1);
        QTest::keyClick(pole, Qt::Key_Return);
        QCOMPARE(p->Strona(), 4);
        pole->selectAll();
        // Page 99 is past the end, so Enter shows page 5, the last one.
        QTest::keyClicks(pole, QStringLiteral("99"));
        QTest::keyClick(pole, Qt::Key_Enter);
        QCOMPARE(p->Strona(), 5);
        // On the last page, "next" and "last" are disabled and "first" stays enabled.
        QVERIFY(!p->Akcja(QStringLiteral("Nastepna"))->isEnabled());
        QVERIFY(!p->Akcja(QStringLiteral("Ostatnia"))->isEnabled());
        QVERIFY(p->Akcja(QStringLiteral("Pierwsza"))->isEnabled());
        pole->selectAll();
        QTest::keyClick(pole, Qt::Key_Backspace);
        // Leaving an empty box keeps page 5 and puts its number back in the box.
        p->Przewijanie()->setFocus(); // leaving the box with nothing in it
        QCOMPARE(p->Strona(), 5);
        QCOMPARE(pole->text(), QStringLiteral("5"));
        // The page count label includes its spaces, as " z 5 ".
        QCOMPARE(p->LiczbaStronTekst(), QStringLiteral(" z 5 "));
        p->PokazStrone(1);
        // On page 1, "first" and "previous" are disabled and "next" is enabled.
        QVERIFY(!p->Akcja(QStringLiteral("Pierwsza"))->isEnabled());
        QVERIFY(!p->Akcja(QStringLiteral("Poprzednia"))->isEnabled());
        QVERIFY(p->Akcja(QStringLiteral("Nastepna"))->isEnabled());
    }

    // The zoom box: one decimal, applied on Enter; a second decimal digit is
    // refused unless the text is selected; not a number leaves the zoom.
    void polePowiekszenia()
    {
        auto p = Podglad();
        QLineEdit *pole = p->PolePowiekszenia();
        pole->setFocus();
        pole->selectAll();
        // The typed "." shows up as the locale's ",", and the second decimal "5" is refused,
        // leaving "150,5".
        QTest::keyClicks(pole, QStringLiteral("150.55"));
        QCOMPARE(pole->text(), QStringLiteral("150,5"));
        QTest::keyClick(pole, Qt::Key_Return);
        // Return applies the zoom, and the box then shows it in the same one-decimal form.
        QCOMPARE(p->Powiekszenie(), 150.5);
        QCOMPARE(pole->text(), QStringLiteral("150,5"));
        pole->selectAll();
        // Typing "80" over the selection gives a zoom of exactly 80.
        QTest::keyClicks(pole, QStringLiteral("80"));
        QTest::keyClick(pole, Qt::Key_Return);
        QCOMPARE(p->Powiekszenie(), 80.0);
        pole->selectAll();
        // Return on an empty box keeps zoom 80 and writes "80,0" back into the box.
        QTest::keyClick(pole, Qt::Key_Backspace);
        QTest::keyClick(pole, Qt::Key_Return);
        QCOMPARE(p->Powiekszenie(), 80.0);
        QCOMPARE(pole->text(), QStringLiteral("80,0"));
    }

    // Ctrl+G asks for a page: a whole number of 0 or more is shown (within
    // the pages), anything else leaves the page.
    void pokazStrone_data()
    {
        QTest::addColumn<QString>("odpowiedz");
        QTest::addColumn<int>("strona");
        QTest::newRow("trzy") << "3" << 3;
        // "0" is accepted as a number and kept within the pages, so page 1 is shown.
        QTest::newRow("zero") << "0" << 1;
        // 12 is past the last page, so page 5 is shown.
        QTest::newRow("za duża") << "12" << 5;
        // A negative number and text are both refused, and the page stays 2.
        QTest::newRow("ujemna") << "-2" << 2;
        QTest::newRow("tekst") << "abc" << 2;
    }
    void pokazStrone()
    {
        QFETCH(QString, odpowiedz);
        QFETCH(int, strona);
        auto p = Podglad();
        p->PokazStrone(2);
        QString tytul, etykieta, poczatkowy;
        // The callback gets the next window that opens, here the page question. It records the
        // title, label and starting text, then answers and accepts. The values are checked once
        // the keypress has been handled.
        PrzyNastepnymOknie([&](QWidget *okno) {
            auto *pytanie = qobject_cast<QInputDialog *>(okno);
            QVERIFY(pytanie);
            tytul = pytanie->windowTitle();
            etykieta = pytanie->labelText();
            poczatkowy = pytanie->textValue();
            // The answer is set as text, so "abc" and "-2" reach the preview's own checks
            // unchanged.
            pytanie->setTextValue(odpowiedz);
            pytanie->accept();
        });
        Nacisnij(p->Przewijanie(), QStringLiteral("Ctrl+G"));
        QCOMPARE(tytul, QStringLiteral("Pokaż stronę"));
        QCOMPARE(etykieta, QStringLiteral("Numer strony:"));
        // The question starts from the current page, 2.
        QCOMPARE(poczatkowy, QStringLiteral("2"));
        QCOMPARE(p->Strona(), strona);
    }

    // Saved from the preview and opened again, page for page; a damaged file
    // is refused with the message and the preview keeps what it showed.
    void zapiszIOtworz()
    {
        auto p = Podglad();
        const QString twd = m_srodowisko->sciezka(QStringLiteral("z_podgladu"));
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("z_podgladu.pdf"));
        QStringList pytania;
        // Answers every file question and records its title. The first save gets a name with no
        // extension, the second gets the .pdf name, and the open question gets the .twd file made
        // by the first save.
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &z) {
            pytania.append(z.Tytul);
            return z.Zapis ? (pytania.size() == 1 ? twd : pdf) : twd + QStringLiteral(".twd");
        });
        Nacisnij(p->Przewijanie(), QStringLiteral("Ctrl+S"));
        p->Akcja(QStringLiteral("ZapiszJako"))->trigger();
        // The first save's name had no extension, and the file appears with ".twd" added.
        QVERIFY(QFile::exists(twd + QStringLiteral(".twd")));
        // The second save answers with a .pdf name, and that file appears as well.
        QVERIFY(QFile::exists(pdf));

        // A preview without a stream shows page 0, and both saving and printing are disabled.
        TPodgladWydruku pusty(nullptr);
        QCOMPARE(pusty.Strona(), 0);
        QVERIFY(!pusty.Akcja(QStringLiteral("ZapiszJako"))->isEnabled());
        QVERIFY(!pusty.Akcja(QStringLiteral("Drukuj"))->isEnabled());
        pusty.show();
        // The empty preview must be active before its Ctrl+O shortcut reaches it.
        pusty.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pusty));
        Nacisnij(&pusty, QStringLiteral("Ctrl+O"));
        // The three answers came in this order: Ctrl+S, "save as", then Ctrl+O.
        QCOMPARE(pytania, (QStringList{"Zapisz plik wydruku", "Zapisz plik wydruku", "Otwórz plik wydruku"}));
        // The title shows only the file name, not the full path.
        QCOMPARE(pusty.windowTitle(), QStringLiteral("Podgląd wydruku - z_podgladu.twd"));
        QCOMPARE(pusty.Strumien().LiczbaStron(), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY(pusty.Strumien().Strony[i] == m_strumien.Strony[i]);

        const QString zly = m_srodowisko->sciezka(QStringLiteral("zly.twd"));
        QFile f(zly);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first 500 bytes of the stream's bytes form a cut-short file.
        f.write(m_strumien.DoBajtow().left(500));
        f.close();
        // Opening the cut-short file fails with exactly one message, which names the file. The
        // preview keeps its title and its five pages.
        QVERIFY(!pusty.OtworzPlik(zly));
        QCOMPARE(m_okienka->okienka.size(), 1);
        QCOMPARE(m_okienka->okienka.first().tytul, QStringLiteral("Błąd otwarcia pliku"));
        QCOMPARE(m_okienka->okienka.first().tekst,
                 QStringLiteral("Plik wydruku „zly.twd” jest uszkodzony i nie może zostać otwarty."));
        QCOMPARE(pusty.windowTitle(), QStringLiteral("Podgląd wydruku - z_podgladu.twd"));
        QCOMPARE(pusty.Strumien().LiczbaStron(), 5);
    }

    // Without a printer the preview's print button is off and says what
    // works instead. With one, printing from the preview opens the set-up
    // window in its preview mode: the printer only, the pages 1 to the last
    // (the printer pretended here is not one the set-up window can use, so
    // nothing can be confirmed).
    void drukujZPodgladu()
    {
        {
            // The inner scope destroys this preview before the next one is made with printers
            // reported.
            auto p = Podglad();
            QAction *drukuj = p->Akcja(QStringLiteral("Drukuj"));
            QVERIFY(!drukuj->isEnabled());
            // QVERIFY2 prints the whole tooltip if it lacks the no-printer note or the mention of
            // PDF.
            QVERIFY2(drukuj->toolTip().startsWith(QStringLiteral("Brak zainstalowanych drukarek.")) &&
                         drukuj->toolTip().contains(QStringLiteral("PDF")),
                     qPrintable(drukuj->toolTip()));
            // With the action disabled, Ctrl+P opens no modal window.
            Nacisnij(p->Przewijanie(), QStringLiteral("Ctrl+P"));
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
        // The printer check answers true only while this preview is built. The action stays
        // enabled after the check answers false again, which shows that its state is decided at
        // construction.
        UstawSprawdzanieDrukarek([] { return true; });
        auto p = Podglad();
        UstawSprawdzanieDrukarek([] { return false; });
        QVERIFY(p->Akcja(QStringLiteral("Drukuj"))->isEnabled());
        bool sprawdzone = false;
        PrzyNastepnymOknie([&](QWidget *okno) {
            auto *opcje = qobject_cast<TOknoOpcjiWydruku *>(okno);
            QVERIFY(opcje);
            QVERIFY(opcje->Zakres()->isVisible());
            // The range box offers every page, "1-5", and the note that replaces it is hidden.
            QCOMPARE(opcje->Zakres()->text(), QStringLiteral("1-5"));
            QVERIFY(!opcje->UwagaZakresu()->isVisible());
            // In this mode the preview and file choices are disabled, the printer is chosen, and
            // neither the settings nor OK can be used.
            QVERIFY(!opcje->Podglad()->isEnabled());
            QVERIFY(!opcje->Plik()->isEnabled());
            QVERIFY(opcje->Drukarka()->isChecked());
            QVERIFY(!opcje->UstawieniaDruku()->isEnabled());
            QVERIFY(!opcje->Ok()->isEnabled());
            sprawdzone = true;
            opcje->reject();
        });
        Nacisnij(p->Przewijanie(), QStringLiteral("Ctrl+P"));
        QVERIFY(sprawdzone);
        // Rejecting the set-up window produces no message.
        QVERIFY(m_okienka->okienka.isEmpty());
    }

    // The set-up window without a printer: the note instead of a printer, the
    // preview and the file left; the file controls only for the file, "OK"
    // only with a name; the name gets the format's extension.
    void opcjeBezDrukarki()
    {
        // Default options with no printer: the window opens with the preview chosen and OK
        // available.
        TOknoOpcjiWydruku okno(nullptr, TOpcjeSystemuWydruku{});
        okno.show();
        QCOMPARE(okno.windowTitle(), QStringLiteral("Opcje wydruku"));
        QCOMPARE(okno.OpisDrukarki()->text(), QStringLiteral("Brak zainstalowanych drukarek."));
        QVERIFY(okno.OpisDrukarki()->isVisible());
        QVERIFY(!okno.Drukarka()->isEnabled());
        QVERIFY(okno.Podglad()->isChecked());
        QVERIFY(okno.Plik()->isEnabled());
        QVERIFY(!okno.Zakres()->isVisible());
        QVERIFY(okno.UwagaZakresu()->isVisible());
        QVERIFY(okno.Ok()->isEnabled());
        // While the preview is chosen, the file and printer controls are all disabled.
        for (QWidget *w : QList<QWidget *>{okno.NazwaPliku(), okno.WybierzPlik(), okno.Format(), okno.Kopie(),
                                           okno.Zestaw(), okno.Dupleks(), okno.UstawieniaDruku()})
            QVERIFY(!w->isEnabled());
        QCOMPARE(okno.Format()->count(), 2);
        QCOMPARE(okno.Format()->itemText(1), QStringLiteral("Dokument PDF (PDF)"));

        // A real mouse click near the left edge, at half height, selects the file choice.
        QTest::mouseClick(okno.Plik(), Qt::LeftButton, {}, QPoint(5, okno.Plik()->height() / 2));
        QVERIFY(okno.Plik()->isChecked());
        QVERIFY(okno.WybierzPlik()->isEnabled());
        QVERIFY(okno.Format()->isEnabled());
        // The file choice has no name yet, so OK is off.
        QVERIFY(!okno.Ok()->isEnabled());

        QString filtr;
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &z) {
            filtr = z.Filtr;
            return m_srodowisko->sciezka(QStringLiteral("lista.pdf"));
        });
        QTest::mouseClick(okno.WybierzPlik(), Qt::LeftButton);
        // The filter lists both formats in index order, TWD then PDF.
        QCOMPARE(filtr, QStringLiteral("Wydruk programu Tessora (TWD) (*.twd);;Dokument PDF (PDF) (*.pdf)"));
        // Choosing a ".pdf" name switches the format box to PDF.
        QCOMPARE(okno.Format()->currentIndex(), int(FormatPdf));
        QVERIFY(okno.Ok()->isEnabled());
        QTest::mouseClick(okno.Ok(), Qt::LeftButton);
        // After OK, the choice records the file destination, the chosen path and the PDF format.
        QCOMPARE(okno.result(), int(QDialog::Accepted));
        QCOMPARE(okno.Wybor().Przeznaczenie, TPrzeznaczenie::Plik);
        QCOMPARE(okno.Wybor().Plik, m_srodowisko->sciezka(QStringLiteral("lista.pdf")));
        QCOMPARE(okno.Wybor().Format, int(FormatPdf));

        TOknoOpcjiWydruku drugie(nullptr, TOpcjeSystemuWydruku{});
        // The second window is set up by code, without clicks. Its format is set to TWD before the
        // name is chosen.
        drugie.Plik()->setChecked(true);
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &z) {
            filtr = z.Filtr;
            return m_srodowisko->sciezka(QStringLiteral("lista"));
        });
        drugie.Format()->setCurrentIndex(FormatWydruku);
        QTest::mouseClick(drugie.WybierzPlik(), Qt::LeftButton);
        QVERIFY(filtr.startsWith(QStringLiteral("Wydruk programu Tessora (TWD)")));
        drugie.accept();
        // The name "lista" has no extension; accepting adds the format's ".twd".
        QCOMPARE(drugie.Wybor().Plik, m_srodowisko->sciezka(QStringLiteral("lista.twd")));
    }

    // What the print system allows decides what can be chosen and what is
    // checked first.
    void opcjeDozwolone_data()
    {
        QTest::addColumn<bool>("podglad");
        QTest::addColumn<bool>("plik");
        QTest::addColumn<int>("domyslne");
        // zaznaczone indexes {preview, printer, file} in the order the test lists the buttons.
        QTest::addColumn<int>("zaznaczone"); // -1: none
        QTest::addColumn<bool>("ok");
        QTest::newRow("domyślne podgląd") << true << true << int(TPrzeznaczenie::Podglad) << 0 << true;
        // With the file as the default, the file is checked, but OK stays off until a name is
        // chosen.
        QTest::newRow("domyślny plik") << true << true << int(TPrzeznaczenie::Plik) << 2 << false;
        // The printer is the default, but the printer check answers false, so the preview is
        // checked instead.
        QTest::newRow("drukarka, której nie ma")
            << true << true << int(TPrzeznaczenie::Drukarka) << 0 << true;
        // Only the file is allowed, so it is checked even though the default is the preview.
        QTest::newRow("tylko plik") << false << true << int(TPrzeznaczenie::Podglad) << 2 << false;
        // With nothing allowed, no button is checked and OK is off.
        QTest::newRow("nic") << false << false << int(TPrzeznaczenie::Podglad) << -1 << false;
    }
    void opcjeDozwolone()
    {
        QFETCH(bool, podglad);
        QFETCH(bool, plik);
        QFETCH(int, domyslne);
        QFETCH(int, zaznaczone);
        QFETCH(bool, ok);
        TOpcjeSystemuWydruku o;
        o.Podglad = podglad;
        o.Plik = plik;
        o.Domyslne = TPrzeznaczenie(domyslne);
        TOknoOpcjiWydruku okno(nullptr, o);
        QCOMPARE(okno.Podglad()->isEnabled(), podglad);
        QCOMPARE(okno.Plik()->isEnabled(), plik);
        const QList<QRadioButton *> przyciski{okno.Podglad(), okno.Drukarka(), okno.Plik()};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(przyciski[i]->isChecked(), i == zaznaczone);
        QCOMPARE(okno.Ok()->isEnabled(), ok);
    }

    // A whole job through the windows: set-up (file, PDF), status, file.
    void zadanieDoPliku()
    {
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("zadanie.pdf"));
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &) { return pdf; });
        // The set-up window is answered by code: file destination, the name from the file answerer
        // (whose .pdf extension selects PDF), then OK.
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *opcje = qobject_cast<TOknoOpcjiWydruku *>(okno);
            QVERIFY(opcje);
            opcje->Plik()->setChecked(true);
            opcje->WybierzPlik()->click();
            opcje->Ok()->click();
        });
        QStringList statusy;
        // The job function runs the report through the generator. Right after it, the test lists
        // every visible status window with its title and label.
        const bool ok = DrukujRaporty(nullptr, [&](TGenerator &g) {
            const bool w = g.Wykonaj(m_projekt, QStringLiteral("ListaUczniow"));
            for (QWidget *okno : QApplication::topLevelWidgets())
                if (auto *s = qobject_cast<TProgressForm *>(okno); s && s->isVisible())
                    statusy << s->windowTitle() << s->Etykieta()->text();
            return w;
        });
        QVERIFY(ok);
        QVERIFY(QFile::exists(pdf));
        // Exactly one status window is visible at that point, titled "Drukowanie" and still
        // showing the last page.
        QCOMPARE(statusy, (QStringList{"Drukowanie", "Generowanie strony 5"}));
        QVERIFY(m_okienka->okienka.isEmpty());
    }

    // "Anuluj" in the status window stops the job: no file under the name.
    void anulujWStatusie_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("PDF") << int(FormatPdf);
        QTest::newRow("plik wydruku") << int(FormatWydruku);
    }
    void anulujWStatusie()
    {
        QFETCH(int, format);
        // The name has no extension; NazwaPlikuWydruku later builds the full name for the row's
        // format.
        const QString plik = m_srodowisko->sciezka(QStringLiteral("anulowany"));
        UstawDialogPliku([&](QWidget *, const TZapytanieOPlik &) { return plik; });
        // format is captured by value for the callback, which runs when the set-up window opens.
        PrzyNastepnymOknie([format](QWidget *okno) {
            auto *opcje = qobject_cast<TOknoOpcjiWydruku *>(okno);
            QVERIFY(opcje);
            opcje->Plik()->setChecked(true);
            opcje->Format()->setCurrentIndex(format);
            opcje->WybierzPlik()->click();
            opcje->Ok()->click();
        });
        // A zero-interval timer fires whenever the event loop is free while DrukujRaporty runs.
        // When the status window reports page 3, it clicks "Anuluj".
        QTimer obserwator;
        int strona = 0;
        connect(&obserwator, &QTimer::timeout, this, [&] {
            for (QWidget *okno : QApplication::topLevelWidgets())
                if (auto *s = qobject_cast<TProgressForm *>(okno);
                    s && s->isVisible() && s->Etykieta()->text() == u"Generowanie strony 3") {
                    strona = 3;
                    s->Anuluj()->click();
                }
        });
        obserwator.start(0);
        const bool ok = DrukujRaporty(nullptr, ZadanieRaportu(m_projekt, QStringLiteral("ListaUczniow")));
        // The timer is stopped so it cannot fire in later tests.
        obserwator.stop();
        QVERIFY(!ok);
        // strona is 3 only if the cancel click happened, so the job's failure is tied to that
        // click.
        QCOMPARE(strona, 3);
        // No file with the format's extension is left.
        QVERIFY(!QFile::exists(NazwaPlikuWydruku(plik, format)));
        QVERIFY(m_okienka->okienka.isEmpty());
    }

    // To the preview: the job's pages shown, the job open until it closes;
    // while the pages are made only the status window takes input.
    void zadanieDoPodgladu()
    {
        int strony = 0;
        bool modalne = false;
        QTimer obserwator;
        // Every 10 ms the timer looks for a visible preview, records its page count and modality,
        // and then closes it with 'x' so the job can finish.
        connect(&obserwator, &QTimer::timeout, this, [&] {
            for (QWidget *okno : QApplication::topLevelWidgets())
                if (auto *podglad = qobject_cast<TPodgladWydruku *>(okno); podglad && podglad->isVisible()) {
                    strony = podglad->Strumien().LiczbaStron();
                    modalne = podglad->isModal();
                    QTest::keyClick(podglad, 'x');
                }
        });
        PrzyNastepnymOknie([&](QWidget *okno) {
            auto *opcje = qobject_cast<TOknoOpcjiWydruku *>(okno);
            QVERIFY(opcje);
            QVERIFY(opcje->Podglad()->isChecked());
            // The timer starts just before OK, once the set-up window has shown the preview as
            // chosen.
            obserwator.start(10);
            opcje->Ok()->click();
        });
        QStringList modalneWTrakcie;
        // Inside the job the active modal window is read before any pages are made. The only one
        // is the status window "Drukowanie".
        QVERIFY(DrukujRaporty(nullptr, [&](TGenerator &g) {
            if (QWidget *m = QApplication::activeModalWidget())
                modalneWTrakcie << m->metaObject()->className() << m->windowTitle();
            return g.Wykonaj(m_projekt, QStringLiteral("ListaUczniow"));
        }));
        obserwator.stop();
        QCOMPARE(strony, 5);
        // The preview was modal, so DrukujRaporty returned only after 'x' closed it.
        QVERIFY(modalne);
        QCOMPARE(modalneWTrakcie, (QStringList{"TProgressForm", "Drukowanie"}));
    }

    // A job that fails tells why and goes nowhere; cancelling the set-up
    // window runs nothing.
    void zadanieNieudane()
    {
        bool uruchomione = false;
        // The set-up window is cancelled, so the job function never runs and DrukujRaporty reports
        // failure.
        PrzyNastepnymOknie([](QWidget *okno) { static_cast<QDialog *>(okno)->reject(); });
        QVERIFY(!DrukujRaporty(nullptr, [&](TGenerator &) {
            uruchomione = true;
            return true;
        }));
        QVERIFY(!uruchomione);

        // Accepting the defaults sends the job to the preview. The project has no report
        // "Nieznany", so there is one "Błąd wydruku" message naming it.
        PrzyNastepnymOknie([](QWidget *okno) { static_cast<QDialog *>(okno)->accept(); });
        QVERIFY(!DrukujRaporty(nullptr, ZadanieRaportu(m_projekt, QStringLiteral("Nieznany"))));
        QCOMPARE(m_okienka->okienka.size(), 1);
        QCOMPARE(m_okienka->okienka.first().tytul, QStringLiteral("Błąd wydruku"));
        QCOMPARE(m_okienka->okienka.first().tekst,
                 QStringLiteral("Projekt raportów nie zawiera raportu „Nieznany”."));
    }
};

// Builds main for the test class; the moc include supplies the meta-object code for the Q_OBJECT
// class defined in this .cpp.
QTEST_MAIN(TestPodgladWydruku)
#include "test_podglad_wydruku.moc"
