#pragma once

// The dialog "Duplikat świadectwa": the data of a duplicate of the selected
// student's end-of-year certificate of the current class (group/duplikat.h):
// the date of its issue, the number of the blank it goes on, and who signed
// the original, or that their signatures cannot be read. "Usuń duplikat"
// takes the duplicate back. The certificate then prints as a duplicate.

#include "group/duplikat.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TOknoGlowne;
class TPoleDaty;

class TDuplikatSwiadectwa : public QDialog
{
    Q_OBJECT

public:
    TDuplikatSwiadectwa(QWidget *rodzic, const QString &uczen, const TDuplikat &duplikat);

    // What the dialog shows; the date is invalid while the field is empty or wrong.
    TDuplikat Duplikat() const;
    // "Usuń duplikat" closed the dialog.
    bool Usunieto() const { return m_usunieto; }

    TPoleDaty *Data() const { return m_data; }
    QLineEdit *Numer() const { return m_numer; }
    QLineEdit *Podpisali() const { return m_podpisali; }
    QCheckBox *Nieczytelne() const { return m_nieczytelne; }
    QPushButton *Usun() const { return m_usun; }

private:
    void Zatwierdz();

    TPoleDaty *m_data = nullptr;
    QLineEdit *m_numer = nullptr;
    QLineEdit *m_podpisali = nullptr;
    QCheckBox *m_nieczytelne = nullptr;
    QPushButton *m_usun = nullptr;
    bool m_usunieto = false;
};

// The command: for the selected student and the window's class, the dialog;
// what it confirms goes into the student's end-of-year document.
void DuplikatSwiadectwa(TOknoGlowne &okno);
