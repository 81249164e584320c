#pragma once

// Copying the names of subjects typed for one student to other students,
// free of widgets.

#include "group/przedmioty.h"

#include <QList>
#include <xercesc/dom/DOMElement.hpp>

// The three choices of "Pola do skopiowania", in order: compulsory,
// additional and profile subjects with foreign languages and annotations;
// extended-level subjects; profession and specialisation.
inline constexpr int LiczbaRodzajowKopiowania = 3;
TFiltrNazwy FiltrKopiowania(int rodzaj);

// Copies from the document `zrodlo` (a student's `wypdok`) the names chosen by
// the filter to every student of `cele`: each student's first `wypdok` of the
// same `nazwa` and `klasa` (appended with just these two attributes when
// absent) takes the list of names, and loses the names of that kind that the
// source does not have. Grades are never copied. Returns whether a document
// changed or was added.
bool KopiujPrzedmiotyDoUczniow(const xercesc::DOMElement *zrodlo, const QList<xercesc::DOMElement *> &cele,
                               const TFiltrNazwy &filtr);
