// Joining students from another class file (of either format): the file
// dialog, the picker, what is copied, the messages and the window marked
// changed only after a join.

#include "common/nazwy_plikow.h"
#include "dialogs/dolacz_uczniow.h"
#include "dialogs/dolacz_uczniow_reguly.h"
#include "dialogs/obecni_uczniowie.h"
#include "dialogs/wybierz_uczniow.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/zmiana_elementow.h"
#include "modalne.h"
#include "okno_testowe.h"
#include "srodowisko_testowe.h"
#include "stary_plik.h"
#include "widgets/dialog_pliku.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace xercesc;

namespace
{

// Another class file of the current format: a student with text formats, a
// distinction and an attribute this program does not know.
const char *const InnaGrupa = R"(<grupa>
  <uczen imie="Ola" nazwisko="Nowak" plec="K" pesel="98010112345" wlasne="zostaje">
    <wypdok nazwa="koniec roku" klasa="Klasa IV" wyroznienie="1">
      <wyppola nazwa="matematyka">celujący</wyppola>
      <wyppola nazwa="szczeg_osiag">konkurs
olimpiada</wyppola>
      <grupapol><pole lp="1"/></grupapol>
    </wypdok>
    <format nazwa="nazwisko" rozmiar="14"/>
  </uczen>
  <uczen imie="Jan" nazwisko="Kowal"/>
</grupa>)";

QStringList Nazwiska(const DOMElement *grupa)
{
    QStringList n;
    for (const DOMElement *u : Uczniowie(grupa))
        n << TekstAtrybutu(u, "nazwisko");
    return n;
}

} // namespace

class TestDolaczUczniow : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    QString m_odpowiedz; // the file the file dialog answers with
    QList<TZapytanieOPlik> m_zapytania;
    QString m_stara;
    QString m_inna;

    // An open group with one student of its own.
    static void Otworz(TGrupa &g)
    {
        g.NowaGrupa();
        UstawAtrybut(DodajUcznia(g.Korzen()), "nazwisko", QStringLiteral("Własny"));
    }

private slots:
    void initTestCase()
    {
        InicjujHelper();
        UstawDialogPliku([this](QWidget *, const TZapytanieOPlik &z) {
            m_zapytania << z;
            return m_odpowiedz;
        });
        m_stara = m_srodowisko.sciezka(QStringLiteral("5b_stara.gpa"));
        QVERIFY(KlasaPiataStara().Zapisz(m_stara));
        m_inna = m_srodowisko.sciezka(QStringLiteral("inna.gpa"));
        QFile plik(m_inna);
        QVERIFY(plik.open(QIODevice::WriteOnly) && plik.write(InnaGrupa) > 0);
    }
    void init() { m_zapytania.clear(); }

    // Two of the five students of an older file, ticked in reverse order,
    // come in the order of that file with both their documents.
    void dwochZPieciu()
    {
        TRejestrOkienek okienka;
        TGrupa g;
        Otworz(g);
        m_odpowiedz = m_stara;
        PrzyNastepnymOknie([](QWidget *okno) {
            auto *d = static_cast<TWybierzUczniow *>(okno);
            QCOMPARE(d->Lista()->count(), 5);
            d->Zaznacz(4, true);
            d->Zaznacz(1, true);
            QTest::mouseClick(d->PrzyciskOk(), Qt::LeftButton);
        });
        TZmianaElementow zmiana(g.Korzen());
        const QString katalog = KatalogDialogu();
        QVERIFY(DolaczZInnejGrupy(nullptr, g.Korzen(), QString(), zmiana));
        QCOMPARE(m_zapytania.size(), 1);
        QVERIFY(!m_zapytania[0].Zapis);
        QCOMPARE(m_zapytania[0].Tytul, QStringLiteral("Wybierz plik grupy"));
        QCOMPARE(m_zapytania[0].Katalog, katalog);
        QVERIFY(m_zapytania[0].Filtr.contains(QStringLiteral("*.gpa")));
        QCOMPARE(Nazwiska(g.Korzen()), (QStringList{"Własny", "Bąk", "Ernst"}));
        const DOMElement *bak = Uczen(g.Korzen(), 1);
        QCOMPARE(TekstAtrybutu(bak, "data_ur"), QStringLiteral("1998-04-11"));
        const QList<DOMElement *> dokumenty = DokumentyWypelnione(bak);
        QCOMPARE(dokumenty.size(), 2);
        QCOMPARE(PobierzWartosc(dokumenty[0], "matematyka"), QStringLiteral("bardzo dobry"));
        QCOMPARE(PobierzWartosc(dokumenty[1], "język_1_ocena"), QStringLiteral("dobry"));
        QCOMPARE(okienka.okienka.size(), 1);
        QCOMPARE(okienka.okienka[0].tytul, QStringLiteral("Informacja"));
        QCOMPARE(okienka.okienka[0].tekst, QStringLiteral("Zaimportowano dane 2 uczniów."));
    }

    // What else can happen: the file dialog or the picker cancelled, a file
    // without students, a file that opens as neither format, one student.
    void przebiegi_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<bool>("wybor");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("anulowany wybór pliku") << QString() << false << 0 << QString() << QString();
        QTest::newRow("grupa bez uczniów") << "pusta" << false << 0 << "Informacja"
                                           << "Grupa nie zawiera danych uczniów.";
        const QString uszkodzony = SrodowiskoTestowe::plikTestowy(QStringLiteral("grupa/uszkodzony.gpa"));
        QTest::newRow("plik uszkodzony")
            << uszkodzony << false << 0 << "Błąd otwarcia pliku" << KomunikatPlikuUszkodzonego(uszkodzony);
        QTest::newRow("anulowany wybór uczniów") << "inna" << false << 0 << QString() << QString();
        QTest::newRow("jeden uczeń") << "inna" << true << 1 << "Informacja"
                                     << "Zaimportowano dane jednego ucznia.";
    }
    void przebiegi()
    {
        QFETCH(QString, plik);
        QFETCH(bool, wybor);
        QFETCH(int, liczba);
        QFETCH(QString, tytul);
        QFETCH(QString, tekst);
        if (plik == u"pusta") {
            plik = m_srodowisko.sciezka(QStringLiteral("pusta.gpa"));
            TGrupa pusta;
            pusta.NowaGrupa();
            QVERIFY(pusta.ZapiszGrupe(plik));
        } else if (plik == u"inna") {
            plik = m_inna;
            PrzyNastepnymOknie([wybor](QWidget *okno) {
                auto *d = static_cast<TWybierzUczniow *>(okno);
                if (!wybor) {
                    d->reject();
                    return;
                }
                d->Zaznacz(0, true);
                QTest::mouseClick(d->PrzyciskOk(), Qt::LeftButton);
            });
        }
        m_odpowiedz = plik;
        TRejestrOkienek okienka;
        TGrupa grupa;
        Otworz(grupa);
        TOknoTestowe okno(grupa);
        DolaczZInnejGrupy(okno);
        QCOMPARE(LiczbaUczniow(grupa.Korzen()), 1 + liczba);
        QCOMPARE(okno.zmiany, liczba > 0 ? 1 : 0);
        QCOMPARE(okno.odswiezenia, liczba > 0 ? QList<int>{0} : QList<int>{});
        QCOMPARE(okienka.okienka.size(), tekst.isEmpty() ? 0 : 1);
        if (!tekst.isEmpty()) {
            QCOMPARE(okienka.okienka[0].tytul, tytul);
            QCOMPARE(okienka.okienka[0].tekst, tekst);
        }
    }

    // The open class's own file is refused under any name; a copy of the
    // class brings students the class already has: they are listed, and
    // "Anuluj" there adds nobody, skipping them all adds nobody either.
    void sameSiebie()
    {
        const QString wlasny = m_srodowisko.sciezka(QStringLiteral("wlasny.gpa"));
        const QString dowiazanie = m_srodowisko.sciezka(QStringLiteral("dowiazanie.gpa"));
        const QString kopia = m_srodowisko.sciezka(QStringLiteral("kopia.gpa"));
        QFile::remove(wlasny);
        QFile::remove(dowiazanie);
        QFile::remove(kopia);
        QVERIFY(QFile::copy(m_inna, wlasny));
        QVERIFY(QFile::link(wlasny, dowiazanie));
        QVERIFY(QFile::copy(m_inna, kopia));
        for (const QString &plik : {wlasny, dowiazanie}) {
            TRejestrOkienek okienka;
            TGrupa g;
            QVERIFY(g.WczytajGrupe(wlasny));
            TOknoTestowe okno(g);
            m_odpowiedz = plik;
            DolaczZInnejGrupy(okno);
            QCOMPARE(LiczbaUczniow(g.Korzen()), 2);
            QCOMPARE(okienka.okienka.size(), 1);
            QVERIFY(okienka.okienka[0].tekst.contains(QStringLiteral("nie można dołączyć do niej samej")));
            QCOMPARE(okno.zmiany, 0);
        }
        for (const bool anuluj : {true, false}) {
            TRejestrOkienek okienka;
            TGrupa g;
            QVERIFY(g.WczytajGrupe(wlasny));
            TOknoTestowe okno(g);
            m_odpowiedz = kopia;
            QStringList obecni;
            PrzyNastepnymOknie([&obecni, anuluj](QWidget *w) {
                auto *d = static_cast<TWybierzUczniow *>(w);
                d->ZaznaczWszystkich();
                PrzyNastepnymOknie([&obecni, anuluj](QWidget *w) {
                    auto *o = qobject_cast<TObecniUczniowie *>(w);
                    QVERIFY(o);
                    for (int i = 0; i < o->Lista()->rowCount(); ++i)
                        obecni << o->Lista()->item(i, 2)->text();
                    if (anuluj)
                        o->reject();
                    else
                        o->Ok()->click();
                });
                QTest::mouseClick(d->PrzyciskOk(), Qt::LeftButton);
            });
            DolaczZInnejGrupy(okno);
            QCOMPARE(obecni, (QStringList{OpisZgodnosci(TZgodnoscUcznia::Pesel),
                                          OpisZgodnosci(TZgodnoscUcznia::Nazwisko)}));
            QCOMPARE(LiczbaUczniow(g.Korzen()), 2);
            QCOMPARE(okno.zmiany, 0);
            QCOMPARE(okienka.okienka.size(), anuluj ? 0 : 1);
            if (!anuluj)
                QCOMPARE(okienka.okienka[0].tekst, KomunikatDolaczenia({0, 0, 2}));
        }
    }

    // A copy holds the student's attributes and documents with their values,
    // not its text formats nor other content of the documents; the other
    // group is left as it was.
    void kopiaUcznia()
    {
        auto zrodlo = xml::ParsujBajty(QByteArray(InnaGrupa)).dokument;
        QVERIFY(zrodlo);
        UsunBialeZnakiMiedzyElementami(zrodlo->getDocumentElement());
        TGrupa g;
        Otworz(g);
        const QList<DOMElement *> kopie = KopieUczniow(g.Korzen(), zrodlo->getDocumentElement(), {0});
        QCOMPARE(kopie.size(), 1);
        const DOMElement *u = kopie[0];
        QVERIFY(!u->getParentNode());
        QCOMPARE(u->getOwnerDocument(), g.Korzen()->getOwnerDocument());
        for (const char *a : {"imie", "nazwisko", "plec", "pesel", "wlasne"})
            QCOMPARE(TekstAtrybutu(u, a), TekstAtrybutu(Uczen(zrodlo->getDocumentElement(), 0), a));
        QVERIFY(FormatyTekstu(u).isEmpty());
        const DOMElement *dok = ZnajdzWypdok(u, RodzajKoniecRoku, "Klasa IV");
        QVERIFY(dok);
        QCOMPARE(TekstAtrybutu(dok, "wyroznienie"), QStringLiteral("1"));
        QCOMPARE(PobierzWartosc(dok, "matematyka"), QStringLiteral("celujący"));
        QCOMPARE(PobierzWartosc(dok, "szczeg_osiag"), QStringLiteral("konkurs\nolimpiada"));
        QVERIFY(!xml::PierwszeDziecko(dok, "grupapol"));
        QCOMPARE(FormatyTekstu(Uczen(zrodlo->getDocumentElement(), 0)).size(), 1);
        QCOMPARE(LiczbaUczniow(zrodlo->getDocumentElement()), 2);
    }
};

QTEST_MAIN(TestDolaczUczniow)
#include "test_dolacz_uczniow.moc"
