/*
 * Builds detached copies of chosen students of one group inside the document of another group and
 * returns them to the caller without attaching them. The indices go through a set, so a duplicate
 * index counts once and an index past the last student matches nothing.
 */
#include "dialogs/dolacz_uczniow_reguly.h"

#include "group/grupa.h"

#include <QSet>

using namespace xercesc;

QList<DOMElement *> KopieUczniow(const DOMElement *cel, const DOMElement *zrodlo, const QList<int> &indeksy)
{
    QList<DOMElement *> kopie;
    if (!cel || !zrodlo)
        return kopie;
    DOMDocument *dokument = cel->getOwnerDocument();
    const QSet<int> wybrani(indeksy.cbegin(), indeksy.cend());
    const QList<DOMElement *> uczniowie = Uczniowie(zrodlo);
    for (int i = 0; i < uczniowie.size(); ++i) {
        if (!wybrani.contains(i))
            continue;
        // A shallow import copies an element with its attributes only.
        auto *uczen = static_cast<DOMElement *>(dokument->importNode(uczniowie[i], false));
        for (const DOMElement *wypdok : DokumentyWypelnione(uczniowie[i])) {
            // Each filled document is copied bare, and only its wyppola children are deep-copied
            // into it.
            DOMNode *kopia = uczen->appendChild(dokument->importNode(wypdok, false));
            for (const DOMElement *pole : xml::Dzieci(wypdok, QStringLiteral("wyppola")))
                kopia->appendChild(dokument->importNode(pole, true));
        }
        kopie.append(uczen);
    }
    return kopie;
}
