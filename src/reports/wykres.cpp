#include "reports/wykres.h"

#include "reports/polaczenie_danych.h"
#include "reports/rysowanie_strumienia.h"

#include <QLocale>
#include <cmath>

namespace
{

// Gaps in 0.1 mm: between the parts of a chart, and around a text.
constexpr double Odstep = 15;
constexpr double Margines = 10;
// The share of a category's room its bars take.
constexpr double Wypelnienie = 0.7;
// A category label may take at most this share of the chart's width (bars)
// or height (columns).
constexpr double NajwiecejNaEtykiety = 0.35;
const QColor KolorSiatki(0xbd, 0xbd, 0xbd);
// Values and axis ends beyond this are not numbers a chart of grades shows.
constexpr double NajwiekszaLiczba = 1e12;

// The fonts of a chart with their measurements and places in the stream.
struct TCzcionki {
    TCzcionki(const TCzcionkaStrumienia &podstawowa, TStrumienStron &strumien)
        : Tekst(podstawowa), Tytul(Pogrubiona(podstawowa)), Wartosci(Mniejsza(podstawowa)),
          IndeksTekstu(strumien.Czcionka(podstawowa)), IndeksTytulu(strumien.Czcionka(Pogrubiona(podstawowa))),
          IndeksWartosci(strumien.Czcionka(Mniejsza(podstawowa)))
    {
    }

    static TCzcionkaStrumienia Pogrubiona(TCzcionkaStrumienia c)
    {
        c.Pogrubiona = true;
        c.Rozmiar *= 1.15;
        return c;
    }
    static TCzcionkaStrumienia Mniejsza(TCzcionkaStrumienia c)
    {
        c.Rozmiar *= 0.85;
        return c;
    }

    TMiaryCzcionki Tekst, Tytul, Wartosci;
    int IndeksTekstu, IndeksTytulu, IndeksWartosci;
};

TElementStrony Napis(const QRectF &r, const QString &tekst, int czcionka, TWyrownanie wyrownanie,
                     const QColor &kolor = Qt::black)
{
    TElementStrony e;
    e.rodzaj = TElementStrony::Tekst;
    e.prostokat = r;
    e.tekst = tekst;
    e.czcionka = czcionka;
    e.wyrownanie = wyrownanie;
    e.kolor = kolor;
    return e;
}

TElementStrony Linia(QPointF a, QPointF b, double grubosc, const QColor &kolor = Qt::black)
{
    TElementStrony e;
    e.rodzaj = TElementStrony::Linia;
    e.prostokat = QRectF(a, b);
    e.grubosc = grubosc;
    e.kolor = kolor;
    return e;
}

TElementStrony Pole(const QRectF &r, const QColor &wypelnienie)
{
    TElementStrony e;
    e.rodzaj = TElementStrony::Prostokat;
    e.prostokat = r.normalized();
    e.grubosc = -1;
    e.wypelnienie = wypelnienie;
    return e;
}

// A text readable on the fill: white on dark colours, black on light ones.
QColor KolorNa(const QColor &tlo)
{
    return 0.299 * tlo.redF() + 0.587 * tlo.greenF() + 0.114 * tlo.blueF() < 0.5 ? Qt::white : Qt::black;
}

// The value axis: from, to, the step of its round numbers and their decimals.
struct TOs {
    double Od = 0, Do = 1, Krok = 1;
    int Cyfr = 0;

    double Udzial(double v) const { return (std::clamp(v, Od, Do) - Od) / (Do - Od); }
    QList<double> Podzialka() const
    {
        QList<double> wynik;
        for (int i = 0; Od + i * Krok <= Do + Krok * 1e-9 && i <= 100; ++i)
            wynik.append(Od + i * Krok);
        return wynik;
    }
    QString Tekst(double v) const { return QLocale().toString(v, 'f', Cyfr); }
};

TOs Os(const TOpisWykresu &opis, const TDaneWykresu &dane)
{
    double najmniejsza = 0, najwieksza = 0;
    for (int k = 0; k < dane.Kategorie.size(); ++k) {
        double suma = 0;
        for (const auto &s : dane.Serie) {
            const double v = s.Wartosci.value(k).value_or(0);
            najmniejsza = std::min(najmniejsza, v);
            najwieksza = std::max(najwieksza, v);
            if (v > 0)
                suma += v;
        }
        if (opis.Skumulowany)
            najwieksza = std::max(najwieksza, suma);
    }
    TOs os;
    os.Od = opis.Od.value_or(najmniejsza);
    os.Do = opis.Do.value_or(najwieksza);
    if (!(os.Do > os.Od))
        os.Do = os.Od + 1;
    // A range beyond any count or average (a damaged project) draws as 0..1.
    if (!std::isfinite(os.Do - os.Od) || std::abs(os.Od) > NajwiekszaLiczba || std::abs(os.Do) > NajwiekszaLiczba) {
        os.Od = 0;
        os.Do = 1;
    }
    // A round step giving about six divisions: 1, 2 or 5 times a power of ten.
    const double surowy = (os.Do - os.Od) / 6;
    const double rzad = std::pow(10.0, std::floor(std::log10(surowy)));
    os.Krok = 10 * rzad;
    for (double m : {1.0, 2.0, 5.0})
        if (m * rzad >= surowy * (1 - 1e-9)) {
            os.Krok = m * rzad;
            break;
        }
    if (!opis.Do)
        os.Do = os.Od + std::ceil((os.Do - os.Od) / os.Krok - 1e-9) * os.Krok;
    if (!opis.Od && os.Od < 0)
        os.Od = std::floor(os.Od / os.Krok) * os.Krok;
    os.Cyfr = os.Krok >= 1 ? 0 : int(std::ceil(-std::log10(os.Krok) - 1e-9));
    return os;
}

// Lays a chart out; each part adds its items.
class TUklad
{
public:
    TUklad(const TOpisWykresu &opis, const TDaneWykresu &dane, const QRectF &prostokat,
           const TCzcionkaStrumienia &czcionka, TStrumienStron &strumien)
        : m_opis(opis), m_dane(dane), m_r(prostokat), m_c(czcionka, strumien), m_os(Os(opis, dane))
    {
    }

    QList<TElementStrony> Rysuj()
    {
        double gora = m_r.top();
        if (!m_opis.Tytul.isEmpty()) {
            m_e.append(Napis(QRectF(m_r.left(), gora, m_r.width(), m_c.Tytul.Wysokosc()), m_opis.Tytul,
                             m_c.IndeksTytulu, TWyrownanie::Srodek));
            gora += m_c.Tytul.OdstepLinii() + Odstep;
        }
        if (m_dane.Pusty()) {
            const double srodek = (gora + m_r.bottom() - m_c.Tekst.Wysokosc()) / 2;
            m_e.append(Napis(QRectF(m_r.left(), srodek, m_r.width(), m_c.Tekst.Wysokosc()), m_opis.BrakDanych,
                             m_c.IndeksTekstu, TWyrownanie::Srodek));
            return m_e;
        }
        const double dol = Legenda();
        const QRectF obszar(m_r.left(), gora, m_r.width(), std::max(0.0, dol - gora));
        if (m_opis.Poziomy)
            Poziomy(obszar);
        else
            Pionowy(obszar);
        return m_e;
    }

private:
    int LiczbaSerii() const { return int(m_dane.Serie.size()); }
    int LiczbaKategorii() const { return int(m_dane.Kategorie.size()); }

    double NajszerszaKategoria() const
    {
        double w = 0;
        for (const QString &k : m_dane.Kategorie)
            w = std::max(w, m_c.Tekst.Szerokosc(k));
        return w;
    }

    // The legend in rows at the bottom of the box; gives where it begins.
    double Legenda()
    {
        if (!m_opis.Legenda || LiczbaSerii() < 2)
            return m_r.bottom();
        const double kwadrat = m_c.Tekst.Wysokosc() * 0.7;
        const double wysokoscRzedu = m_c.Tekst.OdstepLinii() + 5;
        struct TPozycja {
            int Seria;
            double Szerokosc;
        };
        QList<QList<TPozycja>> rzedy(1);
        double szerokosc = 0;
        for (int s = 0; s < LiczbaSerii(); ++s) {
            const double w = kwadrat + Margines + m_c.Tekst.Szerokosc(m_dane.Serie[s].Nazwa) + 4 * Margines;
            if (!rzedy.last().isEmpty() && szerokosc + w > m_r.width()) {
                rzedy.append(QList<TPozycja>());
                szerokosc = 0;
            }
            rzedy.last().append({s, w});
            szerokosc += w;
        }
        const double poczatek = m_r.bottom() - rzedy.size() * wysokoscRzedu;
        double y = poczatek;
        for (const auto &rzad : std::as_const(rzedy)) {
            double calosc = 0;
            for (const TPozycja &p : rzad)
                calosc += p.Szerokosc;
            double x = m_r.left() + (m_r.width() - calosc) / 2;
            for (const TPozycja &p : rzad) {
                const auto &seria = m_dane.Serie[p.Seria];
                const double srodek = y + m_c.Tekst.Wysokosc() / 2;
                m_e.append(Pole(QRectF(x, srodek - kwadrat / 2, kwadrat, kwadrat), seria.Kolor));
                m_e.append(Napis(QRectF(x + kwadrat + Margines, y, p.Szerokosc - kwadrat - Margines,
                                        m_c.Tekst.Wysokosc()),
                                 seria.Nazwa, m_c.IndeksTekstu, TWyrownanie::Lewo));
                x += p.Szerokosc;
            }
            y += wysokoscRzedu;
        }
        return poczatek - Odstep;
    }

    // The bars of one category across [od, do_] of its room, as a list of
    // (series, beginning and end along the value axis as shares 0..1).
    struct TSlupek {
        int Seria;
        double Poczatek, Koniec; // along the value axis, shares
        double Od, Do;           // across, within the category's room, shares
    };
    QList<TSlupek> Slupki(int kategoria) const
    {
        QList<TSlupek> wynik;
        const double zero = m_os.Udzial(0);
        const double margines = (1 - Wypelnienie) / 2;
        double narosle = 0;
        for (int s = 0; s < LiczbaSerii(); ++s) {
            const std::optional<double> v = m_dane.Serie[s].Wartosci.value(kategoria);
            if (!v)
                continue;
            if (m_opis.Skumulowany) {
                if (*v <= 0)
                    continue;
                wynik.append({s, m_os.Udzial(narosle), m_os.Udzial(narosle + *v), margines, 1 - margines});
                narosle += *v;
            } else {
                const double szer = Wypelnienie / LiczbaSerii();
                wynik.append({s, zero, m_os.Udzial(*v), margines + s * szer, margines + (s + 1) * szer});
            }
        }
        return wynik;
    }

    // The value written at a bar where the bars leave it room, or inside it
    // in a stacked chart where it fits.
    void Wartosc(const TSlupek &b, int kategoria, const QRectF &slupek, bool poziomy)
    {
        if (!m_opis.Etykiety)
            return;
        const auto &seria = m_dane.Serie[b.Seria];
        const QString tekst = seria.Teksty.value(kategoria).trimmed();
        const double w = m_c.Wartosci.Szerokosc(tekst);
        const double h = m_c.Wartosci.Wysokosc();
        if (m_opis.Skumulowany) {
            if (slupek.width() < w + Margines || slupek.height() < h)
                return;
            m_e.append(Napis(QRectF(slupek.left(), slupek.center().y() - h / 2, slupek.width(), h), tekst,
                             m_c.IndeksWartosci, TWyrownanie::Srodek, KolorNa(seria.Kolor)));
        } else if (poziomy) {
            if (slupek.height() < h * 0.9)
                return;
            m_e.append(Napis(QRectF(slupek.right() + Margines / 2, slupek.center().y() - h / 2, w + Margines, h),
                             tekst, m_c.IndeksWartosci, TWyrownanie::Lewo));
        } else {
            if (slupek.width() * LiczbaSerii() < w)
                return;
            m_e.append(Napis(QRectF(slupek.center().x() - w, slupek.top() - m_c.Wartosci.OdstepLinii(), 2 * w, h),
                             tekst, m_c.IndeksWartosci, TWyrownanie::Srodek));
        }
    }

    // Columns: the value axis up the left edge, the categories along the bottom.
    void Pionowy(const QRectF &obszar)
    {
        double szerokoscPodzialki = 0;
        const QList<double> podzialka = m_os.Podzialka();
        for (double v : podzialka)
            szerokoscPodzialki = std::max(szerokoscPodzialki, m_c.Tekst.Szerokosc(m_os.Tekst(v)));
        const double x0 = obszar.left() + szerokoscPodzialki + Odstep;
        const double miejsce = (obszar.right() - x0) / LiczbaKategorii();
        const double najszersza = NajszerszaKategoria();
        const bool obrocone = najszersza > miejsce * 0.95;
        const double etykiety = obrocone ? std::min(najszersza, obszar.height() * NajwiecejNaEtykiety)
                                         : m_c.Tekst.Wysokosc();
        const double gora = obszar.top() + (m_opis.Etykiety && !m_opis.Skumulowany ? m_c.Wartosci.OdstepLinii()
                                                                                 : m_c.Tekst.Wysokosc() / 2);
        const double dol = obszar.bottom() - etykiety - Margines;
        auto y = [&](double udzial) { return dol - udzial * (dol - gora); };

        for (double v : podzialka) {
            const double yv = y(m_os.Udzial(v));
            m_e.append(Linia({x0, yv}, {obszar.right(), yv}, 0, KolorSiatki));
            m_e.append(Napis(QRectF(obszar.left(), yv - m_c.Tekst.Wysokosc() / 2, szerokoscPodzialki,
                                    m_c.Tekst.Wysokosc()),
                             m_os.Tekst(v), m_c.IndeksTekstu, TWyrownanie::Prawo));
        }
        for (int k = 0; k < LiczbaKategorii(); ++k) {
            const double lewa = x0 + k * miejsce;
            for (const TSlupek &b : Slupki(k)) {
                const QRectF slupek =
                    QRectF(QPointF(lewa + b.Od * miejsce, y(b.Koniec)), QPointF(lewa + b.Do * miejsce, y(b.Poczatek)))
                        .normalized();
                m_e.append(Pole(slupek, m_dane.Serie[b.Seria].Kolor));
                Wartosc(b, k, slupek, false);
            }
            TElementStrony etykieta;
            if (obrocone) {
                const double h = m_c.Tekst.Wysokosc();
                etykieta = Napis(QRectF(lewa + (miejsce - h) / 2, dol + Margines, h, etykiety), m_dane.Kategorie[k],
                                 m_c.IndeksTekstu, TWyrownanie::Prawo);
                etykieta.obrot = 90;
                etykieta.tekst = m_c.Tekst.Obetnij(etykieta.tekst, etykiety);
            } else {
                etykieta = Napis(QRectF(lewa, dol + Margines, miejsce, m_c.Tekst.Wysokosc()), m_dane.Kategorie[k],
                                 m_c.IndeksTekstu, TWyrownanie::Srodek);
            }
            etykieta.obcinaj = true;
            m_e.append(etykieta);
        }
        m_e.append(Linia({x0, gora}, {x0, dol}, 2));
        const double zero = y(m_os.Udzial(0));
        m_e.append(Linia({x0, zero}, {obszar.right(), zero}, 2));
    }

    // Bars: the categories down the left edge, the value axis along the bottom.
    void Poziomy(const QRectF &obszar)
    {
        const double etykiety = std::min(NajszerszaKategoria() + Odstep, obszar.width() * NajwiecejNaEtykiety);
        double naWartosci = 0;
        if (m_opis.Etykiety && !m_opis.Skumulowany)
            for (const auto &s : m_dane.Serie)
                for (const QString &t : s.Teksty)
                    naWartosci = std::max(naWartosci, m_c.Wartosci.Szerokosc(t.trimmed()) + Margines);
        const QList<double> podzialka = m_os.Podzialka();
        const double ostatnia = m_c.Tekst.Szerokosc(m_os.Tekst(podzialka.isEmpty() ? 0 : podzialka.last()));
        const double x0 = obszar.left() + etykiety;
        const double x1 = obszar.right() - std::max(naWartosci, ostatnia / 2);
        const double gora = obszar.top();
        const double dol = obszar.bottom() - m_c.Tekst.OdstepLinii() - Margines;
        const double miejsce = (dol - gora) / LiczbaKategorii();
        auto x = [&](double udzial) { return x0 + udzial * (x1 - x0); };

        for (double v : podzialka) {
            const double xv = x(m_os.Udzial(v));
            const double w = m_c.Tekst.Szerokosc(m_os.Tekst(v));
            m_e.append(Linia({xv, gora}, {xv, dol}, 0, KolorSiatki));
            m_e.append(Napis(QRectF(xv - w, dol + Margines, 2 * w, m_c.Tekst.Wysokosc()), m_os.Tekst(v),
                             m_c.IndeksTekstu, TWyrownanie::Srodek));
        }
        for (int k = 0; k < LiczbaKategorii(); ++k) {
            const double gorna = gora + k * miejsce;
            for (const TSlupek &b : Slupki(k)) {
                const QRectF slupek = QRectF(QPointF(x(b.Poczatek), gorna + b.Od * miejsce),
                                             QPointF(x(b.Koniec), gorna + b.Do * miejsce))
                                          .normalized();
                m_e.append(Pole(slupek, m_dane.Serie[b.Seria].Kolor));
                Wartosc(b, k, slupek, true);
            }
            TElementStrony etykieta = Napis(QRectF(obszar.left(), gorna + (miejsce - m_c.Tekst.Wysokosc()) / 2,
                                                   etykiety - Odstep, m_c.Tekst.Wysokosc()),
                                            m_dane.Kategorie[k], m_c.IndeksTekstu, TWyrownanie::Prawo);
            etykieta.obcinaj = true;
            etykieta.tekst = m_c.Tekst.Obetnij(etykieta.tekst, etykiety - Odstep);
            m_e.append(etykieta);
        }
        const double zero = x(m_os.Udzial(0));
        m_e.append(Linia({zero, gora}, {zero, dol}, 2));
        m_e.append(Linia({x0, dol}, {x1, dol}, 2));
    }

    const TOpisWykresu &m_opis;
    const TDaneWykresu &m_dane;
    const QRectF m_r;
    const TCzcionki m_c;
    const TOs m_os;
    QList<TElementStrony> m_e;
};

} // namespace

std::optional<double> LiczbaWykresu(const QString &tekst)
{
    QString t = tekst.trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    t = t.trimmed().replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > NajwiekszaLiczba)
        return std::nullopt;
    return v;
}

QColor KolorSerii(int indeks)
{
    static const QList<QColor> paleta{QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b), QColor(0x59, 0xa1, 0x4f),
                                      QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2), QColor(0xed, 0xc9, 0x48),
                                      QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7), QColor(0x9c, 0x75, 0x5f),
                                      QColor(0xba, 0xb0, 0xac)};
    return paleta[indeks % paleta.size()];
}

bool CzytajDaneWykresu(const TOpisWykresu &opis, TPolaczenieDanych &polaczenie, TDaneWykresu &dane,
                       QString *blad)
{
    dane = {};
    const int kategorie = polaczenie.IndeksKolumny(opis.Kategorie);
    if (kategorie < 0) {
        if (blad)
            *blad = QStringLiteral("Połączenie danych „%1” nie ma kolumny „%2” (wykres).")
                        .arg(opis.Polaczenie, opis.Kategorie);
        return false;
    }
    QList<TSeriaWykresu> serie = opis.Serie;
    if (serie.isEmpty()) {
        const QList<TKolumnaDanych> kolumny = polaczenie.Kolumny();
        for (int i = 0; i < kolumny.size(); ++i)
            if (i != kategorie)
                serie.append({kolumny[i].Nazwa, {}, {}, {}});
    }
    QList<int> kolumny;
    for (const TSeriaWykresu &s : std::as_const(serie)) {
        const int k = polaczenie.IndeksKolumny(s.Pole);
        if (k < 0) {
            if (blad)
                *blad = QStringLiteral("Połączenie danych „%1” nie ma kolumny „%2” (wykres).")
                            .arg(opis.Polaczenie, s.Pole);
            return false;
        }
        kolumny.append(k);
    }
    QList<TDaneWykresu::TSeria> wszystkie;
    for (int i = 0; i < serie.size(); ++i)
        wszystkie.append({serie[i].Nazwa.isEmpty() ? serie[i].Pole : serie[i].Nazwa,
                          serie[i].Kolor.isValid() ? serie[i].Kolor : KolorSerii(i),
                          {},
                          {}});
    polaczenie.Otworz();
    for (polaczenie.Pierwszy(); !polaczenie.KoniecDanych(); polaczenie.Nastepny()) {
        if (!polaczenie.WierszPrzyjety())
            continue;
        const QStringList wiersz = polaczenie.Wiersz();
        dane.Kategorie.append(wiersz.value(kategorie));
        for (int i = 0; i < kolumny.size(); ++i) {
            wszystkie[i].Teksty.append(wiersz.value(kolumny[i]));
            wszystkie[i].Wartosci.append(LiczbaWykresu(wiersz.value(kolumny[i])));
        }
    }
    for (const auto &s : std::as_const(wszystkie))
        if (std::any_of(s.Wartosci.begin(), s.Wartosci.end(), [](const auto &v) { return v.has_value(); }))
            dane.Serie.append(s);
    return true;
}

QList<TElementStrony> ElementyWykresu(const TOpisWykresu &opis, const TDaneWykresu &dane, const QRectF &prostokat,
                                      const TCzcionkaStrumienia &czcionka, TStrumienStron &strumien)
{
    return TUklad(opis, dane, prostokat, czcionka, strumien).Rysuj();
}
