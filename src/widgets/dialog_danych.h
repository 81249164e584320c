#pragma once

// A dialog that holds typed data: closing it without confirming (Esc,
// "Anuluj", the window's close button) asks first whether to drop what was
// changed since it was shown. What counts is the value of every control the
// teacher can change (the user property of each edit, list, check box, date
// field), read-only controls left out.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariant>

class TDialogDanych : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    // What the controls show now counts as kept (after the dialog applied
    // its data, for example).
    void ZapamietajStan();
    // Something differs from what was shown or kept last. A dialog that
    // follows its own changes may say so itself.
    virtual bool Zmieniony() const;

    // Asks before dropping changes; closes when there are none or the
    // teacher agrees.
    void reject() override;

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    struct TStanKontrolki {
        QPointer<QWidget> Kontrolka;
        QVariant Wartosc;
    };
    QList<TStanKontrolki> m_stan;
    bool m_zapamietany = false;
};
