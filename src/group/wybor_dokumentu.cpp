/*
 * Implements the window-free rules of the main window's left side: the order of students and their
 * distinction flag, which class buttons are available and which class is current, the zoom steps,
 * the template and subject analysis for a selection with its messages, and the template set a
 * class file names. The functions share no state of their own. StanPrzyciskowKlas hands its
 * availability test to BiezacaKlasa, so the current class is one whose button is available or -1.
 * AnalizaWzoru borrows the program-wide subject analysis and puts it back afterwards.
 * ZestawDlaGrupy loads the template set definitions when the list is empty, then reads the set
 * through ZestawGrupy.
 */
#include "group/wybor_dokumentu.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "templates/dokument.h"
#include "templates/xml_wzor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QCollator>

using xercesc::DOMElement;

namespace
{

// The register number `nr_dzien`, trimmed and read as a whole number. " 12 " gives 12, while "12a"
// or an empty attribute gives none.
std::optional<int> NumerWDzienniku(const DOMElement *uczen)
{
    bool ok = false;
    const int numer = TekstAtrybutu(uczen, QStringLiteral("nr_dzien")).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return numer;
}

} // namespace

// --- Students ------------------------------------------------------------------

bool StudentHasDistinction(const DOMElement *uczen, int indeksKlasy, const QString &rodzaj)
{
    if (!uczen)
        return false;
    // With both a class and a stored kind, the flag comes from that class's document. Otherwise
    // the student's own attribute decides, where any non-zero whole number counts: "2" is true,
    // while "tak" and "0" are false.
    if (indeksKlasy >= 0 && !rodzaj.isEmpty())
        return CzyWyroznienie(uczen, NazwaKlasy(indeksKlasy), rodzaj);
    bool ok = false;
    const int wartosc = TekstAtrybutu(uczen, QStringLiteral("wyroznienie")).toInt(&ok);
    return ok && wartosc != 0;
}

int PorownajUczniow(const DOMElement *a, bool wyroznienieA, const DOMElement *b, bool wyroznienieB,
                    bool najpierwPaski, int kryterium, const QCollator &collator)
{
    // Distinction decides only when it is asked for and the two students differ; otherwise the
    // comparison goes on.
    if (najpierwPaski && wyroznienieA != wyroznienieB)
        return wyroznienieA ? -1 : 1;
    if (kryterium == 1) {
        // When either number is missing or both are equal, the surnames and first names decide.
        const auto na = NumerWDzienniku(a);
        const auto nb = NumerWDzienniku(b);
        if (na && nb && *na != *nb)
            return *na < *nb ? -1 : 1;
    }
    // The surname comes first and the first name only breaks ties, both by the collator's rules;
    // the result is 0 only when both match.
    const int nazwiska = collator.compare(TekstAtrybutu(a, QStringLiteral("nazwisko")),
                                          TekstAtrybutu(b, QStringLiteral("nazwisko")));
    if (nazwiska != 0)
        return nazwiska;
    return collator.compare(TekstAtrybutu(a, QStringLiteral("imie")),
                            TekstAtrybutu(b, QStringLiteral("imie")));
}

QString TekstUcznia(const DOMElement *uczen)
{
    return TekstAtrybutu(uczen, QStringLiteral("nazwisko")) + QLatin1Char(' ') +
           TekstAtrybutu(uczen, QStringLiteral("imie"));
}

// --- Class buttons -------------------------------------------------------------

TStanKlas StanPrzyciskowKlas(const DOMElement *grupa, int zestaw, bool swiadectwo, bool wyroznienie)
{
    TStanKlas stan;
    // The same test is passed to BiezacaKlasa, so the current class always has an available
    // button.
    const auto dostepna = [&](int k) { return !NazwaPlikuWzoru(zestaw, !swiadectwo, k, wyroznienie).isEmpty(); };
    for (const DOMElement *klasa : Klasy(grupa)) {
        // A class name the school does not know gives a negative index and is skipped.
        const int k = IndeksKlasy(TekstAtrybutu(klasa, QStringLiteral("nazwa")));
        if (k >= 0 && dostepna(k))
            stan.Dostepna[size_t(k)] = true;
    }
    stan.Biezaca = BiezacaKlasa(grupa, dostepna);
    return stan;
}

int BiezacaKlasa(const DOMElement *grupa, const std::function<bool(int)> &dostepna)
{
    int pierwsza = -1;
    int aktywna = -1;
    // Elements III, IV (aktywna=1) and V (aktywna=1), all available: pierwsza becomes III and
    // aktywna ends at V, so V is returned. With no marked element, III is returned.
    for (const DOMElement *klasa : Klasy(grupa)) {
        const int k = IndeksKlasy(TekstAtrybutu(klasa, QStringLiteral("nazwa")));
        if (k < 0 || !dostepna(k))
            continue;
        if (pierwsza < 0)
            pierwsza = k;
        if (LiczbaAtrybutu(klasa, QStringLiteral("aktywna")) != 0)
            aktywna = k;
    }
    return aktywna >= 0 ? aktywna : pierwsza;
}

bool PasekDostepny(const QString &rodzaj, bool uczenWybrany)
{
    // The kind is compared exactly with RodzajKoniecRoku.
    return uczenWybrany && rodzaj == RodzajKoniecRoku;
}

bool ArkuszOcenDostepny(bool grupaOtwarta, const QString &rodzaj, int zestaw, int indeksKlasy)
{
    // An empty kind also differs from RodzajWywiadowka and passes this part of the test.
    return grupaOtwarta && rodzaj != RodzajWywiadowka && !NazwaRaportuArkusza(zestaw, indeksKlasy).isEmpty();
}

// --- Zoom ----------------------------------------------------------------------

int IndeksZoom(int zoom)
{
    // Linear search. An unlisted value such as 110 gives the position of 100.
    for (int i = 0; i < int(WartosciZoom.size()); ++i)
        if (WartosciZoom[i] == zoom)
            return i;
    return IndeksZoom100;
}

int ZoomWiekszy(int zoom)
{
    const int i = IndeksZoom(zoom);
    // At 200 the value stays 200. An unlisted value steps from the 100 position: 110 gives 125
    // here and 90 in ZoomMniejszy.
    if (WartosciZoom[i] == zoom && i == int(WartosciZoom.size()) - 1)
        return zoom;
    return WartosciZoom[std::min(i + 1, int(WartosciZoom.size()) - 1)];
}

int ZoomMniejszy(int zoom)
{
    const int i = IndeksZoom(zoom);
    // At 50 the value stays 50.
    if (WartosciZoom[i] == zoom && i == 0)
        return zoom;
    return WartosciZoom[std::max(i - 1, 0)];
}

// --- Template choice -----------------------------------------------------------

QString WzorDlaWyboru(int zestaw, int indeksRodzaju, int indeksKlasy, bool wyroznienie)
{
    // A negative kind index means no kind is chosen, so there is no template.
    if (indeksRodzaju < 0)
        return {};
    return NazwaPlikuWzoru(zestaw, !CzySwiadectwo(indeksRodzaju), indeksKlasy, wyroznienie);
}

std::optional<TAnalizaPrzedmiotow> AnalizaWzoru(int zestaw, int indeksRodzaju, int indeksKlasy)
{
    // The form without distinction is tried first and the form with it second.
    for (bool wyroznienie : {false, true}) {
        const QString nazwa = WzorDlaWyboru(zestaw, indeksRodzaju, indeksKlasy, wyroznienie);
        if (nazwa.isEmpty())
            continue;
        try {
            const TPlikWzoru wzor = WczytajPlikWzoru(ProgramFolder(), nazwa);
            const TDokDokument model(wzor.Korzen());
            // AnalizujPrzedmioty writes into the shared AnalizaPrzedmiotow(). Its result is copied
            // out and the earlier contents are put back, so the program's own analysis stays as it
            // was.
            const TAnalizaPrzedmiotow poprzednia = AnalizaPrzedmiotow();
            AnalizujPrzedmioty(&model);
            const TAnalizaPrzedmiotow analiza = AnalizaPrzedmiotow();
            AnalizaPrzedmiotow() = poprzednia;
            return analiza;
        } catch (const BladWzoru &) {
            // The other form may still be readable.
        }
    }
    return std::nullopt;
}

QString TekstBrakuSwiadectwa(bool wyroznienie, int indeksKlasy, const QString &nazwaZestawu,
                             const TZakresKlas &klasyZestawu)
{
    // A class outside the set's classes gets no message at all.
    if (!klasyZestawu.Zawiera(indeksKlasy))
        return {};
    QString tekst = QStringLiteral("Wzory ministerialne nie przewidują wzoru świadectw ");
    tekst += wyroznienie ? QStringLiteral("z paskiem") : QStringLiteral("bez paska");
    tekst += QStringLiteral(" dla klasy ") + KlasaSlownie(indeksKlasy);
    tekst += QStringLiteral(" w zestawie \"") + nazwaZestawu + QStringLiteral("\".\r\n");
    if (wyroznienie)
        tekst += QStringLiteral("Wyłącz opcję świadectwa z wyróżnieniem. ");
    // The advice to move on is given only before the set's last class, for example class IV in a
    // set ending with VI.
    if (indeksKlasy < klasyZestawu.Ostatnia)
        tekst += QStringLiteral("Przejdź do edycji ostatniej klasy. ");
    return tekst;
}

std::optional<TAnalizaPrzedmiotow> AnalizaSwiadectwa(int zestaw, int indeksKlasy)
{
    return AnalizaWzoru(zestaw, IndeksSwiadectwa, indeksKlasy);
}

int IndeksRodzajuDlaZapisanego(const QString &rodzaj, int biezacy)
{
    // The current kind is kept when it stores the same word. The search then runs from the last
    // kind down, so the later of two kinds storing "koniec roku" wins.
    if (RodzajZapisany(biezacy) == rodzaj)
        return biezacy;
    for (int i = LiczbaRodzajowDokumentow - 1; i >= 0; --i)
        if (RodzajZapisany(i) == rodzaj)
            return i;
    return -1;
}

int StronaPoZmianieWzoru(int poprzednia, int liczbaStron)
{
    // Without sheets the result is -1. A previous sheet of -1, or one past the new count, goes to
    // the last sheet: previous 3 with 2 sheets gives 1.
    if (liczbaStron <= 0)
        return -1;
    if (poprzednia >= 0 && poprzednia < liczbaStron)
        return poprzednia;
    return liczbaStron - 1;
}

// --- Template set of a class file ------------------------------------------------

TZestawGrupy SprawdzZestawGrupy(DOMElement *grupa, const TListaZestawowWzorow &lista, int biezacy)
{
    TZestawGrupy wynik;
    if (!grupa)
        return wynik;
    const QString nazwa = TekstPodelementu(grupa, QStringLiteral("zestaw_wzorow"));
    wynik.Nazwa = nazwa;
    // This is the only write to the file. With a current position outside the list, nothing is
    // written, and the result stays BezZmian with Pozycja -1.
    if (nazwa.isEmpty()) {
        if (biezacy >= 0 && biezacy < lista.Liczba()) {
            UstawTekstPodelementu(grupa, QStringLiteral("zestaw_wzorow"), lista.Nazwa(biezacy));
            wynik.Wynik = TZestawGrupy::Uzupelniony;
            wynik.Pozycja = biezacy;
        }
        return wynik;
    }
    const int pozycja = lista.Indeks(nazwa);
    wynik.Pozycja = pozycja;
    // A listed set at the current position leaves BezZmian with Pozycja set.
    if (pozycja < 0)
        wynik.Wynik = TZestawGrupy::Nieznany;
    else if (pozycja != biezacy)
        wynik.Wynik = TZestawGrupy::Zmieniony;
    return wynik;
}

QString TekstNieznanegoZestawu(const QString &nazwa)
{
    return QStringLiteral("Plik został ostatnio zapisany z użyciem nieznanego zestawu wzorów:\r\n") + nazwa +
           QStringLiteral("\r\nCzęść danych na świadectwie może być wyświetlana niepoprawnie.");
}

std::optional<int> ZestawDlaGrupy(const DOMElement *grupa, QString &blad)
{
    // The definitions are loaded only while the list is empty. A failure fills `blad` from the
    // exception and gives none.
    if (ListaZestawowWzorow().Liczba() == 0) {
        try {
            WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
        } catch (const std::exception &e) {
            blad = QStringLiteral("Nie udało się wczytać definicji wzorów: ") + ErrorText(e);
            return std::nullopt;
        }
    }
    return ZestawGrupy(grupa);
}

int ZestawGrupy(const DOMElement *grupa)
{
    const int pozycja = ListaZestawowWzorow().Indeks(TekstPodelementu(grupa, QStringLiteral("zestaw_wzorow")));
    // A missing or unlisted name falls back to the current set, ZestawWzorow.
    return pozycja >= 0 ? pozycja : ZestawWzorow;
}

TZakresKlas KlasyGrupy(const xercesc::DOMNode *wezel)
{
    const xercesc::DOMDocument *dokument = wezel ? wezel->getOwnerDocument() : nullptr;
    // A null node, or one without an owner document, gets the classes of the six-year school.
    return dokument ? KlasyZestawu(ZestawGrupy(dokument->getDocumentElement())) : KlasySzkolySzescioletniej;
}

QString TekstKlasPozaZestawem(const DOMElement *grupa, int zestaw)
{
    const TZakresKlas klasy = KlasyZestawu(zestaw);
    QStringList poza;
    for (const DOMElement *klasa : Klasy(grupa)) {
        const TKlasaSzkoly *k = KlasaSzkoly(IndeksKlasy(TekstAtrybutu(klasa, QStringLiteral("nazwa"))));
        // Each Roman numeral is listed once, in file order. An index for which KlasaSzkoly gives
        // null is skipped.
        if (k && !klasy.Zawiera(IndeksKlasy(k->Nazwa)) && !poza.contains(k->Rzymska))
            poza.append(k->Rzymska);
    }
    if (poza.isEmpty())
        return {};
    return QStringLiteral("Plik grupy zawiera dane %1 %2, a zestaw wzorów \"%3\" obejmuje klasy %4.\r\n"
                          "Dane te pozostaną w pliku bez zmian, ale nie można ich wyświetlić ani "
                          "wydrukować. Aby z nich korzystać, wybierz w konfiguracji zestaw wzorów z tymi "
                          "klasami.")
        .arg(poza.size() == 1 ? QStringLiteral("klasy") : QStringLiteral("klas"),
             poza.join(QStringLiteral(", ")), ListaZestawowWzorow().Nazwa(zestaw), OpisZakresuKlas(klasy));
}
