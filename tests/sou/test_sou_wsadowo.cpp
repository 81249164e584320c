// SOU exchange from the command line: an export of chosen students with the
// grades of a class, wrong options refused with status 2, an import saved
// with the backup copy, and an import that cannot be done whole leaving the
// class file as it was.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "klasa_sou.h"
#include "sou/sou_wsadowo.h"
#include "srodowisko_testowe.h"

#include <QCommandLineParser>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using xercesc::DOMElement;

// Every test starts from the class file that init writes, calls the export and import commands
// directly with a parsed command line instead of a separate process, and checks both the status
// they return and the files they leave.
class TestSouWsadowo : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    // Path of the class file in the test directory; init rewrites it before each test, so no test
    // sees another test's changes.
    QString m_plikGrupy;

    // The parser gets both the export and the import options and the positional file argument, so
    // any command line can be parsed once and then handed to either command. "tessora" is
    // prepended because QCommandLineParser::parse takes the first element as the program name. A
    // parse failure such as an unknown option returns -1, which is none of the commands' own
    // statuses.
    int Uruchom(const QStringList &argumenty, int (*polecenie)(const QCommandLineParser &))
    {
        QCommandLineParser parser;
        DodajOpcjeEksportuSOU(parser);
        DodajOpcjeImportuSOU(parser);
        parser.addPositionalArgument(QStringLiteral("plik"), QString());
        if (!parser.parse(QStringList{QStringLiteral("tessora")} + argumenty))
            return -1;
        return polecenie(parser);
    }

    // What a command prints on standard output while it runs.
    QString Wyjscie(const std::function<void()> &polecenie)
    {
        const QString plik = m_srodowisko.sciezka(QStringLiteral("wyjscie.txt"));
        // Flushing first keeps text already buffered by stdio from being written into the capture
        // file.
        std::fflush(stdout);
        // The duplicate keeps the real standard output, so it can be put back once the command has
        // run.
        const int kopia = ::dup(STDOUT_FILENO);
        const int cel = ::open(QFile::encodeName(plik).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(cel, STDOUT_FILENO);
        ::close(cel);
        polecenie();
        // The command's buffered output must reach the file before the descriptor is switched
        // back, or it would go to the terminal instead.
        std::fflush(stdout);
        ::dup2(kopia, STDOUT_FILENO);
        ::close(kopia);
        // The file is read only after standard output is restored. Because it is truncated on
        // open, it holds just this command's output.
        return QString::fromLocal8Bit(Tresc(plik));
    }

    // An unreadable or missing file gives an empty array, since readAll on a device that failed to
    // open returns nothing.
    QByteArray Tresc(const QString &sciezka)
    {
        QFile f(sciezka);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        PrzywrocDomyslne();
        // Every dialog the commands raise is answered with its default button, so the batch
        // commands never wait for a person.
        UstawObslugeOkienek(
            [](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
    }

    void init()
    {
        // The old file is removed and an empty TKlasa's group saved in its place. The counts below
        // (4 students, 4 + new ones) rely on that starting class.
        m_plikGrupy = m_srodowisko.sciezka(QStringLiteral("4a.gpa"));
        QFile::remove(m_plikGrupy);
        TKlasa k;
        QVERIFY(k.grupa.ZapiszGrupe(m_plikGrupy));
    }

    void eksport()
    {
        const QString wyjscie = m_srodowisko.sciezka(QStringLiteral("wybrani.sou"));
        // The student name is given in lower case with a doubled space, and a second student is
        // picked by the number "1". The expected list names Nowak Anna first, although she is
        // selected second.
        QCOMPARE(Uruchom({"--sou-eksport", wyjscie, "--klasa", "IV", "--uczen", "kowalski  jan", "--uczen",
                          "1", m_plikGrupy},
                         &EksportSOU),
                 WynikGotowe);
        TDokumentSOU d;
        int proba = 0;
        // The attempt counter must come back as 1, so the written file reads correctly on the
        // first attempt.
        QVERIFY(WczytajPlikSOU(wyjscie, d, nullptr, &proba));
        QCOMPARE(proba, 1);
        QCOMPARE(TekstyUczniowSOU(d), QStringList({"Nowak Anna", "Kowalski Jan"}));
        // The date of the class's documents and the subjects of the set's
        // certificate (it has two languages, the parents' report one).
        TSouArkuszOcen a = d.Dane().Uczniowie()[0].Szkola().ArkuszOcen();
        QCOMPARE(a.DataRady(), QStringLiteral("2009-06-20"));
        QStringList przedmioty;
        for (int i = 0; i < a.Oceny().Liczba(); ++i)
            przedmioty << a.Oceny()[i].NazwaZajec();
        QVERIFY2(przedmioty.contains(QStringLiteral("język niemiecki")), qPrintable(przedmioty.join(u',')));
        QVERIFY(!przedmioty.contains(QStringLiteral("informatyka stosowana")));

        // The class is given as "4" instead of "IV", and the council date overrides the one taken
        // from the class's documents. Without --uczen, all 4 students are exported.
        QCOMPARE(Uruchom({"--sou-eksport", wyjscie, "--klasa", "4", "--data-rady", "2009-06-26", m_plikGrupy},
                         &EksportSOU),
                 WynikGotowe);
        QVERIFY(WczytajPlikSOU(wyjscie, d));
        QCOMPARE(d.Dane().Uczniowie().Liczba(), 4);
        QCOMPARE(d.Dane().Uczniowie()[0].Szkola().ArkuszOcen().DataRady(), QStringLiteral("2009-06-26"));

        // Without --klasa, the export has no SZKOLA element, so there is no grade sheet for the
        // first student.
        QCOMPARE(Uruchom({"--sou-eksport", wyjscie, m_plikGrupy}, &EksportSOU), WynikGotowe);
        QVERIFY(WczytajPlikSOU(wyjscie, d));
        QCOMPARE(d.Dane()
                     .Uczniowie()[0]
                     .Element()
                     ->getElementsByTagName(xml::X(QStringLiteral("SZKOLA")))
                     ->getLength(),
                 XMLSize_t(0));
    }

    void zleOpcje_data()
    {
        QTest::addColumn<QStringList>("argumenty"); // "GPA" stands for the class file
        QTest::addColumn<int>("wynik");
        QTest::newRow("bez pliku grupy") << QStringList{"--sou-eksport", "x.sou"} << WynikZleOpcje;
        QTest::newRow("dwa pliki grupy")
            << QStringList{"--sou-eksport", "x.sou", "GPA", "GPA"} << WynikZleOpcje;
        QTest::newRow("klasa 7") << QStringList{"--sou-eksport", "x.sou", "--klasa", "7", "GPA"}
                                 << WynikZleOpcje;
        QTest::newRow("data nie z kalendarza")
            << QStringList{"--sou-eksport", "x.sou", "--klasa", "4", "--data-rady", "2009-06-31", "GPA"}
            << WynikZleOpcje;
        QTest::newRow("data w innej postaci")
            << QStringList{"--sou-eksport", "x.sou", "--klasa", "4", "--data-rady", "26.06.2009", "GPA"}
            << WynikZleOpcje;
        QTest::newRow("data bez klasy")
            << QStringList{"--sou-eksport", "x.sou", "--data-rady", "2009-06-26", "GPA"} << WynikZleOpcje;
        QTest::newRow("nieznany uczeń")
            << QStringList{"--sou-eksport", "x.sou", "--uczen", "Nikt Taki", "GPA"} << WynikZleOpcje;
        // A class file that does not exist is reported as an error, not as wrong options.
        QTest::newRow("nie ma pliku grupy") << QStringList{"--sou-eksport", "x.sou", "brak.gpa"} << WynikBlad;
        QTest::newRow("import bez pliku grupy") << QStringList{"--sou-import", "x.sou"} << WynikZleOpcje;
    }
    void zleOpcje()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(int, wynik);
        // The placeholders are swapped per row, so each case points at the class file from init
        // and an output path inside the test directory.
        argumenty.replaceInStrings(QStringLiteral("GPA"), m_plikGrupy);
        argumenty.replaceInStrings(QStringLiteral("x.sou"), m_srodowisko.sciezka(QStringLiteral("x.sou")));
        // The first argument decides whether the row runs the import or the export command.
        QCOMPARE(Uruchom(argumenty, argumenty.first() == u"--sou-import" ? &ImportSOU : &EksportSOU), wynik);
        // A refused command must not create the output file, whatever status it gave.
        QVERIFY(!QFileInfo::exists(m_srodowisko.sciezka(QStringLiteral("x.sou"))));
    }

    void import()
    {
        // The sample SOU file brings 3 students to the 4 in the class, which gives the 7 below;
        // the checked surnames also show that Polish letters come through.
        const QString sou = SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou"));
        QCOMPARE(Uruchom({"--sou-import", sou, m_plikGrupy}, &ImportSOU), WynikGotowe);
        TGrupa g;
        QVERIFY(g.WczytajGrupe(m_plikGrupy));
        const QList<DOMElement *> u = Uczniowie(g.Korzen());
        QCOMPARE(u.size(), 7);
        QCOMPARE(TekstAtrybutu(u[4], QStringLiteral("nazwisko")), QStringLiteral("Żółkiewska"));
        QCOMPARE(TekstAtrybutu(u[6], QStringLiteral("nazwisko")), QStringLiteral("Bąk"));
        // The previous file became its backup copy.
        const QStringList kopie =
            QDir(m_srodowisko.katalog()).entryList({QStringLiteral("4a *.gpa~")}, QDir::Files);
        // Exactly one backup named after the class file must exist, and it holds the class as it
        // was before the import, with 4 students.
        QCOMPARE(kopie.size(), 1);
        TGrupa kopia;
        QVERIFY(kopia.WczytajGrupe(m_srodowisko.sciezka(kopie.first())));
        QCOMPARE(LiczbaUczniow(kopia.Korzen()), 4);
        // The backup is removed because importNieudany expects the directory to hold no "*.gpa~"
        // files.
        QFile::remove(m_srodowisko.sciezka(kopie.first()));
    }

    // Nobody is added twice: a student already in the class is skipped and
    // named (or updated with --sou-aktualizuj); a file that brings nobody new
    // leaves the class file as it was.
    void importObecnych_data() { PrzypadkiObecnychUczniow(); }
    // Each case is imported twice from the same file, first plainly and then with
    // --sou-aktualizuj. The second run therefore meets both the students already present and those
    // the first run added.
    void importObecnych()
    {
        QFETCH(QByteArray, uczniowie);
        QFETCH(QStringList, obecni);
        QFETCH(int, nowi);
        const QString plik = m_srodowisko.sciezka(QStringLiteral("obecni.sou"));
        QVERIFY(ZapiszPlikPrzypadku(plik, uczniowie));
        // The class file is captured before the first run, so the byte comparison below compares
        // against the untouched file.
        const QByteArray przed = Tresc(m_plikGrupy);
        for (const bool aktualizuj : {false, true}) {
            QStringList argumenty{QStringLiteral("--sou-import"), plik, m_plikGrupy};
            if (aktualizuj)
                argumenty.prepend(QStringLiteral("--sou-aktualizuj"));
            const QString wyjscie = Wyjscie([&] { QCOMPARE(Uruchom(argumenty, &ImportSOU), WynikGotowe); });
            for (const QString &para : obecni) {
                // Each expected entry has the form "name in the SOU file = name in the class",
                // split on " = ".
                const QStringList nazwy = para.split(QStringLiteral(" = "));
                QVERIFY2(wyjscie.contains(QStringLiteral("Uczeń %1 z pliku SOU jest już w klasie jako %2 (")
                                              .arg(nazwy[0], nazwy[1])),
                         qPrintable(wyjscie));
            }
            // The second run also meets those the first one added.
            QCOMPARE(wyjscie.count(aktualizuj ? QStringLiteral("zaktualizowano jego dane")
                                              : QStringLiteral("): pominięto.")),
                     obecni.size() + (aktualizuj ? nowi : 0));
            TGrupa g;
            QVERIFY(g.WczytajGrupe(m_plikGrupy));
            // The first run added the new ones; the second finds them in the class.
            QCOMPARE(LiczbaUczniow(g.Korzen()), 4 + nowi);
            // The unchanged-file check applies only to a plain run that adds nobody. The run with
            // updates may rewrite the file.
            if (!aktualizuj && nowi == 0) {
                QVERIFY(wyjscie.contains(QStringLiteral("Plik grupy nie został zmieniony.")));
                QCOMPARE(Tresc(m_plikGrupy), przed);
            }
        }
        // The backups made by these runs are removed so that later tests start with none.
        for (const QString &kopia :
             QDir(m_srodowisko.katalog()).entryList({QStringLiteral("*.gpa~")}, QDir::Files))
            QFile::remove(m_srodowisko.sciezka(kopia));
    }

    // Each case must fail as a whole: an external entity pointing at a local file, a class file
    // given where an SOU file is expected, and a second student whose level is not a number after
    // a valid first student.
    void importNieudany_data()
    {
        QTest::addColumn<QByteArray>("sou");
        QTest::newRow("encja zewnętrzna")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DANE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<DANE><UCZEN nazwisko=\"&x;\"/></DANE>");
        QTest::newRow("plik grupy zamiast SOU")
            << QByteArray("<?xml version=\"1.0\"?><grupa><uczen/></grupa>");
        QTest::newRow("poziom nie liczbą")
            << QByteArray("<?xml version=\"1.0\"?><DANE><UCZEN nazwisko=\"A\"/><UCZEN nazwisko=\"B\">"
                          "<SZKOLA typ=\"podstawowa\"><MIEJSCE poziom=\"IV\"/></SZKOLA></UCZEN></DANE>");
    }
    void importNieudany()
    {
        QFETCH(QByteArray, sou);
        const QString plik = m_srodowisko.sciezka(QStringLiteral("zly.sou"));
        QFile f(plik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sou);
        f.close();
        const QByteArray przed = Tresc(m_plikGrupy);
        // After the failed import, the class file must be byte for byte what it was, and no backup
        // may have been made.
        QCOMPARE(Uruchom({"--sou-import", plik, m_plikGrupy}, &ImportSOU), WynikBlad);
        QCOMPARE(Tresc(m_plikGrupy), przed);
        QCOMPARE(QDir(m_srodowisko.katalog()).entryList({QStringLiteral("*.gpa~")}, QDir::Files),
                 QStringList());
    }
};

// The tests run without a GUI application object, since the dialogs are answered by the handler
// set in initTestCase.
QTEST_GUILESS_MAIN(TestSouWsadowo)
#include "test_sou_wsadowo.moc"
