#pragma once

// The password dialogs of encrypted class files: a new password (typed twice,
// its strength shown, the rules in group/haslo_pliku.h) for "Zapisz
// zaszyfrowany..." and "Zapisz na dyskietkę...", and the password of a file
// being opened. The typed text is cleared from the fields when the dialog
// ends; the password leaves it only as szyfr::THaslo.

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace szyfr
{
class THaslo;
}

class TDialogNowegoHasla : public QDialog
{
public:
    // `naNosnik`: the file goes to a removable medium, and the teacher may
    // choose (by ticking it) to write it without encryption.
    TDialogNowegoHasla(QWidget *rodzic, const QString &tytul, bool naNosnik);
    ~TDialogNowegoHasla() override;

    // After acceptance: the password, or null when the teacher chose to save
    // without encryption.
    std::shared_ptr<const szyfr::THaslo> Haslo() const { return m_haslo; }

    QLineEdit *PoleHasla() const { return m_pole; }
    QLineEdit *PolePowtorzenia() const { return m_powtorzenie; }
    QCheckBox *BezSzyfrowania() const { return m_bezSzyfrowania; }
    QPushButton *PrzyciskOk() const { return m_ok; }

    void accept() override;

private:
    void Odswiez();

    QLabel *m_opis;
    QLineEdit *m_pole;
    QLineEdit *m_powtorzenie;
    QProgressBar *m_sila;
    QLabel *m_opisSily;
    QLabel *m_uwaga;
    QCheckBox *m_bezSzyfrowania = nullptr;
    QPushButton *m_ok;
    std::shared_ptr<const szyfr::THaslo> m_haslo;
};

// The password of the encrypted file `sciezka` asked of the teacher;
// `poprzedniBlad` (when not empty) says why the last one failed. Null when
// the teacher cancels.
std::shared_ptr<const szyfr::THaslo> PodajHasloPliku(QWidget *rodzic, const QString &sciezka,
                                                     const QString &poprzedniBlad);

// Makes PodajHasloPliku (over the active window) the source of passwords of
// the files the window opens: only where a teacher can see the dialog, as
// with the message boxes.
void InstalujPytanieOHaslo();

// The dialog of PodajHasloPliku, for PodajHasloPliku and the screenshots.
class TDialogHaslaPliku : public QDialog
{
public:
    TDialogHaslaPliku(QWidget *rodzic, const QString &sciezka, const QString &poprzedniBlad);
    ~TDialogHaslaPliku() override;
    QLineEdit *PoleHasla() const { return m_pole; }

private:
    QLineEdit *m_pole;
};
