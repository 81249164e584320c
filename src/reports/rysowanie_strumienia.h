#pragma once

// The one drawing routine of the page stream, for the preview, the printer
// and PDF files, and the two outputs built on it: a PDF file and a printer.
//
// Texts are laid out and measured once, with each font at a fixed reference
// size (one reference pixel is 0.01 mm, no hinting), and drawn with that same
// font under a scale: so a line of text is exactly as long on the screen at
// any zoom as on paper and in a PDF.

#include "reports/strumien_stron.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

class TGlifyCzcionki;

// A stream font at the reference size, with its measurements in 0.1 mm.
//
// A text of the simple scripts of school documents (Latin letters with the
// Polish ones, digits, punctuation) in a font that has all its characters is
// measured and drawn glyph by glyph, each character's glyph and advance and
// each pair's kerning asked of the font once per process; any other text, and
// any text with a line under, over or through it, goes through Qt's text
// layout (fallback fonts, shaping). Both ways place the same glyphs at the
// same places.
class TMiaryCzcionki
{
public:
    explicit TMiaryCzcionki(const TCzcionkaStrumienia &czcionka);

    // The font to draw with on a painter scaled to 0.01 mm per unit.
    const QFont &Czcionka() const { return m_czcionka; }
    // Draws the text with its baseline's left end at `punkt` (0.01 mm) on a
    // painter whose font is Czcionka().
    void Rysuj(QPainter &malarz, QPointF punkt, const QString &tekst) const;
    // Whether every glyph of the text drawn at `punkt` lies inside `obszar`
    // (0.01 mm): a clip to the area would cut nothing. False when that is
    // not known (a text left to Qt's layout).
    bool Miesci(const QString &tekst, QPointF punkt, const QRectF &obszar) const;
    double Szerokosc(const QString &tekst) const; // 0.1 mm
    double Wznios() const;                        // ascent, 0.1 mm
    double Wysokosc() const;                      // ascent + descent, 0.1 mm
    double OdstepLinii() const;                   // baseline to baseline, 0.1 mm
    // The longest beginning of the text that fits into `dlugosc` (0.1 mm).
    QString Obetnij(const QString &tekst, double dlugosc) const;
    // The beginning of the text that `dlugosc` (0.1 mm) could ever show,
    // however narrow its glyphs (NajwiecejZnakow of view/multilinia.h):
    // what lies beyond is never measured, kept or drawn.
    QString Widoczny(const QString &tekst, double dlugosc) const;

private:
    QFont m_czcionka;
    QFontMetricsF m_miary;
    TGlifyCzcionki &Glify() const;
    mutable std::shared_ptr<TGlifyCzcionki> m_glify; // found when first measured or drawn
    mutable double m_najwezszy = -1; // the narrowest glyph, measured when Widoczny first needs it
};

// Draws page `indeks` of the stream with the page's top-left corner at
// `poczatek` (device pixels), at `skalaX` x `skalaY` device pixels per 0.1 mm.
// Lines thinner than a device pixel are drawn one pixel wide.
void RysujStrone(QPainter &malarz, const TStrumienStron &strumien, int indeks, QPointF poczatek,
                 double skalaX, double skalaY);

// Called before each page is output with its number (from 1) in the output;
// false stops the output.
using TPostepWydruku = std::function<bool(int strona)>;

// The pages of a page range text such as "1-3,5,8-" ("8-": to the last),
// within 1..liczbaStron, in the order given; empty for an empty or
// malformed text.
QList<int> StronyZakresu(const QString &zakres, int liczbaStron);

// Writes the stream (the given pages, all when empty) into a PDF file
// through a temporary file: the file appears under its name only when
// everything was written, so a failed or stopped output leaves no file and
// an existing file as it was. False with a Polish `blad` (empty when the
// output was stopped).
bool ZapiszStrumienPdf(const QString &sciezka, const TStrumienStron &strumien, const QList<int> &strony = {},
                       const TPostepWydruku &postep = {}, QString *blad = nullptr);

struct TOpcjeDrukuStrumienia {
    QList<int> Strony; // pages to print; empty: all
    int Kopie = 1;
    bool Sortuj = true;   // collated copies
    bool Dupleks = false; // two-sided (turned on the long edge for portrait pages)
};

// What a print sent.
struct TWynikDrukuStrumienia {
    bool Ok = false;
    bool Przerwany = false;
    int Przebiegi = 0;     // times the page stream was sent
    int WyslaneStrony = 0; // pages sent over all passes
    QString Blad;
    QString Wyslane; // what the print server took (TWydruk::OpisWyslanych), empty for other devices
};

// Prints the stream on the printer as one job. The paper of each page
// follows the page. When the driver makes copies itself, or fewer than two
// copies are wanted, the pages are sent once with the driver's copy count;
// otherwise the driver's count is set to 1 and the pages are sent once per
// copy.
TWynikDrukuStrumienia DrukujStrumien(QPrinter &drukarka, const TStrumienStron &strumien,
                                     const TOpcjeDrukuStrumienia &opcje, const TPostepWydruku &postep = {});
