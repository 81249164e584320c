/*
 * Implements the two in-place editors and the choice list they are filled from. TEdytorLinii is a
 * QComboBox that switches between a non-editable list mode and an editable free-text mode.
 * Przygotuj fills it for a field and picks the mode. Keys reach Klawisz through event in list mode
 * and through an event filter on the line edit in free text. m_przelaczanie is raised during
 * rebuilds and mode switches so that the focus loss and activation they cause are ignored.
 * TEdytorMemo converts line breaks between the stored CR LF text and the QPlainTextEdit, and both
 * editors report leaving keys and focus loss through OnKlawisz and OnUtrataFokusu, with
 * OpuszczaEdytor deciding what counts as leaving.
 */
#include "view/edytor_pola.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

const QString TekstDowolnegoWpisu = QStringLiteral("-- dowolny wpis --");

namespace
{
// The shortcut character and the free-entry flag are kept as item data, so they move with their
// items when an empty item is inserted at the top.
constexpr int RolaKlucza = Qt::UserRole;
constexpr int RolaDowolnego = Qt::UserRole + 1;

bool BezCtrlAlt(const QKeyEvent *k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Tab, Shift+Tab, Esc; Enter when `zEnter` says so. Empty for other keys.
std::optional<TKlawiszEdytora> KlawiszWyjscia(const QKeyEvent *k, bool enter)
{
    // Shift+Tab usually arrives as Key_Backtab; the Tab branch also checks Shift for when it
    // arrives as Key_Tab. Tab with Ctrl or Alt is not a leaving key.
    if (k->key() == Qt::Key_Backtab && BezCtrlAlt(k))
        return TKlawiszEdytora::Wstecz;
    if (k->key() == Qt::Key_Tab && BezCtrlAlt(k))
        return (k->modifiers() & Qt::ShiftModifier) ? TKlawiszEdytora::Wstecz : TKlawiszEdytora::Naprzod;
    if (k->key() == Qt::Key_Escape)
        return TKlawiszEdytora::Anuluj;
    // The memo passes false, since a plain Enter there starts a new line.
    if (enter && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
        return TKlawiszEdytora::Zatwierdz;
    return std::nullopt;
}
} // namespace

// --- TListaWyboru ------------------------------------------------------------

void TListaWyboru::Dodaj(const QString &tekst, QChar klucz)
{
    Teksty.append(tekst);
    Klucze.append(klucz);
}

void TListaWyboru::Dodaj(const QStringList &teksty)
{
    for (const QString &t : teksty)
        Dodaj(t);
}

void TListaWyboru::Wyczysc()
{
    Teksty.clear();
    Klucze.clear();
}

bool OpuszczaEdytor(const QWidget *edytor, Qt::FocusReason powod)
{
    if (powod == Qt::PopupFocusReason)
        return false;
    // The drop-down list of a combo lives in a window of its own whose parent
    // is the combo, so the parents are followed across windows.
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == edytor)
            return false;
    // No focus widget at all, as when another application is active, also counts as leaving.
    return true;
}

// --- TEdytorLinii --------------------------------------------------------------

TEdytorLinii::TEdytorLinii(QWidget *rodzic) : QComboBox(rodzic)
{
    setObjectName(QStringLiteral("EdytorLinii"));
    setFocusPolicy(Qt::ClickFocus);
    setMaxVisibleItems(20);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &TEdytorLinii::Wybrano);
}

void TEdytorLinii::Przygotuj(const TListaWyboru &lista, const QString &tekst, bool ocena, bool wolnyWpisOcen)
{
    m_przelaczanie = true;
    clear();
    m_maWybory = false;
    for (int i = 0; i < lista.Liczba(); ++i) {
        addItem(lista.Teksty.at(i));
        const QChar klucz = i < lista.Klucze.size() ? lista.Klucze.at(i) : QChar();
        if (!klucz.isNull())
            setItemData(i, klucz, RolaKlucza);
        // A list holding only empty texts leaves m_maWybory false, so F5 cannot turn its free text
        // into a list.
        if (!lista.Teksty.at(i).isEmpty())
            m_maWybory = true;
    }
    // Example: with items "5" and "4", the text "4" or "" gives list mode, while "4+" gives free
    // text.
    const bool zListy = lista.Teksty.contains(tekst) || (tekst.isEmpty() && !lista.Pusta());
    // A grade field's list takes the shortcuts also when it is reached from
    // free text with F5.
    m_skroty = ocena;
    if (zListy) {
        addItem(TekstDowolnegoWpisu);
        setItemData(count() - 1, true, RolaDowolnego);
    }
    if (count() == 0 || !itemText(0).isEmpty())
        insertItem(0, QString());
    // Letters typed in the previous field must not start this list's search.
    view()->keyboardSearch(QString());
    m_przelaczanie = false;

    if (zListy && !(ocena && wolnyWpisOcen))
        UstawTrybListy(tekst);
    else
        UstawTrybWolny(tekst);
}

bool TEdytorLinii::WEdytorze(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void TEdytorLinii::UstawTrybListy(const QString &tekst)
{
    // setEditable(false) removes the line edit, which may hold the focus, so the focus is noted
    // first and given back to the combo.
    const bool fokus = WEdytorze(QApplication::focusWidget());
    m_przelaczanie = true;
    if (isEditable())
        setEditable(false);
    bool maDowolny = false;
    for (int i = 0; i < count(); ++i)
        maDowolny = maDowolny || itemData(i, RolaDowolnego).toBool();
    if (!maDowolny) {
        addItem(TekstDowolnegoWpisu);
        setItemData(count() - 1, true, RolaDowolnego);
    }
    // findText gives -1 for a text that is not an item, leaving nothing selected; Tekst then
    // returns an empty string.
    setCurrentIndex(findText(tekst));
    if (fokus)
        setFocus(Qt::OtherFocusReason);
    m_przelaczanie = false;
}

void TEdytorLinii::UstawTrybWolny(const QString &tekst)
{
    const bool fokus = WEdytorze(QApplication::focusWidget());
    m_przelaczanie = true;
    if (!isEditable()) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // What is typed stays as typed: no completion from the items.
        setCompleter(nullptr);
        // The filter is installed each time editing is turned on, because the combo then creates
        // its line edit.
        lineEdit()->installEventFilter(this);
    }
    setCurrentIndex(-1);
    setEditText(tekst);
    // As in any entry box reached from the keyboard, typing replaces the text.
    lineEdit()->selectAll();
    if (fokus)
        setFocus(Qt::OtherFocusReason);
    m_przelaczanie = false;
}

void TEdytorLinii::PrzelaczTryb()
{
    // Going into free text, the stored value travels along (empty for the free-entry item); going
    // back to the list, the typed text is looked up among the items.
    if (TrybListy())
        UstawTrybWolny(Tekst());
    else if (m_maWybory)
        UstawTrybListy(currentText());
}

void TEdytorLinii::DowolnyWpis()
{
    UstawTrybWolny(QString());
}

QString TEdytorLinii::Tekst() const
{
    if (isEditable())
        return currentText();
    // The free-entry label itself is never stored.
    if (currentIndex() < 0 || itemData(currentIndex(), RolaDowolnego).toBool())
        return QString();
    return currentText();
}

void TEdytorLinii::Wybrano(int indeks)
{
    if (m_przelaczanie || indeks < 0)
        return;
    if (itemData(indeks, RolaDowolnego).toBool())
        DowolnyWpis();
}

bool TEdytorLinii::Klawisz(QKeyEvent *k)
{
    // Leaving keys are checked first, so Enter and Esc are taken in both modes, even when no
    // OnKlawisz is set.
    if (const auto wyjscie = KlawiszWyjscia(k, true)) {
        if (OnKlawisz)
            OnKlawisz(*wyjscie);
        return true;
    }
    if (k->key() == Qt::Key_F5) {
        PrzelaczTryb();
        return true;
    }
    if (TrybListy()) {
        // Backspace or Delete picks the empty head item, so the value to store becomes empty.
        if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && count() > 0 &&
            itemText(0).isEmpty()) {
            setCurrentIndex(0);
            return true;
        }
        if (m_skroty && BezCtrlAlt(k)) {
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                // Both sides are lowercased: typing "B" or "b" picks the first item keyed "b" or
                // "B", and a printable key with no match is still swallowed.
                const QChar znak = t.at(0).toLower();
                for (int i = 0; i < count(); ++i) {
                    const QVariant klucz = itemData(i, RolaKlucza);
                    if (klucz.isValid() && klucz.toChar().toLower() == znak) {
                        setCurrentIndex(i);
                        break;
                    }
                }
                return true; // a shortcut's character is never typed
            }
        }
    } else if (k->text() == QStringLiteral("\t")) {
        // In free text, any key whose text is a tab and that was not a leaving key is swallowed,
        // so no tab enters the value.
        return true;
    }
    return false;
}

bool TEdytorLinii::event(QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent *>(zdarzenie)))
        return true;
    // Focus loss is only observed; the event still goes on to QComboBox.
    if (zdarzenie->type() == QEvent::FocusOut)
        UtrataFokusu(zdarzenie);
    return QComboBox::event(zdarzenie);
}

bool TEdytorLinii::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == lineEdit()) {
        if (zdarzenie->type() == QEvent::KeyPress && Klawisz(static_cast<QKeyEvent *>(zdarzenie)))
            return true;
        if (zdarzenie->type() == QEvent::FocusOut)
            UtrataFokusu(zdarzenie);
    }
    return QComboBox::eventFilter(obiekt, zdarzenie);
}

void TEdytorLinii::UtrataFokusu(QEvent *zdarzenie)
{
    // A mode switch can move the focus, and an editor its view has already hidden reports nothing.
    if (m_przelaczanie || !isVisible())
        return;
    if (OpuszczaEdytor(this, static_cast<QFocusEvent *>(zdarzenie)->reason()) && OnUtrataFokusu)
        OnUtrataFokusu();
}

// --- TEdytorMemo -----------------------------------------------------------------

TEdytorMemo::TEdytorMemo(QWidget *rodzic) : QPlainTextEdit(rodzic)
{
    setObjectName(QStringLiteral("EdytorMemo"));
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab never reaches the base class, because event hands it to OnKlawisz first.
    setTabChangesFocus(false);
}

void TEdytorMemo::UstawTekst(const QString &tekst)
{
    QString t = tekst;
    // CR LF is replaced before a lone CR, since the other order would turn each CR LF into two new
    // lines; "a", CR LF, "b", CR, "c" becomes three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
    moveCursor(QTextCursor::End);
}

QString TEdytorMemo::Tekst() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

bool TEdytorMemo::event(QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        std::optional<TKlawiszEdytora> klawisz = KlawiszWyjscia(k, false);
        // Shift+Enter stores; a plain Enter falls through to the base class and inserts a new
        // line.
        if (!klawisz && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ShiftModifier))
            klawisz = TKlawiszEdytora::Zatwierdz;
        if (klawisz) {
            if (OnKlawisz)
                OnKlawisz(*klawisz);
            return true;
        }
    }
    return QPlainTextEdit::event(zdarzenie);
}

void TEdytorMemo::focusOutEvent(QFocusEvent *zdarzenie)
{
    QPlainTextEdit::focusOutEvent(zdarzenie);
    if (isVisible() && OpuszczaEdytor(this, zdarzenie->reason()) && OnUtrataFokusu)
        OnUtrataFokusu();
}
