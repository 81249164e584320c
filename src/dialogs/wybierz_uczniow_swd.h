#pragma once

// The student picker filled from the students of the open group.

#include "dialogs/wybierz_uczniow.h"

#include <xercesc/dom/DOMElement.hpp>

class TWybierzUczniowSWD : public TWybierzUczniow
{
    Q_OBJECT

public:
    // Filled from the group's `uczen` elements (root `grupa`).
    TWybierzUczniowSWD(QWidget *rodzic, const xercesc::DOMElement *grupa);
};

// Shows the picker for the group's students; on "OK" fills `wybrani` with
// the ticked student indexes and returns true.
bool WybierzUczniowGrupy(QWidget *rodzic, const xercesc::DOMElement *grupa, QList<int> &wybrani);
