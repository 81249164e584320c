// Who may read what the program writes: the real program, under the usual
// umask 022, makes every kind of file readable by its owner only (0600),
// backups too; a file it replaces keeps the mode it had, and so does its
// backup.

#include "common/helper.h"
#include "srodowisko_testowe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

namespace
{

constexpr int GranicaPrzebieguMs = 60000;

// The permission bits of a file; -1 when it is missing.
int Tryb(const QString &sciezka)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QString Osemkowo(int tryb)
{
    return QString::number(tryb, 8);
}

} // namespace

class TestTrybyPlikow : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    QString m_klasa; // a class file made by another program, mode 0644

    // Runs the program; the error output when it failed, else empty.
    QString Uruchom(const QStringList &argumenty)
    {
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.remove(QStringLiteral("DISPLAY"));
        srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(srodowisko);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TESSORA_PROGRAM), argumenty);
        if (!program.waitForFinished(GranicaPrzebieguMs)) {
            program.kill();
            program.waitForFinished();
            return QStringLiteral("program nie skończył pracy");
        }
        if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            return {};
        return QStringLiteral("kod %1: ").arg(program.exitCode()) +
               QString::fromUtf8(program.readAllStandardError());
    }

    QString Sciezka(const QString &nazwa) const { return m_srodowisko.sciezka(nazwa); }

    // The files of the folder whose names start with `poczatek`, but `plik`.
    QStringList Kopie(const QString &plik) const
    {
        const QFileInfo info(plik);
        QStringList kopie;
        for (const QFileInfo &f : QDir(info.absolutePath()).entryInfoList(QDir::Files))
            if (f.fileName() != info.fileName() && f.fileName().startsWith(info.completeBaseName()))
                kopie << f.absoluteFilePath();
        return kopie;
    }

private slots:
    void initTestCase()
    {
        ::umask(022);
        m_klasa = Sciezka(QStringLiteral("klasa.gpa"));
        QVERIFY(SrodowiskoTestowe::zapisz(
            m_klasa,
            SrodowiskoTestowe::czytaj(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"))));
        QVERIFY(QFile::setPermissions(m_klasa, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(Osemkowo(Tryb(m_klasa)), QStringLiteral("644"));
    }

    // Every output the program makes afresh.
    void noweWyniki_data()
    {
        QTest::addColumn<QStringList>("argumenty"); // WYNIK: the output, KLASA: the class file
        QTest::addColumn<QString>("wynik");
        QTest::newRow("świadectwa w PDF")
            << QStringList{"--pdf", "WYNIK", "--uczen", "1", "KLASA"} << "dok.pdf";
        QTest::newRow("dane osobowe w PDF")
            << QStringList{"--dane-osobowe", "WYNIK", "--uczen", "1", "KLASA"} << "dane.pdf";
        QTest::newRow("lista uczniów w CSV")
            << QStringList{"--lista-uczniow", "WYNIK", "KLASA"} << "lista.csv";
        QTest::newRow("statystyka w skoroszycie")
            << QStringList{"--statystyki", "WYNIK", "--tabela", "uczniowie", "--klasa", "4", "KLASA"}
            << "statystyka.xlsx";
        QTest::newRow("plik SOU") << QStringList{"--sou-eksport", "WYNIK", "KLASA"} << "uczniowie.sou";
        QTest::newRow("plik grupy") << QStringList{"--konwertuj", "WYNIK", "KLASA"} << "nowa.gpa";
    }
    void noweWyniki()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, wynik);
        const QString sciezka = Sciezka(wynik);
        argumenty.replaceInStrings(QStringLiteral("WYNIK"), sciezka);
        argumenty.replaceInStrings(QStringLiteral("KLASA"), m_klasa);
        const QString blad = Uruchom(argumenty);
        QVERIFY2(blad.isEmpty(), qPrintable(blad));
        QCOMPARE(Osemkowo(Tryb(sciezka)), QStringLiteral("600"));
    }

    // Saving a class file with its backup: one the program made stays its
    // owner's, backup included; one made elsewhere keeps its mode, and its
    // backup (the same file under another name) that mode too.
    void zapisZKopia_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("tryb");
        QTest::newRow("plik grupy programu") << "nowa.gpa"
                                             << "600";
        QTest::newRow("plik grupy innego programu") << "klasa.gpa"
                                                    << "644";
    }
    void zapisZKopia()
    {
        QFETCH(QString, plik);
        QFETCH(QString, tryb);
        const QString sciezka = Sciezka(plik);
        const QString sou = Sciezka(QStringLiteral("inna_klasa.sou"));
        if (!QFileInfo::exists(sciezka) || !QFileInfo::exists(sou))
            // The students of another class, so the import adds them and saves.
            QVERIFY(Uruchom({"--konwertuj", Sciezka(QStringLiteral("nowa.gpa")), m_klasa}).isEmpty() &&
                    Uruchom({"--sou-eksport", sou,
                             ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa_8.gpa")})
                        .isEmpty());
        const QString blad = Uruchom({"--sou-import", sou, sciezka});
        QVERIFY2(blad.isEmpty(), qPrintable(blad));
        QCOMPARE(Osemkowo(Tryb(sciezka)), tryb);
        const QStringList kopie = Kopie(sciezka);
        QVERIFY2(!kopie.isEmpty(), "brak kopii zapasowej");
        for (const QString &kopia : kopie)
            QCOMPARE(Osemkowo(Tryb(kopia)), tryb);
    }
};

QTEST_GUILESS_MAIN(TestTrybyPlikow)
#include "test_tryby_plikow.moc"
