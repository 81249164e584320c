/*
 * Shows a page stream one page at a time in a scrollable main window, with zoom, page navigation,
 * opening and saving print files, and printing. The window owns the stream, the zero-based current
 * page and the zoom percentage. TStronaPodgladu, the central widget, sizes itself from the current
 * page's paper size and the zoom, and paints the page through RysujStrone. Page and zoom changes
 * from actions, keys and the tool bar boxes go through PokazStrone or UstawPowiekszenie, which
 * clamp the value and call Odswiez to rewrite the boxes, enable the actions and resize the page
 * widget. Keys are caught by an application-wide event filter, installed in the constructor and
 * removed in the destructor, so letters and arrows work whichever control has the focus.
 */
#include "reports/podglad_wydruku.h"

#include "common/helper.h"
#include "printing/drukowanie.h"
#include "printing/drukowanie_okno.h"
#include "reports/opcje_wydruku.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/system_wydruku.h"
#include "widgets/dialog_pliku.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace
{

// OtworzPlik appends " - " and the opened file's name to this title.
const QString TytulPodgladu = QStringLiteral("Podgląd wydruku");
// Zoom limits are in percent and are enforced only by the clamp in UstawPowiekszenie.
constexpr double MinPowiekszenie = 10;
constexpr double MaxPowiekszenie = 800;
// One Powieksz or Pomniejsz step, so 100 becomes 125 or 75.
constexpr double KrokPowiekszenia = 25;
// At 96 dpi and 100 percent, a 2100-unit page is about 794 pixels wide, so each margin is
// qRound(794 × 0.02), which is 16 pixels.
constexpr double MarginesProcent = 2; // of the page's width, around the page
// The shadow is added once to the widget's width and height, on the right and bottom side only.
constexpr int Cien = 4;               // page shadow, pixels

// --- Tool bar pictures -------------------------------------------------------------

enum class TObrazek {
    Lupa,
    LupaPlus,
    LupaMinus,
    Szerokosc,
    Strona,
    Pierwsza,
    Poprzednia,
    Nastepna,
    Ostatnia,
    Drukarka
};

// Draws every tool bar picture in code on a transparent 24 × 24 pixmap, using one dark colour for
// outlines and fills.
QIcon Ikona(TObrazek rodzaj)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    const QColor ciemny(40, 60, 100);
    m.setPen(QPen(ciemny, 2));
    // Changes the painter's pen and brush, so a case that draws lines after calling it sets its
    // own pen again.
    auto kartka = [&](const QRectF &r) {
        m.setBrush(Qt::white);
        m.setPen(QPen(ciemny, 1.5));
        m.drawRect(r);
    };
    // Fills a triangle whose tip is at (x, 12) and whose base is 7 pixels away. With wLewo, d is
    // -7, so the base sits at x + 7 and the tip points left: trojkat(8, true) spans x 8 to 15.
    auto trojkat = [&](double x, bool wLewo) {
        QPainterPath t;
        const double d = wLewo ? -7 : 7;
        t.moveTo(x, 12);
        t.lineTo(x - d, 5);
        t.lineTo(x - d, 19);
        t.closeSubpath();
        m.fillPath(t, ciemny);
    };
    switch (rodzaj) {
    case TObrazek::Lupa:
    case TObrazek::LupaPlus:
    case TObrazek::LupaMinus:
        // The lens is shared by all three magnifier pictures; the bars below tell them apart.
        m.setBrush(QColor(220, 235, 255));
        m.drawEllipse(QRectF(3, 3, 13, 13));
        m.setPen(QPen(ciemny, 3, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        m.setPen(QPen(ciemny, 2));
        // The horizontal bar appears for both plus and minus; only plus adds the vertical one at
        // 182.
        if (rodzaj != TObrazek::Lupa)
            m.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
        if (rodzaj == TObrazek::LupaPlus)
            m.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
        break;
    case TObrazek::Szerokosc:
        kartka(QRectF(5, 3, 14, 18));
        m.setPen(QPen(ciemny, 2));
        m.drawLine(QPointF(1, 12), QPointF(23, 12));
        m.drawLine(QPointF(1, 12), QPointF(4, 9));
        m.drawLine(QPointF(1, 12), QPointF(4, 15));
        m.drawLine(QPointF(23, 12), QPointF(20, 9));
        m.drawLine(QPointF(23, 12), QPointF(20, 15));
        break;
    case TObrazek::Strona:
        kartka(QRectF(6, 2, 12, 20));
        m.drawRect(QRectF(8, 5, 8, 14));
        break;
    case TObrazek::Pierwsza:
        // The bar at x 5 to 7.5 sits just left of the triangle's tip at 8, giving the "go to
        // start" look.
        m.fillRect(QRectF(5, 5, 2.5, 14), ciemny);
        trojkat(8, true);
        break;
    case TObrazek::Poprzednia:
        trojkat(8, true);
        break;
    case TObrazek::Nastepna:
        trojkat(16, false);
        break;
    case TObrazek::Ostatnia:
        trojkat(16, false);
        // trojkat(16, false) runs from its base at 9 to its tip at 16, so this bar just right of
        // the tip mirrors Pierwsza.
        m.fillRect(QRectF(16.5, 5, 2.5, 14), ciemny);
        break;
    case TObrazek::Drukarka:
        kartka(QRectF(7, 2, 10, 8));
        m.setBrush(QColor(200, 200, 210));
        m.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        kartka(QRectF(6, 15, 12, 7));
        break;
    }
    return QIcon(p);
}

} // namespace

// --- The page ----------------------------------------------------------------------

// The shown page on a grey background with a margin and a shadow.
class TStronaPodgladu : public QWidget
{
public:
    // Created without a parent; QScrollArea::setWidget in ZbudujOkno reparents it into the scroll
    // area.
    explicit TStronaPodgladu(TPodgladWydruku *podglad) : QWidget(nullptr), m_podglad(podglad)
    {
        // Safe to mark opaque because paintEvent fills its whole rect with grey before drawing
        // anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setContextMenuPolicy(Qt::DefaultContextMenu);
    }

    // Pixels per 0.1 mm at 100 percent.
    double SkalaBazowa() const { return logicalDpiX() / 254.0; }
    double Skala() const { return SkalaBazowa() * m_podglad->Powiekszenie() / 100.0; }
    // Strona() is one-based here, hence the - 1. An empty stream still gets a size of 2100 × 2970
    // units (210 × 297 mm) so the fit commands have something to compute with.
    QSize RozmiarPapieru() const
    {
        const TStrumienStron &s = m_podglad->Strumien();
        return s.Pusty() ? QSize(2100, 2970) : s.Strony[m_podglad->Strona() - 1].Rozmiar;
    }
    int Margines() const { return qRound(RozmiarPapieru().width() * Skala() * MarginesProcent / 100.0); }
    QSize RozmiarStrony() const
    {
        const QSize p = RozmiarPapieru();
        return QSize(qRound(p.width() * Skala()), qRound(p.height() * Skala()));
    }
    // An empty stream shrinks the widget to nothing, leaving only the scroll area's dark
    // background. Otherwise, at 96 dpi and 100 percent, a 2100-unit width gives 794 + 2 × 16 + 4 =
    // 830 pixels.
    void Dopasuj()
    {
        if (m_podglad->Strumien().Pusty()) {
            resize(0, 0);
            return;
        }
        const QSize s = RozmiarStrony();
        resize(s.width() + 2 * Margines() + Cien, s.height() + 2 * Margines() + Cien);
        update();
    }

    // Filled in by the window; while it is null, right-clicking shows nothing.
    QMenu *Menu = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter m(this);
        // The grey covers the whole rect, which is what WA_OpaquePaintEvent relies on.
        m.fillRect(rect(), QColor(128, 128, 128));
        if (m_podglad->Strumien().Pusty())
            return;
        const int margines = Margines();
        const QRect strona(QPoint(margines, margines), RozmiarStrony());
        // The shadow goes down first and the white page over it, so only the offset edge of the
        // black shows.
        m.fillRect(strona.translated(Cien, Cien), Qt::black);
        m.fillRect(strona, Qt::white);
        // Clipping keeps stream drawing that runs past the paper out of the margins and the
        // shadow.
        m.setClipRect(strona);
        RysujStrone(m, m_podglad->Strumien(), m_podglad->Strona() - 1, strona.topLeft(), Skala(), Skala());
    }
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        if (Menu)
            Menu->exec(e->globalPos());
    }

private:
    TPodgladWydruku *m_podglad;
};

// --- The window --------------------------------------------------------------------

TPodgladWydruku::TPodgladWydruku(QWidget *rodzic, const TStrumienStron &strumien,
                                 const TOpcjeSystemuWydruku &opcje)
    : QMainWindow(rodzic), m_strumien(strumien), m_opcje(opcje), m_saDrukarki(SaZainstalowaneDrukarki())
{
    setObjectName(QStringLiteral("PodgladWydruku"));
    setWindowTitle(TytulPodgladu);
    // Windows built directly stay alive after closing; PokazOknoPodgladu switches deletion on for
    // its windows.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ZbudujOkno();
    // Installed on the whole application so keys reach Klawisz even while a tool bar box or the
    // scroll area has the focus.
    qApp->installEventFilter(this);
    Odswiez();
}

TPodgladWydruku::~TPodgladWydruku()
{
    // Removed first, so no key arrives while the child widgets are being torn down.
    qApp->removeEventFilter(this);
    // The boxes lose the focus while the window goes; nothing is applied then.
    m_poleStrony->disconnect(this);
    m_polePowiekszenia->disconnect(this);
}

// Creates an action owned by the window, runs the given member function when triggered, and
// registers it under its object name for Akcja. Qt::WindowShortcut limits the shortcut to this
// window. A repeated name replaces the earlier hash entry.
QAction *TPodgladWydruku::Dodaj(const QString &nazwa, const QString &tekst, const QKeySequence &skrot,
                                const QIcon &ikona, void (TPodgladWydruku::*metoda)())
{
    auto *a = new QAction(ikona, tekst, this);
    a->setObjectName(nazwa);
    a->setShortcut(skrot);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, metoda] { (this->*metoda)(); });
    m_akcje.insert(nazwa, a);
    return a;
}

QAction *TPodgladWydruku::Akcja(const QString &nazwa) const
{
    // Returns nullptr for an unknown name, and Odswiez dereferences the result, so names used
    // there must match those registered in ZbudujOkno.
    return m_akcje.value(nazwa);
}

void TPodgladWydruku::ZbudujOkno()
{
    QStyle *s = style();
    QAction *otworz =
        Dodaj(QStringLiteral("Otworz"), QStringLiteral("&Otwórz..."), QKeySequence(Qt::CTRL | Qt::Key_O),
              s->standardIcon(QStyle::SP_DialogOpenButton), &TPodgladWydruku::Otworz);
    QAction *zapisz = Dodaj(QStringLiteral("ZapiszJako"), QStringLiteral("Z&apisz jako..."),
                            QKeySequence(Qt::CTRL | Qt::Key_S), s->standardIcon(QStyle::SP_DialogSaveButton),
                            &TPodgladWydruku::ZapiszJako);
    QAction *drukuj =
        Dodaj(QStringLiteral("Drukuj"), QStringLiteral("&Drukuj..."), QKeySequence(Qt::CTRL | Qt::Key_P),
              Ikona(TObrazek::Drukarka), &TPodgladWydruku::Drukuj);
    // Built by hand because QWidget::close returns bool and so does not fit Dodaj's void() member
    // pointer.
    QAction *zamknij = new QAction(QStringLiteral("Zam&knij"), this);
    zamknij->setObjectName(QStringLiteral("Zamknij"));
    connect(zamknij, &QAction::triggered, this, &QWidget::close);
    m_akcje.insert(zamknij->objectName(), zamknij);

    QAction *pierwsza =
        Dodaj(QStringLiteral("Pierwsza"), QStringLiteral("Pi&erwsza"), QKeySequence(Qt::CTRL | Qt::Key_Home),
              Ikona(TObrazek::Pierwsza), &TPodgladWydruku::Pierwsza);
    QAction *poprzednia = Dodaj(QStringLiteral("Poprzednia"), QStringLiteral("&Poprzednia"),
                                QKeySequence(Qt::CTRL | Qt::Key_PageUp), Ikona(TObrazek::Poprzednia),
                                &TPodgladWydruku::Poprzednia);
    QAction *nastepna = Dodaj(QStringLiteral("Nastepna"), QStringLiteral("&Następna"),
                              QKeySequence(Qt::CTRL | Qt::Key_PageDown), Ikona(TObrazek::Nastepna),
                              &TPodgladWydruku::Nastepna);
    QAction *ostatnia =
        Dodaj(QStringLiteral("Ostatnia"), QStringLiteral("&Ostatnia"), QKeySequence(Qt::CTRL | Qt::Key_End),
              Ikona(TObrazek::Ostatnia), &TPodgladWydruku::Ostatnia);
    QAction *znajdz = Dodaj(QStringLiteral("ZnajdzStrone"), QStringLiteral("&Znajdź stronę..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G), QIcon(), &TPodgladWydruku::ZnajdzStrone);

    QAction *powieksz = Dodaj(QStringLiteral("Powieksz"), QStringLiteral("Po&większ"), QKeySequence(),
                              Ikona(TObrazek::LupaPlus), &TPodgladWydruku::Powieksz);
    QAction *pomniejsz = Dodaj(QStringLiteral("Pomniejsz"), QStringLiteral("Po&mniejsz"), QKeySequence(),
                               Ikona(TObrazek::LupaMinus), &TPodgladWydruku::Pomniejsz);
    QAction *calaStrona =
        Dodaj(QStringLiteral("DopasujStrone"), QStringLiteral("Dopasuj do &wielkości strony"),
              QKeySequence(Qt::CTRL | Qt::Key_F), Ikona(TObrazek::Strona), &TPodgladWydruku::DopasujStrone);
    QAction *szerokosc = Dodaj(QStringLiteral("DopasujSzerokosc"), QStringLiteral("Dopasuj do &szerokości"),
                               QKeySequence(Qt::CTRL | Qt::Key_W), Ikona(TObrazek::Szerokosc),
                               &TPodgladWydruku::DopasujSzerokosc);

    // Menus.
    QMenu *plik = menuBar()->addMenu(QStringLiteral("&Plik"));
    plik->addActions({otworz, zapisz, drukuj});
    plik->addSeparator();
    plik->addAction(zamknij);
    QMenu *strona = menuBar()->addMenu(QStringLiteral("&Strona"));
    strona->addActions({pierwsza, poprzednia, nastepna, ostatnia});
    strona->addSeparator();
    strona->addAction(znajdz);
    QMenu *widok = menuBar()->addMenu(QStringLiteral("&Widok"));
    widok->addActions({powieksz, pomniejsz, calaStrona, szerokosc});

    // Tool bar.
    QToolBar *pasek = addToolBar(QStringLiteral("Podgląd"));
    pasek->setObjectName(QStringLiteral("PasekPodgladu"));
    pasek->setMovable(false);
    pasek->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pasek->addActions({otworz, zapisz, drukuj});
    pasek->addSeparator();
    pasek->addWidget(new QLabel(QStringLiteral(" Strona "), pasek));
    m_poleStrony = new QLineEdit(pasek);
    m_poleStrony->setObjectName(QStringLiteral("PoleStrony"));
    // Allows digits only, including an empty box, which PoleStronyGotowe treats as "no change".
    m_poleStrony->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_poleStrony));
    // Wide enough for six digits plus padding; the zoom box below is sized from a sample with a
    // decimal comma.
    m_poleStrony->setFixedWidth(m_poleStrony->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
    m_poleStrony->setAlignment(Qt::AlignRight);
    pasek->addWidget(m_poleStrony);
    m_liczbaStron = new QLabel(pasek);
    pasek->addWidget(m_liczbaStron);
    pasek->addActions({pierwsza, poprzednia, nastepna, ostatnia});
    pasek->addSeparator();
    pasek->addWidget(new QLabel(QStringLiteral(" Powiększenie "), pasek));
    m_polePowiekszenia = new QLineEdit(pasek);
    m_polePowiekszenia->setObjectName(QStringLiteral("PolePowiekszenia"));
    m_polePowiekszenia->setFixedWidth(
        m_polePowiekszenia->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 10);
    m_polePowiekszenia->setAlignment(Qt::AlignRight);
    pasek->addWidget(m_polePowiekszenia);
    pasek->addWidget(new QLabel(QStringLiteral("%"), pasek));
    pasek->addActions({powieksz, pomniejsz, szerokosc, calaStrona});
    // Separators and embedded widgets have no text and keep no tool tip. Others lose '&' and
    // "...", so "&Otwórz..." becomes "Otwórz".
    for (QAction *a : pasek->actions())
        if (!a->text().isEmpty())
            a->setToolTip(QString(a->text()).remove(QLatin1Char('&')).remove(QStringLiteral("...")));

    // The page.
    m_przewijanie = new QScrollArea(this);
    m_przewijanie->setObjectName(QStringLiteral("PrzewijanieStrony"));
    m_przewijanie->setAlignment(Qt::AlignCenter);
    m_przewijanie->setBackgroundRole(QPalette::Dark);
    // Needs StrongFocus so showEvent can give it the focus and arrow keys start on the page.
    m_przewijanie->setFocusPolicy(Qt::StrongFocus);
    m_widokStrony = new TStronaPodgladu(this);
    m_widokStrony->Menu = new QMenu(this);
    m_widokStrony->Menu->addActions({powieksz, pomniejsz});
    m_widokStrony->Menu->addSeparator();
    m_widokStrony->Menu->addActions({pierwsza, ostatnia, nastepna, poprzednia});
    m_przewijanie->setWidget(m_widokStrony);
    setCentralWidget(m_przewijanie);
    // The 20-pixel step is what Up, Down and Ctrl+Left/Right move by in Przewin.
    m_przewijanie->verticalScrollBar()->setSingleStep(20);
    m_przewijanie->horizontalScrollBar()->setSingleStep(20);

    connect(m_poleStrony, &QLineEdit::editingFinished, this, &TPodgladWydruku::PoleStronyGotowe);
    connect(m_polePowiekszenia, &QLineEdit::editingFinished, this, &TPodgladWydruku::PolePowiekszeniaGotowe);
    resize(900, 700);
}

QString TPodgladWydruku::LiczbaStronTekst() const
{
    // Returns the label exactly as Odswiez wrote it, spaces included, e.g. " z 12 ".
    return m_liczbaStron->text();
}

void TPodgladWydruku::showEvent(QShowEvent *zdarzenie)
{
    QMainWindow::showEvent(zdarzenie);
    // Runs only on the first show: the focus goes to the page, and both boxes are selected so
    // typing replaces their text.
    if (m_pierwszePokazanie) {
        m_pierwszePokazanie = false;
        m_przewijanie->setFocus();
        ZaznaczPola();
    }
}

void TPodgladWydruku::closeEvent(QCloseEvent *zdarzenie)
{
    QMainWindow::closeEvent(zdarzenie);
    // Zamkniete is emitted only when the close was accepted.
    if (zdarzenie->isAccepted())
        emit Zamkniete();
}

// --- Pages and zoom ----------------------------------------------------------------

void TPodgladWydruku::Odswiez()
{
    const int liczba = m_strumien.LiczbaStron();
    // An empty stream leaves the page box blank rather than showing a page number.
    m_poleStrony->setText(liczba ? QString::number(Strona()) : QString());
    m_liczbaStron->setText(QStringLiteral(" z ") + QString::number(liczba) + QLatin1Char(' '));
    // Written with one decimal in the user's locale, e.g. 125 becomes "125,0" under a comma
    // locale; PolePowiekszeniaGotowe reads both separators back.
    m_polePowiekszenia->setText(QLocale().toString(m_powiekszenie, 'f', 1));
    // m_strona is zero-based. With three pages, index 1 enables all four moves, while index 2
    // disables Nastepna and Ostatnia.
    Akcja(QStringLiteral("Pierwsza"))->setEnabled(m_strona > 0);
    Akcja(QStringLiteral("Poprzednia"))->setEnabled(m_strona > 0);
    Akcja(QStringLiteral("Nastepna"))->setEnabled(m_strona + 1 < liczba);
    Akcja(QStringLiteral("Ostatnia"))->setEnabled(m_strona + 1 < liczba);
    Akcja(QStringLiteral("ZapiszJako"))->setEnabled(liczba > 0);
    // With nothing to print to, the button says why and what works instead.
    QAction *drukuj = Akcja(QStringLiteral("Drukuj"));
    // Printing needs pages, the DrukZPodgladu option and at least one printer known when the
    // window was built.
    drukuj->setEnabled(liczba > 0 && m_opcje.DrukZPodgladu && m_saDrukarki);
    drukuj->setToolTip(m_saDrukarki
                           ? QStringLiteral("Drukuj")
                           : KomunikatBrakDrukarek + QStringLiteral(" Wydruk można zapisać do pliku PDF "
                                                                    "poleceniem „Zapisz jako...”."));
    drukuj->setStatusTip(drukuj->toolTip());
    Akcja(QStringLiteral("ZnajdzStrone"))->setEnabled(liczba > 0);
    // Resizing the page widget here keeps its size in step with every page or zoom change that
    // ends in Odswiez.
    m_widokStrony->Dopasuj();
    // Re-selects both boxes so the next typed number replaces the value just written.
    ZaznaczPola();
}

void TPodgladWydruku::ZaznaczPola()
{
    m_poleStrony->selectAll();
    m_polePowiekszenia->selectAll();
}

void TPodgladWydruku::PokazStrone(int numer)
{
    if (m_strumien.Pusty())
        return;
    // Converts the one-based request to an index within range: with five pages, 9 becomes index 4
    // and 0 becomes index 0.
    const int nowa = std::clamp(numer, 1, m_strumien.LiczbaStron()) - 1;
    // Scrolls back to the top only when the page really changes, so re-showing the same page keeps
    // the position.
    if (nowa != m_strona) {
        m_strona = nowa;
        m_przewijanie->verticalScrollBar()->setValue(0);
    }
    Odswiez();
}

void TPodgladWydruku::UstawPowiekszenie(double procent)
{
    // For example, 800 + 25 stays at 800 and 10 - 25 stays at 10.
    m_powiekszenie = std::clamp(procent, MinPowiekszenie, MaxPowiekszenie);
    Odswiez();
}

void TPodgladWydruku::Powieksz()
{
    UstawPowiekszenie(m_powiekszenie + KrokPowiekszenia);
}

void TPodgladWydruku::Pomniejsz()
{
    UstawPowiekszenie(m_powiekszenie - KrokPowiekszenia);
}

void TPodgladWydruku::DopasujSzerokosc()
{
    // The page and its two margins fill the width left beside the scroll bar.
    const QSize papier = m_widokStrony->RozmiarPapieru();
    // Subtracts the vertical scroll bar's width as if it were shown, since a page fitted to the
    // width is usually taller than the viewport.
    const int dostepna =
        m_przewijanie->viewport()->width() - m_przewijanie->verticalScrollBar()->sizeHint().width();
    const double potrzeba = papier.width() * m_widokStrony->SkalaBazowa() * (1 + 2 * MarginesProcent / 100.0);
    // With an 880-pixel viewport and a 17-pixel bar at 96 dpi, (863 - 4) / (793.7 × 1.04) gives
    // about 104 percent.
    UstawPowiekszenie(100.0 * (dostepna - Cien) / potrzeba);
}

void TPodgladWydruku::DopasujStrone()
{
    const QSize papier = m_widokStrony->RozmiarPapieru();
    // maximumViewportSize is the area without scroll bars, which a whole fitted page does not
    // need.
    const QSize okno = m_przewijanie->maximumViewportSize();
    const double baza = m_widokStrony->SkalaBazowa();
    // Margins scale with the page width, so the same width-based term is added to both the width
    // and the height.
    const double margines = 2 * MarginesProcent / 100.0 * papier.width() * baza;
    const double wSzerz = (okno.width() - Cien) / (papier.width() * baza + margines);
    const double wZwyz = (okno.height() - Cien) / (papier.height() * baza + margines);
    // The smaller ratio makes both the width and the height fit.
    UstawPowiekszenie(100.0 * std::min(wSzerz, wZwyz));
}

void TPodgladWydruku::Pierwsza()
{
    PokazStrone(1);
}

void TPodgladWydruku::Poprzednia()
{
    PokazStrone(Strona() - 1);
}

void TPodgladWydruku::Nastepna()
{
    PokazStrone(Strona() + 1);
}

void TPodgladWydruku::Ostatnia()
{
    PokazStrone(m_strumien.LiczbaStron());
}

// Scrolls within the page first. At the bottom it moves to the next page, which PokazStrone shows
// from the top; at the top it moves to the previous page and jumps to its end, so scrolling runs
// continuously across pages.
void TPodgladWydruku::PrzewinPionowo(int krok)
{
    QScrollBar *pion = m_przewijanie->verticalScrollBar();
    if (krok > 0 && pion->value() < pion->maximum())
        pion->setValue(pion->value() + krok);
    else if (krok > 0 && Strona() < m_strumien.LiczbaStron())
        Nastepna();
    else if (krok < 0 && pion->value() > pion->minimum())
        pion->setValue(pion->value() + krok);
    else if (krok < 0 && Strona() > 1) {
        Poprzednia();
        PrzewinNaKoniec();
    }
}

void TPodgladWydruku::PrzewinNaKoniec()
{
    m_przewijanie->verticalScrollBar()->setValue(m_przewijanie->verticalScrollBar()->maximum());
}

void TPodgladWydruku::ZnajdzStrone()
{
    if (m_strumien.Pusty())
        return;
    bool ok = false;
    const QString odpowiedz =
        QInputDialog::getText(this, QStringLiteral("Pokaż stronę"), QStringLiteral("Numer strony:"),
                              QLineEdit::Normal, QString::number(Strona()), &ok);
    // Cancel does nothing. Text that is not a number, or a negative number, is ignored, while 0 or
    // a number past the end is clamped by PokazStrone.
    if (!ok)
        return;
    bool liczba = false;
    const int numer = odpowiedz.trimmed().toInt(&liczba);
    if (liczba && numer >= 0)
        PokazStrone(numer);
}

void TPodgladWydruku::PoleStronyGotowe()
{
    bool ok = false;
    const int numer = m_poleStrony->text().toInt(&ok);
    // An empty or unchanged box only calls Odswiez, which rewrites the current page number into
    // it.
    if (ok && numer != Strona())
        PokazStrone(numer);
    else
        Odswiez();
}

void TPodgladWydruku::PolePowiekszeniaGotowe()
{
    const QString t = m_polePowiekszenia->text().trimmed();
    bool ok = false;
    // Tries the user's locale first and then the C locale, so both "125,5" and "125.5" are
    // accepted.
    double procent = QLocale().toDouble(t, &ok);
    if (!ok)
        procent = QLocale::c().toDouble(t, &ok);
    // Zero, negative, unreadable or unchanged values restore the displayed zoom through Odswiez
    // instead.
    if (ok && procent > 0 && qAbs(procent - m_powiekszenie) > 1e-9)
        UstawPowiekszenie(procent);
    else
        Odswiez();
}

// --- Keys ------------------------------------------------------------------------------

bool TPodgladWydruku::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(obiekt, zdarzenie);
    auto *w = qobject_cast<QWidget *>(obiekt);
    // Only keys meant for this window, not for its menus or dialogs.
    if (!w || w->window() != this || QApplication::activePopupWidget())
        return false;
    // Returning true consumes the key; false lets it continue to the focused control and to
    // shortcuts.
    return Klawisz(obiekt, static_cast<QKeyEvent *>(zdarzenie));
}

bool TPodgladWydruku::Klawisz(QObject *obiekt, QKeyEvent *k)
{
    // Scroll keys come first, so arrows and PageUp/PageDown move the page even while a box has the
    // focus.
    if (Przewin(k)) {
        ZaznaczPola();
        return true;
    }
    // Letting modifier keys through means Ctrl+Home and the other action shortcuts still fire,
    // since Przewin declined them.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // shortcuts and menu keys
    if (k->key() == Qt::Key_Escape) {
        // Escape closes the window; so does a lowercase 'x' below.
        close();
        return true;
    }
    const QString t = k->text();
    if (t.size() != 1 || !t.at(0).isPrint())
        return false; // Enter, Backspace, Tab...: to the control
    const QChar c = t.at(0);
    switch (c.unicode()) {
    case 'x':
        close();
        return true;
    case '+':
        Powieksz();
        break;
    case '-':
        Pomniejsz();
        break;
    case 'b':
    case 'B':
        Pierwsza();
        break;
    case 'e':
    case 'E':
        Ostatnia();
        break;
    case 'f':
    case 'F':
        DopasujStrone();
        break;
    case 'w':
    case 'W':
        DopasujSzerokosc();
        break;
    case 'n':
    case 'N':
        Nastepna();
        break;
    case 'p':
    case 'P':
        Poprzednia();
        break;
    default:
        // In the zoom box, a '.' inserts the locale's decimal point, but only if there is none yet
        // or text is selected, and the '.' itself is always consumed. A digit is consumed when a
        // digit already follows the decimal point and nothing is selected: in "125,5", typing '3'
        // is dropped.
        if (obiekt == m_polePowiekszenia && (c.isDigit() || c == QLatin1Char('.'))) {
            // One decimal at most; the decimal point is the regional one.
            const QString tekst = m_polePowiekszenia->text();
            const QChar przecinek = QLocale().decimalPoint().at(0);
            const qsizetype p = tekst.indexOf(przecinek);
            const bool zaznaczone = m_polePowiekszenia->hasSelectedText();
            if (c == QLatin1Char('.')) {
                if (p < 0 || zaznaczone)
                    m_polePowiekszenia->insert(przecinek);
                return true;
            }
            return !zaznaczone && p >= 0 && p + 1 < tekst.size() && tekst.at(p + 1).isDigit();
        }
        // Digits and "." reach the boxes; every other character is ignored.
        return !(c.isDigit() || c == QLatin1Char('.'));
    }
    // Command letters are consumed so they never appear in the boxes.
    return true;
}

bool TPodgladWydruku::Przewin(QKeyEvent *k)
{
    // The keypad flag is dropped so number-pad arrows and Page keys behave like the main ones.
    const auto mod = k->modifiers() & ~Qt::KeypadModifier;
    QScrollBar *pion = m_przewijanie->verticalScrollBar();
    QScrollBar *poziom = m_przewijanie->horizontalScrollBar();
    const bool ctrl = mod == Qt::ControlModifier;
    // Vertical scrolling accepts no modifier or Ctrl alone; Ctrl+PageDown is therefore handled
    // here rather than by the Nastepna shortcut.
    const bool pionowo = mod == Qt::NoModifier || ctrl;
    switch (k->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (!pionowo)
            return false;
        const bool strona = k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp;
        const bool wDol = k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Down;
        // PageDown moves by the bar's page step and Down by 20 pixels, with the sign giving the
        // direction.
        PrzewinPionowo((wDol ? 1 : -1) * (strona ? pion->pageStep() : pion->singleStep()));
        return true;
    }
    case Qt::Key_Home:
        // Ctrl+Home and Ctrl+End are declined here so they reach the Pierwsza and Ostatnia
        // shortcuts.
        if (mod != Qt::NoModifier)
            return false;
        pion->setValue(pion->minimum());
        return true;
    case Qt::Key_End:
        if (mod != Qt::NoModifier)
            return false;
        PrzewinNaKoniec();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int kierunek = k->key() == Qt::Key_Left ? -1 : 1;
        // Ctrl+Shift moves horizontally by a page and Ctrl alone by 20 pixels. Plain Left and
        // Right are left to the control, e.g. to move the cursor in a box.
        if (mod == (Qt::ControlModifier | Qt::ShiftModifier))
            poziom->setValue(poziom->value() + kierunek * poziom->pageStep());
        else if (ctrl)
            poziom->setValue(poziom->value() + kierunek * poziom->singleStep());
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

// --- Files and printing ------------------------------------------------------------------

bool TPodgladWydruku::OtworzPlik(const QString &sciezka)
{
    // Loads into a separate stream so a failed open leaves the shown stream and page untouched.
    TStrumienStron nowy;
    QString blad;
    bool ok = false;
    {
        // Scoped to the load alone, so it ends before any message box appears.
        TKlepsydra klepsydra;
        ok = nowy.Otworz(sciezka, &blad);
    }
    if (!ok) {
        ShowMessageBox(blad, QStringLiteral("Błąd otwarcia pliku"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // On success the new stream replaces the old one and the view returns to the top of the first
    // page.
    m_strumien = std::move(nowy);
    m_strona = 0;
    m_przewijanie->verticalScrollBar()->setValue(0);
    setWindowTitle(TytulPodgladu + QStringLiteral(" - ") + QFileInfo(sciezka).fileName());
    Odswiez();
    return true;
}

bool TPodgladWydruku::ZapiszPlik(const QString &sciezka)
{
    QString blad;
    bool ok = false;
    {
        TKlepsydra klepsydra;
        // PDF paths are rendered with ZapiszStrumienPdf; any other path is saved as the stream's
        // own format under the name NazwaPlikuWydruku builds from it.
        if (FormatPliku(sciezka) == FormatPdf)
            ok = ZapiszStrumienPdf(sciezka, m_strumien, {}, {}, &blad);
        else
            ok = m_strumien.Zapisz(NazwaPlikuWydruku(sciezka, FormatWydruku), &blad);
    }
    if (!ok)
        ShowMessageBox(blad, QStringLiteral("Błąd zapisu pliku"), MB_OK | MB_ICONWARNING);
    return ok;
}

void TPodgladWydruku::Otworz()
{
    TZapytanieOPlik z;
    z.Tytul = QStringLiteral("Otwórz plik wydruku");
    z.Filtr = QStringLiteral("Pliki wydruku programu Tessora (*.%1);;Wszystkie pliki (*)")
                  .arg(RozszerzeniePlikuWydruku);
    const QString sciezka = WybierzPlik(this, z);
    if (!sciezka.isEmpty())
        OtworzPlik(sciezka);
}

void TPodgladWydruku::ZapiszJako()
{
    if (m_strumien.Pusty())
        return;
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = QStringLiteral("Zapisz plik wydruku");
    // The save dialog offers the formats FiltrFormatow lists and falls back to the print file
    // extension.
    z.Filtr = FiltrFormatow(FormatWydruku);
    z.Rozszerzenie = RozszerzeniePlikuWydruku;
    const QString sciezka = WybierzPlik(this, z);
    if (!sciezka.isEmpty())
        ZapiszPlik(sciezka);
}

void TPodgladWydruku::Drukuj()
{
    // Returns early for an empty stream or when printing from the preview is turned off.
    if (m_strumien.Pusty() || !m_opcje.DrukZPodgladu)
        return;
    TWyborWydruku wybor;
    if (m_opcje.Ustawienia) {
        // Passing the page count opens the options window in its preview mode, with the printer as
        // the only destination and a page range. Cancel aborts the print.
        TOknoOpcjiWydruku ustawienia(this, m_opcje, m_strumien.LiczbaStron());
        if (ustawienia.exec() != QDialog::Accepted)
            return;
        wybor = ustawienia.Wybor();
    } else if (const QPrinterInfo domyslna = QPrinterInfo::defaultPrinter(); !domyslna.isNull()) {
        wybor.Przeznaczenie = TPrzeznaczenie::Drukarka;
        wybor.Drukarka = std::make_shared<QPrinter>(domyslna);
    }
    DrukujStrumienZOknem(this, m_strumien, wybor, m_opcje);
    // The optional PoWydruku callback runs after DrukujStrumienZOknem returns.
    if (PoWydruku)
        PoWydruku();
}

TPodgladWydruku *PokazOknoPodgladu(QWidget *rodzic)
{
    // Uses only the parent; the window deletes itself when closed, so the returned pointer is
    // valid only until then.
    auto *podglad = new TPodgladWydruku(rodzic);
    podglad->setAttribute(Qt::WA_DeleteOnClose, true);
    podglad->showMaximized();
    return podglad;
}
