// Printing: paper from the sheet size, the checks of "Drukuj" with their
// messages in order, the sample class printed to PDF through the printing
// code (certificates in two-sided order, report cards two to a sheet with the
// dividing line, the unfilled form, full mode against entries only), the
// temporary changes undone on every way out, and a printed page against the
// same page on screen. PDF files are read back with poppler's pdftotext,
// pdfinfo, pdfimages and pdftoppm.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "printing/drukowanie.h"
#include "printing/eksport_pdf.h"
#include "przygotowanie_druku.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/druk.h"
#include "view/puste_pola.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <stdexcept>

using xercesc::DOMElement;

namespace
{

const QString sSwiadectwo = QStringLiteral("sp_swiadectwo_ukonczenia.xml");
const QString sWywiadowka = QStringLiteral("sp_wywiadowka.xml");

// Starts the program and waits with no time limit. When it crashes or exits non-zero, it logs a
// warning with the command and its stderr. Its stdout is returned as UTF-8 text even after such a
// failure, so a broken run shows up as a failed check on empty or partial text rather than as an
// error here.
QString Uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << program << argumenty << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (1-based), whitespace folded.
QString TekstStrony(const QString &pdf, int strona)
{
    // Setting both -f and -l to the same number limits pdftotext to that one page, and "-" sends
    // the text to stdout. simplified() folds line breaks and runs of spaces into single spaces, so
    // a heading broken across lines can still be found with contains().
    return Uruchom(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(strona), QStringLiteral("-l"),
                    QString::number(strona), pdf, QStringLiteral("-")})
        .simplified();
}

// Page sizes in points, rounded.
QList<QSize> RozmiaryStron(const QString &pdf)
{
    // Giving pdfinfo a page range makes it list the size of each page in that range. A last page
    // of 9999 covers every page of these files.
    const QString info =
        Uruchom(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("9999"), pdf});
    QList<QSize> wynik;
    // Captures width and height in points. For example, "Page 1 size: 595.276 x 841.89 pts"
    // becomes QSize(595, 842), which is the A4 portrait size compared against below.
    static const QRegularExpression wzor(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (auto it = wzor.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        wynik.append(QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())));
    }
    return wynik;
}

// One word of a PDF page as pdftotext -bbox reports it: its text and its box, measured from the
// top-left corner of the page.
struct TSlowo {
    QString tekst;
    QRectF ramka; // points
};

QList<TSlowo> Slowa(const QString &pdf, int strona)
{
    // With -bbox, pdftotext writes XHTML with one <word> element per word, carrying its box
    // coordinates. The pattern below takes these apart.
    const QString html = Uruchom(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(strona),
                                  QStringLiteral("-l"), QString::number(strona), pdf, QStringLiteral("-")});
    // Captures xMin, yMin, xMax, yMax and the word's text in that order. The two corners then
    // build the QRectF.
    static const QRegularExpression wzor(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<TSlowo> wynik;
    for (auto it = wzor.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        wynik.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return wynik;
}

// Returns the first word whose text matches exactly, or nothing. Callers that need one definite
// position make sure beforehand that the word occurs only once, as wydrukJakEkran does.
std::optional<TSlowo> Slowo(const QList<TSlowo> &slowa, const QString &tekst)
{
    for (const TSlowo &s : slowa)
        if (s.tekst == tekst)
            return s;
    return std::nullopt;
}

// Renders a single page with pdftoppm as a grayscale PNG at the given dpi. The file is written
// next to the PDF, named after the PDF plus "_obraz". -singlefile stops pdftoppm from adding a
// page number, so the file name is always the prefix plus ".png". If the render fails, the QImage
// comes back null, which callers check.
QImage ObrazStrony(const QString &pdf, int strona, int dpi)
{
    const QString prefiks = pdf + QStringLiteral("_obraz");
    Uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QString::number(strona), QStringLiteral("-l"), QString::number(strona),
             QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
             QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefiks});
    return QImage(prefiks + QStringLiteral(".png"));
}

// How many of the pixels down the middle column (+-1) are dark.
int CiemneWSrodku(const QImage &obraz)
{
    // Each row is judged by the darkest of the three pixels around the middle column, so a thin
    // line one pixel off centre still counts. A row counts as dark when that gray value is below
    // 200. At 50 dpi a landscape A4 page is 595 / 72 × 50 ≈ 413 pixels tall, so the result lies
    // between 0 and about 413.
    int ciemne = 0;
    const int x0 = obraz.width() / 2;
    for (int y = 0; y < obraz.height(); ++y) {
        int najciemniejszy = 255;
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            najciemniejszy = std::min(najciemniejszy, qGray(obraz.pixel(x, y)));
        if (najciemniejszy < 200)
            ++ciemne;
    }
    return ciemne;
}

// The student as the certificate names them: all given names, then the surname.
QString ImieNazwisko(const DOMElement *u)
{
    // Returns whatever WartoscWyliczona left in wynik for the computed "nazwisko" field, starting
    // from an empty string. Its return value is not checked here.
    QString wynik;
    TWartoscPolaDoku::WartoscWyliczona(u, QStringLiteral("nazwisko"), wynik);
    return wynik;
}

// A template of the installed data bound to the sample class.
struct TDrukProbny : TWzorDoDruku {
    // Passes the sample class file from the program folder to TWzorDoDruku, together with the
    // template file name, the class index, the document kind and the certificate flag. Every test
    // builds its model from the same data as the command-line export.
    TDrukProbny(const QString &plikWzoru, int klasa, const QString &rodzaj, bool swiadectwo)
        : TWzorDoDruku(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), plikWzoru, klasa,
                       rodzaj, swiadectwo)
    {
    }
};

// One captured message box: its text, its caption (empty when no caption was passed) and the MB_
// flags it was shown with.
struct TOkienko {
    QString tekst;
    QString naglowek;
    unsigned flagi;
};

} // namespace

class TestDrukowanie : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    // Path of the sample class file. Eksportuj always passes it as the last argument of the
    // command line.
    QString m_klasaPrzykladowa;
    // Every message box shown since the last init(), in the order shown.
    QList<TOkienko> m_okienka;
    // The answer the captured message box handler returns. A test sets IDCANCEL to take the branch
    // where the user cancels.
    int m_odpowiedz = IDOK;

    QString Plik(const QString &nazwa) const { return m_srodowisko->sciezka(nazwa); }

    int Eksportuj(const QString &pdf, const QStringList &opcje)
    {
        return EksportPdf(QStringList{QStringLiteral("tessora"), QStringLiteral("--pdf"), pdf} + opcje +
                          QStringList{m_klasaPrzykladowa});
    }

private slots:
    void initTestCase()
    {
        // When preparation fails, the whole test case is skipped, because every PDF check reads
        // files back with the poppler tools.
        if (!PrzygotujDruk(m_srodowisko))
            QSKIP("poppler-utils (pdftotext) nie są zainstalowane: uruchom scripts/setup");
        m_klasaPrzykladowa = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
        // Replaces message boxes with a recorder. Nothing is shown: each call is appended to
        // m_okienka and answered with m_odpowiedz. Tests can therefore script the user's choice
        // and then compare the exact sequence of messages.
        UstawObslugeOkienek([this](const QString &tekst, const QString *naglowek, unsigned flagi) {
            m_okienka.append({tekst, naglowek ? *naglowek : QString(), flagi});
            return m_odpowiedz;
        });
    }

    void init()
    {
        // Runs before every test. It restores the default settings so that a global flag changed
        // by one test, such as DrukNaGiloszu in gilosz, does not carry over. It also clears the
        // captured messages and resets the scripted answer.
        PrzywrocDomyslne();
        m_okienka.clear();
        m_odpowiedz = IDOK;
    }

    // --- Paper -------------------------------------------------------------------

    void papier_data()
    {
        // Each row gives a sheet size in tenths of a millimetre (2100 × 2970 is A4 portrait) and a
        // paper code. The other columns hold the page size, the portrait dimensions in mm, the
        // orientation and the duplex mode expected from them.
        QTest::addColumn<QSize>("arkusz");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("rozmiar"); // QPageSize::PageSizeId
        QTest::addColumn<QSizeF>("mm");   // portrait
        QTest::addColumn<int>("orientacja");
        QTest::addColumn<int>("dupleks"); // QPrinter::DuplexMode

        const int pion = QPageLayout::Portrait, poziom = QPageLayout::Landscape;
        // With code 0, a standard size is recognised from the sheet. Portrait sheets get long-side
        // duplex and landscape sheets short-side duplex.
        QTest::newRow("A4 pionowo") << QSize(2100, 2970) << 0 << int(QPageSize::A4) << QSizeF(210, 297)
                                    << pion << int(QPrinter::DuplexLongSide);
        QTest::newRow("A4 poziomo") << QSize(2970, 2100) << 0 << int(QPageSize::A4) << QSizeF(210, 297)
                                    << poziom << int(QPrinter::DuplexShortSide);
        // A landscape 420 × 297 mm sheet is recognised as A3, whose portrait size is 297 × 420.
        // Like any landscape sheet under code 0, it gets short-side duplex.
        QTest::newRow("A3 składanka") << QSize(4200, 2970) << 0 << int(QPageSize::A3) << QSizeF(297, 420)
                                      << poziom << int(QPrinter::DuplexShortSide);
        // Code -1 turns duplex off, even on a recognised standard size such as A5.
        QTest::newRow("A5 pionowo") << QSize(1485, 2100) << -1 << int(QPageSize::A5) << QSizeF(148, 210)
                                    << pion << int(QPrinter::DuplexNone);
        // Codes 1 and 2 give a custom page size with the sheet's own dimensions. Duplex still
        // follows the orientation, long side for portrait and short side for landscape.
        QTest::newRow("własny pionowo") << QSize(2000, 2800) << 1 << int(QPageSize::Custom)
                                        << QSizeF(200, 280) << pion << int(QPrinter::DuplexLongSide);
        QTest::newRow("własny poziomo") << QSize(2800, 2000) << 2 << int(QPageSize::Custom)
                                        << QSizeF(200, 280) << poziom << int(QPrinter::DuplexShortSide);
        // A code outside those listed keeps the recognised A4 size but prints one-sided.
        QTest::newRow("inny kod: jednostronnie") << QSize(2100, 2970) << 7 << int(QPageSize::A4)
                                                 << QSizeF(210, 297) << pion << int(QPrinter::DuplexNone);
    }

    void papier()
    {
        QFETCH(QSize, arkusz);
        QFETCH(int, kod);
        QFETCH(int, rozmiar);
        QFETCH(QSizeF, mm);
        QFETCH(int, orientacja);
        QFETCH(int, dupleks);

        // Dlugosc and Szerokosc are the longer and the shorter side, whatever the orientation. For
        // 2970 × 2100 they are 2970 and 2100.
        const TPapier p = PapierDlaArkusza(arkusz, kod);
        QCOMPARE(int(p.Rozmiar.id()), rozmiar);
        QCOMPARE(p.Wlasny, rozmiar == int(QPageSize::Custom));
        QCOMPARE(p.Rozmiar.size(QPageSize::Millimeter), mm);
        QCOMPARE(int(p.Orientacja), orientacja);
        QCOMPARE(int(TrybDupleksu(p.Dupleks)), dupleks);
        QCOMPARE(p.Dlugosc, std::max(arkusz.width(), arkusz.height()));
        QCOMPARE(p.Szerokosc, std::min(arkusz.width(), arkusz.height()));

        // On a printer: its layout takes size and orientation, the full page
        // is the sheet, and the duplex mode is set.
        QPrinter drukarka(QPrinter::HighResolution);
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        // The printer receives the same sheet and code, and its page layout must take over the
        // size and orientation found by PapierDlaArkusza.
        UstawPapier(drukarka, arkusz, kod);
        const QPageLayout uklad = drukarka.pageLayout();
        QCOMPARE(int(uklad.pageSize().id()), rozmiar);
        QCOMPARE(int(uklad.orientation()), orientacja);
        const QSizeF pelny = uklad.fullRect(QPageLayout::Millimeter).size();
        // Tenths of a millimetre divided by 10 give millimetres. The 0.5 mm tolerance absorbs the
        // rounding in standard sizes: the A5 sheet of 1485 is 148.5 mm, while the A5 page size is
        // 148 mm wide, a difference of exactly 0.5.
        QVERIFY(qAbs(pelny.width() - arkusz.width() / 10.0) <= 0.5);
        QVERIFY(qAbs(pelny.height() - arkusz.height() / 10.0) <= 0.5);
        // (The duplex mode reaches only a real printer: a PDF output ignores it.)

        // A PDF writer: the same sheet without margins.
        QPdfWriter pdf(Plik(QStringLiteral("papier.pdf")));
        // The writer overload takes no paper code. Its full rectangle must equal the printer's and
        // its margins must be zero, so anything drawn at sheet coordinates lands in the same place
        // on both devices.
        UstawPapier(pdf, arkusz);
        QCOMPARE(pdf.pageLayout().fullRect(QPageLayout::Millimeter).size(), pelny);
        QCOMPARE(pdf.pageLayout().margins(), QMarginsF());
    }

    // --- The checks of "Drukuj" ---------------------------------------------------

    void sprawdzeniaDrukuj_data()
    {
        QTest::addColumn<bool>("zakladkaArkusza");
        QTest::addColumn<bool>("uczen");
        QTest::addColumn<bool>("swiadectwo");
        QTest::addColumn<int>("strona");
        QTest::addColumn<bool>("pozycjonowanie");
        QTest::addColumn<bool>("braki"); // the student's grades are incomplete
        QTest::addColumn<bool>("drukarki");
        QTest::addColumn<bool>("wzor");
        QTest::addColumn<bool>("klasa");
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QStringList>("okienka"); // "caption|text" ("*" for the completeness text)
        QTest::addColumn<int>("decyzja");

        // Expected messages are written as "caption|text". nmd is the caption of the cannot-print
        // message followed by the separator. braki stands for the incomplete-grades warning, whose
        // text is only known at run time and is matched as "*".
        const QString nmd = NaglowekNieMoznaDrukowac + QLatin1Char('|');
        const QString braki = QStringLiteral("Ostrzeżenie|*");
        using D = TDecyzjaDrukuj;
        // zakładka, uczeń, świadectwo, strona, pozycjonowanie, braki, drukarki, wzór, klasa
        QTest::newRow("zakładka arkusza ocen przed wszystkim")
            << true << false << true << 1 << false << true << false << false << false << int(IDOK)
            << QStringList() << int(D::ArkuszOcen);
        // Together, the rows fix the order of the checks. The grade sheet tab comes first, then a
        // certificate with no student selected, then the grade check, then missing printers, a
        // missing template and a missing class. The first failing check shows one plain message
        // and stops, so no later message appears.
        QTest::newRow("świadectwo bez ucznia, przed brakiem drukarek")
            << false << false << true << 1 << false << true << false << false << false << int(IDOK)
            << QStringList{nmd + KomunikatZaznaczUcznia} << int(D::Przerwij);
        // The grade warning offers OK or Cancel. Cancel stops printing; OK goes on, and the later
        // checks can still stop it.
        QTest::newRow("braki ocen: Anuluj")
            << false << true << true << 1 << false << true << true << true << true << int(IDCANCEL)
            << QStringList{braki} << int(D::Przerwij);
        QTest::newRow("braki ocen: OK") << false << true << true << 1 << false << true << true << true << true
                                        << int(IDOK) << QStringList{braki} << int(D::DrukujSwiadectwo);
        QTest::newRow("braki ocen: OK, potem brak drukarek")
            << false << true << true << 1 << false << true << false << true << true << int(IDOK)
            << QStringList{braki, nmd + KomunikatBrakDrukarekOkno} << int(D::Przerwij);
        // The grade check applies only to page 1 outside positioning mode. Here the scripted
        // Cancel is never asked for, and the certificate prints.
        QTest::newRow("pierwsza strona: bez sprawdzania ocen")
            << false << true << true << 0 << false << true << true << true << true << int(IDCANCEL)
            << QStringList() << int(D::DrukujSwiadectwo);
        QTest::newRow("tryb pozycjonowania: bez sprawdzania ocen")
            << false << true << true << 1 << true << true << true << true << true << int(IDCANCEL)
            << QStringList() << int(D::DrukujSwiadectwo);
        QTest::newRow("komplet ocen") << false << true << true << 1 << false << false << true << true << true
                                      << int(IDCANCEL) << QStringList() << int(D::DrukujSwiadectwo);
        QTest::newRow("brak drukarek przed brakiem wzoru")
            << false << true << false << 0 << false << false << false << false << false << int(IDOK)
            << QStringList{nmd + KomunikatBrakDrukarekOkno} << int(D::Przerwij);
        QTest::newRow("brak wzoru przed brakiem klasy")
            << false << true << false << 0 << false << false << true << false << false << int(IDOK)
            << QStringList{nmd + KomunikatWybierzDokument} << int(D::Przerwij);
        QTest::newRow("brak klasy") << false << true << false << 0 << false << false << true << true << false
                                    << int(IDOK) << QStringList{nmd + KomunikatWybierzKlase}
                                    << int(D::Przerwij);
        // With neither a certificate nor a student, printing goes to the report cards and shows no
        // message.
        QTest::newRow("wywiadówka") << false << false << false << 0 << false << false << true << true << true
                                    << int(IDOK) << QStringList() << int(D::DrukujWywiadowki);
        // A negative page means no page is displayed. Nothing is printed and nothing is shown,
        // even though every other condition holds.
        QTest::newRow("bez wyświetlonej strony nic")
            << false << true << true << -1 << false << true << true << true << true << int(IDOK)
            << QStringList() << int(D::Przerwij);
    }

    void sprawdzeniaDrukuj()
    {
        QFETCH(bool, zakladkaArkusza);
        QFETCH(bool, uczen);
        QFETCH(bool, swiadectwo);
        QFETCH(int, strona);
        QFETCH(bool, pozycjonowanie);
        QFETCH(bool, braki);
        QFETCH(bool, drukarki);
        QFETCH(bool, wzor);
        QFETCH(bool, klasa);
        QFETCH(int, odpowiedz);
        QFETCH(QStringList, okienka);
        QFETCH(int, decyzja);

        // The certificate of class VI analysed; a student with all grades and
        // an empty document (nothing graded).
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        // Looks among the students of class index 2 for one whose year-end document reports
        // nothing missing. That document stands for complete grades, and nullptr stands for
        // incomplete ones. The text SprawdzKompletnosc returns for nullptr is kept so the warning
        // can be recognised among the captured messages.
        const DOMElement *pelny = nullptr;
        for (const DOMElement *u : std::as_const(d.Uczniowie)) {
            const DOMElement *dok = ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(2));
            if (dok && SprawdzKompletnosc(dok).isEmpty()) {
                pelny = dok;
                break;
            }
        }
        QVERIFY(pelny);
        const QString tekstBrakow = SprawdzKompletnosc(nullptr);
        QVERIFY(!tekstBrakow.isEmpty());

        TStanDrukuj s;
        s.ZakladkaArkusza = zakladkaArkusza;
        // A negative page in the data means no page is displayed. Otherwise the index is passed on
        // unchanged.
        s.StronaWyswietlona = strona >= 0;
        s.Strona = strona;
        s.Swiadectwo = swiadectwo;
        s.UczenWybrany = uczen;
        s.TrybPozycjonowania = pozycjonowanie;
        s.DokumentUcznia = braki ? nullptr : pelny;
        s.SaDrukarki = drukarki;
        s.JestWzor = wzor;
        s.JestKlasa = klasa;
        m_odpowiedz = odpowiedz;
        QCOMPARE(int(SprawdzDrukuj(s)), decyzja);

        // Rebuilds each captured message as "caption|text", with the completeness text replaced by
        // "*", and checks its flags. The completeness warning must offer OK and Cancel with a
        // warning icon and Cancel as the default. Every other message must be a plain OK box;
        // MB_TYPEMASK leaves the icon bits out of that comparison.
        QStringList pokazane;
        for (const TOkienko &o : std::as_const(m_okienka)) {
            const bool tekstBrakowPokazany = o.tekst == tekstBrakow;
            pokazane.append(o.naglowek + QLatin1Char('|') +
                            (tekstBrakowPokazany ? QStringLiteral("*") : o.tekst));
            if (tekstBrakowPokazany)
                QCOMPARE(o.flagi, unsigned(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
            else
                QCOMPARE(o.flagi & MB_TYPEMASK, unsigned(MB_OK));
        }
        QCOMPARE(pokazane, okienka);
    }

    // A student without a date of birth: named before the first sheet of the
    // certificate (the sheet with the date), and in the check of a series.
    void bezDatyUrodzenia()
    {
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        DOMElement *bezDaty = d.Uczniowie[0]; // Adamczyk: the certificate without distinction on show
        // An empty data_ur gives this student no date of birth.
        UstawAtrybut(bezDaty, QStringLiteral("data_ur"), QString());
        TStanDrukuj s;
        s.StronaWyswietlona = true;
        s.Swiadectwo = true;
        s.UczenWybrany = true;
        s.JestWzor = true;
        s.JestKlasa = true;
        // Page 0 is set as PierwszaStrona, the sheet that carries the date, so the missing-date
        // check applies. Answering Cancel stops printing after exactly one warning with OK/Cancel
        // flags.
        s.Strona = 0;
        s.PierwszaStrona = 0;
        s.Uczen = bezDaty;
        m_odpowiedz = IDCANCEL;
        QCOMPARE(SprawdzDrukuj(s), TDecyzjaDrukuj::Przerwij);
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tekst, QStringLiteral("Nie podano daty urodzenia."));
        QCOMPARE(m_okienka[0].flagi, unsigned(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
        // Another student passes without any further message: the count of captured messages stays
        // at one.
        s.Uczen = d.Uczniowie[2];
        QCOMPARE(SprawdzDrukuj(s), TDecyzjaDrukuj::DrukujSwiadectwo);
        QCOMPARE(m_okienka.size(), 1);

        // Series: the first pages alone (no check of grades) still name the student.
        const TSprawdzenieSerii seria = SprawdzSerie(d.K, d.Uczniowie.mid(0, 3), false);
        QCOMPARE(seria.DoDruku.size() + seria.Pominieci.size(), 3);
        QVERIFY(seria.DoDruku.contains(bezDaty));
        QVERIFY2(seria.Ostrzezenie.contains(QStringLiteral("Nie podano daty urodzenia:\r\n- ") +
                                            TekstUcznia(bezDaty)),
                 qPrintable(seria.Ostrzezenie));
        for (const DOMElement *u : seria.DoDruku)
            if (u != bezDaty)
                QVERIFY(!seria.Ostrzezenie.contains(TekstUcznia(u)));
    }

    // Copies asked for in the printer dialog: a device that cannot make them
    // (a PDF file) gets the whole job once per copy, set to one copy itself.
    void kopie_data()
    {
        QTest::addColumn<int>("kopie");
        QTest::newRow("jedna") << 1;
        QTest::newRow("dwie") << 2;
        QTest::newRow("trzy") << 3;
    }
    void kopie()
    {
        QFETCH(int, kopie);
        // Report cards for class index 2. kopie sets how many copies the printer dialog asked for.
        TDrukProbny d(sWywiadowka, 2, RodzajWywiadowka, false);
        const QString pdf = Plik(QStringLiteral("kopie.pdf"));
        QPrinter drukarka(QPrinter::HighResolution);
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(pdf);
        drukarka.setCopyCount(kopie);
        TWynikDruku w;
        {
            // The inner block ends the print job before the PDF is read back. Zakoncz must report
            // success.
            TWydruk wydruk(drukarka, &drukarka, true);
            // DrukujKopie runs the lambda once for each requested copy and leaves the printer's
            // copy count at 1, so the PDF device does not multiply the job a second time.
            w = DrukujKopie(wydruk, drukarka, [&](TWydruk &wy) {
                return DrukujWywiadowki(wy, d.K, d.Uczniowie.mid(0, 3), TOpcjeDruku::ZUstawien());
            });
            QVERIFY(wydruk.Zakoncz());
        }
        QCOMPARE(drukarka.copyCount(), 1);
        // With three copies, 9 cards and 6 sheets: three A5 cards fill two landscape A4 sheets,
        // and each copy starts a sheet of its own. The first sheet of the last copy, page 2 × 3 −
        // 1 = 5, names the first student again.
        QCOMPARE(w.Wydrukowane, 3 * kopie);
        // Three A5 cards take two sheets; each copy starts on a sheet of its own.
        QCOMPARE(RozmiaryStron(pdf).size(), 2 * kopie);
        QCOMPARE(w.Strony, 2 * kopie);
        QVERIFY(TekstStrony(pdf, 2 * kopie - 1).contains(ImieNazwisko(d.Uczniowie[0])));
    }

    // --- The sample class in PDF ----------------------------------------------------

    // Every certificate of the class, two A4 sheets each, front then back:
    // the front names the student with the date of birth in words, the back
    // carries the grades and the average with a decimal comma.
    void seriaSwiadectw()
    {
        const QString pdf = Plik(QStringLiteral("swiadectwa.pdf"));
        // --klasa 6 exports a certificate for every student of that class. The model below is
        // loaded with class index 2 and the year-end kind to obtain the same students and their
        // expected values.
        QCOMPARE(Eksportuj(pdf, {QStringLiteral("--klasa"), QStringLiteral("6")}), 0);
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        const int n = int(d.Uczniowie.size());
        const QList<QSize> rozmiary = RozmiaryStron(pdf);
        // Two A4 portrait sheets of 595 × 842 points per student.
        QCOMPARE(rozmiary.size(), 2 * n);
        for (const QSize &r : rozmiary)
            QCOMPARE(r, QSize(595, 842));

        QStringList przody;
        for (int i = 0; i < n; ++i)
            przody.append(TekstStrony(pdf, 2 * i + 1));
        // The average is printed with a decimal comma and two digits, for example "Średnia ocen
        // 4,85".
        static const QRegularExpression srednia(QStringLiteral(R"(Średnia ocen \d,\d\d)"));
        for (const DOMElement *u : std::as_const(d.Uczniowie)) {
            // Exactly one front page names the student...
            QList<int> strony;
            // Only the fronts are searched. The front at index i is page 2i + 1 and its back is
            // page 2i + 2. Exactly one front may match, so a missing or duplicated certificate
            // fails.
            for (int i = 0; i < n; ++i)
                if (przody[i].contains(ImieNazwisko(u)))
                    strony.append(2 * i + 1);
            QCOMPARE(strony.size(), 1);
            // Turns the matching page number back into an index into przody: page 7 gives index 3.
            const QString przod = przody[(strony.first() - 1) / 2];
            QString dataUr;
            // The front must carry the date of birth exactly as the computed field renders it.
            QVERIFY(TWartoscPolaDoku::WartoscWyliczona(u, QStringLiteral("data_ur"), dataUr));
            QVERIFY2(przod.contains(dataUr), qPrintable(dataUr));
            QVERIFY(przod.contains(QStringLiteral("ŚWIADECTWO UKOŃCZENIA SZKOŁY PODSTAWOWEJ")));
            QVERIFY(!przod.contains(QStringLiteral("WYNIKI KLASYFIKACJI")));
            // ... and the page after it holds the student's grades and average.
            const QString tyl = TekstStrony(pdf, strony.first() + 1);
            QVERIFY(tyl.contains(QStringLiteral("WYNIKI KLASYFIKACJI KOŃCOWEJ")));
            // The name appears only on the front, never on the back.
            QVERIFY(!tyl.contains(ImieNazwisko(u)));
            const DOMElement *dok = ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(2));
            // The conduct grade stored in the student's document must appear right after
            // "Zachowanie " on the back.
            const QString zachowanie = PobierzWartosc(dok, QStringLiteral("zachowanie"));
            QVERIFY(!zachowanie.isEmpty());
            QVERIFY2(tyl.contains(QStringLiteral("Zachowanie ") + zachowanie), qPrintable(tyl));
            QVERIFY2(srednia.match(tyl).hasMatch(), qPrintable(tyl));
        }
    }

    // "Druk na giloszu" prints the whole form; on a pre-printed form only
    // the entries. The guilloche marked nie_drukuj is never printed.
    void gilosz_data()
    {
        QTest::addColumn<bool>("naGiloszu");
        QTest::newRow("na czystym giloszu") << true;
        QTest::newRow("na formularzu z nadrukiem") << false;
    }

    void gilosz()
    {
        QFETCH(bool, naGiloszu);
        // DrukNaGiloszu is a global setting. init() calls PrzywrocDomyslne before the next test.
        DrukNaGiloszu = naGiloszu;
        const QString pdf = Plik(QStringLiteral("gilosz.pdf"));
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        // Exports only the first student of class 6, so page 1 is that student's front.
        QCOMPARE(Eksportuj(pdf, {QStringLiteral("--klasa"), QStringLiteral("6"), QStringLiteral("--uczen"),
                                 QStringLiteral("1")}),
                 0);
        const QString przod = TekstStrony(pdf, 1);
        QVERIFY(przod.contains(ImieNazwisko(d.Uczniowie.first())));
        // Fixed texts of the form, such as the heading and the caption under the name line, appear
        // only when the whole form is printed. The student's name appears in both modes.
        QCOMPARE(przod.contains(QStringLiteral("RZECZPOSPOLITA POLSKA")), naGiloszu);
        QCOMPARE(przod.contains(QStringLiteral("(imię i nazwisko)")), naGiloszu);

        // pdfimages -list prints one line per embedded image, including its width and height. No
        // line may show the size of the guilloche PNG, so that background is left out of the PDF
        // in both modes.
        const QString obrazy = Uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        const QImage gilosz(ProgramFolder() + QStringLiteral("gilosz_a4.png"));
        QVERIFY(!gilosz.isNull());
        QVERIFY(!obrazy.contains(QRegularExpression(
            QStringLiteral(R"(image\s+%1\s+%2\s)").arg(gilosz.width()).arg(gilosz.height()))));
    }

    // Three report cards on A5: two landscape A4 sheets, two cards on the
    // first (left and right half), one on the second, with the dotted line
    // down the middle of both under "Dziel wywiad".
    void wywiadowkiA5_data()
    {
        QTest::addColumn<bool>("dzielWywiad");
        QTest::newRow("z linią podziału") << true;
        QTest::newRow("bez linii podziału") << false;
    }

    void wywiadowkiA5()
    {
        QFETCH(bool, dzielWywiad);
        TDrukProbny d(sWywiadowka, 2, RodzajWywiadowka, false);
        // The report card template's sheet is A5 portrait, in tenths of a millimetre.
        QCOMPARE(d.Rysownik.Model()->Rozmiar, QSize(1485, 2100));
        const QList<DOMElement *> trzej = d.Uczniowie.mid(0, 3);
        const QString pdf = Plik(QStringLiteral("wywiadowki.pdf"));
        TOpcjeDruku o = TOpcjeDruku::ZUstawien();
        o.DzielWywiad = dzielWywiad;
        TWynikDruku wynik;
        {
            // The writer lives only inside this block, so the PDF is complete before poppler reads
            // it.
            QPdfWriter urzadzenie(pdf);
            urzadzenie.setResolution(300);
            TWydruk wydruk(urzadzenie, nullptr, true);
            wynik = DrukujWywiadowki(wydruk, d.K, trzej, o);
        }
        QCOMPARE(wynik.Strony, 2);
        QCOMPARE(wynik.Wydrukowane, 3);
        // One dividing line per sheet when DzielWywiad is on: two sheets, two lines. With it off,
        // none.
        QCOMPARE(wynik.LiniePodzialu, dzielWywiad ? 2 : 0);
        // Both sheets are landscape A4, 842 × 595 points, each holding up to two A5 cards.
        QCOMPARE(RozmiaryStron(pdf), (QList<QSize>{QSize(842, 595), QSize(842, 595)}));

        // Half the sheet width, 421 points, is the border between the left card and the right
        // card.
        const double polowa = 842 / 2.0;
        // Finds the box of a student's surname on a page. When the surname is absent, the
        // rectangle is empty and invalid, which the isValid check below catches.
        auto miejsce = [&](int strona, const DOMElement *u) {
            const auto s = Slowo(Slowa(pdf, strona), TekstAtrybutu(u, QStringLiteral("nazwisko")));
            return s ? s->ramka : QRectF();
        };
        const QRectF a = miejsce(1, trzej[0]), b = miejsce(1, trzej[1]), c = miejsce(2, trzej[2]);
        QVERIFY(a.isValid() && b.isValid() && c.isValid());
        QVERIFY(a.right() < polowa);
        QVERIFY(b.left() > polowa);
        QVERIFY(c.right() < polowa);
        // The second card is the first moved by exactly half the sheet: the
        // column heading of both.
        QList<QRectF> naglowki;
        for (const TSlowo &s : Slowa(pdf, 1))
            if (s.tekst == QLatin1String("PRZEDMIOT"))
                naglowki.append(s.ramka);
        QCOMPARE(naglowki.size(), 2);
        // The two "PRZEDMIOT" headings share the same top and lie exactly 421 points apart. This
        // shows the right card is the left card's layout shifted by half a sheet.
        QVERIFY(qAbs(naglowki[1].top() - naglowki[0].top()) < 0.1);
        QVERIFY(qAbs(naglowki[1].left() - polowa - naglowki[0].left()) < 0.1);
        // The second student's card is not printed again on the second sheet.
        QVERIFY(!TekstStrony(pdf, 2).contains(TekstAtrybutu(trzej[1], QStringLiteral("nazwisko"))));

        // At 50 dpi each page is about 413 pixels tall. With the line on, more than a quarter of
        // the middle column (over 103 rows) must be dark, allowing for the gaps of a dotted line.
        // With it off, no row may be dark, so the cards also leave the middle blank.
        for (int strona : {1, 2}) {
            const QImage obraz = ObrazStrony(pdf, strona, 50);
            QVERIFY(!obraz.isNull());
            const int ciemne = CiemneWSrodku(obraz);
            if (dzielWywiad)
                QVERIFY2(ciemne > obraz.height() / 4, qPrintable(QString::number(ciemne)));
            else
                QCOMPARE(ciemne, 0);
        }
    }

    // The unfilled form: fixed texts, no student's or class's entries.
    void pustyFormularz()
    {
        const QString pdf = Plik(QStringLiteral("pusty.pdf"));
        // --pusty prints the form for class 6 without any entries. The fixed texts of both sheets
        // must be there, and no student's or class's value.
        QCOMPARE(Eksportuj(pdf, {QStringLiteral("--pusty"), QStringLiteral("--klasa"), QStringLiteral("6")}),
                 0);
        QCOMPARE(RozmiaryStron(pdf).size(), 2);
        // A space joins the two pages so the last word of page 1 and the first of page 2 do not
        // run together.
        const QString tekst = TekstStrony(pdf, 1) + QLatin1Char(' ') + TekstStrony(pdf, 2);
        QVERIFY(tekst.contains(QStringLiteral("ŚWIADECTWO UKOŃCZENIA SZKOŁY PODSTAWOWEJ")));
        QVERIFY(tekst.contains(QStringLiteral("WYNIKI KLASYFIKACJI KOŃCOWEJ")));
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        for (const DOMElement *u : std::as_const(d.Uczniowie))
            QVERIFY(!tekst.contains(TekstAtrybutu(u, QStringLiteral("nazwisko"))));
        // None of these sample entries from the sample class may appear on the empty form.
        for (const QString &wpis : {QStringLiteral("Marii Konopnickiej"), QStringLiteral("Krakowie"),
                                    QStringLiteral("bardzo dobry"), QStringLiteral("szóstej")})
            QVERIFY2(!tekst.contains(wpis), qPrintable(wpis));
    }

    // A certificate with an odd number of sheets gets an empty back, so the
    // next one starts on a new sheet of paper; a template of two folded A3
    // sheets prints the sheet with pages 4 and 1, then the one with 2 and 3.
    void kolejnoscDupleksu()
    {
        // Loads a test template made of two folded A3 sheets.
        const TPlikWzoru skladanka = WczytajPlikWzoru(SrodowiskoTestowe::plikTestowy(QStringLiteral("wzory")),
                                                      QStringLiteral("skladanka.xml"));
        const TDokDokument model(skladanka.Korzen());
        // In duplex order the sheet holding page 1 comes first, then the sheet holding page 2.
        // Pages 1 and 4 share a sheet, which is the outer sheet of the fold.
        QCOMPARE(KolejnoscArkuszyDupleks(model),
                 (QList<int>{MiejsceStronySkladanki(1)->arkusz, MiejsceStronySkladanki(2)->arkusz}));
        QCOMPARE(ArkuszPierwszejStrony(model), MiejsceStronySkladanki(1)->arkusz);
        QCOMPARE(MiejsceStronySkladanki(4)->arkusz, MiejsceStronySkladanki(1)->arkusz);

        TDrukProbny d(sWywiadowka, 2, RodzajWywiadowka, false);
        // The report card has one sheet. The -1 after it is the slot where nothing of the template
        // is printed, the empty back that makes the next document start on new paper.
        QCOMPARE(KolejnoscArkuszyDupleks(*d.Rysownik.Model()), (QList<int>{0, -1}));
        const QString pdf = Plik(QStringLiteral("dupleks.pdf"));
        {
            QPdfWriter urzadzenie(pdf);
            TWydruk wydruk(urzadzenie, nullptr, true);
            // Two students, each with a front and an empty back, give 4 pages. Each page is A5
            // portrait at 420 × 595 points.
            const TWynikDruku w =
                DrukujSeryjnieDuplex(wydruk, d.K, d.Uczniowie.mid(0, 2), TOpcjeDruku::ZUstawien());
            QCOMPARE(w.Strony, 4);
            QCOMPARE(w.Wydrukowane, 2);
        }
        QCOMPARE(RozmiaryStron(pdf), QList<QSize>(4, QSize(420, 595)));
        QVERIFY(TekstStrony(pdf, 1).contains(ImieNazwisko(d.Uczniowie[0])));
        // The even pages are the empty backs and carry no text.
        QVERIFY(TekstStrony(pdf, 2).isEmpty());
        QVERIFY(TekstStrony(pdf, 3).contains(ImieNazwisko(d.Uczniowie[1])));
        QVERIFY(TekstStrony(pdf, 4).isEmpty());
    }

    // First pages of the chosen students only, one-sided.
    void pierwszeStrony()
    {
        const QString pdf = Plik(QStringLiteral("pierwsze.pdf"));
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        // --uczen is given twice: once by 1-based position ("2" is the second student) and once by
        // the student's text. Both students are printed.
        QCOMPARE(
            Eksportuj(pdf, {QStringLiteral("--pierwsze-strony"), QStringLiteral("--uczen"),
                            QStringLiteral("2"), QStringLiteral("--uczen"), TekstUcznia(d.Uczniowie[0])}),
            0);
        // One first page per student, with no backs and no grade pages.
        QCOMPARE(RozmiaryStron(pdf).size(), 2);
        const QString tekst = TekstStrony(pdf, 1) + TekstStrony(pdf, 2);
        QVERIFY(tekst.contains(ImieNazwisko(d.Uczniowie[0])));
        QVERIFY(tekst.contains(ImieNazwisko(d.Uczniowie[1])));
        QVERIFY(!tekst.contains(QStringLiteral("WYNIKI KLASYFIKACJI")));
    }

    // Wrong input: a non-zero status, no file left behind.
    void bledyWierszaPolecen_data()
    {
        QTest::addColumn<QStringList>("opcje");
        QTest::addColumn<QString>("plikGrupy");
        QTest::addColumn<int>("kod");
        // An unknown value of an option ends with status 2. A missing or damaged group file ends
        // with status 1.
        QTest::newRow("nieznany rodzaj")
            << QStringList{QStringLiteral("--dokument"), QStringLiteral("dyplom")} << QString() << 2;
        QTest::newRow("nieznana klasa")
            << QStringList{QStringLiteral("--klasa"), QStringLiteral("7")} << QString() << 2;
        QTest::newRow("nieznany uczeń")
            << QStringList{QStringLiteral("--uczen"), QStringLiteral("Nikt Nikogo")} << QString() << 2;
        QTest::newRow("brak pliku grupy") << QStringList() << QStringLiteral("/nie/ma/takiego.gpa") << 1;
        QTest::newRow("uszkodzony plik grupy")
            << QStringList() << SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/uszkodzony.gpa")) << 1;
    }

    void bledyWierszaPolecen()
    {
        QFETCH(QStringList, opcje);
        QFETCH(QString, plikGrupy);
        QFETCH(int, kod);
        const QString pdf = Plik(QStringLiteral("blad.pdf"));
        // Removes any file left by an earlier row, so the final check covers this run alone.
        QFile::remove(pdf);
        const QString grupa = plikGrupy.isEmpty() ? m_klasaPrzykladowa : plikGrupy;
        // Calls EksportPdf directly, because some rows replace the sample class with another group
        // file.
        QCOMPARE(EksportPdf(QStringList{QStringLiteral("tessora"), QStringLiteral("--pdf"), pdf} + opcje +
                            QStringList{grupa}),
                 kod);
        QVERIFY(!QFile::exists(pdf));
    }

    // --- Temporary changes -------------------------------------------------------

    void zmianyCofniete_data()
    {
        // Each value selects a path: 0 report cards, 1 the empty form, 2 the duplex series, 3 a
        // device that cannot open its file, 4 an exception thrown while printing.
        QTest::addColumn<int>("rodzaj");
        QTest::newRow("wywiadówki") << 0;
        QTest::newRow("pusty formularz") << 1;
        QTest::newRow("seria świadectw") << 2;
        QTest::newRow("urządzenie nie rusza") << 3;
        QTest::newRow("błąd w trakcie") << 4;
    }

    void zmianyCofniete()
    {
        QFETCH(int, rodzaj);
        TDrukProbny d(sWywiadowka, 2, RodzajWywiadowka, false);
        // Sets up the state that printing changes for its own needs: student index 4 bound to the
        // provider, that student's formats, and hatching and frames on. Every path must restore
        // exactly this state.
        DOMElement *biezacy = d.Uczniowie[4];
        d.Dostawca.Powiaz(biezacy, Klasy(d.Grupa.Korzen()), QStringLiteral("a"), 2, RodzajWywiadowka);
        d.Rysownik.UstawFormatyUcznia(biezacy);
        d.Rysownik.KreskujPola = true;
        d.Rysownik.KreskujCzesciPol = true;
        d.Rysownik.Ramki = true;
        bool aktywny = true;
        QList<bool> stany;
        // Every change to the view's active flag is recorded in stany. In case 4, switching the
        // view off throws after the change has been recorded, which imitates a failure once
        // printing has begun.
        d.K.WidokAktywny = [&] { return aktywny; };
        d.K.UstawWidokAktywny = [&](bool v) {
            stany.append(v);
            aktywny = v;
            if (rodzaj == 4 && !v)
                throw std::runtime_error("widok");
        };

        // Case 3 writes into a folder that does not exist, so the device cannot start and
        // Rozpoczety stays false.
        const QString pdf =
            rodzaj == 3 ? QStringLiteral("/nie/ma/takiego/katalogu/x.pdf") : Plik("zmiany.pdf");
        QPdfWriter urzadzenie(pdf);
        TWydruk wydruk(urzadzenie, nullptr, true);
        const QList<DOMElement *> trzej = d.Uczniowie.mid(0, 3);
        const TOpcjeDruku o = TOpcjeDruku::ZUstawien();
        TWynikDruku w;
        switch (rodzaj) {
        case 1:
            w = DrukPustegoSwiad(wydruk, d.K, o);
            break;
        case 2:
            w = DrukujSeryjnieDuplex(wydruk, d.K, trzej, o);
            break;
        case 4:
            // The exception must reach the caller. The checks below then show that the restoring
            // still happened.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, DrukujWywiadowki(wydruk, d.K, trzej, o));
            break;
        default:
            w = DrukujWywiadowki(wydruk, d.K, trzej, o);
            break;
        }
        QCOMPARE(w.Rozpoczety, rodzaj != 3);

        // On every path the provider ends up bound again to the same student, class index and
        // kind. The drawer uses that provider again with its flags back, on the first half and
        // page 0. The view was switched off exactly once and back on exactly once.
        QCOMPARE(d.Dostawca.Uczen(), biezacy);
        QCOMPARE(d.Dostawca.IndeksKlasy(), 2);
        QCOMPARE(d.Dostawca.Rodzaj(), RodzajWywiadowka);
        QCOMPARE(d.Rysownik.Dostawca(), static_cast<TWartoscPola *>(&d.Dostawca));
        QVERIFY(d.Rysownik.KreskujPola);
        QVERIFY(d.Rysownik.KreskujCzesciPol);
        QVERIFY(d.Rysownik.Ramki);
        QVERIFY(!d.Rysownik.DrugaPolowa);
        QCOMPARE(d.Rysownik.IndeksStrony(), 0);
        QCOMPARE(stany, (QList<bool>{false, true}));
        QVERIFY(aktywny);
    }

    // --- Paper and screen -----------------------------------------------------------

    // The front of a certificate drawn on screen (96 dpi, zoom 100) and the
    // same page in the PDF put the student's name and the emblem's caption
    // in the same place on the sheet.
    void wydrukJakEkran()
    {
        TDrukProbny d(sSwiadectwo, 2, RodzajKoniecRoku, true);
        DOMElement *uczen = d.Uczniowie.first();
        const QString pdf = Plik(QStringLiteral("porownanie.pdf"));
        {
            QPdfWriter urzadzenie(pdf);
            TWydruk wydruk(urzadzenie, nullptr, true);
            // Prints only the first page of the first student's certificate to PDF.
            QVERIFY(
                DrukujSeryjniePierwszeStrony(wydruk, d.K, {uczen}, TOpcjeDruku::ZUstawien()).Wydrukowane ==
                1);
        }
        // Binds the provider to the same student, so the screen drawing shows the same entries as
        // the PDF.
        d.Dostawca.Powiaz(uczen, Klasy(d.Grupa.Korzen()), QStringLiteral("a"), 2, RodzajKoniecRoku);
        // skala converts tenths of a millimetre to screen pixels; below, dividing a screen
        // coordinate by it and then by 10 gives millimetres. The recorder collects every text
        // drawn, with its screen position.
        const double skala = SkalaUrzadzenia(96, 100);
        const QSize arkusz = d.Rysownik.Model()->Rozmiar;
        QImage ekran(NaUrzadzenie(arkusz.width(), skala), NaUrzadzenie(arkusz.height(), skala),
                     QImage::Format_RGB32);
        ekran.fill(Qt::white);
        TRejestrRysowania rejestr;
        {
            QPainter m(&ekran);
            TParametryRysowania par;
            par.Strona = 0;
            par.Ekran = true;
            par.SkalaX = par.SkalaY = skala;
            par.ProstokatStrony = {0, 0, ekran.width(), ekran.height()};
            d.Rysownik.Rysuj(m, par, &rejestr);
        }
        // Keeps the screen image next to the PDF for inspection when a comparison fails.
        ekran.save(Plik(QStringLiteral("ekran.png")));

        const QList<TSlowo> slowa = Slowa(pdf, 1);
        const QList<TElementRysunku> teksty = rejestr.Wybierz(TElementRysunku::Tekst);
        // The first word of a drawn text, the unit matched against the PDF's words.
        auto pierwszeSlowo = [](const TElementRysunku &e) {
            return e.tekst.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        };
        // Only words that occur once on the page, both on screen and in the PDF.
        QHash<QString, int> naEkranie, wPdf;
        for (const TElementRysunku &e : teksty)
            ++naEkranie[pierwszeSlowo(e)];
        for (const TSlowo &s : slowa)
            ++wPdf[s.tekst];
        // 72 points per inch divided by 25.4 mm per inch gives about 2.835 points per millimetre.
        const double ptNaMm = 72 / 25.4;
        int porownane = 0;
        for (const TElementRysunku &e : teksty) {
            const QString pierwsze = pierwszeSlowo(e);
            // Skips words shorter than four characters, words with a dot, and any word that is not
            // unique both on screen and in the PDF. Each comparison therefore pairs a word with
            // its one counterpart.
            if (pierwsze.size() < 4 || pierwsze.contains(QLatin1Char('.')) ||
                naEkranie.value(pierwsze) != 1 || wPdf.value(pierwsze) != 1)
                continue;
            const auto s = Slowo(slowa, pierwsze);
            if (!s)
                continue;
            // The text's anchor (its left end, middle or right end, as the
            // field aligns it; widths differ a little between the screen's
            // hinted fonts and paper) within 0.5 mm; the baseline inside the
            // word's box.
            const QString ostatnie = e.tekst.section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty);
            // When the last word is unique in the PDF and on the same line (tops within 1 point),
            // it gives the right end. The smallest of the left, right and centre differences then
            // counts. For example, a centred text 0.6 mm wider in the PDF is 0.3 mm off at each
            // end but agrees at its centre.
            const auto k = wPdf.value(ostatnie) == 1 ? Slowo(slowa, ostatnie) : std::nullopt;
            const double lewyEkran = e.x1 / skala / 10, lewyPdf = s->ramka.left() / ptNaMm;
            double roznica = qAbs(lewyEkran - lewyPdf);
            if (k && qAbs(k->ramka.top() - s->ramka.top()) < 1) {
                const double prawyEkran = e.x2 / skala / 10, prawyPdf = k->ramka.right() / ptNaMm;
                roznica = std::min({roznica, qAbs(prawyEkran - prawyPdf),
                                    qAbs((lewyEkran + prawyEkran) / 2 - (lewyPdf + prawyPdf) / 2)});
            }
            // The recorded y is the baseline. In millimetres it must lie inside the PDF word's
            // box, allowing up to 0.5 mm below its bottom.
            const double yEkran = e.y / skala / 10;
            QVERIFY2(roznica < 0.5,
                     qPrintable(pierwsze + QStringLiteral(" %1 %2").arg(lewyEkran).arg(lewyPdf)));
            QVERIFY2(yEkran > s->ramka.top() / ptNaMm && yEkran < s->ramka.bottom() / ptNaMm + 0.5,
                     qPrintable(pierwsze));
            ++porownane;
        }
        // At least ten words must have been compared, so the test cannot pass with nothing
        // checked.
        QVERIFY2(porownane >= 10, qPrintable(QString::number(porownane)));
    }
};

// Builds the application object and runs every private slot in turn, with each _data function
// supplying the rows for its test.
QTEST_MAIN(TestDrukowanie)
#include "test_drukowanie.moc"
