// Saving a class file over the previous one: whatever happens on the way (the
// process killed at any step, a step refused by the system), a complete file
// stays under the class file's name and a backup is complete or absent; a
// read-only file is not replaced; the system's reason reaches the caller.

#include "common/helper.h"
#include "group/grupa.h"
#include "group/pliki_grupy.h"
#include "platform/zapis_pliku.h"
#include "srodowisko_testowe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>

using zapis::TKrok;

namespace
{

const QDateTime CzasStarego(QDate(2009, 3, 5), QTime(8, 4, 9));

} // namespace

class TestZapisGrupy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void przerwanyZapis_data();
    void przerwanyZapis();
    void odmowaKroku_data();
    void odmowaKroku();
    void plikTylkoDoOdczytu();
    void dowiazanieZapisujeCel();

private:
    // The old file under the name (written in 2009) and the new content the
    // save writes; the folder holds nothing else.
    void Przygotuj();
    // Names in the folder other than the class file and its backup.
    QStringList Obce() const;

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    QString m_folder, m_cel, m_kopia, m_zrodlo;
    QByteArray m_stary, m_nowy;
};

void TestZapisGrupy::init()
{
    m_srodowisko = std::make_unique<SrodowiskoTestowe>();
    InicjujHelper();
    UstawObslugeOkienek([](const QString &, const QString *, unsigned) { return int(IDOK); });
    Przygotuj();
}

void TestZapisGrupy::cleanup()
{
    zapis::UstawPunktKontrolny({});
    QFile(m_cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_srodowisko.reset();
}

void TestZapisGrupy::Przygotuj()
{
    m_folder = m_srodowisko->sciezka(QStringLiteral("klasy"));
    QVERIFY(QDir().mkpath(m_folder));
    m_cel = QDir(m_folder).filePath(QStringLiteral("4a.gpa"));
    m_kopia = QDir(m_folder).filePath(QStringLiteral("4a 2009_03_05_08_04_09.gpa~"));
    m_zrodlo = SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/klasa_pelna.gpa"));
    m_stary = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<grupa><nazwa>stara</nazwa></grupa>\n";
    QFile f(m_cel);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(m_stary), m_stary.size());
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(CzasStarego, QFileDevice::FileModificationTime));
    f.close();
    TGrupa g;
    QVERIFY(g.WczytajGrupe(m_zrodlo));
    m_nowy = g.Zapis();
    QVERIFY(!m_nowy.isEmpty());
}

QStringList TestZapisGrupy::Obce() const
{
    QStringList wpisy = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    wpisy.removeAll(QFileInfo(m_cel).fileName());
    wpisy.removeAll(QFileInfo(m_kopia).fileName());
    return wpisy;
}

// A child process saves and is killed just before a step (or by the file-size
// limit while it writes). Under the name there is then the old file or the
// new one, complete; the backup, where there is one, is the old file.
void TestZapisGrupy::przerwanyZapis_data()
{
    QTest::addColumn<int>("krok");
    QTest::addColumn<QString>("tryb");
    QTest::addColumn<bool>("nowy");  // the new file is under the name
    QTest::addColumn<bool>("kopia"); // the backup exists
    const auto k = [](TKrok krok) { return int(krok); };
    QTest::newRow("przed plikiem tymczasowym") << k(TKrok::Tymczasowy) << "link" << false << false;
    QTest::newRow("przed zapisem") << k(TKrok::Zapis) << "link" << false << false;
    QTest::newRow("limit rozmiaru w trakcie zapisu") << -1 << "limit" << false << false;
    QTest::newRow("przed zapisem na dysk") << k(TKrok::Synchronizacja) << "link" << false << false;
    QTest::newRow("przed kopią zapasową") << k(TKrok::KopiaZapasowa) << "link" << false << false;
    QTest::newRow("przed podmianą") << k(TKrok::Podmiana) << "link" << false << true;
    QTest::newRow("przed zapisem folderu") << k(TKrok::SynchronizacjaFolderu) << "link" << true << true;
    QTest::newRow("bez dowiązań: przed kopią") << k(TKrok::KopiaZapasowa) << "kopia" << false << false;
    QTest::newRow("bez dowiązań: kopia gotowa, bez nazwy")
        << k(TKrok::KopiaPrzezKopiowanie) << "kopia" << false << false;
    QTest::newRow("bez dowiązań: przed podmianą") << k(TKrok::Podmiana) << "kopia" << false << true;
}

void TestZapisGrupy::przerwanyZapis()
{
    QFETCH(int, krok);
    QFETCH(QString, tryb);
    QFETCH(bool, nowy);
    QFETCH(bool, kopia);

    QProcess dziecko;
    dziecko.setProcessChannelMode(QProcess::ForwardedChannels);
    dziecko.start(QStringLiteral(ZAPIS_PRZERWANY), {m_zrodlo, m_cel, QString::number(krok), tryb});
    QVERIFY(dziecko.waitForFinished(-1));
    QCOMPARE(dziecko.exitStatus(), QProcess::CrashExit);

    QCOMPARE(SrodowiskoTestowe::czytaj(m_cel), nowy ? m_nowy : m_stary);
    QCOMPARE(QFileInfo::exists(m_kopia), kopia);
    if (kopia)
        QCOMPARE(SrodowiskoTestowe::czytaj(m_kopia), m_stary);
    // Whatever else a killed save left behind is never taken for a class
    // file or a backup.
    for (const QString &obcy : Obce())
        QVERIFY2(!obcy.endsWith(QLatin1String(".gpa")) && !obcy.endsWith(QLatin1String(".gpa~")),
                 qPrintable(obcy));
}

// A step the system refuses: the save fails with the system's reason and the
// old file stays, or (the backup, the folder flush) the file is saved all the
// same. No temporary file is left behind.
void TestZapisGrupy::odmowaKroku_data()
{
    QTest::addColumn<int>("krok");
    QTest::addColumn<int>("kod");
    QTest::addColumn<bool>("bezLinkow");
    QTest::addColumn<bool>("zapisany");
    QTest::addColumn<bool>("kopia");
    const auto k = [](TKrok krok) { return int(krok); };
    QTest::newRow("brak prawa do folderu") << k(TKrok::Tymczasowy) << EACCES << false << false << false;
    QTest::newRow("brak miejsca") << k(TKrok::Zapis) << ENOSPC << false << false << false;
    QTest::newRow("plik za duży") << k(TKrok::Zapis) << EFBIG << false << false << false;
    QTest::newRow("błąd dysku przy zapisie na dysk")
        << k(TKrok::Synchronizacja) << EIO << false << false << false;
    QTest::newRow("kopia niemożliwa") << k(TKrok::KopiaZapasowa) << ENOSPC << false << true << false;
    QTest::newRow("bez dowiązań: kopia skopiowana") << -1 << 0 << true << true << true;
    QTest::newRow("bez dowiązań: kopia niemożliwa")
        << k(TKrok::KopiaPrzezKopiowanie) << ENOSPC << true << true << false;
    QTest::newRow("podmiana odmówiona") << k(TKrok::Podmiana) << EACCES << false << false << true;
    QTest::newRow("folder nie zapisany") << k(TKrok::SynchronizacjaFolderu) << EIO << false << true << true;
}

void TestZapisGrupy::odmowaKroku()
{
    QFETCH(int, krok);
    QFETCH(int, kod);
    QFETCH(bool, bezLinkow);
    QFETCH(bool, zapisany);
    QFETCH(bool, kopia);

    zapis::UstawPunktKontrolny([=](TKrok k) {
        if (int(k) == krok)
            return kod;
        return bezLinkow && k == TKrok::KopiaZapasowa ? EXDEV : 0;
    });
    TGrupa g;
    QVERIFY(g.WczytajGrupe(m_zrodlo));
    TBladPliku blad;
    QCOMPARE(ZapiszZKopiaZapasowa(g, m_cel, blad, TZapisGrupy::NowyPlik), zapisany);
    QCOMPARE(SrodowiskoTestowe::czytaj(m_cel), zapisany ? m_nowy : m_stary);
    QCOMPARE(QFileInfo::exists(m_kopia), kopia);
    if (kopia)
        QCOMPARE(SrodowiskoTestowe::czytaj(m_kopia), m_stary);
    QCOMPARE(Obce(), QStringList());
    if (!zapisany) {
        QCOMPARE(blad.klasa, kod == ENOSPC ? KlasaBrakuMiejsca : QStringLiteral("BladZapisuPliku"));
        QVERIFY2(blad.tekst.endsWith(zapis::TekstBledu(kod)), qPrintable(blad.tekst));
    }
    if (zapisany && !kopia) {
        QFile dziennik(LogFilePath());
        QVERIFY(dziennik.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(dziennik.readAll()).contains(zapis::TekstBledu(kod)));
    }
}

// Renaming over the name would replace the file, so a file without write
// permission is refused before anything is written (for the administrator
// too).
void TestZapisGrupy::plikTylkoDoOdczytu()
{
    QVERIFY(QFile(m_cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther));
    TGrupa g;
    QVERIFY(g.WczytajGrupe(m_zrodlo));
    TBladPliku blad;
    QVERIFY(!ZapiszZKopiaZapasowa(g, m_cel, blad, TZapisGrupy::NowyPlik));
    QCOMPARE(blad.klasa, KlasaTylkoDoOdczytu);
    QCOMPARE(SrodowiskoTestowe::czytaj(m_cel), m_stary);
    QVERIFY(!QFileInfo::exists(m_kopia));
    QCOMPARE(QFileInfo(m_cel).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
}

// A class file reached through a symbolic link: the file it points to gets
// the new content and the link stays a link; the new file keeps the old
// one's permissions.
void TestZapisGrupy::dowiazanieZapisujeCel()
{
    const QString link = m_srodowisko->sciezka(QStringLiteral("skrot.gpa"));
    QVERIFY(QFile::link(m_cel, link));
    QVERIFY(QFile(m_cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup));
    TGrupa g;
    QVERIFY(g.WczytajGrupe(m_zrodlo));
    TBladPliku blad;
    QVERIFY2(ZapiszZKopiaZapasowa(g, link, blad, TZapisGrupy::NowyPlik), qPrintable(blad.tekst));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(SrodowiskoTestowe::czytaj(m_cel), m_nowy);
    QCOMPARE(SrodowiskoTestowe::czytaj(m_kopia), m_stary);
    const QFileDevice::Permissions prawa = QFileInfo(m_cel).permissions();
    QVERIFY(prawa.testFlag(QFileDevice::ReadGroup));
    QVERIFY(!prawa.testFlag(QFileDevice::ReadOther));
}

QTEST_GUILESS_MAIN(TestZapisGrupy)
#include "test_zapis_grupy.moc"
