#include "widgets/helper_ui.h"

#include "common/helper.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <optional>
#include <utility>

namespace
{

struct TOpisPrzycisku {
    QMessageBox::StandardButton przycisk;
    const char *tekst;
};

TOpisPrzycisku OpisPrzycisku(int id)
{
    switch (id) {
    case IDCANCEL:
        return {QMessageBox::Cancel, "Anuluj"};
    case IDYES:
        return {QMessageBox::Yes, "Tak"};
    case IDNO:
        return {QMessageBox::No, "Nie"};
    default:
        return {QMessageBox::Ok, "OK"};
    }
}

QMessageBox::Icon Ikona(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer of a box closed without a button: Cancel when it has one, else
// No, else OK.
int OdpowiedzBezPrzycisku(const QList<int> &przyciski)
{
    if (przyciski.contains(IDCANCEL))
        return IDCANCEL;
    if (przyciski.contains(IDNO))
        return IDNO;
    return IDOK;
}

int PokazQMessageBox(const QString &text, const QString *caption, unsigned flags)
{
    QWidget *wlasciciel = QApplication::activeModalWidget();
    if (!wlasciciel)
        wlasciciel = QApplication::activeWindow();

    QMessageBox okienko(wlasciciel);
    okienko.setWindowTitle(caption ? *caption : TytulAplikacji());
    okienko.setTextFormat(Qt::PlainText);
    // Paths and addresses in a message can be selected and copied.
    okienko.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    okienko.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    okienko.setIcon(Ikona(flags));

    const QList<int> przyciski = PrzyciskiOkienka(flags);
    const int domyslny = DomyslnyPrzycisk(flags);
    QList<std::pair<QAbstractButton *, int>> mapa;
    for (const int id : przyciski) {
        const TOpisPrzycisku opis = OpisPrzycisku(id);
        QPushButton *przycisk = okienko.addButton(opis.przycisk);
        przycisk->setText(QString::fromUtf8(opis.tekst));
        mapa.append({przycisk, id});
        if (id == domyslny)
            okienko.setDefaultButton(przycisk);
    }
    okienko.exec();

    QAbstractButton *nacisniety = okienko.clickedButton();
    for (const auto &[przycisk, id] : std::as_const(mapa))
        if (przycisk == nacisniety)
            return id;
    return OdpowiedzBezPrzycisku(przyciski);
}

} // namespace

TAplikacja::TAplikacja(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TAplikacja::notify(QObject *receiver, QEvent *event)
{
    // The error is only copied inside the catch block; its box runs a nested
    // event loop, which is better started outside of it.
    std::optional<std::pair<QString, QString>> blad;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        blad.emplace(ErrorClassName(e), ErrorText(e));
    } catch (...) {
        blad.emplace(ErrorClassName(), QStringLiteral("Nieznany błąd"));
    }
    try {
        ApplicationEventsException(blad->first, blad->second);
    } catch (...) {
        // Telling the user failed; the error is not passed on to the event loop.
    }
    return false;
}

void InstalujObslugeOkienek()
{
    UstawObslugeOkienek(PokazQMessageBox);
}

void SetDigitsOnly(QLineEdit *edit)
{
    if (!edit)
        return;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void CapitalizeFirst(QLineEdit *edit)
{
    if (!edit || edit->text().isEmpty())
        return;
    const QString tekst = edit->text();
    const qsizetype dlugosc =
        tekst.size() > 1 && tekst[0].isHighSurrogate() && tekst[1].isLowSurrogate() ? 2 : 1;
    const QString pierwszy = tekst.left(dlugosc);
    const QString duzy = edit->locale().toUpper(pierwszy);
    // A letter whose capital is longer ("ß") stays as it is, so positions hold.
    if (duzy == pierwszy || duzy.size() != pierwszy.size())
        return;

    const int kursor = edit->cursorPosition();
    const int poczatek = edit->selectionStart();
    const int zaznaczenie = edit->selectionLength();
    edit->setText(duzy + tekst.mid(dlugosc));
    if (zaznaczenie > 0) {
        // The caret stays at the end of the selection it was at.
        if (kursor == poczatek)
            edit->setSelection(poczatek + zaznaczenie, -zaznaczenie);
        else
            edit->setSelection(poczatek, zaznaczenie);
    } else {
        edit->setCursorPosition(kursor);
    }
}

void EnableDataControl(QWidget *control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    const QPalette aplikacji = QApplication::palette(control);
    QPalette paleta = control->palette();
    for (const QPalette::ColorGroup grupa : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor kolor = enabled ? aplikacji.color(grupa, QPalette::Base)
                                     : aplikacji.color(QPalette::Active, QPalette::Button);
        paleta.setColor(grupa, QPalette::Base, kolor);
    }
    control->setPalette(paleta);
}

QString TTlumaczSkrotow::translate(const char *kontekst, const char *tekst, const char *, int) const
{
    if (!kontekst || !tekst || qstrcmp(kontekst, "QShortcut") != 0)
        return {};
    // The key caps' own names.
    for (const char *klawisz : {"Home"})
        if (qstrcmp(tekst, klawisz) == 0)
            return QString::fromLatin1(klawisz);
    return {};
}

int ZaliczKolko(int &reszta, int delta)
{
    reszta += delta;
    const int kroki = reszta / 120;
    reszta -= kroki * 120;
    return kroki;
}

QDialogButtonBox *PrzyciskiOkAnuluj(QDialog *okno)
{
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, okno);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    przyciski->button(QDialogButtonBox::Ok)->setDefault(true);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(przyciski, &QDialogButtonBox::accepted, okno, &QDialog::accept);
    QObject::connect(przyciski, &QDialogButtonBox::rejected, okno, &QDialog::reject);
    return przyciski;
}
