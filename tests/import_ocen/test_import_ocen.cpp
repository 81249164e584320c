// Grades of a register's export brought into a class file: every form of a
// grade registers write, the columns proposed from their headers, students
// matched by PESEL and by name, the import from the command line over the
// same export in every format (and what it refuses, leaving the class file
// untouched), the sample class's own grades read back whole, the change
// taken back and done again as one step, and the mapping kept as text and
// remembered for the next export of the same layout.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "import_ocen/import_ocen.h"
#include "import_ocen/import_ocen_wsadowo.h"
#include "platform/zapis_pliku.h"
#include "klasa_importu.h"
#include "srodowisko_testowe.h"

#include <QCommandLineParser>
#include <QtTest>

using xercesc::DOMElement;

// Each test starts from a fresh 4a.gpa made by TKlasaImportu in init, with earlier backups
// deleted, so KopieZapasowe counts only what the current test's save left. The command line runs
// in this process through Uruchom, and UruchomZWyjsciem captures its output.
class TestImportOcen : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    // Path of the class file in the test directory, written anew before each test.
    QString m_plikGrupy;

    // Builds the program's parser: the import options plus one positional file. "tessora" is put
    // first because QCommandLineParser::parse treats the first element as the program's name. A
    // failed parse returns -1 without running ImportOcen.
    int Uruchom(const QStringList &argumenty)
    {
        QCommandLineParser parser;
        DodajOpcjeImportuOcen(parser);
        parser.addPositionalArgument(QStringLiteral("plik"), QString());
        if (!parser.parse(QStringList{QStringLiteral("tessora")} + argumenty))
            return -1;
        return ImportOcen(parser);
    }

    // Runs the command with its standard output and error caught.
    int UruchomZWyjsciem(const QStringList &argumenty, QString &wyjscie)
    {
        // Output goes into a file in the test directory and is read back afterwards.
        const QString plik = m_srodowisko.sciezka(QStringLiteral("wyjscie.txt"));
        // Flushing before the switch keeps output buffered earlier out of the captured text.
        std::fflush(stdout);
        std::fflush(stderr);
        // Copies of descriptors 1 and 2 keep the console so it can be restored later.
        const int out = dup(1), err = dup(2);
        FILE *f = std::fopen(qPrintable(plik), "w");
        // Both streams go to the same file, so messages and errors come back as one text in the
        // order they were written.
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
        const int kod = Uruchom(argumenty);
        // Flushed again before restoring, because otherwise what stdio still buffers would reach
        // the console instead of the file.
        std::fflush(stdout);
        std::fflush(stderr);
        // The console is restored and the saved copies closed, and the file is closed only after
        // that, before it is read.
        dup2(out, 1);
        dup2(err, 2);
        close(out);
        close(err);
        std::fclose(f);
        // Read as UTF-8; the checks below look for Polish letters in it.
        wyjscie = QString::fromUtf8(SrodowiskoTestowe::czytaj(plik));
        return kod;
    }

    // The field of a grade in a student's document: a slot's grade is in the
    // slot that names the subject (none: an empty name).
    static QString PoleOceny(const DOMElement *d, const TCelOceny &c)
    {
        // A target without a slot names its field directly.
        if (!c.Slot())
            return c.Pole;
        // Slots are tried from 1 to MaksNumer, and the first whose name field holds NazwaSlotu
        // wins. If field Pole2 holds the name, the grade is in Pole2_ocena.
        for (int n = 1; n <= c.MaksNumer; ++n)
            if (PobierzWartosc(d, c.Pole + QString::number(n)) == c.NazwaSlotu)
                return c.Pole + QString::number(n) + QStringLiteral("_ocena");
        // When no slot names the subject, the field name is empty.
        return QString();
    }

    // The backup copies of the class file (named after its time).
    QStringList KopieZapasowe() const { return QDir(m_srodowisko.katalog()).entryList({QStringLiteral("4a*~")}); }

    // The class's targets for the end-of-year document: first the group's set, then CeleImportu
    // for class index klasa. If either fails, the list is empty and the message in blad is
    // dropped.
    QList<TCelOceny> CeleKlasy(DOMElement *grupa, int klasa = 0)
    {
        QString blad;
        const std::optional<int> zestaw = ZestawDlaGrupy(grupa, blad);
        const auto cele = zestaw ? CeleImportu(grupa, *zestaw, klasa, TDokumentImportu::KoniecRoku, blad) : std::nullopt;
        return cele ? *cele : QList<TCelOceny>();
    }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        PrzywrocDomyslne();
        // Every dialog is answered at once with its default button, so no test waits for a user.
        UstawObslugeOkienek([](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
    }

    void init()
    {
        m_plikGrupy = m_srodowisko.sciezka(QStringLiteral("4a.gpa"));
        // The file and every backup matching 4a*~ are removed first, so the backup counts checked
        // in import and odmowa start from zero.
        QFile::remove(m_plikGrupy);
        for (const QString &kopia : KopieZapasowe())
            QFile::remove(m_srodowisko.sciezka(kopia));
        TKlasaImportu k;
        // A freshly built class is saved as the file each test starts from.
        QVERIFY(k.grupa.ZapiszGrupe(m_plikGrupy));
    }

    void formyOcen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("zachowanie");
        QTest::addColumn<bool>("kobieta");
        QTest::addColumn<QString>("ocena"); // empty: refused
        // Digits 1 to 6, short forms with or without a dot, any case, missing Polish letters and
        // doubled spaces are accepted. 5.0 and 5,00 count as 5, but 4.5 does not. Only zwolniony
        // and nieklasyfikowany change form for a girl. Behaviour has its own scale: bdb and db
        // mean bardzo dobre and dobre there, and digits or subject-only forms are refused.
        const QList<std::tuple<const char *, bool, bool, const char *>> przypadki = {
            {"1", false, false, "niedostateczny"}, {"ndst", false, false, "niedostateczny"},
            {"Niedostateczny", false, false, "niedostateczny"}, {"2", false, false, "dopuszczający"},
            {"dop.", false, false, "dopuszczający"}, {"dopuszczajacy", false, false, "dopuszczający"},
            {"3", false, false, "dostateczny"}, {"dst", false, false, "dostateczny"},
            {"4", false, false, "dobry"}, {"db", false, false, "dobry"}, {"DOBRY", false, false, "dobry"},
            {"5", false, false, "bardzo dobry"}, {"bdb", false, false, "bardzo dobry"},
            {"bardzo  dobry", false, false, "bardzo dobry"}, {"5.0", false, false, "bardzo dobry"},
            {"5,00", false, false, "bardzo dobry"}, {"6", false, false, "celujący"}, {"cel", false, false, "celujący"},
            {"celujący", false, false, "celujący"}, {"zw", false, false, "zwolniony"}, {"zw", false, true, "zwolniona"},
            {"zwolniony", false, true, "zwolniona"}, {"nkl", false, false, "nieklasyfikowany"},
            {"nieklasyfikowany", false, true, "nieklasyfikowana"},
            {"wz", true, false, "wzorowe"}, {"wzorowe", true, true, "wzorowe"}, {"bdb", true, false, "bardzo dobre"},
            {"bardzo dobre", true, false, "bardzo dobre"}, {"db", true, false, "dobre"}, {"popr", true, false, "poprawne"},
            {"poprawne", true, false, "poprawne"}, {"ndp", true, false, "nieodpowiednie"},
            {"nieodpowiednie", true, false, "nieodpowiednie"}, {"ng", true, false, "naganne"},
            {"Naganne", true, false, "naganne"},
            // Never guessed.
            {"5+", false, false, ""}, {"-4", false, false, ""}, {"7", false, false, ""}, {"4.5", false, false, ""},
            {"bdb-", false, false, ""}, {"zal", false, false, ""}, {"wz", false, false, ""}, {"6", true, false, ""},
            {"dst", true, false, ""}, {"nkl", true, false, ""}, {"x", true, false, ""},
        };
        // Row names add the behaviour and girl markers, so texts used more than once, such as zw
        // or bdb, get distinct rows.
        for (const auto &[tekst, zachowanie, kobieta, ocena] : przypadki)
            QTest::addRow("%s%s%s", tekst, zachowanie ? " (zachowanie)" : "", kobieta ? " (K)" : "")
                << QString::fromUtf8(tekst) << zachowanie << kobieta << QString::fromUtf8(ocena);
    }

    void formyOcen()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, zachowanie);
        QFETCH(bool, kobieta);
        QFETCH(QString, ocena);
        // value_or turns a refusal, an empty optional, into the empty string the data uses for it.
        QCOMPARE(OcenaZRejestru(tekst, zachowanie, kobieta).value_or(QString()), ocena);
    }

    void pesel()
    {
        // Spaces around the number are trimmed.
        QCOMPARE(PeselZRejestru(QStringLiteral(" 14211512345 ")), QStringLiteral("14211512345"));
        // Ten digits get a leading zero, so 5210112345 becomes 05210112345.
        QCOMPARE(PeselZRejestru(QStringLiteral("5210112345")), QStringLiteral("05210112345"));
        // A non-digit, twelve digits or too few digits give an empty PESEL.
        QCOMPARE(PeselZRejestru(QStringLiteral("1421151234X")), QString());
        QCOMPARE(PeselZRejestru(QStringLiteral("142115123456")), QString());
        QCOMPARE(PeselZRejestru(QStringLiteral("12")), QString());
    }

    // Headers as registers and teachers write them, against the subjects of
    // a form of today with English in a language slot.
    void propozycje_data()
    {
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<bool>("polrocze");
        QTest::addColumn<QString>("znaczenie");
        // The meaning depends on the document. A mid-year (śródroczna) column is skipped for the
        // end of year and taken for the half year, a yearly (roczna) one the other way round, and
        // a proposed grade is always skipped. A near spelling such as Matematika still matches.
        // Geografia is skipped because it is not among the subjects marked below, and a bare
        // Język, Lp and an empty header are skipped too.
        const QList<std::tuple<const char *, bool, const char *>> przypadki = {
            {"Nazwisko i imię", false, "nazwisko i imię"}, {"Uczeń", false, "nazwisko i imię"},
            {"Imię i nazwisko ucznia", false, "nazwisko i imię"}, {"Nazwisko", false, "nazwisko"},
            {"Imiona", false, "imię"}, {"Nr PESEL", false, "PESEL"}, {"J. polski", false, "język polski"},
            {"JĘZYK POLSKI", false, "język polski"}, {"jęz. pol.", false, "język polski"},
            {"Polski", false, "język polski"}, {"Wf", false, "wychowanie fizyczne"},
            {"W-F", false, "wychowanie fizyczne"}, {"Wych. fiz.", false, "wychowanie fizyczne"},
            {"edb", false, "edukacja dla bezpieczeństwa"}, {"EDB", false, "edukacja dla bezpieczeństwa"},
            {"Religia/Etyka", false, "religia / etyka"}, {"Etyka", false, "religia / etyka"},
            {"j. ang.", false, "język angielski"}, {"Angielski", false, "język angielski"},
            {"Język angielski", false, "język angielski"}, {"Matematyka (roczna)", false, "matematyka"},
            {"Matematyka - ocena śródroczna", false, "pomiń"}, {"Matematyka - ocena śródroczna", true, "matematyka"},
            {"Matematyka roczna", true, "pomiń"}, {"Matematyka proponowana", false, "pomiń"},
            {"Matematika", false, "matematyka"}, {"mat.", false, "matematyka"}, {"Zach.", false, "zachowanie"},
            {"Ocena z zachowania", false, "zachowanie"}, {"Hist. i społ.", false, "historia i społeczeństwo"},
            {"Zaj. komp.", false, "zajęcia komputerowe"}, {"Geografia", false, "pomiń"}, {"Uwagi", false, "pomiń"},
            {"Język", false, "pomiń"}, {"Lp", false, "pomiń"}, {"", false, "pomiń"},
        };
        for (const auto &[naglowek, polrocze, znaczenie] : przypadki)
            QTest::addRow("%s%s", naglowek, polrocze ? " (półrocze)" : "")
                << QString::fromUtf8(naglowek) << polrocze << QString::fromUtf8(znaczenie);
    }

    void propozycje()
    {
        QFETCH(QString, naglowek);
        QFETCH(bool, polrocze);
        QFETCH(QString, znaczenie);
        // Only its root is used, as the group the targets are built for.
        TKlasaImportu k;
        TAnalizaPrzedmiotow a;
        // Behaviour and religion are present, and the seven subjects below are marked by their
        // index.
        a.Zachowanie = a.Religia = true;
        for (const char *p : {"język_polski", "matematyka", "wychowanie_fizyczne", "edukacja_dla_bezpieczeństwa",
                              "historia_i_społeczeństwo", "zajęcia_komputerowe", "zajęcia_techniczne"})
            a.Przedmioty[IndeksNazwanegoPrzedmiotu(QString::fromUtf8(p))] = true;
        // Two numbered slots of the first kind and none of the other three; English headers go to
        // that slot in the cases above.
        a.MaksNumer = {2, 0, 0, 0};
        // Targets for class index 0. ProponujKolumne picks one for the header, and OpisKolumny
        // says "pomiń" for a skipped column.
        const QList<TCelOceny> cele = CeleOcen(k.grupa.Korzen(), a, 0);
        const TKolumna kolumna = ProponujKolumne(
            naglowek, cele, polrocze ? TDokumentImportu::Polrocze : TDokumentImportu::KoniecRoku);
        QCOMPARE(OpisKolumny(kolumna, cele), znaczenie);
    }

    // The same export in every format through the command line: what is
    // imported, for whom, and what is listed.
    void import_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"xlsx", "ods", "csv-1250", "csv-utf8"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void import()
    {
        QFETCH(QString, format);
        // The export in the given format, named after the format in the test directory.
        const QString eksport = ZapiszEksport(m_srodowisko.katalog(), format, EksportKlasy());
        QString wyjscie;
        // The options are the same for every format; only the file differs.
        QCOMPARE(UruchomZWyjsciem({"--importuj-oceny", eksport, "--dokument", "koniec-roku", m_plikGrupy}, wyjscie),
                 WynikGotowe);
        // The student in the class but not the export, and the one in the export but not the
        // class, are both reported, and the import still ends with WynikGotowe.
        QVERIFY2(wyjscie.contains(u"Nowak Ewa") && wyjscie.contains(u"(Brzęczyszczykiewicz Grzegorz): W klasie nie ma"),
                 qPrintable(wyjscie));
        // The save made exactly one backup of the class file.
        QCOMPARE(KopieZapasowe().size(), 1);

        // Read back from disk, so only what the save wrote counts.
        TGrupa g;
        QVERIFY(g.WczytajGrupe(m_plikGrupy));
        const QList<DOMElement *> u = Uczniowie(g.Korzen());
        const auto ocena = [](DOMElement *uczen, const char *pole) {
            return PobierzWartosc(ZnajdzWypdok(uczen, RodzajKoniecRoku, QStringLiteral("Klasa IV")),
                                  QString::fromUtf8(pole));
        };
        // Indexes follow the class order: 0 Łęcka, 1 and 2 the two Kowalskis, 3 Nowak, 4 Ślęzak.
        // Łęcka's zw becomes zwolniona, her empty religion stays empty, "dst." is read as
        // dostateczny and her slot keeps angielski. The upper-case KOWALSKI JAN row goes to the
        // second Kowalski by PESEL, and student 3 gets nothing. ŚLĘZAK with two given names
        // matches Zofia Maria, and her nkl becomes nieklasyfikowana.
        const QList<std::tuple<int, const char *, const char *>> oczekiwane = {
            {0, "język_polski", "bardzo dobry"}, {0, "matematyka", "bardzo dobry"}, {0, "przyroda", "celujący"},
            {0, "wychowanie_fizyczne", "zwolniona"}, {0, "religia", ""}, {0, "język_1", "angielski"},
            {0, "język_1_ocena", "dostateczny"}, {0, "zachowanie", "wzorowe"},
            {1, "język_polski", "dobry"}, {1, "matematyka", "dostateczny"}, {1, "przyroda", "dopuszczający"},
            {1, "wychowanie_fizyczne", "dopuszczający"}, {1, "religia", "nieklasyfikowany"},
            {1, "język_1", "angielski"}, {1, "język_1_ocena", "dostateczny"}, {1, "zachowanie", "poprawne"},
            {2, "język_polski", "niedostateczny"}, {2, "przyroda", "dobry"}, {2, "religia", "bardzo dobry"},
            {2, "język_1_ocena", "celujący"}, {2, "zachowanie", "nieodpowiednie"},
            {3, "matematyka", ""}, {3, "zachowanie", ""},
            {4, "język_polski", "niedostateczny"}, {4, "matematyka", "celujący"},
            {4, "wychowanie_fizyczne", "nieklasyfikowana"}, {4, "religia", "zwolniona"},
            {4, "język_1_ocena", "bardzo dobry"}, {4, "zachowanie", "naganne"},
        };
        // On failure the message names the student index, the field and the value found.
        for (const auto &[uczen, pole, wartosc] : oczekiwane)
            QVERIFY2(ocena(u[uczen], pole) == QString::fromUtf8(wartosc),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(uczen).arg(pole, ocena(u[uczen], pole))));
        // A grade typed before is shown as changed.
        QVERIFY2(wyjscie.contains(u"matematyka: dobry → bardzo dobry"), qPrintable(wyjscie));
    }

    // What makes a grade wrong is refused and the class file is not touched;
    // wrong options are told with status 2.
    void odmowa_data()
    {
        QTest::addColumn<QString>("zmiana");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("nieznana ocena") << "5+" << int(WynikBlad) << "nieznana ocena \"5+\"";
        QTest::newRow("imiennicy bez PESEL") << "bez PESEL" << int(WynikBlad) << "W klasie jest 2 uczniów";
        QTest::newRow("dwa razy ten sam") << "powtórzony" << int(WynikBlad) << "To ten sam uczeń co w wierszu 3";
        QTest::newRow("uszkodzony plik") << "uszkodzony" << int(WynikBlad) << "nie jest poprawne archiwum ZIP";
        QTest::newRow("bez dokumentu") << "bez --dokument" << int(WynikZleOpcje) << "--dokument polrocze|koniec-roku";
        QTest::newRow("zła klasa") << "klasa 7" << int(WynikZleOpcje) << "Nieznana klasa";
        QTest::newRow("zły plik mapowania") << "mapowanie" << int(WynikBlad) << "nie ma przedmiotu ani roli \"fizyka\"";
    }

    void odmowa()
    {
        QFETCH(QString, zmiana);
        QFETCH(int, kod);
        QFETCH(QString, fragment);
        TWiersze wiersze = EksportKlasy();
        QStringList opcje = {"--dokument", "koniec-roku"};
        // wiersze[3] is the first Kowalski and column 5 his mathematics. Without PESEL, that
        // column goes from every row longer than three cells (the title row has one), and the two
        // Kowalski Jan rows can then no longer be told apart.
        if (zmiana == u"5+")
            wiersze[3][5] = QStringLiteral("5+");
        else if (zmiana == u"bez PESEL")
            for (QStringList &w : wiersze)
                if (w.size() > 3)
                    w.removeAt(3);
        // Łęcka's row is added again, and the refusal names row 3, the spreadsheet row of
        // wiersze[2] counted from 1.
        if (zmiana == u"powtórzony")
            wiersze.append(wiersze[2]);
        QString eksport = ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("xlsx"), wiersze);
        // Only the second half of the xlsx is kept, and that is not a ZIP archive.
        if (zmiana == u"uszkodzony") {
            QByteArray bajty = SrodowiskoTestowe::czytaj(eksport);
            QVERIFY(ZapiszBajty(eksport, bajty.right(bajty.size() / 2)));
        }
        // Without --dokument the options are wrong, giving status WynikZleOpcje.
        if (zmiana == u"bez --dokument")
            opcje.clear();
        // The class has only class IV, so class 7 is unknown.
        if (zmiana == u"klasa 7")
            opcje << QStringLiteral("--klasa") << QStringLiteral("7");
        // The mapping file gives the sheet and header row first, then one "header = meaning" line
        // per column. fizyka is neither a subject nor a role.
        if (zmiana == u"mapowanie") {
            const QString plik = m_srodowisko.sciezka(QStringLiteral("mapowanie.txt"));
            QVERIFY(ZapiszBajty(plik, "arkusz: Oceny\nwiersz nagłówka: 2\nNazwisko = nazwisko\nWf = fizyka\n"));
            opcje << QStringLiteral("--mapowanie") << plik;
        }
        // The class file's bytes before the run, compared afterwards to show a refused import
        // leaves them as they were.
        const QByteArray przed = SrodowiskoTestowe::czytaj(m_plikGrupy);
        QString wyjscie;
        QCOMPARE(UruchomZWyjsciem(QStringList{"--importuj-oceny", eksport} + opcje + QStringList{m_plikGrupy}, wyjscie),
                 kod);
        QVERIFY2(wyjscie.contains(fragment), qPrintable(wyjscie));
        QCOMPARE(SrodowiskoTestowe::czytaj(m_plikGrupy), przed);
        // No backup either: the refusal comes before any save.
        QVERIFY(KopieZapasowe().isEmpty());
    }

    // The sample class's end-of-year grades of class VI, exported by the
    // register into a workbook, come back whole into a copy of the class
    // whose grades were emptied.
    void klasaPrzykladowa()
    {
        // The sample class is copied so the test can write over it.
        const QString plik = m_srodowisko.sciezka(QStringLiteral("przyklad.gpa"));
        QVERIFY(QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), plik));
        // The copy is made writable for its owner, since it may otherwise carry the source's
        // permissions.
        QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TGrupa wzor;
        QVERIFY(wzor.WczytajGrupe(plik));
        // Class index 2 is class VI, the same one the command line names with --klasa 6.
        const int klasa = 2;
        const QList<TCelOceny> cele = CeleKlasy(wzor.Korzen(), klasa);
        // More than five targets, so the round trip covers several subjects.
        QVERIFY(cele.size() > 5);
        // The headers are the targets' own names, so the column proposals recognise every column.
        TWiersze wiersze = {{"Nazwisko", "Imię", "PESEL"}};
        for (const TCelOceny &c : cele)
            wiersze[0] << c.Nazwa;
        QStringList oczekiwane;
        for (DOMElement *u : Uczniowie(wzor.Korzen())) {
            DOMElement *d = ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(klasa));
            QStringList w = {TekstAtrybutu(u, "nazwisko"), TekstAtrybutu(u, "imie"), TekstAtrybutu(u, "pesel")};
            for (const TCelOceny &c : cele) {
                // The field of this target in the student's document. Its value goes into the row
                // and into the expected list before the field is emptied.
                const QString pole = PoleOceny(d, c);
                w << PobierzWartosc(d, pole);
                oczekiwane << TekstUcznia(u) + u' ' + c.Nazwa + u'=' + w.last();
                // The copy loses the grade.
                ZapiszWartosc(d, pole, QString());
            }
            wiersze << w;
        }
        // The file read is written over on purpose.
        zapis::TOpcjeZapisu nadWejsciem;
        nadWejsciem.Zastepowany = plik;
        QVERIFY(wzor.ZapiszGrupe(plik, nullptr, nadWejsciem));
        QString wyjscie;
        const QString eksport = m_srodowisko.sciezka(QStringLiteral("przyklad.xlsx"));
        // One sheet named for the class, with whole numbers written as number cells.
        QVERIFY(ZapiszXlsx(eksport, {{QStringLiteral("Klasa 6"), wiersze}}));
        QCOMPARE(UruchomZWyjsciem({"--importuj-oceny", eksport, "--dokument", "koniec-roku", "--klasa", "6", plik}, wyjscie),
                 WynikGotowe);
        TGrupa wynik;
        QVERIFY(wynik.WczytajGrupe(plik));
        QStringList odczytane;
        for (DOMElement *u : Uczniowie(wynik.Korzen())) {
            DOMElement *d = ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(klasa));
            for (const TCelOceny &c : cele)
                odczytane << TekstUcznia(u) + u' ' + c.Nazwa + u'=' + PobierzWartosc(d, PoleOceny(d, c));
        }
        // Every student and target, empty grades included, must read back as they were before the
        // emptying.
        QCOMPARE(odczytane, oczekiwane);
        // The summary counts the changed grades.
        QVERIFY(wyjscie.contains(u"Zmieniono ocen: "));
    }

    // A row whose PESEL differs from the one of the student of that name
    // matches nobody and says why; it leaves no grade wrong, so it does not
    // stop the others.
    void innyPesel()
    {
        TKlasaImportu k;
        const QList<TCelOceny> cele = CeleKlasy(k.grupa.Korzen());
        TWiersze wiersze = EksportKlasy();
        // wiersze[4] is the upper-case Kowalski row, and its PESEL now fits neither Jan.
        wiersze[4][3] = QStringLiteral("14300112399");
        QList<TArkusz> arkusze;
        QString blad;
        // Read through CSV in Windows-1250, the program's own format.
        QVERIFY(CzytajPlikSkoroszytu(ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("csv-1250"), wiersze),
                                     arkusze, blad));
        // The mapping proposed from the headers.
        const TMapowanie m = MapowaniePoczatkowe(arkusze, cele, TDokumentImportu::KoniecRoku);
        // Preview for class 0. Its rows are the data rows after the header, so wiersze[4] of the
        // export is p.Wiersze[2].
        const TPodgladImportu p = PrzygotujImport(arkusze[0], m, cele, k.grupa.Korzen(), 0, TDokumentImportu::KoniecRoku);
        QVERIFY(!p.Wiersze[2].Uczen);
        // The message gives the row's PESEL and every Kowalski Jan of the class with theirs.
        QVERIFY2(p.Wiersze[2].Problem.contains(u"(14300112399) jest inny niż w danych ucznia: Kowalski Jan (14211512345), Kowalski Jan (14300112346)"),
                 qPrintable(p.Wiersze[2].Problem));
        // Nothing blocks, so the other rows can still be applied.
        QVERIFY(!p.ProblemBlokujacy());
        // The second Kowalski, now in no row, is listed as missing from the file.
        QVERIFY(p.BrakWPliku.contains(QStringLiteral("Kowalski Jan")));
    }

    // Applying is one step of "Cofnij": taken back whole, done again whole.
    void jedenKrokCofania()
    {
        TKlasaImportu k;
        DOMElement *korzen = k.grupa.Korzen();
        const QList<TCelOceny> cele = CeleKlasy(korzen);
        QList<TArkusz> arkusze;
        QString blad;
        const QString eksport = ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("csv-1250"), EksportKlasy());
        QVERIFY(CzytajPlikSkoroszytu(eksport, arkusze, blad));
        const TMapowanie m = MapowaniePoczatkowe(arkusze, cele, TDokumentImportu::KoniecRoku);
        // A preview without blocking problems. Its rows are the export's data rows, so
        // p.Wiersze[1] is the first Kowalski.
        TPodgladImportu p = PrzygotujImport(arkusze[0], m, cele, korzen, 0, TDokumentImportu::KoniecRoku);
        QVERIFY(!p.ProblemBlokujacy());
        // An unticked row is left alone.
        p.Wiersze[1].Zaznaczony = false;
        TWartoscPolaDoku dostawca;
        int zmianyPliku = 0;
        // Counts each change the provider reports while undo and redo run.
        dostawca.UstawOnZmiana([&](TWartoscPola *) { ++zmianyPliku; });
        // A value typed before the import, one step of its own: uwagi of the student the export
        // lacks.
        dostawca.Historia().Zapisz({k.ewa, 0, RodzajKoniecRoku, "uwagi", "uczen", "", "", "x"});
        // ZastosujImport writes the grades and returns what it changed. ZapiszKrok stores all of
        // it as one step, so the history holds two.
        const QList<TZmianaWartosci> zmiany = ZastosujImport(p, cele, 0, TDokumentImportu::KoniecRoku);
        dostawca.Historia().ZapiszKrok(zmiany);
        QCOMPARE(dostawca.Historia().Liczba(), 2);
        // The unticked first Kowalski keeps his empty mathematics.
        QCOMPARE(k.Ocena(k.jan1, "matematyka"), QString());
        QCOMPARE(k.Ocena(k.zaneta, "matematyka"), QStringLiteral("bardzo dobry"));
        QCOMPARE(k.Ocena(k.zofia, "zachowanie"), QStringLiteral("naganne"));

        // Cofnij takes back the whole import step, and its result is checked as true.
        const auto z = dostawca.Cofnij(korzen);
        QVERIFY(z);
        QCOMPARE(k.Ocena(k.zaneta, "matematyka"), QStringLiteral("dobry"));
        // A slot name that was there before the import stays, while one the import wrote, such as
        // the second Kowalski's, goes.
        QCOMPARE(k.Ocena(k.zaneta, "język_1"), QStringLiteral("angielski"));
        QCOMPARE(k.Ocena(k.jan2, "język_1"), QString());
        QCOMPARE(k.Ocena(k.zofia, "zachowanie"), QString());
        QVERIFY(dostawca.Historia().MoznaCofnac()); // the typed value before it is still there
        // Undo reported its changes through the callback.
        QVERIFY(zmianyPliku > 0);
        // Ponów writes every grade of the step again.
        dostawca.Ponow(korzen);
        QCOMPARE(k.Ocena(k.zaneta, "matematyka"), QStringLiteral("bardzo dobry"));
        QCOMPARE(k.Ocena(k.jan2, "język_1"), QStringLiteral("angielski"));
        QCOMPARE(k.Ocena(k.zofia, "zachowanie"), QStringLiteral("naganne"));
        // Changes of students no longer in the class are passed over when
        // the step is taken back; the others' are taken back.
        for (DOMElement *u : {k.jan1, k.jan2, k.zofia})
            u->getParentNode()->removeChild(u);
        // Taking students out of the tree leaves the history as it was.
        QCOMPARE(dostawca.Historia().Liczba(), 2);
        dostawca.Cofnij(korzen);
        QCOMPARE(k.Ocena(k.zaneta, "matematyka"), QStringLiteral("dobry"));
        // Zofia's detached element keeps the redone value, because her change was passed over.
        QCOMPARE(k.Ocena(k.zofia, "zachowanie"), QStringLiteral("naganne"));
    }

    // The mapping as text reads back; the one used is remembered for the
    // next export of the same layout, whatever its format, and the command
    // line takes it.
    void mapowanie()
    {
        TKlasaImportu k;
        const QList<TCelOceny> cele = CeleKlasy(k.grupa.Korzen());
        QList<TArkusz> arkusze;
        QString blad;
        // Read from an ods export.
        QVERIFY(CzytajPlikSkoroszytu(ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("ods"), EksportKlasy()),
                                     arkusze, blad));
        // Starts true, so false afterwards shows MapowaniePoczatkowe found no remembered mapping
        // and said so.
        bool zapamietane = true;
        TMapowanie m = MapowaniePoczatkowe(arkusze, cele, TDokumentImportu::KoniecRoku, &zapamietane);
        QVERIFY(!zapamietane);
        // The header is found as the second row, wiersze[1], under the title.
        QCOMPARE(m.WierszNaglowka, 1);
        QStringList opisy;
        for (const TKolumna &kolumna : m.Kolumny)
            opisy << OpisKolumny(kolumna, cele);
        // Lp and Uwagi are skipped, and every other header gets its meaning.
        QCOMPARE(opisy, QStringList({"pomiń", "nazwisko", "imię", "PESEL", "język polski", "matematyka", "przyroda",
                                     "wychowanie fizyczne", "religia / etyka", "język angielski", "zachowanie", "pomiń"}));
        m.Kolumny[5] = {}; // mathematics left out
        // The text has one "header = meaning" line per column.
        const QString tekst = TekstMapowania(m, arkusze, cele);
        QVERIFY(tekst.contains(u"Matematyka = pomiń\n"));
        TMapowanie odczytane;
        // The text reads back into the same mapping, shown by writing it out again.
        QVERIFY2(CzytajMapowanie(tekst, arkusze, cele, odczytane, blad), qPrintable(blad));
        QCOMPARE(TekstMapowania(odczytane, arkusze, cele), tekst);
        // A sheet the workbook lacks is refused, with the reason in blad.
        QVERIFY(!CzytajMapowanie(QStringLiteral("arkusz: Inny\n"), arkusze, cele, odczytane, blad));
        QVERIFY(blad.contains(u"nie ma arkusza \"Inny\""));

        // The mapping is remembered by layout, so the next import of a sheet like this starts from
        // it.
        ZapamietajMapowanie(m, arkusze, cele);
        // The same rows as CSV in UTF-8: another format with the same layout.
        const QString csv = ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("csv-utf8"), EksportKlasy());
        QVERIFY(CzytajPlikSkoroszytu(csv, arkusze, blad));
        const TMapowanie pamietane = MapowaniePoczatkowe(arkusze, cele, TDokumentImportu::KoniecRoku, &zapamietane);
        QVERIFY(zapamietane);
        // All lines but the first must match what was remembered.
        QCOMPARE(TekstMapowania(pamietane, arkusze, cele).section(u'\n', 1), tekst.section(u'\n', 1));
        QString wyjscie;
        // The command line takes the remembered mapping. With mathematics left out, no mathematics
        // change is listed, while the przyroda change is.
        QCOMPARE(UruchomZWyjsciem({"--importuj-oceny", csv, "--dokument", "koniec-roku", m_plikGrupy}, wyjscie),
                 WynikGotowe);
        QVERIFY2(!wyjscie.contains(u"matematyka:") && wyjscie.contains(u"przyroda:"), qPrintable(wyjscie));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestImportOcen)
#include "test_import_ocen.moc"
