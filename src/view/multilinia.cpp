#include "view/multilinia.h"

#include "platform/xml.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

// ---------------------------------------------------------------------------
// Geometry

bool PunktWProstokacie(QPoint p, const TProstokat &r)
{
    return p.x() >= r.Lewo && p.x() <= r.Prawo && p.y() >= r.Gora && p.y() <= r.Dol;
}

bool ProstokatyNachodza(const TProstokat &a, const TProstokat &b)
{
    return a.Lewo <= b.Prawo && a.Prawo >= b.Lewo && a.Gora <= b.Dol && a.Dol >= b.Gora;
}

void PrzytnijProstokat(TProstokat &a, const TProstokat &b)
{
    a.Lewo = std::max(a.Lewo, b.Lewo);
    a.Gora = std::max(a.Gora, b.Gora);
    a.Prawo = std::max(a.Lewo, std::min(a.Prawo, b.Prawo));
    a.Dol = std::max(a.Gora, std::min(a.Dol, b.Dol));
}

TProstokat ProstokatPola(QPoint pozycja, QSize rozmiar, double skalaX, double skalaY, QPoint poczatek,
                         QSize arkusz)
{
    int w = rozmiar.width();
    int h = rozmiar.height();
    if (w < 0)
        w += arkusz.width();
    if (h < 0)
        h += arkusz.height();
    TProstokat r;
    r.Lewo = poczatek.x() + NaUrzadzenie(pozycja.x(), skalaX);
    r.Dol = poczatek.y() + NaUrzadzenie(pozycja.y(), skalaY);
    r.Prawo = r.Lewo + NaUrzadzenie(w, skalaX);
    r.Gora = r.Dol - NaUrzadzenie(h, skalaY);
    return r;
}

// ---------------------------------------------------------------------------
// Recording

QList<TElementRysunku> TRejestrRysowania::Wybierz(TElementRysunku::Rodzaj rodzaj, int pole) const
{
    QList<TElementRysunku> wynik;
    for (const TElementRysunku &e : Elementy)
        if (e.rodzaj == rodzaj && (pole < 0 || e.pole == pole))
            wynik.append(e);
    return wynik;
}

namespace
{

// The number of a font's measures on one device (0: the default one); the
// hinting changes the advances, so it is part of what is told apart. Numbers
// are never given twice, so a measure kept under one stays right even after
// the store of numbers was emptied.
int KluczMiar(const QFont &czcionka, int dpi)
{
    static thread_local QHash<std::pair<QFont, qint64>, int> numery;
    static thread_local int ostatni = 0;
    const std::pair<QFont, qint64> klucz{czcionka, qint64(dpi) * 8 + int(czcionka.hintingPreference())};
    if (const auto it = numery.constFind(klucz); it != numery.cend())
        return it.value();
    if (numery.size() > 10000)
        numery.clear();
    return numery.insert(klucz, ++ostatni).value();
}

// Measures kept for the process: a series measures the same fonts, dotted
// runs and texts on every sheet, and each student's texts twice (when it
// checks what would be cut and when it draws). Bounded: the store is emptied
// when it grows past what a series of a large class needs.
template <typename K, typename W, typename F>
const W &Zapamietana(QHash<K, W> &pamiec, const K &klucz, F &&zmierz)
{
    if (const auto it = pamiec.constFind(klucz); it != pamiec.cend())
        return it.value();
    if (pamiec.size() > 100000)
        pamiec.clear();
    return pamiec.insert(klucz, zmierz()).value();
}

// The width of a text in the font numbered `klucz` by KluczMiar.
double SzerokoscTekstu(int klucz, const QFontMetricsF &miary, const QString &tekst)
{
    static thread_local QHash<std::pair<int, QString>, double> pamiec;
    return Zapamietana(pamiec, std::pair<int, QString>(klucz, tekst),
                       [&] { return miary.horizontalAdvance(tekst); });
}

// Whether a text is drawn as one run on its baseline: tabs and line breaks
// are laid out differently by a text layout than by a plain drawText.
bool JednymCiagiem(const QString &tekst)
{
    for (const QChar c : tekst)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Surface

TPowierzchnia::TPowierzchnia(QPainter &malarz, TRejestrRysowania *rejestr)
    : m_malarz(malarz), m_rejestr(rejestr), m_czcionka(malarz.font()),
      m_miary(malarz.font(), malarz.device()), m_kluczMiar(KluczMiarUrzadzenia())
{
}

int TPowierzchnia::KluczMiarUrzadzenia() const
{
    const QPaintDevice *urzadzenie = m_malarz.device();
    return KluczMiar(m_czcionka,
                     urzadzenie ? urzadzenie->logicalDpiX() * 10000 + urzadzenie->logicalDpiY() : 0);
}

void TPowierzchnia::UstawCzcionke(const QFont &czcionka)
{
    if (czcionka == m_czcionka && czcionka.resolveMask() == m_czcionka.resolveMask()) {
        m_malarz.setFont(m_czcionka);
        return;
    }
    m_czcionka = czcionka;
    m_malarz.setFont(czcionka);
    m_miary = QFontMetricsF(czcionka, m_malarz.device());
    m_kluczMiar = KluczMiarUrzadzenia();
}

const QTextLayout &TUlozoneTeksty::Uklad(int klucz, const QFont &czcionka, QPaintDevice *urzadzenie,
                                         const QString &tekst)
{
    if (m_uklady.size() > 4000)
        m_uklady.clear();
    std::shared_ptr<QTextLayout> &uklad = m_uklady[std::pair<int, QString>(klucz, tekst)];
    if (!uklad) {
        uklad = std::make_shared<QTextLayout>(tekst, czcionka, urzadzenie);
        uklad->setCacheEnabled(true);
        QTextOption opcje;
        opcje.setWrapMode(QTextOption::NoWrap);
        uklad->setTextOption(opcje);
        uklad->beginLayout();
        uklad->createLine();
        uklad->endLayout();
    }
    return *uklad;
}

void TPowierzchnia::RysujTekst(QPointF punkt, const QString &tekst)
{
    if (tekst.isEmpty())
        return;
    if (!UlozoneTeksty || tekst.size() > 1000 || !JednymCiagiem(tekst)) {
        m_malarz.drawText(punkt, tekst);
        return;
    }
    const QTextLayout &uklad = UlozoneTeksty->Uklad(m_kluczMiar, m_czcionka, m_malarz.device(), tekst);
    // The layout's origin is the top of its line: the baseline lies one
    // ascent below it.
    uklad.draw(&m_malarz, QPointF(punkt.x(), punkt.y() - uklad.lineAt(0).ascent()));
}

const TUlozoneTeksty::TRzadKropek &TUlozoneTeksty::Kropki(int klucz, const QFont &czcionka,
                                                         QPaintDevice *urzadzenie, int n)
{
    if (m_kropki.size() > 4000)
        m_kropki.clear();
    const std::pair<int, int> k(klucz, n);
    if (const auto it = m_kropki.constFind(k); it != m_kropki.cend())
        return *it;
    TRzadKropek &r = m_kropki[k];
    if (n < 2)
        return r;
    const QTextLayout &uklad = Uklad(klucz, czcionka, urzadzenie, QString(n, QLatin1Char('.')));
    const QList<QGlyphRun> przebiegi = uklad.glyphRuns();
    if (przebiegi.size() != 1 || przebiegi[0].positions().size() != n)
        return r;
    const QGlyphRun &przebieg = przebiegi[0];
    const quint32 glif = przebieg.glyphIndexes().constFirst();
    const QRectF atrament = przebieg.rawFont().boundingRect(glif);
    if (atrament.width() <= 0 || atrament.height() <= 0)
        return r;
    // The glyph's positions are measured from the layout's top left; its
    // baseline lies one ascent below the top.
    const QPointF poczatek(0, -uklad.lineAt(0).ascent());
    const QPointF pierwsza = poczatek + przebieg.positions().constFirst() + atrament.center();
    const QPointF ostatnia = poczatek + przebieg.positions().constLast() + atrament.center();
    r.krok = (ostatnia.x() - pierwsza.x()) / double(n - 1);
    // A dot drawn of straight lines only is a rectangle: flat dashes as wide
    // as the dot; any other is round: dots of round caps, as much ink as the
    // glyph's (the diameter of a circle of its area).
    const QPainterPath obrys = przebieg.rawFont().pathForGlyph(glif);
    r.okragle = false;
    for (int i = 0; i < obrys.elementCount(); ++i)
        r.okragle = r.okragle || obrys.elementAt(i).isCurveTo();
    double wydluzenie = 0;
    if (r.okragle) {
        const QPolygonF wielokat = obrys.toFillPolygon();
        double pole = 0;
        for (qsizetype i = 0; i + 1 < wielokat.size(); ++i)
            pole += wielokat[i].x() * wielokat[i + 1].y() - wielokat[i + 1].x() * wielokat[i].y();
        r.grubosc = 2 * std::sqrt(std::abs(pole) / 2 / M_PI);
        if (r.grubosc <= 0)
            r.grubosc = (atrament.width() + atrament.height()) / 2;
        r.kreska = r.grubosc / 1000;
    } else {
        r.grubosc = atrament.height();
        r.kreska = atrament.width();
        wydluzenie = atrament.width() / 2;
    }
    // The line starts at the first dot and runs half a step past the last,
    // so the last dash is never cut at its end.
    r.od = QPointF(pierwsza.x() - wydluzenie, pierwsza.y());
    r.do_ = QPointF(ostatnia.x() + r.krok / 2, pierwsza.y());
    r.rysowalny = r.krok > r.kreska;
    return r;
}

void TPowierzchnia::RysujKropki(QPointF punkt, const QString &kropki)
{
    const QPaintEngine *silnik = m_malarz.paintEngine();
    if (!UlozoneTeksty || !silnik || silnik->type() != QPaintEngine::Pdf) {
        RysujTekst(punkt, kropki);
        return;
    }
    const TUlozoneTeksty::TRzadKropek &r =
        UlozoneTeksty->Kropki(m_kluczMiar, m_czcionka, m_malarz.device(), int(kropki.size()));
    if (!r.rysowalny) {
        RysujTekst(punkt, kropki);
        return;
    }
    QPen pioro(m_malarz.pen().color());
    pioro.setCapStyle(r.okragle ? Qt::RoundCap : Qt::FlatCap);
    pioro.setWidthF(r.grubosc);
    pioro.setDashPattern({r.kreska / r.grubosc, (r.krok - r.kreska) / r.grubosc});
    const QPen stare = m_malarz.pen();
    m_malarz.setPen(pioro);
    m_malarz.drawLine(punkt + r.od, punkt + r.do_);
    m_malarz.setPen(stare);
}

double TPowierzchnia::SzerokoscF(const QString &tekst) const
{
    return SzerokoscTekstu(m_kluczMiar, m_miary, tekst);
}

int TPowierzchnia::Szerokosc(const QString &tekst) const
{
    return qRound(SzerokoscF(tekst));
}

int TPowierzchnia::SzerokoscKropek(int n) const
{
    return Szerokosc(QString(n, QLatin1Char('.')));
}

int TPowierzchnia::WysokoscLinii() const
{
    return qRound(m_miary.ascent() + m_miary.descent());
}

void TPowierzchnia::UstawJustowanie(int nadmiar, int przerwy)
{
    m_nadmiar = przerwy > 0 ? nadmiar : 0;
    m_przerwy = std::max(przerwy, 0);
}

void TPowierzchnia::Zapisz(TElementRysunku e) const
{
    if (!m_rejestr)
        return;
    e.pole = Pole;
    e.slot = Slot;
    m_rejestr->Dodaj(e);
}

int TPowierzchnia::Pisz(int x, int y, const QString &tekst)
{
    // Justified output is drawn word by word with the spare pixels spread
    // over the gaps the way the classic text justification does it: every
    // gap gets the quotient, the first ones one pixel of the remainder each.
    QStringList wyrazy;
    int przerwy = 0;
    double szerokosc;
    if (m_przerwy > 0 && m_nadmiar != 0) {
        wyrazy = tekst.split(QLatin1Char(' '));
        przerwy = std::min<int>(m_przerwy, int(wyrazy.size()) - 1);
    }
    if (przerwy > 0)
        szerokosc = SzerokoscF(tekst) + m_nadmiar;
    else
        szerokosc = SzerokoscF(tekst);

    double lewo = x;
    if (m_wyrownanie == TWyrownanieTekstu::Prawo)
        lewo = x - szerokosc;
    else if (m_wyrownanie == TWyrownanieTekstu::Srodek)
        lewo = x - szerokosc / 2;

    if (przerwy > 0) {
        const double spacja = SzerokoscF(QStringLiteral(" "));
        const int iloraz = m_nadmiar / przerwy;
        const int reszta = std::abs(m_nadmiar % przerwy);
        const int znak = m_nadmiar < 0 ? -1 : 1;
        double pozycja = lewo;
        for (int i = 0; i < wyrazy.size(); ++i) {
            if (!wyrazy[i].isEmpty())
                RysujTekst(QPointF(pozycja, y), wyrazy[i]);
            pozycja += SzerokoscF(wyrazy[i]);
            if (i < przerwy)
                pozycja += spacja + iloraz + (i < reszta ? znak : 0);
            else if (i + 1 < wyrazy.size())
                pozycja += spacja;
        }
    } else if (!tekst.isEmpty()) {
        RysujTekst(QPointF(lewo, y), tekst);
    }

    const int l = qRound(lewo);
    const int p = qRound(lewo + szerokosc);
    m_pozycja = QPoint(p, y);
    if (!tekst.isEmpty()) {
        TElementRysunku e;
        e.rodzaj = TElementRysunku::Tekst;
        e.x1 = l;
        e.x2 = p;
        e.y = y;
        e.liczba = przerwy;
        e.tekst = tekst;
        Zapisz(e);
    }
    return l;
}

// ---------------------------------------------------------------------------
// Multi-line layout

namespace
{
// The glyphs of which NajwezszyZnak takes the narrowest.
const QString sWaskieZnaki = QStringLiteral(".,:;'|!ilIj");
} // namespace

double NajwezszyZnak(const QFontMetricsF &miary)
{
    double najwezszy = std::numeric_limits<double>::max();
    for (const QChar c : sWaskieZnaki)
        najwezszy = std::min(najwezszy, miary.horizontalAdvance(c));
    return najwezszy;
}

qsizetype NajwiecejZnakow(double najwezszy, int szerokosc)
{
    return qsizetype(std::max(szerokosc, 0) / std::max(najwezszy / 2, 0.5)) + 16;
}

qsizetype NajwiecejZnakow(const QFontMetricsF &miary, int szerokosc)
{
    return NajwiecejZnakow(NajwezszyZnak(miary), szerokosc);
}

double NajwezszyZnakWRozmiarze(const QFont &czcionka, const QFont &wzor)
{
    static thread_local QHash<int, double> pamiec;
    return Zapamietana(pamiec, KluczMiar(czcionka, 0), [&] {
        QRawFont surowa = QRawFont::fromFont(wzor);
        surowa.setPixelSize(czcionka.pixelSize());
        const QList<quint32> glify = surowa.glyphIndexesForString(sWaskieZnaki);
        // A font that lacks one of the glyphs (drawn from another font) is
        // measured the usual way.
        if (!surowa.isValid() || surowa.pixelSize() != czcionka.pixelSize() || glify.size() != sWaskieZnaki.size() ||
            glify.contains(0))
            return NajwezszyZnak(QFontMetricsF(czcionka));
        double najwezszy = std::numeric_limits<double>::max();
        for (const QPointF &s : surowa.advancesForGlyphIndexes(glify))
            najwezszy = std::min(najwezszy, s.x());
        return najwezszy;
    });
}

namespace
{
std::atomic<qint64> g_liczbaUlozen{0};

// Whether anything would be drawn of the text from `od` on (blanks and
// control characters would not).
bool CosOd(const QString &tekst, qsizetype od)
{
    for (qsizetype i = od; i < tekst.size(); ++i)
        if (tekst.at(i).unicode() > 32)
            return true;
    return false;
}

QFont BezHintingu(QFont f)
{
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}
} // namespace

QFont CzcionkaReferencyjna(const TCzcionka &czcionka)
{
    return BezHintingu(czcionka.toQFont(ReferencyjnePpi));
}

QFont CzcionkaReferencyjna(const QFont &czcionka)
{
    double punkty = czcionka.pointSizeF();
    if (punkty <= 0)
        punkty = czcionka.pixelSize() * 72.0 / 96.0;
    QFont f = czcionka;
    f.setPixelSize(std::max(1, ZaokraglijDoParzystej(punkty * ReferencyjnePpi / 72.0)));
    return BezHintingu(f);
}

QString TLinijka::Tekst() const
{
    QString t;
    for (const TWyraz &w : Wyrazy) {
        if (!t.isEmpty())
            t += QLatin1Char(' ');
        t += w.Tekst;
    }
    return t;
}

void TMultilinia::UstawSzerokoscLinii(int dl)
{
    m_szerokoscLinii = NaReferencyjne(dl);
    Zwolnij();
}

void TMultilinia::UstawWysokoscPola(int dl)
{
    m_wysokoscPola = NaReferencyjne(dl);
    Zwolnij();
}

void TMultilinia::UstawWciecie(int dl)
{
    m_wciecie = NaReferencyjne(dl);
    Zwolnij();
}

void TMultilinia::UstawMaxLinii(int n)
{
    m_maxLinii = n;
    Zwolnij();
}

void TMultilinia::UstawNieNaKoncu(const QStringList *wyrazy)
{
    m_nieNaKoncu = wyrazy;
    Zwolnij();
}

void TMultilinia::Zwolnij()
{
    m_linie.clear();
    m_ulozone = false;
    m_przepelnienie = false;
    m_tekst.clear();
    m_czcionka.clear();
}

qint64 TMultilinia::LiczbaUlozen()
{
    return g_liczbaUlozen.load();
}

void TMultilinia::Uloz(const TCzcionka &czcionka, const QString &tekst)
{
    const QFont f = CzcionkaReferencyjna(czcionka);
    Uloz(f, tekst, f.key());
}

void TMultilinia::Uloz(const QFont &czcionka, const QString &tekst)
{
    const QFont f = CzcionkaReferencyjna(czcionka);
    Uloz(f, tekst, f.key());
}

const std::vector<TLinijka> &TMultilinia::Linie(const TCzcionka &czcionka, const QString &tekst,
                                                bool przelicz)
{
    const QFont f = CzcionkaReferencyjna(czcionka);
    const QString klucz = f.key();
    // A layout belongs to one text in one font: a stale layout (another
    // student's value, a changed format) is never drawn.
    if (przelicz || !m_ulozone || m_tekst != tekst || m_czcionka != klucz)
        Uloz(f, tekst, klucz);
    return m_linie;
}

void TMultilinia::Uloz(const QFont &referencyjna, const QString &tekst, const QString &klucz)
{
    Zwolnij();
    ++g_liczbaUlozen;

    const QFontMetricsF miary(referencyjna);
    const int spacja = ZaokraglijDoParzystej(1.5 * miary.horizontalAdvance(QLatin1Char(' ')));
    QSet<QString> zakazane;
    if (m_nieNaKoncu)
        for (const QString &w : *m_nieNaKoncu)
            zakazane.insert(w.toLower());

    auto separator = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
               c == QLatin1Char(' ');
    };

    TLinijka biezaca;
    int dostepna = m_szerokoscLinii - m_wciecie;
    int sumaSpacji = 0;
    bool przerwane = false;
    // A text longer than its slots could show is read only as far as they
    // could; a word longer than a line only as far as the line.
    const qsizetype naLinie = NajwiecejZnakow(NajwezszyZnakWRozmiarze(referencyjna, referencyjna), m_szerokoscLinii);
    const qsizetype naPole = (qsizetype(std::max(m_maxLinii, 0)) + 1) * (naLinie + 1);
    bool obciety = CosOd(tekst, naPole);
    const int n = int(std::min(tekst.size(), naPole));
    int i = 0;

    auto dolacz = [&](TLinijka &&linia) {
        m_linie.push_back(std::move(linia));
        return int(m_linie.size()) > m_maxLinii;
    };

    while (i < n && !przerwane) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\n')) {
            biezaca.Naturalna = biezaca.Suma + sumaSpacji;
            przerwane = dolacz(std::move(biezaca));
            biezaca = TLinijka();
            dostepna = m_szerokoscLinii;
            sumaSpacji = 0;
            ++i;
            continue;
        }
        if (separator(c)) {
            ++i;
            continue;
        }

        TWyraz wyraz;
        while (i < n && !separator(tekst.at(i))) {
            if (tekst.at(i).unicode() >= 32 && wyraz.Tekst.size() <= naLinie)
                wyraz.Tekst += tekst.at(i);
            else if (tekst.at(i).unicode() >= 32)
                obciety = true;
            ++i;
        }
        if (wyraz.Tekst.isEmpty())
            continue; // nothing but control characters
        wyraz.Koniec = i;
        wyraz.Szerokosc = qRound(miary.horizontalAdvance(wyraz.Tekst));

        // A line is full when the word does not fit after what it holds; a
        // word wider than an empty line stays on it rather than leaving an
        // empty line before it.
        if (!biezaca.Wyrazy.empty() && biezaca.Suma + sumaSpacji + wyraz.Szerokosc >= dostepna) {
            if (!zakazane.isEmpty()) {
                int k = int(biezaca.Wyrazy.size()) - 1;
                while (k >= 0 && zakazane.contains(biezaca.Wyrazy[size_t(k)].Tekst.toLower()))
                    --k;
                if (k >= 0 && k + 1 < int(biezaca.Wyrazy.size())) {
                    // The words after the last allowed one go to the next
                    // line; reading resumes after the first of them.
                    TWyraz przeniesiony = biezaca.Wyrazy[size_t(k) + 1];
                    for (size_t j = size_t(k) + 1; j < biezaca.Wyrazy.size(); ++j) {
                        biezaca.Suma -= biezaca.Wyrazy[j].Szerokosc;
                        sumaSpacji -= spacja;
                    }
                    biezaca.Wyrazy.resize(size_t(k) + 1);
                    i = przeniesiony.Koniec;
                    wyraz = std::move(przeniesiony);
                }
            }
            biezaca.Naturalna = 0;
            przerwane = dolacz(std::move(biezaca));
            biezaca = TLinijka();
            dostepna = m_szerokoscLinii;
            sumaSpacji = 0;
            if (przerwane)
                break;
        }

        biezaca.Suma += wyraz.Szerokosc;
        sumaSpacji += spacja;
        biezaca.Wyrazy.push_back(std::move(wyraz));
    }

    if (!przerwane && !biezaca.Wyrazy.empty()) {
        biezaca.Naturalna = biezaca.Suma + sumaSpacji;
        m_linie.push_back(std::move(biezaca));
    }
    m_przepelnienie = int(m_linie.size()) > m_maxLinii || obciety;
    m_ulozone = true;
    m_tekst = tekst;
    m_czcionka = klucz;
}

namespace
{
QStringList LinieJakoTeksty(const std::vector<TLinijka> &linie)
{
    QStringList wynik;
    for (const TLinijka &l : linie)
        wynik.append(l.Tekst());
    return wynik;
}
} // namespace

QStringList TekstWLinii(const TCzcionka &czcionka, const QString &tekst, int szerokosc,
                        const QStringList *wyrazy)
{
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(szerokosc);
    uklad.UstawMaxLinii(100);
    uklad.UstawNieNaKoncu(wyrazy);
    uklad.Uloz(czcionka, tekst);
    return LinieJakoTeksty(uklad.Linie());
}

QStringList TekstWLinii(const QFont &czcionka, const QString &tekst, int szerokosc, const QStringList *wyrazy)
{
    TMultilinia uklad;
    uklad.UstawSzerokoscLinii(szerokosc);
    uklad.UstawMaxLinii(100);
    uklad.UstawNieNaKoncu(wyrazy);
    uklad.Uloz(czcionka, tekst);
    return LinieJakoTeksty(uklad.Linie());
}

// ---------------------------------------------------------------------------
// Single-line texts wider than their field

QFont CzcionkaWSkali(const TCzcionka &czcionka, double skala, int ppi)
{
    const int rozdzielczosc = ppi > 0 ? ppi : ReferencyjnePpi;
    QFont f = ppi > 0 ? czcionka.toQFont(ppi) : CzcionkaReferencyjna(czcionka);
    if (skala != 1.0)
        f.setPixelSize(std::max(1, ZaokraglijDoParzystej(czcionka.Rozmiar * skala * rozdzielczosc / 72.0)));
    return f;
}

namespace
{
const QString sWielokropek = QStringLiteral("…");

// Measures texts at the reference resolution in one font size after another.
class TMiaraLinii
{
public:
    TMiaraLinii(const TCzcionka &czcionka, int szerokosc)
        : m_czcionka(czcionka), m_dostepna(NaReferencyjne(szerokosc))
    {
    }

    bool Miesci(const QString &tekst, double skala)
    {
        if (skala != m_skala) {
            m_skala = skala;
            const QFont czcionka = CzcionkaWSkali(m_czcionka, skala);
            m_miary.emplace(czcionka);
            m_klucz = KluczMiar(czcionka, 0);
        }
        return qRound(SzerokoscTekstu(m_klucz, *m_miary, tekst)) <= m_dostepna;
    }

    // The most characters that can matter in the field (NajwiecejZnakow at
    // the smallest size).
    qsizetype NajwiecejZnakowWPolu() const
    {
        return NajwiecejZnakow(
            NajwezszyZnakWRozmiarze(CzcionkaWSkali(m_czcionka, Skale().back()), CzcionkaWSkali(m_czcionka, 1.0)),
            m_dostepna);
    }

    // The steps of the font from the full size down to the smallest.
    static std::vector<double> Skale()
    {
        std::vector<double> skale;
        const int kroki = qRound((1.0 - NajmniejszaSkalaCzcionki) / KrokSkaliCzcionki);
        for (int k = 0; k <= kroki; ++k)
            skale.push_back(1.0 - k * KrokSkaliCzcionki);
        return skale;
    }

private:
    const TCzcionka &m_czcionka;
    const int m_dostepna;
    double m_skala = 0;
    std::optional<QFontMetricsF> m_miary;
    int m_klucz = 0; // KluczMiar of the font at m_skala
};

// The longest beginning of `tekst` that fits at `skala` with an ellipsis after it.
QString Obetnij(TMiaraLinii &miara, const QString &tekst, double skala)
{
    int dobre = 0, zle = int(tekst.size()) + 1;
    while (zle - dobre > 1) {
        const int n = (dobre + zle) / 2;
        if (miara.Miesci(tekst.left(n).trimmed() + sWielokropek, skala))
            dobre = n;
        else
            zle = n;
    }
    return tekst.left(dobre).trimmed() + sWielokropek;
}

TLiniaWPolu DopasujTeraz(const TCzcionka &czcionka, const QString &tekst, int szerokosc, bool ciagDalszy,
                         const QStringList *nieNaKoncu)
{
    TLiniaWPolu wynik;
    wynik.Calosc = tekst;
    wynik.Tekst = tekst;
    TMiaraLinii miara(czcionka, szerokosc);
    const std::vector<double> skale = TMiaraLinii::Skale();
    // A text longer than the field could ever show does not fit; only the
    // part that could is measured (and blanks beyond it are dropped).
    const qsizetype granica = miara.NajwiecejZnakowWPolu();
    const bool zaDlugi = CosOd(tekst, granica);
    const QString poczatek = tekst.left(granica);
    for (double skala : skale)
        if (!zaDlugi && miara.Miesci(poczatek, skala)) {
            wynik.Tekst = poczatek;
            wynik.Skala = skala;
            return wynik;
        }

    if (ciagDalszy) {
        // The words that fit in the full font stay on this line, as a hand
        // would write them; a line does not end on a word that may not.
        const QStringList wyrazy = poczatek.simplified().split(QLatin1Char(' '));
        int n = 0;
        while (n < wyrazy.size() && miara.Miesci(wyrazy.mid(0, n + 1).join(QLatin1Char(' ')), 1.0))
            ++n;
        while (n > 1 && nieNaKoncu && nieNaKoncu->contains(wyrazy[n - 1], Qt::CaseInsensitive))
            --n;
        if (n > 0) {
            wynik.Tekst = wyrazy.mid(0, n).join(QLatin1Char(' '));
            wynik.Skala = 1.0;
            wynik.Reszta = wyrazy.mid(n).join(QLatin1Char(' '));
            if (zaDlugi)
                wynik.Reszta +=
                    (poczatek.back().isSpace() ? QStringLiteral(" ") : QString()) + tekst.mid(granica);
            return wynik;
        }
    }

    wynik.Skala = skale.back();
    wynik.Tekst = Obetnij(miara, poczatek, wynik.Skala);
    wynik.Przepelnienie = true;
    return wynik;
}

// What decides how a text goes into its field (DopasujLinie's arguments).
struct TDopasowanie {
    TCzcionka Czcionka;
    QString Tekst;
    int Szerokosc = 0;
    bool CiagDalszy = false;
    QStringList NieNaKoncu; // only with a follow-up line, where it matters
    bool operator==(const TDopasowanie &) const = default;
};

size_t qHash(const TDopasowanie &d, size_t seed = 0)
{
    return qHashMulti(seed, d.Czcionka.Nazwa, d.Czcionka.Rozmiar, d.Czcionka.Pogrub, d.Czcionka.Pochyl,
                      d.Czcionka.Podkresl, d.Tekst, d.Szerokosc, d.CiagDalszy, d.NieNaKoncu.size());
}
} // namespace

TLiniaWPolu DopasujLinie(const TCzcionka &czcionka, const QString &tekst, int szerokosc, bool ciagDalszy,
                         const QStringList *nieNaKoncu)
{
    // A series fits the same texts again: the sheet's fixed texts for every
    // student, and each student's texts when it checks what would be cut and
    // again when it draws.
    // A text longer than any field shows is left out of the store.
    if (tekst.size() > 500)
        return DopasujTeraz(czcionka, tekst, szerokosc, ciagDalszy, nieNaKoncu);
    static thread_local QHash<TDopasowanie, TLiniaWPolu> pamiec;
    TDopasowanie klucz{czcionka, tekst, szerokosc, ciagDalszy, {}};
    if (ciagDalszy && nieNaKoncu)
        klucz.NieNaKoncu = *nieNaKoncu;
    return Zapamietana(pamiec, klucz,
                       [&] { return DopasujTeraz(czcionka, tekst, szerokosc, ciagDalszy, nieNaKoncu); });
}

// ---------------------------------------------------------------------------
// Placement and drawing

int Wyrownaj(TPowierzchnia &p, TJustowanie kod, int lewo, int szerokosc)
{
    switch (kod) {
    case TJustowanie::Prawo:
        p.UstawWyrownanie(TWyrownanieTekstu::Prawo);
        return lewo + szerokosc;
    case TJustowanie::Centruj:
        p.UstawWyrownanie(TWyrownanieTekstu::Srodek);
        return lewo + szerokosc / 2;
    default:
        p.UstawWyrownanie(TWyrownanieTekstu::Lewo);
        return lewo;
    }
}

void RysujKropki(TPowierzchnia &p, int x1, int x2, int y)
{
    if (x1 > x2)
        std::swap(x1, x2);
    p.UstawWyrownanie(TWyrownanieTekstu::Lewo);
    const int kropka = p.SzerokoscKropek(1);
    if (kropka <= 0)
        return;
    int n = (x2 - x1) / kropka;
    if (n <= 0)
        return;
    // The measured run absorbs the kerning between the dots.
    const int seria = p.SzerokoscKropek(n);
    if (seria > 0)
        n = int(qint64(n) * (x2 - x1) / seria);
    if (n <= 0)
        return;
    const QString kropki(n, QLatin1Char('.'));
    p.RysujKropki(QPointF(x1, y), kropki);
    TElementRysunku e;
    e.rodzaj = TElementRysunku::Kropki;
    e.x1 = x1;
    e.x2 = x1 + p.SzerokoscKropek(n);
    e.y = y;
    e.liczba = n;
    p.Zapisz(e);
}

void Kreskuj(TPowierzchnia &p, int x1, int x2, int y)
{
    QPainter &m = p.Malarz();
    const QPen stare = m.pen();
    m.setPen(p.PioroKresek);
    m.drawLine(x1, y, x2, y);
    m.setPen(stare);
    TElementRysunku e;
    e.rodzaj = TElementRysunku::Kreska;
    e.x1 = x1;
    e.x2 = x2;
    e.y = y;
    p.Zapisz(e);
}

bool RysujLinie(TPowierzchnia &p, TProstokat pole, const TProstokat &strona, const QFont &kropki,
                bool rysujKropki, bool trybKropek, const QString &tekst, double skalaY, double skalaX,
                const TDokFormat &format, int wysokosc, int szerokosc)
{
    Q_UNUSED(wysokosc);
    const int s = NaUrzadzenie(format.Odstep, skalaY);

    // A dotted placement that does not fit on the page falls back to the
    // plain placement; the text is then drawn once, at the plain baseline.
    if (trybKropek && format.Kropki == TKropki::Pod) {
        TProstokat przyciety = pole;
        PrzytnijProstokat(przyciety, strona);
        if (przyciety.Dol == pole.Dol) {
            const int x = Wyrownaj(p, format.Just, pole.Lewo, szerokosc);
            p.Pisz(x, pole.Dol - s, tekst);
            if (rysujKropki) {
                p.UstawCzcionke(kropki);
                RysujKropki(p, przyciety.Lewo, przyciety.Prawo, pole.Dol);
            }
            return true;
        }
        pole = przyciety;
    } else if (trybKropek && format.Kropki == TKropki::Obok) {
        TProstokat przyciety = pole;
        przyciety.Dol += s;
        PrzytnijProstokat(przyciety, strona);
        const int bazowa = pole.Dol;
        if (bazowa >= przyciety.Gora && bazowa <= przyciety.Dol) {
            const int x = Wyrownaj(p, format.Just, pole.Lewo, szerokosc);
            p.PrzesunDo(QPoint(x, bazowa));
            p.Pisz(x, bazowa, tekst);
            if (rysujKropki) {
                const int start = p.Pozycja().x() + NaUrzadzenie(format.KropkiOdstep, skalaX);
                p.UstawCzcionke(kropki);
                // A text that reaches the edge leaves no room for dots.
                if (start < przyciety.Prawo)
                    RysujKropki(p, start, przyciety.Prawo, bazowa);
            }
            return true;
        }
        pole = przyciety;
    }

    const int x = Wyrownaj(p, format.Just, pole.Lewo, szerokosc);
    p.Pisz(x, pole.Dol, tekst);
    return false;
}

void RysujMemo(TPowierzchnia &p, TMultilinia &uklad, const TDokFormat &format, const QFont &czcionka,
               const QFont &kropki, const TProstokat &pole, const TProstokat &strona, const QString &tekst,
               double skalaX, double skalaY, int linijek, int wcieciePW, const TOpcjeMemo &opcje)
{
    if (linijek < 1)
        return;
    uklad.SzerokoscPx = pole.Szerokosc();
    uklad.WysokoscPx = pole.Wysokosc();
    uklad.WcieciePx = NaUrzadzenie(wcieciePW, skalaX);
    const std::vector<TLinijka> &linie = uklad.Linie(format.Czcionka, tekst);

    const int skok = pole.Wysokosc() / linijek;
    p.UstawCzcionke(czcionka);
    const int slotPrzed = p.Slot;
    for (int k = linijek - 1; k >= 0; --k) {
        p.Slot = k;
        const int dol = pole.Dol - (linijek - 1 - k) * skok;
        const int gora = dol - skok;
        int x0 = pole.Lewo;
        int dostepna = pole.Szerokosc();
        if (k == 0) {
            x0 += uklad.WcieciePx;
            dostepna -= uklad.WcieciePx;
        }
        int startKreski = x0;
        bool otwarty = true;
        bool zTekstem = false;
        bool wynik = false;

        if (k < int(linie.size()) && !linie[size_t(k)].Wyrazy.empty()) {
            const TLinijka &linia = linie[size_t(k)];
            const QString t = linia.Tekst();
            const int w = p.Szerokosc(t);
            int naturalna = linia.Naturalna;
            if (naturalna != 0)
                naturalna = w; // the end of a paragraph keeps its natural width
            else
                p.UstawJustowanie(dostepna - w, int(linia.Wyrazy.size()) - 1);
            wynik = RysujLinie(p, {x0, gora, pole.Prawo, dol}, strona, kropki, false, opcje.TrybKropek, t,
                               skalaY, skalaX, format, skok, dostepna);
            p.WylaczJustowanie();
            zTekstem = true;
            otwarty = naturalna > 0 && opcje.KreskujCzesci;
            if (otwarty)
                startKreski = x0 + naturalna;
        }

        if (otwarty && opcje.Kreskuj && startKreski < pole.Prawo)
            Kreskuj(p, startKreski, pole.Prawo, dol - (dol - gora) / 2);
        // The dotted line of an empty slot follows the dotted mode; under a
        // text it follows how the text was placed, so dots never run through
        // a text set on the bottom edge.
        const bool kropkuj = zTekstem ? wynik : opcje.TrybKropek;
        if (kropkuj && opcje.Pelny) {
            p.UstawCzcionke(kropki);
            RysujKropki(p, x0, pole.Prawo, dol);
            p.UstawCzcionke(czcionka);
        }
    }
    p.Slot = slotPrzed;
}

const xercesc::DOMElement *FormatWListach(const QString &nazwa, const QList<xercesc::DOMElement *> &ucznia,
                                          const QList<xercesc::DOMElement *> &grupy,
                                          const QList<xercesc::DOMElement *> &wzoru)
{
    for (const QList<xercesc::DOMElement *> *lista : {&ucznia, &grupy, &wzoru})
        for (const xercesc::DOMElement *e : *lista)
            if (e && xml::Atrybut(e, QStringLiteral("nazwa")) == nazwa)
                return e;
    return nullptr;
}
