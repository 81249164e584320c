// The classes on the command line, as every command reads them: the real
// program on a class file of a set of five classes (IV–VIII) and on the
// sample class of IV–VI. A class is a number or a Roman numeral of a class
// of the file's set; any other is a wrong option, named with the classes
// the set has.

#include "common/helper.h"
#include "group/grupa.h"
#include "platform/xml.h"
#include "srodowisko_testowe.h"
#include "zestaw_pieciu_klas.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace
{

constexpr int GranicaPrzebieguMs = 60000;

struct TPrzebieg {
    int kod = -1;
    QString bledy;
};

} // namespace

class TestKlasyWiersza : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    QString m_folder;    // the program folder with the five-class set
    QString m_piecKlas;  // a class file of that set
    QString m_przyklad;  // the sample class, IV–VI

    TPrzebieg Uruchom(QStringList argumenty)
    {
        argumenty.replaceInStrings(QStringLiteral("PIEC"), m_piecKlas);
        argumenty.replaceInStrings(QStringLiteral("PRZYKLAD"), m_przyklad);
        argumenty.replaceInStrings(QStringLiteral("WYNIK"), m_srodowisko.sciezka(QStringLiteral("wynik")));
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.remove(QStringLiteral("DISPLAY"));
        srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
        srodowisko.insert(QStringLiteral("TESSORA_PROGRAM_DIR"), m_folder);
        program.setProcessEnvironment(srodowisko);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TESSORA_PROGRAM), argumenty);
        TPrzebieg wynik;
        if (!program.waitForFinished(GranicaPrzebieguMs)) {
            program.kill();
            program.waitForFinished();
            return wynik;
        }
        wynik.kod = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        wynik.bledy = QString::fromUtf8(program.readAllStandardError());
        return wynik;
    }

    static QString Tekst(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(GranicaPrzebieguMs);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

private slots:
    void initTestCase()
    {
        xml::Inicjuj();
        m_folder = m_srodowisko.sciezka(QStringLiteral("program"));
        QVERIFY(UtworzFolderPieciuKlas(m_folder));
        m_przyklad = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(m_przyklad));
        NaGrupePieciuKlas(grupa.Korzen());
        m_piecKlas = m_srodowisko.sciezka(QStringLiteral("piec.gpa"));
        QVERIFY(grupa.ZapiszGrupe(m_piecKlas));
    }

    // The certificate of the set's last class is the completion certificate;
    // class VII promotes to the eighth.
    void dokumentKlasy_data()
    {
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("8: ostatnia klasa") << "8" << "UKOŃCZENIA SZKOŁY PODSTAWOWEJ";
        QTest::newRow("VII: promocja do ósmej") << "VII" << "ósmej";
    }
    void dokumentKlasy()
    {
        QFETCH(QString, klasa);
        QFETCH(QString, tekst);
        const QString pdf = m_srodowisko.sciezka(QStringLiteral("klasa_%1.pdf").arg(klasa));
        const TPrzebieg p = Uruchom({"--pdf", pdf, "--klasa", klasa, "--uczen", "1", "PIEC"});
        QVERIFY2(p.kod == 0, qPrintable(p.bledy));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) nie są zainstalowane: uruchom scripts/setup");
        QVERIFY2(Tekst(pdf).contains(tekst), qPrintable(Tekst(pdf)));
    }

    // One reading of the shared options for every command: the same status
    // and the same message, naming the classes of the file's set.
    void zleOpcjeWspolne_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("komunikat");
        const QString piec = QStringLiteral("4, 5, 6, 7, 8 lub IV, V, VI, VII, VIII");
        const QString trzy = QStringLiteral("4, 5, 6 lub IV, V, VI");
        QTest::newRow("--pdf --klasa 9") << QStringList{"--pdf", "WYNIK.pdf", "--klasa", "9", "PIEC"} << piec;
        QTest::newRow("--arkusze --klasa 9")
            << QStringList{"--arkusze", "WYNIK.pdf", "--klasa", "IX", "PIEC"} << piec;
        QTest::newRow("--statystyki --klasa 9")
            << QStringList{"--statystyki", "WYNIK.csv", "--tabela", "uczniowie", "--klasa", "9", "PIEC"} << piec;
        QTest::newRow("--sou-eksport --klasa 9")
            << QStringList{"--sou-eksport", "WYNIK.sou", "--klasa", "9", "PIEC"} << piec;
        QTest::newRow("--pdf --klasa 7 w zestawie IV–VI")
            << QStringList{"--pdf", "WYNIK.pdf", "--klasa", "7", "PRZYKLAD"} << trzy;
        QTest::newRow("--statystyki --klasa VIII w zestawie IV–VI")
            << QStringList{"--statystyki", "WYNIK.csv", "--tabela", "uczniowie", "--klasa", "VIII", "PRZYKLAD"}
            << trzy;
        QTest::newRow("--pdf z dwoma plikami")
            << QStringList{"--pdf", "WYNIK.pdf", "PIEC", "PRZYKLAD"} << "dokładnie jeden plik grupy";
        QTest::newRow("--lista-uczniow bez pliku")
            << QStringList{"--lista-uczniow", "WYNIK.csv"} << "dokładnie jeden plik grupy";
        QTest::newRow("--sou-eksport z nieznanym uczniem")
            << QStringList{"--sou-eksport", "WYNIK.sou", "--uczen", "Nikt Taki", "PIEC"}
            << "nie ma ucznia \"Nikt Taki\"";
        QTest::newRow("--pdf z nieznanym uczniem")
            << QStringList{"--pdf", "WYNIK.pdf", "--uczen", "Nikt Taki", "PIEC"} << "nie ma ucznia \"Nikt Taki\"";
    }
    void zleOpcjeWspolne()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, komunikat);
        const TPrzebieg p = Uruchom(argumenty);
        QCOMPARE(p.kod, 2);
        QVERIFY2(p.bledy.contains(komunikat), qPrintable(p.bledy));
        const QString wynik = m_srodowisko.sciezka(QStringLiteral("wynik"));
        for (const QString &rozszerzenie : {".pdf", ".csv", ".sou"})
            QVERIFY(!QFileInfo::exists(wynik + rozszerzenie));
    }
};

QTEST_MAIN(TestKlasyWiersza)
#include "test_klasy_wiersza.moc"
