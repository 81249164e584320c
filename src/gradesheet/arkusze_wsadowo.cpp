/*
 * Prints grade sheets without a window. DodajOpcjeArkuszy registers the "arkusze" option together
 * with the class and student options, and CzytajOpcjeArkuszy reads them back into TOpcjeArkuszy.
 * The worker DrukujArkuszeDoPdf then loads the class file, settles on a class and the report the
 * template set names for it, resolves the students and writes every sheet into one PDF. The
 * overload taking the parser prints the worker's message. PolecenieArkuszy registers that overload
 * as a command and switches message boxes off first.
 */
#include "gradesheet/arkusze_wsadowo.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/wybierz_uczniow_reguly.h"
#include "gradesheet/druk_arkusza.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "platform/xml.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString oArkusze = QStringLiteral("arkusze");

// The class whose sheets are printed when the command line names none: the
// class the window would show (BiezacaKlasa) among the classes of the file
// for which the set has a grade sheet; -1 when there is none.
int KlasaZPliku(const DOMElement *grupa, int zestaw)
{
    // The predicate only admits a class for which NazwaRaportuArkusza gives a non-empty report
    // name, so a class without a grade sheet is never chosen.
    return BiezacaKlasa(grupa, [zestaw](int k) { return !NazwaRaportuArkusza(zestaw, k).isEmpty(); });
}

// The students in the order of the student picker.
QList<DOMElement *> UczniowieAlfabetycznie(const DOMElement *grupa)
{
    const QList<DOMElement *> wPliku = Uczniowie(grupa);
    QList<DOMElement *> uczniowie;
    // Each picker position keeps its index in the file's order, so looking it up in wPliku yields
    // the elements in the picker's order.
    for (const TPozycjaWyboruUcznia &p : UlozListeWyboru(TekstyUczniow(grupa)).Pozycje)
        uczniowie.append(wPliku.at(p.Indeks));
    return uczniowie;
}

} // namespace

void DodajOpcjeArkuszy(QCommandLineParser &parser)
{
    parser.addOption({oArkusze,
                      QStringLiteral("Bez otwierania okna zapisuje do pliku PDF arkusze ocen uczniów klasy "
                                     "(pierwsze półrocze i koniec roku) i kończy pracę."),
                      QStringLiteral("plik.pdf")});
    DodajOpcjeKlasy(parser);
    DodajOpcjeUcznia(parser);
}

bool CzytajOpcjeArkuszy(const QCommandLineParser &parser, TOpcjeArkuszy &o, QString &blad)
{
    // Resets every field, so nothing from an earlier call survives a failed read.
    o = TOpcjeArkuszy();
    o.Wyjscie = parser.value(oArkusze);
    if (o.Wyjscie.isEmpty()) {
        blad = QStringLiteral("Należy podać nazwę pliku PDF: --arkusze plik.pdf");
        return false;
    }
    if (!JedenPlikGrupy(parser, o.PlikGrupy, blad))
        return false;
    o.Klasa = parser.value(OpcjaKlasa);
    o.Uczniowie = parser.values(OpcjaUczen);
    return true;
}

int DrukujArkuszeDoPdf(const TOpcjeArkuszy &o, QString &komunikat)
{
    // Logs the text with its prefix, hands it to the caller and gives WynikBlad, so each check
    // below fails in a single return.
    auto porazka = [&](const QString &tekst) {
        LogMessage(LogBlad, QStringLiteral("Arkusze ocen: ") + tekst);
        komunikat = tekst;
        return WynikBlad;
    };

    xml::Inicjuj();
    TPlikPolecenia plik;
    int kod = WynikBlad;
    // The loader sets its own code. Only WynikBlad is logged here; any other code, such as one for
    // wrong options, is returned unlogged with komunikat as the loader left it.
    if (!WczytajGrupePolecenia(o.PlikGrupy, o.Klasa, plik, kod, komunikat)) {
        if (kod == WynikBlad)
            LogMessage(LogBlad, QStringLiteral("Arkusze ocen: ") + komunikat);
        return kod;
    }
    WypiszUwagi(plik);
    DOMElement *korzen = plik.Korzen();
    const int zestaw = plik.Zestaw;
    // A class given by the loaded file wins; otherwise the first-choice class with a grade sheet;
    // -1 means there is none.
    const int klasa = plik.Klasa >= 0 ? plik.Klasa : KlasaZPliku(korzen, zestaw);
    if (klasa < 0)
        return porazka(
            QStringLiteral("W pliku grupy nie ma klasy, dla której zestaw wzorów ma arkusz ocen."));
    const QString nazwaKlasy = NazwaKlasy(klasa);
    const QString nazwaRaportu = NazwaRaportuArkusza(zestaw, klasa);
    if (nazwaRaportu.isEmpty())
        return porazka(TekstBrakuArkusza(ListaZestawowWzorow().Nazwa(zestaw)));
    if (!ZnajdzKlase(korzen, nazwaKlasy))
        return porazka(QStringLiteral("W pliku grupy nie ma klasy %1.").arg(nazwaKlasy));

    TProjektRaportow projekt;
    QString blad;
    if (!projekt.Otworz(SciezkaProjektu(ProjektArkuszy), &blad))
        return porazka(QStringLiteral("Nie można otworzyć wzoru arkuszy ocen: ") + blad);
    const QString kategoria = KategoriaArkuszy(zestaw);
    const QList<TRaport *> raporty = RaportyArkuszy(projekt, kategoria);
    // Report names are matched case-insensitively, so "Arkusz" in the set finds "ARKUSZ" in the
    // project.
    const auto raport = std::find_if(raporty.cbegin(), raporty.cend(), [&](const TRaport *r) {
        return r->Nazwa.compare(nazwaRaportu, Qt::CaseInsensitive) == 0;
    });
    if (raport == raporty.cend())
        return porazka(QStringLiteral("Wzór arkuszy ocen nie ma arkusza \"%1\" w kategorii \"%2\".")
                           .arg(nazwaRaportu, kategoria));

    QList<DOMElement *> uczniowie;
    // A student the file lacks counts as a wrong option: the exit status is WynikZleOpcje and the
    // message is not logged.
    if (!UczniowieZWierszaPolecen(korzen, UczniowieAlfabetycznie(korzen), o.Uczniowie, uczniowie, blad)) {
        komunikat = blad;
        return WynikZleOpcje;
    }
    if (uczniowie.isEmpty())
        return porazka(QStringLiteral("W pliku grupy nie ma uczniów."));

    // The columns the dialog proposes, loaded as the dialog loads them (the
    // proposed headers go into the class file in memory only).
    TUstawieniaArkusza u;
    // Two columns of the same class, half-year then end of year, with the third and fourth left
    // unchosen.
    u.Kolumny = {{nazwaKlasy, RodzajPolrocze}, {nazwaKlasy, RodzajKoniecRoku}, {}, {}};
    for (const TWyborKolumny &kolumna : std::as_const(u.Kolumny))
        WczytajKolumne(korzen, nullptr, kolumna);
    u.Kreskuj = KreskowanieNaArkuszach;
    u.NazwiskaUczniow = IdUczniowNaSeriachArkuszy;
    u.Przedmioty = AnalizaSwiadectwa(zestaw, klasa);
    // The page numbers as the dialog starts them: empty. Set, they also keep
    // a column's hatching out of "NumerStronyArkusza" + "_2".
    const TOpcjeRaportuArkusza opcje = OpcjeRaportuArkusza(**raport);
    if (opcje.NumerStrony)
        u.NumerStrony = QString();
    if (opcje.NumerStrony2)
        u.NumerStrony2 = QString();

    // The task holds projekt by reference, which stays valid because the PDF is written before
    // this function returns.
    if (!RaportyDoPdf(o.Wyjscie, ZadanieArkuszy(projekt, (*raport)->Nazwa, korzen, uczniowie, u), &blad))
        return porazka(blad);
    // For 25 students the message ends "uczniów: 25.", with the path made absolute.
    komunikat = QStringLiteral("Zapisano plik %1: arkusze ocen (%2) uczniów: %3.")
                    .arg(QFileInfo(o.Wyjscie).absoluteFilePath(), (*raport)->PelnaNazwa)
                    .arg(uczniowie.size());
    return WynikGotowe;
}

int DrukujArkuszeDoPdf(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    TOpcjeArkuszy opcje;
    QString komunikat;
    if (!CzytajOpcjeArkuszy(parser, opcje, komunikat)) {
        WypiszKomunikat(stderr, komunikat);
        return WynikZleOpcje;
    }
    const int kod = DrukujArkuszeDoPdf(opcje, komunikat);
    // Only WynikGotowe goes to standard output; every other code's message goes to standard error.
    WypiszKomunikat(kod == WynikGotowe ? stdout : stderr, komunikat);
    return kod;
}

TPolecenieWsadowe PolecenieArkuszy()
{
    return {oArkusze, &DodajOpcjeArkuszy, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return DrukujArkuszeDoPdf(parser);
            }};
}
