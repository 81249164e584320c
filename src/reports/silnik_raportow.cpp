/*
 * Runs the reports of a project into a page stream. TGenerator hands each report to a TWykonanie,
 * which walks the report's pages, regions and bands, reads the rows of each data band, starts a
 * new page when a band does not fit, and appends drawing elements to the stream's last page. Texts
 * that need the report's page count are added empty and filled once all pages exist. A run is left
 * by throwing TPrzerwanie (the progress callback said stop) or TBladWykonania (a Polish message),
 * which TGenerator turns into its stopped flag or its error. GenerujStrumien clears a stream, runs
 * a task on it and judges the outcome; RaportyDoPdf then writes that stream to a PDF file.
 */
#include "reports/silnik_raportow.h"

#include "reports/polaczenie_danych.h"
#include "view/multilinia.h"

#include <QHash>
#include <map>
#include <memory>

namespace
{

// Thrown inside a run to leave it: stopped by the user, or failed.
struct TPrzerwanie {
};
// Its message becomes the generator's error as it stands.
struct TBladWykonania {
    QString komunikat;
};

// The row a data band prints: the values and the index of each column.
struct TWiersz {
    const QStringList *Wartosci = nullptr;
    // Both pointers refer to data of one loop pass in WykonajDane, so a TWiersz is valid only
    // while that row is being drawn.
    const QHash<QString, int> *Kolumny = nullptr; // lower-case name -> index

    QString Wartosc(const QString &pole) const
    {
        // Case-insensitive, because the keys were lower-cased. A missing column or a row shorter
        // than the columns gives an empty string: with columns {imie:0, nazwisko:1} and a
        // one-value row, Wartosc("Nazwisko") finds 1, which is not below size 1, so the result is
        // empty.
        const int i = Kolumny->value(pole.toLower(), -1);
        return i >= 0 && i < Wartosci->size() ? Wartosci->at(i) : QString();
    }
};

// A text whose value is known only when the report has ended (page count).
struct TOdlozony {
    // Counts from the start of the whole stream, not from this report's first page.
    int Strona = 0;  // index in the stream
    int Element = 0; // index on the page
    const TKomponent *Komponent = nullptr;
    // For the "strona" variable it holds the page number at drawing time; any other variable
    // stores it empty.
    QString Wartosc; // known at once unless it is the page count
};

// One run of one report.
class TWykonanie
{
public:
    // m_pierwsza keeps how many pages the stream held before this run, so this report's pages are
    // numbered from 1 even after earlier reports.
    TWykonanie(TProjektRaportow &projekt, const TRaport &raport, TStrumienStron &cel,
               const TPostepWydruku &postep, int numerPierwszej)
        : m_projekt(projekt), m_raport(raport), m_cel(cel), m_postep(postep),
          m_numerPierwszej(numerPierwszej), m_pierwsza(cel.LiczbaStron())
    {
    }

    // An exception from any page skips UzupelnijOdlozone, so deferred texts stay empty in a run
    // that failed or was stopped.
    void Wykonaj()
    {
        for (const TStronaRaportu &s : m_raport.Strony)
            WykonajStrone(s);
        UzupelnijOdlozone();
    }

private:
    // --- Pages ----------------------------------------------------------------

    void NowaStrona(const TStronaRaportu &s)
    {
        // The callback gets the output number of the page about to begin. With numerPierwszej 4
        // and m_pierwsza 3, a stream of 3 pages gives 4, and one more page gives 5. False throws
        // before the page is added.
        if (m_postep && !m_postep(m_numerPierwszej + m_cel.LiczbaStron() - m_pierwsza))
            throw TPrzerwanie{};
        TStronaStrumienia strona;
        strona.Rozmiar = s.Rozmiar;
        m_cel.Strony.append(strona);
        // The page's own components go in first, so they come before any band element on the page.
        for (const TKomponent &k : s.Komponenty)
            Rysuj(k, k.Prostokat, nullptr);
    }

    // The count of this report's pages so far, which is also the 1-based number of the current
    // page.
    int NumerStrony() const { return m_cel.LiczbaStron() - m_pierwsza; }
    // Valid only after NowaStrona has added a page.
    TStronaStrumienia &Biezaca() { return m_cel.Strony.last(); }

    void WykonajStrone(const TStronaRaportu &s)
    {
        NowaStrona(s);
        // Regions run in turn on the stream's latest page: if one region broke onto new pages, the
        // next one starts on the last of them at its own rectangle's top.
        for (const TRegion &r : s.Regiony)
            WykonajRegion(s, r);
    }

    // --- Regions -----------------------------------------------------------

    struct TStanRegionu {
        double y = 0;
        // Region bottom minus the heights of all page footers.
        double granica = 0;      // where the page footers begin
        double poNaglowkach = 0; // y right below the page headings
    };

    // Page headings are stacked from the region's top, and footer heights are only summed.
    // Example: region 100..2800 with footers 50 and 30 gives granica 2720.
    void PoczatekRegionu(const TRegion &r, TStanRegionu &st)
    {
        st.y = r.Prostokat.top();
        double stopki = 0;
        for (const TPasmo &p : r.Pasma) {
            if (p.Rodzaj == TRodzajPasma::NaglowekStrony) {
                RysujPasmo(p, r, st.y, nullptr, TWzrost());
                st.y += p.Wysokosc;
            } else if (p.Rodzaj == TRodzajPasma::StopkaStrony) {
                stopki += p.Wysokosc;
            }
        }
        st.granica = r.Prostokat.bottom() - stopki;
        st.poNaglowkach = st.y;
    }

    void KoniecRegionu(const TRegion &r, const TStanRegionu &st)
    {
        // Footers start at granica in band order, so together they fill exactly the height
        // reserved for them.
        double y = st.granica;
        for (const TPasmo &p : r.Pasma)
            if (p.Rodzaj == TRodzajPasma::StopkaStrony) {
                RysujPasmo(p, r, y, nullptr, TWzrost());
                y += p.Wysokosc;
            }
    }

    // Makes room for `wysokosc` below what is on the page: a new page when it
    // does not fit and the page holds more than its headings. True when a
    // new page was begun.
    bool ZrobMiejsce(const TStronaRaportu &s, const TRegion &r, TStanRegionu &st, double wysokosc)
    {
        // No break when the height fits (with a 1e-6 tolerance) or when the page holds only its
        // headings. A band taller than all free space then runs over the footers instead of
        // starting empty pages forever. Example: granica 2720, y 2700 below the headings, height
        // 50: 2750 > 2720, so a new page.
        if (st.y + wysokosc <= st.granica + 1e-6 || st.y <= st.poNaglowkach + 1e-6)
            return false;
        // Footers close the old page, NowaStrona adds the next one with its page components, then
        // headings are redrawn and y is reset.
        KoniecRegionu(r, st);
        NowaStrona(s);
        PoczatekRegionu(r, st);
        return true;
    }

    void WykonajRegion(const TStronaRaportu &s, const TRegion &r)
    {
        TStanRegionu st;
        PoczatekRegionu(r, st);
        const TPasmo *naglowek = nullptr;
        for (const TPasmo &p : r.Pasma) {
            switch (p.Rodzaj) {
            case TRodzajPasma::NaglowekStrony:
            case TRodzajPasma::StopkaStrony:
                break;
            case TRodzajPasma::NaglowekKolumn:
                // A column heading belongs only to the next data band and is forgotten after it.
                naglowek = &p;
                break;
            case TRodzajPasma::Tytul:
            case TRodzajPasma::Podsumowanie:
                // Titles and summaries may break the page but never get a column heading.
                ZrobMiejsce(s, r, st, p.Wysokosc);
                RysujPasmo(p, r, st.y, nullptr, TWzrost());
                st.y += p.Wysokosc;
                break;
            case TRodzajPasma::Dane:
                WykonajDane(s, r, st, p, naglowek);
                naglowek = nullptr;
                break;
            }
        }
        KoniecRegionu(r, st);
    }

    void WykonajDane(const TStronaRaportu &s, const TRegion &r, TStanRegionu &st, const TPasmo &pasmo,
                     const TPasmo *naglowek)
    {
        TPolaczenieDanych *polaczenie = m_projekt.Polaczenie(pasmo.Polaczenie);
        if (!polaczenie)
            throw TBladWykonania{
                QStringLiteral("Raport „%1” potrzebuje połączenia danych „%2”, którego program "
                               "nie udostępnił.")
                    .arg(m_raport.PelnaNazwa, pasmo.Polaczenie)};
        // Lower-cased names, to match TWiersz's lookups.
        QHash<QString, int> kolumny;
        const QList<TKolumnaDanych> opis = polaczenie->Kolumny();
        for (int i = 0; i < opis.size(); ++i)
            kolumny.insert(opis[i].Nazwa.toLower(), i);
        // Every field a band component uses is checked before any row is read, so a wrong name
        // fails the run instead of printing blanks.
        for (const TKomponent &k : pasmo.Komponenty)
            if (!k.Pole.isEmpty() && !kolumny.contains(k.Pole.toLower()))
                throw TBladWykonania{
                    QStringLiteral("Połączenie danych „%1” nie ma kolumny „%2” (raport „%3”).")
                        .arg(pasmo.Polaczenie, k.Pole, m_raport.PelnaNazwa)};

        // Added only for the first row, so the heading never stays alone at a page's bottom.
        const double wysNaglowka = naglowek ? naglowek->Wysokosc : 0;
        bool pierwszy = true;
        polaczenie->Otworz();
        // Rows refused by WierszPrzyjety are skipped and do not count as first; with no accepted
        // row, the heading is never drawn.
        for (polaczenie->Pierwszy(); !polaczenie->KoniecDanych(); polaczenie->Nastepny()) {
            if (!polaczenie->WierszPrzyjety())
                continue;
            const QStringList wartosci = polaczenie->Wiersz();
            const TWiersz wiersz{&wartosci, &kolumny};
            const TWzrost wzrost = WzrostPasma(pasmo, &wiersz);
            // The band's height for this row, including stretching memos.
            const double h = pasmo.Wysokosc + wzrost.o;
            // The column heading goes above the first row and atop every new page.
            const bool nowaStrona = ZrobMiejsce(s, r, st, h + (pierwszy ? wysNaglowka : 0));
            // Drawn above the first row and again after each break inside this band.
            if ((pierwszy || nowaStrona) && naglowek) {
                RysujPasmo(*naglowek, r, st.y, nullptr, TWzrost());
                st.y += naglowek->Wysokosc;
            }
            RysujPasmo(pasmo, r, st.y, &wiersz, wzrost);
            st.y += h;
            pierwszy = false;
        }
    }

    // --- Bands and components -------------------------------------------

    // How much a band grows for a row: memos that grow make room for all
    // their lines. `prog` is the bottom of the highest growing memo's box.
    struct TWzrost {
        // How far the band grows: the largest overflow of any stretching memo.
        double o = 0;
        // The smallest bottom among growing memos, set by the first one found.
        double prog = 0;
    };

    TWzrost WzrostPasma(const TPasmo &p, const TWiersz *wiersz)
    {
        TWzrost w;
        for (const TKomponent &k : p.Komponenty)
            if (k.Rodzaj == TRodzajKomponentu::Memo && k.Rozciagaj) {
                const TMiaryCzcionki miary(m_projekt.CzcionkaKomponentu(k));
                // Lines times line spacing minus the box height. Example: box 100 high, 4 lines at
                // 40: 160 - 100 = 60.
                const double dodatek =
                    LinieMemo(k, Wartosc(k, wiersz)).size() * miary.OdstepLinii() - k.Prostokat.height();
                if (dodatek > 0) {
                    w.prog = w.o > 0 ? std::min(w.prog, k.Prostokat.bottom()) : k.Prostokat.bottom();
                    w.o = std::max(w.o, dodatek);
                }
            }
        return w;
    }

    // A component's place in a band that grew: what lies below the growing
    // memos moves down with the growth; what reaches from above them to the
    // band's bottom (column lines, frames) stretches.
    static QRectF MiejsceWPasmie(const TKomponent &k, const TPasmo &p, const TWzrost &w)
    {
        QRectF r = k.Prostokat;
        // Without growth nothing moves. A stretching memo keeps its box, because its lines are
        // drawn past the box bottom.
        if (w.o <= 0 || (k.Rodzaj == TRodzajKomponentu::Memo && k.Rozciagaj))
            return r;
        const QRectF n = r.normalized();
        // Wholly below prog: shifted down. With prog 100 and growth 60, a component at top 120
        // moves to 180.
        if (n.top() >= w.prog - 1e-6)
            return r.translated(0, w.o);
        // Starts above prog and reaches the band's bottom: stretched by the growth at its lower
        // edge. This may be top or bottom, since the box may be stored with top below bottom.
        // Anything else stays where it is.
        if (n.bottom() >= p.Wysokosc - 1e-6) {
            if (r.bottom() >= r.top())
                r.setBottom(r.bottom() + w.o);
            else
                r.setTop(r.top() + w.o);
        }
        return r;
    }

    void RysujPasmo(const TPasmo &p, const TRegion &r, double y, const TWiersz *wiersz, const TWzrost &w)
    {
        // Components are in band coordinates, offset by the region's left edge and the current y.
        const QPointF poczatek(r.Prostokat.left(), y);
        for (const TKomponent &k : p.Komponenty)
            Rysuj(k, MiejsceWPasmie(k, p, w).translated(poczatek), wiersz);
    }

    QString Wartosc(const TKomponent &k, const TWiersz *wiersz) const
    {
        // A field comes first and is empty without a row (bands drawn with none), then a
        // parameter, then the fixed text.
        if (!k.Pole.isEmpty())
            return wiersz ? wiersz->Wartosc(k.Pole) : QString();
        if (!k.Parametr.isEmpty())
            return m_projekt.Parametr(k.Parametr);
        return k.Tekst;
    }

    // The lines of a memo's text; a band's growth and its drawing ask for
    // the same row's lines one after the other, so the last answer is kept.
    QStringList LinieMemo(const TKomponent &k, const QString &tekst)
    {
        if (tekst.isEmpty())
            return {};
        // Keyed by the component's address and the text, so WzrostPasma and then Rysuj for the
        // same row share one layout.
        if (m_ostatnieMemo.komponent != &k || m_ostatnieMemo.tekst != tekst)
            m_ostatnieMemo = {&k, tekst, UlozMemo(k, tekst)};
        return m_ostatnieMemo.linie;
    }

    QStringList UlozMemo(const TKomponent &k, const QString &tekst) const
    {
        const QFont f = [&] {
            const TCzcionkaRaportu c = m_projekt.CzcionkaKomponentu(k);
            QFont q(c.Kroj);
            q.setPointSizeF(c.Rozmiar);
            q.setBold(c.Pogrubiona);
            q.setItalic(c.Pochylona);
            return q;
        }();
        // Broken with a QFont at the report font's point size, not the stream's reference-size
        // font, into lines of the box width rounded to a whole unit.
        return TekstWLinii(f, tekst, qRound(k.Prostokat.width()), nullptr);
    }

    void DodajElement(TElementStrony e) { Biezaca().Elementy.append(std::move(e)); }

    TElementStrony Napis(const TKomponent &k, const QRectF &prostokat, const QString &tekst)
    {
        const TCzcionkaRaportu czcionka = m_projekt.CzcionkaKomponentu(k);
        TElementStrony e;
        e.rodzaj = TElementStrony::Tekst;
        e.prostokat = prostokat;
        e.czcionka = m_cel.Czcionka(czcionka);
        e.wyrownanie = k.Wyrownanie;
        e.obrot = k.Obrot;
        e.obcinaj = k.Obcinaj;
        e.kolor = k.Kolor;
        // Cut against the size of the page it is added to.
        e.tekst = Widoczny(k, Miary(e.czcionka), tekst, Biezaca().Rozmiar);
        return e;
    }

    // The measures of a font of the stream, made once per run.
    const TMiaryCzcionki &Miary(int czcionka)
    {
        auto it = m_miary.find(czcionka);
        // std::map never moves its nodes on insert, so references given out earlier stay valid for
        // the whole run.
        if (it == m_miary.end())
            it = m_miary.emplace(czcionka, TMiaryCzcionki(m_cel.Czcionki[czcionka])).first;
        return it->second;
    }

    // What a text shows: cut to its box when it clips, else to what the page
    // could show (a text may reach beyond its box, never beyond the page).
    // A value of any length so costs what the page holds.
    static QString Widoczny(const TKomponent &k, const TMiaryCzcionki &miary, const QString &tekst,
                            const QSize &strona)
    {
        if (k.Obcinaj)
            return miary.Obetnij(tekst, DlugoscNapisu(k));
        // An unclipped box of width 500 on a 2100 x 2970 page is kept to what 2970 could show.
        return miary.Widoczny(tekst, std::max({DlugoscNapisu(k), double(strona.width()), double(strona.height())}));
    }

    static double DlugoscNapisu(const TKomponent &k)
    {
        // At 90 degrees the text runs along the box's height.
        return k.Obrot == 90 ? k.Prostokat.height() : k.Prostokat.width();
    }

    static QString Wypelnij(const QString &wzor, const QString &wartosc, int liczbaStron)
    {
        // An empty value gives no text at all, whatever else the pattern holds.
        if (wartosc.isEmpty())
            return {};
        QString t = wzor;
        // %2 goes first, so a "%2" inside the value is left as it is. Example: "Strona %1 z %2"
        // with value 3 and 5 pages gives "Strona 3 z 5".
        t.replace(QStringLiteral("%2"), QString::number(liczbaStron));
        t.replace(QStringLiteral("%1"), wartosc);
        return t;
    }

    // Draws a component into the box `r` on the page.
    void Rysuj(const TKomponent &k, const QRectF &r, const TWiersz *wiersz)
    {
        switch (k.Rodzaj) {
        case TRodzajKomponentu::Tekst:
            if (!k.Tekst.isEmpty())
                DodajElement(Napis(k, r, k.Tekst));
            break;
        case TRodzajKomponentu::TekstDanych:
            // Deferred when a variable is set or the pattern needs the page count.
            if (!k.Zmienna.isEmpty() || k.Tekst.contains(QStringLiteral("%2"))) {
                // Filled in when the report's page count is known.
                QString wartosc = Wartosc(k, wiersz);
                // The page number must be taken now, while this page is current. Other variables
                // are filled at the end: liczba_stron with the count, any other name with nothing.
                if (k.Zmienna == u"strona")
                    wartosc = QString::number(NumerStrony());
                else if (!k.Zmienna.isEmpty())
                    wartosc.clear();
                // Recorded before the placeholder is appended, so the index is that placeholder's
                // own.
                m_odlozone.push_back(
                    {m_cel.LiczbaStron() - 1, int(Biezaca().Elementy.size()), &k, wartosc});
                DodajElement(Napis(k, r, QString()));
            } else if (const QString t = Wypelnij(k.Tekst, Wartosc(k, wiersz), 0); !t.isEmpty()) {
                DodajElement(Napis(k, r, t));
            }
            break;
        case TRodzajKomponentu::Memo: {
            // Each line becomes its own text element, one line spacing below the last.
            const QStringList linie = LinieMemo(k, Wartosc(k, wiersz));
            const TMiaryCzcionki miary(m_projekt.CzcionkaKomponentu(k));
            const double skok = miary.OdstepLinii();
            for (int i = 0; i < linie.size(); ++i) {
                const QRectF linia(r.left(), r.top() + i * skok, r.width(), skok);
                // A fixed memo stops at the first line whose glyph height would pass the box. With
                // box 100, spacing 40 and height 35, lines at 0 and 40 fit (75) but the one at 80
                // would end at 115, so two lines are drawn.
                if (!k.Rozciagaj && linia.top() + miary.Wysokosc() > r.bottom() + 1e-6)
                    break;
                DodajElement(Napis(k, linia, linie[i]));
            }
            break;
        }
        case TRodzajKomponentu::Linia:
        case TRodzajKomponentu::Prostokat: {
            TElementStrony e;
            e.rodzaj =
                k.Rodzaj == TRodzajKomponentu::Linia ? TElementStrony::Linia : TElementStrony::Prostokat;
            e.prostokat = r;
            e.grubosc = k.Grubosc;
            e.kolor = k.Kolor;
            e.wypelnienie = k.Wypelnienie;
            DodajElement(e);
            break;
        }
        case TRodzajKomponentu::Wykres: {
            TPolaczenieDanych *polaczenie = m_projekt.Polaczenie(k.Wykres.Polaczenie);
            if (!polaczenie)
                throw TBladWykonania{
                    QStringLiteral("Raport „%1” potrzebuje połączenia danych „%2”, którego program "
                                   "nie udostępnił.")
                        .arg(m_raport.PelnaNazwa, k.Wykres.Polaczenie)};
            const TOpisWykresu opis = m_projekt.OpisWykresu(k);
            TDaneWykresu dane;
            QString blad;
            // Chart data is read from its connection while the chart is drawn; a failed read fails
            // the run, with the report's name added to the error.
            if (!CzytajDaneWykresu(opis, *polaczenie, dane, &blad))
                throw TBladWykonania{blad + QStringLiteral(" (raport „%1”)").arg(m_raport.PelnaNazwa)};
            Biezaca().Elementy.append(ElementyWykresu(opis, dane, r, m_projekt.CzcionkaKomponentu(k), m_cel));
            break;
        }
        case TRodzajKomponentu::Obraz:
            // An empty picture adds nothing; the picture is kept by the stream and the element
            // refers to it.
            if (!k.Rysunek.isNull()) {
                TElementStrony e;
                e.rodzaj = TElementStrony::Obraz;
                e.prostokat = r;
                e.obraz = m_cel.Obraz(k.Rysunek);
                DodajElement(e);
            }
            break;
        }
    }

    void UzupelnijOdlozone()
    {
        // Only this report's pages count, not the pages other reports put in the stream.
        const int liczba = NumerStrony();
        for (const TOdlozony &o : m_odlozone) {
            const TKomponent &k = *o.Komponent;
            const QString wartosc = k.Zmienna == u"liczba_stron" ? QString::number(liczba) : o.Wartosc;
            TElementStrony &e = m_cel.Strony[o.Strona].Elementy[o.Element];
            // Recut with Widoczny now that the text is final, against its own page's size.
            e.tekst = Widoczny(k, Miary(e.czcionka), Wypelnij(k.Tekst, wartosc, liczba),
                               m_cel.Strony[o.Strona].Rozmiar);
        }
    }

    TProjektRaportow &m_projekt;
    const TRaport &m_raport;
    TStrumienStron &m_cel;
    const TPostepWydruku &m_postep;
    int m_numerPierwszej;
    int m_pierwsza;
    std::vector<TOdlozony> m_odlozone;
    std::map<int, TMiaryCzcionki> m_miary;
    struct {
        const TKomponent *komponent = nullptr;
        QString tekst;
        QStringList linie;
    } m_ostatnieMemo;
};

} // namespace

QString TytulWydruku()
{
    return QStringLiteral("Wydruk programu Vardel Tessora");
}

TGenerator::TGenerator(TStrumienStron &cel, TPostepWydruku postep)
    : m_cel(cel), m_postep(std::move(postep)), m_pierwsza(cel.LiczbaStron())
{
}

bool TGenerator::Wykonaj(TProjektRaportow &projekt, const QString &nazwaRaportu)
{
    // An empty name means the project's selected report.
    const TRaport *raport = nazwaRaportu.isEmpty() ? projekt.WybranyRaport() : projekt.Raport(nazwaRaportu);
    if (!raport) {
        m_blad = nazwaRaportu.isEmpty()
                     ? QStringLiteral("Nie wybrano raportu do wydruku.")
                     : QStringLiteral("Projekt raportów nie zawiera raportu „%1”.").arg(nazwaRaportu);
        return false;
    }
    return Wykonaj(projekt, *raport);
}

bool TGenerator::Wykonaj(TProjektRaportow &projekt, const TRaport &raport)
{
    // Once stopped, later reports of the same task return false at once.
    if (m_przerwany)
        return false;
    try {
        // The output number of this report's first page is passed as LiczbaStron() + 1.
        TWykonanie(projekt, raport, m_cel, m_postep, LiczbaStron() + 1).Wykonaj();
        return true;
    } catch (const TPrzerwanie &) {
        // Stopping is not an error, so the message is cleared. Pages added before the stop stay in
        // the stream.
        m_przerwany = true;
        m_blad.clear();
    } catch (const TBladWykonania &b) {
        m_blad = b.komunikat;
    }
    return false;
}

TZadanieRaportow ZadanieRaportu(TProjektRaportow &projekt, const QString &nazwaRaportu)
{
    // The project is captured by reference and must outlive the task; the name is copied.
    return [&projekt, nazwaRaportu](TGenerator &g) { return g.Wykonaj(projekt, nazwaRaportu); };
}

TWynikZadania GenerujStrumien(const TZadanieRaportow &zadanie, TStrumienStron &cel,
                              const TPostepWydruku &postep, const QString &tytul)
{
    // The stream is cleared before the task runs. After a stop or failure it may still hold the
    // pages made so far.
    cel.Wyczysc();
    cel.Tytul = tytul;
    TGenerator generator(cel, postep);
    TWynikZadania wynik;
    const bool ok = zadanie(generator);
    // Checked first, so a stopped run reports no error even though the task returned false.
    wynik.Przerwane = generator.Przerwany();
    if (wynik.Przerwane)
        return wynik;
    if (!ok) {
        wynik.Blad = generator.Blad().isEmpty() ? QStringLiteral("Nie udało się przygotować wydruku.")
                                                : generator.Blad();
        return wynik;
    }
    // A task that succeeded but made no page is still an error.
    if (cel.Pusty()) {
        wynik.Blad = QStringLiteral("Nie ma nic do wydrukowania.");
        return wynik;
    }
    wynik.Ok = true;
    return wynik;
}

bool RaportyDoPdf(const QString &sciezka, const TZadanieRaportow &zadanie, QString *blad)
{
    TStrumienStron strumien;
    const TWynikZadania wynik = GenerujStrumien(zadanie, strumien);
    if (!wynik.Ok) {
        if (blad)
            *blad = wynik.Blad;
        return false;
    }
    // All pages, no progress callback; ZapiszStrumienPdf fills the same error text on failure.
    return ZapiszStrumienPdf(sciezka, strumien, {}, {}, blad);
}
