#pragma once

// "Uczniowie już obecni w klasie": before an import or a join adds anybody,
// the students of the file who match a student of the class are listed, and
// the teacher decides for each one: skip it, update the class's student with
// the values of the file (the differences shown side by side), or add it
// anyway. The rules are group/duplikaty_uczniow.h.

#include "group/duplikaty_uczniow.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TObecniUczniowie : public QDialog
{
    Q_OBJECT

public:
    // Lists the students of `uczniowie` that match a student of the class.
    TObecniUczniowie(QWidget *rodzic, const QList<TUczenDoDolaczenia> &uczniowie);

    // The students with the decisions chosen.
    QList<TUczenDoDolaczenia> Uczniowie() const;

    QTableWidget *Lista() const { return m_lista; }
    QTableWidget *Roznice() const { return m_roznice; }
    // The choice of one listed student (row of the list).
    QComboBox *Decyzja(int wiersz) const;
    QPushButton *PominWszystkich() const { return m_pomin; }
    QPushButton *AktualizujWszystkich() const { return m_aktualizuj; }
    QPushButton *Ok() const { return m_ok; }

private:
    void PokazRoznice();
    void UstawWszystkim(TDecyzjaDuplikatu decyzja);

    QList<TUczenDoDolaczenia> m_uczniowie;
    QList<int> m_wiersze; // the index in m_uczniowie of each row of the list
    QTableWidget *m_lista = nullptr;
    QTableWidget *m_roznice = nullptr;
    QLabel *m_opisRoznic = nullptr;
    QPushButton *m_pomin = nullptr;
    QPushButton *m_aktualizuj = nullptr;
    QPushButton *m_ok = nullptr;
};

// Shows the window when a student of `uczniowie` matches one of the class
// and takes the decisions into `uczniowie`. False when the teacher cancelled
// (nothing is to be added then); true at once when nobody matches.
bool UstalObecnychUczniow(QWidget *rodzic, QList<TUczenDoDolaczenia> &uczniowie);
