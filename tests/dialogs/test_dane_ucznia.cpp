// The student data dialog: the PESEL check, the checks in their order, the
// tagged controls and their conversions, remembered places, the control
// focused for a field of the form, and adding students one after another
// through the real dialog.

#include "common/config.h"
#include "common/zmienne_konf.h"
#include "dialogs/dane_ucznia.h"
#include "group/dane_osobowe.h"
#include "group/grupa.h"
#include "group/przedmioty.h"
#include "modalne.h"
#include "srodowisko_testowe.h"
#include "widgets/panel_liter.h"
#include "widgets/pole_daty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace xercesc;

namespace
{

xml::Dokument Parsuj(const char *tekst)
{
    return std::move(xml::ParsujBajty(QByteArray(tekst)).dokument);
}

const char *const Klasa = R"(<grupa>
  <uczen imie="Anna" nazwisko="Nowak" plec="K" nr_dzien="1" nr_ewid="100" praktyki_firma="Stolarnia" przychodnia="PPP 2"/>
  <uczen imie="Jan" nazwisko="Kowal" plec="M" nr_dzien="2" nr_ewid="101"/>
</grupa>)";

TKontrolkiUcznia Poprawne()
{
    TKontrolkiUcznia k;
    k.Tekst[ZnImie] = QStringLiteral("Ola");
    k.Tekst[ZnNazwisko] = QStringLiteral("Lis");
    k.Plec = 0;
    k.Tekst[ZnMiejsceUrMsc] = QStringLiteral("Krakowie");
    k.Tekst[ZnMiejsceUr] = QStringLiteral("Kraków");
    return k;
}

void Wpisz(QWidget *okno, const QString &nazwa, const QString &tekst)
{
    QWidget *w = okno->findChild<QWidget *>(nazwa);
    QVERIFY2(w, qPrintable(nazwa));
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    w->setFocus();
    QTest::keyClicks(w, tekst);
}

} // namespace

class TestDaneUcznia : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    void init()
    {
        Config().Close();
        PrzywrocDomyslne();
    }

    void pesel_data()
    {
        QTest::addColumn<QString>("numer");
        QTest::addColumn<bool>("poprawny");
        QTest::newRow("cyfra kontrolna zgodna") << "44051401359" << true;
        QTest::newRow("zero jako cyfra kontrolna") << "02070803628" << true;
        QTest::newRow("inna ostatnia cyfra") << "44051401358" << false;
        QTest::newRow("dziesięć cyfr") << "4405140135" << false;
        QTest::newRow("litera") << "4405140135a" << false;
        QTest::newRow("pusty") << "" << false;
    }
    void pesel()
    {
        QFETCH(QString, numer);
        QFETCH(bool, poprawny);
        QCOMPARE(SprawdzPesel(numer), poprawny);
    }

    // The checks stop at the first failure and say which control to focus.
    // The date and sex a PESEL number encodes, the century in the month.
    void peselDataIPlec_data()
    {
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("plec");
        QTest::newRow("1944, chłopiec") << "44051401359" << QDate(1944, 5, 14) << "M";
        QTest::newRow("2002, dziewczynka") << "02270803628" << QDate(2002, 7, 8) << "K";
        QTest::newRow("1885") << "85850112345" << QDate(1885, 5, 1) << "K";
        QTest::newRow("2100") << "00413012385" << QDate(2100, 1, 30) << "K";
        QTest::newRow("2210") << "10650100016" << QDate(2210, 5, 1) << "M";
        QTest::newRow("30 lutego") << "99023012345" << QDate() << "K";
        QTest::newRow("10 cyfr") << "4405140135" << QDate() << "";
        QTest::newRow("litera") << "4405140135a" << QDate() << "";
    }
    void peselDataIPlec()
    {
        QFETCH(QString, pesel);
        QFETCH(QDate, data);
        QFETCH(QString, plec);
        QCOMPARE(DataZPesel(pesel), data);
        QCOMPARE(PlecZPesel(pesel), plec);
    }

    // The warning names what disagrees; what was not entered is not compared.
    void niezgodnoscPesel_data()
    {
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("plec"); // index of "K", "M"; -1 none
        QTest::addColumn<QString>("wynik");
        QTest::newRow("zgodny") << "44051401359" << QDate(1944, 5, 14) << 1 << "";
        QTest::newRow("inna data") << "44051401359" << QDate(1944, 5, 15) << 1
                                   << "wskazuje na datę urodzenia 1944-05-14 (wpisano 1944-05-15).";
        QTest::newRow("inna płeć") << "02270803628" << QDate(2002, 7, 8) << 1
                                   << "wskazuje na płeć żeńską (wybrano męską).";
        QTest::newRow("bez daty, ta sama płeć") << "02270803628" << QDate() << 0 << "";
        QTest::newRow("bez płci, inna data") << "02270803628" << QDate(2002, 8, 7) << -1
                                             << "wskazuje na datę urodzenia 2002-07-08 (wpisano 2002-08-07).";
        QTest::newRow("nieczytelny numer") << "0227080362" << QDate(2010, 1, 1) << 1 << "";
        QTest::newRow("data, której nie ma") << "99023012345" << QDate(1999, 2, 28) << 0 << "";
    }
    void niezgodnoscPesel()
    {
        QFETCH(QString, pesel);
        QFETCH(QDate, data);
        QFETCH(int, plec);
        QFETCH(QString, wynik);
        TKontrolkiUcznia k = Poprawne();
        k.Tekst[ZnPesel] = pesel;
        k.DataUr = data;
        k.Plec = plec;
        const QString tekst = NiezgodnoscPesel(k);
        if (wynik.isEmpty()) {
            QCOMPARE(tekst, QString());
            return;
        }
        QVERIFY2(tekst.startsWith(QStringLiteral("Numer PESEL ") + pesel + u' ' + wynik), qPrintable(tekst));
        QVERIFY(tekst.endsWith(QStringLiteral("Czy mimo to zapisać dane ucznia?")));
    }

    void sprawdzenia_data()
    {
        QTest::addColumn<int>("zmiana");
        QTest::addColumn<bool>("sprawdzajPesel");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<int>("znacznik");
        const QString brak = QStringLiteral("Brak wymaganej informacji");
        QTest::newRow("numer w dzienniku innego ucznia")
            << 1 << true << "Podany numer w dzienniku jest już używany przez poniższego ucznia:\r\nJan Kowal"
            << "Informacja" << int(ZnNrDzien);
        QTest::newRow("własny numer w dzienniku") << 2 << true << ""
                                                  << "" << 0;
        QTest::newRow("numer ewidencyjny innego ucznia")
            << 3 << true << "Podany numer ewidencyjny jest już używany przez poniższego ucznia:\r\nAnna Nowak"
            << "Informacja" << int(ZnNrEwid);
        QTest::newRow("bez imienia") << 4 << true << "Należy podać imię ucznia." << brak << int(ZnImie);
        QTest::newRow("bez płci") << 5 << true << "Należy podać płeć ucznia." << brak << int(ZnPlec);
        QTest::newRow("bez miejsca w mianowniku")
            << 6 << true << "Należy podać miejsce urodzenia ucznia." << brak << int(ZnMiejsceUr);
        QTest::newRow("zły PESEL") << 7 << true << "Nieprawidłowy numer PESEL."
                                   << "" << int(ZnPesel);
        QTest::newRow("zły PESEL bez sprawdzania") << 7 << false << ""
                                                   << "" << 0;
        QTest::newRow("pusty PESEL") << 8 << true << ""
                                     << "" << 0;
    }
    void sprawdzenia()
    {
        QFETCH(int, zmiana);
        QFETCH(bool, sprawdzajPesel);
        QFETCH(QString, komunikat);
        QFETCH(QString, tytul);
        QFETCH(int, znacznik);
        auto dok = Parsuj(Klasa);
        const QList<DOMElement *> uczniowie = Uczniowie(dok->getDocumentElement());
        TKontrolkiUcznia k = Poprawne();
        const DOMElement *edytowany = uczniowie[0];
        switch (zmiana) {
        case 1:
            k.Tekst[ZnNrDzien] = QStringLiteral("2");
            k.Tekst[ZnImie].clear(); // the duplicate is reported first
            break;
        case 2:
            k.Tekst[ZnNrDzien] = QStringLiteral("1");
            break;
        case 3:
            k.Tekst[ZnNrEwid] = QStringLiteral("100");
            edytowany = nullptr;
            break;
        case 4:
            k.Tekst[ZnImie].clear();
            k.Plec = -1;
            break;
        case 5:
            k.Plec = -1;
            break;
        case 6:
            k.Tekst[ZnMiejsceUr].clear();
            break;
        case 7:
            k.Tekst[ZnPesel] = QStringLiteral("44051401358");
            break;
        case 8:
            k.Tekst[ZnPesel].clear();
            break;
        }
        const TBladDanychUcznia b = SprawdzDaneUcznia(k, uczniowie, edytowany, sprawdzajPesel);
        QCOMPARE(b.Komunikat, komunikat);
        QCOMPARE(b.Znacznik, znacznik);
        if (b.Jest()) {
            QCOMPARE(b.MaTytul, !tytul.isEmpty());
            QCOMPARE(b.Tytul, tytul);
            QCOMPARE(b.Flagi & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
        }
    }

    // Loading and storing: hidden values survive, "obywatel" without a choice
    // is -1, a date of another form is kept unless another date is picked.
    void wczytanieIZapis()
    {
        auto dok =
            Parsuj(R"(<grupa><uczen imie="Anna" plec="X" obywatel="7" adnotacja="2" data_ur="14.05.1998"
            praktyki_firma="Stolarnia" przychodnia="PPP 2" inny="zostaje"/><uczen data_ur="w maju"/></grupa>)");
        DOMElement *uczen = Uczen(dok->getDocumentElement(), 0);
        TKontrolkiUcznia k;
        k.Plec = 1;
        WczytajKontrolki(uczen, k);
        QCOMPARE(k.Plec, -1);
        QCOMPARE(k.Obywatel, -1);
        QVERIFY(k.Adnotacja);
        QCOMPARE(k.DataUr, QDate(1998, 5, 14));
        ZapiszKontrolki(k, uczen);
        QCOMPARE(TekstAtrybutu(uczen, "praktyki_firma"), QStringLiteral("Stolarnia"));
        QCOMPARE(TekstAtrybutu(uczen, "przychodnia"), QStringLiteral("PPP 2"));
        QCOMPARE(TekstAtrybutu(uczen, "obywatel"), QStringLiteral("-1"));
        QCOMPARE(TekstAtrybutu(uczen, "adnotacja"), QStringLiteral("1"));
        QCOMPARE(TekstAtrybutu(uczen, "data_ur"), QStringLiteral("1998-05-14"));
        QCOMPARE(TekstAtrybutu(uczen, "plec"), QString());
        QCOMPARE(TekstAtrybutu(uczen, "inny"), QStringLiteral("zostaje"));
        QVERIFY(xml::MaAtrybut(uczen, "nr_legity")); // every tag is written

        DOMElement *drugi = Uczen(dok->getDocumentElement(), 1);
        TKontrolkiUcznia d;
        d.DataUr = QDate(2001, 1, 1);
        WczytajKontrolki(drugi, d);
        QCOMPARE(WartoscZnacznika(d, ZnDataUr), QStringLiteral("w maju"));
        d.DataUr = QDate(2001, 2, 3);
        QCOMPARE(WartoscZnacznika(d, ZnDataUr), QStringLiteral("2001-02-03"));
    }

    void poleFormularza_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<int>("numerNaSwiadectwie");
        QTest::addColumn<int>("znacznik");
        QTest::newRow("nazwisko") << "nazwisko" << 1 << int(ZnImie);
        QTest::newRow("urodzon") << "urodzon" << 1 << int(ZnPlec);
        QTest::newRow("ukonczyl") << "ukonczyl" << 1 << int(ZnPlec);
        QTest::newRow("ur_rok") << "ur_rok" << 1 << int(ZnDataUr);
        QTest::newRow("w") << "w" << 1 << int(ZnMiejsceUrMsc);
        QTest::newRow("miejsc_ur") << "miejsc_ur" << 1 << int(ZnMiejsceUr);
        QTest::newRow("numer z dziennika") << "numer" << 0 << int(ZnNrDzien);
        QTest::newRow("numer ewidencyjny") << "numer" << 1 << int(ZnNrEwid);
        QTest::newRow("inne") << "srednia" << 1 << 0;
    }
    void poleFormularza()
    {
        QFETCH(QString, pole);
        QFETCH(int, numerNaSwiadectwie);
        QFETCH(int, znacznik);
        QCOMPARE(ZnacznikDlaPola(pole, numerNaSwiadectwie), znacznik);
    }

    void zapamietaneMiejsca()
    {
        TKontrolkiUcznia k = Poprawne();
        k.Tekst[ZnMiejscowosc] = QStringLiteral("łódź");
        k.Tekst[ZnMiejsceUrMsc] = QStringLiteral("łodzi");
        ZapamietajMiejsca(k);
        ZapamietajMiejsca(k);
        QCOMPARE(k.Tekst[ZnMiejscowosc], QStringLiteral("Łódź"));
        QCOMPARE(WczytajMiejsca(SekcjaMiejscZam), (QStringList{"Kraków", "Łódź"}));
        QCOMPARE(WczytajMiejsca(SekcjaMiejscowosci), QStringList{"Łodzi"});
    }

    void korektaPlci()
    {
        auto dok = Parsuj(R"(<grupa><uczen plec="M"><wypdok nazwa="koniec roku" klasa="Klasa IV">
            <wyppola nazwa="muzyka">zwolniona</wyppola></wypdok></uczen></grupa>)");
        DOMElement *uczen = Uczen(dok->getDocumentElement(), 0);
        KorektaFormOcenPoZmianiePlci = false;
        QVERIFY(!PoprawFormyPoZmianiePlci(uczen, "K"));
        KorektaFormOcenPoZmianiePlci = true;
        QVERIFY(!PoprawFormyPoZmianiePlci(uczen, ""));
        QVERIFY(!PoprawFormyPoZmianiePlci(uczen, "M"));
        QVERIFY(PoprawFormyPoZmianiePlci(uczen, "K"));
        QCOMPARE(TekstElementu(xml::PierwszeDziecko(xml::PierwszeDziecko(uczen, "wypdok"), "wyppola")),
                 QStringLiteral("zwolniony"));
    }

    // Three students added in a row through the dialog, the fourth cancelled:
    // three elements, the date of birth empty until given, capitals put right,
    // a PESEL of another date and sex only warned about.
    void dodawanieKolejnych()
    {
        TRejestrOkienek okienka;
        SprawdzajPesel = true;
        auto dok = Parsuj("<grupa/>");
        DOMElement *grupa = dok->getDocumentElement();
        OstatniaDataUrodzenia() = QDate(2000, 1, 1);
        int krok = 0;
        QList<QDate> daty;
        std::function<void(QWidget *)> wypelnij = [&](QWidget *okno) {
            auto *d = static_cast<TDaneUcznia *>(okno);
            auto *data = okno->findChild<TPoleDaty *>("data_ur");
            daty.append(data->Data());
            QVERIFY(data->Pusta());
            QVERIFY(d->PrzyciskKolejny()->isVisible());
            QVERIFY(d->StronaWidoczna(d->Kontrolka(ZnDataWpisu)->parentWidget()));
            QVERIFY(!d->StronaWidoczna(d->Kontrolka(ZnPraktykiFirma)->parentWidget()));
            if (krok == 3) {
                QTest::mouseClick(d->PrzyciskAnuluj(), Qt::LeftButton);
                return;
            }
            Wpisz(okno, "imie", QStringLiteral("ola"));
            Wpisz(okno, "nazwisko", QStringLiteral("nowak%1").arg(krok));
            okno->findChild<QComboBox *>("plec")->setCurrentIndex(0);
            Wpisz(okno, "miejsce_ur_msc", QStringLiteral("toruniu"));
            Wpisz(okno, "miejsce_ur", QStringLiteral("torun"));
            Wpisz(okno, "miejscowosc", QStringLiteral("sopot"));
            Wpisz(okno, "nr_dzien", QString::number(krok + 1));
            data->UstawDate(QDate(2001, 3, 10 + krok));
            if (krok == 0) {
                // A wrong PESEL keeps the dialog open on its tab.
                Wpisz(okno, "pesel", QStringLiteral("44051401358"));
                QTest::mouseClick(d->PrzyciskKolejny(), Qt::LeftButton);
                QVERIFY(okno->isVisible());
                QCOMPARE(okienka.okienka.size(), 1);
                QCOMPARE(okienka.okienka[0].tekst, QStringLiteral("Nieprawidłowy numer PESEL."));
                QVERIFY(!okienka.okienka[0].maTytul);
                QCOMPARE(d->Zakladki()->currentWidget(), d->StronaZnacznika(ZnPesel));
                // A valid PESEL of a boy born in 1944: a warning naming both,
                // No stays in the dialog on the PESEL, Yes (below) goes on.
                static_cast<QLineEdit *>(d->Kontrolka(ZnPesel))->setText(QStringLiteral("44051401359"));
                okienka.odpowiedz = IDNO;
                QTest::mouseClick(d->PrzyciskKolejny(), Qt::LeftButton);
                QVERIFY(okno->isVisible());
                QCOMPARE(okienka.okienka.size(), 2);
                QVERIFY(okienka.okienka[1].tekst.contains(
                    QStringLiteral("datę urodzenia 1944-05-14 (wpisano 2001-03-10) i na płeć męską (wybrano "
                                   "żeńską)")));
                QCOMPARE(okienka.okienka[1].flagi, unsigned(MB_YESNO | MB_ICONWARNING));
                QCOMPARE(QApplication::focusWidget(), d->Kontrolka(ZnPesel));
                okienka.odpowiedz = IDYES;
            }
            if (krok == 1) {
                // A date typed only in part is no date.
                data->Edycja()->setFocus();
                data->Edycja()->selectAll();
                QTest::keyClicks(data->Edycja(), QStringLiteral("2001023"));
                QVERIFY(data->Bledna());
                QTest::mouseClick(d->PrzyciskKolejny(), Qt::LeftButton);
                QVERIFY(okno->isVisible());
                QCOMPARE(okienka.okienka.last().tytul, QStringLiteral("Nieprawidłowa data"));
                data->UstawDate(QDate(2001, 3, 11));
            }
            ++krok;
            PrzyNastepnymOknie(wypelnij);
            QTest::mouseClick(d->PrzyciskKolejny(), Qt::LeftButton);
        };
        PrzyNastepnymOknie(wypelnij);
        QList<DOMElement *> dodani;
        const int n = DodajUczniow(nullptr, grupa, [&](DOMElement *u) { dodani.append(u); });
        QCOMPARE(n, 3);
        QCOMPARE(LiczbaUczniow(grupa), 3);
        QCOMPARE(dodani, Uczniowie(grupa));
        QCOMPARE(daty, QList<QDate>(4));
        QCOMPARE(okienka.okienka.size(), 4); // two PESEL boxes, the warning twice, the wrong date
        QCOMPARE(OstatniaDataUrodzenia(), QDate(2001, 3, 12));
        DOMElement *pierwszy = Uczen(grupa, 0);
        QCOMPARE(TekstAtrybutu(pierwszy, "imie"), QStringLiteral("Ola"));
        QCOMPARE(TekstAtrybutu(pierwszy, "nazwisko"), QStringLiteral("Nowak0"));
        QCOMPARE(TekstAtrybutu(pierwszy, "miejscowosc"), QStringLiteral("Sopot"));
        QCOMPARE(TekstAtrybutu(pierwszy, "obywatel"), QStringLiteral("-1"));
        QCOMPARE(TekstAtrybutu(pierwszy, "pesel"), QStringLiteral("44051401359"));
        QCOMPARE(TekstAtrybutu(pierwszy, "data_ur"), QStringLiteral("2001-03-10"));
        QCOMPARE(TekstAtrybutu(pierwszy, "zrodlo_danych"), QStringLiteral("od osoby, której dane dotyczą"));
        QCOMPARE(TekstAtrybutu(pierwszy, "id_wpisujacego"), WindowsUserName());
        QVERIFY(!TekstAtrybutu(pierwszy, "data_wpisu").isEmpty());
        QVERIFY(WczytajMiejsca(SekcjaMiejscZam).contains("Sopot"));
    }

    // Opening on a field of the form focuses its control, on its tab.
    void fokusPola_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<int>("numerNaSwiadectwie");
        QTest::addColumn<QString>("kontrolka");
        QTest::newRow("urodzon") << "urodzon" << 1 << "plec";
        QTest::newRow("numer ewidencyjny") << "numer" << 1 << "nr_ewid";
        QTest::newRow("pesel") << "pesel" << 1 << "pesel";
    }
    void fokusPola()
    {
        QFETCH(QString, pole);
        QFETCH(int, numerNaSwiadectwie);
        QFETCH(QString, kontrolka);
        NumerNaSwiadectwie = numerNaSwiadectwie;
        auto dok = Parsuj(Klasa);
        DOMElement *uczen = Uczen(dok->getDocumentElement(), 0);
        TDaneUcznia okno;
        okno.Przygotuj(uczen, pole, false, Uczniowie(dok->getDocumentElement()));
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QWidget *w = okno.findChild<QWidget *>(kontrolka);
        QCOMPARE(okno.focusWidget(), w);
        const int znacznik = ZnacznikAtrybutu(kontrolka);
        if (QWidget *strona = okno.StronaZnacznika(znacznik))
            QCOMPARE(okno.Zakladki()->currentWidget(), strona);
        QVERIFY(!okno.PrzyciskKolejny()->isVisible());
        // Editing: the data-protection tab only when one of its fields is filled.
        QVERIFY(!okno.StronaWidoczna(okno.StronaZnacznika(ZnDataWpisu)));
    }

    // Editing keeps the hidden values; the name edits are capitalised on the
    // first exit only; the letter panel inserts at the caret.
    void edycjaIPanelLiter()
    {
        TRejestrOkienek okienka;
        auto dok = Parsuj(Klasa);
        DOMElement *grupa = dok->getDocumentElement();
        DOMElement *uczen = Uczen(grupa, 0);
        UstawAtrybut(uczen, "miejsce_ur_msc", "Gdańsku");
        UstawAtrybut(uczen, "miejsce_ur", "Gdańsk");
        PrzyNastepnymOknie([&](QWidget *okno) {
            auto *d = static_cast<TDaneUcznia *>(okno);
            auto *imie2 = okno->findChild<QLineEdit *>("imie2");
            auto *ulica = okno->findChild<QLineEdit *>("ulica");
            imie2->setFocus();
            QTest::keyClicks(imie2, "maria");
            ulica->setFocus(); // first exit: "Maria"
            QCOMPARE(imie2->text(), QStringLiteral("Maria"));
            imie2->setText("maria");
            imie2->setFocus();
            ulica->setFocus(); // later exits leave it
            QCOMPARE(imie2->text(), QStringLiteral("maria"));

            // Nothing to type into: the panel is refused.
            okno->findChild<QComboBox *>("plec")->setFocus();
            QTest::mouseClick(d->PrzyciskKlawiaturka(), Qt::LeftButton);
            QCOMPARE(okienka.okienka.size(), 1);
            QCOMPARE(okienka.okienka[0].tekst, KomunikatBrakPolaEdycji);
            QVERIFY(!d->PanelLiter()->isVisible());

            imie2->setFocus();
            imie2->setCursorPosition(2);
            QTest::mouseClick(d->PrzyciskKlawiaturka(), Qt::LeftButton);
            QVERIFY(d->PanelLiter()->isVisible());
            const auto pozycje = d->PanelLiter()->findItems(QStringLiteral("ö"), Qt::MatchExactly);
            QCOMPARE(pozycje.size(), 1);
            QTest::mouseClick(d->PanelLiter()->viewport(), Qt::LeftButton, {},
                              d->PanelLiter()->visualItemRect(pozycje[0]).center());
            QVERIFY(!d->PanelLiter()->isVisible());
            QCOMPARE(imie2->text(), QStringLiteral("maöria"));
            QCOMPARE(okno->focusWidget(), imie2);
            QCOMPARE(imie2->cursorPosition(), 3);
            QTest::mouseClick(d->PrzyciskOk(), Qt::LeftButton);
        });
        QCOMPARE(EdytujDaneUcznia(nullptr, uczen, QString(), false, Uczniowie(grupa)),
                 TWynikDanychUcznia::Zatwierdzono);
        QCOMPARE(TekstAtrybutu(uczen, "imie2"), QStringLiteral("maöria"));
        QCOMPARE(TekstAtrybutu(uczen, "praktyki_firma"), QStringLiteral("Stolarnia"));
        QCOMPARE(TekstAtrybutu(uczen, "przychodnia"), QStringLiteral("PPP 2"));
        QCOMPARE(TekstAtrybutu(uczen, "nr_dzien"), QStringLiteral("1"));
        QCOMPARE(LiteryObce().size(), 62);
    }

    // Esc closes only the innermost thing: the letter panel first; then the
    // dialog, which asks before dropping what was typed ("Nie" stays, "Tak"
    // drops it); an untouched dialog closes at once.
    void escIPorzucenie()
    {
        TRejestrOkienek okienka;
        auto dok = Parsuj(Klasa);
        DOMElement *grupa = dok->getDocumentElement();
        DOMElement *uczen = Uczen(grupa, 0);
        const QString przed = TekstAtrybutu(uczen, "imie2");
        PrzyNastepnymOknie([&](QWidget *okno) {
            auto *d = static_cast<TDaneUcznia *>(okno);
            auto *imie2 = okno->findChild<QLineEdit *>("imie2");
            imie2->setFocus();
            QTest::keyClicks(imie2, "x");
            QTest::mouseClick(d->PrzyciskKlawiaturka(), Qt::LeftButton);
            QVERIFY(d->PanelLiter()->isVisible());
            QTest::keyClick(d->PanelLiter(), Qt::Key_Escape);
            QVERIFY(!d->PanelLiter()->isVisible());
            QVERIFY(okno->isVisible());
            QCOMPARE(okno->focusWidget(), imie2);
            okienka.odpowiedz = IDNO;
            QTest::keyClick(imie2, Qt::Key_Escape);
            QVERIFY(okno->isVisible());
            QCOMPARE(okienka.okienka.size(), 1);
            QCOMPARE(okienka.okienka[0].tekst,
                     QStringLiteral("Wprowadzone zmiany nie zostaną zapisane.\r\nCzy zamknąć okno?"));
            okienka.odpowiedz = IDYES;
            QTest::keyClick(imie2, Qt::Key_Escape);
        });
        QCOMPARE(EdytujDaneUcznia(nullptr, uczen, QString(), false, Uczniowie(grupa)),
                 TWynikDanychUcznia::Anulowano);
        QCOMPARE(TekstAtrybutu(uczen, "imie2"), przed);
        QCOMPARE(okienka.okienka.size(), 2);

        PrzyNastepnymOknie([](QWidget *okno) { QTest::keyClick(okno, Qt::Key_Escape); });
        QCOMPARE(EdytujDaneUcznia(nullptr, uczen, QString(), false, Uczniowie(grupa)),
                 TWynikDanychUcznia::Anulowano);
        QCOMPARE(okienka.okienka.size(), 2);
    }

    // Every datum is called in the dialog as everywhere else (the reports,
    // the lists, the comparison of students on import).
    void etykiety()
    {
        TDaneUcznia d;
        for (const QLabel *etykieta : d.findChildren<QLabel *>()) {
            const QWidget *kontrolka = etykieta->buddy();
            if (!kontrolka)
                continue;
            const QString atrybut = kontrolka->objectName();
            if (atrybut == u"adnotacja" || atrybut.startsWith(u"praktyki_"))
                continue;
            QString tekst = etykieta->text();
            tekst.remove(u'&');
            if (tekst.endsWith(u':'))
                tekst.chop(1);
            QCOMPARE(tekst, EtykietaDanej(atrybut));
        }
    }
};

QTEST_MAIN(TestDaneUcznia)
#include "test_dane_ucznia.moc"
