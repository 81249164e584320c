// The dialog "Drukuj dane uczniów": when its buttons and the field choice
// may be used, the CSV export with its messages (success, a name outside
// Windows-1250, a failed write), a missing report project; and the personal
// data command without a selected student.

#include "../dialogs/modalne.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "okno_testowe.h"
#include "reports/drukuj_dane_uczniow.h"
#include "srodowisko_testowe.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using xercesc::DOMElement;

namespace
{

// File order: Wiśniewska, Adamski, Шевченко; the list shows Adamski first.
const char *const Klasa = R"(<grupa>
  <nazwa>Klasa 5a</nazwa>
  <uczen imie="Anna" nazwisko="Wiśniewska" data_ur="2002-05-09" pesel="02250924886"/>
  <uczen imie="Jan" nazwisko="Adamski" data_ur="2002-01-30" pesel="02213021173"/>
  <uczen imie="Olha" nazwisko="Шевченко" data_ur="2002-06-16"/>
</grupa>)";

QByteArray Zawartosc(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDrukujDaneUczniow : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    xml::Dokument m_klasa;
    QString m_plik; // what the save dialog answers

    const DOMElement *Grupa() const { return m_klasa->getDocumentElement(); }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        UstawPolskieUstawieniaRegionalne();
        m_klasa = std::move(xml::ParsujBajty(QByteArray(Klasa)).dokument);
        UstawDialogPliku([this](QWidget *, const TZapytanieOPlik &z) {
            return z.Zapis && z.Rozszerzenie == QLatin1String("csv") ? m_plik : QString();
        });
    }

    // The export writes the first name alone.
    void init()
    {
        PrzywrocDomyslne();
        DrugieImie = false;
    }

    void przyciskiIWyborPol()
    {
        TRejestrOkienek okienka;
        TDrukujDaneUcz d(nullptr, Grupa());
        QVERIFY(okienka.okienka.isEmpty());
        QCOMPARE(d.LblEdTytul()->text(), QStringLiteral("Lista uczniów"));
        d.show();
        QVERIFY(d.PrzyciskDrukuj()->isVisible());
        QVERIFY(!d.PrzyciskOk()->isVisible());
        QVERIFY(!d.PrzyciskDrukuj()->isEnabled());
        QVERIFY(!d.PrzyciskEksportuj()->isEnabled());
        d.Lista()->item(1)->setCheckState(Qt::Checked);
        QVERIFY(d.PrzyciskDrukuj()->isEnabled());
        QVERIFY(d.PrzyciskEksportuj()->isEnabled());
        d.PrzyciskOdznacz()->click();
        QVERIFY(!d.PrzyciskDrukuj()->isEnabled());
        QVERIFY(!d.PrzyciskEksportuj()->isEnabled());

        // The field choice: 13 fields, the first two ticked for good; usable
        // only for the last list.
        QListWidget *pola = d.CLBWyborPol();
        QCOMPARE(pola->count(), LiczbaPolListy);
        for (int i = 0; i < pola->count(); ++i) {
            QCOMPARE(pola->item(i)->checkState(), i < 2 ? Qt::Checked : Qt::Unchecked);
            QCOMPARE(bool(pola->item(i)->flags() & Qt::ItemIsUserCheckable), i >= 2);
        }
        QComboBox *rodzaj = d.RodzDok();
        QVERIFY(rodzaj->count() >= 2);
        QCOMPARE(rodzaj->currentIndex(), 0);
        QVERIFY(!pola->isEnabled());
        QVERIFY(!rodzaj->toolTip().isEmpty());
        rodzaj->setCurrentIndex(rodzaj->count() - 1);
        QCOMPARE(rodzaj->currentText(), RaportZWyboremPol);
        QVERIFY(pola->isEnabled());
        rodzaj->setCurrentIndex(0);
        QVERIFY(!pola->isEnabled());
    }

    // The ticked students in the list's order with the chosen fields, then
    // the message of success.
    // The date as the lists write it, the PESEL kept as text by spreadsheets;
    // the name typed without an extension gets the CSV type's.
    void eksport()
    {
        TRejestrOkienek okienka;
        m_plik = m_srodowisko.sciezka(QStringLiteral("eksport"));
        TDrukujDaneUcz d(nullptr, Grupa());
        d.Zaznacz(0, true);
        d.Zaznacz(1, true);
        d.CLBWyborPol()->item(PolePesel)->setCheckState(Qt::Checked);
        QVERIFY(d.Eksportuj());
        QCOMPARE(Zawartosc(m_plik + QStringLiteral(".csv")),
                 QByteArray("\"Nazwisko\";\"Imi\xea\";\"Data urodzenia\";\"PESEL\"\r\n"
                            "\"Adamski\";\"Jan\";\"30.01.2002\";\"=\"\"02213021173\"\"\"\r\n"
                            "\"Wi\x9cniewska\";\"Anna\";\"09.05.2002\";\"=\"\"02250924886\"\"\"\r\n"));
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst, KomunikatWyeksportowano);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Informacja"));
    }

    // A student whose name Windows-1250 cannot hold is named before writing;
    // "Nie" writes nothing, "Tak" writes the file with "?".
    void eksportPozaKodowaniem()
    {
        m_plik = m_srodowisko.sciezka(QStringLiteral("cyrylica.csv"));
        TDrukujDaneUcz d(nullptr, Grupa());
        d.ZaznaczWszystkich();
        {
            TRejestrOkienek okienka;
            okienka.odpowiedz = IDNO;
            QVERIFY(!d.Eksportuj());
            QCOMPARE(okienka.okienka.size(), 1);
            QVERIFY(okienka.okienka[0].tekst.contains(QStringLiteral("Шевченко Olha")));
            QVERIFY(!okienka.okienka[0].tekst.contains(QStringLiteral("Adamski")));
            QCOMPARE(okienka.okienka[0].flagi & MB_TYPEMASK, unsigned(MB_YESNO));
            QVERIFY(!QFile::exists(m_plik));
        }
        TRejestrOkienek okienka;
        okienka.odpowiedz = IDYES;
        QVERIFY(d.Eksportuj());
        QVERIFY(Zawartosc(m_plik).contains("\"????????\";\"Olha\""));
    }

    void eksportNieudany()
    {
        TRejestrOkienek okienka;
        m_plik = m_srodowisko.sciezka(QStringLiteral("nie/ma/takiego/folderu.csv"));
        TDrukujDaneUcz d(nullptr, Grupa());
        d.Zaznacz(1, true);
        QVERIFY(!d.Eksportuj());
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Błąd zapisu pliku"));
        QVERIFY(!QFile::exists(m_plik));
    }

    // Without the program's report projects the dialog still opens, says why
    // once, offers no list and cannot print; the export still works.
    void brakProjektow()
    {
        const QByteArray program = qgetenv("TESSORA_PROGRAM_DIR");
        qputenv("TESSORA_PROGRAM_DIR", m_srodowisko.sciezka(QStringLiteral("pusty")).toUtf8());
        TRejestrOkienek okienka;
        TDrukujDaneUcz d(nullptr, Grupa());
        qputenv("TESSORA_PROGRAM_DIR", program);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, NaglowekBrakuProjektu);
        QCOMPARE(d.RodzDok()->count(), 0);
        d.Zaznacz(1, true);
        QVERIFY(!d.PrzyciskDrukuj()->isEnabled());
        QVERIFY(d.PrzyciskEksportuj()->isEnabled());
    }

    void daneOsoboweBezUcznia()
    {
        TRejestrOkienek okienka;
        TGrupa g;
        g.NowaGrupa();
        TOknoTestowe okno(g, -1);
        TRaportDanychOsobowych raport;
        DrukujRaportDanychOsobowych(okno, raport);
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tekst, QStringLiteral("Należy zaznaczyć ucznia."));
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Nie można drukować"));
        QCOMPARE(okienka.okienka[0].flagi & MB_ICONMASK, unsigned(MB_ICONWARNING));
        QVERIFY(!raport.Otwarty());
    }
};

QTEST_MAIN(TestDrukujDaneUczniow)
#include "test_drukuj_dane_uczniow.moc"
