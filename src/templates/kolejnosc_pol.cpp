#include "templates/kolejnosc_pol.h"

#include "templates/dokument.h"

#include <algorithm>

namespace
{

// A coordinate as a decimal right-aligned in 8 characters with the leading
// spaces replaced by zeros ("-5" -> "000000-5"); keys compare as text.
QString Klucz(int v)
{
    return QString::number(v).rightJustified(8, QLatin1Char('0'));
}

struct Wpis {
    QString klucz;
    int indeks;
};

void Dopisz(TIntArray &kolejnosc, QList<Wpis> &lista)
{
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Wpis &a, const Wpis &b) { return a.klucz < b.klucz; });
    for (const Wpis &w : lista)
        kolejnosc.append(w.indeks);
}

// Orders the fields of one pass (all fields, or one half of a folded sheet):
// entries, then fields with a format, then grades, each top to bottom and
// left to right by their template coordinates.
template <typename Filtr> void Przebieg(const TDokStrona &strona, Filtr wPrzebiegu, TIntArray &kolejnosc)
{
    QList<Wpis> oceny, formaty, wpisy;
    for (int i = 0; i < strona.LiczbaPol(); ++i) {
        const TDokPole *pole = strona.Pole(i);
        if (!pole || !wPrzebiegu(*pole))
            continue;
        const Wpis w{Klucz(pole->Pozycja.y()) + Klucz(pole->Pozycja.x()), i};
        if (pole->JestPolemOceny())
            oceny.append(w);
        else if (!pole->Format.isEmpty())
            formaty.append(w);
        else if (!pole->Edycja.isEmpty() && pole->Edycja != u"brak")
            wpisy.append(w);
    }
    Dopisz(kolejnosc, wpisy);
    Dopisz(kolejnosc, formaty);
    Dopisz(kolejnosc, oceny);
}

} // namespace

void TKolejnoscPol::Zbuduj(const TDokDokument *dokument)
{
    if (dokument && dokument == m_dokument && dokument->Numer() == m_numerDokumentu)
        return;
    Wyczysc();
    if (!dokument)
        return;
    m_dokument = dokument;
    m_numerDokumentu = dokument->Numer();
    const bool skladany = dokument->Skladany();
    for (const TDokStrona &strona : dokument->Strony) {
        TIntArray kolejnosc;
        if (skladany) {
            Przebieg(
                strona, [](const TDokPole &p) { return p.Pozycja.x() < PolowaSkladanki; }, kolejnosc);
            Przebieg(
                strona, [](const TDokPole &p) { return p.Pozycja.x() >= PolowaSkladanki; }, kolejnosc);
        } else {
            Przebieg(
                strona, [](const TDokPole &) { return true; }, kolejnosc);
        }
        m_kolejnosc.append(kolejnosc);
    }
}

void TKolejnoscPol::Wyczysc()
{
    m_dokument = nullptr;
    m_numerDokumentu = 0;
    m_kolejnosc.clear();
}

int TKolejnoscPol::Nastepne(int strona, int pole, int krok) const
{
    if (strona < 0 || strona >= LiczbaStron())
        return 0;
    const TIntArray &kolejnosc = m_kolejnosc[strona];
    if (kolejnosc.isEmpty())
        return 0;
    const qsizetype p = kolejnosc.indexOf(pole);
    if (p < 0)
        return kolejnosc.first();
    // Wraps around for any step, not only for steps of one.
    const qint64 n = kolejnosc.size();
    qint64 q = (qint64(p) + krok) % n;
    if (q < 0)
        q += n;
    return kolejnosc[q];
}
