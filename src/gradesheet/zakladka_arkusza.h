#pragma once

// The page "Arkusz ocen" beside the form: the grade-sheet entries of the
// current student in the current class and data set (absences, exams, the
// council's resolution, the test result of the last year) and the date and
// signature of the class. An empty resolution shows the proposed sentence.
//
// The page holds nothing of its own but what it showed last: it loads from
// the class file whenever it is shown and whenever the selection is shown
// again, marks the file changed as soon as something is typed, and stores
// into it (one step of "Cofnij") when an entry is left, when the page is
// left, before the selection changes and before saving. A proposed
// resolution is stored only when the teacher changed it or prints the sheet.

#include "gradesheet/arkusz_ocen_reguly.h"
#include "widgets/okno_glowne.h"

#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TZakladkaArkusza : public QWidget, public TZakladkaOkna
{
    Q_OBJECT

public:
    explicit TZakladkaArkusza(TOknoGlowne &okno);

    QWidget *Strona() override { return this; }
    QString Tytul() const override;
    // The grade-sheet commands are available.
    bool Widoczna() const override;
    // Stores the page when it was changed.
    void Zatwierdz() override;
    // Loads the page.
    void Odswiez() override;
    bool PokazujePole(const QString &pole) const override;

    // Stores what differs from what the page showed.
    void Zapisz();
    // Before a grade sheet of the student is printed: stores what was typed
    // and, when no resolution is stored, the proposal made from the values
    // stored now.
    void ZapiszDoDruku();
    bool Zmieniona() const { return m_zmieniona; }
    // The buttons that print the grade sheet and the series.
    void UstawPolecenia(QAction *arkusz, QAction *seria);

    QLineEdit *Uchwala() const { return m_uchwala; }
    QLineEdit *OpuszczoneOgolem() const { return m_opuszczone; }
    QLineEdit *Nieusprawiedliwionych() const { return m_nieusprawiedliwionych; }
    QPlainTextEdit *Egzaminy() const { return m_egzaminy; }
    QPlainTextEdit *WynikEgzaminu() const { return m_egzamin; }
    QLineEdit *DataIPodpis() const { return m_dataIPodpis; }
    QGroupBox *EgzaminGB() const { return m_egzaminGB; }

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    // Leaving the page stores it and shows the form with the new values.
    void hideEvent(QHideEvent *zdarzenie) override;
    // A memo left stores the page.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void DaneArkuszaChange();
    TWpisyZakladki Wpisy() const;
    void Pokaz(const TWpisyZakladki &wpisy);

    TOknoGlowne &m_okno;
    QLabel *m_opis = nullptr;
    QLineEdit *m_opuszczone = nullptr;
    QLineEdit *m_nieusprawiedliwionych = nullptr;
    QPlainTextEdit *m_egzaminy = nullptr;
    QLineEdit *m_uchwala = nullptr;
    QLineEdit *m_dataIPodpis = nullptr;
    QGroupBox *m_egzaminGB = nullptr;
    QPlainTextEdit *m_egzamin = nullptr;
    QPushButton *m_drukuj = nullptr;
    QPushButton *m_seria = nullptr;
    // What was shown (loaded or stored) last.
    TWpisyZakladki m_pokazane;
    bool m_zmieniona = false;
    bool m_wczytywanie = false;
};
