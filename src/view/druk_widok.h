#pragma once

// The page view: the control in the middle of the main window that shows one
// sheet of the current template filled with the current student's values, as
// it will look on paper, with rulers in centimetres, the sheet centred on a
// coloured background, zoom, scroll bars for a sheet larger than the view
// (the wheel scrolls by lines of text, with Shift sideways), dragging, and
// guide lines around the field under the mouse. Drawing is done by the renderer (druk.h), which
// also draws onto printers and into PDF files.
//
// In-place editing: a click on a field (or Enter over it) opens an editor laid
// over the field in the field's font at the current zoom: a combo box for a
// single-line field, a memo for a multi-line one. Tab and Shift+Tab move
// through the fields in the order of TKolejnoscPol; Enter or leaving the field
// stores the value through the value provider. The owner decides through
// OnEdit which fields are edited elsewhere or not at all, fills the choices
// through OnEditGetList and hears of Enter through OnReturnPressed.

#include "view/druk.h"
#include "view/edytor_pola.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollBar;

class TVeDokument : public QWidget
{
    Q_OBJECT

public:
    // Asked before a field is edited: the handler may take the field over
    // (handled) or refuse it (blokada).
    using TEditEvent = std::function<void(TVeDokument *, int indeks, bool &handled, bool &blokada)>;
    // Fills the choices of a single-line field (each with its shortcut key).
    using TEditGetList = std::function<void(TVeDokument *, int indeks, TListaWyboru &lista)>;
    using TNotifyEvent = std::function<void(TVeDokument *)>;

    explicit TVeDokument(QWidget *rodzic = nullptr);
    ~TVeDokument() override;

    // --- Properties (defaults in brackets) --------------------------------

    int RulerWidth() const { return m_rulerWidth; } // [24] ruler band, pixels
    void UstawRulerWidth(int v);
    int RulerInterior() const { return m_rulerInterior; } // [20] painted strip inside the band
    void UstawRulerInterior(int v);
    int Zoom() const { return m_zoom; } // [100] percent
    void UstawZoom(int v);
    // Pixels per inch of the scales; setting 0 reads the screen's logical value.
    int DPI_X() const { return m_dpiX; }
    int DPI_Y() const { return m_dpiY; }
    void UstawDPI_X(int v);
    void UstawDPI_Y(int v);
    QFont TekstLinijki() const { return m_tekstLinijki; }
    void UstawTekstLinijki(const QFont &f);
    QBrush TloLinijki() const { return m_tloLinijki; }
    void UstawTloLinijki(const QBrush &b);
    QPen KreskiLinijki() const { return m_kreskiLinijki; }
    void UstawKreskiLinijki(const QPen &p);
    QColor BkColor() const { return m_bkColor; } // [166, 202, 240]
    void UstawBkColor(const QColor &c);
    QPen Kreski() const { return m_rysownik.Kreski; } // hatch strokes and frames
    void UstawKreski(const QPen &p);
    QPen Wskaznik() const { return m_wskaznik; } // guide lines
    void UstawWskaznik(const QPen &p);
    bool Kontur() const { return m_kontur; } // [false] fixed fields react to the mouse too
    void UstawKontur(bool v) { m_kontur = v; }
    bool KreskujPola() const { return m_rysownik.KreskujPola; } // [false]
    void UstawKreskujPola(bool v);
    bool KreskujCzesciPol() const { return m_rysownik.KreskujCzesciPol; } // [false]
    void UstawKreskujCzesciPol(bool v);
    bool UwzgledniajKropkowanie() const { return m_rysownik.UwzgledniajKropkowanie; } // [true]
    void UstawUwzgledniajKropkowanie(bool v);
    double SzerokoscKresek() const { return m_rysownik.SzerokoscKresek; } // [2.0] 0.1 mm
    void UstawSzerokoscKresek(double v);
    TCzcionka CzcionkaKropek() const { return m_rysownik.CzcionkaKropek; } // ["Times New Roman", 11]
    void UstawCzcionkaKropek(const TCzcionka &c);
    Qt::CursorShape DragCursor() const { return m_dragCursor; }
    void UstawDragCursor(Qt::CursorShape c) { m_dragCursor = c; }

    TEditEvent OnEdit;
    TEditGetList OnEditGetList;
    TNotifyEvent OnReturnPressed;
    // Ctrl with the wheel: the notches turned, positive to zoom in.
    std::function<void(TVeDokument *, int kroki)> OnPowiekszenie;

    // --- Template, sheet, providers ---------------------------------------

    // Binds a template root (null: none); throws BladWzoru when its model
    // cannot be built. A sheet must then be chosen with WybierzStrone.
    void UstawWzor(const xercesc::DOMElement *korzen);
    void WybierzStrone(int pozycja);
    // Providers stay owned by the caller; null gives the view's own.
    void UstawDostawce(TWartoscPola *dostawca);
    void UstawPozycje(TPozycjaPola *pozycje);
    void UstawKatalog(const QString &katalog);
    void UstawListeWyrazow(const QStringList *lista);
    void UstawFormatyUcznia(const xercesc::DOMElement *uczen);
    void UstawFormatyGrupy(const xercesc::DOMElement *grupa);
    void OdswiezFormaty();
    const TDokFormat *ZnajdzFormat(const QString &nazwa);
    // Discards every multi-line layout and gives the provider the displayed sheet.
    void ZresetujUklady();
    // Locks editing (the main window's "Blokada edycji").
    void Zablokuj(bool blokada);
    // Frames mode (positioning): editable fields are drawn as boxes.
    void UstawRamki(bool ramki);
    void UstawPokazGilosz(bool v);
    void UstawDrugaPolowa(bool v) { m_rysownik.DrugaPolowa = v; }
    // Grade fields open in free text first (their shortcuts kept for F5).
    void UstawWolnyWpisOcen(bool v) { m_wolnyWpisOcen = v; }
    void Odswiez() { update(); }

    const xercesc::DOMElement *Wzor() const { return m_rysownik.Wzor(); }
    const TDokDokument *Model() const { return m_rysownik.Model(); }
    int IndeksStrony() const { return m_rysownik.IndeksStrony(); }
    const TDokStrona *BiezacaStrona() const { return m_rysownik.BiezacaStrona(); }
    TWartoscPola *Dostawca() const { return m_rysownik.Dostawca(); }
    TPozycjaPola *DostawcaPozycji() const { return m_rysownik.DostawcaPozycji(); }
    const TKolejnoscPol &KolejnoscPol() const { return m_rysownik.KolejnoscPol(); }
    const QStringList *ListaWyrazow() const { return m_rysownik.ListaWyrazow(); }
    QString Katalog() const { return m_rysownik.Katalog(); }
    TRysownik &Rysownik() { return m_rysownik; }

    bool Ramki() const { return m_rysownik.Ramki; }
    bool PokazGilosz() const { return m_rysownik.PokazGilosz; }
    bool DrugaPolowa() const { return m_rysownik.DrugaPolowa; }
    bool WolnyWpisOcen() const { return m_wolnyWpisOcen; }
    bool Zablokowany() const { return m_zablokowany; }
    int ZaznaczonePole() const { return m_rysownik.ZaznaczonePole; }
    void UstawZaznaczonePole(int i) { m_rysownik.ZaznaczonePole = i; }

    // --- In-place editing ---------------------------------------------------

    // Opens the editor of PolePodKursorem over it. OnEdit is asked first:
    // when it takes the field over (handled) or refuses it, nothing opens and
    // the result is `handled`. Only single-line and multi-line fields open an
    // editor; the result is then true.
    virtual bool OtworzEdytor();
    // Closes the open editor, storing its text unless the edit was cancelled
    // (Esc). Nothing when no editor is open. Also run before every change of
    // template, sheet, provider, zoom or resolution, before every mouse
    // press, when the editor loses the focus, on locking and in frames mode.
    virtual void ZamknijEdytor();
    // From field `start`, `krok` steps along the field order (0: the field
    // itself) to the first field that is editable (any field with Kontur) and
    // opens it, closing the open editor first. Stops at the first field that
    // opened or that OnEdit handled, and after one round of the sheet. The
    // result is the field reached; -1 without a displayed sheet or with a
    // negative start.
    int PrzejdzDoPola(int start, int krok);
    // Opens the editor of the field last edited (after Enter moved on to
    // another student).
    void EdytujZaznaczone() { PrzejdzDoPola(ZaznaczonePole(), 0); }
    // Tab (krok 1) or Shift+Tab (krok -1) with no editor open: from the field
    // last edited when it is in the sheet's order, otherwise from the start
    // (Tab: the first editable field in the order, Shift+Tab: the last).
    // True when an editor opened or OnEdit handled a field.
    bool NawigujZWidoku(int krok);

    bool EdycjaOtwarta() const { return m_edycjaOtwarta; }
    TEdytorLinii *EdytorLinii() const { return m_edytorLinii; }
    TEdytorMemo *EdytorMemo() const { return m_edytorMemo; }
    // Focus targets left of the visible area: tabbing into the view forwards
    // lands on CelNaprzod, backwards on CelWstecz, and either moves to a field.
    QWidget *CelWstecz() const { return m_celWstecz; }
    QWidget *CelNaprzod() const { return m_celNaprzod; }

    // --- Screen geometry --------------------------------------------------

    int PrzesuniecieX() const { return m_przesuniecieX; }
    int PrzesuniecieY() const { return m_przesuniecieY; }
    // Scrolls to the position, held to the sheet's extent.
    void UstawPrzesuniecie(int x, int y);
    // The scroll bars, shown while the sheet is larger than the view along
    // their direction; the room they take is not the sheet's.
    QScrollBar *PasekPoziomy() const { return m_pasekPoziomy; }
    QScrollBar *PasekPionowy() const { return m_pasekPionowy; }
    // One line of the wheel and of the scroll bars' arrows: 5 mm of the
    // sheet (about a line of text) at the present scale, in pixels.
    int KrokLinii() const;
    double SkalaX() const { return m_skalaX; }
    double SkalaY() const { return m_skalaY; }
    // Where the sheet lies in the control (from the last layout).
    TProstokat ProstokatStrony() const { return m_prostokatStrony; }
    int PolePodKursorem() const { return m_polePodKursorem; }
    // Screen rectangle of PolePodKursorem from the last paint.
    TProstokat ProstokatPola() const { return m_prostokatPola; }
    bool Przeciaganie() const { return m_przeciaganie; }

    // Computes the scales, the scroll bars and the sheet's place in the
    // control as a paint does (limiting the scroll position) and returns the
    // drawing parameters of the displayed sheet.
    TParametryRysowania UlozEkran();
    // The screen rectangle of a field of the displayed sheet.
    std::optional<TProstokat> ProstokatPolaNaEkranie(int indeks) const;

    // --- Drawing onto other surfaces --------------------------------------

    // Draws a sheet onto a printer surface with the printer's figures (see
    // ParametryUrzadzenia). With no surface the control is repainted. True
    // when the current field was drawn.
    bool Rysuj(QPainter *malarz, int strona, bool pelny, int szerokosc, int wysokosc, int biezacePole,
               int dzielnik, int fizSzerokosc, int fizWysokosc, int offsetX, int offsetY, int szerokosc01,
               int wysokosc01, TRejestrRysowania *rejestr = nullptr);
    // Draws a sheet onto a paged device (QPrinter, QPdfWriter) from its page
    // layout and resolution.
    bool RysujWydruk(QPainter &malarz, const QPageLayout &uklad, int rozdzielczosc, int strona, bool pelny,
                     TRejestrRysowania *rejestr = nullptr);

    // What the following screen paints draw goes to this recorder too (null: none).
    void UstawRejestr(TRejestrRysowania *rejestr) { m_rejestr = rejestr; }

protected:
    bool event(QEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void paintEvent(QPaintEvent *zdarzenie) override;
    void mouseMoveEvent(QMouseEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;
    void wheelEvent(QWheelEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    void RysujLinijki(QPainter &m);
    // Shows, places and sets the scroll bars for a sheet of w x h pixels.
    void UlozPaski(int w, int h);
    QScrollBar *m_pasekPoziomy = nullptr;
    QScrollBar *m_pasekPionowy = nullptr;
    bool m_ukladaniePaskow = false;
    void UstalPolePodKursorem(QPoint punkt);
    void KlawiszEdytora(TKlawiszEdytora klawisz);
    void EdytorStracilFokus();
    QWidget *OtwartyEdytor() const;

    // In-place editing.
    TEdytorLinii *m_edytorLinii = nullptr;
    TEdytorMemo *m_edytorMemo = nullptr;
    QWidget *m_celWstecz = nullptr;
    QWidget *m_celNaprzod = nullptr;
    bool m_edycjaOtwarta = false;
    bool m_zamykanie = false;
    // The format font the combo got (the lines of a subject are measured in it).
    std::optional<TCzcionka> m_czcionkaEdytora;

    TRysownik m_rysownik;
    TRejestrRysowania *m_rejestr = nullptr;

    int m_rulerWidth = 24;
    int m_rulerInterior = 20;
    int m_zoom = 100;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QFont m_tekstLinijki;
    QBrush m_tloLinijki{Qt::white};
    QPen m_kreskiLinijki{Qt::black};
    QColor m_bkColor{166, 202, 240};
    QPen m_wskaznik;
    bool m_kontur = false;
    Qt::CursorShape m_dragCursor = Qt::ClosedHandCursor;

    bool m_zablokowany = false;
    bool m_wolnyWpisOcen = false;

    int m_przesuniecieX = 0;
    int m_przesuniecieY = 0;
    double m_skalaX = 0;
    double m_skalaY = 0;
    TProstokat m_prostokatStrony;
    int m_polePodKursorem = -1;
    TProstokat m_prostokatPola;
    bool m_przeciaganie = false;
    int m_resztaKolka = 0; // the wheel turned with Ctrl, short of a notch
    QPoint m_startPrzeciagania;
};
