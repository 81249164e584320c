/*
 * Connects the main window's print and PDF commands to the printing routines. Each command runs
 * the same chain: the basic checks (SprawdzPodstawy), the student picker when students are needed,
 * the series check, the check of texts that would not fit, then the printer dialog (NaDrukarce) or
 * the file dialog (DoPdf). The print itself is passed as a lambda that receives the TWydruk those
 * functions create. When the job is over the view is redrawn and PokazWynik reports what failed.
 * Two replaceable hooks, the printer detection and the printer dialog, take the place of the
 * system's printer list and QPrintDialog when they are set.
 */
#include "printing/drukowanie_okno.h"

#include "common/helper.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "printing/drukowanie.h"
#include "templates/dokument.h"
#include "view/druk.h"
#include "view/druk_widok.h"
#include "view/puste_pola.h"
#include "widgets/dialog_pliku.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

using xercesc::DOMElement;

namespace
{

// A function-local static, so the hook exists on first use from any caller; while empty,
// SaZainstalowaneDrukarki asks the system's printer list.
std::function<bool()> &Sprawdzanie()
{
    static std::function<bool()> s;
    return s;
}

// While empty, WybierzDrukarke shows the real QPrintDialog; when set, the hook gets the printer
// already named by setDocName.
std::function<bool(QPrinter &)> &DialogDrukarki()
{
    static std::function<bool(QPrinter &)> d;
    return d;
}

const QString sCrLf = QStringLiteral("\r\n");

// A sheet counts as displayed only with a view, a bound model and a sheet index of 0 or more; -1
// means no sheet is shown.
bool JestWzor(const TDrukOkna &d)
{
    return d.Widok && d.Widok->Model() && d.Widok->IndeksStrony() >= 0;
}

TKontekstDruku Kontekst(const TDrukOkna &d)
{
    TKontekstDruku k;
    k.Rysownik = &d.Widok->Rysownik();
    k.Dostawca = d.Dostawca;
    k.PustePola = d.PustePola;
    k.Grupa = d.Grupa;
    k.IndeksKlasy = d.IndeksKlasy;
    k.Rodzaj = d.Rodzaj;
    k.Swiadectwo = d.Swiadectwo;
    k.Wyroznienie = d.Wyroznienie;
    // The lambdas stored in the context hold a QPointer, so once the view is destroyed they report
    // false and change nothing instead of touching a dangling widget.
    QPointer<TVeDokument> widok = d.Widok;
    k.WidokAktywny = [widok] { return widok && widok->isEnabled(); };
    k.UstawWidokAktywny = [widok](bool v) {
        if (widok)
            widok->setEnabled(v);
    };
    return k;
}

void Ostrzez(const QString &tekst)
{
    ShowMessageBox(tekst, NaglowekNieMoznaDrukowac, MB_OK | MB_ICONWARNING);
}

// The checks every print shares, in the order of "Drukuj".
bool SprawdzPodstawy(const TDrukOkna &d, bool drukarka)
{
    // Without a group or a view this gives up silently, with no message.
    if (!d.Grupa || !d.Widok)
        return false;
    // The checks run in the order of "Drukuj": printer, then template, then class. `drukarka`
    // false skips the printer check for PDF export.
    if (drukarka && !SaZainstalowaneDrukarki()) {
        Ostrzez(KomunikatBrakDrukarekOkno);
        return false;
    }
    if (!JestWzor(d)) {
        Ostrzez(KomunikatWybierzDokument);
        return false;
    }
    if (d.IndeksKlasy < 0) {
        Ostrzez(KomunikatWybierzKlase);
        return false;
    }
    return true;
}

bool SprawdzSwiadectwo(const TDrukOkna &d)
{
    if (d.Swiadectwo)
        return true;
    ShowMessageBox(
        QStringLiteral("Seryjnie drukuje się świadectwa: wybierz dokument \"koniec roku (świadectwo)\"."),
        NaglowekNieMoznaDrukowac, MB_OK | MB_ICONWARNING);
    return false;
}

// The ticked students in the picker's order; false when cancelled.
bool WybierzUczniow(const TDrukOkna &d, QList<DOMElement *> &uczniowie)
{
    // Indices for which Uczen returns null are skipped. If nothing is left, the result is false,
    // exactly as if the picker had been cancelled.
    QList<int> indeksy;
    if (!WybierzUczniowGrupy(d.Okno, d.Grupa, indeksy))
        return false;
    uczniowie.clear();
    for (int i : std::as_const(indeksy))
        if (DOMElement *u = Uczen(d.Grupa, i))
            uczniowie.append(u);
    return !uczniowie.isEmpty();
}

bool WybierzDrukarke(const TDrukOkna &d, QPrinter &drukarka, const QString &nazwaZadania)
{
    // The name is set before the dialog, so the print queue shows it whether the real dialog or
    // the hook is used.
    drukarka.setDocName(nazwaZadania);
    drukarka.setCreator(QStringLiteral("Tessora 4-6"));
    if (DialogDrukarki())
        return DialogDrukarki()(drukarka);
    QPrintDialog dialog(&drukarka, d.Okno);
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    // What is printed is chosen before the dialog (the sheet on show, the
    // students picked): a range of pages is not offered. Copies are.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

// Names the texts that would not print whole; true when the teacher prints
// anyway (or there are none).
bool PotwierdzPrzepelnienia(const QList<TPrzepelnienie> &przepelnienia)
{
    if (przepelnienia.isEmpty())
        return true;
    // Two overflows produce the header line, then "- <first>" and "- <second>" on their own lines,
    // then the advice and the question.
    const QString tekst =
        QStringLiteral("Tych tekstów nie da się zmieścić w polach dokumentu nawet mniejszą czcionką, "
                       "więc nie zostaną wydrukowane w całości:") +
        sCrLf + QStringLiteral("- ") + OpisPrzepelnien(przepelnienia).join(sCrLf + QStringLiteral("- ")) +
        sCrLf + sCrLf +
        QStringLiteral("Skróć te teksty albo zmniejsz czcionkę (Opcje → Format tekstu na świadectwie).") +
        sCrLf + QStringLiteral("Czy mimo to drukować?");
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter does not print.
    return ShowMessageBox(tekst, NaglowekOstrzezeniaDruku, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) ==
           IDOK;
}

// The check of the texts before printing the given sheets of the students.
bool SprawdzTeksty(const TKontekstDruku &k, const QList<DOMElement *> &uczniowie, const QList<int> &arkusze,
                   bool pelny)
{
    QList<TPrzepelnienie> przepelnienia;
    {
        // The inner scope removes the hourglass before the message box appears.
        TKlepsydra klepsydra;
        przepelnienia = SprawdzPrzepelnienia(k, uczniowie, arkusze, pelny);
    }
    return PotwierdzPrzepelnienia(przepelnienia);
}

// The same for the documents saved into a PDF: a certificate's every sheet,
// a report card's displayed one.
bool SprawdzTekstyDokumentow(const TDrukOkna &d, const TKontekstDruku &k,
                             const QList<DOMElement *> &uczniowie)
{
    // A certificate is checked on every sheet, drawn whole only with "Druk na giloszu". A report
    // card is checked on the displayed sheet only, always drawn whole, matching what the PDF
    // branches print.
    if (d.Swiadectwo)
        return SprawdzTeksty(k, uczniowie, WszystkieArkusze(*k.Rysownik->Model()),
                             TOpcjeDruku::ZUstawien().NaGiloszu);
    return SprawdzTeksty(k, uczniowie, {d.Widok->IndeksStrony()}, true);
}

// Tells what failed; `blad` is the device's own reason, when it has one.
void PokazWynik(const TWynikDruku &w, const QString &blad = {})
{
    // When the device never started, only the start failure is shown and any per-student errors
    // are dropped.
    if (!w.Rozpoczety) {
        Ostrzez(blad.isEmpty() ? QStringLiteral("Nie można rozpocząć drukowania.") : blad);
        return;
    }
    // The device's own reason is added after the per-student lines, so everything appears in a
    // single box.
    QStringList bledy = w.Bledy;
    if (!blad.isEmpty())
        bledy.append(blad);
    if (!bledy.isEmpty())
        ShowMessageBox(QStringLiteral("Nie udało się wydrukować:") + sCrLf + bledy.join(sCrLf),
                       QStringLiteral("Błąd drukowania"), MB_OK | MB_ICONWARNING);
}

// Prints on a printer chosen in the printer dialog; the job is named
// `nazwaZadania` in the print queue.
void NaDrukarce(const TDrukOkna &d, const QString &nazwaZadania,
                const std::function<TWynikDruku(TWydruk &)> &drukuj)
{
    QPrinter drukarka(QPrinter::HighResolution);
    if (!WybierzDrukarke(d, drukarka, nazwaZadania))
        return;
    TWynikDruku wynik;
    QString blad, wyslane;
    {
        TKlepsydra klepsydra;
        TWydruk wydruk(drukarka, &drukarka, TOpcjeDruku::ZUstawien().UstawiajPapier);
        wynik = DrukujKopie(wydruk, drukarka, drukuj);
        wydruk.Zakoncz();
        blad = wydruk.Blad();
        // The description of what was sent is built only when the print server accepted at least
        // one job.
        if (!wydruk.Zadania().isEmpty())
            wyslane = wydruk.OpisWyslanych();
    }
    // The view is redrawn after the temporary printing changes were undone inside the print.
    if (d.Widok)
        d.Widok->Odswiez();
    PokazWynik(wynik, blad);
    if (!wyslane.isEmpty() && d.Komunikat)
        d.Komunikat(wyslane);
}

// The job's name of the documents of these students ("pusty formularz" for none).
QString NazwaZadania(const TDrukOkna &d, const QList<DOMElement *> &uczniowie)
{
    return NazwaZadaniaDruku(d.Grupa, d.IndeksKlasy, d.IndeksRodzaju, uczniowie);
}

QString NazwaPliku(const QString &tekst)
{
    // simplified() collapses runs of whitespace. Reserved characters and control characters below
    // 32 become '_', so "VI a: koniec/roku" becomes "VI a_ koniec_roku".
    QString t = tekst.simplified();
    static const QString zakazane = QStringLiteral("/\\:*?\"<>|");
    for (QChar &z : t)
        if (zakazane.contains(z) || z.unicode() < 32)
            z = u'_';
    return t;
}

// Asks for the PDF file and prints into it.
void DoPdf(const TDrukOkna &d, const QString &proponowana, const QString &tytul,
           const std::function<TWynikDruku(TWydruk &)> &drukuj)
{
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = QStringLiteral("Zapisz jako PDF");
    z.Katalog = d.KatalogDialogow;
    z.Nazwa = NazwaPliku(proponowana) + QStringLiteral(".pdf");
    z.Filtr = QStringLiteral("Dokumenty PDF (*.pdf);;Wszystkie pliki (*)");
    z.Rozszerzenie = QStringLiteral("pdf");
    QString sciezka = WybierzPlik(d.Okno, z);
    if (sciezka.isEmpty())
        return;
    // ".pdf" is appended only when the name lacks it and no file exists at that path. An existing
    // file picked under another name keeps its name.
    if (!sciezka.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && !QFileInfo(sciezka).exists())
        sciezka += QStringLiteral(".pdf");
    TWynikDruku wynik;
    QString blad;
    bool ok = false;
    {
        TKlepsydra klepsydra;
        ok = ZapiszPdf(sciezka, tytul, drukuj, wynik, blad);
    }
    if (d.Widok)
        d.Widok->Odswiez();
    if (!ok) {
        // The failure is written to the log as well as shown to the user.
        LogMessage(3, QStringLiteral("Zapis PDF: ") + blad);
        ShowMessageBox(blad, QStringLiteral("Błąd zapisu pliku"), MB_OK | MB_ICONWARNING);
        return;
    }
    // No device reason is passed here because the file was written. Per-student failures, if any,
    // are shown before the confirmation.
    PokazWynik(wynik);
    ShowMessageBox(QStringLiteral("Zapisano plik PDF:") + sCrLf + QDir::toNativeSeparators(sciezka),
                   NaglowekInformacjiDruku, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// A set hook takes precedence over the system's list of printers.
bool SaZainstalowaneDrukarki()
{
    if (Sprawdzanie())
        return Sprawdzanie()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void UstawSprawdzanieDrukarek(std::function<bool()> sprawdzanie)
{
    Sprawdzanie() = std::move(sprawdzanie);
}

void UstawDialogDrukarki(std::function<bool(QPrinter &)> dialog)
{
    DialogDrukarki() = std::move(dialog);
}

void DrukujZOkna(const TDrukOkna &d)
{
    // The grade-sheet tab can print without a group, so only the absence of both stops here.
    if (!d.Grupa && !d.ZakladkaArkusza)
        return;
    TStanDrukuj s;
    s.ZakladkaArkusza = d.ZakladkaArkusza;
    s.StronaWyswietlona = JestWzor(d);
    s.Swiadectwo = d.Swiadectwo;
    s.UczenWybrany = d.Uczen != nullptr;
    s.TrybPozycjonowania = d.TrybPozycjonowania;
    s.Strona = d.Widok ? d.Widok->IndeksStrony() : -1;
    // The model is read only when a sheet is displayed; otherwise the first sheet defaults to 0.
    s.PierwszaStrona = s.StronaWyswietlona ? ArkuszPierwszejStrony(*d.Widok->Model()) : 0;
    s.Uczen = d.Uczen;
    s.DokumentUcznia = ZnajdzWypdok(d.Uczen, d.Rodzaj, NazwaKlasy(d.IndeksKlasy));
    s.SaDrukarki = SaZainstalowaneDrukarki();
    s.JestWzor = d.Widok && d.Widok->Model();
    s.JestKlasa = d.IndeksKlasy >= 0;

    switch (SprawdzDrukuj(s)) {
    case TDecyzjaDrukuj::ArkuszOcen:
        if (d.DrukujArkuszOcen)
            d.DrukujArkuszOcen();
        return;
    case TDecyzjaDrukuj::Przerwij:
        return;
    case TDecyzjaDrukuj::DrukujSwiadectwo: {
        const TKontekstDruku k = Kontekst(d);
        // A single certificate is checked on the displayed sheet only, drawn whole only with "Druk
        // na giloszu", the same as DrukujBiezacaStrone prints it.
        if (!SprawdzTeksty(k, {d.Uczen}, {d.Widok->IndeksStrony()}, TOpcjeDruku::ZUstawien().NaGiloszu))
            return;
        NaDrukarce(d, NazwaZadania(d, {d.Uczen}),
                   [&](TWydruk &w) { return DrukujBiezacaStrone(w, k, TOpcjeDruku::ZUstawien()); });
        return;
    }
    case TDecyzjaDrukuj::DrukujWywiadowki: {
        QList<DOMElement *> uczniowie;
        if (!WybierzUczniow(d, uczniowie))
            return;
        const TKontekstDruku k = Kontekst(d);
        // Report cards are checked on the displayed sheet, drawn whole, because DrukujWywiadowki
        // prints that sheet in full mode.
        if (!SprawdzTeksty(k, uczniowie, {d.Widok->IndeksStrony()}, true))
            return;
        NaDrukarce(d, NazwaZadania(d, uczniowie),
                   [&](TWydruk &w) { return DrukujWywiadowki(w, k, uczniowie, TOpcjeDruku::ZUstawien()); });
        return;
    }
    }
}

// The start of a certificate series: the checks, the student picker, the
// check of the chosen students and of the texts on the given sheets (all
// sheets when none are given); the students to print (with `k` set for
// printing them), or nothing when the teacher stops on the way.
static std::optional<QList<DOMElement *>> UczniowieSerii(const TDrukOkna &d, TKontekstDruku &k,
                                                         bool kompletnosc, QList<int> arkusze)
{
    // `k` is filled only after the basic and certificate checks pass. Callers use it only when a
    // list of students is returned.
    if (!SprawdzPodstawy(d, true) || !SprawdzSwiadectwo(d))
        return std::nullopt;
    k = Kontekst(d);
    QList<DOMElement *> uczniowie;
    if (!WybierzUczniow(d, uczniowie))
        return std::nullopt;
    const TSprawdzenieSerii spr = SprawdzSerie(k, uczniowie, kompletnosc);
    if (!PotwierdzSerie(spr))
        return std::nullopt;
    // An empty list means every sheet. The first-pages series passes just the sheet with page 1.
    if (arkusze.isEmpty())
        arkusze = WszystkieArkusze(*k.Rysownik->Model());
    if (!SprawdzTeksty(k, spr.DoDruku, arkusze, TOpcjeDruku::ZUstawien().NaGiloszu))
        return std::nullopt;
    return spr.DoDruku;
}

void DrukujSeryjnieDuplexZOkna(const TDrukOkna &d)
{
    TKontekstDruku k;
    // `kompletnosc` true adds each student's missing grades to the warning, because the whole
    // certificate is printed.
    const auto doDruku = UczniowieSerii(d, k, true, {});
    if (!doDruku)
        return;
    NaDrukarce(d, NazwaZadania(d, *doDruku), [&](TWydruk &w) {
        return DrukujSeryjnieDuplex(w, k, *doDruku, TOpcjeDruku::ZUstawien(), [](int kartki) {
            // The wait cursor is lifted while the user turns the stack over, then restored before
            // the backs are printed.
            QGuiApplication::restoreOverrideCursor();
            const bool dalej = ShowMessageBox(TekstOdwrocenia(kartki), NaglowekInformacjiDruku,
                                              MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            return dalej;
        });
    });
}

void DrukujSeryjniePierwszeStronyZOkna(const TDrukOkna &d)
{
    TKontekstDruku k;
    // Missing grades are not checked here, since only the sheet with page 1 is printed.
    const auto doDruku = UczniowieSerii(d, k, false, {ArkuszPierwszejStrony(*d.Widok->Model())});
    if (!doDruku)
        return;
    NaDrukarce(d, NazwaZadania(d, *doDruku), [&](TWydruk &w) {
        return DrukujSeryjniePierwszeStrony(w, k, *doDruku, TOpcjeDruku::ZUstawien());
    });
}

void DrukPustegoSwiadZOkna(const TDrukOkna &d)
{
    if (!SprawdzPodstawy(d, true))
        return;
    const TKontekstDruku k = Kontekst(d);
    // An empty student list names the job "pusty formularz".
    NaDrukarce(d, NazwaZadania(d, {}),
               [&](TWydruk &w) { return DrukPustegoSwiad(w, k, TOpcjeDruku::ZUstawien()); });
}

void ZapiszJakoPdfZOkna(const TDrukOkna &d)
{
    // PDF export skips the printer check, so it also works with no printers installed.
    if (!SprawdzPodstawy(d, false))
        return;
    if (!d.Uczen) {
        Ostrzez(KomunikatZaznaczUcznia);
        return;
    }
    const TKontekstDruku k = Kontekst(d);
    DOMElement *uczen = d.Uczen;
    if (!SprawdzTekstyDokumentow(d, k, {uczen}))
        return;
    const QString tytul = d.Swiadectwo ? TytulWydrukuSwiadectwa : TytulWydrukuWywiadowki;
    DoPdf(d, tytul + QStringLiteral(" - ") + TekstUcznia(uczen), tytul, [&](TWydruk &w) {
        // No turning callback is passed for the PDF.
        if (d.Swiadectwo)
            return DrukujSeryjnieDuplex(w, k, {uczen}, TOpcjeDruku::ZUstawien());
        return DrukujWywiadowki(w, k, {uczen}, TOpcjeDruku::ZUstawien());
    });
}

void ZapiszSerieJakoPdfZOkna(const TDrukOkna &d)
{
    if (!SprawdzPodstawy(d, false))
        return;
    QList<DOMElement *> uczniowie;
    if (!WybierzUczniow(d, uczniowie))
        return;
    const TKontekstDruku k = Kontekst(d);
    // Missing grades are checked only for certificates. For report cards only the distinction and
    // date-of-birth checks apply.
    const TSprawdzenieSerii spr = SprawdzSerie(k, uczniowie, d.Swiadectwo);
    if (!PotwierdzSerie(spr))
        return;
    if (!SprawdzTekstyDokumentow(d, k, spr.DoDruku))
        return;
    const QString tytul = d.Swiadectwo ? QStringLiteral("Świadectwa") : QStringLiteral("Wywiadówki");
    // The proposed file name uses the group's "nazwa" element instead of a student's name.
    DoPdf(d, tytul + QStringLiteral(" - ") + TekstPodelementu(d.Grupa, QStringLiteral("nazwa")), tytul,
          [&](TWydruk &w) {
              if (d.Swiadectwo)
                  return DrukujSeryjnieDuplex(w, k, spr.DoDruku, TOpcjeDruku::ZUstawien());
              return DrukujWywiadowki(w, k, spr.DoDruku, TOpcjeDruku::ZUstawien());
          });
}
