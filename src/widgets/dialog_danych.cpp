#include "widgets/dialog_danych.h"

#include "common/helper.h"

#include <QMetaProperty>
#include <QShowEvent>

namespace
{

// The control's value the teacher changes; invalid for a control that takes
// none (a label, a read-only edit).
QVariant Wartosc(const QWidget *w)
{
    const QMetaProperty wlasciwosc = w->metaObject()->userProperty();
    if (!wlasciwosc.isValid() || w->property("readOnly").toBool())
        return {};
    return wlasciwosc.read(w);
}

} // namespace

void TDialogDanych::ZapamietajStan()
{
    m_stan.clear();
    for (QWidget *w : findChildren<QWidget *>())
        if (const QVariant v = Wartosc(w); v.isValid())
            m_stan.append({w, v});
    m_zapamietany = true;
}

bool TDialogDanych::Zmieniony() const
{
    for (const TStanKontrolki &s : m_stan)
        if (s.Kontrolka && Wartosc(s.Kontrolka) != s.Wartosc)
            return true;
    return false;
}

void TDialogDanych::reject()
{
    if (Zmieniony() &&
        ShowMessageBox(QStringLiteral("Wprowadzone zmiany nie zostaną zapisane.\r\nCzy zamknąć okno?"),
                       windowTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QDialog::reject();
}

void TDialogDanych::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (!m_zapamietany && !zdarzenie->spontaneous())
        ZapamietajStan();
}
