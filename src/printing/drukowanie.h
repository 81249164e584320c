#pragma once

// Printing of documents onto paper and into PDF files: the checks before a
// print, the paper taken from the template's sheet size, the print geometry
// measured from the paper's physical edge, the current page of a
// certificate, the series of certificates in the page order of a two-sided
// printer, the series of first pages, the report cards two A5 cards to an A4
// sheet, and the unfilled form.
//
// Everything here works on the renderer (TRysownik) and on any paged device
// (QPrinter, QPdfWriter); no window is needed, so the same code prints from
// the main window and exports a PDF from the command line. The windows only
// choose the students and the device and show the messages.
//
// Every temporary change made while printing (the current student, the value
// provider, hatching, frames mode, DrugaPolowa, the page view's enabled
// state) is undone on every way out, also when a page fails.

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

class QPagedPaintDevice;
class QPainter;
class TDokDokument;
class TRysownik;
class TWartoscPola;
class TWartoscPolaDoku;

// --- Messages --------------------------------------------------------------------

inline const QString NaglowekNieMoznaDrukowac = QStringLiteral("Nie można drukować");
inline const QString NaglowekOstrzezeniaDruku = QStringLiteral("Ostrzeżenie");
inline const QString NaglowekInformacjiDruku = QStringLiteral("Informacja");
inline const QString KomunikatZaznaczUcznia = QStringLiteral("Należy zaznaczyć ucznia.");
inline const QString KomunikatBrakDrukarek = QStringLiteral("Brak zainstalowanych drukarek.");
// The same in the window, with the way that still works.
inline const QString KomunikatBrakDrukarekOkno =
    KomunikatBrakDrukarek +
    QStringLiteral("\r\nDokument można zapisać do pliku PDF poleceniem „Zapisz jako PDF...” z menu Plik "
                   "i wydrukować później albo na innym komputerze.");
inline const QString KomunikatWybierzDokument = QStringLiteral("Należy wybrać dokument do wydruku.");
inline const QString KomunikatWybierzKlase = QStringLiteral("Należy wybrać klasę.");
// The print job titles.
inline const QString TytulWydrukuWywiadowki = QStringLiteral("Wywiadówka");
inline const QString TytulWydrukuSwiadectwa = QStringLiteral("Świadectwo");

// --- Paper ---------------------------------------------------------------------

// Duplex values of the printer set-up: one-sided, two-sided turned on the long
// edge ("vertical"), two-sided turned on the short edge ("horizontal").
enum TDupleksDrukarki : int { DupleksBrak = 1, DupleksPionowy = 2, DupleksPoziomy = 3 };

// The paper for a sheet size in 0.1 mm (width, height) and a duplex code.
struct TPapier {
    QPageSize Rozmiar;                   // always given portrait (shorter side first)
    QPageLayout::Orientation Orientacja; // landscape when the width is the longer side
    int Dupleks = DupleksBrak;           // TDupleksDrukarki
    bool Wlasny = false;                 // not A4, A3 or A5: a custom size
    int Dlugosc = 0;                     // longer side, 0.1 mm
    int Szerokosc = 0;                   // shorter side, 0.1 mm
};

// (long, short) = (2970, 2100) is A4, (4200, 2970) A3, (2100, 1485) A5, any
// other pair a custom paper of that length and width. Duplex code 0 turns
// portrait paper on the long edge and landscape paper on the short edge, 1
// always on the long edge, 2 always on the short edge, anything else prints
// one-sided.
TPapier PapierDlaArkusza(QSize arkusz, int kodDupleksu);
QPrinter::DuplexMode TrybDupleksu(int dupleks);
// The page layout of the paper with the given margins.
QPageLayout UkladPapieru(const TPapier &papier, const QMarginsF &marginesy = {});

// Why the print server's queue `drukarka` cannot take a job now, in the
// teacher's words (the server out of reach, no such printer, a stopped or
// rejecting queue); empty when it can.
QString PowodNiedostepnosciDrukarki(const QString &drukarka);

// Sets the printer's paper size, orientation and duplex; its margins (the
// printable area the driver reports) are left as they are.
void UstawPapier(QPrinter &drukarka, QSize arkusz, int kodDupleksu);
// A PDF writer: paper size and orientation, no margins.
void UstawPapier(QPagedPaintDevice &urzadzenie, QSize arkusz);

// --- Print job -------------------------------------------------------------------

// One print job on a paged device. Pages begin with NowaStrona; the first
// one starts the job (after setting the paper), the following ones start a
// new sheet of paper. The job ends with Zakoncz or when the object goes.
//
// On a printer of the system's print server the queue is asked before a job
// starts (a queue that is missing, stopped or rejecting jobs, or a server out
// of reach, starts nothing) and the server's answer is read when it ends (a
// refused job fails); Blad tells why in the teacher's words, and the jobs the
// server took are numbered in Zadania.
class TWydruk
{
public:
    // `drukarka` is the same device when it is a printer (its duplex and the
    // setting "Nie ustawiaj papieru" apply then), null for a PDF writer.
    // `ustawiajPapier` false leaves paper, orientation and duplex alone.
    TWydruk(QPagedPaintDevice &urzadzenie, QPrinter *drukarka, bool ustawiajPapier);
    ~TWydruk();
    TWydruk(const TWydruk &) = delete;
    TWydruk &operator=(const TWydruk &) = delete;

    // A new sheet of paper for a sheet of this size (0.1 mm, already doubled
    // for two A5 cards). False when the device cannot be started.
    bool NowaStrona(QSize papier, int kodDupleksu);
    // Ends the job (the printer gets it); a later NowaStrona starts another
    // job on the same device. False when the device reported a failure or
    // the print server refused the job.
    bool Zakoncz();

    bool Aktywny() const;
    QPainter &Malarz();
    QPageLayout Uklad() const;
    int Rozdzielczosc() const;
    // Sheets of paper begun so far, over all jobs.
    int LiczbaStron() const { return m_strony; }
    bool Drukarka() const { return m_drukarka != nullptr; }
    // The printer reports a two-sided unit (a PDF writer counts as one: the
    // reader or printer of the file turns the sheets).
    bool MaDupleks() const;
    // Why the job could not start or was refused (empty: it was not).
    const QString &Blad() const { return m_blad; }
    // The numbers of the jobs the print server accepted, in order.
    const QList<int> &Zadania() const { return m_zadania; }
    // What was sent: "Wysłano do drukarki „X” (zadanie X-12): 4 str., kopie: 2."
    QString OpisWyslanych() const;

private:
    // A printer of the print server (not a file the print dialog chose).
    bool DrukarkaSerwera() const;

    QPagedPaintDevice &m_urzadzenie;
    QPrinter *m_drukarka;
    bool m_ustawiajPapier;
    std::unique_ptr<QPainter> m_malarz;
    int m_strony = 0;
    QSize m_papier;
    QString m_blad;
    QList<int> m_zadania;
    int m_poprzednieZadanie = 0; // the newest job of the queue before this one
};

// --- What is printed -------------------------------------------------------------

// The document on show and what printing may change for a while.
struct TKontekstDruku {
    TRysownik *Rysownik = nullptr;        // the bound template, the displayed sheet
    TWartoscPolaDoku *Dostawca = nullptr; // the class-file provider (current student)
    TWartoscPola *PustePola = nullptr;    // the provider of the unfilled form
    xercesc::DOMElement *Grupa = nullptr; // root `grupa`
    int IndeksKlasy = -1;                 // 0..2
    QString Rodzaj;                       // stored kind ("koniec roku" ...)
    bool Swiadectwo = false;              // the kind "koniec roku (świadectwo)"
    bool Wyroznienie = false;             // the form on show is the one with distinction
    // The page view's enabled state (null: there is no view).
    std::function<bool()> WidokAktywny;
    std::function<void(bool)> UstawWidokAktywny;
};

// The settings printing follows; ZUstawien reads the program's settings.
struct TOpcjeDruku {
    bool NaGiloszu = true;      // "Druk na giloszu": full mode for certificates
    bool DzielWywiad = true;    // "Dziel wywiad": dotted line between two A5 cards
    bool UstawiajPapier = true; // not "Nie ustawiaj papieru" (printers only)
    int KodDupleksu = 0;        // "Dupleks"
    static TOpcjeDruku ZUstawien();
};

// Undoes every temporary change on the way out: the renderer's provider,
// hatching, frames mode, DrugaPolowa, the provider's student and the
// student's text formats, the displayed sheet, the page view's state.
class TZmianyTymczasowe
{
public:
    explicit TZmianyTymczasowe(const TKontekstDruku &k);
    ~TZmianyTymczasowe();
    TZmianyTymczasowe(const TZmianyTymczasowe &) = delete;
    TZmianyTymczasowe &operator=(const TZmianyTymczasowe &) = delete;

    // The student whose values are drawn now (the provider is rebound and
    // the renderer takes the student's text formats).
    void UstawUcznia(xercesc::DOMElement *uczen);
    // Unfilled form: the blank provider, no hatching, no frames.
    void UstawPusteWypelnienie(TWartoscPola *puste);
    // The page view disabled for the time of printing.
    void WylaczWidok();

private:
    const TKontekstDruku &m_k;
    TWartoscPola *m_dostawca = nullptr;
    bool m_kreskujPola = false;
    bool m_kreskujCzesciPol = false;
    bool m_ramki = false;
    bool m_drugaPolowa = false;
    int m_strona = -1;
    xercesc::DOMElement *m_uczen = nullptr;
    int m_indeksKlasy = -1;
    QString m_rodzaj;
    bool m_uczenZmieniony = false;
    bool m_widokZmieniony = false;
    bool m_widokAktywny = true;
};

// What a print did.
struct TWynikDruku {
    int Strony = 0;         // sheets of paper begun
    int Wydrukowane = 0;    // documents (students, forms) printed
    int LiniePodzialu = 0;  // dotted dividing lines drawn
    QStringList Bledy;      // "<student>: <what failed>", one per failed student
    bool Rozpoczety = true; // false: the device could not be started
};

// --- The job's name ----------------------------------------------------------------

// The name a job has in the print queue, so that a teacher knows it there:
// the class with its symbol, the document kind as the kind list names it, and
// the student, or "seria (uczniów: N)" for several, or "pusty formularz" for
// none: "Klasa VI a – koniec roku (świadectwo) – Adamczyk Igor Paweł".
QString NazwaZadaniaDruku(const xercesc::DOMElement *grupa, int indeksKlasy, int indeksRodzaju,
                          const QList<xercesc::DOMElement *> &uczniowie);

// --- Drawing one sheet -----------------------------------------------------------

// Draws a sheet of the bound template onto the job's current page with the
// page's physical size and printable offsets, so that fields land measured
// from the paper's physical edge. With DrugaPolowa the sheet goes onto the
// right half of the paper (measured from the paper's middle).
void RysujArkusz(TWydruk &wydruk, TRysownik &rysownik, int strona, bool pelny);
// The dotted line down the middle of the page over its full height.
void RysujLiniePodzialu(TWydruk &wydruk, const TRysownik &rysownik);

// --- Page order ------------------------------------------------------------------

// The sheet positions of one certificate in the order a two-sided printer
// takes them: front, back, front, back... A template of two folded A3
// sheets gives the sheet with pages 4 and 1, then the one with pages 2 and 3;
// other templates their sheets in order. An odd count gets -1 (an empty back)
// at the end, so the next certificate starts on a new sheet of paper.
QList<int> KolejnoscArkuszyDupleks(const TDokDokument &model);
// The sheet that carries page 1 (the folded sheet with pages 4 and 1, else
// the first sheet).
int ArkuszPierwszejStrony(const TDokDokument &model);
// Every sheet, in order.
QList<int> WszystkieArkusze(const TDokDokument &model);

// --- Checks ----------------------------------------------------------------------

// What the main window knows when "Drukuj" is chosen.
struct TStanDrukuj {
    bool ZakladkaArkusza = false; // the grade-sheet tab is active
    bool StronaWyswietlona = false;
    bool Swiadectwo = false;
    bool UczenWybrany = false;
    bool TrybPozycjonowania = false;
    int Strona = -1; // displayed sheet position
    // The first sheet of the certificate (ArkuszPierwszejStrony).
    int PierwszaStrona = 0;
    // The selected student and the student's document (null when there is none).
    const xercesc::DOMElement *Uczen = nullptr;
    const xercesc::DOMElement *DokumentUcznia = nullptr;
    bool SaDrukarki = true;
    bool JestWzor = false;
    bool JestKlasa = false;
};

enum class TDecyzjaDrukuj {
    Przerwij,         // a message was shown or the user cancelled
    ArkuszOcen,       // print the grade sheet instead
    DrukujSwiadectwo, // the displayed sheet of the current student's certificate
    DrukujWywiadowki, // the report cards of chosen students
};

// The checks of "Drukuj" in their order, with their message boxes (through
// ShowMessageBox): the grade-sheet tab; for a certificate no student, then
// outside positioning mode the warning of what the sheet lacks (OK /
// Cancel, Cancel the default): the date of birth before the first sheet,
// the grades before any other; no printer; no template; no class.
TDecyzjaDrukuj SprawdzDrukuj(const TStanDrukuj &stan);

// The check of a certificate series before the first sheet: the students
// whose stored distinction differs from the form on show (they are left
// out: their certificate is another form), the students without a date of
// birth, and with `kompletnosc` every student's missing grades.
struct TSprawdzenieSerii {
    QList<xercesc::DOMElement *> DoDruku;
    QList<xercesc::DOMElement *> Pominieci;
    QString Ostrzezenie; // empty when there is nothing to tell
};
TSprawdzenieSerii SprawdzSerie(const TKontekstDruku &k, const QList<xercesc::DOMElement *> &uczniowie,
                               bool kompletnosc);
// Tells the outcome of the check: nobody to print (information box, false);
// warnings (OK / Cancel with Cancel the default; true on OK); else true.
bool PotwierdzSerie(const TSprawdzenieSerii &sprawdzenie);

// --- Texts that do not fit ----------------------------------------------------------

// A text that would not be printed whole: it does not fit its field even in
// the smallest font and on the form's follow-up lines.
struct TPrzepelnienie {
    // The student; null for a field of the class, the same on every
    // student's document.
    const xercesc::DOMElement *Uczen = nullptr;
    QString Pole;  // what the field holds, in the teacher's words
    QString Tekst; // the text it was to print
};

// Those texts on the given sheets (drawn whole with `pelny`, else the entries
// only) of the students in order; a field of the class is named once.
QList<TPrzepelnienie> SprawdzPrzepelnienia(const TKontekstDruku &k,
                                           const QList<xercesc::DOMElement *> &uczniowie,
                                           const QList<int> &arkusze, bool pelny);
// One line for each: who, which field, and how its text begins.
QStringList OpisPrzepelnien(const QList<TPrzepelnienie> &przepelnienia);

// --- Prints ----------------------------------------------------------------------

// The displayed sheet of the current student's certificate (full mode with
// "Druk na giloszu", otherwise only the entries), one-sided.
TWynikDruku DrukujBiezacaStrone(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o);

// The unfilled form: the displayed sheet with the blank provider, no
// hatching, no frames, in full mode (an unfilled form is printed for
// handwriting, so the form itself must be on the paper). An A5 card fills
// both halves of the A4 sheet.
TWynikDruku DrukPustegoSwiad(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o);
// Every sheet of the unfilled form (the command line).
TWynikDruku DrukPustegoFormularza(TWydruk &wydruk, const TKontekstDruku &k, const TOpcjeDruku &o);

// Report cards of the students in order, the displayed sheet each, in full
// mode; an A5 card (sheet width 1485) goes two to a landscape A4 sheet, the
// second onto the right half, with the dotted dividing line under
// "Dziel wywiad". A student that fails is named in Bledy and the next one is
// printed.
TWynikDruku DrukujWywiadowki(TWydruk &wydruk, const TKontekstDruku &k,
                             const QList<xercesc::DOMElement *> &uczniowie, const TOpcjeDruku &o);

// Certificates of the students, every sheet, in two-sided order
// (KolejnoscArkuszyDupleks) with the duplex code of the options. When the
// printer has no two-sided unit, or the code asks for one-sided printing,
// all fronts are printed first as one job, then `odwroc` is asked (the user
// turns the printed stack over and puts it back) and the backs follow in the
// same order as a second job; `odwroc` (given the number of sheets printed)
// false, or none, stops after the fronts.
TWynikDruku DrukujSeryjnieDuplex(TWydruk &wydruk, const TKontekstDruku &k,
                                 const QList<xercesc::DOMElement *> &uczniowie, const TOpcjeDruku &o,
                                 const std::function<bool(int kartki)> &odwroc = {});

// True when DrukujSeryjnieDuplex on this job would stop after the fronts for
// the stack to be turned over: the printer prints one side (or the duplex
// code asks for one) and the template has backs.
bool WymagaOdwracania(const TWydruk &wydruk, const TDokDokument &model, int kodDupleksu);

// The sheet with page 1 of every student's certificate, one-sided.
TWynikDruku DrukujSeryjniePierwszeStrony(TWydruk &wydruk, const TKontekstDruku &k,
                                         const QList<xercesc::DOMElement *> &uczniowie, const TOpcjeDruku &o);

// The message asking to turn the printed fronts over.
QString TekstOdwrocenia(int liczbaKartek);

// --- PDF files -------------------------------------------------------------------

// Prints into a new PDF file through `drukuj`: the file is written to a
// temporary file beside the target and replaces it only when everything was
// written, so a failure leaves an existing file as it was. False with a Polish
// `blad` when the file cannot be written or nothing was printed.
bool ZapiszPdf(const QString &sciezka, const QString &tytul,
               const std::function<TWynikDruku(TWydruk &)> &drukuj, TWynikDruku &wynik, QString &blad);

// --- Copies ----------------------------------------------------------------------

// Prints through `drukuj` the number of copies asked for in the printer
// dialog. A device that makes copies itself (a printer through the print
// system) is left to make them; for one that does not (printing to a PDF
// file) the program prints the whole job again for each copy, with the
// device set to one copy. The results add up; a job that could not start
// ends the copies.
TWynikDruku DrukujKopie(TWydruk &wydruk, QPrinter &drukarka,
                        const std::function<TWynikDruku(TWydruk &)> &drukuj);
