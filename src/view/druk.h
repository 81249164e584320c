#pragma once

// The renderer of a sheet: one drawing routine for the screen, the printer and
// PDF. It owns the document model built from the bound template, the field
// order, the bitmaps of the image fields and the layouts of the multi-line
// fields; it reads values through a field value provider and places fields
// through a field position provider. The page view (druk_widok.h) wraps it in
// a widget; printing calls Rysuj with a printer's painter.
//
// Typical printing:
//   QPainter malarz(&drukarka);
//   auto par = ParametryWydruku(drukarka.pageLayout(), drukarka.resolution(),
//                               rysownik.Model()->Rozmiar, strona, /*pelny*/ true);
//   rysownik.Rysuj(malarz, par);

#include "templates/dokument.h"
#include "templates/kolejnosc_pol.h"
#include "view/multilinia.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPainter;
class TPozycjaPola;
class TWartoscPola;

// An image of the template that cannot be drawn: its file is missing or is
// no image that can be read. The document is drawn without it.
struct TBrakObrazu {
    QString Plik;          // as the template names it
    QString Powod;         // Polish, for the user
    bool Drukowany = true; // printed too (not only shown as the pre-printed form)
};

// The text of the band under a multi-line field whose text does not fit.
extern const QString TekstPrzepelnienia;

// How one drawing of a sheet maps the template onto the surface.
struct TParametryRysowania {
    int Strona = -1;      // sheet position
    bool Pelny = true;    // fixed texts, frames, images and dots too, not only the entries
    int BiezacePole = -1; // the field whose rectangle the result reports
    // Screen drawing: fields marked nie_drukuj are drawn, an overflowing
    // multi-line field is flagged, images of the right size are copied 1:1.
    bool Ekran = false;
    double SkalaX = 0; // device pixels per 0.1 mm
    double SkalaY = 0;
    QPoint Poczatek;            // device position of the sheet's top-left corner
    TProstokat ProstokatStrony; // the page on the device; fields outside it are skipped
    QRegion Obszar;             // screen: the region being repainted (empty: everything)
};

// Parameters for a printer surface from the printer's figures, in the
// classic parameter order: page rectangle (0, 0, szerokosc, wysokosc); scales
// szerokosc / szerokosc01 and wysokosc / wysokosc01 when both lengths in
// 0.1 mm are positive, otherwise fizSzerokosc / (sheet width * dzielnik) and
// fizWysokosc / sheet height; origin (-offsetX, -offsetY).
TParametryRysowania ParametryUrzadzenia(QSize arkusz, int strona, bool pelny, int szerokosc, int wysokosc,
                                        int biezacePole, int dzielnik, int fizSzerokosc, int fizWysokosc,
                                        int offsetX, int offsetY, int szerokosc01, int wysokosc01);

// Parameters for a paged device (QPrinter, QPdfWriter) from its page layout
// and resolution: the painter's origin lies at the printable area, so the
// sheet's corner (the paper's corner) is at minus the printable offsets; the
// scales are the device's pixels per 0.1 mm.
TParametryRysowania ParametryWydruku(const QPageLayout &uklad, int rozdzielczosc, QSize arkusz, int strona,
                                     bool pelny);

// Fonts are sized for a surface of round(skalaY * 254) pixels per inch.
int PpiCzcionek(double skalaY);

struct TWynikRysowania {
    bool BiezaceNarysowane = false; // the current field was drawn
    TProstokat ProstokatBiezacego;  // its rectangle
    QList<int> Przepelnione;        // fields whose text does not fit
};

class TRysownik
{
public:
    TRysownik();
    ~TRysownik();
    TRysownik(const TRysownik &) = delete;
    TRysownik &operator=(const TRysownik &) = delete;

    // --- Template and sheet ---------------------------------------------------

    // Binds a template (root `dokument`, or null for none) and builds its
    // model, field order, bitmaps and layouts; no sheet is displayed after it.
    // Throws BladWzoru when the model cannot be built; the renderer is then
    // left without a template.
    void UstawWzor(const xercesc::DOMElement *korzen);
    const xercesc::DOMElement *Wzor() const { return m_wzor; }
    const TDokDokument *Model() const { return m_model.get(); }
    const TKolejnoscPol &KolejnoscPol() const { return m_kolejnosc; }

    // Displays the sheet at this position (-1 or a position outside: none).
    void WybierzStrone(int pozycja);
    int IndeksStrony() const { return m_indeksStrony; }
    const TDokStrona *BiezacaStrona() const;

    // --- Providers --------------------------------------------------------

    // The value provider (null: one of the renderer's own); not owned. Its
    // sheet becomes the displayed one; every layout is discarded. A provider
    // given here keeps pointers into the model: give null (or another
    // template) before using it elsewhere; the renderer's destructor does not
    // touch it.
    void UstawDostawce(TWartoscPola *dostawca);
    TWartoscPola *Dostawca() const { return m_dostawca; }
    // The position provider (null: one of the renderer's own); not owned.
    void UstawPozycje(TPozycjaPola *pozycje);
    TPozycjaPola *DostawcaPozycji() const { return m_pozycje; }

    // --- Resources ----------------------------------------------------------

    // The program directory; image files are relative to it. Reloads the bitmaps.
    void UstawKatalog(const QString &katalog);
    QString Katalog() const { return m_katalog; }
    // An image of the bound template, or null. An image that is never
    // printed (the security paper's pattern, shown on screen only) is read
    // when it is first drawn; when its contents then cannot be decoded it
    // draws nothing and the log says so.
    const QImage *Obraz(const QString &plik) const;
    int LiczbaObrazow() const { return int(m_obrazy.size() + m_obrazyNaEkran.size()); }
    // The images of the bound template that could not be loaded (each also
    // logged when the template was bound).
    const QList<TBrakObrazu> &BrakujaceObrazy() const { return m_brakujaceObrazy; }

    // Words that may not end a line (not owned, may be null); discards layouts.
    void UstawListeWyrazow(const QStringList *lista);
    const QStringList *ListaWyrazow() const { return m_listaWyrazow; }

    // The layout of the multi-line field of this name, or null.
    TMultilinia *Uklad(const QString &nazwa);
    // Discards every layout / the layout of one field (after its value was stored).
    void ZresetujUklady();
    void ZwolnijUklad(const QString &nazwa);

    // Format lookup: the student's, the group's, then the template's formats.
    void UstawFormatyUcznia(const xercesc::DOMElement *uczen);
    void UstawFormatyGrupy(const xercesc::DOMElement *grupa);
    void OdswiezFormaty();
    const TDokFormat *ZnajdzFormat(const QString &nazwa);

    // --- Appearance -------------------------------------------------------

    bool KreskujPola = false;           // hatch empty entries
    bool KreskujCzesciPol = false;      // also the empty tails of paragraph ends
    bool UwzgledniajKropkowanie = true; // dotted mode
    double SzerokoscKresek = 2.0;       // width of hatch strokes, 0.1 mm
    TCzcionka CzcionkaKropek{QStringLiteral("Times New Roman"), 11};
    QPen Kreski{Qt::black};   // hatch strokes and field frames
    bool Ramki = false;       // frames mode
    bool PokazGilosz = false; // show image fields marked nie_drukuj on screen
    // Printing onto the right half of the paper: on a printer surface every
    // field is shifted right by half the page width.
    bool DrugaPolowa = false;
    int ZaznaczonePole = -1; // the field last edited (a green frame in frames mode)

    // --- Drawing ----------------------------------------------------------

    // Draws a sheet. A field that fails to draw is skipped; a missing format,
    // image or layout draws nothing. The providers' sheet is the displayed
    // one again afterwards.
    TWynikRysowania Rysuj(QPainter &malarz, const TParametryRysowania &par,
                          TRejestrRysowania *rejestr = nullptr);

    // A field whose text does not fit, even in the smallest font and on the
    // form's follow-up lines, with the whole text it was to print.
    struct TNiemieszczace {
        int Pole = -1;
        QString Tekst;
    };
    // Those fields of a sheet, in index order: what the current values would
    // lose in a drawing of the whole form (`pelny`) or of its entries only.
    QList<TNiemieszczace> Przepelnione(int strona, bool pelny);

    // The device rectangle of a field of the displayed sheet; empty for an
    // empty entry or a field the position provider cannot place.
    std::optional<TProstokat> ProstokatPola(int indeks, const TParametryRysowania &par) const;
    // Whether the value provider lets the field be edited (displayed sheet).
    bool Edytowalne(int indeks) const;

private:
    void ZbudujObrazy();
    void ZbudujUklady();
    // Single-line texts of a sheet fitted to their fields, indexed by field
    // (empty for fields of other kinds and fields without a format): what
    // does not fit in a field goes on at the start of its follow-up line.
    // The providers are on that sheet.
    std::vector<std::optional<TLiniaWPolu>> UlozLinie(const TDokStrona &strona);
    // Whether a field takes part in a drawing of the whole form (`pelny`) or
    // of the entries only, on screen or on paper, before its place is known.
    bool Rysowane(const TDokStrona &strona, const TDokPole &pole, int indeks, bool pelny, bool ekran);
    // Whether the multi-line field's text needs more lines than it has.
    bool MemoPrzepelnione(const TDokPole &pole, int indeks);
    void RysujPole(TPowierzchnia &p, const TDokPole &pole, int indeks, const TProstokat &r,
                   const TParametryRysowania &par, int ppi, const std::optional<TLiniaWPolu> &linia,
                   TWynikRysowania &wynik);

    const xercesc::DOMElement *m_wzor = nullptr;
    std::unique_ptr<TDokDokument> m_model;
    int m_indeksStrony = -1;
    TKolejnoscPol m_kolejnosc;

    std::unique_ptr<TWartoscPola> m_wlasnyDostawca;
    TWartoscPola *m_dostawca = nullptr;
    std::unique_ptr<TPozycjaPola> m_wlasnePozycje;
    TPozycjaPola *m_pozycje = nullptr;

    QString m_katalog;
    mutable QHash<QString, QImage> m_obrazy;
    mutable QHash<QString, QString> m_obrazyNaEkran; // not printed, not read yet: file name -> path
    QList<TBrakObrazu> m_brakujaceObrazy;
    QHash<QString, std::shared_ptr<TMultilinia>> m_uklady;
    TUlozoneTeksty m_teksty;
    const QStringList *m_listaWyrazow = nullptr;
    TFormatyWidoku m_formaty;
};
