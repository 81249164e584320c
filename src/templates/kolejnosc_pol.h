#pragma once

// Keyboard navigation order of the fields of every sheet of a template: the
// entries in reading order, then the fields with a text format, then the
// grades. A folded sheet (4200 wide) is ordered half by half, left first.

#include <QList>

class TDokDokument;

using TIntArray = QList<int>;
using TKolArray = QList<TIntArray>;

class TKolejnoscPol
{
public:
    // Builds the order for `dokument`; does nothing when the order was built
    // for this very model already; null empties the order.
    void Zbuduj(const TDokDokument *dokument);
    void Wyczysc();

    // The field `krok` steps after field `pole` of sheet `strona`, wrapping
    // around the sheet. 0 for a sheet outside the document or one without
    // orderable fields; the sheet's first field when `pole` is not in the
    // order.
    int Nastepne(int strona, int pole, int krok) const;

    const TDokDokument *Dokument() const { return m_dokument; }
    const TKolArray &Kolejnosc() const { return m_kolejnosc; }
    int LiczbaStron() const { return int(m_kolejnosc.size()); }

private:
    const TDokDokument *m_dokument = nullptr;
    quint64 m_numerDokumentu = 0;
    TKolArray m_kolejnosc;
};
