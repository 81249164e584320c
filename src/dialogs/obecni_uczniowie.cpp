/*
 * Lists the incoming students that already match a class member, one table row each, with a combo
 * box for the decision and, below it, the differences for the selected row. m_wiersze ties table
 * rows back to the full list, so the dialog returns every student and replaces only the decisions
 * of the listed ones. UstalObecnychUczniow skips the dialog when nothing matches and leaves the
 * list untouched on cancel.
 */
#include "dialogs/obecni_uczniowie.h"

#include "group/grupa.h"
#include "group/wybor_dokumentu.h"
#include "widgets/helper_ui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// The choices in the order of TDecyzjaDuplikatu.
const QStringList &Decyzje()
{
    // The combo index is cast straight to and from TDecyzjaDuplikatu, so this order must match the
    // enum.
    static const QStringList decyzje{QStringLiteral("Pomiń"), QStringLiteral("Zaktualizuj dane"),
                                     QStringLiteral("Dodaj mimo to")};
    return decyzje;
}

QTableWidgetItem *Komorka(const QString &tekst)
{
    auto *k = new QTableWidgetItem(tekst);
    // Without ItemIsEditable the cells are read-only.
    k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return k;
}

QTableWidget *Tabela(QWidget *rodzic, const QString &nazwa, const QStringList &naglowki)
{
    // The table starts with no rows, and its column count comes from the number of headers.
    auto *t = new QTableWidget(0, int(naglowki.size()), rodzic);
    t->setObjectName(nazwa);
    t->setHorizontalHeaderLabels(naglowki);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    return t;
}

} // namespace

TObecniUczniowie::TObecniUczniowie(QWidget *rodzic, const QList<TUczenDoDolaczenia> &uczniowie)
    : QDialog(rodzic), m_uczniowie(uczniowie)
{
    setObjectName(QStringLiteral("ObecniUczniowie"));
    setWindowTitle(QStringLiteral("Uczniowie już obecni w klasie"));
    setMinimumSize(560, 420);
    resize(760, 520);

    auto *uklad = new QVBoxLayout(this);
    auto *opis = new QLabel(
        QStringLiteral("Ci uczniowie z pliku są już w klasie. Zdecyduj, co zrobić z każdym z nich: pominąć, "
                       "zaktualizować jego dane danymi z pliku (różnice widać poniżej) albo mimo to dodać "
                       "go jako nowego ucznia."),
        this);
    opis->setWordWrap(true);
    uklad->addWidget(opis);

    auto *podzial = new QSplitter(Qt::Vertical, this);
    // The list is the upper part of the splitter, and the difference view sits below it.
    m_lista = Tabela(podzial, QStringLiteral("Lista"),
                     {QStringLiteral("Uczeń z pliku"), QStringLiteral("Uczeń w klasie"),
                      QStringLiteral("Zgodność"), QStringLiteral("Co zrobić")});
    for (int i = 0; i < m_uczniowie.size(); ++i) {
        const TUczenDoDolaczenia &u = m_uczniowie.at(i);
        // Students without a matching class member get no row and keep their decision.
        if (!u.WKlasie)
            continue;
        const int w = m_lista->rowCount();
        m_lista->insertRow(w);
        // Example: with four students where only the second and fourth match, m_wiersze becomes
        // {1, 3}, so row 1 stands for student 3.
        m_wiersze.append(i);
        m_lista->setItem(w, 0, Komorka(TekstUcznia(u.Nowy)));
        m_lista->setItem(w, 1, Komorka(TekstUcznia(u.WKlasie)));
        m_lista->setItem(w, 2, Komorka(OpisZgodnosci(u.Zgodnosc)));
        auto *wybor = new QComboBox(m_lista);
        wybor->addItems(Decyzje());
        // The combo starts at the student's current decision.
        wybor->setCurrentIndex(int(u.Decyzja));
        m_lista->setCellWidget(w, 3, wybor);
    }
    m_lista->resizeColumnsToContents();
    m_lista->horizontalHeader()->setStretchLastSection(true);

    auto *dol = new QWidget(podzial);
    auto *ukladDolu = new QVBoxLayout(dol);
    ukladDolu->setContentsMargins(0, 0, 0, 0);
    m_opisRoznic = new QLabel(dol);
    m_opisRoznic->setWordWrap(true);
    ukladDolu->addWidget(m_opisRoznic);
    m_roznice = Tabela(dol, QStringLiteral("Roznice"),
                       {QStringLiteral("Dane"), QStringLiteral("W klasie"), QStringLiteral("W pliku")});
    m_roznice->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ukladDolu->addWidget(m_roznice, 1);
    uklad->addWidget(podzial, 1);

    auto *przyciski = new QHBoxLayout;
    m_pomin = new QPushButton(QStringLiteral("&Pomiń wszystkich"), this);
    m_aktualizuj = new QPushButton(QStringLiteral("&Zaktualizuj wszystkich"), this);
    przyciski->addWidget(m_pomin);
    przyciski->addWidget(m_aktualizuj);
    przyciski->addStretch(1);
    auto *okAnuluj = PrzyciskiOkAnuluj(this);
    m_ok = okAnuluj->button(QDialogButtonBox::Ok);
    przyciski->addWidget(okAnuluj);
    uklad->addLayout(przyciski);

    connect(m_pomin, &QPushButton::clicked, this, [this] { UstawWszystkim(TDecyzjaDuplikatu::Pomin); });
    connect(m_aktualizuj, &QPushButton::clicked, this,
            [this] { UstawWszystkim(TDecyzjaDuplikatu::Zaktualizuj); });
    // The connection is made before selectRow, so selecting the first row fills the differences.
    connect(m_lista, &QTableWidget::itemSelectionChanged, this, &TObecniUczniowie::PokazRoznice);
    if (m_lista->rowCount() > 0)
        m_lista->selectRow(0);
    // This explicit call covers an empty list, where no selection change happens.
    PokazRoznice();
}

QComboBox *TObecniUczniowie::Decyzja(int wiersz) const
{
    return qobject_cast<QComboBox *>(m_lista->cellWidget(wiersz, 3));
}

QList<TUczenDoDolaczenia> TObecniUczniowie::Uczniowie() const
{
    // The result starts from the full copy, so unlisted students come back unchanged.
    QList<TUczenDoDolaczenia> wynik = m_uczniowie;
    for (int w = 0; w < m_wiersze.size(); ++w)
        wynik[m_wiersze.at(w)].Decyzja = TDecyzjaDuplikatu(Decyzja(w)->currentIndex());
    return wynik;
}

void TObecniUczniowie::UstawWszystkim(TDecyzjaDuplikatu decyzja)
{
    // This changes only the combo boxes; Uczniowie reads them when it is called.
    for (int w = 0; w < m_lista->rowCount(); ++w)
        Decyzja(w)->setCurrentIndex(int(decyzja));
}

void TObecniUczniowie::PokazRoznice()
{
    // The difference table is cleared on every call, even when no row is current.
    m_roznice->setRowCount(0);
    const int w = m_lista->currentRow();
    // The row is checked against m_wiersze before it is used as an index.
    if (w < 0 || w >= m_wiersze.size()) {
        m_opisRoznic->setText(QStringLiteral("Wybierz ucznia z listy, aby zobaczyć różnice."));
        return;
    }
    const TUczenDoDolaczenia &u = m_uczniowie.at(m_wiersze.at(w));
    const QList<TRoznicaDanych> roznice = RozniceUczniow(u.WKlasie, u.Nowy);
    // The label says whether an update would change anything for this student.
    m_opisRoznic->setText(
        roznice.isEmpty()
            ? QStringLiteral("Plik nie wnosi nowych danych o uczniu %1.").arg(TekstUcznia(u.Nowy))
            : QStringLiteral("Dane ucznia %1, które zmieni aktualizacja:").arg(TekstUcznia(u.Nowy)));
    for (const TRoznicaDanych &r : roznice) {
        const int n = m_roznice->rowCount();
        m_roznice->insertRow(n);
        m_roznice->setItem(n, 0, Komorka(r.Nazwa));
        // simplified collapses the whitespace, so values of several lines fit in one cell.
        m_roznice->setItem(n, 1, Komorka(r.WKlasie.simplified()));
        m_roznice->setItem(n, 2, Komorka(r.WPliku.simplified()));
    }
}

bool UstalObecnychUczniow(QWidget *rodzic, QList<TUczenDoDolaczenia> &uczniowie)
{
    // With no match there is nothing to decide, and the list stays as it was.
    if (LiczbaZgodnych(uczniowie) == 0)
        return true;
    TObecniUczniowie okno(rodzic, uczniowie);
    if (okno.exec() != QDialog::Accepted)
        return false;
    // The decisions replace the caller's list only on acceptance.
    uczniowie = okno.Uczniowie();
    return true;
}
