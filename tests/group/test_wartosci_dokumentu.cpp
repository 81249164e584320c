// The provider backed by the class file: values computed from the student's
// data, the student's and the class documents created on first use with their
// initial values, storing typed values with the right result and notification,
// the annotation lines and the grade average.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/Srednie.h"
#include "group/data_urodzenia.h"
#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <optional>

using namespace xercesc;

namespace
{

// The names of a document's compulsory slots, in slot order.
QStringList PrzedmiotyDokumentu(const DOMElement *dokument)
{
    QStringList wynik;
    for (int n = 1;; ++n) {
        const QString nazwa = PobierzWartosc(dokument, QStringLiteral("obowiązkowy_%1").arg(n));
        if (nazwa.isEmpty())
            return wynik;
        wynik.append(nazwa);
    }
}

QStringList PolaDokumentu(const DOMElement *dokument)
{
    QStringList wynik;
    for (const DOMElement *p : xml::Dzieci(dokument, QStringLiteral("wyppola")))
        wynik.append(TekstAtrybutu(p, QStringLiteral("nazwa")) + u'=' + TekstElementu(p));
    return wynik;
}

} // namespace

class TestWartosciDokumentu : public QObject
{
    Q_OBJECT

    std::optional<TDokDokument> m_model;
    TGrupa m_grupa;
    DOMElement *m_uczen = nullptr;
    std::optional<TWartoscPolaDoku> m_doku;
    int m_zmiany = 0;

    int Pole(const QString &nazwa) const
    {
        const TDokStrona &s = m_model->Strony[0];
        for (int i = 0; i < s.LiczbaPol(); ++i)
            if (s.Pole(i) && s.Pole(i)->Nazwa == nazwa)
                return i;
        qFatal("brak pola we wzorze");
    }
    QString Wartosc(const QString &nazwa) { return m_doku->Wartosc(Pole(nazwa)); }
    bool Ustaw(const QString &nazwa, const QString &tekst)
    {
        return m_doku->UstawWartosc(Pole(nazwa), tekst);
    }
    void UstawUcznia(const char *atrybut, const QString &wartosc)
    {
        UstawAtrybut(m_uczen, QString::fromLatin1(atrybut), wartosc);
    }
    QList<DOMElement *> Klasy() const { return ::Klasy(m_grupa.Korzen()); }
    void Powiaz(int klasa = 1, const QString &rodzaj = RodzajKoniecRoku)
    {
        m_doku->Powiaz(m_uczen, Klasy(), QStringLiteral("b"), klasa, rodzaj);
    }

private slots:
    void initTestCase()
    {
        xml::Inicjuj();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        QFile f(SrodowiskoTestowe::plikTestowy(QStringLiteral("przedmioty/wzor_swiadectwa.xml")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const TPlikWzoru wzor = ParsujWzor(f.readAll(), QStringLiteral("wzor_swiadectwa.xml"));
        m_model.emplace(wzor.Korzen());
    }

    void init()
    {
        AnalizujPrzedmioty(&*m_model);
        DrugieImie = false;
        WiodaceZero = false;
        DodajSufiksDaty = true;
        NumerNaSwiadectwie = 0;
        Adnotacja1 = QStringLiteral("Uczeń realizował program dostosowany");
        Adnotacja2.clear();
        WykazOcen = QStringLiteral("Wykaz");
        DomyslnaStopka = QStringLiteral("Stopka");
        for (QString &d : DaneSzkoly)
            d.clear();
        DaneSzkoly[1] = QStringLiteral("Szkoła Podstawowa");
        DaneSzkoly[3] = QStringLiteral("5");
        CyfrPoPrzecinkuWSredniej = 2;
        UwzgledniajReligie = false;
        UwzgledniajDodatkowe = false;

        m_grupa.NowaGrupa();
        DOMElement *g = m_grupa.Korzen();
        DodajKlase(g, NazwaKlasy(0), 2009);
        DodajKlase(g, NazwaKlasy(1), 2010);
        DodajKlase(g, NazwaKlasy(2), 2011);
        m_uczen = DodajUcznia(g);
        UstawUcznia("imie", QStringLiteral("Anna"));
        UstawUcznia("imie2", QStringLiteral("Maria"));
        UstawUcznia("nazwisko", QStringLiteral("Nowak"));
        UstawUcznia("plec", QStringLiteral("K"));
        UstawUcznia("data_ur", QStringLiteral("1998-03-05"));
        UstawUcznia("nr_dzien", QStringLiteral("12"));
        UstawUcznia("nr_ewid", QStringLiteral("345/2008"));

        m_doku.emplace();
        m_doku->UstawStrone(&m_model->Strony[0]);
        m_zmiany = 0;
        m_doku->UstawOnZmiana([this](TWartoscPola *) { ++m_zmiany; });
        Powiaz();
    }

    void nazwisko_data()
    {
        QTest::addColumn<QString>("imie2");
        QTest::addColumn<bool>("drugieImie");
        QTest::addColumn<QString>("wynik");
        // A certificate names all given names unless the setting is turned off.
        PrzywrocDomyslne();
        QTest::newRow("domyślnie") << "Maria" << DrugieImie << "Anna Maria Nowak";
        QTest::newRow("bez drugiego imienia") << "Maria" << false << "Anna Nowak";
        QTest::newRow("z drugim imieniem") << "Maria" << true << "Anna Maria Nowak";
        QTest::newRow("drugie imię puste") << "" << true << "Anna Nowak";
    }
    void nazwisko()
    {
        QFETCH(QString, imie2);
        QFETCH(bool, drugieImie);
        QFETCH(QString, wynik);
        DrugieImie = drugieImie;
        UstawUcznia("imie2", imie2);
        QCOMPARE(Wartosc("nazwisko"), wynik);
    }

    void daty_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<bool>("sufiks");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("data") << "1998-03-05" << false << true << "data_ur"
                              << "5 marca 1998 r.";
        QTest::newRow("wiodące zero") << "1998-03-05" << true << true << "data_ur"
                                      << "05 marca 1998 r.";
        QTest::newRow("bez sufiksu") << "1998-03-05" << false << false << "data_ur"
                                     << "5 marca 1998";
        QTest::newRow("dzień") << "1998-03-05" << false << true << "ur_dnia"
                               << "5 marca";
        QTest::newRow("dzień z zerem") << "1998-03-05" << true << true << "ur_dnia"
                                       << "05 marca";
        QTest::newRow("dwucyfrowy dzień") << "1999-12-31" << false << false << "ur_dnia"
                                          << "31 grudnia";
        QTest::newRow("rok") << "1998-03-05" << false << true << "ur_rok"
                             << "1998";
        QTest::newRow("z godziną") << "1998-10-15 00:00:00" << false << true << "data_ur"
                                   << "15 października 1998 r.";
        QTest::newRow("miesiąc 13") << "1998-13-05" << false << true << "data_ur"
                                    << "1998-13-05";
        // A text that is no date is printed as it stands, in the day's place.
        QTest::newRow("miesiąc 13, dzień") << "1998-13-05" << false << true << "ur_dnia"
                                           << "1998-13-05";
        QTest::newRow("miesiąc 00, rok") << "1998-00-05" << false << true << "ur_rok"
                                         << "";
        QTest::newRow("inna postać") << "5.03.1998" << false << true << "data_ur"
                                     << "5.03.1998";
        QTest::newRow("inna postać, dzień") << "5.03.1998" << false << true << "ur_dnia"
                                            << "5.03.1998";
        QTest::newRow("31 czerwca") << "2002-06-31" << false << true << "data_ur"
                                    << "2002-06-31";
        QTest::newRow("31 czerwca, dzień") << "2002-06-31" << false << true << "ur_dnia"
                                           << "2002-06-31";
        QTest::newRow("31 czerwca, rok") << "2002-06-31" << false << true << "ur_rok"
                                         << "";
        QTest::newRow("litery") << "abc" << false << true << "data_ur"
                                << "abc";
        QTest::newRow("same dziewiątki") << "9999-99-99" << false << true << "ur_dnia"
                                         << "9999-99-99";
        QTest::newRow("bez zer") << "1998-3-5" << false << true << "data_ur"
                                 << "1998-3-5";
        QTest::newRow("pusta") << "" << false << true << "data_ur"
                               << "";
        QTest::newRow("pusta, dzień") << "" << true << true << "ur_dnia"
                                      << "";
    }
    void daty()
    {
        QFETCH(QString, data);
        QFETCH(bool, zero);
        QFETCH(bool, sufiks);
        QFETCH(QString, pole);
        QFETCH(QString, wynik);
        UstawUcznia("data_ur", data);
        WiodaceZero = zero;
        DodajSufiksDaty = sufiks;
        QCOMPARE(Wartosc(pole), wynik);
    }

    // What is a date of birth: the one rule of reading, typing and printing.
    void bladDatyUrodzenia_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("blad"); // empty: a date of birth
        QTest::newRow("prawdziwa") << "2012-02-29" << "";
        QTest::newRow("z godziną") << "2012-02-28 00:00:00" << "";
        QTest::newRow("pusta") << "" << "";
        QTest::newRow("31 czerwca") << "2002-06-31" << "„2002-06-31” nie jest prawdziwą datą";
        QTest::newRow("29 lutego roku zwykłego") << "2013-02-29" << "nie jest prawdziwą datą";
        QTest::newRow("litery") << "abc" << "„abc” nie jest prawdziwą datą";
        QTest::newRow("same dziewiątki") << "9999-99-99" << "nie jest prawdziwą datą";
        QTest::newRow("z przyszłości") << QDate::currentDate().addDays(1).toString(Qt::ISODate)
                                       << "to data z przyszłości";
        QTest::newRow("sprzed 1900") << "1899-12-31" << "to data sprzed roku 1900";
    }
    void bladDatyUrodzenia()
    {
        QFETCH(QString, data);
        QFETCH(QString, blad);
        const QString wynik = BladDatyUrodzenia(data);
        QVERIFY2(blad.isEmpty() ? wynik.isEmpty() : wynik.contains(blad), qPrintable(wynik));
        UstawUcznia("data_ur", data);
        const QStringList uwagi = UwagiDatUrodzenia(m_grupa.Korzen());
        QCOMPARE(uwagi.size(), blad.isEmpty() ? 0 : 1);
        QCOMPARE(SprawdzDateUrodzenia(Uczen(m_grupa.Korzen(), 0)).isEmpty(), blad.isEmpty() && !data.isEmpty());
    }

    void wyliczone_data()
    {
        QTest::addColumn<QString>("plec");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("wynik");
        QTest::addColumn<bool>("pelny"); // the whole form, not only the entries onto a printed one
        QTest::newRow("urodzona") << "K"
                                  << "urodzon"
                                  << "a" << true;
        QTest::newRow("urodzony") << "M"
                                  << "urodzon"
                                  << "y" << true;
        QTest::newRow("płeć pusta") << ""
                                    << "urodzon"
                                    << "y" << true;
        QTest::newRow("płeć małą literą") << "k"
                                          << "urodzon"
                                          << "y" << true;
        // The whole form prints the verb with its ending; on a pre-printed
        // form a dash fills the dotted place of a boy's ending.
        QTest::newRow("uczęszczała") << "K"
                                     << "uczeszczal"
                                     << "a" << true;
        QTest::newRow("uczęszczała na druku") << "K"
                                              << "uczeszczal"
                                              << "a" << false;
        QTest::newRow("uczęszczał") << "M"
                                    << "uczeszczal"
                                    << "" << true;
        QTest::newRow("uczęszczał- na druku") << "M"
                                              << "uczeszczal"
                                              << "-" << false;
        QTest::newRow("urodzony na druku") << "M"
                                           << "urodzon"
                                           << "y" << false;
        QTest::newRow("miejsce w miejscowniku") << "K"
                                                << "w"
                                                << "Krakowie" << true;
        QTest::newRow("miejsce") << "K"
                                 << "miejsc_ur"
                                 << "Kraków" << true;
        QTest::newRow("województwo") << "K"
                                     << "woj"
                                     << "małopolskie" << true;
        QTest::newRow("pesel") << "K"
                               << "pesel"
                               << "98030512345" << true;
        QTest::newRow("dokument tożsamości") << "K"
                                             << "dokument_tozsamosci"
                                             << "FX 1234567" << true;
    }
    void wyliczone()
    {
        QFETCH(QString, plec);
        QFETCH(QString, pole);
        QFETCH(QString, wynik);
        QFETCH(bool, pelny);
        m_doku->UstawPelnyFormularz(pelny);
        UstawUcznia("plec", plec);
        UstawUcznia("miejsce_ur_msc", QStringLiteral("Krakowie"));
        UstawUcznia("miejsce_ur", QStringLiteral("Kraków"));
        UstawUcznia("woj_ind", QStringLiteral("małopolskie"));
        UstawUcznia("pesel", QStringLiteral("98030512345"));
        UstawUcznia("dokument_tozsamosci", QStringLiteral("FX 1234567"));
        QCOMPARE(Wartosc(pole), wynik);
        // Computed values are not stored: no document was needed.
        QVERIFY(DokumentyWypelnione(m_uczen).isEmpty());
    }

    // The lines of a duplicate come from its data in the student's document,
    // are empty on a certificate that is no duplicate, and are never typed.
    void duplikat()
    {
        const QStringList pola{QStringLiteral("duplikat"), QStringLiteral("duplikat_podpisali"),
                               QStringLiteral("duplikat_data")};
        for (const QString &p : pola) {
            QVERIFY(PoleWyliczane(p));
            QCOMPARE(Wartosc(p), QString());
        }
        TDuplikat d;
        d.Data = QDate(2026, 11, 3);
        d.Podpisali = QStringLiteral("Anna Kowalska, Jan Nowicki");
        QVERIFY(ZapiszDuplikat(m_doku->DokumentUcznia(), d));
        QCOMPARE(Wartosc(pola[0]), QStringLiteral("Duplikat"));
        QCOMPARE(Wartosc(pola[1]), QStringLiteral("Oryginał podpisali: Anna Kowalska, Jan Nowicki"));
        QCOMPARE(Wartosc(pola[2]), QStringLiteral("Data wydania duplikatu: 3 listopada 2026 r."));
        d.Nieczytelne = true;
        ZapiszDuplikat(m_doku->DokumentUcznia(), d);
        QCOMPARE(Wartosc(pola[1]), QStringLiteral("Podpisy na oryginale świadectwa są nieczytelne."));
        // Another class's certificate is no duplicate.
        Powiaz(2);
        QCOMPARE(Wartosc(pola[0]), QString());
    }

    void numer_data()
    {
        QTest::addColumn<int>("ustawienie");
        QTest::addColumn<QString>("odczyt");
        QTest::addColumn<QString>("nrDzien");
        QTest::addColumn<QString>("nrEwid");
        QTest::addColumn<int>("zmiany");
        QTest::newRow("numer w dzienniku") << 0 << "12"
                                           << "13"
                                           << "345/2008" << 1;
        QTest::newRow("numer ewidencyjny") << 1 << "345/2008"
                                           << "12"
                                           << "13" << 1;
        QTest::newRow("bez numeru") << 2 << ""
                                    << "12"
                                    << "345/2008" << 0;
    }
    void numer()
    {
        QFETCH(int, ustawienie);
        QFETCH(QString, odczyt);
        QFETCH(QString, nrDzien);
        QFETCH(QString, nrEwid);
        QFETCH(int, zmiany);
        NumerNaSwiadectwie = ustawienie;
        QCOMPARE(Wartosc("numer"), odczyt);
        QVERIFY(!Ustaw("numer", QStringLiteral("13")));
        QCOMPARE(TekstAtrybutu(m_uczen, QStringLiteral("nr_dzien")), nrDzien);
        QCOMPARE(TekstAtrybutu(m_uczen, QStringLiteral("nr_ewid")), nrEwid);
        QCOMPARE(m_zmiany, zmiany);
        QVERIFY(DokumentyWypelnione(m_uczen).isEmpty());
        // Typing the same number again changes nothing.
        Ustaw("numer", QStringLiteral("13"));
        QCOMPARE(m_zmiany, zmiany);
    }

    void dokumentUczniaTworzonyPrzyPierwszejWartosci()
    {
        Adnotacja2 = QStringLiteral("Druga linia");
        QVERIFY(Ustaw("matematyka", QStringLiteral("dobry")));
        const auto dokumenty = DokumentyWypelnione(m_uczen);
        QCOMPARE(dokumenty.size(), 1);
        QCOMPARE(TekstAtrybutu(dokumenty[0], QStringLiteral("nazwa")), RodzajKoniecRoku);
        QCOMPARE(TekstAtrybutu(dokumenty[0], QStringLiteral("klasa")), QStringLiteral("Klasa V"));
        QCOMPARE(PolaDokumentu(dokumenty[0]),
                 QStringList({"promocje=ę", "adnotacja_1=Uczeń realizował program dostosowany",
                              "adnotacja_2=Druga linia", "matematyka=dobry"}));
        // Only the typed value raised the modified flag.
        QCOMPARE(m_zmiany, 1);
        QCOMPARE(Wartosc("promocje"), QStringLiteral("ę"));

        // The same document for the other end-of-year view; an empty annotation
        // setting adds nothing to a new document.
        Adnotacja2.clear();
        Powiaz(1, RodzajKoniecRoku);
        QCOMPARE(Wartosc("matematyka"), QStringLiteral("dobry"));
        Powiaz(0, RodzajKoniecRoku);
        QCOMPARE(Wartosc("matematyka"), QString());
        QCOMPARE(DokumentyWypelnione(m_uczen).size(), 2);
        QCOMPARE(PolaDokumentu(m_doku->DokumentUcznia()),
                 QStringList({"promocje=ę", "adnotacja_1=Uczeń realizował program dostosowany"}));
    }

    // A student's new document of a class file on today's forms gets the
    // class's subjects of the framework curriculum; the certificate of
    // completion every subject of the stage, with the yearly grade of one
    // that ended in an earlier class. A file of the 2010 forms gets none.
    void przedmiotyNowegoDokumentu()
    {
        const TListaZestawowWzorow dawna = ListaZestawowWzorow();
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        const TListaZestawowWzorow &lista = ListaZestawowWzorow();
        QCOMPARE(lista.Liczba(), 2);
        DOMElement *g = m_grupa.Korzen();
        UstawTekstPodelementu(g, QStringLiteral("zestaw_wzorow"), lista.Nazwa(0));
        QCOMPARE(PrzedmiotyDokumentu(DokumentUcznia(m_uczen, RodzajPolrocze, NazwaKlasy(1))), QStringList());

        UstawTekstPodelementu(g, QStringLiteral("zestaw_wzorow"), lista.Nazwa(1));
        DodajKlase(g, NazwaKlasy(3), 2012);
        DodajKlase(g, NazwaKlasy(4), 2013);
        const QList<TZajeciaRamowe> plan = PlanNauczaniaZestawu(1);
        DOMElement *czwarta = DokumentUcznia(m_uczen, RodzajKoniecRoku, NazwaKlasy(0));
        const QStringList przedmiotyIV = PrzedmiotyDokumentu(czwarta);
        QCOMPARE(przedmiotyIV, PrzedmiotyKlasy(plan, 4, false));
        const int przyroda = int(przedmiotyIV.indexOf(QStringLiteral("przyroda"))) + 1;
        QVERIFY(przyroda > 0);
        ZapiszWartosc(czwarta, QStringLiteral("obowiązkowy_%1_ocena").arg(przyroda), QStringLiteral("celujący"));

        QCOMPARE(PrzedmiotyDokumentu(DokumentUcznia(m_uczen, RodzajPolrocze, NazwaKlasy(4))),
                 PrzedmiotyKlasy(plan, 8, false));
        DOMElement *osma = DokumentUcznia(m_uczen, RodzajKoniecRoku, NazwaKlasy(4));
        const QStringList przedmiotyVIII = PrzedmiotyDokumentu(osma);
        QCOMPARE(przedmiotyVIII, PrzedmiotyKlasy(plan, 8, true));
        QCOMPARE(PobierzWartosc(osma, QStringLiteral("obowiązkowy_%1_ocena")
                                          .arg(przedmiotyVIII.indexOf(QStringLiteral("przyroda")) + 1)),
                 QStringLiteral("celujący"));
        ListaZestawowWzorow() = dawna;
    }

    void dokumentKlasy_data()
    {
        QTest::addColumn<int>("klasa");
        QTest::addColumn<int>("rokkon");
        QTest::addColumn<QStringList>("pola");
        const QStringList szkola{"wykaz_ocen=Wykaz", "stopka=Stopka", "sp_przed=Szkoła Podstawowa",
                                 "sp_nr=5"};
        QTest::newRow("klasa VI") << 2 << 2011
                                  << QStringList{"do_klasy=szóstej", "rokuszkolnym=2010",
                                                 "rokuszkolnym2=2011", "symbol_klasy=6b"} +
                                         szkola;
        QTest::newRow("klasa IV") << 0 << 2009
                                  << QStringList{"do_klasy=czwartej", "promocja_do_klasy=piątej",
                                                 "rokuszkolnym=2008", "rokuszkolnym2=2009",
                                                 "symbol_klasy=4b"} +
                                         szkola;
        QTest::newRow("bez roku") << 1 << 0
                                  << QStringList{"do_klasy=piątej", "promocja_do_klasy=szóstej",
                                                 "symbol_klasy=5b"} +
                                         szkola;
    }
    void dokumentKlasy()
    {
        QFETCH(int, klasa);
        QFETCH(int, rokkon);
        QFETCH(QStringList, pola);
        DOMElement *element = Klasy()[klasa];
        if (rokkon)
            UstawAtrybut(element, QStringLiteral("rokkon"), rokkon);
        else
            element->removeAttribute(xml::X(QStringLiteral("rokkon")));
        Powiaz(klasa, RodzajKoniecRoku);
        QCOMPARE(Wartosc("symbol_klasy"), pola.filter(QStringLiteral("symbol_klasy=")).first().mid(13));
        const auto dokumenty = DokumentyWypelnione(element);
        QCOMPARE(dokumenty.size(), 1);
        QCOMPARE(TekstAtrybutu(dokumenty[0], QStringLiteral("klasa")), NazwaKlasy(klasa));
        QCOMPARE(PolaDokumentu(dokumenty[0]), pola);
        QVERIFY(m_zmiany > 0);
        // Nothing under the student, nothing under the other classes.
        QVERIFY(DokumentyWypelnione(m_uczen).isEmpty());
        QCOMPARE(DokumentyWypelnione(Klasy()[(klasa + 1) % 3]).size(), 0);
    }

    void dokumentKlasyWymagaUcznia()
    {
        m_doku->Powiaz(nullptr, Klasy(), QStringLiteral("b"), 1, RodzajKoniecRoku);
        QCOMPARE(Wartosc("do_klasy"), QString());
        QVERIFY(!m_doku->DokumentKlasy());
        QVERIFY(DokumentyWypelnione(Klasy()[1]).isEmpty());
    }

    void adnotacje_data()
    {
        QTest::addColumn<QString>("adnotacja");
        QTest::addColumn<bool>("widoczna");
        QTest::newRow("bez adnotacji") << "0" << false;
        QTest::newRow("z adnotacją") << "1" << true;
        QTest::newRow("brak atrybutu") << "" << false;
    }
    void adnotacje()
    {
        QFETCH(QString, adnotacja);
        QFETCH(bool, widoczna);
        if (!adnotacja.isEmpty())
            UstawUcznia("adnotacja", adnotacja);
        // The stored line exists in every case.
        QVERIFY(m_doku->DokumentUcznia());
        QCOMPARE(PobierzWartosc(m_doku->DokumentUcznia(), QStringLiteral("adnotacja_1")), Adnotacja1);
        const int i = Pole(QStringLiteral("adnotacja_1"));
        QCOMPARE(m_doku->Edytowalne(i), widoczna);
        QCOMPARE(m_doku->Wartosc(i), widoczna ? Adnotacja1 : QString());
        QCOMPARE(m_doku->TekstDoWyswietlenia(i), widoczna ? Adnotacja1 : QString());
        QVERIFY(m_doku->Edytowalne(Pole(QStringLiteral("uwagi"))));
    }

    void ustawWartosc_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("pierwsza");
        QTest::addColumn<QString>("druga");
        QTest::addColumn<bool>("wynik");
        QTest::addColumn<int>("zmiany");
        QTest::newRow("ta sama ocena") << "matematyka"
                                       << "dobry"
                                       << "dobry" << false << 0;
        QTest::newRow("inna ocena") << "matematyka"
                                    << "dobry"
                                    << "celujący" << true << 1;
        QTest::newRow("usunięta ocena") << "matematyka"
                                        << "dobry"
                                        << "" << true << 1;
        QTest::newRow("język") << "język_1"
                               << "angielski"
                               << "niemiecki" << true << 1;
        QTest::newRow("ten sam przedmiot") << "dodatkowy_1"
                                           << "chór"
                                           << "chór" << false << 0;
        QTest::newRow("ocena zachowania") << "zachowanie"
                                          << "dobre"
                                          << "wzorowe" << false << 1;
        QTest::newRow("notatka") << "uwagi"
                                 << "a"
                                 << "b" << false << 1;
        QTest::newRow("pole klasy") << "rokuszkolnym"
                                    << "2009"
                                    << "2009/2010" << false << 1;
    }
    void ustawWartosc()
    {
        QFETCH(QString, pole);
        QFETCH(QString, pierwsza);
        QFETCH(QString, druga);
        QFETCH(bool, wynik);
        QFETCH(int, zmiany);
        Ustaw(pole, pierwsza);
        QCOMPARE(Wartosc(pole), pierwsza);
        m_zmiany = 0;
        QCOMPARE(Ustaw(pole, druga), wynik);
        QCOMPARE(m_zmiany, zmiany);
        QCOMPARE(Wartosc(pole), druga);
        // What is shown is what the file holds, also after a rebind.
        Powiaz();
        QCOMPARE(Wartosc(pole), druga);
    }

    void bezUczniaNicNieZapisano()
    {
        m_doku->Powiaz();
        QVERIFY(!m_doku->DokumentUcznia());
        QVERIFY(!Ustaw("uwagi", QStringLiteral("nowe")));
        QCOMPARE(Wartosc("uwagi"), QString());
        QCOMPARE(Wartosc("nazwisko"), QString());
        QCOMPARE(m_zmiany, 0);
        QVERIFY(DokumentyWypelnione(m_uczen).isEmpty());
    }

    void pamiecWartosci()
    {
        QCOMPARE(Wartosc("uwagi"), QString());
        ZapiszWartosc(m_doku->DokumentUcznia(), QStringLiteral("uwagi"), QStringLiteral("z boku"));
        QCOMPARE(Wartosc("uwagi"), QString());
        Powiaz();
        QCOMPARE(Wartosc("uwagi"), QStringLiteral("z boku"));
    }

    // Of two stored elements of one name the first one is the value.
    void pierwszyElementNazwy()
    {
        DOMElement *dok = m_doku->DokumentUcznia();
        for (const QString &w : {QStringLiteral("pierwsza"), QStringLiteral("druga")}) {
            DOMElement *e = DodajElement(dok, QStringLiteral("wyppola"));
            UstawAtrybut(e, QStringLiteral("nazwa"), QStringLiteral("uwagi"));
            UstawTekstElementu(e, w);
        }
        Powiaz();
        QCOMPARE(Wartosc("uwagi"), QStringLiteral("pierwsza"));
        Ustaw("uwagi", QStringLiteral("trzecia"));
        Powiaz();
        QCOMPARE(Wartosc("uwagi"), QStringLiteral("trzecia"));
    }

    void srednia_data()
    {
        QTest::addColumn<QStringList>("oceny");
        QTest::addColumn<int>("cyfr");
        QTest::addColumn<QString>("wynik");
        const QStringList oceny425{"bardzo dobry", "dobry", "dobry", "dobry",
                                   "bardzo dobry", "dobry", "dobry", "dobry"};
        QTest::newRow("4,25") << oceny425 << 2 << "4,25";
        QTest::newRow("4,25 do jednej cyfry") << oceny425 << 1 << "4,3";
        QTest::newRow("4,125") << QStringList{"bardzo dobry", "bardzo dobry", "dobry", "dobry",
                                              "dobry",        "dobry",        "dobry", "dostateczny"}
                               << 2 << "4,13";
        QTest::newRow("bez ocen") << QStringList{} << 2 << "";
        QTest::newRow("tylko zwolniona") << QStringList{"zwolniona"} << 2 << "";
    }
    void srednia()
    {
        QFETCH(QStringList, oceny);
        QFETCH(int, cyfr);
        QFETCH(QString, wynik);
        CyfrPoPrzecinkuWSredniej = cyfr;
        const QStringList pola{"matematyka", "język_polski", "przyroda", "historia",
                               "muzyka",     "plastyka",     "technika", "informatyka"};
        QCOMPARE(Wartosc("średnia"), QString());
        for (int i = 0; i < oceny.size(); ++i)
            Ustaw(pola[i], oceny[i]);
        QCOMPARE(Wartosc("średnia"), wynik);
    }

    void sredniaNadazaZaZmianami()
    {
        Ustaw("matematyka", QStringLiteral("dobry"));
        Ustaw("religia", QStringLiteral("celujący"));
        QCOMPARE(Wartosc("średnia"), QStringLiteral("4,00"));
        QVERIFY(Ustaw("przyroda", QStringLiteral("bardzo dobry")));
        QCOMPARE(Wartosc("średnia"), QStringLiteral("4,50"));
        // A change of settings shows after the averages are invalidated.
        UwzgledniajReligie = true;
        m_doku->UniewaznijSrednie();
        QCOMPARE(Wartosc("średnia"), QStringLiteral("5,00"));
        // Another template analysed: its subjects decide.
        AnalizujPrzedmioty(nullptr);
        QCOMPARE(Wartosc("średnia"), QString());
    }

    // Values typed for two students are taken back and done again one by one,
    // newest first, as far back as the history goes: the provider moves to
    // the student of each change, stores it as a typed value (the file is
    // changed, the average follows) and adds nothing to the history.
    void historiaDwochUczniow()
    {
        DOMElement *grupa = m_grupa.Korzen();
        DOMElement *anna = m_uczen;
        DOMElement *jan = DodajUcznia(grupa);
        UstawAtrybut(jan, QStringLiteral("imie"), QStringLiteral("Jan"));
        Ustaw("matematyka", QStringLiteral("dobry"));
        Ustaw("matematyka", QStringLiteral("celujący"));
        Ustaw("uwagi", QStringLiteral("wzorowa"));
        Ustaw("uwagi", QStringLiteral("wzorowa")); // the same again: no change
        m_uczen = jan;
        Powiaz(2, RodzajPolrocze);
        Ustaw("przyroda", QStringLiteral("dostateczny"));
        THistoriaWartosci &h = m_doku->Historia();
        QCOMPARE(h.Liczba(), 4);
        const auto wartosc = [](DOMElement *u, int klasa, const QString &rodzaj, const char *pole) {
            return PobierzWartosc(ZnajdzWypdok(u, rodzaj, NazwaKlasy(klasa)), QString::fromUtf8(pole));
        };

        m_zmiany = 0;
        auto krok = m_doku->Cofnij(grupa);
        QVERIFY(krok);
        QCOMPARE(krok->Wartosci.size(), 1);
        QCOMPARE(krok->Wartosci[0].Uczen, jan);
        QCOMPARE(krok->Wartosci[0].Pole, QStringLiteral("przyroda"));
        QCOMPARE(wartosc(jan, 2, RodzajPolrocze, "przyroda"), QString());
        QCOMPARE(m_zmiany, 1);

        krok = m_doku->Cofnij(grupa); // back to Anna's form of class V at the end of the year
        QCOMPARE(krok->Wartosci[0].Uczen, anna);
        QCOMPARE(m_doku->Uczen(), anna);
        QCOMPARE(m_doku->IndeksKlasy(), 1);
        QCOMPARE(m_doku->Rodzaj(), RodzajKoniecRoku);
        QCOMPARE(wartosc(anna, 1, RodzajKoniecRoku, "uwagi"), QString());
        m_doku->Cofnij(grupa);
        QCOMPARE(wartosc(anna, 1, RodzajKoniecRoku, "matematyka"), QStringLiteral("dobry"));
        QCOMPARE(Wartosc("średnia"), QStringLiteral("4,00"));
        m_doku->Cofnij(grupa);
        QCOMPARE(wartosc(anna, 1, RodzajKoniecRoku, "matematyka"), QString());
        QCOMPARE(Wartosc("średnia"), QString());
        QVERIFY(!h.MoznaCofnac());
        QVERIFY(!m_doku->Cofnij(grupa));
        QCOMPARE(h.Liczba(), 4);

        m_doku->Ponow(grupa);
        m_doku->Ponow(grupa);
        QCOMPARE(wartosc(anna, 1, RodzajKoniecRoku, "matematyka"), QStringLiteral("celujący"));
        QCOMPARE(Wartosc("średnia"), QStringLiteral("6,00"));

        // A new value drops what was taken back.
        Ustaw("muzyka", QStringLiteral("dobry"));
        QVERIFY(!h.MoznaPonowic());
        QCOMPARE(h.Liczba(), 3);

        // Values committed together come back together, the last stored bound.
        h.ZapiszKrok(
            {{anna, 1, RodzajKoniecRoku, QStringLiteral("uwagi"), {}, {}, QString(), QStringLiteral("a")},
             {jan, 2, RodzajPolrocze, QStringLiteral("uwagi"), {}, {}, QString(), QStringLiteral("b")}});
        krok = m_doku->Cofnij(grupa);
        QCOMPARE(krok->Wartosci.size(), 2);
        QCOMPARE(krok->Wartosci.constLast().Uczen, anna);
        QCOMPARE(m_doku->Uczen(), anna);

        // A change of a student no longer in the file (removed without a
        // step) is passed over.
        krok = m_doku->Ponow(grupa);
        QCOMPARE(krok->Wartosci.constLast().Uczen, jan);
        m_uczen = jan;
        Powiaz(2, RodzajPolrocze);
        Ustaw("przyroda", QStringLiteral("dobry"));
        grupa->removeChild(jan);
        krok = m_doku->Cofnij(grupa);
        QVERIFY(krok);
        QCOMPARE(krok->Wartosci.size(), 1);
        QCOMPARE(krok->Wartosci[0].Uczen, anna);
    }

    // The warning when a certificate is marked with distinction: the average
    // as printed and the behaviour grade against the two thresholds.
    void ostrzezenieWyroznienia_data()
    {
        QTest::addColumn<QStringList>("oceny");
        QTest::addColumn<QString>("zachowanie");
        QTest::addColumn<int>("cyfr");
        QTest::addColumn<QString>("prog");
        QTest::addColumn<QString>("wynik"); // a fragment of the warning, empty: none
        const QStringList oceny475{"celujący", "bardzo dobry", "dobry", "dobry"};
        QTest::newRow("4,75 i bardzo dobre") << oceny475 << "bardzo dobre" << 2 << "bardzo dobre"
                                             << "";
        QTest::newRow("4,75 i wzorowe") << oceny475 << "wzorowe" << 2 << "bardzo dobre"
                                        << "";
        QTest::newRow("4,75 i dobre") << oceny475 << "dobre" << 2 << "bardzo dobre"
                                      << "Anna Nowak: średnia ocen 4,75, zachowanie „dobre”.";
        const QStringList oceny467{"celujący", "dobry", "dobry"};
        QTest::newRow("4,67") << oceny467 << "wzorowe" << 2 << "bardzo dobre"
                              << "Anna Nowak: średnia ocen 4,67, zachowanie „wzorowe”.";
        // Printed with one decimal the average is 4,7: below 4,75.
        QTest::newRow("4,67 do jednej cyfry") << oceny467 << "wzorowe" << 1 << "bardzo dobre"
                                              << "średnia ocen 4,7, zachowanie";
        QTest::newRow("bez zachowania, średnia za niska") << oceny467 << "" << 2 << "bardzo dobre"
                                                          << "średnia ocen 4,67, brak oceny zachowania.";
        QTest::newRow("bez ocen, dobre") << QStringList{} << "dobre" << 2 << "bardzo dobre"
                                         << "brak ocen do średniej, zachowanie „dobre”.";
        QTest::newRow("nic jeszcze nie wpisano") << QStringList{} << "" << 2 << "bardzo dobre"
                                                 << "";
        QTest::newRow("próg zachowania z ustawień: dobre") << oceny475 << "dobre" << 2 << "dobre"
                                                           << "";
    }
    void ostrzezenieWyroznienia()
    {
        QFETCH(QStringList, oceny);
        QFETCH(QString, zachowanie);
        QFETCH(int, cyfr);
        QFETCH(QString, prog);
        QFETCH(QString, wynik);
        CyfrPoPrzecinkuWSredniej = cyfr;
        ProgSredniejWyroznienia = 475;
        ProgZachowaniaWyroznienia = prog;
        const QStringList pola{"matematyka", "język_polski", "przyroda", "historia"};
        for (int i = 0; i < oceny.size(); ++i)
            Ustaw(pola[i], oceny[i]);
        Ustaw("zachowanie", zachowanie);
        const QString tekst = OstrzezenieWyroznienia(m_uczen, m_doku->DokumentUcznia());
        if (wynik.isEmpty()) {
            QCOMPARE(tekst, QString());
            return;
        }
        QVERIFY2(tekst.contains(wynik), qPrintable(tekst));
        QVERIFY(tekst.startsWith(
            QStringLiteral("Świadectwo z wyróżnieniem otrzymuje uczeń, który uzyskał "
                           "średnią ocen co najmniej 4,75 i ocenę zachowania co najmniej „") +
            prog + QStringLiteral("”.\r\n")));
    }

    void wyroznienie()
    {
        QVERIFY(m_doku->UstawWyroznienie(true));
        QCOMPARE(m_zmiany, 1);
        QVERIFY(CzyWyroznienie(m_uczen, NazwaKlasy(1), RodzajKoniecRoku));
        QVERIFY(!m_doku->UstawWyroznienie(true));
        QVERIFY(m_doku->UstawWyroznienie(false));
        QCOMPARE(TekstAtrybutu(m_doku->DokumentUcznia(), QStringLiteral("wyroznienie")), QStringLiteral("0"));
        QCOMPARE(DokumentyWypelnione(m_uczen).size(), 1);
        m_doku->Powiaz();
        QVERIFY(!m_doku->UstawWyroznienie(true));
    }
};

QTEST_GUILESS_MAIN(TestWartosciDokumentu)
#include "test_wartosci_dokumentu.moc"
