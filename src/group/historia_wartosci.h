#pragma once

// The history behind "Cofnij" and "Ponów", from the opening of the class file
// on: every value the class-file provider stored in place of another (with
// the student, class and document kind it belongs to), the entries of the
// grade-sheet page committed together, and the changes commands make as a
// whole (an import, a join, a dialog confirmed: TZmianaElementow). Each step
// is taken back and done again as a whole. A new step drops what had been
// taken back, as in any editor.
//
// Students are known by their elements. Removing a student is a step of its
// own that keeps the element, so the steps around it stay valid; a step of
// a student not in the file any more (after a removal that was no step) is
// passed over.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

class TZmianaElementow;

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

// One step of the history.
struct TKrokHistorii {
    // Stored values, in the order they were stored.
    QList<TZmianaWartosci> Wartosci;
    // What a command changed as a whole; null for a step of values.
    std::shared_ptr<TZmianaElementow> Elementy;
    // What the step did, as the status bar names it ("import uczniów z pliku SOU").
    QString Opis;
};

class THistoriaWartosci
{
public:
    // A new value; whatever had been taken back is dropped.
    void Zapisz(const TZmianaWartosci &zmiana);
    // Several values as one step (nothing for an empty list).
    void ZapiszKrok(const QList<TZmianaWartosci> &zmiany);
    // What a command changed as a whole: Zakoncz is asked first, and a
    // change that left nothing to take back is no step. True when recorded.
    bool ZapiszKrok(const std::shared_ptr<TZmianaElementow> &zmiana, const QString &opis);

    bool MoznaCofnac() const { return m_granica > 0; }
    bool MoznaPonowic() const { return m_granica < m_kroki.size(); }
    // The step "Cofnij" takes back / "Ponów" does again; null when none.
    const TKrokHistorii *DoCofniecia() const;
    const TKrokHistorii *DoPonowienia() const;
    // The step was taken back / done again: the boundary moves.
    void Cofnieto();
    void Ponowiono();

    // Everything forgotten (a class file opened, created or closed).
    void Wyczysc();

    int Liczba() const { return int(m_kroki.size()); }

    // Called after every change of the history (commands follow it).
    std::function<void()> PoZmianie;

private:
    void Dodaj(TKrokHistorii krok);
    void Zmieniona();

    QList<TKrokHistorii> m_kroki;
    // Steps before it are done, from it on taken back.
    qsizetype m_granica = 0;
};
