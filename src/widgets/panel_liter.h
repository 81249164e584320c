#pragma once

// The panel of foreign letters carried by the student data and configuration
// dialogs: a hidden seven-column list of 62 letters over the dialog, shown by
// the button "Klawiaturka" for the edit the user is in. A click on a letter
// puts it in place of that edit's selection and gives the focus back with the
// caret where the letter ended.

#include <QListWidget>
#include <QPointer>
#include <QStringList>

class QPushButton;

// The 62 letters in the order of the panel.
QStringList LiteryObce();

inline const QString PodpowiedzLiter =
    QStringLiteral("Kliknij literę, aby wstawić ją w miejsce, gdzie znajduje się kursor");
inline const QString PodpowiedzKlawiaturki =
    QStringLiteral("Rozwija listę obcojęzycznych liter, umożliwiając ich łatwe wstawienie");
inline const QString KomunikatBrakPolaEdycji =
    QStringLiteral("W tym miejscu nie można wstawiać liter.\r\nNajpierw kliknij pole edycji.");

// Whether a control takes letters from the panel: a line edit or a plain text
// edit that is not read-only, or an editable drop-down list.
bool PrzyjmujeLitery(const QWidget *kontrolka);

class TPanelLiter : public QListWidget
{
    Q_OBJECT

public:
    explicit TPanelLiter(QWidget *rodzic);

    // Show: when `aktywna` takes letters it becomes the target (its caret and
    // selection remembered), the panel comes to the front, shows and takes the
    // focus; otherwise the box "W tym miejscu nie można wstawiać liter..." is
    // shown. True when the panel is shown.
    bool Pokaz(QWidget *aktywna);
    // Hide: the panel hides and the target gets the focus back with its caret
    // and selection as they were.
    void Ukryj();
    // Insert: hides the panel and puts the letter in place of the target's
    // selection; the focus returns to the target with the caret after it.
    void Wstaw(const QString &litera);
    // "Klawiaturka": shows the panel for `aktywna` or hides it when shown.
    void Przelacz(QWidget *aktywna);

    QWidget *Cel() const { return m_cel; }
    // The button the panel is shown above.
    void UstawPrzycisk(QWidget *przycisk) { m_przycisk = przycisk; }
    // Places the panel over the bottom right corner of its parent, above `nad`.
    void UlozNad(const QWidget *nad);

protected:
    void focusOutEvent(QFocusEvent *zdarzenie) override;
    // Esc closes the panel, not the window it lies in.
    void keyPressEvent(QKeyEvent *zdarzenie) override;

private:
    void PrzywrocFokus();

    QPointer<QWidget> m_cel;
    int m_kursor = 0;
    int m_poczatekZaznaczenia = -1;
    int m_dlugoscZaznaczenia = 0;
    bool m_ukrywanie = false;
    QPointer<QWidget> m_przycisk;
};

// Makes the "Klawiaturka" button (with its hint) that toggles the panel for
// the dialog's focused control.
QPushButton *UtworzPrzyciskKlawiaturki(QWidget *rodzic, TPanelLiter *panel);
