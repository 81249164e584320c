#include "stats/statystyka.h"

#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "reports/system_wydruku.h"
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
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

const QString NaglowekBleduProjektu =
    QStringLiteral("Nie można otworzyć wzoru szablonów druków. Zainstaluj program ponownie.");
const QString KlasaBleduProjektu = QStringLiteral("TProjektRaportow");

// Text in the cells: from the left edge, or after the icon.
constexpr int OdstepTekstu = 2;
constexpr int OdstepZaIkona = 20;
constexpr int RozmiarIkony = 16;

// A background a shade darker: each of red, green and blue lowered by a
// sixteenth of itself.
QColor Przyciemnij(const QColor &kolor)
{
    return QColor(kolor.red() - kolor.red() / 16, kolor.green() - kolor.green() / 16,
                  kolor.blue() - kolor.blue() / 16);
}

// The icon before a student: a figure, with the red and white ribbon of the
// certificate with distinction when the document has it.
QIcon IkonaUcznia(bool wyroznienie)
{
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
    TRysowanieKomorek(QObject *rodzic, bool kolumny, bool ikony)
        : QStyledItemDelegate(rodzic), m_kolumny(kolumny), m_ikony(ikony)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        // Row 0 of the grid is its heading; the rows of the view start at 1.
        QColor tlo = opcje.palette.color(QPalette::Base);
        if ((indeks.row() + 1) % 2 == 0)
            tlo = Przyciemnij(tlo);
        if (m_kolumny && indeks.column() % 2 == 0)
            tlo = Przyciemnij(tlo);
        const bool zaznaczona = opcje.state & QStyle::State_Selected;
        p->fillRect(opcje.rect,
                    zaznaczona ? opcje.palette.color(QPalette::Active, QPalette::Highlight) : tlo);
        int x = opcje.rect.left() + OdstepTekstu;
        if (IkonaWKolumnie(indeks)) {
            const QIcon ikona = indeks.data(Qt::DecorationRole).value<QIcon>();
            ikona.paint(p, QRect(x, opcje.rect.center().y() - RozmiarIkony / 2, RozmiarIkony, RozmiarIkony));
            x = opcje.rect.left() + OdstepZaIkona;
        }
        p->setPen(
            opcje.palette.color(QPalette::Active, zaznaczona ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(opcje.font);
        const QRect tekst(x, opcje.rect.top(), opcje.rect.right() - x, opcje.rect.height());
        p->drawText(tekst, Qt::AlignLeft | Qt::AlignVCenter,
                    opcje.fontMetrics.elidedText(indeks.data().toString(), Qt::ElideRight, tekst.width()));
        if (opcje.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect ramka;
            ramka.QStyleOption::operator=(opcje);
            ramka.rect = opcje.rect.adjusted(1, 1, -1, -1);
            ramka.backgroundColor = tlo;
            const QWidget *widok = opcje.widget;
            (widok ? widok->style() : QApplication::style())
                ->drawPrimitive(QStyle::PE_FrameFocusRect, &ramka, p, widok);
        }
    }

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

QTableWidget *NowaSiatka(QWidget *rodzic, bool kolumny, bool ikony)
{
    auto *siatka = new QTableWidget(rodzic);
    siatka->setItemDelegate(new TRysowanieKomorek(siatka, kolumny, ikony));
    siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka->setSelectionMode(QAbstractItemView::ContiguousSelection);
    siatka->setShowGrid(true);
    siatka->verticalHeader()->hide();
    siatka->verticalHeader()->setDefaultSectionSize(std::max(siatka->fontMetrics().height(), RozmiarIkony) +
                                                    4);
    siatka->setWordWrap(false);
    return siatka;
}

// A page with a table and, below it, a group average in a large font.
QWidget *StronaZeSrednia(QTableWidget *siatka, const QString &podpis, QLineEdit *&pole)
{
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

} // namespace

bool PokazStatystyki(QWidget *wlasciciel, const QString &nazwaKlasy, std::optional<TSemestr> semestr,
                     const QString &nazwaGrupy, const QList<DOMElement *> &uczniowie)
{
    std::unique_ptr<TStatystyki> okno;
    {
        const TKlepsydra klepsydra;
        okno = std::make_unique<TStatystyki>(wlasciciel, nazwaKlasy, nazwaGrupy, uczniowie);
        if (semestr)
            okno->UstawSemestr(*semestr);
        okno->Oblicz();
    }
    okno->OtworzProjekt(SciezkaProjektu(ProjektStatystyk));
    return okno->exec() == QDialog::Accepted;
}

TStatystyki::TStatystyki(QWidget *rodzic, const QString &nazwaKlasy, const QString &nazwaGrupy,
                         const QList<DOMElement *> &uczniowie)
    : QDialog(rodzic), m_srednie(std::make_unique<TSrednie>(nazwaKlasy, true, uczniowie, nazwaGrupy))
{
    Zbuduj();
}

TStatystyki::~TStatystyki() = default;

void TStatystyki::Zbuduj()
{
    setWindowTitle(QStringLiteral("Statystyki"));
    setMinimumSize(590, 440);
    resize(800, 560);
    setSizeGripEnabled(true);
    auto *uklad = new QVBoxLayout(this);

    auto *gora = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Semestry:"), this);
    m_semestry = new QComboBox(this);
    m_semestry->addItems({QStringLiteral("Pierwszy"), QStringLiteral("Drugi")});
    m_semestry->setCurrentIndex(SemestrDrugi);
    etykieta->setBuddy(m_semestry);
    gora->addWidget(etykieta);
    gora->addWidget(m_semestry);
    gora->addStretch();
    uklad->addLayout(gora);

    m_zakladki = new QTabWidget(this);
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
    m_zakladki->setCurrentIndex(0);
    uklad->addWidget(m_zakladki, 1);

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

    connect(m_semestry, &QComboBox::currentIndexChanged, this, [this] { Wypelnij(); });
    connect(m_drukuj, &QPushButton::clicked, this, &TStatystyki::Drukuj);
    connect(m_eksportuj, &QPushButton::clicked, this, &TStatystyki::Eksportuj);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_siatki[TabelaUczniow], &QTableWidget::cellDoubleClicked, this,
            [this](int wiersz) { DwuklikUcznia(wiersz); });
    connect(m_siatki[TabelaPrzedmiotow], &QTableWidget::cellDoubleClicked, this,
            [this](int wiersz) { DwuklikPrzedmiotu(wiersz); });
}

void TStatystyki::UstawSemestr(TSemestr semestr)
{
    m_semestry->setCurrentIndex(semestr);
}

TSemestr TStatystyki::Semestr() const
{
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
    m_tabele = WypelnijTabele(*m_srednie, Semestr());
    for (int t = 0; t < LiczbaTabel; ++t)
        PokazTabele(TRodzajTabeli(t));
    m_sredniaUczniow->setText(m_tabele.SredniaUczniow);
    m_sredniaPrzedmiotow->setText(m_tabele.SredniaPrzedmiotow);
}

void TStatystyki::PokazTabele(TRodzajTabeli rodzaj)
{
    static const std::array<QIcon, 2> ikony{IkonaUcznia(false), IkonaUcznia(true)};
    const TTabela &tabela = m_tabele.Tabele[rodzaj];
    QTableWidget *siatka = m_siatki[rodzaj];
    siatka->clear();
    siatka->setColumnCount(tabela.LiczbaKolumn());
    siatka->setRowCount(std::max(0, tabela.LiczbaWierszy() - 1));
    QStringList naglowki;
    for (int k = 0; k < tabela.LiczbaKolumn(); ++k)
        naglowki.append(tabela.Tekst(0, k));
    siatka->setHorizontalHeaderLabels(naglowki);
    for (int w = 1; w < tabela.LiczbaWierszy(); ++w)
        for (int k = 0; k < tabela.LiczbaKolumn(); ++k) {
            auto *komorka = new QTableWidgetItem(tabela.Tekst(w, k));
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
    if (!m_raporty.Otworz(sciezka, &blad))
        ReportError(KlasaBleduProjektu, blad, NaglowekBleduProjektu, blad, true);
}

void TStatystyki::Drukuj()
{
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
    if (!m_raporty.Przygotuj(tabela, m_tabele.Tabele[tabela], m_srednie->NazwaKlasy, m_srednie->NazwaGrupy,
                             Semestr(), &blad)) {
        ReportError(KlasaBleduProjektu, blad, QStringLiteral("Błąd wydruku"), blad, true);
        return;
    }
    DrukujRaporty(this, m_raporty.Zadanie(tabela));
}

void TStatystyki::Eksportuj()
{
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = QStringLiteral("Zapisz jako...");
    z.Nazwa =
        NazwaPlikuZTekstu(QStringLiteral("Statystyki ") + m_srednie->NazwaKlasy) + QStringLiteral(".xlsx");
    z.Filtr = QStringLiteral(
        "Skoroszyt programu Excel (*.xlsx);;Plik CSV (do importu np. w Microsoft Excel 97) (*.csv)");
    z.Rozszerzenie = QStringLiteral("xlsx");
    const QString wybrany = WybierzPlik(this, z);
    if (wybrany.isEmpty())
        return;
    const TPlikEksportu plik = PlikEksportu(wybrany);
    const TTabela &tabela = m_tabele.Tabele[m_zakladki->currentIndex()];
    QString blad;
    if (plik.Format == TFormatEksportu::Csv) {
        if (!ZapiszCsvTabeli(tabela, plik.Sciezka, &blad)) {
            LogMessage(LogBlad, QStringLiteral("Eksport statystyki do pliku %1: %2").arg(plik.Sciezka, blad));
            ShowMessageBox(
                QStringLiteral(
                    "Nie można utworzyć pliku. Sprawdź czy posiadasz odpowiednie prawa do katalogu."),
                QStringLiteral("Błąd"), MB_OK | MB_ICONERROR);
            return;
        }
    } else if (!ZapiszSkoroszyt(tabela, plik.Sciezka, &blad)) {
        ReportError(
            QStringLiteral("TSkoroszyt"), plik.Sciezka + QStringLiteral(": ") + blad,
            QStringLiteral("Nie można zapisać skoroszytu"),
            QStringLiteral("Sprawdź, czy masz odpowiednie prawa do katalogu oraz czy jest zainstalowany "
                           "program Microsoft Excel 2000."),
            false);
        return;
    }
    ShowMessageBox(QStringLiteral("Dane zostały wyeksportowane."), QStringLiteral("Potwierdzenie"),
                   MB_OK | MB_ICONINFORMATION);
}
