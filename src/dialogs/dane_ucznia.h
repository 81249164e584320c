#pragma once

// The student data dialog "Dane ucznia": the personal data of one `uczen`
// element, on a few tabs, with the checks of dane_ucznia_reguly.h, capitals
// put right when a field is left, remembered places and the panel of foreign
// letters. One dialog is made for each opening.

#include "dialogs/dane_ucznia_reguly.h"

#include "widgets/dialog_danych.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TPanelLiter;

class TDaneUcznia : public TDialogDanych
{
    Q_OBJECT

public:
    explicit TDaneUcznia(QWidget *rodzic = nullptr);

    // Prepares the dialog for one student: the picker's date, the controls,
    // the adding-mode parts, the hidden parts and the control to focus.
    void Przygotuj(xercesc::DOMElement *uczen, const QString &nazwaPola, bool dodawanie,
                   const QList<xercesc::DOMElement *> &uczniowie);
    // Runs the dialog; on confirmation writes the student's attributes.
    TWynikDanychUcznia Wykonaj();

    // The control showing a tag (for the page view's focus and for tests).
    QWidget *Kontrolka(int znacznik) const;
    // What the controls show now.
    TKontrolkiUcznia Stan() const;
    void UstawStan(const TKontrolkiUcznia &k);

    QPushButton *PrzyciskOk() const { return m_ok; }
    QPushButton *PrzyciskKolejny() const { return m_kolejny; }
    QPushButton *PrzyciskAnuluj() const { return m_anuluj; }
    QPushButton *PrzyciskKlawiaturka() const { return m_klawiaturka; }
    QTabWidget *Zakladki() const { return m_zakladki; }
    TPanelLiter *PanelLiter() const { return m_litery; }
    // The tab page a tag lies on; null for controls above the tabs.
    QWidget *StronaZnacznika(int znacznik) const;
    bool StronaWidoczna(QWidget *strona) const;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;

private:
    void Zatwierdz(bool kolejny);
    void PokazStrone(QWidget *strona, bool widoczna);
    void UstawFokus(int znacznik);
    void OdswiezDateWpisu();

    QTabWidget *m_zakladki = nullptr;
    QWidget *m_stronaPraktyki = nullptr;
    QWidget *m_stronaOchrona = nullptr;
    QLabel *m_etykietaPrzychodni = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_kolejny = nullptr;
    QPushButton *m_anuluj = nullptr;
    QPushButton *m_klawiaturka = nullptr;
    TPanelLiter *m_litery = nullptr;
    QTimer *m_zegar = nullptr;
    std::array<QWidget *, LiczbaZnacznikowUcznia + 1> m_kontrolki{};
    std::array<QWidget *, LiczbaZnacznikowUcznia + 1> m_strony{};
    // Edits whose first exit already capitalised them.
    QList<QObject *> m_poprawione;

    xercesc::DOMElement *m_uczen = nullptr;
    QList<xercesc::DOMElement *> m_uczniowie;
    bool m_dodawanie = false;
    int m_fokus = 0;
    // The stored date text the date field could not show, and the date it showed.
    QString m_dataNieczytelna;
    QDate m_dataPoczatkowa;
    TWynikDanychUcznia m_wynik = TWynikDanychUcznia::Anulowano;
};

// Opens the dialog for one student: `nazwaPola` (may be empty) is the field of
// the form whose control receives the focus, `dodawanie` selects the adding
// mode, `uczniowie` is the group's student list (for the duplicate checks).
// On confirmation the student's attributes have been written.
TWynikDanychUcznia EdytujDaneUcznia(QWidget *rodzic, xercesc::DOMElement *uczen, const QString &nazwaPola,
                                    bool dodawanie, const QList<xercesc::DOMElement *> &uczniowie);

// "&Nowy uczeń": adds students one after another to the group (root
// `grupa`); `poDodaniu` runs for every confirmed student (the main window adds
// and selects its entry and marks the file modified). Returns the number added.
int DodajUczniow(QWidget *rodzic, xercesc::DOMElement *grupa,
                 const std::function<void(xercesc::DOMElement *uczen)> &poDodaniu);
