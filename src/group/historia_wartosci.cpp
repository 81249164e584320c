#include "group/historia_wartosci.h"

#include "group/zmiana_elementow.h"

void THistoriaWartosci::Zapisz(const TZmianaWartosci &zmiana)
{
    ZapiszKrok(QList<TZmianaWartosci>{zmiana});
}

void THistoriaWartosci::ZapiszKrok(const QList<TZmianaWartosci> &zmiany)
{
    if (!zmiany.isEmpty())
        Dodaj({zmiany, nullptr, QString()});
}

bool THistoriaWartosci::ZapiszKrok(const std::shared_ptr<TZmianaElementow> &zmiana, const QString &opis)
{
    if (!zmiana || !zmiana->Zakoncz())
        return false;
    Dodaj({{}, zmiana, opis});
    return true;
}

void THistoriaWartosci::Dodaj(TKrokHistorii krok)
{
    m_kroki.resize(m_granica);
    m_kroki.append(std::move(krok));
    m_granica = m_kroki.size();
    Zmieniona();
}

const TKrokHistorii *THistoriaWartosci::DoCofniecia() const
{
    return MoznaCofnac() ? &m_kroki.at(m_granica - 1) : nullptr;
}

const TKrokHistorii *THistoriaWartosci::DoPonowienia() const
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

void THistoriaWartosci::Zmieniona()
{
    if (PoZmianie)
        PoZmianie();
}
