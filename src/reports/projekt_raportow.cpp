#include "reports/projekt_raportow.h"

#include "common/helper.h"
#include "platform/odczyt_pliku.h"
#include "platform/xml.h"
#include "reports/polaczenie_danych.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

using xercesc::DOMElement;

namespace
{

const QString sNazwa = QStringLiteral("nazwa");

std::optional<double> Liczba(const DOMElement *e, const QString &atrybut)
{
    if (!xml::MaAtrybut(e, atrybut))
        return std::nullopt;
    bool ok = false;
    const double v = xml::Atrybut(e, atrybut).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double Liczba(const DOMElement *e, const QString &atrybut, double domyslna)
{
    return Liczba(e, atrybut).value_or(domyslna);
}

bool Logiczny(const DOMElement *e, const QString &atrybut)
{
    bool ok = false;
    return xml::AtrybutBool(e, atrybut, &ok);
}

QColor Kolor(const DOMElement *e, const QString &atrybut, QColor domyslny)
{
    if (!xml::MaAtrybut(e, atrybut))
        return domyslny;
    const QColor k = QColor::fromString(xml::Atrybut(e, atrybut).trimmed());
    return k.isValid() ? k : domyslny;
}

std::optional<QRectF> Prostokat(const DOMElement *e)
{
    const auto x = Liczba(e, QStringLiteral("x"));
    const auto y = Liczba(e, QStringLiteral("y"));
    const auto w = Liczba(e, QStringLiteral("szerokosc"));
    const auto h = Liczba(e, QStringLiteral("wysokosc"));
    if (!x || !y || !w || !h || *w < 0 || *h < 0)
        return std::nullopt;
    return QRectF(*x, *y, *w, *h);
}

TWyrownanie Wyrownanie(const DOMElement *e)
{
    const QString w = xml::Atrybut(e, QStringLiteral("wyrownanie"));
    if (w == u"prawo")
        return TWyrownanie::Prawo;
    if (w == u"srodek")
        return TWyrownanie::Srodek;
    return TWyrownanie::Lewo;
}

// A boolean attribute with its default when absent.
bool Logiczny(const DOMElement *e, const QString &atrybut, bool domyslny)
{
    return xml::MaAtrybut(e, atrybut) ? Logiczny(e, atrybut) : domyslny;
}

// What a `wykres` element shows; nothing without its connection or its
// category column.
std::optional<TOpisWykresu> CzytajWykres(const DOMElement *e)
{
    TOpisWykresu w;
    w.Polaczenie = xml::Atrybut(e, QStringLiteral("polaczenie"));
    w.Kategorie = xml::Atrybut(e, QStringLiteral("kategorie"));
    if (w.Polaczenie.isEmpty() || w.Kategorie.isEmpty())
        return std::nullopt;
    w.Poziomy = Logiczny(e, QStringLiteral("poziomy"));
    w.Skumulowany = Logiczny(e, QStringLiteral("skumulowany"));
    w.Etykiety = Logiczny(e, QStringLiteral("etykiety"));
    w.Legenda = Logiczny(e, QStringLiteral("legenda"), true);
    w.Tytul = xml::Atrybut(e, QStringLiteral("tytul"));
    w.Od = Liczba(e, QStringLiteral("od"));
    w.Do = Liczba(e, QStringLiteral("do"));
    if (xml::MaAtrybut(e, QStringLiteral("brak_danych")))
        w.BrakDanych = xml::Atrybut(e, QStringLiteral("brak_danych"));
    for (const DOMElement *s : xml::Dzieci(e, QStringLiteral("seria")))
        if (const QString pole = xml::Atrybut(s, QStringLiteral("pole")); !pole.isEmpty())
            w.Serie.append({pole, xml::Atrybut(s, sNazwa), xml::Atrybut(s, QStringLiteral("parametr")),
                            Kolor(s, QStringLiteral("kolor"), QColor())});
    return w;
}

// Reads one component; nothing for an element that is not one or cannot
// be used (a missing or malformed place, a data text without a source).
std::optional<TKomponent> CzytajKomponent(const DOMElement *e, const QString &katalog)
{
    const QString znacznik = xml::Tekst(e->getTagName());
    TKomponent k;
    k.Nazwa = xml::Atrybut(e, sNazwa);
    if (znacznik == u"linia") {
        const auto x1 = Liczba(e, QStringLiteral("x1"));
        const auto y1 = Liczba(e, QStringLiteral("y1"));
        const auto x2 = Liczba(e, QStringLiteral("x2"));
        const auto y2 = Liczba(e, QStringLiteral("y2"));
        if (!x1 || !y1 || !x2 || !y2)
            return std::nullopt;
        k.Rodzaj = TRodzajKomponentu::Linia;
        k.Prostokat = QRectF(QPointF(*x1, *y1), QPointF(*x2, *y2));
        k.Grubosc = Liczba(e, QStringLiteral("grubosc"), 2);
        k.Kolor = Kolor(e, QStringLiteral("kolor"), Qt::black);
        return k;
    }
    const auto r = Prostokat(e);
    if (!r)
        return std::nullopt;
    k.Prostokat = *r;
    if (znacznik == u"prostokat") {
        k.Rodzaj = TRodzajKomponentu::Prostokat;
        k.Grubosc = Liczba(e, QStringLiteral("grubosc"), 2);
        k.Kolor = Kolor(e, QStringLiteral("kolor"), Qt::black);
        k.Wypelnienie = Kolor(e, QStringLiteral("wypelnienie"), QColor());
        return k;
    }
    if (znacznik == u"obraz") {
        k.Rodzaj = TRodzajKomponentu::Obraz;
        k.Plik = xml::Atrybut(e, QStringLiteral("plik"));
        if (!k.Plik.isEmpty())
            k.Rysunek.load(QDir(katalog).filePath(k.Plik));
        return k;
    }
    if (znacznik == u"wykres") {
        k.Rodzaj = TRodzajKomponentu::Wykres;
        k.Czcionka = xml::Atrybut(e, QStringLiteral("czcionka"));
        if (auto w = CzytajWykres(e)) {
            k.Wykres = std::move(*w);
            return k;
        }
        return std::nullopt;
    }
    if (znacznik == u"tekst")
        k.Rodzaj = TRodzajKomponentu::Tekst;
    else if (znacznik == u"tekst_danych")
        k.Rodzaj = TRodzajKomponentu::TekstDanych;
    else if (znacznik == u"memo")
        k.Rodzaj = TRodzajKomponentu::Memo;
    else
        return std::nullopt;
    k.Czcionka = xml::Atrybut(e, QStringLiteral("czcionka"));
    k.Wyrownanie = Wyrownanie(e);
    k.Obrot = xml::Atrybut(e, QStringLiteral("obrot")).trimmed() == u"90" ? 90 : 0;
    k.Obcinaj = Logiczny(e, QStringLiteral("obcinaj"));
    k.Kolor = Kolor(e, QStringLiteral("kolor"), Qt::black);
    k.Pole = xml::Atrybut(e, QStringLiteral("pole"));
    k.Parametr = xml::Atrybut(e, QStringLiteral("parametr"));
    k.Zmienna = xml::Atrybut(e, QStringLiteral("zmienna"));
    k.Rozciagaj = Logiczny(e, QStringLiteral("rozciagaj"));
    if (k.Rodzaj == TRodzajKomponentu::TekstDanych) {
        k.Tekst = xml::MaAtrybut(e, QStringLiteral("wzor")) ? xml::Atrybut(e, QStringLiteral("wzor"))
                                                            : QStringLiteral("%1");
        if (k.Pole.isEmpty() && k.Parametr.isEmpty() && k.Zmienna.isEmpty())
            return std::nullopt;
    } else {
        k.Tekst = xml::TekstElementu(e);
    }
    return k;
}

void CzytajKomponenty(const DOMElement *rodzic, const QString &katalog, std::deque<TKomponent> &cel)
{
    for (DOMElement *e = rodzic->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (auto k = CzytajKomponent(e, katalog))
            cel.push_back(std::move(*k));
}

std::optional<TRodzajPasma> RodzajPasma(const QString &t)
{
    static const QList<std::pair<QString, TRodzajPasma>> rodzaje = {
        {QStringLiteral("naglowek_strony"), TRodzajPasma::NaglowekStrony},
        {QStringLiteral("naglowek_kolumn"), TRodzajPasma::NaglowekKolumn},
        {QStringLiteral("dane"), TRodzajPasma::Dane},
        {QStringLiteral("tytul"), TRodzajPasma::Tytul},
        {QStringLiteral("podsumowanie"), TRodzajPasma::Podsumowanie},
        {QStringLiteral("stopka_strony"), TRodzajPasma::StopkaStrony},
    };
    for (const auto &[nazwa, rodzaj] : rodzaje)
        if (nazwa == t)
            return rodzaj;
    return std::nullopt;
}

TRegion CzytajRegion(const DOMElement *e, const QString &katalog)
{
    TRegion region;
    region.Nazwa = xml::Atrybut(e, sNazwa);
    region.Prostokat = *Prostokat(e);
    for (const DOMElement *p : xml::Dzieci(e, QStringLiteral("pasmo"))) {
        const auto rodzaj = RodzajPasma(xml::Atrybut(p, QStringLiteral("rodzaj")));
        const auto wysokosc = Liczba(p, QStringLiteral("wysokosc"));
        if (!rodzaj || !wysokosc || *wysokosc < 0)
            continue;
        TPasmo pasmo;
        pasmo.Nazwa = xml::Atrybut(p, sNazwa);
        pasmo.Rodzaj = *rodzaj;
        pasmo.Wysokosc = *wysokosc;
        pasmo.Polaczenie = xml::Atrybut(p, QStringLiteral("polaczenie"));
        if (pasmo.Rodzaj == TRodzajPasma::Dane && pasmo.Polaczenie.isEmpty())
            continue;
        CzytajKomponenty(p, katalog, pasmo.Komponenty);
        region.Pasma.push_back(std::move(pasmo));
    }
    return region;
}

TStronaRaportu CzytajStrone(const DOMElement *e, const QString &katalog)
{
    TStronaRaportu strona;
    strona.Nazwa = xml::Atrybut(e, sNazwa);
    const double w = Liczba(e, QStringLiteral("szerokosc"), 2100);
    const double h = Liczba(e, QStringLiteral("wysokosc"), 2970);
    if (w >= 1 && h >= 1 && w <= 100000 && h <= 100000)
        strona.Rozmiar = QSize(qRound(w), qRound(h));
    CzytajKomponenty(e, katalog, strona.Komponenty);
    for (const DOMElement *r : xml::Dzieci(e, QStringLiteral("region")))
        if (Prostokat(r))
            strona.Regiony.push_back(CzytajRegion(r, katalog));
    return strona;
}

TRaport CzytajRaport(const DOMElement *e, const QString &katalog)
{
    TRaport raport;
    raport.Nazwa = xml::Atrybut(e, sNazwa);
    raport.PelnaNazwa = xml::MaAtrybut(e, QStringLiteral("pelna_nazwa"))
                            ? xml::Atrybut(e, QStringLiteral("pelna_nazwa"))
                            : raport.Nazwa;
    raport.Kategoria = xml::Atrybut(e, QStringLiteral("kategoria"));
    raport.Opis = xml::TekstElementu(xml::PierwszeDziecko(e, QStringLiteral("opis"))).trimmed();
    bool ok = false;
    raport.Znacznik = xml::AtrybutInt(e, QStringLiteral("znacznik"), &ok);
    for (const DOMElement *p : xml::Dzieci(e, QStringLiteral("parametr")))
        if (const QString n = xml::Atrybut(p, sNazwa); !n.isEmpty())
            raport.Parametry.append(n);
    for (const DOMElement *s : xml::Dzieci(e, QStringLiteral("strona")))
        raport.Strony.push_back(CzytajStrone(s, katalog));
    return raport;
}

TCzcionkaRaportu CzytajCzcionke(const DOMElement *e)
{
    TCzcionkaRaportu c;
    if (const QString kroj = xml::Atrybut(e, QStringLiteral("kroj")); !kroj.isEmpty())
        c.Kroj = kroj;
    if (const double r = Liczba(e, QStringLiteral("rozmiar"), 10); r > 0 && r < 1000)
        c.Rozmiar = r;
    c.Pogrubiona = Logiczny(e, QStringLiteral("pogrubiona"));
    c.Pochylona = Logiczny(e, QStringLiteral("pochylona"));
    c.Podkreslona = Logiczny(e, QStringLiteral("podkreslona"));
    return c;
}

bool Rowne(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString SciezkaProjektu(const QString &nazwaBazowa)
{
    return ProgramFolder() + nazwaBazowa + QLatin1Char('.') + RozszerzenieProjektu;
}

// --- Components ----------------------------------------------------------------

TKomponent TKomponent::Linia(const QString &nazwa, QPointF od, QPointF do_, double grubosc)
{
    TKomponent k;
    k.Nazwa = nazwa;
    k.Rodzaj = TRodzajKomponentu::Linia;
    k.Prostokat = QRectF(od, do_);
    k.Grubosc = grubosc;
    return k;
}

TKomponent TKomponent::Napis(const QString &nazwa, const QRectF &prostokat, const QString &tekst,
                             const QString &czcionka, TWyrownanie wyrownanie)
{
    TKomponent k;
    k.Nazwa = nazwa;
    k.Rodzaj = TRodzajKomponentu::Tekst;
    k.Prostokat = prostokat;
    k.Tekst = tekst;
    k.Czcionka = czcionka;
    k.Wyrownanie = wyrownanie;
    return k;
}

TKomponent TKomponent::NapisDanych(const QString &nazwa, const QRectF &prostokat, const QString &pole,
                                   const QString &czcionka, TWyrownanie wyrownanie)
{
    TKomponent k = Napis(nazwa, prostokat, QStringLiteral("%1"), czcionka, wyrownanie);
    k.Rodzaj = TRodzajKomponentu::TekstDanych;
    k.Pole = pole;
    return k;
}

// --- Reports -------------------------------------------------------------------

QSize TRaport::PierwszaStrona() const
{
    return Strony.empty() ? QSize(2100, 2970) : Strony.front().Rozmiar;
}

bool TRaport::Deklaruje(const QString &parametr) const
{
    return Parametry.contains(parametr, Qt::CaseInsensitive);
}

// --- File ----------------------------------------------------------------------

bool TProjektRaportow::Otworz(const QString &sciezka, QString *blad)
{
    Zamknij();
    // Our projects take up to a hundred kilobytes.
    constexpr qint64 MaksRozmiarProjektu = qint64(8) << 20;
    QByteArray dane;
    QString powod;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarProjektu, dane, powod)) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć projektu raportów „%1”: %2").arg(sciezka, powod);
        return false;
    }
    if (!Wczytaj(dane, sciezka, QFileInfo(sciezka).absolutePath(), blad))
        return false;
    m_sciezka = sciezka;
    return true;
}

bool TProjektRaportow::Wczytaj(const QByteArray &dane, const QString &nazwa, const QString &katalog,
                               QString *blad)
{
    Zamknij();
    auto porazka = [&](const QString &komunikat) {
        if (blad)
            *blad = komunikat;
        return false;
    };
    const xml::WynikParsowania wynik = xml::ParsujBajty(dane, nazwa);
    if (!wynik.dokument)
        return porazka(QStringLiteral("Projekt raportów „%1” jest uszkodzony: %2").arg(nazwa, wynik.blad));
    const DOMElement *korzen = wynik.dokument->getDocumentElement();
    if (xml::Tekst(korzen->getTagName()) != u"projekt_raportow")
        return porazka(QStringLiteral("Plik „%1” nie jest projektem raportów.").arg(nazwa));
    bool ok = false;
    const int wersja = xml::AtrybutInt(korzen, QStringLiteral("wersja"), &ok);
    if (ok && wersja > 1)
        return porazka(QStringLiteral("Projekt raportów „%1” wymaga nowszej wersji programu.").arg(nazwa));

    for (const DOMElement *c : xml::Dzieci(korzen, QStringLiteral("czcionka")))
        if (const QString n = xml::Atrybut(c, sNazwa); !n.isEmpty())
            m_czcionki.insert(n, CzytajCzcionke(c));
    for (const DOMElement *r : xml::Dzieci(korzen, QStringLiteral("raport")))
        if (!xml::Atrybut(r, sNazwa).isEmpty())
            m_raporty.push_back(CzytajRaport(r, katalog));
    m_otwarty = true;
    m_zrodlo = {dane, nazwa, katalog};
    return true;
}

bool TProjektRaportow::Przeladuj(QString *blad)
{
    if (!m_otwarty) {
        if (blad)
            *blad = QStringLiteral("Projekt raportów nie jest otwarty.");
        return false;
    }
    const QString sciezka = m_sciezka;
    const TZrodlo zrodlo = m_zrodlo;
    const QString wybrany = m_wybrany >= 0 ? m_raporty[size_t(m_wybrany)].Nazwa : QString();
    if (!Wczytaj(zrodlo.Dane, zrodlo.Nazwa, zrodlo.Katalog, blad))
        return false;
    m_sciezka = sciezka;
    if (!wybrany.isEmpty())
        WybierzRaport(wybrany);
    return true;
}

void TProjektRaportow::Zamknij()
{
    m_otwarty = false;
    m_sciezka.clear();
    m_raporty.clear();
    m_czcionki.clear();
    m_wybrany = -1;
    m_zrodlo = {};
}

// --- Reports -------------------------------------------------------------------

TRaport *TProjektRaportow::Raport(const QString &nazwa)
{
    for (TRaport &r : m_raporty)
        if (Rowne(r.Nazwa, nazwa))
            return &r;
    return nullptr;
}

TRaport *TProjektRaportow::RaportPoPelnejNazwie(const QString &pelnaNazwa)
{
    for (TRaport &r : m_raporty)
        if (Rowne(r.PelnaNazwa, pelnaNazwa))
            return &r;
    return nullptr;
}

QList<TRaport *> TProjektRaportow::RaportyKategorii(const QString &kategoria)
{
    QList<TRaport *> wynik;
    for (TRaport &r : m_raporty)
        if (Rowne(r.Kategoria, kategoria))
            wynik.append(&r);
    return wynik;
}

bool TProjektRaportow::WybierzRaport(const QString &nazwa)
{
    m_wybrany = -1;
    for (size_t i = 0; i < m_raporty.size(); ++i)
        if (Rowne(m_raporty[i].Nazwa, nazwa)) {
            m_wybrany = int(i);
            return true;
        }
    return false;
}

bool TProjektRaportow::WybierzRaportPoPelnejNazwie(const QString &pelnaNazwa)
{
    const TRaport *r = RaportPoPelnejNazwie(pelnaNazwa);
    return r && WybierzRaport(r->Nazwa);
}

TRaport *TProjektRaportow::WybranyRaport()
{
    return m_wybrany >= 0 && size_t(m_wybrany) < m_raporty.size() ? &m_raporty[size_t(m_wybrany)] : nullptr;
}

// --- Fonts ---------------------------------------------------------------------

TCzcionkaRaportu *TProjektRaportow::Czcionka(const QString &nazwa)
{
    const auto i = m_czcionki.find(nazwa);
    return i == m_czcionki.end() ? nullptr : &i.value();
}

TCzcionkaRaportu TProjektRaportow::CzcionkaKomponentu(const TKomponent &k) const
{
    return m_czcionki.value(k.Czcionka, TCzcionkaRaportu());
}

TOpisWykresu TProjektRaportow::OpisWykresu(const TKomponent &k) const
{
    TOpisWykresu opis = k.Wykres;
    for (TSeriaWykresu &s : opis.Serie)
        if (!s.Parametr.isEmpty() && ParametrUstawiony(s.Parametr))
            s.Nazwa = Parametr(s.Parametr);
    return opis;
}

// --- Parameters ----------------------------------------------------------------

void TProjektRaportow::UstawParametr(const QString &nazwa, const QString &tekst)
{
    m_parametry.insert(nazwa.toLower(), {nazwa, tekst});
}

QString TProjektRaportow::Parametr(const QString &nazwa) const
{
    return m_parametry.value(nazwa.toLower()).second;
}

bool TProjektRaportow::ParametrUstawiony(const QString &nazwa) const
{
    return m_parametry.contains(nazwa.toLower());
}

// --- Data connections ----------------------------------------------------------

void TProjektRaportow::UstawPolaczenie(const QString &nazwa, TPolaczenieDanych *polaczenie)
{
    if (polaczenie)
        m_polaczenia.insert(nazwa.toLower(), polaczenie);
    else
        m_polaczenia.remove(nazwa.toLower());
}

TPolaczenieDanych *TProjektRaportow::Polaczenie(const QString &nazwa) const
{
    return m_polaczenia.value(nazwa.toLower(), nullptr);
}

// --- Object manager ------------------------------------------------------------

template <typename T, typename F> T *TProjektRaportow::Znajdz(const QString &nazwa, F &&wRaporcie)
{
    const qsizetype kropka = nazwa.indexOf(QLatin1Char('.'));
    if (kropka > 0) {
        const QString raport = nazwa.left(kropka);
        for (TRaport &r : m_raporty)
            if (Rowne(r.Nazwa, raport) || Rowne(r.PelnaNazwa, raport))
                if (T *t = wRaporcie(r, nazwa.mid(kropka + 1)))
                    return t;
    }
    if (TRaport *wybrany = WybranyRaport())
        if (T *t = wRaporcie(*wybrany, nazwa))
            return t;
    for (TRaport &r : m_raporty)
        if (T *t = wRaporcie(r, nazwa))
            return t;
    return nullptr;
}

TStronaRaportu *TProjektRaportow::ZnajdzStrone(const QString &nazwa)
{
    return Znajdz<TStronaRaportu>(nazwa, [](TRaport &r, const QString &n) -> TStronaRaportu * {
        for (TStronaRaportu &s : r.Strony)
            if (Rowne(s.Nazwa, n))
                return &s;
        return nullptr;
    });
}

TPasmo *TProjektRaportow::ZnajdzPasmo(const QString &nazwa)
{
    return Znajdz<TPasmo>(nazwa, [](TRaport &r, const QString &n) -> TPasmo * {
        for (TStronaRaportu &s : r.Strony)
            for (TRegion &reg : s.Regiony)
                for (TPasmo &p : reg.Pasma)
                    if (Rowne(p.Nazwa, n))
                        return &p;
        return nullptr;
    });
}

TKomponent *TProjektRaportow::ZnajdzKomponent(const QString &nazwa)
{
    return Znajdz<TKomponent>(nazwa, [](TRaport &r, const QString &n) -> TKomponent * {
        auto wLiscie = [&n](std::deque<TKomponent> &lista) -> TKomponent * {
            for (TKomponent &k : lista)
                if (Rowne(k.Nazwa, n))
                    return &k;
            return nullptr;
        };
        for (TStronaRaportu &s : r.Strony) {
            if (TKomponent *k = wLiscie(s.Komponenty))
                return k;
            for (TRegion &reg : s.Regiony)
                for (TPasmo &p : reg.Pasma)
                    if (TKomponent *k = wLiscie(p.Komponenty))
                        return k;
        }
        return nullptr;
    });
}

TKomponent *TProjektRaportow::DodajKomponent(const QString &rodzic, TKomponent komponent)
{
    komponent.Dodany = true;
    if (TPasmo *p = ZnajdzPasmo(rodzic)) {
        p->Komponenty.push_back(std::move(komponent));
        return &p->Komponenty.back();
    }
    if (TStronaRaportu *s = ZnajdzStrone(rodzic)) {
        s->Komponenty.push_back(std::move(komponent));
        return &s->Komponenty.back();
    }
    return nullptr;
}
