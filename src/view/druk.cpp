#include "view/druk.h"

#include "common/helper.h"
#include "platform/xml.h"
#include "templates/pozycje.h"
#include "templates/wartosc_pola.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

const QString TekstPrzepelnienia =
    QStringLiteral("Treść nie mieści się w polu. Zmniejsz czcionkę lub skróć treść.");

namespace
{
const QString sPieczecTekst = QStringLiteral("pieczec_tekst");
const QString sFotografiaTekst = QStringLiteral("fotografia_tekst_mp");

// Keeps the value provider on another sheet, drawn whole or as entries only,
// for the life of the object.
class TInnaStronaDostawcy
{
public:
    TInnaStronaDostawcy(TWartoscPola &dostawca, const TDokStrona *strona, const TDokStrona *przywroc,
                        bool pelny)
        : m_dostawca(dostawca), m_przywroc(przywroc), m_pelny(dostawca.PelnyFormularz())
    {
        m_dostawca.UstawStrone(strona);
        m_dostawca.UstawPelnyFormularz(pelny);
    }
    ~TInnaStronaDostawcy()
    {
        m_dostawca.UstawStrone(m_przywroc);
        m_dostawca.UstawPelnyFormularz(m_pelny);
    }
    TInnaStronaDostawcy(const TInnaStronaDostawcy &) = delete;
    TInnaStronaDostawcy &operator=(const TInnaStronaDostawcy &) = delete;

private:
    TWartoscPola &m_dostawca;
    const TDokStrona *m_przywroc;
    const bool m_pelny;
};

// Restores the painter's state on every way out.
class TZachowajMalarza
{
public:
    explicit TZachowajMalarza(QPainter &m) : m_m(m) { m_m.save(); }
    ~TZachowajMalarza() { m_m.restore(); }
    TZachowajMalarza(const TZachowajMalarza &) = delete;
    TZachowajMalarza &operator=(const TZachowajMalarza &) = delete;

private:
    QPainter &m_m;
};

// On screen a field whose text does not fit is framed in red, with a red
// band under it that says so.
void OznaczPrzepelnienie(TPowierzchnia &p, const TProstokat &r, int ppi)
{
    QPainter &m = p.Malarz();
    TCzcionka arial{QStringLiteral("Arial"), 10, true};
    const QFont f = arial.toQFont(ppi);
    p.UstawCzcionke(f);
    const int wys = p.WysokoscLinii();
    m.setPen(QPen(Qt::red, 1));
    m.setBrush(Qt::NoBrush);
    m.drawRect(r.toQRect());
    const TProstokat pas{r.Lewo, r.Dol, r.Prawo, r.Dol + wys};
    m.fillRect(pas.toQRect(), Qt::red);
    m.save();
    m.setClipRect(pas.toQRect());
    m.setPen(Qt::white);
    p.UstawWyrownanie(TWyrownanieTekstu::Lewo);
    m.drawText(QPointF(pas.Lewo + 2, pas.Dol - QFontMetricsF(f, m.device()).descent()), TekstPrzepelnienia);
    m.restore();
    TElementRysunku e;
    e.rodzaj = TElementRysunku::Przepelnienie;
    e.prostokat = pas;
    e.tekst = TekstPrzepelnienia;
    p.Zapisz(e);
}

// Selects the font of a single-line text fitted to its field. A device that
// rounds the font to its whole pixels and hints it (a screen) may make the
// text a little wider than the reference measurement did; the font is then
// set down pixel by pixel, a few at most, until the text fits there too.
void UstawCzcionkeLinii(TPowierzchnia &p, QFont czcionka, const QString &tekst, int szerokosc)
{
    p.UstawCzcionke(czcionka);
    const int najmniejszy = std::max(1, czcionka.pixelSize() * 9 / 10);
    while (czcionka.pixelSize() > najmniejszy && p.Szerokosc(tekst) > szerokosc) {
        czcionka.setPixelSize(czcionka.pixelSize() - 1);
        p.UstawCzcionke(czcionka);
    }
}

QPen PioroCzarne(int szerokosc)
{
    QPen pioro(Qt::black);
    pioro.setWidth(std::max(0, szerokosc));
    pioro.setJoinStyle(Qt::MiterJoin);
    pioro.setCapStyle(Qt::SquareCap);
    return pioro;
}

// Windows bitmaps of the forms are drawn transparent the classic way: the
// colour of the bottom-left pixel becomes transparent.
QImage Przezroczysty(const QImage &obraz)
{
    if (obraz.isNull() || obraz.hasAlphaChannel())
        return obraz;
    QImage wynik = obraz.convertToFormat(QImage::Format_ARGB32);
    const QRgb tlo = wynik.pixel(0, wynik.height() - 1);
    for (int y = 0; y < wynik.height(); ++y) {
        QRgb *linia = reinterpret_cast<QRgb *>(wynik.scanLine(y));
        for (int x = 0; x < wynik.width(); ++x)
            if (linia[x] == tlo)
                linia[x] = 0;
    }
    return wynik;
}

// Points `czytnik` at an image file. The format its extension names is tried
// first: with autodetection Qt loads every image plugin it has to ask it about
// the format, even for one it reads itself. A file its extension does not
// describe is recognised by its contents, as before.
void OtworzObraz(QImageReader &czytnik, const QString &sciezka)
{
    czytnik.setFileName(sciezka);
    czytnik.setFormat(QFileInfo(sciezka).suffix().toLower().toLatin1());
    czytnik.setAutoDetectImageFormat(false);
    if (czytnik.canRead())
        return;
    czytnik.setFileName(sciezka);
    czytnik.setFormat(QByteArray());
    czytnik.setAutoDetectImageFormat(true);
}

// The file of an image field: names written with Windows separators and in
// any letter case are found as well.
QString SciezkaObrazu(const QString &katalog, const QString &plik)
{
    const QString wzgledna = QString(plik).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString pelna = katalog + wzgledna;
    if (QFileInfo::exists(pelna))
        return pelna;
    QDir dir(katalog);
    const QStringList czesci = wzgledna.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < czesci.size(); ++i) {
        const bool ostatnia = i + 1 == czesci.size();
        const QStringList wpisy = dir.entryList(ostatnia ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
        QString znaleziony;
        for (const QString &w : wpisy)
            if (w.compare(czesci[i], Qt::CaseInsensitive) == 0) {
                znaleziony = w;
                break;
            }
        if (znaleziony.isEmpty())
            return QString();
        if (ostatnia)
            return dir.filePath(znaleziony);
        if (!dir.cd(znaleziony))
            return QString();
    }
    return QString();
}
} // namespace

int PpiCzcionek(double skalaY)
{
    return std::max(1, ZaokraglijDoParzystej(skalaY * 254));
}

TParametryRysowania ParametryUrzadzenia(QSize arkusz, int strona, bool pelny, int szerokosc, int wysokosc,
                                        int biezacePole, int dzielnik, int fizSzerokosc, int fizWysokosc,
                                        int offsetX, int offsetY, int szerokosc01, int wysokosc01)
{
    TParametryRysowania par;
    par.Strona = strona;
    par.Pelny = pelny;
    par.BiezacePole = biezacePole;
    par.Ekran = false;
    par.ProstokatStrony = {0, 0, szerokosc, wysokosc};
    if (szerokosc01 > 0 && wysokosc01 > 0) {
        par.SkalaX = double(szerokosc) / szerokosc01;
        par.SkalaY = double(wysokosc) / wysokosc01;
    } else {
        const double w = double(arkusz.width()) * dzielnik;
        par.SkalaX = w > 0 ? fizSzerokosc / w : 0;
        par.SkalaY = arkusz.height() > 0 ? double(fizWysokosc) / arkusz.height() : 0;
    }
    par.Poczatek = QPoint(-offsetX, -offsetY);
    return par;
}

TParametryRysowania ParametryWydruku(const QPageLayout &uklad, int rozdzielczosc, QSize arkusz, int strona,
                                     bool pelny)
{
    Q_UNUSED(arkusz);
    const QRect calosc = uklad.fullRectPixels(rozdzielczosc);
    const QRect druk = uklad.paintRectPixels(rozdzielczosc);
    TParametryRysowania par;
    par.Strona = strona;
    par.Pelny = pelny;
    par.Ekran = false;
    par.SkalaX = rozdzielczosc / 254.0;
    par.SkalaY = rozdzielczosc / 254.0;
    par.ProstokatStrony = {0, 0, druk.width(), druk.height()};
    par.Poczatek = QPoint(calosc.left() - druk.left(), calosc.top() - druk.top());
    return par;
}

// ---------------------------------------------------------------------------

TRysownik::TRysownik()
{
    m_wlasnyDostawca = std::make_unique<TWartoscPola>();
    m_dostawca = m_wlasnyDostawca.get();
    m_wlasnePozycje = std::make_unique<TPozycjaPola>();
    m_pozycje = m_wlasnePozycje.get();
}

// Providers given from outside are not touched here: their owner may have
// destroyed them already (a window's members go before its child widgets).
TRysownik::~TRysownik() = default;

void TRysownik::UstawWzor(const xercesc::DOMElement *korzen)
{
    m_pozycje->UstawDokument(nullptr);
    m_dostawca->UstawStrone(nullptr);
    m_kolejnosc.Zbuduj(nullptr);
    m_indeksStrony = -1;
    m_model.reset();
    m_wzor = nullptr;
    m_uklady.clear();
    if (korzen) {
        m_model = std::make_unique<TDokDokument>(korzen); // BladWzoru goes to the caller
        m_wzor = korzen;
        m_pozycje->UstawDokument(m_model.get());
        m_kolejnosc.Zbuduj(m_model.get());
    }
    ZbudujObrazy();
    ZbudujUklady();
}

const TDokStrona *TRysownik::BiezacaStrona() const
{
    return m_model ? m_model->Strona(m_indeksStrony) : nullptr;
}

void TRysownik::WybierzStrone(int pozycja)
{
    m_indeksStrony = (m_model && m_model->Strona(pozycja)) ? pozycja : -1;
    m_dostawca->UstawStrone(BiezacaStrona());
    m_pozycje->UstawStrone(BiezacaStrona());
}

void TRysownik::UstawDostawce(TWartoscPola *dostawca)
{
    if (m_dostawca && m_dostawca != dostawca)
        m_dostawca->UstawStrone(nullptr);
    m_dostawca = dostawca ? dostawca : m_wlasnyDostawca.get();
    m_dostawca->UstawStrone(BiezacaStrona());
    ZresetujUklady();
}

void TRysownik::UstawPozycje(TPozycjaPola *pozycje)
{
    TPozycjaPola *nowe = pozycje ? pozycje : m_wlasnePozycje.get();
    if (nowe == m_pozycje)
        return;
    if (m_pozycje)
        m_pozycje->UstawDokument(nullptr);
    m_pozycje = nowe;
    m_pozycje->UstawDokument(m_model.get());
    m_pozycje->UstawStrone(BiezacaStrona());
}

void TRysownik::UstawKatalog(const QString &katalog)
{
    m_katalog = katalog;
    if (!m_katalog.isEmpty() && !m_katalog.endsWith(QLatin1Char('/')))
        m_katalog += QLatin1Char('/');
    m_obrazy.clear();
    m_obrazyNaEkran.clear();
    ZbudujObrazy();
}

const QImage *TRysownik::Obraz(const QString &plik) const
{
    if (const auto na = m_obrazyNaEkran.constFind(plik); na != m_obrazyNaEkran.cend()) {
        QImageReader czytnik;
        OtworzObraz(czytnik, na.value());
        const QImage obraz = czytnik.read();
        if (obraz.isNull())
            LogMessage(LogOstrzezenie, na.value() + QStringLiteral(": ") + czytnik.errorString());
        else
            m_obrazy.insert(plik, obraz);
        m_obrazyNaEkran.erase(na);
    }
    const auto it = m_obrazy.constFind(plik);
    return it == m_obrazy.cend() ? nullptr : &it.value();
}

void TRysownik::ZbudujObrazy()
{
    QHash<QString, bool> nazwy; // file name -> drawn transparent
    if (m_model)
        for (const TDokStrona &strona : m_model->Strony)
            for (const auto &pole : strona.Pola)
                if (pole && pole->Rodzaj == TRodzajPola::Image && !nazwy.contains(pole->Tekst))
                    nazwy.insert(pole->Tekst, !pole->NieDrukuj);
    m_obrazy.removeIf([&](const auto &it) { return !nazwy.contains(it.key()); });
    m_obrazyNaEkran.removeIf([&](const auto &it) { return !nazwy.contains(it.key()); });
    m_brakujaceObrazy.clear();
    if (m_katalog.isEmpty())
        return;
    for (auto it = nazwy.cbegin(); it != nazwy.cend(); ++it) {
        if (m_obrazy.contains(it.key()) || m_obrazyNaEkran.contains(it.key()))
            continue;
        // The fields of an image that cannot be had draw nothing; the rest of
        // the document is drawn, and the loss is told.
        const QString sciezka = SciezkaObrazu(m_katalog, it.key());
        if (sciezka.isEmpty()) {
            m_brakujaceObrazy.append({it.key(), QStringLiteral("brak pliku"), it.value()});
            continue;
        }
        QImageReader czytnik;
        OtworzObraz(czytnik, sciezka);
        // An image that is never printed is only checked here; most
        // documents are printed without ever showing it.
        const bool naEkran = !it.value();
        if (naEkran && czytnik.canRead()) {
            m_obrazyNaEkran.insert(it.key(), sciezka);
            continue;
        }
        QImage obraz = naEkran ? QImage() : czytnik.read();
        if (obraz.isNull()) {
            m_brakujaceObrazy.append(
                {it.key(), QStringLiteral("plik nie jest obrazem, który można odczytać"), it.value()});
            LogMessage(LogOstrzezenie, sciezka + QStringLiteral(": ") + czytnik.errorString());
            continue;
        }
        m_obrazy.insert(it.key(), it.value() ? Przezroczysty(obraz) : obraz);
    }
    std::sort(m_brakujaceObrazy.begin(), m_brakujaceObrazy.end(),
              [](const TBrakObrazu &a, const TBrakObrazu &b) { return a.Plik < b.Plik; });
    for (const TBrakObrazu &b : std::as_const(m_brakujaceObrazy))
        LogMessage(LogOstrzezenie, QStringLiteral("Wzór dokumentu „%1”: obraz %2: %3; dokument jest "
                                                  "wyświetlany i drukowany bez niego.")
                                       .arg(m_model->Nazwa, b.Plik, b.Powod));
}

void TRysownik::UstawListeWyrazow(const QStringList *lista)
{
    m_listaWyrazow = lista;
    for (auto &uklad : m_uklady)
        uklad->UstawNieNaKoncu(lista);
}

TMultilinia *TRysownik::Uklad(const QString &nazwa)
{
    const auto it = m_uklady.constFind(nazwa);
    return it == m_uklady.cend() ? nullptr : it.value().get();
}

void TRysownik::ZresetujUklady()
{
    for (auto &uklad : m_uklady)
        uklad->Zwolnij();
}

void TRysownik::ZwolnijUklad(const QString &nazwa)
{
    if (TMultilinia *uklad = Uklad(nazwa))
        uklad->Zwolnij();
}

void TRysownik::ZbudujUklady()
{
    m_uklady.clear();
    if (!m_model)
        return;
    for (const TDokStrona &strona : m_model->Strony)
        for (const auto &pole : strona.Pola) {
            if (!pole || pole->Rodzaj != TRodzajPola::Memo || m_uklady.contains(pole->Nazwa))
                continue;
            auto uklad = std::make_shared<TMultilinia>();
            const QSize rozmiar = m_model->RozmiarPola(*pole);
            uklad->UstawNieNaKoncu(m_listaWyrazow);
            uklad->UstawSzerokoscLinii(rozmiar.width());
            uklad->UstawWysokoscPola(rozmiar.height());
            uklad->UstawWciecie(pole->WcieciePW);
            uklad->UstawMaxLinii(pole->Linijek);
            m_uklady.insert(pole->Nazwa, uklad);
        }
}

void TRysownik::UstawFormatyUcznia(const xercesc::DOMElement *uczen)
{
    m_formaty.UstawFormatyUcznia(uczen);
}

void TRysownik::UstawFormatyGrupy(const xercesc::DOMElement *grupa)
{
    m_formaty.UstawFormatyGrupy(grupa);
}

void TRysownik::OdswiezFormaty()
{
    m_formaty.OdswiezFormaty();
}

const TDokFormat *TRysownik::ZnajdzFormat(const QString &nazwa)
{
    return m_formaty.ZnajdzFormat(nazwa, m_model ? &m_model->Formaty : nullptr);
}

bool TRysownik::Edytowalne(int indeks) const
{
    return m_dostawca->Edytowalne(indeks);
}

bool TRysownik::Rysowane(const TDokStrona &strona, const TDokPole &pole, int indeks, bool pelny, bool ekran)
{
    if (!ekran && pole.NieDrukuj)
        return false;
    if (!pelny && !m_dostawca->Edytowalne(indeks))
        return false;
    // A row that may stay unused is printed only when it is used; the screen
    // shows it all the same, so that it can be filled in.
    if (!ekran && !pole.GdyWypelnione.isEmpty()) {
        const int warunek = strona.IndeksPola(pole.GdyWypelnione);
        if (warunek < 0 || m_dostawca->TekstDoWyswietlenia(warunek).trimmed().isEmpty())
            return false;
    }
    return true;
}

std::vector<std::optional<TLiniaWPolu>> TRysownik::UlozLinie(const TDokStrona &strona)
{
    const int n = strona.LiczbaPol();
    const auto rozmiar = static_cast<size_t>(n);
    std::vector<std::optional<TLiniaWPolu>> wynik(rozmiar);
    std::vector<const TDokFormat *> formaty(rozmiar, nullptr);
    for (int i = 0; i < n; ++i)
        if (const TDokPole *pole = strona.Pole(i); pole && pole->Rodzaj == TRodzajPola::Edit)
            formaty[size_t(i)] = ZnajdzFormat(pole->Format);

    // Each line hands on to at most one follow-up line, and each follow-up
    // line takes from one line only (the first that names it).
    std::vector<int> dalej(rozmiar, -1), zrodlo(rozmiar, -1);
    for (int i = 0; i < n; ++i) {
        if (!formaty[size_t(i)])
            continue;
        const int j = strona.IndeksPola(strona.Pole(i)->CiagDalszy);
        if (j >= 0 && j != i && formaty[size_t(j)] && zrodlo[size_t(j)] < 0) {
            dalej[size_t(i)] = j;
            zrodlo[size_t(j)] = i;
        }
    }

    enum : char { Nowe, WToku, Gotowe };
    std::vector<char> stan(rozmiar, Nowe);
    std::vector<QString> przeniesione(rozmiar);
    std::function<void(int)> uloz = [&](int i) {
        if (stan[size_t(i)] != Nowe)
            return;
        stan[size_t(i)] = WToku;
        // What the line before leaves over comes first on its follow-up line.
        if (zrodlo[size_t(i)] >= 0)
            uloz(zrodlo[size_t(i)]);
        stan[size_t(i)] = Gotowe;
        try {
            QString tekst = m_dostawca->TekstDoWyswietlenia(i);
            const QString &przed = przeniesione[size_t(i)];
            if (!przed.isEmpty())
                tekst = tekst.trimmed().isEmpty() ? przed : przed + QLatin1Char(' ') + tekst;
            const int j = dalej[size_t(i)];
            const auto wymiary = m_pozycje->RozmiarPola(i);
            TLiniaWPolu linia =
                DopasujLinie(formaty[size_t(i)]->Czcionka, tekst, wymiary ? wymiary->width() : 0,
                             j >= 0 && stan[size_t(j)] != Gotowe, m_listaWyrazow);
            if (!linia.Reszta.isEmpty())
                przeniesione[size_t(j)] = linia.Reszta;
            wynik[size_t(i)] = std::move(linia);
        } catch (...) {
            // A field whose value cannot be had draws nothing; the others go on.
        }
    };
    for (int i = 0; i < n; ++i)
        if (formaty[size_t(i)])
            uloz(i);
    return wynik;
}

bool TRysownik::MemoPrzepelnione(const TDokPole &pole, int indeks)
{
    const TDokFormat *format = ZnajdzFormat(pole.Format);
    TMultilinia *uklad = Uklad(pole.Nazwa);
    if (!format || !uklad || pole.Linijek < 1)
        return false;
    uklad->Linie(format->Czcionka, m_dostawca->TekstDoWyswietlenia(indeks));
    return uklad->Przepelnienie();
}

QList<TRysownik::TNiemieszczace> TRysownik::Przepelnione(int strona, bool pelny)
{
    QList<TNiemieszczace> wynik;
    const TDokStrona *s = m_model ? m_model->Strona(strona) : nullptr;
    if (!s)
        return wynik;
    TInnaStronaDostawcy innaStrona(*m_dostawca, s, BiezacaStrona(), pelny);
    TInnaStrona innaStronaPozycji(*m_pozycje, s);
    const auto linie = UlozLinie(*s);
    for (int i = 0; i < s->LiczbaPol(); ++i) {
        const TDokPole *pole = s->Pole(i);
        try {
            if (!pole || !Rysowane(*s, *pole, i, pelny, false))
                continue;
            const auto &linia = linie[size_t(i)];
            if (linia && linia->Przepelnienie)
                wynik.append({i, linia->Calosc});
            else if (pole->Rodzaj == TRodzajPola::Memo && MemoPrzepelnione(*pole, i))
                wynik.append({i, m_dostawca->TekstDoWyswietlenia(i)});
        } catch (...) {
            // A field that cannot be drawn loses nothing on paper either.
        }
    }
    return wynik;
}

std::optional<TProstokat> TRysownik::ProstokatPola(int indeks, const TParametryRysowania &par) const
{
    if (!m_model)
        return std::nullopt;
    const auto pozycja = m_pozycje->PozycjaPola(indeks);
    const auto rozmiar = m_pozycje->RozmiarPola(indeks);
    if (!pozycja || !rozmiar)
        return std::nullopt;
    TProstokat r =
        ::ProstokatPola(*pozycja, *rozmiar, par.SkalaX, par.SkalaY, par.Poczatek, m_model->Rozmiar);
    if (!par.Ekran && DrugaPolowa) {
        const int przesuniecie = par.ProstokatStrony.Szerokosc() / 2;
        r.Lewo += przesuniecie;
        r.Prawo += przesuniecie;
    }
    return r;
}

TWynikRysowania TRysownik::Rysuj(QPainter &malarz, const TParametryRysowania &par, TRejestrRysowania *rejestr)
{
    TWynikRysowania wynik;
    const TDokStrona *strona = m_model ? m_model->Strona(par.Strona) : nullptr;
    if (!strona)
        return wynik;

    TInnaStronaDostawcy innaStrona(*m_dostawca, strona, BiezacaStrona(), par.Pelny);
    TInnaStrona innaStronaPozycji(*m_pozycje, strona);
    TZachowajMalarza zachowaj(malarz);
    const auto linie = UlozLinie(*strona);

    const int ppi = PpiCzcionek(par.SkalaY);
    malarz.setBackgroundMode(Qt::TransparentMode);
    malarz.setRenderHint(QPainter::TextAntialiasing, true);
    if (!par.Ekran)
        malarz.setRenderHint(QPainter::SmoothPixmapTransform, true);

    TPowierzchnia p(malarz, rejestr);
    p.UlozoneTeksty = &m_teksty;
    p.PioroKresek = Kreski;
    p.PioroKresek.setWidth(std::max(0, ZaokraglijDoParzystej(SzerokoscKresek * par.SkalaY)));

    for (int i = 0; i < strona->LiczbaPol(); ++i) {
        const TDokPole *pole = strona->Pole(i);
        if (!pole)
            continue;
        try {
            if (!Rysowane(*strona, *pole, i, par.Pelny, par.Ekran))
                continue;
            const bool edytowalne = m_dostawca->Edytowalne(i);
            const auto r = ProstokatPola(i, par);
            if (!r || !ProstokatyNachodza(*r, par.ProstokatStrony))
                continue;
            if (par.Ekran && !par.Obszar.isEmpty() &&
                !par.Obszar.intersects(QRect(r->Lewo, r->Gora, r->Szerokosc() + 1, r->Wysokosc() + 1)))
                continue;
            p.Pole = i;
            p.Slot = -1;
            malarz.setPen(Qt::black);
            malarz.setBrush(Qt::NoBrush);
            if (Ramki && edytowalne) {
                QPen pioro = Kreski;
                pioro.setColor(i == ZaznaczonePole ? Qt::green : Qt::black);
                int szer = p.PioroKresek.width();
                if (i == ZaznaczonePole)
                    szer = std::max(2, 2 * szer);
                pioro.setWidth(szer);
                malarz.setPen(pioro);
                malarz.setBrush(Qt::white);
                malarz.drawRect(QRect(r->Lewo, r->Gora, r->Szerokosc(), r->Wysokosc()));
                TElementRysunku e;
                e.rodzaj = TElementRysunku::Ramka;
                e.prostokat = *r;
                e.liczba = i == ZaznaczonePole ? 1 : 0;
                p.Zapisz(e);
            } else {
                RysujPole(p, *pole, i, *r, par, ppi, linie[size_t(i)], wynik);
            }
            if (i == par.BiezacePole) {
                wynik.BiezaceNarysowane = true;
                wynik.ProstokatBiezacego = *r;
            }
        } catch (...) {
            // A field that cannot be drawn never stops the others.
        }
    }
    return wynik;
}

void TRysownik::RysujPole(TPowierzchnia &p, const TDokPole &pole, int indeks, const TProstokat &r,
                          const TParametryRysowania &par, int ppi, const std::optional<TLiniaWPolu> &linia,
                          TWynikRysowania &wynik)
{
    QPainter &m = p.Malarz();
    TElementRysunku zapis;
    zapis.rodzaj = TElementRysunku::Pole;
    zapis.prostokat = r;
    zapis.tekst = pole.Nazwa;

    switch (pole.Rodzaj) {
    case TRodzajPola::Image: {
        if (pole.NieDrukuj && !PokazGilosz)
            return;
        const QImage *obraz = Obraz(pole.Tekst);
        if (!obraz)
            return;
        const QRect cel = r.toQRect();
        if (par.Ekran && obraz->size() == cel.size())
            m.drawImage(cel.topLeft(), *obraz);
        else
            m.drawImage(cel, *obraz);
        TElementRysunku e;
        e.rodzaj = TElementRysunku::Obraz;
        e.prostokat = r;
        e.tekst = pole.Tekst;
        p.Zapisz(e);
        break;
    }
    case TRodzajPola::Edit: {
        if (!UwzgledniajKropkowanie && (pole.Nazwa == sPieczecTekst || pole.Nazwa == sFotografiaTekst))
            return;
        const TDokFormat *format = ZnajdzFormat(pole.Format);
        if (!format || !linia)
            return;
        UstawCzcionkeLinii(p, CzcionkaWSkali(format->Czcionka, linia->Skala, ppi), linia->Tekst,
                           r.Szerokosc());
        RysujLinie(p, r, par.ProstokatStrony, CzcionkaKropek.toQFont(ppi), par.Pelny, UwzgledniajKropkowanie,
                   linia->Tekst, par.SkalaY, par.SkalaX, *format, r.Wysokosc(), r.Szerokosc());
        if (KreskujPola && linia->Tekst.isEmpty() && m_dostawca->Edytowalne(indeks) && !pole.NieKreskuj)
            Kreskuj(p, r.Lewo, r.Prawo, r.Dol - r.Wysokosc() / 2);
        if (linia->Przepelnienie) {
            wynik.Przepelnione.append(indeks);
            if (par.Ekran)
                OznaczPrzepelnienie(p, r, ppi);
        }
        break;
    }
    case TRodzajPola::Memo: {
        const TDokFormat *format = ZnajdzFormat(pole.Format);
        TMultilinia *uklad = Uklad(pole.Nazwa);
        if (!format || !uklad)
            return;
        const QFont czcionka = format->Czcionka.toQFont(ppi);
        TOpcjeMemo opcje;
        opcje.Kreskuj = KreskujPola;
        opcje.KreskujCzesci = KreskujCzesciPol;
        opcje.TrybKropek = UwzgledniajKropkowanie;
        opcje.Pelny = par.Pelny;
        RysujMemo(p, *uklad, *format, czcionka, CzcionkaKropek.toQFont(ppi), r, par.ProstokatStrony,
                  m_dostawca->TekstDoWyswietlenia(indeks), par.SkalaX, par.SkalaY, pole.Linijek,
                  pole.WcieciePW, opcje);
        if (uklad->Przepelnienie() && pole.Linijek >= 1) {
            wynik.Przepelnione.append(indeks);
            // Flagged on screen only, never on paper.
            if (par.Ekran)
                OznaczPrzepelnienie(p, r, ppi);
        }
        break;
    }
    case TRodzajPola::Rect: {
        m.setPen(PioroCzarne(NaUrzadzenie(pole.Grubosc, par.SkalaX)));
        m.setBrush(Qt::NoBrush);
        m.drawRect(r.toQRect());
        TElementRysunku e;
        e.rodzaj = TElementRysunku::Obrys;
        e.prostokat = r;
        e.liczba = m.pen().width();
        p.Zapisz(e);
        break;
    }
    case TRodzajPola::Circle: {
        if (pole.Rozstaw <= 0) {
            m.setPen(PioroCzarne(NaUrzadzenie(pole.Grubosc, par.SkalaX)));
            m.setBrush(Qt::NoBrush);
            m.drawEllipse(r.toQRect());
            TElementRysunku e;
            e.rodzaj = TElementRysunku::Elipsa;
            e.prostokat = r;
            p.Zapisz(e);
        } else if (UwzgledniajKropkowanie) {
            p.UstawCzcionke(CzcionkaKropek.toQFont(ppi));
            m.setPen(Qt::black);
            const double cx = (r.Lewo + r.Prawo) / 2.0;
            const double cy = (r.Gora + r.Dol) / 2.0;
            const double rx = r.Szerokosc() / 2.0;
            const double ry = r.Wysokosc() / 2.0;
            const QString kropka = QStringLiteral(".");
            const double polowa = p.SzerokoscF(kropka) / 2;
            for (int k = 0; k < pole.Rozstaw; ++k) {
                const double t = k * 2 * std::numbers::pi / pole.Rozstaw;
                const int x = ZaokraglijDoParzystej(cx + rx * std::sin(t));
                const int y = ZaokraglijDoParzystej(cy + ry * std::cos(t));
                m.drawText(QPointF(x - polowa, y), kropka);
                TElementRysunku e;
                e.rodzaj = TElementRysunku::KropkaOkregu;
                e.x1 = x;
                e.y = y;
                p.Zapisz(e);
            }
        }
        break;
    }
    case TRodzajPola::Pasek: {
        const int srodek = (r.Lewo + r.Prawo) / 2;
        m.fillRect(QRect(r.Lewo + 1, r.Gora, srodek - r.Lewo - 1, r.Wysokosc()), Qt::white);
        m.fillRect(QRect(srodek, r.Gora, r.Prawo - srodek, r.Wysokosc()), Qt::red);
        if (r.Lewo >= par.ProstokatStrony.Lewo && r.Lewo <= par.ProstokatStrony.Prawo) {
            QPen pioro(Qt::red);
            pioro.setWidth(NaUrzadzenie(pole.Brzeg, par.SkalaX));
            pioro.setCapStyle(Qt::FlatCap);
            m.setPen(pioro);
            m.drawLine(r.Lewo, r.Gora, r.Lewo, r.Dol);
        }
        TElementRysunku e;
        e.rodzaj = TElementRysunku::Pasek;
        e.prostokat = r;
        p.Zapisz(e);
        break;
    }
    default:
        return;
    }
    p.Slot = -1;
    p.Zapisz(zapis);
}
