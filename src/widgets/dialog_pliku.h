#pragma once

// The file dialogs of the program and the hourglass cursor.
//
// Every open and save dialog goes through WybierzPlik, so that one rule holds
// for all of them (common/nazwy_plikow.h: where they start, the extension of
// the chosen file type) and tests can answer a dialog with a path instead of
// a window.

#include <QString>
#include <functional>

class QWidget;

// What a file dialog is asked for.
struct TZapytanieOPlik {
    bool Zapis = false; // save dialog (asks before replacing, refuses read-only files)
    QString Tytul;
    QString Katalog;      // initial folder; empty: KatalogDialogu()
    QString Nazwa;        // proposed file name (in the initial folder) or full path
    QString Filtr;        // Qt filter list ("Grupy (*.gpa);;Wszystkie pliki (*)")
    QString Rozszerzenie; // added to a typed name without one when the chosen type names none ("gpa", "pdf")
};

// What the user chose: the path as typed and the filter entry (file type)
// chosen, empty for the first.
struct TWybranyPlik {
    TWybranyPlik() = default;
    TWybranyPlik(const QString &sciezka, const QString &filtr = {}) : Sciezka(sciezka), Filtr(filtr) {}
    QString Sciezka;
    QString Filtr;
};

// Shows a file dialog and gives the chosen path, empty when cancelled. A
// save dialog's path has the extension of the chosen file type when none was
// typed (NazwaZRozszerzeniem). The chosen file's folder becomes the one last
// used. The program uses QFileDialog; tests install a handler that answers
// with a path (and a file type).
using TDialogPliku = std::function<TWybranyPlik(QWidget *rodzic, const TZapytanieOPlik &zapytanie)>;
void UstawDialogPliku(TDialogPliku dialog);
QString WybierzPlik(QWidget *rodzic, const TZapytanieOPlik &zapytanie);

// The hourglass while an operation runs.
class TKlepsydra
{
public:
    TKlepsydra();
    ~TKlepsydra();
    TKlepsydra(const TKlepsydra &) = delete;
    TKlepsydra &operator=(const TKlepsydra &) = delete;
};
