// Every reader of a file from outside takes regular files only, and no more
// than its format's bound: a pipe, an endless device, a folder and a file
// past the bound are refused at once with a Polish reason. And the encoding
// of a file declared Windows-1250: read as Windows-1250 unless the bytes
// prove the text UTF-8; a byte the code page lacks is refused on every path.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/wybor_dokumentu.h"
#include "platform/odczyt_pliku.h"
#include "reports/projekt_raportow.h"
#include "reports/strumien_stron.h"
#include "sou/eksport_import.h"
#include "srodowisko_testowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace
{

// A reader given the folder and the name of its file; the reason it gives,
// empty when it read the file.
using TCzytnik = std::function<QString(const QString &folder, const QString &nazwa)>;

struct TOpisCzytnika {
    const char *nazwa;
    QString plik;   // the name the reader looks for
    qint64 granica; // its bound
    TCzytnik czytaj;
    bool podajePowod = true;
};

QString Sciezka(const QString &folder, const QString &nazwa)
{
    return QDir(folder).filePath(nazwa);
}

const QList<TOpisCzytnika> &Czytniki()
{
    static const QList<TOpisCzytnika> czytniki = {
        {"plik grupy", QStringLiteral("klasa.gpa"), MaksRozmiarPlikuGrupy,
         [](const QString &f, const QString &n) {
             TGrupa g;
             TBladPliku b;
             return g.WczytajGrupe(Sciezka(f, n), &b) ? QString() : b.tekst;
         }},
        {"plik SOU", QStringLiteral("uczniowie.sou"), MaksRozmiarPlikuSOU,
         [](const QString &f, const QString &n) {
             TDokumentSOU sou;
             TBladPliku b;
             return WczytajPlikSOU(Sciezka(f, n), sou, &b) ? QString() : b.tekst;
         }},
        {"wzór dokumentu", QStringLiteral("sp_wzor.xml"), qint64(4) << 20,
         [](const QString &f, const QString &n) {
             try {
                 WczytajPlikWzoru(f, n);
                 return QString();
             } catch (const BladWzoru &e) {
                 return ErrorText(e);
             }
         }},
        {"definicje wzorów", QStringLiteral("sp.txt"), odczyt::MiB,
         [](const QString &f, const QString &n) {
             try {
                 TListaZestawowWzorow lista;
                 WczytajZestawyWzorow(Sciezka(f, n), lista);
                 return QString();
             } catch (const BladWzoru &e) {
                 return ErrorText(e);
             }
         }},
        // The list tells no reason: a file it cannot read leaves the list as it was.
        {"lista wyrazów", QStringLiteral("wyrazy.txt"), odczyt::MiB,
         [](const QString &f, const QString &) { return LoadWordListFile(f) ? QString() : QStringLiteral("-"); },
         false},
        {"projekt raportów", QStringLiteral("projekt.trp"), qint64(8) << 20,
         [](const QString &f, const QString &n) {
             TProjektRaportow projekt;
             QString blad;
             return projekt.Otworz(Sciezka(f, n), &blad) ? QString() : blad;
         }},
        {"plik wydruku", QStringLiteral("wydruk.twd"), qint64(256) << 20,
         [](const QString &f, const QString &n) {
             TStrumienStron strumien;
             QString blad;
             return strumien.Otworz(Sciezka(f, n), &blad) ? QString() : blad;
         }},
    };
    return czytniki;
}

QByteArray Windows1250(const QString &tekst)
{
    QStringEncoder koder("windows-1250");
    return koder.encode(tekst);
}

} // namespace

class TestOdczytPlikow : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    void initTestCase()
    {
        InicjujHelper();
        UstawObslugeOkienek([](const QString &, const QString *, unsigned) { return int(IDOK); });
    }

    void zlyPlik_data();
    void zlyPlik();
    void kodowanie_data();
    void kodowanie();
    void prawdziwyPlikUtf8();
    void bajtSpozaKodowaniaWSou();
};

void TestOdczytPlikow::zlyPlik_data()
{
    QTest::addColumn<int>("czytnik");
    QTest::addColumn<QString>("rodzaj");
    QTest::addColumn<QString>("powod");
    for (int c = 0; c < Czytniki().size(); ++c) {
        const char *n = Czytniki()[c].nazwa;
        QTest::addRow("%s: potok", n) << c << QStringLiteral("potok") << QStringLiteral("nie jest zwykły plik");
        QTest::addRow("%s: /dev/zero", n) << c << QStringLiteral("zera") << QStringLiteral("nie jest zwykły plik");
        QTest::addRow("%s: folder", n) << c << QStringLiteral("folder") << QStringLiteral("folder");
        QTest::addRow("%s: ponad granicę", n) << c << QStringLiteral("duzy") << QStringLiteral("za duży");
    }
}

void TestOdczytPlikow::zlyPlik()
{
    QFETCH(int, czytnik);
    QFETCH(QString, rodzaj);
    QFETCH(QString, powod);
    const TOpisCzytnika &c = Czytniki()[czytnik];
    const QString folder = m_srodowisko.sciezka(QStringLiteral("%1_%2").arg(czytnik).arg(rodzaj));
    QVERIFY(QDir().mkpath(folder));
    const QString sciezka = Sciezka(folder, c.plik);
    if (rodzaj == u"potok") {
        QVERIFY(::mkfifo(QFile::encodeName(sciezka).constData(), 0600) == 0);
    } else if (rodzaj == u"zera") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), sciezka));
    } else if (rodzaj == u"folder") {
        QVERIFY(QDir().mkpath(sciezka));
    } else {
        // A sparse file: one byte past the bound costs no disk.
        QFile duzy(sciezka);
        QVERIFY(duzy.open(QIODevice::WriteOnly));
        QVERIFY(duzy.resize(c.granica + 1));
    }
    const QString blad = c.czytaj(folder, c.plik);
    QVERIFY2(!blad.isEmpty(), "read");
    QVERIFY2(!c.podajePowod || blad.contains(powod), qPrintable(blad));
}

// Class files declared Windows-1250: which bytes are read how.
void TestOdczytPlikow::kodowanie_data()
{
    QTest::addColumn<QByteArray>("nazwisko"); // the bytes of the surname in the file
    QTest::addColumn<QString>("odczytane");   // empty: the file is refused
    QTest::newRow("GÓŁKA w Windows-1250, poprawne jako UTF-8")
        << Windows1250(QStringLiteral("GÓŁKA")) << QStringLiteral("GÓŁKA");
    QTest::newRow("Szkoła w Windows-1250") << Windows1250(QStringLiteral("Szkoła")) << QStringLiteral("Szkoła");
    QTest::newRow("Szkoła w UTF-8") << QStringLiteral("Szkoła").toUtf8() << QStringLiteral("Szkoła");
    QTest::newRow("cyrylica w UTF-8") << QStringLiteral("Шевченко").toUtf8() << QStringLiteral("Шевченко");
    QTest::newRow("Müller w UTF-8") << QStringLiteral("Müller").toUtf8() << QStringLiteral("Müller");
    QTest::newRow("bajt 0x81") << QByteArray("Kowal\x81ski") << QString();
}

void TestOdczytPlikow::kodowanie()
{
    QFETCH(QByteArray, nazwisko);
    QFETCH(QString, odczytane);
    const QString sciezka = m_srodowisko.sciezka(QStringLiteral("kodowanie.gpa"));
    QVERIFY(SrodowiskoTestowe::zapisz(sciezka, "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<grupa><uczen "
                                               "nazwisko=\"" +
                                                   nazwisko + "\" imie=\"Jan\"/></grupa>\n"));
    TGrupa g;
    QCOMPARE(g.WczytajGrupe(sciezka), !odczytane.isEmpty());
    if (!odczytane.isEmpty())
        QCOMPARE(TekstAtrybutu(Uczen(g.Korzen(), 0), QStringLiteral("nazwisko")), odczytane);
}

// The sample class written out as UTF-8 by an editor that kept the
// declaration: every name reads as in the real file.
void TestOdczytPlikow::prawdziwyPlikUtf8()
{
    const QString przyklad = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
    TGrupa wzor;
    QVERIFY(wzor.WczytajGrupe(przyklad));
    const QString sciezka = m_srodowisko.sciezka(QStringLiteral("utf8.gpa"));
    QStringDecoder windows1250("windows-1250");
    const QString tekst = windows1250.decode(wzor.Zapis());
    QVERIFY(tekst.contains(u'ó'));
    QVERIFY(SrodowiskoTestowe::zapisz(sciezka, tekst.toUtf8()));
    TGrupa g;
    QVERIFY(g.WczytajGrupe(sciezka));
    QCOMPARE(LiczbaUczniow(g.Korzen()), LiczbaUczniow(wzor.Korzen()));
    for (int i = 0; i < LiczbaUczniow(g.Korzen()); ++i)
        QCOMPARE(TekstUcznia(Uczen(g.Korzen(), i)), TekstUcznia(Uczen(wzor.Korzen(), i)));
}

// An SOU file with a byte Windows-1250 lacks is refused, never imported as
// a control character that the class file would then hold.
void TestOdczytPlikow::bajtSpozaKodowaniaWSou()
{
    QByteArray sou = SrodowiskoTestowe::czytaj(SrodowiskoTestowe::plikTestowy(QStringLiteral("sou/uczniowie.sou")));
    const qsizetype nazwisko = sou.indexOf("nazwisko=\"") + 10;
    QVERIFY(nazwisko > 10);
    sou.insert(nazwisko, '\x81');
    const QString sciezka = m_srodowisko.sciezka(QStringLiteral("bajt.sou"));
    QVERIFY(SrodowiskoTestowe::zapisz(sciezka, sou));
    TDokumentSOU dokument;
    TBladPliku blad;
    QVERIFY(!WczytajPlikSOU(sciezka, dokument, &blad));
    QCOMPARE(blad.klasa, QStringLiteral("BladKodowania"));
    QVERIFY2(blad.tekst.contains(QStringLiteral("0x81")), qPrintable(blad.tekst));
}

QTEST_GUILESS_MAIN(TestOdczytPlikow)
#include "test_odczyt_plikow.moc"
