#pragma once

// The print commands of the main window: the checks with their message
// boxes, the student picker, the printer dialog or the PDF file dialog, the
// hourglass, and then the printing of drukowanie.h. The main window fills a
// TDrukOkna with what it shows and calls one function per command.

#include <QList>
#include <QString>
#include <functional>
#include <xercesc/dom/DOMElement.hpp>

class QPrinter;
class QWidget;
class TPustePola;
class TVeDokument;
class TWartoscPolaDoku;

// What the main window shows when a print command is chosen.
struct TDrukOkna {
    QWidget *Okno = nullptr;
    TVeDokument *Widok = nullptr;
    TWartoscPolaDoku *Dostawca = nullptr;
    TPustePola *PustePola = nullptr;
    xercesc::DOMElement *Grupa = nullptr; // root, null without an open group
    xercesc::DOMElement *Uczen = nullptr; // the selected student, or null
    int IndeksKlasy = -1;
    int IndeksRodzaju = -1;   // 0..3 as the document kind list
    QString Rodzaj;           // stored kind ("koniec roku" ...)
    bool Swiadectwo = false;  // "koniec roku (świadectwo)"
    bool Wyroznienie = false; // the distinction button is down
    bool ZakladkaArkusza = false;
    bool TrybPozycjonowania = false;
    QString KatalogDialogow; // where file dialogs start
    // The grade-sheet print, run by "Drukuj" on the grade-sheet tab.
    std::function<void()> DrukujArkuszOcen;
    // Tells what was sent to the printer (the status bar).
    std::function<void(const QString &)> Komunikat;
};

// "Drukuj": the current page of the certificate, or the report cards of
// chosen students.
void DrukujZOkna(const TDrukOkna &d);
// "Drukuj świadectwa dwustronnie (dupleks)...".
void DrukujSeryjnieDuplexZOkna(const TDrukOkna &d);
// "Drukuj seryjnie pierwsze strony świadectw...".
void DrukujSeryjniePierwszeStronyZOkna(const TDrukOkna &d);
// "Drukuj pustą stronę świadectwa".
void DrukPustegoSwiadZOkna(const TDrukOkna &d);
// "Zapisz jako PDF...": the selected student's whole document (a
// certificate's sheets in two-sided order, a report card) into a PDF file.
void ZapiszJakoPdfZOkna(const TDrukOkna &d);
// "Zapisz serię jako PDF...": the documents of chosen students into one PDF.
void ZapiszSerieJakoPdfZOkna(const TDrukOkna &d);

// True when the system has an installed printer (tests may pretend).
bool SaZainstalowaneDrukarki();
void UstawSprawdzanieDrukarek(std::function<bool()> sprawdzanie);

// Replaces the printer dialog (tests): given the printer with the job's name,
// it chooses the printer and its settings and returns true for "Drukuj".
// An empty function brings the dialog back.
void UstawDialogDrukarki(std::function<bool(QPrinter &)> dialog);
