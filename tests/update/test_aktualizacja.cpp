// Updating against a real HTTP server on 127.0.0.1: the dialog's whole way
// from the signed list to the hand-over of the package it describes and every
// way it can end early (a list without a valid signature, an older package,
// a package larger than announced, a hash that differs); cancelling a
// download and closing the dialog while it waits for the list's signature;
// the quiet check at start and the main window starting it only when "Auto
// update" is on.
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
#include "update/instalator.h"

#include <QCryptographicHash>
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

// Folder of the updates on the test server. The list, its signature and the package all lie under
// it, and Parametry hands it to the dialog.
const QByteArray Podkatalog = "/Tessora/sp_N/";

// Makes a detached libsodium signature of crypto_sign_BYTES bytes. The length output pointer may
// be null because the size is fixed, and tajny must hold a full secret key as made in
// initTestCase.
QByteArray Podpisz(const QByteArray &dane, const QByteArray &tajny)
{
    QByteArray podpis(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(podpis.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(dane.data()), dane.size(),
                         reinterpret_cast<const unsigned char *>(tajny.data()));
    return podpis;
}

// Repeating letters a to z: 1025 bytes is the alphabet 39 times plus 11 letters. Packages of
// different sizes differ in content and so in hash.
QByteArray Pakiet(qsizetype rozmiar)
{
    QByteArray dane;
    for (qsizetype i = 0; i < rozmiar; ++i)
        dane += char('a' + i % 26);
    return dane;
}

// The list of the tests: entries for 5.4.3 and later, and the description of
// patch.deb (none when `wersja` is empty).
QByteArray Lista(const QByteArray &wersja, const QByteArray &pakiet)
{
    // The section after the list gives the package's version and the hex SHA-256 of `pakiet`. A
    // test can make the hash disagree with the served file by hashing other bytes than those
    // served.
    QByteArray lista = "[aktualizacje]\r\n5.4.3=\r\n5.4.5=patch.deb\r\n5.4.6=pozniejszy.deb\r\n";
    if (!wersja.isEmpty())
        lista += "\r\n[patch.deb]\r\nwersja=" + wersja + "\r\nsha256=" +
                 QCryptographicHash::hash(pakiet, QCryptographicHash::Sha256).toHex() + "\r\n";
    return lista;
}

// Processes events until the condition holds (the test runner limits the time).
void CzekajNa(const std::function<bool()> &warunek)
{
    // Polls every 10 ms while processing events; it has no timeout of its own.
    while (!warunek())
        QTest::qWait(10);
}

QStringList Wiersze(const QPlainTextEdit *dziennik)
{
    // Split on LF only, one entry per log line; the test compares these entries in order.
    return dziennik->toPlainText().split(QLatin1Char('\n'));
}

// Names a state for the screenshot file names; a value outside the switch gives an empty name.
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

// init gives every test a fresh environment, server, box recorder and temporary folder. The dialog
// gets the server address, the test key, the folder and an installer callback that records what it
// is given instead of installing.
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
    void zamkniecieWCzasieSprawdzania();
    void sprawdzanieWTle_data();
    void sprawdzanieWTle();
    void oknoGlowneSprawdzaPrzyPierwszymPokazaniu();

private:
    TParametryAktualizacji Parametry() const;
    // Puts the list on the server with its signature made with `tajny`.
    void UstawListe(const QByteArray &lista, const QByteArray &tajny);
    // The error log as text.
    static QString BledyProgramu();
    // Draws the shown dialog now and at every state change when TESSORA_ZRZUTY
    // names a folder.
    void Fotografuj(TDlgUpdate &dialog, const QString &nazwa);
    static void Zrzut(QWidget &okno, const QString &nazwa);

    // m_klucz is the public key the dialog verifies with, and m_tajny signs the lists it should
    // accept. m_obcyTajny belongs to a second pair whose public half is thrown away, so its
    // signatures never verify.
    QByteArray m_klucz, m_tajny, m_obcyTajny;
    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    std::unique_ptr<QTemporaryDir> m_tymczasowy;
    std::unique_ptr<TSerwerTestowy> m_serwer;
    std::unique_ptr<TRejestrOkienek> m_okienka;
    // Paths the installer callback was given, and the content of the file at the last of them.
    QStringList m_przekazane;
    QByteArray m_przekazanaTresc;
    // What the installer callback returns, that is whether it takes the package.
    bool m_instalatorPrzyjmuje = true;
};

void TestAktualizacja::initTestCase()
{
    // libsodium must be initialised before key generation; it returns 1 when already done and -1
    // on failure, hence the >= 0 check.
    QVERIFY(sodium_init() >= 0);
    // A throwaway key pair: the program's own key signs nothing in tests.
    m_klucz.resize(crypto_sign_PUBLICKEYBYTES);
    m_tajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_klucz.data()),
                        reinterpret_cast<unsigned char *>(m_tajny.data()));
    // The foreign public key serves only as an output buffer for key generation.
    QByteArray obcyKlucz(crypto_sign_PUBLICKEYBYTES, 0);
    m_obcyTajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(obcyKlucz.data()),
                        reinterpret_cast<unsigned char *>(m_obcyTajny.data()));
}

void TestAktualizacja::init()
{
    // Resetting first destroys the old environment before the new one is built, rather than after
    // it.
    m_srodowisko.reset();
    m_srodowisko = std::make_unique<SrodowiskoTestowe>();
    // Helper state and the configuration are reset before each test, so settings a test changes,
    // such as AutoUpdate, do not leak into the next.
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
    // Recorder and server are released after each test, so no recorded box or open connection
    // outlives it.
    m_okienka.reset();
    m_serwer.reset();
}

TParametryAktualizacji TestAktualizacja::Parametry() const
{
    // The callback must write to members although Parametry is const. It captures this raw
    // pointer, which stays valid only while the test object lives.
    auto *ja = const_cast<TestAktualizacja *>(this);
    return {m_serwer->Adres(),
            QString::fromLatin1(Podkatalog),
            QStringLiteral("5.4.3.1"),
            m_klucz,
            m_tymczasowy->path() + QLatin1Char('/'),
            [ja](const QString &sciezka, QString &opis) {
                // Recorded instead of started: what the installer would get.
                ja->m_przekazane << sciezka;
                QFile plik(sciezka);
                if (plik.open(QIODevice::ReadOnly))
                    ja->m_przekazanaTresc = plik.readAll();
                // The text is what the dialog reports. Returning false makes the dialog say the
                // update cannot be installed, as the row without a package installer expects.
                opis = ja->m_instalatorPrzyjmuje
                           ? QStringLiteral("Instalator testowy")
                           : QStringLiteral("Na tym komputerze nie ma programu do instalowania pakietów.");
                return ja->m_instalatorPrzyjmuje;
            }};
}

void TestAktualizacja::UstawListe(const QByteArray &lista, const QByteArray &tajny)
{
    // The signature lies at the list's path with ".sig" added.
    m_serwer->Ustaw(Podkatalog + "update.ini", Plik(lista));
    m_serwer->Ustaw(Podkatalog + "update.ini.sig", Plik(Podpisz(lista, tajny)));
}

QString TestAktualizacja::BledyProgramu()
{
    // Empty when there is no log file yet; callers search this text or compare it whole.
    QFile plik(LogFilePath());
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(plik.readAll());
}

void TestAktualizacja::Fotografuj(TDlgUpdate &dialog, const QString &nazwa)
{
    // Without the screenshot folder variable nothing is drawn or connected.
    if (qEnvironmentVariableIsEmpty("TESSORA_ZRZUTY"))
        return;
    Zrzut(dialog, nazwa + QStringLiteral("_start"));
    // The counter lives on the heap and is shared by the lambda copies. Files are numbered in the
    // order of state changes, and the counter is deleted when the dialog is destroyed.
    auto *numer = new int(0);
    connect(&dialog, &TDlgUpdate::ZmianaStanu, &dialog, [&dialog, nazwa, numer](TStanAktualizacji stan) {
        Zrzut(dialog,
              QStringLiteral("%1_%2_%3").arg(nazwa).arg((*numer)++).arg(QLatin1String(NazwaStanu(stan))));
    });
    // With no context object the lambda runs on the dialog's destroyed signal itself.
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
    // PNG named after the test and the step.
    okno.grab().save(QDir(katalog).filePath(nazwa + QStringLiteral(".png")));
}

// What the dialog does for each answer of the server, from pressing "Pobierz"
// to its end: the lines of its log (a line ending with "*" is matched by its
// beginning; "{adres}" is the folder of the updates on the server), the lines
// the error log must hold, the boxes, and what reached the installer.
void TestAktualizacja::przebieg_data()
{
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<QString>("podpis"); // of the list: "dobry", "obcy klucz", "zmieniona", "brak"
    // When redirected, the list's path answers 302 pointing to another path that holds the list;
    // the signature stays at the first path.
    QTest::addColumn<bool>("listaPrzekierowana");
    QTest::addColumn<QByteArray>("pakiet"); // on the server; empty: none
    QTest::addColumn<qsizetype>("zapowiedziana"); // the length HEAD announces; -1: the package's
    // bezDlugosci sends the package without Content-Length, and zerwijPo breaks the connection
    // after that many bytes (-1: never).
    QTest::addColumn<bool>("bezDlugosci");
    QTest::addColumn<qsizetype>("zerwijPo");
    QTest::addColumn<bool>("instalatorPrzyjmuje");
    QTest::addColumn<int>("odpowiedz"); // to the question
    QTest::addColumn<QStringList>("dziennik");
    QTest::addColumn<QStringList>("bledy");
    QTest::addColumn<QStringList>("okienka"); // caption: text (the text's beginning)
    QTest::addColumn<bool>("przekazano");

    // 1025 bytes is shown as "Rozmiar: 2 KB", so sizes are rounded up to whole kilobytes.
    const QByteArray pakiet = Pakiet(1025), wiekszy = Pakiet(2000);
    const QByteArray lista = Lista("5.4.5", pakiet);
    // Describes patch.deb as 5.4.2, older than the program's 5.4.3.1.
    const QByteArray starsza = Lista("5.4.2", pakiet);
    const QString pytanie =
        QStringLiteral("Pytanie: Czy chcesz teraz pobrać i zainstalować aktualizację programu?\r\n"
                       "Spowoduje to konieczność zamknięcia aplikacji.\r\n");
    const QString nieMozna = QStringLiteral("Błąd: Nie można zainstalować aktualizacji.\r\n"
                                            "Aby usunąć problem, skontaktuj się z firmą Vardel.");
    const QString bezPodpisu =
        QStringLiteral("BŁĄD: Lista aktualizacji nie ma poprawnego podpisu autorów programu, więc nie można "
                       "jej ufać.");
    const QString brak = QStringLiteral("Nie ma dostępnych aktualizacji dla tej wersji programu.");
    const QStringList poczatek{QStringLiteral("Pobieranie listy aktualizacji"),
                               QStringLiteral("Znaleziono aktualizację."), QStringLiteral("Rozmiar: 2 KB")};
    const QStringList odnosnik{
        QStringLiteral("Aby pobrać aktualizację na innym komputerze, należy użyć poniższego odnośnika:"),
        QStringLiteral("{adres}patch.deb")};
    const QStringList doUruchomienia = poczatek + QStringList{QStringLiteral("Pobieranie aktualizacji"),
                                                              QStringLiteral("Uruchamianie aktualizacji")};
    const QStringList odmowa =
        doUruchomienia + QStringList{QStringLiteral("Nie można zainstalować aktualizacji.")};
    const QStringList zaDlugi =
        poczatek + QStringList{"Pobieranie aktualizacji", "BŁĄD: Odpowiedź serwera jest dłuższa niż 1025 bajtów."} +
        odnosnik;
    // Answers the recorder gives to every box. IDOK marks rows where no question is expected.
    const int tak = IDYES, nie = IDNO, bezPytania = IDOK;
    // Means either the whole package or the length taken from the package itself.
    const qsizetype caly = -1;

    QTest::newRow("podpisana lista, nowszy pakiet przekazany")
        << lista << "dobry" << false << pakiet << caly << false << caly << true << tak
        << doUruchomienia + QStringList{"Uruchomiono instalator pakietów: Instalator testowy."}
        << QStringList{"Informacja: Pobieranie aktualizacji: patch.deb",
                       "Informacja: Uruchamianie aktualizacji: *", "Informacja: Serwer aktualizacji: 200 OK",
                       "Informacja: Uruchomiono instalator pakietów Instalator testowy z pakietem *"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << true;
    // The dialog follows the redirect and logs it. Answering No leaves the link for another
    // computer selected in the log.
    QTest::newRow("lista przekierowana, odmowa: odnośnik zaznaczony")
        << lista << "dobry" << true << pakiet << caly << false << caly << true << nie << poczatek + odnosnik
        << QStringList{"Informacja: Przekierowanie aktualizacji (302 Found): {adres}inne/update.ini"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;
    // Without Content-Length the size is unknown, and the question says so.
    QTest::newRow("rozmiar nieznany")
        << lista << "dobry" << false << pakiet << caly << true << caly << true << nie
        << QStringList{"Pobieranie listy aktualizacji", "Znaleziono aktualizację.", "Rozmiar nieznany."} +
               odnosnik
        << QStringList{} << QStringList{pytanie + "Rozmiar nieznany."} << false;
    // The only entry is for an older version: the log and an info box say there is no update.
    QTest::newRow("brak aktualizacji")
        << QByteArray("5.4.2=a.deb\n") << "dobry" << false << pakiet << caly << false << caly << true
        << bezPytania << QStringList{"Pobieranie listy aktualizacji", brak}
        << QStringList{"Informacja: Brak aktualizacji"} << QStringList{"Informacja: " + brak} << false;
    // No list on the server gives 404. No package is known, so no link is offered.
    QTest::newRow("brak listy: bez odnośnika")
        << QByteArray() << "dobry" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", "BŁĄD: Serwer odpowiedział: 404 Not Found"}
        << QStringList{"Błąd: Aktualizacja: ContentNotFoundError: Serwer odpowiedział: 404 Not Found"}
        << QStringList{} << false;
    // The list was found, so the link is still shown although the package answers 404.
    QTest::newRow("brak pakietu") << lista << "dobry" << false << QByteArray() << caly << false << caly << true
                                  << bezPytania
                                  << QStringList{"Pobieranie listy aktualizacji", "Znaleziono aktualizację.",
                                                 "BŁĄD: Serwer odpowiedział: 404 Not Found"} +
                                         odnosnik
                                  << QStringList{"Błąd: Aktualizacja: ContentNotFoundError: *"}
                                  << QStringList{} << false;
    // The connection breaks after 300 of the 1025 bytes.
    QTest::newRow("zerwane połączenie")
        << lista << "dobry" << false << pakiet << caly << false << qsizetype(300) << true << tak
        << poczatek + QStringList{"Pobieranie aktualizacji", "BŁĄD POŁĄCZENIA: *"} + odnosnik
        << QStringList{"Błąd: Aktualizacja: RemoteHostClosedError: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;

    // The list proves the package: without the maker's signature nothing it
    // names is fetched.
    QTest::newRow("lista bez podpisu")
        << lista << "brak" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", bezPodpisu}
        << QStringList{"Błąd: Aktualizacja: lista aktualizacji nie ma poprawnego podpisu (Serwer "
                       "odpowiedział: 404 Not Found) {adres}update.ini"}
        << QStringList{} << false;
    QTest::newRow("lista podpisana obcym kluczem")
        << lista << "obcy klucz" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", bezPodpisu}
        << QStringList{"Błąd: Aktualizacja: lista aktualizacji nie ma poprawnego podpisu {adres}update.ini"}
        << QStringList{} << false;
    QTest::newRow("lista zmieniona po podpisaniu")
        << lista << "zmieniona" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", bezPodpisu}
        << QStringList{"Błąd: Aktualizacja: lista aktualizacji nie ma poprawnego podpisu *"} << QStringList{}
        << false;
    // An old list replayed names an old package: signed or not, it is not taken.
    QTest::newRow("starszy pakiet na liście bez podpisu")
        << starsza << "brak" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", bezPodpisu} << QStringList{} << QStringList{} << false;
    // Signed but older: skipped with a warning, then the no-update box.
    QTest::newRow("starszy pakiet na podpisanej liście")
        << starsza << "dobry" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", brak}
        << QStringList{"Ostrzeżenie: Aktualizacja: pakiet patch.deb ma wersję 5.4.2, nie nowszą niż program "
                       "(5.4.3.1); pominięto go"}
        << QStringList{"Informacja: " + brak} << false;
    // An empty version leaves out the package section, so neither version nor hash is given.
    QTest::newRow("pakiet bez opisu na liście")
        << Lista("", pakiet) << "dobry" << false << pakiet << caly << false << caly << true << bezPytania
        << QStringList{"Pobieranie listy aktualizacji",
                       "BŁĄD: Lista aktualizacji nie podaje wersji i skrótu SHA-256 pakietu patch.deb."}
        << QStringList{"Błąd: Aktualizacja: lista nie podaje wersji i skrótu SHA-256 pakietu patch.deb"}
        << QStringList{} << false;
    // The hash is of 1024 bytes while 1025 are served. The download finishes, but the check fails
    // before the installer is called.
    QTest::newRow("pakiet innej treści niż na liście")
        << Lista("5.4.5", Pakiet(1024)) << "dobry" << false << pakiet << caly << false << caly << true << tak
        << odmowa
        << QStringList{"Błąd: Skrót SHA-256 pakietu różni się od podanego na liście aktualizacji: *",
                       "Błąd: Nie udało się uruchomić aktualizacji: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;

    // Never more than the server announced.
    QTest::newRow("pakiet większy niż zapowiedziany")
        << Lista("5.4.5", wiekszy) << "dobry" << false << wiekszy << qsizetype(1025) << false << caly << true
        << tak << zaDlugi
        << QStringList{"Błąd: Aktualizacja: ZaDlugaOdpowiedz: Odpowiedź serwera jest dłuższa niż 1025 bajtów."}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;
    QTest::newRow("pakiet bez długości dłuższy niż zapowiedziany")
        << Lista("5.4.5", wiekszy) << "dobry" << false << wiekszy << qsizetype(1025) << true << caly << true
        << tak << zaDlugi << QStringList{"Błąd: Aktualizacja: ZaDlugaOdpowiedz: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB"} << false;
    // HEAD announces 300 MB (314572800 bytes), above the 256 MB limit (268435456), so the dialog
    // refuses before asking.
    QTest::newRow("serwer zapowiada za duży pakiet")
        << lista << "dobry" << false << pakiet << qsizetype(300) * 1024 * 1024 << false << caly << true
        << bezPytania
        << QStringList{"Pobieranie listy aktualizacji", "Znaleziono aktualizację.", "Rozmiar: 307200 KB",
                       "BŁĄD: Pakiet jest większy niż 256 MB, a żadna aktualizacja programu nie jest tak duża."} +
               odnosnik
        << QStringList{"Błąd: Aktualizacja: pakiet patch.deb ma według serwera 314572800 bajtów, więcej niż "
                       "268435456"}
        << QStringList{} << false;
    // The callback refuses: the package reaches it once, counted below, yet the dialog is not
    // accepted.
    QTest::newRow("brak instalatora pakietów")
        << lista << "dobry" << false << pakiet << caly << false << caly << false << tak
        << doUruchomienia + QStringList{"Na tym komputerze nie ma programu do instalowania pakietów.",
                                        "Nie można zainstalować aktualizacji."}
        << QStringList{"Błąd: Nie uruchomiono instalatora pakietów: Na tym komputerze nie ma programu do "
                       "instalowania pakietów.",
                       "Błąd: Nie udało się uruchomić aktualizacji: *"}
        << QStringList{pytanie + "Rozmiar: 2 KB", nieMozna} << false;
}

void TestAktualizacja::przebieg()
{
    QFETCH(QByteArray, lista);
    QFETCH(QString, podpis);
    QFETCH(bool, listaPrzekierowana);
    QFETCH(QByteArray, pakiet);
    QFETCH(qsizetype, zapowiedziana);
    QFETCH(bool, bezDlugosci);
    QFETCH(qsizetype, zerwijPo);
    QFETCH(bool, instalatorPrzyjmuje);
    QFETCH(int, odpowiedz);
    QFETCH(QStringList, dziennik);
    QFETCH(QStringList, bledy);
    QFETCH(QStringList, okienka);
    QFETCH(bool, przekazano);

    // An empty list leaves its path unset, so it answers 404 and so does the signature.
    if (!lista.isEmpty()) {
        if (listaPrzekierowana) {
            TOdpowiedzTestowa przekierowanie = Status(302, "Found");
            // Location is a path on the same server.
            przekierowanie.Naglowki = {{"Location", Podkatalog + "inne/update.ini"}};
            m_serwer->Ustaw(Podkatalog + "update.ini", przekierowanie);
            m_serwer->Ustaw(Podkatalog + "inne/update.ini", Plik(lista));
        } else {
            m_serwer->Ustaw(Podkatalog + "update.ini", Plik(lista));
        }
        // "brak" sets no signature file, so that request gets 404. "zmieniona" signs the list with
        // a line added, so the signature matches bytes never served. "obcy klucz" signs with the
        // pair whose public half the dialog lacks.
        if (podpis != QStringLiteral("brak"))
            m_serwer->Ustaw(
                Podkatalog + "update.ini.sig",
                Plik(Podpisz(podpis == QStringLiteral("zmieniona") ? lista + "5.4.4=inny.deb\r\n" : lista,
                             podpis == QStringLiteral("obcy klucz") ? m_obcyTajny : m_tajny)));
    }
    // An empty package leaves patch.deb unset, so it answers 404.
    if (!pakiet.isEmpty()) {
        TOdpowiedzTestowa o = Plik(pakiet);
        o.BezDlugosci = bezDlugosci;
        o.ZerwijPo = zerwijPo;
        // -1 lets HEAD announce the body's real length.
        o.Zapowiedziana = zapowiedziana;
        m_serwer->Ustaw(Podkatalog + "patch.deb", o);
    }
    m_instalatorPrzyjmuje = instalatorPrzyjmuje;
    // The recorder gives this answer to every box shown.
    m_okienka->odpowiedz = odpowiedz;

    TDlgUpdate dialog(nullptr, Parametry());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The data tag, spaces replaced, is the prefix of the screenshot files.
    Fotografuj(dialog,
               QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    // The checks below run right after the click without waiting, so the dialog must finish its
    // whole run, server events included, within the click.
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);

    // "{adres}" in the expectations expands to this full URL of the updates folder.
    const QString adres = QStringLiteral("http://") + m_serwer->Adres() + QString::fromLatin1(Podkatalog);
    const QStringList wiersze = Wiersze(dialog.Dziennik());
    // Line counts are compared first, so a missing or extra log line fails before the contents are
    // compared.
    QCOMPARE(wiersze.size(), dziennik.size());
    for (qsizetype i = 0; i < dziennik.size(); ++i) {
        QString wzor = dziennik[i];
        wzor.replace(QStringLiteral("{adres}"), adres);
        // A trailing "*" matches by prefix only.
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
    // A pattern ending in "*" must appear as written; otherwise it must be followed by a newline,
    // ending a line. The leading space keeps a pattern from matching inside a word.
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
    // Each box is written as caption and text, in the order shown.
    for (qsizetype i = 0; i < okienka.size(); ++i)
        QCOMPARE(pokazane[i].tytul + QStringLiteral(": ") + pokazane[i].tekst, okienka[i]);

    // Whatever reached the installer is the package the signed list
    // describes, and only it; a package is asked for only after the list.
    QCOMPARE(m_przekazane.size(), przekazano || !instalatorPrzyjmuje ? 1 : 0);
    // The installer gets exactly the bytes the server served.
    if (!m_przekazane.isEmpty())
        QCOMPARE(m_przekazanaTresc, pakiet);
    // The dialog is accepted only when the installer took the package.
    QCOMPARE(dialog.result(), przekazano ? QDialog::Accepted : QDialog::Rejected);
    // A GET for the package happened exactly when the log shows a download; a HEAD alone does not
    // count.
    const bool pobierany = dziennik.contains(QStringLiteral("Pobieranie aktualizacji"));
    const bool pytano = std::any_of(m_serwer->Zadania.cbegin(), m_serwer->Zadania.cend(),
                                    [](const TZadanieTestowe &z) { return z.Sciezka.endsWith("patch.deb") &&
                                                                          z.Metoda == "GET"; });
    QCOMPARE(pytano, pobierany);
    // Nothing but a package handed over stays in the temporary folder, until
    // the program ends.
    const QStringList pozostale =
        QDir(m_tymczasowy->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A handed-over package stays until ZakonczPrzekazanePakiety, and the folder must be empty
    // after that call.
    QCOMPARE(pozostale.size(), przekazano ? 1 : 0);
    ZakonczPrzekazanePakiety();
    QVERIFY(QDir(m_tymczasowy->path()).isEmpty());

    // Every request names the program and asks as the server expects.
    QVERIFY(!m_serwer->Zadania.isEmpty());
    for (const TZadanieTestowe &z : std::as_const(m_serwer->Zadania)) {
        // The expected ending is exactly 40 characters, so right(40) compares the part naming the
        // program and its version.
        QCOMPARE(z.Naglowki.value("user-agent").right(40),
                 QByteArray("; Aktualizacja programu Tessora 5.4.3.1)"));
        QCOMPARE(z.Naglowki.value("accept"), QByteArray("text/html, */*"));
    }
    // Back where it started, the log kept.
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    // Unless the package went to the installer, Pobierz is shown and enabled again for another
    // try.
    QVERIFY((dialog.PrzyciskPobierz()->isVisible() && dialog.PrzyciskPobierz()->isEnabled()) || przekazano);
    QVERIFY(!dialog.PrzyciskAnuluj()->isVisible());
    QVERIFY(!dialog.Pasek()->isVisible());
    // No busy cursor is left behind on any path.
    QVERIFY(!QApplication::overrideCursor());
}

// "Anuluj" in the middle of a download stops it and leaves no file behind.
void TestAktualizacja::anulowanie()
{
    // 100000 bytes, and the server stalls after 40000, so the download stays open until it is
    // cancelled.
    UstawListe(Lista("5.4.5", Pakiet(100000)), m_tajny);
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
    // Once the bar reaches 40000, the download's folder inside the temporary folder is found and
    // the expected path of the partial file is recorded. Then Cancel is clicked.
    connect(dialog.Pasek(), &QProgressBar::valueChanged, &dialog, [&](int wartosc) {
        // Ignores values below 40000 and any change after a path is recorded.
        if (wartosc < 40000 || !plikWTrakcie.isEmpty())
            return;
        const QStringList foldery = QDir(m_tymczasowy->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (!foldery.isEmpty())
            plikWTrakcie =
                QDir(m_tymczasowy->path()).filePath(foldery.first() + QStringLiteral("/tessora.deb"));
        anulujWidoczny = dialog.PrzyciskAnuluj()->isVisible() && !dialog.PrzyciskPobierz()->isVisible();
        Zrzut(dialog, QStringLiteral("anulowanie_w_trakcie"));
        // A zero timer defers the click until the progress signal handler has returned.
        QTimer::singleShot(0, dialog.PrzyciskAnuluj(),
                           [&dialog] { QTest::mouseClick(dialog.PrzyciskAnuluj(), Qt::LeftButton); });
    });
    // Returns after the cancel; the checks below read the final state.
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);

    QVERIFY(anulujWidoczny);
    QVERIFY(!plikWTrakcie.isEmpty());
    // Both the partial file and its folder are gone.
    QVERIFY(!QFileInfo::exists(plikWTrakcie));
    QVERIFY(QDir(m_tymczasowy->path()).isEmpty());
    QCOMPARE(Wiersze(dialog.Dziennik()).last(), QStringLiteral("Anulowano pobieranie aktualizacji."));
    QVERIFY(BledyProgramu().contains(
        QStringLiteral(" Ostrzeżenie: Anulowano pobieranie aktualizacji: patch.deb\n")));
    QVERIFY(m_przekazane.isEmpty());
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    QVERIFY(dialog.PrzyciskPobierz()->isVisible() && !dialog.PrzyciskAnuluj()->isVisible());
    // Cancelling a download keeps the dialog open, unlike closing it during the check.
    QVERIFY(dialog.isVisible());
}

// No update server set: the dialog says so and where a school sets one,
// asks nobody on the network, and "Zamknij" closes it.
void TestAktualizacja::bezSerwera()
{
    TParametryAktualizacji p = Parametry();
    // An empty server address: the dialog must say so without sending any request.
    p.Serwer.clear();
    TDlgUpdate dialog(nullptr, p);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.PrzyciskZamknij()->isVisible());
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);
    const QString dziennik = dialog.Dziennik()->toPlainText();
    QVERIFY(dziennik.startsWith(QStringLiteral("Nie ustawiono serwera aktualizacji")));
    // The log names the machine registry branch where the server is set.
    QVERIFY(dziennik.contains(rejestr::SciezkaGalezi(rejestr::TGalaz::Maszyna)));
    QVERIFY(!dziennik.contains(QStringLiteral("BŁĄD")));
    QVERIFY(m_okienka->okienka.isEmpty());
    QCOMPARE(dialog.Stan(), TStanAktualizacji::Bezczynny);
    QVERIFY(dialog.PrzyciskPobierz()->isEnabled());
    QTest::mouseClick(dialog.PrzyciskZamknij(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

// While the list's signature is awaited "Anuluj" is there in place of
// "Pobierz", and closing the dialog ends the wait and the dialog.
void TestAktualizacja::zamkniecieWCzasieSprawdzania()
{
    const QByteArray lista = Lista("5.4.5", Pakiet(1025));
    m_serwer->Ustaw(Podkatalog + "update.ini", Plik(lista));
    TOdpowiedzTestowa podpis = Plik(Podpisz(lista, m_tajny));
    // The signature stalls after 10 bytes, holding the dialog in the checking state; WyslanoCzesc
    // fires at that point.
    podpis.WstrzymajPo = 10;
    m_serwer->Ustaw(Podkatalog + "update.ini.sig", podpis);

    TDlgUpdate dialog(nullptr, Parametry());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    bool anulujWidoczny = false;
    connect(m_serwer.get(), &TSerwerTestowy::WyslanoCzesc, &dialog, [&] {
        anulujWidoczny = dialog.PrzyciskAnuluj()->isVisible() && !dialog.PrzyciskPobierz()->isVisible();
        Zrzut(dialog, QStringLiteral("sprawdzanie"));
        // Escape, sent after the handler returns, rejects the dialog.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    });
    QTest::mouseClick(dialog.PrzyciskPobierz(), Qt::LeftButton);

    QVERIFY(anulujWidoczny);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), QDialog::Rejected);
    QCOMPARE(Wiersze(dialog.Dziennik()).last(), QStringLiteral("Anulowano sprawdzanie aktualizacji."));
    // Only the list and the signature were asked for, never the package.
    QCOMPARE(m_serwer->Zadania.size(), 2);
    QVERIFY(m_okienka->okienka.isEmpty());
}

void TestAktualizacja::sprawdzanieWTle_data()
{
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<bool>("podpisana");
    QTest::addColumn<bool>("znaleziona");
    const QByteArray nowszy = Lista("5.4.5", Pakiet(10));
    QTest::newRow("jest aktualizacja") << true << nowszy << true << true;
    QTest::newRow("lista bez podpisu") << true << nowszy << false << false;
    // A package with exactly the program's version is not newer.
    QTest::newRow("starszy pakiet") << true << Lista("5.4.3.1", Pakiet(10)) << true << false;
    // A single line with no section and an older version.
    QTest::newRow("brak aktualizacji") << true << QByteArray("5.4.2=stary.deb") << true << false;
    QTest::newRow("brak listy") << true << QByteArray() << true << false;
    QTest::newRow("Auto update wyłączone") << false << nowszy << true << false;
}

// The quiet check tells only of a found update and makes no request at all
// with "Auto update" off.
void TestAktualizacja::sprawdzanieWTle()
{
    QFETCH(bool, autoUpdate);
    QFETCH(QByteArray, lista);
    QFETCH(bool, podpisana);
    QFETCH(bool, znaleziona);
    // Unsigned rows sign with the foreign key, so a signature exists but fails to verify.
    if (!lista.isEmpty())
        UstawListe(lista, podpisana ? m_tajny : m_obcyTajny);
    AutoUpdate = autoUpdate;
    // A snapshot of the log, compared at the end to show the quiet check writes nothing.
    const QByteArray dziennikPrzed = BledyProgramu().toUtf8();

    QObject kontekst;
    int ile = 0;
    // Null when Auto update is off. Otherwise it is a guarded pointer that turns null when the
    // check frees itself; ile counts reports of a found update.
    QPointer<TSprawdzanieAktualizacji> watek = SprawdzAktualizacjeWTle(
        &kontekst, [&ile] { ++ile; }, Parametry());
    if (!autoUpdate) {
        QVERIFY(!watek);
        // 200 ms gives any request time to arrive before checking that none did.
        QTest::qWait(200);
        QVERIFY(m_serwer->Zadania.isEmpty());
        return;
    }
    QVERIFY(watek);
    CzekajNa([&watek] { return watek.isNull(); }); // freed itself when done
    // One more pass of events, so a report posted as the check ended is counted.
    QCoreApplication::processEvents();
    QCOMPARE(ile, znaleziona ? 1 : 0);
    // The list, and its signature when there is a list.
    QCOMPARE(m_serwer->Zadania.size(), lista.isEmpty() ? 1 : 2);
    QCOMPARE(m_serwer->Zadania[0].Sciezka, Podkatalog + "update.ini");
    for (const TZadanieTestowe &z : std::as_const(m_serwer->Zadania))
        QVERIFY(z.Naglowki.value("user-agent").endsWith("; Aktualizacja programu Tessora 5.4.3.1)"));
    if (!lista.isEmpty())
        QCOMPARE(m_serwer->Zadania[1].Sciezka, Podkatalog + "update.ini.sig");
    // Nothing of it went into the error log.
    QCOMPARE(BledyProgramu().toUtf8(), dziennikPrzed);
}

// The main window starts the check at its first showing when "Auto update" is
// on: the status bar tells of the update and the dialog opens.
void TestAktualizacja::oknoGlowneSprawdzaPrzyPierwszymPokazaniu()
{
    const QByteArray pakiet = Pakiet(10);
    // The package version is the program's version with ".1" appended, so the check must find it
    // newer; the list is signed with the test key.
    UstawListe(StripExtension(ProgramVersion()).toLatin1() + "=tessora_nowa.deb\n[tessora_nowa.deb]\nwersja=" +
                   ProgramVersion().toLatin1() + ".1\nsha256=" +
                   QCryptographicHash::hash(pakiet, QCryptographicHash::Sha256).toHex() + "\n",
               m_tajny);
    // The main window reads these globals: the test server, and the test public key in base64.
    SerwerAktualizacji = m_serwer->Adres();
    KluczPublicznyAktualizacji = QString::fromLatin1(m_klucz.toBase64());
    PierwszaKonfiguracja = false;

    // With Auto update off, a shown main window makes no request within 200 ms; the block destroys
    // it before the second window is made.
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
    // The dialog runs modally, so a 20 ms timer inside its event loop finds it. The status label
    // is read while it is open, then the dialog is rejected so the test can go on.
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
    // List and signature only: the dialog was rejected before any package was asked for.
    QCOMPARE(m_serwer->Zadania.size(), 2);
    QVERIFY(okno.isVisible());
}

// A full application object, as the tests show widgets and the main window.
QTEST_MAIN(TestAktualizacja)
#include "test_aktualizacja.moc"
