#include "dialogs/wybierz_uczniow_reguly.h"

#include "group/grupa.h"

#include <QCollator>

#include <algorithm>

TWyborUczniow UlozListeWyboru(const QStringList &teksty)
{
    TWyborUczniow w;
    for (int i = 0; i < teksty.size(); ++i)
        if (!teksty[i].isNull())
            w.Pozycje.append({teksty[i], i});
    QCollator porownanie;
    porownanie.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(w.Pozycje.begin(), w.Pozycje.end(),
                     [&](const TPozycjaWyboruUcznia &a, const TPozycjaWyboruUcznia &b) {
                         return porownanie.compare(a.Tekst, b.Tekst) < 0;
                     });
    w.Pozycja = QList<int>(teksty.size(), -1);
    for (int p = 0; p < w.Pozycje.size(); ++p)
        w.Pozycja[w.Pozycje[p].Indeks] = p;
    return w;
}

QString TekstPozycjiUcznia(const xercesc::DOMElement *uczen)
{
    return TekstAtrybutu(uczen, QStringLiteral("nazwisko")) + u' ' +
           TekstAtrybutu(uczen, QStringLiteral("imie"));
}

QStringList TekstyUczniow(const xercesc::DOMElement *grupa)
{
    QStringList teksty;
    for (const xercesc::DOMElement *uczen : Uczniowie(grupa))
        teksty.append(TekstPozycjiUcznia(uczen));
    return teksty;
}
