// The import window: the proposal shown in the mapping page, a mapping that
// cannot be used held back with the reason, the preview with changes and
// problems marked and rows to untick, and applying it as one step of the
// provider's history with the class file marked changed.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "import_ocen/import_ocen_okno.h"
#include "klasa_importu.h"
#include "okno_testowe.h"
#include "srodowisko_testowe.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

class TOknoZDostawca : public TOknoTestowe
{
public:
    using TOknoTestowe::TOknoTestowe;
    TWartoscPolaDoku *Dostawca() const override { return &dostawca; }
    mutable TWartoscPolaDoku dostawca;
};

class TestOknoImportuOcen : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;

private slots:
    void initTestCase()
    {
        InicjujHelper();
        PrzywrocDomyslne();
        UstawObslugeOkienek([](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
    }

    void mapowanieIPodglad()
    {
        TKlasaImportu k;
        TOknoZDostawca okno(k.grupa);
        const QString plik = ZapiszEksport(m_srodowisko.katalog(), QStringLiteral("xlsx"), EksportKlasy());
        QList<TArkusz> arkusze;
        QString blad;
        QVERIFY(CzytajPlikSkoroszytu(plik, arkusze, blad));
        const std::optional<int> zestaw = ZestawDlaGrupy(k.grupa.Korzen(), blad);
        QVERIFY(zestaw);
        TOknoImportuOcen dialog(okno.Okno(), plik, arkusze, k.grupa.Korzen(), *zestaw, 0, TDokumentImportu::KoniecRoku);

        QCOMPARE(dialog.TabelaKolumn()->rowCount(), 12);
        QCOMPARE(dialog.RoleKolumny(4)->currentText(), QStringLiteral("język polski"));
        QCOMPARE(dialog.RoleKolumny(9)->currentText(), QStringLiteral("język angielski"));
        QVERIFY(dialog.PrzyciskDalej()->isEnabled());
        // Another header row: the columns are proposed by its texts.
        dialog.findChild<QSpinBox *>()->setValue(1);
        QCOMPARE(dialog.RoleKolumny(4)->currentText(), QStringLiteral("pomiń"));
        dialog.findChild<QSpinBox *>()->setValue(2);
        QCOMPARE(dialog.RoleKolumny(4)->currentText(), QStringLiteral("język polski"));
        // Without a name column the preview cannot be made.
        dialog.RoleKolumny(1)->setCurrentIndex(0);
        QVERIFY(!dialog.PrzyciskDalej()->isEnabled());
        QVERIFY(dialog.Komunikat()->text().contains(u"Wskaż kolumnę z nazwiskiem"));
        dialog.RoleKolumny(1)->setCurrentIndex(dialog.RoleKolumny(1)->findText(QStringLiteral("nazwisko")));
        QVERIFY(dialog.PrzyciskDalej()->isEnabled());
        // Mathematics taken to a second column: one target, two columns.
        dialog.RoleKolumny(6)->setCurrentIndex(dialog.RoleKolumny(6)->findText(QStringLiteral("matematyka")));
        QVERIFY(!dialog.PrzyciskDalej()->isEnabled());
        dialog.RoleKolumny(6)->setCurrentIndex(dialog.RoleKolumny(6)->findText(QStringLiteral("przyroda")));

        dialog.PrzyciskDalej()->click();
        QTableWidget *t = dialog.TabelaPodgladu();
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("Łęcka Żaneta"));
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("dobry → bardzo dobry"));
        QVERIFY(t->item(0, 2)->background().color() != t->item(0, 0)->background().color());
        QCOMPARE(t->item(4, 0)->flags() & Qt::ItemIsUserCheckable, Qt::NoItemFlags);
        QVERIFY(!t->item(4, 0)->toolTip().isEmpty());
        t->item(1, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(!dialog.Podglad().Wiersze[1].Zaznaczony);
        QVERIFY(dialog.PrzyciskZastosuj()->isEnabled());

        const int zmienione = ZastosujImportOcen(okno, dialog);
        QCOMPARE(zmienione, dialog.Podglad().LiczbaZmian());
        QCOMPARE(okno.zmiany, 1);
        QCOMPARE(k.Ocena(k.jan1, "matematyka"), QString());
        QCOMPARE(k.Ocena(k.jan2, "matematyka"), QStringLiteral("niedostateczny"));
        QCOMPARE(okno.dostawca.Historia().Liczba(), 1);
        okno.dostawca.Cofnij(k.grupa.Korzen());
        QCOMPARE(k.Ocena(k.jan2, "matematyka"), QString());
        QCOMPARE(k.Ocena(k.zaneta, "matematyka"), QStringLiteral("dobry"));
    }
};

QTEST_MAIN(TestOknoImportuOcen)
#include "test_okno_importu_ocen.moc"
