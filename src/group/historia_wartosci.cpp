/*
 * Keeps the undo history as a list of steps and a boundary: steps before the boundary are done,
 * the rest are taken back. Each method that changes either one calls Zmieniona, which runs
 * PoZmianie when it is set.
 */
#include "group/historia_wartosci.h"

void THistoriaWartosci::Zapisz(const TZmianaWartosci &zmiana)
{
    ZapiszKrok({zmiana});
}

void THistoriaWartosci::ZapiszKrok(const QList<TZmianaWartosci> &zmiany)
{
    if (zmiany.isEmpty())
        return;
    // Cutting the list at the boundary discards the taken-back steps. With three steps and
    // boundary 2, a new step leaves steps 1, 2 and the new one, with boundary 3.
    m_kroki.resize(m_granica);
    m_kroki.append(zmiany);
    m_granica = m_kroki.size();
    Zmieniona();
}

const QList<TZmianaWartosci> *THistoriaWartosci::DoCofniecia() const
{
    return MoznaCofnac() ? &m_kroki.at(m_granica - 1) : nullptr;
}

const QList<TZmianaWartosci> *THistoriaWartosci::DoPonowienia() const
{
    return MoznaPonowic() ? &m_kroki.at(m_granica) : nullptr;
}

void THistoriaWartosci::Cofnieto()
{
    if (MoznaCofnac()) {
        --m_granica;
        Zmieniona();
    }
}

void THistoriaWartosci::Ponowiono()
{
    if (MoznaPonowic()) {
        ++m_granica;
        Zmieniona();
    }
}

void THistoriaWartosci::Wyczysc()
{
    m_kroki.clear();
    m_granica = 0;
    Zmieniona();
}

void THistoriaWartosci::ZostawUczniow(const QList<xercesc::DOMElement *> &uczniowie)
{
    qsizetype granica = m_granica;
    QList<QList<TZmianaWartosci>> zostale;
    bool zmienione = false;
    for (qsizetype i = 0; i < m_kroki.size(); ++i) {
        QList<TZmianaWartosci> krok;
        for (const TZmianaWartosci &z : m_kroki.at(i))
            if (uczniowie.contains(z.Uczen))
                krok.append(z);
        zmienione = zmienione || krok.size() != m_kroki.at(i).size();
        if (!krok.isEmpty())
            zostale.append(krok);
        else if (i < m_granica)
            --granica;
    }
    if (!zmienione)
        return;
    m_kroki = zostale;
    m_granica = granica;
    Zmieniona();
}

void THistoriaWartosci::Zmieniona()
{
    if (PoZmianie)
        PoZmianie();
}
