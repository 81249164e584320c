#include "group/Srednie.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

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

// Puts the subjects of a list in the order of their places on the form
// (stable: subjects of one place keep the order first met).
template <class T> void SortujPrzedmioty(std::vector<TPozycjaWyniku<T>> &lista, const QHash<QString, int> &miejsca)
{
    std::stable_sort(lista.begin(), lista.end(), [&](const TPozycjaWyniku<T> &a, const TPozycjaWyniku<T> &b) {
        return miejsca.value(a.Klucz) < miejsca.value(b.Klucz);
    });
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
    NieznanePolrocze.clear();
    NieznaneRok.clear();

    // The place of each subject on the form: the first of the slots it is in.
    QHash<QString, int> miejsca;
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
                const int miejsce = AnalizaPrzedmiotow().Miejsce(p.Flagi);
                const auto m = miejsca.constFind(p.Nazwa);
                if (m == miejsca.constEnd() || *m > miejsce)
                    miejsca.insert(p.Nazwa, miejsce);
                const int wartosc = WartoscOceny(p.Wartosc);
                if (wartosc == 0 && !OcenaZnana(p.Wartosc))
                    (polrocze ? NieznanePolrocze : NieznaneRok)
                        .append(QStringLiteral("%1, %2: „%3”").arg(KluczUcznia(uczen), p.Nazwa, p.Wartosc.left(40)));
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
    for (TListaSrednich *l : {&SredniePrzedmiotowPolrocze, &SredniePrzedmiotowRok}) {
        for (auto &p : *l)
            p.Wynik.Nieaktualna = false;
        SortujPrzedmioty(*l, miejsca);
    }
    for (TListaIlosci *l : {&IlosciPrzedmiotowPolrocze, &IlosciPrzedmiotowRok})
        SortujPrzedmioty(*l, miejsca);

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
// Means of averages

void TSumaSrednich::Dodaj(qint64 suma, qint64 liczba)
{
    ++m_ile;
    m_przyblizenie += double(suma) / double(liczba);
    qint64 a = 0, b = 0, l = 0, m = 0;
    if (m_dokladna && !__builtin_mul_overflow(m_licznik, liczba, &a) &&
        !__builtin_mul_overflow(suma, m_mianownik, &b) && !__builtin_add_overflow(a, b, &l) &&
        !__builtin_mul_overflow(m_mianownik, liczba, &m)) {
        const qint64 d = std::gcd(l, m);
        m_licznik = l / d;
        m_mianownik = m / d;
    } else {
        m_dokladna = false;
    }
}

std::pair<qint64, qint64> TSumaSrednich::Ulamek() const
{
    if (m_ile == 0)
        return {0, 0};
    qint64 m = 0;
    if (m_dokladna && !__builtin_mul_overflow(m_mianownik, m_ile, &m))
        return {m_licznik, m};
    constexpr qint64 skala = 1'000'000'000'000;
    return {std::llround(m_przyblizenie / double(m_ile) * double(skala)), skala};
}

QString TSumaSrednich::Tekst(int cyfr) const
{
    const auto [licznik, mianownik] = Ulamek();
    return FormatujSrednia(licznik, mianownik, cyfr);
}

// ---------------------------------------------------------------------------
// Distinction

int RangaZachowania(const QString &ocena)
{
    for (const TWierszOceny &w : TabelaZachowania())
        if (w.Ocena == ocena)
            return w.Klucz.digitValue();
    return 0;
}

namespace
{

// The behaviour threshold's rank; "bardzo dobre" (5) when the setting names
// no behaviour grade.
int ProgZachowania()
{
    const int ranga = RangaZachowania(ProgZachowaniaWyroznienia);
    return ranga > 0 ? ranga : 5;
}

// A known average below "Próg średniej wyróżnienia", as the certificate
// prints it, compared in whole numbers against the threshold in hundredths.
bool SredniaPonizejProgu(const TSrednia &srednia)
{
    int cyfr = CyfrPoPrzecinkuWSredniej;
    const qint64 skala = Skala(cyfr);
    return srednia.Liczba > 0 &&
           Zaokraglona(srednia.Suma, srednia.Liczba, skala) * 100 < qint64(ProgSredniejWyroznienia) * skala;
}

// A known behaviour grade below the threshold.
bool ZachowaniePonizejProgu(const QString &zachowanie)
{
    const int ranga = RangaZachowania(zachowanie);
    return ranga > 0 && ranga < ProgZachowania();
}

} // namespace

bool SpelniaWarunkiWyroznienia(const TSrednia &srednia, const QString &zachowanie)
{
    return srednia.Liczba > 0 && !SredniaPonizejProgu(srednia) && RangaZachowania(zachowanie) > 0 &&
           !ZachowaniePonizejProgu(zachowanie);
}

QString OstrzezenieWyroznienia(const DOMElement *uczen, const DOMElement *dokument)
{
    if (!uczen || !dokument)
        return {};
    TSrednieUczniow srednie;
    const TSrednia *srednia = srednie.Srednia(uczen, dokument);
    const bool jestSrednia = srednia && srednia->Liczba > 0;
    const QString zachowanie = PobierzWartosc(dokument, QStringLiteral("zachowanie"));
    if (!(jestSrednia && SredniaPonizejProgu(*srednia)) && !ZachowaniePonizejProgu(zachowanie))
        return {};

    const bool progZachowania = RangaZachowania(ProgZachowaniaWyroznienia) > 0;
    const QString prog = FormatujSrednia(ProgSredniejWyroznienia, 100, 2) +
                         QStringLiteral(" i ocenę zachowania co najmniej „") +
                         (progZachowania ? ProgZachowaniaWyroznienia : QStringLiteral("bardzo dobre")) +
                         QStringLiteral("”.");
    const QString ucznia =
        (jestSrednia ? QStringLiteral("średnia ocen ") + srednia->Tekst(CyfrPoPrzecinkuWSredniej)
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
