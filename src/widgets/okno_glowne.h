#pragma once

// The main window as the commands of the subsystems see it: the open class
// file, the selection (student, class, document kind), the page view with
// its providers, and the few things a command asks the window to do after it
// changed the class file. The main window implements it; nothing outside the
// shell knows the window itself.

#include <QList>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

class QStatusBar;
class QWidget;
class TEdycjaPol;
class TGrupa;
class TPustePola;
class TVeDokument;
class TWartoscPolaDoku;
class TZmiennePozycje;

// A page of the window beside the form ("Arkusz ocen"), brought by a subsystem.
class TZakladkaOkna
{
public:
    virtual ~TZakladkaOkna() = default;
    virtual QWidget *Strona() = 0;
    virtual QString Tytul() const = 0;
    // Whether the page is offered for the present selection.
    virtual bool Widoczna() const = 0;
    // Stores what was typed on the page into the class file (before the
    // selection changes, before saving).
    virtual void Zatwierdz() = 0;
    // Shows the present selection again.
    virtual void Odswiez() = 0;
    // Whether the page shows the stored value of that name (so that "Cofnij"
    // shows the page where the value comes back).
    virtual bool PokazujePole(const QString &pole) const = 0;
};

class TOknoGlowne
{
public:
    virtual ~TOknoGlowne() = default;

    // The window, parent of the commands' dialogs.
    virtual QWidget *Okno() = 0;

    // --- The open class file ---------------------------------------------------

    virtual TGrupa &Grupa() const = 0;
    // The root of the open class file; null without one.
    virtual xercesc::DOMElement *GroupRoot() const = 0;
    // The class file now differs from its file on disk.
    virtual void DokumentModified() = 0;
    // Ends in-place editing and stores pending entries of other tabs, so that
    // the class file holds everything typed.
    virtual void ZakonczEdycje() = 0;

    // --- Selection -----------------------------------------------------------------

    // The selected student (index in the class file, -1 for none) and its element.
    virtual int SelectedStudent() const = 0;
    virtual xercesc::DOMElement *WybranyUczen() const = 0;
    // Students in the order the list shows them.
    virtual QList<int> KolejnoscUczniow() const = 0;
    // Class index 0..; -1 when no class is chosen.
    virtual int IndeksKlasy() const = 0;
    // Document kind index of the list and the kind stored in the class file.
    virtual int IndeksRodzaju() const = 0;
    virtual const QString &DocumentKind() const = 0;
    virtual bool IsCertificate() const = 0;
    // The distinction button is down.
    virtual bool Wyroznienie() const = 0;
    // Positioning mode is on.
    virtual bool TrybPozycjonowania() const = 0;
    // Shows the form of a student (index in the class file), class and stored
    // document kind, on the sheet that holds the field `pole` when the form
    // has it, else on the page beside the form that shows it: the list, the
    // kind and the class follow as if the teacher had chosen them.
    virtual void PokazPole(int uczen, int klasa, const QString &rodzaj, const QString &pole) = 0;

    // --- The page view -----------------------------------------------------------

    virtual TVeDokument *VeDokument() const = 0;
    virtual TWartoscPolaDoku *Dostawca() const = 0;
    virtual TPustePola *PustePola() const = 0;
    virtual TZmiennePozycje *Pozycje() const = 0;
    virtual TEdycjaPol *EdycjaPol() const = 0;

    // --- After a command changed the class file -------------------------------------

    // Students were added, removed or renamed: the list is filled again and
    // `indeks` (-1: none) selected.
    virtual void OdswiezUczniow(int indeks) = 0;
    // The values shown on the form may have changed: the providers read the
    // selection again and the page is repainted.
    virtual void RefreshDocumentContext() = 0;
    // Adds a page beside the form; the frame shows it while Widoczna() says
    // so, and calls Zatwierdz and Odswiez as the selection changes. The
    // window takes the page's widget as its child; the page object must live
    // as long as the window.
    virtual void DodajZakladke(TZakladkaOkna *zakladka) = 0;
    // The page shown instead of the form; null while the form is shown.
    virtual TZakladkaOkna *BiezacaZakladka() const = 0;
    // A text in the status bar beside the template set.
    virtual void UstawKomunikatStatusu(const QString &tekst) = 0;
};
