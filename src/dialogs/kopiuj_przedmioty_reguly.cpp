/*
 * Maps the dialog's choice to a name filter and applies the names of one source document to
 * several students.
 */
#include "dialogs/kopiuj_przedmioty_reguly.h"

#include "group/grupa.h"

using xercesc::DOMElement;

TFiltrNazwy FiltrKopiowania(int rodzaj)
{
    switch (rodzaj) {
    case 1:
        return FiltrRozszerzonych;
    case 2:
        return FiltrZawodow;
    // Any other value, negative ones included, falls back to the subject filter.
    default:
        return FiltrPrzedmiotow;
    }
}

bool KopiujPrzedmiotyDoUczniow(const DOMElement *zrodlo, const QList<DOMElement *> &cele,
                               const TFiltrNazwy &filtr)
{
    if (!zrodlo)
        return false;
    const QString nazwa = TekstAtrybutu(zrodlo, QStringLiteral("nazwa"));
    const QString klasa = TekstAtrybutu(zrodlo, QStringLiteral("klasa"));
    const TListaPrzedmiotow lista = PobierzPrzedmioty(zrodlo, filtr);
    bool zmiana = false;
    for (DOMElement *uczen : cele) {
        if (!uczen)
            continue;
        // The target document is looked up by the source's nazwa and klasa; null students are
        // skipped.
        DOMElement *dokument = ZnajdzWypdok(uczen, nazwa, klasa);
        if (!dokument) {
            dokument = DodajWypdok(uczen, nazwa, klasa);
            zmiana = true;
        }
        // Once any student changes, the result stays true.
        zmiana |= WstawPrzedmioty(dokument, filtr, lista);
    }
    return zmiana;
}
