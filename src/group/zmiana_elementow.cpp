/*
 * Records what one command does to a class file's students and group data, so the command can be
 * taken back and done again. A TZmianaElementow is built on the group element. Before editing, the
 * command calls Zmieniany for each student and ZmienianaGrupy for the group's other children; it
 * calls Dodany after inserting a student and Usun to remove one. Zakoncz then drops the parts that
 * ended unchanged and tells whether anything is left. Cofnij walks the parts backward and Ponow
 * forward. A content part swaps the live element with its kept copy, so after each swap the copy
 * holds the other state and the next swap reverses it.
 */
#include "group/zmiana_elementow.h"

#include "group/grupa.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

using namespace xercesc;

namespace
{

bool CzyUczen(const DOMNode *n)
{
    return n->getNodeType() == DOMNode::ELEMENT_NODE &&
           XMLString::equals(n->getNodeName(), xml::X(QStringLiteral("uczen")));
}

// The children are detached in order. They stay in the same document, only without a parent.
QList<DOMNode *> WyjmijDzieci(DOMElement *e)
{
    QList<DOMNode *> dzieci;
    while (DOMNode *n = e->getFirstChild())
        dzieci.append(e->removeChild(n));
    return dzieci;
}

QList<DOMAttr *> WyjmijAtrybuty(DOMElement *e)
{
    QList<DOMAttr *> atrybuty;
    DOMNamedNodeMap *mapa = e->getAttributes();
    // Item 0 is taken each time, because the map shrinks as attributes are removed.
    while (mapa->getLength() > 0)
        atrybuty.append(e->removeAttributeNode(static_cast<DOMAttr *>(mapa->item(0))));
    return atrybuty;
}

// The attributes and children of two elements change places.
void ZamienZawartosc(DOMElement *a, DOMElement *b)
{
    // In DOM an attribute still attached to one element cannot be set on another, so both elements
    // are emptied before anything goes back.
    const QList<DOMAttr *> atrybutyA = WyjmijAtrybuty(a);
    const QList<DOMAttr *> atrybutyB = WyjmijAtrybuty(b);
    const QList<DOMNode *> dzieciA = WyjmijDzieci(a);
    const QList<DOMNode *> dzieciB = WyjmijDzieci(b);
    for (DOMAttr *atr : atrybutyB)
        a->setAttributeNode(atr);
    for (DOMAttr *atr : atrybutyA)
        b->setAttributeNode(atr);
    for (DOMNode *n : dzieciB)
        a->appendChild(n);
    for (DOMNode *n : dzieciA)
        b->appendChild(n);
}

// The group's children and a kept copy change places, the students staying
// where they are: the copy holds an empty `uczen` in place of each student.
void ZamienDaneGrupy(DOMElement *grupa, DOMElement *kopia)
{
    // Live [s, A, n, B] and copy [s', u, n'], where u is a placeholder: the group becomes [s', A,
    // n', B] and the copy becomes [s, u, n, u].
    const QList<DOMNode *> zywe = WyjmijDzieci(grupa);
    const QList<DOMNode *> zachowane = WyjmijDzieci(kopia);
    QList<DOMNode *> uczniowie;
    for (DOMNode *n : zywe)
        if (CzyUczen(n))
            uczniowie.append(n);
    qsizetype nastepny = 0;
    for (DOMNode *n : zachowane) {
        if (!CzyUczen(n))
            grupa->appendChild(n);
        else if (nastepny < uczniowie.size())
            grupa->appendChild(uczniowie.at(nastepny++));
    }
    // Students beyond the copy's placeholders go to the end.
    while (nastepny < uczniowie.size())
        grupa->appendChild(uczniowie.at(nastepny++));
    DOMDocument *dokument = grupa->getOwnerDocument();
    // Students never enter the copy. Each one is replaced by an empty element of the same name, so
    // the next swap can place it again.
    for (DOMNode *n : zywe)
        kopia->appendChild(CzyUczen(n) ? dokument->createElement(n->getNodeName()) : n);
}

// The group's element children other than its students.
QList<DOMElement *> DaneGrupy(const DOMElement *grupa)
{
    QList<DOMElement *> dane;
    // Only element children are compared; text and comment nodes are ignored.
    for (DOMElement *e = grupa->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (!CzyUczen(e))
            dane.append(e);
    return dane;
}

bool RowneDaneGrupy(const DOMElement *a, const DOMElement *b)
{
    const QList<DOMElement *> da = DaneGrupy(a);
    const QList<DOMElement *> db = DaneGrupy(b);
    if (da.size() != db.size())
        return false;
    // The elements are compared in order, so a reordering counts as a change.
    for (qsizetype i = 0; i < da.size(); ++i)
        if (!da.at(i)->isEqualNode(db.at(i)))
            return false;
    return true;
}

} // namespace

TZmianaElementow::TZmianaElementow(DOMElement *grupa) : m_grupa(grupa)
{
}

void TZmianaElementow::Zmieniany(DOMElement *uczen)
{
    if (!uczen)
        return;
    // Only a student's first snapshot is kept, so taking back returns to the state before the
    // command. A student already recorded as added or removed gets no snapshot.
    for (const TCzesc &c : std::as_const(m_czesci))
        if (c.Element == uczen)
            return; // its first content is kept already, or it is new
    m_czesci.append({TRodzaj::Zawartosc, uczen, static_cast<DOMElement *>(uczen->cloneNode(true)), -1});
}

void TZmianaElementow::ZmienianaGrupa()
{
    for (const TCzesc &c : std::as_const(m_czesci))
        if (c.Rodzaj == TRodzaj::Grupa)
            return;
    // The shallow clone keeps the group's attributes. Children are deep-copied, except students,
    // which become empty placeholders.
    auto *kopia = static_cast<DOMElement *>(m_grupa->cloneNode(false));
    DOMDocument *dokument = m_grupa->getOwnerDocument();
    for (DOMNode *n = m_grupa->getFirstChild(); n; n = n->getNextSibling())
        kopia->appendChild(CzyUczen(n) ? dokument->createElement(n->getNodeName()) : n->cloneNode(true));
    m_czesci.append({TRodzaj::Grupa, m_grupa, kopia, -1});
}

void TZmianaElementow::Dodany(DOMElement *uczen)
{
    // The position is counted among students after the insertion, so Dodany must follow it. A
    // student not under the group is not recorded.
    const int pozycja = int(::Uczniowie(m_grupa).indexOf(uczen));
    if (pozycja >= 0)
        m_czesci.append({TRodzaj::Dodanie, uczen, nullptr, pozycja});
}

void TZmianaElementow::Usun(DOMElement *uczen)
{
    // The position is taken before removal so that Wstaw can put the student back there.
    // Afterwards the element is kept only by the part.
    const int pozycja = int(::Uczniowie(m_grupa).indexOf(uczen));
    if (pozycja < 0)
        return;
    Wyjmij(uczen);
    m_czesci.append({TRodzaj::Usuniecie, uczen, nullptr, pozycja});
}

bool TZmianaElementow::Zakoncz()
{
    // Content and group parts that equal their snapshot are dropped. Additions and removals always
    // stay.
    m_czesci.removeIf([](const TCzesc &c) {
        switch (c.Rodzaj) {
        case TRodzaj::Zawartosc:
            return c.Kopia->isEqualNode(c.Element);
        case TRodzaj::Grupa:
            return RowneDaneGrupy(c.Element, c.Kopia);
        case TRodzaj::Dodanie:
        case TRodzaj::Usuniecie:
            break;
        }
        return false;
    });
    return !m_czesci.isEmpty();
}

void TZmianaElementow::Cofnij()
{
    // Parts are undone in reverse, so each one sees the group as it left it: for a student added
    // and then changed, the content is swapped back before the student is removed.
    for (qsizetype i = m_czesci.size() - 1; i >= 0; --i) {
        const TCzesc &c = m_czesci.at(i);
        if (c.Rodzaj == TRodzaj::Dodanie)
            Wyjmij(c.Element);
        else if (c.Rodzaj == TRodzaj::Usuniecie)
            Wstaw(c.Element, c.Pozycja);
        else
            Zamien(c);
    }
}

void TZmianaElementow::Ponow()
{
    // Parts are redone in recorded order, replaying the command as it ran.
    for (const TCzesc &c : std::as_const(m_czesci)) {
        if (c.Rodzaj == TRodzaj::Dodanie)
            Wstaw(c.Element, c.Pozycja);
        else if (c.Rodzaj == TRodzaj::Usuniecie)
            Wyjmij(c.Element);
        else
            Zamien(c);
    }
}

QList<DOMElement *> TZmianaElementow::Uczniowie() const
{
    QList<DOMElement *> uczniowie;
    for (const TCzesc &c : m_czesci)
        if (c.Rodzaj != TRodzaj::Grupa && !uczniowie.contains(c.Element))
            uczniowie.append(c.Element);
    return uczniowie;
}

void TZmianaElementow::Wstaw(DOMElement *uczen, int pozycja)
{
    const QList<DOMElement *> uczniowie = ::Uczniowie(m_grupa);
    // The position counts only students. With students [A, C] and position 1, the student goes
    // before C. Past the end, it goes right after the last student, or is appended when there are
    // none.
    if (pozycja < uczniowie.size())
        m_grupa->insertBefore(uczen, uczniowie.at(pozycja));
    else if (!uczniowie.isEmpty())
        m_grupa->insertBefore(uczen, uczniowie.constLast()->getNextSibling());
    else
        m_grupa->appendChild(uczen);
}

void TZmianaElementow::Wyjmij(DOMElement *uczen)
{
    // The student is detached only while it is still a child of the group, so a second removal
    // does nothing.
    if (uczen->getParentNode() == m_grupa)
        m_grupa->removeChild(uczen);
}

void TZmianaElementow::Zamien(const TCzesc &czesc)
{
    // A swap, not a copy: afterwards the kept element holds the state just left, which is why both
    // Cofnij and Ponow call Zamien.
    if (czesc.Rodzaj == TRodzaj::Grupa)
        ZamienDaneGrupy(czesc.Element, czesc.Kopia);
    else
        ZamienZawartosc(czesc.Element, czesc.Kopia);
}
