#pragma once

// The group data dialog "Dane grupy": the group's name and class letter and
// the school years of its classes; for a new group also the class it is in
// now, from which its class elements are made.

#include "dialogs/dane_grupy_reguly.h"

#include "widgets/dialog_danych.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDaneGrupy : public TDialogDanych
{
    Q_OBJECT

public:
    TDaneGrupy(QWidget *rodzic, const TDaneGrupyStan &stan);

    // What the controls show now (the last field edit applied as if left).
    TDaneGrupyStan Stan();

    QLineEdit *PoleNazwa() const { return m_nazwa; }
    QLineEdit *PoleSymbol() const { return m_symbol; }
    QComboBox *ListaKlas() const { return m_klasa; }
    QLineEdit *PoleRok1() const { return m_rok1; }
    QLineEdit *PoleRok2() const { return m_rok2; }
    QLabel *EtykietaRoku() const { return m_etykietaRoku; }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The year fields from the state and back.
    void PokazStan();
    void PobierzLata();

    TDaneGrupyStan m_stan;
    QLineEdit *m_nazwa = nullptr;
    QLineEdit *m_symbol = nullptr;
    QComboBox *m_klasa = nullptr;
    QLineEdit *m_rok1 = nullptr;
    QLineEdit *m_rok2 = nullptr;
    QLabel *m_etykietaRoku = nullptr;
};

// Edits the group data of the group root `grupa`; `nowa` for a group just
// made with NowaGrupa (its class elements are then created). True when
// confirmed. For a new group whose second year field is not a number it
// throws std::invalid_argument after the dialog closed (the caller reports
// it as the failed creation of the file).
bool EdytujDaneGrupy(QWidget *rodzic, xercesc::DOMElement *grupa, bool nowa);
