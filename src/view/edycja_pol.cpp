/*
 * Answers a page view's questions about in-place editing: what a click on a field does, which
 * choices a single-line field offers, and what Return does. Podlacz installs lambdas on the view
 * that forward to OnEdit, OnEditGetList and OnReturnPressed. Each of these looks up the field by
 * index on the view's current page and passes what it cannot do itself to the owner's callbacks.
 * Those callbacks are read at call time, so they may be set before or after Podlacz. The
 * field-offset window is created on first use, held through a QPointer, and shown, refreshed or
 * hidden by the remaining methods.
 */
#include "view/edycja_pol.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "templates/dokument.h"
#include "templates/przedmioty_ramowe.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"
#include "view/druk_widok.h"
#include "view/przesun_pole.h"

const QString TekstPrzesuwaniaNaGiloszu =
    QStringLiteral("Poszczególne pola można przesuwać tylko wtedy, gdy jest włączony\r\n"
                   "druk świadectw na gotowych giloszach z nadrukiem. Można to ustawić\r\n"
                   "w konfiguracji.");
const QString NazwaStronyZawody = QStringLiteral("Zawody");

// The branches run in order and the first match wins: edit type is checked before name, and name
// before format, so a "nie_otrzymal" field with format "we" gets the endings, not "nie".
TListaWyboru ListaWyboruPola(const TDokPole &pole, const QString &plec)
{
    TListaWyboru lista;
    const QString &edycja = pole.Edycja;
    const QString &nazwa = pole.Nazwa;
    if (edycja == QStringLiteral("jezyk")) {
        lista.Dodaj(ListaJezykow);
    } else if (edycja == QStringLiteral("przedmiot")) {
        // The subjects of the set's curriculum first (a damaged file was
        // logged when the documents were filled; here it offers nothing).
        try {
            // A BladWzoru leaves out only the curriculum; the additional subjects and the "język"
            // entries still follow.
            for (const TZajeciaRamowe &z : PlanNauczaniaZestawu(ZestawWzorow))
                lista.Dodaj(z.Nazwa);
        } catch (const BladWzoru &) {
        }
        lista.Dodaj(ListaPrzedmiotowDodatkowych);
        for (const QString &jezyk : ListaJezykow)
            lista.Dodaj(QStringLiteral("język ") + jezyk);
    } else if (edycja == QStringLiteral("ocena") || edycja == QStringLiteral("ocena_zach")) {
        // An empty or "M" sex counts as not female.
        const bool kobieta = plec.startsWith(QLatin1Char('K'));
        const QList<TWierszOceny> &tabela =
            edycja == QStringLiteral("ocena") ? TabelaOcen() : TabelaZachowania();
        for (const TWierszOceny &w : tabela)
            if (w.Dozwolona(kobieta))
                lista.Dodaj(w.Ocena, w.Klucz);
        // The user's own grades come after the table rows and, being added as a plain list, carry
        // no shortcut key.
        lista.Dodaj(ListaOcenDoWyboru);
    } else if (nazwa == QStringLiteral("woj") || nazwa == QStringLiteral("szkola_woj")) {
        QStringList woj;
        FillVoivodeships(woj);
        lista.Dodaj(woj);
    } else if (nazwa == QStringLiteral("do_klasy") || nazwa == QStringLiteral("promocja_do_klasy")) {
        // The classes of the current set; a promotion leads past the first.
        const TZakresKlas klasy = KlasyZestawu(ZestawWzorow);
        // Example: if Indeksy yields 4, 5 and 6 and Pierwsza is 4, "do_klasy" offers all three and
        // "promocja_do_klasy" only 5 and 6.
        for (int k : klasy.Indeksy())
            if (nazwa == QStringLiteral("do_klasy") || k > klasy.Pierwsza)
                lista.Dodaj(KlasaSlownie(k));
    } else if (pole.Format == QStringLiteral("we")) {
        lista.Dodaj({QStringLiteral("(e)"), QStringLiteral("e")});
    } else if (nazwa == QStringLiteral("nie_otrzymal")) {
        lista.Dodaj(QStringLiteral("nie"));
    } else if (nazwa == QStringLiteral("promocje")) {
        lista.Dodaj({QStringLiteral("ę"), QStringLiteral("i")});
    }
    return lista;
}

bool WolnyWpisOcen(int indeksRodzaju)
{
    return WywiadowkaStylWolny && (indeksRodzaju == 0 || indeksRodzaju == 1);
}

// --- TEdycjaPol -------------------------------------------------------------------

TEdycjaPol::TEdycjaPol(TVeDokument *widok, QWidget *rodzic) : m_widok(widok), m_rodzic(rodzic)
{
}

TEdycjaPol::~TEdycjaPol()
{
    // The QPointer turns null when the window was destroyed elsewhere, and deleting null does
    // nothing.
    delete m_okno.data();
}

void TEdycjaPol::Podlacz()
{
    // The lambdas capture this, so this object must outlive the view's use of these handlers.
    m_widok->OnEdit = [this](TVeDokument *w, int i, bool &handled, bool &blokada) {
        OnEdit(w, i, handled, blokada);
    };
    m_widok->OnEditGetList = [this](TVeDokument *w, int i, TListaWyboru &lista) {
        OnEditGetList(w, i, lista);
    };
    m_widok->OnReturnPressed = [this](TVeDokument *w) { OnReturnPressed(w); };
}

void TEdycjaPol::OnEdit(TVeDokument *widok, int indeks, bool &handled, bool &blokada)
{
    const TDokStrona *strona = widok->BiezacaStrona();
    const TDokPole *pole = strona ? strona->Pole(indeks) : nullptr;
    // With no page, or no field at indeks, handled and blokada are left as the caller set them.
    if (!pole)
        return;
    if (widok->Ramki()) {
        // The whole form printed on blank paper: single fields stay where
        // the template puts them.
        if (DrukNaGiloszu)
            ShowMessageBox(TekstPrzesuwaniaNaGiloszu, QStringLiteral("Informacja"),
                           MB_OK | MB_ICONINFORMATION);
        else
            OknoPrzesuniec()->PokazDla(indeks);
        // Set in both branches, after the message as after the window.
        blokada = true;
        return;
    }
    // Checked before the scope, so a computed field never opens a dialog.
    if (PoleWyliczane(pole->Nazwa)) {
        blokada = true; // computed, never typed
        return;
    }
    if (pole->Zakres == QStringLiteral("uczen")) {
        if (OtworzDaneUcznia)
            OtworzDaneUcznia(pole->Nazwa);
        handled = true;
        return;
    }
    if (pole->Zakres == QStringLiteral("program")) {
        if (OtworzKonfiguracje)
            OtworzKonfiguracje(NazwaStronyZawody);
        handled = true;
    }
}

void TEdycjaPol::OnEditGetList(TVeDokument *widok, int indeks, TListaWyboru &lista)
{
    const TDokStrona *strona = widok->BiezacaStrona();
    const TDokPole *pole = strona ? strona->Pole(indeks) : nullptr;
    // Other field kinds keep the list the view passed in.
    if (!pole || pole->Rodzaj != TRodzajPola::Edit)
        return;
    // Without a PlecUcznia callback an empty sex is passed, so the grade lists offer the rows for
    // a male student.
    lista = ListaWyboruPola(*pole, PlecUcznia ? PlecUcznia() : QString());
}

void TEdycjaPol::OnReturnPressed(TVeDokument *widok)
{
    if (!EnterZmieniaUcznia)
        return;
    if (NastepnyUczen)
        NastepnyUczen();
    // The editor reopens on the selected field only while the view is still enabled after the
    // student change.
    if (widok->isEnabled())
        widok->EdytujZaznaczone();
}

TPrzesunPole *TEdycjaPol::OknoPrzesuniec()
{
    // Once the window has been destroyed elsewhere the QPointer is null again, so a new window is
    // created and bound to the view.
    if (!m_okno) {
        m_okno = new TPrzesunPole(m_rodzic);
        m_okno->Powiaz(m_widok);
    }
    return m_okno;
}

bool TEdycjaPol::OknoPrzesuniecWidoczne() const
{
    return m_okno && m_okno->isVisible();
}

void TEdycjaPol::PrzesunWszystkiePola()
{
    m_widok->ZamknijEdytor();
    // -1 asks for the whole sheet, where OnEdit passes a field index.
    OknoPrzesuniec()->PokazDla(-1);
}

void TEdycjaPol::OdswiezOknoPrzesuniec()
{
    if (!OknoPrzesuniecWidoczne())
        return;
    if (m_okno->PokazujeStrone())
        m_okno->PokazDla(-1);
    else
        m_okno->hide();
}

void TEdycjaPol::UkryjOknoPrzesuniec()
{
    if (m_okno)
        m_okno->hide();
}
