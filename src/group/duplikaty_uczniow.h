#pragma once

// Students brought into the class from elsewhere (an SOU file, another class
// file) without duplicating anybody silently: each newcomer is compared with
// the students of the class, and one who matches a student of the class is
// skipped, updated (the values of the file over the class's) or added
// anyway, as the teacher (or an option of the command line) decides.
//
// The same child: the same PESEL; or, when the two do not both have a PESEL,
// the same surname, first name, second name (when both have one) and date of
// birth (when both have one: a missing date proves nothing either way). Two
// different PESELs, or two different dates of birth, are two children.

#include "group/zmiana_elementow.h"

#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

enum class TZgodnoscUcznia { Brak, Pesel, NazwiskoIData, Nazwisko };

// How the newcomer `nowy` matches the student `wKlasie`.
TZgodnoscUcznia ZgodnoscUczniow(const xercesc::DOMElement *nowy, const xercesc::DOMElement *wKlasie);
// "ten sam PESEL", "to samo nazwisko, imiona i data urodzenia", "to samo
// nazwisko i imiona (bez daty urodzenia)"; empty for none.
QString OpisZgodnosci(TZgodnoscUcznia zgodnosc);

enum class TDecyzjaDuplikatu { Pomin, Zaktualizuj, Dodaj };

// A newcomer: made in the class file's document but not in the group yet.
struct TUczenDoDolaczenia {
    xercesc::DOMElement *Nowy = nullptr;
    // The student of the class it matches (the first one); null for none.
    xercesc::DOMElement *WKlasie = nullptr;
    TZgodnoscUcznia Zgodnosc = TZgodnoscUcznia::Brak;
    // Added when it matches nobody, skipped when it does (until decided).
    TDecyzjaDuplikatu Decyzja = TDecyzjaDuplikatu::Dodaj;
};

// The newcomers compared with the students of the group (root `grupa`), in
// their order.
QList<TUczenDoDolaczenia> PorownajZKlasa(const QList<xercesc::DOMElement *> &nowi,
                                         const xercesc::DOMElement *grupa);
// How many of them match a student of the class.
int LiczbaZgodnych(const QList<TUczenDoDolaczenia> &uczniowie);

// A value the update would change, side by side.
struct TRoznicaDanych {
    QString Nazwa;   // the label ("PESEL", "Klasa IV, koniec roku: matematyka")
    QString WKlasie; // what the class holds
    QString WPliku;  // what the file brings
};
// What updating `wKlasie` from `nowy` would change: the personal data and
// the stored values of the documents that the file gives and that differ.
QList<TRoznicaDanych> RozniceUczniow(const xercesc::DOMElement *wKlasie, const xercesc::DOMElement *nowy);

// The update: every attribute and document value the file gives (not empty)
// takes the place of the class's; a document the class lacks is added. Who
// entered the student first, when and from what source stays as it was.
void ZaktualizujUcznia(xercesc::DOMElement *wKlasie, const xercesc::DOMElement *nowy);

struct TWynikDolaczenia {
    int Dodani = 0;
    int Zaktualizowani = 0;
    int Pominieci = 0;
};
// Carries out the decisions in the group (root `grupa`): the added students
// are appended in their order. Everything it does goes into `zmiana`.
TWynikDolaczenia DolaczUczniow(xercesc::DOMElement *grupa, const QList<TUczenDoDolaczenia> &uczniowie,
                               TZmianaElementow &zmiana);

// "Zaimportowano dane jednego ucznia.", "Zaimportowano dane N uczniów." (or
// "Nie dodano żadnego ucznia."), then a line for the students updated and
// one for the students skipped, when there are any.
QString KomunikatDolaczenia(const TWynikDolaczenia &wynik);
