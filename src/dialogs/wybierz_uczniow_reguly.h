#pragma once

// The order of the student picker, free of widgets: items "surname first
// name" sorted alphabetically by the user's locale with letter case ignored,
// each carrying the student's index, and the table that gives every student
// index its position in the sorted list.

#include <QList>
#include <QString>
#include <QStringList>
#include <xercesc/dom/DOMElement.hpp>

struct TPozycjaWyboruUcznia {
    QString Tekst;
    int Indeks = -1; // the student's index in the list the picker was filled from
};

struct TWyborUczniow {
    QList<TPozycjaWyboruUcznia> Pozycje; // sorted
    QList<int> Pozycja;                  // student index -> position in Pozycje, -1 when left out
};

// One item per student of `teksty` (a null text leaves that student out),
// sorted; the index table made afterwards.
TWyborUczniow UlozListeWyboru(const QStringList &teksty);
// The item text of a student: surname, a space and first name.
QString TekstPozycjiUcznia(const xercesc::DOMElement *uczen);
// The item texts of the group's students (root `grupa`), in file order.
QStringList TekstyUczniow(const xercesc::DOMElement *grupa);
