/*
 * The dialog builds its widgets and owns a TAktualizacja that drives it through the
 * TWidokAktualizacji calls; UstawStan then decides which buttons, the bar and the m_klepsydra
 * object are present. "Pobierz" runs the whole procedure in one call while events keep being
 * processed, and the dialog closes with accept only when the installer was started. Closing
 * through reject cancels a transfer in progress and is ignored while the user is asked or the
 * package is handed over.
 */
#include "update/dlg_update.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TDlgUpdate::TDlgUpdate(QWidget *rodzic, TParametryAktualizacji parametry)
    : QDialog(rodzic), m_dziennik(new QPlainTextEdit(this)),
      m_pobierz(new QPushButton(QStringLiteral("Pobi&erz"))),
      m_anuluj(new QPushButton(QStringLiteral("Anuluj"))),
      m_zamknij(new QPushButton(QStringLiteral("Zamknij"))), m_pasek(new QProgressBar(this))
{
    setObjectName(QStringLiteral("dlgUpdate"));
    setWindowTitle(QStringLiteral("Pobierz aktualizację"));

    auto *opis = new QLabel(QStringLiteral(
        "Naciśnij przycisk 'Pobierz', aby sprawdzić, czy są dostępne aktualizacje dla programu."));
    opis->setWordWrap(true);
    m_dziennik->setReadOnly(true);
    m_dziennik->setObjectName(QStringLiteral("Dziennik"));
    m_pobierz->setObjectName(QStringLiteral("Pobierz"));
    m_pobierz->setDefault(true);
    m_anuluj->setObjectName(QStringLiteral("Anuluj"));
    m_zamknij->setObjectName(QStringLiteral("Zamknij"));
    m_pasek->setObjectName(QStringLiteral("Postep"));
    m_pasek->setTextVisible(false);

    // "Anuluj" takes the place of "Pobierz" while the program waits for the
    // server: only one of them is ever shown.
    auto *dol = new QHBoxLayout;
    dol->addWidget(m_pasek, 1);
    dol->addStretch(0);
    dol->addWidget(m_pobierz);
    dol->addWidget(m_anuluj);
    dol->addWidget(m_zamknij);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(opis);
    uklad->addWidget(m_dziennik, 1);
    uklad->addLayout(dol);
    resize(600, 320);

    // Made after the widgets because it calls back into this view; declared last, it is destroyed
    // before m_klepsydra and the other members.
    m_aktualizacja = std::make_unique<TAktualizacja>(*this, std::move(parametry));
    connect(m_pobierz, &QPushButton::clicked, this, &TDlgUpdate::PobierzClick);
    connect(m_anuluj, &QPushButton::clicked, this, [this] { m_aktualizacja->Anuluj(); });
    connect(m_zamknij, &QPushButton::clicked, this, &TDlgUpdate::reject);
    // Starts with "Pobierz" shown and enabled, and with "Anuluj" and the bar hidden.
    UstawStan(TStanAktualizacji::Bezczynny);
}

TDlgUpdate::~TDlgUpdate() = default;

void TDlgUpdate::PobierzClick()
{
    // Pobierz keeps processing events until it returns, so "Anuluj", "Zamknij" and reject can run
    // while it is still on the stack.
    if (m_aktualizacja->Pobierz())
        accept();
}

void TDlgUpdate::reject()
{
    switch (m_aktualizacja->Stan()) {
    case TStanAktualizacji::Sprawdzanie:
    case TStanAktualizacji::Pobieranie:
        m_aktualizacja->Anuluj();
        break;
    // Escape and "Zamknij" do nothing here: the question or the hand-over has to end first.
    case TStanAktualizacji::Pytanie:
    case TStanAktualizacji::Uruchamianie:
        return;
    case TStanAktualizacji::Bezczynny:
        break;
    }
    QDialog::reject();
}

void TDlgUpdate::UstawStan(TStanAktualizacji stan)
{
    using S = TStanAktualizacji;
    const bool czeka = stan == S::Sprawdzanie || stan == S::Pobieranie;
    m_pobierz->setVisible(!czeka);
    // In Pytanie and Uruchamianie "Pobierz" stays visible but disabled, so the procedure cannot be
    // started twice.
    m_pobierz->setEnabled(stan == S::Bezczynny);
    m_anuluj->setVisible(czeka);
    m_pasek->setVisible(stan != S::Bezczynny);
    if (czeka) {
        // Going from Sprawdzanie to Pobieranie keeps the object already held instead of making a
        // second one.
        if (!m_klepsydra)
            m_klepsydra.emplace();
    } else {
        m_klepsydra.reset();
    }
    emit ZmianaStanu(stan);
}

void TDlgUpdate::WyczyscDziennik()
{
    m_dziennik->clear();
}

void TDlgUpdate::Dopisz(const QString &wiersz)
{
    m_dziennik->appendPlainText(wiersz);
}

void TDlgUpdate::ZaznaczOstatniWiersz()
{
    // The cursor is anchored at the start of the last block and moved to its end with the anchor
    // kept, which selects that whole line; focus lets the copy shortcut act on it at once.
    QTextCursor kursor(m_dziennik->document()->lastBlock());
    kursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_dziennik->setTextCursor(kursor);
    m_dziennik->setFocus();
}

void TDlgUpdate::Postep(qint64 maksimum, qint64 wartosc)
{
    if (maksimum <= 0) {
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
        m_pasek->setRange(0, 0);
        return;
    }
    // The bar counts in int; a package above 2 GB is counted in larger steps.
    const qint64 krok = maksimum / std::numeric_limits<int>::max() + 1;
    m_pasek->setRange(0, int(maksimum / krok));
    // Clamping keeps a value beyond the announced length from overflowing the bar's range.
    m_pasek->setValue(int(std::clamp<qint64>(wartosc, 0, maksimum) / krok));
}
