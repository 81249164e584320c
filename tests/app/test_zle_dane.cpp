// The real program on bad input, without a window: every case ends by itself
// with its exit status and a Polish message on standard error; no message box
// waits for an answer nobody can give. Each run has a bound, so a case that
// hangs fails here instead of blocking the whole run.

#include "platform/zapis_pliku.h"
#include "srodowisko_testowe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// Generous: the slowest case takes seconds, in the sanitized build too.
constexpr int GranicaPrzebieguMs = 60000;

// Every case that needs a valid class file reads or copies this sample from the build's data
// folder, so initTestCase checks that it exists before any row uses it.
const QString Przyklad = QStringLiteral(TESSORA_DATA_BUILD_DIR "/przyklad/klasa_przykladowa.gpa");

// Copies each regular file under z, at any depth, into doFolderu under the same relative path, and
// creates the subfolders it needs. Directories are never listed themselves, so an empty subfolder
// is not copied. Returns false at the first folder or file that cannot be made. QFile::copy does
// not overwrite, so the destination must not already hold these files.
bool KopiujFolder(const QString &z, const QString &doFolderu)
{
    QDirIterator it(z, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString plik = it.next();
        // relativeFilePath strips z, so z/przyklad/klasa.gpa becomes doFolderu/przyklad/klasa.gpa.
        const QString cel = QDir(doFolderu).filePath(QDir(z).relativeFilePath(plik));
        if (!QDir().mkpath(QFileInfo(cel).absolutePath()) || !QFile::copy(plik, cel))
            return false;
    }
    return true;
}

// The outcome of one run of the program, filled by Uruchom.
struct TPrzebieg {
    // Stays -1 when the process did not exit normally (it crashed or was killed), so such a run
    // never matches an expected status of 0, 1 or 2.
    int kod = -1;
    QString bledy;
    QString wyjscie; // standard output
    // False when the run was killed at GranicaPrzebieguMs. Each test checks it first, so a hang is
    // reported as a hang and not as a wrong status.
    bool skonczony = false;
};

// A command of the command line as the output tables run it: its option, the
// options after the output, and the extension its output (and so, in the
// row "ten sam plik", the class file) must have.
struct TPolecenieTestowe {
    // Passed as the command's option; with its leading "--" cut off, it also names the row and the
    // files made for it.
    const char *nazwa;
    // Passed between the output and the class file, for commands that cannot run without them.
    QStringList opcje;
    // Gives the output file its extension, which is how the two "--statystyki" entries differ.
    QString rozszerzenie;
};

// Built once, on the first call. The two "--statystyki" entries differ only in extension, so the
// CSV output and the workbook output each get their own rows.
const QList<TPolecenieTestowe> &PoleceniaZWyjsciem()
{
    static const QList<TPolecenieTestowe> polecenia = {
        {"--pdf", {}, QStringLiteral("pdf")},
        {"--konwertuj", {}, QStringLiteral("gpa")},
        {"--sou-eksport", {}, QStringLiteral("sou")},
        {"--lista-uczniow", {}, QStringLiteral("csv")},
        {"--dane-osobowe", {QStringLiteral("--uczen"), QStringLiteral("1")}, QStringLiteral("pdf")},
        {"--arkusze", {}, QStringLiteral("pdf")},
        {"--statystyki", {QStringLiteral("--tabela"), QStringLiteral("uczniowie")}, QStringLiteral("csv")},
        {"--statystyki", {QStringLiteral("--tabela"), QStringLiteral("uczniowie")}, QStringLiteral("xlsx")},
    };
    return polecenia;
}

// Put under an output name before a run. After a failed run, the output must still hold exactly
// these bytes.
const QByteArray StaryPlik = "to, co było pod tą nazwą wcześniej\n";

} // namespace

// Each *_data slot makes its files in m_srodowisko while it builds its rows, and the test slot of
// the same name runs the program on them.
class TestZleDane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zlyPlikGrupy_data();
    void zlyPlikGrupy();
    void zleWyjscie_data();
    void zleWyjscie();
    void zleDaneProgramu_data();
    void zleDaneProgramu();
    void ogromnaWartosc_data();
    void ogromnaWartosc();
    void wyjscieKazdegoPolecenia_data();
    void wyjscieKazdegoPolecenia();
    void rodzajeWyjscia_data();
    void rodzajeWyjscia();
    void importSouZZlegoPliku_data();
    void importSouZZlegoPliku();
    void kilkaAktywnychKlas_data();
    void kilkaAktywnychKlas();
    void cleanupTestCase();

private:
    // An empty katalogProgramu leaves the program on its usual data folder. Any other value points
    // it at a copied, altered one.
    TPrzebieg Uruchom(const QStringList &argumenty, const QString &katalogProgramu = QString());
    // Writes the bytes under a name in the test folder, replacing what was there, and returns the
    // full path.
    QString Plik(const QString &nazwa, const QByteArray &dane);
    // A copy of the sample class under a name of its own.
    QString Klasa(const QString &nazwa);
    // A small file system of its own, full, holding the files given (name and
    // bytes); empty when none can be mounted (not the administrator).
    QString PelnyDysk(const QList<std::pair<QString, QByteArray>> &pliki);

    // The test folder. Every file the tests make or expect is named relative to it.
    SrodowiskoTestowe m_srodowisko;
    // The mount point of the tmpfs. It is empty unless a mount succeeded, so cleanupTestCase
    // unmounts only what was mounted.
    QString m_pelnyDysk;
};

void TestZleDane::initTestCase()
{
    QVERIFY(QFileInfo(Przyklad).isFile());
}

void TestZleDane::cleanupTestCase()
{
    // MNT_DETACH detaches the mount even when it is still busy.
    if (!m_pelnyDysk.isEmpty())
        ::umount2(QFile::encodeName(m_pelnyDysk).constData(), MNT_DETACH);
}

// Each call gives a fresh copy with owner read and write, so no row sees changes a previous row
// made to a file of the same name. Returns an empty path if copying or setting the mode fails.
QString TestZleDane::Klasa(const QString &nazwa)
{
    const QString sciezka = m_srodowisko.sciezka(nazwa);
    // QFile::copy does not replace an existing file, so the old copy is removed first.
    QFile::remove(sciezka);
    return QFile::copy(Przyklad, sciezka) &&
                   QFile(sciezka).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               ? sciezka
               : QString();
}

QString TestZleDane::PelnyDysk(const QList<std::pair<QString, QByteArray>> &pliki)
{
    // Mounting needs the administrator. In any other case no rows are made for a full disk.
    if (::geteuid() != 0)
        return {};
    const QString katalog = m_srodowisko.sciezka(QStringLiteral("pelny"));
    QDir().mkpath(katalog);
    // Gives a 1 MiB tmpfs, at most 256 blocks of 4096 bytes.
    if (::mount("tmpfs", QFile::encodeName(katalog).constData(), "tmpfs", 0, "size=1m") != 0)
        return {};
    // Recorded only after a successful mount.
    m_pelnyDysk = katalog;
    // The given files are written before the filler, while there is still room, so they are
    // complete. Anything written after the filler finds no free block.
    for (const auto &[nazwa, dane] : pliki)
        SrodowiskoTestowe::zapisz(QDir(katalog).filePath(nazwa), dane);
    // Filled up to the last block.
    QFile zapychacz(QDir(katalog).filePath(QStringLiteral("zapychacz")));
    if (zapychacz.open(QIODevice::WriteOnly)) {
        const QByteArray blok(4096, 'x');
        // Stops at the first short write or failed flush. The flush pushes Qt's buffer to the
        // kernel, so running out of space shows up here and not only when the file is closed.
        while (zapychacz.write(blok) == blok.size() && zapychacz.flush()) {
        }
    }
    // The folder is returned even if the filler could not be opened.
    return katalog;
}

QString TestZleDane::Plik(const QString &nazwa, const QByteArray &dane)
{
    const QString sciezka = m_srodowisko.sciezka(nazwa);
    SrodowiskoTestowe::zapisz(sciezka, dane);
    return sciezka;
}

TPrzebieg TestZleDane::Uruchom(const QStringList &argumenty, const QString &katalogProgramu)
{
    QProcess program;
    // Removing the display variables and the platform choice leaves the program no screen to open
    // a window on. The null standard input means any prompt reads end of file at once.
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.remove(QStringLiteral("DISPLAY"));
    srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
    srodowisko.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The program looks for its templates and images in the folder this variable names.
    if (!katalogProgramu.isEmpty())
        srodowisko.insert(QStringLiteral("TESSORA_PROGRAM_DIR"), katalogProgramu);
    program.setProcessEnvironment(srodowisko);
    program.setStandardInputFile(QProcess::nullDevice());
    program.start(QStringLiteral(TESSORA_PROGRAM), argumenty);
    TPrzebieg wynik;
    // waitForFinished returns false when the bound passes first.
    wynik.skonczony = program.waitForFinished(GranicaPrzebieguMs);
    if (!wynik.skonczony) {
        // After kill, the wait without a bound reaps the process so it does not outlive the test.
        program.kill();
        program.waitForFinished();
    }
    wynik.kod = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    // Both channels are read after the process has ended, so each holds everything the run wrote.
    wynik.bledy = QString::fromUtf8(program.readAllStandardError());
    wynik.wyjscie = QString::fromUtf8(program.readAllStandardOutput());
    return wynik;
}

// What the teacher reads when the class file cannot be used, whatever is
// wrong with it.
void TestZleDane::zlyPlikGrupy_data()
{
    // Each row gives a path passed as the class file and a text its error output must contain.
    QTest::addColumn<QString>("plik");
    QTest::addColumn<QString>("komunikat");
    // The message expected whenever the file is reached but its content cannot be used.
    const QString uszkodzony = QStringLiteral("Plik jest uszkodzony lub ma nieprawidłowy format.");
    const QByteArray przyklad = SrodowiskoTestowe::czytaj(Przyklad);
    // Declares Windows-1250, so the rows built on it check bytes against that encoding.
    const QByteArray naglowek = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n";

    QTest::newRow("pusty") << Plik(QStringLiteral("pusty.gpa"), {}) << uszkodzony;
    // The size is given explicitly because the bytes contain a zero byte, which would otherwise
    // end the string early.
    QTest::newRow("śmieci") << Plik(QStringLiteral("smieci.gpa"),
                                    QByteArray("\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 12))
                            << uszkodzony;
    QTest::newRow("same zera") << Plik(QStringLiteral("zera.gpa"), QByteArray(4096, '\0')) << uszkodzony;
    // Half of the sample: from a 10000-byte file it keeps the first 5000 bytes, which cuts the XML
    // midway.
    QTest::newRow("ucięty") << Plik(QStringLiteral("uciety.gpa"), przyklad.left(przyklad.size() / 2))
                            << uszkodzony;
    QTest::newRow("encja zewnętrzna")
        << SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/encja_zewnetrzna.gpa")) << uszkodzony;
    // Entities nested so that, if expanded, the text would grow exponentially.
    QTest::newRow("miliard śmiechów")
        << SrodowiskoTestowe::plikTestowy(QStringLiteral("wzory/billion_laughs.xml")) << uszkodzony;
    // One 100,000-byte entity used 900 times in one attribute. Expanded, that would be 900 ×
    // 100,000 = 90,000,000 bytes.
    QTest::newRow("encja rozdęta") << Plik(QStringLiteral("encja.gpa"),
                                           "<!DOCTYPE grupa [<!ENTITY e \"" + QByteArray(100000, 'x') +
                                               "\">]><grupa><nazwa a=\"" + QByteArray("&e;").repeated(900) +
                                               "\"/></grupa>")
                                   << uszkodzony;
    // The declared encoding name is not one the reader knows.
    QTest::newRow("nieznane kodowanie")
        << Plik(QStringLiteral("kodowanie.gpa"), "<?xml version=\"1.0\" encoding=\"UTF-99\"?><grupa/>")
        << uszkodzony;
    // Carries the byte that the row's name says falls outside Windows-1250, under the Windows-1250
    // header.
    QTest::newRow("bajt spoza Windows-1250")
        << Plik(QStringLiteral("bajt.gpa"), naglowek + "<grupa><nazwa>\x81</nazwa></grupa>") << uszkodzony;
    // Bytes the row's name gives as Windows-1250 text, under a UTF-8 declaration.
    QTest::newRow("Windows-1250 zadeklarowany jako UTF-8")
        << Plik(QStringLiteral("utf8.gpa"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><grupa><nazwa>\xa3\xf3\x64\x9f</nazwa></grupa>")
        << uszkodzony;
    // 200,000 nested elements: about 1.4 MB, 600,000 bytes of opening tags and 800,000 bytes of
    // closing ones. The depth tests the parser, not the file's size.
    QTest::newRow("zagnieżdżenie bez końca")
        << Plik(QStringLiteral("gleboki.gpa"), "<grupa>" + QByteArray("<a>").repeated(200000) +
                                                   QByteArray("</a>").repeated(200000) + "</grupa>")
        << uszkodzony;
    // A folder, a missing path, a pipe and /dev/zero all get the "no class file" message instead
    // of the "damaged" one.
    QTest::newRow("folder") << m_srodowisko.katalogDanych() << QStringLiteral("Nie ma pliku grupy");
    QTest::newRow("brak pliku") << m_srodowisko.sciezka(QStringLiteral("nie_ma.gpa"))
                                << QStringLiteral("Nie ma pliku grupy");
    const QString potok = m_srodowisko.sciezka(QStringLiteral("potok.gpa"));
    ::mkfifo(QFile::encodeName(potok).constData(), 0600);
    // A pipe with no writer would block anyone who opens it to read. The bounded run turns such a
    // block into a failed test.
    QTest::newRow("potok") << potok << QStringLiteral("Nie ma pliku grupy");
    // Reading /dev/zero never reaches an end.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << QStringLiteral("Nie ma pliku grupy");
    QTest::newRow("inny element główny")
        << SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/obcy_korzen.gpa"))
        << QStringLiteral("jego element główny to „dokument”, a nie „grupa”");
    // The expected message quotes the root element with its prefix, exactly as written.
    QTest::newRow("element główny z przestrzenią nazw")
        << Plik(QStringLiteral("przestrzen.gpa"), naglowek + "<g:grupa xmlns:g=\"urn:x\"><uczen/></g:grupa>")
        << QStringLiteral("jego element główny to „g:grupa”");
    QTest::newRow("plik SOU") << SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou"))
                              << QStringLiteral("To jest plik wymiany danych SOU");
    // XML 1.1 allows the character reference &#1; in content, yet such a file is still expected to
    // count as damaged.
    QTest::newRow("XML 1.1 ze znakiem sterującym")
        << Plik(QStringLiteral("xml11.gpa"), "<?xml version=\"1.1\" encoding=\"Windows-1250\"?>"
                                             "<grupa><nazwa>a&#1;b</nazwa></grupa>")
        << uszkodzony;
    // The administrator reads files whatever their mode, so the unreadable-file row is made only
    // for other users.
    if (::geteuid() != 0) {
        const QString zamkniety = Plik(QStringLiteral("zamkniety.gpa"), przyklad);
        // Clears every permission bit, leaving mode 0000.
        QFile(zamkniety).setPermissions({});
        QTest::newRow("brak prawa odczytu") << zamkniety << uszkodzony;
    }
}

void TestZleDane::zlyPlikGrupy()
{
    QFETCH(QString, plik);
    QFETCH(QString, komunikat);
    // Every row writes to the same wynik.pdf, so the final check also proves that no earlier row
    // left one behind.
    const TPrzebieg p =
        Uruchom({QStringLiteral("--pdf"), m_srodowisko.sciezka(QStringLiteral("wynik.pdf")), plik});
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 1);
    QVERIFY2(p.bledy.contains(komunikat), qPrintable(p.bledy));
    QVERIFY(!QFileInfo::exists(m_srodowisko.sciezka(QStringLiteral("wynik.pdf"))));
}

// A PDF that cannot be written is a failure, never reported as done.
void TestZleDane::zleWyjscie_data()
{
    QTest::addColumn<QString>("wyjscie");
    // Writes to /dev/full fail for lack of space. The other rows give a path whose folder is
    // missing and a path that is the test folder itself.
    QTest::newRow("pełne urządzenie") << QStringLiteral("/dev/full");
    QTest::newRow("brak folderu") << m_srodowisko.sciezka(QStringLiteral("nie_ma/wynik.pdf"));
    QTest::newRow("folder") << m_srodowisko.katalog();
}

void TestZleDane::zleWyjscie()
{
    QFETCH(QString, wyjscie);
    // The input is the valid sample, so only the output can fail.
    const TPrzebieg p = Uruchom({QStringLiteral("--pdf"), wyjscie, Przyklad});
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 1);
    QVERIFY2(p.bledy.contains(QStringLiteral("Nie można zapisać pliku")), qPrintable(p.bledy));
    struct stat st {
    };
    // A failed write that replaced /dev/full with a regular file would fail this check.
    QVERIFY(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode)); // the device is still there
}

// The program's own data damaged: the template set definitions gone, a
// template that does not parse, a sheet the size of a football pitch, wrong
// options.
void TestZleDane::zleDaneProgramu_data()
{
    // zmiana names the change made to a fresh copy of the data folder; it is empty for none. kod
    // is 1 for a failure, 2 for a wrong option and 0 when the document is printed with a warning.
    QTest::addColumn<QString>("zmiana");
    QTest::addColumn<QStringList>("opcje");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("komunikat");
    QTest::newRow("brak definicji wzorów") << QStringLiteral("bez sp.txt") << QStringList() << 1
                                           << QStringLiteral("Nie udało się wczytać definicji wzorów");
    QTest::newRow("wzór ucięty") << QStringLiteral("ucięte wzory") << QStringList() << 1
                                 << QStringLiteral("Nie można otworzyć wzoru dokumentu");
    QTest::newRow("arkusz większy niż A0")
        << QStringLiteral("ogromne arkusze") << QStringList() << 1 << QStringLiteral("jest większy niż A0");
    // The sample has classes IV to VI, so class 7 is rejected as an option, with status 2, even
    // with the data unaltered.
    QTest::newRow("nieznana klasa") << QString()
                                    << QStringList{QStringLiteral("--klasa"), QStringLiteral("7")} << 2
                                    << QStringLiteral("Nieznana klasa");
    // Printed all the same, the loss told on standard error.
    QTest::newRow("brak obrazu") << QStringLiteral("brak obrazu") << QStringList() << 0
                                 << QStringLiteral("obraz godlo.bmp: brak pliku");
    QTest::newRow("uszkodzony obraz") << QStringLiteral("uszkodzony obraz") << QStringList() << 0
                                      << QStringLiteral("obraz godlo.bmp: plik nie jest obrazem");
}

void TestZleDane::zleDaneProgramu()
{
    QFETCH(QString, zmiana);
    QFETCH(QStringList, opcje);
    QFETCH(int, kod);
    QFETCH(QString, komunikat);
    // Each change gets its own folder, named by the hash of its text, because KopiujFolder does
    // not overwrite files left by an earlier row.
    const QString dane = m_srodowisko.sciezka(QStringLiteral("program_") + QString::number(qHash(zmiana)));
    QVERIFY(KopiujFolder(QStringLiteral(TESSORA_DATA_BUILD_DIR), dane));
    // The templates that the changes below alter. An empty list means the copied folder is not
    // laid out as expected.
    const QStringList wzory = QDir(dane).entryList({QStringLiteral("sp_*.xml")}, QDir::Files);
    QVERIFY(!wzory.isEmpty());
    if (zmiana == QStringLiteral("bez sp.txt"))
        QVERIFY(QFile::remove(QDir(dane).filePath(QStringLiteral("sp.txt"))));
    for (const QString &wzor : wzory) {
        const QString sciezka = QDir(dane).filePath(wzor);
        QByteArray tresc = SrodowiskoTestowe::czytaj(sciezka);
        if (zmiana == QStringLiteral("ucięte wzory"))
            tresc.truncate(tresc.size() / 3);
        // Replaces the first page's opening tag with a page 1 tag followed by a 300 × 300 image
        // field at (100, 400) that names godlo.bmp. Converting through Latin-1 maps each byte to
        // one character and back, so the matched text is found byte for byte in tresc.
        if (zmiana == QStringLiteral("brak obrazu") || zmiana == QStringLiteral("uszkodzony obraz"))
            tresc.replace(QRegularExpression(QStringLiteral("<strona numer=\"\\d+\">"))
                              .match(QString::fromLatin1(tresc))
                              .captured()
                              .toLatin1(),
                          "<strona numer=\"1\"><pole><pozycja x=\"100\" y=\"400\"/><rozmiar x=\"300\" "
                          "y=\"300\"/><image>godlo.bmp</image></pole>");
        // Sets the first sheet size's width to 2147483647, the largest int, so the sheet must be
        // reported as larger than A0 rather than drawn.
        if (zmiana == QStringLiteral("ogromne arkusze"))
            tresc.replace(QRegularExpression(QStringLiteral("<rozmiar x=\"\\d+\" y=\"\\d+\""))
                              .match(QString::fromLatin1(tresc))
                              .captured()
                              .toLatin1(),
                          "<rozmiar x=\"2147483647\" y=\"2970\"");
        QVERIFY(SrodowiskoTestowe::zapisz(sciezka, tresc));
    }
    // A file under the image's name whose content is not an image, to get the "not an image"
    // warning in place of the "missing file" one.
    if (zmiana == QStringLiteral("uszkodzony obraz"))
        QVERIFY(SrodowiskoTestowe::zapisz(QDir(dane).filePath(QStringLiteral("godlo.bmp")), "BM nie obraz"));
    const TPrzebieg p =
        Uruchom(QStringList{QStringLiteral("--pdf"), m_srodowisko.sciezka(QStringLiteral("w.pdf"))} + opcje +
                    QStringList{Przyklad},
                dane);
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, kod);
    QVERIFY2(p.bledy.contains(komunikat), qPrintable(p.bledy));
    // The output is removed afterwards so the next row starts without one.
    QCOMPARE(QFileInfo::exists(m_srodowisko.sciezka(QStringLiteral("w.pdf"))), kod == 0);
    QFile::remove(m_srodowisko.sciezka(QStringLiteral("w.pdf")));
}

// A value of many megabytes costs what its field can show, not what it is
// long, on the forms and in the reports alike; on a form it is printed cut,
// and the cut is told as for any text too long.
void TestZleDane::ogromnaWartosc_data()
{
    QTest::addColumn<QStringList>("polecenie");
    QTest::addColumn<QString>("naBledach");
    // naBledach is the text expected on standard error. For the list it is empty, and since
    // contains() of an empty string is always true, that row checks only the status and the size.
    QTest::newRow("świadectwo") << QStringList{QStringLiteral("--pdf")} << QStringLiteral("AAAAAAAAAA");
    QTest::newRow("lista uczniów") << QStringList{QStringLiteral("--lista-uczniow")} << QString();
}

void TestZleDane::ogromnaWartosc()
{
    QFETCH(QStringList, polecenie);
    QFETCH(QString, naBledach);
    const QString plik = m_srodowisko.sciezka(QStringLiteral("ogromne_nazwisko.gpa"));
    // The 20 MB file is made once and reused by the second row.
    if (!QFileInfo::exists(plik)) {
        QByteArray klasa = SrodowiskoTestowe::czytaj(Przyklad);
        // indexOf finds the first surname attribute, and +10 skips the 10 characters of nazwisko="
        // so that the 'A's land at the start of its value.
        const qsizetype poczatek = klasa.indexOf("nazwisko=\"") + 10;
        klasa.insert(poczatek, QByteArray(20'000'000, 'A'));
        QVERIFY(SrodowiskoTestowe::zapisz(plik, klasa));
    }
    const QString pdf = m_srodowisko.sciezka(QStringLiteral("ogromne.pdf"));
    QFile::remove(pdf);
    const TPrzebieg p =
        Uruchom(polecenie + QStringList{pdf, QStringLiteral("--uczen"), QStringLiteral("1"), plik});
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 0);
    // Only the first 2000 characters are shown, because the error output may echo the huge value.
    QVERIFY2(p.bledy.contains(naBledach), qPrintable(p.bledy.left(2000)));
    // The output must stay under 5 MB although the value alone is 20 MB.
    QVERIFY(QFileInfo(pdf).size() < 5'000'000);
}

// Every command that writes an output: the class file it reads as its
// output (by name), a read-only output and a full disk. Each ends with exit
// status 1 and a Polish message, and leaves the class file and the old
// output byte for byte as they were.
void TestZleDane::wyjscieKazdegoPolecenia_data()
{
    // klasa and wyjscie are the files whose bytes must be the same after the run. powod is the
    // text the error output must contain.
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<QString>("klasa");
    QTest::addColumn<QString>("wyjscie");
    QTest::addColumn<QString>("powod");

    // For example "stary" with the SOU export entry gives "stary_sou-eksport.sou".
    const auto nazwaPliku = [](const char *przedrostek, const TPolecenieTestowe &p) {
        return QStringLiteral("%1_%2.%3")
            .arg(QLatin1String(przedrostek), QString::fromLatin1(p.nazwa).mid(2), p.rozszerzenie);
    };
    // The files placed on the full disk before it is filled: one old output for each command and a
    // class copy for the import row.
    QList<std::pair<QString, QByteArray>> naPelnym;
    for (const TPolecenieTestowe &p : PoleceniaZWyjsciem())
        naPelnym.append({nazwaPliku("stary", p), StaryPlik});
    naPelnym.append({QStringLiteral("klasa_pelna.gpa"), SrodowiskoTestowe::czytaj(Przyklad)});
    // Empty when the tests do not run as the administrator or the mount fails. Then no full-disk
    // rows are made.
    const QString pelny = PelnyDysk(naPelnym);
    // Taken from the same writing module the program uses, so the expected out-of-space text
    // matches the program's own.
    const QString brakMiejsca = zapis::TekstBledu(ENOSPC);

    // One class copy shared by the read-only and full-disk rows, which must leave it unchanged.
    const QString klasa = Klasa(QStringLiteral("klasa.gpa"));
    for (const TPolecenieTestowe &p : PoleceniaZWyjsciem()) {
        // Labels such as "statystyki csv" and "statystyki xlsx" keep the rows for the two
        // "--statystyki" entries apart.
        const QString nazwa = QString::fromLatin1(p.nazwa).mid(2) + u' ' + p.rozszerzenie;
        const auto argumenty = [&](const QString &wyjscie, const QString &k) {
            return QStringList{QString::fromLatin1(p.nazwa), wyjscie} + p.opcje + QStringList{k};
        };
        // Each command gets its own copy, given both as its input and as its output.
        const QString sama = Klasa(nazwaPliku("sama_klasa", p));
        QTest::addRow("%s: plik grupy jako wynik", qPrintable(nazwa))
            << argumenty(sama, sama) << sama << sama
            << QStringLiteral("to plik, z którego polecenie czyta dane");
        // Mode 0444 over the old content. The program must refuse it and leave StaryPlik in place.
        const QString tylkoDoOdczytu = Plik(nazwaPliku("ro", p), StaryPlik);
        QFile(tylkoDoOdczytu)
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QTest::addRow("%s: plik tylko do odczytu", qPrintable(nazwa))
            << argumenty(tylkoDoOdczytu, klasa) << klasa << tylkoDoOdczytu
            << QStringLiteral("plik jest tylko do odczytu");
        if (!pelny.isEmpty()) {
            // The old output on the full disk. Writing it needs new blocks, so the run fails for
            // lack of space and must keep the old bytes.
            const QString stary = QDir(pelny).filePath(nazwaPliku("stary", p));
            QTest::addRow("%s: pełny dysk", qPrintable(nazwa))
                << argumenty(stary, klasa) << klasa << stary << brakMiejsca;
        }
    }
    // The import writes the class file it reads; the SOU file it reads is
    // never written.
    const QString sou = SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou"));
    const QString klasaImportu = Klasa(QStringLiteral("klasa_importu.gpa"));
    // The same file is given as the SOU input and the class file. The expected message is the SOU
    // format error.
    QTest::newRow("sou-import: plik grupy jako plik SOU")
        << QStringList{QStringLiteral("--sou-import"), klasaImportu, klasaImportu} << klasaImportu
        << klasaImportu << QStringLiteral("nie jest zgodny z formatem SOU");
    const QString klasaTylkoDoOdczytu = Klasa(QStringLiteral("klasa_ro.gpa"));
    // Mode 0440: the import can read the class file but may not save it.
    QFile(klasaTylkoDoOdczytu).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QTest::newRow("sou-import: plik grupy tylko do odczytu")
        << QStringList{QStringLiteral("--sou-import"), sou, klasaTylkoDoOdczytu} << klasaTylkoDoOdczytu
        << klasaTylkoDoOdczytu << QStringLiteral("plik jest tylko do odczytu");
    if (!pelny.isEmpty()) {
        const QString klasaNaPelnym = QDir(pelny).filePath(QStringLiteral("klasa_pelna.gpa"));
        QTest::newRow("sou-import: pełny dysk")
            << QStringList{QStringLiteral("--sou-import"), sou, klasaNaPelnym} << klasaNaPelnym
            << klasaNaPelnym << brakMiejsca;
    } else {
        qWarning("Bez wierszy \"pełny dysk\": własny system plików może zamontować tylko administrator.");
    }
}

void TestZleDane::wyjscieKazdegoPolecenia()
{
    QFETCH(QStringList, argumenty);
    QFETCH(QString, klasa);
    QFETCH(QString, wyjscie);
    QFETCH(QString, powod);
    // A snapshot taken before the run. Both files must compare equal to it afterwards.
    const QByteArray przedKlasa = SrodowiskoTestowe::czytaj(klasa);
    const QByteArray przedWyjscie = SrodowiskoTestowe::czytaj(wyjscie);
    const TPrzebieg p = Uruchom(argumenty);
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 1);
    QVERIFY2(p.bledy.contains(powod), qPrintable(p.bledy));
    QCOMPARE(SrodowiskoTestowe::czytaj(klasa), przedKlasa);
    QCOMPARE(SrodowiskoTestowe::czytaj(wyjscie), przedWyjscie);
    // No temporary file is left beside the output.
    const QFileInfo info(wyjscie);
    // Lists every file, hidden ones included, whose name is the output's name followed by a dot
    // and more.
    QCOMPARE(info.dir().entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

// What lies under the output's name, for one command (all write through the
// same module): the class file by another path or link, devices, a pipe
// nobody reads, a folder, links. A regular file behind a link is written
// through; a character device is written directly and stays a device.
void TestZleDane::rodzajeWyjscia_data()
{
    QTest::addColumn<QString>("wyjscie");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("powod");
    // A fresh copy each time the rows are built. The test reads it back under this same name.
    const QString klasa = Klasa(QStringLiteral("klasa_rodzaje.gpa"));
    const QString wejscie = QStringLiteral("to plik, z którego polecenie czyta dane");
    QDir().mkpath(m_srodowisko.sciezka(QStringLiteral("podfolder")));
    // A different string for the same file, through podfolder and back, which must still be seen
    // as the input.
    QTest::newRow("plik grupy inną ścieżką")
        << m_srodowisko.sciezka(QStringLiteral("podfolder/../klasa_rodzaje.gpa")) << 1 << wejscie;
    const QString twarde = m_srodowisko.sciezka(QStringLiteral("twarde.sou"));
    // A second name for the same file, with another extension. link fails if the name already
    // exists.
    QVERIFY(::link(QFile::encodeName(klasa).constData(), QFile::encodeName(twarde).constData()) == 0);
    QTest::newRow("dowiązanie twarde do pliku grupy") << twarde << 1 << wejscie;
    const QString symboliczne = m_srodowisko.sciezka(QStringLiteral("symboliczne.sou"));
    QVERIFY(QFile::link(klasa, symboliczne));
    QTest::newRow("dowiązanie symboliczne do pliku grupy") << symboliczne << 1 << wejscie;
    QTest::newRow("urządzenie pełne") << QStringLiteral("/dev/full") << 1 << zapis::TekstBledu(ENOSPC);
    const QString potok = m_srodowisko.sciezka(QStringLiteral("potok.sou"));
    QVERIFY(::mkfifo(QFile::encodeName(potok).constData(), 0600) == 0);
    // Opening a pipe with no reader for writing blocks, or fails when opened without blocking. The
    // program must report it and end.
    QTest::newRow("potok bez odbiorcy") << potok << 1 << QStringLiteral("żaden program nie odbiera danych");
    QTest::newRow("folder") << m_srodowisko.sciezka(QStringLiteral("podfolder")) << 1
                            << QStringLiteral("to jest folder");
    const QString zerwane = m_srodowisko.sciezka(QStringLiteral("zerwane.sou"));
    // A symbolic link whose target does not exist.
    QVERIFY(QFile::link(m_srodowisko.sciezka(QStringLiteral("nie_ma.sou")), zerwane));
    QTest::newRow("zerwane dowiązanie") << zerwane << 1 << QStringLiteral("wskazuje plik, którego nie ma");
    const QString cel = Plik(QStringLiteral("cel.sou"), StaryPlik);
    const QString doCelu = m_srodowisko.sciezka(QStringLiteral("do_celu.sou"));
    QVERIFY(QFile::link(cel, doCelu));
    // Written through the link to cel.sou: status 0 and no message, since an empty powod always
    // matches.
    QTest::newRow("dowiązanie do zwykłego pliku") << doCelu << 0 << QString();
    const QString urzadzenie = m_srodowisko.sciezka(QStringLiteral("urzadzenie.sou"));
    // Making a device needs privilege, so this row exists only when mknod succeeds. The numbers
    // are those of the device the row's name gives.
    if (::mknod(QFile::encodeName(urzadzenie).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        QTest::newRow("urządzenie znakowe (kopia /dev/null)") << urzadzenie << 0 << QString();
}

void TestZleDane::rodzajeWyjscia()
{
    QFETCH(QString, wyjscie);
    QFETCH(int, kod);
    QFETCH(QString, powod);
    const QString klasa = m_srodowisko.sciezka(QStringLiteral("klasa_rodzaje.gpa"));
    const QByteArray przed = SrodowiskoTestowe::czytaj(klasa);
    struct stat stPrzed {
    };
    // lstat, not stat, so a link is seen as the link itself and not its target.
    const bool istnialo = ::lstat(QFile::encodeName(wyjscie).constData(), &stPrzed) == 0;
    const TPrzebieg p = Uruchom({QStringLiteral("--sou-eksport"), wyjscie, klasa});
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, kod);
    QVERIFY2(p.bledy.contains(powod), qPrintable(p.bledy));
    QCOMPARE(SrodowiskoTestowe::czytaj(klasa), przed);
    // Whatever was under the name is still of its kind: a link a link, a
    // device a device, a pipe a pipe.
    struct stat stPo {
    };
    // The name exists after the run exactly when it existed before, and when it did, its file type
    // bits are unchanged.
    QCOMPARE(::lstat(QFile::encodeName(wyjscie).constData(), &stPo) == 0, istnialo);
    if (istnialo)
        QCOMPARE(stPo.st_mode & S_IFMT, stPrzed.st_mode & S_IFMT);
    // After a run through a link, the target holds the export, which begins with an XML
    // declaration.
    if (kod == 0 && QFileInfo(wyjscie).isSymLink())
        QVERIFY(SrodowiskoTestowe::czytaj(wyjscie).startsWith("<?xml"));
}

// The SOU reader given what is no file: it refuses at once.
void TestZleDane::importSouZZlegoPliku_data()
{
    QTest::addColumn<QString>("sou");
    const QString potok = m_srodowisko.sciezka(QStringLiteral("potok_importu.sou"));
    QVERIFY(::mkfifo(QFile::encodeName(potok).constData(), 0600) == 0);
    QTest::newRow("potok") << potok;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("folder") << m_srodowisko.katalog();
}

void TestZleDane::importSouZZlegoPliku()
{
    QFETCH(QString, sou);
    // Each row gets a fresh class copy, compared byte for byte after the refused import.
    const QString klasa = Klasa(QStringLiteral("klasa_importu_zlego.gpa"));
    const QByteArray przed = SrodowiskoTestowe::czytaj(klasa);
    const TPrzebieg p = Uruchom({QStringLiteral("--sou-import"), sou, klasa});
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 1);
    // A pipe and a device are refused as not regular files, a folder by the wording about folders.
    QVERIFY2(p.bledy.contains(QStringLiteral("nie jest zwykły plik")) ||
                 p.bledy.contains(QStringLiteral("folder")),
             qPrintable(p.bledy));
    QCOMPARE(SrodowiskoTestowe::czytaj(klasa), przed);
}

// A class file edited by hand that marks several classes as the current one:
// every command given no class takes the one the window shows (the last
// marked), not each its own.
void TestZleDane::kilkaAktywnychKlas_data()
{
    QTest::addColumn<QStringList>("polecenie");
    // The sample marks VI; here IV and V are marked.
    QByteArray dane = SrodowiskoTestowe::czytaj(Przyklad);
    // The replacements rely on the sample's exact attribute text. The count check below confirms
    // that IV and V took hold and VI's mark was cleared.
    dane.replace(R"(aktywna="0" nazwa="Klasa IV")", R"(aktywna="1" nazwa="Klasa IV")")
        .replace(R"(aktywna="0" nazwa="Klasa V")", R"(aktywna="1" nazwa="Klasa V")")
        .replace(R"(aktywna="1" nazwa="Klasa VI")", R"(aktywna="0" nazwa="Klasa VI")");
    QCOMPARE(dane.count(R"(aktywna="1")"), 2);
    const QString klasa = Plik(QStringLiteral("kilka_aktywnych.gpa"), dane);
    QTest::newRow("arkusze") << QStringList{QStringLiteral("--arkusze"),
                                            m_srodowisko.sciezka(QStringLiteral("a.pdf")), klasa};
    QTest::newRow("statystyki") << QStringList{
        QStringLiteral("--statystyki"), m_srodowisko.sciezka(QStringLiteral("s.csv")),
        QStringLiteral("--tabela"), QStringLiteral("uczniowie"), klasa};
}

void TestZleDane::kilkaAktywnychKlas()
{
    QFETCH(QStringList, polecenie);
    const TPrzebieg p = Uruchom(polecenie);
    QVERIFY2(p.skonczony, "the program did not end");
    QCOMPARE(p.kod, 0);
    // The \b makes "klasa V" match but not "klasa VI". The required "klasa " before the V excludes
    // "klasa IV", and case does not matter.
    QVERIFY2(p.wyjscie.contains(
                 QRegularExpression(QStringLiteral("klasa V\\b"), QRegularExpression::CaseInsensitiveOption)),
             qPrintable(p.wyjscie));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestZleDane)
#include "test_zle_dane.moc"
