#include "widgets/panel_liter.h"

#include "common/helper.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace
{

QLineEdit *EdycjaLinii(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() ? c->lineEdit() : nullptr;
    return nullptr;
}

} // namespace

QStringList LiteryObce()
{
    static const QStringList litery =
        QStringLiteral("ÄËÖÜßäëöüĂČĎĚŇŘŠŤŽăčěňřšžÁÂÇĐÉÍÎĹĹĹŐÔŔŞŢÚŰŮÝâáçďđéíîĺôőŕşţúűůý")
            .split(QString(), Qt::SkipEmptyParts);
    return litery;
}

bool PrzyjmujeLitery(const QWidget *kontrolka)
{
    if (auto *e = qobject_cast<const QLineEdit *>(kontrolka))
        return !e->isReadOnly() && e->isEnabled();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(kontrolka))
        return !t->isReadOnly() && t->isEnabled();
    if (auto *c = qobject_cast<const QComboBox *>(kontrolka))
        return c->isEditable() && c->isEnabled();
    return false;
}

TPanelLiter::TPanelLiter(QWidget *rodzic) : QListWidget(rodzic)
{
    setObjectName(QStringLiteral("Litery"));
    setToolTip(PodpowiedzLiter);
    addItems(LiteryObce());
    // Seven columns of nine letters, filled column after column.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    QFont f = font();
    f.setPointSize(f.pointSize() + 1);
    setFont(f);
    const int bok = fontMetrics().height() + 6;
    setGridSize(QSize(bok + 4, bok));
    setFixedSize(7 * (bok + 4) + 2 * frameWidth() + 2, 9 * bok + 2 * frameWidth() + 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *pozycja) {
        if (pozycja)
            Wstaw(pozycja->text().left(1));
    });
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *pozycja) {
        if (pozycja)
            Wstaw(pozycja->text().left(1));
    });
}

bool TPanelLiter::Pokaz(QWidget *aktywna)
{
    // A combo's line edit has the focus; its combo is the control.
    if (aktywna && qobject_cast<QLineEdit *>(aktywna))
        if (auto *combo = qobject_cast<QComboBox *>(aktywna->parentWidget());
            combo && combo->lineEdit() == aktywna)
            aktywna = combo;
    if (!PrzyjmujeLitery(aktywna)) {
        ShowMessageBox(KomunikatBrakPolaEdycji, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_cel = aktywna;
    if (QLineEdit *e = EdycjaLinii(aktywna)) {
        m_kursor = e->cursorPosition();
        m_poczatekZaznaczenia = e->selectionStart();
        m_dlugoscZaznaczenia = int(e->selectedText().size());
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(aktywna)) {
        const QTextCursor k = t->textCursor();
        m_kursor = k.position();
        m_poczatekZaznaczenia = k.hasSelection() ? k.selectionStart() : -1;
        m_dlugoscZaznaczenia = k.selectionEnd() - k.selectionStart();
    }
    if (parentWidget())
        UlozNad(nullptr);
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
    if (!isVisible()) {
        ShowMessageBox(KomunikatBrakPolaEdycji, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TPanelLiter::UlozNad(const QWidget *nad)
{
    QWidget *r = parentWidget();
    if (!r)
        return;
    int dol = r->height() - 8;
    if (nad)
        dol = nad->mapTo(r, QPoint(0, 0)).y() - 4;
    else if (m_przycisk)
        dol = m_przycisk->mapTo(r, QPoint(0, 0)).y() - 4;
    move(r->width() - width() - 8, std::max(0, dol - height()));
}

void TPanelLiter::PrzywrocFokus()
{
    QWidget *cel = m_cel;
    if (!cel)
        return;
    cel->setFocus(Qt::OtherFocusReason);
    if (QLineEdit *e = EdycjaLinii(cel)) {
        if (m_poczatekZaznaczenia >= 0 && m_dlugoscZaznaczenia > 0) {
            // Keep the caret at the end where it was.
            if (m_kursor == m_poczatekZaznaczenia)
                e->setSelection(m_poczatekZaznaczenia + m_dlugoscZaznaczenia, -m_dlugoscZaznaczenia);
            else
                e->setSelection(m_poczatekZaznaczenia, m_dlugoscZaznaczenia);
        } else {
            e->setCursorPosition(m_kursor);
        }
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(cel)) {
        QTextCursor k = t->textCursor();
        if (m_poczatekZaznaczenia >= 0 && m_dlugoscZaznaczenia > 0) {
            k.setPosition(m_kursor == m_poczatekZaznaczenia ? m_poczatekZaznaczenia + m_dlugoscZaznaczenia
                                                            : m_poczatekZaznaczenia);
            k.setPosition(m_kursor, QTextCursor::KeepAnchor);
        } else {
            k.setPosition(std::min(m_kursor, int(t->toPlainText().size())));
        }
        t->setTextCursor(k);
    }
}

void TPanelLiter::Ukryj()
{
    if (m_ukrywanie)
        return;
    m_ukrywanie = true;
    hide();
    PrzywrocFokus();
    m_ukrywanie = false;
}

void TPanelLiter::Wstaw(const QString &litera)
{
    m_ukrywanie = true;
    hide();
    m_ukrywanie = false;
    clearSelection();
    setCurrentItem(nullptr);
    QWidget *cel = m_cel;
    if (!cel || litera.isEmpty())
        return;
    PrzywrocFokus();
    if (!PrzyjmujeLitery(cel))
        return;
    if (QLineEdit *e = EdycjaLinii(cel)) {
        e->insert(litera);
        m_kursor = e->cursorPosition();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(cel)) {
        t->insertPlainText(litera);
        m_kursor = t->textCursor().position();
    }
    m_poczatekZaznaczenia = -1;
    m_dlugoscZaznaczenia = 0;
}

void TPanelLiter::Przelacz(QWidget *aktywna)
{
    if (isVisible())
        Ukryj();
    else
        Pokaz(aktywna);
}

void TPanelLiter::focusOutEvent(QFocusEvent *zdarzenie)
{
    QListWidget::focusOutEvent(zdarzenie);
    // A box or menu of the panel's own window keeps it open; anything else hides it.
    if (isVisible() && !m_ukrywanie && zdarzenie->reason() != Qt::PopupFocusReason &&
        zdarzenie->reason() != Qt::ActiveWindowFocusReason)
        hide();
}

void TPanelLiter::keyPressEvent(QKeyEvent *zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_Escape && zdarzenie->modifiers() == Qt::NoModifier) {
        Ukryj();
        zdarzenie->accept();
        return;
    }
    QListWidget::keyPressEvent(zdarzenie);
}

QPushButton *UtworzPrzyciskKlawiaturki(QWidget *rodzic, TPanelLiter *panel)
{
    auto *przycisk = new QPushButton(QStringLiteral("Klawiaturka"), rodzic);
    przycisk->setObjectName(QStringLiteral("Klawiaturka"));
    przycisk->setToolTip(PodpowiedzKlawiaturki);
    // The button takes no focus, so the edit the user is in stays the active control.
    przycisk->setFocusPolicy(Qt::NoFocus);
    panel->UstawPrzycisk(przycisk);
    QObject::connect(przycisk, &QPushButton::clicked, panel, [panel, rodzic] {
        QWidget *aktywna = rodzic->window()->focusWidget();
        panel->Przelacz(aktywna == panel ? panel->Cel() : aktywna);
    });
    return przycisk;
}
