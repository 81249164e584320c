#include "group/Srednie.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

using namespace xercesc;

namespace
{

const QString AtrNazwa = QStringLiteral("nazwa");
const QString AtrKlasa = QStringLiteral("klasa");

// Compares students in the order of the statistics with one collator.
class TPorzadekUczniow
{
public:
    TPorzadekUczniow() : m_kolator(QLocale()) { m_kolator.setCaseSensitivity(Qt::CaseSensitive); }

    bool operator()(const TSredniaLubIlosc &a, const TSredniaLubIlosc &b) const
    {
        const bool pasekA = a.Wyroznienie != 0;
        const bool pasekB = b.Wyroznienie != 0;
        if (NajpierwPaski && pasekA != pasekB)
            return pasekA;
        if (KryteriumSortowania == 1) {
            bool okA = false, okB = false;
            const int nrA = TekstAtrybutu(a.Uczen, QStringLiteral("nr_dzien")).toInt(&okA);
            const int nrB = TekstAtrybutu(b.Uczen, QStringLiteral("nr_dzien")).toInt(&okB);
            if (okA && okB && nrA != nrB)
                return nrA < nrB;
        }
        int c = m_kolator.compare(TekstAtrybutu(a.Uczen, QStringLiteral("nazwisko")),
                                  TekstAtrybutu(b.Uczen, QStringLiteral("nazwisko")));
        if (c == 0)
            c = m_kolator.compare(TekstAtrybutu(a.Uczen, QStringLiteral("imie")),
                                  TekstAtrybutu(b.Uczen, QStringLiteral("imie")));
        return c < 0;
    }

private:
    QCollator m_kolator;
};

template <class T> void SortujUczniow(std::vector<TPozycjaWyniku<T>> &lista, const TPorzadekUczniow &porzadek)
{
    std::stable_sort(lista.begin(), lista.end(), [&](const TPozycjaWyniku<T> &a, const TPozycjaWyniku<T> &b) {
        return porzadek(a.Wynik, b.Wynik);
    });
}

template <class T> T &PozycjaPrzedmiotu(std::vector<TPozycjaWyniku<T>> &lista, const QString &przedmiot)
{
    for (auto &p : lista)
        if (p.Klucz == przedmiot)
            return p.Wynik;
    lista.push_back({przedmiot, T{}});
    return lista.back().Wynik;
}

} // namespace

bool CzyOcenaLiczona(int flagi)
{
    if (flagi == 0 || (flagi & KatZachowanie))
        return false;
    if ((flagi & KatReligia) && !UwzgledniajReligie)
        return false;
    if ((flagi & KatDodatkowy) && !UwzgledniajDodatkowe)
        return false;
    return true;
}

namespace
{

// 10 to the power of `cyfr`, the places held to 0..10 (the configuration
// offers 1 to 10; a value from elsewhere is held to that range).
qint64 Skala(int &cyfr)
{
    cyfr = std::clamp(cyfr, 0, 10);
    qint64 skala = 1;
    for (int i = 0; i < cyfr; ++i)
        skala *= 10;
    return skala;
}

// suma * skala / liczba for a sum of at least 0, exact halves (and more)
// rounded up: 2 * remainder >= divisor. The product is taken in 128 bits, so
// any 64-bit fraction (a mean of averages has a large denominator) stays
// exact.
qint64 Zaokraglona(qint64 suma, qint64 liczba, qint64 skala)
{
    const __int128 licznik = __int128(suma) * skala;
    return qint64(licznik / liczba + (2 * (licznik % liczba) >= liczba ? 1 : 0));
}

} // namespace

QString FormatujSrednia(qint64 suma, qint64 liczba, int cyfr)
{
    if (liczba <= 0)
        return QString();
    const qint64 skala = Skala(cyfr);
    const bool ujemna = suma < 0;
    // Halves away from zero.
    const qint64 wynik = Zaokraglona(ujemna ? -suma : suma, liczba, skala);
    QString tekst = QString::number(wynik / skala);
    if (cyfr > 0)
        tekst +=
            QLocale().decimalPoint() + QStringLiteral("%1").arg(wynik % skala, cyfr, 10, QLatin1Char('0'));
    if (ujemna && wynik != 0)
        tekst.prepend(u'-');
    return tekst;
}

// ---------------------------------------------------------------------------

void TSrednia::Dodaj(int wartosc)
{
    if (wartosc > 0) {
        Suma += wartosc;
        ++Liczba;
    }
}

double TSrednia::Wynik() const
{
    return Liczba > 0 ? double(Suma) / Liczba : -1.0;
}

void TSrednia::Zeruj()
{
    Suma = 0;
    Liczba = 0;
    Nieaktualna = true;
}

void TIlosc::Dodaj(int wartosc)
{
    if (wartosc >= 1 && wartosc <= 6)
        ++Ilosci[wartosc - 1];
}

int TIlosc::Ilosc(int wartosc) const
{
    return (wartosc >= 1 && wartosc <= 6) ? Ilosci[wartosc - 1] : 0;
}

QString KluczUcznia(const DOMElement *uczen)
{
    return TekstAtrybutu(uczen, QStringLiteral("nazwisko")) + u' ' +
           TekstAtrybutu(uczen, QStringLiteral("imie"));
}

bool UczenPrzed(const TSredniaLubIlosc &a, const TSredniaLubIlosc &b)
{
    return TPorzadekUczniow()(a, b);
}

// ---------------------------------------------------------------------------

TSrednie::TSrednie(const QString &nazwaKlasy, bool sortuj, const QList<DOMElement *> &uczniowie,
                   const QString &nazwaGrupy)
    : NazwaKlasy(nazwaKlasy), NazwaGrupy(nazwaGrupy), Sortuj(sortuj), Uczniowie(uczniowie)
{
}

void TSrednie::Oblicz()
{
    for (TListaSrednich *l :
         {&SrednieUczniowPolrocze, &SrednieUczniowRok, &SredniePrzedmiotowPolrocze, &SredniePrzedmiotowRok})
        l->clear();
    for (TListaIlosci *l :
         {&IlosciUczniowPolrocze, &IlosciUczniowRok, &IlosciPrzedmiotowPolrocze, &IlosciPrzedmiotowRok})
        l->clear();

    for (DOMElement *uczen : Uczniowie) {
        for (DOMElement *dokument : DokumentyWypelnione(uczen)) {
            if (TekstAtrybutu(dokument, AtrKlasa) != NazwaKlasy)
                continue;
            const QString rodzaj = TekstAtrybutu(dokument, AtrNazwa);
            const bool polrocze = rodzaj == RodzajPolrocze;
            if (!polrocze && rodzaj != RodzajKoniecRoku)
                continue;
            TSrednia srednia;
            TIlosc ilosc;
            srednia.Uczen = ilosc.Uczen = uczen;
            srednia.Wyroznienie = ilosc.Wyroznienie =
                LiczbaAtrybutu(dokument, QStringLiteral("wyroznienie")) != 0 ? 1 : 0;
            TListaSrednich &sredniePrzedmiotow =
                polrocze ? SredniePrzedmiotowPolrocze : SredniePrzedmiotowRok;
            TListaIlosci &ilosciPrzedmiotow = polrocze ? IlosciPrzedmiotowPolrocze : IlosciPrzedmiotowRok;
            for (const TPozycjaPrzedmiotu &p : ListaOcen(dokument).Pozycje) {
                if (!CzyOcenaLiczona(p.Flagi))
                    continue;
                const int wartosc = WartoscOceny(p.Wartosc);
                srednia.Dodaj(wartosc);
                ilosc.Dodaj(wartosc);
                PozycjaPrzedmiotu(sredniePrzedmiotow, p.Nazwa).Dodaj(wartosc);
                PozycjaPrzedmiotu(ilosciPrzedmiotow, p.Nazwa).Dodaj(wartosc);
            }
            srednia.Nieaktualna = false;
            const QString klucz = KluczUcznia(uczen);
            (polrocze ? SrednieUczniowPolrocze : SrednieUczniowRok).push_back({klucz, srednia});
            (polrocze ? IlosciUczniowPolrocze : IlosciUczniowRok).push_back({klucz, ilosc});
        }
    }
    for (TListaSrednich *l : {&SredniePrzedmiotowPolrocze, &SredniePrzedmiotowRok})
        for (auto &p : *l)
            p.Wynik.Nieaktualna = false;

    if (Sortuj) {
        const TPorzadekUczniow porzadek;
        SortujUczniow(SrednieUczniowPolrocze, porzadek);
        SortujUczniow(SrednieUczniowRok, porzadek);
        SortujUczniow(IlosciUczniowPolrocze, porzadek);
        SortujUczniow(IlosciUczniowRok, porzadek);
    }
}

// ---------------------------------------------------------------------------

const TSrednia *TSrednieUczniow::Srednia(const DOMElement *uczen, const DOMElement *dokument)
{
    if (!dokument)
        return nullptr;
    const int klasa = IndeksKlasy(TekstAtrybutu(dokument, AtrKlasa));
    if (klasa < 0)
        return nullptr;
    auto u = std::find_if(m_uczniowie.begin(), m_uczniowie.end(),
                          [&](const TSrednieUcznia &s) { return s.Uczen == uczen; });
    if (u == m_uczniowie.end()) {
        m_uczniowie.push_back({});
        m_uczniowie.back().Uczen = uczen;
        u = m_uczniowie.end() - 1;
    }
    auto &lista = u->Klasy[size_t(klasa)];
    const QString rodzaj = TekstAtrybutu(dokument, AtrNazwa);
    auto p = std::find_if(lista.begin(), lista.end(), [&](const auto &e) { return e.first == rodzaj; });
    if (p == lista.end()) {
        lista.push_back({rodzaj, TSrednia{}});
        p = lista.end() - 1;
    }
    TSrednia &srednia = p->second;
    if (srednia.Nieaktualna) {
        srednia.Zeruj();
        for (const TPozycjaPrzedmiotu &o : ListaOcen(dokument).Pozycje)
            if (CzyOcenaLiczona(o.Flagi))
                srednia.Dodaj(WartoscOceny(o.Wartosc));
        srednia.Nieaktualna = false;
    }
    return &srednia;
}

double TSrednieUczniow::SredniaDokumentu(const DOMElement *uczen, const DOMElement *dokument)
{
    const TSrednia *s = Srednia(uczen, dokument);
    return s ? s->Wynik() : -1.0;
}

void TSrednieUczniow::Nieaktualna(const DOMElement *uczen, const DOMElement *dokument)
{
    if (!dokument)
        return;
    const int klasa = IndeksKlasy(TekstAtrybutu(dokument, AtrKlasa));
    if (klasa < 0)
        return;
    const QString rodzaj = TekstAtrybutu(dokument, AtrNazwa);
    for (TSrednieUcznia &u : m_uczniowie)
        if (u.Uczen == uczen)
            for (auto &e : u.Klasy[size_t(klasa)])
                if (e.first == rodzaj)
                    e.second.Nieaktualna = true;
}

void TSrednieUczniow::WyczyscSrednie()
{
    m_uczniowie.clear();
}

// ---------------------------------------------------------------------------
// Distinction

namespace
{

// The behaviour grade's rank (1 "naganne" .. 6 "wzorowe"); 0 for another text.
int RangaZachowania(const QString &ocena)
{
    for (const TWierszOceny &w : TabelaZachowania())
        if (w.Ocena == ocena)
            return w.Klucz.digitValue();
    return 0;
}

} // namespace

QString OstrzezenieWyroznienia(const DOMElement *uczen, const DOMElement *dokument)
{
    if (!uczen || !dokument)
        return {};
    TSrednieUczniow srednie;
    const TSrednia *srednia = srednie.Srednia(uczen, dokument);
    const bool jestSrednia = srednia && srednia->Liczba > 0;
    int cyfr = CyfrPoPrzecinkuWSredniej;
    const qint64 skala = Skala(cyfr);
    // The average as the certificate prints it, against the threshold in
    // hundredths, in whole numbers.
    const bool sredniaZaNiska = jestSrednia && Zaokraglona(srednia->Suma, srednia->Liczba, skala) * 100 <
                                                   qint64(ProgSredniejWyroznienia) * skala;
    const QString zachowanie = PobierzWartosc(dokument, QStringLiteral("zachowanie"));
    const int ranga = RangaZachowania(zachowanie);
    const int progZachowania = RangaZachowania(ProgZachowaniaWyroznienia);
    const bool zachowanieZaNiskie = ranga > 0 && ranga < (progZachowania > 0 ? progZachowania : 5);
    if (!sredniaZaNiska && !zachowanieZaNiskie)
        return {};

    const QString prog = FormatujSrednia(ProgSredniejWyroznienia, 100, 2) +
                         QStringLiteral(" i ocenę zachowania co najmniej „") +
                         (progZachowania > 0 ? ProgZachowaniaWyroznienia : QStringLiteral("bardzo dobre")) +
                         QStringLiteral("”.");
    const QString ucznia =
        (jestSrednia ? QStringLiteral("średnia ocen ") + srednia->Tekst(cyfr)
                     : QStringLiteral("brak ocen do średniej")) +
        QStringLiteral(", ") +
        (zachowanie.isEmpty() ? QStringLiteral("brak oceny zachowania")
                              : QStringLiteral("zachowanie „") + zachowanie + QStringLiteral("”"));
    return QStringLiteral("Świadectwo z wyróżnieniem otrzymuje uczeń, który uzyskał średnią ocen co "
                          "najmniej ") +
           prog + QStringLiteral("\r\n") + TekstAtrybutu(uczen, QStringLiteral("imie")) + u' ' +
           TekstAtrybutu(uczen, QStringLiteral("nazwisko")) + QStringLiteral(": ") + ucznia +
           QStringLiteral(".\r\n\r\nŚwiadectwo zostało oznaczone jako świadectwo z wyróżnieniem. Sprawdź "
                          "oceny ucznia albo wyłącz wyróżnienie.");
}
