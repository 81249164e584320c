// Grade sheets printed: the filler and the reports offered, the parameters of
// one sheet (columns by suffix, columns left out with and without hatching,
// subject names in upper case except languages, a subject the student lacks,
// the school year, the exam result under its own name, each grade in the row
// of its subject when the columns number the subjects differently), and the
// sheets of the sample class through the installed report project.

#include "../reports/dane_raportow.h"
#include "common/helper.h"
#include "gradesheet/druk_arkusza.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "platform/xml.h"
#include "templates/zestawy_wzorow.h"

#include <QtTest>

using xercesc::DOMElement;

namespace
{

// A four-column sheet reading a few subjects of each kind.
const char ProjektProby[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<projekt_raportow wersja="1">
  <raport nazwa="arkusz_proba" pelna_nazwa="Arkusz próbny" kategoria="Arkusze ocen" znacznik="0">
    <parametr nazwa="rok_szkolny"/>
    <parametr nazwa="klasa"/>
    <parametr nazwa="język_polski"/>
    <parametr nazwa="język_1_ocena"/>
    <parametr nazwa="język_1_adnotacja"/>
    <parametr nazwa="obowiązkowy_1_ocena"/>
    <parametr nazwa="obowiązkowy_2_ocena"/>
    <parametr nazwa="obowiązkowy_3_ocena"/>
    <parametr nazwa="dodatkowy_1_ocena"/>
    <parametr nazwa="SeriaImieNazwisko"/>
    <strona nazwa="Strona" szerokosc="2100" wysokosc="2970">
      <tekst_danych parametr="język_polski_1" x="100" y="100" szerokosc="500" wysokosc="50"/>
    </strona>
  </raport>
  <raport nazwa="inny" pelna_nazwa="Inny" kategoria="Statystyki" znacznik="2">
    <strona nazwa="Strona" szerokosc="2100" wysokosc="2970"/>
  </raport>
</projekt_raportow>)";

// Class IV ending in 2008 with both data sets; a student with half-year
// values and an empty end of year.
struct TGrupaProby {
    xml::Dokument dokument = NowyDokumentGrupy();
    DOMElement *korzen = dokument->getDocumentElement();
    DOMElement *uczen = nullptr;

    TGrupaProby()
    {
        const QString iv = NazwaKlasy(0);
        DOMElement *klasa = DodajKlase(korzen, iv, 2008);
        ZapiszWartosc(DodajWypdok(klasa, RodzajPolrocze, iv), QStringLiteral("klasa"),
                      QStringLiteral("czwarta / semestr pierwszy"));
        DodajWypdok(klasa, RodzajKoniecRoku, iv);
        uczen = DodajUcznia(korzen);
        UstawAtrybut(uczen, QStringLiteral("imie"), QStringLiteral("Anna"));
        UstawAtrybut(uczen, QStringLiteral("nazwisko"), QStringLiteral("Nowak"));
        UstawAtrybut(uczen, QStringLiteral("nr_dzien"), QStringLiteral("7"));
        DOMElement *s = DodajWypdok(uczen, RodzajPolrocze, iv);
        for (auto [pole, wartosc] :
             {std::pair{"język_polski", "dobry"}, std::pair{"obowiązkowy_1", "ćwiczenia"},
              std::pair{"obowiązkowy_1_ocena", "bardzo dobry"}, std::pair{"język_1", "angielski"},
              std::pair{"język_1_ocena", "dobry"}, std::pair{"ao_egzamin", "Sprawdzian: 30 punktów"}})
            ZapiszWartosc(s, QString::fromUtf8(pole), QString::fromUtf8(wartosc));
        DodajWypdok(uczen, RodzajKoniecRoku, iv);
    }
};

// The form has one slot of each numbered kind.
TAnalizaPrzedmiotow JedenSlot()
{
    TAnalizaPrzedmiotow a;
    a.MaksNumer = {1, 1, 1, 0};
    return a;
}

} // namespace

class TestDrukArkusza : public QObject
{
    Q_OBJECT

    std::unique_ptr<SrodowiskoTestowe> m_srodowisko;
    TProjektRaportow m_projekt;

    // The parameters of one sheet of the trial report; columns one and two
    // show class IV's half-year and end of year, column three the half-year
    // again when asked.
    void Wypelnij(const TGrupaProby &g, bool kreskuj, bool trzeciaKolumna = false)
    {
        TUstawieniaArkusza u;
        const QString iv = NazwaKlasy(0);
        u.Kolumny = {{iv, RodzajPolrocze}, {iv, RodzajKoniecRoku}, {}, {}};
        if (trzeciaKolumna)
            u.Kolumny[2] = {iv, RodzajPolrocze};
        u.Kreskuj = kreskuj;
        u.NazwiskaUczniow = true;
        u.Przedmioty = JedenSlot();
        WypelnijParametryArkusza(m_projekt, *m_projekt.Raport(QStringLiteral("arkusz_proba")), g.korzen,
                                 g.uczen, u);
    }

private slots:
    void initTestCase()
    {
        m_srodowisko = std::make_unique<SrodowiskoTestowe>();
        xml::Inicjuj();
        QString blad;
        QVERIFY2(m_projekt.Wczytaj(ProjektProby, QStringLiteral("proba.trp"), m_srodowisko->katalog(), &blad),
                 qPrintable(blad));
    }

    void wartosc_data()
    {
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("parametr");
        QTest::addColumn<bool>("kreskuj");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("wpis") << "dobry"
                              << "matematyka" << true << "dobry";
        QTest::newRow("pusty, kreski") << ""
                                       << "matematyka" << true << KreskiArkusza;
        QTest::newRow("pusty, bez kresek") << ""
                                           << "matematyka" << false << "";
        QTest::newRow("adnotacja języka") << ""
                                          << "język_2_adnotacja" << true << "";
        QTest::newRow("adnotacja języka z wpisem") << "zwolniony"
                                                   << "język_2_adnotacja" << true << "zwolniony";
        QTest::newRow("adnotacja innego przedmiotu") << ""
                                                     << "religia_adnotacja" << true << KreskiArkusza;
    }

    void wartosc()
    {
        QFETCH(QString, wartosc);
        QFETCH(QString, parametr);
        QFETCH(bool, kreskuj);
        QFETCH(QString, wynik);
        QCOMPARE(WartoscArkusza(wartosc, parametr, WypelnienieArkusza(kreskuj)), wynik);
    }

    // The reports of the set's category; the tag gives the columns.
    void raporty()
    {
        QVERIFY(KategoriaArkuszaPasuje(QStringLiteral("arkusze OCEN"), QStringLiteral("Inne;Arkusze ocen")));
        QVERIFY(!KategoriaArkuszaPasuje(QString(), QStringLiteral("Arkusze ocen")));
        const QList<TRaport *> raporty = RaportyArkuszy(m_projekt, QStringLiteral("Arkusze ocen"));
        QCOMPARE(raporty.size(), 1);
        QCOMPARE(LiczbaKolumnArkusza(*raporty.first()), 4);
        QCOMPARE(LiczbaKolumnArkusza(*m_projekt.Raport(QStringLiteral("inny"))), 2);
        const TOpcjeRaportuArkusza o = OpcjeRaportuArkusza(*raporty.first());
        QVERIFY(o.NazwiskaUczniow && !o.NumerStrony && !o.NumerStrony2);
    }

    void parametry_data()
    {
        QTest::addColumn<bool>("kreskuj");
        QTest::addColumn<QString>("parametr");
        QTest::addColumn<QString>("wartosc"); // null: not set
        const QString k = KreskiArkusza;
        const QString nic = QStringLiteral("");
        const QString nieUstawiony;

        for (bool kreskuj : {true, false}) {
            const char *opis = kreskuj ? "kreski" : "bez kresek";
            const QString w = kreskuj ? k : nic;
            auto wiersz = [&](const char *co, const char *parametr, const QString &wartosc) {
                QTest::addRow("%s: %s", opis, co) << kreskuj << QString::fromUtf8(parametr) << wartosc;
            };
            wiersz("ocena w kolumnie", "język_polski_1", QStringLiteral("dobry"));
            wiersz("brak oceny", "język_polski_2", w);
            wiersz("nazwa przedmiotu wielką literą", "obowiązkowy_1", QStringLiteral("Ćwiczenia"));
            wiersz("język jak wpisany", "język_1", QStringLiteral("angielski"));
            wiersz("przedmiot, którego uczeń nie ma", "dodatkowy_1", w);
            wiersz("nagłówek klasy", "klasa_1", QStringLiteral("czwarta / semestr pierwszy"));
            wiersz("rok szkolny", "rok_szkolny_1", QStringLiteral("2007/2008"));
            wiersz("wynik egzaminu", "wynik_egzaminu_1", QStringLiteral("Sprawdzian: 30 punktów"));
            wiersz("wynik egzaminu pusty", "wynik_egzaminu_2", w);
            wiersz("numer w dzienniku", "nr_dzien_2", QStringLiteral("7"));
            wiersz("nazwisko poza arkuszem", "SeriaImieNazwisko", QStringLiteral("Anna Nowak"));
            // Columns three and four are left out.
            wiersz("kolumna pominięta", "język_polski_3", kreskuj ? k : nieUstawiony);
            wiersz("kolumna pominięta, adnotacja języka", "język_1_adnotacja_4",
                   kreskuj ? nic : nieUstawiony);
            wiersz("kolumna pominięta, numer", "nr_dzien_4", kreskuj ? k : nieUstawiony);
        }
    }

    void parametry()
    {
        QFETCH(bool, kreskuj);
        QFETCH(QString, parametr);
        QFETCH(QString, wartosc);
        TGrupaProby g;
        Wypelnij(g, kreskuj);
        QCOMPARE(m_projekt.ParametrUstawiony(parametr), !wartosc.isNull());
        QCOMPARE(m_projekt.Parametr(parametr), wartosc);
    }

    // Every sheet starts from no parameters: a column the sheet before
    // printed and this one leaves out keeps nothing of it.
    void kolejnyArkusz()
    {
        TGrupaProby g;
        Wypelnij(g, false, true);
        QCOMPARE(m_projekt.Parametr(QStringLiteral("język_polski_3")), QStringLiteral("dobry"));
        Wypelnij(g, false);
        QVERIFY(!m_projekt.ParametrUstawiony(QStringLiteral("język_polski_3")));
    }

    // The half-year document of the last class lacks the subjects that ended
    // earlier, which the end-of-year one lists: each half-year grade goes to
    // the row of its subject, and the row of an ended subject has no
    // half-year grade.
    void wierszePrzedmiotow()
    {
        const QString viii = NazwaKlasy(4);
        xml::Dokument dokument = NowyDokumentGrupy();
        DOMElement *korzen = dokument->getDocumentElement();
        DodajKlase(korzen, viii, 2026);
        DOMElement *uczen = DodajUcznia(korzen);
        auto dokumentUcznia = [&](const QString &rodzaj, std::initializer_list<std::pair<const char *, const char *>> p) {
            DOMElement *d = DodajWypdok(uczen, rodzaj, viii);
            for (auto [pole, wartosc] : p)
                ZapiszWartosc(d, QString::fromUtf8(pole), QString::fromUtf8(wartosc));
        };
        dokumentUcznia(RodzajPolrocze, {{"obowiązkowy_1", "historia"}, {"obowiązkowy_1_ocena", "dobry"},
                                        {"obowiązkowy_2", "fizyka"}, {"obowiązkowy_2_ocena", "dostateczny"}});
        dokumentUcznia(RodzajKoniecRoku, {{"obowiązkowy_1", "muzyka"}, {"obowiązkowy_1_ocena", "celujący"},
                                          {"obowiązkowy_2", "Historia"}, {"obowiązkowy_2_ocena", "bardzo dobry"},
                                          {"obowiązkowy_3", "fizyka"}, {"obowiązkowy_3_ocena", "dobry"}});
        TUstawieniaArkusza u;
        u.Kolumny = {{viii, RodzajPolrocze}, {viii, RodzajKoniecRoku}, {}, {}};
        u.Kreskuj = true;
        TAnalizaPrzedmiotow trzySloty;
        trzySloty.MaksNumer = {1, 3, 1, 0};
        u.Przedmioty = trzySloty;
        WypelnijParametryArkusza(m_projekt, *m_projekt.Raport(QStringLiteral("arkusz_proba")), korzen, uczen, u);
        const QList<std::pair<const char *, QString>> oczekiwane = {
            {"obowiązkowy_1", QStringLiteral("Muzyka")},
            {"obowiązkowy_1_ocena_1", KreskiArkusza},
            {"obowiązkowy_2_ocena_1", QStringLiteral("dobry")},
            {"obowiązkowy_3_ocena_1", QStringLiteral("dostateczny")},
            {"obowiązkowy_1_ocena_2", QStringLiteral("celujący")},
            {"obowiązkowy_2_ocena_2", QStringLiteral("bardzo dobry")},
            {"obowiązkowy_3_ocena_2", QStringLiteral("dobry")},
        };
        for (const auto &[parametr, wartosc] : oczekiwane)
            QCOMPARE(m_projekt.Parametr(QString::fromUtf8(parametr)), wartosc);
    }

    // The sample class through the installed project: one sheet per student,
    // with the grades of both halves of the year, the absences and the
    // proposed resolution of class VI.
    void klasaPrzykladowa()
    {
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        TGrupa grupa;
        QVERIFY(grupa.WczytajGrupe(ProgramFolder() + QStringLiteral("/przyklad/klasa_przykladowa.gpa")));
        DOMElement *korzen = grupa.Korzen();
        TProjektRaportow projekt;
        QString blad;
        QVERIFY2(projekt.Otworz(SciezkaProjektu(ProjektArkuszy), &blad), qPrintable(blad));
        const QString nazwa = NazwaRaportuArkusza(0, 2);
        QVERIFY(projekt.Raport(nazwa));
        QCOMPARE(LiczbaKolumnArkusza(*projekt.Raport(nazwa)), 2);

        const QList<DOMElement *> uczniowie = {Uczen(korzen, 0), Uczen(korzen, 1)};
        TUstawieniaArkusza u;
        const QString vi = NazwaKlasy(2);
        u.Kolumny = {{vi, RodzajPolrocze}, {vi, RodzajKoniecRoku}};
        u.Kreskuj = true;
        u.Przedmioty = AnalizaSwiadectwa(0, 2);
        TStrumienStron strumien;
        const TWynikZadania w =
            GenerujStrumien(ZadanieArkuszy(projekt, nazwa, korzen, uczniowie, u), strumien);
        QVERIFY2(w.Ok, qPrintable(w.Blad));
        QCOMPARE(strumien.Strony.size(), uczniowie.size());

        for (int i = 0; i < uczniowie.size(); ++i) {
            const QString teksty = TekstyStrony(strumien.Strony.at(i)).join(u' ');
            for (const QString &rodzaj : {RodzajPolrocze, RodzajKoniecRoku}) {
                const DOMElement *s = ZnajdzWypdok(uczniowie.at(i), rodzaj, vi);
                for (const QString &pole :
                     {QStringLiteral("język_polski"), QStringLiteral("matematyka"),
                      QStringLiteral("zachowanie"), QStringLiteral("opuszczone_ogółem")}) {
                    const QString wartosc = PobierzWartosc(s, pole);
                    QVERIFY2(!wartosc.isEmpty() && teksty.contains(wartosc), qPrintable(pole));
                }
            }
            const QString uchwala = PobierzWartosc(ZnajdzWypdok(uczniowie.at(i), RodzajKoniecRoku, vi),
                                                   QStringLiteral("uchwała_rady"));
            QVERIFY(uchwala.contains(QStringLiteral("szkoł")));
            // A memo breaks the sentence into lines.
            QVERIFY2(teksty.simplified().contains(uchwala.simplified()), qPrintable(teksty));
        }
    }
};

QTEST_MAIN(TestDrukArkusza)
#include "test_druk_arkusza.moc"
