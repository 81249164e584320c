// Rules of the main window's file handling and document choice that need no
// window: backup names, shortening of recent paths, media, the recent list in
// the settings, window placement, student order, zoom steps and the template
// set named by a class file; where every file dialog starts, the extension
// the chosen file type gives, and one file under two names.

#include "common/config.h"
#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include "platform/xml.h"

// QtTest fixture for the window-free rules of class files and document choice. Each test gets its
// own environment, reopened settings and fresh helper state from init(). Each _data slot fills the
// table rows that the slot of the same name reads with QFETCH.
class TestPlikiGrupy : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. init() runs again before every single test.
    void initTestCase();
    void init();

    void nazwaKopii_data();
    void nazwaKopii();
    void kopieWJednejSekundzie();
    void skracanieSciezki_data();
    void skracanieSciezki();
    void rodzajNosnika_data();
    void rodzajNosnika();
    void listaOstatnich();
    void listaOstatnichWUstawieniach();
    void polozenieOkna();
    void kolejnoscUczniow_data();
    void kolejnoscUczniow();
    void krokiZoomu_data();
    void krokiZoomu();
    void brakSwiadectwa_data();
    void brakSwiadectwa();
    void zestawGrupy_data();
    void zestawGrupy();
    void rozszerzenieTypu_data();
    void rozszerzenieTypu();
    void katalogDialogu();
    void tenSamPlik();
    void zestawNowejGrupy();

private:
    // Gives the paths the tests write to, and reads files back. It is replaced in init(), so no
    // test sees files left by another.
    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
};

void TestPlikiGrupy::initTestCase()
{
    // Makes QLocale() Polish for the whole run. The collator built in kolejnoscUczniow depends on
    // this to put Ż after A and Ł after L.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

void TestPlikiGrupy::init()
{
    // Resetting first destroys the previous environment before the next one is constructed, so the
    // two never exist at once.
    m_srodowisko.reset();
    m_srodowisko = std::make_unique<SrodowiskoTestowe>();
    // Closes any settings section a previous test left open, so each test starts with no section
    // open.
    Config().Close();
    InicjujHelper();
}

// Each row shows the backup name rule. The time as yyyy_MM_dd_HH_mm_ss goes after a space, the old
// extension follows, and "~" ends the name. The extension comes from the file name alone:
// "/dom/kl.4a.gpa" keeps ".gpa", while "/dom/klasy.2009/grupa" gets none.
void TestPlikiGrupy::nazwaKopii_data()
{
    QTest::addColumn<QString>("sciezka");
    QTest::addColumn<QString>("kopia");
    QTest::newRow("zwykły plik") << "/dom/Klasy/4a.gpa"
                                 << "/dom/Klasy/4a 2009_03_05_08_04_09.gpa~";
    QTest::newRow("kropka w nazwie") << "/dom/kl.4a.gpa"
                                     << "/dom/kl.4a 2009_03_05_08_04_09.gpa~";
    QTest::newRow("kropka tylko w folderze") << "/dom/klasy.2009/grupa"
                                             << "/dom/klasy.2009/grupa 2009_03_05_08_04_09~";
}

void TestPlikiGrupy::nazwaKopii()
{
    QFETCH(QString, sciezka);
    QFETCH(QString, kopia);
    // Seconds are part of the name, so 08:04:09 becomes "08_04_09".
    const QDateTime czas(QDate(2009, 3, 5), QTime(8, 4, 9));
    QCOMPARE(NazwaKopiiZapasowej(sciezka, czas), kopia);
}

// Saves within one second (the backup name holds the old file's time to the
// second) keep every version: a taken name moves on to a numbered one.
void TestPlikiGrupy::kopieWJednejSekundzie()
{
    const QString sciezka = m_srodowisko->sciezka(QStringLiteral("4a.gpa"));
    const QDateTime sekunda(QDate(2009, 3, 5), QTime(8, 4, 9));
    TGrupa grupa;
    grupa.NowaGrupa();
    QList<QByteArray> wersje;
    // Four saves, but only the second, third and fourth find an old file to back up. That makes
    // three backups and one current file.
    for (int i = 0; i < 4; ++i) {
        // Changes the group's name element so that every saved version has different bytes to
        // compare.
        UstawTekstPodelementu(grupa.Korzen(), QStringLiteral("nazwa"), QStringLiteral("wersja %1").arg(i));
        TBladPliku blad;
        QVERIFY2(ZapiszZKopiaZapasowa(grupa, sciezka, blad, TZapisGrupy::PlikGrupy), qPrintable(blad.tekst));
        QFile plik(sciezka);
        // ReadWrite does not truncate, so readAll still returns what was just saved. The file must
        // be open for setFileTime.
        QVERIFY(plik.open(QIODevice::ReadWrite));
        // Puts every saved file on the same second. The next backup then wants the same stamp as
        // the one before it.
        QVERIFY(plik.setFileTime(sekunda, QFileDevice::FileModificationTime));
        wersje.append(plik.readAll());
    }
    const QString znacznik = QStringLiteral("4a 2009_03_05_08_04_09");
    // The first backup takes the plain name. Later ones in the same second get " (2)", " (3)"
    // before the extension.
    QCOMPARE(SrodowiskoTestowe::czytaj(m_srodowisko->sciezka(znacznik + QStringLiteral(".gpa~"))), wersje[0]);
    QCOMPARE(SrodowiskoTestowe::czytaj(m_srodowisko->sciezka(znacznik + QStringLiteral(" (2).gpa~"))), wersje[1]);
    QCOMPARE(SrodowiskoTestowe::czytaj(m_srodowisko->sciezka(znacznik + QStringLiteral(" (3).gpa~"))), wersje[2]);
    // After the loop, the live file holds the last version written.
    QCOMPARE(SrodowiskoTestowe::czytaj(sciezka), wersje[3]);
}

// Long paths lose folders nearest the file name first, each one replaced by "...". The file name
// and the start of the path stay. In the 87-character path, both "Szkoła 2009-2010" and "Klasa 4a"
// had to go. Both "\" and "/" count as separators.
void TestPlikiGrupy::skracanieSciezki_data()
{
    QTest::addColumn<QString>("sciezka");
    QTest::addColumn<QString>("skrocona");
    const QString dluga = QStringLiteral(
        "C:\\Documents and Settings\\Nauczyciel\\Moje dokumenty\\Szkoła 2009-2010\\Klasa 4a\\grupa.gpa");
    QTest::newRow("87 znaków: dwa kroki")
        << dluga << "C:\\Documents and Settings\\Nauczyciel\\Moje dokumenty\\...\\...\\grupa.gpa";
    QTest::newRow("krótka bez zmian") << "/home/ala/4a.gpa"
                                      << "/home/ala/4a.gpa";
    // Ninety x's plus ".gpa" is long, but with no separator there is no folder to drop, so the
    // path comes back unchanged.
    const QString bezSeparatorow = QString(90, QLatin1Char('x')) + QStringLiteral(".gpa");
    QTest::newRow("bez separatorów") << bezSeparatorow << bezSeparatorow;
    QTest::newRow("ukośniki")
        << "/home/nauczyciel/Dokumenty/Szkoła podstawowa nr 12/Rok szkolny 2012-2013/Klasa 4a/grupa.gpa"
        << "/home/nauczyciel/Dokumenty/Szkoła podstawowa nr 12/.../.../grupa.gpa";
}

void TestPlikiGrupy::skracanieSciezki()
{
    QFETCH(QString, sciezka);
    QFETCH(QString, skrocona);
    QCOMPARE(SkrocSciezke(sciezka), skrocona);
}

// The kind is read from the mount point and the file system type together. Under /media or
// /run/media the drive is removable. The types nfs4, cifs and fuse.sshfs make it network storage
// even when mounted under /home.
void TestPlikiGrupy::rodzajNosnika_data()
{
    QTest::addColumn<QString>("punkt");
    QTest::addColumn<QByteArray>("typ");
    QTest::addColumn<int>("rodzaj");
    QTest::newRow("dysk") << "/" << QByteArray("ext4") << int(TRodzajNosnika::Staly);
    QTest::newRow("dom") << "/home" << QByteArray("btrfs") << int(TRodzajNosnika::Staly);
    QTest::newRow("pendrive") << "/media/ala/PENDRIVE" << QByteArray("vfat") << int(TRodzajNosnika::Wymienny);
    QTest::newRow("run/media") << "/run/media/ala/KARTA" << QByteArray("exfat")
                               << int(TRodzajNosnika::Wymienny);
    QTest::newRow("nfs") << "/mnt/szkola" << QByteArray("nfs4") << int(TRodzajNosnika::Sieciowy);
    QTest::newRow("samba") << "/mnt/serwer" << QByteArray("cifs") << int(TRodzajNosnika::Sieciowy);
    QTest::newRow("sshfs") << "/home/ala/zdalny" << QByteArray("fuse.sshfs") << int(TRodzajNosnika::Sieciowy);
}

void TestPlikiGrupy::rodzajNosnika()
{
    QFETCH(QString, punkt);
    QFETCH(QByteArray, typ);
    QFETCH(int, rodzaj);
    QCOMPARE(int(KlasyfikujNosnik(punkt, typ)), rodzaj);
}

// The list keeps the newest path first and holds at most four. This test uses paths that do not
// exist on disk, and they are still added.
void TestPlikiGrupy::listaOstatnich()
{
    TOstatniePliki lista;
    for (const char *p : {"/k/a.gpa", "/k/b.gpa", "/k/c.gpa", "/k/d.gpa"})
        lista.DodajBezSprawdzania(QString::fromUtf8(p));
    QCOMPARE(lista.Sciezki(), QStringList({"/k/d.gpa", "/k/c.gpa", "/k/b.gpa", "/k/a.gpa"}));
    // A path already there moves to the front without a duplicate.
    lista.DodajBezSprawdzania(QStringLiteral("/k/b.gpa"));
    QCOMPARE(lista.Sciezki(), QStringList({"/k/b.gpa", "/k/d.gpa", "/k/c.gpa", "/k/a.gpa"}));
    // A fifth pushes out the oldest.
    lista.DodajBezSprawdzania(QStringLiteral("/k/e.gpa"));
    QCOMPARE(lista.Sciezki(), QStringList({"/k/e.gpa", "/k/b.gpa", "/k/d.gpa", "/k/c.gpa"}));
    // Paths differing in letter case are different files.
    lista.DodajBezSprawdzania(QStringLiteral("/k/E.gpa"));
    // "/k/E.gpa" counts as a fifth file next to "/k/e.gpa", so the oldest, "/k/c.gpa", drops out
    // and the count stays at four.
    QCOMPARE(lista.Liczba(), 4);
    QCOMPARE(lista.Sciezki().first(), QStringLiteral("/k/E.gpa"));
    // The menu label starts with "&2 " so the digit works as a keyboard shortcut. An "&" in the
    // path is doubled so that it shows as itself.
    QCOMPARE(PodpisOstatniegoPliku(2, QStringLiteral("/k/B&C.gpa")), QStringLiteral("&2 /k/B&&C.gpa"));
}

// The files are created for real because Dodaj, unlike DodajBezSprawdzania, is expected to succeed
// here only for files on disk.
void TestPlikiGrupy::listaOstatnichWUstawieniach()
{
    QStringList pliki;
    for (const char *nazwa : {"a.gpa", "b.gpa", "c.gpa"}) {
        pliki << m_srodowisko->sciezka(QString::fromUtf8(nazwa));
        QFile f(pliki.last());
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TOstatniePliki lista;
    for (const QString &p : pliki)
        QVERIFY(lista.Dodaj(p));
    // After adding a, b, c in that order, the newest (c) is stored under key "a" and MRUList reads
    // "abc".
    lista.Zapisz();
    // Closing writes the section out. The reads below then reopen the user branch themselves.
    Config().Close();

    Config().UseUserBranch();
    QVERIFY(Config().OpenExistingSection(QStringLiteral("Ostatnio otwierane")));
    QCOMPARE(Config().ReadString(QStringLiteral("MRUList"), QString()), QStringLiteral("abc"));
    QCOMPARE(Config().ReadString(QStringLiteral("a"), QString()), pliki[2]);
    Config().Close();

    // A file that has gone is skipped when the list is read.
    QVERIFY(QFile::remove(pliki[1]));
    TOstatniePliki wczytana;
    wczytana.Wczytaj();
    // With b gone, the rest keep their order, newest first: c, then a.
    QCOMPARE(wczytana.Sciezki(), QStringList({pliki[2], pliki[0]}));
}

void TestPlikiGrupy::polozenieOkna()
{
    // The fields are X, Y, width, height, maximised flag, and the splitter position.
    TPolozenieOkna normalne{10, 20, 800, 600, false, 250};
    ZapiszPolozenieOkna(TStanOkna::Normalne, normalne);
    // Closed maximised later: the normal placement stays, only the flag and
    // the pane change.
    TPolozenieOkna maks{0, 0, 1920, 1080, true, 300};
    ZapiszPolozenieOkna(TStanOkna::Maksymalne, maks);
    // Reading back gives 10, 20, 800 by 600 from the normal save, plus the maximised flag and pane
    // 300 from the maximised save.
    const TPolozenieOkna wczytane = WczytajPolozenieOkna(TPolozenieOkna{});
    QCOMPARE(wczytane.X, 10);
    QCOMPARE(wczytane.Y, 20);
    QCOMPARE(wczytane.Szerokosc, 800);
    QCOMPARE(wczytane.Wysokosc, 600);
    QVERIFY(wczytane.Maksymalizacja);
    QCOMPARE(wczytane.Podzial, 300);
    // Nothing stored: the defaults, maximised.
    Config().UseUserBranch();
    // Removing the "Okno główne" section leaves nothing stored for the placement.
    Config().DeleteSection(QStringLiteral("Okno główne"));
    Config().Close();
    const TPolozenieOkna domyslne = WczytajPolozenieOkna(TPolozenieOkna{});
    // Even though an empty TPolozenieOkna{} is passed, the result still has width 736 and is
    // maximised.
    QCOMPARE(domyslne.Szerokosc, 736);
    QVERIFY(domyslne.Maksymalizacja);
}

// PorownajUczniow returns a negative number when a comes first. Criterion 0 sorts by surname, then
// first name, using the collator. Criterion 1 sorts by nr_dzien as a number: 2 comes before 10,
// where plain text would put "10" first. An empty or equal number falls back to names. With paski
// set, a student with the stripe comes first: Żak before Adamski.
void TestPlikiGrupy::kolejnoscUczniow_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("wyrA");
    QTest::addColumn<bool>("wyrB");
    QTest::addColumn<bool>("paski");
    QTest::addColumn<int>("kryterium");
    QTest::addColumn<int>("znak");
    const QString zak = QStringLiteral("nazwisko='Żak' imie='Adam' nr_dzien='2'");
    const QString adamski = QStringLiteral("nazwisko='Adamski' imie='Piotr' nr_dzien='10'");
    const QString nowakZ = QStringLiteral("nazwisko='Nowak' imie='Zofia' nr_dzien='1'");
    const QString nowakA = QStringLiteral("nazwisko='Nowak' imie='Anna' nr_dzien=''");
    const QString lis = QStringLiteral("nazwisko='Lis' imie='Ola' nr_dzien='2'");
    QTest::newRow("nazwiska po polsku") << zak << adamski << false << false << false << 0 << 1;
    QTest::newRow("Ł po L") << QStringLiteral("nazwisko='Łoś' imie='A'") << lis << false << false << false
                            << 0 << 1;
    QTest::newRow("imiona przy tym samym nazwisku") << nowakZ << nowakA << false << false << false << 0 << 1;
    QTest::newRow("numery jako liczby: 2 przed 10") << zak << adamski << false << false << false << 1 << -1;
    QTest::newRow("brak numeru: nazwiska") << nowakA << nowakZ << false << false << false << 1 << -1;
    QTest::newRow("równe numery: nazwiska") << lis << zak << false << false << false << 1 << -1;
    QTest::newRow("najpierw paski") << zak << adamski << true << false << true << 0 << -1;
    QTest::newRow("paski wyłączone") << zak << adamski << true << false << false << 0 << 1;
}

void TestPlikiGrupy::kolejnoscUczniow()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, wyrA);
    QFETCH(bool, wyrB);
    QFETCH(bool, paski);
    QFETCH(int, kryterium);
    QFETCH(int, znak);
    // Called for every row, before any parsing.
    xml::Inicjuj();
    const auto wynik = xml::ParsujBajty(
        QStringLiteral("<grupa><uczen %1/><uczen %2/></grupa>").arg(a, b).toUtf8(), QStringLiteral("test"));
    QVERIFY2(wynik.dokument, qPrintable(wynik.blad));
    const auto uczniowie = xml::Dzieci(wynik.dokument->getDocumentElement(), QStringLiteral("uczen"));
    const QCollator collator{QLocale()};
    const int w = PorownajUczniow(uczniowie[0], wyrA, uczniowie[1], wyrB, paski, kryterium, collator);
    // Only the sign of the result is compared, not its size.
    QCOMPARE(w < 0 ? -1 : w > 0 ? 1 : 0, znak);
}

// Zoom moves between fixed steps. The rows show the neighbours 50 and 75, 90 and 125 around 100,
// and 150 below 200. Both ends stay put: 200 up is 200, 50 down is 50. A value off the list, such
// as 110, goes to the nearest steps on each side, 125 and 90.
void TestPlikiGrupy::krokiZoomu_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("wiekszy");
    QTest::addColumn<int>("mniejszy");
    QTest::newRow("100") << 100 << 125 << 90;
    QTest::newRow("200 koniec") << 200 << 200 << 150;
    QTest::newRow("50 początek") << 50 << 75 << 50;
    QTest::newRow("spoza listy") << 110 << 125 << 90;
}

void TestPlikiGrupy::krokiZoomu()
{
    QFETCH(int, zoom);
    QFETCH(int, wiekszy);
    QFETCH(int, mniejszy);
    QCOMPARE(ZoomWiekszy(zoom), wiekszy);
    QCOMPARE(ZoomMniejszy(zoom), mniejszy);
}

// The class index counts from the fourth class: 0 is IV and 2 is VI, in the six-year school's
// classes. The advice to turn off the distinction appears only for a certificate with a stripe.
// "Przejdź do edycji ostatniej klasy" appears only when the class is not the last one. The lines
// are joined with \r\n, and each sentence ends with a space.
void TestPlikiGrupy::brakSwiadectwa_data()
{
    QTest::addColumn<bool>("wyroznienie");
    QTest::addColumn<int>("klasa");
    QTest::addColumn<QString>("tekst");
    const QString poczatek = QStringLiteral("Wzory ministerialne nie przewidują wzoru świadectw ");
    QTest::newRow("z paskiem, klasa IV")
        << true << 0
        << poczatek +
               QStringLiteral("z paskiem dla klasy czwartej w zestawie \"Z\".\r\nWyłącz opcję świadectwa z "
                              "wyróżnieniem. Przejdź do edycji ostatniej klasy. ");
    QTest::newRow("z paskiem, klasa VI")
        << true << 2
        << poczatek +
               QStringLiteral("z paskiem dla klasy szóstej w zestawie \"Z\".\r\nWyłącz opcję świadectwa z "
                              "wyróżnieniem. ");
    QTest::newRow("bez paska, klasa V")
        << false << 1
        << poczatek +
               QStringLiteral(
                   "bez paska dla klasy piątej w zestawie \"Z\".\r\nPrzejdź do edycji ostatniej klasy. ");
}

void TestPlikiGrupy::brakSwiadectwa()
{
    QFETCH(bool, wyroznienie);
    QFETCH(int, klasa);
    QFETCH(QString, tekst);
    QCOMPARE(TekstBrakuSwiadectwa(wyroznienie, klasa, QStringLiteral("Z"), KlasySzkolySzescioletniej), tekst);
}

// The current set is given by its index in the list, 1 for "Drugi". A name found in the list
// returns its position: BezZmian if it is the current set, Zmieniony otherwise. A name not in the
// list, including one that differs only in letter case, returns Nieznany. A file with no name gets
// the current set's name written in and returns Uzupelniony.
void TestPlikiGrupy::zestawGrupy_data()
{
    QTest::addColumn<QString>("zestawWPliku");
    QTest::addColumn<int>("biezacy");
    QTest::addColumn<int>("wynik");
    QTest::addColumn<int>("pozycja");
    QTest::addColumn<QString>("poSprawdzeniu");
    QTest::newRow("ten sam") << "Drugi" << 1 << int(TZestawGrupy::BezZmian) << 1 << "Drugi";
    QTest::newRow("inny z listy") << "Drugi" << 0 << int(TZestawGrupy::Zmieniony) << 1 << "Drugi";
    QTest::newRow("nieznany") << "Trzeci" << 0 << int(TZestawGrupy::Nieznany) << -1 << "Trzeci";
    QTest::newRow("wielkość liter się liczy") << "drugi" << 1 << int(TZestawGrupy::Nieznany) << -1 << "drugi";
    QTest::newRow("pusty: uzupełniony") << "" << 1 << int(TZestawGrupy::Uzupelniony) << 1 << "Drugi";
}

void TestPlikiGrupy::zestawGrupy()
{
    QFETCH(QString, zestawWPliku);
    QFETCH(int, biezacy);
    QFETCH(int, wynik);
    QFETCH(int, pozycja);
    QFETCH(QString, poSprawdzeniu);
    TListaZestawowWzorow lista;
    for (const char *nazwa : {"Pierwszy", "Drugi"}) {
        TWzoryZestawO z;
        z.Nazwa = QString::fromUtf8(nazwa);
        lista.Dodaj(z);
    }
    xml::Inicjuj();
    // An empty name in the row means the file has no zestaw_wzorow element at all.
    const QString zestaw = zestawWPliku.isEmpty()
                               ? QString()
                               : QStringLiteral("<zestaw_wzorow>%1</zestaw_wzorow>").arg(zestawWPliku);
    const auto dok =
        xml::ParsujBajty(QStringLiteral("<grupa>%1</grupa>").arg(zestaw).toUtf8(), QStringLiteral("t"));
    QVERIFY(dok.dokument);
    auto *grupa = dok.dokument->getDocumentElement();
    const TZestawGrupy w = SprawdzZestawGrupy(grupa, lista, biezacy);
    QCOMPARE(int(w.Wynik), wynik);
    // Pozycja is checked only for known sets. For Nieznany, the rows expect -1, but the test does
    // not compare it.
    if (w.Wynik != TZestawGrupy::Nieznany)
        QCOMPARE(w.Pozycja, pozycja);
    // Reads the element again after the check. For an empty row it now holds "Drugi", written in
    // by SprawdzZestawGrupy.
    QCOMPARE(xml::TekstElementu(xml::PierwszeDziecko(grupa, QStringLiteral("zestaw_wzorow"))), poSprawdzeniu);
}

// The file type chosen decides the extension when none of the dialog's types
// is typed; another format replaces an extension it knows.
void TestPlikiGrupy::rozszerzenieTypu_data()
{
    QTest::addColumn<QString>("wpisana");
    QTest::addColumn<int>("typ"); // the filter entry chosen
    QTest::addColumn<QString>("wynik");
    QTest::newRow("typ PDF bez rozszerzenia") << "/k/lista" << 1 << "/k/lista.pdf";
    QTest::newRow("typ pierwszy") << "/k/lista" << 0 << "/k/lista.twd";
    QTest::newRow("wpisane rozszerzenie innego typu") << "/k/lista.TWD" << 1 << "/k/lista.TWD";
    QTest::newRow("kropka w nazwie") << "/k/klasa 4.a" << 1 << "/k/klasa 4.a.pdf";
    QTest::newRow("wszystkie pliki") << "/k/lista" << 2 << "/k/lista";
}
void TestPlikiGrupy::rozszerzenieTypu()
{
    QFETCH(QString, wpisana);
    QFETCH(int, typ);
    QFETCH(QString, wynik);
    const QString filtry = QStringLiteral("Wydruk (*.twd);;Dokument PDF (*.pdf *.PDF);;Wszystkie pliki (*)");
    // Extensions are collected per filter in order. "*.PDF" adds nothing next to "*.pdf", and "*"
    // gives no extension.
    QCOMPARE(RozszerzeniaFiltrow(filtry), (QStringList{"twd", "pdf"}));
    // value(typ) picks the filter text of the chosen entry. Its first extension is added unless
    // the typed name already ends in a known one: ".TWD" counts regardless of case, but ".a" is
    // not known.
    QCOMPARE(NazwaZRozszerzeniem(wpisana, filtry.split(QStringLiteral(";;")).value(typ), filtry), wynik);
    const QStringList znane{QStringLiteral("twd"), QStringLiteral("pdf")};
    QCOMPARE(ZmienRozszerzenie(QStringLiteral("/k/lista.twd"), QStringLiteral("pdf"), znane),
             QStringLiteral("/k/lista.pdf"));
    // ".2024" is not a known extension, so "pdf" is added after it rather than replacing it.
    QCOMPARE(ZmienRozszerzenie(QStringLiteral("/k/lista.2024"), QStringLiteral("pdf"), znane),
             QStringLiteral("/k/lista.2024.pdf"));
    QCOMPARE(ZmienRozszerzenie(QString(), QStringLiteral("pdf"), znane), QString());
}

// Dialogs start beside the open class file, else where a dialog was last
// used, else in the documents folder; a folder that is gone does not count.
void TestPlikiGrupy::katalogDialogu()
{
    const QString klasy = m_srodowisko->sciezka(QStringLiteral("klasy"));
    const QString inny = m_srodowisko->sciezka(QStringLiteral("inny"));
    QVERIFY(QDir().mkpath(klasy) && QDir().mkpath(inny));
    UstawPlikGrupyDialogow(QString());
    // Points the last-used folder at a folder that does not exist, so it must be skipped.
    OstatniKatalog = m_srodowisko->sciezka(QStringLiteral("nie_ma"));
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no class file and no usable last folder, dialogs start in the documents folder, or the
    // home folder if that is not a directory.
    QCOMPARE(KatalogDialogu(), QFileInfo(dokumenty).isDir() ? dokumenty : QDir::homePath());
    // Remembers the folder of the file given, not the file itself.
    ZapamietajKatalogDialogu(QDir(inny).filePath(QStringLiteral("eksport.csv")));
    QCOMPARE(KatalogDialogu(), inny);
    // The open class file's folder takes priority over the remembered one.
    UstawPlikGrupyDialogow(QDir(klasy).filePath(QStringLiteral("4a.gpa")));
    QCOMPARE(KatalogDialogu(), klasy);
    // Clears the class file so the setting does not carry into later tests.
    UstawPlikGrupyDialogow(QString());
}

void TestPlikiGrupy::tenSamPlik()
{
    const QString plik = m_srodowisko->sciezka(QStringLiteral("4a.gpa"));
    const QString dowiazanie = m_srodowisko->sciezka(QStringLiteral("dowiazanie.gpa"));
    const QString kopia = m_srodowisko->sciezka(QStringLiteral("kopia.gpa"));
    QFile f(plik);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<grupa/>") > 0);
    f.close();
    // A link and a copy with the same bytes: only the link should count as the same file.
    QVERIFY(QFile::link(plik, dowiazanie));
    QVERIFY(QFile::copy(plik, kopia));
    QVERIFY(zapis::TenSamPlik(plik, dowiazanie));
    // The "./" in the path must not make it look like a different file.
    QVERIFY(zapis::TenSamPlik(plik, m_srodowisko->sciezka(QStringLiteral("./4a.gpa"))));
    QVERIFY(!zapis::TenSamPlik(plik, kopia));
    // An empty path never matches.
    QVERIFY(!zapis::TenSamPlik(plik, QString()));
}

// A new class file gets the set the configuration names, else the last one
// listed (the newest forms), also when the named set is no longer listed.
void TestPlikiGrupy::zestawNowejGrupy()
{
    TListaZestawowWzorow lista;
    // With no sets in the list, the result is -1.
    QCOMPARE(ZestawNowejGrupy(lista, QStringLiteral("Pierwszy")), -1);
    for (const char *nazwa : {"Pierwszy", "Drugi", "Trzeci"}) {
        TWzoryZestawO z;
        z.Nazwa = QString::fromUtf8(nazwa);
        lista.Dodaj(z);
    }
    QCOMPARE(ZestawNowejGrupy(lista, QStringLiteral("Pierwszy")), 0);
    // An empty name and a name no longer listed both give the last index, 2.
    QCOMPARE(ZestawNowejGrupy(lista, QString()), 2);
    QCOMPARE(ZestawNowejGrupy(lista, QStringLiteral("Usunięty")), 2);
}

// Builds a QCoreApplication-based main with no GUI. None of these tests open a window.
QTEST_GUILESS_MAIN(TestPlikiGrupy)
#include "test_pliki_grupy.moc"
