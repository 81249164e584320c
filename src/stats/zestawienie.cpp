/*
 * Builds the classification summary of one class in one period and merges class summaries into one
 * for the school. CzytajOkres computes a TSrednie for the class's students under the period's form
 * analysis, then walks the student average list together with its parallel count list, reading
 * each student's period document for behaviour, failing and unclassified subjects, promotion and
 * absences. ZestawienieKlasy reads the chosen period, then, as comparisons kept only when some
 * student has grades, the previous class's end of year and, in the second semester, the first
 * semester. ZestawienieSzkoly concatenates the classes' students, sums subjects of one name and
 * merges comparisons by kind. The TZestawienie figures are counts and sums over the student list;
 * attendance comes back as a numerator and a denominator for the caller to divide.
 */
#include "stats/zestawienie.h"

#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"

#include <QHash>
#include <algorithm>

using xercesc::DOMElement;

namespace
{

const QString PoleNieOtrzymal = QStringLiteral("nie_otrzymal");

QString Rodzaj(TSemestr semestr)
{
    return semestr == SemestrPierwszy ? RodzajPolrocze : RodzajKoniecRoku;
}

// A whole number of hours as typed; none for an empty or another text.
std::optional<int> Godziny(const QString &tekst)
{
    bool ok = false;
    // Surrounding spaces are dropped; negatives and values above MaksLiczbaGrupy are refused like
    // text: " 12 " gives 12, while "-3" and "abc" give none.
    const int v = tekst.trimmed().toInt(&ok);
    if (!ok || v < 0 || v > MaksLiczbaGrupy)
        return std::nullopt;
    return v;
}

// "nieklasyfikowany", "nieklasyfikowana": the grades of the key "k".
bool Nieklasyfikowany(const QString &ocena)
{
    // The first row of TabelaOcen with the same text decides; a text missing from the table counts
    // as classified.
    for (const TWierszOceny &w : TabelaOcen())
        if (w.Ocena == ocena)
            return w.Klucz == u'k';
    return false;
}

TPromocja Promocja(const DOMElement *dokument, TSemestr semestr)
{
    // Promotion is only decided at the end of the year.
    if (semestr == SemestrPierwszy)
        return TPromocja::NieDotyczy;
    // An empty field means promoted, exactly "nie" means not promoted, and any other text leaves
    // the promotion undetermined.
    const QString nie = PobierzWartosc(dokument, PoleNieOtrzymal).trimmed();
    if (nie.isEmpty())
        return TPromocja::Promowany;
    return nie == u"nie" ? TPromocja::Niepromowany : TPromocja::Nieustalona;
}

// The analysis of the period's form in the set; none leaves the loaded one.
std::optional<TAnalizaPrzedmiotow> AnalizaOkresu(int zestaw, TSemestr semestr, int klasa)
{
    // A negative set gives no analysis, so the period is read under the one already loaded.
    if (zestaw < 0)
        return std::nullopt;
    // The half-year uses form 1 of the set, the end of the year the certificate's form
    // IndeksSwiadectwa.
    return AnalizaWzoru(zestaw, semestr == SemestrPierwszy ? 1 : IndeksSwiadectwa, klasa);
}

// The statistics of one class in one period, under the period's analysis.
struct TOkres {
    QList<TUczenZestawienia> Uczniowie;
    QList<TPrzedmiotZestawienia> Przedmioty;
};

TOkres CzytajOkres(const DOMElement *grupa, int klasa, TSemestr semestr, int zestaw)
{
    // Created before the averages are computed and kept until the function returns, so all reading
    // below happens while it exists.
    const TZamianaAnalizy analiza(AnalizaOkresu(zestaw, semestr, klasa));
    const QString nazwaKlasy = NazwaKlasy(klasa);
    const QString rodzaj = Rodzaj(semestr);
    // Both semesters are computed by one Oblicz; the references below pick the lists of the
    // requested one.
    TSrednie srednie(nazwaKlasy, true, Uczniowie(grupa), TekstPodelementu(grupa, QStringLiteral("nazwa")));
    srednie.Oblicz();
    const bool polrocze = semestr == SemestrPierwszy;
    // The average and count lists hold the same students in the same order.
    const TListaSrednich &srednieUczniow = polrocze ? srednie.SrednieUczniowPolrocze : srednie.SrednieUczniowRok;
    const TListaIlosci &ilosciUczniow = polrocze ? srednie.IlosciUczniowPolrocze : srednie.IlosciUczniowRok;
    const TListaSrednich &sredniePrzedmiotow =
        polrocze ? srednie.SredniePrzedmiotowPolrocze : srednie.SredniePrzedmiotowRok;
    const TListaIlosci &ilosciPrzedmiotow =
        polrocze ? srednie.IlosciPrzedmiotowPolrocze : srednie.IlosciPrzedmiotowRok;
    const std::optional<int> godziny = GodzinyZajec(grupa, klasa, semestr);

    TOkres okres;
    // The same index i reads the average and the count list, which relies on their shared order.
    for (size_t i = 0; i < srednieUczniow.size(); ++i) {
        const TSrednia &s = srednieUczniow[i].Wynik;
        const DOMElement *dokument = ZnajdzWypdok(s.Uczen, rodzaj, nazwaKlasy);
        TUczenZestawienia u;
        u.Klucz = srednieUczniow[i].Klucz;
        u.Srednia = s;
        u.Ilosci = ilosciUczniow[i].Wynik;
        u.Zachowanie = PobierzWartosc(dokument, QStringLiteral("zachowanie")).trimmed();
        u.Wyroznienie = s.Wyroznienie != 0;
        u.SpelniaWarunki = SpelniaWarunkiWyroznienia(s, u.Zachowanie);
        // Behaviour is skipped; an unclassified grade and a grade of value 1 record the subject's
        // name, any other grade is ignored.
        for (const TPozycjaPrzedmiotu &o : ListaOcen(dokument).Pozycje) {
            if (o.Flagi & KatZachowanie)
                continue;
            if (Nieklasyfikowany(o.Wartosc))
                u.Nieklasyfikowany.append(o.Nazwa);
            else if (WartoscOceny(o.Wartosc) == 1)
                u.Niedostateczne.append(o.Nazwa);
        }
        u.Promocja = Promocja(dokument, semestr);
        u.Opuszczone = Godziny(PobierzWartosc(dokument, PoleOpuszczoneOgolem));
        u.Nieusprawiedliwione = Godziny(PobierzWartosc(dokument, PoleNieusprawiedliwionych));
        u.GodzinyZajec = godziny;
        okres.Uczniowie.append(u);
    }
    // Subject averages and counts are paired by index, as the student lists are.
    for (size_t i = 0; i < sredniePrzedmiotow.size(); ++i)
        okres.Przedmioty.append(
            {sredniePrzedmiotow[i].Klucz, sredniePrzedmiotow[i].Wynik, ilosciPrzedmiotow[i].Wynik});
    return okres;
}

bool MaOceny(const TOkres &okres)
{
    // Used to drop a comparison period in which no student has a counted grade.
    return std::any_of(okres.Uczniowie.begin(), okres.Uczniowie.end(),
                       [](const TUczenZestawienia &u) { return u.Srednia.Liczba > 0; });
}

TOkresPorownania Porownanie(TRodzajPorownania rodzaj, const QString &nazwa, const TOkres &okres)
{
    // The period's subjects are copied whole; only the student averages are collected, in list
    // order.
    TOkresPorownania p{rodzaj, nazwa, {}, okres.Przedmioty};
    for (const TUczenZestawienia &u : okres.Uczniowie)
        p.SrednieUczniow.append(u.Srednia);
    return p;
}

// Adds the subjects to a list, those of one name summed.
void DodajPrzedmioty(QList<TPrzedmiotZestawienia> &cel, const QList<TPrzedmiotZestawienia> &przedmioty)
{
    for (const TPrzedmiotZestawienia &p : przedmioty) {
        // Linear search by name: the first matching entry receives the sums, a new name is
        // appended at the end.
        auto i = std::find_if(cel.begin(), cel.end(), [&](const auto &c) { return c.Nazwa == p.Nazwa; });
        if (i == cel.end()) {
            cel.append(p);
            continue;
        }
        // Adding sums and counts weights the merged average by grades: 8 from 2 grades and 15 from
        // 3 give 23/5 = 4.6, not the mean 4.5 of the two averages.
        i->Srednia.Suma += p.Srednia.Suma;
        i->Srednia.Liczba += p.Srednia.Liczba;
        for (int w = 1; w <= 6; ++w)
            i->Ilosci.Ilosci[w - 1] += p.Ilosci.Ilosc(w);
    }
}

// a.Suma / a.Liczba against b's, exactly; both have grades.
bool WyzszaSrednia(const TSrednia &a, const TSrednia &b)
{
    // Cross multiplication avoids division and its rounding, and the 128-bit products cannot
    // overflow: 9/2 against 13/3 compares 27 with 26, so a is higher.
    return __int128(a.Suma) * b.Liczba > __int128(b.Suma) * a.Liczba;
}

} // namespace

std::optional<std::pair<qint64, qint64>> TUczenZestawienia::Frekwencja() const
{
    // Without a positive number of class hours there is no attendance.
    if (!GodzinyZajec || *GodzinyZajec <= 0)
        return std::nullopt;
    const qint64 godziny = *GodzinyZajec;
    // Absences are capped at the hours: 200 hours and 30 absent give (17000, 200), i.e. 85; 250
    // absent give (0, 200).
    return std::pair<qint64, qint64>{100 * (godziny - std::min<qint64>(Opuszczone.value_or(0), godziny)), godziny};
}

// --- Figures -----------------------------------------------------------------------

int TZestawienie::Sklasyfikowani() const
{
    return int(std::count_if(Uczniowie.begin(), Uczniowie.end(), [](const auto &u) { return u.Sklasyfikowany(); }));
}

int TZestawienie::Promowani() const
{
    return int(std::count_if(Uczniowie.begin(), Uczniowie.end(),
                             [](const auto &u) { return u.Promocja == TPromocja::Promowany; }));
}

int TZestawienie::Niepromowani() const
{
    return int(std::count_if(Uczniowie.begin(), Uczniowie.end(),
                             [](const auto &u) { return u.Promocja == TPromocja::Niepromowany; }));
}

int TZestawienie::ZOcenaNiedostateczna() const
{
    return int(
        std::count_if(Uczniowie.begin(), Uczniowie.end(), [](const auto &u) { return !u.Niedostateczne.isEmpty(); }));
}

int TZestawienie::OcenNiedostatecznych() const
{
    int n = 0;
    for (const TUczenZestawienia &u : Uczniowie)
        n += int(u.Niedostateczne.size());
    return n;
}

int TZestawienie::ZWyroznieniem() const
{
    return int(std::count_if(Uczniowie.begin(), Uczniowie.end(), [](const auto &u) { return u.Wyroznienie; }));
}

int TZestawienie::SpelniajacyWarunki() const
{
    return int(std::count_if(Uczniowie.begin(), Uczniowie.end(), [](const auto &u) { return u.SpelniaWarunki; }));
}

TSumaSrednich TZestawienie::SredniaKlasy() const
{
    TSumaSrednich suma;
    for (const TUczenZestawienia &u : Uczniowie)
        suma.Dodaj(u.Srednia);
    return suma;
}

TIlosc TZestawienie::RozkladOcen() const
{
    TIlosc rozklad;
    for (const TUczenZestawienia &u : Uczniowie)
        for (int w = 1; w <= 6; ++w)
            rozklad.Ilosci[w - 1] += u.Ilosci.Ilosc(w);
    return rozklad;
}

std::array<int, 7> TZestawienie::Zachowania() const
{
    std::array<int, 7> liczby{};
    for (const TUczenZestawienia &u : Uczniowie)
        ++liczby[RangaZachowania(u.Zachowanie)];
    return liczby;
}

int TZestawienie::Opuszczone() const
{
    int n = 0;
    for (const TUczenZestawienia &u : Uczniowie)
        n += u.Opuszczone.value_or(0);
    return n;
}

int TZestawienie::Nieusprawiedliwione() const
{
    int n = 0;
    for (const TUczenZestawienia &u : Uczniowie)
        n += u.Nieusprawiedliwione.value_or(0);
    return n;
}

std::optional<std::pair<qint64, qint64>> TZestawienie::Frekwencja() const
{
    qint64 obecne = 0, wszystkie = 0;
    for (const TUczenZestawienia &u : Uczniowie)
        if (u.GodzinyZajec && *u.GodzinyZajec > 0) {
            wszystkie += *u.GodzinyZajec;
            obecne += *u.GodzinyZajec - std::min<qint64>(u.Opuszczone.value_or(0), *u.GodzinyZajec);
        }
    if (wszystkie == 0)
        return std::nullopt;
    // E.g. 100 hours with 10 absent and 200 with 20 absent give (27000, 300), i.e. 90.
    return std::pair<qint64, qint64>{100 * obecne, wszystkie};
}

QList<const TUczenZestawienia *> TZestawienie::Najlepsi(int miejsc) const
{
    QList<const TUczenZestawienia *> wynik;
    // Students without counted grades cannot place.
    for (const TUczenZestawienia &u : Uczniowie)
        if (u.Srednia.Liczba > 0)
            wynik.append(&u);
    // The stable sort keeps equal averages in list order.
    std::stable_sort(wynik.begin(), wynik.end(),
                     [](const auto *a, const auto *b) { return WyzszaSrednia(a->Srednia, b->Srednia); });
    // Whoever shares the average of the last place stays.
    qsizetype n = std::min<qsizetype>(miejsc, wynik.size());
    // Extends the cut past `miejsc` while the next student's average equals the last kept one:
    // three places over 5.5, 5.0, 4.8, 4.8, 4.5 keep four students.
    while (n > 0 && n < wynik.size() && !WyzszaSrednia(wynik[n - 1]->Srednia, wynik[n]->Srednia))
        ++n;
    return wynik.mid(0, n);
}

// --- Class file ----------------------------------------------------------------------

QString AtrybutGodzinZajec(TSemestr semestr)
{
    return semestr == SemestrPierwszy ? QStringLiteral("godziny_zajec_1") : QStringLiteral("godziny_zajec_2");
}

std::optional<int> GodzinyZajec(const DOMElement *grupa, int klasa, TSemestr semestr)
{
    const std::optional<int> godziny =
        Godziny(TekstAtrybutu(ZnajdzKlase(grupa, NazwaKlasy(klasa)), AtrybutGodzinZajec(semestr)));
    // Zero, like an empty or unreadable attribute, means no hours set.
    return godziny && *godziny > 0 ? godziny : std::nullopt;
}

bool UstawGodzinyZajec(DOMElement *grupa, int klasa, TSemestr semestr, std::optional<int> godziny, bool *zmiana)
{
    if (zmiana)
        *zmiana = false;
    DOMElement *element = ZnajdzKlase(grupa, NazwaKlasy(klasa));
    // Fails without the class's element or with an empty class name; *zmiana is already false.
    if (!element || NazwaKlasy(klasa).isEmpty())
        return false;
    // An unchanged value succeeds without writing and leaves *zmiana false.
    if (GodzinyZajec(grupa, klasa, semestr) == godziny)
        return true;
    const QString atrybut = AtrybutGodzinZajec(semestr);
    // A value of none or not above zero removes the attribute rather than writing it.
    if (godziny && *godziny > 0)
        UstawAtrybut(element, atrybut, *godziny);
    else
        element->removeAttribute(xml::X(atrybut));
    if (zmiana)
        *zmiana = true;
    return true;
}

QString RokSzkolny(const DOMElement *grupa, int klasa)
{
    const int rokkon = LiczbaAtrybutu(ZnajdzKlase(grupa, NazwaKlasy(klasa)), QStringLiteral("rokkon"));
    // rokkon is the year the school year ends: rokkon N gives "N-1/N"; zero or a missing attribute
    // gives an empty text.
    return rokkon > 0 ? QStringLiteral("%1/%2").arg(rokkon - 1).arg(rokkon) : QString();
}

QString EtykietaKlasy(const DOMElement *grupa, int klasa)
{
    const QString symbol = TekstPodelementu(grupa, QStringLiteral("symbol")).trimmed();
    // The group's symbol follows the class name after a space when there is one.
    return symbol.isEmpty() ? NazwaKlasy(klasa) : NazwaKlasy(klasa) + u' ' + symbol;
}

TZestawienie ZestawienieKlasy(const DOMElement *grupa, int klasa, TSemestr semestr, int zestaw)
{
    TZestawienie z;
    z.Klasa = EtykietaKlasy(grupa, klasa);
    z.NazwaGrupy = TekstPodelementu(grupa, QStringLiteral("nazwa"));
    z.RokSzkolny = RokSzkolny(grupa, klasa);
    z.Semestr = semestr;
    z.OstatniaKlasa = klasa == LiczbaKlas - 1;
    TOkres okres = CzytajOkres(grupa, klasa, semestr, zestaw);
    z.Uczniowie = std::move(okres.Uczniowie);
    z.Przedmioty = std::move(okres.Przedmioty);

    // The previous class's end of year is read with the same set; it is labelled by its school
    // year when known, always with the class name in brackets.
    if (klasa > 0) {
        const TOkres poprzedni = CzytajOkres(grupa, klasa - 1, SemestrDrugi, zestaw);
        if (MaOceny(poprzedni)) {
            const QString rok = RokSzkolny(grupa, klasa - 1);
            z.Porownanie.append(Porownanie(TRodzajPorownania::PoprzedniRok,
                                           (rok.isEmpty() ? QStringLiteral("poprzedni rok szkolny")
                                                          : QStringLiteral("rok szkolny ") + rok) +
                                               QStringLiteral(" (") + NazwaKlasy(klasa - 1) + u')',
                                           poprzedni));
        }
    }
    // Appended after the previous year, so the comparisons stay in the order of their kinds.
    if (semestr == SemestrDrugi) {
        const TOkres pierwszy = CzytajOkres(grupa, klasa, SemestrPierwszy, zestaw);
        if (MaOceny(pierwszy))
            z.Porownanie.append(
                Porownanie(TRodzajPorownania::PierwszySemestr, QStringLiteral("semestr pierwszy"), pierwszy));
    }
    return z;
}

TZestawienie ZestawienieSzkoly(const QList<TZestawienie> &klasy)
{
    TZestawienie s;
    s.Szkola = true;
    s.Klasy = klasy;
    QStringList lata;
    for (const TZestawienie &k : klasy) {
        // The school takes the semester of the last class in the list.
        s.Semestr = k.Semestr;
        // Distinct school years in order of first appearance, joined by ", ".
        if (!k.RokSzkolny.isEmpty() && !lata.contains(k.RokSzkolny))
            lata.append(k.RokSzkolny);
        s.Uczniowie += k.Uczniowie;
        DodajPrzedmioty(s.Przedmioty, k.Przedmioty);
        for (const TOkresPorownania &p : k.Porownanie) {
            // A kind not yet present is inserted before the first comparison of a higher kind, so
            // kinds stay ascending, under a generic name without a class or year.
            auto i = std::find_if(s.Porownanie.begin(), s.Porownanie.end(),
                                  [&](const auto &c) { return c.Rodzaj == p.Rodzaj; });
            if (i == s.Porownanie.end()) {
                i = s.Porownanie.insert(std::find_if(s.Porownanie.begin(), s.Porownanie.end(),
                                                     [&](const auto &c) { return c.Rodzaj > p.Rodzaj; }),
                                        {p.Rodzaj,
                                         p.Rodzaj == TRodzajPorownania::PoprzedniRok
                                             ? QStringLiteral("poprzedni rok szkolny")
                                             : QStringLiteral("semestr pierwszy"),
                                         {},
                                         {}});
            }
            // Students and subjects of every class with this kind of comparison are pooled into
            // one entry.
            i->SrednieUczniow += p.SrednieUczniow;
            DodajPrzedmioty(i->Przedmioty, p.Przedmioty);
        }
    }
    s.RokSzkolny = lata.join(QStringLiteral(", "));
    return s;
}

namespace
{

QString Opis(const QString &klasa, TSemestr semestr, const QString &rokSzkolny)
{
    // An empty class label leaves out the class and its comma.
    QString opis = klasa.isEmpty() ? QString() : klasa + QStringLiteral(", ");
    opis += QStringLiteral("semestr ") + NazwaSemestru(semestr);
    if (!rokSzkolny.isEmpty())
        opis += QStringLiteral(", rok szkolny ") + rokSzkolny;
    return opis;
}

} // namespace

QString OpisKlasy(const DOMElement *grupa, int klasa, TSemestr semestr)
{
    return Opis(EtykietaKlasy(grupa, klasa), semestr, RokSzkolny(grupa, klasa));
}

QString OpisZestawienia(const TZestawienie &z)
{
    // A school summary describes only the semester and the school years.
    return Opis(z.Szkola ? QString() : z.Klasa, z.Semestr, z.RokSzkolny);
}

QString TytulZestawienia(const TZestawienie &z)
{
    return (z.Szkola ? QStringLiteral("Zestawienie klasyfikacji szkoły – ")
                     : QStringLiteral("Zestawienie klasyfikacji – ")) +
           OpisZestawienia(z);
}
