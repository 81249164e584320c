#pragma once

// A small dialog that asks for one line of text.

#include "widgets/dialog_danych.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class TPodajStringa : public TDialogDanych
{
    Q_OBJECT

public:
    TPodajStringa(QWidget *rodzic, const QString &tytul, const QString &etykieta, const QString &tekst);

    QLineEdit *Pole() const { return m_pole; }
    QLabel *Etykieta() const { return m_etykieta; }

private:
    QLabel *m_etykieta = nullptr;
    QLineEdit *m_pole = nullptr;
};

// Shows the prompt with its caption, the edit's label and the initial text;
// on "OK" puts the edited text into `tekst` and returns true. Cancelled, the
// text stays as it was.
bool PodajTekst(QWidget *rodzic, const QString &tytul, const QString &etykieta, QString &tekst);
