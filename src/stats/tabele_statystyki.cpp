#include "stats/tabele_statystyki.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"

#include <QLocale>
#include <cmath>
#include <numeric>

using xercesc::DOMElement;

namespace
{

// A sum of fractions kept exact, so that the mean of averages is rounded on
// its exact value as every average is.
class TSumaUlamkow
{
public:
    void Dodaj(qint64 licznik, qint64 mianownik)
    {
        ++m_ile;
        m_przyblizenie += double(licznik) / double(mianownik);
        qint64 a = 0, b = 0, l = 0, m = 0;
        if (m_dokladna && !__builtin_mul_overflow(m_licznik, mianownik, &a) &&
            !__builtin_mul_overflow(licznik, m_mianownik, &b) && !__builtin_add_overflow(a, b, &l) &&
            !__builtin_mul_overflow(m_mianownik, mianownik, &m)) {
            const qint64 d = std::gcd(l, m);
            m_licznik = l / d;
            m_mianownik = m / d;
        } else {
            m_dokladna = false;
        }
    }
    // The mean of the fractions added; "brak ocen" without any.
    TKomorka Srednia(int cyfr) const
    {
        qint64 m = 0;
        if (m_dokladna && !__builtin_mul_overflow(m_mianownik, m_ile, &m))
            return TKomorka::Srednia(m_licznik, m, cyfr);
        // Beyond 64 bits (no real class comes near): rounded from the nearest 10^-12.
        constexpr qint64 skala = 1'000'000'000'000;
        return TKomorka::Srednia(std::llround(m_przyblizenie / double(m_ile) * double(skala)), skala, cyfr);
    }

private:
    qint64 m_licznik = 0;
    qint64 m_mianownik = 1;
    qint64 m_ile = 0;
    bool m_dokladna = true;
    double m_przyblizenie = 0;
};

TKomorka Tekst(const QString &tekst)
{
    return TKomorka{tekst};
}

// The averages of a list as the first two tables show them, with the group
// average.
TTabela TabelaSrednich(const TListaSrednich &lista, const QString &naglowek, bool ikony, int cyfr,
                       QString &sredniaGrupy)
{
    TTabela t;
    t.DodajWiersz({Tekst(naglowek), Tekst(QStringLiteral("Średnie"))});
    TSumaUlamkow suma;
    for (const auto &p : lista) {
        t.DodajWiersz({Tekst(p.Klucz), TKomorka::Srednia(p.Wynik.Suma, p.Wynik.Liczba, cyfr)},
                      ikony ? p.Wynik.Wyroznienie : -1);
        if (p.Wynik.Liczba > 0)
            suma.Dodaj(p.Wynik.Suma, p.Wynik.Liczba);
    }
    sredniaGrupy = suma.Srednia(cyfr).Tekst;
    return t;
}

TTabela ZbudujTabeleUczniowIPrzedmiotow(const TSrednie &srednie, const TListaSrednich &uczniowie,
                                        const TListaSrednich &przedmioty, const QString &rodzaj, int cyfr)
{
    const int liczbaPrzedmiotow = int(przedmioty.size());
    // Sums and counts of the cells, students by subjects.
    struct TSuma {
        qint64 Suma = 0;
        qint64 Liczba = 0;
    };
    QList<QList<TSuma>> sumy(qsizetype(uczniowie.size()), QList<TSuma>(liczbaPrzedmiotow));
    QStringList tematy;
    for (const auto &p : przedmioty)
        tematy.append(p.Klucz);

    for (DOMElement *uczen : srednie.Uczniowie) {
        const auto wiersz = std::find_if(uczniowie.begin(), uczniowie.end(),
                                         [uczen](const auto &p) { return p.Wynik.Uczen == uczen; });
        if (wiersz == uczniowie.end())
            continue;
        QList<TSuma> &komorki = sumy[wiersz - uczniowie.begin()];
        for (DOMElement *dokument : DokumentyWypelnione(uczen)) {
            if (TekstAtrybutu(dokument, QStringLiteral("klasa")) != srednie.NazwaKlasy ||
                TekstAtrybutu(dokument, QStringLiteral("nazwa")) != rodzaj)
                continue;
            for (const TPozycjaPrzedmiotu &o : ListaOcen(dokument).Pozycje) {
                const int kolumna = int(tematy.indexOf(o.Nazwa));
                const int wartosc = WartoscOceny(o.Wartosc);
                if (kolumna < 0 || wartosc <= 0)
                    continue;
                komorki[kolumna].Suma += wartosc;
                ++komorki[kolumna].Liczba;
            }
        }
    }

    TTabela t;
    QList<TKomorka> naglowek{Tekst({})};
    for (const QString &p : std::as_const(tematy))
        naglowek.append(Tekst(p));
    naglowek.append(Tekst(SrednieUczniowNaglowek));
    t.DodajWiersz(naglowek);
    for (int w = 0; w < int(uczniowie.size()); ++w) {
        const auto &u = uczniowie[w];
        QList<TKomorka> wiersz{Tekst(u.Klucz)};
        for (const TSuma &s : std::as_const(sumy[w]))
            wiersz.append(s.Liczba == 1 ? TKomorka::Liczba(s.Suma)
                                        : TKomorka::Srednia(s.Suma, s.Liczba, cyfr));
        wiersz.append(TKomorka::Srednia(u.Wynik.Suma, u.Wynik.Liczba, cyfr));
        t.DodajWiersz(wiersz, u.Wynik.Wyroznienie);
    }
    QList<TKomorka> ostatni{Tekst(SredniePrzedmiotowWiersz)};
    for (const auto &p : przedmioty)
        ostatni.append(TKomorka::Srednia(p.Wynik.Suma, p.Wynik.Liczba, cyfr));
    ostatni.append(Tekst({}));
    t.DodajWiersz(ostatni);
    return t;
}

} // namespace

TKomorka TKomorka::Liczba(qint64 wartosc)
{
    return {QString::number(wartosc), true, double(wartosc), 0};
}

TKomorka TKomorka::Srednia(qint64 suma, qint64 liczba, int cyfr)
{
    if (liczba <= 0)
        return {BrakOcen};
    TKomorka k{FormatujSrednia(suma, liczba, cyfr), true, 0, std::clamp(cyfr, 0, 10)};
    k.Wartosc = QLocale().toDouble(k.Tekst);
    return k;
}

QString TTabela::Tekst(int wiersz, int kolumna) const
{
    if (wiersz < 0 || wiersz >= Wiersze.size() || kolumna < 0 || kolumna >= Wiersze[wiersz].size())
        return {};
    return Wiersze[wiersz][kolumna].Tekst;
}

QList<QStringList> TTabela::Teksty() const
{
    QList<QStringList> wynik;
    for (const auto &wiersz : Wiersze) {
        QStringList teksty;
        for (const TKomorka &k : wiersz)
            teksty.append(k.Tekst);
        wynik.append(teksty);
    }
    return wynik;
}

void TTabela::DodajWiersz(QList<TKomorka> wiersz, int wyroznienie)
{
    Wiersze.append(std::move(wiersz));
    Wyroznienia.append(wyroznienie);
}

QString NazwaSemestru(TSemestr semestr)
{
    return semestr == SemestrPierwszy ? QStringLiteral("pierwszy") : QStringLiteral("drugi");
}

QStringList NaglowkiOcen()
{
    QStringList naglowki;
    for (int wartosc = 6; wartosc >= 1; --wartosc)
        for (const TWierszOceny &o : TabelaOcen())
            if (o.Klucz == QChar(u'0' + wartosc)) {
                naglowki.append(o.Ocena);
                break;
            }
    return naglowki;
}

QString UwagaNieznanychOcen(const QStringList &nieznane)
{
    if (nieznane.isEmpty())
        return {};
    return QStringLiteral("Pominięto oceny, których program nie zna (nie liczą się do średnich ani liczby "
                          "ocen): ") +
           nieznane.join(QStringLiteral("; ")) + u'.';
}

TTabeleStatystyki WypelnijTabele(const TSrednie &srednie, TSemestr semestr)
{
    const bool polrocze = semestr == SemestrPierwszy;
    const TListaSrednich &uczniowie = polrocze ? srednie.SrednieUczniowPolrocze : srednie.SrednieUczniowRok;
    const TListaSrednich &przedmioty =
        polrocze ? srednie.SredniePrzedmiotowPolrocze : srednie.SredniePrzedmiotowRok;
    const TListaIlosci &ilosciUczniow = polrocze ? srednie.IlosciUczniowPolrocze : srednie.IlosciUczniowRok;
    const TListaIlosci &ilosciPrzedmiotow =
        polrocze ? srednie.IlosciPrzedmiotowPolrocze : srednie.IlosciPrzedmiotowRok;
    const int cyfr = CyfrPoPrzecinkuWSredniej;
    const QStringList oceny = NaglowkiOcen();

    TTabeleStatystyki t;
    t.UwagaOcen = UwagaNieznanychOcen(polrocze ? srednie.NieznanePolrocze : srednie.NieznaneRok);
    t.Tabele[TabelaUczniow] =
        TabelaSrednich(uczniowie, QStringLiteral("Uczniowie"), true, cyfr, t.SredniaUczniow);
    t.Tabele[TabelaPrzedmiotow] =
        TabelaSrednich(przedmioty, QStringLiteral("Przedmioty"), false, cyfr, t.SredniaPrzedmiotow);
    t.Tabele[TabelaUczniowIPrzedmiotow] = ZbudujTabeleUczniowIPrzedmiotow(
        srednie, uczniowie, przedmioty, polrocze ? RodzajPolrocze : RodzajKoniecRoku, cyfr);

    TTabela &ocenyUczniow = t.Tabele[TabelaOcenUczniow];
    QList<TKomorka> naglowek{Tekst({})};
    for (const QString &o : oceny)
        naglowek.append(Tekst(o));
    ocenyUczniow.DodajWiersz(naglowek);
    for (const auto &p : ilosciUczniow) {
        QList<TKomorka> wiersz{Tekst(p.Klucz)};
        for (int wartosc = 6; wartosc >= 1; --wartosc)
            wiersz.append(TKomorka::Liczba(p.Wynik.Ilosc(wartosc)));
        ocenyUczniow.DodajWiersz(wiersz, p.Wynik.Wyroznienie);
    }

    TTabela &ocenyPrzedmiotow = t.Tabele[TabelaOcenPrzedmiotow];
    naglowek = {Tekst({})};
    for (const auto &p : ilosciPrzedmiotow)
        naglowek.append(Tekst(p.Klucz));
    ocenyPrzedmiotow.DodajWiersz(naglowek);
    for (int wartosc = 6; wartosc >= 1; --wartosc) {
        QList<TKomorka> wiersz{Tekst(oceny.value(6 - wartosc))};
        for (const auto &p : ilosciPrzedmiotow)
            wiersz.append(TKomorka::Liczba(p.Wynik.Ilosc(wartosc)));
        ocenyPrzedmiotow.DodajWiersz(wiersz);
    }
    return t;
}
