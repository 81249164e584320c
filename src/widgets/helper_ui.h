#pragma once

// The widget half of helper.h: the message box the program shows, the
// application class that catches errors reaching the event loop, and small
// helpers for edit controls.

#include <QApplication>
#include <QTranslator>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

// The application object of the program. An exception thrown by an event
// handler and not caught by its command ends up here and is handed to
// ApplicationEventsException (logged and told to the user) instead of ending
// the program.
class TAplikacja : public QApplication
{
    Q_OBJECT

public:
    TAplikacja(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The names of keys in shortcut texts as the desktop writes them: Qt's Polish
// translation calls the Home key "Katalog domowy" (the home folder), so a
// menu would read "Ctrl+Katalog domowy" for Ctrl+Home. Installed after Qt's
// translator, it answers first for those names.
class TTlumaczSkrotow : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *kontekst, const char *tekst, const char *rozroznienie = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Makes ShowMessageBox show a QMessageBox owned by the active window: Polish
// button texts ("OK", "Anuluj", "Tak", "Nie"), the icon and default button of
// the flags, the caption given or TytulAplikacji(). Call once the application
// object exists.
void InstalujObslugeOkienek();

// Lets the edit accept digits only (typed or pasted).
void SetDigitsOnly(QLineEdit *edit);

// Upper-cases the first character of the edit's text (the locale's rules),
// keeping the caret position and the selection.
void CapitalizeFirst(QLineEdit *edit);

// Enables or disables a data control and paints its background with the
// window colour when enabled and the button-face colour when disabled.
void EnableDataControl(QWidget *control, bool enabled);

// Ctrl with the mouse wheel: the whole notches turned (a notch is 120 of the
// wheel's delta; a touchpad's small steps add up in `reszta`), positive
// towards the screen (zoom in).
int ZaliczKolko(int &reszta, int delta);

// The buttons "OK" (the default) and "Anuluj" of a dialog, connected to its
// accept and reject; the caller places them.
QDialogButtonBox *PrzyciskiOkAnuluj(QDialog *okno);
