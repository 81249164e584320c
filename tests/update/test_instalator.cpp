// The system's installer of packages: which desktop entry is the installer
// (an archive viewer never is), its Exec line as an argument list, a real
// start on a package, and the package's folder when the program ends and at
// a later start.

#include "srodowisko_testowe.h"
#include "update/instalator.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A desktop entry of an application that opens Debian packages.
QByteArray Wpis(const QByteArray &nazwa, const QByteArray &kategorie, const QByteArray &exec,
                const QByteArray &typ = "application/vnd.debian.binary-package", const QByteArray &dodatek = {})
{
    // Each entry also gets a "[Desktop Action nowe]" group with its own Name and Exec. No test
    // expects the name "Inne", so the installer's name and command must come from the [Desktop
    // Entry] group, not from an action.
    return "[Desktop Entry]\nType=Application\nName=" + nazwa + "\nExec=" + exec + "\nMimeType=" + typ +
           ";\nCategories=" + kategorie + "\n" + dodatek + "[Desktop Action nowe]\nName=Inne\nExec=x\n";
}

} // namespace

// Each test runs against a fresh temporary folder that the XDG variables point at, so the search
// sees only the entries and defaults the test itself writes.
class TestInstalator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void znajdz_data();
    void znajdz();
    void argumentyExec_data();
    void argumentyExec();
    void uruchomienieIKoniecProgramu();

private:
    // The user's and the system's folders of desktop entries and of MIME defaults.
    QString Uzytkownika() const { return m_xdg->filePath(QStringLiteral("dom/applications")); }
    QString Systemu() const { return m_xdg->filePath(QStringLiteral("system/applications")); }
    QString Konfiguracji() const { return m_xdg->filePath(QStringLiteral("konfiguracja")); }

    // Replaced in each init(). Replacing it destroys the previous QTemporaryDir, which removes the
    // previous test's folder.
    std::unique_ptr<QTemporaryDir> m_xdg;
};

void TestInstalator::init()
{
    m_xdg = std::make_unique<QTemporaryDir>();
    for (const QString &k : {Uzytkownika(), Systemu(), Konfiguracji()})
        QVERIFY(QDir().mkpath(k));
    // User entries go in dom/applications and system entries in system/applications, because the
    // applications subfolder of each XDG data folder is searched.
    qputenv("XDG_DATA_HOME", m_xdg->filePath(QStringLiteral("dom")).toUtf8());
    qputenv("XDG_DATA_DIRS", m_xdg->filePath(QStringLiteral("system")).toUtf8());
    qputenv("XDG_CONFIG_HOME", Konfiguracji().toUtf8());
    // The test never creates "brak", so no system-wide mimeapps.list can change which program is
    // the default.
    qputenv("XDG_CONFIG_DIRS", m_xdg->filePath(QStringLiteral("brak")).toUtf8());
}

void TestInstalator::cleanup()
{
    // Unsetting the variables keeps the temporary paths from reaching later tests once their
    // folder has gone.
    for (const char *zmienna : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        qunsetenv(zmienna);
}

void TestInstalator::znajdz_data()
{
    // Each row is a list of three-item lists, written as folder, file name, contents.
    QTest::addColumn<QList<QByteArrayList>>("wpisy"); // folder ("dom"/"system"), file, contents
    QTest::addColumn<QByteArray>("domyslne");        // the user's mimeapps.list
    QTest::addColumn<QString>("instalator");         // its name; empty: none

    const QByteArray archiwum = Wpis("Archiwum", "Utility;Archiving;", "file-roller %U");
    const QByteArray oprogramowanie = Wpis("Software", "System;PackageManager;", "gnome-software --local-filename=%f",
                                           "application/vnd.debian.binary-package",
                                           "Name[pl]=Oprogramowanie\nNoDisplay=true\n");
    const QByteArray gdebi = Wpis("GDebi", "System;PackageManager;", "gdebi-gtk %f", "application/x-deb");
    const QByteArray domyslneArchiwum = "[Default Applications]\napplication/vnd.debian.binary-package=archiwum.desktop;\n";

    // The archiver is the default, yet the expected result is the other entry. It is found
    // although it has NoDisplay=true, and it is named by Name[pl] rather than Name.
    QTest::newRow("przeglądarka archiwów domyślna, instalator obok")
        << QList<QByteArrayList>{{"system", "archiwum.desktop", archiwum},
                                 {"system", "software.desktop", oprogramowanie}}
        << domyslneArchiwum << "Oprogramowanie";
    QTest::newRow("tylko przeglądarka archiwów")
        << QList<QByteArrayList>{{"system", "archiwum.desktop", archiwum}} << domyslneArchiwum << "";
    // GDebi is listed under application/x-deb, an alias of the Debian package type. Being the
    // default there wins over the other entry, which only appears under Added Associations.
    QTest::newRow("domyślny z dwóch instalatorów, typ jako alias")
        << QList<QByteArrayList>{{"system", "software.desktop", oprogramowanie}, {"system", "gdebi.desktop", gdebi}}
        << QByteArray("[Added Associations]\napplication/x-deb=software.desktop;\n[Default Applications]\n"
                      "application/x-deb=gdebi.desktop;\n")
        << "GDebi";
    // A user entry with the same file name and Hidden=true hides the system entry completely, so
    // no installer is left.
    QTest::newRow("wpis użytkownika ukrywa wpis systemu")
        << QList<QByteArrayList>{{"system", "software.desktop", oprogramowanie},
                                 {"dom", "software.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n"}}
        << QByteArray() << "";
    QTest::newRow("brak programów") << QList<QByteArrayList>{} << QByteArray() << "";
}

void TestInstalator::znajdz()
{
    QFETCH(QList<QByteArrayList>, wpisy);
    QFETCH(QByteArray, domyslne);
    QFETCH(QString, instalator);
    for (const QByteArrayList &w : wpisy) {
        // Any folder tag other than "dom" writes to the system folder.
        const QString katalog = w[0] == "dom" ? Uzytkownika() : Systemu();
        QVERIFY(SrodowiskoTestowe::zapisz(QDir(katalog).filePath(QString::fromUtf8(w[1])), w[2]));
    }
    // An empty value writes no mimeapps.list at all.
    if (!domyslne.isEmpty())
        QVERIFY(SrodowiskoTestowe::zapisz(QDir(Konfiguracji()).filePath(QStringLiteral("mimeapps.list")), domyslne));
    const std::optional<TInstalatorPakietow> znaleziony = ZnajdzInstalatorPakietow();
    // When no installer is found, the result compares as an empty name, which matches the rows
    // that expect none.
    QCOMPARE(znaleziony ? znaleziony->Nazwa : QString(), instalator);
    QString opis;
    // With no installer, starting one must fail and give the message. The package path does not
    // have to exist for this.
    if (instalator.isEmpty()) {
        QVERIFY(!UruchomInstalatorPakietow(m_xdg->filePath(QStringLiteral("p.deb")), opis));
        QCOMPARE(opis, QStringLiteral("Na tym komputerze nie ma programu do instalowania pakietów."));
    }
}

void TestInstalator::argumentyExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("argumenty"); // empty: refused
    // The space in the path checks that the file becomes a single argument and is never split.
    const QString p = QStringLiteral("/tmp/a b/tessora.deb");
    QTest::newRow("plik") << "gdebi-gtk %f" << QStringList{"gdebi-gtk", p};
    QTest::newRow("plik w opcji") << "gnome-software --local-filename=%f"
                                  << QStringList{"gnome-software", "--local-filename=" + p};
    // %i is dropped, and %U expands to just the one package path.
    QTest::newRow("lista adresów, ikona pominięta")
        << "plasma-discover %i %U" << QStringList{"plasma-discover", p};
    // Tracing this row: the quoted program with escaped quotes becomes one argument. %c gives the
    // entry's name "Instalator", %k gives its file "/x/i.desktop", %% gives "%", and %F gives the
    // package path.
    QTest::newRow("cudzysłowy, nazwa, wpis, procent")
        << "\"/opt/Mój \\\"instalator\\\"/bin\" %c %k 100%% %F"
        << QStringList{"/opt/Mój \"instalator\"/bin", "Instalator", "/x/i.desktop", "100%", p};
    // A field code inside quotes stays literal text. Only the bare %f is replaced.
    QTest::newRow("pole w cudzysłowie zostaje") << "app \"%f\" %f" << QStringList{"app", "%f", p};
    // A command with no file field code is refused, as are an unclosed quote and an empty command.
    QTest::newRow("bez pliku") << "archiwum --pokaz" << QStringList{};
    QTest::newRow("niedomknięty cudzysłów") << "\"app %f" << QStringList{};
    QTest::newRow("pusty") << "" << QStringList{};
}

void TestInstalator::argumentyExec()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, argumenty);
    // The fields are name, desktop file and Exec. ArgumentyExec reads %c and %k from them.
    const TInstalatorPakietow i{QStringLiteral("Instalator"), QStringLiteral("/x/i.desktop"), exec};
    const std::optional<QStringList> wynik = ArgumentyExec(exec, QStringLiteral("/tmp/a b/tessora.deb"), i);
    // A refusal (nullopt) compares as an empty list.
    QCOMPARE(wynik.value_or(QStringList()), argumenty);
}

// The installer started on the package gets its path; the folder stays while
// it runs, is marked when the program ends before it, and goes at the next
// start once it has ended.
void TestInstalator::uruchomienieIKoniecProgramu()
{
    // The shell loop in the installer only ends once this file exists, so the test decides when
    // the installer finishes.
    const QString sygnal = m_xdg->filePath(QStringLiteral("koniec"));
    const QString odebrany = m_xdg->filePath(QStringLiteral("odebrany.deb"));
    // Copies the package, then waits for the test's signal. As a desktop
    // entry writes it: a backslash doubled in the file, then quoted for Exec.
    const QByteArray exec = R"(/bin/sh -c "cp \\"\\$1\\" ')" + odebrany.toUtf8() + "'; while [ ! -e '" +
                            sygnal.toUtf8() + R"(' ]; do sleep 0.02; done" instalator %f)";
    // Written as a system entry that handles the Debian package type, so it is the only installer
    // found.
    QVERIFY(SrodowiskoTestowe::zapisz(QDir(Systemu()).filePath(QStringLiteral("testowy.desktop")),
                                      Wpis("Instalator testowy", "System;PackageManager;", exec)));
    QTemporaryDir tymczasowy;
    // The name is PoczatekKataloguPakietu plus six random characters, so the folder matches what
    // the later UsunPozostawionePakiety calls are expected to remove.
    auto katalog = std::make_unique<QTemporaryDir>(tymczasowy.filePath(PoczatekKataloguPakietu + QStringLiteral("XXXXXX")));
    const QString folder = katalog->path();
    const QString pakiet = katalog->filePath(QStringLiteral("tessora.deb"));
    QVERIFY(SrodowiskoTestowe::zapisz(pakiet, "pakiet"));

    QString opis;
    // On failure, opis explains why. On success it holds the installer's name.
    QVERIFY2(UruchomInstalatorPakietow(pakiet, opis), qPrintable(opis));
    QCOMPARE(opis, QStringLiteral("Instalator testowy"));
    // The installer runs on its own, so the copy is polled. "pakiet" in the copy shows that %f
    // received the package's path.
    QTRY_COMPARE(SrodowiskoTestowe::czytaj(odebrany), QByteArray("pakiet"));

    // Ownership passes on, and katalog is left null, so this local no longer deletes the folder
    // when it goes out of scope.
    ZachowajDoKonca(std::move(katalog));
    ZakonczPrzekazanePakiety();
    // The installer is still running, so ending the program must leave the folder in place.
    QVERIFY(QFileInfo::exists(pakiet));
    UsunPozostawionePakiety(tymczasowy.path());
    // A sweep at a later start also keeps the folder while its installer still runs.
    QVERIFY(QFileInfo::exists(pakiet));

    QVERIFY(SrodowiskoTestowe::zapisz(sygnal, ""));
    // The comma expression runs the sweep again on each poll, until the folder is gone or 10
    // seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT((UsunPozostawionePakiety(tymczasowy.path()), !QFileInfo::exists(folder)), 10000);

    // With no installer running the folder goes when the program ends.
    auto drugi = std::make_unique<QTemporaryDir>(tymczasowy.filePath(PoczatekKataloguPakietu + QStringLiteral("XXXXXX")));
    const QString drugiFolder = drugi->path();
    ZachowajDoKonca(std::move(drugi));
    ZakonczPrzekazanePakiety();
    // This folder had no installer, so ending the program removes it at once.
    QVERIFY(!QFileInfo::exists(drugiFolder));
}

QTEST_GUILESS_MAIN(TestInstalator)
#include "test_instalator.moc"
