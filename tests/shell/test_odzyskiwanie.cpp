// The recovery copy: a session killed after a grade was typed leaves a copy
// that the next start offers, compares with the class file and restores; a
// save and a clean close remove the window's own copy; a copy left behind is
// removed only when the teacher says so.

#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/kopia_odzyskiwania.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "shell/main.h"
#include "shell/pliki_okna.h"
#include "srodowisko_testowe.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <deque>

namespace
{

// Bound of the child's run: it starts a window, types and copies.
constexpr int GranicaDzieckaMs = 60000;

void Uloz()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestOdzyskiwanie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        UstawObslugeOkienek([this](const QString &tekst, const QString *, unsigned flagi) {
            m_okienka.append(tekst);
            if (m_odpowiedzi.empty())
                return DomyslnyPrzycisk(flagi);
            const int odp = m_odpowiedzi.front();
            m_odpowiedzi.pop_front();
            return odp;
        });
    }

    void init()
    {
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        Config().Close();
        InicjujHelper();
        PrzywrocDomyslne();
        PierwszaKonfiguracja = false;
        AutoUpdate = false;
        m_okienka.clear();
        m_odpowiedzi.clear();
    }

    void cleanup() { QVERIFY2(m_odpowiedzi.empty(), "a prepared answer was not asked for"); }

    void przerwanaPraca();
    void odpowiedzNaPytanie_data();
    void odpowiedzNaPytanie();

private:
    QString KopiaPrzykladu() const
    {
        const QString cel = m_srodowisko->sciezka(QStringLiteral("klasa.gpa"));
        if (!QFileInfo::exists(cel)) {
            QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), cel);
            QFile(cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return cel;
    }
    static QString Ocena(const TMainForm &okno, int uczen)
    {
        return PobierzWartosc(ZnajdzWypdok(Uczen(okno.GroupRoot(), uczen), RodzajKoniecRoku,
                                           NazwaKlasy(okno.IndeksKlasy())),
                              QStringLiteral("matematyka"));
    }
    QStringList Kopie() const
    {
        return QDir(FolderOdzyskiwania()).entryList({QStringLiteral("odzyskiwanie-*.gpa")}, QDir::Files);
    }

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    QStringList m_okienka;
    std::deque<int> m_odpowiedzi;
};

// A child types a grade and is killed; the class file on disk is as it was,
// the next start offers the copy and restores the grade; saving and a clean
// close leave no copy behind.
void TestOdzyskiwanie::przerwanaPraca()
{
    const QString klasa = KopiaPrzykladu();
    const QByteArray naDysku = SrodowiskoTestowe::czytaj(klasa);
    QString przed;
    int indeksKlasy = -1;
    {
        TGrupa g;
        QVERIFY(g.WczytajGrupe(klasa));
        // The class the window shows.
        indeksKlasy = BiezacaKlasa(g.Korzen(), [](int) { return true; });
        przed = PobierzWartosc(ZnajdzWypdok(Uczen(g.Korzen(), 0), RodzajKoniecRoku, NazwaKlasy(indeksKlasy)),
                               QStringLiteral("matematyka"));
    }
    const QChar klawisz = przed == QStringLiteral("celujący") ? u'1' : u'6';
    const QString wpisana = klawisz == u'6' ? QStringLiteral("celujący") : QStringLiteral("niedostateczny");

    QProcess dziecko;
    dziecko.setProcessChannelMode(QProcess::SeparateChannels);
    dziecko.start(QStringLiteral(ODZYSKIWANIE_DZIECKO), {klasa, QStringLiteral("matematyka"), QString(klawisz)});
    QByteArray wyjscie;
    QElapsedTimer czas;
    czas.start();
    while (!wyjscie.contains("gotowe") && dziecko.state() != QProcess::NotRunning &&
           czas.elapsed() < GranicaDzieckaMs) {
        dziecko.waitForReadyRead(1000);
        wyjscie += dziecko.readAllStandardOutput();
    }
    dziecko.kill();
    dziecko.waitForFinished();
    QVERIFY2(wyjscie.contains("gotowe"), dziecko.readAllStandardError().constData());
    QCOMPARE(SrodowiskoTestowe::czytaj(klasa), naDysku);
    QCOMPARE(Kopie().size(), 1);
    const QString pozostawiona = QDir(FolderOdzyskiwania()).filePath(Kopie().first());

    m_odpowiedzi = {IDYES};
    TMainForm okno;
    okno.show();
    Uloz();
    QCOMPARE(m_okienka.size(), 1);
    QVERIFY2(m_okienka.first().contains(QStringLiteral("Przywróć niezapisane zmiany?")), qPrintable(m_okienka.first()));
    QVERIFY2(m_okienka.first().contains(QStringLiteral("Wartości, którymi kopia różni się od pliku: 1.")),
             qPrintable(m_okienka.first()));
    QVERIFY(okno.Grupa().Aktywna());
    QCOMPARE(okno.Grupa().NazwaPliku(), klasa);
    QVERIFY(okno.GroupModified());
    QCOMPARE(okno.IndeksKlasy(), indeksKlasy);
    QCOMPARE(Ocena(okno, 0), wpisana);
    // The copy left behind went once this window's own copy held the work.
    QVERIFY(!QFileInfo::exists(pozostawiona));
    QVERIFY(QFileInfo::exists(okno.Pliki().KopiaOdzyskiwania().Sciezka()));

    okno.Pliki().PlikZapisz();
    QVERIFY(!okno.GroupModified());
    QVERIFY(Kopie().isEmpty());
    TGrupa zapisana;
    QVERIFY(zapisana.WczytajGrupe(klasa));
    QCOMPARE(PobierzWartosc(ZnajdzWypdok(Uczen(zapisana.Korzen(), 0), RodzajKoniecRoku, NazwaKlasy(indeksKlasy)),
                            QStringLiteral("matematyka")),
             wpisana);
    // Restored processing instructions never reach the class file.
    QVERIFY(!SrodowiskoTestowe::czytaj(klasa).contains("tessora-odzyskiwanie"));

    // Changed again and closed without saving: nothing is left.
    QVERIFY(okno.Pliki().KopiaOdzyskiwania().Sciezka().endsWith(QStringLiteral(".gpa")));
    okno.DokumentModified();
    Uloz();
    QCOMPARE(Kopie().size(), 1);
    m_odpowiedzi = {IDNO};
    QVERIFY(okno.close());
    QVERIFY(Kopie().isEmpty());
}

// A copy left behind: "Nie" removes it, "Anuluj" keeps it for the next start;
// neither opens anything.
void TestOdzyskiwanie::odpowiedzNaPytanie_data()
{
    QTest::addColumn<int>("odpowiedz");
    QTest::addColumn<bool>("zostaje");
    QTest::newRow("Nie: usunięta") << int(IDNO) << false;
    QTest::newRow("Anuluj: zachowana") << int(IDCANCEL) << true;
}

void TestOdzyskiwanie::odpowiedzNaPytanie()
{
    QFETCH(int, odpowiedz);
    QFETCH(bool, zostaje);
    QString sciezka;
    {
        // A window's copy whose window is gone.
        TKopiaOdzyskiwania kopia;
        TGrupa g;
        QVERIFY(g.WczytajGrupe(KopiaPrzykladu()));
        QVERIFY(kopia.Zapisz(g, g.NazwaPliku()));
        sciezka = kopia.Sciezka();
    }
    m_odpowiedzi = {odpowiedz};
    TMainForm okno;
    okno.show();
    Uloz();
    QVERIFY2(m_okienka.size() == 1, qPrintable(m_okienka.join(QStringLiteral("\n----\n"))));
    QVERIFY(m_okienka.first().contains(QStringLiteral("Wartości, którymi kopia różni się od pliku: 0.")));
    QVERIFY(!okno.Grupa().Aktywna());
    QCOMPARE(QFileInfo::exists(sciezka), zostaje);
    // The window's own copy never takes the slot of one left behind.
    QVERIFY(okno.Pliki().KopiaOdzyskiwania().Sciezka() != sciezka);
}

QTEST_MAIN(TestOdzyskiwanie)
#include "test_odzyskiwanie.moc"
