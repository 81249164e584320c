/*
 * The page view: it draws the displayed sheet through its renderer with rulers, scroll bars and a
 * guide around the field under the mouse, opens one of two in-place editors (single-line or
 * multi-line) over a field and stores the edited text through the value provider when that editor
 * closes. Tab, Enter, the mouse and the editors' own keys move between fields along the sheet's
 * field order. UlozEkran computes the scales, the sheet's place and the clamped scroll offsets
 * that the field rectangles, the editor's placement and painting all read, so it runs before any
 * of them. The flags m_edycjaOtwarta and m_zamykanie keep storing and focus changes from running
 * twice. Printing goes through Rysuj or RysujWydruk, which hand device parameters straight to the
 * renderer.
 */
#include "view/druk_widok.h"

#include "templates/pozycje.h"
#include "templates/wartosc_pola.h"
#include "widgets/helper_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

// The device resolution defaults to the screen's logical DPI; UstawDPI_X and UstawDPI_Y can
// override it.
TVeDokument::TVeDokument(QWidget *rodzic) : QWidget(rodzic)
{
    m_dpiX = logicalDpiX();
    m_dpiY = logicalDpiY();
    m_tekstLinijki = QFont(QStringLiteral("Arial"));
    m_tekstLinijki.setPointSize(7);
    m_wskaznik = QPen(QColor(0, 0, 160), 1, Qt::DotLine);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel (the sheet in white, the rest in the background colour), so Qt
    // need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Both editors stay hidden and disabled until OtworzEdytor shows one; ZamknijEdytor hides and
    // disables it again.
    m_edytorLinii = new TEdytorLinii(this);
    m_edytorMemo = new TEdytorMemo(this);
    for (QWidget *e : {static_cast<QWidget *>(m_edytorLinii), static_cast<QWidget *>(m_edytorMemo)}) {
        e->hide();
        e->setEnabled(false);
    }
    // The editors report navigation keys and loss of focus through these callbacks; the destructor
    // clears them.
    m_edytorLinii->OnKlawisz = [this](TKlawiszEdytora k) { KlawiszEdytora(k); };
    m_edytorMemo->OnKlawisz = [this](TKlawiszEdytora k) { KlawiszEdytora(k); };
    m_edytorLinii->OnUtrataFokusu = [this] { EdytorStracilFokus(); };
    m_edytorMemo->OnUtrataFokusu = [this] { EdytorStracilFokus(); };

    // Focus targets left of the visible area.
    auto cel = [this](const QString &nazwa, int x) {
        auto *p = new QPushButton(this);
        p->setObjectName(nazwa);
        p->setAutoDefault(false);
        p->setFocusPolicy(Qt::TabFocus);
        // A negative x places the target outside the widget, so it is never seen but can still
        // take the focus by Tab and pass it on to the sheet's fields through eventFilter.
        p->setGeometry(x, 0, 20, 20);
        p->installEventFilter(this);
        return p;
    };
    m_celWstecz = cel(QStringLiteral("CelWstecz"), -44);
    m_celNaprzod = cel(QStringLiteral("CelNaprzod"), -22);

    // Scroll bars along the right and the bottom edge, shown when needed.
    auto pasek = [this](Qt::Orientation kierunek, const QString &nazwa, int TVeDokument::*przesuniecie) {
        auto *p = new QScrollBar(kierunek, this);
        p->setObjectName(nazwa);
        p->hide();
        connect(p, &QScrollBar::valueChanged, this, [this, przesuniecie](int wartosc) {
            // UlozPaski sets the bar values itself while it lays the bars out; without this guard
            // that would close the editor and feed the values back into the offsets.
            if (m_ukladaniePaskow)
                return;
            // The sheet moves: an open editor would stay behind.
            ZamknijEdytor();
            this->*przesuniecie = wartosc;
            update();
        });
        return p;
    };
    m_pasekPoziomy = pasek(Qt::Horizontal, QStringLiteral("PasekPoziomy"), &TVeDokument::m_przesuniecieX);
    m_pasekPionowy = pasek(Qt::Vertical, QStringLiteral("PasekPionowy"), &TVeDokument::m_przesuniecieY);
}

TVeDokument::~TVeDokument()
{
    // The children outlive this part of the object: nothing they do while
    // they go (losing the focus) may reach back here. An open editor is not
    // stored: its provider may be gone already.
    m_zamykanie = true;
    // With the flag cleared, nothing later tries to store an open editor; with m_zamykanie set,
    // ZamknijEdytor and EdytorStracilFokus return at once.
    m_edycjaOtwarta = false;
    m_edytorLinii->OnKlawisz = nullptr;
    m_edytorLinii->OnUtrataFokusu = nullptr;
    m_edytorMemo->OnKlawisz = nullptr;
    m_edytorMemo->OnUtrataFokusu = nullptr;
    // Without this, a focus change on a target while the children are destroyed would still call
    // eventFilter on this object.
    m_celWstecz->removeEventFilter(this);
    m_celNaprzod->removeEventFilter(this);
}

// --- Properties --------------------------------------------------------------

void TVeDokument::UstawRulerWidth(int v)
{
    m_rulerWidth = v;
    update();
}

void TVeDokument::UstawRulerInterior(int v)
{
    m_rulerInterior = v;
    update();
}

void TVeDokument::UstawZoom(int v)
{
    // The field rectangles change with the scale, so an open editor would no longer cover its
    // field.
    ZamknijEdytor();
    m_zoom = v;
    update();
}

void TVeDokument::UstawDPI_X(int v)
{
    ZamknijEdytor();
    // Zero or a negative value goes back to the screen's logical DPI.
    m_dpiX = v > 0 ? v : logicalDpiX();
    update();
}

void TVeDokument::UstawDPI_Y(int v)
{
    ZamknijEdytor();
    m_dpiY = v > 0 ? v : logicalDpiY();
    update();
}

void TVeDokument::UstawTekstLinijki(const QFont &f)
{
    m_tekstLinijki = f;
    update();
}

void TVeDokument::UstawTloLinijki(const QBrush &b)
{
    m_tloLinijki = b;
    update();
}

void TVeDokument::UstawKreskiLinijki(const QPen &p)
{
    m_kreskiLinijki = p;
    update();
}

void TVeDokument::UstawBkColor(const QColor &c)
{
    m_bkColor = c;
    update();
}

void TVeDokument::UstawKreski(const QPen &p)
{
    m_rysownik.Kreski = p;
    update();
}

void TVeDokument::UstawWskaznik(const QPen &p)
{
    m_wskaznik = p;
    update();
}

void TVeDokument::UstawKreskujPola(bool v)
{
    m_rysownik.KreskujPola = v;
    update();
}

void TVeDokument::UstawKreskujCzesciPol(bool v)
{
    m_rysownik.KreskujCzesciPol = v;
    update();
}

void TVeDokument::UstawUwzgledniajKropkowanie(bool v)
{
    m_rysownik.UwzgledniajKropkowanie = v;
    update();
}

void TVeDokument::UstawSzerokoscKresek(double v)
{
    m_rysownik.SzerokoscKresek = v;
    update();
}

void TVeDokument::UstawCzcionkaKropek(const TCzcionka &c)
{
    m_rysownik.CzcionkaKropek = c;
    update();
}

// --- Template, sheet, providers ----------------------------------------------

void TVeDokument::UstawWzor(const xercesc::DOMElement *korzen)
{
    // The hovered index belongs to the old template and is cleared before the new one is bound.
    ZamknijEdytor();
    m_polePodKursorem = -1;
    try {
        m_rysownik.UstawWzor(korzen);
    } catch (...) {
        update();
        throw;
    }
    // Only a view not yet scrolled sideways is centred: a sheet 1050 px wide at the current scale
    // in a view 850 px wide gets an offset of half the excess, 100; UlozEkran later resets it to 0
    // if the sheet fits.
    if (m_rysownik.Model() && m_przesuniecieX == 0) {
        const double skala = SkalaUrzadzenia(m_dpiX, m_zoom);
        m_przesuniecieX = ZaokraglijDoParzystej((m_rysownik.Model()->Rozmiar.width() * skala - width()) / 2);
    }
    update();
}

void TVeDokument::WybierzStrone(int pozycja)
{
    ZamknijEdytor();
    m_rysownik.WybierzStrone(pozycja);
    m_polePodKursorem = -1;
    update();
}

void TVeDokument::UstawDostawce(TWartoscPola *dostawca)
{
    ZamknijEdytor();
    m_rysownik.UstawDostawce(dostawca);
    update();
}

void TVeDokument::UstawPozycje(TPozycjaPola *pozycje)
{
    // The same non-null provider is not bound again; null always reaches the renderer, which then
    // uses its own.
    if (pozycje && pozycje == m_rysownik.DostawcaPozycji())
        return;
    m_rysownik.UstawPozycje(pozycje);
    update();
}

void TVeDokument::UstawKatalog(const QString &katalog)
{
    m_rysownik.UstawKatalog(katalog);
    update();
}

void TVeDokument::UstawListeWyrazow(const QStringList *lista)
{
    m_rysownik.UstawListeWyrazow(lista);
    update();
}

void TVeDokument::UstawFormatyUcznia(const xercesc::DOMElement *uczen)
{
    m_rysownik.UstawFormatyUcznia(uczen);
}

void TVeDokument::UstawFormatyGrupy(const xercesc::DOMElement *grupa)
{
    m_rysownik.UstawFormatyGrupy(grupa);
}

void TVeDokument::OdswiezFormaty()
{
    m_rysownik.OdswiezFormaty();
}

const TDokFormat *TVeDokument::ZnajdzFormat(const QString &nazwa)
{
    return m_rysownik.ZnajdzFormat(nazwa);
}

void TVeDokument::ZresetujUklady()
{
    ZamknijEdytor();
    m_rysownik.ZresetujUklady();
    // Discarding the layouts leaves the provider on another sheet, so it is put back on the
    // displayed one.
    m_rysownik.Dostawca()->UstawStrone(m_rysownik.BiezacaStrona());
    update();
}

void TVeDokument::Zablokuj(bool blokada)
{
    // While locked, UstalPolePodKursorem finds no field and Enter opens nothing, so the hover
    // highlight is cleared at once.
    if (blokada) {
        ZamknijEdytor();
        if (m_polePodKursorem != -1) {
            m_polePodKursorem = -1;
            update();
        }
    }
    m_zablokowany = blokada;
}

void TVeDokument::UstawRamki(bool ramki)
{
    ZamknijEdytor();
    m_rysownik.Ramki = ramki;
    update();
}

void TVeDokument::UstawPokazGilosz(bool v)
{
    m_rysownik.PokazGilosz = v;
    update();
}

// --- In-place editing ----------------------------------------------------------

QWidget *TVeDokument::OtwartyEdytor() const
{
    // Only one editor is visible at a time, because OtworzEdytor closes the open one before
    // showing another.
    if (!m_edytorLinii->isHidden())
        return m_edytorLinii;
    if (!m_edytorMemo->isHidden())
        return m_edytorMemo;
    return nullptr;
}

// Opens an editor over the field under the cursor and returns whether the field is now being
// edited, by the view's editor or by the OnEdit handler.
bool TVeDokument::OtworzEdytor()
{
    const int f = m_polePodKursorem;
    const TDokStrona *strona = m_rysownik.BiezacaStrona();
    if (f < 0 || !strona || !m_rysownik.Model())
        return false;

    // Marked before the handler runs, so Tab navigation goes on from this field even when the
    // handler takes the edit over.
    m_rysownik.ZaznaczonePole = f;
    bool handled = false;
    bool blokada = false;
    if (OnEdit)
        OnEdit(this, f, handled, blokada);
    // A handled or blocked edit opens no in-place editor; a blocked one returns false.
    if (handled || blokada) {
        update();
        return handled;
    }

    // The handler may have changed the sheet.
    strona = m_rysownik.BiezacaStrona();
    const TDokPole *pole = strona ? strona->Pole(f) : nullptr;
    if (!pole || (pole->Rodzaj != TRodzajPola::Edit && pole->Rodzaj != TRodzajPola::Memo))
        return false;
    // Closing here stores the text of an editor that is still open on another field before it is
    // reused.
    ZamknijEdytor();

    // Refreshes the scales and the sheet rectangle that ProstokatPolaNaEkranie reads.
    UlozEkran();
    const std::optional<TProstokat> r = ProstokatPolaNaEkranie(f);
    if (!r)
        return false;
    m_prostokatPola = *r;

    const TDokFormat *format = ZnajdzFormat(pole->Format);
    const bool linia = pole->Rodzaj == TRodzajPola::Edit;
    QWidget *edytor = linia ? static_cast<QWidget *>(m_edytorLinii) : static_cast<QWidget *>(m_edytorMemo);
    // Without a format the editor keeps the font it already has.
    if (format)
        edytor->setFont(format->Czcionka.toQFont(PpiCzcionek(m_skalaY)));

    // Placement: over the field, one pixel larger and widened by a scroll
    // bar, and tall enough for a line of the font.
    const QFont czcionka = edytor->font();
    // A font sized in pixels gives its pixel size directly; one sized in points gives two thirds
    // of its line height instead.
    const int wysokoscZnaku =
        czcionka.pixelSize() > 0 ? czcionka.pixelSize() : QFontMetrics(czcionka).height() * 2 / 3;
    int wysokosc = r->Wysokosc() + 1;
    // With a character height of 14 the editor needs 14 * 3 / 2 + 8 = 29 px: a field 20 px tall
    // gets an editor 29 px tall, a field 40 px tall keeps 41.
    const int potrzebna = wysokoscZnaku * 3 / 2 + 8;
    if (potrzebna >= wysokosc)
        wysokosc = potrzebna;
    const int szerokosc =
        r->Szerokosc() + 1 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    edytor->setGeometry(r->Lewo, r->Gora, szerokosc, wysokosc);

    const QString tekst = m_rysownik.Dostawca()->TekstDoEdytora(f);
    if (linia) {
        // The format's font is kept for ZamknijEdytor, which breaks a subject's name into lines
        // with the same font the sheet prints in.
        m_czcionkaEdytora = format ? std::optional<TCzcionka>(format->Czcionka) : std::nullopt;
        TListaWyboru lista;
        if (OnEditGetList)
            OnEditGetList(this, f, lista);
        m_edytorLinii->Pole = f;
        m_edytorLinii->Przygotuj(lista, tekst, pole->JestPolemOceny(), m_wolnyWpisOcen);
    } else {
        m_edytorMemo->Pole = f;
        m_edytorMemo->UstawTekst(tekst);
    }

    // Set before the focus moves, so a focus change caused by showing the editor already counts as
    // editing.
    m_edycjaOtwarta = true;
    edytor->setEnabled(true);
    edytor->show();
    edytor->raise();
    edytor->setFocus(Qt::OtherFocusReason);
    update();
    return true;
}

void TVeDokument::ZamknijEdytor()
{
    // Re-entry during closing is refused: moving the focus away from the editor calls its
    // loss-of-focus callback, which would otherwise close it a second time.
    if (!m_edycjaOtwarta || m_zamykanie)
        return;
    QWidget *edytor = OtwartyEdytor();
    if (!edytor) {
        m_edycjaOtwarta = false;
        return;
    }
    m_zamykanie = true;
    // The destructor runs on every return below, so the editor is hidden and the flags reset even
    // when nothing is stored.
    struct TKoniec {
        TVeDokument *w;
        QWidget *e;
        ~TKoniec()
        {
            w->m_edycjaOtwarta = false;
            e->hide();
            w->m_zamykanie = false;
            w->update();
        }
    } koniec{this, edytor};

    // The keyboard stays with the view when the editor had it.
    if (!OpuszczaEdytor(edytor, Qt::OtherFocusReason))
        setFocus(Qt::OtherFocusReason);
    // The focus is settled before the editor is disabled, so Qt does not pass it on to some other
    // widget of its own choosing.
    edytor->setEnabled(false);

    const bool linia = edytor == m_edytorLinii;
    // A field of -1 (set by Anuluj) stores nothing.
    const int f = linia ? m_edytorLinii->Pole : m_edytorMemo->Pole;
    const TDokStrona *strona = m_rysownik.BiezacaStrona();
    const TDokPole *pole = (f != -1 && strona) ? strona->Pole(f) : nullptr;
    if (!pole)
        return;
    TWartoscPola *dostawca = m_rysownik.Dostawca();
    if (linia) {
        const QString tekst = m_edytorLinii->Tekst();
        if (pole->Edycja == QStringLiteral("przedmiot") &&
            !pole->Nazwa.startsWith(QStringLiteral("przedmioty_"))) {
            // A subject's name is kept as the words of its printed lines,
            // each followed by one space. A name cleared by the user is
            // stored empty (not as a lone space, which would count as a
            // subject without a grade).
            if (tekst.trimmed().isEmpty()) {
                dostawca->UstawWartosc(f, QString());
            } else {
                // The text is broken into lines at the field's width as the sheet would print it,
                // and the provider stores those lines.
                const int szerokosc = m_rysownik.Model()->RozmiarPola(*pole).width();
                const QStringList linie =
                    m_czcionkaEdytora
                        ? TekstWLinii(*m_czcionkaEdytora, tekst, szerokosc, m_rysownik.ListaWyrazow())
                        : TekstWLinii(m_edytorLinii->font(), tekst, szerokosc, m_rysownik.ListaWyrazow());
                dostawca->UstawWartoscZLinii(f, linie);
            }
        } else {
            dostawca->UstawWartosc(f, tekst);
        }
    } else {
        dostawca->UstawWartosc(f, m_edytorMemo->Tekst());
        // The multi-line layout is discarded so the next drawing lays out the new text.
        m_rysownik.ZwolnijUklad(pole->Nazwa);
    }
}

// Opens an editor on the field krok steps from start in the sheet's field order and returns that
// field, or -1 when none opens. A krok of 0 tries start alone.
int TVeDokument::PrzejdzDoPola(int start, int krok)
{
    const TDokStrona *strona = m_rysownik.BiezacaStrona();
    if (!strona || start < 0)
        return -1;
    const int indeksStrony = m_rysownik.IndeksStrony();
    const TKolejnoscPol &kolejnosc = m_rysownik.KolejnoscPol();
    const int dlugosc =
        indeksStrony < kolejnosc.LiczbaStron() ? int(kolejnosc.Kolejnosc().at(indeksStrony).size()) : 0;

    // One round of the sheet at most: a start outside the order (or an empty
    // order) would otherwise never come back to itself.
    int f = start;
    // At most as many tries as the order has fields: an order of 5 fields with none editable gives
    // 5 tries and then -1.
    const int prob = krok == 0 ? 1 : std::max(1, dlugosc);
    for (int proba = 0; proba < prob; ++proba) {
        if (krok != 0)
            f = kolejnosc.Nastepne(indeksStrony, f, krok);
        // In outline mode (m_kontur) every field is tried, not only the editable ones.
        if (m_kontur || m_rysownik.Edytowalne(f)) {
            ZamknijEdytor();
            if (const auto r = ProstokatPolaNaEkranie(f))
                m_prostokatPola = *r;
            // OtworzEdytor opens the field under the cursor, so that field is swapped in for the
            // call and restored afterwards, leaving the mouse highlight where it was.
            const int poprzednie = m_polePodKursorem;
            m_polePodKursorem = f;
            const bool otwarte = OtworzEdytor();
            m_polePodKursorem = poprzednie;
            if (otwarte)
                return f;
        }
        if (krok != 0 && f == start)
            break;
    }
    return -1;
}

bool TVeDokument::NawigujZWidoku(int krok)
{
    const TDokStrona *strona = m_rysownik.BiezacaStrona();
    // No keyboard navigation in frames mode, while locked or disabled.
    if (!strona || m_rysownik.Ramki || m_zablokowany || !isEnabled() || krok == 0)
        return false;
    const int indeksStrony = m_rysownik.IndeksStrony();
    const TKolejnoscPol &kolejnosc = m_rysownik.KolejnoscPol();
    if (indeksStrony >= kolejnosc.LiczbaStron())
        return false;
    const TIntArray &kol = kolejnosc.Kolejnosc().at(indeksStrony);
    if (kol.isEmpty())
        return false;
    const int zaznaczone = m_rysownik.ZaznaczonePole;
    // Continue from the field last edited; otherwise enter the sheet at its
    // first (Tab) or last (Shift+Tab) editable field in the order.
    const int start = kol.contains(zaznaczone) ? zaznaczone : (krok > 0 ? kol.last() : kol.first());
    return PrzejdzDoPola(start, krok) >= 0;
}

void TVeDokument::KlawiszEdytora(TKlawiszEdytora klawisz)
{
    // Naprzod and Wstecz close the open editor through PrzejdzDoPola, so its text is stored before
    // the next field opens.
    switch (klawisz) {
    case TKlawiszEdytora::Naprzod:
        PrzejdzDoPola(m_rysownik.ZaznaczonePole, 1);
        break;
    case TKlawiszEdytora::Wstecz:
        PrzejdzDoPola(m_rysownik.ZaznaczonePole, -1);
        break;
    case TKlawiszEdytora::Zatwierdz:
        // The text is stored before the handler learns of Return.
        ZamknijEdytor();
        if (OnReturnPressed)
            OnReturnPressed(this);
        break;
    case TKlawiszEdytora::Anuluj:
        // Clearing both field numbers makes ZamknijEdytor hide the editor without storing its
        // text.
        m_edytorLinii->Pole = -1;
        m_edytorMemo->Pole = -1;
        ZamknijEdytor();
        break;
    }
}

void TVeDokument::EdytorStracilFokus()
{
    // Focus lost through ZamknijEdytor's own focus move is ignored.
    if (!m_zamykanie)
        ZamknijEdytor();
}

// Tab is caught here rather than in keyPressEvent because QWidget::event uses Tab and Shift+Tab to
// move the focus before keyPressEvent would see them.
bool TVeDokument::event(QEvent *zdarzenie)
{
    // Tab and Shift+Tab on the view itself move to a field; when none opens
    // the focus moves on as usual.
    if (zdarzenie->type() == QEvent::KeyPress && !m_edycjaOtwarta) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Combinations with Ctrl or Alt are left to the base class.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int krok = 0;
            if (k->key() == Qt::Key_Backtab ||
                (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier)))
                krok = -1;
            else if (k->key() == Qt::Key_Tab)
                krok = 1;
            if (krok != 0 && NawigujZWidoku(krok))
                return true;
        }
    }
    return QWidget::event(zdarzenie);
}

bool TVeDokument::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // A focus target reached from outside enters the sheet: the Tab direction that brought the
    // focus wins over the target's own direction; the event still goes on to the base class.
    if ((obiekt == m_celWstecz || obiekt == m_celNaprzod) && zdarzenie->type() == QEvent::FocusIn &&
        !m_edycjaOtwarta) {
        const Qt::FocusReason powod = static_cast<QFocusEvent *>(zdarzenie)->reason();
        int krok = obiekt == m_celWstecz ? -1 : 1;
        if (powod == Qt::BacktabFocusReason)
            krok = -1;
        else if (powod == Qt::TabFocusReason)
            krok = 1;
        NawigujZWidoku(krok);
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void TVeDokument::keyPressEvent(QKeyEvent *zdarzenie)
{
    // Enter opens the field under the mouse, as a press on it would.
    if ((zdarzenie->key() == Qt::Key_Return || zdarzenie->key() == Qt::Key_Enter) && !m_edycjaOtwarta &&
        !m_zablokowany && m_rysownik.BiezacaStrona() && m_polePodKursorem >= 0) {
        OtworzEdytor();
        return;
    }
    QWidget::keyPressEvent(zdarzenie);
}

void TVeDokument::focusOutEvent(QFocusEvent *zdarzenie)
{
    QWidget::focusOutEvent(zdarzenie);
    if (m_edycjaOtwarta) {
        QWidget *edytor = OtwartyEdytor();
        // The editor is closed only when the focus really leaves it; otherwise it stays open.
        if (edytor && OpuszczaEdytor(edytor, zdarzenie->reason()))
            ZamknijEdytor();
    }
}

void TVeDokument::resizeEvent(QResizeEvent *zdarzenie)
{
    // The sheet moves with the size: an open editor would stay behind.
    ZamknijEdytor();
    QWidget::resizeEvent(zdarzenie);
}

// --- Screen geometry ---------------------------------------------------------

void TVeDokument::UstawPrzesuniecie(int x, int y)
{
    // Only the lower bound is kept here; UlozEkran limits the offsets to the sheet's far edge.
    m_przesuniecieX = std::max(0, x);
    m_przesuniecieY = std::max(0, y);
    UlozEkran();
    update();
}

int TVeDokument::KrokLinii() const
{
    // One line is 50 units of 0.1 mm (5 mm) at the current scale, never less than 1 px.
    return std::max(1, NaUrzadzenie(50, SkalaUrzadzenia(m_dpiY, m_zoom)));
}

void TVeDokument::UlozPaski(int w, int h)
{
    // A bar takes room from the other direction, so one may bring the other.
    const int grubosc = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int szer = width() - m_rulerWidth;
    const int wys = height() - m_rulerWidth;
    // With room 800 x 600, bars 16 px thick and a sheet of 790 x 700 px: the vertical bar is
    // needed (700 > 600), which leaves 784 px across, so the horizontal bar is needed too and the
    // height left is 584.
    bool pion = h > wys;
    const bool poziom = w > szer - (pion ? grubosc : 0);
    pion = pion || (poziom && h > wys - grubosc);
    const int miejsceX = szer - (pion ? grubosc : 0);
    const int miejsceY = wys - (poziom ? grubosc : 0);

    m_ukladaniePaskow = true;
    auto ustaw = [&](QScrollBar *p, bool widoczny, const QRect &miejsce, int dlugosc, int okno, int wartosc) {
        if (widoczny) {
            if (p->geometry() != miejsce)
                p->setGeometry(miejsce);
            // The range ends where the far edge meets the window: a length of 790 in a window of
            // 784 scrolls from 0 to 6.
            p->setRange(0, std::max(0, dlugosc - okno));
            p->setPageStep(std::max(1, okno));
            p->setSingleStep(KrokLinii());
            p->setValue(wartosc);
        }
        p->setVisible(widoczny);
    };
    ustaw(m_pasekPoziomy, poziom, QRect(m_rulerWidth, height() - grubosc, miejsceX, grubosc), w, miejsceX,
          m_przesuniecieX);
    ustaw(m_pasekPionowy, pion, QRect(width() - grubosc, m_rulerWidth, grubosc, miejsceY), h, miejsceY,
          m_przesuniecieY);
    m_ukladaniePaskow = false;
}

// Builds the parameters of a screen drawing of the displayed sheet and stores the scales and the
// sheet rectangle the view reuses until the next call; the scroll offsets are clamped on the way.
TParametryRysowania TVeDokument::UlozEkran()
{
    m_skalaX = SkalaUrzadzenia(m_dpiX, m_zoom);
    m_skalaY = SkalaUrzadzenia(m_dpiY, m_zoom);
    TParametryRysowania par;
    par.Strona = m_rysownik.IndeksStrony();
    par.Pelny = true;
    par.BiezacePole = m_polePodKursorem;
    par.Ekran = true;
    par.SkalaX = m_skalaX;
    par.SkalaY = m_skalaY;
    const TDokDokument *model = m_rysownik.Model();
    if (!model) {
        m_prostokatStrony = TProstokat();
        return par;
    }

    // Along each axis: a sheet smaller than the room is centred and does
    // not scroll; a larger one fills the room and scrolls up to its far edge.
    auto os = [](int dlugosc, int miejsce, int poczatek, int koniec, int &przesuniecie, int &od, int &do_) {
        if (dlugosc < miejsce) {
            // A sheet 500 px long in 800 px of room starting at a ruler of 20 lies from 170 to
            // 670; a sheet 1000 px long fills the room and its offset stays within 0 to 200.
            od = poczatek + (miejsce - dlugosc) / 2;
            do_ = od + dlugosc;
            przesuniecie = 0;
        } else {
            od = poczatek;
            do_ = koniec;
            przesuniecie = std::clamp(przesuniecie, 0, dlugosc - miejsce);
        }
    };
    const int w = NaUrzadzenie(model->Rozmiar.width(), m_skalaX);
    const int h = NaUrzadzenie(model->Rozmiar.height(), m_skalaY);
    // The bars first: the room they take is not the sheet's.
    UlozPaski(w, h);
    const int prawo = width() - (m_pasekPionowy->isHidden() ? 0 : m_pasekPionowy->width());
    const int dol = height() - (m_pasekPoziomy->isHidden() ? 0 : m_pasekPoziomy->height());
    TProstokat r;
    os(w, prawo - m_rulerWidth, m_rulerWidth, prawo, m_przesuniecieX, r.Lewo, r.Prawo);
    os(h, dol - m_rulerWidth, m_rulerWidth, dol, m_przesuniecieY, r.Gora, r.Dol);
    m_prostokatStrony = r;
    {
        // The bars show the scroll position as it was limited.
        const QSignalBlocker x(m_pasekPoziomy);
        const QSignalBlocker y(m_pasekPionowy);
        m_pasekPoziomy->setValue(m_przesuniecieX);
        m_pasekPionowy->setValue(m_przesuniecieY);
    }
    par.ProstokatStrony = r;
    // The sheet's corner on the screen, moved up and left by the scroll offsets.
    par.Poczatek = QPoint(r.Lewo - m_przesuniecieX, r.Gora - m_przesuniecieY);
    return par;
}

// Uses the figures of the last UlozEkran without computing them again, so the result matches the
// last drawing, not a resize or zoom since.
std::optional<TProstokat> TVeDokument::ProstokatPolaNaEkranie(int indeks) const
{
    TParametryRysowania par;
    par.Ekran = true;
    par.SkalaX = m_skalaX;
    par.SkalaY = m_skalaY;
    par.ProstokatStrony = m_prostokatStrony;
    par.Poczatek = QPoint(m_prostokatStrony.Lewo - m_przesuniecieX, m_prostokatStrony.Gora - m_przesuniecieY);
    return m_rysownik.ProstokatPola(indeks, par);
}

// --- Drawing -------------------------------------------------------------------

bool TVeDokument::Rysuj(QPainter *malarz, int strona, bool pelny, int szerokosc, int wysokosc,
                        int biezacePole, int dzielnik, int fizSzerokosc, int fizWysokosc, int offsetX,
                        int offsetY, int szerokosc01, int wysokosc01, TRejestrRysowania *rejestr)
{
    // Without a painter the view repaints at once and reports whether the hovered field has a
    // rectangle on screen.
    if (!malarz) {
        repaint();
        return m_prostokatPola.Szerokosc() > 0 && m_polePodKursorem >= 0;
    }
    if (!m_rysownik.Model())
        return false;
    const TParametryRysowania par =
        ParametryUrzadzenia(m_rysownik.Model()->Rozmiar, strona, pelny, szerokosc, wysokosc, biezacePole,
                            dzielnik, fizSzerokosc, fizWysokosc, offsetX, offsetY, szerokosc01, wysokosc01);
    return m_rysownik.Rysuj(*malarz, par, rejestr).BiezaceNarysowane;
}

bool TVeDokument::RysujWydruk(QPainter &malarz, const QPageLayout &uklad, int rozdzielczosc, int strona,
                              bool pelny, TRejestrRysowania *rejestr)
{
    if (!m_rysownik.Model())
        return false;
    const TParametryRysowania par =
        ParametryWydruku(uklad, rozdzielczosc, m_rysownik.Model()->Rozmiar, strona, pelny);
    return m_rysownik.Rysuj(malarz, par, rejestr).BiezaceNarysowane;
}

void TVeDokument::paintEvent(QPaintEvent *zdarzenie)
{
    QPainter m(this);
    if (!isEnabled() || !m_rysownik.Model() || !m_rysownik.BiezacaStrona()) {
        m.fillRect(rect(), m_bkColor);
        return;
    }

    // The layout is computed anew on each paint, so scrolling, resizing and zooming take effect
    // here.
    TParametryRysowania par = UlozEkran();
    par.Obszar = zdarzenie->region();
    const TProstokat &s = m_prostokatStrony;
    const QRect arkusz = s.toQRect();

    m.fillRect(arkusz, Qt::white);
    TWynikRysowania wynik;
    {
        m.save();
        // Clipping to the sheet keeps fields that stick out from drawing over the rulers and the
        // background.
        m.setClipRect(arkusz);
        wynik = m_rysownik.Rysuj(m, par, m_rejestr);
        m.restore();
    }
    if (wynik.BiezaceNarysowane)
        m_prostokatPola = wynik.ProstokatBiezacego;

    // The four areas around the sheet.
    m.fillRect(QRect(0, 0, width(), s.Gora), m_bkColor);
    m.fillRect(QRect(0, s.Dol, width(), height() - s.Dol), m_bkColor);
    m.fillRect(QRect(0, s.Gora, s.Lewo, s.Wysokosc()), m_bkColor);
    m.fillRect(QRect(s.Prawo, s.Gora, width() - s.Prawo, s.Wysokosc()), m_bkColor);

    RysujLinijki(m);

    // The guide lines come after the rulers so they cross them and mark the field's edges on both
    // scales.
    if (wynik.BiezaceNarysowane) {
        const TProstokat &p = wynik.ProstokatBiezacego;
        m.setPen(m_wskaznik);
        m.drawLine(p.Lewo, 0, p.Lewo, s.Dol);
        m.drawLine(p.Prawo, 0, p.Prawo, s.Dol);
        m.drawLine(0, p.Gora, s.Prawo, p.Gora);
        m.drawLine(0, p.Dol, s.Prawo, p.Dol);
        if (m_rejestr) {
            TElementRysunku e;
            e.rodzaj = TElementRysunku::Prowadnice;
            e.pole = m_polePodKursorem;
            e.prostokat = p;
            m_rejestr->Dodaj(e);
        }
    }
}

void TVeDokument::RysujLinijki(QPainter &m)
{
    const TProstokat &s = m_prostokatStrony;
    const TDokDokument *model = m_rysownik.Model();
    if (m_skalaX <= 0 || m_skalaY <= 0 || !model)
        return;
    m.save();
    m.setFont(m_tekstLinijki);
    const QFontMetrics miary(m_tekstLinijki, this);
    const int wysTekstu = miary.height();
    // The ruler's band is centred within the ruler width.
    const int pas = (m_rulerWidth - m_rulerInterior) / 2;
    // The label height is the font's ascent, capped at the band's height less 4, never below 0.
    const int etykieta = std::min(miary.ascent(), std::max(0, m_rulerInterior - 4));

    // Along the top.
    {
        const QRect linijka(s.Lewo, pas, s.Szerokosc(), m_rulerInterior);
        m.fillRect(linijka, m_tloLinijki);
        m.setPen(m_kreskiLinijki);
        const int poczatek = s.Lewo - m_przesuniecieX;
        // The first tick on the visible part: an offset of 120 px at 0.4 px per 0.1 mm hides 300
        // units, so ticks start at 300.
        const int ukryte = int(std::ceil(m_przesuniecieX / m_skalaX / 50.0)) * 50;
        for (int v = ukryte; v <= model->Rozmiar.width(); v += 50) {
            const int x = poczatek + NaUrzadzenie(v, m_skalaX);
            if (x > s.Prawo)
                break;
            if (x < s.Lewo)
                continue;
            m.drawLine(x, pas + etykieta + 1, x, pas + m_rulerInterior - 1);
            // A tick every 50 units (5 mm) and a number every 100 units, in centimetres.
            if (v % 100 == 0) {
                const QString t = QString::number(v / 100);
                m.drawText(x - miary.horizontalAdvance(t) / 2, pas + etykieta, t);
            }
        }
    }
    // Along the left.
    {
        const QRect linijka(pas, s.Gora, m_rulerInterior, s.Wysokosc());
        m.fillRect(linijka, m_tloLinijki);
        m.setPen(m_kreskiLinijki);
        const int poczatek = s.Gora - m_przesuniecieY;
        const int ukryte = int(std::ceil(m_przesuniecieY / m_skalaY / 50.0)) * 50;
        const int szerTick = std::max(3, m_rulerInterior / 3);
        for (int v = ukryte; v <= model->Rozmiar.height(); v += 50) {
            const int y = poczatek + NaUrzadzenie(v, m_skalaY);
            if (y > s.Dol)
                break;
            if (y < s.Gora)
                continue;
            m.drawLine(pas + m_rulerInterior - szerTick, y, pas + m_rulerInterior - 1, y);
            // The left ruler leaves out the label 0 at the sheet's corner.
            if (v % 100 == 0 && v > 0)
                m.drawText(pas + 1, y - wysTekstu / 2 + miary.ascent() / 2, QString::number(v / 100));
        }
    }
    m.restore();
}

// --- Mouse -------------------------------------------------------------------

void TVeDokument::UstalPolePodKursorem(QPoint punkt)
{
    int znalezione = -1;
    const TDokStrona *strona = m_rysownik.BiezacaStrona();
    if (m_rysownik.Model() && strona && isEnabled() && !m_zablokowany) {
        for (int i = 0; i < strona->LiczbaPol(); ++i) {
            const TDokPole *pole = strona->Pole(i);
            if (!pole || pole->NieDrukuj)
                continue;
            if (!m_kontur && !m_rysownik.Edytowalne(i))
                continue;
            const auto r = ProstokatPolaNaEkranie(i);
            if (r && PunktWProstokacie(punkt, *r)) {
                znalezione = i;
                break;
            }
        }
    }
    // Repaints only when the hovered field changes, since the guide lines follow it.
    if (znalezione != m_polePodKursorem) {
        m_polePodKursorem = znalezione;
        if (znalezione >= 0)
            if (const auto r = ProstokatPolaNaEkranie(znalezione))
                m_prostokatPola = *r;
        update();
    }
}

void TVeDokument::mouseMoveEvent(QMouseEvent *zdarzenie)
{
    const QPoint punkt = zdarzenie->position().toPoint();
    if (m_przeciaganie && (zdarzenie->buttons() != Qt::NoButton)) {
        // The start point holds the press position plus the offsets, so a press at x 300 with
        // offset 100 gives 400, and a move to 250 scrolls to 150.
        m_przesuniecieX = std::max(0, m_startPrzeciagania.x() - punkt.x());
        m_przesuniecieY = std::max(0, m_startPrzeciagania.y() - punkt.y());
        update();
        return;
    }
    UstalPolePodKursorem(punkt);
}

void TVeDokument::mousePressEvent(QMouseEvent *zdarzenie)
{
    // A press stores an open editor before anything else.
    ZamknijEdytor();
    // The field under the press itself (a press may come without a move).
    UstalPolePodKursorem(zdarzenie->position().toPoint());
    // A press outside any field starts dragging the sheet instead.
    if (m_polePodKursorem < 0) {
        setFocus(Qt::MouseFocusReason);
        m_przeciaganie = true;
        m_startPrzeciagania = zdarzenie->position().toPoint() + QPoint(m_przesuniecieX, m_przesuniecieY);
        setCursor(m_dragCursor);
        return;
    }
    OtworzEdytor();
}

void TVeDokument::mouseReleaseEvent(QMouseEvent *)
{
    if (m_przeciaganie) {
        m_przeciaganie = false;
        unsetCursor();
    }
}

void TVeDokument::wheelEvent(QWheelEvent *zdarzenie)
{
    // Ctrl with the wheel zooms, as in any document window.
    if (zdarzenie->modifiers() & Qt::ControlModifier) {
        // Zoom steps come from ZaliczKolko with m_resztaKolka; OnPowiekszenie hears only of
        // non-zero counts, and the event is taken either way.
        if (const int kroki = ZaliczKolko(m_resztaKolka, zdarzenie->angleDelta().y());
            kroki && OnPowiekszenie)
            OnPowiekszenie(this, kroki);
        zdarzenie->accept();
        return;
    }
    // A touchpad gives pixels; a wheel gives notches of 120, each worth the
    // desktop's number of lines. Shift turns the wheel sideways.
    QPoint ruch = zdarzenie->pixelDelta();
    if (ruch.isNull())
        ruch = zdarzenie->angleDelta() * (QApplication::wheelScrollLines() * KrokLinii()) / 120;
    if (zdarzenie->modifiers() & Qt::ShiftModifier)
        ruch = QPoint(ruch.y(), ruch.x());
    // While an editor is open the wheel is passed on, as moving the sheet would leave the editor
    // behind.
    if (ruch.isNull() || m_edycjaOtwarta) {
        zdarzenie->ignore();
        return;
    }
    // Turned towards the user: down the sheet.
    UstawPrzesuniecie(m_przesuniecieX - ruch.x(), m_przesuniecieY - ruch.y());
    zdarzenie->accept();
}
