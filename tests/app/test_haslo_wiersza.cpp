// The command line and an encrypted class file: the password comes from a
// file descriptor or the environment; without it, with a wrong one or with
// a descriptor that is not open the command fails with its message and
// writes nothing; a command that writes the class back writes it encrypted.

#include "common/helper.h"
#include "group/grupa.h"
#include "group/pliki_grupy.h"
#include "platform/szyfrowanie.h"
#include "srodowisko_testowe.h"

#include <QProcess>
#include <QTest>

namespace
{

constexpr int GranicaPrzebieguMs = 60000;
const QString Haslo = QStringLiteral("Jeż w rękawiczkach 7");

struct TPrzebieg {
    int kod = -1;
    QString bledy;
};

} // namespace

class TestHasloWiersza : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    QString m_klasa; // the sample class, encrypted with Haslo
    QString m_plikHasla;

    QString Sciezka(const QString &nazwa) const { return m_srodowisko.sciezka(nazwa); }

    // Runs the program with TESSORA_HASLO = `zmienna` (when not null) and
    // standard input from `wejscie` (when not empty).
    TPrzebieg Uruchom(const QStringList &argumenty, const QString &zmienna, const QString &wejscie)
    {
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.remove(QStringLiteral("DISPLAY"));
        srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
        srodowisko.remove(QStringLiteral("TESSORA_HASLO"));
        if (!zmienna.isNull())
            srodowisko.insert(QStringLiteral("TESSORA_HASLO"), zmienna);
        program.setProcessEnvironment(srodowisko);
        program.setStandardInputFile(wejscie.isEmpty() ? QProcess::nullDevice() : wejscie);
        program.start(QStringLiteral(TESSORA_PROGRAM), argumenty);
        if (!program.waitForFinished(GranicaPrzebieguMs)) {
            program.kill();
            program.waitForFinished();
            return {};
        }
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        // A cheap key: the program reads the cost from the file.
        szyfr::UstawKosztKlucza(1, 8192);
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")));
        m_klasa = Sciezka(QStringLiteral("klasa.gpa"));
        TBladPliku blad;
        QVERIFY(ZapiszZKopiaZapasowa(grupa, m_klasa, blad, TZapisGrupy::NowyPlik, szyfr::THaslo::Z(Haslo)));
        m_plikHasla = Sciezka(QStringLiteral("haslo.txt"));
        QVERIFY(SrodowiskoTestowe::zapisz(m_plikHasla, Haslo.toUtf8() + '\n'));
    }

    void zrodlaHasla_data()
    {
        QTest::addColumn<QStringList>("opcje");
        QTest::addColumn<QString>("zmienna");
        QTest::addColumn<bool>("zPliku"); // standard input from the password file
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("zmienna") << QStringList() << Haslo << false << 0 << "";
        QTest::newRow("deskryptor") << QStringList{"--haslo-fd", "0"} << QString() << true << 0 << "";
        QTest::newRow("deskryptor przed zmienną")
            << QStringList{"--haslo-fd", "0"} << "złe hasło" << true << 0 << "";
        QTest::newRow("bez hasła") << QStringList() << QString() << false << 1 << "TESSORA_HASLO";
        QTest::newRow("złe hasło") << QStringList() << "złe hasło" << false << 1
                                   << "hasło jest nieprawidłowe";
        QTest::newRow("zamknięty deskryptor")
            << QStringList{"--haslo-fd", "77"} << Haslo << false << 2 << "--haslo-fd";
    }
    void zrodlaHasla()
    {
        QFETCH(QStringList, opcje);
        QFETCH(QString, zmienna);
        QFETCH(bool, zPliku);
        QFETCH(int, kod);
        QFETCH(QString, komunikat);
        const QString wynik = Sciezka(QStringLiteral("lista.csv"));
        QFile::remove(wynik);
        const TPrzebieg p = Uruchom(QStringList{"--lista-uczniow", wynik} + opcje + QStringList{m_klasa},
                                    zmienna, zPliku ? m_plikHasla : QString());
        QVERIFY2(p.kod == kod, qPrintable(QStringLiteral("kod %1: %2").arg(p.kod).arg(p.bledy)));
        QVERIFY2(p.bledy.contains(komunikat), qPrintable(p.bledy));
        QCOMPARE(QFile::exists(wynik), kod == 0);
    }

    // A command that updates the class file keeps it encrypted.
    void zapisZaszyfrowany()
    {
        const TPrzebieg p =
            Uruchom({QStringLiteral("--sou-import"),
                     SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou")), m_klasa},
                    Haslo, QString());
        QVERIFY2(p.kod == 0, qPrintable(p.bledy));
        const QByteArray dane = SrodowiskoTestowe::czytaj(m_klasa);
        QVERIFY(szyfr::JestZaszyfrowany(dane));
        QByteArray jawne;
        QCOMPARE(szyfr::Odszyfruj(dane, *szyfr::THaslo::Z(Haslo), jawne), szyfr::TBlad::Brak);
        QVERIFY(jawne.contains("<grupa"));
    }

    // --konwertuj --szyfruj writes an encrypted copy of a plain class file
    // with the command's password; without one it writes nothing.
    void konwersjaZaszyfrowana_data()
    {
        QTest::addColumn<QString>("zmienna");
        QTest::addColumn<int>("kod");
        QTest::newRow("z hasłem") << Haslo << 0;
        QTest::newRow("bez hasła") << QString() << 1;
    }
    void konwersjaZaszyfrowana()
    {
        QFETCH(QString, zmienna);
        QFETCH(int, kod);
        const QString cel = Sciezka(QStringLiteral("pendrive.gpa"));
        QFile::remove(cel);
        const TPrzebieg p = Uruchom({QStringLiteral("--konwertuj"), cel, QStringLiteral("--szyfruj"),
                                     ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")},
                                    zmienna, QString());
        QVERIFY2(p.kod == kod, qPrintable(QStringLiteral("kod %1: %2").arg(p.kod).arg(p.bledy)));
        QCOMPARE(QFile::exists(cel), kod == 0);
        if (kod != 0) {
            QVERIFY2(p.bledy.contains(QStringLiteral("--szyfruj wymaga hasła")), qPrintable(p.bledy));
            return;
        }
        const QByteArray dane = SrodowiskoTestowe::czytaj(cel);
        QVERIFY(szyfr::JestZaszyfrowany(dane));
        QByteArray jawne;
        QCOMPARE(szyfr::Odszyfruj(dane, *szyfr::THaslo::Z(Haslo), jawne), szyfr::TBlad::Brak);
        QVERIFY(jawne.contains("<grupa"));
    }
};

QTEST_GUILESS_MAIN(TestHasloWiersza)
#include "test_haslo_wiersza.moc"
