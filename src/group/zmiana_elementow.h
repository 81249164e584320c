#pragma once

// A change of the class file made by one command as a whole (an import, a
// join, a dialog confirmed) that is more than stored values: students added
// or removed, a student's data replaced, the group's own data (name, symbol,
// classes with their documents, text formats) replaced. "Cofnij" takes it
// back and "Ponów" does it again, in place: the elements stay the same
// objects, so the changes of values before and after it keep pointing at
// them. A removed student is kept (never released) for taking it back.
//
// Use: make it before the command changes anything, tell it what the command
// is about to change (Zmieniany, ZmienianaGrupa) and what it added or removes
// (Dodany, Usun), then Zakoncz drops what did not change after all.

#include <QList>
#include <xercesc/dom/DOMElement.hpp>

class TZmianaElementow
{
public:
    // `grupa`: the root of the class file.
    explicit TZmianaElementow(xercesc::DOMElement *grupa);

    // The student's present content (attributes, documents, formats) is
    // kept: the command is about to change it. Twice for one student: the
    // first content counts.
    void Zmieniany(xercesc::DOMElement *uczen);
    // The group's own data (everything but its students) is kept.
    void ZmienianaGrupa();
    // A student the command has just appended to the group.
    void Dodany(xercesc::DOMElement *uczen);
    // Removes a student from the group; it is kept for taking back.
    void Usun(xercesc::DOMElement *uczen);

    // After the command: forgets the kept contents equal to the present ones.
    // True when something is left to take back.
    bool Zakoncz();

    // Takes the change back (the last part first) / does it again.
    void Cofnij();
    void Ponow();

    // The students the change touched, in the order it touched them.
    QList<xercesc::DOMElement *> Uczniowie() const;

private:
    enum class TRodzaj { Zawartosc, Grupa, Dodanie, Usuniecie };
    struct TCzesc {
        TRodzaj Rodzaj;
        xercesc::DOMElement *Element; // the student (the root for Grupa)
        xercesc::DOMElement *Kopia;   // the other content (Zawartosc, Grupa)
        int Pozycja;                  // among the students (Dodanie, Usuniecie)
    };

    void Wstaw(xercesc::DOMElement *uczen, int pozycja);
    void Wyjmij(xercesc::DOMElement *uczen);
    void Zamien(const TCzesc &czesc);

    xercesc::DOMElement *m_grupa;
    QList<TCzesc> m_czesci;
};
