#pragma once

// The small class the SOU tests export: class IV of 2008/2009 with four
// students, the first two with end-of-year documents, and the subjects of a
// certificate to judge their grades against; the cases of students of a
// file who are already in the class.

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "sou/eksport_import.h"

#include <QFile>
#include <QList>
#include <QTest>
#include <utility>

using TWartosci = QList<std::pair<QString, QString>>;

inline xercesc::DOMElement *DodajUcznia(xercesc::DOMElement *grupa, const TWartosci &atrybuty)
{
    xercesc::DOMElement *u = ::DodajUcznia(grupa);
    for (const auto &[nazwa, wartosc] : atrybuty)
        UstawAtrybut(u, nazwa, wartosc);
    return u;
}

inline xercesc::DOMElement *DodajDokument(xercesc::DOMElement *wlasciciel, const TWartosci &pola)
{
    xercesc::DOMElement *d = DodajWypdok(wlasciciel, RodzajKoniecRoku, QStringLiteral("Klasa IV"));
    for (const auto &[nazwa, wartosc] : pola)
        ZapiszWartosc(d, nazwa, wartosc);
    return d;
}

// The subjects of a certificate: behaviour, religion, Polish, mathematics,
// two languages and one slot of each other numbered kind.
inline TAnalizaPrzedmiotow Analiza()
{
    TAnalizaPrzedmiotow a;
    a.Zachowanie = a.Religia = true;
    a.Przedmioty[IndeksNazwanegoPrzedmiotu(QStringLiteral("język_polski"))] = true;
    a.Przedmioty[IndeksNazwanegoPrzedmiotu(QStringLiteral("matematyka"))] = true;
    a.LiczbaPrzedmiotow = 2;
    a.MaksNumer = {2, 1, 1, 1};
    return a;
}

// The class IV of 2008/2009 with four students.
struct TKlasa {
    TGrupa grupa;
    xercesc::DOMElement *anna = nullptr;
    xercesc::DOMElement *jan = nullptr;

    TKlasa()
    {
        grupa.NowaGrupa();
        xercesc::DOMElement *k = grupa.Korzen();
        UstawTekstPodelementu(k, QStringLiteral("nazwa"), QStringLiteral("4a"));
        UstawTekstPodelementu(k, QStringLiteral("symbol"), QStringLiteral("a"));
        xercesc::DOMElement *klasa = DodajKlase(k, QStringLiteral("Klasa IV"), 2009);
        DodajDokument(klasa, {{"uchwala_rady_dnia", "20 czerwca"}, {"uchwala_rady_rok", "2009"}});
        anna = DodajUcznia(k, {{"nazwisko", "Nowak"},
                               {"imie", "Anna"},
                               {"imie2", "Maria"},
                               {"plec", "K"},
                               {"data_ur", "1999-02-03"},
                               {"miejsce_ur", "Łódź"},
                               {"miejsce_ur_msc", "Łodzi"},
                               {"woj_ind", "łódzkie"},
                               {"pesel", "99020312345"},
                               {"obywatel", "2"},
                               {"ulica", "Żytnia"},
                               {"nr_domu", "4"},
                               {"nr_lok", "7"},
                               {"miejscowosc", "Zgierz"},
                               {"kod_pocz", "95-100"},
                               {"telefon", "42 000 00 00"},
                               {"nr_dzien", "3"},
                               {"nr_ewid", "123"}});
        xercesc::DOMElement *d = DodajDokument(anna, {{"zachowanie", "wzorowe"},
                                                      {"religia", "dobry"},
                                                      {"język_polski", "bardzo dobry"},
                                                      {"matematyka", "zwolniona"},
                                                      {"język_1", "angielski"},
                                                      {"język_1_ocena", "dobry"},
                                                      {"język_2", "niemiecki"},
                                                      {"język_2_ocena", "dostateczny"},
                                                      {"obowiązkowy_1", "edukacja regionalna"},
                                                      {"obowiązkowy_1_ocena", "celujący"},
                                                      {"obowiązkowy_3", "poza wzorem"},
                                                      {"obowiązkowy_3_ocena", "dobry"},
                                                      {"dodatkowy_1", "koło teatralne"},
                                                      {"dodatkowy_1_ocena", "zaliczono"},
                                                      {"zajecia_w_profilu_1", "informatyka stosowana"},
                                                      {"zajecia_w_profilu_1_ocena", "bardzo dobry"},
                                                      {"ind_tok_nauki", "tak"}});
        UstawAtrybut(d, QStringLiteral("wyroznienie"), 1);
        jan = DodajUcznia(k, {{"nazwisko", "Kowalski"},
                              {"imie", "Jan"},
                              {"plec", "M"},
                              {"obywatel", "1"},
                              {"nr_dzien", "300"},
                              {"nr_ewid", "12/2008"}});
        DodajDokument(jan, {{"zachowanie", "poprawne"}, {"nie_otrzymal", "nie"}});
        DodajUcznia(k, {{"nazwisko", "Zieliński"}, {"imie", "Piotr"}, {"obywatel", "0"}});
        DodajUcznia(k, {{"nazwisko", "Wiśniewska"}, {"imie", "Ewa"}, {"plec", "K"}});
    }
};

inline TParametryEksportuSOU Parametry(int indeksKlasy)
{
    TParametryEksportuSOU p;
    p.IndeksKlasy = indeksKlasy;
    p.DataRady = QStringLiteral("2009-06-19");
    p.KategoriaUczniow = 1;
    p.Uprawnienia = 2;
    p.Czas = QDateTime(QDate(2009, 6, 26), QTime(14, 5, 9));
    p.Analiza = Analiza();
    return p;
}

// The import as it goes when nobody of the file is in the class: the
// students read and appended.
inline TWynikImportuSOU Importuj(xercesc::DOMElement *grupa, TDokumentSOU &dokument,
                                 const QList<int> &wybrani, const TWpisImportuSOU &wpis)
{
    TWynikImportuSOU wynik = CzytajUczniowSOU(grupa, dokument, wybrani, wpis);
    for (xercesc::DOMElement *u : std::as_const(wynik.Uczniowie))
        grupa->appendChild(u);
    return wynik;
}

// Students of an SOU file against the class above: the file (its UCZEN
// elements; "klasa" for the class's own export), the students of the file
// that are already in the class ("file student = class student") and how
// many are new.
inline void PrzypadkiObecnychUczniow()
{
    QTest::addColumn<QByteArray>("uczniowie");
    QTest::addColumn<QStringList>("obecni");
    QTest::addColumn<int>("nowi");
    QTest::newRow("ten sam PESEL")
        << QByteArray(R"(<UCZEN nazwisko="Nowak-Kowalska" imie="Anna" pesel="99020312345"/>)")
        << QStringList{"Nowak-Kowalska Anna = Nowak Anna"} << 0;
    QTest::newRow("nazwisko, imiona i data")
        << QByteArray(R"(<UCZEN nazwisko="Nowak" imie="Anna" imie2="Maria" data_ur="1999-02-03"/>)")
        << QStringList{"Nowak Anna = Nowak Anna"} << 0;
    QTest::newRow("imiennik z inną datą")
        << QByteArray(R"(<UCZEN nazwisko="Nowak" imie="Anna" data_ur="2000-05-05"/>)") << QStringList{} << 1;
    QTest::newRow("plik z samej klasy")
        << QByteArray("klasa")
        << QStringList{"Nowak Anna = Nowak Anna", "Kowalski Jan = Kowalski Jan",
                       "Zieliński Piotr = Zieliński Piotr", "Wiśniewska Ewa = Wiśniewska Ewa"}
        << 0;
}

// The SOU file of a case: the class's own export, or the students given.
inline bool ZapiszPlikPrzypadku(const QString &sciezka, const QByteArray &uczniowie)
{
    if (uczniowie == "klasa") {
        TKlasa k;
        int liczba = 0;
        TBladPliku blad;
        TParametryEksportuSOU p = Parametry(-1);
        return EksportujDoPlikuSOU(sciezka, k.grupa.Korzen(), {0, 1, 2, 3}, p, liczba, blad);
    }
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) &&
           f.write("<?xml version=\"1.0\"?><DANE>" + uczniowie + "</DANE>") > 0;
}
