#pragma once

// Text layout of the fields: the single-line placement with its alignment,
// baseline and dotted filler, the multi-line layout (word wrapping with words
// that may not end a line, justification, first-line indent, fixed line slots,
// overflow), the hatching of empty space, and the small geometric helpers the
// renderer shares.
//
// Line breaks are computed once on a reference measurement that depends on
// neither zoom nor device: the font is measured at a fixed, high reference
// resolution (ReferencyjnePpi), so screen and paper break lines at the same
// words. Only the final drawing uses the device's own measurements.

#include "templates/dokument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

// ---------------------------------------------------------------------------
// Geometry

// A device rectangle by its four edges, as the templates think of it: the
// width is Prawo - Lewo, the height Dol - Gora; lines on the bottom edge run
// at y = Dol.
struct TProstokat {
    int Lewo = 0;
    int Gora = 0;
    int Prawo = 0;
    int Dol = 0;

    int Szerokosc() const { return Prawo - Lewo; }
    int Wysokosc() const { return Dol - Gora; }
    QRect toQRect() const { return QRect(Lewo, Gora, Prawo - Lewo, Dol - Gora); }
    static TProstokat Z(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    bool operator==(const TProstokat &) const = default;
};

// The point lies in the rectangle, edges included.
bool PunktWProstokacie(QPoint p, const TProstokat &r);
// The two rectangles share at least one point (edges included).
bool ProstokatyNachodza(const TProstokat &a, const TProstokat &b);
// `a` cut to `b` (an empty cut leaves Prawo == Lewo or Dol == Gora).
void PrzytnijProstokat(TProstokat &a, const TProstokat &b);

// The device rectangle of a field: left = origin x + round(x * skalaX),
// bottom = origin y + round(y * skalaY), width round(w * skalaX), height
// round(h * skalaY); a negative w or h gets the sheet's width or height added
// first. `pozycja` and `rozmiar` are resolved template values (0.1 mm).
TProstokat ProstokatPola(QPoint pozycja, QSize rozmiar, double skalaX, double skalaY, QPoint poczatek,
                         QSize arkusz);

// ---------------------------------------------------------------------------
// Recording what is drawn

// One thing the renderer drew, in device pixels. Tests and tools read these
// instead of pixels.
struct TElementRysunku {
    enum Rodzaj {
        Pole,          // a field was drawn: Prostokat = its rectangle, Tekst = its name
        Tekst,         // a text: X1 = left end, X2 = right end, Y = baseline
        Kropki,        // a run of dots: X1 .. X2 (the run drawn), Y = baseline, Liczba = dots
        Kreska,        // a hatch stroke X1 .. X2 at Y
        Obraz,         // an image drawn into Prostokat; Tekst = file name
        Ramka,         // frames mode box; Liczba = 1 for the selected field
        Obrys,         // a rect field's outline
        Elipsa,        // a circle field's outline
        KropkaOkregu,  // one dot of a dotted ring at (X1, Y)
        Pasek,         // the distinction ribbon in Prostokat
        Przepelnienie, // the overflow band in Prostokat; Tekst = its text
        Prowadnice,    // guide lines around Prostokat
    };
    Rodzaj rodzaj = Pole;
    int pole = -1; // field index, -1 outside a field
    int slot = -1; // line slot of a multi-line field, -1 otherwise
    TProstokat prostokat;
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int liczba = 0;
    QString tekst;
};

// Collects what the renderer draws. Null in normal drawing.
class TRejestrRysowania
{
public:
    virtual ~TRejestrRysowania() = default;
    virtual void Dodaj(const TElementRysunku &e) { Elementy.append(e); }
    void Wyczysc() { Elementy.clear(); }

    // The elements of one kind (of one field when pole >= 0).
    QList<TElementRysunku> Wybierz(TElementRysunku::Rodzaj rodzaj, int pole = -1) const;

    QList<TElementRysunku> Elementy;
};

// ---------------------------------------------------------------------------
// Drawing surface

// Horizontal text alignment against the anchor x; texts always sit on their
// baseline.
enum class TWyrownanieTekstu { Lewo, Prawo, Srodek };

// Texts shaped once and drawn again: a series draws the same dotted runs and
// fixed texts on every sheet. The renderer keeps one for as long as it lives;
// bounded (emptied past a few thousand texts).
class TUlozoneTeksty
{
public:
    // The one-line layout of `tekst` in `czcionka` on `urzadzenie`; `klucz`
    // tells the font and the device's resolution apart.
    const QTextLayout &Uklad(int klucz, const QFont &czcionka, QPaintDevice *urzadzenie,
                             const QString &tekst);

    // A run of n dots as one dotted line: from `od` to `do_` (from the run's
    // baseline start), a pen `grubosc` wide with dashes `kreska` long every
    // `krok`, round or flat as the font's dot is. Not `rysowalny` when the
    // font's dot cannot be drawn so.
    struct TRzadKropek {
        bool rysowalny = false;
        bool okragle = false;
        QPointF od, do_;
        double grubosc = 0, kreska = 0, krok = 0;
    };
    const TRzadKropek &Kropki(int klucz, const QFont &czcionka, QPaintDevice *urzadzenie, int n);

private:
    QHash<std::pair<int, QString>, std::shared_ptr<QTextLayout>> m_uklady;
    QHash<std::pair<int, int>, TRzadKropek> m_kropki;
};

// A QPainter with the bits of drawing state the placement routines share:
// the selected font and its device metrics, the text alignment, the current
// position left at the end of a text, the pending justification of the next
// output, the hatch pen, and the recorder.
class TPowierzchnia
{
public:
    explicit TPowierzchnia(QPainter &malarz, TRejestrRysowania *rejestr = nullptr);

    QPainter &Malarz() { return m_malarz; }
    TRejestrRysowania *Rejestr() const { return m_rejestr; }

    // What the next recorded elements belong to.
    int Pole = -1;
    int Slot = -1;
    // Where texts drawn again are kept shaped (null: each is shaped anew).
    TUlozoneTeksty *UlozoneTeksty = nullptr;
    // Pen of hatch strokes (and, in the renderer, field frames).
    QPen PioroKresek{Qt::black};

    void UstawCzcionke(const QFont &czcionka);
    const QFont &Czcionka() const { return m_czcionka; }
    // Width of a text in device pixels with the selected font (nearest integer).
    int Szerokosc(const QString &tekst) const;
    double SzerokoscF(const QString &tekst) const;
    // Szerokosc of a run of n dots.
    int SzerokoscKropek(int n) const;
    // Height of a line of the selected font (ascent + descent).
    int WysokoscLinii() const;

    void UstawWyrownanie(TWyrownanieTekstu w) { m_wyrownanie = w; }
    TWyrownanieTekstu Wyrownanie() const { return m_wyrownanie; }

    // The next Pisz spreads `nadmiar` pixels over the `przerwy` gaps between
    // its words (the gaps are single spaces). Negative narrows the gaps.
    void UstawJustowanie(int nadmiar, int przerwy);
    void WylaczJustowanie() { UstawJustowanie(0, 0); }

    QPoint Pozycja() const { return m_pozycja; }
    void PrzesunDo(QPoint p) { m_pozycja = p; }

    // Draws a text with its baseline at y, placed against x by the alignment;
    // the current position moves to the right end of the text. Returns the
    // text's left end.
    int Pisz(int x, int y, const QString &tekst);

    // Draws a text with its baseline at `punkt` in the selected font, as
    // drawText does; with UlozoneTeksty a text drawn before in this font on
    // this kind of device is not shaped again.
    void RysujTekst(QPointF punkt, const QString &tekst);
    // Draws a run of dots (a text of '.') as RysujTekst does. Into a PDF
    // (paper goes to the printer as one) with UlozoneTeksty the run is one
    // dotted line of the font's own dot, the same size at the same places:
    // a page holds one line instead of a placed glyph per dot.
    void RysujKropki(QPointF punkt, const QString &kropki);

    // Records an element with the current field and slot.
    void Zapisz(TElementRysunku e) const;

private:
    QPainter &m_malarz;
    TRejestrRysowania *m_rejestr;
    int KluczMiarUrzadzenia() const;

    QFont m_czcionka;
    QFontMetricsF m_miary;
    int m_kluczMiar = 0; // the font and the device: widths are kept across sheets by it
    TWyrownanieTekstu m_wyrownanie = TWyrownanieTekstu::Lewo;
    int m_nadmiar = 0;
    int m_przerwy = 0;
    QPoint m_pozycja;
};

// ---------------------------------------------------------------------------
// Multi-line layout

// Resolution of the reference measurement: one reference pixel is 0.01 mm.
constexpr int ReferencyjnePpi = 2540;
// A template length (0.1 mm) in reference pixels.
inline int NaReferencyjne(int dl)
{
    return ZaokraglijDoParzystej(dl / 254.0 * ReferencyjnePpi);
}
// The font of a format at the reference resolution (no hinting).
QFont CzcionkaReferencyjna(const TCzcionka &czcionka);
// The same for a font given in points (a font with only a pixel size is
// taken as drawn at 96 pixels per inch).
QFont CzcionkaReferencyjna(const QFont &czcionka);

struct TWyraz {
    QString Tekst;     // the word without control characters
    int Koniec = 0;    // index in the source text of the first character after the word
    int Szerokosc = 0; // reference pixels
};

struct TLinijka {
    std::vector<TWyraz> Wyrazy;
    int Suma = 0; // sum of the word widths, reference pixels
    // 0 for a line ended by wrapping (justified when drawn); otherwise its
    // natural width in reference pixels (Suma plus one space advance per word;
    // 0 for an empty line).
    int Naturalna = 0;

    // The words joined by single spaces.
    QString Tekst() const;
};

class TMultilinia
{
public:
    TMultilinia() = default;

    // Template lengths in 0.1 mm; each discards the layout.
    void UstawSzerokoscLinii(int dl);
    void UstawWysokoscPola(int dl);
    void UstawWciecie(int dl);
    void UstawMaxLinii(int n);
    // Words that may not end a line (not owned, may be null); discards the layout.
    void UstawNieNaKoncu(const QStringList *wyrazy);

    int SzerokoscLinii() const { return m_szerokoscLinii; }
    int WysokoscPola() const { return m_wysokoscPola; }
    int Wciecie() const { return m_wciecie; }
    int MaxLinii() const { return m_maxLinii; }

    // Device values of the last drawing; they do not touch the layout.
    int SzerokoscPx = 0;
    int WysokoscPx = 0;
    int WcieciePx = 0;

    // Computes the layout of `tekst` in the given font.
    void Uloz(const TCzcionka &czcionka, const QString &tekst);
    void Uloz(const QFont &czcionka, const QString &tekst);
    // The layout of `tekst` in `czcionka`: the one computed before when it was
    // computed for this very text and font, otherwise (or with `przelicz`)
    // computed now.
    const std::vector<TLinijka> &Linie(const TCzcionka &czcionka, const QString &tekst,
                                       bool przelicz = false);
    // The computed lines (empty when none).
    const std::vector<TLinijka> &Linie() const { return m_linie; }
    bool Ulozone() const { return m_ulozone; }
    bool Przepelnienie() const { return m_przepelnienie; }
    // Discards the layout.
    void Zwolnij();

    // How many layouts were computed in this process (for tests and benchmarks).
    static qint64 LiczbaUlozen();

private:
    void Uloz(const QFont &referencyjna, const QString &tekst, const QString &klucz);

    int m_szerokoscLinii = 0;
    int m_wysokoscPola = 0;
    int m_wciecie = 0;
    int m_maxLinii = 0;
    const QStringList *m_nieNaKoncu = nullptr;

    std::vector<TLinijka> m_linie;
    bool m_ulozone = false;
    bool m_przepelnienie = false;
    QString m_tekst;    // the text of the layout
    QString m_czcionka; // the font of the layout (QFont::key)
};

// ---------------------------------------------------------------------------
// Single-line texts wider than their field

// A single-line text too wide for its field is set in a smaller font, step by
// step, down to this part of its format's size.
constexpr double NajmniejszaSkalaCzcionki = 0.7;
constexpr double KrokSkaliCzcionki = 0.05;

// The font of a format at `skala` of its size, at the reference resolution
// (`ppi` 0) or for a surface of `ppi` pixels per inch.
QFont CzcionkaWSkali(const TCzcionka &czcionka, double skala, int ppi = 0);

// How a single-line text goes into its field.
struct TLiniaWPolu {
    QString Calosc;             // the text the field was given
    QString Tekst;              // what the field prints
    double Skala = 1.0;         // its font as a part of the format's size
    QString Reszta;             // the words that go on to the follow-up line
    bool Przepelnienie = false; // cut short: part of the text is not printed
};

// Fits a text into a field `szerokosc` (0.1 mm) wide, measured at the
// reference resolution so that screen and paper decide alike: the text
// keeps the largest font, down to NajmniejszaSkalaCzcionki, at which it fits
// whole. When it does not fit even then and the form has a follow-up line
// (`ciagDalszy`), the words that fit in the full font stay (never ending on a
// word of `nieNaKoncu`) and the others are handed on in Reszta. Otherwise the
// text is cut to what fits at the smallest font and ends in an ellipsis.
TLiniaWPolu DopasujLinie(const TCzcionka &czcionka, const QString &tekst, int szerokosc, bool ciagDalszy,
                         const QStringList *nieNaKoncu);

// The most characters that can matter in a box `szerokosc` wide (in the
// units of `miary`): more than fit there even if each were half as wide as
// the narrowest usual glyph. Characters beyond change nothing that is drawn,
// only the work, so no layout ever measures them: the cost of a text is
// bounded by its box, not by its length.
qsizetype NajwiecejZnakow(const QFontMetricsF &miary, int szerokosc);
// The same in two steps, for a caller that measures many boxes in one font:
// the narrowest glyph's width once, then each box.
double NajwezszyZnak(const QFontMetricsF &miary);
qsizetype NajwiecejZnakow(double najwezszy, int szerokosc);
// NajwezszyZnak of `czcionka` on the default device, for a font that differs
// from `wzor` at most in its pixel size: measured on a copy of the font engine
// of `wzor` made at that size, the same glyph advances without setting up an
// engine of its own (fontconfig's matching costs more than the measuring).
// Kept for the process per font.
double NajwezszyZnakWRozmiarze(const QFont &czcionka, const QFont &wzor);

// Lays the text out for the editor: width in 0.1 mm, up to 100 lines; every
// line as its words joined by single spaces.
QStringList TekstWLinii(const TCzcionka &czcionka, const QString &tekst, int szerokosc,
                        const QStringList *wyrazy);
QStringList TekstWLinii(const QFont &czcionka, const QString &tekst, int szerokosc,
                        const QStringList *wyrazy);

// ---------------------------------------------------------------------------
// Placement and drawing

// Sets the alignment of the surface (2 right, 3 centred, anything else left)
// and returns the anchor x: left + width, left + width div 2, or left.
int Wyrownaj(TPowierzchnia &p, TJustowanie kod, int lewo, int szerokosc);

// A run of dots from x1 to x2 on the baseline y, in the selected font.
void RysujKropki(TPowierzchnia &p, int x1, int x2, int y);

// The hatch stroke: a horizontal line from x1 to x2 at y with the hatch pen.
void Kreskuj(TPowierzchnia &p, int x1, int x2, int y);

// Places one line of text in a field. `pole` is the field's device rectangle,
// `strona` the page's; `kropki` the dots font (device size). With
// `rysujKropki` the dotted line is drawn too; with `trybKropek` the text is
// placed relative to the dotted line of the format. `wysokosc` and
// `szerokosc` are the height and width to place in (device pixels). True
// when the text was placed by one of the two dotted modes. The surface must
// have the format's font selected.
bool RysujLinie(TPowierzchnia &p, TProstokat pole, const TProstokat &strona, const QFont &kropki,
                bool rysujKropki, bool trybKropek, const QString &tekst, double skalaY, double skalaX,
                const TDokFormat &format, int wysokosc, int szerokosc);

// What the view decides for a multi-line field.
struct TOpcjeMemo {
    bool Kreskuj = false;       // hatch empty entries
    bool KreskujCzesci = false; // also the empty tail of paragraph ends
    bool TrybKropek = true;     // dotted mode
    bool Pelny = true;          // full drawing: dots are drawn
};

// Draws a multi-line field: `uklad` is the field's layout (computed now on
// first use, reused afterwards), `pole` its device rectangle, `czcionka` and
// `kropki` the format's font and the dots font at device size. Nothing is
// drawn when `linijek` is below 1.
void RysujMemo(TPowierzchnia &p, TMultilinia &uklad, const TDokFormat &format, const QFont &czcionka,
               const QFont &kropki, const TProstokat &pole, const TProstokat &strona, const QString &tekst,
               double skalaX, double skalaY, int linijek, int wcieciePW, const TOpcjeMemo &opcje);

// The first `format` element named exactly `nazwa` among up to three XML
// lists (the student's, the group's, the template's); null when none.
const xercesc::DOMElement *FormatWListach(const QString &nazwa, const QList<xercesc::DOMElement *> &ucznia,
                                          const QList<xercesc::DOMElement *> &grupy,
                                          const QList<xercesc::DOMElement *> &wzoru);
