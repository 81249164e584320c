#pragma once

// Typing into the main window as the teacher does, for the tests of the
// window and the programs they start.

#include "shell/main.h"
#include "templates/dokument.h"
#include "view/druk_widok.h"

#include <QTest>

// Chooses the student, turns to the sheet of the field, opens the field and
// types the key and Enter. False when the field is not on the form or its
// editor did not open and close.
inline bool WpiszWPole(TMainForm &okno, int uczen, const QString &nazwa, QChar klawisz)
{
    okno.WybierzUcznia(uczen);
    TVeDokument *widok = okno.VeDokument();
    const int strona = StronaPola(*widok->Model(), nazwa);
    if (strona < 0)
        return false;
    while (widok->IndeksStrony() < strona)
        okno.PageNext();
    while (widok->IndeksStrony() > strona)
        okno.PagePrevious();
    const TDokStrona *s = widok->BiezacaStrona();
    int indeks = -1;
    for (int i = 0; i < s->LiczbaPol() && indeks < 0; ++i)
        if (s->Pole(i) && s->Pole(i)->Nazwa == nazwa)
            indeks = i;
    if (widok->PrzejdzDoPola(indeks, 0) != indeks || !widok->EdycjaOtwarta())
        return false;
    QTest::keyClick(widok->EdytorLinii(), klawisz.toLatin1());
    QTest::keyClick(widok->EdytorLinii(), Qt::Key_Return);
    return !widok->EdycjaOtwarta();
}
