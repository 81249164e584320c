#pragma once

// The print set-up window "Opcje wydruku": where a job goes (preview,
// printer, file with its format), copies, collation, two-sided printing and,
// when opened from the preview, the pages to print.

#include "reports/ustawienia_wydruku.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

class TOknoOpcjiWydruku : public QDialog
{
    Q_OBJECT

public:
    // `stronPodgladu` > 0 opens the window for printing a finished preview
    // of that many pages: the printer is the only destination and the page
    // range is offered. The printers are the system's (none when
    // SaZainstalowaneDrukarki says so).
    TOknoOpcjiWydruku(QWidget *rodzic, const TOpcjeSystemuWydruku &opcje, int stronPodgladu = 0);
    ~TOknoOpcjiWydruku() override;

    // What was chosen (valid after "OK").
    const TWyborWydruku &Wybor() const { return m_wybor; }

    QRadioButton *Podglad() const { return m_podglad; }
    QRadioButton *Drukarka() const { return m_drukarka; }
    QRadioButton *Plik() const { return m_plik; }
    QComboBox *ListaDrukarek() const { return m_listaDrukarek; }
    QLabel *OpisDrukarki() const { return m_opisDrukarki; }
    QLineEdit *NazwaPliku() const { return m_nazwaPliku; }
    QPushButton *WybierzPlik() const { return m_wybierzPlik; }
    QComboBox *Format() const { return m_format; }
    QLineEdit *Kopie() const { return m_kopie; }
    QCheckBox *Zestaw() const { return m_zestaw; }
    QCheckBox *Dupleks() const { return m_dupleks; }
    QLineEdit *Zakres() const { return m_zakres; }
    QLabel *UwagaZakresu() const { return m_uwagaZakresu; }
    QPushButton *UstawieniaDruku() const { return m_ustawienia; }
    QPushButton *Ok() const { return m_ok; }

    void accept() override;

private:
    void Zbuduj();
    void Przeznaczenie();
    void WybierzDrukarke();
    void WybierzNazwe();
    void UstawieniaDrukarki();
    void OdswiezOk();
    QPrinter *BiezacaDrukarka();

    TOpcjeSystemuWydruku m_opcje;
    int m_stronPodgladu = 0;
    // The file the save dialog gave (and asked about writing over).
    QString m_potwierdzonyPlik;
    bool m_saDrukarki = false;
    TWyborWydruku m_wybor;
    std::shared_ptr<QPrinter> m_drukarkaUstawiona; // set up in the printer's own dialog

    QRadioButton *m_podglad = nullptr;
    QRadioButton *m_drukarka = nullptr;
    QRadioButton *m_plik = nullptr;
    QButtonGroup *m_grupa = nullptr;
    QComboBox *m_listaDrukarek = nullptr;
    QLabel *m_opisDrukarki = nullptr;
    QLineEdit *m_nazwaPliku = nullptr;
    QPushButton *m_wybierzPlik = nullptr;
    QLabel *m_etykietaFormatu = nullptr;
    QComboBox *m_format = nullptr;
    QLineEdit *m_kopie = nullptr;
    QCheckBox *m_zestaw = nullptr;
    QCheckBox *m_dupleks = nullptr;
    QLabel *m_etykietaZakresu = nullptr;
    QLineEdit *m_zakres = nullptr;
    QLabel *m_uwagaZakresu = nullptr;
    QPushButton *m_ustawienia = nullptr;
    QPushButton *m_ok = nullptr;
};
