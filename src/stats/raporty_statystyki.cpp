#include "stats/raporty_statystyki.h"

namespace
{

struct TOpisRaportu {
    QString Raport;
    QString Polaczenie;
    QString PierwszaKolumna; // the column of the students, subjects or grades
    int SzerokoscPierwszej;
    bool Myslnik; // "brak ocen" is sent as "-"
};

const TOpisRaportu &Opis(TRodzajTabeli tabela)
{
    static const std::array<TOpisRaportu, LiczbaTabel> opisy{{
        {QStringLiteral("ReportSrednieUczniowie"), QStringLiteral("DViewUczniowie"),
         QStringLiteral("NazwiskoImie"), 50, false},
        {QStringLiteral("ReportSredniePrzedmioty"), QStringLiteral("DViewPrzedmioty"),
         QStringLiteral("Przedmiot"), 80, false},
        {QStringLiteral("ReportSrednieUczPrz"), QStringLiteral("DViewUczPrz"), QStringLiteral("NazwiskoImie"),
         50, true},
        {QStringLiteral("ReportIlosciUcz"), QStringLiteral("DViewIlosciUcz"), QStringLiteral("NazwiskoImie"),
         80, true},
        {QStringLiteral("ReportIlosciPrz"), QStringLiteral("DViewIlosciPrz"), QStringLiteral("Ocena"), 80,
         true},
    }};
    return opisy[tabela];
}

// The name of the connection's column for column `k` (from 1) of the table.
QString NazwaKolumny(TRodzajTabeli tabela, const TTabela &dane, int k)
{
    switch (tabela) {
    case TabelaUczniow:
    case TabelaPrzedmiotow:
        return QStringLiteral("Srednia");
    case TabelaUczniowIPrzedmiotow:
        return dane.Tekst(0, k) + QString::number(k);
    case TabelaOcenUczniow:
    case TabelaOcenPrzedmiotow:
        break;
    }
    return dane.Tekst(0, k);
}

// The run-time columns of a report with one column per subject; lengths in
// inches as the layout is thought out, turned into the project's 0.1 mm.
struct TUkladKolumn {
    QString Strona;          // the report's page
    double WysokoscNaglowka; // of "BandNaglowki"
    double SzerokoscLp;      // the "L.p." column
    QString Nazwa;           // of the second column's lines and texts: "Nazw" -> "LineNazwNag", "TxtNazw"...
    QString NaglowekNazwy;   // its heading
    double PoczatekKolumn;   // left edge of the first subject column
    double SzerokoscKolumny; // each subject column
    double WysokoscPrzedmiotu; // the turned subject name's box
    double SzerokoscDanych;    // the data text of a subject column
};

const TUkladKolumn UkladUczPrz{QStringLiteral("PgSrednieUczPrz"),
                               2.6,
                               0.3,
                               QStringLiteral("Nazw"),
                               QStringLiteral("Nazwisko i imię"),
                               2.4,
                               0.4,
                               2.5,
                               0.3};
const TUkladKolumn UkladIlosciPrz{QStringLiteral("PgIlosciPrz"),
                                  4.6,
                                  0.4,
                                  QStringLiteral("Oc"),
                                  QStringLiteral("Oceny"),
                                  2.5,
                                  0.3,
                                  4.5,
                                  0.2};

constexpr double Cal = 254; // 0.1 mm in an inch
// The space between a column's line and its text; the height of a line of
// text in the 10-point fonts.
constexpr double Odstep = 0.05;
constexpr double WysokoscWiersza = 0.18;
// The gap between the top of the heading band and a turned name.
constexpr double NadPrzedmiotem = 0.05;

const QString FontNaglowka = QStringLiteral("GPg.FArial10B");
// The size of both fonts where the columns are narrowed.
constexpr double MniejszaCzcionka = 8;
const QString FontDanych = QStringLiteral("Gpg.FArial10");
const QString BandNaglowki = QStringLiteral("BandNaglowki");
const QString BandDane = QStringLiteral("DBandDane");

QRectF Prostokat(double x, double y, double szerokosc, double wysokosc)
{
    return QRectF(x * Cal, y * Cal, szerokosc * Cal, wysokosc * Cal);
}

} // namespace

QString NazwaRaportuTabeli(TRodzajTabeli tabela)
{
    return Opis(tabela).Raport;
}

QString NazwaPolaczeniaTabeli(TRodzajTabeli tabela)
{
    return Opis(tabela).Polaczenie;
}

void WypelnijPolaczenie(TTabelaDanych &polaczenie, const TTabela &tabela, TRodzajTabeli rodzaj)
{
    const TOpisRaportu &opis = Opis(rodzaj);
    QList<TKolumnaDanych> kolumny{{QStringLiteral("Lp"), TTypKolumny::Liczba, 4},
                                  {opis.PierwszaKolumna, TTypKolumny::Tekst, opis.SzerokoscPierwszej}};
    const bool srednie = rodzaj == TabelaUczniow || rodzaj == TabelaPrzedmiotow;
    for (int k = 1; k < tabela.LiczbaKolumn(); ++k)
        kolumny.append({NazwaKolumny(rodzaj, tabela, k), TTypKolumny::Tekst, srednie ? 5 : 80});
    polaczenie.UstawKolumny(kolumny);
    polaczenie.UsunWiersze();
    for (int w = 1; w < tabela.LiczbaWierszy(); ++w) {
        QStringList wiersz{QString::number(w)};
        for (const TKomorka &k : tabela.Wiersze[w])
            wiersz.append(opis.Myslnik && k.Tekst == BrakOcen ? QStringLiteral("-") : k.Tekst);
        polaczenie.DodajWiersz(wiersz);
    }
}

// ---------------------------------------------------------------------------

TRaportyStatystyki::TRaportyStatystyki()
{
    for (int t = 0; t < LiczbaTabel; ++t)
        m_projekt.UstawPolaczenie(NazwaPolaczeniaTabeli(TRodzajTabeli(t)), &m_polaczenia[t]);
}

bool TRaportyStatystyki::Otworz(const QString &sciezka, QString *blad)
{
    m_uklad.fill(false);
    return m_projekt.Otworz(sciezka, blad);
}

bool TRaportyStatystyki::UkladZbudowany(TRodzajTabeli tabela) const
{
    return m_uklad[tabela];
}

bool TRaportyStatystyki::Przeladuj(QString *blad)
{
    m_uklad.fill(false);
    return m_projekt.Przeladuj(blad);
}

bool TRaportyStatystyki::Przygotuj(TRodzajTabeli tabela, const TTabeleStatystyki &tabele,
                                   const TNaglowekStatystyki &naglowek, QString *blad)
{
    const QString raport = NazwaRaportuTabeli(tabela);
    if (!m_projekt.WybierzRaport(raport)) {
        if (blad)
            *blad = QStringLiteral("W szablonie druków statystyki nie ma raportu \"%1\".").arg(raport);
        return false;
    }
    // Columns and smaller type of an earlier print go first: the fonts are shared.
    if (std::any_of(m_uklad.begin(), m_uklad.end(), [](bool b) { return b; }) && !Przeladuj(blad))
        return false;
    m_projekt.WyczyscParametry();
    m_projekt.UstawParametr(QStringLiteral("Numer klasy"), naglowek.Klasa);
    m_projekt.UstawParametr(QStringLiteral("Nazwa grupy"), naglowek.Grupa);
    m_projekt.UstawParametr(QStringLiteral("Semestr"), NazwaSemestru(naglowek.Semestr));
    m_projekt.UstawParametr(QStringLiteral("Okres"), QStringLiteral("semestr ") + NazwaSemestru(naglowek.Semestr) +
                                                         (naglowek.RokSzkolny.isEmpty()
                                                              ? QString()
                                                              : QStringLiteral(", rok szkolny ") + naglowek.RokSzkolny));
    m_projekt.UstawParametr(QStringLiteral("Średnia klasy"), tabele.SredniaUczniow.Tekst);
    m_projekt.UstawParametr(QStringLiteral("Średnia przedmiotów"), tabele.SredniaPrzedmiotow.Tekst);
    const TTabela &dane = tabele.Tabele[tabela];
    WypelnijPolaczenie(m_polaczenia[tabela], dane, tabela);
    m_dane[tabela] = dane;
    m_podzial[tabela] = {};
    if (tabela != TabelaUczniowIPrzedmiotow && tabela != TabelaOcenPrzedmiotow)
        return true;
    const TUkladKolumn &u = tabela == TabelaUczniowIPrzedmiotow ? UkladUczPrz : UkladIlosciPrz;
    const QString przedrostek = raport + u'.';
    const TStronaRaportu *strona = m_projekt.ZnajdzStrone(przedrostek + u.Strona);
    if (!strona || strona->Regiony.empty() || !m_projekt.ZnajdzPasmo(przedrostek + BandNaglowki) ||
        !m_projekt.ZnajdzPasmo(przedrostek + BandDane)) {
        if (blad)
            *blad = QStringLiteral("Raport \"%1\" szablonu druków statystyki nie ma strony %2 z pasmami %3 i %4.")
                        .arg(raport, u.Strona, BandNaglowki, BandDane);
        return false;
    }
    m_podzial[tabela] = PodzielKolumny(dane.LiczbaKolumn() - 1,
                                       strona->Regiony.front().Prostokat.width() / Cal - u.PoczatekKolumn,
                                       u.SzerokoscKolumny);
    return true;
}

TZadanieRaportow TRaportyStatystyki::Zadanie(TRodzajTabeli tabela)
{
    if (tabela != TabelaUczniowIPrzedmiotow && tabela != TabelaOcenPrzedmiotow)
        return ZadanieRaportu(m_projekt, NazwaRaportuTabeli(tabela));
    return [this, tabela](TGenerator &g) {
        for (int c = 0; c < m_podzial[tabela].Czesci.size(); ++c) {
            if ((m_uklad[tabela] && !Przeladuj()) || !ZbudujUklad(tabela, c, nullptr) ||
                !g.Wykonaj(m_projekt, NazwaRaportuTabeli(tabela)))
                return false;
        }
        return true;
    };
}

TPodzialKolumn PodzielKolumny(int liczbaKolumn, double dostepne, double szerokosc)
{
    TPodzialKolumn p;
    const double najwezsza = szerokosc * 0.75;
    if (liczbaKolumn <= 0 || liczbaKolumn * szerokosc <= dostepne + 1e-9) {
        p.Szerokosc = szerokosc;
        p.Czesci.append({1, std::max(liczbaKolumn, 0)});
        return p;
    }
    p.Mniejsze = true;
    if (liczbaKolumn * najwezsza <= dostepne + 1e-9) {
        p.Szerokosc = dostepne / liczbaKolumn;
        p.Czesci.append({1, liczbaKolumn});
        return p;
    }
    p.Szerokosc = najwezsza;
    const int naStronie = std::max(1, int((dostepne + 1e-9) / najwezsza));
    for (int od = 1; od <= liczbaKolumn; od += naStronie)
        p.Czesci.append({od, std::min(liczbaKolumn, od + naStronie - 1)});
    return p;
}

bool TRaportyStatystyki::ZbudujUklad(TRodzajTabeli tabela, int czesc, QString *blad)
{
    const TTabela &dane = m_dane[tabela];
    const TPodzialKolumn &podzial = m_podzial[tabela];
    const TUkladKolumn &u = tabela == TabelaUczniowIPrzedmiotow ? UkladUczPrz : UkladIlosciPrz;
    const QString raport = NazwaRaportuTabeli(tabela) + u'.';
    TPasmo *naglowek = m_projekt.ZnajdzPasmo(raport + BandNaglowki);
    TPasmo *pasmoDanych = m_projekt.ZnajdzPasmo(raport + BandDane);
    if (!m_projekt.ZnajdzStrone(raport + u.Strona) || !naglowek || !pasmoDanych || czesc >= podzial.Czesci.size()) {
        if (blad)
            *blad =
                QStringLiteral("Raport \"%1\" szablonu druków statystyki nie ma strony %2 z pasmami %3 i %4.")
                    .arg(NazwaRaportuTabeli(tabela), u.Strona, BandNaglowki, BandDane);
        return false;
    }
    if (podzial.Mniejsze)
        for (const QString &nazwa : {FontNaglowka, FontDanych})
            if (TCzcionkaRaportu *c = m_projekt.Czcionka(nazwa))
                c->Rozmiar = MniejszaCzcionka;
    const double skala = podzial.Szerokosc / u.SzerokoscKolumny;
    naglowek->Wysokosc = u.WysokoscNaglowka * Cal;
    const double h = u.WysokoscNaglowka;
    const double d = pasmoDanych->Wysokosc / Cal;
    const QString doNaglowka = raport + BandNaglowki;
    const QString doDanych = raport + BandDane;
    auto pionowe = [&](const QString &nazwa, double x) {
        m_projekt.DodajKomponent(
            doNaglowka, TKomponent::Linia(nazwa + QStringLiteral("Nag"), {x * Cal, 0}, {x * Cal, h * Cal}));
        m_projekt.DodajKomponent(
            doDanych, TKomponent::Linia(nazwa + QStringLiteral("Dane"), {x * Cal, 0}, {x * Cal, d * Cal}));
    };
    // Texts of the heading stand on its bottom line; data texts in the middle of a row.
    const double yNaglowka = h - Odstep - WysokoscWiersza;
    const double yDanych = (d - WysokoscWiersza) / 2;

    pionowe(QStringLiteral("LineLeft"), 0);
    m_projekt.DodajKomponent(doNaglowka,
                             TKomponent::Napis(QStringLiteral("TxtLp"),
                                               Prostokat(0, yNaglowka, u.SzerokoscLp, WysokoscWiersza),
                                               QStringLiteral("L.p."), FontNaglowka, TWyrownanie::Srodek));
    m_projekt.DodajKomponent(
        doDanych, TKomponent::NapisDanych(QStringLiteral("DTxtLp"),
                                          Prostokat(0, yDanych, u.SzerokoscLp - Odstep, WysokoscWiersza),
                                          QStringLiteral("Lp"), FontDanych, TWyrownanie::Prawo));
    pionowe(QStringLiteral("Line") + u.Nazwa, u.SzerokoscLp);
    const double xNazwy = u.SzerokoscLp + Odstep;
    const double szerokoscNazwy = 2;
    m_projekt.DodajKomponent(doNaglowka,
                             TKomponent::Napis(QStringLiteral("Txt") + u.Nazwa,
                                               Prostokat(xNazwy, yNaglowka, szerokoscNazwy, WysokoscWiersza),
                                               u.NaglowekNazwy, FontNaglowka));
    TKomponent *nazwa = m_projekt.DodajKomponent(
        doDanych, TKomponent::NapisDanych(QStringLiteral("DTxt") + u.Nazwa,
                                          Prostokat(xNazwy, yDanych, szerokoscNazwy, WysokoscWiersza),
                                          Opis(tabela).PierwszaKolumna, FontDanych));
    nazwa->Obcinaj = true;

    double x = u.PoczatekKolumn;
    const auto [pierwsza, ostatnia] = podzial.Czesci[czesc];
    for (int n = pierwsza; n <= ostatnia; ++n, x += podzial.Szerokosc) {
        const QString numer = QString::number(n);
        pionowe(QStringLiteral("LinePrz"), x);
        // The turned name runs upwards from the bottom of its box, its top
        // towards the box's left edge: the box starts where the line of text
        // stands in the middle of the column.
        const double wciecie = std::max(0.0, (podzial.Szerokosc - WysokoscWiersza * skala) / 2);
        TKomponent *przedmiot = m_projekt.DodajKomponent(
            doNaglowka, TKomponent::Napis(QStringLiteral("TxtPrzedmiot") + numer,
                                          Prostokat(x + wciecie, NadPrzedmiotem, podzial.Szerokosc - wciecie,
                                                    u.WysokoscPrzedmiotu),
                                          dane.Tekst(0, n), FontNaglowka));
        przedmiot->Obrot = 90;
        przedmiot->Obcinaj = true;
        m_projekt.DodajKomponent(
            doDanych,
            TKomponent::NapisDanych(QStringLiteral("DTxtPrzedmiot") + numer,
                                    Prostokat(x + (podzial.Szerokosc - u.SzerokoscDanych * skala) / 2, yDanych,
                                              u.SzerokoscDanych * skala, WysokoscWiersza),
                                    NazwaKolumny(tabela, dane, n), FontDanych, TWyrownanie::Srodek));
    }
    // The closing lines at the right edge and the lines across.
    pionowe(QStringLiteral("LineRight"), x);
    m_projekt.DodajKomponent(doNaglowka,
                             TKomponent::Linia(QStringLiteral("LiniaGornaNag"), {0, 0}, {x * Cal, 0}));
    m_projekt.DodajKomponent(
        doNaglowka, TKomponent::Linia(QStringLiteral("LiniaDolnaNag"), {0, h * Cal}, {x * Cal, h * Cal}));
    m_projekt.DodajKomponent(
        doDanych, TKomponent::Linia(QStringLiteral("LiniaDolnaDane"), {0, d * Cal}, {x * Cal, d * Cal}));
    m_uklad[tabela] = true;
    return true;
}
