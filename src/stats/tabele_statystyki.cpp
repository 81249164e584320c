/*
 * Turns the computed averages and grade counts of TSrednie into the five statistics tables, and a
 * TZestawienie into the list of classification summary tables. Each TTabela holds rows of TKomorka
 * cells: a text, plus a numeric flag, a value and a number of decimals for the cells that are
 * numbers. A parallel list holds one highlight mark per row, with -1 meaning none. WypelnijTabele
 * picks the half-year or the year lists from TSrednie and builds every statistics table at once.
 * TabelaDoEksportu copies one table and appends the group averages beneath it for the writers.
 * TabeleZestawienia assembles the summary tables in a fixed order that differs for a whole school
 * and for one class.
 */
#include "stats/tabele_statystyki.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "stats/zestawienie.h"

#include <QLocale>

using xercesc::DOMElement;

namespace
{

// A text-only cell, not marked as a number, so writers treat it as plain text.
TKomorka Tekst(const QString &tekst)
{
    return TKomorka{tekst};
}

// The averages of a list as the first two tables show them, with the group
// average.
TTabela TabelaSrednich(const TListaSrednich &lista, const QString &naglowek, bool ikony, int cyfr,
                       TKomorka &sredniaGrupy)
{
    TTabela t;
    t.DodajWiersz({Tekst(naglowek), Tekst(QStringLiteral("Średnie"))});
    // The group average is summed from each row's raw result, not from the rounded texts shown in
    // the rows.
    TSumaSrednich suma;
    for (const auto &p : lista) {
        // Only student rows carry their highlight mark; with ikony false, subject rows get -1.
        t.DodajWiersz({Tekst(p.Klucz), TKomorka::Srednia(p.Wynik.Suma, p.Wynik.Liczba, cyfr)},
                      ikony ? p.Wynik.Wyroznienie : -1);
        suma.Dodaj(p.Wynik);
    }
    sredniaGrupy = TKomorka::Srednia(suma, cyfr);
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
    // A matrix of students by subjects whose indices follow the order of the two lists, so row w
    // and column k match the shown rows and headings.
    QList<QList<TSuma>> sumy(qsizetype(uczniowie.size()), QList<TSuma>(liczbaPrzedmiotow));
    QStringList tematy;
    for (const auto &p : przedmioty)
        tematy.append(p.Klucz);

    // Each student element is matched to its row by pointer; a student missing from the averages
    // list gets no row and its grades are ignored.
    for (DOMElement *uczen : srednie.Uczniowie) {
        const auto wiersz = std::find_if(uczniowie.begin(), uczniowie.end(),
                                         [uczen](const auto &p) { return p.Wynik.Uczen == uczen; });
        if (wiersz == uczniowie.end())
            continue;
        QList<TSuma> &komorki = sumy[wiersz - uczniowie.begin()];
        for (DOMElement *dokument : DokumentyWypelnione(uczen)) {
            // Only documents of this class and of this period's kind count, so a half-year table
            // never mixes in end-of-year grades.
            if (TekstAtrybutu(dokument, QStringLiteral("klasa")) != srednie.NazwaKlasy ||
                TekstAtrybutu(dokument, QStringLiteral("nazwa")) != rodzaj)
                continue;
            for (const TPozycjaPrzedmiotu &o : ListaOcen(dokument).Pozycje) {
                const int kolumna = int(tematy.indexOf(o.Nazwa));
                const int wartosc = WartoscOceny(o.Wartosc);
                // A grade of a subject that has no column, or one whose value is not positive, is
                // left out of the cell sums.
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
        // The last column uses the student's overall result from TSrednie rather than recomputing
        // it from the cells of the row.
        wiersz.append(TKomorka::Srednia(u.Wynik.Suma, u.Wynik.Liczba, cyfr));
        t.DodajWiersz(wiersz, u.Wynik.Wyroznienie);
    }
    // The bottom row holds the subject averages; its trailing empty cell sits under the column of
    // student averages.
    QList<TKomorka> ostatni{Tekst(SredniePrzedmiotowWiersz)};
    for (const auto &p : przedmioty)
        ostatni.append(TKomorka::Srednia(p.Wynik.Suma, p.Wynik.Liczba, cyfr));
    ostatni.append(Tekst({}));
    t.DodajWiersz(ostatni);
    return t;
}

} // namespace

// An integer cell: numeric, with its value as a double and zero decimals.
TKomorka TKomorka::Liczba(qint64 wartosc)
{
    return {QString::number(wartosc), true, double(wartosc), 0};
}

TKomorka TKomorka::Srednia(const TSumaSrednich &srednie, int cyfr)
{
    const auto [licznik, mianownik] = srednie.Ulamek();
    return Srednia(licznik, mianownik, cyfr);
}

TKomorka TKomorka::Srednia(qint64 suma, qint64 liczba, int cyfr)
{
    // With no grades the cell is BrakOcen text only, not numeric, so writers do not treat it as a
    // number.
    if (liczba <= 0)
        return {BrakOcen};
    // The decimals are clamped to 0–10. The value is parsed back from the formatted text with the
    // default locale, so it equals the rounded figure shown; for example cyfr 2 and 9/2 give the
    // text of 4.50 and the value 4.5.
    TKomorka k{FormatujSrednia(suma, liczba, cyfr), true, 0, std::clamp(cyfr, 0, 10)};
    k.Wartosc = QLocale().toDouble(k.Tekst);
    return k;
}

QString TTabela::Tekst(int wiersz, int kolumna) const
{
    // A position outside the table gives an empty string instead of failing.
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
    // Wiersze and Wyroznienia are appended together, so the highlight of row i is always
    // Wyroznienia[i].
    Wiersze.append(std::move(wiersz));
    Wyroznienia.append(wyroznienie);
}

namespace
{

// A table's name as its report has it, and as a workbook's sheet (31 letters at most).
struct TNazwyTabeli {
    QString Raport, Arkusz;
};

const TNazwyTabeli &Nazwy(TRodzajTabeli tabela)
{
    // Indexed by the enum, so the order must follow TRodzajTabeli.
    static const std::array<TNazwyTabeli, LiczbaTabel> nazwy{{
        {QStringLiteral("Średnie ocen uczniów"), QStringLiteral("Średnie uczniów")},
        {QStringLiteral("Średnie ocen z przedmiotów"), QStringLiteral("Średnie przedmiotów")},
        {QStringLiteral("Średnie ocen uczniów z przedmiotów"), QStringLiteral("Uczniowie i przedmioty")},
        {QStringLiteral("Liczba ocen u poszczególnych uczniów"), QStringLiteral("Liczba ocen uczniów")},
        {QStringLiteral("Liczba ocen z określonych przedmiotów"), QStringLiteral("Liczba ocen z przedmiotów")},
    }};
    return nazwy[tabela];
}

} // namespace

QString NazwaTabeli(TRodzajTabeli tabela)
{
    return Nazwy(tabela).Raport;
}

QString NazwaArkuszaTabeli(TRodzajTabeli tabela)
{
    return Nazwy(tabela).Arkusz;
}

TTabela TabelaDoEksportu(const TTabeleStatystyki &tabele, TRodzajTabeli rodzaj)
{
    // The statistics table is copied, so the extra rows never reach the tables the window shows.
    TTabela t = tabele.Tabele[rodzaj];
    // The width is at least two so a label and its value fit; resize pads every added row with
    // empty cells to that width. With five columns, the label row is the label, the average and
    // three empty cells.
    const int szerokosc = std::max(2, t.LiczbaKolumn());
    auto wiersz = [&](QList<TKomorka> komorki) {
        komorki.resize(szerokosc);
        t.DodajWiersz(komorki);
    };
    // The blank row separates the table from the averages below it. The student average is added
    // for every kind of table, the subject average only for the subject table.
    wiersz({});
    wiersz({Tekst(PodpisSredniejUczniow), tabele.SredniaUczniow});
    if (rodzaj == TabelaPrzedmiotow)
        wiersz({Tekst(PodpisSredniejPrzedmiotow), tabele.SredniaPrzedmiotow});
    return t;
}

QString NazwaSemestru(TSemestr semestr)
{
    // Any value other than SemestrPierwszy is named "drugi".
    return semestr == SemestrPierwszy ? QStringLiteral("pierwszy") : QStringLiteral("drugi");
}

QStringList NaglowkiOcen()
{
    QStringList naglowki;
    // For each value from 6 down to 1 it takes the first row of TabelaOcen whose key is that
    // digit. A value with no row is skipped, so the list can be shorter than six; callers read it
    // with value(6 - w), which then gives empty text.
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
    // No unknown grades means an empty note.
    if (nieznane.isEmpty())
        return {};
    return QStringLiteral("Pominięto oceny, których program nie zna (nie liczą się do średnich ani liczby "
                          "ocen): ") +
           nieznane.join(QStringLiteral("; ")) + u'.';
}

TTabeleStatystyki WypelnijTabele(const TSrednie &srednie, TSemestr semestr)
{
    // One flag selects all four lists here and the list of unknown grades below, so every table
    // describes the same period.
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

    // One row per student, with one count per grade from 6 down to 1 under the grade-name header.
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
    // The subject counts table is transposed: one row per grade and one column per subject.
    // value(6 - wartosc) maps grade 6 to the first heading.
    for (int wartosc = 6; wartosc >= 1; --wartosc) {
        QList<TKomorka> wiersz{Tekst(oceny.value(6 - wartosc))};
        for (const auto &p : ilosciPrzedmiotow)
            wiersz.append(TKomorka::Liczba(p.Wynik.Ilosc(wartosc)));
        ocenyPrzedmiotow.DodajWiersz(wiersz);
    }
    return t;
}

// ---------------------------------------------------------------------------
// The classification summary

namespace
{

TKomorka Liczba(qint64 n)
{
    return TKomorka::Liczba(n);
}

// A percentage with one decimal: the exact fraction rounded; empty without one.
TKomorka Procent(const std::optional<std::pair<qint64, qint64>> &ulamek)
{
    // The fraction is shown as an average with one decimal; for example {300, 8} gives 37.5. No
    // fraction gives an empty text cell.
    if (!ulamek)
        return Tekst({});
    return TKomorka::Srednia(ulamek->first, ulamek->second, 1);
}

TKomorka SredniaUcznia(const TSrednia &s)
{
    return TKomorka::Srednia(s.Suma, s.Liczba, CyfrPoPrzecinkuWSredniej);
}

TTabelaZestawienia NowaTabela(const QString &nazwa, const QString &polaczenie,
                              const QList<std::pair<QString, QString>> &kolumny)
{
    // The column keys are kept in Kolumny in the same order as the header texts; the header is
    // always the first row of the table.
    TTabelaZestawienia t{nazwa, polaczenie, {}, {}};
    QList<TKomorka> naglowek;
    for (const auto &[kolumna, tekst] : kolumny) {
        t.Kolumny.append(kolumna);
        naglowek.append(Tekst(tekst));
    }
    t.Tabela.DodajWiersz(naglowek);
    return t;
}

// The outcome of the year in the table of students: promoted (or completed
// the school, as the column's heading says) or not.
QString Promocja(TPromocja p)
{
    // NieDotyczy and any value not listed give an empty cell.
    switch (p) {
    case TPromocja::NieDotyczy:
        break;
    case TPromocja::Promowany:
        return QStringLiteral("tak");
    case TPromocja::Niepromowany:
        return QStringLiteral("nie");
    case TPromocja::Nieustalona:
        return QStringLiteral("nieustalona");
    }
    return {};
}

TTabelaZestawienia PodsumowanieZestawienia(const TZestawienie &z)
{
    TTabelaZestawienia t = NowaTabela(QStringLiteral("Podsumowanie"), QStringLiteral("DViewPodsumowanie"),
                                      {{QStringLiteral("Pozycja"), QStringLiteral("Pozycja")},
                                       {QStringLiteral("Wartosc"), QStringLiteral("Wartość")}});
    auto wiersz = [&](const QString &pozycja, const TKomorka &wartosc) { t.Tabela.DodajWiersz({Tekst(pozycja), wartosc}); };
    const int n = z.LiczbaUczniow();
    wiersz(QStringLiteral("Liczba uczniów"), Liczba(n));
    wiersz(QStringLiteral("Sklasyfikowani"), Liczba(z.Sklasyfikowani()));
    wiersz(QStringLiteral("Nieklasyfikowani"), Liczba(n - z.Sklasyfikowani()));
    // Promotion rows appear only at the end of the year. A whole school mixes promoted students
    // with those completing school, so its heading names both.
    if (z.Semestr == SemestrDrugi) {
        const bool ukonczenie = z.OstatniaKlasa && !z.Szkola;
        wiersz(z.Szkola      ? QStringLiteral("Promowani lub kończący szkołę")
               : ukonczenie ? QStringLiteral("Ukończyli szkołę")
                            : QStringLiteral("Promowani do następnej klasy"),
               Liczba(z.Promowani()));
        wiersz(z.Szkola      ? QStringLiteral("Niepromowani lub niekończący szkoły")
               : ukonczenie ? QStringLiteral("Nie ukończyli szkoły")
                            : QStringLiteral("Nie otrzymali promocji"),
               Liczba(z.Niepromowani()));
        // The remainder is undetermined: 25 students with 22 promoted and 1 not gives a row of 2,
        // and a remainder of zero hides the row.
        if (const int nieustalone = n - z.Promowani() - z.Niepromowani(); nieustalone > 0)
            wiersz(QStringLiteral("Promocja nieustalona"), Liczba(nieustalone));
    }
    wiersz(QStringLiteral("Uczniowie z oceną niedostateczną"), Liczba(z.ZOcenaNiedostateczna()));
    wiersz(QStringLiteral("Oceny niedostateczne"), Liczba(z.OcenNiedostatecznych()));
    wiersz(z.Szkola ? QStringLiteral("Średnia ocen szkoły") : QStringLiteral("Średnia ocen klasy"),
           TKomorka::Srednia(z.SredniaKlasy(), CyfrPoPrzecinkuWSredniej));
    wiersz(QStringLiteral("Oznaczeni do świadectwa z wyróżnieniem"), Liczba(z.ZWyroznieniem()));
    wiersz(QStringLiteral("Spełniający warunki wyróżnienia"), Liczba(z.SpelniajacyWarunki()));
    wiersz(QStringLiteral("Godziny opuszczone"), Liczba(z.Opuszczone()));
    wiersz(QStringLiteral("W tym nieusprawiedliwione"), Liczba(z.Nieusprawiedliwione()));
    // The lesson hours row appears only for one class and is read from its first student.
    if (!z.Szkola && !z.Uczniowie.isEmpty() && z.Uczniowie.first().GodzinyZajec)
        wiersz(QStringLiteral("Liczba godzin zajęć w okresie"), Liczba(*z.Uczniowie.first().GodzinyZajec));
    const auto frekwencja = z.Frekwencja();
    // Without lesson hours there is no attendance fraction, so the row says so in words instead of
    // showing an empty cell.
    wiersz(QStringLiteral("Frekwencja (%)"),
           frekwencja ? Procent(frekwencja) : Tekst(QStringLiteral("nie podano liczby godzin zajęć")));
    // Each comparison period adds a row with the average of that period's student averages.
    for (const TOkresPorownania &p : z.Porownanie) {
        TSumaSrednich s;
        for (const TSrednia &srednia : p.SrednieUczniow)
            s.Dodaj(srednia);
        wiersz(QStringLiteral("Średnia ocen – ") + p.Nazwa, TKomorka::Srednia(s, CyfrPoPrzecinkuWSredniej));
    }
    return t;
}

TTabelaZestawienia KlasyZestawienia(const TZestawienie &z)
{
    TTabelaZestawienia t = NowaTabela(
        QStringLiteral("Klasy"), QStringLiteral("DViewKlasy"),
        {{QStringLiteral("Klasa"), QStringLiteral("Klasa")},
         {QStringLiteral("Grupa"), QStringLiteral("Nazwa grupy")},
         {QStringLiteral("Uczniow"), QStringLiteral("Uczniów")},
         {QStringLiteral("Sklasyfikowanych"), QStringLiteral("Sklasyfikowanych")},
         {QStringLiteral("Nieklasyfikowanych"), QStringLiteral("Nieklasyfikowanych")},
         {QStringLiteral("Promowanych"), QStringLiteral("Promowanych (ukończyło)")},
         {QStringLiteral("Niepromowanych"), QStringLiteral("Niepromowanych (nie ukończyło)")},
         {QStringLiteral("ZNiedostateczna"), QStringLiteral("Z oceną niedostateczną")},
         {QStringLiteral("ZWyroznieniem"), QStringLiteral("Z wyróżnieniem")},
         {QStringLiteral("Srednia"), QStringLiteral("Średnia")},
         {QStringLiteral("Frekwencja"), QStringLiteral("Frekwencja (%)")}});
    // Promotion columns are filled only for the second semester. After the per-class rows, the
    // whole school takes the last row, built from z itself with an empty group name.
    auto wiersz = [&](const QString &klasa, const QString &grupa, const TZestawienie &k) {
        const bool rok = k.Semestr == SemestrDrugi;
        t.Tabela.DodajWiersz({Tekst(klasa), Tekst(grupa), Liczba(k.LiczbaUczniow()), Liczba(k.Sklasyfikowani()),
                              Liczba(k.LiczbaUczniow() - k.Sklasyfikowani()),
                              rok ? Liczba(k.Promowani()) : Tekst({}), rok ? Liczba(k.Niepromowani()) : Tekst({}),
                              Liczba(k.ZOcenaNiedostateczna()), Liczba(k.ZWyroznieniem()),
                              TKomorka::Srednia(k.SredniaKlasy(), CyfrPoPrzecinkuWSredniej),
                              Procent(k.Frekwencja())});
    };
    for (const TZestawienie &k : z.Klasy)
        wiersz(k.Klasa, k.NazwaGrupy, k);
    wiersz(QStringLiteral("Cała szkoła"), QString(), z);
    return t;
}

TTabelaZestawienia UczniowieZestawienia(const TZestawienie &z)
{
    TTabelaZestawienia t =
        NowaTabela(QStringLiteral("Uczniowie"), QStringLiteral("DViewUczniowie"),
                   {{QStringLiteral("Lp"), QStringLiteral("L.p.")},
                    {QStringLiteral("Uczen"), QStringLiteral("Nazwisko i imię")},
                    {QStringLiteral("Srednia"), QStringLiteral("Średnia")},
                    {QStringLiteral("Zachowanie"), QStringLiteral("Zachowanie")},
                    {QStringLiteral("Opuszczone"), QStringLiteral("Godziny opuszczone")},
                    {QStringLiteral("Nieusprawiedliwione"), QStringLiteral("W tym nieusprawiedliwione")},
                    {QStringLiteral("Frekwencja"), QStringLiteral("Frekwencja (%)")},
                    {QStringLiteral("Promocja"), z.OstatniaKlasa ? QStringLiteral("Ukończenie szkoły")
                                                                 : QStringLiteral("Promocja")},
                    {QStringLiteral("Wyroznienie"), QStringLiteral("Wyróżnienie")}});
    int lp = 0;
    // The ordinal counts from 1; the highlight is 1 for a student marked for distinction and 0
    // otherwise.
    for (const TUczenZestawienia &u : z.Uczniowie) {
        auto godziny = [](const std::optional<int> &g) { return g ? Liczba(*g) : Tekst({}); };
        t.Tabela.DodajWiersz({Liczba(++lp), Tekst(u.Klucz), SredniaUcznia(u.Srednia), Tekst(u.Zachowanie),
                              godziny(u.Opuszczone), godziny(u.Nieusprawiedliwione), Procent(u.Frekwencja()),
                              Tekst(Promocja(u.Promocja)),
                              Tekst(u.Wyroznienie ? QStringLiteral("tak") : QString())},
                             u.Wyroznienie ? 1 : 0);
    }
    return t;
}

// The lists of names a class's council reads.
void ListyUczniow(const TZestawienie &z, QList<TTabelaZestawienia> &tabele)
{
    const QString uczen = QStringLiteral("Uczen");
    const QString nazwisko = QStringLiteral("Nazwisko i imię");
    const QString srednia = QStringLiteral("Srednia");
    const QString sredniaTekst = QStringLiteral("Średnia");

    TTabelaZestawienia n = NowaTabela(QStringLiteral("Nieklasyfikowani"), QStringLiteral("DViewNieklasyfikowani"),
                                      {{uczen, nazwisko}, {QStringLiteral("Przedmioty"), QStringLiteral("Przedmioty")}});
    TTabelaZestawienia d = NowaTabela(QStringLiteral("Oceny niedostateczne"), QStringLiteral("DViewNiedostateczne"),
                                      {{uczen, nazwisko},
                                       {QStringLiteral("Przedmioty"), QStringLiteral("Przedmioty")},
                                       {QStringLiteral("Liczba"), QStringLiteral("Liczba ocen")}});
    TTabelaZestawienia p = NowaTabela(z.OstatniaKlasa ? QStringLiteral("Nie ukończyli szkoły")
                                                      : QStringLiteral("Niepromowani"),
                                      QStringLiteral("DViewNiepromowani"), {{uczen, nazwisko}, {srednia, sredniaTekst}});
    TTabelaZestawienia w = NowaTabela(QStringLiteral("Wyróżnienia"), QStringLiteral("DViewWyroznienia"),
                                      {{uczen, nazwisko},
                                       {srednia, sredniaTekst},
                                       {QStringLiteral("Zachowanie"), QStringLiteral("Zachowanie")},
                                       {QStringLiteral("Uwagi"), QStringLiteral("Uwagi")}});
    const QString przecinek = QStringLiteral(", ");
    // One pass fills four lists, and a student can appear in several of them.
    for (const TUczenZestawienia &u : z.Uczniowie) {
        if (!u.Nieklasyfikowany.isEmpty())
            n.Tabela.DodajWiersz({Tekst(u.Klucz), Tekst(u.Nieklasyfikowany.join(przecinek))});
        if (!u.Niedostateczne.isEmpty())
            d.Tabela.DodajWiersz({Tekst(u.Klucz), Tekst(u.Niedostateczne.join(przecinek)),
                                  Liczba(u.Niedostateczne.size())});
        if (u.Promocja == TPromocja::Niepromowany)
            p.Tabela.DodajWiersz({Tekst(u.Klucz), SredniaUcznia(u.Srednia)});
        // The remark depends on which of the two flags hold: the student meets the conditions but
        // is unmarked, holds both, or is marked without meeting them.
        if (u.Wyroznienie || u.SpelniaWarunki)
            w.Tabela.DodajWiersz(
                {Tekst(u.Klucz), SredniaUcznia(u.Srednia), Tekst(u.Zachowanie),
                 Tekst(!u.Wyroznienie    ? QStringLiteral("spełnia warunki, nieoznaczony do wyróżnienia")
                       : u.SpelniaWarunki ? QStringLiteral("świadectwo z wyróżnieniem")
                                          : QStringLiteral("oznaczony do wyróżnienia, nie spełnia warunków"))},
                u.Wyroznienie ? 1 : 0);
    }
    TTabelaZestawienia b = NowaTabela(QStringLiteral("Najlepsze średnie"), QStringLiteral("DViewNajlepsi"),
                                      {{QStringLiteral("Miejsce"), QStringLiteral("Miejsce")},
                                       {uczen, nazwisko},
                                       {srednia, sredniaTekst}});
    const QList<const TUczenZestawienia *> najlepsi = z.Najlepsi();
    int miejsce = 0;
    // Places are shared on ties: a student whose average equals the previous one keeps that place.
    // The averages are compared by cross-multiplying sums and counts in 128 bits, so 9/2 and 18/4
    // tie exactly with no float rounding or overflow; for averages 5, 4.5, 4.5 and 4 the places
    // are 1, 2, 2, 4.
    for (int i = 0; i < najlepsi.size(); ++i) {
        const TSrednia &s = najlepsi[i]->Srednia;
        if (i == 0 || __int128(s.Suma) * najlepsi[i - 1]->Srednia.Liczba !=
                          __int128(najlepsi[i - 1]->Srednia.Suma) * s.Liczba)
            miejsce = i + 1;
        b.Tabela.DodajWiersz({Liczba(miejsce), Tekst(najlepsi[i]->Klucz), SredniaUcznia(s)});
    }
    // The five lists are appended in this order: unclassified, failing grades, not promoted,
    // distinctions, best averages.
    tabele += {n, d, p, w, b};
}

TTabelaZestawienia PrzedmiotyZestawienia(const TZestawienie &z)
{
    QList<std::pair<QString, QString>> kolumny{{QStringLiteral("Przedmiot"), QStringLiteral("Przedmiot")},
                                               {QStringLiteral("Srednia"), QStringLiteral("Średnia")}};
    const QStringList oceny = NaglowkiOcen();
    // Grade columns are keyed Ocena6 down to Ocena1; a heading missing from NaglowkiOcen stays
    // empty.
    for (int w = 6; w >= 1; --w)
        kolumny.append({QStringLiteral("Ocena%1").arg(w), oceny.value(6 - w)});
    kolumny.append({QStringLiteral("Ocen"), QStringLiteral("Ocen")});
    TTabelaZestawienia t = NowaTabela(QStringLiteral("Przedmioty"), QStringLiteral("DViewPrzedmioty"), kolumny);
    for (const TPrzedmiotZestawienia &p : z.Przedmioty) {
        QList<TKomorka> wiersz{Tekst(p.Nazwa), SredniaUcznia(p.Srednia)};
        // The last column is the total of the six counts of the row.
        int razem = 0;
        for (int w = 6; w >= 1; --w) {
            wiersz.append(Liczba(p.Ilosci.Ilosc(w)));
            razem += p.Ilosci.Ilosc(w);
        }
        wiersz.append(Liczba(razem));
        t.Tabela.DodajWiersz(wiersz);
    }
    return t;
}

TTabelaZestawienia OcenyZestawienia(const TZestawienie &z)
{
    TTabelaZestawienia t = NowaTabela(QStringLiteral("Oceny"), QStringLiteral("DViewOceny"),
                                      {{QStringLiteral("Ocena"), QStringLiteral("Ocena")},
                                       {QStringLiteral("Liczba"), QStringLiteral("Liczba ocen")},
                                       {QStringLiteral("Udzial"), QStringLiteral("Udział (%)")}});
    // Each share is 100 × count / total with one decimal, so 3 of 8 grades give 37.5. With no
    // grades at all, the share cells stay empty.
    const TIlosc rozklad = z.RozkladOcen();
    int razem = 0;
    for (int w = 1; w <= 6; ++w)
        razem += rozklad.Ilosc(w);
    const QStringList oceny = NaglowkiOcen();
    for (int w = 6; w >= 1; --w)
        t.Tabela.DodajWiersz({Tekst(oceny.value(6 - w)), Liczba(rozklad.Ilosc(w)),
                              razem > 0 ? Procent(std::pair<qint64, qint64>{100 * rozklad.Ilosc(w), razem})
                                        : Tekst({})});
    return t;
}

TTabelaZestawienia ZachowanieZestawienia(const TZestawienie &z)
{
    TTabelaZestawienia t = NowaTabela(QStringLiteral("Zachowanie"), QStringLiteral("DViewZachowanie"),
                                      {{QStringLiteral("Ocena"), QStringLiteral("Ocena zachowania")},
                                       {QStringLiteral("Liczba"), QStringLiteral("Liczba uczniów")}});
    // Index 0 counts students without a behaviour grade and indexes 1–6 count the ranks. Each rank
    // lists every row of TabelaZachowania whose key digit equals it; a non-digit key gives
    // digitValue -1 and never matches. Ranks with zero students are still listed, while the "bez
    // oceny" row appears only when its count is positive.
    const std::array<int, 7> liczby = z.Zachowania();
    for (int ranga = 6; ranga >= 1; --ranga)
        for (const TWierszOceny &o : TabelaZachowania())
            if (o.Klucz.digitValue() == ranga)
                t.Tabela.DodajWiersz({Tekst(o.Ocena), Liczba(liczby[ranga])});
    if (liczby[0] > 0)
        t.Tabela.DodajWiersz({Tekst(QStringLiteral("bez oceny")), Liczba(liczby[0])});
    return t;
}

TTabelaZestawienia PorownanieZestawienia(const TZestawienie &z)
{
    // The earlier periods come first, keyed PoprzedniRok or PierwszySemestr, and the current
    // period is always the last column.
    const QString biezacy = QStringLiteral("semestr ") + NazwaSemestru(z.Semestr);
    QList<std::pair<QString, QString>> kolumny{{QStringLiteral("Przedmiot"), QStringLiteral("Przedmiot")}};
    for (const TOkresPorownania &p : z.Porownanie)
        kolumny.append({p.Rodzaj == TRodzajPorownania::PoprzedniRok ? QStringLiteral("PoprzedniRok")
                                                                    : QStringLiteral("PierwszySemestr"),
                        p.Nazwa});
    kolumny.append({QStringLiteral("Biezacy"), biezacy});
    TTabelaZestawienia t = NowaTabela(QStringLiteral("Porównanie"), QStringLiteral("DViewPorownanie"), kolumny);
    // Without comparison periods the table keeps only its header row.
    if (z.Porownanie.isEmpty())
        return t;
    // The subjects of this period, then those only earlier periods had.
    QStringList przedmioty;
    for (const TPrzedmiotZestawienia &p : z.Przedmioty)
        przedmioty.append(p.Nazwa);
    for (const TOkresPorownania &o : z.Porownanie)
        for (const TPrzedmiotZestawienia &p : o.Przedmioty)
            if (!przedmioty.contains(p.Nazwa))
                przedmioty.append(p.Nazwa);
    // A period without the subject gets an empty cell.
    auto srednia = [](const QList<TPrzedmiotZestawienia> &lista, const QString &nazwa) {
        for (const TPrzedmiotZestawienia &p : lista)
            if (p.Nazwa == nazwa)
                return SredniaUcznia(p.Srednia);
        return Tekst({});
    };
    for (const QString &nazwa : std::as_const(przedmioty)) {
        QList<TKomorka> wiersz{Tekst(nazwa)};
        for (const TOkresPorownania &o : z.Porownanie)
            wiersz.append(srednia(o.Przedmioty, nazwa));
        wiersz.append(srednia(z.Przedmioty, nazwa));
        t.Tabela.DodajWiersz(wiersz);
    }
    // The last row gives each period's class or school average in the same column order.
    QList<TKomorka> ostatni{Tekst(z.Szkola ? QStringLiteral("średnia ocen szkoły") : QStringLiteral("średnia ocen klasy"))};
    for (const TOkresPorownania &o : z.Porownanie) {
        TSumaSrednich s;
        for (const TSrednia &u : o.SrednieUczniow)
            s.Dodaj(u);
        ostatni.append(TKomorka::Srednia(s, CyfrPoPrzecinkuWSredniej));
    }
    ostatni.append(TKomorka::Srednia(z.SredniaKlasy(), CyfrPoPrzecinkuWSredniej));
    t.Tabela.DodajWiersz(ostatni);
    return t;
}

} // namespace

QList<TTabelaZestawienia> TabeleZestawienia(const TZestawienie &z)
{
    // The summary always comes first. A whole school then gets the class table; a single class
    // gets the student table and the five lists. Subjects, grades, behaviour and the comparison
    // always end the list.
    QList<TTabelaZestawienia> tabele{PodsumowanieZestawienia(z)};
    if (z.Szkola) {
        tabele.append(KlasyZestawienia(z));
    } else {
        tabele.append(UczniowieZestawienia(z));
        ListyUczniow(z, tabele);
    }
    tabele += {PrzedmiotyZestawienia(z), OcenyZestawienia(z), ZachowanieZestawienia(z), PorownanieZestawienia(z)};
    return tabele;
}
