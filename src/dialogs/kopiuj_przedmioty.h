#pragma once

// "Kopiowanie nazw przedmiotów i zawodów": the student picker with the choice
// of the fields to copy, and the command that copies the selected student's
// subject names to the ticked students.

#include "dialogs/kopiuj_przedmioty_reguly.h"
#include "dialogs/wybierz_uczniow.h"

#include <xercesc/dom/DOMElement.hpp>

class QRadioButton;
class TWartoscPolaDoku;
class TZmianaElementow;

class TKopiujPrzedmiotyForm : public TWybierzUczniow
{
    Q_OBJECT

public:
    TKopiujPrzedmiotyForm(QWidget *rodzic, const xercesc::DOMElement *grupa);

    // The chosen kind of fields (0..2).
    int Rodzaj() const;
    QRadioButton *Przycisk(int rodzaj) const { return m_rodzaje[rodzaj]; }

private:
    QRadioButton *m_rodzaje[LiczbaRodzajowKopiowania] = {};
};

// The command "Kopiuj przedmioty lub zawody...": nothing without a group;
// without a selected student (index -1) the box "Wybierz ucznia, którego
// przedmioty chcesz skopiować."; otherwise the dialog, and on "OK" the
// selected student's document of the provider's kind and class (made when
// missing) is copied to every ticked student. `dostawca` is the main window's
// value provider bound to the selected student, class and kind; the students
// changed go into `zmiana`. Returns true when the group may have changed
// (the caller marks the file modified).
bool KopiujPrzedmioty(QWidget *rodzic, xercesc::DOMElement *grupa, int wybranyUczen,
                      TWartoscPolaDoku &dostawca, TZmianaElementow &zmiana);
