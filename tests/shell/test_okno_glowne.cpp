// The main window driven offscreen on the sample class: opening, choosing
// student, kind, class and distinction, the save question, saving with a
// backup, the recent files, the command line, the placement, the template set
// of a class file, mail.

#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "platform/szyfrowanie.h"
#include "platform/zapis_pliku.h"
#include "shell/dialog_hasla.h"
#include "shell/main.h"
#include "shell/pliki_okna.h"
#include "shell/poczta.h"
#include "shell/splash.h"
#include "srodowisko_testowe.h"
#include "view/druk_widok.h"
#include "widgets/dialog_pliku.h"
#include "zestaw_pieciu_klas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <deque>

namespace
{

// One message box the window tried to show, as the hook records it: its text, its title (empty
// when the program passed none) and the flags word. Tests read these back to check what the
// teacher would have seen and which buttons were offered.
struct TOkienko {
    QString tekst;
    QString tytul;
    unsigned flagi = 0;
};

} // namespace

// Each slot builds its own TMainForm over a fresh test environment. The message boxes, file
// dialogs and mail launches the window would show are answered from the queued members below, so
// nothing waits for a user.
class TestOknoGlowne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void otwarciePrzykladu();
    // QtTest runs wyborRodzajuIKlasy once for each row added here.
    void wyborRodzajuIKlasy_data();
    void wyborRodzajuIKlasy();
    void wyroznienieZmieniaObrazIKolejnosc();
    void pytanieOZapis_data();
    void pytanieOZapis();
    void nieIAnulowaneOtwarcie();
    void zapisZKopiaZapasowa();
    void zapisTylkoDoOdczytu();
    void nowaGrupaBezNazwyPytaONazwe();
    void zapisyZaszyfrowane();
    void ostatniePliki();
    void argumentyWiersza_data();
    void argumentyWiersza();
    void polozeniePoZamknieciuZmaksymalizowanego();
    void sortowaniePoNumerach();
    void zoom();
    void nieznanyZestaw();
    void brakObrazuZgloszonyRaz();
    void pustyZestawUzupelniony();
    void tylkoKlasaV();
    void zestawPieciuKlas();
    void menuKontekstowe();
    void usuwanieUcznia();
    void poczta();
    void splash();

private:
    // Builds a window with the given command-line arguments (file paths), not maximised and sized
    // 1100×800, so every test starts from the same geometry whatever placement the settings hold.
    std::unique_ptr<TMainForm> NoweOkno(const QStringList &argumenty = {});
    QString KopiaPrzykladu(const QString &nazwa = QStringLiteral("klasa.gpa"));
    QString KopiaFikstury(const QString &fikstura);
    static QByteArray Zawartosc(const QString &sciezka);

    // Recreated in init, so each test gets its own directory and configuration. It is reset first,
    // so the old environment is gone before the new one is made.
    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    // Answers for message boxes, taken front first. Cleanup fails the test if any are left, so a
    // test must queue exactly the questions it expects to be asked.
    std::deque<int> m_odpowiedzi;
    // Paths the file dialog returns, taken front first. When the queue is empty the hook returns
    // an empty string, which the window treats as a cancelled dialog.
    std::deque<QString> m_pliki;
    // Every message box shown since the last clear, in order. Tests clear it before the step they
    // check.
    QList<TOkienko> m_okienka;
    // Every file-dialog request, in order, so tests can check its title, filter, proposed name and
    // whether it was a save.
    QList<TZapytanieOPlik> m_zapytania;
    // One entry per mail launch: the program first, then its arguments.
    QList<QStringList> m_poczta;
};

// Runs once for the whole class. It sets the Polish locale and installs the three hooks that route
// message boxes, file dialogs and mail through the queues. The hooks stay for every test; init
// only empties the queues.
void TestOknoGlowne::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    UstawObslugeOkienek([this](const QString &tekst, const QString *tytul, unsigned flagi) {
        m_okienka.append({tekst, tytul ? *tytul : QString(), flagi});
        // With no prepared answer the box returns the default button its flags name, so an
        // unexpected warning is recorded and does not stall the test.
        if (m_odpowiedzi.empty())
            return DomyslnyPrzycisk(flagi);
        const int odp = m_odpowiedzi.front();
        m_odpowiedzi.pop_front();
        return odp;
    });
    UstawDialogPliku([this](QWidget *, const TZapytanieOPlik &z) {
        m_zapytania.append(z);
        if (m_pliki.empty())
            return QString();
        const QString p = m_pliki.front();
        m_pliki.pop_front();
        return p;
    });
    UstawUruchamianiePoczty([this](const QString &program, const QStringList &argumenty) {
        m_poczta.append(QStringList{program} + argumenty);
        return true;
    });
}

// Before each test: a fresh environment, the configuration closed, helper state and settings put
// back to defaults, and first-run configuration and automatic update turned off. Every recording
// queue is emptied.
void TestOknoGlowne::init()
{
    m_srodowisko.reset();
    m_srodowisko = std::make_unique<SrodowiskoTestowe>();
    Config().Close();
    InicjujHelper();
    PrzywrocDomyslne();
    PierwszaKonfiguracja = false;
    AutoUpdate = false;
    m_odpowiedzi.clear();
    m_pliki.clear();
    m_okienka.clear();
    m_zapytania.clear();
    m_poczta.clear();
}

void TestOknoGlowne::cleanup()
{
    // A leftover answer means the question it was meant for never came, so the test fails here
    // instead of passing silently.
    QVERIFY2(m_odpowiedzi.empty(), "a prepared answer was not asked for");
}

std::unique_ptr<TMainForm> TestOknoGlowne::NoweOkno(const QStringList &argumenty)
{
    // The constructor receives the arguments as a command line would hand them over.
    auto okno = std::make_unique<TMainForm>(argumenty);
    // Drops any maximised state restored from the settings.
    // polozeniePoZamknieciuZmaksymalizowanego shows that a window built after a maximised close
    // starts maximised.
    okno->setWindowState(Qt::WindowNoState);
    okno->resize(1100, 800);
    return okno;
}

// Returns the whole file, or an empty array when it can't be opened, so a missing file compares
// unequal to any non-empty earlier content.
QByteArray TestOknoGlowne::Zawartosc(const QString &sciezka)
{
    QFile plik(sciezka);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

// Copies the program's sample class into the test directory under `nazwa` and returns the new
// path, or an empty string if copying failed. An earlier copy is removed first because QFile::copy
// does not overwrite an existing file.
QString TestOknoGlowne::KopiaPrzykladu(const QString &nazwa)
{
    const QString cel = m_srodowisko->sciezka(nazwa);
    QFile::remove(cel);
    if (!QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), cel))
        return {};
    // Owner read and write are set, so the copy can be saved over whatever permissions the source
    // had.
    QFile(cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return cel;
}

QString TestOknoGlowne::KopiaFikstury(const QString &fikstura)
{
    // The fixture is kept under its bare file name, so "okno/sortowanie.gpa" becomes
    // "sortowanie.gpa" in the test directory.
    const QString cel = m_srodowisko->sciezka(QFileInfo(fikstura).fileName());
    QFile::remove(cel);
    if (!QFile::copy(SrodowiskoTestowe::plikTestowy(fikstura), cel))
        return {};
    QFile(cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return cel;
}

// Opens the sample through OpenGroupFile on a window started without arguments. It then checks the
// title, which commands are enabled, the status text, the tree and what is chosen at first.
void TestOknoGlowne::otwarciePrzykladu()
{
    const QString plik = KopiaPrzykladu();
    auto okno = NoweOkno();
    QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6"));
    // Saving stays disabled until a group is open.
    QVERIFY(!okno->Akcja(QStringLiteral("PlikZapisz"))->isEnabled());
    QVERIFY(okno->OpenGroupFile(plik));

    QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - klasa.gpa"));
    QVERIFY(!okno->GroupModified());
    QVERIFY(okno->Akcja(QStringLiteral("PlikZapisz"))->isEnabled());
    // Commands the program does not have yet stay disabled with a group open.
    for (const QAction *akcja : okno->findChildren<QAction *>())
        if (!akcja->objectName().isEmpty() && okno->Akcja(akcja->objectName()) == akcja &&
            !okno->Gotowa(akcja->objectName()))
            QVERIFY2(!akcja->isEnabled(), qPrintable(akcja->objectName()));
    QVERIFY(okno->Akcja(QStringLiteral("NowyUczen"))->isEnabled());
    QVERIFY(okno->PanelStatusu()->text().contains(QStringLiteral("Szkoła podstawowa, kl. IV-VI")));
    QTreeWidgetItem *korzen = okno->TreeView()->topLevelItem(0);
    QVERIFY(korzen);
    QCOMPARE(korzen->text(0), QStringLiteral("Klasa a, rocznik 2002"));
    // The sample holds 25 students, all under one class node at the top of the tree.
    QCOMPARE(korzen->childCount(), 25);
    QVERIFY(korzen->child(0)->text(0).startsWith(QStringLiteral("Adamczyk ")));
    // The class marked active in the file; the first student of the list
    // chosen, so a form shows at once; the certificate shown.
    QCOMPARE(okno->IndeksKlasy(), 2);
    QVERIFY(okno->PrzyciskKlasy(2)->isChecked());
    QCOMPARE(okno->TreeView()->currentItem(), korzen->child(0));
    QCOMPARE(okno->SelectedStudent(), 0);
    QVERIFY(okno->VeDokument()->isEnabled());
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_ukonczenia.xml"));

    okno->WybierzUcznia(1); // Dąbrowska: certificates with distinction
    QCOMPARE(okno->SelectedStudent(), 1);
    QCOMPARE(okno->InfoNazwisko()->text(), QStringLiteral("Dąbrowska"));
    QVERIFY(okno->VeDokument()->isEnabled());
    // This student's distinction box is ticked and its image shown, and the template switches to
    // the "_wyr" variant.
    QVERIFY(okno->Pasek()->isChecked());
    QVERIFY(okno->ImagePasek()->isVisibleTo(okno.get()));
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_ukonczenia_wyr.xml"));
    QCOMPARE(okno->StudentSex(), QStringLiteral("K"));
    // Choosing students only reads the group; it does not mark it modified.
    QVERIFY(!okno->GroupModified());

    // The group's node: no student, the view disabled.
    okno->WybierzUcznia(-1);
    QCOMPARE(okno->SelectedStudent(), -1);
    QVERIFY(okno->InfoNazwisko()->text().isEmpty());
    QVERIFY(!okno->Pasek()->isEnabled());
}

// Each row gives the kind index passed to WybierzRodzajDokumentu, the class button index, the
// expected template file and whether the distinction box is enabled. In these rows it is enabled
// only for kinds 2 and 3.
void TestOknoGlowne::wyborRodzajuIKlasy_data()
{
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<int>("klasa");
    QTest::addColumn<QString>("wzor");
    QTest::addColumn<bool>("pasekDostepny");
    QTest::newRow("wywiadówka IV") << 0 << 0 << "sp_wywiadowka.xml" << false;
    QTest::newRow("półrocze V") << 1 << 1 << "sp_wywiadowka.xml" << false;
    QTest::newRow("koniec roku (wywiadówka) VI") << 2 << 2 << "sp_wywiadowka.xml" << true;
    QTest::newRow("świadectwo V") << 3 << 1 << "sp_swiadectwo_promocyjne.xml" << true;
    QTest::newRow("świadectwo VI") << 3 << 2 << "sp_swiadectwo_ukonczenia.xml" << true;
}

void TestOknoGlowne::wyborRodzajuIKlasy()
{
    QFETCH(int, rodzaj);
    QFETCH(int, klasa);
    QFETCH(QString, wzor);
    QFETCH(bool, pasekDostepny);
    // Passing the copy as an argument opens it while the window is being built.
    auto okno = NoweOkno({KopiaPrzykladu()});
    okno->WybierzUcznia(0); // Adamczyk: no distinction anywhere
    okno->WybierzRodzajDokumentu(rodzaj);
    okno->PrzyciskKlasy(klasa)->click();
    QCOMPARE(okno->IndeksKlasy(), klasa);
    QCOMPARE(okno->NazwaWzoru(), wzor);
    QCOMPARE(okno->Pasek()->isEnabled(), pasekDostepny);
    QVERIFY(okno->VeDokument()->Model());
    // The class chosen is remembered as the active one; that alone is no change.
    QCOMPARE(TekstAtrybutu(Klasy(okno->GroupRoot()).at(klasa), QStringLiteral("aktywna")),
             QStringLiteral("1"));
    QVERIFY(!okno->GroupModified());

    // The same choice again reads no template file.
    const int wczytan = okno->LiczbaWczytanWzorow();
    okno->WybierzRodzajDokumentu(rodzaj);
    okno->PrzyciskKlasy(klasa)->click();
    okno->WybierzUcznia(0);
    QCOMPARE(okno->LiczbaWczytanWzorow(), wczytan);
}

void TestOknoGlowne::wyroznienieZmieniaObrazIKolejnosc()
{
    // Set before the window is built, so the first ordering of the tree already puts students with
    // a distinction first.
    NajpierwPaski = true;
    auto okno = NoweOkno({KopiaPrzykladu()});
    const QList<int> przed = okno->KolejnoscUczniow();
    // Students with distinction in class VI come first.
    const int pierwszyBezPaska = przed.indexOf(0);
    QVERIFY(pierwszyBezPaska > 0);
    okno->WybierzUcznia(0);
    QVERIFY(!okno->Pasek()->isChecked());
    // The tree item's UserRole+1 value for student 0: 7 before the distinction is ticked, 8 after.
    QCOMPARE(okno->WezelUcznia(0)->data(0, Qt::UserRole + 1).toInt(), 7);

    okno->Pasek()->click();
    QVERIFY(okno->Pasek()->isChecked());
    QVERIFY(okno->GroupModified());
    QCOMPARE(okno->WezelUcznia(0)->data(0, Qt::UserRole + 1).toInt(), 8);
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_ukonczenia_wyr.xml"));
    // Adamczyk joins the students with distinction: first of them by name.
    QCOMPARE(okno->KolejnoscUczniow().indexOf(0), 0);
    // The click is written into the group tree: ZnajdzWypdok finds the student's end-of-year entry
    // under class VI's name.
    QVERIFY(ZnajdzWypdok(Uczen(okno->GroupRoot(), 0), RodzajKoniecRoku, NazwaKlasy(2)));

    // The end-of-year report card shares the flag; the half-year one does not.
    okno->WybierzRodzajDokumentu(2);
    QVERIFY(okno->Pasek()->isChecked());
    okno->WybierzRodzajDokumentu(1);
    QVERIFY(!okno->Pasek()->isChecked());
    QVERIFY(!okno->Pasek()->isEnabled());
    QCOMPARE(okno->WezelUcznia(0)->data(0, Qt::UserRole + 1).toInt(), 7);
}

void TestOknoGlowne::pytanieOZapis_data()
{
    // Each row gives the answer to the save question, whether the window closes, and whether the
    // file on disk changes.
    QTest::addColumn<int>("odpowiedz");
    QTest::addColumn<bool>("zamknieta");
    QTest::addColumn<bool>("zapisana");
    QTest::newRow("Tak") << int(IDYES) << true << true;
    QTest::newRow("Nie") << int(IDNO) << true << false;
    QTest::newRow("Anuluj") << int(IDCANCEL) << false << false;
}

void TestOknoGlowne::pytanieOZapis()
{
    QFETCH(int, odpowiedz);
    QFETCH(bool, zamknieta);
    QFETCH(bool, zapisana);
    const QString plik = KopiaPrzykladu();
    const QByteArray przed = Zawartosc(plik);
    auto okno = NoweOkno({plik});
    okno->WybierzUcznia(0);
    // Ticking the distinction modifies the group, so closing has something to ask about.
    okno->Pasek()->click();
    QVERIFY(okno->GroupModified());
    m_okienka.clear(); // Adamczyk's grades do not earn the distinction: a warning

    // Ending the program asks the question; Cancel keeps the window open.
    m_odpowiedzi = {odpowiedz};
    // close() returns false when the close is refused, which Cancel causes.
    QCOMPARE(okno->close(), zamknieta);
    QCOMPARE(m_okienka.size(), 1);
    QCOMPARE(m_okienka[0].tekst, QStringLiteral("Plik został zmieniony. Czy chcesz zapisać zmiany?"));
    QCOMPARE(m_okienka[0].tytul, QStringLiteral("klasa.gpa"));
    // The flags are compared exactly: Yes, No and Cancel with the question icon.
    QCOMPARE(m_okienka[0].flagi, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    // GroupRoot is null once the group is closed, so it is null exactly when the window closed.
    QCOMPARE(!okno->GroupRoot(), zamknieta);
    // Only Yes rewrites the file.
    QCOMPARE(Zawartosc(plik) != przed, zapisana);
    if (!zamknieta)
        QVERIFY(okno->GroupModified());
}

void TestOknoGlowne::nieIAnulowaneOtwarcie()
{
    const QString pierwszy = KopiaPrzykladu();
    const QString drugi = KopiaFikstury(QStringLiteral("okno/sortowanie.gpa"));
    auto okno = NoweOkno({pierwszy});
    okno->WybierzUcznia(0);
    okno->Pasek()->click();

    // No, then the open dialog cancelled: the changed group stays.
    m_odpowiedzi = {IDNO};
    // PlikOtworz asks about the unsaved changes first, then shows the open dialog. With m_pliki
    // empty the dialog returns nothing, so the modified group stays.
    okno->Pliki().PlikOtworz();
    QCOMPARE(m_zapytania.size(), 1);
    QCOMPARE(m_zapytania[0].Tytul, QStringLiteral("Wybierz plik grupy"));
    // The open filter includes backups ending in "~", so a backup can be opened directly.
    QVERIFY(m_zapytania[0].Filtr.contains(QStringLiteral("*.gpa~")));
    QVERIFY(okno->GroupRoot());
    QVERIFY(okno->GroupModified());
    QCOMPARE(okno->Grupa().NazwaPliku(), pierwszy);

    // No, then a file: opened without a second question.
    m_okienka.clear();
    m_odpowiedzi = {IDNO};
    m_pliki = {drugi};
    okno->Pliki().PlikOtworz();
    // A single box: after No the open goes ahead with no second question.
    QCOMPARE(m_okienka.size(), 1);
    QCOMPARE(okno->Grupa().NazwaPliku(), drugi);
    QVERIFY(!okno->GroupModified());
    // Opening sets OstatniKatalog to the directory of the file opened.
    QCOMPARE(OstatniKatalog, QFileInfo(drugi).absolutePath());
}

void TestOknoGlowne::zapisZKopiaZapasowa()
{
    const QString plik = KopiaPrzykladu();
    {
        // Gives the file a known modification time before it is opened, because the backup's name
        // is built from that time.
        QFile f(plik);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(
            f.setFileTime(QDateTime(QDate(2009, 3, 5), QTime(8, 4, 9)), QFileDevice::FileModificationTime));
    }
    const QByteArray przed = Zawartosc(plik);
    auto okno = NoweOkno({plik});
    okno->WybierzUcznia(0);
    okno->Pasek()->click();
    m_okienka.clear(); // Adamczyk's grades do not earn the distinction: a warning
    okno->Pliki().PlikZapisz();
    QVERIFY(!okno->GroupModified());
    // The backup name is the file stem, a space, the old modification time as
    // year_month_day_hour_minute_second, and ".gpa~". It holds the content from before the save.
    const QString kopia = m_srodowisko->sciezka(QStringLiteral("klasa 2009_03_05_08_04_09.gpa~"));
    QVERIFY(QFileInfo::exists(kopia));
    QCOMPARE(Zawartosc(kopia), przed);
    QVERIFY(Zawartosc(plik) != przed);
    // The box list was cleared before saving and stays empty: a normal save shows no message.
    QVERIFY(m_okienka.isEmpty());

    // What was saved opens with the distinction.
    auto drugie = NoweOkno({plik});
    drugie->WybierzUcznia(0);
    QVERIFY(drugie->Pasek()->isChecked());
}

void TestOknoGlowne::zapisTylkoDoOdczytu()
{
    // A read-only class file is not replaced; the teacher is told and may
    // save under another name, which becomes the group's file.
    const QString plik = KopiaPrzykladu();
    const QByteArray przed = Zawartosc(plik);
    auto okno = NoweOkno({plik});
    okno->WybierzUcznia(0);
    okno->Pasek()->click();
    m_okienka.clear(); // the distinction warning
    // Owner and group get read only, so replacing the file must fail.
    QVERIFY(QFile(plik).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    // No to the offer to save under another name: nothing is written, the group stays modified and
    // no file dialog appears.
    m_odpowiedzi = {IDNO};
    okno->Pliki().PlikZapisz();
    QCOMPARE(m_okienka.size(), 1);
    QCOMPARE(m_okienka[0].tytul, QStringLiteral("Błąd zapisu pliku"));
    QVERIFY(m_okienka[0].tekst.contains(QStringLiteral("tylko do odczytu")));
    QVERIFY(m_okienka[0].tekst.contains(QStringLiteral("Zapisz jako...")));
    // Only the button set is compared through MB_TYPEMASK; the icon bits may be anything.
    QCOMPARE(m_okienka[0].flagi & MB_TYPEMASK, unsigned(MB_YESNO));
    QVERIFY(okno->GroupModified());
    QVERIFY(m_zapytania.isEmpty());

    const QString nowy = m_srodowisko->sciezka(QStringLiteral("nowa.gpa"));
    // Yes to the same offer opens a save dialog. The chosen path gets the group, and the read-only
    // original is left as it was.
    m_odpowiedzi = {IDYES};
    m_pliki = {nowy};
    okno->Pliki().PlikZapisz();
    QCOMPARE(m_zapytania.size(), 1);
    QVERIFY(m_zapytania[0].Zapis);
    QCOMPARE(Zawartosc(plik), przed);
    QVERIFY(QFileInfo::exists(nowy));
    QVERIFY(!okno->GroupModified());
    QCOMPARE(okno->Grupa().NazwaPliku(), nowy);
    QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - nowa.gpa"));
    QFile(plik).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestOknoGlowne::nowaGrupaBezNazwyPytaONazwe()
{
    // "Zapisz jako" proposes the current path; the copy goes under the new
    // name (the class file's extension added to one typed without it),
    // which becomes the group's file.
    auto okno = NoweOkno({KopiaPrzykladu()});
    const QString nowy = m_srodowisko->sciezka(QStringLiteral("kopia.gpa"));
    // The dialog returns a path with no extension; the expected result is kopia.gpa.
    m_pliki = {m_srodowisko->sciezka(QStringLiteral("kopia"))};
    okno->Pliki().PlikZapiszJako();
    QCOMPARE(m_zapytania.size(), 1);
    QVERIFY(m_zapytania[0].Zapis);
    // Nazwa is the name the dialog proposes: the group's current path.
    QCOMPARE(m_zapytania[0].Nazwa, m_srodowisko->sciezka(QStringLiteral("klasa.gpa")));
    QVERIFY(QFileInfo::exists(nowy));
    QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - kopia.gpa"));

    // Without a file name the group's name is proposed with ".gpa".
    okno->Grupa().UstawNazwePliku(QString());
    m_zapytania.clear();
    okno->Pliki().PlikZapisz(); // dialog cancelled
    QCOMPARE(m_zapytania.size(), 1);
    // The proposal is the group's name "Klasa a, rocznik 2002" with ".gpa" added.
    QCOMPARE(QFileInfo(m_zapytania[0].Nazwa).fileName(), QStringLiteral("Klasa a, rocznik 2002.gpa"));
    QVERIFY(m_zapytania[0].Filtr.startsWith(QStringLiteral("Grupy (*.gpa)")));
}

namespace
{

// Answers the password dialog the next command shows: the password twice,
// or, with `haslo` empty, the choice to save without encryption.
void OdpowiedzHaslem(const QString &haslo)
{
    // A zero-delay timer fires once an event loop runs, and the modal password dialog runs one.
    // Queuing it before the command is what lets a dialog that blocks the command be answered.
    QTimer::singleShot(0, [haslo] {
        // The dialog is found as the active modal widget. If something else is up, the cast gives
        // null and the check fails.
        auto *dialog = dynamic_cast<TDialogNowegoHasla *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (haslo.isEmpty()) {
            QVERIFY(dialog->BezSzyfrowania());
            dialog->BezSzyfrowania()->setChecked(true);
        } else {
            dialog->PoleHasla()->setText(haslo);
            dialog->PolePowtorzenia()->setText(haslo);
        }
        // OK must be enabled once the answer is filled in; clicking it ends the dialog and lets
        // the command go on.
        QVERIFY(dialog->PrzyciskOk()->isEnabled());
        dialog->PrzyciskOk()->click();
    });
}

} // namespace

void TestOknoGlowne::zapisyZaszyfrowane()
{
    // Lowers the key cost for this test; it is set back with (0, 0) at the end.
    szyfr::UstawKosztKlucza(1, 8192);
    const QString plik = KopiaPrzykladu();
    const QByteArray przed = Zawartosc(plik);
    auto okno = NoweOkno({plik});

    // "Zapisz na dyskietkę" of a plain class: encrypted with a new password;
    // the class and its own file stay as they were.
    const QString naDyskietce = m_srodowisko->sciezka(QStringLiteral("pendrive.gpa"));
    // The answer is queued before the command because the command waits inside the dialog.
    OdpowiedzHaslem(QStringLiteral("młotek chmura sałata"));
    m_pliki = {naDyskietce};
    okno->Pliki().ZapiszNaDyskietke();
    // JestZaszyfrowany tells encrypted content from plain; a plain save starts with an XML
    // declaration.
    QVERIFY(szyfr::JestZaszyfrowany(Zawartosc(naDyskietce)));
    QCOMPARE(m_okienka.last().tekst, QStringLiteral("Zapisano plik na dyskietkę, zaszyfrowany hasłem."));
    QCOMPARE(Zawartosc(plik), przed);
    QCOMPARE(okno->Grupa().NazwaPliku(), plik);
    // Haslo is empty: copying to the drive leaves the group itself without a password.
    QVERIFY(!okno->Grupa().Haslo());

    // Without encryption only when the teacher ticks it.
    const QString jawny = m_srodowisko->sciezka(QStringLiteral("pendrive_jawny.gpa"));
    OdpowiedzHaslem(QString());
    m_pliki = {jawny};
    okno->Pliki().ZapiszNaDyskietke();
    QVERIFY(Zawartosc(jawny).startsWith("<?xml"));

    // "Zapisz zaszyfrowany": the class goes on encrypted under the new name,
    // its later saves too; it opens again with its password.
    const QString zaszyfrowany = m_srodowisko->sciezka(QStringLiteral("zaszyfrowana.gpa"));
    OdpowiedzHaslem(QStringLiteral("Jeż w rękawiczkach 7"));
    m_pliki = {zaszyfrowany};
    okno->Pliki().PlikZapiszZaszyfrowany();
    QCOMPARE(okno->Grupa().NazwaPliku(), zaszyfrowany);
    QVERIFY(okno->Grupa().Haslo());
    okno->WybierzUcznia(0);
    okno->Pasek()->click();
    m_okienka.clear();
    okno->Pliki().PlikZapisz();
    QVERIFY(!okno->GroupModified());
    QVERIFY(szyfr::JestZaszyfrowany(Zawartosc(zaszyfrowany)));
    // One backup matches "zaszyfrowana *.gpa~": the later PlikZapisz backed up the encrypted file
    // before replacing it.
    QCOMPARE(QDir(m_srodowisko->katalog()).entryList({QStringLiteral("zaszyfrowana *.gpa~")}).size(), 1);

    // UstawZrodloHasla answers the opening window's password request with the group's password,
    // captured by value. The source is cleared right after the window is built, so later opens are
    // not answered by it.
    szyfr::UstawZrodloHasla(
        [haslo = okno->Grupa().Haslo()](const QString &, const QString &) { return haslo; });
    auto drugie = NoweOkno({zaszyfrowany});
    szyfr::UstawZrodloHasla({});
    QCOMPARE(drugie->Grupa().NazwaPliku(), zaszyfrowany);
    drugie->WybierzUcznia(0);
    QVERIFY(drugie->Pasek()->isChecked());

    // "Zapisz jako" asks; "Nie" makes the class plain from then on.
    const QString odszyfrowany = m_srodowisko->sciezka(QStringLiteral("odszyfrowana.gpa"));
    // No to the question the encrypted group's "Zapisz jako" asks, so the copy is plain and the
    // group loses its password.
    m_odpowiedzi = {IDNO};
    m_pliki = {odszyfrowany};
    drugie->Pliki().PlikZapiszJako();
    QVERIFY(Zawartosc(odszyfrowany).startsWith("<?xml"));
    QCOMPARE(drugie->Grupa().NazwaPliku(), odszyfrowany);
    QVERIFY(!drugie->Grupa().Haslo());
    szyfr::UstawKosztKlucza(0, 0);
}

void TestOknoGlowne::ostatniePliki()
{
    QStringList pliki;
    // Five copies, klasa1.gpa to klasa5.gpa.
    for (int i = 1; i <= 5; ++i)
        pliki << KopiaPrzykladu(QStringLiteral("klasa%1.gpa").arg(i));
    {
        auto okno = NoweOkno();
        for (const QString &p : pliki) {
            okno->CloseGroup(false);
            QVERIFY(okno->OpenGroupFile(p));
        }
        okno->CloseGroup(false);
        QVERIFY(okno->OpenGroupFile(pliki[2]));
        // Reopening klasa3 moves it to the front. klasa1, opened first, has dropped off, leaving
        // four: klasa3, klasa5, klasa4, klasa2.
        QCOMPARE(okno->Pliki().OstatniePliki().Sciezki(),
                 QStringList({pliki[2], pliki[4], pliki[3], pliki[1]}));
        // Entry 1 shows "&1 " and the full path, making 1 its shortcut letter; its tooltip is the
        // path.
        QCOMPARE(okno->Pliki().AkcjaOstatniego(1)->text(), QStringLiteral("&1 ") + pliki[2]);
        QCOMPARE(okno->Pliki().AkcjaOstatniego(1)->toolTip(), pliki[2]);
        QVERIFY(okno->Pliki().AkcjaOstatniego(4)->isVisible());
        okno->close();
    }
    // The next start reads the list; a vanished file is left out.
    QVERIFY(QFile::remove(pliki[4]));
    auto okno = NoweOkno();
    // With klasa5 removed, three entries remain and the fourth action is hidden.
    QCOMPARE(okno->Pliki().OstatniePliki().Sciezki(), QStringList({pliki[2], pliki[3], pliki[1]}));
    QVERIFY(!okno->Pliki().AkcjaOstatniego(4)->isVisible());
    // Triggering entry 2 opens klasa4 and moves it to the front.
    okno->Pliki().AkcjaOstatniego(2)->trigger();
    QCOMPARE(okno->Grupa().NazwaPliku(), pliki[3]);
    QCOMPARE(okno->Pliki().OstatniePliki().Sciezki().first(), pliki[3]);
}

void TestOknoGlowne::argumentyWiersza_data()
{
    // Each row gives how many times the path is passed, whether the file is renamed to .SOU, and
    // whether a group is open afterwards. In these rows two arguments open nothing.
    QTest::addColumn<int>("ile");
    QTest::addColumn<bool>("sou");
    QTest::addColumn<bool>("otwarta");
    QTest::newRow("jeden") << 1 << false << true;
    QTest::newRow("dwa") << 2 << false << false;
    QTest::newRow("żaden") << 0 << false << false;
    // A double-clicked SOU file is not read as a class file: the teacher is
    // told where its import is.
    QTest::newRow("plik SOU") << 1 << true << false;
}

void TestOknoGlowne::argumentyWiersza()
{
    QFETCH(int, ile);
    QFETCH(bool, sou);
    QFETCH(bool, otwarta);
    QString plik = KopiaPrzykladu();
    if (sou) {
        // The renamed file keeps the sample's content; only its extension differs.
        const QString nowa = QFileInfo(plik).path() + QStringLiteral("/uczniowie.SOU");
        QVERIFY(QFile::rename(plik, nowa));
        plik = nowa;
    }
    QStringList argumenty;
    for (int i = 0; i < ile; ++i)
        argumenty << plik;
    auto okno = NoweOkno(argumenty);
    QCOMPARE(okno->GroupRoot() != nullptr, otwarta);
    if (otwarta)
        QCOMPARE(okno->Grupa().NazwaPliku(), QFileInfo(plik).absoluteFilePath());
    if (sou) {
        QCOMPARE(m_okienka.size(), 1);
        QVERIFY(m_okienka.constFirst().tekst.contains(QStringLiteral("Importuj → XML SOU")));
    }
}

void TestOknoGlowne::polozeniePoZamknieciuZmaksymalizowanego()
{
    {
        auto okno = NoweOkno();
        okno->show();
        // The geometry is set after showing, so the stored width is 900 and the X position is
        // recorded for the later comparison.
        okno->setGeometry(40, 50, 900, 650);
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        okno->close();
    }
    // The placement is stored under section "Okno główne" of the user branch.
    Config().UseUserBranch();
    QVERIFY(Config().OpenExistingSection(QStringLiteral("Okno główne")));
    const int x = Config().ReadInteger(QStringLiteral("Pozycja X"), -1);
    QCOMPARE(Config().ReadInteger(QStringLiteral("Maksymalizacja"), -1), 0);
    QCOMPARE(Config().ReadInteger(QStringLiteral("Szerokość"), -1), 900);
    Config().Close();
    {
        auto okno = NoweOkno();
        // Closing while maximised stores Maksymalizacja 1 but keeps the earlier X and width, so
        // the normal placement survives a maximised session.
        okno->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        QVERIFY(okno->isMaximized());
        okno->close();
    }
    Config().UseUserBranch();
    QVERIFY(Config().OpenExistingSection(QStringLiteral("Okno główne")));
    QCOMPARE(Config().ReadInteger(QStringLiteral("Maksymalizacja"), -1), 1);
    QCOMPARE(Config().ReadInteger(QStringLiteral("Pozycja X"), -1), x);
    QCOMPARE(Config().ReadInteger(QStringLiteral("Szerokość"), -1), 900);
    Config().Close();
    // The next window comes up maximised.
    auto okno = std::make_unique<TMainForm>();
    QVERIFY(okno->windowState() & Qt::WindowMaximized);
}

void TestOknoGlowne::sortowaniePoNumerach()
{
    auto okno = NoweOkno({KopiaFikstury(QStringLiteral("okno/sortowanie.gpa"))});
    // Żak 2, Adamski 10, Nowak Zofia 1, Nowak Anna 3 (indexes 0..3).
    QCOMPARE(okno->KolejnoscUczniow(), QList<int>({1, 3, 2, 0}));
    // Sorting by number: the numbers 1, 2, 3 and 10 give indexes 2, 0, 3, 1, so 10 comes after 3
    // as a number would and not right after 1.
    okno->findChild<QAction *>(QStringLiteral("SortNrDz"))->trigger();
    // The action sets the global KryteriumSortowania to 1.
    QCOMPARE(KryteriumSortowania, 1);
    QCOMPARE(okno->KolejnoscUczniow(), QList<int>({2, 0, 3, 1}));
    okno->findChild<QAction *>(QStringLiteral("SortNazwImie"))->trigger();
    QCOMPARE(okno->KolejnoscUczniow(), QList<int>({1, 3, 2, 0}));
}

void TestOknoGlowne::zoom()
{
    auto okno = NoweOkno({KopiaPrzykladu()});
    QCOMPARE(okno->Zoom(), 100);
    QCOMPARE(okno->ZoomList()->currentText(), QStringLiteral("100%"));
    // Five ZoomIn steps from 100 reach 200, and one more leaves it at 200.
    for (int i = 0; i < 5; ++i)
        okno->Akcja(QStringLiteral("ZoomIn"))->trigger();
    QCOMPARE(okno->Zoom(), 200);
    okno->ZoomIn();
    QCOMPARE(okno->Zoom(), 200);
    okno->Akcja(QStringLiteral("ZoomSet100"))->trigger();
    QCOMPARE(okno->Zoom(), 100);
    for (int i = 0; i < 4; ++i)
        okno->ZoomOut();
    QCOMPARE(okno->Zoom(), 50);
    QCOMPARE(okno->ZoomList()->currentText(), QStringLiteral("50%"));
    // A zoom not in the list steps from 100's neighbours.
    okno->VeDokument()->UstawZoom(110);
    okno->ZoomIn();
    QCOMPARE(okno->Zoom(), 125);
    okno->VeDokument()->UstawZoom(110);
    okno->ZoomOut();
    QCOMPARE(okno->Zoom(), 90);
}

void TestOknoGlowne::nieznanyZestaw()
{
    // The global ZestawWzorow is kept, to check that opening the file does not change it.
    const int zestaw = ZestawWzorow;
    auto okno = NoweOkno({KopiaFikstury(QStringLiteral("okno/nieznany_zestaw.gpa"))});
    QVERIFY(okno->GroupRoot());
    QCOMPARE(m_okienka.size(), 1);
    QCOMPARE(m_okienka[0].tytul, QStringLiteral("Ostrzeżenie"));
    // The message names the unknown set read from the file and splits its lines with "\r\n".
    QCOMPARE(m_okienka[0].tekst,
             QStringLiteral(
                 "Plik został ostatnio zapisany z użyciem nieznanego zestawu wzorów:\r\nZestaw, którego nie "
                 "ma\r\nCzęść danych na świadectwie może być wyświetlana niepoprawnie."));
    QCOMPARE(ZestawWzorow, zestaw);
    // The warning on its own does not mark the group modified.
    QVERIFY(!okno->GroupModified());
}

void TestOknoGlowne::brakObrazuZgloszonyRaz()
{
    // Program data whose certificate templates name an image that is not
    // there: the teacher is told once for the template, the form is shown.
    const QString dane = m_srodowisko->sciezka(QStringLiteral("program"));
    // Copies every program file, subfolders included, into a private folder under the same
    // relative paths, so the copy can be altered.
    QDirIterator it(ProgramFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString plik = it.next();
        const QString cel = QDir(dane).filePath(QDir(ProgramFolder()).relativeFilePath(plik));
        QVERIFY(QDir().mkpath(QFileInfo(cel).absolutePath()));
        QByteArray tresc = Zawartosc(plik);
        // In templates whose name starts with sp_swiadectwo, an image field naming godlo.bmp is
        // put at the start of page 1; that file is not in the copy.
        if (QFileInfo(plik).fileName().startsWith(QLatin1String("sp_swiadectwo")))
            tresc.replace("<strona numer=\"1\">",
                          "<strona numer=\"1\"><pole><pozycja x=\"100\" y=\"400\"/>"
                          "<rozmiar x=\"300\" y=\"300\"/><image>godlo.bmp</image></pole>");
        QFile f(cel);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size());
    }
    const QByteArray przedtem = qgetenv("TESSORA_PROGRAM_DIR");
    // The variable points the window at the altered copy; its earlier value is restored right
    // after.
    qputenv("TESSORA_PROGRAM_DIR", QFile::encodeName(dane));
    auto okno = NoweOkno({KopiaPrzykladu()});
    okno->WybierzUcznia(0);
    okno->WybierzRodzajDokumentu(0);
    // Switching to kind 0 and back to 3 makes the window read templates again, yet only one
    // warning box appears in total.
    okno->WybierzRodzajDokumentu(3);
    qputenv("TESSORA_PROGRAM_DIR", przedtem);
    QCOMPARE(m_okienka.size(), 1);
    QCOMPARE(m_okienka[0].tytul, QStringLiteral("Ostrzeżenie"));
    QVERIFY2(m_okienka[0].tekst.contains(QStringLiteral("godlo.bmp: brak pliku")),
             qPrintable(m_okienka[0].tekst));
    QVERIFY(okno->VeDokument()->Model());
    // At least three template reads happened while the single warning was shown.
    QVERIFY(okno->LiczbaWczytanWzorow() >= 3);
}

void TestOknoGlowne::pustyZestawUzupelniony()
{
    // This fixture leaves the template set empty. Opening fills in the set name with no warning
    // and without marking the group modified.
    auto okno = NoweOkno({KopiaFikstury(QStringLiteral("okno/sortowanie.gpa"))});
    QVERIFY(m_okienka.isEmpty());
    QCOMPARE(TekstPodelementu(okno->GroupRoot(), QStringLiteral("zestaw_wzorow")),
             QStringLiteral("Szkoła podstawowa, kl. IV-VI (wzory MEN z 2010 r.)"));
    QVERIFY(!okno->GroupModified());
}

void TestOknoGlowne::tylkoKlasaV()
{
    auto okno = NoweOkno({KopiaFikstury(QStringLiteral("okno/tylko_klasa_v.gpa"))});
    // Only the class V button is enabled and it is chosen, so the promotion certificate template
    // follows.
    QVERIFY(!okno->PrzyciskKlasy(0)->isEnabled());
    QVERIFY(okno->PrzyciskKlasy(1)->isEnabled());
    QVERIFY(!okno->PrzyciskKlasy(2)->isEnabled());
    QVERIFY(okno->PrzyciskKlasy(1)->isChecked());
    QCOMPARE(okno->IndeksKlasy(), 1);
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_promocyjne.xml"));
}

// A class file of a set of five classes shows five class buttons, the last
// one the completion certificate; the sample class of IV–VI shows three.
void TestOknoGlowne::zestawPieciuKlas()
{
    const QString folder = m_srodowisko->sciezka(QStringLiteral("program"));
    // UtworzFolderPieciuKlas writes five-class program data into the folder.
    QVERIFY(UtworzFolderPieciuKlas(folder));
    const QString plik = KopiaPrzykladu();
    {
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(plik));
        // The loaded tree is turned into a five-class group and saved back into the same file.
        NaGrupePieciuKlas(grupa.Korzen());
        // The file read is written over on purpose.
        zapis::TOpcjeZapisu nadWejsciem;
        // Zastepowany names the target itself, allowing the save to write over the file that was
        // read.
        nadWejsciem.Zastepowany = plik;
        QVERIFY(grupa.ZapiszGrupe(plik, nullptr, nadWejsciem));
    }
    const QByteArray przedtem = qgetenv("TESSORA_PROGRAM_DIR");
    qputenv("TESSORA_PROGRAM_DIR", QFile::encodeName(folder));
    auto okno = NoweOkno({plik});
    okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
    // Collects the texts of the visible class buttons. isVisible needs the window shown, hence
    // show and the wait.
    auto widoczne = [&] {
        QStringList nazwy;
        for (int k = 0; k < LiczbaKlas; ++k)
            if (okno->PrzyciskKlasy(k)->isVisible())
                nazwy << okno->PrzyciskKlasy(k)->text();
        return nazwy;
    };
    QCOMPARE(widoczne(), QStringList({"Klasa IV", "Klasa V", "Klasa VI", "Klasa VII", "Klasa VIII"}));
    // Button 4 gets the completion certificate; button 2 in this set gets the promotion
    // certificate.
    QTest::mouseClick(okno->PrzyciskKlasy(4), Qt::LeftButton);
    QCOMPARE(okno->IndeksKlasy(), 4);
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_ukonczenia.xml"));
    QTest::mouseClick(okno->PrzyciskKlasy(2), Qt::LeftButton);
    QCOMPARE(okno->NazwaWzoru(), QStringLiteral("sp_swiadectwo_promocyjne.xml"));

    // Assigning destroys the first window. The new one opens a plain sample copy with the same
    // program folder and shows three buttons.
    okno = NoweOkno({KopiaPrzykladu(QStringLiteral("szesc.gpa"))});
    okno->show();
    QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
    QCOMPARE(widoczne(), QStringList({"Klasa IV", "Klasa V", "Klasa VI"}));
    // The window is destroyed before the variable is restored.
    okno.reset();
    qputenv("TESSORA_PROGRAM_DIR", przedtem);
}

void TestOknoGlowne::menuKontekstowe()
{
    auto okno = NoweOkno({KopiaPrzykladu()});
    okno->show();
    okno->WybierzUcznia(-1);
    // Emitting the signal runs the handler as a right-click at that point would.
    emit okno->TreeView()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(okno->MenuUcznia()->isVisible());
    // With the group's node chosen, editing and deleting a student are disabled.
    QVERIFY(!okno->Akcja(QStringLiteral("EdytujUcznia"))->isEnabled());
    QVERIFY(!okno->Akcja(QStringLiteral("UsunUcznia"))->isEnabled());
    // The popup is hidden so it does not stay open into the next step.
    okno->MenuUcznia()->hide();

    okno->WybierzUcznia(3);
    emit okno->TreeView()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(okno->Akcja(QStringLiteral("UsunUcznia"))->isEnabled());
    okno->MenuUcznia()->hide();
}

void TestOknoGlowne::usuwanieUcznia()
{
    auto okno = NoweOkno({KopiaPrzykladu()});
    okno->WybierzUcznia(1);
    // No to the confirmation leaves 25 students and the group unmodified.
    m_odpowiedzi = {IDNO};
    okno->Akcja(QStringLiteral("UsunUcznia"))->trigger();
    QCOMPARE(LiczbaUczniow(okno->GroupRoot()), 25);
    // The confirmation's title is the student's text in the tree.
    QCOMPARE(m_okienka.last().tytul, okno->WezelUcznia(1)->text(0));
    QVERIFY(m_okienka.last().tytul.startsWith(QStringLiteral("Dąbrowska ")));
    // The second button, No, is the default.
    QCOMPARE(m_okienka.last().flagi, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    QVERIFY(!okno->GroupModified());

    m_odpowiedzi = {IDYES};
    okno->Akcja(QStringLiteral("UsunUcznia"))->trigger();
    QCOMPARE(LiczbaUczniow(okno->GroupRoot()), 24);
    QCOMPARE(okno->TreeView()->topLevelItem(0)->childCount(), 24);
    // After the deletion no student is chosen and the document view is disabled.
    QCOMPARE(okno->SelectedStudent(), -1);
    QVERIFY(okno->GroupModified());
    QVERIFY(!okno->VeDokument()->isEnabled());
}

void TestOknoGlowne::poczta()
{
    auto okno = NoweOkno({KopiaPrzykladu()});
    okno->Akcja(QStringLiteral("WyslijMailem"))->trigger();
    QCOMPARE(m_poczta.size(), 1);
    const QStringList argumenty = m_poczta[0];
    // The mail goes through xdg-email. The window title is passed as an argument, and the group's
    // file follows --attach.
    QCOMPARE(argumenty[0], QStringLiteral("xdg-email"));
    QVERIFY(argumenty.contains(QStringLiteral("Tessora 4-6 - klasa.gpa")));
    QCOMPARE(argumenty.at(argumenty.indexOf(QStringLiteral("--attach")) + 1), okno->Grupa().NazwaPliku());

    // A group never saved cannot be sent.
    okno->Grupa().UstawNazwePliku(QString());
    okno->Akcja(QStringLiteral("WyslijMailem"))->trigger();
    QCOMPARE(m_poczta.size(), 1);
    QCOMPARE(m_okienka.last().tekst, QStringLiteral("Przedtem należy zapisać plik."));

    // To the maker: the log attached while there is one.
    QFile::remove(LogFilePath());
    okno->Akcja(QStringLiteral("NapiszDoNas"))->trigger();
    QVERIFY(!m_poczta.last().contains(QStringLiteral("--attach")));
    QVERIFY(m_poczta.last().contains(AdresPomocyTechnicznej));
    LogMessage(LogInformacja, QStringLiteral("wpis"));
    okno->Akcja(QStringLiteral("NapiszDoNas"))->trigger();
    QCOMPARE(m_poczta.last().at(m_poczta.last().indexOf(QStringLiteral("--attach")) + 1),
             QFileInfo(LogFilePath()).absoluteFilePath());
}

void TestOknoGlowne::splash()
{
    // No picture: nothing is shown and nothing fails.
    auto *bezObrazu = new TSplashScreen(m_srodowisko->katalog() + QStringLiteral("/"));
    bezObrazu->Pokaz();
    QVERIFY(!bezObrazu->MaObraz());
    QVERIFY(!bezObrazu->isVisible());
    bezObrazu->Zamknij();
    QVERIFY(!bezObrazu->CzasMinal());

    // Asked to close early: it stays until its time is up.
    QPointer<TSplashScreen> splash = new TSplashScreen(ProgramFolder());
    QSignalSpy zamkniety(splash.data(), &TSplashScreen::Zamkniety);
    splash->Pokaz();
    splash->Zamknij();
    QVERIFY(splash->CloseRequested());
    // Not closed at once. QTRY_COMPARE keeps polling until the signal has come exactly once.
    QCOMPARE(zamkniety.count(), 0);
    QTRY_COMPARE(zamkniety.count(), 1);
    // The splash may already be deleted by the time this check runs.
    QVERIFY(!splash || splash->CzasMinal());
    QTRY_VERIFY(!splash);

    // Asked after its time: closes at once.
    QPointer<TSplashScreen> pozny = new TSplashScreen(ProgramFolder());
    // Waits until its time is up before asking it to close.
    QTRY_VERIFY(pozny->CzasMinal());
    QSignalSpy zamknietyPozny(pozny.data(), &TSplashScreen::Zamkniety);
    pozny->Zamknij();
    // The signal is emitted inside Zamknij, before it returns.
    QCOMPARE(zamknietyPozny.count(), 1);
    QTRY_VERIFY(!pozny);
}

// QTEST_MAIN provides main, creating the application and running every slot. The moc include
// supplies the meta-object for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestOknoGlowne)
#include "test_okno_glowne.moc"
