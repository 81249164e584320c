#pragma once

// Rules of the left side of the main window that need no window: the order of
// the student list, whether a student's document is the one with distinction,
// which class buttons are available, when the distinction button and the
// grade-sheet commands are available, the zoom steps, the template chosen for
// the selection with its messages, and the template set named by a class file.

#include "group/przedmioty.h"
#include "templates/klasy_szkoly.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

class QCollator;
class TListaZestawowWzorow;

// --- Document kinds ----------------------------------------------------------

// Index of "koniec roku (świadectwo)", the last kind and the only certificate.
inline constexpr int IndeksSwiadectwa = 3;
inline bool CzySwiadectwo(int indeksRodzaju)
{
    return indeksRodzaju == IndeksSwiadectwa;
}

// The kind to choose in the list for a stored kind: the current one when it
// stores that kind (both end-of-year kinds store "koniec roku"), otherwise
// the last kind that stores it, so "koniec roku" shows the certificate. -1
// for a kind the list does not have.
int IndeksRodzajuDlaZapisanego(const QString &rodzaj, int biezacy);

// --- Students ------------------------------------------------------------------

// Whether the student's document of the current class and stored kind is the
// one with distinction: with a class and a kind, the `wyroznienie` of the
// student's first document of that kind and class (false when none);
// otherwise the student's own attribute `wyroznienie`.
bool StudentHasDistinction(const xercesc::DOMElement *uczen, int indeksKlasy, const QString &rodzaj);

// Order of two students in the list (negative: a first, positive: b first,
// 0: equal): with `najpierwPaski` a student with distinction comes first; with
// `kryterium` 1 register numbers (`nr_dzien`) compare as whole numbers when
// both are numbers; then surnames and first names by the collator.
int PorownajUczniow(const xercesc::DOMElement *a, bool wyroznienieA, const xercesc::DOMElement *b,
                    bool wyroznienieB, bool najpierwPaski, int kryterium, const QCollator &collator);

// "nazwisko imię" as the list shows a student.
QString TekstUcznia(const xercesc::DOMElement *uczen);

// --- Class buttons -------------------------------------------------------------

struct TStanKlas {
    std::array<bool, LiczbaKlas> Dostepna{}; // by the index of the school's classes
    int Biezaca = -1;                        // the class made current, -1 none
};

// For every class element of the group in file order: its class button is
// available when the set serves the class and has a template for it (the
// certificate or the other kinds, with or without distinction); the current
// class is BiezacaKlasa's.
TStanKlas StanPrzyciskowKlas(const xercesc::DOMElement *grupa, int zestaw, bool swiadectwo, bool wyroznienie);

// The class made current, the one rule of the window and of every command
// that is given no class: among the class elements for which `dostepna`
// (the class index) holds, the last one in file order marked `aktywna` (a
// file that marks several keeps the one the window shows), else the first
// one; -1 when none.
int BiezacaKlasa(const xercesc::DOMElement *grupa, const std::function<bool(int)> &dostepna);

// The distinction button: an end-of-year kind and a selected student.
bool PasekDostepny(const QString &rodzaj, bool uczenWybrany);

// The grade-sheet commands: a group open, a kind other than "wywiadówka" and a
// grade-sheet report for the set and class.
bool ArkuszOcenDostepny(bool grupaOtwarta, const QString &rodzaj, int zestaw, int indeksKlasy);

// --- Zoom ----------------------------------------------------------------------

inline constexpr std::array<int, 7> WartosciZoom{50, 75, 90, 100, 125, 150, 200};
inline constexpr int IndeksZoom100 = 3;
// Position of the zoom in the list, IndeksZoom100 when it is not there.
int IndeksZoom(int zoom);
// The next / previous step; the same value at the end of the list.
int ZoomWiekszy(int zoom);
int ZoomMniejszy(int zoom);

// --- Template choice -----------------------------------------------------------

// The template file for the selection; empty without a kind or a template.
QString WzorDlaWyboru(int zestaw, int indeksRodzaju, int indeksKlasy, bool wyroznienie);

// The subjects of the template the selection of a document kind and a class
// shows in the set (the form without distinction, else the one with it),
// analysed without touching the program's own analysis. None when the set has
// no such form or it cannot be read.
std::optional<TAnalizaPrzedmiotow> AnalizaWzoru(int zestaw, int indeksRodzaju, int indeksKlasy);

// The information shown when the set has no certificate for the class: the
// sentence about the missing form, then the advice to switch the distinction
// off and to go to the set's last class, as they apply.
QString TekstBrakuSwiadectwa(bool wyroznienie, int indeksKlasy, const QString &nazwaZestawu,
                             const TZakresKlas &klasyZestawu);

// The subjects of the end-of-year certificate of the class in the template
// set (the form without distinction, else the one with it). The stored
// end-of-year grades belong to that form, whichever document the window
// shows. None when the set has no such form or it cannot be read.
std::optional<TAnalizaPrzedmiotow> AnalizaSwiadectwa(int zestaw, int indeksKlasy);

// The sheet shown after another template was bound: the previous one while it
// is a sheet of the new template, otherwise the last (-1 without sheets).
int StronaPoZmianieWzoru(int poprzednia, int liczbaStron);

// --- Template set of a class file ------------------------------------------------

struct TZestawGrupy {
    enum TWynik {
        BezZmian,    // the file names the current set
        Uzupelniony, // the file named none; the current set's name was written into it
        Zmieniony,   // the file names another listed set: Pozycja becomes current
        Nieznany,    // the file names a set that is not listed: Nazwa for the warning
    };
    TWynik Wynik = BezZmian;
    int Pozycja = -1;
    QString Nazwa;
};

// Looks the group's `zestaw_wzorow` up in the list (exact comparison) and
// fills an empty one with the current set's name (when the current position
// lies inside the list).
TZestawGrupy SprawdzZestawGrupy(xercesc::DOMElement *grupa, const TListaZestawowWzorow &lista, int biezacy);

// The set a class file opened without a window is read with: the template
// set definitions loaded when they are not yet, then ZestawGrupy (the file is
// not changed). None with `blad` when the definitions cannot be read.
std::optional<int> ZestawDlaGrupy(const xercesc::DOMElement *grupa, QString &blad);

// "Plik został ostatnio zapisany z użyciem nieznanego zestawu wzorów:..."
QString TekstNieznanegoZestawu(const QString &nazwa);

// The set a class file is read with, without changing anything: the set the
// file names when it is listed, else the current one ("Zestaw wzorów"). The
// window makes that set current when it opens the file, and the command line
// reads the file with it (ZestawDlaGrupy), so both agree.
int ZestawGrupy(const xercesc::DOMElement *grupa);

// The classes of the set of the class file that `wezel` belongs to
// (ZestawGrupy of its root); IV–VI for none.
TZakresKlas KlasyGrupy(const xercesc::DOMNode *wezel);

// The message about the class elements of the file that name a class of the
// school the set does not serve (their values stay in the file, untouched,
// but cannot be shown); empty when there is none.
QString TekstKlasPozaZestawem(const xercesc::DOMElement *grupa, int zestaw);
