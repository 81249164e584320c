#pragma once

// Joining students from another class file to the open one, free of widgets.

#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

// Copies of the students of the group `zrodlo` whose index is in `indeksy`,
// in the order of `zrodlo`, made in the document of the group `cel` but not
// put into it (group/duplikaty_uczniow.h decides what becomes of them): all
// the student's attributes and filled documents (`wypdok` with their
// attributes and their `wyppola` elements). The student's text formats are
// not copied.
QList<xercesc::DOMElement *> KopieUczniow(const xercesc::DOMElement *cel, const xercesc::DOMElement *zrodlo,
                                          const QList<int> &indeksy);
