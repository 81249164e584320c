#pragma once

// The two in-place editors of the page view: a combo box for single-line
// fields and a memo for multi-line fields. They are laid over the field being
// edited; the page view opens, places and closes them (druk_widok.h). What
// each editor decides by itself lives here: the combo's two modes (a
// drop-down list and free text), the one-key grade shortcuts, F5, the
// free-entry item, Backspace and Delete in list mode. Keys that leave the
// editor (Tab, Enter, Esc) and the loss of focus are handed to the view
// through the callbacks below.

#include <QChar>
#include <QComboBox>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;

// The choices of a single-line field, each with its one-key shortcut (a null
// character when it has none).
struct TListaWyboru {
    QStringList Teksty;
    QList<QChar> Klucze;

    void Dodaj(const QString &tekst, QChar klucz = QChar());
    void Dodaj(const QStringList &teksty);
    int Liczba() const { return int(Teksty.size()); }
    bool Pusta() const { return Teksty.isEmpty(); }
    void Wyczysc();
};

// The item appended to a list that lets the user type a value of their own.
extern const QString TekstDowolnegoWpisu; // "-- dowolny wpis --"

// What an editor asks its view to do with a key. Returns true when the key
// was taken.
enum class TKlawiszEdytora {
    Naprzod,   // Tab: the next field
    Wstecz,    // Shift+Tab: the previous field
    Zatwierdz, // Enter (Shift+Enter in the memo): store and go on
    Anuluj,    // Esc: close without storing
};

class TEdytorLinii : public QComboBox
{
    Q_OBJECT

public:
    explicit TEdytorLinii(QWidget *rodzic = nullptr);

    // The field being edited; -1 marks a cancelled edit.
    int Pole = -1;

    // Called for Tab, Shift+Tab, Enter and Esc.
    std::function<void(TKlawiszEdytora)> OnKlawisz;
    // Called when the focus left the editor for a widget outside it.
    std::function<void()> OnUtrataFokusu;

    // Prepares the editor for a field: the items of `lista`, then the text.
    // When the text is one of the items, or it is empty and there are items,
    // the combo becomes a drop-down list with the text's item selected (typed
    // keys act as grade shortcuts when `ocena`; with `wolnyWpisOcen` a grade
    // field starts in free text instead, its shortcuts kept for F5) and the
    // free-entry item is appended. Otherwise it is a free-text combo showing
    // the text. An empty item heads the list unless the first item is empty.
    void Przygotuj(const TListaWyboru &lista, const QString &tekst, bool ocena, bool wolnyWpisOcen);

    // The drop-down list mode (no free text).
    bool TrybListy() const { return !isEditable(); }
    // Typed keys select grades by their shortcuts (list mode of a grade field).
    bool SkrotyOcen() const { return TrybListy() && m_skroty; }
    // The grade shortcuts set aside while the combo is in free text.
    bool ZapamietanySkrot() const { return !TrybListy() && m_skroty; }
    // The combo offers choices (other than its empty and free-entry items).
    bool MaWybory() const { return m_maWybory; }

    // List mode -> free text (shortcuts set aside); free text with choices ->
    // list mode (shortcuts restored). What F5 does.
    void PrzelaczTryb();
    // Switches to free text with an empty text (choosing the free-entry item).
    void DowolnyWpis();

    // The text to store: the chosen item in list mode (empty for the
    // free-entry item), the typed text in free text.
    QString Tekst() const;

protected:
    bool event(QEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool Klawisz(QKeyEvent *k);
    void UstawTrybListy(const QString &tekst);
    void UstawTrybWolny(const QString &tekst);
    void Wybrano(int indeks);
    void UtrataFokusu(QEvent *zdarzenie);
    bool WEdytorze(const QWidget *w) const;

    bool m_skroty = false;
    bool m_maWybory = false;
    bool m_przelaczanie = false;
};

class TEdytorMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TEdytorMemo(QWidget *rodzic = nullptr);

    int Pole = -1;
    std::function<void(TKlawiszEdytora)> OnKlawisz;
    std::function<void()> OnUtrataFokusu;

    // The stored text into the memo (line feeds become new lines) and back
    // (every new line as CR LF).
    void UstawTekst(const QString &tekst);
    QString Tekst() const;

protected:
    bool event(QEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;
};

// The focus moves to a widget outside `edytor` (its line edit and drop-down
// list are inside) or to another window; a popup opening (the combo's own
// list, a context menu) is not leaving.
bool OpuszczaEdytor(const QWidget *edytor, Qt::FocusReason powod);
