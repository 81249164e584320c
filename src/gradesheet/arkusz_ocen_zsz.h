#pragma once

// The dialog "Drukuj arkusz ocen": which report prints the sheet ("Do
// wydruku:"), what each of its up to four columns shows (a class and a data
// set, with their grade-sheet entries, which can be edited here too), and
// the print options. For one student "&Drukuj" stores the entries and prints
// the sheet through the print system, the dialog staying open; for a series
// (no student) the student's entries are closed and "OK" stores the class's
// entries and closes the dialog, the caller then printing the sheets.

#include "gradesheet/druk_arkusza.h"

#include "widgets/dialog_danych.h"

#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <xercesc/dom/DOMElement.hpp>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// What the dialog is opened for.
struct TWejscieArkusza {
    QString KategoriaArkuszy;                      // the set's grade-sheet category
    QString NazwaRaportu;                          // the report the set names for the class
    xercesc::DOMElement *Grupa = nullptr;          // the root of the class file
    xercesc::DOMElement *Klasa = nullptr;          // the class element of the current class, or none
    xercesc::DOMElement *Uczen = nullptr;          // none: a series
    std::optional<TAnalizaPrzedmiotow> Przedmioty; // see TUstawieniaArkusza
};

// The font of the subject names as the report takes it.
TCzcionkaRaportu CzcionkaRaportuZ(const QFont &czcionka);

class TArkuszOcen : public TDialogDanych
{
    Q_OBJECT

public:
    // The widgets of one column's tab.
    struct TKolumna {
        QWidget *Strona = nullptr;
        QComboBox *Klasa = nullptr;
        QComboBox *Rodzaj = nullptr;
        QComboBox *WynikiKlasyfikacji = nullptr;
        QLineEdit *Naglowek = nullptr;
        QCheckBox *NaglowekZmieniony = nullptr;
        QLineEdit *OpuszczoneOgolem = nullptr;
        QLineEdit *Nieusprawiedliwionych = nullptr;
        QPlainTextEdit *Egzaminy = nullptr;
        QLineEdit *UchwalaRady = nullptr;
        QLineEdit *DataIPodpis = nullptr;
    };

    TArkuszOcen(QWidget *rodzic, const TWejscieArkusza &wejscie);

    bool Seria() const { return m_wejscie.Uczen == nullptr; }
    // The entries were stored at least once.
    bool Zastosowany() const { return m_zastosowany; }
    // "&Zastosuj": the two options into the settings, the columns' entries
    // into the class file.
    void Zastosuj();
    // How the sheets are printed now.
    TUstawieniaArkusza Ustawienia() const;
    TProjektRaportow &Projekt() { return m_projekt; }
    // The report chosen in "Do wydruku:"; null when none.
    const TRaport *Raport();

    // How "&Drukuj" prints one sheet; by default through the print system.
    std::function<void(const TZadanieRaportow &)> Drukarka;

    // For the tests.
    QTabWidget *Zakladki() const { return m_zakladki; }
    const TKolumna &Kolumna(int i) const { return m_kolumny.at(i); }
    QComboBox *NazwaArkusza() const { return m_nazwaArkusza; }
    QPushButton *PrzyciskDrukuj() const { return m_drukuj; }
    QPushButton *PrzyciskZastosuj() const { return m_zastosuj; }
    QCheckBox *KreskujPustePola() const { return m_kreskuj; }
    QCheckBox *SerialImieNazwisko() const { return m_nazwiska; }
    QLineEdit *NumerStrony() const { return m_numerStrony; }
    QLineEdit *NumerStrony2() const { return m_numerStrony2; }
    QLabel *CzcionkaPrzyklad() const { return m_czcionkaPrzyklad; }

private:
    QWidget *UtworzKolumne(int numer);
    QWidget *UtworzUstawienia();
    void PrzygotujRaporty();
    void WybierzRaport();
    void PrzygotujOpcje();
    void PokazKolumny(int liczba);
    void WczytajKolumne(int i);
    void ZmienNaglowek(int i);
    TWyborKolumny Wybor(int i) const;
    void UstawWybor(int i, const QString &klasa, const QString &rodzaj);
    void Drukuj();
    void ZmienCzcionke();

    TWejscieArkusza m_wejscie;
    TProjektRaportow m_projekt;
    bool m_zastosowany = false;
    bool m_wczytywanie = false;

    QComboBox *m_nazwaArkusza = nullptr;
    QTabWidget *m_zakladki = nullptr;
    std::array<TKolumna, 4> m_kolumny;
    QLabel *m_czcionkaPrzyklad = nullptr;
    QCheckBox *m_kreskuj = nullptr;
    QCheckBox *m_nazwiska = nullptr;
    QLabel *m_etykietaNumeru = nullptr;
    QLineEdit *m_numerStrony = nullptr;
    QLabel *m_etykietaNumeru2 = nullptr;
    QLineEdit *m_numerStrony2 = nullptr;
    QPushButton *m_drukuj = nullptr;
    QPushButton *m_zastosuj = nullptr;
};
