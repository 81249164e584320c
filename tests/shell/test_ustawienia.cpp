/*
 * Qt Test suite for the settings store, exercising the shared TConfig object from Config() and the
 * global setting variables filled by LoadSettings and written by SaveSettings. Every test runs
 * between init and cleanup, which give it a fresh SrodowiskoTestowe environment, a closed store
 * and default in-memory values. Tests seed the machine or user branch through wGalezi, or write
 * the INI file raw. They then load or save and compare either the globals or what TConfig reads
 * back. Because Config() keeps one branch and one open section across calls, the code closes or
 * re-selects the branch before each use.
 */
#include "common/config.h"
#include "common/zmienne_konf.h"
#include "srodowisko_testowe.h"

#include <QFile>
#include <QStringEncoder>
#include <QtTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using rejestr::TGalaz;

namespace
{

// Every name and expected value goes through this, so the Polish letters in the UTF-8 literals
// reach TConfig as the characters it stores and compares.
QString U(const char *s)
{
    return QString::fromUtf8(s);
}

// Writes into one section of one branch through the store, then closes it so that the
// next user reads the file afresh.
bool wGalezi(TGalaz galaz, const QString &sekcja, const std::function<void(TConfig &)> &zapis)
{
    TConfig &c = Config();
    // Drops whatever branch and section a previous step left open in the shared object before
    // switching branch.
    c.Close();
    if (galaz == TGalaz::Maszyna)
        c.UseMachineBranch();
    else
        c.UseUserBranch();
    // OpenSection returns false on a branch that cannot be written, as galazTylkoDoOdczytu
    // expects. The writer is then not called, and the caller's QVERIFY on the result fails
    // instead.
    const bool otwarta = c.OpenSection(sekcja);
    if (otwarta)
        zapis(c);
    c.Close();
    return otwarta;
}

QByteArray zawartosc(const QString &sciezka)
{
    QFile f(sciezka);
    // A missing or unreadable file gives an empty array, so the before/after comparisons also work
    // for a path that can never exist.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapiszPlik(const QString &sciezka, const QByteArray &dane)
{
    QFile f(sciezka);
    // WriteOnly truncates the file. The result is true only when every byte was written, so a
    // short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}

// Sets or clears the file's immutable flag: the way to make a file read-only for a test
// that runs as root, where permission bits do not bind.
bool ustawNiezmienny(const QString &sciezka, bool niezmienny)
{
    // A descriptor is needed because the flags are read, changed and written back. This keeps
    // every attribute bit other than the immutable one.
    const int fd = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flagi = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flagi) == 0;
    if (ok) {
        flagi = niezmienny ? (flagi | FS_IMMUTABLE_FL) : (flagi & ~FS_IMMUTABLE_FL);
        // ok becomes false if either ioctl fails, for example without the needed privilege. The
        // caller then skips the test instead of failing it.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flagi) == 0;
    }
    ::close(fd);
    return ok;
}

// Guard that clears the immutable flag when the test function returns, even early through a
// failing QVERIFY, so the file can again be changed or removed. An empty path means no flag was
// set.
struct TNiezmienny {
    QString sciezka;
    ~TNiezmienny()
    {
        if (!sciezka.isEmpty())
            ustawNiezmienny(sciezka, false);
    }
};

// The four list sections SaveSettings is expected to create in the user branch even when the lists
// are empty.
const char *const SekcjeList[] = {"Języki", "Przedmioty dodatkowe", "Oceny", "Lista wyrazów"};

} // namespace

class TestUstawienia : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;

private slots:
    void init()
    {
        // Environment first, then a closed store and default globals, so no branch, section or
        // value carries over from the previous test.
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        Config().Close();
        PrzywrocDomyslne();
    }

    void cleanup()
    {
        // Closes the store before the environment goes away, so no section stays open on files
        // being removed.
        Config().Close();
        m_srodowisko.reset();
    }

    // First start: built-in defaults; the first save leaves every value and every list
    // section (empty ones too) in the user branch.
    void bezZapisanychUstawien()
    {
        // No file exists yet, so every value checked below must be the built-in default.
        LoadSettings();
        QCOMPARE(DrukNaGiloszu, true);
        QCOMPARE(NumerNaSwiadectwie, 1);
        QCOMPARE(CyfrPoPrzecinkuWSredniej, 2);
        QCOMPARE(SeparatorCsv, U(";"));
        QCOMPARE(DomyslnaStopka, U("Nr konta do wpłat na Radę Rodziców: "));
        QCOMPARE(KreskowanieNaArkuszach, true);
        QCOMPARE(ZapisujUstawieniaGlobalne, true);
        QCOMPARE(SerwerAktualizacji, QString());
        QCOMPARE(PodkatalogAktualizacji, U("/Tessora/sp_N/"));
        QVERIFY(ListaJezykow.isEmpty() && ListaPrzedmiotowDodatkowych.isEmpty() &&
                ListaOcenDoWyboru.isEmpty() && WyrazyNieNaKoncu.isEmpty());

        SaveSettings();

        // The store is checked directly after saving to see what actually reached the user file.
        TConfig &c = Config();
        c.UseUserBranch();
        QVERIFY(c.OpenExistingSection(U("Konfiguracja")));
        QStringList nazwy;
        // ReadList fills the list with the value names of the open section.
        c.ReadList(nazwy);
        QCOMPARE(nazwy.size(), 41);
        QVERIFY(nazwy.contains(U("Kreskowanie na arkuszach")));
        QVERIFY(nazwy.contains(U("Zestaw wzorów nowych grup")));
        // The update server is never written to the user branch, matching
        // serwerAktualizacjiTylkoZGaleziMaszyny.
        QVERIFY(!nazwy.contains(U("Serwer aktualizacji")));
        QCOMPARE(c.ReadInteger(U("Cyfr po przecinku w średniej"), -1), 2);
        QCOMPARE(c.ReadBool(U("Zapisuj ustawienia globalne"), false), true);
        // The rules of the distinction: an average of 4,75, behaviour at least "bardzo dobre".
        QCOMPARE(c.ReadInteger(U("Próg średniej wyróżnienia"), -1), 475);
        QCOMPARE(c.ReadString(U("Próg zachowania wyróżnienia"), QString()), U("bardzo dobre"));
        QVERIFY(c.OpenExistingSection(U("Dane szkoły")));
        c.ReadList(nazwy);
        QCOMPARE(nazwy.size(), 7);
        // SectionExists answers for any section while another one stays open.
        for (const char *sekcja : SekcjeList)
            QVERIFY2(c.SectionExists(U(sekcja)), sekcja);
    }

    // What the program holds in memory comes back after a restart, texts with the
    // characters an INI file treats specially included.
    void zapisIOdczytWartosci()
    {
        // Every value differs from its default, so a value that was not saved or not loaded shows
        // up as a mismatch.
        NieUstawiajPapieru = true;
        ZapisujUstawieniaGlobalne = false;
        Dupleks = -1;
        KategoriaUczniow = 1;
        SeparatorCsv = U(",");
        // The leading and trailing spaces must also survive unstripped.
        Adnotacja1 = U(" \"cytat\", przecinek; średnik = znak\nnowa linia\\ @koniec ");
        OstatniKatalog = U("/home/jan/Szkoła 2009/klasa #4a");
        DaneSzkoly[1] = U("Szkoła Podstawowa");
        DaneSzkoly[7] = U("małopolskie");
        ListaJezykow = {U("angielski"), U("niemiecki")};
        ListaOcenDoWyboru = {U("b. dobry"), U("zw./zal.")};
        WyrazyNieNaKoncu = {U("że"), U("w")};
        SaveSettings();

        // Restoring defaults between save and load makes the compared values come from the file,
        // not from memory.
        PrzywrocDomyslne();
        LoadSettings();
        QCOMPARE(NieUstawiajPapieru, true);
        QCOMPARE(ZapisujUstawieniaGlobalne, false);
        QCOMPARE(Dupleks, -1);
        QCOMPARE(KategoriaUczniow, 1);
        QCOMPARE(SeparatorCsv, U(","));
        QCOMPARE(Adnotacja1, U(" \"cytat\", przecinek; średnik = znak\nnowa linia\\ @koniec "));
        QCOMPARE(OstatniKatalog, U("/home/jan/Szkoła 2009/klasa #4a"));
        QCOMPARE(DaneSzkoly[1], U("Szkoła Podstawowa"));
        QCOMPARE(DaneSzkoly[7], U("małopolskie"));
        // The lists are compared sorted, so the test does not depend on the order in which they
        // come back.
        auto posortowana = [](QStringList l) {
            l.sort();
            return l;
        };
        QCOMPARE(posortowana(ListaJezykow), QStringList({U("angielski"), U("niemiecki")}));
        QCOMPARE(posortowana(ListaOcenDoWyboru), QStringList({U("b. dobry"), U("zw./zal.")}));
        QCOMPARE(posortowana(WyrazyNieNaKoncu), QStringList({U("w"), U("że")}));
    }

    // A user value of the wrong type leaves the machine-wide (or built-in) value in force.
    void zlyTypWGaleziUzytkownika_data()
    {
        QTest::addColumn<int>("wMaszynie"); // -1: absent
        QTest::addColumn<int>("oczekiwane");
        QTest::newRow("wartość z gałęzi maszyny") << 3 << 3;
        // With no machine value, the built-in 0 is the expected result.
        QTest::newRow("wartość wbudowana") << -1 << 0;
    }

    void zlyTypWGaleziUzytkownika()
    {
        QFETCH(int, wMaszynie);
        QFETCH(int, oczekiwane);
        if (wMaszynie >= 0) {
            QVERIFY(wGalezi(TGalaz::Maszyna, U("Konfiguracja"),
                            [&](TConfig &c) { QVERIFY(c.WriteInteger(U("Zestaw wzorów"), wMaszynie)); }));
        }
        // Text is written where an integer and a boolean are expected. Kreskowanie must stay true,
        // so the string "0" is not taken as false.
        QVERIFY(wGalezi(TGalaz::Uzytkownik, U("Konfiguracja"), [](TConfig &c) {
            QVERIFY(c.WriteString(U("Zestaw wzorów"), U("2")));
            QVERIFY(c.WriteString(U("Kreskowanie"), U("0")));
        }));
        LoadSettings();
        QCOMPARE(ZestawWzorow, oczekiwane);
        QCOMPARE(Kreskowanie, true);
    }

    // Each read asks for one type; data of another type, damaged data or a missing
    // value give the default.
    void odczytTypow_data()
    {
        QTest::addColumn<QByteArray>("zapis"); // the stored form in the file
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<bool>("logiczna");
        QTest::addColumn<QByteArray>("binarna");
        const QString d = U("<dom>");
        const QByteArray db("dom");
        // A string is only returned by ReadString; the integer, boolean and binary reads ignore it
        // and give their defaults.
        QTest::newRow("tekst") << QByteArray("sz:5") << U("5") << -7 << false << db;
        QTest::newRow("liczba") << QByteArray("dword:5") << d << 5 << true << db;
        // Booleans read from integers: non-zero is true, zero is false.
        QTest::newRow("zero") << QByteArray("dword:0") << d << 0 << false << db;
        QTest::newRow("liczba ujemna") << QByteArray("dword:-3") << d << -3 << true << db;
        // 4294967295 is 2^32−1. As a signed 32-bit value it reads as −1, which is non-zero and
        // therefore true.
        QTest::newRow("DWORD ponad 2^31") << QByteArray("dword:4294967295") << d << -1 << true << db;
        // 4294967296 no longer fits 32 bits, so it is rejected and every read gives its default
        // (−7, false).
        QTest::newRow("liczba za duża") << QByteArray("dword:4294967296") << d << -7 << false << db;
        QTest::newRow("liczba uszkodzona") << QByteArray("dword:5x") << d << -7 << false << db;
        QTest::newRow("binarna") << QByteArray("hex:00ff10") << d << -7 << false
                                 << QByteArray("\x00\xff\x10", 3);
        // An empty hex: payload is valid binary data of length zero, distinct from the "dom"
        // default.
        QTest::newRow("pozycja listy") << QByteArray("hex:") << d << -7 << false << QByteArray("");
        QTest::newRow("binarna uszkodzona") << QByteArray("hex:0g") << d << -7 << false << db;
        // A value without a type prefix is read as plain text.
        QTest::newRow("bez znacznika typu")
            << QByteArray("aktualizacje.example.pl") << U("aktualizacje.example.pl") << -7 << false << db;
    }

    void odczytTypow()
    {
        QFETCH(QByteArray, zapis);
        QFETCH(QString, tekst);
        QFETCH(int, liczba);
        QFETCH(bool, logiczna);
        QFETCH(QByteArray, binarna);
        // Written raw, bypassing TConfig, so the stored form is exactly the row's.
        QVERIFY(zapiszPlik(m_srodowisko->plikUzytkownika(), "[Test]\nwartosc=" + zapis + "\n"));
        TConfig &c = Config();
        c.UseUserBranch();
        QVERIFY(c.OpenSection(U("Test")));
        QCOMPARE(c.ReadString(U("wartosc"), U("<dom>")), tekst);
        QCOMPARE(c.ReadInteger(U("wartosc"), -7), liczba);
        QCOMPARE(c.ReadBool(U("wartosc"), false), logiczna);
        QCOMPARE(c.ReadBinary(U("wartosc"), "dom"), binarna);
        // A name absent from the section gives the default.
        QCOMPARE(c.ReadInteger(U("brak"), -7), -7);
    }

    void ograniczenia_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("zapisana");
        QTest::addColumn<int>("oczekiwana");
        // Out-of-range values are clamped, not reset. Kategoria uczniów ends in 0..1 (5→1, −3→0)
        // and Uprawnienia in 0..2 (7→2, −1→0).
        QTest::newRow("kategoria 5") << U("Kategoria uczniów") << 5 << 1;
        QTest::newRow("kategoria -3") << U("Kategoria uczniów") << -3 << 0;
        QTest::newRow("kategoria 1") << U("Kategoria uczniów") << 1 << 1;
        QTest::newRow("uprawnienia 7") << U("Uprawnienia") << 7 << 2;
        QTest::newRow("uprawnienia 2") << U("Uprawnienia") << 2 << 2;
        QTest::newRow("uprawnienia -1") << U("Uprawnienia") << -1 << 0;
    }

    void ograniczenia()
    {
        QFETCH(QString, nazwa);
        QFETCH(int, zapisana);
        QFETCH(int, oczekiwana);
        QVERIFY(wGalezi(TGalaz::Uzytkownik, U("Konfiguracja"),
                        [&](TConfig &c) { QVERIFY(c.WriteInteger(nazwa, zapisana)); }));
        LoadSettings();
        // Picks the global that matches the row's value name.
        QCOMPARE(nazwa == U("Uprawnienia") ? Uprawnienia : KategoriaUczniow, oczekiwana);
    }

    // "Kreskowanie na arkuszach" falls back on "Kreskowanie" as read in the same branch.
    void kreskowanieNaArkuszach_data()
    {
        // -1: absent; else 0/1
        QTest::addColumn<int>("maszynaKreskowanie");
        QTest::addColumn<int>("maszynaNaArkuszach");
        QTest::addColumn<int>("uzytkownikKreskowanie");
        QTest::addColumn<int>("uzytkownikNaArkuszach");
        QTest::addColumn<bool>("oczekiwane");
        // The user disables Kreskowanie without setting the sheet value, so the user branch's own
        // fallback gives false.
        QTest::newRow("kreskowanie wyłączone, brak wartości") << -1 << -1 << 0 << -1 << false;
        QTest::newRow("kreskowanie wyłączone, arkusze włączone") << -1 << -1 << 0 << 1 << true;
        // The machine sets both values to 1, but the user's fallback from Kreskowanie=0 still
        // wins, giving false.
        QTest::newRow("maszyna: arkusze, użytkownik: kreskowanie wyłączone") << 1 << 1 << 0 << -1 << false;
        // With nothing in the user branch, the machine's Kreskowanie=0 decides.
        QTest::newRow("maszyna: kreskowanie wyłączone") << 0 << -1 << -1 << -1 << false;
    }

    void kreskowanieNaArkuszach()
    {
        QFETCH(int, maszynaKreskowanie);
        QFETCH(int, maszynaNaArkuszach);
        QFETCH(int, uzytkownikKreskowanie);
        QFETCH(int, uzytkownikNaArkuszach);
        QFETCH(bool, oczekiwane);
        auto zapisz = [](int kreskowanie, int naArkuszach) {
            // The returned writer copies both row values. A negative value writes nothing for that
            // name, and 0 or 1 convert to the boolean.
            return [=](TConfig &c) {
                if (kreskowanie >= 0)
                    c.WriteBool(U("Kreskowanie"), kreskowanie);
                if (naArkuszach >= 0)
                    c.WriteBool(U("Kreskowanie na arkuszach"), naArkuszach);
            };
        };
        // Even when both values are −1, the section is opened and so exists empty.
        QVERIFY(wGalezi(TGalaz::Maszyna, U("Konfiguracja"), zapisz(maszynaKreskowanie, maszynaNaArkuszach)));
        QVERIFY(wGalezi(TGalaz::Uzytkownik, U("Konfiguracja"),
                        zapisz(uzytkownikKreskowanie, uzytkownikNaArkuszach)));
        LoadSettings();
        QCOMPARE(KreskowanieNaArkuszach, oczekiwane);
    }

    // Lists are replaced as a whole by the user branch: one missing there is empty, and
    // loading leaves the empty section behind.
    void listaTylkoWGaleziMaszyny()
    {
        QVERIFY(wGalezi(TGalaz::Maszyna, U("Języki"), [](TConfig &c) {
            // List items are stored through AddListItem rather than as named values.
            QVERIFY(c.AddListItem(U("angielski")));
            QVERIFY(c.AddListItem(U("niemiecki")));
        }));
        LoadSettings();
        QVERIFY(ListaJezykow.isEmpty());
        TConfig &c = Config();
        // Closing before switching branch makes SectionExists look at the user file rather than
        // the section left open by loading.
        c.Close();
        c.UseUserBranch();
        QVERIFY(c.SectionExists(U("Języki")));
    }

    void pozycjeRozniaceSieWielkosciaLiter()
    {
        // Two pairs differ only in letter case, including Polish capitals. After the round trip
        // only one item of each pair remains, and sorting makes the comparison independent of
        // order.
        ListaJezykow = {U("Polski"), U("polski"), U("ŁACIŃSKI"), U("łaciński")};
        SaveSettings();
        PrzywrocDomyslne();
        LoadSettings();
        ListaJezykow.sort();
        QCOMPARE(ListaJezykow, QStringList({U("Polski"), U("ŁACIŃSKI")}));

        // Any value name: the stored name stays, the data is replaced, reads ignore case.
        QVERIFY(wGalezi(TGalaz::Uzytkownik, U("Okno główne"), [](TConfig &c) {
            QVERIFY(c.WriteInteger(U("Szerokość"), 700));
            QVERIFY(c.WriteInteger(U("SZEROKOŚĆ"), 800));
        }));
        TConfig &c = Config();
        c.UseUserBranch();
        // The section is found although every letter's case differs, Polish ones included.
        QVERIFY(c.OpenSection(U("okno GŁÓWNE")));
        QStringList nazwy;
        c.ReadList(nazwy);
        // Only one name remains, in the spelling of the first write, while the second write's 800
        // replaced the data.
        QCOMPARE(nazwy, QStringList{U("Szerokość")});
        QCOMPARE(c.ReadInteger(U("szerokość"), 0), 800);
        // Deleting by a differently cased name removes the value.
        QVERIFY(c.DeleteValue(U("SZEROKOŚĆ")));
        c.ReadList(nazwy);
        QVERIFY(nazwy.isEmpty());
    }

    // The update server values and key come from the machine-wide branch only, and saving the
    // machine-wide word list keeps them there.
    void serwerAktualizacjiTylkoZGaleziMaszyny()
    {
        for (const char *sekcja : {"Konfiguracja", "Lista wyrazów"}) {
            // User-branch values in both sections must be ignored by loading.
            QVERIFY(wGalezi(TGalaz::Uzytkownik, U(sekcja), [](TConfig &c) {
                c.WriteString(U("Serwer aktualizacji"), U("obcy.example.com"));
                c.WriteString(U("Podkatalog aktualizacji"), U("/obcy/"));
                c.WriteString(U("Klucz aktualizacji"), U("obcy klucz"));
            }));
        }
        // The machine branch keeps these values in the word-list section.
        QVERIFY(wGalezi(TGalaz::Maszyna, U("Lista wyrazów"), [](TConfig &c) {
            c.WriteString(U("Serwer aktualizacji"), U("aktualizacje.example.pl"));
            c.WriteString(U("Podkatalog aktualizacji"), U("/Tessora/sp_7/"));
            c.WriteString(U("Klucz aktualizacji"), U("szkolny klucz"));
        }));
        LoadSettings();
        QCOMPARE(SerwerAktualizacji, U("aktualizacje.example.pl"));
        QCOMPARE(PodkatalogAktualizacji, U("/Tessora/sp_7/"));
        QCOMPARE(KluczPublicznyAktualizacji, U("szkolny klucz"));

        // ZapisujUstawieniaGlobalne is still at its default true, so saving rewrites the machine
        // word-list section. The update values must survive next to the new words.
        WyrazyNieNaKoncu = {U("w"), U("z")};
        SaveSettings();
        TConfig &c = Config();
        c.UseMachineBranch();
        QVERIFY(c.OpenExistingSection(U("Lista wyrazów")));
        QCOMPARE(c.ReadString(U("Serwer aktualizacji"), QString()), U("aktualizacje.example.pl"));
        QCOMPARE(c.ReadString(U("Podkatalog aktualizacji"), QString()), U("/Tessora/sp_7/"));
        QCOMPARE(c.ReadString(U("Klucz aktualizacji"), QString()), U("szkolny klucz"));
        // Words are stored as value names in the section.
        QVERIFY(c.ValueExists(U("w")) && c.ValueExists(U("z")));
    }

    void bezZapisuGlobalnego()
    {
        QVERIFY(wGalezi(TGalaz::Maszyna, U("Konfiguracja"),
                        [](TConfig &c) { QVERIFY(c.WriteInteger(U("Zestaw wzorów"), 1)); }));
        LoadSettings(); // may create the missing sections in either branch
        // The snapshot is taken after loading, so sections created by LoadSettings do not count as
        // changes made by SaveSettings.
        const QByteArray przed = zawartosc(m_srodowisko->plikMaszyny());
        // With global saving off, the machine file must stay byte-identical, while the value goes
        // to the user branch and wins on reload.
        ZapisujUstawieniaGlobalne = false;
        ZestawWzorow = 4;
        SaveSettings();
        QCOMPARE(zawartosc(m_srodowisko->plikMaszyny()), przed);
        PrzywrocDomyslne();
        LoadSettings();
        QCOMPARE(ZestawWzorow, 4);
    }

    // A branch that cannot be written: reads give what is there (or the defaults),
    // writes fail without a word, and the other branch is saved as usual.
    void galazTylkoDoOdczytu_data()
    {
        QTest::addColumn<bool>("zawartosc");
        // The directory part of the machine path is a regular file, so the file can never be
        // created.
        QTest::newRow("katalog pliku jest plikiem") << false;
        QTest::newRow("plik tylko do odczytu") << true;
    }

    void galazTylkoDoOdczytu()
    {
        QFETCH(bool, zawartosc);
        TNiezmienny niezmienny;
        QString maszyna;
        if (zawartosc) {
            maszyna = m_srodowisko->plikMaszyny();
            QVERIFY(wGalezi(TGalaz::Maszyna, U("Konfiguracja"),
                            [](TConfig &c) { QVERIFY(c.WriteInteger(U("Zestaw wzorów"), 2)); }));
            QVERIFY(QFile::setPermissions(maszyna, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
            // If the file still opens for writing after the permission change, the process
            // bypasses permission bits, and the immutable flag is used instead. The guard gets the
            // path only once the flag is set.
            if (QFile(maszyna).open(QIODevice::ReadWrite)) {
                if (!ustawNiezmienny(maszyna, true))
                    QSKIP("the file cannot be made read-only for this user");
                niezmienny.sciezka = maszyna;
            }
        } else {
            const QString zwyklyPlik = m_srodowisko->sciezka("zwykly_plik");
            QVERIFY(zapiszPlik(zwyklyPlik, "x"));
            maszyna = zwyklyPlik + "/maszyna.conf";
            // Redirects the machine branch to a path under that regular file.
            qputenv("TESSORA_MACHINE_CONFIG", maszyna.toUtf8());
        }
        // Qualified because the bool fetched above shadows the helper of the same name.
        const QByteArray przed = ::zawartosc(maszyna);

        LoadSettings();
        // Reads give the file's 2 where it exists, else the built-in 0.
        QCOMPARE(ZestawWzorow, zawartosc ? 2 : 0);

        TConfig &c = Config();
        c.UseMachineBranch();
        // Opening succeeds only where the file already holds the section.
        QCOMPARE(c.OpenSection(U("Konfiguracja")), zawartosc);
        QVERIFY(!c.WriteInteger(U("Zestaw wzorów"), 3));
        QVERIFY(!c.AddListItem(U("x")));
        QVERIFY(!c.OpenSection(U("Nowa sekcja")));
        // The failed OpenSection leaves no section open, so the read gives −1 even where the file
        // holds 2.
        QCOMPARE(c.ReadInteger(U("Zestaw wzorów"), -1), -1);

        ZestawWzorow = 5;
        SaveSettings();
        // The machine file is unchanged, while the user branch receives the new 5.
        QCOMPARE(::zawartosc(maszyna), przed);
        c.UseUserBranch();
        QVERIFY(c.OpenExistingSection(U("Konfiguracja")));
        QCOMPARE(c.ReadInteger(U("Zestaw wzorów"), -1), 5);
    }

    // Names with path separators, percent signs and Polish letters, nested sections and
    // binary data of the field positions come back exactly.
    void nazwyIDaneBinarne()
    {
        // Backslashes split nested sections. The slash and percent sign stay part of a section
        // name.
        const QString sekcja = U("Pozycje pól\\świadectwo 4/5 100%\\Pola");
        // A name holding both separators and a literal %2F, which must not be decoded.
        const QString nazwa = U("ocena/zachowanie\\1 %2F żółć");
        // Embedded zero bytes and high bytes must come back unchanged.
        QByteArray dwadziescia(20, '\0');
        dwadziescia[0] = 1;
        dwadziescia[4] = '\xff';
        dwadziescia[19] = '\x80';
        const QByteArray osiem("\x10\x00\x00\x00\xf6\xff\xff\xff", 8);
        QVERIFY(wGalezi(TGalaz::Uzytkownik, sekcja, [&](TConfig &c) {
            QVERIFY(c.WriteBinary(nazwa, dwadziescia));
            QVERIFY(c.WriteBinary(U("Strona 1"), osiem));
        }));

        TConfig &c = Config();
        c.UseUserBranch();
        // Only the direct child is listed, in its stored spelling.
        QCOMPARE(c.ReadSectionNames(U("Pozycje pól")), QStringList{U("świadectwo 4/5 100%")});
        // The whole nested path matches with every level in a different case.
        QVERIFY(c.OpenExistingSection(U("POZYCJE PÓL\\Świadectwo 4/5 100%\\pola")));
        QStringList nazwy;
        c.ReadList(nazwy);
        nazwy.sort();
        QCOMPARE(nazwy, QStringList({U("Strona 1"), nazwa}));
        QCOMPARE(c.ReadBinary(nazwa), dwadziescia);
        QCOMPARE(c.ReadBinary(U("strona 1")), osiem);
        QVERIFY(!c.OpenExistingSection(U("Pozycje pól\\inny wzór")));

        // Deleting the parent, named in lower case, removes its nested sections too.
        QVERIFY(c.DeleteSection(U("pozycje pól")));
        QVERIFY(!c.SectionExists(U("Pozycje pól\\świadectwo 4/5 100%\\Pola")));
    }

    void plikWyrazow()
    {
        QStringEncoder koder("windows-1250");
        QVERIFY(koder.isValid());
        // CRLF line ends, an empty line and surrounding spaces test how the file is split and
        // trimmed.
        const QByteArray dane = koder.encode(U("a\r\nże\r\n\r\nśw.\r\n  iż  \r\nw"));
        QVERIFY(dane.contains('\xbf')); // "ż" in Windows-1250
        QVERIFY(zapiszPlik(m_srodowisko->sciezka("wyrazy.txt"), dane));
        WyrazyNieNaKoncu = {U("stare")};
        // The argument is a directory; the file read is wyrazy.txt inside it.
        QVERIFY(LoadWordListFile(m_srodowisko->katalog()));
        // The empty line is dropped, spaces are trimmed and the old list is replaced, not
        // extended.
        QCOMPARE(WyrazyNieNaKoncu, QStringList({U("a"), U("że"), U("św."), U("iż"), U("w")}));

        QVERIFY(!LoadWordListFile(m_srodowisko->katalogDanych())); // no file there
        // A failed load leaves the previous list untouched.
        QCOMPARE(WyrazyNieNaKoncu.size(), 5);
    }

    // The list installed with the program decodes to lower-case Polish words.
    void plikWyrazowProgramu()
    {
        const QString katalog = qEnvironmentVariable("TESSORA_PROGRAM_DIR");
        // Without the installed program's directory there is no file to check, so the test is
        // skipped rather than failed.
        if (katalog.isEmpty())
            QSKIP("TESSORA_PROGRAM_DIR not set");
        QVERIFY(LoadWordListFile(katalog));
        QVERIFY(WyrazyNieNaKoncu.contains(U("w")));
        QVERIFY(WyrazyNieNaKoncu.contains(U("że")));
        for (const QString &w : std::as_const(WyrazyNieNaKoncu))
            QCOMPARE(w, w.toLower());
    }
};

// Runs without a GUI application object. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUstawienia)
#include "test_ustawienia.moc"
