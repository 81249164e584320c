#include "reports/rysowanie_strumienia.h"

#include "printing/drukowanie.h"
#include "view/multilinia.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace
{

// Reference units (0.01 mm) per stream unit (0.1 mm).
constexpr double Jednostka = 10.0;

QFont CzcionkaWPunktach(const TCzcionkaStrumienia &c)
{
    QFont f(c.Kroj);
    f.setPointSizeF(c.Rozmiar);
    f.setBold(c.Pogrubiona);
    f.setItalic(c.Pochylona);
    f.setUnderline(c.Podkreslona);
    return f;
}

QRectF WJednostkach(const QRectF &r)
{
    return QRectF(r.x() * Jednostka, r.y() * Jednostka, r.width() * Jednostka, r.height() * Jednostka);
}

// A pen of `grubosc` (0.1 mm), never thinner than one device pixel.
QPen Pioro(const QColor &kolor, double grubosc, double skala)
{
    QPen pioro(kolor);
    pioro.setCapStyle(Qt::FlatCap);
    if (grubosc * skala < 1.0) {
        pioro.setCosmetic(true);
        pioro.setWidthF(1.0);
    } else {
        pioro.setWidthF(grubosc * Jednostka);
    }
    return pioro;
}

// A character of the scripts that need no shaping: printable ASCII, Latin-1
// and Latin Extended-A/B (the Polish letters) without the soft hyphen, the
// dashes, quotation marks and other general punctuation, the euro sign.
bool ZnakBezKsztaltowania(char16_t c)
{
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x250 && c != 0xad) || (c >= 0x2010 && c <= 0x2027) ||
           (c >= 0x2030 && c <= 0x205e) || c == 0x20ac;
}

} // namespace

// The glyphs of one font at the reference size, asked of the font once per
// character: Qt measures every glyph of a font this large anew for every
// text (it keeps only small glyphs), which made measuring and drawing texts
// most of a report's cost.
class TGlifyCzcionki
{
public:
    explicit TGlifyCzcionki(const QFont &czcionka) : m_surowa(QRawFont::fromFont(czcionka))
    {
        // A face standing in for a missing bold or italic one is drawn
        // emboldened or slanted by Qt's layout only, and so are the lines
        // under, over or through a text.
        m_uzywalna = m_surowa.isValid() && (!czcionka.bold() || m_surowa.weight() >= QFont::DemiBold) &&
                     (!czcionka.italic() || m_surowa.style() != QFont::StyleNormal) && !czcionka.underline() &&
                     !czcionka.overline() && !czcionka.strikeOut();
    }

    // The glyphs of the text and the advance of each (reference pixels),
    // with the rectangle their ink covers when `obrys` is given; false when
    // the text is not one to draw glyph by glyph in this font.
    bool Glify(const QString &tekst, QList<quint32> *indeksy, QList<QPointF> *pozycje, double &szerokosc,
               QRectF *obrys = nullptr)
    {
        if (!m_uzywalna)
            return false;
        szerokosc = 0;
        TGlif poprzedni; // a copy: finding the next glyph may move the others
        for (const QChar znak : tekst) {
            const char16_t c = znak.unicode();
            if (!ZnakBezKsztaltowania(c))
                return false;
            const TGlif *g = Znany(c);
            if (g->indeks == 0)
                return false;
            if (poprzedni.indeks)
                szerokosc += Podciecie(poprzedni, g->indeks);
            poprzedni = *g;
            if (indeksy) {
                indeksy->append(g->indeks);
                pozycje->append(QPointF(szerokosc, 0));
            }
            if (obrys)
                *obrys |= g->obrys.translated(szerokosc, 0);
            szerokosc += g->przesuniecie;
        }
        return true;
    }

    const QRawFont &Surowa() const { return m_surowa; }

private:
    struct TGlif {
        quint32 indeks = 0; // 0: the font lacks the character
        double przesuniecie = 0;
        QRectF obrys; // the ink, from the glyph's origin on the baseline
        bool znany = false;
    };
    // Characters up to Latin Extended-B sit in a table, the punctuation
    // beyond it in a hash.
    static constexpr char16_t KoniecTablicy = 0x250;

    const TGlif *Znany(char16_t c)
    {
        if (c < KoniecTablicy) {
            TGlif &g = m_tablica[c];
            if (!g.znany)
                g = Glif(c);
            return &g;
        }
        auto g = m_pozostale.constFind(c);
        if (g == m_pozostale.cend())
            g = m_pozostale.insert(c, Glif(c));
        return &*g;
    }

    // The kerning between a glyph and the next, asked of the font once per
    // pair: the left one's kerned advance less its own.
    double Podciecie(const TGlif &lewy, quint32 prawy)
    {
        const quint64 klucz = (quint64(lewy.indeks) << 32) | prawy;
        auto p = m_pary.constFind(klucz);
        if (p == m_pary.cend()) {
            if (m_pary.size() >= MaksPar)
                m_pary.clear();
            const quint32 para[2] = {lewy.indeks, prawy};
            QPointF z[2];
            m_surowa.advancesForGlyphIndexes(para, z, 2, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances);
            p = m_pary.insert(klucz, z[0].x() - lewy.przesuniecie);
        }
        return *p;
    }
    static constexpr qsizetype MaksPar = 100000;

    TGlif Glif(char16_t c) const
    {
        const QChar znak(c);
        quint32 indeks = 0;
        int n = 1;
        if (!m_surowa.glyphIndexesForChars(&znak, 1, &indeks, &n) || n != 1 || indeks == 0)
            return {0, 0, {}, true};
        QPointF przesuniecie;
        m_surowa.advancesForGlyphIndexes(&indeks, &przesuniecie, 1, QRawFont::UseDesignMetrics);
        return {indeks, przesuniecie.x(), m_surowa.boundingRect(indeks), true};
    }

    QRawFont m_surowa;
    bool m_uzywalna = false;
    std::vector<TGlif> m_tablica = std::vector<TGlif>(KoniecTablicy);
    QHash<char16_t, TGlif> m_pozostale;
    QHash<quint64, double> m_pary;
};

namespace
{

// The glyphs of a font, kept for the process (per thread) by the font's key.
// The main thread's are let go with the application object, while the font
// engines they hold can still be freed.
thread_local QHash<QString, std::shared_ptr<TGlifyCzcionki>> t_czcionki;

std::shared_ptr<TGlifyCzcionki> GlifyCzcionki(const QFont &czcionka)
{
    auto &czcionki = t_czcionki;
    static const bool sprzatanie = [] {
        qAddPostRoutine([] { t_czcionki.clear(); });
        return true;
    }();
    Q_UNUSED(sprzatanie);
    const QString klucz = czcionka.key();
    auto it = czcionki.constFind(klucz);
    if (it == czcionki.cend()) {
        if (czcionki.size() >= 256)
            czcionki.clear();
        it = czcionki.insert(klucz, std::make_shared<TGlifyCzcionki>(czcionka));
    }
    return *it;
}

// Draws a text with the painter's font and pen already set to it.
void RysujTekst(QPainter &m, const TElementStrony &e, const TMiaryCzcionki &miary)
{
    const QRectF r = WJednostkach(e.prostokat);
    const bool obrocony = e.obrot == 90;
    const double dlugosc = obrocony ? r.height() : r.width();
    double x = 0;
    if (e.wyrownanie == TWyrownanie::Prawo)
        x = dlugosc - miary.Szerokosc(e.tekst) * Jednostka;
    else if (e.wyrownanie == TWyrownanie::Srodek)
        x = (dlugosc - miary.Szerokosc(e.tekst) * Jednostka) / 2;
    const QPointF poczatek(x, miary.Wznios() * Jednostka);
    // A clip that would cut nothing is left out: in a PDF each one costs a
    // saved and restored graphics state.
    if (!obrocony && (!e.obcinaj || miary.Miesci(e.tekst, r.topLeft() + poczatek, r))) {
        miary.Rysuj(m, r.topLeft() + poczatek, e.tekst);
        return;
    }
    m.save();
    if (e.obcinaj)
        m.setClipRect(r, Qt::IntersectClip);
    if (obrocony) {
        m.translate(r.left(), r.bottom());
        m.rotate(-90);
    } else {
        m.translate(r.topLeft());
    }
    miary.Rysuj(m, poczatek, e.tekst);
    m.restore();
}

} // namespace

// --- Fonts ---------------------------------------------------------------------

TMiaryCzcionki::TMiaryCzcionki(const TCzcionkaStrumienia &czcionka)
    : m_czcionka(CzcionkaReferencyjna(CzcionkaWPunktach(czcionka))), m_miary(m_czcionka)
{
}

TGlifyCzcionki &TMiaryCzcionki::Glify() const
{
    if (!m_glify)
        m_glify = GlifyCzcionki(m_czcionka);
    return *m_glify;
}

bool TMiaryCzcionki::Miesci(const QString &tekst, QPointF punkt, const QRectF &obszar) const
{
    double szerokosc = 0;
    QRectF obrys;
    return Glify().Glify(tekst, nullptr, nullptr, szerokosc, &obrys) && obszar.contains(obrys.translated(punkt));
}

void TMiaryCzcionki::Rysuj(QPainter &malarz, QPointF punkt, const QString &tekst) const
{
    QList<quint32> indeksy;
    QList<QPointF> pozycje;
    indeksy.reserve(tekst.size());
    pozycje.reserve(tekst.size());
    double szerokosc = 0;
    if (!Glify().Glify(tekst, &indeksy, &pozycje, szerokosc)) {
        malarz.drawText(punkt, tekst);
        return;
    }
    QGlyphRun przebieg;
    przebieg.setRawFont(Glify().Surowa());
    przebieg.setGlyphIndexes(indeksy);
    przebieg.setPositions(pozycje);
    malarz.drawGlyphRun(punkt, przebieg);
}

double TMiaryCzcionki::Szerokosc(const QString &tekst) const
{
    double szerokosc = 0;
    if (!Glify().Glify(tekst, nullptr, nullptr, szerokosc))
        szerokosc = m_miary.horizontalAdvance(tekst);
    return szerokosc / Jednostka;
}

double TMiaryCzcionki::Wznios() const
{
    return m_miary.ascent() / Jednostka;
}

double TMiaryCzcionki::Wysokosc() const
{
    return (m_miary.ascent() + m_miary.descent()) / Jednostka;
}

double TMiaryCzcionki::OdstepLinii() const
{
    return m_miary.lineSpacing() / Jednostka;
}

QString TMiaryCzcionki::Widoczny(const QString &tekst, double dlugosc) const
{
    if (m_najwezszy < 0)
        m_najwezszy = NajwezszyZnak(m_miary);
    return tekst.left(NajwiecejZnakow(m_najwezszy, qCeil(dlugosc * Jednostka)));
}

QString TMiaryCzcionki::Obetnij(const QString &pelny, double dlugosc) const
{
    const QString tekst = Widoczny(pelny, dlugosc);
    if (Szerokosc(tekst) <= dlugosc)
        return tekst;
    // The longest fitting beginning, by halving.
    qsizetype dobra = 0, zla = tekst.size();
    while (zla - dobra > 1) {
        const qsizetype s = (dobra + zla) / 2;
        if (Szerokosc(tekst.left(s)) <= dlugosc)
            dobra = s;
        else
            zla = s;
    }
    return tekst.left(dobra);
}

// --- Drawing -------------------------------------------------------------------

void RysujStrone(QPainter &malarz, const TStrumienStron &strumien, int indeks, QPointF poczatek,
                 double skalaX, double skalaY)
{
    if (indeks < 0 || indeks >= strumien.LiczbaStron())
        return;
    const TStronaStrumienia &strona = strumien.Strony[indeks];
    std::vector<std::unique_ptr<TMiaryCzcionki>> miary(size_t(strumien.Czcionki.size()));
    const double skala = std::min(skalaX, skalaY);
    int czcionka = -1;
    QColor kolor;

    malarz.save();
    malarz.setRenderHint(QPainter::TextAntialiasing, true);
    malarz.setRenderHint(QPainter::SmoothPixmapTransform, true);
    malarz.translate(poczatek);
    malarz.scale(skalaX / Jednostka, skalaY / Jednostka);
    for (const TElementStrony &e : strona.Elementy) {
        switch (e.rodzaj) {
        case TElementStrony::Tekst: {
            if (e.tekst.isEmpty() || e.czcionka < 0 || e.czcionka >= strumien.Czcionki.size())
                break;
            auto &m = miary[size_t(e.czcionka)];
            if (!m)
                m = std::make_unique<TMiaryCzcionki>(strumien.Czcionki[e.czcionka]);
            if (e.czcionka != czcionka) {
                malarz.setFont(m->Czcionka());
                czcionka = e.czcionka;
            }
            if (e.kolor != kolor) {
                malarz.setPen(e.kolor);
                kolor = e.kolor;
            }
            RysujTekst(malarz, e, *m);
            break;
        }
        case TElementStrony::Linia:
            if (e.grubosc < 0)
                break;
            malarz.setPen(Pioro(e.kolor, e.grubosc, skala));
            // Texts take only the pen's colour: one of the same colour
            // keeps this pen (each change of pen costs a PDF a new state).
            kolor = e.kolor;
            malarz.drawLine(WJednostkach(e.prostokat).topLeft(), WJednostkach(e.prostokat).bottomRight());
            break;
        case TElementStrony::Prostokat:
            malarz.setPen(e.grubosc < 0 ? QPen(Qt::NoPen) : Pioro(e.kolor, e.grubosc, skala));
            kolor = e.grubosc < 0 ? QColor() : e.kolor;
            malarz.setBrush(e.wypelnienie.isValid() ? QBrush(e.wypelnienie) : QBrush(Qt::NoBrush));
            malarz.drawRect(WJednostkach(e.prostokat));
            malarz.setBrush(Qt::NoBrush);
            break;
        case TElementStrony::Obraz:
            if (e.obraz >= 0 && e.obraz < strumien.Obrazy.size())
                malarz.drawImage(WJednostkach(e.prostokat), strumien.Obrazy[e.obraz]);
            break;
        }
    }
    malarz.restore();
}

// --- Outputs -------------------------------------------------------------------

QList<int> StronyZakresu(const QString &zakres, int liczbaStron)
{
    static const QRegularExpression czesc(QStringLiteral("^(\\d*)(-?)(\\d*)$"));
    QList<int> wynik;
    const QString bez = QString(zakres).remove(QLatin1Char(' '));
    if (bez.isEmpty())
        return wynik;
    for (const QString &c : bez.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto d = czesc.match(c);
        if (!d.hasMatch() || (d.captured(1).isEmpty() && d.captured(3).isEmpty()))
            return {};
        const bool przedzial = !d.captured(2).isEmpty();
        const int od = d.captured(1).isEmpty() ? 1 : d.captured(1).toInt();
        const int do_ = przedzial ? (d.captured(3).isEmpty() ? liczbaStron : d.captured(3).toInt()) : od;
        for (int s = std::max(od, 1); s <= std::min(do_, liczbaStron); ++s)
            wynik.append(s);
    }
    return wynik;
}

namespace
{

QList<int> WszystkieLubWybrane(const QList<int> &strony, int liczbaStron)
{
    if (!strony.isEmpty())
        return strony;
    QList<int> wszystkie;
    for (int s = 1; s <= liczbaStron; ++s)
        wszystkie.append(s);
    return wszystkie;
}

// Draws the page on the job's new sheet, measured from the paper's edge.
void RysujNaWydruku(TWydruk &wydruk, const TStrumienStron &strumien, int indeks)
{
    const QPageLayout uklad = wydruk.Uklad();
    const int dpi = wydruk.Rozdzielczosc();
    const QRect calosc = uklad.fullRectPixels(dpi);
    const QRect druk = uklad.paintRectPixels(dpi);
    const double skala = dpi / 254.0;
    RysujStrone(wydruk.Malarz(), strumien, indeks,
                QPointF(calosc.left() - druk.left(), calosc.top() - druk.top()), skala, skala);
}

// Sends the pages once; false when stopped or the device failed.
bool WyslijStrony(TWydruk &wydruk, const TStrumienStron &strumien, const QList<int> &strony, int kodDupleksu,
                  const TPostepWydruku &postep, int &wyslane, bool &przerwany)
{
    for (int s : strony) {
        if (s < 1 || s > strumien.LiczbaStron())
            continue;
        if (postep && !postep(wyslane + 1)) {
            przerwany = true;
            return false;
        }
        if (!wydruk.NowaStrona(strumien.Strony[s - 1].Rozmiar, kodDupleksu))
            return false;
        RysujNaWydruku(wydruk, strumien, s - 1);
        ++wyslane;
    }
    return true;
}

} // namespace

bool ZapiszStrumienPdf(const QString &sciezka, const TStrumienStron &strumien, const QList<int> &strony,
                       const TPostepWydruku &postep, QString *blad)
{
    bool przerwany = false;
    TWynikDruku wynik;
    QString komunikat;
    const bool ok = ZapiszPdf(
        sciezka, strumien.Tytul,
        [&](TWydruk &wydruk) {
            TWynikDruku w;
            int wyslane = 0;
            // A stopped output counts as one that never started, so nothing
            // is written under the file's name.
            if (!WyslijStrony(wydruk, strumien, WszystkieLubWybrane(strony, strumien.LiczbaStron()), -1,
                              postep, wyslane, przerwany) &&
                przerwany)
                w.Rozpoczety = false;
            w.Strony = wyslane;
            return w;
        },
        wynik, komunikat);
    if (blad)
        *blad = przerwany ? QString() : komunikat;
    return ok;
}

TWynikDrukuStrumienia DrukujStrumien(QPrinter &drukarka, const TStrumienStron &strumien,
                                     const TOpcjeDrukuStrumienia &opcje, const TPostepWydruku &postep)
{
    TWynikDrukuStrumienia wynik;
    const QList<int> strony = WszystkieLubWybrane(opcje.Strony, strumien.LiczbaStron());
    const int kopie = std::max(1, opcje.Kopie);
    int przebiegi = 1;
    if (drukarka.supportsMultipleCopies() || kopie < 2) {
        drukarka.setCopyCount(kopie);
        drukarka.setCollateCopies(opcje.Sortuj);
    } else {
        drukarka.setCopyCount(1);
        przebiegi = kopie;
    }
    if (drukarka.docName().isEmpty())
        drukarka.setDocName(strumien.Tytul);
    TWydruk wydruk(drukarka, &drukarka, true);
    const int kod = opcje.Dupleks ? 0 : -1;
    // The print server's own reason (a stopped queue, a refused job) when it gave one.
    const auto blad = [&] {
        return wydruk.Blad().isEmpty()
                   ? QStringLiteral("Drukarka „%1” nie przyjęła wydruku.").arg(drukarka.printerName())
                   : wydruk.Blad();
    };
    for (int i = 0; i < przebiegi; ++i) {
        if (!WyslijStrony(wydruk, strumien, strony, kod, postep, wynik.WyslaneStrony, wynik.Przerwany)) {
            if (wynik.Przerwany)
                drukarka.abort();
            else
                wynik.Blad = blad();
            return wynik;
        }
        ++wynik.Przebiegi;
    }
    if (!wydruk.Zakoncz()) {
        wynik.Blad = blad();
        return wynik;
    }
    wynik.Wyslane = wydruk.OpisWyslanych();
    wynik.Ok = wynik.WyslaneStrony > 0;
    if (!wynik.Ok)
        wynik.Blad = QStringLiteral("Nie ma stron do wydrukowania.");
    return wynik;
}
