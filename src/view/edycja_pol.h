#pragma once

// The main window's side of in-place editing: which fields the page view
// edits in place, which open another window (the student data dialog, the
// configuration dialog, the field-offset window in positioning mode), which
// are never typed (the average), the choices of single-line fields, and what
// Enter does after a value was stored ("ENTER zmienia ucznia").
//
// TEdycjaPol is wired to a page view with Podlacz(); the main window gives it
// the few things it cannot know by itself through the callbacks below, so that
// it works (and is tested) without the main window:
//
//   TEdycjaPol edycja(widok, oknoGlowne);
//   edycja.PlecUcznia = [&] { return StudentSex(); };
//   edycja.OtworzDaneUcznia = [&](const QString &pole) { FocusFieldName = pole; EdytujUcznia(); };
//   edycja.OtworzKonfiguracje = [&](const QString &strona) { ConfigPageName = strona; OknoKonfiguracji(); };
//   edycja.NastepnyUczen = [&] { ...select the next node of the student list... };
//   edycja.Podlacz();

#include "view/edytor_pola.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class TDokPole;
class TPrzesunPole;
class TVeDokument;

// The text of the box shown when a field is clicked in positioning mode while
// the whole form is printed on blank security paper.
extern const QString TekstPrzesuwaniaNaGiloszu;
// The configuration page opened for fields of scope "program".
extern const QString NazwaStronyZawody; // "Zawody"

// The choices of a single-line field, the first rule that applies: languages
// (edit type "jezyk"), additional subjects and "język " + each language
// ("przedmiot"), grades for the student's sex (`plec` beginning with "K":
// female) with their shortcut keys, then the user's own grades ("ocena",
// "ocena_zach"), voivodeships ("woj", "szkola_woj"), the class words of the
// current template set ("do_klasy"; "promocja_do_klasy" without the first), the endings of the format "we", "nie"
// ("nie_otrzymal") and "ę"/"i" ("promocje"). Empty for any other field.
TListaWyboru ListaWyboruPola(const TDokPole &pole, const QString &plec);

// Grade fields accept free text first for the parents' meeting and the
// half-year reports (document kind index 0 or 1) with "Wywiadówka styl wolny".
bool WolnyWpisOcen(int indeksRodzaju);

class TEdycjaPol
{
public:
    // `rodzic` parents the field-offset window (the main window).
    TEdycjaPol(TVeDokument *widok, QWidget *rodzic);
    ~TEdycjaPol();
    TEdycjaPol(const TEdycjaPol &) = delete;
    TEdycjaPol &operator=(const TEdycjaPol &) = delete;

    // The sex letter of the selected student ("K", "M" or empty).
    std::function<QString()> PlecUcznia;
    // Opens the student data dialog with the control of this field focused.
    std::function<void(const QString &nazwaPola)> OtworzDaneUcznia;
    // Opens the configuration dialog on the named page.
    std::function<void(const QString &nazwaStrony)> OtworzKonfiguracje;
    // Selects the student after the selected one in the student list (the
    // group's node when there is none).
    std::function<void()> NastepnyUczen;

    // Sets the view's OnEdit, OnEditGetList and OnReturnPressed.
    void Podlacz();

    void OnEdit(TVeDokument *widok, int indeks, bool &handled, bool &blokada);
    void OnEditGetList(TVeDokument *widok, int indeks, TListaWyboru &lista);
    void OnReturnPressed(TVeDokument *widok);

    // The field-offset window, created on first use and bound to the view.
    TPrzesunPole *OknoPrzesuniec();
    bool OknoPrzesuniecWidoczne() const;
    // "Przesuń wszystkie pola": the window for the whole current sheet.
    void PrzesunWszystkiePola();
    // After the sheet changed: the window is refreshed when it shows the
    // sheet and hidden when it shows a single field.
    void OdswiezOknoPrzesuniec();
    void UkryjOknoPrzesuniec();

private:
    TVeDokument *m_widok;
    QWidget *m_rodzic;
    QPointer<TPrzesunPole> m_okno;
};
