// Printing on paper through a real print server: the test's own CUPS
// scheduler with virtual printers that keep what they receive (serwer_cups.h).
// What arrived is compared with what `tessora --pdf` writes for the same
// choice (the same code draws both): the page count and the text of every
// page in their order; and what the job carried: its name in the queue, the
// copies, two-sided printing and the paper, as the printer got them and as
// the server keeps them. Then what must fail with a message and print
// nothing, and the same path from the main window's commands and from a
// report.

#include "../dialogs/modalne.h"
#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/wybierz_uczniow.h"
#include "printing/drukowanie.h"
#include "printing/drukowanie_okno.h"
#include "reports/rysowanie_strumienia.h"
#include "serwer_cups.h"
#include "shell/main.h"
#include "srodowisko_testowe.h"

#include <QAction>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

namespace
{

constexpr int GranicaPrzebieguMs = 120000;

const QString Przyklad = QStringLiteral(TESSORA_DATA_BUILD_DIR "/przyklad/klasa_przykladowa.gpa");

struct TPrzebieg {
    int kod = -1;
    QString wyjscie;
    QString bledy;
};

QString Uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    p.waitForFinished(GranicaPrzebieguMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int LiczbaStron(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(Uruchom(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words of the pages in their order, one entry per page. Two PDF engines
// may store the texts of one line in another order, and a dotted fill may
// take a dot more at another resolution: the words of a page are sorted and
// the dots left out.
QStringList TekstStron(const QString &pdf)
{
    QStringList strony =
        Uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty())
        strony.removeLast();
    static const QRegularExpression kropki(QStringLiteral("\\.{2,}"));
    for (QString &s : strony) {
        QStringList slowa =
            s.replace(kropki, QStringLiteral(" ")).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        slowa.sort();
        s = slowa.join(QLatin1Char(' '));
    }
    return strony;
}

// The job's number from "... (zadanie Wirtualna-12) ...".
int NumerZadania(const QString &tekst)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("zadanie [^ ]+-(\\d+)\\)")).match(tekst);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class TestDrukCups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TSerwerCups> m_serwer;
    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;

    TPrzebieg Tessora(const QStringList &argumenty, const QString &serwer = {})
    {
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.remove(QStringLiteral("DISPLAY"));
        srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
        srodowisko.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!serwer.isEmpty())
            srodowisko.insert(QStringLiteral("CUPS_SERVER"), serwer);
        program.setProcessEnvironment(srodowisko);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TESSORA_PROGRAM), argumenty);
        TPrzebieg p;
        if (!program.waitForFinished(GranicaPrzebieguMs)) {
            program.kill();
            program.waitForFinished();
        }
        p.kod = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        p.wyjscie = QString::fromUtf8(program.readAllStandardOutput());
        p.bledy = QString::fromUtf8(program.readAllStandardError());
        return p;
    }

    // What --pdf writes for the same choice of documents.
    QString Pdf(const QStringList &opcje, const QString &nazwa)
    {
        const QString pdf = m_srodowisko->sciezka(nazwa + QStringLiteral(".pdf"));
        const TPrzebieg p =
            Tessora(QStringList{QStringLiteral("--pdf"), pdf} + opcje + QStringList{Przyklad});
        return p.kod == 0 ? pdf : QString();
    }

    // The received job and the PDF of the same documents have the same pages.
    void PorownajZPdf(const TSerwerCups::TOdebrane &odebrane, const QString &pdf)
    {
        QVERIFY(!pdf.isEmpty());
        const QStringList oczekiwane = TekstStron(pdf);
        QVERIFY(!oczekiwane.isEmpty());
        QCOMPARE(LiczbaStron(odebrane.Dokument), LiczbaStron(pdf));
        QCOMPARE(TekstStron(odebrane.Dokument), oczekiwane);
    }

private slots:
    void initTestCase()
    {
        // The server first: libcups takes its address on its first use.
        m_serwer = std::make_unique<TSerwerCups>();
        if (!m_serwer->Gotowy())
            QSKIP(qPrintable(QStringLiteral("Nie można uruchomić serwera druku do testów: ") +
                             m_serwer->Powod()));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) nie są zainstalowane: uruchom scripts/setup");
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        Config().Close();
        InicjujHelper();
        PrzywrocDomyslne();
        PierwszaKonfiguracja = false;
        AutoUpdate = false;
        QCOMPARE(QPrinterInfo::defaultPrinterName(), TSerwerCups::Drukarka);
    }

    // `tessora --drukuj`: the documents of --pdf, on paper, with the job's
    // name, copies, sides and paper.
    void wierszPolecen_data()
    {
        QTest::addColumn<QStringList>("opcje"); // of the documents, shared with --pdf
        QTest::addColumn<QStringList>("druk");  // of the printing
        QTest::addColumn<int>("kopie");
        QTest::addColumn<QString>("strony"); // "sides"
        QTest::addColumn<QString>("papier"); // "media"
        QTest::addColumn<QString>("nazwa");  // the job's name ends so

        const QString swiadectwo = QStringLiteral("koniec roku (świadectwo)");
        QTest::newRow("świadectwo jednego ucznia")
            << QStringList{QStringLiteral("--uczen"), QStringLiteral("1")}
            << QStringList{QStringLiteral("--drukarka"), TSerwerCups::Drukarka} << 1
            << QStringLiteral("two-sided-long-edge") << QStringLiteral("A4")
            << swiadectwo + QStringLiteral(" – Adamczyk Igor");
        QTest::newRow("dwie kopie") << QStringList{QStringLiteral("--uczen"), QStringLiteral("1")}
                                    << QStringList{QStringLiteral("--kopie"), QStringLiteral("2")} << 2
                                    << QStringLiteral("two-sided-long-edge") << QStringLiteral("A4")
                                    << swiadectwo + QStringLiteral(" – Adamczyk Igor");
        QTest::newRow("seria klasy dwustronnie, z pustymi stronami kolejności")
            << QStringList{} << QStringList{QStringLiteral("--dwustronnie")} << 1
            << QStringLiteral("two-sided-long-edge") << QStringLiteral("A4")
            << swiadectwo + QStringLiteral(" – seria (uczniów: 25)");
        QTest::newRow("wywiadówki, dwie karty A5 na kartce A4")
            << QStringList{QStringLiteral("--dokument"), QStringLiteral("wywiadowka")}
            << QStringList{QStringLiteral("--jednostronnie")} << 1 << QStringLiteral("one-sided")
            << QStringLiteral("A4") << QStringLiteral("wywiadówka – seria (uczniów: 25)");
    }

    void wierszPolecen()
    {
        QFETCH(QStringList, opcje);
        QFETCH(QStringList, druk);
        QFETCH(int, kopie);
        QFETCH(QString, strony);
        QFETCH(QString, papier);
        QFETCH(QString, nazwa);

        const TPrzebieg p =
            Tessora(QStringList{QStringLiteral("--drukuj")} + druk + opcje + QStringList{Przyklad});
        QVERIFY2(p.kod == 0, qPrintable(p.bledy));
        QVERIFY2(p.wyjscie.contains(QStringLiteral("Wysłano do drukarki „Wirtualna”")),
                 qPrintable(p.wyjscie));
        QVERIFY2(p.wyjscie.contains(QStringLiteral("kopie: %1").arg(kopie)), qPrintable(p.wyjscie));
        const int numer = NumerZadania(p.wyjscie);
        QVERIFY2(numer > 0, qPrintable(p.wyjscie));

        const auto odebrane = m_serwer->Zadanie(numer);
        QVERIFY2(odebrane, "drukarka nie otrzymała zadania");
        PorownajZPdf(*odebrane, Pdf(opcje, QStringLiteral("wiersz")));
        QVERIFY2(p.wyjscie.contains(QStringLiteral(": %1 str.").arg(LiczbaStron(odebrane->Dokument))),
                 qPrintable(p.wyjscie));
        QVERIFY2(odebrane->Dane.value(QStringLiteral("nazwa")).endsWith(nazwa),
                 qPrintable(odebrane->Dane.value(QStringLiteral("nazwa"))));
        QCOMPARE(odebrane->Dane.value(QStringLiteral("kopie")), QString::number(kopie));
        QCOMPARE(odebrane->Opcja(QStringLiteral("sides")), strony);
        QCOMPARE(odebrane->Opcja(QStringLiteral("media")), papier);

        const QHash<QString, QString> atrybuty = m_serwer->Atrybuty(numer);
        QCOMPARE(atrybuty.value(QStringLiteral("job-name")), odebrane->Dane.value(QStringLiteral("nazwa")));
        QCOMPARE(atrybuty.value(QStringLiteral("copies"), QStringLiteral("1")), QString::number(kopie));
        QCOMPARE(atrybuty.value(QStringLiteral("sides")), strony);
        QCOMPARE(atrybuty.value(QStringLiteral("media")), papier);
    }

    // Every way printing cannot be done ends with status 1 (2 for a wrong
    // option), a message saying why, and nothing on the printer.
    void bledy_data()
    {
        QTest::addColumn<QStringList>("opcje");
        QTest::addColumn<QString>("serwer"); // another CUPS_SERVER
        QTest::addColumn<QString>("przed");  // run on the printer before, undone after
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("komunikat");

        const QStringList uczen = {QStringLiteral("--uczen"), QStringLiteral("1")};
        QTest::newRow("nieznana drukarka")
            << QStringList{QStringLiteral("--drukarka"), QStringLiteral("Brak")} + uczen << QString()
            << QString() << 1
            << QStringList{QStringLiteral("Nie ma drukarki „Brak”. Dostępne drukarki: "),
                           TSerwerCups::Drukarka};
        QTest::newRow("serwer druku nieosiągalny")
            << uczen << QStringLiteral("127.0.0.1:1") << QString() << 1
            << QStringList{
                   QStringLiteral("Nie można połączyć się z systemem drukowania (serwer CUPS 127.0.0.1:1)"),
                   QStringLiteral("--pdf")};
        QTest::newRow("drukarka wstrzymana")
            << uczen << QString() << QStringLiteral("cupsdisable") << 1
            << QStringList{QStringLiteral("Drukarka „Wirtualna” jest wstrzymana")};
        QTest::newRow("drukarka nie przyjmuje zadań")
            << uczen << QString() << QStringLiteral("cupsreject") << 1
            << QStringList{QStringLiteral("Drukarka „Wirtualna” nie przyjmuje zadań")};
        // The test's server makes at most 5 copies.
        QTest::newRow("serwer odrzuca zadanie")
            << QStringList{QStringLiteral("--kopie"), QStringLiteral("6")} + uczen << QString() << QString()
            << 1 << QStringList{QStringLiteral("Serwer druku odrzucił zadanie dla drukarki „Wirtualna”: ")};
        QTest::newRow("świadectwa na drukarce bez dupleksu")
            << QStringList{QStringLiteral("--drukarka"), TSerwerCups::DrukarkaJednostronna} + uczen
            << QString() << QString() << 1
            << QStringList{QStringLiteral("Świadectwa mają drugie strony"),
                           QStringLiteral("--pierwsze-strony")};
        QTest::newRow("zła liczba kopii")
            << QStringList{QStringLiteral("--kopie"), QStringLiteral("0")} + uczen << QString() << QString()
            << 2 << QStringList{QStringLiteral("Liczba kopii \"0\" jest nieprawidłowa")};
        QTest::newRow("dwustronnie tylko serie świadectw")
            << QStringList{QStringLiteral("--dwustronnie"), QStringLiteral("--dokument"),
                           QStringLiteral("wywiadowka")}
            << QString() << QString() << 2
            << QStringList{QStringLiteral("Opcja --dwustronnie dotyczy serii świadectw")};
    }

    void bledy()
    {
        QFETCH(QStringList, opcje);
        QFETCH(QString, serwer);
        QFETCH(QString, przed);
        QFETCH(int, kod);
        QFETCH(QStringList, komunikat);

        if (!przed.isEmpty())
            QVERIFY(m_serwer->Administruj(przed, TSerwerCups::Drukarka));
        const int odebrane = m_serwer->LiczbaOdebranych();
        const TPrzebieg p =
            Tessora(QStringList{QStringLiteral("--drukuj")} + opcje + QStringList{Przyklad}, serwer);
        if (przed == QLatin1String("cupsdisable"))
            QVERIFY(m_serwer->Administruj(QStringLiteral("cupsenable"), TSerwerCups::Drukarka));
        else if (przed == QLatin1String("cupsreject"))
            QVERIFY(m_serwer->Administruj(QStringLiteral("cupsaccept"), TSerwerCups::Drukarka));
        QCOMPARE(p.kod, kod);
        for (const QString &k : std::as_const(komunikat))
            QVERIFY2(p.bledy.contains(k), qPrintable(p.bledy));
        QVERIFY(p.wyjscie.isEmpty());
        QCOMPARE(m_serwer->LiczbaOdebranych(), odebrane);
    }

    // The window's commands send the same pages, named for the queue; the
    // printer dialog is answered by the test.
    void oknoGlowne()
    {
        const QString klasa = m_srodowisko->sciezka(QStringLiteral("klasa.gpa"));
        QVERIFY(QFile::copy(Przyklad, klasa));
        QFile(klasa).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TRejestrOkienek okienka; // every question answered OK
        int kopie = 1;
        UstawDialogDrukarki([&](QPrinter &drukarka) {
            drukarka.setPrinterName(TSerwerCups::Drukarka);
            drukarka.setCopyCount(kopie);
            return true;
        });
        TMainForm okno;
        okno.resize(1100, 800);
        QVERIFY(okno.OpenGroupFile(klasa));
        okno.WybierzUcznia(0);
        const auto komunikat = [&] { return okno.findChild<QLabel *>(QStringLiteral("KomunikatStatusu")); };

        // The certificate's page on show, two copies.
        kopie = 2;
        okno.Akcja(QStringLiteral("Drukuj"))->trigger();
        QVERIFY(komunikat());
        int numer = NumerZadania(komunikat()->text());
        QVERIFY2(numer > 0, qPrintable(komunikat()->text()));
        auto odebrane = m_serwer->Zadanie(numer);
        QVERIFY(odebrane);
        QCOMPARE(LiczbaStron(odebrane->Dokument), 1);
        QVERIFY(TekstStron(odebrane->Dokument).first().contains(QStringLiteral("Adamczyk")));
        QVERIFY(odebrane->Dane.value(QStringLiteral("nazwa"))
                    .endsWith(QStringLiteral("(świadectwo) – Adamczyk Igor")));
        QCOMPARE(odebrane->Dane.value(QStringLiteral("kopie")), QStringLiteral("2"));
        QCOMPARE(odebrane->Opcja(QStringLiteral("sides")), QStringLiteral("one-sided"));

        // The two-sided series of the whole class on the form without
        // distinction: the pages of --pdf --bez-wyroznienia.
        kopie = 1;
        PrzyNastepnymOknie([](QWidget *w) {
            auto *wybor = qobject_cast<TWybierzUczniow *>(w);
            QVERIFY(wybor);
            wybor->ZaznaczWszystkich();
            wybor->accept();
        });
        okno.Akcja(QStringLiteral("DrukujSeryjnieDuplex"))->trigger();
        numer = NumerZadania(komunikat()->text());
        QVERIFY2(numer > 0, qPrintable(komunikat()->text()));
        odebrane = m_serwer->Zadanie(numer);
        QVERIFY(odebrane);
        PorownajZPdf(*odebrane, Pdf({QStringLiteral("--bez-wyroznienia")}, QStringLiteral("okno")));
        QCOMPARE(odebrane->Opcja(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
        QVERIFY(odebrane->Dane.value(QStringLiteral("nazwa")).contains(QStringLiteral("– seria (uczniów: ")));

        // A stopped printer: the teacher is told why, nothing is sent.
        okienka.okienka.clear();
        const int liczba = m_serwer->LiczbaOdebranych();
        QVERIFY(m_serwer->Administruj(QStringLiteral("cupsdisable"), TSerwerCups::Drukarka));
        okno.Akcja(QStringLiteral("Drukuj"))->trigger();
        QVERIFY(m_serwer->Administruj(QStringLiteral("cupsenable"), TSerwerCups::Drukarka));
        QCOMPARE(okienka.okienka.size(), 1);
        QVERIFY2(okienka.okienka[0].tekst.contains(QStringLiteral("jest wstrzymana")),
                 qPrintable(okienka.okienka[0].tekst));
        QCOMPARE(m_serwer->LiczbaOdebranych(), liczba);

        UstawDialogDrukarki({});
        QVERIFY(!okno.GroupModified());
        okno.CloseGroup(false);
    }

    // A report on the set-up window's printer destination: one job with its
    // copies, two-sided, named by the report.
    void raport()
    {
        TStrumienStron strumien;
        strumien.Tytul = QStringLiteral("Lista uczniów – Klasa IV a");
        strumien.Czcionki.append(TCzcionkaStrumienia());
        for (const QString &tekst : {QStringLiteral("Strona pierwsza"), QStringLiteral("Strona druga")}) {
            TElementStrony napis;
            napis.prostokat = QRectF(200, 200, 1000, 60);
            napis.tekst = tekst;
            TStronaStrumienia strona;
            strona.Elementy.append(napis);
            strumien.Strony.append(strona);
        }
        QPrinter drukarka(QPrinterInfo::printerInfo(TSerwerCups::Drukarka), QPrinter::HighResolution);
        drukarka.setDocName(strumien.Tytul);
        TOpcjeDrukuStrumienia opcje;
        opcje.Kopie = 2;
        opcje.Dupleks = true;
        const TWynikDrukuStrumienia wynik = DrukujStrumien(drukarka, strumien, opcje);
        QVERIFY2(wynik.Ok, qPrintable(wynik.Blad));
        const int numer = NumerZadania(wynik.Wyslane);
        QVERIFY2(numer > 0, qPrintable(wynik.Wyslane));
        const auto odebrane = m_serwer->Zadanie(numer);
        QVERIFY(odebrane);
        QCOMPARE(TekstStron(odebrane->Dokument),
                 (QStringList{QStringLiteral("Strona pierwsza"), QStringLiteral("Strona druga")}));
        QCOMPARE(odebrane->Dane.value(QStringLiteral("nazwa")), strumien.Tytul);
        QCOMPARE(odebrane->Dane.value(QStringLiteral("kopie")), QStringLiteral("2"));
        QCOMPARE(odebrane->Opcja(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    }
};

QTEST_MAIN(TestDrukCups)
#include "test_druk_cups.moc"
