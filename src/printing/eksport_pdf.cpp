/*
 * Turns command-line options into a chosen set of documents and draws them onto an output, a PDF
 * file here or a printer through the same TCelDokumentow interface. DodajOpcje* register the
 * options, CzytajOpcje* check them into TOpcjeEksportuPdf, and EksportPdf builds a TCelPdf and
 * hands it to DrukujDokumenty. DrukujDokumenty loads the class file, picks the class and students,
 * splits certificates into runs by distinction form, and for each run loads a template into a
 * TDokumentEksportu and prints through drukowanie.h. The output is opened once before the runs and
 * closed with Zakoncz after them, so every run lands in one file; notes gather in komunikat and
 * ostrzezenia.
 */
#include "printing/eksport_pdf.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/narzedzia_grupy.h"
#include "group/opcje_wspolne.h"
#include "group/pliki_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "platform/xml.h"
#include "platform/zapis_pliku.h"
#include "printing/drukowanie.h"
#include "templates/pozycje.h"
#include "templates/zestawy_wzorow.h"
#include "view/druk.h"

#include <QCollator>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <memory>

using xercesc::DOMElement;

namespace
{
// The option names are used both to add the options and to read them back, so one string serves
// both sides.
const QString oPdf = QStringLiteral("pdf");
const QString oDokument = QStringLiteral("dokument");
const QString oWyroznienie = QStringLiteral("wyroznienie");
const QString oBezWyroznienia = QStringLiteral("bez-wyroznienia");
const QString oPierwszeStrony = QStringLiteral("pierwsze-strony");
const QString oPusty = QStringLiteral("pusty");

// Trimmed and lowercased first, so ASCII and Polish spellings in any case match: " Półrocze "
// becomes "półrocze" and gives 1. Any other text gives -1, which CzytajOpcjeDokumentow reports as
// an unknown kind.
int IndeksRodzajuZOpcji(const QString &tekst)
{
    const QString t = tekst.trimmed().toLower();
    if (t == QLatin1String("wywiadowka") || t == QLatin1String("wywiadówka"))
        return 0;
    if (t == QLatin1String("polrocze") || t == QLatin1String("półrocze"))
        return 1;
    if (t == QLatin1String("koniec-roku") || t == QLatin1String("koniec roku"))
        return 2;
    if (t == QLatin1String("swiadectwo") || t == QLatin1String("świadectwo"))
        return 3;
    return -1;
}

// The students in the order of the main window's list.
QList<DOMElement *> UczniowieWKolejnosci(const DOMElement *grupa, int klasa, const QString &rodzaj)
{
    // stable_sort keeps file order among students PorownajUczniow finds equal; the distinction of
    // both sides is looked up on every comparison, and the collator compares names by the default
    // locale.
    QList<DOMElement *> uczniowie = Uczniowie(grupa);
    QCollator collator{QLocale()};
    std::stable_sort(uczniowie.begin(), uczniowie.end(), [&](const DOMElement *a, const DOMElement *b) {
        return PorownajUczniow(a, StudentHasDistinction(a, klasa, rodzaj), b,
                               StudentHasDistinction(b, klasa, rodzaj), NajpierwPaski, KryteriumSortowania,
                               collator) < 0;
    });
    return uczniowie;
}

// A student left out of the PDF, and why.
QString TekstPominietego(const DOMElement *uczen, const QString &powod)
{
    // The attribute value "K" picks the feminine object form; any other value, or no attribute,
    // gives "ucznia".
    const bool uczennica = TekstAtrybutu(uczen, QStringLiteral("plec")) == u"K";
    return QStringLiteral("Pominięto %1 %2: %3")
        .arg(uczennica ? QStringLiteral("uczennicę") : QStringLiteral("ucznia"), TekstUcznia(uczen), powod);
}

// The certificate is on the other form.
QString PowodInnegoWzoru(bool wyroznienie)
{
    // The flag is the form being written, so the student's own form is the opposite: true gives
    // "ma świadectwo bez wyróżnienia, a zapisywany jest wzór z wyróżnieniem".
    return QStringLiteral("ma świadectwo %1 wyróżnienia, a zapisywany jest wzór %2 wyróżnieniem.")
        .arg(wyroznienie ? QStringLiteral("bez") : QStringLiteral("z"),
             wyroznienie ? QStringLiteral("z") : QStringLiteral("bez"));
}

// One template with its renderer and providers, bound to the class file.
struct TDokumentEksportu {
    // The renderer receives this template's root, so the template must live as long as the
    // renderer draws; one object is made per run and dies at the end of that iteration, including
    // on continue or return.
    TPlikWzoru Wzor;
    TWartoscPolaDoku Dostawca;
    TZmiennePozycje Pozycje;
    TRysownik Rysownik;

    // The body runs before any member is destroyed, so the renderer is detached from its sibling
    // provider and positions while all of them still exist.
    ~TDokumentEksportu()
    {
        Rysownik.UstawDostawce(nullptr);
        Rysownik.UstawPozycje(nullptr);
    }
};

} // namespace

// The output file is the option's value; the document options follow, so --pdf registers
// everything its reader needs.
void DodajOpcjeEksportuPdf(QCommandLineParser &parser)
{
    parser.addOption(
        {oPdf,
         QStringLiteral("Bez otwierania okna zapisuje do pliku PDF dokumenty, które wydrukowałyby "
                        "polecenia drukowania, i kończy pracę."),
         QStringLiteral("plik.pdf")});
    DodajOpcjeDokumentow(parser);
}

// Options appear in the help in the order added here, the shared class and student options falling
// between the kind and the form flags.
void DodajOpcjeDokumentow(QCommandLineParser &parser)
{
    DodajOpcjeWspolna(
        parser, {oDokument,
                 QStringLiteral("Rodzaj dokumentu przy --pdf i --drukuj: swiadectwo (domyślnie), wywiadowka, "
                                "polrocze, koniec-roku; przy --importuj-oceny: polrocze lub koniec-roku."),
                 QStringLiteral("rodzaj")});
    DodajOpcjeKlasy(parser);
    DodajOpcjeWspolna(
        parser,
        {oWyroznienie, QStringLiteral("Przy --pdf i --drukuj: tylko wzór świadectwa z wyróżnieniem.")});
    DodajOpcjeWspolna(
        parser,
        {oBezWyroznienia, QStringLiteral("Przy --pdf i --drukuj: tylko wzór świadectwa bez wyróżnienia.")});
    DodajOpcjeUcznia(parser);
    DodajOpcjeWspolna(
        parser, {oPierwszeStrony, QStringLiteral("Przy --pdf i --drukuj: tylko pierwsze strony świadectw.")});
    DodajOpcjeWspolna(parser,
                      {oPusty, QStringLiteral("Przy --pdf i --drukuj: niewypełniony formularz dokumentu.")});
}

bool CzytajOpcjeEksportuPdf(const QCommandLineParser &parser, TOpcjeEksportuPdf &o, QString &blad)
{
    // Resetting first means no field from an earlier use of o survives an early return;
    // IndeksRodzaju goes back to 3, a certificate.
    o = TOpcjeEksportuPdf();
    o.Wyjscie = parser.value(oPdf);
    // parser.value gives an empty string when --pdf is missing, which is reported as a missing
    // file name.
    if (o.Wyjscie.isEmpty()) {
        blad = QStringLiteral("Należy podać nazwę pliku PDF: --pdf plik.pdf");
        return false;
    }
    return CzytajOpcjeDokumentow(parser, o, blad);
}

bool CzytajOpcjeDokumentow(const QCommandLineParser &parser, TOpcjeDokumentow &o, QString &blad)
{
    // The class file is read first and its message is passed on unchanged.
    if (!JedenPlikGrupy(parser, o.PlikGrupy, blad))
        return false;
    // Without --dokument the kind stays as o holds it; after CzytajOpcjeEksportuPdf's reset that
    // is 3.
    if (parser.isSet(oDokument)) {
        o.IndeksRodzaju = IndeksRodzajuZOpcji(parser.value(oDokument));
        if (o.IndeksRodzaju < 0) {
            blad = QStringLiteral(
                       "Nieznany rodzaj dokumentu \"%1\" (dozwolone: swiadectwo, wywiadowka, polrocze, "
                       "koniec-roku).")
                       .arg(parser.value(oDokument));
            return false;
        }
    }
    // The class is kept as given text; it is matched against the file only when the group is
    // loaded.
    o.Klasa = parser.value(OpcjaKlasa);
    // Both flags together are rejected; neither leaves Wyroznienie at its value (-1 by default),
    // meaning each student's own form.
    if (parser.isSet(oWyroznienie) && parser.isSet(oBezWyroznienia)) {
        blad = QStringLiteral("Opcje --wyroznienie i --bez-wyroznienia wykluczają się.");
        return false;
    }
    if (parser.isSet(oWyroznienie))
        o.Wyroznienie = 1;
    else if (parser.isSet(oBezWyroznienia))
        o.Wyroznienie = 0;
    o.Uczniowie = parser.values(OpcjaUczen);
    o.PierwszeStrony = parser.isSet(oPierwszeStrony);
    o.Pusty = parser.isSet(oPusty);
    // Checked after the kind is known, so "--dokument polrocze --pierwsze-strony" fails whatever
    // order the options take on the command line.
    if (o.PierwszeStrony && !CzySwiadectwo(o.IndeksRodzaju)) {
        blad = QStringLiteral("Opcja --pierwsze-strony dotyczy tylko świadectw.");
        return false;
    }
    return true;
}

namespace
{
// The PDF file of --pdf.
class TCelPdf : public TCelDokumentow
{
public:
    // Destroyed unconfirmed (any failure), it leaves the old file as it was.
    explicit TCelPdf(const QString &sciezka) : m_sciezka(sciezka), m_plik(sciezka) {}

    QString Polecenie() const override { return QStringLiteral("Eksport PDF"); }
    // The file writer is opened before the PDF writer is built on its device; a failure there
    // returns null with the file's own message, and 600 dpi is the drawing resolution for every
    // page.
    TWydruk *Otworz(const QString &tytul, const QString &, QString &blad) override
    {
        if (!m_plik.Otworz()) {
            blad = zapis::KomunikatBledu(m_sciezka, m_plik.Wynik());
            return nullptr;
        }
        m_pdf = std::make_unique<QPdfWriter>(m_plik.Urzadzenie());
        m_pdf->setCreator(QStringLiteral("Tessora 4-6"));
        m_pdf->setTitle(tytul);
        m_pdf->setResolution(600);
        m_wydruk = std::make_unique<TWydruk>(*m_pdf, nullptr, true);
        return m_wydruk.get();
    }
    // The file is abandoned first, so the message is built from the result Porzuc leaves.
    QString BladWydruku() override
    {
        m_plik.Porzuc(QStringLiteral("nie udało się utworzyć dokumentu PDF"));
        return zapis::KomunikatBledu(m_sciezka, m_plik.Wynik());
    }
    // The PDF is finished before anything else so all its bytes reach the file's device; with zero
    // pages the file is never confirmed, so an older file of that name stays, and only then is the
    // new file committed.
    bool Zakoncz(int strony, QString &blad) override
    {
        if (!m_wydruk->Zakoncz()) {
            m_plik.Porzuc(QStringLiteral("nie udało się zakończyć dokumentu PDF"));
            blad = zapis::KomunikatBledu(m_sciezka, m_plik.Wynik());
            return false;
        }
        if (strony == 0) {
            blad = QStringLiteral("Nie ma nic do zapisania: żaden dokument nie pasuje do wyboru.");
            return false;
        }
        if (!m_plik.Zatwierdz()) {
            blad = zapis::KomunikatBledu(m_sciezka, m_plik.Wynik());
            return false;
        }
        return true;
    }
    QString Opis(int strony, int dokumenty) const override
    {
        // The absolute path shows where the file went even when --pdf named a relative path.
        return QStringLiteral("Zapisano plik %1: %2 str., dokumentów: %3.")
            .arg(QFileInfo(m_sciezka).absoluteFilePath())
            .arg(strony)
            .arg(dokumenty);
    }

private:
    QString m_sciezka;
    zapis::TZapis m_plik;
    // Declared after m_plik and before m_wydruk, so destruction runs m_wydruk, then m_pdf, then
    // m_plik: each outlives what draws into it.
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<TWydruk> m_wydruk;
};} // namespace

int EksportPdf(const TOpcjeEksportuPdf &o, QString *komunikat, QString *ostrzezenia)
{
    // Print options come from the settings, with paper setting forced on for the PDF; the target
    // lives until DrukujDokumenty returns, and if it did not confirm the file the old one is kept.
    TOpcjeDruku opcje = TOpcjeDruku::ZUstawien();
    opcje.UstawiajPapier = true;
    TCelPdf cel(o.Wyjscie);
    return DrukujDokumenty(o, opcje, cel, komunikat, ostrzezenia);
}

int DrukujDokumenty(const TOpcjeDokumentow &o, const TOpcjeDruku &opcje, TCelDokumentow &cel,
                    QString *komunikat, QString *ostrzezenia)
{
    QStringList uwagi;
    // Logs at level 3 with the command name and appends to uwagi, so notes already gathered (such
    // as the class file's) go out together with the failure; returns WynikBlad.
    auto porazka = [&](const QString &tekst) {
        LogMessage(3, cel.Polecenie() + QStringLiteral(": ") + tekst);
        uwagi.append(tekst);
        if (komunikat)
            *komunikat = uwagi.join(QStringLiteral("\n"));
        return WynikBlad;
    };
    // An option that names what the class file lacks (a class, a student).
    auto zleOpcje = [&](const QString &tekst) {
        if (komunikat)
            *komunikat = tekst;
        return WynikZleOpcje;
    };

    xml::Inicjuj();
    const QString katalog = ProgramFolder();
    // The word list is loaded only while it is empty, so repeated commands in one process reuse
    // it.
    if (WyrazyNieNaKoncu.isEmpty())
        LoadWordListFile(katalog);

    TPlikPolecenia plikGrupy;
    int kodWczytania = WynikBlad;
    QString bladWczytania;
    // The loader sets its own code: WynikZleOpcje turns into an options error, anything else into
    // a plain failure.
    if (!WczytajGrupePolecenia(o.PlikGrupy, o.Klasa, plikGrupy, kodWczytania, bladWczytania))
        return kodWczytania == WynikZleOpcje ? zleOpcje(bladWczytania) : porazka(bladWczytania);
    uwagi += plikGrupy.Uwagi;
    DOMElement *korzen = plikGrupy.Korzen();
    const int zestaw = plikGrupy.Zestaw;
    QStringList niekompletne;
    // Notes on what the group lacks go to the warnings; CRLF becomes LF so they break lines like
    // the rest of the output.
    if (const QString u = OpisUwagGrupy(plikGrupy.Grupa.Uwagi()); !u.isEmpty())
        niekompletne << QString(u).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    const int indeksRodzaju = o.IndeksRodzaju;
    const bool swiadectwo = CzySwiadectwo(indeksRodzaju);
    const QString rodzaj = RodzajZapisany(indeksRodzaju);

    int klasa = plikGrupy.Klasa;
    // Only o.Wyroznienie == 1 counts as with distinction here, so -1 and 0 both look for classes
    // with the form without it.
    const TStanKlas stan = StanPrzyciskowKlas(korzen, zestaw, swiadectwo, o.Wyroznienie == 1);
    // With no class from the file load, the state's current class is taken; still -1 means no
    // class has this document in the template set.
    if (klasa < 0)
        klasa = stan.Biezaca;
    if (klasa < 0)
        return porazka(
            QStringLiteral("W pliku grupy nie ma klasy, dla której zestaw wzorów ma ten dokument."));
    if (!stan.Dostepna[size_t(klasa)])
        return porazka(
            QStringLiteral("Dla klasy %1 nie można wydrukować tego dokumentu (brak klasy w pliku grupy "
                           "lub brak wzoru w zestawie).")
                .arg(NazwaKlasy(klasa)));

    QList<DOMElement *> uczniowie;
    QString blad;
    // The students are handed over in the window's order; a name or position the file lacks is an
    // options error.
    if (!UczniowieZWierszaPolecen(korzen, UczniowieWKolejnosci(korzen, klasa, rodzaj), o.Uczniowie, uczniowie,
                                  blad))
        return zleOpcje(blad);
    // The unfilled form needs no students, so an empty class only fails when --pusty is absent.
    if (uczniowie.isEmpty() && !o.Pusty)
        return porazka(QStringLiteral("W pliku grupy nie ma uczniów."));

    // Certificates: each student on the form of the distinction stored for
    // the student, unless one form was asked for.
    struct TPrzebieg {
        bool wyroznienie;
        QList<DOMElement *> uczniowie;
    };
    QList<TPrzebieg> przebiegi;
    // Example: certificates, no form flag, A with distinction and B, C without give run "bez" {B,
    // C} then run "z" {A}; an empty run is dropped so no template is loaded for it. Report cards
    // always make one run without distinction, and --pusty one run with no students.
    if (o.Pusty) {
        przebiegi.append(TPrzebieg{o.Wyroznienie == 1, {}});
    } else if (swiadectwo && o.Wyroznienie < 0) {
        TPrzebieg bez{false, {}}, z{true, {}};
        for (DOMElement *u : std::as_const(uczniowie))
            (CzyWyroznienie(u, NazwaKlasy(klasa), rodzaj) ? z : bez).uczniowie.append(u);
        for (const TPrzebieg &p : {bez, z})
            if (!p.uczniowie.isEmpty())
                przebiegi.append(p);
    } else {
        przebiegi.append(TPrzebieg{swiadectwo && o.Wyroznienie == 1, uczniowie});
    }

    QString bladCelu;
    // Opened once for all runs, so each run's pages go into one file or job; the job name lists
    // the students except for the unfilled form.
    TWydruk *wydruk = cel.Otworz(
        swiadectwo ? TytulWydrukuSwiadectwa : TytulWydrukuWywiadowki,
        NazwaZadaniaDruku(korzen, klasa, indeksRodzaju, o.Pusty ? QList<DOMElement *>() : uczniowie),
        bladCelu);
    if (!wydruk)
        return porazka(bladCelu);

    int dokumenty = 0;
    QStringList bledy;
    QStringList niemieszczace;
    QStringList bezObrazow;
    for (const TPrzebieg &p : std::as_const(przebiegi)) {
        const QString nazwaWzoru = WzorDlaWyboru(zestaw, indeksRodzaju, klasa, p.wyroznienie);
        // A missing form skips only this run, with a note naming each student left out; if every
        // run is skipped no page is drawn and Zakoncz reports nothing to save.
        if (nazwaWzoru.isEmpty()) {
            uwagi.append(TekstBrakuSwiadectwa(p.wyroznienie, klasa, ListaZestawowWzorow().Nazwa(zestaw),
                                              KlasyZestawu(zestaw))
                             .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                             .trimmed());
            for (const DOMElement *u : p.uczniowie)
                uwagi.append(
                    TekstPominietego(u, QStringLiteral("zestaw wzorów nie ma wzoru tego świadectwa.")));
            continue;
        }
        TDokumentEksportu dok;
        // A template that cannot be loaded stops the whole command with the output left
        // unconfirmed.
        try {
            dok.Wzor = WczytajPlikWzoru(katalog, nazwaWzoru);
            dok.Rysownik.UstawKatalog(katalog);
            dok.Rysownik.UstawListeWyrazow(&WyrazyNieNaKoncu);
            dok.Rysownik.UstawPozycje(&dok.Pozycje);
            dok.Rysownik.UstawDostawce(&dok.Dostawca);
            dok.Rysownik.UstawWzor(dok.Wzor.Korzen());
        } catch (const std::exception &e) {
            return porazka(
                QStringLiteral("Nie można otworzyć wzoru dokumentu %1: %2").arg(nazwaWzoru, ErrorText(e)));
        }
        // Only images that would be printed are reported, and as warnings; they do not change the
        // exit status.
        for (const TBrakObrazu &b : dok.Rysownik.BrakujaceObrazy())
            if (b.Drukowany)
                bezObrazow.append(QStringLiteral("wzór %1, obraz %2: %3").arg(nazwaWzoru, b.Plik, b.Powod));
        const TDokDokument *model = dok.Rysownik.Model();
        // A template without pages is noted and its run skipped, like a missing form.
        if (!model || model->LiczbaStron() == 0) {
            uwagi.append(QStringLiteral("Wzór %1 nie ma stron.").arg(nazwaWzoru));
            continue;
        }
        AnalizujPrzedmioty(model);
        // The hatching and dotting settings are copied from the program's settings onto this run's
        // renderer before the group formats and page 0 are set.
        dok.Rysownik.KreskujPola = Kreskowanie;
        dok.Rysownik.KreskujCzesciPol = KreskowanieCzesciowe;
        dok.Rysownik.UwzgledniajKropkowanie = WykropkowanePola;
        dok.Rysownik.UstawFormatyGrupy(korzen);
        dok.Rysownik.WybierzStrone(0);
        dok.Dostawca.Powiaz(nullptr, Klasy(korzen), TekstPodelementu(korzen, QStringLiteral("symbol")), klasa,
                            rodzaj);

        TKontekstDruku k;
        k.Rysownik = &dok.Rysownik;
        k.Dostawca = &dok.Dostawca;
        k.Grupa = korzen;
        k.IndeksKlasy = klasa;
        k.Rodzaj = rodzaj;
        k.Swiadectwo = swiadectwo;
        k.Wyroznienie = p.wyroznienie;

        TWynikDruku wynik;
        if (o.Pusty) {
            wynik = DrukPustegoFormularza(*wydruk, k, opcje);
        } else {
            // Students whose stored distinction does not match this run's form are reported as
            // skipped; only those in DoDruku are checked and printed.
            const TSprawdzenieSerii spr = SprawdzSerie(k, p.uczniowie, false);
            for (const DOMElement *u : spr.Pominieci)
                uwagi.append(TekstPominietego(u, PowodInnegoWzoru(p.wyroznienie)));
            // The sheets checked for overflowing texts: sheet 0 for report cards, the sheet with
            // page 1 for --pierwsze-strony, else every sheet of the certificate.
            const QList<int> arkusze = !swiadectwo        ? QList<int>{0}
                                       : o.PierwszeStrony ? QList<int>{ArkuszPierwszejStrony(*model)}
                                                          : WszystkieArkusze(*model);
            niemieszczace += OpisPrzepelnien(
                SprawdzPrzepelnienia(k, spr.DoDruku, arkusze, !swiadectwo || opcje.NaGiloszu));
            if (!swiadectwo) {
                wynik = DrukujWywiadowki(*wydruk, k, spr.DoDruku, opcje);
            } else if (o.PierwszeStrony) {
                wynik = DrukujSeryjniePierwszeStrony(*wydruk, k, spr.DoDruku, opcje);
            } else {
                // The target may refuse a two-sided series; TCelPdf keeps the base check, which
                // always returns an empty reason.
                if (const QString powod = cel.SprawdzSerie(*wydruk, *model, opcje); !powod.isEmpty())
                    return porazka(powod);
                wynik = DrukujSeryjnieDuplex(*wydruk, k, spr.DoDruku, opcje);
            }
        }
        // A print that did not start ends the command with the target's own account of the stop.
        if (!wynik.Rozpoczety)
            return porazka(cel.BladWydruku());
        dokumenty += wynik.Wydrukowane;
        bledy += wynik.Bledy;
    }

    // Pages are counted over all runs; with zero Zakoncz fails with "nothing to save".
    const int strony = wydruk->LiczbaStron();
    if (!cel.Zakoncz(strony, bladCelu))
        return porazka(bladCelu);
    // Per-document errors are listed before the summary; the file is already committed by then,
    // yet any error still makes the status WynikBlad.
    for (const QString &b : std::as_const(bledy))
        uwagi.append(QStringLiteral("Błąd drukowania: ") + b);
    uwagi.append(cel.Opis(strony, dokumenty));
    if (komunikat)
        *komunikat = uwagi.join(QStringLiteral("\n"));
    // Cut texts and missing images go only to the warnings and leave the exit status unchanged.
    if (!niemieszczace.isEmpty())
        niekompletne << QStringLiteral("Teksty, które nie mieszczą się w polach nawet mniejszą czcionką "
                                       "i zostały wydrukowane obcięte:\n- ") +
                            niemieszczace.join(QStringLiteral("\n- "));
    if (!bezObrazow.isEmpty())
        niekompletne << QStringLiteral(
                            "Obrazy, których nie można wczytać; dokumenty zapisano bez nich:\n- ") +
                            bezObrazow.join(QStringLiteral("\n- "));
    if (ostrzezenia)
        *ostrzezenia = niekompletne.join(QStringLiteral("\n"));
    return bledy.isEmpty() ? WynikGotowe : WynikBlad;
}

int EksportPdf(const QStringList &argumenty)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    DodajOpcjeEksportuPdf(parser);
    parser.addPositionalArgument(QStringLiteral("plik"), QStringLiteral("Plik grupy (.gpa)."));
    // Only parsing happens here; an unknown option or missing value is printed on standard error
    // and gives WynikZleOpcje.
    if (!parser.parse(argumenty)) {
        WypiszKomunikat(stderr, parser.errorText());
        return WynikZleOpcje;
    }
    return EksportPdf(parser);
}

int EksportPdf(const QCommandLineParser &parser)
{
    // Polish regional settings are set before the options are read or anything is drawn.
    UstawPolskieUstawieniaRegionalne();
    TOpcjeEksportuPdf opcje;
    QString blad;
    if (!CzytajOpcjeEksportuPdf(parser, opcje, blad)) {
        WypiszKomunikat(stderr, blad);
        return WynikZleOpcje;
    }
    QString komunikat, ostrzezenia;
    const int kod = EksportPdf(opcje, &komunikat, &ostrzezenia);
    // Success goes to standard output and any non-zero status to standard error; warnings always
    // go to standard error, even with status 0.
    WypiszKomunikat(kod == 0 ? stdout : stderr, komunikat);
    WypiszKomunikat(stderr, ostrzezenia);
    return kod;
}

TPolecenieWsadowe PolecenieEksportuPdf()
{
    // The batch command is named "pdf"; its adder registers the options and its runner reads the
    // already parsed command line.
    return {QStringLiteral("pdf"), &DodajOpcjeEksportuPdf,
            [](const QCommandLineParser &parser) { return EksportPdf(parser); }};
}
