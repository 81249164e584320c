#pragma once

// The history of the values typed into the form, behind "Cofnij" and "Ponów":
// every value the class-file provider stored in place of another, with the
// student, class and document kind it belongs to, from the opening of the
// class file on. Taking a change back stores the value it replaced; doing it
// again stores the value it brought. A new typed value drops what had been
// taken back, as in any editor.
//
// The history is a list of steps. A typed value is a step of one change; a
// command that changes many values at once (grades imported from a register)
// records them as one step, which "Cofnij" takes back and "Ponów" does again
// as a whole.
//
// Students are known by their elements. Whoever removes students from the
// class file calls ZostawUczniow with the students left, before anything new
// is added to the file: a student added later may be given the memory of a
// removed one, and must not inherit its history.

#include <QList>
#include <QString>
#include <functional>
#include <xercesc/dom/DOMElement.hpp>

// One stored value replaced by another.
struct TZmianaWartosci {
    xercesc::DOMElement *Uczen = nullptr; // the student whose form it was
    int Klasa = -1;                       // class index 0..2
    QString Rodzaj;                       // stored document kind
    QString Pole;                         // field name
    QString Zakres;                       // the field's scope ("uczen", "klasa", ...)
    QString Edycja;                       // the field's editing kind
    QString Przed;                        // the value before
    QString Po;                           // the value after
};

class THistoriaWartosci
{
public:
    // A new step of one change; whatever had been taken back is dropped.
    void Zapisz(const TZmianaWartosci &zmiana);
    // A new step of several changes, in the order they were made; an empty
    // list adds nothing.
    void ZapiszKrok(const QList<TZmianaWartosci> &zmiany);

    bool MoznaCofnac() const { return m_granica > 0; }
    bool MoznaPonowic() const { return m_granica < m_kroki.size(); }
    // The step "Cofnij" takes back / "Ponów" does again; null when none.
    const QList<TZmianaWartosci> *DoCofniecia() const;
    const QList<TZmianaWartosci> *DoPonowienia() const;
    // The step was taken back / done again: the boundary moves.
    void Cofnieto();
    void Ponowiono();

    // Everything forgotten (a class file opened, created or closed).
    void Wyczysc();
    // Forgets the changes of students not in the list (a step left without
    // changes goes with them).
    void ZostawUczniow(const QList<xercesc::DOMElement *> &uczniowie);

    // The number of steps.
    int Liczba() const { return int(m_kroki.size()); }

    // Called after every change of the history (commands follow it).
    std::function<void()> PoZmianie;

private:
    void Zmieniona();

    QList<QList<TZmianaWartosci>> m_kroki;
    // Steps before it are done, from it on taken back.
    qsizetype m_granica = 0;
};
