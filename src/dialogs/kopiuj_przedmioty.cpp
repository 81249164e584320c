/*
 * Extends the student picker with a choice of field kind and runs the copy of one student's
 * subject names to the ticked students. The command checks the group and the selection, shows the
 * dialog, and registers every touched student in zmiana. It then hands the copy to
 * KopiujPrzedmiotyDoUczniow with the filter of the chosen kind.
 */
#include "dialogs/kopiuj_przedmioty.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/zmiana_elementow.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TKopiujPrzedmiotyForm::TKopiujPrzedmiotyForm(QWidget *rodzic, const xercesc::DOMElement *grupa)
    : TWybierzUczniow(rodzic)
{
    setWindowTitle(QStringLiteral("Kopiowanie nazw przedmiotów i zawodów"));
    auto *pola = new QGroupBox(QStringLiteral("Pola do &skopiowania"), Grupa());
    auto *uklad = new QVBoxLayout(pola);
    const char *const nazwy[LiczbaRodzajowKopiowania] = {
        "Przedmioty obowiązkowe, dodatkowe, zajęcia w profilu",
        "Przedmioty ujęte w podstawie programowej w zakresie rozszerzonym (LO)",
        "Zawód i specjalizacja",
    };
    for (int i = 0; i < LiczbaRodzajowKopiowania; ++i) {
        // All three buttons sit in one group box, so Qt makes them mutually exclusive.
        m_rodzaje[i] = new QRadioButton(QString::fromUtf8(nazwy[i]), pola);
        uklad->addWidget(m_rodzaje[i]);
        // Only the first kind of fields is offered in this program.
        if (i > 0) {
            m_rodzaje[i]->setEnabled(false);
            m_rodzaje[i]->setVisible(false);
        }
    }
    m_rodzaje[0]->setChecked(true);
    // The field choice is inserted first in the picker's group layout.
    UkladGrupy()->insertWidget(0, pola);
    resize(420, 440);
    Wypelnij(TekstyUczniow(grupa));
}

int TKopiujPrzedmiotyForm::Rodzaj() const
{
    for (int i = 0; i < LiczbaRodzajowKopiowania; ++i)
        if (m_rodzaje[i]->isChecked())
            return i;
    // Reached only when no button is checked, so the first kind is the fallback.
    return 0;
}

bool KopiujPrzedmioty(QWidget *rodzic, xercesc::DOMElement *grupa, int wybranyUczen,
                      TWartoscPolaDoku &dostawca, TZmianaElementow &zmiana)
{
    if (!grupa)
        return false;
    if (wybranyUczen < 0 || !Uczen(grupa, wybranyUczen)) {
        ShowMessageBox(QStringLiteral("Wybierz ucznia, którego przedmioty chcesz skopiować."),
                       QStringLiteral("Wybierz ucznia"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TKopiujPrzedmiotyForm okno(rodzic, grupa);
    if (okno.exec() != QDialog::Accepted)
        return false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return below, the early one included.
    struct TKoniec {
        ~TKoniec() { QApplication::restoreOverrideCursor(); }
    } koniec;
    // The selected student's document may be made now, the others change.
    zmiana.Zmieniany(Uczen(grupa, wybranyUczen));
    const xercesc::DOMElement *zrodlo = dostawca.DokumentUcznia();
    if (!zrodlo)
        return false;
    QList<xercesc::DOMElement *> cele;
    // Each ticked student is registered in zmiana before the copy changes it.
    for (const int indeks : okno.Zaznaczeni()) {
        cele.append(Uczen(grupa, indeks));
        zmiana.Zmieniany(cele.constLast());
    }
    // The copy's own result is ignored; true here means only that the group may have changed.
    KopiujPrzedmiotyDoUczniow(zrodlo, cele, FiltrKopiowania(okno.Rodzaj()));
    return true;
}
