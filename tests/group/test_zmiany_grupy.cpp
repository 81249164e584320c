// Changes a command makes as a whole and students brought in from elsewhere:
// a change of students and of the group's own data taken back and done again
// in place, the rule that tells the same child, what an update brings, what
// the decisions do, and the dates and labels of the personal data.

#include "group/dane_osobowe.h"
#include "group/duplikaty_uczniow.h"
#include "group/grupa.h"
#include "group/historia_wartosci.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/zmiana_elementow.h"
#include "srodowisko_testowe.h"

#include <QTest>

using namespace xercesc;

namespace
{

// The group every test parses afresh in init. Students come in the order Adamczyk, Dąbrowska,
// Nowak. Only Igor has a PESEL, a time of entry and an end-of-year document (matematyka "dobry",
// uwagi "bez zmian"). Only Aleksandra has a second given name. Jan Nowak has a birth date but no
// PESEL. The class element carries a document of its own with sp_nr 12, which is checked after
// undo and redo.
const char *const Klasa = R"(<grupa><nazwa>4a</nazwa><symbol>a</symbol>
<klasa nazwa="Klasa IV" rokkon="2024"><wypdok nazwa="koniec roku" klasa="Klasa IV"><wyppola nazwa="sp_nr">12</wyppola></wypdok></klasa>
<uczen imie="Igor" nazwisko="Adamczyk" data_ur="2013-03-14" pesel="13231401234" data_wpisu="2020-09-01 08:00:00">
<wypdok nazwa="koniec roku" klasa="Klasa IV"><wyppola nazwa="matematyka">dobry</wyppola><wyppola nazwa="uwagi">bez zmian</wyppola></wypdok>
</uczen>
<uczen imie="Aleksandra" imie2="Maria" nazwisko="Dąbrowska" data_ur="2013-07-01"/>
<uczen imie="Jan" nazwisko="Nowak" data_ur="2013-01-02"/>
</grupa>)";

// Surnames in the order Uczniowie gives them, so one comparison checks both who is in the group
// and where each stands.
QStringList Nazwiska(const DOMElement *grupa)
{
    QStringList n;
    for (const DOMElement *u : Uczniowie(grupa))
        n << TekstAtrybutu(u, QStringLiteral("nazwisko"));
    return n;
}

// A newcomer made in the class file's document, not put into the group.
DOMElement *Nowy(DOMElement *grupa, const QList<std::pair<QString, QString>> &atrybuty)
{
    // The element is made by the group's owner document, so it belongs to the same DOM that
    // DolaczUczniow later inserts it into. Attributes are set in the order given, empty values
    // included.
    DOMElement *u = grupa->getOwnerDocument()->createElement(xml::X(QStringLiteral("uczen")));
    for (const auto &[nazwa, wartosc] : atrybuty)
        UstawAtrybut(u, nazwa, wartosc);
    return u;
}

} // namespace

// Each test starts from Klasa parsed again in init, so edits, undo and redo in one test never
// reach the next. m_grupa is the root of m_dokument and is only valid while m_dokument holds that
// parse.
class TestZmianyGrupy : public QObject
{
    Q_OBJECT

    SrodowiskoTestowe m_srodowisko;
    xml::Dokument m_dokument;
    DOMElement *m_grupa = nullptr;

private slots:
    // Sets up the XML library once, before init parses Klasa for the first test.
    void initTestCase() { xml::Inicjuj(); }
    void init()
    {
        // The parsed document is moved out of the result. QVERIFY stops the test on a failed parse
        // before a null root is used.
        m_dokument = std::move(xml::ParsujBajty(QByteArray(Klasa)).dokument);
        QVERIFY(m_dokument);
        m_grupa = m_dokument->getDocumentElement();
    }

    // One command adds a student, removes another, changes a third and the
    // group's name: "Cofnij" restores the file as it was, "Ponów" as it
    // became, with the very same student elements, so the history of typed
    // values around the step still finds its students.
    void krokCofanyIPonawiany()
    {
        DOMElement *igor = Uczen(m_grupa, 0);
        DOMElement *ola = Uczen(m_grupa, 1);
        THistoriaWartosci historia;
        // Every part is registered with the change before it is edited: the group's own data and
        // Igor before their new values, and the new student right after DodajUcznia. Aleksandra
        // goes through Usun, which takes her out of the group itself, since stan then lists no
        // Dąbrowska.
        auto zmiana = std::make_shared<TZmianaElementow>(m_grupa);
        zmiana->ZmienianaGrupa();
        zmiana->Zmieniany(igor);
        // DodajUcznia appends, so after Ponów the new student is third (index 2), behind Adamczyk
        // and Nowak.
        DOMElement *nowy = DodajUcznia(m_grupa);
        UstawAtrybut(nowy, QStringLiteral("nazwisko"), QStringLiteral("Zając"));
        zmiana->Dodany(nowy);
        zmiana->Zmieniany(nowy); // a new student's content is no extra part
        zmiana->Usun(ola);
        UstawAtrybut(igor, QStringLiteral("imie"), QStringLiteral("Igor Jan"));
        ZapiszWartosc(ZnajdzWypdok(igor, RodzajKoniecRoku, NazwaKlasy(0)), QStringLiteral("matematyka"),
                      QStringLiteral("celujący"));
        UstawTekstPodelementu(m_grupa, QStringLiteral("nazwa"), QStringLiteral("4b"));
        // ZapiszKrok returns true here because the parts changed. krokBezZmian shows it returning
        // false for the same registrations left unedited.
        QVERIFY(historia.ZapiszKrok(zmiana, QStringLiteral("próba")));
        QCOMPARE(historia.DoCofniecia()->Opis, QStringLiteral("próba"));
        // Students come in the order they were first registered, each once. Igor is first, then
        // the new one (Dodany and Zmieniany count once), then Aleksandra, although in the file she
        // stood before the newcomer.
        QCOMPARE(zmiana->Uczniowie(), (QList<DOMElement *>{igor, nowy, ola}));

        // Four values tell the two states apart: the surnames joined with commas, the first
        // student's given name, his end-of-year mathematics grade and the group's name.
        const auto stan = [this] {
            const DOMElement *u = Uczen(m_grupa, 0);
            return QStringList{Nazwiska(m_grupa).join(u','), TekstAtrybutu(u, QStringLiteral("imie")),
                               PobierzWartosc(ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(0)),
                                              QStringLiteral("matematyka")),
                               TekstPodelementu(m_grupa, QStringLiteral("nazwa"))};
        };
        const QStringList po{QStringLiteral("Adamczyk,Nowak,Zając"), QStringLiteral("Igor Jan"),
                             QStringLiteral("celujący"), QStringLiteral("4b")};
        const QStringList przed{QStringLiteral("Adamczyk,Dąbrowska,Nowak"), QStringLiteral("Igor"),
                                QStringLiteral("dobry"), QStringLiteral("4a")};
        QCOMPARE(stan(), po);
        // Two rounds show that undo and redo can be repeated, the second starting from the state
        // the first Ponów left.
        for (int i = 0; i < 2; ++i) {
            zmiana->Cofnij();
            QCOMPARE(stan(), przed);
            // These are pointer comparisons: Cofnij puts back the very elements Igor and
            // Aleksandra were, and leaves the new student detached from the tree.
            QCOMPARE(Uczen(m_grupa, 0), igor);
            QCOMPARE(Uczen(m_grupa, 1), ola);
            QVERIFY(!nowy->getParentNode());
            zmiana->Ponow();
            QCOMPARE(stan(), po);
            // Ponów puts the same detached element back, at the end.
            QCOMPARE(Uczen(m_grupa, 2), nowy);
        }
        // The classes and their documents went back and forth with the name.
        QCOMPARE(
            PobierzWartosc(ZnajdzWypdok(ZnajdzKlase(m_grupa, NazwaKlasy(0)), RodzajKoniecRoku, NazwaKlasy(0)),
                           QStringLiteral("sp_nr")),
            QStringLiteral("12"));
    }

    // A dialog confirmed without changing anything is no step.
    void krokBezZmian()
    {
        THistoriaWartosci historia;
        auto zmiana = std::make_shared<TZmianaElementow>(m_grupa);
        zmiana->ZmienianaGrupa();
        zmiana->Zmieniany(Uczen(m_grupa, 0));
        // With no edit between the registrations and ZapiszKrok, ZapiszKrok returns false and
        // keeps nothing, so there is nothing to take back.
        QVERIFY(!historia.ZapiszKrok(zmiana, QStringLiteral("nic")));
        QVERIFY(!historia.MoznaCofnac());
    }

    // The same child or another one.
    void zgodnosc_data()
    {
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QString>("imie");
        QTest::addColumn<QString>("imie2");
        QTest::addColumn<QString>("nazwisko");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("uczen"); // the student of the class it matches, -1 none
        QTest::addColumn<int>("zgodnosc");
        // Match kinds are kept as int in the data table. Rows that match nobody expect 0 in this
        // column.
        const int pesel = int(TZgodnoscUcznia::Pesel);
        const int nazwisko = int(TZgodnoscUcznia::NazwiskoIData);
        // PESEL outweighs the names: a different surname still matches Igor by PESEL.
        QTest::newRow("ten sam PESEL, inne nazwisko") << "13231401234"
                                                      << "Igor"
                                                      << ""
                                                      << "Adamczyk-Nowak"
                                                      << "" << 0 << pesel;
        // A space inside the PESEL does not stop the match, even with every name and the date
        // empty.
        QTest::newRow("PESEL ze spacją") << "132314 01234"
                                         << ""
                                         << ""
                                         << ""
                                         << "" << 0 << pesel;
        // A PESEL that differs rules out the match, although surname, name and date are Igor's.
        QTest::newRow("inny PESEL, to samo nazwisko i data") << "13231401235"
                                                             << "Igor"
                                                             << ""
                                                             << "Adamczyk"
                                                             << "2013-03-14" << -1 << 0;
        // Without a PESEL, case and a trailing space in the names are ignored, and surname, name
        // and date give NazwiskoIData.
        QTest::newRow("nazwisko, imię i data bez PESEL") << ""
                                                         << "igor "
                                                         << ""
                                                         << "ADAMCZYK"
                                                         << "2013-03-14" << 0 << nazwisko;
        // A second given name missing from the newcomer does not stop the match with Aleksandra,
        // who has one.
        QTest::newRow("drugie imię tylko w klasie") << ""
                                                    << "Aleksandra"
                                                    << ""
                                                    << "Dąbrowska"
                                                    << "2013-07-01" << 1 << nazwisko;
        // Two second given names that differ do stop it.
        QTest::newRow("inne drugie imię") << ""
                                          << "Aleksandra"
                                          << "Anna"
                                          << "Dąbrowska"
                                          << "2013-07-01" << -1 << 0;
        // Same names with a birth date one day off: no match.
        QTest::newRow("imiennik z inną datą") << ""
                                              << "Jan"
                                              << ""
                                              << "Nowak"
                                              << "2013-01-03" << -1 << 0;
        // The newcomer has no birth date while Jan Nowak in the class has one, and the names alone
        // give the kind Nazwisko.
        QTest::newRow("bez daty urodzenia") << ""
                                            << "Jan"
                                            << ""
                                            << "Nowak"
                                            << "" << 2 << int(TZgodnoscUcznia::Nazwisko);
        // Without a date, a different given name is enough for no match.
        QTest::newRow("inne imię bez daty") << ""
                                            << "Janusz"
                                            << ""
                                            << "Nowak"
                                            << "" << -1 << 0;
    }
    void zgodnosc()
    {
        QFETCH(QString, pesel);
        QFETCH(QString, imie);
        QFETCH(QString, imie2);
        QFETCH(QString, nazwisko);
        QFETCH(QString, data);
        QFETCH(int, uczen);
        QFETCH(int, zgodnosc);
        // Every attribute is set on every row, the empty ones as empty strings.
        DOMElement *nowy = Nowy(m_grupa, {{QStringLiteral("pesel"), pesel},
                                          {QStringLiteral("imie"), imie},
                                          {QStringLiteral("imie2"), imie2},
                                          {QStringLiteral("nazwisko"), nazwisko},
                                          {QStringLiteral("data_ur"), data}});
        // PorownajZKlasa gives one result per newcomer, so exactly one here.
        const QList<TUczenDoDolaczenia> wynik = PorownajZKlasa({nowy}, m_grupa);
        QCOMPARE(wynik.size(), 1);
        QCOMPARE(wynik[0].WKlasie, Uczen(m_grupa, uczen));
        QCOMPARE(int(wynik[0].Zgodnosc), zgodnosc);
        // The proposed decision follows the match: a matched newcomer is skipped and an unmatched
        // one added.
        QCOMPARE(int(wynik[0].Decyzja),
                 int(uczen >= 0 ? TDecyzjaDuplikatu::Pomin : TDecyzjaDuplikatu::Dodaj));
        // LiczbaZgodnych counts the results that have a match, so 1 or 0 for this single newcomer.
        QCOMPARE(LiczbaZgodnych(wynik), uczen >= 0 ? 1 : 0);
    }

    // An update: what the file gives takes the place of the class's, side by
    // side before it happens; empty values and who entered the data first
    // stay; a document the class lacks comes whole.
    void aktualizacja()
    {
        DOMElement *igor = Uczen(m_grupa, 0);
        // The newcomer agrees with Igor on names and PESEL, adds nr_lok, has an empty birth date
        // and a different time of entry.
        DOMElement *nowy =
            Nowy(m_grupa, {{QStringLiteral("imie"), QStringLiteral("Igor")},
                           {QStringLiteral("nazwisko"), QStringLiteral("Adamczyk")},
                           {QStringLiteral("pesel"), QStringLiteral("13231401234")},
                           {QStringLiteral("nr_lok"), QStringLiteral("7")},
                           {QStringLiteral("data_ur"), QString()},
                           {QStringLiteral("data_wpisu"), QStringLiteral("2024-06-20 10:00:00")}});
        // The end-of-year document changes mathematics and adds przyroda. The half-year document
        // is one Igor does not have.
        DOMElement *dok = DodajWypdok(nowy, RodzajKoniecRoku, NazwaKlasy(0));
        ZapiszWartosc(dok, QStringLiteral("matematyka"), QStringLiteral("celujący"));
        ZapiszWartosc(dok, QStringLiteral("przyroda"), QStringLiteral("dobry"));
        ZapiszWartosc(DodajWypdok(nowy, RodzajPolrocze, NazwaKlasy(0)), QStringLiteral("muzyka"),
                      QStringLiteral("dobry"));

        // Only what the file brings and what differs is listed: nr_lok as "Nr lokalu" with an
        // empty class side, mathematics dobry against celujący, and the two new grades. The empty
        // birth date, the other time of entry, the equal names and PESEL, and uwagi, which only
        // the class has, are all left out. A grade's label joins the class, the document kind and
        // the field.
        const QList<TRoznicaDanych> roznice = RozniceUczniow(igor, nowy);
        QStringList opis;
        for (const TRoznicaDanych &r : roznice)
            opis << r.Nazwa + u'|' + r.WKlasie + u'|' + r.WPliku;
        QCOMPARE(opis, (QStringList{"Nr lokalu||7", "Klasa IV, koniec roku: matematyka|dobry|celujący",
                                    "Klasa IV, koniec roku: przyroda||dobry",
                                    "Klasa IV, półrocze: muzyka||dobry"}));

        TZmianaElementow zmiana(m_grupa);
        TUczenDoDolaczenia u{nowy, igor, TZgodnoscUcznia::Pesel, TDecyzjaDuplikatu::Zaktualizuj};
        // DolaczUczniow records its edits into zmiana, which takes them back at the end.
        const TWynikDolaczenia wynik = DolaczUczniow(m_grupa, {u}, zmiana);
        QCOMPARE(wynik.Zaktualizowani, 1);
        // An update adds no student, so there are still three.
        QCOMPARE(LiczbaUczniow(m_grupa), 3);
        QCOMPARE(TekstAtrybutu(igor, QStringLiteral("nr_lok")), QStringLiteral("7"));
        // The file's empty birth date leaves Igor's as it was. His first time of entry also stays,
        // although the file's differs.
        QCOMPARE(TekstAtrybutu(igor, QStringLiteral("data_ur")), QStringLiteral("2013-03-14"));
        QCOMPARE(TekstAtrybutu(igor, QStringLiteral("data_wpisu")), QStringLiteral("2020-09-01 08:00:00"));
        const DOMElement *koniec = ZnajdzWypdok(igor, RodzajKoniecRoku, NazwaKlasy(0));
        QCOMPARE(PobierzWartosc(koniec, QStringLiteral("matematyka")), QStringLiteral("celujący"));
        // uwagi, absent from the file's document, is kept: the fields are merged rather than the
        // whole document replaced.
        QCOMPARE(PobierzWartosc(koniec, QStringLiteral("uwagi")), QStringLiteral("bez zmian"));
        // The half-year document the class lacked arrives with its grade.
        QCOMPARE(PobierzWartosc(ZnajdzWypdok(igor, RodzajPolrocze, NazwaKlasy(0)), QStringLiteral("muzyka")),
                 QStringLiteral("dobry"));
        // After the update nothing differs between Igor and the newcomer.
        QVERIFY(RozniceUczniow(igor, nowy).isEmpty());
        // Zakoncz reports that something changed. Cofnij then drops nr_lok again and removes the
        // half-year document the update added.
        QVERIFY(zmiana.Zakoncz());
        zmiana.Cofnij();
        QVERIFY(TekstAtrybutu(igor, QStringLiteral("nr_lok")).isEmpty());
        QVERIFY(!ZnajdzWypdok(igor, RodzajPolrocze, NazwaKlasy(0)));
    }

    // The decisions: skip, update, add anyway; a newcomer nobody matches is
    // added whatever its decision says; the message names all three.
    void decyzje()
    {
        const auto nowy = [this](const char *nazwisko) {
            return Nowy(m_grupa, {{QStringLiteral("nazwisko"), QString::fromUtf8(nazwisko)}});
        };
        // There is one newcomer for each case: a match skipped, a match added anyway, no match
        // although the decision says Pomin, and a match updated. Zaktualizowany updates the third
        // student, Nowak.
        QList<TUczenDoDolaczenia> uczniowie{
            {nowy("Pominięty"), Uczen(m_grupa, 0), TZgodnoscUcznia::Pesel, TDecyzjaDuplikatu::Pomin},
            {nowy("Dodany mimo to"), Uczen(m_grupa, 1), TZgodnoscUcznia::NazwiskoIData,
             TDecyzjaDuplikatu::Dodaj},
            {nowy("Nowy"), nullptr, TZgodnoscUcznia::Brak, TDecyzjaDuplikatu::Pomin},
            {nowy("Zaktualizowany"), Uczen(m_grupa, 2), TZgodnoscUcznia::Pesel,
             TDecyzjaDuplikatu::Zaktualizuj}};
        TZmianaElementow zmiana(m_grupa);
        const TWynikDolaczenia w = DolaczUczniow(m_grupa, uczniowie, zmiana);
        // The updated student keeps Nowak's place under the new surname. The two added ones come
        // after the three, in list order, and the skipped one is nowhere.
        QCOMPARE(Nazwiska(m_grupa),
                 (QStringList{"Adamczyk", "Dąbrowska", "Zaktualizowany", "Dodany mimo to", "Nowy"}));
        // The count is two added (the one added anyway and the one nobody matched), one updated
        // and one skipped. The lines are joined with CR LF.
        QCOMPARE(KomunikatDolaczenia(w),
                 QStringLiteral("Zaimportowano dane 2 uczniów.\r\n"
                                "Zaktualizowano dane uczniów obecnych już w klasie: 1.\r\n"
                                "Pominięto uczniów obecnych już w klasie: 1."));
        // The first count is the students added and the third those skipped. One added gives the
        // singular form, none added gives its own first line, and a count of zero gets no line of
        // its own.
        QCOMPARE(KomunikatDolaczenia({1, 0, 0}), QStringLiteral("Zaimportowano dane jednego ucznia."));
        QCOMPARE(KomunikatDolaczenia({0, 0, 3}),
                 QStringLiteral("Nie dodano żadnego ucznia.\r\nPominięto uczniów obecnych już w klasie: 3."));
        // The whole DolaczUczniow is taken back: Nowak returns in place of the updated student and
        // the two added ones go.
        zmiana.Zakoncz();
        zmiana.Cofnij();
        QCOMPARE(Nazwiska(m_grupa), (QStringList{"Adamczyk", "Dąbrowska", "Nowak"}));
    }

    void daty_data()
    {
        QTest::addColumn<QString>("zapis");
        QTest::addColumn<QString>("slownie");
        QTest::addColumn<QString>("cyfrowo");
        // An ISO date becomes the day with the month's name in words and "r." after the year, or
        // digits with day and month padded to two.
        QTest::newRow("data") << "2002-03-14"
                              << "14 marca 2002 r."
                              << "14.03.2002";
        // A time after the date is dropped, and day 5 becomes 05 in the digits.
        QTest::newRow("z godziną") << "2002-11-05T00:00:00"
                                   << "5 listopada 2002 r."
                                   << "05.11.2002";
        // A date not in ISO form is trimmed and given back as it is in both forms.
        QTest::newRow("ze starszego pliku") << " 14.3.2002 "
                                            << "14.3.2002"
                                            << "14.3.2002";
        // An empty date gives empty text in both forms.
        QTest::newRow("pusta") << ""
                               << ""
                               << "";
    }
    void daty()
    {
        QFETCH(QString, zapis);
        QFETCH(QString, slownie);
        QFETCH(QString, cyfrowo);
        QCOMPARE(DataSlownie(zapis), slownie);
        QCOMPARE(DataCyfrowo(zapis), cyfrowo);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestZmianyGrupy)
#include "test_zmiany_grupy.moc"
