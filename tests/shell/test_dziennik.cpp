#include "common/helper.h"
#include "srodowisko_testowe.h"
#include "widgets/helper_ui.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace
{

// A box the program asked for, with the log's contents at that moment.
struct TOkienko {
    QString tekst;
    std::optional<QString> tytul;
    unsigned flagi = 0;
    QByteArray dziennikWChwili;
};

QByteArray Zawartosc(const QString &sciezka)
{
    QFile plik(sciezka);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

void Zapisz(const QString &sciezka, const QByteArray &bajty)
{
    QFile plik(sciezka);
    QVERIFY(plik.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(plik.write(bajty), bajty.size());
}

// An object whose events fail the way a command's handler can.
class TZepsuty : public QObject
{
public:
    std::function<void()> przyZdarzeniu;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User && przyZdarzeniu)
            przyZdarzeniu();
        return QObject::event(e);
    }
};

const QString TekstSytuacjiWyjatkowej = QStringLiteral(
    "W programie wystąpiła sytuacja wyjątkowa.\r\nAby zobaczyć więcej szczegółów, otwórz dziennik błędów.");

} // namespace

class TestDziennik : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    QList<TOkienko> m_okienka;
    std::function<void()> m_przyOkienku;
    QString m_katalogBiezacy;

    QByteArray dziennik() const { return Zawartosc(LogFilePath()); }

private slots:
    void init()
    {
        m_katalogBiezacy = QDir::currentPath();
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        InicjujHelper();
        m_okienka.clear();
        m_przyOkienku = nullptr;
        UstawObslugeOkienek([this](const QString &tekst, const QString *tytul, unsigned flagi) {
            m_okienka.append(
                {tekst, tytul ? std::optional<QString>(*tytul) : std::nullopt, flagi, dziennik()});
            if (m_przyOkienku)
                std::exchange(m_przyOkienku, nullptr)();
            return DomyslnyPrzycisk(flagi);
        });
    }

    void cleanup()
    {
        UstawObslugeOkienek(nullptr);
        QDir::setCurrent(m_katalogBiezacy);
        m_srodowisko.reset();
    }

    void folderDanychZeZmiennej()
    {
        QCOMPARE(DataFolder(), m_srodowisko->katalogDanych() + "/");
        QCOMPARE(LogFilePath(), m_srodowisko->katalogDanych() + "/Tessora_4-6_N.log");
        QVERIFY(TempFolder().endsWith('/'));
    }

    // A data folder that cannot be created leaves the bare log name, so the
    // log lands in the current folder.
    void brakFolderuDanych()
    {
        Zapisz(m_srodowisko->sciezka("plik"), "x");
        qputenv("TESSORA_DATA_FOLDER", m_srodowisko->sciezka("plik/dane").toUtf8());
        InicjujHelper();
        QCOMPARE(DataFolder(), QString());
        QCOMPARE(LogFilePath(), QStringLiteral("Tessora_4-6_N.log"));

        QVERIFY(QDir::setCurrent(m_srodowisko->katalog()));
        LogMessage(LogInformacja, "w bieżącym folderze");
        QVERIFY(Zawartosc(m_srodowisko->sciezka("Tessora_4-6_N.log"))
                    .endsWith(" Informacja: w bieżącym folderze\n"));
        QVERIFY(m_okienka.isEmpty());
    }

    void rotacja_data()
    {
        QTest::addColumn<qint64>("rozmiar");
        QTest::addColumn<bool>("starszyJest");
        QTest::addColumn<bool>("przeniesiony");
        QTest::newRow("dokładnie 256 KiB zostaje") << qint64(262144) << true << false;
        QTest::newRow("bajt więcej zastępuje starszy") << qint64(262145) << true << true;
        QTest::newRow("bajt więcej bez starszego") << qint64(262145) << false << true;
        QTest::newRow("256000 to jeszcze nie limit") << qint64(256001) << false << false;
    }

    void rotacja()
    {
        QFETCH(qint64, rozmiar);
        QFETCH(bool, starszyJest);
        QFETCH(bool, przeniesiony);

        const QString stary = m_srodowisko->katalogDanych() + "/Tessora_4-6_N.old.log";
        const QByteArray tresc(rozmiar, 'x');
        Zapisz(LogFilePath(), tresc);
        if (starszyJest)
            Zapisz(stary, "starszy dziennik");

        InicjujHelper(); // the next start of the program

        if (przeniesiony) {
            QVERIFY(!QFile::exists(LogFilePath()));
            QCOMPARE(Zawartosc(stary), tresc);
            LogMessage(LogInformacja, "pierwsza linia");
            QVERIFY(dziennik().endsWith(" Informacja: pierwsza linia\n"));
            QCOMPARE(dziennik().count('\n'), 1);
        } else {
            QCOMPARE(Zawartosc(LogFilePath()), tresc);
            QCOMPARE(QFile::exists(stary), starszyJest);
        }
    }

    // A running program keeps the limit too: the line that would take the
    // log past it starts a new log, whatever was written since the start.
    void rotacjaWTrakcieDzialania()
    {
        const QString stary = m_srodowisko->katalogDanych() + "/Tessora_4-6_N.old.log";
        LogMessage(LogInformacja, "po uruchomieniu");
        const QByteArray prawiePelny = dziennik() + QByteArray(262144 - 10 - dziennik().size(), 'x');
        Zapisz(LogFilePath(), prawiePelny);
        LogMessage(LogInformacja, "ta linia nie mieści się w limicie");
        QCOMPARE(Zawartosc(stary), prawiePelny);
        QVERIFY(dziennik().endsWith(" Informacja: ta linia nie mieści się w limicie\n"));
        QCOMPARE(dziennik().count('\n'), 1);
    }

    void poziomyWPliku_data()
    {
        QTest::addColumn<int>("poziom");
        QTest::addColumn<QByteArray>("nazwa");
        QTest::newRow("0") << 0 << QByteArray("DEBUG");
        QTest::newRow("1") << 1 << QByteArray("Informacja");
        QTest::newRow("2") << 2 << QByteArray("Ostrzeżenie");
        QTest::newRow("3") << 3 << QByteArray("Błąd");
        QTest::newRow("4") << 4 << QByteArray("Błąd krytyczny");
    }

    // Lines are UTF-8 text ended by LF, whatever characters they hold; a
    // message of several lines keeps LF alone between them.
    void poziomyWPliku()
    {
        QFETCH(int, poziom);
        QFETCH(QByteArray, nazwa);
        LogMessage(LogDebug, "pierwsza");
        LogMessage(poziom, QStringLiteral("Zażółć gęślą jaźń Ж€\r\ndruga"));
        const QList<QByteArray> linie = dziennik().split('\n');
        QCOMPARE(linie.size(), 4);
        QVERIFY(linie[3].isEmpty());
        QCOMPARE(linie[1].mid(19), " " + nazwa + ": Zażółć gęślą jaźń Ж€");
        QCOMPARE(linie[2], QByteArray("druga"));
        QVERIFY(!dziennik().contains('\r'));
    }

    void dataNiezaleznaOdUstawienRegionalnych_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("ar_EG") << "ar_EG";
        QTest::newRow("fa_IR") << "fa_IR";
    }

    void dataNiezaleznaOdUstawienRegionalnych()
    {
        QFETCH(QString, jezyk);
        const QLocale poprzedni;
        QLocale::setDefault(QLocale(jezyk));
        LogMessage(LogBlad, "x");
        QLocale::setDefault(poprzedni);
        const QString linia = QString::fromLatin1(dziennik());
        static const QRegularExpression wzor(
            QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} B"));
        QVERIFY2(wzor.match(linia).hasMatch(), qPrintable(linia));
        QCOMPARE(linia.left(10), QDate::currentDate().toString(Qt::ISODate));
    }

    // Tests run as root, so the log is made unwritable by putting a folder in
    // its place.
    void ostrzezenieRazNaUruchomienie()
    {
        QVERIFY(QDir().mkpath(LogFilePath()));
        LogMessage(LogBlad, "pierwsza");
        LogMessage(LogBlad, "druga");
        ReportError("std::runtime_error", "trzecia", "Błąd zapisu pliku", "zapis", true);

        QCOMPARE(m_okienka.size(), 2);
        QCOMPARE(m_okienka[0].tekst,
                 "Nie można otworzyć pliku z dziennikiem pracy programu.\r\nSprawdź, czy masz uprawnienia do "
                 "zapisu plików w\r\nkatalogu programu. Oto pełna ścieżka dostępu do pliku:\r\n" +
                     m_srodowisko->katalogDanych() + "/Tessora_4-6_N.log");
        QCOMPARE(m_okienka[0].tytul, QStringLiteral("Ostrzeżenie"));
        QCOMPARE(m_okienka[0].flagi, unsigned(MB_OK | MB_ICONWARNING));
        QCOMPARE(m_okienka[1].tytul, QStringLiteral("Błąd zapisu pliku")); // ReportError's own box

        InicjujHelper(); // a new run warns again
        LogMessage(LogBlad, "czwarta");
        QCOMPARE(m_okienka.size(), 3);
    }

    void reportError_data()
    {
        QTest::addColumn<bool>("szczegoly");
        QTest::addColumn<QString>("tekstOkienka");
        QTest::newRow("ze szczegółami") << true << "Brak dostępu do pliku /x.gpa";
        QTest::newRow("bez szczegółów") << false << "Plik jest uszkodzony lub ma nieprawidłowy format.";
    }

    void reportError()
    {
        QFETCH(bool, szczegoly);
        QFETCH(QString, tekstOkienka);
        ReportError("EFOpenError", "Brak dostępu do pliku /x.gpa", "Błąd otwarcia pliku",
                    "Plik jest uszkodzony lub ma nieprawidłowy format.", szczegoly);

        const QByteArray linia = " Błąd: Błąd otwarcia pliku: EFOpenError: Brak dostępu do pliku /x.gpa\n";
        QVERIFY(dziennik().endsWith(linia));
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tekst, tekstOkienka);
        QCOMPARE(m_okienka[0].tytul, QStringLiteral("Błąd otwarcia pliku"));
        QCOMPARE(m_okienka[0].flagi, unsigned(MB_OK | MB_ICONWARNING));
        QVERIFY2(m_okienka[0].dziennikWChwili.endsWith(linia), "the log line comes before the box");
    }

    void reportErrorZWyjatku()
    {
        try {
            throw std::out_of_range("indeks 7");
        } catch (const std::exception &e) {
            ReportError(e, "Błąd", "Coś poszło nie tak.", false);
        }
        QVERIFY(dziennik().endsWith(": Błąd: std::out_of_range: indeks 7\n"));
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tekst, QStringLiteral("Coś poszło nie tak."));
    }

    // Errors thrown by event handlers reach the application object, which logs
    // them and tells the user; one raised while that box is up shows only a
    // plain error box and does not loop.
    void bladWPetliZdarzen()
    {
        TZepsuty obiekt;
        obiekt.przyZdarzeniu = [] { throw std::runtime_error("zepsute zdarzenie"); };
        m_przyOkienku = [&obiekt] {
            obiekt.przyZdarzeniu = [] { throw 42; };
            QEvent drugie(QEvent::User);
            QCoreApplication::sendEvent(&obiekt, &drugie);
        };

        QEvent zdarzenie(QEvent::User);
        QCoreApplication::sendEvent(&obiekt, &zdarzenie);

        QCOMPARE(m_okienka.size(), 2);
        QCOMPARE(m_okienka[0].tekst, TekstSytuacjiWyjatkowej);
        QCOMPARE(m_okienka[0].tytul, std::nullopt);
        QCOMPARE(m_okienka[0].flagi, unsigned(MB_OK | MB_ICONWARNING));
        QVERIFY(m_okienka[0].dziennikWChwili.endsWith(" Błąd: std::runtime_error: zepsute zdarzenie\n"));
        QCOMPARE(m_okienka[1].tekst, QStringLiteral("Nieznany błąd"));
        QCOMPARE(m_okienka[1].flagi, unsigned(MB_OK | MB_ICONERROR));
        QCOMPARE(dziennik().count('\n'), 1); // the nested error is not logged

        // The guard is released: the next error gets the full treatment again.
        QCoreApplication::sendEvent(&obiekt, &zdarzenie);
        QCOMPARE(m_okienka.size(), 3);
        QCOMPARE(m_okienka[2].tekst, TekstSytuacjiWyjatkowej);
        QVERIFY(dziennik().endsWith(" Błąd: int: Nieznany błąd\n"));
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("co");
        QTest::addColumn<QString>("czym");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("zwykła") << "a;b;c"
                                << ";"
                                << "\r\n"
                                << "a\r\nb\r\nc";
        QTest::newRow("szuka od nowa") << "aaaa"
                                       << "aa"
                                       << "a"
                                       << "a";
        QTest::newRow("nowe wystąpienie z lewej") << "aaab"
                                                  << "ab"
                                                  << "b"
                                                  << "b";
        QTest::newRow("brak") << "zażółć"
                              << "x"
                              << "y"
                              << "zażółć";
        QTest::newRow("puste co") << "abc"
                                  << ""
                                  << "x"
                                  << "abc";
        QTest::newRow("czym zawiera co") << "a a"
                                         << "a"
                                         << "aa"
                                         << "aa aa";
    }

    void replaceAll()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, co);
        QFETCH(QString, czym);
        QFETCH(QString, wynik);
        QCOMPARE(ReplaceAll(tekst, co, czym), wynik);
    }

    void isoTextToDate_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("data");
        QTest::newRow("poprawna") << "2009-06-26" << QDate(2009, 6, 26);
        QTest::newRow("z czasem") << "2009-06-26 14:03:22" << QDate(2009, 6, 26);
        QTest::newRow("inne separatory") << "2009/06/26" << QDate(2009, 6, 26);
        QTest::newRow("29 lutego przestępny") << "2008-02-29" << QDate(2008, 2, 29);
        QTest::newRow("29 lutego zwykły") << "2009-02-29" << QDate();
        QTest::newRow("miesiąc 13") << "2009-13-01" << QDate();
        QTest::newRow("rok zero") << "0000-01-01" << QDate();
        QTest::newRow("jedna cyfra") << "2009-6-26" << QDate();
        QTest::newRow("znak") << "2009-+6-26" << QDate();
        QTest::newRow("za krótki") << "2009-06-2" << QDate();
        QTest::newRow("pusty") << "" << QDate();
    }

    void isoTextToDate()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, data);
        const std::optional<QDate> wynik = IsoTextToDate(tekst);
        QCOMPARE(wynik.has_value(), data.isValid());
        if (wynik)
            QCOMPARE(*wynik, data);
    }

    void tekstyDat()
    {
        QCOMPARE(DateToIsoText(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
        QCOMPARE(DateToIsoText(QDate()), QString());
        QCOMPARE(StripExtension("5.4.3.1"), QStringLiteral("5.4.3"));
        QCOMPARE(StripExtension("5"), QString());
    }

    void folderProgramuZeZmiennej()
    {
        const QByteArray poprzedni = qgetenv("TESSORA_PROGRAM_DIR");
        qputenv("TESSORA_PROGRAM_DIR", m_srodowisko->katalog().toUtf8());
        QCOMPARE(ProgramFolder(), m_srodowisko->katalog() + "/");
        qunsetenv("TESSORA_PROGRAM_DIR");
        const QString domyslny = ProgramFolder();
        qputenv("TESSORA_PROGRAM_DIR", poprzedni);
        QVERIFY(domyslny != m_srodowisko->katalog() + "/");
        QVERIFY(domyslny.endsWith(QStringLiteral("/share/tessora/")));
    }

    // The real box: Polish buttons, icon, default button and caption rule.
    void okienkoQt_data()
    {
        QTest::addColumn<unsigned>("flagi");
        QTest::addColumn<bool>("zTytulem");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QStringList>("przyciski");
        QTest::addColumn<QString>("domyslny");
        QTest::addColumn<int>("ikona");
        QTest::addColumn<int>("wynik");
        QTest::newRow("OK bez tytułu") << unsigned(MB_OK) << false << "Tessora 4-6" << QStringList{"OK"}
                                       << "OK" << int(QMessageBox::NoIcon) << int(IDOK);
        QTest::newRow("pusty tytuł to tytuł")
            << unsigned(MB_OK | MB_ICONINFORMATION) << true << "" << QStringList{"OK"} << "OK"
            << int(QMessageBox::Information) << int(IDOK);
        QTest::newRow("OK Anuluj, Anuluj domyślny")
            << unsigned(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) << true << "Ostrzeżenie"
            << QStringList{"OK", "Anuluj"} << "Anuluj" << int(QMessageBox::Warning) << int(IDCANCEL);
        QTest::newRow("Tak Nie, Nie domyślny")
            << unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << true << "Pytanie"
            << QStringList{"Tak", "Nie"} << "Nie" << int(QMessageBox::Question) << int(IDNO);
        QTest::newRow("Tak Nie Anuluj")
            << unsigned(MB_YESNOCANCEL | MB_ICONQUESTION) << true << "plik.gpa"
            << QStringList{"Tak", "Nie", "Anuluj"} << "Tak" << int(QMessageBox::Question) << int(IDYES);
        QTest::newRow("trzeci z dwóch to pierwszy")
            << unsigned(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON3) << true << "Błąd"
            << QStringList{"Tak", "Nie"} << "Tak" << int(QMessageBox::Critical) << int(IDYES);
    }

    void okienkoQt()
    {
        QFETCH(unsigned, flagi);
        QFETCH(bool, zTytulem);
        QFETCH(QString, tytul);
        QFETCH(QStringList, przyciski);
        QFETCH(QString, domyslny);
        QFETCH(int, ikona);
        QFETCH(int, wynik);

        InstalujObslugeOkienek();
        QString widzianyTytul, widzianyTekst, widzianyDomyslny;
        QStringList widzianePrzyciski;
        int widzianaIkona = -1;
        QTimer::singleShot(0, [&] {
            auto *okienko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!okienko)
                return;
            widzianyTytul = okienko->windowTitle();
            widzianyTekst = okienko->text();
            widzianaIkona = okienko->icon();
            for (QAbstractButton *b : okienko->buttons())
                widzianePrzyciski << b->text();
            if (okienko->defaultButton())
                widzianyDomyslny = okienko->defaultButton()->text();
            QTest::keyClick(okienko, Qt::Key_Return);
        });
        const int odpowiedz =
            ShowMessageBox("Pierwsza linia\r\ndruga", zTytulem ? std::optional(tytul) : std::nullopt, flagi);

        QCOMPARE(widzianyTytul, tytul);
        QCOMPARE(widzianyTekst, QStringLiteral("Pierwsza linia\ndruga"));
        QCOMPARE(widzianaIkona, ikona);
        widzianePrzyciski.sort();
        przyciski.sort();
        QCOMPARE(widzianePrzyciski, przyciski);
        QCOMPARE(widzianyDomyslny, domyslny);
        QCOMPARE(odpowiedz, wynik);
    }

    void wielkaPierwszaLitera_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("dlugosc"); // negative: caret at the start of the selection
        QTest::addColumn<QString>("wynik");
        QTest::newRow("kursor") << "łukasz" << 3 << 0 << "Łukasz";
        QTest::newRow("zaznaczenie w prawo") << "żaneta" << 1 << 3 << "Żaneta";
        QTest::newRow("zaznaczenie w lewo") << "ewa" << 3 << -2 << "Ewa";
        QTest::newRow("już wielka") << "Ola" << 1 << 1 << "Ola";
    }

    void wielkaPierwszaLitera()
    {
        QFETCH(QString, tekst);
        QFETCH(int, start);
        QFETCH(int, dlugosc);
        QFETCH(QString, wynik);
        QLineEdit edycja;
        edycja.setText(tekst);
        if (dlugosc == 0)
            edycja.setCursorPosition(start);
        else
            edycja.setSelection(start, dlugosc);
        const int kursor = edycja.cursorPosition();
        const int poczatek = edycja.selectionStart();
        const QString zaznaczone = edycja.selectedText();

        CapitalizeFirst(&edycja);

        QCOMPARE(edycja.text(), wynik);
        QCOMPARE(edycja.cursorPosition(), kursor);
        QCOMPARE(edycja.selectionStart(), poczatek);
        QCOMPARE(edycja.selectedText().size(), zaznaczone.size());
    }

    void tylkoCyfryIKoloryPol()
    {
        QLineEdit edycja;
        SetDigitsOnly(&edycja);
        QTest::keyClicks(&edycja, "1a2-3 ");
        QCOMPARE(edycja.text(), QStringLiteral("123"));

        // A palette whose colours all differ, so the background shows which
        // one the control was given.
        const QPalette poprzednia = QApplication::palette();
        QPalette paleta = poprzednia;
        for (const QPalette::ColorGroup grupa : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            paleta.setColor(grupa, QPalette::Base, QColor(250, 250, 250));
            paleta.setColor(grupa, QPalette::Window, QColor(200, 0, 0));
            paleta.setColor(grupa, QPalette::Button, QColor(0, 0, 200));
        }
        QApplication::setPalette(paleta);
        edycja.resize(120, 30);
        auto tlo = [&edycja] { return edycja.grab().toImage().pixelColor(60, 15); };
        EnableDataControl(&edycja, false);
        const QColor wylaczone = tlo();
        EnableDataControl(&edycja, true);
        const QColor wlaczone = tlo();
        QApplication::setPalette(poprzednia);

        QVERIFY(edycja.isEnabled());
        QCOMPARE(wylaczone, QColor(0, 0, 200));
        QCOMPARE(wlaczone, QColor(250, 250, 250));
    }
};

int main(int argc, char *argv[])
{
    TAplikacja aplikacja(argc, argv);
    TestDziennik test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_dziennik.moc"
