#include "view/polecenia_edycji.h"

#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/zmiana_elementow.h"
#include "view/druk_widok.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

namespace
{

// "matematyka: dobry → celujący" (an empty value as "(puste)"), the way the
// value went now.
QString OpisWartosci(const TZmianaWartosci &z, bool cofnieta)
{
    const auto tekst = [](const QString &w) {
        const QString t = w.simplified();
        if (t.isEmpty())
            return QStringLiteral("(puste)");
        return t.size() > 40 ? t.left(39) + QChar(0x2026) : t;
    };
    const QString przed = tekst(cofnieta ? z.Po : z.Przed);
    const QString po = tekst(cofnieta ? z.Przed : z.Po);
    return z.Pole + QStringLiteral(": ") + przed + QStringLiteral(" → ") + po;
}

void Przywroc(TOknoGlowne &okno, bool cofnij)
{
    // A value still being typed is a change of its own, the first taken back.
    okno.ZakonczEdycje();
    xercesc::DOMElement *grupa = okno.GroupRoot();
    TWartoscPolaDoku *dostawca = okno.Dostawca();
    if (!grupa || !dostawca)
        return;
    xercesc::DOMElement *wybrany = okno.WybranyUczen();
    const auto krok = cofnij ? dostawca->Cofnij(grupa) : dostawca->Ponow(grupa);
    if (!krok)
        return;
    const QString co = cofnij ? QStringLiteral("Cofnięto: ") : QStringLiteral("Ponowiono: ");
    if (krok->Elementy) {
        // Students may have come or gone: the list is filled again, with the
        // first student the step touched (still in the file) chosen, else the
        // one chosen before.
        const QList<xercesc::DOMElement *> uczniowie = Uczniowie(grupa);
        int pokazany = -1;
        for (xercesc::DOMElement *u : krok->Elementy->Uczniowie())
            if (pokazany < 0)
                pokazany = int(uczniowie.indexOf(u));
        if (pokazany < 0)
            pokazany = int(uczniowie.indexOf(wybrany));
        okno.OdswiezUczniow(pokazany);
        // Text formats may have come back too.
        if (TVeDokument *widok = okno.VeDokument())
            widok->OdswiezFormaty();
        okno.RefreshDocumentContext();
        okno.UstawKomunikatStatusu(co + krok->Opis);
        return;
    }
    // The value is shown where it lives: its student's form or the page beside it.
    const TZmianaWartosci &z = krok->Wartosci.constLast();
    okno.PokazPole(int(Uczniowie(grupa).indexOf(z.Uczen)), z.Klasa, z.Rodzaj, z.Pole);
    okno.RefreshDocumentContext();
    okno.UstawKomunikatStatusu(co + OpisWartosci(z, cofnij));
}

} // namespace

void DodajPoleceniaEdycji(TPolecenia &polecenia, TOknoGlowne &okno)
{
    TPolecenie cofnij = Polecenie(QStringLiteral("Cofnij"), QStringLiteral("&Cofnij"),
                                  QStringLiteral("Przywraca wartość pola sprzed ostatniej zmiany"),
                                  TMiejsce::Cofanie, 10, QKeySequence(Qt::CTRL | Qt::Key_Z));
    cofnij.Wykonaj = [&okno] { Przywroc(okno, true); };
    cofnij.Dostepne = [&okno] {
        return okno.GroupRoot() && okno.Dostawca() && okno.Dostawca()->Historia().MoznaCofnac();
    };
    polecenia.Dodaj(std::move(cofnij));

    TPolecenie ponow = Polecenie(QStringLiteral("Ponow"), QStringLiteral("&Ponów"),
                                 QStringLiteral("Wpisuje ponownie wartość cofniętą poleceniem Cofnij"),
                                 TMiejsce::Cofanie, 20, QKeySequence(Qt::CTRL | Qt::Key_Y));
    ponow.Wykonaj = [&okno] { Przywroc(okno, false); };
    ponow.Dostepne = [&okno] {
        return okno.GroupRoot() && okno.Dostawca() && okno.Dostawca()->Historia().MoznaPonowic();
    };
    polecenia.Dodaj(std::move(ponow));
}
