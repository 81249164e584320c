/*
 * Shows a dialog of class statistics: tabs of tables, a classification-summary tab with text and
 * charts, and printing or export of the current tab. PokazStatystyki builds the dialog under an
 * hourglass, opens the summary project, computes, then opens the statistics project and runs the
 * dialog modally. Wypelnij rebuilds every table for the chosen semester from the computed averages
 * and then refills the summary; it does nothing until Oblicz has set m_obliczone. Changing the
 * semester refills everything. Changing the hours writes them into the class file and refills only
 * the summary, whose charts read the connections prepared by m_raportyZestawienia.
 */
#include "stats/statystyka.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "reports/system_wydruku.h"
#include "reports/widok_wykresu.h"
#include "stats/eksport_statystyki.h"
#include "widgets/dialog_pliku.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

// Used as the message heading for a failure with either report project.
const QString NaglowekBleduProjektu =
    QStringLiteral("Nie można otworzyć wzoru szablonów druków. Zainstaluj program ponownie.");
// Passed to ReportError as the class name of every report-project error.
const QString KlasaBleduProjektu = QStringLiteral("TProjektRaportow");

// Text in the cells: from the left edge, or after the icon.
constexpr int OdstepTekstu = 2;
// Leaves room for the icon drawn at the 2-pixel offset: 2 + 16 = 18, plus 2 pixels of gap.
constexpr int OdstepZaIkona = 20;
constexpr int RozmiarIkony = 16;

// A background a shade darker: each of red, green and blue lowered by a
// sixteenth of itself.
QColor Przyciemnij(const QColor &kolor)
{
    // Each channel loses an integer sixteenth, so 240 becomes 240 - 15 = 225 and 16 becomes 15.
    // The result is opaque; the source colour's alpha is not carried over.
    return QColor(kolor.red() - kolor.red() / 16, kolor.green() - kolor.green() / 16,
                  kolor.blue() - kolor.blue() / 16);
}

// The icon before a student: a figure, with the red and white ribbon of the
// certificate with distinction when the document has it.
QIcon IkonaUcznia(bool wyroznienie)
{
    // Drawn on a transparent 16×16 pixmap with antialiasing: a filled circle for the head, and a
    // curve closed into a filled shape for the shoulders.
    QPixmap obraz(RozmiarIkony, RozmiarIkony);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x6f, 0x9c));
    p.drawEllipse(QRectF(5, 1, 6, 6));
    QPainterPath ramiona;
    ramiona.moveTo(2, 15);
    ramiona.cubicTo(2, 9, 14, 9, 14, 15);
    ramiona.closeSubpath();
    p.drawPath(ramiona);
    if (wyroznienie) {
        // The ribbon across the corner: white over red.
        p.setBrush(QColor(0xd2, 0x1f, 0x2b));
        p.drawPolygon(QPolygonF({QPointF(8, 16), QPointF(16, 8), QPointF(16, 12), QPointF(12, 16)}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5, 16), QPointF(16, 5), QPointF(16, 8), QPointF(8, 16)}));
        // A thin grey outline, with no fill, goes round both strips together.
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(5, 16), QPointF(16, 5), QPointF(16, 12), QPointF(12, 16)}));
    }
    return QIcon(obraz);
}

// Draws the cells: every other row a shade darker (in the table of students
// against subjects every other column as well, a cell in both twice),
// selected cells in the highlight colour, the icon and the text 2 pixels from
// the left edge, or 20 pixels in the column with the icons.
class TRysowanieKomorek : public QStyledItemDelegate
{
public:
    // kolumny turns on the column shading; ikony turns on the icon in column 0.
    TRysowanieKomorek(QObject *rodzic, bool kolumny, bool ikony)
        : QStyledItemDelegate(rodzic), m_kolumny(kolumny), m_ikony(ikony)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        // Row 0 of the grid is its heading; the rows of the view start at 1.
        QColor tlo = opcje.palette.color(QPalette::Base);
        // View row r is grid row r + 1, so view rows 1, 3, 5… are darkened.
        if ((indeks.row() + 1) % 2 == 0)
            tlo = Przyciemnij(tlo);
        // Columns 0, 2, 4… are darkened as well; a cell in a darkened row and column is darkened
        // twice.
        if (m_kolumny && indeks.column() % 2 == 0)
            tlo = Przyciemnij(tlo);
        // A selected cell takes the highlight colour instead of the shade; tlo is still used as
        // the focus frame's background.
        const bool zaznaczona = opcje.state & QStyle::State_Selected;
        p->fillRect(opcje.rect,
                    zaznaczona ? opcje.palette.color(QPalette::Active, QPalette::Highlight) : tlo);
        int x = opcje.rect.left() + OdstepTekstu;
        // The icon is centred vertically at the 2-pixel offset, and the text then starts after it.
        if (IkonaWKolumnie(indeks)) {
            const QIcon ikona = indeks.data(Qt::DecorationRole).value<QIcon>();
            ikona.paint(p, QRect(x, opcje.rect.center().y() - RozmiarIkony / 2, RozmiarIkony, RozmiarIkony));
            x = opcje.rect.left() + OdstepZaIkona;
        }
        p->setPen(
            opcje.palette.color(QPalette::Active, zaznaczona ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(opcje.font);
        // The text rectangle runs from x to the right edge; longer text is cut with an ellipsis on
        // the right.
        const QRect tekst(x, opcje.rect.top(), opcje.rect.right() - x, opcje.rect.height());
        p->drawText(tekst, Qt::AlignLeft | Qt::AlignVCenter,
                    opcje.fontMetrics.elidedText(indeks.data().toString(), Qt::ElideRight, tekst.width()));
        if (opcje.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect ramka;
            // Copying the base QStyleOption part carries the state, palette and direction into the
            // focus option.
            ramka.QStyleOption::operator=(opcje);
            ramka.rect = opcje.rect.adjusted(1, 1, -1, -1);
            ramka.backgroundColor = tlo;
            const QWidget *widok = opcje.widget;
            (widok ? widok->style() : QApplication::style())
                ->drawPrimitive(QStyle::PE_FrameFocusRect, &ramka, p, widok);
        }
    }

    // Width is the text offset, plus the text's advance, plus 8. Height is the larger of the font
    // height and the 16-pixel icon, plus 4; a font 13 pixels high gives 20.
    QSize sizeHint(const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        const int odstep = IkonaWKolumnie(indeks) ? OdstepZaIkona : OdstepTekstu;
        return {odstep + opcje.fontMetrics.horizontalAdvance(indeks.data().toString()) + 8,
                std::max(opcje.fontMetrics.height(), RozmiarIkony) + 4};
    }

private:
    bool IkonaWKolumnie(const QModelIndex &indeks) const { return m_ikony && indeks.column() == 0; }

    bool m_kolumny;
    bool m_ikony;
};

// Makes a read-only grid with no row header. The delegate is parented to the grid, so it goes with
// it.
QTableWidget *NowaSiatka(QWidget *rodzic, bool kolumny, bool ikony)
{
    auto *siatka = new QTableWidget(rodzic);
    siatka->setItemDelegate(new TRysowanieKomorek(siatka, kolumny, ikony));
    siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka->setSelectionMode(QAbstractItemView::ContiguousSelection);
    siatka->setShowGrid(true);
    siatka->verticalHeader()->hide();
    // Uses the same height rule as the delegate's sizeHint, so rows fit the icon.
    siatka->verticalHeader()->setDefaultSectionSize(std::max(siatka->fontMetrics().height(), RozmiarIkony) +
                                                    4);
    siatka->setWordWrap(false);
    return siatka;
}

// A page with a table and, below it, a group average in a large font.
QWidget *StronaZeSrednia(QTableWidget *siatka, const QString &podpis, QLineEdit *&pole)
{
    // pole receives the read-only field so the caller can fill in the average later. The 1.6× bold
    // font is shared by the label and the field.
    auto *strona = new QWidget;
    auto *uklad = new QVBoxLayout(strona);
    uklad->addWidget(siatka);
    auto *wiersz = new QHBoxLayout;
    auto *etykieta = new QLabel(podpis, strona);
    pole = new QLineEdit(strona);
    pole->setReadOnly(true);
    QFont duza = pole->font();
    duza.setPointSizeF(duza.pointSizeF() * 1.6);
    duza.setBold(true);
    pole->setFont(duza);
    etykieta->setFont(duza);
    etykieta->setBuddy(pole);
    wiersz->addWidget(etykieta);
    wiersz->addWidget(pole, 1);
    uklad->addLayout(wiersz);
    return strona;
}

QWidget *Strona(QTableWidget *siatka)
{
    auto *strona = new QWidget;
    auto *uklad = new QVBoxLayout(strona);
    uklad->addWidget(siatka);
    return strona;
}

// The summary's tables as the tab shows them: the title, then each table
// that has rows under its name.
QString HtmlZestawienia(const QString &tytul, const QList<TTabelaZestawienia> &tabele)
{
    // The title and the names are escaped. A table without data rows is skipped entirely, name
    // included. Row 0 becomes a grey heading row, and numeric cells are right-aligned.
    QString html = QStringLiteral("<h3>") + tytul.toHtmlEscaped() + QStringLiteral("</h3>");
    for (const TTabelaZestawienia &t : tabele) {
        if (t.LiczbaWierszyDanych() == 0)
            continue;
        html += QStringLiteral("<h4>") + t.Nazwa.toHtmlEscaped() +
                QStringLiteral("</h4><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
        for (int w = 0; w < t.Tabela.LiczbaWierszy(); ++w) {
            html += w == 0 ? QStringLiteral("<tr bgcolor=\"#e6e6e6\">") : QStringLiteral("<tr>");
            for (const TKomorka &k : t.Tabela.Wiersze[w])
                html += (w == 0 ? QStringLiteral("<th>")
                                : k.Liczbowa ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                        k.Tekst.toHtmlEscaped() + (w == 0 ? QStringLiteral("</th>") : QStringLiteral("</td>"));
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html;
}

} // namespace

bool PokazStatystyki(QWidget *wlasciciel, const TDaneStatystyki &dane, std::optional<TSemestr> semestr)
{
    // The hourglass covers construction, opening the summary project and the computation, but not
    // exec. The summary project is opened before Oblicz so that Oblicz's Wypelnij can prepare its
    // report. The result is the dialog's GrupaZmieniona, set when the hours were written.
    std::unique_ptr<TStatystyki> okno;
    {
        const TKlepsydra klepsydra;
        okno = std::make_unique<TStatystyki>(wlasciciel, dane);
        if (semestr)
            okno->UstawSemestr(*semestr);
        okno->OtworzProjektZestawienia(SciezkaProjektu(ProjektZestawienia));
        okno->Oblicz();
    }
    okno->OtworzProjekt(SciezkaProjektu(ProjektStatystyk));
    okno->exec();
    return okno->GrupaZmieniona();
}

TStatystyki::TStatystyki(QWidget *rodzic, const TDaneStatystyki &dane)
    : QDialog(rodzic), m_dane(dane),
      m_srednie(std::make_unique<TSrednie>(NazwaKlasy(dane.Klasa), true, Uczniowie(dane.Grupa),
                                           TekstPodelementu(dane.Grupa, QStringLiteral("nazwa"))))
{
    // Only widgets are built here; nothing is computed or filled until Oblicz.
    Zbuduj();
}

TStatystyki::~TStatystyki() = default;

void TStatystyki::Zbuduj()
{
    // The window names the class, its school year and the group.
    QString tytul = QStringLiteral("Statystyki – ") + EtykietaKlasy(m_dane.Grupa, m_dane.Klasa);
    // The school year and the group name are added only when they are non-empty.
    if (const QString rok = RokSzkolny(m_dane.Grupa, m_dane.Klasa); !rok.isEmpty())
        tytul += QStringLiteral(", rok szkolny ") + rok;
    if (const QString grupa = TekstPodelementu(m_dane.Grupa, QStringLiteral("nazwa")); !grupa.isEmpty())
        tytul += QStringLiteral(" (") + grupa + u')';
    setWindowTitle(tytul);
    setMinimumSize(590, 440);
    setSizeGripEnabled(true);
    auto *uklad = new QVBoxLayout(this);

    auto *gora = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Semestry:"), this);
    m_semestry = new QComboBox(this);
    m_semestry->addItems({QStringLiteral("Pierwszy"), QStringLiteral("Drugi")});
    // Set before the combo's signal is connected, so this does not trigger a refill.
    m_semestry->setCurrentIndex(SemestrDrugi);
    etykieta->setBuddy(m_semestry);
    gora->addWidget(etykieta);
    gora->addWidget(m_semestry);
    gora->addStretch();
    uklad->addLayout(gora);

    m_zakladki = new QTabWidget(this);
    // Only the students-and-subjects grid shades columns; the three student tables get icons. Tabs
    // are added in the order of the table kinds, because Drukuj, Eksportuj and the double-click
    // handlers use a tab index as a TRodzajTabeli.
    for (int t = 0; t < LiczbaTabel; ++t)
        m_siatki[t] =
            NowaSiatka(this, t == TabelaUczniowIPrzedmiotow,
                       t == TabelaUczniow || t == TabelaUczniowIPrzedmiotow || t == TabelaOcenUczniow);
    m_zakladki->addTab(StronaZeSrednia(m_siatki[TabelaUczniow],
                                       QStringLiteral("Średnia ocen uczniów w grupie:"), m_sredniaUczniow),
                       QStringLiteral("&Uczniowie"));
    m_zakladki->addTab(StronaZeSrednia(m_siatki[TabelaPrzedmiotow],
                                       QStringLiteral("Średnia ocen z przedmiotów w grupie:"),
                                       m_sredniaPrzedmiotow),
                       QStringLiteral("&Przedmioty"));
    m_zakladki->addTab(Strona(m_siatki[TabelaUczniowIPrzedmiotow]),
                       QStringLiteral("U&czniowie i przedmioty"));
    m_zakladki->addTab(Strona(m_siatki[TabelaOcenUczniow]),
                       QStringLiteral("L&iczba ocen u poszczególnych uczniów"));
    m_zakladki->addTab(Strona(m_siatki[TabelaOcenPrzedmiotow]),
                       QStringLiteral("&Liczba ocen z określonych przedmiotów"));
    m_zakladki->addTab(StronaZestawienia(), QStringLiteral("&Zestawienie klasyfikacji"));
    m_zakladki->setCurrentIndex(0);
    uklad->addWidget(m_zakladki, 1);
    // Changing tabs redraws the current chart.
    connect(m_zakladki, &QTabWidget::currentChanged, this, [this] { PokazWykres(); });
    // Grades the program does not know, shown only when there are some.
    m_uwagaOcen = new QLabel(this);
    m_uwagaOcen->setObjectName(QStringLiteral("uwagaOcen"));
    m_uwagaOcen->setWordWrap(true);
    m_uwagaOcen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_uwagaOcen->hide();
    uklad->addWidget(m_uwagaOcen);

    auto *dol = new QHBoxLayout;
    m_drukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    m_eksportuj = new QPushButton(QStringLiteral("&Eksportuj"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    m_drukuj->setAutoDefault(false);
    m_eksportuj->setAutoDefault(false);
    ok->setDefault(true);
    dol->addWidget(m_drukuj);
    dol->addWidget(m_eksportuj);
    dol->addStretch();
    dol->addWidget(ok);
    uklad->addLayout(dol);

    // When the semester changes, everything is refilled. Before Oblicz, Wypelnij returns at once,
    // so UstawSemestr is harmless then.
    connect(m_semestry, &QComboBox::currentIndexChanged, this, [this] { Wypelnij(); });
    connect(m_drukuj, &QPushButton::clicked, this, &TStatystyki::Drukuj);
    connect(m_eksportuj, &QPushButton::clicked, this, &TStatystyki::Eksportuj);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The lambdas take only the row of the double-clicked cell.
    connect(m_siatki[TabelaUczniow], &QTableWidget::cellDoubleClicked, this,
            [this](int wiersz) { DwuklikUcznia(wiersz); });
    connect(m_siatki[TabelaPrzedmiotow], &QTableWidget::cellDoubleClicked, this,
            [this](int wiersz) { DwuklikPrzedmiotu(wiersz); });

    // Wide enough for every tab's caption, as far as the screen allows.
    const int szerokosc = m_zakladki->tabBar()->sizeHint().width() + 2 * uklad->contentsMargins().left() + 8;
    const QScreen *ekran = screen();
    const int ekranu = ekran ? ekran->availableGeometry().width() - 40 : szerokosc;
    // The width is clamped between 800 and the screen width less 40, but never below 800. For
    // example, a 1000-pixel tab bar with 9-pixel margins gives 1026; on a 1366-pixel screen the
    // upper bound is 1326, so the dialog is 1026 wide. With no screen, the upper bound is the
    // computed width itself.
    resize(std::clamp(szerokosc, 800, std::max(800, ekranu)), 560);
}

QWidget *TStatystyki::StronaZestawienia()
{
    // Puts the hours field on top, and below it a splitter: the HTML summary on the left, and the
    // chart chooser with the chart on the right, in equal parts.
    auto *strona = new QWidget;
    auto *uklad = new QVBoxLayout(strona);
    auto *gora = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Liczba godzin &zajęć w okresie (do frekwencji):"), strona);
    m_godziny = new QSpinBox(strona);
    m_godziny->setRange(0, 9999);
    // The special text shows at the minimum, 0, so 0 means not given; ZmienGodziny stores 0 as no
    // value.
    m_godziny->setSpecialValueText(QStringLiteral("nie podano"));
    // The class file takes the number when it is typed in full.
    m_godziny->setKeyboardTracking(false);
    m_godziny->setToolTip(QStringLiteral("Liczba godzin lekcyjnych okresu, którego dotyczą godziny opuszczone "
                                         "wpisane na karcie \"Arkusz ocen\": semestru pierwszego albo roku "
                                         "szkolnego. Zapisywana w pliku klasy."));
    etykieta->setBuddy(m_godziny);
    gora->addWidget(etykieta);
    gora->addWidget(m_godziny);
    gora->addStretch();
    uklad->addLayout(gora);

    auto *podzial = new QSplitter(Qt::Horizontal, strona);
    m_tekstZestawienia = new QTextBrowser(podzial);
    auto *prawa = new QWidget(podzial);
    auto *ukladWykresu = new QVBoxLayout(prawa);
    ukladWykresu->setContentsMargins(0, 0, 0, 0);
    auto *wybor = new QHBoxLayout;
    auto *podpis = new QLabel(QStringLiteral("&Wykres:"), prawa);
    m_wykresy = new QComboBox(prawa);
    podpis->setBuddy(m_wykresy);
    wybor->addWidget(podpis);
    wybor->addWidget(m_wykresy, 1);
    ukladWykresu->addLayout(wybor);
    m_wykres = new TWidokWykresu(prawa);
    ukladWykresu->addWidget(m_wykres, 1);
    podzial->addWidget(m_tekstZestawienia);
    podzial->addWidget(prawa);
    podzial->setStretchFactor(0, 1);
    podzial->setStretchFactor(1, 1);
    uklad->addWidget(podzial, 1);

    // With keyboard tracking off, this fires on arrows or when editing finishes, not on each
    // digit.
    connect(m_godziny, &QSpinBox::valueChanged, this, &TStatystyki::ZmienGodziny);
    connect(m_wykresy, &QComboBox::currentIndexChanged, this, [this] { PokazWykres(); });
    return strona;
}

void TStatystyki::UstawSemestr(TSemestr semestr)
{
    m_semestry->setCurrentIndex(semestr);
}

TSemestr TStatystyki::Semestr() const
{
    // Any index other than the first, including -1, counts as the second semester.
    return m_semestry->currentIndex() == SemestrPierwszy ? SemestrPierwszy : SemestrDrugi;
}

void TStatystyki::Oblicz()
{
    m_srednie->Oblicz();
    m_obliczone = true;
    Wypelnij();
}

void TStatystyki::Wypelnij()
{
    if (!m_obliczone)
        return;
    // Tables are rebuilt from the computed averages for the current semester, and every grid is
    // redrawn. The note about unknown grades is shown only when it has text.
    m_tabele = WypelnijTabele(*m_srednie, Semestr());
    for (int t = 0; t < LiczbaTabel; ++t)
        PokazTabele(TRodzajTabeli(t));
    m_sredniaUczniow->setText(m_tabele.SredniaUczniow.Tekst);
    m_sredniaPrzedmiotow->setText(m_tabele.SredniaPrzedmiotow.Tekst);
    m_uwagaOcen->setText(m_tabele.UwagaOcen);
    m_uwagaOcen->setVisible(!m_tabele.UwagaOcen.isEmpty());
    WypelnijZestawienie();
}

void TStatystyki::WypelnijZestawienie()
{
    m_zestawienie = ZestawienieKlasy(m_dane.Grupa, m_dane.Klasa, Semestr(), m_dane.Zestaw);
    m_tabeleZestawienia = ::TabeleZestawienia(m_zestawienie);
    m_tekstZestawienia->setHtml(HtmlZestawienia(TytulZestawienia(m_zestawienie), m_tabeleZestawienia));
    {
        // Blocking the signal keeps the stored value from calling ZmienGodziny and writing itself
        // back. A missing value shows as 0, "nie podano". The field is disabled when the class is
        // not found in the group.
        const QSignalBlocker blokada(m_godziny);
        m_godziny->setValue(::GodzinyZajec(m_dane.Grupa, m_dane.Klasa, Semestr()).value_or(0));
        m_godziny->setEnabled(ZnajdzKlase(m_dane.Grupa, NazwaKlasy(m_dane.Klasa)) != nullptr);
    }
    // The charts read the connections of the summary's report.
    QString blad;
    // Prepared only when the project is open and holds the report. The charts and printing the
    // summary depend on this flag.
    m_zestawieniePrzygotowane = m_raportyZestawienia.Otwarty() &&
                                m_raportyZestawienia.Przygotuj(m_zestawienie, m_tabeleZestawienia, &blad);
    // The chosen chart index survives a refill, limited to the new count: 3 with two charts left
    // becomes 1, and with no charts it is -1. std::max turns the initial -1 into 0. Signals are
    // blocked, so PokazWykres runs once, at the end.
    const int wybrany = std::max(0, m_wykresy->currentIndex());
    const QSignalBlocker blokada(m_wykresy);
    m_wykresy->clear();
    if (m_zestawieniePrzygotowane)
        for (const TOpisWykresu &w : m_raportyZestawienia.Wykresy())
            m_wykresy->addItem(w.Tytul);
    m_wykresy->setCurrentIndex(std::min(wybrany, m_wykresy->count() - 1));
    PokazWykres();
}

void TStatystyki::PokazWykres()
{
    const int i = m_wykresy->currentIndex();
    if (!m_zestawieniePrzygotowane || i < 0) {
        m_wykres->UstawKomunikat(QStringLiteral("Nie można otworzyć wzoru zestawienia klasyfikacji, więc wykresy "
                                                "nie są dostępne. Zainstaluj program ponownie."));
        return;
    }
    // The descriptions and fonts are rebuilt on each call in the same order, so index i matches in
    // both. value(i) yields a default when i is out of range.
    const TOpisWykresu opis = m_raportyZestawienia.Wykresy().value(i);
    TDaneWykresu dane;
    QString blad;
    TPolaczenieDanych *polaczenie = m_raportyZestawienia.Polaczenie(opis.Polaczenie);
    // A missing connection or a failed read shows a message instead of the chart; an empty error
    // gives the generic text.
    if (!polaczenie || !CzytajDaneWykresu(opis, *polaczenie, dane, &blad)) {
        m_wykres->UstawKomunikat(blad.isEmpty() ? QStringLiteral("Brak danych wykresu.") : blad);
        return;
    }
    m_wykres->UstawWykres(opis, dane, m_raportyZestawienia.CzcionkiWykresow().value(i));
}

void TStatystyki::ZmienGodziny(int godziny)
{
    bool zmiana = false;
    // 0 is stored as no value. zmiana reports whether the class file changed, and only then is the
    // dialog marked changed and the summary refilled; the statistics tables are left as they are.
    UstawGodzinyZajec(m_dane.Grupa, m_dane.Klasa, Semestr(), godziny > 0 ? std::optional<int>(godziny) : std::nullopt,
                      &zmiana);
    if (!zmiana)
        return;
    m_grupaZmieniona = true;
    WypelnijZestawienie();
}

void TStatystyki::PokazTabele(TRodzajTabeli rodzaj)
{
    // Built once, on the first call: index 0 is the plain figure, index 1 the figure with the
    // ribbon.
    static const std::array<QIcon, 2> ikony{IkonaUcznia(false), IkonaUcznia(true)};
    const TTabela &tabela = m_tabele.Tabele[rodzaj];
    QTableWidget *siatka = m_siatki[rodzaj];
    siatka->clear();
    siatka->setColumnCount(tabela.LiczbaKolumn());
    // Table row 0 becomes the header labels, and table row w becomes grid row w - 1. A table with
    // only its heading gives no rows.
    siatka->setRowCount(std::max(0, tabela.LiczbaWierszy() - 1));
    QStringList naglowki;
    for (int k = 0; k < tabela.LiczbaKolumn(); ++k)
        naglowki.append(tabela.Tekst(0, k));
    siatka->setHorizontalHeaderLabels(naglowki);
    for (int w = 1; w < tabela.LiczbaWierszy(); ++w)
        for (int k = 0; k < tabela.LiczbaKolumn(); ++k) {
            auto *komorka = new QTableWidgetItem(tabela.Tekst(w, k));
            // A negative Wyroznienia value means no icon, zero the plain figure, and any other
            // value the ribbon.
            if (k == 0 && tabela.Wyroznienia[w] >= 0)
                komorka->setIcon(ikony[tabela.Wyroznienia[w] != 0]);
            siatka->setItem(w - 1, k, komorka);
        }
    siatka->resizeColumnsToContents();
    if (rodzaj == TabelaUczniow || rodzaj == TabelaPrzedmiotow)
        siatka->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void TStatystyki::DwuklikUcznia(int wiersz)
{
    // The row in the students tab is taken as the same row in the combined table. The current cell
    // is moved without touching the selection, then the whole grid is deselected and only that row
    // selected.
    QTableWidget *siatka = m_siatki[TabelaUczniowIPrzedmiotow];
    if (wiersz < 0 || wiersz >= siatka->rowCount())
        return;
    m_zakladki->setCurrentIndex(TabelaUczniowIPrzedmiotow);
    siatka->setCurrentCell(wiersz, 0, QItemSelectionModel::NoUpdate);
    siatka->setRangeSelected(
        QTableWidgetSelectionRange(0, 0, siatka->rowCount() - 1, siatka->columnCount() - 1), false);
    siatka->setRangeSelected(QTableWidgetSelectionRange(wiersz, 0, wiersz, siatka->columnCount() - 1), true);
    siatka->scrollToItem(siatka->item(wiersz, 0));
    siatka->setFocus();
}

void TStatystyki::DwuklikPrzedmiotu(int wiersz)
{
    QTableWidget *siatka = m_siatki[TabelaUczniowIPrzedmiotow];
    // Subject row r maps to column r + 1 of the combined table, since column 0 holds the students;
    // row 0 goes to column 1.
    const int kolumna = wiersz + 1;
    if (wiersz < 0 || kolumna >= siatka->columnCount())
        return;
    m_zakladki->setCurrentIndex(TabelaUczniowIPrzedmiotow);
    siatka->setCurrentCell(0, kolumna, QItemSelectionModel::NoUpdate);
    siatka->setRangeSelected(
        QTableWidgetSelectionRange(0, 0, siatka->rowCount() - 1, siatka->columnCount() - 1), false);
    siatka->setRangeSelected(QTableWidgetSelectionRange(0, kolumna, siatka->rowCount() - 1, kolumna), true);
    siatka->scrollToItem(siatka->item(0, kolumna));
    siatka->setFocus();
}

void TStatystyki::OtworzProjekt(const QString &sciezka)
{
    QString blad;
    // A failure is reported, but the dialog still opens; Drukuj checks Otwarty before printing.
    if (!m_raporty.Otworz(sciezka, &blad))
        ReportError(KlasaBleduProjektu, blad, NaglowekBleduProjektu, blad, true);
}

void TStatystyki::OtworzProjektZestawienia(const QString &sciezka)
{
    QString blad;
    if (!m_raportyZestawienia.Otworz(sciezka, &blad))
        ReportError(KlasaBleduProjektu, blad, NaglowekBleduProjektu, blad, true);
    // In PokazStatystyki this runs before Oblicz, so the check is false there, and the summary is
    // filled by Oblicz's Wypelnij instead.
    if (m_obliczone)
        WypelnijZestawienie();
}

void TStatystyki::Drukuj()
{
    // The summary tab prints its own report; for any other tab, the tab index is used as the table
    // kind.
    if (m_zakladki->currentIndex() == ZakladkaZestawienia) {
        DrukujZestawienie();
        return;
    }
    const auto tabela = TRodzajTabeli(m_zakladki->currentIndex());
    if (!m_raporty.Otwarty()) {
        ShowMessageBox(QStringLiteral("Szablon druków statystyki nie został otwarty."), NaglowekBleduProjektu,
                       MB_OK | MB_ICONWARNING);
        return;
    }
    QString blad;
    // The columns added for the last print of this report go first.
    if (m_raporty.UkladZbudowany(tabela)) {
        Wypelnij();
        if (!m_raporty.Przeladuj(&blad)) {
            ReportError(KlasaBleduProjektu, blad, QStringLiteral("Błąd ponownego otwierania szablonu druków"),
                        blad, true);
            return;
        }
    }
    // The header values passed are the class name, the group name, the semester and the school
    // year.
    if (!m_raporty.Przygotuj(tabela, m_tabele,
                             {m_srednie->NazwaKlasy, m_srednie->NazwaGrupy, Semestr(),
                              RokSzkolny(m_dane.Grupa, m_dane.Klasa)},
                             &blad)) {
        ReportError(KlasaBleduProjektu, blad, QStringLiteral("Błąd wydruku"), blad, true);
        return;
    }
    DrukujRaporty(this, m_raporty.Zadanie(tabela));
}

void TStatystyki::DrukujZestawienie()
{
    // Printing needs the summary report prepared by the last refill.
    if (!m_zestawieniePrzygotowane) {
        ShowMessageBox(QStringLiteral("Wzór zestawienia klasyfikacji nie został otwarty."), NaglowekBleduProjektu,
                       MB_OK | MB_ICONWARNING);
        return;
    }
    DrukujRaporty(this, m_raportyZestawienia.Zadanie());
}

void TStatystyki::Eksportuj()
{
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = QStringLiteral("Zapisz jako...");
    z.Katalog = OstatniKatalog;
    z.Filtr = QStringLiteral(
        "Skoroszyt programu Excel (*.xlsx);;Plik CSV (do importu np. w Microsoft Excel 97) (*.csv)");
    z.Rozszerzenie = QStringLiteral("xlsx");
    const QString wybrany = WybierzPlik(this, z);
    if (wybrany.isEmpty())
        return;
    // The format follows the chosen file through PlikEksportu. The summary tab exports all its
    // sheets, and a workbook also gets its charts when the report was prepared. Any other tab
    // exports one sheet with no charts.
    const TPlikEksportu plik = PlikEksportu(wybrany);
    const bool csv = plik.Format == TFormatEksportu::Csv;
    QString blad;
    bool zapisany = false;
    if (m_zakladki->currentIndex() == ZakladkaZestawienia) {
        const QList<TArkuszEksportu> arkusze = ArkuszeZestawienia(m_tabeleZestawienia);
        const QString tytul = TytulZestawienia(m_zestawienie);
        zapisany = csv ? ZapiszCsvTabel(tytul, arkusze, plik.Sciezka, &blad)
                       : ZapiszSkoroszytTabel(tytul, arkusze,
                                              m_zestawieniePrzygotowane
                                                  ? WykresySkoroszytu(m_tabeleZestawienia, m_raportyZestawienia.Wykresy())
                                                  : QList<TWykresSkoroszytu>(),
                                              plik.Sciezka, &blad);
    } else {
        const auto rodzaj = TRodzajTabeli(m_zakladki->currentIndex());
        const QString tytul = NazwaTabeli(rodzaj) + QStringLiteral(" – ") +
                              OpisKlasy(m_dane.Grupa, m_dane.Klasa, Semestr());
        const QList<TArkuszEksportu> arkusz{{NazwaArkuszaTabeli(rodzaj), TabelaDoEksportu(m_tabele, rodzaj)}};
        zapisany = csv ? ZapiszCsvTabel(tytul, arkusz, plik.Sciezka, &blad)
                       : ZapiszSkoroszytTabel(tytul, arkusz, {}, plik.Sciezka, &blad);
    }
    // A CSV failure is logged and shown in a message box; a workbook failure goes through
    // ReportError. Only a successful export reaches the confirmation.
    if (!zapisany && csv) {
        LogMessage(LogBlad, QStringLiteral("Eksport statystyki do pliku %1: %2").arg(plik.Sciezka, blad));
        ShowMessageBox(
            QStringLiteral("Nie można utworzyć pliku. Sprawdź czy posiadasz odpowiednie prawa do katalogu.\r\n\r\n") +
                blad,
            QStringLiteral("Błąd"), MB_OK | MB_ICONERROR);
        return;
    }
    if (!zapisany) {
        ReportError(
            QStringLiteral("TSkoroszyt"), plik.Sciezka + QStringLiteral(": ") + blad,
            QStringLiteral("Nie można zapisać skoroszytu"),
            QStringLiteral("Sprawdź, czy masz odpowiednie prawa do katalogu oraz czy jest zainstalowany "
                           "program Microsoft Excel 2000.\r\n\r\n") +
                blad,
            false);
        return;
    }
    ShowMessageBox(QStringLiteral("Dane zostały wyeksportowane."), QStringLiteral("Potwierdzenie"),
                   MB_OK | MB_ICONINFORMATION);
}
