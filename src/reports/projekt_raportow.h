#pragma once

// Report projects: XML files of the program's own format (docs/raporty.md)
// with one or more reports. A report has a name, a full name shown to the
// user, a category, a description, a numeric tag, the names of the
// parameters it reads, named fonts and one or more pages; a page has its
// paper and the components printed on it, and regions in which bands flow:
// page heading, column heading, data band (one per row of a data
// connection), title and summary, page footer.
//
// The program talks to a report only through the project:
//   - parameters (name -> text; names ignore letter case) that data texts
//     print, cleared and set before every run;
//   - data connections (polaczenie_danych.h) registered under the names the
//     data bands give;
//   - the object manager: finding a page, band or component by name and
//     adding lines, texts and data texts at run time (for tables whose
//     columns are known only then). Reloading the project drops them.
//
// Files are read only through the safe parser of platform/xml.h. Lengths
// are in 0.1 mm (the unit of the templates) and may have decimals; font
// sizes are in points.
//
//   TProjektRaportow projekt;
//   if (!projekt.Otworz(SciezkaProjektu(QStringLiteral("dane_uczniów")), &blad)) ...
//   projekt.UstawPolaczenie(QStringLiteral("RvUczniowie"), &uczniowie);
//   projekt.WyczyscParametry();
//   projekt.UstawParametr(QStringLiteral("Tytuł listy"), tytul);
//   // then run it: silnik_raportow.h (PDF, page stream) or system_wydruku.h (windows)

#include "reports/strumien_stron.h"
#include "reports/wykres.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>

class TPolaczenieDanych;

// The extension of report project files (without the dot).
inline const QString RozszerzenieProjektu = QStringLiteral("trp");
// The project of this base name ("sp_arkusze", "statystyki", "dane_uczniów",
// "dane_uczniów_pola", "dane_osobowe") in the program folder.
QString SciezkaProjektu(const QString &nazwaBazowa);

// A named font object of a project.
using TCzcionkaRaportu = TCzcionkaStrumienia;

enum class TRodzajKomponentu {
    Tekst,       // a fixed text
    TekstDanych, // a text from a connection column, a parameter or a variable
    Memo,        // text of several lines broken to the width of its box
    Linia,
    Prostokat,
    Obraz,
    Wykres, // a chart of the rows of a data connection (reports/wykres.h)
};

struct TKomponent {
    QString Nazwa;
    TRodzajKomponentu Rodzaj = TRodzajKomponentu::Tekst;
    // 0.1 mm from the top-left corner of the page or band. A line runs from
    // Prostokat.topLeft() to Prostokat.bottomRight().
    QRectF Prostokat;

    // Texts, data texts and memos.
    QString Tekst;    // a fixed text or memo; for a data text the pattern ("%1" by default)
    QString Czcionka; // name of a font object; empty: Arial 10
    TWyrownanie Wyrownanie = TWyrownanie::Lewo;
    int Obrot = 0;        // 0 or 90 (runs upwards)
    bool Obcinaj = false; // a text longer than its box is cut to it
    QColor Kolor = Qt::black;

    // Where a data text or memo takes its value from: exactly one is set.
    QString Pole;     // a column of the band's connection
    QString Parametr; // a parameter of the project
    QString Zmienna;  // "strona" (page number in the report), "liczba_stron"
    // A memo in a band makes the band grow to hold all of its lines.
    bool Rozciagaj = false;

    // Lines and rectangles.
    double Grubosc = 2; // pen width, 0.1 mm; 0 a hair line; below 0 no outline
    QColor Wypelnienie; // fill of a rectangle; invalid: none
    // Images: the file relative to the project's folder.
    QString Plik;
    QImage Rysunek; // loaded with the project
    // Charts: what they show; their texts in the component's font.
    TOpisWykresu Wykres;

    // Added at run time (dropped when the project is reloaded).
    bool Dodany = false;

    // Components as the object manager adds them.
    static TKomponent Linia(const QString &nazwa, QPointF od, QPointF do_, double grubosc = 2);
    static TKomponent Napis(const QString &nazwa, const QRectF &prostokat, const QString &tekst,
                            const QString &czcionka = {}, TWyrownanie wyrownanie = TWyrownanie::Lewo);
    static TKomponent NapisDanych(const QString &nazwa, const QRectF &prostokat, const QString &pole,
                                  const QString &czcionka = {}, TWyrownanie wyrownanie = TWyrownanie::Lewo);
};

enum class TRodzajPasma {
    NaglowekStrony, // at the top of the region on every page
    NaglowekKolumn, // before the first row of the next data band and again on every new page
    Dane,           // once per accepted row of its connection; breaks onto new pages
    Tytul,          // once, where it stands
    Podsumowanie,   // once, where it stands
    StopkaStrony,   // at the bottom of the region on every page
};

struct TPasmo {
    QString Nazwa;
    TRodzajPasma Rodzaj = TRodzajPasma::Tytul;
    double Wysokosc = 0; // 0.1 mm
    QString Polaczenie;  // data band: the connection's name
    std::deque<TKomponent> Komponenty;
};

struct TRegion {
    QString Nazwa;
    QRectF Prostokat; // on the page, 0.1 mm
    std::deque<TPasmo> Pasma;
};

struct TStronaRaportu {
    QString Nazwa;
    QSize Rozmiar{2100, 2970};         // paper, 0.1 mm; landscape when wider than high
    std::deque<TKomponent> Komponenty; // printed on every page made from this one
    std::deque<TRegion> Regiony;
};

struct TRaport {
    QString Nazwa;
    QString PelnaNazwa;
    QString Kategoria;
    QString Opis;
    int Znacznik = 0;      // numeric tag
    QStringList Parametry; // declared parameter names
    std::deque<TStronaRaportu> Strony;

    // The first page's paper (a series job takes it).
    QSize PierwszaStrona() const;
    // Whether the report declares this parameter (letter case ignored).
    bool Deklaruje(const QString &parametr) const;
};

class TProjektRaportow
{
public:
    TProjektRaportow() = default;
    TProjektRaportow(const TProjektRaportow &) = delete;
    TProjektRaportow &operator=(const TProjektRaportow &) = delete;

    // --- File -------------------------------------------------------------------

    // Opens a project file; on failure the project is closed and `blad`
    // tells why in Polish. Parameters and connections stay.
    bool Otworz(const QString &sciezka, QString *blad = nullptr);
    // The same from bytes; `nazwa` names the source, `katalog` is where images are.
    bool Wczytaj(const QByteArray &dane, const QString &nazwa, const QString &katalog,
                 QString *blad = nullptr);
    // Builds the project again from what was read when it was opened: every
    // run-time addition and change is gone; the selected report stays.
    bool Przeladuj(QString *blad = nullptr);
    void Zamknij();
    bool Otwarty() const { return m_otwarty; }
    QString Sciezka() const { return m_sciezka; }

    // --- Reports ----------------------------------------------------------------

    const std::deque<TRaport> &Raporty() const { return m_raporty; }
    // By name / by full name; letter case ignored; null when there is none.
    TRaport *Raport(const QString &nazwa);
    TRaport *RaportPoPelnejNazwie(const QString &pelnaNazwa);
    // The reports of a category (letter case ignored), in file order.
    QList<TRaport *> RaportyKategorii(const QString &kategoria);
    // The selected report, the one a print runs; false (and nothing
    // selected) when there is no such report.
    bool WybierzRaport(const QString &nazwa);
    bool WybierzRaportPoPelnejNazwie(const QString &pelnaNazwa);
    TRaport *WybranyRaport();

    // --- Fonts ------------------------------------------------------------------

    // A named font object (letter case matters); null when there is none.
    TCzcionkaRaportu *Czcionka(const QString &nazwa);
    // The font a component prints with: its font object or Arial 10.
    TCzcionkaRaportu CzcionkaKomponentu(const TKomponent &k) const;
    // What a chart component shows, its series named by the parameters they
    // name where those are set.
    TOpisWykresu OpisWykresu(const TKomponent &k) const;

    // --- Parameters -------------------------------------------------------------

    void WyczyscParametry() { m_parametry.clear(); }
    void UstawParametr(const QString &nazwa, const QString &tekst);
    // The value, empty when it is not set.
    QString Parametr(const QString &nazwa) const;
    bool ParametrUstawiony(const QString &nazwa) const;

    // --- Data connections ---------------------------------------------------------

    // Registers a connection under a name (letter case ignored); not owned.
    // Null removes it.
    void UstawPolaczenie(const QString &nazwa, TPolaczenieDanych *polaczenie);
    TPolaczenieDanych *Polaczenie(const QString &nazwa) const;

    // --- Object manager -------------------------------------------------------------

    // Pages, bands and components are found by name: "Raport.Nazwa" within
    // a report named by its name or full name, or a plain "Nazwa" in the
    // selected report and then anywhere in the project (the first in file
    // order). Letter case ignored. Null when none.
    TStronaRaportu *ZnajdzStrone(const QString &nazwa);
    TPasmo *ZnajdzPasmo(const QString &nazwa);
    TKomponent *ZnajdzKomponent(const QString &nazwa);
    // Adds a component to the page or band of this name; the component is
    // marked as added at run time. Null when there is no such page or band.
    TKomponent *DodajKomponent(const QString &rodzic, TKomponent komponent);

private:
    template <typename T, typename F> T *Znajdz(const QString &nazwa, F &&wRaporcie);

    struct TZrodlo {
        QByteArray Dane;
        QString Nazwa;
        QString Katalog;
    };

    bool m_otwarty = false;
    QString m_sciezka;
    TZrodlo m_zrodlo;
    std::deque<TRaport> m_raporty;
    QHash<QString, TCzcionkaRaportu> m_czcionki;
    QHash<QString, std::pair<QString, QString>> m_parametry; // lower-case name -> (name, value)
    QHash<QString, TPolaczenieDanych *> m_polaczenia;        // lower-case name
    int m_wybrany = -1;
};
