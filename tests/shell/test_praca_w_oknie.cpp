// A teacher's day in the main window, offscreen on a copy of the sample
// class: a double-click in the student list after the distinction stripe came
// or went, undo and redo of typed values across students, the positioning
// commands and the question before the offsets go, the distinction warning,
// saving with nothing changed and the title, and the help, web site, log and
// mail commands on a desktop that cannot open them.

#include "../dialogs/modalne.h"
#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/Srednie.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "shell/main.h"
#include "shell/pliki_okna.h"
#include "shell/poczta.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/pozycje.h"
#include "wpisywanie.h"
#include "view/druk_widok.h"
#include "view/edytor_pola.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include <deque>

using xercesc::DOMElement;

namespace
{

struct TZapisaneOkienko {
    QString tekst;
    QString tytul;
    unsigned flagi = 0;
};

// The layouts done: a widget hidden or shown asks its parents in turn.
void Uloz()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Name, size and time of every file of a folder.
QStringList StanKatalogu(const QString &katalog)
{
    QStringList wynik;
    for (const QFileInfo &f : QDir(katalog).entryInfoList(QDir::Files, QDir::Name))
        wynik << f.fileName() + u' ' + QString::number(f.size()) + u' ' +
                     f.lastModified().toString(Qt::ISODateWithMs);
    return wynik;
}

} // namespace

class TestPracaWOknie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        UstawObslugeOkienek([this](const QString &tekst, const QString *tytul, unsigned flagi) {
            m_okienka.append({tekst, tytul ? *tytul : QString(), flagi});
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

    void cleanup()
    {
        UstawOtwieranieAdresow({});
        UstawUruchamianiePoczty({});
        QVERIFY2(m_odpowiedzi.empty(), "a prepared answer was not asked for");
    }

    // The second click of a double-click lands on the student the first one
    // chose, also when the distinction stripe above the list appeared or
    // went with that student.
    void dwuklikPoZmianieUcznia_data()
    {
        QTest::addColumn<int>("poprzedni");
        QTest::addColumn<int>("klikniety");
        // Adamczyk (0) has no distinction, Dąbrowska (1) has it in class VI.
        QTest::newRow("do ucznia bez wyróżnienia") << 1 << 0;
        QTest::newRow("do ucznia z wyróżnieniem") << 0 << 1;
    }
    void dwuklikPoZmianieUcznia()
    {
        QFETCH(int, poprzedni);
        QFETCH(int, klikniety);
        auto okno = NoweOkno();
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
        okno->WybierzUcznia(poprzedni);
        Uloz();
        QTreeWidget *lista = okno->TreeView();
        QWidget *pole = lista->viewport();
        // Where the mouse stands, in the window: it does not move between the clicks.
        const QPoint mysz =
            pole->mapTo(okno.get(), lista->visualItemRect(okno->WezelUcznia(klikniety)).center());
        QTest::mouseClick(pole, Qt::LeftButton, {}, pole->mapFrom(okno.get(), mysz));
        QCOMPARE(okno->SelectedStudent(), klikniety);
        QCOMPARE(okno->ImagePasek()->isVisibleTo(okno.get()), klikniety == 1);
        Uloz(); // the panel lays itself out again

        QString nazwisko;
        PrzyNastepnymOknie([&nazwisko](QWidget *dialog) {
            nazwisko = dialog->findChild<QLineEdit *>(QStringLiteral("nazwisko"))->text();
            static_cast<QDialog *>(dialog)->reject();
        });
        QTest::mouseDClick(pole, Qt::LeftButton, {}, pole->mapFrom(okno.get(), mysz));
        QCOMPARE(okno->SelectedStudent(), klikniety);
        QCOMPARE(nazwisko, TekstAtrybutu(Uczen(okno->GroupRoot(), klikniety), QStringLiteral("nazwisko")));
    }

    // Values typed for two students come back one by one with Ctrl+Z, newest
    // first, each shown on its student's form and sheet and stored as typed
    // (file changed, average recomputed); Ctrl+Y brings them again. A new
    // value drops what was taken back; closing the file forgets it all.
    void cofnijIPonowDwochUczniow()
    {
        auto okno = NoweOkno();
        TVeDokument *widok = okno->VeDokument();
        QAction *cofnij = okno->Akcja(QStringLiteral("Cofnij"));
        QAction *ponow = okno->Akcja(QStringLiteral("Ponow"));
        QCOMPARE(cofnij->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(ponow->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(!cofnij->isEnabled());
        QVERIFY(!ponow->isEnabled());

        const QString pole = QStringLiteral("matematyka");
        const int strona = StronaPola(*widok->Model(), pole);
        QVERIFY(strona >= 0);
        const auto ocena = [&](int uczen) {
            return PobierzWartosc(ZnajdzWypdok(Uczen(okno->GroupRoot(), uczen), RodzajKoniecRoku,
                                               NazwaKlasy(okno->IndeksKlasy())),
                                  pole);
        };
        const QString przedA = ocena(0);
        const QString przedB = ocena(2);
        // Grades other than the ones they have.
        const QChar kluczA = przedA == QStringLiteral("celujący") ? u'1' : u'6';
        const QChar kluczB = przedB == QStringLiteral("niedostateczny") ? u'6' : u'1';
        const QString nowaA = kluczA == u'6' ? QStringLiteral("celujący") : QStringLiteral("niedostateczny");
        const QString nowaB = kluczB == u'6' ? QStringLiteral("celujący") : QStringLiteral("niedostateczny");

        Wpisz(*okno, 0, pole, kluczA);
        Wpisz(*okno, 2, pole, kluczB);
        QCOMPARE(ocena(0), nowaA);
        QCOMPARE(ocena(2), nowaB);
        QVERIFY(cofnij->isEnabled());
        QVERIFY(okno->GroupModified());

        // Away from the form: another student, the other sheet, saved.
        okno->WybierzUcznia(1);
        if (strona > 0)
            okno->PagePrevious();
        else
            okno->PageNext();
        okno->Pliki().PlikZapisz();
        QVERIFY(!okno->GroupModified());

        cofnij->trigger();
        QCOMPARE(ocena(2), przedB);
        QCOMPARE(okno->SelectedStudent(), 2);
        QCOMPARE(widok->IndeksStrony(), strona);
        QVERIFY(okno->GroupModified());
        QVERIFY(okno->windowTitle().endsWith(u'*'));
        QCOMPARE(SredniaNaFormularzu(*okno), SredniaObliczona(*okno, 2));

        cofnij->trigger();
        QCOMPARE(ocena(0), przedA);
        QCOMPARE(okno->SelectedStudent(), 0);
        QCOMPARE(SredniaNaFormularzu(*okno), SredniaObliczona(*okno, 0));
        QVERIFY(!cofnij->isEnabled());
        QVERIFY(ponow->isEnabled());

        ponow->trigger();
        QCOMPARE(ocena(0), nowaA);
        QCOMPARE(okno->SelectedStudent(), 0);
        ponow->trigger();
        QCOMPARE(ocena(2), nowaB);
        QCOMPARE(okno->SelectedStudent(), 2);
        QVERIFY(!ponow->isEnabled());

        // Taken back, then something new typed: nothing left to redo.
        cofnij->trigger();
        Wpisz(*okno, 2, pole, przedB == QStringLiteral("dopuszczający") ? u'3' : u'2');
        QVERIFY(!ponow->isEnabled());
        QVERIFY(cofnij->isEnabled());

        // A removed student takes the changes along.
        okno->WybierzUcznia(2);
        m_odpowiedzi = {IDYES};
        okno->Akcja(QStringLiteral("UsunUcznia"))->trigger();
        QCOMPARE(okno->Dostawca()->Historia().Liczba(), 1);
        cofnij->trigger();
        QCOMPARE(ocena(0), przedA);

        okno->CloseGroup(false);
        QCOMPARE(okno->Dostawca()->Historia().Liczba(), 0);
        QVERIFY(!cofnij->isEnabled());
        QVERIFY(!ponow->isEnabled());
    }

    // "Przesuń wszystkie pola" and "Przywróć pierwotne położenie wszystkich
    // pól" follow positioning mode; the offsets go only after a Yes.
    void poleceniaPozycjonowania()
    {
        auto okno = NoweOkno();
        QAction *tryb = okno->Akcja(QStringLiteral("TrybPozycjonowania"));
        QAction *wszystkie = okno->Akcja(QStringLiteral("SetGlobalOffset"));
        QAction *pierwotne = okno->Akcja(QStringLiteral("PierwotnePozycje"));
        QVERIFY(tryb->isEnabled());
        QVERIFY(!wszystkie->isEnabled());
        QVERIFY(!pierwotne->isEnabled());
        tryb->trigger();
        QVERIFY(wszystkie->isEnabled());
        QVERIFY(pierwotne->isEnabled());

        TZmiennePozycje *pozycje = okno->Pozycje();
        const int numer = okno->VeDokument()->BiezacaStrona()->Numer;
        pozycje->UstawOffsetStrony(numer, QPoint(15, -8));
        QVERIFY(pozycje->MaPrzesuniecia());
        m_odpowiedzi = {IDNO};
        pierwotne->trigger();
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].flagi, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        QVERIFY(m_okienka[0].tekst.contains(QStringLiteral("dopasowanie wydruku do drukarki")));
        QCOMPARE(pozycje->OffsetStrony(numer), QPoint(15, -8));
        m_odpowiedzi = {IDYES};
        pierwotne->trigger();
        QCOMPARE(pozycje->OffsetStrony(numer), QPoint());
        QVERIFY(!pozycje->MaPrzesuniecia());
        // Nothing left to remove: nothing to ask.
        pierwotne->trigger();
        QCOMPARE(m_okienka.size(), 2);

        tryb->trigger();
        QVERIFY(!wszystkie->isEnabled());
        QVERIFY(!pierwotne->isEnabled());
        // The mode goes with the group, and the commands with it.
        tryb->trigger();
        okno->CloseGroup(false);
        QVERIFY(!tryb->isChecked());
        QVERIFY(!pierwotne->isEnabled());
    }

    // The distinction set for a student whose grades do not earn it: the
    // mark is set and the teacher is told the average and the behaviour.
    void ostrzezenieWyroznienia()
    {
        auto okno = NoweOkno();
        okno->WybierzUcznia(0);
        QVERIFY(!okno->Pasek()->isChecked());
        TWartoscPolaDoku *d = okno->Dostawca();
        DOMElement *dokument = d->DokumentUcznia();
        ZapiszWartosc(dokument, QStringLiteral("zachowanie"), QStringLiteral("dobre"));
        okno->Pasek()->click();
        QVERIFY(okno->Pasek()->isChecked());
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tytul, QStringLiteral("Ostrzeżenie"));
        QVERIFY2(m_okienka[0].tekst.contains(QStringLiteral("zachowanie „dobre”")),
                 qPrintable(m_okienka[0].tekst));
        QVERIFY(m_okienka[0].tekst.contains(QStringLiteral("średnia ocen ")));
        // Taking the mark off asks nothing.
        okno->Pasek()->click();
        QCOMPARE(m_okienka.size(), 1);
    }

    // Ctrl+S with nothing changed leaves the folder as it was; a change shows
    // as "*" in the title until it is saved.
    void zapisBezZmian()
    {
        const QString plik = KopiaPrzykladu();
        {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(QDateTime(QDate(2020, 6, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        auto okno = NoweOkno({plik});
        QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - klasa.gpa"));
        const QStringList przed = StanKatalogu(Katalog());
        okno->Akcja(QStringLiteral("PlikZapisz"))->trigger();
        okno->Akcja(QStringLiteral("PlikZapisz"))->trigger();
        QCOMPARE(StanKatalogu(Katalog()), przed);

        okno->WybierzUcznia(0);
        okno->Pasek()->click();
        QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - klasa.gpa*"));
        okno->Akcja(QStringLiteral("PlikZapisz"))->trigger();
        QCOMPARE(okno->windowTitle(), QStringLiteral("Tessora 4-6 - klasa.gpa"));
        QCOMPARE(StanKatalogu(Katalog()).size(), przed.size() + 1); // the backup
    }

    // When the desktop opens nothing, each command says so in Polish and
    // writes out the path or address to use by hand; when it opens, nothing
    // is said.
    void linkiBezPrzegladarki_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("doSkopiowania");
        QTest::newRow("Pomoc") << "Pomoc" << QDir::toNativeSeparators(SciezkaPomocy());
        QTest::newRow("Strona WWW") << "StronaWWW" << AdresStronyWWW;
        QTest::newRow("Pokaż dziennik błędów") << "ShowLog" << QString(); // the log's path
        QTest::newRow("Napisz do nas") << "NapiszDoNas" << AdresPomocyTechnicznej;
        QTest::newRow("Wyślij e-mailem") << "WyslijMailem" << QString(); // the class file's path
    }
    void linkiBezPrzegladarki()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, doSkopiowania);
        LogMessage(LogInformacja, QStringLiteral("wpis"));
        auto okno = NoweOkno();
        if (doSkopiowania.isEmpty())
            doSkopiowania =
                QDir::toNativeSeparators(polecenie == u"ShowLog" ? QFileInfo(LogFilePath()).absoluteFilePath()
                                                                 : okno->Grupa().NazwaPliku());
        QList<QUrl> otwarte;
        QList<QStringList> poczta;
        bool udaje = false;
        UstawOtwieranieAdresow([&](const QUrl &adres) {
            otwarte << adres;
            return udaje;
        });
        UstawUruchamianiePoczty([&](const QString &program, const QStringList &argumenty) {
            poczta << (QStringList{program} + argumenty);
            return udaje;
        });
        QAction *akcja = okno->Akcja(polecenie);
        QVERIFY(akcja->isEnabled());
        akcja->trigger();
        QCOMPARE(otwarte.size() + poczta.size(), 1);
        QCOMPARE(m_okienka.size(), 1);
        QCOMPARE(m_okienka[0].tytul, QStringLiteral("Informacja"));
        QVERIFY2(m_okienka[0].tekst.split(QStringLiteral("\r\n")).contains(doSkopiowania) ||
                     m_okienka[0].tekst.contains(u' ' + doSkopiowania),
                 qPrintable(m_okienka[0].tekst));

        udaje = true;
        akcja->trigger();
        QCOMPARE(m_okienka.size(), 1);
    }

    // A class whose file holds a date of birth that is no date: the window
    // names it once the class is open, and the form shows it as it stands.
    void niemozliwaDataUrodzenia()
    {
        const QString klasa = KopiaPrzykladu();
        {
            TGrupa g;
            QVERIFY(g.WczytajGrupe(klasa));
            UstawAtrybut(Uczen(g.Korzen(), 0), QStringLiteral("data_ur"), QStringLiteral("2002-06-31"));
            TBladPliku blad;
            QVERIFY(ZapiszZKopiaZapasowa(g, klasa, blad, TZapisGrupy::PlikGrupy));
        }
        auto okno = NoweOkno();
        QCOMPARE(m_okienka.size(), 1);
        QVERIFY2(m_okienka[0].tekst.startsWith(QStringLiteral("Uwagi do pliku grupy:")), qPrintable(m_okienka[0].tekst));
        QVERIFY2(m_okienka[0].tekst.contains(QStringLiteral("data urodzenia „2002-06-31” nie jest prawdziwą datą")),
                 qPrintable(m_okienka[0].tekst));
        okno->WybierzUcznia(0);
        QString wartosc;
        QVERIFY(TWartoscPolaDoku::WartoscWyliczona(okno->WybranyUczen(), QStringLiteral("data_ur"), wartosc, true));
        QCOMPARE(wartosc, QStringLiteral("2002-06-31"));
    }

private:
    std::unique_ptr<TMainForm> NoweOkno(const QStringList &argumenty = {})
    {
        auto okno =
            std::make_unique<TMainForm>(argumenty.isEmpty() ? QStringList{KopiaPrzykladu()} : argumenty);
        okno->setWindowState(Qt::WindowNoState);
        okno->resize(1100, 800);
        return okno;
    }

    // The class file, alone in its folder.
    QString Katalog() const { return m_srodowisko->sciezka(QStringLiteral("klasy")); }
    QString KopiaPrzykladu()
    {
        QDir().mkpath(Katalog());
        const QString cel = QDir(Katalog()).filePath(QStringLiteral("klasa.gpa"));
        if (!QFileInfo::exists(cel)) {
            QFile::copy(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"), cel);
            QFile(cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return cel;
    }

    // Types a grade by its key into the field of the student's form, as the
    // teacher does: the field opened, the key, Enter.
    static void Wpisz(TMainForm &okno, int uczen, const QString &nazwa, QChar klawisz)
    {
        QVERIFY(WpiszWPole(okno, uczen, nazwa, klawisz));
    }

    // The average the form shows and the one computed afresh from the file.
    static QString SredniaNaFormularzu(TMainForm &okno)
    {
        TVeDokument *widok = okno.VeDokument();
        for (int s = 0; s < widok->Model()->LiczbaStron(); ++s) {
            const TDokStrona *strona = widok->Model()->Strona(s);
            for (int i = 0; i < strona->LiczbaPol(); ++i)
                if (strona->Pole(i) && strona->Pole(i)->Nazwa == QStringLiteral("średnia")) {
                    TWartoscPola *d = okno.Dostawca();
                    const TDokStrona *poprzednia = d->Strona();
                    d->UstawStrone(strona);
                    const QString wartosc = d->Wartosc(i);
                    d->UstawStrone(poprzednia);
                    return wartosc;
                }
        }
        return QStringLiteral("(brak pola średniej)");
    }
    static QString SredniaObliczona(TMainForm &okno, int uczen)
    {
        DOMElement *u = Uczen(okno.GroupRoot(), uczen);
        TSrednieUczniow srednie;
        const TSrednia *s =
            srednie.Srednia(u, ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(okno.IndeksKlasy())));
        return s ? s->Tekst(CyfrPoPrzecinkuWSredniej) : QString();
    }

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    QList<TZapisaneOkienko> m_okienka;
    std::deque<int> m_odpowiedzi;
};

QTEST_MAIN(TestPracaWOknie)
#include "test_praca_w_oknie.moc"
