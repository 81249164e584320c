// Updating against a real HTTP server on 127.0.0.1: the dialog's whole way
// from the list to the hand-over of a signed package and every way it can end
// early; cancelling a download; the quiet check at start and the main window
// starting it only when "Auto update" is on.
//
// With TESSORA_ZRZUTY set to a folder, the dialog is drawn into it at every
// change of its state.

#include "../dialogs/modalne.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "platform/rejestr.h"
#include "serwer_testowy.h"
#include "shell/main.h"
#include "srodowisko_testowe.h"
#include "update/aktualizacja.h"
#include "update/dlg_update.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

namespace
{

const QByteArray Podkatalog = "/Tessora/sp_N/";

QByteArray Podpisz(const QByteArray &dane, const QByteArray &tajny)
{
    QByteArray podpis(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(podpis.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(dane.data()), dane.size(),
                         reinterpret_cast<const unsigned char *>(tajny.data()));
    return podpis;
}

QByteArray Pakiet(qsizetype rozmiar)
{
    QByteArray dane;
    for (qsizetype i = 0; i < rozmiar; ++i)
        dane += char('a' + i % 26);
    return dane;
}

// Processes events until the condition holds (the test runner limits the time).
void CzekajNa(const std::function<bool()> &warunek)
{
    while (!warunek())
        QTest::qWait(10);
}

QStringList Wiersze(const QPlainTextEdit *dziennik)
{
    return dziennik->toPlainText().split(QLatin1Char('\n'));
}

const char *NazwaStanu(TStanAktualizacji stan)
{
    switch (stan) {
    case TStanAktualizacji::Bezczynny:
        return "bezczynny";
    case TStanAktualizacji::Sprawdzanie:
        return "sprawdzanie";
    case TStanAktualizacji::Pytanie:
        return "pytanie";
    case TStanAktualizacji::Pobieranie:
        return "pobieranie";
    case TStanAktualizacji::Uruchamianie:
        return "uruchamianie";
    }
    return "";
}

} // namespace

class TestAktualizacja : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void przebieg_data();
    void przebieg();
    void anulowanie();
    void bezSerwera();
    void sprawdzanieWTle_data();
    void sprawdzanieWTle();
    void oknoGlowneSprawdzaPrzyPierwszymPokazaniu();

private:
    TParametryAktualizacji Parametry() const;
    // The error log as text.
    static QString BledyProgramu();
    // Draws the shown dialog now and at every state change when TESSORA_ZRZUTY
    // names a folder.
    void Fotografuj(TDlgUpdate &dialog, const QString &nazwa);
    static void Zrzut(QWidget &okno, const QString &nazwa);

    QByteArray m_klucz, m_tajny, m_obcyTajny;
    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    std::unique_ptr<QTemporaryDir> m_tymczasowy;
    std::unique_ptr<TSerwerTestowy> m_serwer;
    std::unique_ptr<TRejestrOkienek> m_okienka;
    QStringList m_przekazane;
    QByteArray m_przekazanaTresc;
    bool m_instalatorPrzyjmuje = true;
};

void TestAktualizacja::initTestCase()
{
    QVERIFY(sodium_init() >= 0);
    // A throwaway key pair: the program's own key signs nothing in tests.
    m_klucz.resize(crypto_sign_PUBLICKEYBYTES);
    m_tajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_klucz.data()),
                        reinterpret_cast<unsigned char *>(m_tajny.data()));
    QByteArray obcyKlucz(crypto_sign_PUBLICKEYBYTES, 0);
    m_obcyTajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(obcyKlucz.data()),
                        reinterpret_cast<unsigned char *>(m_obcyTajny.data()));
}

void TestAktualizacja::init()
{
    m_srodowisko.reset();
    m_srodowisko = std::make_unique<SrodowiskoTestowe>();
    InicjujHelper();
    PrzywrocDomyslne();
    m_tymczasowy = std::make_unique<QTemporaryDir>();
    m_serwer = std::make_unique<TSerwerTestowy>();
    m_okienka = std::make_unique<TRejestrOkienek>();
    m_przekazane.clear();
    m_przekazanaTresc.clear();
    m_instalatorPrzyjmuje = true;
}

void TestAktualizacja::cleanup()
{
    m_okienka.reset();
    m_serwer.reset();
}

TParametryAktualizacji TestAktualizacja::Parametry() const
{
    auto *ja = const_cast<TestAktualizacja *>(this);
    return {m_serwer->Adres(),
            QString::fromLatin1(Podkatalog),
            QStringLiteral("5.4.3.1"),
            m_klucz,
            m_tymczasowy->path() + QLatin1Char('/'),
            [ja](const QString &sciezka) {
                // Recorded instead of opened: what the installer would get.
                ja->m_przekazane << sciezka;
                QFile plik(sciezka);
                if (plik.open(QIODevice::ReadOnly))
                    ja->m_przekazanaTresc = plik.readAll();
                return ja->m_instalatorPrzyjmuje;
            }};
}

QString TestAktualizacja::BledyProgramu()
{
    QFile plik(LogFilePath());
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(plik.readAll());
}

void TestAktualizacja::Fotografuj(TDlgUpdate &dialog, const QString &nazwa)
{
    if (qEnvironmentVariableIsEmpty("TESSORA_ZRZUTY"))
        return;
    Zrzut(dialog, nazwa + QStringLiteral("_start"));
    auto *numer = new int(0);
    connect(&dialog, &TDlgUpdate::ZmianaStanu, &dialog, [&dialog, nazwa, numer](TStanAktualizacji stan) {
        Zrzut(dialog,
              QStringLiteral("%1_%2_%3").arg(nazwa).arg((*numer)++).arg(QLatin1String(NazwaStanu(stan))));
    });
    connect(&dialog, &QObject::destroyed, [numer] { delete numer; });
}

void TestAktualizacja::Zrzut(QWidget &okno, const QString &nazwa)
{
    const QString katalog = qEnvironmentVariable("TESSORA_ZRZUTY");
    if (katalog.isEmpty())
        return;
    // The state has just changed: lay out the buttons now shown, as the next
    // pass of the event loop would.
    okno.layout()->activate();
    okno.grab().save(QDir(katalog).filePath(nazwa + QStringLiteral(".png")));
}

// What the dialog does for each answer of the server, from pressing "Pobierz"
// to its end: the lines of its log (a line ending with "*" is matched by its
// beginning; "{adres}" is the folder of the updates on the server), the lines
// the error log must hold, the boxes, and what reached the installer.
void TestAktualizacja::przebieg_data()
{
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<bool>("listaPrzekierowana");
    QTest::addColumn<bool>("pakietNaSerwerze");
    QTest::addColumn<bool>("bezDlugosci");
    QTest::addColumn<qsizetype>("zerwijPo");
    QTest::addColumn<QString>("podpis"); // "dobry", "obcy klucz", "inna treść", "brak"
    QTest::addColumn<bool>("instalatorPrzyjmuje");
    QTest::addColumn<int>("odpowiedz"); // to the question
    QTest::addColumn<QStringList>("dziennik");
    QTest::addColumn<QStringList>("bledy");
    QTest::addColumn<QStringList>("okienka"); // caption: text (the text's beginning)
    QTest::addColumn<bool>("przekazano");

    const QByteArray lista = "[aktualizacje]\r\n5.4.3=\r\n5.4.5=patch.deb\r\n5.4.6=pozniejszy.deb\r\n";
    const QString pytanie =
        QStringLiteral("Pytanie: Czy chcesz teraz pobrać i zainstalować aktualizację programu?\r\n"
                       "Spowoduje to konieczność zamknięcia aplikacji.\r\n");
    const QString nieMozna = QStringLiteral("Błąd: Nie można zainstalować aktualizacji.\r\n"
                                            "Aby usunąć problem, skontaktuj się z firmą Vardel.");
    const QStringList poczatek{QStringLiteral("Pobieranie listy aktualizacji"),
                               QStringLiteral("Znaleziono aktualizację."), QStringLiteral("Rozmiar: 2 KB")};
    const QStringList odnosnik{
        QStringLiteral("Aby pobrać aktualizację na innym komputerze, należy użyć poniższego odnośnika:"),
        QStringLiteral("{adres}patch.deb")};
    const QStringList doUruchomienia = poczatek + QStringList{QStringLiteral("Pobieranie aktualizacji"),
                                                              QStringLiteral("Uruchamianie aktualizacji")};
    const QStringList odmowa =
        doUruchomienia + QStringList{QStringLiteral("Nie można zainstalować aktualizacji.")};
    const int tak = IDYES, nie = IDNO, bezPytania = IDOK;

    QTest::newRow("podpisany pakiet przekazany")
        << lista << false << true << false << qsizetype(-1) << "dobry" << true << tak << doUruchomienia
        << QStringList{"Informacja: Pobieranie aktualizacji: patch.deb",
                       "Informacja: Uruchamianie aktualizacji: *", "Informacja: Serwer aktualizacji: 200 OK"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << true;
    QTest::newRow("lista przekierowana, odmowa: odnośnik zaznaczony")
        << lista << true << true << false << qsizetype(-1) << "dobry" << true << nie << poczatek + odnosnik
        << QStringList{"Informacja: Przekierowanie aktualizacji (302 Found): {adres}inne/update.ini"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;
    QTest::newRow("rozmiar nieznany")
        << lista << false << true << true << qsizetype(-1) << "dobry" << true << nie
        << QStringList{"Pobieranie listy aktualizacji", "Znaleziono aktualizację.", "Rozmiar nieznany."} +
               odnosnik
        << QStringList{} << QStringList{pytanie + "Rozmiar nieznany."} << false;
    QTest::newRow("brak aktualizacji")
        << QByteArray("5.4.2=a.deb\n") << false << true << false << qsizetype(-1) << "dobry" << true
        << bezPytania
        << QStringList{"Pobieranie listy aktualizacji",
                       "Nie ma dostępnych aktualizacji dla tej wersji programu."}
        << QStringList{"Informacja: Brak aktualizacji"}
        << QStringList{"Informacja: Nie ma dostępnych aktualizacji dla tej wersji programu."} << false;
    QTest::newRow("brak listy: bez odnośnika")
        << QByteArray() << false << true << false << qsizetype(-1) << "dobry" << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", "BŁĄD: Serwer odpowiedział: 404 Not Found"}
        << QStringList{"Błąd: Aktualizacja: ContentNotFoundError: Serwer odpowiedział: 404 Not Found"}
        << QStringList{} << false;
    QTest::newRow("brak pakietu") << lista << false << false << false << qsizetype(-1) << "dobry" << true
                                  << bezPytania
                                  << QStringList{"Pobieranie listy aktualizacji", "Znaleziono aktualizację.",
                                                 "BŁĄD: Serwer odpowiedział: 404 Not Found"} +
                                         odnosnik
                                  << QStringList{"Błąd: Aktualizacja: ContentNotFoundError: *"}
                                  << QStringList{} << false;
    QTest::newRow("zerwane połączenie")
        << lista << false << true << false << qsizetype(300) << "dobry" << true << tak
        << poczatek + QStringList{"Pobieranie aktualizacji", "BŁĄD POŁĄCZENIA: *"} + odnosnik
        << QStringList{"Błąd: Aktualizacja: RemoteHostClosedError: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;
    QTest::newRow("podpis obcym kluczem")
        << lista << false << true << false << qsizetype(-1) << "obcy klucz" << true << tak << odmowa
        << QStringList{"Błąd: Podpis aktualizacji jest nieprawidłowy: *",
                       "Błąd: Nie udało się uruchomić aktualizacji: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;
    QTest::newRow("podpis innej treści")
        << lista << false << true << false << qsizetype(-1) << "inna treść" << true << tak << odmowa
        << QStringList{"Błąd: Podpis aktualizacji jest nieprawidłowy: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;
    QTest::newRow("brak podpisu")
        << lista << false << true << false << qsizetype(-1) << "brak" << true << tak << odmowa
        << QStringList{"Błąd: Nie można pobrać podpisu aktualizacji {adres}patch.deb.sig: *",
                       "Błąd: Nie udało się uruchomić aktualizacji: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;
    QTest::newRow("pulpit nie otworzył pakietu")
        << lista << false << true << false << qsizetype(-1) << "dobry" << false << tak << odmowa
        << QStringList{"Błąd: Nie udało się uruchomić aktualizacji: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;
}

void TestAktualizacja::przebieg()
{
    QFETCH(QByteArray, lista);
    QFETCH(bool, listaPrzekierowana);
    QFETCH(bool, pakietNaSerwerze);
    QFETCH(bool, bezDlugosci);
    QFETCH(qsizetype, zerwijPo);
    QFETCH(QString, podpis);
    QFETCH(bool, instalatorPrzyjmuje);
    QFETCH(int, odpowiedz);
    QFETCH(QStringList, dziennik);
    QFETCH(QStringList, bledy);
    QFETCH(QStringList, okienka);
    QFETCH(bool, przekazano);

    const QByteArray pakiet = Pakiet(1025);
    if (!lista.isEmpty()) {
        if (listaPrzekierowana) {
            TOdpowiedzTestowa przekierowanie = Status(302, "Found");
            przekierowanie.Naglowki = {{"Location", Podkatalog + "inne/update.ini"}};
            m_serwer->Ustaw(Podkatalog + "update.ini", przekierowanie);
            m_serwer->Ustaw(Podkatalog + "inne/update.ini", Plik(lista));
        } else {
            m_serwer->Ustaw(Podkatalog + "update.ini", Plik(lista));
        }
    }
    if (pakietNaSerwerze) {
        TOdpowiedzTestowa o = Plik(pakiet);
        o.BezDlugosci = bezDlugosci;
        o.ZerwijPo = zerwijPo;
        m_serwer->Ustaw(Podkatalog + "patch.deb", o);
    }
    if (podpis != QStringLiteral("brak")) {
        const QByteArray podpisany = podpis == QStringLiteral("inna treść") ? Pakiet(1024) : pakiet;
        m_serwer->Ustaw(
            Podkatalog + "patch.deb.sig",
            Plik(Podpisz(podpisany, podpis == QStringLiteral("obcy klucz") ? m_obcyTajny : m_tajny)));
    }
    m_instalatorPrzyjmuje = instalatorPrzyjmuje;
    m_okienka->odpowiedz = odpowiedz;

    TDlgUpdate dialog(nullptr, Parametry());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Fotografuj(dialog,
               QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);

    const QString adres = QStringLiteral("http://") + m_serwer->Adres() + QString::fromLatin1(Podkatalog);
    const QStringList wiersze = Wiersze(dialog.Dziennik());
    QCOMPARE(wiersze.size(), dziennik.size());
    for (qsizetype i = 0; i < dziennik.size(); ++i) {
        QString wzor = dziennik[i];
        wzor.replace(QStringLiteral("{adres}"), adres);
        if (wzor.endsWith(QLatin1Char('*')))
            QVERIFY2(wiersze[i].startsWith(wzor.chopped(1)), qPrintable(wiersze[i]));
        else
            QCOMPARE(wiersze[i], wzor);
    }
    // The address for another computer is selected, ready to be copied.
    const bool zOdnosnikiem =
        dziennik.size() >= 2 && dziennik[dziennik.size() - 2].startsWith(QLatin1String("Aby"));
    QCOMPARE(dialog.Dziennik()->textCursor().selectedText(),
             zOdnosnikiem ? adres + QStringLiteral("patch.deb") : QString());

    const QString bledyProgramu = BledyProgramu();
    for (QString wzor : bledy) {
        wzor.replace(QStringLiteral("{adres}"), adres);
        const bool poczatekWiersza = wzor.endsWith(QLatin1Char('*'));
        if (poczatekWiersza)
            wzor.chop(1);
        else
            wzor += QLatin1Char('\n');
        QVERIFY2(bledyProgramu.contains(QStringLiteral(" ") + wzor), qPrintable(wzor));
    }

    const QList<TOkienko> &pokazane = m_okienka->okienka;
    QCOMPARE(pokazane.size(), okienka.size());
    for (qsizetype i = 0; i < okienka.size(); ++i)
        QCOMPARE(pokazane[i].tytul + QStringLiteral(": ") + pokazane[i].tekst, okienka[i]);

    // Whatever reached the installer is the signed package, and only it.
    QCOMPARE(m_przekazane.size(), przekazano || !instalatorPrzyjmuje ? 1 : 0);
    if (!m_przekazane.isEmpty())
        QCOMPARE(m_przekazanaTresc, pakiet);
    QCOMPARE(dialog.result(), przekazano ? QDialog::Accepted : QDialog::Rejected);
    // Nothing but a package handed over stays in the temporary folder.
    const QStringList pozostale =
        QDir(m_tymczasowy->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(pozostale.size(), przekazano ? 1 : 0);

    // Every request names the program and asks as the server expects.
    QVERIFY(!m_serwer->Zadania.isEmpty());
    for (const TZadanieTestowe &z : std::as_const(m_serwer->Zadania)) {
        QCOMPARE(z.Naglowki.value("user-agent").right(40),
                 QByteArray("; Aktualizacja programu Tessora 5.4.3.1)"));
        QCOMPARE(z.Naglowki.value("accept"), QByteArray("text/html, */*"));
    }
    // Back where it started, the log kept.
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    QVERIFY((dialog.PrzyciskPobierz()->isVisible() && dialog.PrzyciskPobierz()->isEnabled()) || przekazano);
    QVERIFY(!dialog.PrzyciskAnuluj()->isVisible());
    QVERIFY(!dialog.Pasek()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

// "Anuluj" in the middle of a download stops it and leaves no file behind.
void TestAktualizacja::anulowanie()
{
    m_serwer->Ustaw(Podkatalog + "update.ini", Plik("5.4.3=patch.deb"));
    TOdpowiedzTestowa o = Plik(Pakiet(100000));
    o.WstrzymajPo = 40000;
    m_serwer->Ustaw(Podkatalog + "patch.deb", o);
    m_okienka->odpowiedz = IDYES;

    TDlgUpdate dialog(nullptr, Parametry());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Fotografuj(dialog, QStringLiteral("anulowanie"));
    QString plikWTrakcie;
    bool anulujWidoczny = false;
    connect(dialog.Pasek(), &QProgressBar::valueChanged, &dialog, [&](int wartosc) {
        if (wartosc < 40000 || !plikWTrakcie.isEmpty())
            return;
        const QStringList foldery = QDir(m_tymczasowy->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (!foldery.isEmpty())
            plikWTrakcie =
                QDir(m_tymczasowy->path()).filePath(foldery.first() + QStringLiteral("/tessora.deb"));
        anulujWidoczny = dialog.PrzyciskAnuluj()->isVisible() && !dialog.PrzyciskPobierz()->isVisible();
        Zrzut(dialog, QStringLiteral("anulowanie_w_trakcie"));
        QTimer::singleShot(0, dialog.PrzyciskAnuluj(),
                           [&dialog] { QTest::mouseClick(dialog.PrzyciskAnuluj(), Qt::LeftButton); });
    });
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);

    QVERIFY(anulujWidoczny);
    QVERIFY(!plikWTrakcie.isEmpty());
    QVERIFY(!QFileInfo::exists(plikWTrakcie));
    QVERIFY(QDir(m_tymczasowy->path()).isEmpty());
    QCOMPARE(Wiersze(dialog.Dziennik()).last(), QStringLiteral("Anulowano pobieranie aktualizacji."));
    QVERIFY(BledyProgramu().contains(
        QStringLiteral(" Ostrzeżenie: Anulowano pobieranie aktualizacji: patch.deb\n")));
    QVERIFY(m_przekazane.isEmpty());
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    QVERIFY(dialog.PrzyciskPobierz()->isVisible() && !dialog.PrzyciskAnuluj()->isVisible());
    QVERIFY(dialog.isVisible());
}

// No update server set: the dialog says so and where a school sets one,
// asks nobody on the network, and "Zamknij" closes it.
void TestAktualizacja::bezSerwera()
{
    TParametryAktualizacji p = Parametry();
    p.Serwer.clear();
    TDlgUpdate dialog(nullptr, p);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.PrzyciskZamknij()->isVisible());
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);
    const QString dziennik = dialog.Dziennik()->toPlainText();
    QVERIFY(dziennik.startsWith(QStringLiteral("Nie ustawiono serwera aktualizacji")));
    QVERIFY(dziennik.contains(rejestr::SciezkaGalezi(rejestr::TGalaz::Maszyna)));
    QVERIFY(!dziennik.contains(QStringLiteral("BŁĄD")));
    QVERIFY(m_okienka->okienka.isEmpty());
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    QVERIFY(dialog.PrzyciskPobierz()->isEnabled());
    QTest::mouseClick(dialog.PrzyciskZamknij(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void TestAktualizacja::sprawdzanieWTle_data()
{
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<bool>("znaleziona");
    QTest::newRow("jest aktualizacja") << true << QByteArray("5.4.4=patch.deb") << true;
    QTest::newRow("brak aktualizacji") << true << QByteArray("5.4.2=stary.deb") << false;
    QTest::newRow("brak listy") << true << QByteArray() << false;
    QTest::newRow("Auto update wyłączone") << false << QByteArray("5.4.4=patch.deb") << false;
}

// The quiet check tells only of a found update and makes no request at all
// with "Auto update" off.
void TestAktualizacja::sprawdzanieWTle()
{
    QFETCH(bool, autoUpdate);
    QFETCH(QByteArray, lista);
    QFETCH(bool, znaleziona);
    if (!lista.isEmpty())
        m_serwer->Ustaw(Podkatalog + "update.ini", Plik(lista));
    AutoUpdate = autoUpdate;
    const QByteArray dziennikPrzed = BledyProgramu().toUtf8();

    QObject kontekst;
    int ile = 0;
    QPointer<TSprawdzanieAktualizacji> watek = SprawdzAktualizacjeWTle(
        &kontekst, [&ile] { ++ile; }, Parametry());
    if (!autoUpdate) {
        QVERIFY(!watek);
        QTest::qWait(200);
        QVERIFY(m_serwer->Zadania.isEmpty());
        return;
    }
    QVERIFY(watek);
    CzekajNa([&watek] { return watek.isNull(); }); // freed itself when done
    QCoreApplication::processEvents();
    QCOMPARE(ile, znaleziona ? 1 : 0);
    QCOMPARE(m_serwer->Zadania.size(), 1);
    QCOMPARE(m_serwer->Zadania[0].Sciezka, Podkatalog + "update.ini");
    QVERIFY(m_serwer->Zadania[0]
                .Naglowki.value("user-agent")
                .endsWith("; Aktualizacja programu Tessora 5.4.3.1)"));
    // Nothing of it went into the error log.
    QCOMPARE(BledyProgramu().toUtf8(), dziennikPrzed);
}

// The main window starts the check at its first showing when "Auto update" is
// on: the status bar tells of the update and the dialog opens.
void TestAktualizacja::oknoGlowneSprawdzaPrzyPierwszymPokazaniu()
{
    m_serwer->Ustaw(Podkatalog + "update.ini",
                    Plik(StripExtension(ProgramVersion()).toLatin1() + "=tessora_nowa.deb\n"));
    SerwerAktualizacji = m_serwer->Adres();
    PierwszaKonfiguracja = false;

    AutoUpdate = false;
    {
        TMainForm okno;
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QTest::qWait(200);
        QVERIFY(m_serwer->Zadania.isEmpty());
    }

    AutoUpdate = true;
    TMainForm okno;
    bool dialogOtwarty = false;
    QString statusWDialogu;
    QTimer czekanie;
    connect(&czekanie, &QTimer::timeout, &okno, [&] {
        if (auto *dialog = qobject_cast<TDlgUpdate *>(QApplication::activeModalWidget())) {
            dialogOtwarty = true;
            if (auto *komunikat = okno.findChild<QLabel *>(QStringLiteral("KomunikatStatusu")))
                statusWDialogu = komunikat->text();
            dialog->reject();
        }
    });
    czekanie.start(20);
    okno.show();
    CzekajNa([&dialogOtwarty] { return dialogOtwarty; });
    QCOMPARE(statusWDialogu, QStringLiteral("Ukazała się aktualizacja programu. Aby ją zainstalować, kliknij "
                                            "Pomoc | Pobierz aktualizację."));
    QCOMPARE(m_serwer->Zadania.size(), 1);
    QVERIFY(okno.isVisible());
}

QTEST_MAIN(TestAktualizacja)
#include "test_aktualizacja.moc"
