/*
 * Chooses the paper for a form's sheet size (in tenths of a millimetre) and wraps a paged device,
 * a system printer or a PDF writer, in TWydruk, which starts its painter on the first page, checks
 * the print queue first and asks the print server to confirm each job it ends. The print routines
 * take a TWydruk and a TKontekstDruku. They save the renderer's and view's state in a
 * TZmianyTymczasowe, bind each student in turn, start a page with NowaStrona and draw it with
 * RysujArkusz. The destructor of TZmianyTymczasowe puts the state back. Around the routines are
 * the checks shown before printing, the job's name, the sheet orders for two-sided series,
 * overflow reports, saving a PDF through zapis::TZapis, and copies for printers that cannot make
 * them.
 */
#include "printing/drukowanie.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/data_urodzenia.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "platform/serwer_druku.h"
#include "platform/zapis_pliku.h"
#include "templates/dokument.h"
#include "view/druk.h"
#include "view/puste_pola.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <cmath>

using xercesc::DOMElement;

namespace
{
// The width of an A5 form in tenths of a millimetre (PapierDlaArkusza compares 2100 × 1485 with
// A5). A form this wide is printed two to a landscape page.
constexpr int SzerokoscA5 = 1485;

// Message lines are joined with CR LF throughout the file.
const QString sCrLf = QStringLiteral("\r\n");

// Compares the longer side with `d` and the shorter with `s`, so callers pass sizes already
// normalised to length × width.
bool Para(int dlugosc, int szerokosc, int d, int s)
{
    return dlugosc == d && szerokosc == s;
}

// "1 kartka", "2 kartki", "5 kartek".
QString Kartki(int n)
{
    // Polish plural: exactly 1 takes "kartka". Numbers ending in 2–4, except those ending in
    // 12–14, take "kartki". All others take "kartek". Examples: 22 gives "kartki", 12 gives
    // "kartek", and 21 gives "kartek" because only n == 1 takes the singular.
    const int j = n % 10;
    const int d = n % 100;
    QString slowo;
    if (n == 1)
        slowo = QStringLiteral("kartka");
    else if (j >= 2 && j <= 4 && !(d >= 12 && d <= 14))
        slowo = QStringLiteral("kartki");
    else
        slowo = QStringLiteral("kartek");
    return QString::number(n) + QLatin1Char(' ') + slowo;
}

QString OpisBledu(const DOMElement *uczen, const QString &tekst)
{
    return TekstUcznia(uczen) + QStringLiteral(": ") + tekst;
}

// The error stays in the result for the caller's summary and is also logged at level 3.
void ZapiszBlad(TWynikDruku &wynik, const DOMElement *uczen, const QString &tekst)
{
    const QString opis = OpisBledu(uczen, tekst);
    wynik.Bledy.append(opis);
    LogMessage(3, QStringLiteral("Drukowanie: ") + opis);
}

// Runs one student's part of a print; a failure is noted and printing goes on.
template <typename F> bool ChronUcznia(TWynikDruku &wynik, const DOMElement *uczen, F &&f)
{
    // Any exception, standard or not, becomes one error line for this student and a false result.
    // The caller decides whether the student counts as printed.
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        ZapiszBlad(wynik, uczen, ErrorClassName(e) + QStringLiteral(": ") + ErrorText(e));
    } catch (...) {
        ZapiszBlad(wynik, uczen, QStringLiteral("nieznany błąd"));
    }
    return false;
}

// Printing needs a renderer with a loaded form and a selected page. A negative page index means
// none is shown.
bool Gotowy(const TKontekstDruku &k)
{
    return k.Rysownik && k.Rysownik->Model() && k.Rysownik->IndeksStrony() >= 0;
}

// A failure on the job's very first page marks the whole print as never started (Rozpoczety
// false). ZapiszPdf and DrukujKopie read that flag. A failure on a later page only stops the loop.
bool NowaStrona(TWydruk &w, TWynikDruku &wynik, QSize papier, int kod)
{
    if (!w.NowaStrona(papier, kod)) {
        if (w.LiczbaStron() == 0)
            wynik.Rozpoczety = false;
        return false;
    }
    ++wynik.Strony;
    return true;
}

// The printer turns no sheets: the fronts go first, the backs after the
// stack has been turned over.
bool RecznyDupleks(const TWydruk &w, QSize arkusz, int kodDupleksu)
{
    // Only a printer can need the stack turned by hand. A PDF has no TWydruk::Drukarka, so this is
    // false for it. The sheets are turned by hand when the chosen duplex code gives no two-sided
    // mode or the printer lacks a duplex unit.
    return w.Drukarka() && (PapierDlaArkusza(arkusz, kodDupleksu).Dupleks == DupleksBrak || !w.MaDupleks());
}

// Two copies of a sheet on one landscape A4 sheet: left, then right half.
QSize PapierDwochKart(QSize arkusz)
{
    // Example: an A5 card of 1485 × 2100 gives 2970 × 2100, which PapierDlaArkusza reads as
    // landscape A4.
    return QSize(arkusz.width() * 2, arkusz.height());
}

} // namespace

// --- Paper ---------------------------------------------------------------------

TPapier PapierDlaArkusza(QSize arkusz, int kodDupleksu)
{
    // Orientation follows the longer side; a square sheet counts as portrait. Example: 2970 × 2100
    // gives landscape with Dlugosc 2970 and Szerokosc 2100, which is A4. A size that is not A3, A4
    // or A5 becomes an exact custom page in millimetres.
    TPapier p;
    const int w = arkusz.width();
    const int h = arkusz.height();
    const bool poziomo = h < w;
    p.Orientacja = poziomo ? QPageLayout::Landscape : QPageLayout::Portrait;
    p.Dlugosc = poziomo ? w : h;
    p.Szerokosc = poziomo ? h : w;
    if (Para(p.Dlugosc, p.Szerokosc, 2970, 2100)) {
        p.Rozmiar = QPageSize(QPageSize::A4);
    } else if (Para(p.Dlugosc, p.Szerokosc, 4200, 2970)) {
        p.Rozmiar = QPageSize(QPageSize::A3);
    } else if (Para(p.Dlugosc, p.Szerokosc, 2100, 1485)) {
        p.Rozmiar = QPageSize(QPageSize::A5);
    } else {
        p.Wlasny = true;
        p.Rozmiar =
            QPageSize(QSizeF(p.Szerokosc / 10.0, p.Dlugosc / 10.0), QPageSize::Millimeter,
                      QStringLiteral("Własny %1 × %2 mm").arg(p.Szerokosc / 10.0).arg(p.Dlugosc / 10.0),
                      QPageSize::ExactMatch);
    }
    // Code 0 follows the sheet: landscape pages flip on the short edge and portrait on the long
    // edge. Codes 1 and 2 fix the edge, and any other code (such as -1) prints one-sided.
    switch (kodDupleksu) {
    case 0:
        p.Dupleks = poziomo ? DupleksPoziomy : DupleksPionowy;
        break;
    case 1:
        p.Dupleks = DupleksPionowy;
        break;
    case 2:
        p.Dupleks = DupleksPoziomy;
        break;
    default:
        p.Dupleks = DupleksBrak;
        break;
    }
    return p;
}

// DupleksPionowy maps to the long edge and DupleksPoziomy to the short edge. Anything else maps to
// no duplex.
QPrinter::DuplexMode TrybDupleksu(int dupleks)
{
    switch (dupleks) {
    case DupleksPionowy:
        return QPrinter::DuplexLongSide;
    case DupleksPoziomy:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

// Margins are given in millimetres, together with the page size and orientation.
QPageLayout UkladPapieru(const TPapier &papier, const QMarginsF &marginesy)
{
    return QPageLayout(papier.Rozmiar, papier.Orientacja, marginesy, QPageLayout::Millimeter);
}

// Sets everything the job carries about the paper: size, orientation and the two-sided mode.
void UstawPapier(QPrinter &drukarka, QSize arkusz, int kodDupleksu)
{
    const TPapier p = PapierDlaArkusza(arkusz, kodDupleksu);
    drukarka.setPageSize(p.Rozmiar);
    drukarka.setPageOrientation(p.Orientacja);
    drukarka.setDuplex(TrybDupleksu(p.Dupleks));
}

// A PDF page has no two-sided mode, so the sheet is measured as one-sided (-1).
void UstawPapier(QPagedPaintDevice &urzadzenie, QSize arkusz)
{
    urzadzenie.setPageLayout(UkladPapieru(PapierDlaArkusza(arkusz, -1)));
}

// --- Print job -------------------------------------------------------------------

TWydruk::TWydruk(QPagedPaintDevice &urzadzenie, QPrinter *drukarka, bool ustawiajPapier)
    : m_urzadzenie(urzadzenie), m_drukarka(drukarka), m_ustawiajPapier(ustawiajPapier || !drukarka)
{
}

// Ending in the destructor makes a job that was left open still end and, for a server printer, get
// confirmed. The result is dropped here.
TWydruk::~TWydruk()
{
    Zakoncz();
}

bool TWydruk::Aktywny() const
{
    return m_malarz && m_malarz->isActive();
}

namespace
{
// Why a queue cannot take a job now; empty when it can.
QString PowodNiedostepnosci(const QString &drukarka, const serwer_druku::TStanKolejki &s)
{
    using serwer_druku::TStanKolejki;
    // The server's own description, when it gave one, is added in parentheses after the printer's
    // name.
    const QString opis = s.Opis.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(s.Opis);
    switch (s.Stan) {
    case TStanKolejki::Gotowa:
        return {};
    case TStanKolejki::BrakSerwera:
        return QStringLiteral("Nie można połączyć się z systemem drukowania (serwer CUPS %1).")
            .arg(serwer_druku::AdresSerwera());
    case TStanKolejki::BrakDrukarki:
        return QStringLiteral("Nie ma drukarki „%1”.").arg(drukarka);
    case TStanKolejki::Zatrzymana:
        return QStringLiteral("Drukarka „%1” jest wstrzymana%2. Wznów ją w ustawieniach drukarek systemu "
                              "i spróbuj ponownie.")
            .arg(drukarka, opis);
    case TStanKolejki::NiePrzyjmuje:
        return QStringLiteral("Drukarka „%1” nie przyjmuje zadań%2. Włącz przyjmowanie zadań w ustawieniach "
                              "drukarek systemu i spróbuj ponownie.")
            .arg(drukarka, opis);
    }
    // Reached for any state the switch does not list; such a state does not stop printing.
    return {};
}
} // namespace

QString PowodNiedostepnosciDrukarki(const QString &drukarka)
{
    return PowodNiedostepnosci(drukarka, serwer_druku::StanKolejki(drukarka));
}

// A real queue of the print server: native output with no output file. Printing to PDF or to a
// file is excluded.
bool TWydruk::DrukarkaSerwera() const
{
    return m_drukarka && m_drukarka->outputFormat() == QPrinter::NativeFormat &&
           m_drukarka->outputFileName().isEmpty();
}

// The first call starts the job. For a server queue it first refuses a stopped, rejecting or
// unreachable queue, leaving the reason in m_blad. It then names the job and notes the queue's
// last job number, so that Zakoncz can tell the new job apart. Last it sets the paper and begins
// the painter. The paper is set before begin so that the first page uses it.
bool TWydruk::NowaStrona(QSize papier, int kodDupleksu)
{
    if (!Aktywny()) {
        if (DrukarkaSerwera()) {
            const QString nazwa = m_drukarka->printerName();
            m_blad = PowodNiedostepnosciDrukarki(nazwa);
            if (!m_blad.isEmpty()) {
                LogMessage(3, QStringLiteral("Drukowanie: ") + m_blad);
                return false;
            }
            // The queue knows the job by its name.
            if (m_drukarka->docName().isEmpty())
                m_drukarka->setDocName(QStringLiteral("Tessora 4-6"));
            // PotwierdzenieZadania in Zakoncz compares against this number to find the job this
            // print created.
            m_poprzednieZadanie = serwer_druku::OstatnieZadanie(nazwa);
        }
        if (m_ustawiajPapier) {
            if (m_drukarka)
                UstawPapier(*m_drukarka, papier, kodDupleksu);
            else
                UstawPapier(m_urzadzenie, papier);
        }
        m_malarz = std::make_unique<QPainter>();
        // On failure the painter is dropped, so Aktywny stays false and a later call tries to
        // begin again. BladWydruku callers fall back to a general message when m_blad is empty.
        if (!m_malarz->begin(&m_urzadzenie)) {
            m_malarz.reset();
            return false;
        }
    } else {
        // A printer keeps the paper of its job; a PDF takes each page's own.
        if (papier != m_papier && !m_drukarka && m_ustawiajPapier)
            UstawPapier(m_urzadzenie, papier);
        if (!m_urzadzenie.newPage())
            return false;
    }
    // The paper is remembered so that a later page with a different size can be detected, and
    // m_strony counts pages across every job of this TWydruk.
    m_papier = papier;
    ++m_strony;
    return true;
}

// Without a painter (never started or already ended) it returns true. This makes repeated calls
// and the destructor's call harmless. After the painter ends, a server printer's job counts only
// when the server confirms it. The job number goes into m_zadania.
bool TWydruk::Zakoncz()
{
    if (!m_malarz)
        return true;
    const bool ok = m_malarz->end();
    m_malarz.reset();
    if (!ok || !DrukarkaSerwera())
        return ok;
    const QString nazwa = m_drukarka->printerName();
    const serwer_druku::TPotwierdzenie p =
        serwer_druku::PotwierdzenieZadania(nazwa, m_drukarka->docName(), m_poprzednieZadanie);
    if (!p.Przyjete) {
        m_blad =
            p.Blad.isEmpty()
                ? QStringLiteral("Serwer druku nie potwierdził przyjęcia zadania dla drukarki „%1”.")
                      .arg(nazwa)
                : QStringLiteral("Serwer druku odrzucił zadanie dla drukarki „%1”: %2").arg(nazwa, p.Blad);
        LogMessage(3, QStringLiteral("Drukowanie: ") + m_blad);
        return false;
    }
    // Collected across jobs: a series with turned sheets ends one job after the fronts and starts
    // a new one for the backs, so it ends with two numbers.
    m_zadania.append(p.Numer);
    LogMessage(1, QStringLiteral("Drukowanie: ") + OpisWyslanych());
    return true;
}

// Empty for a PDF. The queue name is cut at the first '/'. Example: printer "Biuro/duplex" with
// jobs 12 and 13 gives " (zadania Biuro-12, Biuro-13)", followed by the page total of both jobs
// and the printer's copy count.
QString TWydruk::OpisWyslanych() const
{
    if (!m_drukarka)
        return {};
    const QString kolejka = m_drukarka->printerName().section(QLatin1Char('/'), 0, 0);
    QStringList numery;
    for (int numer : m_zadania)
        numery.append(kolejka + QLatin1Char('-') + QString::number(numer));
    const QString zadania = numery.isEmpty() ? QString()
                            : numery.size() == 1
                                ? QStringLiteral(" (zadanie %1)").arg(numery.first())
                                : QStringLiteral(" (zadania %1)").arg(numery.join(QStringLiteral(", ")));
    return QStringLiteral("Wysłano do drukarki „%1”%2: %3 str., kopie: %4.")
        .arg(m_drukarka->printerName(), zadania)
        .arg(m_strony)
        .arg(m_drukarka->copyCount());
}

// Drawing is only possible between NowaStrona and Zakoncz; outside that window this throws
// std::logic_error.
QPainter &TWydruk::Malarz()
{
    if (!m_malarz)
        throw std::logic_error("wydruk nie został rozpoczęty");
    return *m_malarz;
}

QPageLayout TWydruk::Uklad() const
{
    return m_urzadzenie.pageLayout();
}

// The horizontal logical resolution is used for both axes by every caller here.
int TWydruk::Rozdzielczosc() const
{
    return m_urzadzenie.logicalDpiX();
}

// A PDF, or a device with no printer, counts as two-sided, so it never needs sheets turned by
// hand. A printer the system cannot describe counts as one-sided. Otherwise any long-edge,
// short-edge or automatic mode is enough.
bool TWydruk::MaDupleks() const
{
    if (!m_drukarka || m_drukarka->outputFormat() == QPrinter::PdfFormat)
        return true;
    const QPrinterInfo info(*m_drukarka);
    if (info.isNull())
        return false;
    const auto tryby = info.supportedDuplexModes();
    return tryby.contains(QPrinter::DuplexLongSide) || tryby.contains(QPrinter::DuplexShortSide) ||
           tryby.contains(QPrinter::DuplexAuto);
}

// --- Temporary changes -----------------------------------------------------------

TOpcjeDruku TOpcjeDruku::ZUstawien()
{
    // Copies the program-wide settings. UstawiajPapier is the inverse of the stored "do not set
    // paper" setting.
    TOpcjeDruku o;
    o.NaGiloszu = ::DrukNaGiloszu;
    o.DzielWywiad = ::DzielWywiad;
    o.UstawiajPapier = !::NieUstawiajPapieru;
    o.KodDupleksu = ::Dupleks;
    return o;
}

// Snapshots what the print routines change: the renderer's provider, hatching, frames, half and
// page, and the student bound to the context's provider.
TZmianyTymczasowe::TZmianyTymczasowe(const TKontekstDruku &k) : m_k(k)
{
    if (TRysownik *r = k.Rysownik) {
        m_dostawca = r->Dostawca();
        m_kreskujPola = r->KreskujPola;
        m_kreskujCzesciPol = r->KreskujCzesciPol;
        m_ramki = r->Ramki;
        m_drugaPolowa = r->DrugaPolowa;
        m_strona = r->IndeksStrony();
    }
    if (k.Dostawca)
        m_uczen = k.Dostawca->Uczen();
}

// Restores in this order: the renderer's flags and provider, then the student's binding with its
// formats and layouts, then the page, then the view.
TZmianyTymczasowe::~TZmianyTymczasowe()
{
    // Nothing here may throw: this runs on every way out.
    try {
        if (TRysownik *r = m_k.Rysownik) {
            r->DrugaPolowa = m_drugaPolowa;
            r->KreskujPola = m_kreskujPola;
            r->KreskujCzesciPol = m_kreskujCzesciPol;
            r->Ramki = m_ramki;
            if (r->Dostawca() != m_dostawca)
                r->UstawDostawce(m_dostawca);
        }
        if (m_uczenZmieniony && m_k.Dostawca) {
            // Unbinds only when the provider originally had no student, no class index and no
            // kind. Otherwise it rebinds the saved student with the saved class index and kind.
            if (!m_uczen && m_indeksKlasy < 0 && m_rodzaj.isEmpty())
                m_k.Dostawca->Powiaz();
            else
                m_k.Dostawca->Powiaz(m_uczen, Klasy(m_k.Grupa),
                                     TekstPodelementu(m_k.Grupa, QStringLiteral("symbol")), m_indeksKlasy,
                                     m_rodzaj);
            if (m_k.Rysownik) {
                m_k.Rysownik->UstawFormatyUcznia(m_uczen);
                m_k.Rysownik->ZresetujUklady();
            }
        }
        if (m_k.Rysownik && m_k.Rysownik->IndeksStrony() != m_strona)
            m_k.Rysownik->WybierzStrone(m_strona);
        if (m_widokZmieniony && m_k.UstawWidokAktywny)
            m_k.UstawWidokAktywny(m_widokAktywny);
    } catch (...) {
        LogMessage(3, QStringLiteral("Drukowanie: nie udało się przywrócić stanu widoku."));
    }
}

// Does nothing without both a provider and a renderer. The first call saves the provider's class
// index and kind for the destructor. Each call then binds the student using the context's class
// and kind, and resets the renderer's formats and layouts for that student.
void TZmianyTymczasowe::UstawUcznia(DOMElement *uczen)
{
    if (!m_k.Dostawca || !m_k.Rysownik)
        return;
    if (!m_uczenZmieniony) {
        m_indeksKlasy = m_k.Dostawca->IndeksKlasy();
        m_rodzaj = m_k.Dostawca->Rodzaj();
        m_uczenZmieniony = true;
    }
    // The renderer may still hold the empty-fill provider or another one; it must draw from the
    // context's provider.
    if (m_k.Rysownik->Dostawca() != m_k.Dostawca)
        m_k.Rysownik->UstawDostawce(m_k.Dostawca);
    m_k.Dostawca->Powiaz(uczen, Klasy(m_k.Grupa), TekstPodelementu(m_k.Grupa, QStringLiteral("symbol")),
                         m_k.IndeksKlasy, m_k.Rodzaj);
    m_k.Rysownik->UstawFormatyUcznia(uczen);
    m_k.Rysownik->ZresetujUklady();
}

// An empty form draws from `puste` with no hatching and no frames, so no marks are left on it. The
// destructor restores all three flags and the provider.
void TZmianyTymczasowe::UstawPusteWypelnienie(TWartoscPola *puste)
{
    TRysownik *r = m_k.Rysownik;
    if (!r)
        return;
    r->UstawDostawce(puste);
    r->KreskujPola = false;
    r->KreskujCzesciPol = false;
    r->Ramki = false;
}

// Acts once per object, and only when the context can switch the view. The earlier state is taken
// from WidokAktywny, or assumed active when the context cannot report it.
void TZmianyTymczasowe::WylaczWidok()
{
    if (!m_k.UstawWidokAktywny || m_widokZmieniony)
        return;
    m_widokAktywny = m_k.WidokAktywny ? m_k.WidokAktywny() : true;
    // Marked first: should switching fail half-way, the view is still restored.
    m_widokZmieniony = true;
    m_k.UstawWidokAktywny(false);
}

// --- Drawing one sheet -----------------------------------------------------------

void RysujArkusz(TWydruk &wydruk, TRysownik &rysownik, int strona, bool pelny)
{
    // Without a loaded form nothing is drawn and no error is raised.
    const TDokDokument *model = rysownik.Model();
    if (!model)
        return;
    const QPageLayout uklad = wydruk.Uklad();
    const int dpi = wydruk.Rozdzielczosc();
    TParametryRysowania par = ParametryWydruku(uklad, dpi, model->Rozmiar, strona, pelny);
    if (rysownik.DrugaPolowa) {
        // The renderer moves the fields right by half the printable width;
        // the second card is measured from the paper's physical middle, so
        // the rest of the way (half the side margins) is added here.
        const QRect calosc = uklad.fullRectPixels(dpi);
        // Example: a paper 2000 px wide with 50 px side margins has a printable width of 1900. The
        // renderer moves the fields 950 px, and this adds 2000/2 − 1900/2 = 50. The second card
        // therefore starts 1000 px from the paper's left edge.
        par.Poczatek.rx() += calosc.width() / 2 - par.ProstokatStrony.Szerokosc() / 2;
    }
    rysownik.Rysuj(wydruk.Malarz(), par);
}

void RysujLiniePodzialu(TWydruk &wydruk, const TRysownik &rysownik)
{
    const QPageLayout uklad = wydruk.Uklad();
    const int dpi = wydruk.Rozdzielczosc();
    const QRect calosc = uklad.fullRectPixels(dpi);
    const QRect druk = uklad.paintRectPixels(dpi);
    QPainter &m = wydruk.Malarz();
    // The painter's pen is saved and restored so that the cards drawn after the line keep their
    // own pen.
    m.save();
    QPen pioro = rysownik.Kreski;
    pioro.setColor(Qt::black);
    pioro.setStyle(Qt::DotLine);
    // The line width is stored in tenths of a millimetre (254 to the inch). It is converted to
    // pixels, rounded to an even number and kept at least 1 px.
    pioro.setWidth(std::max(1, ZaokraglijDoParzystej(rysownik.SzerokoscKresek * dpi / 254.0)));
    m.setPen(pioro);
    // Painter coordinates start at the printable area; the line runs down the
    // paper's middle over its full height.
    const int x = calosc.width() / 2 - druk.left();
    m.drawLine(x, calosc.top() - druk.top(), x, calosc.bottom() - druk.top());
    m.restore();
}

// --- The job's name ----------------------------------------------------------------

QString NazwaZadaniaDruku(const DOMElement *grupa, int indeksKlasy, int indeksRodzaju,
                          const QList<DOMElement *> &uczniowie)
{
    // The job's name is "class [symbol] – document kind – who". Who is an empty form, a series
    // with its count, or the one student's name.
    QString klasa = NazwaKlasy(indeksKlasy);
    if (const QString symbol = TekstPodelementu(grupa, QStringLiteral("symbol")).simplified();
        !symbol.isEmpty())
        klasa += QLatin1Char(' ') + symbol;
    QString kto;
    if (uczniowie.isEmpty())
        kto = QStringLiteral("pusty formularz");
    else if (uczniowie.size() > 1)
        kto = QStringLiteral("seria (uczniów: %1)").arg(uczniowie.size());
    else
        kto = TekstUcznia(uczniowie.first()).simplified();
    // A queue shows names of a line's length; the server takes no more than 255 bytes.
    constexpr int Najwiecej = 120;
    QStringList czesci{klasa.trimmed(), NazwaRodzajuDokumentu(indeksRodzaju), kto};
    // Parts that came out empty are dropped, so no separator is left dangling.
    czesci.removeAll(QString());
    QString nazwa = czesci.join(QStringLiteral(" – "));
    // A name over 120 characters keeps its first 119, trimmed, plus an ellipsis.
    if (nazwa.size() > Najwiecej)
        nazwa = nazwa.left(Najwiecej - 1).trimmed() + QStringLiteral("…");
    return nazwa;
}

// --- Page order ------------------------------------------------------------------

QList<int> KolejnoscArkuszyDupleks(const TDokDokument &model)
{
    // The order pairs sheets as front, back, front, back. An odd count gets -1 at the end, meaning
    // a blank back. Example: three sheets give 0, 1, 2, -1. A folded form of two sheets puts the
    // sheet with page 1 first and the sheet with page 2 second.
    QList<int> kolejnosc;
    const int n = model.LiczbaStron();
    if (model.Rozmiar.width() == SzerokoscSkladanki && n == 2) {
        // Pages 4 and 1 on the front of the first sheet of paper, 2 and 3 on its back.
        kolejnosc << MiejsceStronySkladanki(1)->arkusz << MiejsceStronySkladanki(2)->arkusz;
        return kolejnosc;
    }
    for (int i = 0; i < n; ++i)
        kolejnosc << i;
    if (n % 2)
        kolejnosc << -1;
    return kolejnosc;
}

QList<int> WszystkieArkusze(const TDokDokument &model)
{
    QList<int> arkusze;
    for (int i = 0; i < model.LiczbaStron(); ++i)
        arkusze << i;
    return arkusze;
}

// For a folded form of two sheets, the sheet that carries page 1; otherwise the first sheet.
int ArkuszPierwszejStrony(const TDokDokument &model)
{
    if (model.Rozmiar.width() == SzerokoscSkladanki && model.LiczbaStron() == 2)
        return MiejsceStronySkladanki(1)->arkusz;
    return 0;
}

// --- Checks ----------------------------------------------------------------------

TDecyzjaDrukuj SprawdzDrukuj(const TStanDrukuj &s)
{
    // The grade-sheet tab takes priority over everything else. A shown certificate needs a
    // selected student. Outside positioning mode, the first page checks the birth date and other
    // pages check completeness, with Cancel as the default answer.
    if (s.ZakladkaArkusza)
        return TDecyzjaDrukuj::ArkuszOcen;
    if (s.StronaWyswietlona && s.Swiadectwo) {
        if (!s.UczenWybrany) {
            ShowMessageBox(KomunikatZaznaczUcznia, NaglowekNieMoznaDrukowac, MB_OK | MB_ICONWARNING);
            return TDecyzjaDrukuj::Przerwij;
        }
        if (!s.TrybPozycjonowania) {
            const QString braki = s.Strona == s.PierwszaStrona ? SprawdzDateUrodzenia(s.Uczen)
                                                               : SprawdzKompletnosc(s.DokumentUcznia);
            if (!braki.isEmpty() && ShowMessageBox(braki, NaglowekOstrzezeniaDruku,
                                                   MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
                return TDecyzjaDrukuj::Przerwij;
        }
    }
    const QString *komunikat = nullptr;
    // Missing printers are reported first, then a missing template, then a missing class.
    if (!s.SaDrukarki)
        komunikat = &KomunikatBrakDrukarekOkno;
    else if (!s.JestWzor)
        komunikat = &KomunikatWybierzDokument;
    else if (!s.JestKlasa)
        komunikat = &KomunikatWybierzKlase;
    if (komunikat) {
        ShowMessageBox(*komunikat, NaglowekNieMoznaDrukowac, MB_OK | MB_ICONWARNING);
        return TDecyzjaDrukuj::Przerwij;
    }
    // With nothing shown there is nothing to print; this stop needs no message.
    if (!s.StronaWyswietlona)
        return TDecyzjaDrukuj::Przerwij;
    return s.Swiadectwo ? TDecyzjaDrukuj::DrukujSwiadectwo : TDecyzjaDrukuj::DrukujWywiadowki;
}

TSprawdzenieSerii SprawdzSerie(const TKontekstDruku &k, const QList<DOMElement *> &uczniowie,
                               bool kompletnosc)
{
    // Null entries are skipped without a trace. On a certificate, a student whose distinction
    // differs from the template's goes to Pominieci. Only students in DoDruku are checked for
    // birth date and, when asked, for completeness.
    TSprawdzenieSerii wynik;
    const QString klasa = NazwaKlasy(k.IndeksKlasy);
    QStringList braki;
    QStringList bezDaty;
    QStringList zlaData;
    for (DOMElement *uczen : uczniowie) {
        if (!uczen)
            continue;
        if (k.Swiadectwo && CzyWyroznienie(uczen, klasa, k.Rodzaj) != k.Wyroznienie) {
            wynik.Pominieci.append(uczen);
            continue;
        }
        wynik.DoDruku.append(uczen);
        const QString data = TekstAtrybutu(uczen, QStringLiteral("data_ur"));
        if (data.trimmed().isEmpty())
            bezDaty.append(QStringLiteral("- ") + TekstUcznia(uczen));
        else if (const QString blad = BladDatyUrodzenia(data); !blad.isEmpty())
            zlaData.append(QStringLiteral("- ") + TekstUcznia(uczen) + QStringLiteral(": ") + blad);
        if (kompletnosc) {
            const QString tekst = SprawdzKompletnosc(ZnajdzWypdok(uczen, k.Rodzaj, klasa));
            if (!tekst.isEmpty())
                braki.append(TekstUcznia(uczen) + QStringLiteral(":") + sCrLf + tekst);
        }
    }
    QStringList czesci;
    if (!wynik.Pominieci.isEmpty()) {
        QStringList nazwy;
        for (const DOMElement *u : std::as_const(wynik.Pominieci))
            nazwy.append(QStringLiteral("- ") + TekstUcznia(u));
        czesci.append(QStringLiteral("Następujący uczniowie mają świadectwo ") +
                      (k.Wyroznienie ? QStringLiteral("bez wyróżnienia") : QStringLiteral("z wyróżnieniem")) +
                      QStringLiteral(", więc nie zostaną wydrukowani na tym wzorze świadectwa:") + sCrLf +
                      nazwy.join(sCrLf));
    }
    if (!bezDaty.isEmpty())
        czesci.append(QStringLiteral("Nie podano daty urodzenia:") + sCrLf + bezDaty.join(sCrLf));
    if (!zlaData.isEmpty())
        czesci.append(QStringLiteral("Data urodzenia, która zostanie wydrukowana tak, jak jest zapisana:") + sCrLf +
                      zlaData.join(sCrLf));
    if (!braki.isEmpty())
        czesci.append(QStringLiteral("Braki w ocenach:") + sCrLf + braki.join(sCrLf));
    // Each non-empty section is separated from the next by a blank line. An empty Ostrzezenie
    // means there is nothing to warn about.
    if (!czesci.isEmpty())
        wynik.Ostrzezenie = czesci.join(sCrLf + sCrLf);
    return wynik;
}

bool PotwierdzSerie(const TSprawdzenieSerii &s)
{
    // With nobody left to print, the warnings are only shown for information and the series does
    // not start.
    if (s.DoDruku.isEmpty()) {
        QString tekst = QStringLiteral("Żaden z zaznaczonych uczniów nie ma świadectwa na tym wzorze.");
        if (!s.Ostrzezenie.isEmpty())
            tekst += sCrLf + sCrLf + s.Ostrzezenie;
        ShowMessageBox(tekst, NaglowekInformacjiDruku, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Without warnings the series starts without a question. With warnings the teacher must
    // confirm, and Cancel is the default button.
    if (s.Ostrzezenie.isEmpty())
        return true;
    return ShowMessageBox(s.Ostrzezenie + sCrLf + sCrLf + QStringLiteral("Czy mimo to rozpocząć drukowanie?"),
                          NaglowekOstrzezeniaDruku, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDOK;
}

QString TekstOdwrocenia(int liczbaKartek)
{
    return QStringLiteral("Wydrukowano pierwsze strony świadectw (") + Kartki(liczbaKartek) +
           QStringLiteral(").") + sCrLf +
           QStringLiteral("Wyjmij wydrukowane kartki, odwróć cały plik na drugą stronę i włóż go ponownie do "
                          "podajnika tak, aby jako pierwsza została pobrana kartka pierwszego ucznia.") +
           sCrLf + QStringLiteral("Naciśnij OK, aby wydrukować drugie strony, lub Anuluj, aby zakończyć.");
}

// --- Texts that do not fit ----------------------------------------------------------

namespace
{
// What a field holds, in the words of a teacher.
QString OpisPola(const QString &nazwa)
{
    // Field names missing from the table fall through to the rules below.
    static const QHash<QString, QString> opisy = {
        {QStringLiteral("nazwisko"), QStringLiteral("imię i nazwisko")},
        {QStringLiteral("sp_przed"), QStringLiteral("nazwa szkoły")},
        {QStringLiteral("sp_nr"), QStringLiteral("numer szkoły")},
        {QStringLiteral("sp_po"), QStringLiteral("nazwa szkoły")},
        {QStringLiteral("im_1"), QStringLiteral("imię patrona szkoły")},
        {QStringLiteral("im_2"), QStringLiteral("imię patrona szkoły")},
        {QStringLiteral("szkola_w"), QStringLiteral("miejscowość szkoły")},
        {QStringLiteral("szkola_woj"), QStringLiteral("województwo szkoły")},
        {QStringLiteral("szczeg_osiag"), QStringLiteral("szczególne osiągnięcia")},
        {QStringLiteral("ind_tok_nauki"), QStringLiteral("indywidualny tok nauki")},
        {QStringLiteral("adnotacja_1"), QStringLiteral("adnotacja")},
        {QStringLiteral("adnotacja_2"), QStringLiteral("adnotacja")},
        {QStringLiteral("wykaz_ocen"), QStringLiteral("tytuł wykazu")},
        {QStringLiteral("stopka"), QStringLiteral("uwagi pod wykazem")},
        {QStringLiteral("w"), QStringLiteral("miejsce urodzenia")},
        {QStringLiteral("data_ur"), QStringLiteral("data urodzenia")},
    };
    if (const auto it = opisy.constFind(nazwa); it != opisy.cend())
        return *it;
    const QString czastkowe = QStringLiteral("czastkowe_");
    // Partial-grade fields name their subject when the part after the prefix is a known subject.
    if (nazwa.startsWith(czastkowe)) {
        const int przedmiot = IndeksNazwanegoPrzedmiotu(nazwa.mid(czastkowe.size()));
        return przedmiot >= 0 ? QStringLiteral("oceny cząstkowe z przedmiotu %1")
                                    .arg(NazwaNazwanegoPrzedmiotu(przedmiot))
                              : QStringLiteral("oceny cząstkowe");
    }
    // A numbered subject field, by its prefix category, reads as a foreign language or a subject
    // name.
    if (KategoriaPrefiksu(nazwa) && NumerNazwy(nazwa) >= 1)
        return KategoriaPrefiksu(nazwa) == KatJezyk ? QStringLiteral("język obcy")
                                                    : QStringLiteral("nazwa przedmiotu");
    // Last resort: the raw field name with underscores turned into spaces.
    return QString(nazwa).replace(QLatin1Char('_'), QLatin1Char(' '));
}
} // namespace

// Binds each student in turn and asks the renderer which fields of each listed sheet overflow.
// Sheets the form lacks are skipped. The student's binding is restored when `zmiany` goes out of
// scope.
QList<TPrzepelnienie> SprawdzPrzepelnienia(const TKontekstDruku &k, const QList<DOMElement *> &uczniowie,
                                           const QList<int> &arkusze, bool pelny)
{
    QList<TPrzepelnienie> wynik;
    if (!k.Rysownik || !k.Rysownik->Model())
        return wynik;
    TRysownik &r = *k.Rysownik;
    TZmianyTymczasowe zmiany(k);
    QSet<QString> klasy; // fields of the class named already
    for (DOMElement *uczen : uczniowie) {
        zmiany.UstawUcznia(uczen);
        for (int s : arkusze) {
            const TDokStrona *strona = r.Model()->Strona(s);
            if (!strona)
                continue;
            for (const TRysownik::TNiemieszczace &n : r.Przepelnione(s, pelny)) {
                const TDokPole *pole = strona->Pole(n.Pole);
                TPrzepelnienie p;
                p.Pole = OpisPola(pole->Nazwa);
                p.Tekst = n.Tekst;
                if (pole->Zakres != QLatin1String("klasa")) {
                    p.Uczen = uczen;
                } else {
                    // A class field shows the same text for every student, so one field with one
                    // text is reported once. A different text is reported again.
                    const QString klucz = pole->Nazwa + QLatin1Char('\n') + n.Tekst;
                    if (klasy.contains(klucz))
                        continue;
                    klasy.insert(klucz);
                }
                wynik.append(p);
            }
        }
    }
    return wynik;
}

QStringList OpisPrzepelnien(const QList<TPrzepelnienie> &przepelnienia)
{
    // A text of any length is named by its beginning; the student's name too
    // (whole as any real name is, cut only when it is itself the runaway text).
    const auto poczatek = [](const QString &tekst, qsizetype dlugosc) {
        // At most four times the length is taken before whitespace is collapsed, so a huge text is
        // never simplified whole. Example for length 40: a text of 60 characters after simplifying
        // becomes its first 40 characters, trimmed, plus "…".
        const QString t = tekst.left(4 * dlugosc).simplified();
        return t.size() > dlugosc ? t.left(dlugosc).trimmed() + QStringLiteral("…") : t;
    };
    QStringList wynik;
    for (const TPrzepelnienie &p : przepelnienia) {
        const QString kto = p.Uczen ? poczatek(TekstUcznia(p.Uczen), 200) : QStringLiteral("dane klasy");
        wynik.append(QStringLiteral("%1 – %2: „%3”").arg(kto, p.Pole, poczatek(p.Tekst, 40)));
    }
    return wynik;
}

// --- Prints ----------------------------------------------------------------------

TWynikDruku DrukujBiezacaStrone(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o)
{
    // Prints the sheet on screen as it is bound now, on one page of the form's own paper and
    // one-sided.
    TWynikDruku wynik;
    if (!Gotowy(k))
        return wynik;
    TRysownik &r = *k.Rysownik;
    TZmianyTymczasowe zmiany(k);
    zmiany.WylaczWidok();
    // The on-screen half is ignored; a single page always starts at the left.
    r.DrugaPolowa = false;
    if (!NowaStrona(wydruk, wynik, r.Model()->Rozmiar, -1))
        return wynik;
    RysujArkusz(wydruk, r, r.IndeksStrony(), o.NaGiloszu);
    ++wynik.Wydrukowane;
    return wynik;
}

namespace
{
TWynikDruku DrukujPuste(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o,
                        const QList<int> &strony)
{
    TWynikDruku wynik;
    if (!k.Rysownik || !k.Rysownik->Model())
        return wynik;
    TRysownik &r = *k.Rysownik;
    // Declared before `zmiany`, so it is destroyed after the destructor of `zmiany` has given the
    // renderer its own provider back.
    TPustePola wlasne;
    TZmianyTymczasowe zmiany(k);
    zmiany.WylaczWidok();
    zmiany.UstawPusteWypelnienie(k.PustePola ? k.PustePola : &wlasne);
    const QSize arkusz = r.Model()->Rozmiar;
    // A5 cards are drawn twice on one landscape page: left, then right, with the split line
    // between them when asked for.
    const bool a5 = arkusz.width() == SzerokoscA5;
    for (int strona : strony) {
        r.DrugaPolowa = false;
        if (!NowaStrona(wydruk, wynik, a5 ? PapierDwochKart(arkusz) : arkusz, -1))
            break;
        RysujArkusz(wydruk, r, strona, true);
        if (a5) {
            if (o.DzielWywiad) {
                RysujLiniePodzialu(wydruk, r);
                ++wynik.LiniePodzialu;
            }
            r.DrugaPolowa = true;
            RysujArkusz(wydruk, r, strona, true);
        }
    }
    // A blank print counts as one document when any page was started.
    wynik.Wydrukowane = wynik.Strony > 0 ? 1 : 0;
    return wynik;
}
} // namespace

TWynikDruku DrukPustegoSwiad(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o)
{
    if (!Gotowy(k))
        return {};
    // Only the sheet shown now, filled blank.
    return DrukujPuste(wydruk, k, o, {k.Rysownik->IndeksStrony()});
}

TWynikDruku DrukPustegoFormularza(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o)
{
    if (!k.Rysownik || !k.Rysownik->Model())
        return {};
    // Every sheet of the form, filled blank.
    return DrukujPuste(wydruk, k, o, WszystkieArkusze(*k.Rysownik->Model()));
}

TWynikDruku DrukujWywiadowki(TWydruk &wydruk, const TKontekstDruku &k, const QList<DOMElement *> &uczniowie,
                             const TOpcjeDruku &o)
{
    TWynikDruku wynik;
    if (!Gotowy(k))
        return wynik;
    TRysownik &r = *k.Rysownik;
    TZmianyTymczasowe zmiany(k);
    zmiany.WylaczWidok();
    r.DrugaPolowa = false;
    const QSize arkusz = r.Model()->Rozmiar;
    const bool a5 = arkusz.width() == SzerokoscA5;
    // A5 cards share a landscape page; other forms take their own size.
    const QSize papier = a5 ? PapierDwochKart(arkusz) : arkusz;
    const int strona = r.IndeksStrony();
    for (DOMElement *uczen : uczniowie) {
        // In A5 mode a new sheet only when the right half is taken.
        if (!(a5 && r.DrugaPolowa) && !NowaStrona(wydruk, wynik, papier, -1))
            break;
        if (ChronUcznia(wynik, uczen, [&] {
                zmiany.UstawUcznia(uczen);
                RysujArkusz(wydruk, r, strona, true);
            }))
            ++wynik.Wydrukowane;
        if (a5) {
            r.DrugaPolowa = !r.DrugaPolowa;
            if (r.DrugaPolowa && o.DzielWywiad) {
                RysujLiniePodzialu(wydruk, r);
                ++wynik.LiniePodzialu;
            }
        }
    }
    return wynik;
}

bool WymagaOdwracania(const TWydruk &wydruk, const TDokDokument &model, int kodDupleksu)
{
    // Odd positions of the order are backs. When every back is -1 (for example [0, -1] for a
    // one-sheet form), no turning is needed, whatever the printer.
    const QList<int> kolejnosc = KolejnoscArkuszyDupleks(model);
    for (int i = 1; i < kolejnosc.size(); i += 2)
        if (kolejnosc[i] >= 0)
            return RecznyDupleks(wydruk, model.Rozmiar, kodDupleksu);
    return false;
}

TWynikDruku DrukujSeryjnieDuplex(TWydruk &wydruk, const TKontekstDruku &k,
                                 const QList<DOMElement *> &uczniowie, const TOpcjeDruku &o,
                                 const std::function<bool(int)> &odwroc)
{
    TWynikDruku wynik;
    if (!k.Rysownik || !k.Rysownik->Model())
        return wynik;
    TRysownik &r = *k.Rysownik;
    TZmianyTymczasowe zmiany(k);
    zmiany.WylaczWidok();
    r.DrugaPolowa = false;
    const QSize arkusz = r.Model()->Rozmiar;
    const QList<int> kolejnosc = KolejnoscArkuszyDupleks(*r.Model());
    // Chosen once for the whole series, from the printer and the duplex code.
    const bool reczny = RecznyDupleks(wydruk, arkusz, o.KodDupleksu);

    // One pass over the students with the sheets at the given places of the order.
    QList<const DOMElement *> nieudani;
    // A student whose binding fails gets no pages in this pass. Once a drawing fails, the
    // student's remaining sheets of the pass are still started blank. In both cases the student is
    // left out of any later pass.
    auto przebieg = [&](const QList<int> &arkusze) {
        for (DOMElement *uczen : uczniowie) {
            if (nieudani.contains(uczen))
                continue;
            if (!ChronUcznia(wynik, uczen, [&] { zmiany.UstawUcznia(uczen); })) {
                nieudani.append(uczen);
                continue;
            }
            bool ok = true;
            for (int s : arkusze) {
                // A page that cannot be started ends the whole pass at once, and false tells the
                // caller not to go on.
                if (!NowaStrona(wydruk, wynik, arkusz, o.KodDupleksu))
                    return false;
                if (s >= 0 && ok)
                    ok = ChronUcznia(wynik, uczen, [&] { RysujArkusz(wydruk, r, s, o.NaGiloszu); });
            }
            if (!ok)
                nieudani.append(uczen);
        }
        return true;
    };

    // A printer that turns sheets itself gets each student's sheets in order. A -1 in the order
    // becomes a blank back page.
    if (!reczny) {
        przebieg(kolejnosc);
    } else {
        QList<int> przody, tyly;
        // Even positions are fronts and odd positions are backs. Example: [0, 1, 2, -1] gives
        // fronts [0, 2] and backs [1, -1].
        for (int i = 0; i < kolejnosc.size(); ++i)
            (i % 2 ? tyly : przody).append(kolejnosc[i]);
        if (!przebieg(przody))
            return wynik;
        const bool saTyly = std::any_of(tyly.cbegin(), tyly.cend(), [](int s) { return s >= 0; });
        if (saTyly) {
            // The fronts' job is ended, and so sent, before the teacher is asked to turn the
            // stack. The backs then go as a new job.
            if (!wydruk.Zakoncz())
                return wynik;
            // Without a callback, or when it answers false, the print stops with the fronts only,
            // and the count of printed documents is not filled in.
            if (!odwroc || !odwroc(wynik.Strony))
                return wynik;
            przebieg(tyly);
        }
    }
    // Every student not marked as failed in either pass counts as printed.
    wynik.Wydrukowane = int(uczniowie.size()) - int(nieudani.size());
    return wynik;
}

TWynikDruku DrukujSeryjniePierwszeStrony(TWydruk &wydruk, const TKontekstDruku &k,
                                         const QList<DOMElement *> &uczniowie, const TOpcjeDruku &o)
{
    TWynikDruku wynik;
    if (!k.Rysownik || !k.Rysownik->Model())
        return wynik;
    TRysownik &r = *k.Rysownik;
    TZmianyTymczasowe zmiany(k);
    zmiany.WylaczWidok();
    r.DrugaPolowa = false;
    const QSize arkusz = r.Model()->Rozmiar;
    // One sheet per student: the sheet carrying page 1, one-sided on the form's own paper.
    const int strona = ArkuszPierwszejStrony(*r.Model());
    for (DOMElement *uczen : uczniowie) {
        // A student who cannot be bound gets no page at all.
        if (!ChronUcznia(wynik, uczen, [&] { zmiany.UstawUcznia(uczen); }))
            continue;
        if (!NowaStrona(wydruk, wynik, arkusz, -1))
            break;
        if (ChronUcznia(wynik, uczen, [&] { RysujArkusz(wydruk, r, strona, o.NaGiloszu); }))
            ++wynik.Wydrukowane;
    }
    return wynik;
}

// --- PDF files -------------------------------------------------------------------

bool ZapiszPdf(const QString &sciezka, const QString &tytul,
               const std::function<TWynikDruku(TWydruk &)> &drukuj, TWynikDruku &wynik, QString &blad)
{
    // QPdfWriter draws into the device from Otworz, which is a temporary file, so the old file
    // stays until Zatwierdz.
    wynik = TWynikDruku();
    // Destroyed unconfirmed (any return below), it leaves the old file as it was.
    zapis::TZapis plik(sciezka);
    if (!plik.Otworz()) {
        blad = zapis::KomunikatBledu(sciezka, plik.Wynik());
        return false;
    }
    QPdfWriter pdf(plik.Urzadzenie());
    pdf.setCreator(QStringLiteral("Tessora 4-6"));
    pdf.setTitle(tytul);
    // 600 dpi: finer than any printer the forms go to, and quick to write.
    pdf.setResolution(600);
    int strony = 0;
    bool zakonczony = false;
    {
        TWydruk wydruk(pdf, nullptr, true);
        wynik = drukuj(wydruk);
        strony = wydruk.LiczbaStron();
        zakonczony = wydruk.Zakoncz();
    }
    if (!wynik.Rozpoczety || !zakonczony) {
        plik.Porzuc(QStringLiteral("nie udało się utworzyć dokumentu PDF"));
        blad = zapis::KomunikatBledu(sciezka, plik.Wynik());
        return false;
    }
    // An empty print returns without Porzuc. The unconfirmed TZapis still leaves the old file as
    // it was.
    if (strony == 0) {
        blad = QStringLiteral("Nie ma nic do zapisania: żaden dokument nie pasuje do wyboru.");
        return false;
    }
    if (!plik.Zatwierdz()) {
        blad = zapis::KomunikatBledu(sciezka, plik.Wynik());
        return false;
    }
    return true;
}

// --- Copies ----------------------------------------------------------------------

TWynikDruku DrukujKopie(TWydruk &wydruk, QPrinter &drukarka,
                        const std::function<TWynikDruku(TWydruk &)> &drukuj)
{
    // When the printer cannot make copies itself, its copy count is set to 1 (and left so), and
    // the print is repeated instead. Example: a count of 3 without support gives three runs of
    // `drukuj`.
    int kopie = 1;
    if (drukarka.copyCount() > 1 && !drukarka.supportsMultipleCopies()) {
        kopie = drukarka.copyCount();
        drukarka.setCopyCount(1);
    }
    TWynikDruku wynik = drukuj(wydruk);
    // Later runs stop once one failed to start. Counts are summed and each distinct error is kept
    // once.
    for (int i = 1; i < kopie && wynik.Rozpoczety; ++i) {
        const TWynikDruku kopia = drukuj(wydruk);
        wynik.Strony += kopia.Strony;
        wynik.Wydrukowane += kopia.Wydrukowane;
        wynik.LiniePodzialu += kopia.LiniePodzialu;
        for (const QString &blad : kopia.Bledy)
            if (!wynik.Bledy.contains(blad))
                wynik.Bledy.append(blad);
        wynik.Rozpoczety = kopia.Rozpoczety;
    }
    return wynik;
}
