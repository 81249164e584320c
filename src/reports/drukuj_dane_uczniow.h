#pragma once

// "Drukuj dane uczniów": the student picker with the choice of the list
// ("Rodzaj dokumentu": the class lists of the report project and the list
// with chosen fields), the list's title and the fields to print. "&Drukuj"
// prints the list of the ticked students through the print system and
// leaves the dialog open; "&Eksportuj" writes the same students with the
// chosen fields into a CSV file. Both are enabled only while a student is
// ticked. The rules live in drukuj_dane_uczniow_reguly.h.
//
// Also the personal data page of the selected student.

#include "dialogs/wybierz_uczniow_swd.h"
#include "reports/drukuj_dane_uczniow_reguly.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class TOknoGlowne;

class TDrukujDaneUcz : public TWybierzUczniowSWD
{
    Q_OBJECT

public:
    // Opens the report projects; one that cannot be opened is reported
    // (caption NaglowekBrakuProjektu) and its entries are missing.
    TDrukujDaneUcz(QWidget *rodzic, const xercesc::DOMElement *grupa);

    QComboBox *RodzDok() const { return m_rodzDok; }
    QLineEdit *LblEdTytul() const { return m_tytul; }
    QListWidget *CLBWyborPol() const { return m_wyborPol; }
    QPushButton *PrzyciskDrukuj() const { return m_drukuj; }
    QPushButton *PrzyciskEksportuj() const { return m_eksportuj; }

    // The ticked fields of the field choice.
    TWybranePola WybranePola() const;

    // "&Drukuj": the chosen list through the print system.
    void Drukuj();
    // "&Eksportuj": the save dialog, then the CSV file; true when written.
    bool Eksportuj();

private:
    void WybierzPozycje(int pozycja);
    void OdswiezPrzyciski();
    // The ticked students, in the list's order.
    QList<const xercesc::DOMElement *> ZaznaczeniUczniowie() const;

    const xercesc::DOMElement *m_grupa;
    TListyUczniow m_listy;
    QComboBox *m_rodzDok = nullptr;
    QLineEdit *m_tytul = nullptr;
    QListWidget *m_wyborPol = nullptr;
    QPushButton *m_drukuj = nullptr;
    QPushButton *m_eksportuj = nullptr;
};

// The command "Drukuj dane &uczniów...": the dialog for the open class file.
void DrukujDaneUczniow(TOknoGlowne &okno);

// The command "Drukuj raport danych osobowych": without a class file or a
// selected student the box "Należy zaznaczyć ucznia."; otherwise the page of
// the selected student through the print system. `raport` opens its project
// on first use and keeps it open.
void DrukujRaportDanychOsobowych(TOknoGlowne &okno, TRaportDanychOsobowych &raport);
