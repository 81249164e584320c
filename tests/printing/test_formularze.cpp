// The forms as a teacher prints them, on a class with realistic long values:
// every text stays inside its field and off the other texts (a text too wide
// is set smaller, goes on in the form's follow-up line, or is cut and named),
// the achievements are printed whole, the command line names the texts cut
// short, the endings are written as the form is printed, and the report card
// lists the same subjects with the same average as the certificate.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "platform/xml.h"
#include "przygotowanie_druku.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/druk.h"
#include "printing/drukowanie.h"
#include "printing/eksport_pdf.h"
#include "view/puste_pola.h"

#include <QImage>
#include <QPainter>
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

QString DlugieWartosci()
{
    return SrodowiskoTestowe::plikTestowy(QStringLiteral("formularze/dlugie_wartosci.gpa"));
}

// Pixels per 0.1 mm of a 600 dpi printer.
const double Skala600 = 600 / 254.0;

// The text of a page (1-based) without its dotted lines, whitespace folded.
QString TekstStrony(const QString &pdf, int strona)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(strona), QStringLiteral("-l"),
                                          QString::number(strona), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    static const QRegularExpression kropki(QStringLiteral(R"(\.{4,})"));
    return QString::fromUtf8(p.readAllStandardOutput()).replace(kropki, QStringLiteral(" ")).simplified();
}

// A template of the installed data bound to a class file, drawn as a 600 dpi
// printer would draw it.
struct TFormularz : TWzorDoDruku {
    TFormularz(const QString &plikGrupy, const QString &plikWzoru, int klasa, const QString &rodzaj)
        : TWzorDoDruku(plikGrupy, plikWzoru, klasa, rodzaj, plikWzoru != sWywiadowka)
    {
    }

    // Draws a sheet as a 600 dpi printer would and records what is drawn.
    TParametryRysowania Rysuj(int strona, bool pelny, TRejestrRysowania &rejestr)
    {
        Rysownik.WybierzStrone(strona);
        const QSize arkusz = Rysownik.Model()->Rozmiar;
        TParametryRysowania par;
        par.Strona = strona;
        par.Pelny = pelny;
        par.SkalaX = par.SkalaY = Skala600;
        par.ProstokatStrony = {0, 0, NaUrzadzenie(arkusz.width(), Skala600),
                               NaUrzadzenie(arkusz.height(), Skala600)};
        QImage obraz(64, 64, QImage::Format_ARGB32);
        QPainter malarz(&obraz);
        Rysownik.Rysuj(malarz, par, &rejestr);
        return par;
    }

    // The text drawn for a field of the displayed sheet; empty when none.
    QString Tekst(const TRejestrRysowania &rejestr, const QString &nazwa) const
    {
        const int pole = Rysownik.BiezacaStrona()->IndeksPola(nazwa);
        const auto teksty = rejestr.Wybierz(TElementRysunku::Tekst, pole);
        return teksty.isEmpty() ? QString() : teksty.first().tekst;
    }
};

} // namespace

class TestFormularze : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;

    QString Plik(const QString &nazwa) const { return m_srodowisko->sciezka(nazwa); }

private slots:
    void initTestCase()
    {
        if (!PrzygotujDruk(m_srodowisko))
            QSKIP("poppler-utils (pdftotext) nie są zainstalowane: uruchom scripts/setup");
        LoadWordListFile(ProgramFolder());
    }

    void init() { PrzywrocDomyslne(); }

    // Every text inside its field and clear of the texts of the other
    // fields: on the whole certificate, on its entries for a pre-printed
    // form, and on the report card.
    void tekstyWPolach_data()
    {
        QTest::addColumn<QString>("wzor");
        QTest::addColumn<bool>("pelny");
        QTest::newRow("świadectwo") << sSwiadectwo << true;
        QTest::newRow("świadectwo, same wpisy") << sSwiadectwo << false;
        QTest::newRow("wywiadówka") << sWywiadowka << true;
    }

    void tekstyWPolach()
    {
        QFETCH(QString, wzor);
        QFETCH(bool, pelny);
        TFormularz f(DlugieWartosci(), wzor, 2, RodzajKoniecRoku);
        const int tolerancja = NaUrzadzenie(1, Skala600); // 0.1 mm
        const int wiersz = NaUrzadzenie(25, Skala600);    // texts closer than 2.5 mm share a line
        int sprawdzone = 0;
        for (DOMElement *uczen : std::as_const(f.Uczniowie)) {
            f.Powiaz(uczen);
            for (int s = 0; s < f.Rysownik.Model()->LiczbaStron(); ++s) {
                TRejestrRysowania rejestr;
                const TParametryRysowania par = f.Rysuj(s, pelny, rejestr);
                const QList<TElementRysunku> teksty = rejestr.Wybierz(TElementRysunku::Tekst);
                for (const TElementRysunku &t : teksty) {
                    const TDokPole *pole = f.Rysownik.BiezacaStrona()->Pole(t.pole);
                    const auto r = f.Rysownik.ProstokatPola(t.pole, par);
                    QVERIFY(pole && r);
                    QVERIFY2(t.x1 >= r->Lewo - tolerancja && t.x2 <= r->Prawo + tolerancja,
                             qPrintable(QStringLiteral("%1 (%2) poza polem: %3..%4 w %5..%6")
                                            .arg(pole->Nazwa, t.tekst)
                                            .arg(t.x1)
                                            .arg(t.x2)
                                            .arg(r->Lewo)
                                            .arg(r->Prawo)));
                    for (const TElementRysunku &u : teksty)
                        QVERIFY2(u.pole == t.pole || qAbs(u.y - t.y) >= wiersz || u.x2 <= t.x1 + tolerancja ||
                                     t.x2 <= u.x1 + tolerancja,
                                 qPrintable(QStringLiteral("„%1” nachodzi na „%2”").arg(t.tekst, u.tekst)));
                    ++sprawdzone;
                }
            }
        }
        QVERIFY(sprawdzone > 30);
    }

    // The whole achievements and the whole patron's name (which goes on in
    // the second patron line) are in the PDF; nothing on the certificate is
    // cut short, so the command line names nothing.
    void swiadectwoWCalosci()
    {
        TFormularz f(DlugieWartosci(), sSwiadectwo, 2, RodzajKoniecRoku);
        DOMElement *uczen = f.Uczniowie.first();
        const DOMElement *klasa =
            ZnajdzWypdok(Klasy(f.Grupa.Korzen()).first(), RodzajKoniecRoku, NazwaKlasy(2));
        const QString patron = PobierzWartosc(klasa, QStringLiteral("im_1"));
        const QString osiagniecia = PobierzWartosc(ZnajdzWypdok(uczen, RodzajKoniecRoku, NazwaKlasy(2)),
                                                   QStringLiteral("szczeg_osiag"));
        QVERIFY(osiagniecia.size() > 400 && patron.size() > 120);

        TOpcjeEksportuPdf o;
        o.Wyjscie = Plik(QStringLiteral("swiadectwo.pdf"));
        o.PlikGrupy = DlugieWartosci();
        o.Uczniowie = {QStringLiteral("1")};
        QString komunikat, przepelnienia;
        QCOMPARE(EksportPdf(o, &komunikat, &przepelnienia), 0);
        QVERIFY2(przepelnienia.isEmpty(), qPrintable(przepelnienia));
        const QString przod = TekstStrony(o.Wyjscie, 1);
        QVERIFY2(przod.contains(patron.simplified()), qPrintable(przod));
        QVERIFY(przod.contains(TekstAtrybutu(uczen, QStringLiteral("nazwisko"))));
        QVERIFY2(TekstStrony(o.Wyjscie, 2).contains(osiagniecia.simplified()),
                 qPrintable(TekstStrony(o.Wyjscie, 2)));
    }

    // A text that does not fit even in the smallest font (a long name and a
    // long subject on the report card) is named with its student on standard
    // error, and the file is written all the same.
    void przepelnieniaWierszaPolecen()
    {
        TOpcjeEksportuPdf o;
        o.Wyjscie = Plik(QStringLiteral("wywiadowki.pdf"));
        o.PlikGrupy = DlugieWartosci();
        o.IndeksRodzaju = 2; // "koniec roku (wywiadówka)"
        QString komunikat, przepelnienia;
        QCOMPARE(EksportPdf(o, &komunikat, &przepelnienia), 0);
        QVERIFY(QFile::exists(o.Wyjscie));
        TFormularz f(DlugieWartosci(), sWywiadowka, 2, RodzajKoniecRoku);
        const QString maria = TekstUcznia(f.Uczniowie[0]);
        const QStringList linie = przepelnienia.split(QLatin1Char('\n')).mid(1);
        QCOMPARE(linie.size(), 2);
        QVERIFY2(linie[0].contains(maria) && linie[0].contains(QStringLiteral("imię i nazwisko")),
                 qPrintable(linie[0]));
        QVERIFY2(linie[1].contains(maria) && linie[1].contains(QStringLiteral("edukacja dla bezpieczeństwa")),
                 qPrintable(linie[1]));
        QVERIFY(!przepelnienia.contains(TekstUcznia(f.Uczniowie[1])));
    }

    // A girl's ending is "a"; a boy's is nothing where the whole form is
    // printed and a dash in the dotted place of a pre-printed form; the
    // unfilled form leaves a short dotted place. On the whole form the
    // ending follows its verb directly.
    void koncowki_data()
    {
        QTest::addColumn<int>("uczen"); // in the fixture: 0 a girl, 1 a boy, -1 the unfilled form
        QTest::addColumn<bool>("pelny");
        QTest::addColumn<QString>("koncowka");
        QTest::newRow("uczennica") << 0 << true << "a";
        QTest::newRow("uczennica na druku") << 0 << false << "a";
        QTest::newRow("uczeń") << 1 << true << "";
        QTest::newRow("uczeń na druku") << 1 << false << "-";
        QTest::newRow("pusty formularz") << -1 << true << "...";
    }

    void koncowki()
    {
        QFETCH(int, uczen);
        QFETCH(bool, pelny);
        QFETCH(QString, koncowka);
        TFormularz f(DlugieWartosci(), sSwiadectwo, 2, RodzajKoniecRoku);
        TPustePola puste;
        if (uczen >= 0)
            f.Powiaz(f.Uczniowie[uczen]);
        else
            f.Rysownik.UstawDostawce(&puste);
        TRejestrRysowania rejestr;
        f.Rysuj(0, pelny, rejestr);
        for (const char *nazwa : {"uczeszczal", "ukonczyl"})
            QCOMPARE(f.Tekst(rejestr, QString::fromLatin1(nazwa)), koncowka);
        if (pelny && !koncowka.isEmpty()) {
            // The ending follows its verb with no gap: "uczęszczała".
            const auto teksty = rejestr.Wybierz(TElementRysunku::Tekst);
            const auto czasownik = std::find_if(teksty.cbegin(), teksty.cend(), [](const TElementRysunku &e) {
                return e.tekst == u"uczęszczał";
            });
            const auto po = rejestr.Wybierz(
                TElementRysunku::Tekst, f.Rysownik.BiezacaStrona()->IndeksPola(QStringLiteral("uczeszczal")));
            QVERIFY(czasownik != teksty.cend() && po.size() == 1);
            QVERIFY(qAbs(po.first().x1 - czasownik->x2) <= NaUrzadzenie(3, Skala600));
            QCOMPARE(po.first().y, czasownik->y);
        }
        f.Rysownik.UstawDostawce(&f.Dostawca);
    }

    // Over the whole sample class: the end-of-year report card shows the
    // certificate's subjects with the same grades, and the same average.
    void wywiadowkaJakSwiadectwo()
    {
        const QString klasa = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
        int porownane = 0;
        for (int k = 0; k < LiczbaKlas; ++k) {
            TFormularz karta(klasa, sWywiadowka, k, RodzajKoniecRoku);
            for (bool wyroznienie : {false, true}) {
                const QString plik =
                    QStringLiteral("sp_swiadectwo_%1%2.xml")
                        .arg(k < 2 ? QStringLiteral("promocyjne") : QStringLiteral("ukonczenia"),
                             wyroznienie ? QStringLiteral("_wyr") : QString());
                TFormularz swiadectwo(klasa, plik, k, RodzajKoniecRoku);
                for (int i = 0; i < karta.Uczniowie.size(); ++i) {
                    DOMElement *u = swiadectwo.Uczniowie[i];
                    if (!ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(k)) ||
                        CzyWyroznienie(u, NazwaKlasy(k), RodzajKoniecRoku) != wyroznienie)
                        continue;
                    const auto oceny = [](TFormularz &f, DOMElement *uczen, QString &srednia) {
                        AnalizujPrzedmioty(f.Rysownik.Model());
                        f.Powiaz(uczen);
                        QMap<QString, QString> wynik;
                        for (const TDokStrona &s : f.Rysownik.Model()->Strony) {
                            f.Dostawca.UstawStrone(&s);
                            for (int p = 0; p < s.LiczbaPol(); ++p) {
                                const TDokPole *pole = s.Pole(p);
                                if (pole && pole->Nazwa == u"średnia")
                                    srednia = f.Dostawca.Wartosc(p);
                                if (!pole || !pole->JestPolemOceny() || f.Dostawca.Wartosc(p).isEmpty())
                                    continue;
                                QString nazwa = pole->Nazwa;
                                if (nazwa.endsWith(QStringLiteral("_ocena")))
                                    nazwa = PobierzWartosc(f.Dostawca.DokumentUcznia(), nazwa.chopped(6));
                                wynik.insert(nazwa, f.Dostawca.Wartosc(p));
                            }
                        }
                        f.Dostawca.UstawStrone(f.Rysownik.BiezacaStrona());
                        return wynik;
                    };
                    QString sredniaKarty, sredniaSwiadectwa;
                    const auto naKarcie = oceny(karta, karta.Uczniowie[i], sredniaKarty);
                    const auto naSwiadectwie = oceny(swiadectwo, u, sredniaSwiadectwa);
                    const QString kto = TekstUcznia(u) + QLatin1Char(' ') + NazwaKlasy(k);
                    QVERIFY2(naKarcie == naSwiadectwie, qPrintable(kto));
                    QVERIFY2(!sredniaKarty.isEmpty(), qPrintable(kto));
                    QVERIFY2(sredniaKarty == sredniaSwiadectwa,
                             qPrintable(kto + QLatin1Char(' ') + sredniaKarty + QStringLiteral(" / ") +
                                        sredniaSwiadectwa));
                    ++porownane;
                }
            }
        }
        QVERIFY(porownane >= 3 * 20);
    }

    // Today's forms, each template of the set once, on the sample classes VII
    // and VIII: every text inside its field and clear of the other texts
    // (the labels too), on the whole form and on the entries for a blank;
    // every row left unfilled carries the dash; no subject of the 2010
    // forms and no sixth-class test.
    void dzisiejszeWzory_data()
    {
        QTest::addColumn<QString>("wzor");
        QTest::addColumn<QString>("klasa");
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("wyroznienie"); // -1: every student
        const QString vii = QStringLiteral("przyklad/klasa_przykladowa_7.gpa");
        const QString viii = QStringLiteral("przyklad/klasa_przykladowa_8.gpa");
        QTest::newRow("promocyjne VII") << "sp_2023_swiadectwo_promocyjne.xml" << vii << RodzajKoniecRoku << 0;
        QTest::newRow("promocyjne VII z wyróżnieniem")
            << "sp_2023_swiadectwo_promocyjne_wyr.xml" << vii << RodzajKoniecRoku << 1;
        QTest::newRow("ukończenia VIII") << "sp_2023_swiadectwo_ukonczenia.xml" << viii << RodzajKoniecRoku << 0;
        QTest::newRow("ukończenia VIII z wyróżnieniem")
            << "sp_2023_swiadectwo_ukonczenia_wyr.xml" << viii << RodzajKoniecRoku << 1;
        QTest::newRow("wywiadówka VIII") << "sp_2023_wywiadowka.xml" << viii << RodzajPolrocze << -1;
    }

    void dzisiejszeWzory()
    {
        QFETCH(QString, wzor);
        QFETCH(QString, klasa);
        QFETCH(QString, rodzaj);
        QFETCH(int, wyroznienie);
        const QString plik = ProgramFolder() + klasa;
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(plik));
        QString blad;
        const std::optional<int> zestaw = ZestawDlaGrupy(grupa.Korzen(), blad); // loads the sets when needed
        QVERIFY2(zestaw, qPrintable(blad));
        const int indeks = StanPrzyciskowKlas(grupa.Korzen(), *zestaw, true, false).Biezaca;
        TFormularz f(plik, wzor, indeks, rodzaj);
        f.Rysownik.KreskujPola = true;
        const int tolerancja = NaUrzadzenie(1, Skala600);
        const int wiersz = NaUrzadzenie(25, Skala600);
        static const QStringList dawne{QStringLiteral("historia i społeczeństwo"),
                                       QStringLiteral("zajęcia komputerowe"), QStringLiteral("zajęcia techniczne"),
                                       QStringLiteral("sprawdzian")};
        int uczniowie = 0, kreski = 0;
        for (DOMElement *uczen : std::as_const(f.Uczniowie)) {
            if (wyroznienie >= 0 && CzyWyroznienie(uczen, NazwaKlasy(indeks), rodzaj) != bool(wyroznienie))
                continue;
            f.Powiaz(uczen);
            ++uczniowie;
            for (int s = 0; s < f.Rysownik.Model()->LiczbaStron(); ++s) {
                for (bool pelny : {true, false}) {
                    TRejestrRysowania rejestr;
                    const TParametryRysowania par = f.Rysuj(s, pelny, rejestr);
                    const QList<TElementRysunku> teksty = rejestr.Wybierz(TElementRysunku::Tekst);
                    for (const TElementRysunku &t : teksty) {
                        const auto r = f.Rysownik.ProstokatPola(t.pole, par);
                        QVERIFY(r);
                        const QString opis = TekstUcznia(uczen) + QStringLiteral(": „") + t.tekst + u'”';
                        QVERIFY2(t.x1 >= r->Lewo - tolerancja && t.x2 <= r->Prawo + tolerancja,
                                 qPrintable(opis + QStringLiteral(" poza polem")));
                        for (const TElementRysunku &u : teksty)
                            QVERIFY2(u.pole == t.pole || qAbs(u.y - t.y) >= wiersz || u.x2 <= t.x1 + tolerancja ||
                                         t.x2 <= u.x1 + tolerancja,
                                     qPrintable(opis + QStringLiteral(" nachodzi na „") + u.tekst + u'”'));
                        for (const QString &d : dawne)
                            QVERIFY2(!t.tekst.contains(d, Qt::CaseInsensitive), qPrintable(opis));
                    }
                    // Every row the form leaves for an entry and the student's
                    // document leaves empty is struck through.
                    const TDokStrona *strona = f.Rysownik.BiezacaStrona();
                    f.Dostawca.UstawStrone(strona);
                    for (const TElementRysunku &e : rejestr.Wybierz(TElementRysunku::Pole)) {
                        const TDokPole *pole = strona->Pole(e.pole);
                        if (!pole || pole->Rodzaj != TRodzajPola::Edit || pole->NieKreskuj ||
                            !f.Dostawca.Edytowalne(e.pole) || !f.Dostawca.TekstDoWyswietlenia(e.pole).isEmpty())
                            continue;
                        QVERIFY2(!rejestr.Wybierz(TElementRysunku::Kreska, e.pole).isEmpty(),
                                 qPrintable(TekstUcznia(uczen) + QStringLiteral(": bez kreski: ") + pole->Nazwa));
                        ++kreski;
                    }
                }
            }
        }
        QVERIFY(uczniowie > 0);
        QVERIFY(kreski > 0);
    }

    // The command line names every student left out, in the words of the
    // student's sex.
    void pominieciWierszaPolecen()
    {
        TOpcjeEksportuPdf o;
        o.Wyjscie = Plik(QStringLiteral("wyroznienia.pdf"));
        o.PlikGrupy = ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa");
        o.Klasa = QStringLiteral("6");
        o.Wyroznienie = 1;
        QString komunikat;
        QCOMPARE(EksportPdf(o, &komunikat), 0);
        TFormularz f(o.PlikGrupy, sSwiadectwo, 2, RodzajKoniecRoku);
        int pominieci = 0;
        for (const DOMElement *u : std::as_const(f.Uczniowie)) {
            if (CzyWyroznienie(u, NazwaKlasy(2), RodzajKoniecRoku))
                continue;
            const bool uczennica = TekstAtrybutu(u, QStringLiteral("plec")) == u"K";
            const QString linia =
                QStringLiteral("Pominięto %1 %2: ")
                    .arg(uczennica ? QStringLiteral("uczennicę") : QStringLiteral("ucznia"), TekstUcznia(u));
            QCOMPARE(komunikat.count(linia), 1);
            ++pominieci;
        }
        QVERIFY(pominieci > 5);
        QCOMPARE(komunikat.count(QStringLiteral("Pominięto")), pominieci);
    }
};

QTEST_MAIN(TestFormularze)
#include "test_formularze.moc"
