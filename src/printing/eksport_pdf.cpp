#include "printing/eksport_pdf.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/narzedzia_grupy.h"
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
const QString oPdf = QStringLiteral("pdf");
const QString oDokument = QStringLiteral("dokument");
const QString oKlasa = QStringLiteral("klasa");
const QString oWyroznienie = QStringLiteral("wyroznienie");
const QString oBezWyroznienia = QStringLiteral("bez-wyroznienia");
const QString oUczen = QStringLiteral("uczen");
const QString oPierwszeStrony = QStringLiteral("pierwsze-strony");
const QString oPusty = QStringLiteral("pusty");

// Exit statuses.
constexpr int KodBledu = 1;
constexpr int KodBlednychOpcji = 2;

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
    const bool uczennica = TekstAtrybutu(uczen, QStringLiteral("plec")) == u"K";
    return QStringLiteral("Pominięto %1 %2: %3")
        .arg(uczennica ? QStringLiteral("uczennicę") : QStringLiteral("ucznia"), TekstUcznia(uczen), powod);
}

// The certificate is on the other form.
QString PowodInnegoWzoru(bool wyroznienie)
{
    return QStringLiteral("ma świadectwo %1 wyróżnienia, a zapisywany jest wzór %2 wyróżnieniem.")
        .arg(wyroznienie ? QStringLiteral("bez") : QStringLiteral("z"),
             wyroznienie ? QStringLiteral("z") : QStringLiteral("bez"));
}

// One template with its renderer and providers, bound to the class file.
struct TDokumentEksportu {
    TPlikWzoru Wzor;
    TWartoscPolaDoku Dostawca;
    TZmiennePozycje Pozycje;
    TRysownik Rysownik;

    ~TDokumentEksportu()
    {
        Rysownik.UstawDostawce(nullptr);
        Rysownik.UstawPozycje(nullptr);
    }
};

} // namespace

void DodajOpcjeEksportuPdf(QCommandLineParser &parser)
{
    parser.addOption(
        {oPdf,
         QStringLiteral("Bez otwierania okna zapisuje do pliku PDF dokumenty, które wydrukowałyby "
                        "polecenia drukowania, i kończy pracę."),
         QStringLiteral("plik.pdf")});
    parser.addOption(
        {oDokument,
         QStringLiteral("Rodzaj dokumentu przy --pdf: swiadectwo (domyślnie), wywiadowka, polrocze, "
                        "koniec-roku."),
         QStringLiteral("rodzaj")});
    parser.addOption({oKlasa,
                      QStringLiteral("Klasa przy --pdf: 4, 5 lub 6 (domyślnie klasa zaznaczona w pliku)."),
                      QStringLiteral("klasa")});
    parser.addOption({oWyroznienie, QStringLiteral("Przy --pdf: tylko wzór świadectwa z wyróżnieniem.")});
    parser.addOption({oBezWyroznienia, QStringLiteral("Przy --pdf: tylko wzór świadectwa bez wyróżnienia.")});
    parser.addOption(
        {oUczen,
         QStringLiteral("Przy --pdf: tylko ten uczeń (\"Nazwisko Imię\" lub numer w pliku); można "
                        "powtarzać. Domyślnie wszyscy uczniowie."),
         QStringLiteral("uczeń")});
    parser.addOption({oPierwszeStrony, QStringLiteral("Przy --pdf: tylko pierwsze strony świadectw.")});
    parser.addOption({oPusty, QStringLiteral("Przy --pdf: niewypełniony formularz dokumentu.")});
}

bool CzytajOpcjeEksportuPdf(const QCommandLineParser &parser, TOpcjeEksportuPdf &o, QString &blad)
{
    o = TOpcjeEksportuPdf();
    o.Wyjscie = parser.value(oPdf);
    if (o.Wyjscie.isEmpty()) {
        blad = QStringLiteral("Należy podać nazwę pliku PDF: --pdf plik.pdf");
        return false;
    }
    const QStringList pliki = parser.positionalArguments();
    if (pliki.size() != 1) {
        blad = QStringLiteral("Należy podać dokładnie jeden plik grupy (.gpa).");
        return false;
    }
    o.PlikGrupy = pliki.first();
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
    if (parser.isSet(oKlasa)) {
        o.IndeksKlasy = IndeksKlasyZOpcji(parser.value(oKlasa));
        if (o.IndeksKlasy < 0) {
            blad = QStringLiteral("Nieznana klasa \"%1\" (dozwolone: 4, 5, 6).").arg(parser.value(oKlasa));
            return false;
        }
    }
    if (parser.isSet(oWyroznienie) && parser.isSet(oBezWyroznienia)) {
        blad = QStringLiteral("Opcje --wyroznienie i --bez-wyroznienia wykluczają się.");
        return false;
    }
    if (parser.isSet(oWyroznienie))
        o.Wyroznienie = 1;
    else if (parser.isSet(oBezWyroznienia))
        o.Wyroznienie = 0;
    o.Uczniowie = parser.values(oUczen);
    o.PierwszeStrony = parser.isSet(oPierwszeStrony);
    o.Pusty = parser.isSet(oPusty);
    if (o.PierwszeStrony && !CzySwiadectwo(o.IndeksRodzaju)) {
        blad = QStringLiteral("Opcja --pierwsze-strony dotyczy tylko świadectw.");
        return false;
    }
    return true;
}

int EksportPdf(const TOpcjeEksportuPdf &o, QString *komunikat, QString *ostrzezenia)
{
    QStringList uwagi;
    auto porazka = [&](const QString &tekst) {
        LogMessage(3, QStringLiteral("Eksport PDF: ") + tekst);
        uwagi.append(tekst);
        if (komunikat)
            *komunikat = uwagi.join(QStringLiteral("\n"));
        return KodBledu;
    };

    xml::Inicjuj();
    const QString katalog = ProgramFolder();
    if (ListaZestawowWzorow().Liczba() == 0) {
        try {
            WczytajZestawyWzorow(SciezkaDefinicjiWzorow(katalog));
        } catch (const std::exception &e) {
            return porazka(QStringLiteral("Nie udało się wczytać definicji wzorów: ") + ErrorText(e));
        }
    }
    if (WyrazyNieNaKoncu.isEmpty())
        LoadWordListFile(katalog);

    if (!QFileInfo(o.PlikGrupy).isFile())
        return porazka(QStringLiteral("Nie ma pliku grupy \"%1\".").arg(o.PlikGrupy));
    TGrupa grupa;
    TBladPliku bladPliku;
    if (!grupa.WczytajGrupe(o.PlikGrupy, &bladPliku))
        return porazka(
            QStringLiteral("Nie można otworzyć pliku grupy \"%1\": %2").arg(o.PlikGrupy, bladPliku.tekst));
    DOMElement *korzen = grupa.Korzen();
    QStringList niekompletne;
    if (const QString u = OpisUwagGrupy(grupa.Uwagi()); !u.isEmpty())
        niekompletne << QString(u).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // The set the file was written with, as the main window takes it.
    int zestaw = ZestawWzorow;
    const TZestawGrupy zg = SprawdzZestawGrupy(korzen, ListaZestawowWzorow(), zestaw);
    if (zg.Wynik == TZestawGrupy::Zmieniony)
        zestaw = zg.Pozycja;
    else if (zg.Wynik == TZestawGrupy::Nieznany)
        uwagi.append(TekstNieznanegoZestawu(zg.Nazwa).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));

    const int indeksRodzaju = o.IndeksRodzaju;
    const bool swiadectwo = CzySwiadectwo(indeksRodzaju);
    const QString rodzaj = RodzajZapisany(indeksRodzaju);

    int klasa = o.IndeksKlasy;
    const TStanKlas stan = StanPrzyciskowKlas(korzen, zestaw, swiadectwo, o.Wyroznienie == 1);
    if (klasa < 0)
        klasa = stan.Biezaca;
    if (klasa < 0)
        return porazka(
            QStringLiteral("W pliku grupy nie ma klasy, dla której zestaw wzorów ma ten dokument."));
    if (!stan.Dostepna[klasa])
        return porazka(
            QStringLiteral("Dla klasy %1 nie można wydrukować tego dokumentu (brak klasy w pliku grupy "
                           "lub brak wzoru w zestawie).")
                .arg(NazwaKlasy(klasa)));

    QList<DOMElement *> uczniowie;
    QString blad;
    if (!UczniowieZWierszaPolecen(korzen, UczniowieWKolejnosci(korzen, klasa, rodzaj), o.Uczniowie, uczniowie,
                                  blad))
        return porazka(blad);
    if (uczniowie.isEmpty() && !o.Pusty)
        return porazka(QStringLiteral("W pliku grupy nie ma uczniów."));

    // Certificates: each student on the form of the distinction stored for
    // the student, unless one form was asked for.
    struct TPrzebieg {
        bool wyroznienie;
        QList<DOMElement *> uczniowie;
    };
    QList<TPrzebieg> przebiegi;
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

    // Destroyed unconfirmed (any return below), it leaves the old file as it was.
    zapis::TZapis plik(o.Wyjscie);
    if (!plik.Otworz())
        return porazka(zapis::KomunikatBledu(o.Wyjscie, plik.Wynik()));
    QPdfWriter pdf(plik.Urzadzenie());
    pdf.setCreator(QStringLiteral("Tessora 4-6"));
    pdf.setTitle(swiadectwo ? TytulWydrukuSwiadectwa : TytulWydrukuWywiadowki);
    pdf.setResolution(600);
    TOpcjeDruku opcje = TOpcjeDruku::ZUstawien();
    opcje.UstawiajPapier = true;
    TWydruk wydruk(pdf, nullptr, true);

    int dokumenty = 0;
    QStringList bledy;
    QStringList niemieszczace;
    QStringList bezObrazow;
    for (const TPrzebieg &p : std::as_const(przebiegi)) {
        const QString nazwaWzoru = WzorDlaWyboru(zestaw, indeksRodzaju, klasa, p.wyroznienie);
        if (nazwaWzoru.isEmpty()) {
            uwagi.append(TekstBrakuSwiadectwa(p.wyroznienie, klasa, ListaZestawowWzorow().Nazwa(zestaw))
                             .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                             .trimmed());
            for (const DOMElement *u : p.uczniowie)
                uwagi.append(
                    TekstPominietego(u, QStringLiteral("zestaw wzorów nie ma wzoru tego świadectwa.")));
            continue;
        }
        TDokumentEksportu dok;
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
        for (const TBrakObrazu &b : dok.Rysownik.BrakujaceObrazy())
            if (b.Drukowany)
                bezObrazow.append(QStringLiteral("wzór %1, obraz %2: %3").arg(nazwaWzoru, b.Plik, b.Powod));
        const TDokDokument *model = dok.Rysownik.Model();
        if (!model || model->LiczbaStron() == 0) {
            uwagi.append(QStringLiteral("Wzór %1 nie ma stron.").arg(nazwaWzoru));
            continue;
        }
        AnalizujPrzedmioty(model);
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
            wynik = DrukPustegoFormularza(wydruk, k, opcje);
        } else {
            const TSprawdzenieSerii spr = SprawdzSerie(k, p.uczniowie, false);
            for (const DOMElement *u : spr.Pominieci)
                uwagi.append(TekstPominietego(u, PowodInnegoWzoru(p.wyroznienie)));
            const QList<int> arkusze = !swiadectwo        ? QList<int>{0}
                                       : o.PierwszeStrony ? QList<int>{ArkuszPierwszejStrony(*model)}
                                                          : WszystkieArkusze(*model);
            niemieszczace += OpisPrzepelnien(
                SprawdzPrzepelnienia(k, spr.DoDruku, arkusze, !swiadectwo || opcje.NaGiloszu));
            if (!swiadectwo)
                wynik = DrukujWywiadowki(wydruk, k, spr.DoDruku, opcje);
            else if (o.PierwszeStrony)
                wynik = DrukujSeryjniePierwszeStrony(wydruk, k, spr.DoDruku, opcje);
            else
                wynik = DrukujSeryjnieDuplex(wydruk, k, spr.DoDruku, opcje);
        }
        if (!wynik.Rozpoczety) {
            plik.Porzuc(QStringLiteral("nie udało się utworzyć dokumentu PDF"));
            return porazka(zapis::KomunikatBledu(o.Wyjscie, plik.Wynik()));
        }
        dokumenty += wynik.Wydrukowane;
        bledy += wynik.Bledy;
    }

    const int strony = wydruk.LiczbaStron();
    if (!wydruk.Zakoncz()) {
        plik.Porzuc(QStringLiteral("nie udało się zakończyć dokumentu PDF"));
        return porazka(zapis::KomunikatBledu(o.Wyjscie, plik.Wynik()));
    }
    if (strony == 0)
        return porazka(QStringLiteral("Nie ma nic do zapisania: żaden dokument nie pasuje do wyboru."));
    if (!plik.Zatwierdz())
        return porazka(zapis::KomunikatBledu(o.Wyjscie, plik.Wynik()));
    for (const QString &b : std::as_const(bledy))
        uwagi.append(QStringLiteral("Błąd drukowania: ") + b);
    uwagi.append(QStringLiteral("Zapisano plik %1: %2 str., dokumentów: %3.")
                     .arg(QFileInfo(o.Wyjscie).absoluteFilePath())
                     .arg(strony)
                     .arg(dokumenty));
    if (komunikat)
        *komunikat = uwagi.join(QStringLiteral("\n"));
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
    return bledy.isEmpty() ? 0 : KodBledu;
}

int EksportPdf(const QStringList &argumenty)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    DodajOpcjeEksportuPdf(parser);
    parser.addPositionalArgument(QStringLiteral("plik"), QStringLiteral("Plik grupy (.gpa)."));
    if (!parser.parse(argumenty)) {
        WypiszKomunikat(stderr, parser.errorText());
        return KodBlednychOpcji;
    }
    return EksportPdf(parser);
}

int EksportPdf(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    TOpcjeEksportuPdf opcje;
    QString blad;
    if (!CzytajOpcjeEksportuPdf(parser, opcje, blad)) {
        WypiszKomunikat(stderr, blad);
        return KodBlednychOpcji;
    }
    QString komunikat, ostrzezenia;
    const int kod = EksportPdf(opcje, &komunikat, &ostrzezenia);
    WypiszKomunikat(kod == 0 ? stdout : stderr, komunikat);
    WypiszKomunikat(stderr, ostrzezenia);
    return kod;
}

TPolecenieWsadowe PolecenieEksportuPdf()
{
    return {QStringLiteral("pdf"), &DodajOpcjeEksportuPdf,
            [](const QCommandLineParser &parser) { return EksportPdf(parser); }};
}
