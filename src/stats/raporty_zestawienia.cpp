/*
 * Prepares a report project for printing a classification summary. Otworz loads the project;
 * Przygotuj then picks the class or school report, sets its parameters and builds one in-memory
 * text table per summary table, each attached to the project as a named connection. The tables
 * live in a deque, so the addresses handed to the project stay valid while later tables are
 * appended. Zadanie and the chart methods read the report chosen by the last Przygotuj, so they
 * belong after it; before it, m_raport is still empty. The chart methods find charts by walking
 * the report's pages, regions and bands.
 */
#include "stats/raporty_zestawienia.h"

#include "stats/zestawienie.h"

#include <QDate>

namespace
{

// The columns a connection has whatever the table holds.
QStringList StaleKolumny(const QString &polaczenie)
{
    // Only "DViewPorownanie" has fixed columns; any other connection gets none, so its columns are
    // exactly the table's own.
    if (polaczenie == u"DViewPorownanie")
        return {QStringLiteral("Przedmiot"), QStringLiteral("PoprzedniRok"), QStringLiteral("PierwszySemestr"),
                QStringLiteral("Biezacy")};
    return {};
}

// The rows of a table under the connection's columns: the table's, and the
// fixed ones it lacks, empty.
void Wypelnij(TTabelaDanych &polaczenie, const TTabelaZestawienia &t)
{
    // Missing fixed columns are appended after the table's own, so the table's columns keep their
    // indices. For example, {Przedmiot, Biezacy} becomes {Przedmiot, Biezacy, PoprzedniRok,
    // PierwszySemestr}.
    QStringList nazwy = t.Kolumny;
    for (const QString &k : StaleKolumny(t.Polaczenie))
        if (!nazwy.contains(k))
            nazwy.append(k);
    QList<TKolumnaDanych> kolumny;
    for (const QString &k : std::as_const(nazwy))
        kolumny.append({k, TTypKolumny::Tekst, 80});
    polaczenie.UstawKolumny(kolumny);
    polaczenie.UsunWiersze();
    // Row 0 of the summary table is its heading, so data rows start at 1. The inner loop runs over
    // all names, including the appended ones, so it reads indices past the table's own columns.
    for (int w = 1; w < t.Tabela.LiczbaWierszy(); ++w) {
        QStringList wiersz;
        for (int k = 0; k < nazwy.size(); ++k)
            wiersz.append(t.Tabela.Tekst(w, k));
        polaczenie.DodajWiersz(wiersz);
    }
}

} // namespace

QString RaportZestawienia(bool szkola)
{
    return szkola ? QStringLiteral("ZestawienieSzkoly") : QStringLiteral("ZestawienieKlasy");
}

bool TRaportyZestawienia::Otworz(const QString &sciezka, QString *blad)
{
    return m_projekt.Otworz(sciezka, blad);
}

bool TRaportyZestawienia::Przygotuj(const TZestawienie &z, const QList<TTabelaZestawienia> &tabele, QString *blad)
{
    // The Szkola flag chooses the report, and the name is kept for Zadanie and the chart methods.
    m_raport = RaportZestawienia(z.Szkola);
    if (!m_projekt.WybierzRaport(m_raport)) {
        if (blad)
            *blad = QStringLiteral("W projekcie raportów zestawienia nie ma raportu „%1”.").arg(m_raport);
        return false;
    }
    // Clearing first drops the parameters of an earlier summary. The period names, for instance,
    // are set only when a "DViewPorownanie" table is present.
    m_projekt.WyczyscParametry();
    m_projekt.UstawParametr(QStringLiteral("Opis zestawienia"), OpisZestawienia(z));
    m_projekt.UstawParametr(QStringLiteral("Nazwa grupy"), z.NazwaGrupy);
    m_projekt.UstawParametr(QStringLiteral("Data wydruku"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_projekt.UstawParametr(QStringLiteral("Nagłówek promocji"),
                            z.OstatniaKlasa ? QStringLiteral("Ukończenie szkoły") : QStringLiteral("Promocja"));
    m_projekt.UstawParametr(QStringLiteral("Tytuł niepromowanych"), z.OstatniaKlasa
                                                                         ? QStringLiteral("Nie ukończyli szkoły")
                                                                         : QStringLiteral("Niepromowani"));
    // The tables of the previous call are dropped. Each new table is appended and its address
    // given to the project under the table's connection name.
    m_polaczenia.clear();
    for (const TTabelaZestawienia &t : tabele) {
        Wypelnij(m_polaczenia.emplace_back(), t);
        m_projekt.UstawPolaczenie(t.Polaczenie, &m_polaczenia.back());
        if (t.Polaczenie == u"DViewPorownanie") {
            // The names of the periods, from the headings of the columns there are.
            const QStringList okresy = StaleKolumny(t.Polaczenie);
            const QStringList parametry{QStringLiteral("Poprzedni rok"), QStringLiteral("Pierwszy semestr"),
                                        QStringLiteral("Bieżący okres")};
            // i starts at 1 to skip "Przedmiot", so parameter i-1 pairs with fixed column i
            // ("Poprzedni rok" with "PoprzedniRok"). The value is that column's heading text in
            // row 0; indexOf gives -1 for a column the table lacks.
            for (int i = 1; i < okresy.size(); ++i)
                m_projekt.UstawParametr(parametry[i - 1], t.Tabela.Tekst(0, int(t.Kolumny.indexOf(okresy[i]))));
        }
    }
    return true;
}

TZadanieRaportow TRaportyZestawienia::Zadanie()
{
    return ZadanieRaportu(m_projekt, m_raport);
}

// Gathers the page's own chart components, then those of every band of every region, page by page.
// The pointers point into the project's report. The list is empty when the report is not found.
QList<const TKomponent *> TRaportyZestawienia::KomponentyWykresow()
{
    QList<const TKomponent *> wynik;
    const TRaport *raport = m_projekt.Raport(m_raport);
    if (!raport)
        return wynik;
    auto zbierz = [&](const std::deque<TKomponent> &komponenty) {
        for (const TKomponent &k : komponenty)
            if (k.Rodzaj == TRodzajKomponentu::Wykres)
                wynik.append(&k);
    };
    for (const TStronaRaportu &s : raport->Strony) {
        zbierz(s.Komponenty);
        for (const TRegion &r : s.Regiony)
            for (const TPasmo &p : r.Pasma)
                zbierz(p.Komponenty);
    }
    return wynik;
}

// Wykresy and CzcionkiWykresow walk the same component list, so entry i of one belongs to entry i
// of the other; the statistics window indexes both with one chart number.
QList<TOpisWykresu> TRaportyZestawienia::Wykresy()
{
    QList<TOpisWykresu> wynik;
    for (const TKomponent *k : KomponentyWykresow())
        wynik.append(m_projekt.OpisWykresu(*k));
    return wynik;
}

QList<TCzcionkaStrumienia> TRaportyZestawienia::CzcionkiWykresow()
{
    QList<TCzcionkaStrumienia> wynik;
    for (const TKomponent *k : KomponentyWykresow())
        wynik.append(m_projekt.CzcionkaKomponentu(*k));
    return wynik;
}
