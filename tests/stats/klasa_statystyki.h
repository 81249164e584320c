#pragma once

// A small class computed by hand for the statistics tests: four students in
// file order Nowak, Wiśniewska, Kowalski, Zieliński, with their half-year
// ("półrocze") and end-of-year ("koniec roku") documents of class IV.
//
//   koniec roku   Nowak Anna     religion 2, Polish 4, maths 5, science 3,
//                                a compulsory slot typed "matematyka" 4
//                                (so maths is 4,50 for her), behaviour
//                 Wiśniewska Ola only "zwolniona"/"zwolniony"
//                 Kowalski Jan   with distinction: religion 5, Polish 5,
//                                maths 6, science 4, additional "szachy" 6
//                 Zieliński      none
//   półrocze      Nowak Polish 4; Kowalski an empty document; Zieliński
//                 maths 1, science 6; Wiśniewska none
//
// The subjects are those of the class IV forms of the installed set, so the
// same class file serves the command line.

#include "group/grupa.h"
#include "group/przedmioty.h"

#include <QStringList>
#include <optional>

namespace klasa_statystyki
{

using xercesc::DOMElement;

inline DOMElement *Uczen(DOMElement *grupa, const QString &nazwisko, const QString &imie)
{
    DOMElement *u = DodajUcznia(grupa);
    UstawAtrybut(u, QStringLiteral("nazwisko"), nazwisko);
    UstawAtrybut(u, QStringLiteral("imie"), imie);
    return u;
}

// A document of the class (IV unless told) with the values "name=value";
// `wyroznienie` < 0 leaves the attribute out.
inline DOMElement *Dokument(DOMElement *uczen, const QString &rodzaj, const QStringList &pola,
                            int wyroznienie = -1, int klasa = 0)
{
    DOMElement *d = DodajWypdok(uczen, rodzaj, NazwaKlasy(klasa));
    if (wyroznienie >= 0)
        UstawAtrybut(d, QStringLiteral("wyroznienie"), wyroznienie);
    for (const QString &para : pola) {
        const qsizetype i = para.indexOf(u'=');
        DOMElement *p = DodajElement(d, QStringLiteral("wyppola"));
        UstawAtrybut(p, QStringLiteral("nazwa"), para.left(i));
        UstawTekstElementu(p, para.mid(i + 1));
    }
    return d;
}

// The subjects of the loaded template as the class IV forms have them
// (behaviour, religion, the named subjects used here, two slots of each
// numbered kind).
inline void UstawAnalize()
{
    TAnalizaPrzedmiotow &a = AnalizaPrzedmiotow();
    a.Wyczysc();
    a.Zachowanie = a.Religia = true;
    for (const char *pole : {"język_polski", "matematyka", "przyroda"}) {
        a.Przedmioty[IndeksNazwanegoPrzedmiotu(QString::fromUtf8(pole))] = true;
        ++a.LiczbaPrzedmiotow;
    }
    a.MaksNumer = {2, 2, 2, 0};
}

// The class above in a new group document named "Klasa 4a", class IV active.
inline void Wypelnij(TGrupa &grupa)
{
    grupa.NowaGrupa();
    DOMElement *g = grupa.Korzen();
    UstawTekstPodelementu(g, QStringLiteral("nazwa"), QStringLiteral("Klasa 4a"));
    UstawAtrybut(DodajKlase(g, NazwaKlasy(0), 2010), QStringLiteral("aktywna"), 1);

    DOMElement *nowak = Uczen(g, QStringLiteral("Nowak"), QStringLiteral("Anna"));
    Dokument(nowak, RodzajPolrocze, {QStringLiteral("język_polski=dobry")});
    Dokument(nowak, RodzajKoniecRoku,
             {QStringLiteral("zachowanie=poprawne"), QStringLiteral("język_polski=dobry"),
              QStringLiteral("matematyka=bardzo dobry"), QStringLiteral("przyroda=dostateczny"),
              QStringLiteral("religia=dopuszczający"), QStringLiteral("obowiązkowy_1=matematyka"),
              QStringLiteral("obowiązkowy_1_ocena=dobry")});
    DOMElement *wisniewska = Uczen(g, QStringLiteral("Wiśniewska"), QStringLiteral("Ola"));
    Dokument(wisniewska, RodzajKoniecRoku,
             {QStringLiteral("język_polski=zwolniona"), QStringLiteral("matematyka=zwolniony")});
    DOMElement *kowalski = Uczen(g, QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    Dokument(kowalski, RodzajPolrocze, {});
    Dokument(kowalski, RodzajKoniecRoku,
             {QStringLiteral("zachowanie=wzorowe"), QStringLiteral("język_polski=bardzo dobry"),
              QStringLiteral("matematyka=celujący"), QStringLiteral("przyroda=dobry"),
              QStringLiteral("religia=bardzo dobry"), QStringLiteral("dodatkowy_1=szachy"),
              QStringLiteral("dodatkowy_1_ocena=celujący")},
             1);
    DOMElement *zielinski = Uczen(g, QStringLiteral("Zieliński"), QStringLiteral("Piotr"));
    Dokument(zielinski, RodzajPolrocze,
             {QStringLiteral("matematyka=niedostateczny"), QStringLiteral("przyroda=celujący")});
}

} // namespace klasa_statystyki
