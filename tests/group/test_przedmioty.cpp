// Subjects and grades: the analysis of a template's grade fields, the
// classification of field names, the list of subjects and grades of a
// document, the grade scales, the completeness check, the sex correction of
// grade wordings and the copying of subject names.

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "srodowisko_testowe.h"
#include "templates/dokument.h"
#include "templates/xml_wzor_dokumentu.h"

#include <QFile>
#include <QTest>

using namespace xercesc;

namespace
{

// Indexes of the named subjects used below.
constexpr int JezykPolski = 0;
constexpr int Matematyka = 4;
constexpr int Przyroda = 18;

// Indexes of the numbered categories.
constexpr int Jezyk = 0;
constexpr int Obowiazkowy = 1;
constexpr int Dodatkowy = 2;

TDokDokument WczytajModel(const QString &plik)
{
    QFile f(SrodowiskoTestowe::plikTestowy(QStringLiteral("przedmioty/") + plik));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("brak pliku testowego");
    const TPlikWzoru wzor = ParsujWzor(f.readAll(), plik);
    return TDokDokument(wzor.Korzen());
}

// An analysis as a template with these subjects would give.
void UstawAnalize(bool zachowanie, bool religia, std::initializer_list<int> przedmioty, int jezyk,
                  int obowiazkowy, int dodatkowy = 0, int profil = 0)
{
    TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    a.Wyczysc();
    a.Zachowanie = zachowanie;
    a.Religia = religia;
    for (int p : przedmioty) {
        a.Przedmioty[p] = true;
        ++a.LiczbaPrzedmiotow;
    }
    a.MaksNumer = {jezyk, obowiazkowy, dodatkowy, profil};
}

// Appends a stored value, also an empty one.
void DodajPole(DOMElement *dokument, const QString &nazwa, const QString &wartosc)
{
    DOMElement *p = DodajElement(dokument, QStringLiteral("wyppola"));
    UstawAtrybut(p, QStringLiteral("nazwa"), nazwa);
    UstawTekstElementu(p, wartosc);
}

// "name=value" pairs, split at the first "=".
void DodajPola(DOMElement *dokument, const QStringList &pary)
{
    for (const QString &para : pary) {
        const qsizetype i = para.indexOf(u'=');
        DodajPole(dokument, para.left(i), para.mid(i + 1));
    }
}

QStringList NazwyPol(const DOMElement *dokument)
{
    QStringList wynik;
    for (const DOMElement *p : xml::Dzieci(dokument, QStringLiteral("wyppola")))
        wynik.append(TekstAtrybutu(p, QStringLiteral("nazwa")) + u'=' + TekstElementu(p));
    return wynik;
}

} // namespace

class TestPrzedmioty : public QObject
{
    Q_OBJECT

    TGrupa m_grupa;
    DOMElement *m_uczen = nullptr;

    // A fresh student with one document of class V, end of year.
    DOMElement *NowyDokument()
    {
        m_grupa.NowaGrupa();
        m_uczen = DodajUcznia(m_grupa.Korzen());
        return DodajWypdok(m_uczen, RodzajKoniecRoku, NazwaKlasy(1));
    }

private slots:
    void initTestCase() { xml::Inicjuj(); }
    void init()
    {
        AnalizaPrzedmiotow().Wyczysc();
        ListaOcenDoWyboru.clear();
    }

    void analizaWzoru()
    {
        const TDokDokument model = WczytajModel(QStringLiteral("wzor_oceny.xml"));
        const quint64 pokolenie = AnalizaPrzedmiotow().Pokolenie;
        AnalizujPrzedmioty(&model);
        const TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
        QVERIFY(a.Pokolenie != pokolenie);
        QVERIFY(a.Zachowanie);
        QVERIFY(a.Religia);
        // "historia" is a fixed text and "plastyka" a memo: neither is a grade
        // field; "matematyka" appears twice and counts once.
        QCOMPARE(a.LiczbaPrzedmiotow, 3);
        QVERIFY(a.Przedmioty[JezykPolski] && a.Przedmioty[Matematyka] && a.Przedmioty[Przyroda]);
        QVERIFY(!a.Przedmioty[1] && !a.Przedmioty[11]);
        QCOMPARE(a.MaksNumer[Jezyk], 2);
        QCOMPARE(a.MaksNumer[Obowiazkowy], 2);
        QCOMPARE(a.MaksNumer[Dodatkowy], 1);
        QCOMPARE(a.MaksNumer[3], 1);

        AnalizujPrzedmioty(nullptr);
        QVERIFY(!AnalizaPrzedmiotow().Zachowanie);
        QCOMPARE(AnalizaPrzedmiotow().LiczbaPrzedmiotow, 0);
        QCOMPARE(AnalizaPrzedmiotow().MaksNumer[Jezyk], 0);
    }

    void klasyfikacja_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("ograniczone");
        QTest::addColumn<int>("flagi");
        QTest::addColumn<int>("numer");
        QTest::newRow("zachowanie") << "zachowanie" << true << KatZachowanie << 0;
        QTest::newRow("religia poza wzorem") << "religia" << true << 0 << 0;
        QTest::newRow("religia bez ograniczenia") << "religia" << false << KatReligia << 0;
        QTest::newRow("druga ocena religii") << "religia_2" << false << (KatReligia | 2) << 2;
        QTest::newRow("język polski to przedmiot, nie język")
            << "język_polski" << false << (KatPrzedmiot | JezykPolski) << JezykPolski;
        QTest::newRow("matematyka we wzorze")
            << "matematyka" << true << (KatPrzedmiot | Matematyka) << Matematyka;
        QTest::newRow("przyroda poza wzorem") << "przyroda" << true << 0 << 0;
        QTest::newRow("przyroda bez ograniczenia")
            << "przyroda" << false << (KatPrzedmiot | Przyroda) << Przyroda;
        QTest::newRow("obowiązkowy 3") << "obowiązkowy_3_ocena" << false << (KatObowiazkowy | 3) << 3;
        QTest::newRow("obowiązkowy 3 ponad wzór") << "obowiązkowy_3_ocena" << true << 0 << 0;
        QTest::newRow("obowiązkowy 2 we wzorze")
            << "obowiązkowy_2_ocena" << true << (KatObowiazkowy | 2) << 2;
        QTest::newRow("obowiązkowy 0") << "obowiązkowy_0_ocena" << true << 0 << 0;
        QTest::newRow("język 1") << "język_1_ocena" << true << (KatJezyk | 1) << 1;
        QTest::newRow("dodatkowy 12") << "dodatkowy_12_ocena" << false << (KatDodatkowy | 12) << 12;
        QTest::newRow("profil 1") << "zajecia_w_profilu_1_ocena" << false << (KatProfil | 1) << 1;
        QTest::newRow("pole nazwy slotu") << "obowiązkowy_2" << false << 0 << 0;
        QTest::newRow("krótka nazwa") << "_ocena" << false << 0 << 0;
        QTest::newRow("bez numeru") << "obowiązkowy_x_ocena" << false << 0 << 0;
        QTest::newRow("numer za duży") << "obowiązkowy_70000_ocena" << false << 0 << 0;
        QTest::newRow("inny prefiks: sam numer") << "inny_7_ocena" << false << 7 << 7;
        QTest::newRow("nieznana nazwa") << "uwagi" << false << 0 << 0;
    }
    void klasyfikacja()
    {
        QFETCH(QString, nazwa);
        QFETCH(bool, ograniczone);
        QFETCH(int, flagi);
        QFETCH(int, numer);
        UstawAnalize(true, false, {Matematyka}, 1, 2);
        const TKlasyfikacja k = KlasyfikujPole(nazwa, ograniczone);
        QCOMPARE(k.Flagi, flagi);
        if (flagi)
            QCOMPARE(k.Numer, numer);
    }

    void polePrzedmiotu_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("jest");
        QTest::addColumn<int>("kategoria");
        QTest::newRow("slot we wzorze") << "obowiązkowy_2" << true << KatObowiazkowy;
        QTest::newRow("slot ponad wzór") << "obowiązkowy_3" << false << KatObowiazkowy;
        QTest::newRow("pole oceny") << "obowiązkowy_2_ocena" << false << KatObowiazkowy;
        QTest::newRow("język") << "język_1" << true << KatJezyk;
        QTest::newRow("język polski") << "język_polski" << false << KatJezyk;
        QTest::newRow("dodatkowy bez slotów") << "dodatkowy_1" << false << KatDodatkowy;
        QTest::newRow("bez prefiksu") << "historia" << false << 0;
    }
    void polePrzedmiotu()
    {
        QFETCH(QString, nazwa);
        QFETCH(bool, jest);
        QFETCH(int, kategoria);
        UstawAnalize(false, false, {}, 1, 2);
        const TPolePrzedmiotu p = CzyPolePrzedmiotu(nazwa);
        QCOMPARE(p.Jest, jest);
        QCOMPARE(p.Kategoria, kategoria);
    }

    void listaOcen()
    {
        UstawAnalize(true, true, {Matematyka, Przyroda}, 1, 2, 1);
        DOMElement *dok = NowyDokument();
        DodajPola(dok, {
                           "dodatkowy_1=koło teatralne",
                           "dodatkowy_1_ocena=bardzo dobry",
                           "obowiązkowy_2=a=b",
                           "obowiązkowy_2_ocena=dostateczny",
                           "język_1_ocena=dobry",
                           "język_1=angielski",
                           "zachowanie=wzorowe",
                           "przyroda=",
                           "matematyka=celujący",
                           "religia=dobry",
                           "obowiązkowy_1_ocena=dobry", // its subject is empty
                           "fizyka=dobry",              // not in the template
                           "obowiązkowy_3_ocena=dobry", // above the template's slots
                           "uwagi=dobry",
                       });
        const TListaPrzedmiotow lista = ListaOcen(dok);
        QCOMPARE(lista.Teksty(),
                 QStringList({"zachowanie=wzorowe", "religia / etyka=dobry", "matematyka=celujący",
                              "język angielski=dobry", "a=b=dostateczny", "koło teatralne=bardzo dobry"}));
        QCOMPARE(lista[2].Nazwa, QStringLiteral("matematyka"));
        QCOMPARE(lista[2].Flagi, KatPrzedmiot | Matematyka);
        QCOMPARE(lista[4].Nazwa, QStringLiteral("a=b"));
        QCOMPARE(lista[4].Flagi, KatObowiazkowy | 2);

        // A mask of categories selects them and strips the numbers.
        const TListaPrzedmiotow wybrane = ListaOcen(dok, KatPrzedmiot | KatJezyk);
        QCOMPARE(wybrane.Teksty(), QStringList({"matematyka=celujący", "język angielski=dobry"}));
        QCOMPARE(wybrane[0].Flagi, KatPrzedmiot);
        QCOMPARE(wybrane[1].Flagi, KatJezyk);

        QVERIFY(ListaOcen(nullptr).Pusta());
    }

    // A student graded in both religion and ethics: one entry, the mean of
    // the two rounded up, counted once; a grade that is no number leaves
    // both entries as they are.
    void dwieOcenyReligii_data()
    {
        QTest::addColumn<QString>("religia");
        QTest::addColumn<QString>("druga");
        QTest::addColumn<QStringList>("oceny");
        QTest::newRow("średnia całkowita") << "dobry" << "dobry" << QStringList{"religia / etyka=dobry"};
        QTest::newRow("w górę") << "bardzo dobry" << "celujący" << QStringList{"religia / etyka=celujący"};
        QTest::newRow("w górę od dołu") << "niedostateczny" << "dopuszczający"
                                        << QStringList{"religia / etyka=dopuszczający"};
        QTest::newRow("jedna ocena") << "dobry" << "" << QStringList{"religia / etyka=dobry"};
        QTest::newRow("zwolniony") << "zwolniony" << "dobry"
                                   << QStringList{"religia / etyka=zwolniony", "religia / etyka=dobry"};
    }

    void dwieOcenyReligii()
    {
        QFETCH(QString, religia);
        QFETCH(QString, druga);
        QFETCH(QStringList, oceny);
        UstawAnalize(false, true, {}, 0, 0);
        DOMElement *dok = NowyDokument();
        DodajPola(dok, {"religia_2=" + druga, "religia=" + religia});
        QCOMPARE(ListaOcen(dok).Teksty(), oceny);
    }

    // The framework curriculum's subjects fill the free compulsory slots of
    // a new document; the certificate of completion takes the last yearly
    // grade of a subject that ended earlier, from the latest class that gave
    // one, keeps every grade already there and leaves a subject still taught
    // to this year's grade.
    void przedmiotyRamowe()
    {
        DOMElement *osma = NowyDokument();
        DodajPola(osma, {"obowiązkowy_2=język angielski"});
        QVERIFY(WpiszPrzedmiotyObowiazkowe(osma, {"język polski", "język obcy nowożytny", "muzyka", "technika",
                                                  "matematyka", "fizyka"}));
        QCOMPARE(NazwyPol(osma), QStringList({"obowiązkowy_2=język angielski", "obowiązkowy_1=język polski",
                                              "obowiązkowy_3=muzyka", "obowiązkowy_4=technika",
                                              "obowiązkowy_5=matematyka", "obowiązkowy_6=fizyka"}));
        QVERIFY(!WpiszPrzedmiotyObowiazkowe(osma, {"język polski"}));

        DodajPola(osma, {"obowiązkowy_5_ocena=dobry"});
        DOMElement *siodma = DodajWypdok(m_uczen, RodzajKoniecRoku, NazwaKlasy(1));
        DodajPola(siodma, {"obowiązkowy_4=Muzyka", "obowiązkowy_4_ocena=celujący", "obowiązkowy_7=matematyka",
                           "obowiązkowy_7_ocena=niedostateczny", "obowiązkowy_8=fizyka", "obowiązkowy_8_ocena=dobry"});
        DOMElement *szosta = DodajWypdok(m_uczen, RodzajKoniecRoku, NazwaKlasy(0));
        DodajPola(szosta, {"obowiązkowy_3=muzyka", "obowiązkowy_3_ocena=dobry", "obowiązkowy_9=technika",
                           "obowiązkowy_9_ocena=dostateczny"});
        const QStringList zakonczone{"muzyka", "technika", "matematyka"};
        QVERIFY(PrzeniesOcenyKoncowe(osma, zakonczone, {siodma, szosta}));
        QCOMPARE(PobierzWartosc(osma, "obowiązkowy_3_ocena"), QStringLiteral("celujący"));
        QCOMPARE(PobierzWartosc(osma, "obowiązkowy_4_ocena"), QStringLiteral("dostateczny"));
        QCOMPARE(PobierzWartosc(osma, "obowiązkowy_5_ocena"), QStringLiteral("dobry"));
        QCOMPARE(PobierzWartosc(osma, "obowiązkowy_1_ocena"), QString());
        QCOMPARE(PobierzWartosc(osma, "obowiązkowy_6_ocena"), QString());
        QVERIFY(!PrzeniesOcenyKoncowe(osma, zakonczone, {siodma, szosta}));
    }

    void wartoscOceny_data()
    {
        QTest::addColumn<QString>("ocena");
        QTest::addColumn<int>("wartosc");
        QTest::newRow("niedostateczny") << "niedostateczny" << 1;
        QTest::newRow("dopuszczający") << "dopuszczający" << 2;
        QTest::newRow("bardzo dobry") << "bardzo dobry" << 5;
        QTest::newRow("celujący") << "celujący" << 6;
        QTest::newRow("zwolniony") << "zwolniony" << 0;
        QTest::newRow("nieklasyfikowana") << "nieklasyfikowana" << 0;
        QTest::newRow("własna ocena") << "dobry+" << 0;
        QTest::newRow("wielka litera") << "Dobry" << 0;
        QTest::newRow("ocena zachowania") << "wzorowe" << 0;
        QTest::newRow("pusta") << "" << 0;
    }
    void wartoscOceny()
    {
        QFETCH(QString, ocena);
        QFETCH(int, wartosc);
        QCOMPARE(WartoscOceny(ocena), wartosc);
    }

    void tabele()
    {
        QCOMPARE(TabelaOcen().size(), 21);
        QCOMPARE(TabelaZachowania().size(), 6);
        // Every key of a form for one sex has a form for the other.
        for (const TWierszOceny &w : TabelaOcen()) {
            QVERIFY(w.M || w.K);
            for (bool kobieta : {false, true})
                QVERIFY(std::any_of(TabelaOcen().begin(), TabelaOcen().end(), [&](const TWierszOceny &x) {
                    return x.Klucz == w.Klucz && x.Dozwolona(kobieta);
                }));
        }
    }

    void ocenyDoWyboru_data()
    {
        QTest::addColumn<QString>("edycja");
        QTest::addColumn<QString>("plec");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<QString>("jest");
        QTest::addColumn<QString>("niema");
        QTest::newRow("kobieta") << "ocena"
                                 << "K" << 15 << "zwolniona"
                                 << "zwolniony";
        QTest::newRow("mężczyzna") << "ocena"
                                   << "M" << 15 << "nie uczęszczał"
                                   << "nie uczęszczała";
        QTest::newRow("płeć nieznana") << "ocena"
                                       << "" << 15 << "nieklasyfikowany"
                                       << "nieklasyfikowana";
        QTest::newRow("zachowanie") << "ocena_zach"
                                    << "K" << 6 << "wzorowe"
                                    << "dobry";
        QTest::newRow("inne pole") << "tekst"
                                   << "K" << -1 << ""
                                   << "dobry";
    }
    void ocenyDoWyboru()
    {
        QFETCH(QString, edycja);
        QFETCH(QString, plec);
        QFETCH(int, liczba);
        QFETCH(QString, jest);
        QFETCH(QString, niema);
        ListaOcenDoWyboru = {QStringLiteral("dobry+"), QStringLiteral("5-")};
        const QStringList lista = OcenyDoWyboru(edycja, plec);
        if (liczba < 0) {
            QVERIFY(lista.isEmpty());
            return;
        }
        QCOMPARE(lista.size(), liczba + 2);
        QCOMPARE(lista.first(),
                 edycja == u"ocena" ? QStringLiteral("niedostateczny") : QStringLiteral("naganne"));
        QCOMPARE(lista.mid(liczba), QStringList({"dobry+", "5-"}));
        QVERIFY(lista.contains(jest));
        QVERIFY(!lista.contains(niema));
    }

    void kompletnosc_data()
    {
        QTest::addColumn<QStringList>("pola");
        QTest::addColumn<QString>("wynik");
        const QString bezPrzedmiotu = QStringLiteral("Wystawiono ocenę „dobry” w rubryce bez przedmiotu.");
        QTest::newRow("komplet") << QStringList{"matematyka=dobry", "przyroda=celujący", "zachowanie=dobre"}
                                 << "";
        QTest::newRow("brak jednego przedmiotu")
            << QStringList{"przyroda=dobry"} << "Nie wystawiono oceny z jednego z przedmiotów obowiązkowych.";
        QTest::newRow("brak dwóch przedmiotów")
            << QStringList{} << "Nie wystawiono ocen z 2 przedmiotów obowiązkowych.";
        QTest::newRow("ocena obowiązkowego bez przedmiotu")
            << QStringList{"matematyka=dobry", "przyroda=dobry",
                           "obowiązkowy_2=", "obowiązkowy_2_ocena=dobry"}
            << bezPrzedmiotu;
        QTest::newRow("ocena języka bez przedmiotu")
            << QStringList{"matematyka=dobry", "przyroda=dobry", "język_2_ocena=dobry"} << bezPrzedmiotu;
        QTest::newRow("przedmiot bez oceny")
            << QStringList{"matematyka=dobry", "przyroda=dobry", "język_1=angielski", "język_1_ocena="}
            << "Nie wystawiono oceny z przedmiotu „język angielski”.";
        QTest::newRow("przedmiot bez pola oceny")
            << QStringList{"matematyka=dobry", "przyroda=dobry", "obowiązkowy_1=etyka"}
            << "Nie wystawiono oceny z przedmiotu „etyka”.";
        QTest::newRow("slot spoza wzoru") << QStringList{"matematyka=dobry", "przyroda=dobry",
                                                         "obowiązkowy_3=chór", "obowiązkowy_3_ocena=dobry"}
                                          << "";
        QTest::newRow("puste przedmioty nazwane")
            << QStringList{"zachowanie=", "religia=", "matematyka=", "przyroda=dobry"}
            << "Nie wystawiono oceny z zachowania.\r\nNie wystawiono oceny z religii / etyki.\r\n"
               "Nie wystawiono oceny z przedmiotu matematyka.";
        QTest::newRow("brakuje też jednego") << QStringList{"zachowanie=", "przyroda=dobry"}
                                             << "Nie wystawiono oceny z zachowania.\r\nBrakuje też oceny z "
                                                "jednego z przedmiotów obowiązkowych.";
        QTest::newRow("brakuje też dwóch") << QStringList{"religia="}
                                           << "Nie wystawiono oceny z religii / etyki.\r\n"
                                              "Brakuje też ocen z 2 przedmiotów obowiązkowych.";
    }
    void kompletnosc()
    {
        QFETCH(QStringList, pola);
        QFETCH(QString, wynik);
        UstawAnalize(true, true, {Matematyka, Przyroda}, 2, 2);
        DOMElement *dok = NowyDokument();
        DodajPola(dok, pola);
        QCOMPARE(SprawdzKompletnosc(dok), wynik);
    }

    void formyOcen_data()
    {
        QTest::addColumn<QString>("stara");
        QTest::addColumn<QString>("nowa");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("przed");
        QTest::addColumn<QString>("po");
        QTest::newRow("zwolniona") << "K"
                                   << "M"
                                   << "matematyka"
                                   << "zwolniona"
                                   << "zwolniony";
        QTest::newRow("nieklasyfikowana") << "K"
                                          << "M"
                                          << "przyroda"
                                          << "nieklasyfikowana"
                                          << "nieklasyfikowany";
        QTest::newRow("bardzo dobry zostaje") << "K"
                                              << "M"
                                              << "matematyka"
                                              << "bardzo dobry"
                                              << "bardzo dobry";
        QTest::newRow("slot") << "M"
                              << "K"
                              << "obowiązkowy_1_ocena"
                              << "nie uczęszczał"
                              << "nie uczęszczała";
        QTest::newRow("zachowanie") << "M"
                                    << "K"
                                    << "zachowanie"
                                    << "wzorowe"
                                    << "wzorowe";
        QTest::newRow("forma innej płci zostaje") << "M"
                                                  << "K"
                                                  << "matematyka"
                                                  << "zwolniona"
                                                  << "zwolniona";
        QTest::newRow("pole nie będące oceną") << "K"
                                               << "M"
                                               << "uwagi"
                                               << "zwolniona"
                                               << "zwolniona";
        QTest::newRow("własna ocena") << "K"
                                      << "M"
                                      << "matematyka"
                                      << "zwolniona!"
                                      << "zwolniona!";
    }
    void formyOcen()
    {
        QFETCH(QString, stara);
        QFETCH(QString, nowa);
        QFETCH(QString, pole);
        QFETCH(QString, przed);
        QFETCH(QString, po);
        DOMElement *dok = NowyDokument();
        DOMElement *dok2 = DodajWypdok(m_uczen, RodzajPolrocze, NazwaKlasy(0));
        DodajPole(dok, pole, przed);
        DodajPole(dok2, pole, przed);
        QCOMPARE(PoprawFormyOcen(m_uczen, stara, nowa), przed != po);
        QCOMPARE(PobierzWartosc(dok, pole), po);
        QCOMPARE(PobierzWartosc(dok2, pole), po);
    }

    void filtry_data()
    {
        QTest::addColumn<int>("filtr"); // 0 subjects, 1 extended, 2 professions
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("wynik");
        QTest::newRow("slot") << 0 << "obowiązkowy_2" << true;
        QTest::newRow("slot ponad wzór") << 0 << "obowiązkowy_5" << false;
        QTest::newRow("ocena slotu") << 0 << "obowiązkowy_2_ocena" << false;
        QTest::newRow("adnotacja slotu") << 0 << "obowiązkowy_2_adnotacja" << true;
        QTest::newRow("adnotacja oceny slotu") << 0 << "obowiązkowy_4_ocena_adnotacja" << true;
        QTest::newRow("adnotacja ponad wzór") << 0 << "obowiązkowy_5_adnotacja" << false;
        QTest::newRow("adnotacja bez numeru") << 0 << "historia_adnotacja" << true;
        QTest::newRow("adnotacja bez prefiksu") << 0 << "inny_1_adnotacja" << false;
        QTest::newRow("linia adnotacji") << 0 << "adnotacja_1" << false;
        QTest::newRow("rozszerzony") << 1 << "przedmioty_1" << true;
        QTest::newRow("rozszerzony długi") << 1 << "przedmioty_rozszerzone_12" << true;
        QTest::newRow("rozszerzony bez numeru") << 1 << "przedmioty_x" << false;
        QTest::newRow("rozszerzony pusty numer") << 1 << "przedmioty_" << false;
        QTest::newRow("inny prefiks") << 1 << "przedmiot_1" << false;
        QTest::newRow("zawodzie") << 2 << "zawodzie" << true;
        QTest::newRow("specjalizacja") << 2 << "specjalizacja" << true;
        QTest::newRow("zawodzie 2") << 2 << "zawodzie_2" << true;
        QTest::newRow("zawodzie x") << 2 << "zawodzie_x" << false;
        QTest::newRow("specjalizacja 1") << 2 << "specjalizacja_1" << false;
    }
    void filtry()
    {
        QFETCH(int, filtr);
        QFETCH(QString, nazwa);
        QFETCH(bool, wynik);
        UstawAnalize(false, false, {}, 1, 4);
        bool (*const filtry[])(const QString &) = {FiltrPrzedmiotow, FiltrRozszerzonych, FiltrZawodow};
        QCOMPARE(filtry[filtr](nazwa), wynik);
    }

    void kopiowaniePrzedmiotow()
    {
        UstawAnalize(false, false, {}, 1, 4);
        DOMElement *zrodlo = NowyDokument();
        DodajPola(zrodlo, {"obowiązkowy_1=etyka", "obowiązkowy_1_ocena=dobry", "uwagi=x",
                           "obowiązkowy_2=", "historia_adnotacja=wg programu"});
        const TListaPrzedmiotow lista = PobierzPrzedmioty(zrodlo, FiltrPrzedmiotow);
        QCOMPARE(lista.Teksty(),
                 QStringList({"obowiązkowy_1=etyka", "obowiązkowy_2=", "historia_adnotacja=wg programu"}));

        DOMElement *cel = DodajWypdok(m_uczen, RodzajPolrocze, NazwaKlasy(1));
        DodajPola(cel, {"obowiązkowy_4=plastyka", "obowiązkowy_4_ocena=dobry", "obowiązkowy_1=fizyka",
                        "uwagi=zostaje", "Historia_adnotacja=inna"});
        QVERIFY(WstawPrzedmioty(cel, FiltrPrzedmiotow, lista));
        // The target's own slot 4 goes, its grade stays; a name that matches
        // a listed one with letter case ignored stays as well.
        QCOMPARE(NazwyPol(cel), QStringList({"obowiązkowy_4_ocena=dobry", "obowiązkowy_1=etyka",
                                             "uwagi=zostaje", "Historia_adnotacja=inna",
                                             "obowiązkowy_2=", "historia_adnotacja=wg programu"}));
        QVERIFY(!WstawPrzedmioty(cel, FiltrPrzedmiotow, lista));
        QVERIFY(!WstawPrzedmioty(nullptr, FiltrPrzedmiotow, lista));
    }
};

QTEST_GUILESS_MAIN(TestPrzedmioty)
#include "test_przedmioty.moc"
