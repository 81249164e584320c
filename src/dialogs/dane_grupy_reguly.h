#pragma once

// The rules behind the group data dialog, free of widgets: the school-year
// defaults from a date, the class list with the end year of each school year,
// the two year fields that follow each other, and writing the group's name,
// symbol and class elements.

#include "templates/klasy_szkoly.h"

#include <QDate>
#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

// The calendar year in which the school year of `dzien` began: its year, or
// the year before when the month is before July.
int RokPoczatkuRokuSzkolnego(const QDate &dzien);

// One entry of "Klasa": a class name and the end year of its school year.
struct TKlasaRoku {
    QString Nazwa;
    int Rok = 0;
};

// What the dialog shows.
struct TDaneGrupyStan {
    bool Nowa = true;
    QString Nazwa;
    QString Symbol;
    QList<TKlasaRoku> Klasy;
    int Wybrana = 0; // index in Klasy, -1 none
    QString Rok1;    // first year of the school year
    QString Rok2;    // last year of the school year
};

// A new group on `dzis`: the classes of the template set (`klasy`), the
// first chosen, the years of the current school year. The years of the class
// items are not used for a new group.
TDaneGrupyStan StanNowejGrupy(const QDate &dzis, const TZakresKlas &klasy);
// An existing group: its name, symbol and class elements in file order (name
// and `rokkon`), then the classes of the set after the file's last class that
// the file does not hold yet (a class file moved to a set with more classes),
// each a year after the one before; the first chosen and its years shown.
TDaneGrupyStan StanGrupy(const xercesc::DOMElement *grupa, const QDate &dzis, const TZakresKlas &klasy);

// Choosing a class item while editing: the fields show its year minus one and
// its year.
void WybierzKlase(TDaneGrupyStan &s, int indeks);
// Leaving the first year field: a number below 9999 sets the second field and
// the chosen item's year to that number plus one.
void OpuszczonoPierwszyRok(TDaneGrupyStan &s);
// Leaving the second year field: a number above 1000 sets the first field to
// that number minus one and the chosen item's year to that number.
void OpuszczonoDrugiRok(TDaneGrupyStan &s);

// Writes the dialog's result into the group: `nazwa` and `symbol`; for a new
// group one `klasa` element for the chosen class and each later class of the
// list, `rokkon` counted on from the second year field; for an existing group
// the year of each class element from the item of the same name, and a new
// class element for each item the file does not hold.
// Throws std::invalid_argument (message in Polish) when a new group's second
// year field is not a number; nothing is written then.
void ZapiszDaneGrupy(const TDaneGrupyStan &s, xercesc::DOMElement *grupa);
