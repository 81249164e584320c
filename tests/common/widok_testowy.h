#pragma once

// Small helpers of the tests that drive the page view with the mouse.

#include "view/druk_widok.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace widok_testowy
{

// A mouse move to `p` (widget coordinates), with the given buttons held.
inline void Przesun(QWidget *w, QPoint p, Qt::MouseButtons przyciski = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, przyciski,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Index of the first field of that name on the displayed sheet, -1 when none.
inline int IndeksPola(const TVeDokument &widok, const QString &nazwa)
{
    const TDokStrona *s = widok.BiezacaStrona();
    for (int i = 0; s && i < s->LiczbaPol(); ++i)
        if (s->Pole(i) && s->Pole(i)->Nazwa == nazwa)
            return i;
    return -1;
}

// A click in the middle of the field, after the mouse moved there.
inline void KliknijPole(TVeDokument *widok, int indeks)
{
    widok->UlozEkran();
    const auto r = widok->ProstokatPolaNaEkranie(indeks);
    QVERIFY(r);
    const QPoint p = r->toQRect().center();
    Przesun(widok, p);
    QTest::mouseClick(widok, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace widok_testowy
