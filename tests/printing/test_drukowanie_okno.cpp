// The print commands of the main window on the sample class, offscreen: their
// checks in order, the current student's certificate saved as PDF through the
// file dialog, and the window left as it was (student, view, unmodified file);
// the question before printing texts that do not fit.

#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "printing/drukowanie.h"
#include "printing/drukowanie_okno.h"
#include "shell/main.h"
#include "srodowisko_testowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/druk_widok.h"
#include "widgets/dialog_pliku.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using xercesc::DOMElement;

namespace
{
struct TOkienko {
    QString tekst;
    QString tytul;
};

// Runs pdftotext on the whole file, writing to standard output ("-"), and waits with no time
// limit; simplified() folds the line breaks and spacing so that the checks can find a full name
// with contains().
QString Tekst(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
} // namespace

class TestDrukowanieOkno : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    // Every message box since the last clear(), in the order shown; the checks read it by index,
    // so each clear() sets which box is index 0.
    QList<TOkienko> m_okienka;
    // Answers to the file dialog, one taken from the front per dialog; once it is empty the dialog
    // returns an empty string.
    QStringList m_pliki;
    int m_odpowiedz = 0; // the answer to every message box; 0: its default button

private slots:
    void initTestCase()
    {
        // Every check reads the PDFs through pdftotext, so without it the test is skipped rather
        // than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) nie są zainstalowane: uruchom scripts/setup");
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        Config().Close();
        InicjujHelper();
        PrzywrocDomyslne();
        PierwszaKonfiguracja = false;
        AutoUpdate = false;
        // Message boxes are recorded instead of shown. Each is answered with m_odpowiedz, or with
        // the default button of its flags while m_odpowiedz is 0.
        UstawObslugeOkienek([this](const QString &tekst, const QString *tytul, unsigned flagi) {
            m_okienka.append({tekst, tytul ? *tytul : QString()});
            return m_odpowiedz ? m_odpowiedz : DomyslnyPrzycisk(flagi);
        });
        UstawDialogPliku([this](QWidget *, const TZapytanieOPlik &) {
            return m_pliki.isEmpty() ? QString() : m_pliki.takeFirst();
        });
        // The printer check always reports none, so the print commands take their no-printer path
        // on any machine.
        UstawSprawdzanieDrukarek([] { return false; });
    }

    void poleceniaDruku()
    {
        // The window works on a copy in the test directory, never on the installed sample; the
        // copy gets owner read and write whatever rights the source had.
        const QString klasa = m_srodowisko->sciezka(QStringLiteral("klasa.gpa"));
        QVERIFY(QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), klasa));
        QFile(klasa).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TMainForm okno;
        okno.resize(1100, 800);
        QVERIFY(okno.OpenGroupFile(klasa));
        // Every print command must be enabled once the class is open, before any of them is
        // triggered.
        for (const char *nazwa : {"Drukuj", "DrukujSeryjnieDuplex", "DrukujSeryjniePierwszeStrony",
                                  "DrukPustegoSwiad", "ZapiszJakoPdf", "ZapiszSerieJakoPdf"})
            QVERIFY2(okno.Akcja(QString::fromLatin1(nazwa))->isEnabled(), nazwa);

        // A certificate without a student (the group's node chosen), then
        // without a printer.
        okno.WybierzUcznia(-1);
        m_okienka.clear();
        // With index -1 selected, this asks for a student. After WybierzUcznia(0), this command
        // and DrukPustegoSwiad each report no printer: three boxes in all.
        okno.Akcja(QStringLiteral("Drukuj"))->trigger();
        okno.WybierzUcznia(0);
        okno.Akcja(QStringLiteral("Drukuj"))->trigger();
        okno.Akcja(QStringLiteral("DrukPustegoSwiad"))->trigger();
        QCOMPARE(m_okienka.size(), 3);
        QCOMPARE(m_okienka[0].tekst, KomunikatZaznaczUcznia);
        QCOMPARE(m_okienka[1].tekst, KomunikatBrakDrukarekOkno);
        QCOMPARE(m_okienka[2].tekst, KomunikatBrakDrukarekOkno);
        for (const TOkienko &o : std::as_const(m_okienka))
            QCOMPARE(o.tytul, NaglowekNieMoznaDrukowac);

        // With no printer the certificate still goes into a PDF file.
        m_okienka.clear();
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("adamczyk.pdf"));
        // One answer for the save dialog; an empty list after the trigger proves the dialog was
        // asked for a file.
        m_pliki = {pdf};
        // Kept to check that the export leaves the same student selected.
        auto *uczen = okno.WybranyUczen();
        okno.Akcja(QStringLiteral("ZapiszJakoPdf"))->trigger();
        QVERIFY(m_pliki.isEmpty());
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tytul, NaglowekInformacjiDruku);
        QVERIFY(m_okienka[0].tekst.contains(pdf));
        const QString tekst = Tekst(pdf);
        QVERIFY(tekst.contains(QStringLiteral("Igor Paweł Adamczyk")));
        QVERIFY(tekst.contains(QStringLiteral("WYNIKI KLASYFIKACJI KOŃCOWEJ")));

        // The window as it was: the student, the view, the file unmodified.
        QCOMPARE(okno.WybranyUczen(), uczen);
        // After the export, the window's provider must still be bound to that student, and the
        // view must be enabled and still fed by that provider.
        QCOMPARE(okno.Dostawca()->Uczen(), uczen);
        QVERIFY(okno.VeDokument()->isEnabled());
        QCOMPARE(okno.VeDokument()->Dostawca(), static_cast<TWartoscPola *>(okno.Dostawca()));
        // Writing a PDF must not mark the group modified; only then is it closed without saving.
        QVERIFY(!okno.GroupModified());
        okno.CloseGroup(false);
    }

    // Before a print the texts that would be cut short are named with their
    // student and the teacher may stop: Cancel (the default) writes nothing,
    // OK prints anyway.
    void tekstyNiemieszczace_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("anuluj") << int(IDCANCEL);
        QTest::newRow("mimo to") << int(IDOK);
    }

    void tekstyNiemieszczace()
    {
        QFETCH(int, odpowiedz);
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(
            SrodowiskoTestowe::plikTestowy(QStringLiteral("formularze/dlugie_wartosci.gpa"))));
        const TPlikWzoru wzor = WczytajPlikWzoru(ProgramFolder(), QStringLiteral("sp_wywiadowka.xml"));
        TWartoscPolaDoku dostawca;
        TVeDokument widok;
        widok.UstawKatalog(ProgramFolder());
        widok.UstawDostawce(&dostawca);
        widok.UstawWzor(wzor.Korzen());
        widok.WybierzStrone(0);
        DOMElement *uczen = Uczniowie(grupa.Korzen()).first();
        dostawca.Powiaz(uczen, Klasy(grupa.Korzen()), QStringLiteral("b"), 2, RodzajKoniecRoku);

        // The request repeats what Powiaz bound above: class index 2 and the end-of-year kind.
        TDrukOkna d;
        d.Widok = &widok;
        d.Dostawca = &dostawca;
        d.Grupa = grupa.Korzen();
        d.Uczen = uczen;
        d.IndeksKlasy = 2;
        d.Rodzaj = RodzajKoniecRoku;
        const QString pdf = m_srodowisko->sciezka(QStringLiteral("dlugie.pdf"));
        // Removed first, so that the exists() check below sees only what this run wrote.
        QFile::remove(pdf);
        m_pliki = {pdf};
        m_okienka.clear();
        m_odpowiedz = odpowiedz;
        ZapiszJakoPdfZOkna(d);
        // Reset at once, so that later boxes get their default buttons again.
        m_odpowiedz = 0;
        QVERIFY(!m_okienka.isEmpty());
        QCOMPARE(m_okienka[0].tytul, NaglowekOstrzezeniaDruku);
        // The first box is the warning, and it names the student together with the field that does
        // not fit.
        QVERIFY2(m_okienka[0].tekst.contains(TekstUcznia(uczen) + QStringLiteral(" – imię i nazwisko")),
                 qPrintable(m_okienka[0].tekst));
        // Cancel leaves no file; OK writes it despite the warning.
        QCOMPARE(QFile::exists(pdf), odpowiedz == IDOK);
        // Printing must leave the provider bound to the same student.
        QCOMPARE(dostawca.Uczen(), uczen);
        widok.UstawDostawce(nullptr);
    }
};

QTEST_MAIN(TestDrukowanieOkno)
#include "test_drukowanie_okno.moc"
