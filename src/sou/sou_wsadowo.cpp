#include "sou/sou_wsadowo.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/duplikaty_uczniow.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "sou/eksport_import.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <numeric>

using xercesc::DOMElement;

namespace
{

const QString oEksport = QStringLiteral("sou-eksport");
const QString oImport = QStringLiteral("sou-import");
const QString oDataRady = QStringLiteral("data-rady");
const QString oAktualizuj = QStringLiteral("sou-aktualizuj");

// The subjects of the class's certificate in the set the class file is read
// with (as the main window takes it).
std::optional<TAnalizaPrzedmiotow> AnalizaDlaGrupy(int zestaw, int indeksKlasy, QString &blad)
{
    std::optional<TAnalizaPrzedmiotow> analiza = AnalizaSwiadectwa(zestaw, indeksKlasy);
    if (!analiza)
        blad = QStringLiteral(
                   "Nie można wczytać wzoru świadectwa dla klasy %1 w zestawie \"%2\", więc nie wiadomo, "
                   "które oceny eksportować.")
                   .arg(NazwaKlasy(indeksKlasy), ListaZestawowWzorow().Nazwa(zestaw));
    return analiza;
}

} // namespace

void DodajOpcjeEksportuSOU(QCommandLineParser &parser)
{
    parser.addOption(
        {oEksport,
         QStringLiteral("Bez otwierania okna zapisuje uczniów pliku grupy do pliku SOU (Standard Opisu "
                        "Ucznia) i kończy pracę."),
         QStringLiteral("plik.sou")});
    parser.addOption(
        {oDataRady,
         QStringLiteral("Przy --sou-eksport z --klasa: data uchwały rady pedagogicznej (RRRR-MM-DD); "
                        "domyślnie data z dokumentu końcowego klasy, a bez niej dzisiejsza."),
         QStringLiteral("data")});
    DodajOpcjeKlasy(parser);
    DodajOpcjeUcznia(parser);
}

void DodajOpcjeImportuSOU(QCommandLineParser &parser)
{
    parser.addOption(
        {oImport,
         QStringLiteral("Bez otwierania okna dopisuje do pliku grupy wszystkich uczniów z pliku SOU, "
                        "zapisuje plik grupy (z kopią zapasową) i kończy pracę. Uczniów, którzy już są w "
                        "klasie (ten sam PESEL albo nazwisko, imiona i data urodzenia), pomija i wymienia."),
         QStringLiteral("plik.sou")});
    parser.addOption({oAktualizuj, QStringLiteral("Przy --sou-import: uczniów, którzy już są w klasie, nie "
                                                  "pomija, lecz uzupełnia ich dane danymi z pliku SOU.")});
}

int EksportSOU(const QCommandLineParser &parser)
{
    const QString polecenie = QStringLiteral("Eksport SOU");
    UstawPolskieUstawieniaRegionalne();
    const QString wyjscie = parser.value(oEksport);
    if (wyjscie.isEmpty())
        return ZakonczNiepowodzeniem(WynikZleOpcje, polecenie,
                                     QStringLiteral("Należy podać nazwę pliku SOU: --sou-eksport plik.sou"));
    TParametryEksportuSOU p;
    p.Czas = QDateTime::currentDateTime();
    p.KategoriaUczniow = KategoriaUczniow;
    p.Uprawnienia = Uprawnienia;
    std::optional<QDate> dataRady;
    if (parser.isSet(oDataRady)) {
        const QString tekst = parser.value(oDataRady).trimmed();
        dataRady = tekst.size() == 10 ? IsoTextToDate(tekst) : std::nullopt;
        if (!dataRady)
            return ZakonczNiepowodzeniem(
                WynikZleOpcje, polecenie,
                QStringLiteral("Nieprawidłowa data uchwały rady \"%1\" (wymagana postać RRRR-MM-DD).")
                    .arg(parser.value(oDataRady)));
        if (!parser.isSet(OpcjaKlasa))
            return ZakonczNiepowodzeniem(
                WynikZleOpcje, polecenie,
                QStringLiteral("Opcja --data-rady dotyczy tylko eksportu ocen (z opcją --klasa)."));
    }

    TPlikPolecenia plik;
    QString blad;
    int kod = WynikBlad;
    if (!WczytajPlikPolecenia(parser, true, plik, kod, blad))
        return ZakonczNiepowodzeniem(kod, polecenie, blad);
    WypiszUwagi(plik);
    DOMElement *korzen = plik.Korzen();
    p.IndeksKlasy = plik.Klasa;
    QList<DOMElement *> wybrani;
    if (!UczniowieZWierszaPolecen(korzen, Uczniowie(korzen), parser.values(OpcjaUczen), wybrani, blad))
        return ZakonczNiepowodzeniem(WynikZleOpcje, polecenie, blad);
    QList<int> indeksy;
    for (int i = 0; DOMElement * u : Uczniowie(korzen)) {
        if (wybrani.contains(u))
            indeksy.append(i);
        ++i;
    }

    QStringList uwagi;
    if (p.IndeksKlasy >= 0) {
        p.Analiza = AnalizaDlaGrupy(plik.Zestaw, p.IndeksKlasy, blad);
        if (!p.Analiza)
            return ZakonczNiepowodzeniem(WynikBlad, polecenie, blad);
        if (!dataRady) {
            dataRady = ProponowanaDataRady(korzen, p.IndeksKlasy);
            if (!dataRady) {
                dataRady = p.Czas.date();
                uwagi.append(
                    QStringLiteral("Dokument końcowy klasy nie podaje daty uchwały rady pedagogicznej; "
                                   "przyjęto dzisiejszą."));
            }
        }
        p.DataRady = DateToIsoText(*dataRady);
        p.Szkola = SzkolaDoEksportuSOU(korzen, p.IndeksKlasy);
        if (p.Szkola.Pusta())
            WypiszKomunikat(stderr,
                            QStringLiteral("Uwaga: nie podano danych szkoły (ani w ustawieniach, ani na "
                                           "świadectwach klasy); plik SOU nie będzie zawierał nazwy, "
                                           "numeru ani patrona szkoły."));
    }

    int liczba = 0;
    TBladPliku b;
    if (!EksportujDoPlikuSOU(wyjscie, korzen, indeksy, p, liczba, b))
        return ZakonczNiepowodzeniem(
            WynikBlad, polecenie,
            QStringLiteral("Nie zapisano pliku \"%1\": %2").arg(wyjscie, b.tekst));
    uwagi.append(KomunikatEksportuSOU(liczba, p.IndeksKlasy >= 0));
    if (p.IndeksKlasy >= 0)
        uwagi.append(
            QStringLiteral("Klasa: %1, data uchwały rady: %2.").arg(NazwaKlasy(p.IndeksKlasy), p.DataRady));
    uwagi.append(QStringLiteral("Zapisano plik %1.").arg(QFileInfo(wyjscie).absoluteFilePath()));
    WypiszKomunikat(stdout, uwagi.join(u'\n'));
    return WynikGotowe;
}

int ImportSOU(const QCommandLineParser &parser)
{
    const QString polecenie = QStringLiteral("Import SOU");
    UstawPolskieUstawieniaRegionalne();
    const QString wejscie = parser.value(oImport);
    if (wejscie.isEmpty())
        return ZakonczNiepowodzeniem(WynikZleOpcje, polecenie,
                                     QStringLiteral("Należy podać plik SOU: --sou-import plik.sou"));
    TPlikPolecenia plik;
    QString blad;
    int kod = WynikBlad;
    if (!WczytajPlikPolecenia(parser, false, plik, kod, blad))
        return ZakonczNiepowodzeniem(kod, polecenie, blad);
    WypiszUwagi(plik);
    TGrupa &grupa = plik.Grupa;
    const QString &sciezka = plik.Sciezka;

    TDokumentSOU sou;
    TBladPliku b;
    if (!WczytajPlikSOU(wejscie, sou, &b))
        return ZakonczNiepowodzeniem(
            WynikBlad, polecenie, QStringLiteral("%1: %2 (%3)").arg(wejscie, KomunikatPlikNieSOU, b.tekst));
    const int wPliku = sou.Dane().Uczniowie().Liczba();
    if (wPliku == 0) {
        WypiszKomunikat(stdout, KomunikatBrakUczniowSOU);
        return WynikGotowe;
    }
    QList<int> wszyscy(wPliku);
    std::iota(wszyscy.begin(), wszyscy.end(), 0);
    DOMElement *korzen = grupa.Korzen();
    const TWynikImportuSOU wynik = CzytajUczniowSOU(korzen, sou, wszyscy, WpisImportuSOU(sou));
    if (!wynik.Udany)
        return ZakonczNiepowodzeniem(WynikBlad, polecenie,
                                     QStringLiteral("%1: %2 (%3) Plik grupy nie został zmieniony.")
                                         .arg(wejscie, KomunikatPlikUszkodzony, wynik.Blad.tekst));
    // Nobody is duplicated: a student already in the class is skipped (or
    // updated when asked), and named either way.
    const bool aktualizuj = parser.isSet(oAktualizuj);
    QList<TUczenDoDolaczenia> uczniowie = PorownajZKlasa(wynik.Uczniowie, korzen);
    QStringList uwagi;
    for (TUczenDoDolaczenia &u : uczniowie) {
        if (!u.WKlasie)
            continue;
        u.Decyzja = aktualizuj ? TDecyzjaDuplikatu::Zaktualizuj : TDecyzjaDuplikatu::Pomin;
        uwagi.append(
            QStringLiteral("Uczeń %1 z pliku SOU jest już w klasie jako %2 (%3): %4.")
                .arg(TekstUcznia(u.Nowy), TekstUcznia(u.WKlasie), OpisZgodnosci(u.Zgodnosc),
                     aktualizuj ? QStringLiteral("zaktualizowano jego dane") : QStringLiteral("pominięto")));
    }
    TZmianaElementow zmiana(korzen);
    const TWynikDolaczenia dolaczeni = DolaczUczniow(korzen, uczniowie, zmiana);
    uwagi.append(KomunikatDolaczenia(dolaczeni));
    if (!wynik.Uwagi.isEmpty())
        uwagi << NaglowekUwagImportuSOU << wynik.Uwagi;
    if (!zmiana.Zakoncz()) {
        uwagi.append(QStringLiteral("Plik grupy nie został zmieniony."));
        WypiszKomunikat(stdout, uwagi.join(u'\n'));
        return WynikGotowe;
    }
    if (!ZapiszZKopiaZapasowa(grupa, sciezka, b, TZapisGrupy::PlikGrupy))
        return ZakonczNiepowodzeniem(
            WynikBlad, polecenie,
            QStringLiteral("Nie udało się zapisać pliku grupy \"%1\": %2").arg(sciezka, b.tekst));
    uwagi.append(QStringLiteral("Zapisano plik grupy %1.").arg(QFileInfo(sciezka).absoluteFilePath()));
    WypiszKomunikat(stdout, uwagi.join(u'\n'));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieEksportuSOU()
{
    return {oEksport, &DodajOpcjeEksportuSOU, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return EksportSOU(parser);
            }};
}

TPolecenieWsadowe PolecenieImportuSOU()
{
    return {oImport, &DodajOpcjeImportuSOU, [](const QCommandLineParser &parser) {
                UstawObslugeOkienek(nullptr);
                return ImportSOU(parser);
            }};
}
