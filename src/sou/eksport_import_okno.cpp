#include "sou/eksport_import_okno.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/obecni_uczniowie.h"
#include "dialogs/wybierz_uczniow.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/duplikaty_uczniow.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "sou/eksport_import.h"
#include "sou/param_eksport_sou.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <memory>

using xercesc::DOMElement;

namespace
{

const QString TytulInformacji = QStringLiteral("Informacja");

void Informacja(const QString &tekst)
{
    ShowMessageBox(tekst, TytulInformacji, MB_OK | MB_ICONINFORMATION);
}

TZapytanieOPlik ZapytanieOPlikSOU(bool zapis, const QString &tytul)
{
    TZapytanieOPlik z;
    z.Zapis = zapis;
    z.Tytul = tytul;
    z.Filtr = FiltrPlikowSOU();
    z.Rozszerzenie = RozszerzenieSOU;
    return z;
}

} // namespace

void EksportujSOU(TOknoGlowne &okno)
{
    const DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    okno.ZakonczEdycje();
    QList<int> wybrani;
    if (!WybierzUczniowGrupy(okno.Okno(), grupa, wybrani))
        return;
    TZapytanieOPlik z =
        ZapytanieOPlikSOU(true, QStringLiteral("Eksportuj dane uczniów z grupy do pliku SOU"));
    z.Nazwa = NazwaPlikuEksportuSOU(grupa, okno.IndeksKlasy());
    const QString sciezka = WybierzPlik(okno.Okno(), z);
    if (sciezka.isEmpty())
        return;

    TParametryEksportuSOU p;
    p.IndeksKlasy = okno.IndeksKlasy();
    if (p.IndeksKlasy >= 0) {
        const std::optional<QDate> data =
            ParametryEksportuSOU(okno.Okno(), p.IndeksKlasy, ProponowanaDataRady(grupa, p.IndeksKlasy));
        if (!data)
            return;
        p.DataRady = DateToIsoText(*data);
        p.KategoriaUczniow = KategoriaUczniow;
        p.Uprawnienia = Uprawnienia;
        p.Analiza = AnalizaSwiadectwa(ZestawWzorow, p.IndeksKlasy);
        // The office needs to know which school the grades come from.
        p.Szkola = SzkolaDoEksportuSOU(grupa, p.IndeksKlasy);
        if (p.Szkola.Pusta() && ShowMessageBox(PytanieBrakSzkolySOU, QStringLiteral("Eksport SOU"),
                                               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
    }
    p.Czas = QDateTime::currentDateTime();

    int liczba = 0;
    TBladPliku blad;
    bool zapisany = false;
    {
        TKlepsydra klepsydra;
        zapisany = EksportujDoPlikuSOU(sciezka, grupa, wybrani, p, liczba, blad);
    }
    if (!zapisany) {
        ReportError(blad.klasa, blad.tekst, QStringLiteral("Błąd zapisu pliku"), KomunikatBleduEksportuSOU(blad),
                    false);
        return;
    }
    Informacja(KomunikatEksportuSOU(liczba, p.IndeksKlasy >= 0));
}

void ImportujSOU(TOknoGlowne &okno)
{
    DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    okno.ZakonczEdycje();
    const QString sciezka = WybierzPlik(
        okno.Okno(), ZapytanieOPlikSOU(false, QStringLiteral("Wybierz plik SOU do zaimportowania")));
    if (sciezka.isEmpty())
        return;

    TDokumentSOU dokument;
    TBladPliku blad;
    bool wczytany = false;
    {
        TKlepsydra klepsydra;
        wczytany = WczytajPlikSOU(sciezka, dokument, &blad);
    }
    if (!wczytany) {
        ReportError(blad.klasa, blad.tekst, NaglowekBleduOtwarcia, KomunikatPlikNieSOU, false);
        return;
    }
    if (dokument.Dane().Uczniowie().Liczba() == 0) {
        Informacja(KomunikatBrakUczniowSOU);
        return;
    }
    const TWpisImportuSOU wpis = WpisImportuSOU(dokument);
    QList<int> wybrani;
    if (!WybierzUczniow(okno.Okno(), TekstyUczniowSOU(dokument), wybrani))
        return;

    TWynikImportuSOU wynik;
    {
        TKlepsydra klepsydra;
        wynik = CzytajUczniowSOU(grupa, dokument, wybrani, wpis);
    }
    dokument.Zamknij();
    // Students read before a failure come in as the others do.
    QList<TUczenDoDolaczenia> uczniowie = PorownajZKlasa(wynik.Uczniowie, grupa);
    if (!UstalObecnychUczniow(okno.Okno(), uczniowie))
        return;
    auto zmiana = std::make_shared<TZmianaElementow>(grupa);
    const TWynikDolaczenia dolaczeni = DolaczUczniow(grupa, uczniowie, *zmiana);
    if (okno.Dostawca()->Historia().ZapiszKrok(zmiana, QStringLiteral("import uczniów z pliku SOU"))) {
        okno.DokumentModified();
        okno.OdswiezUczniow(okno.SelectedStudent());
    }
    for (const QString &uwaga : std::as_const(wynik.Uwagi))
        LogMessage(LogOstrzezenie, QStringLiteral("Import SOU: ") + uwaga);
    if (!wynik.Udany) {
        ReportError(wynik.Blad.klasa, wynik.Blad.tekst, NaglowekBleduOtwarcia, KomunikatBleduImportuSOU(wynik),
                    false);
        return;
    }
    QString tekst = KomunikatDolaczenia(dolaczeni);
    if (const QString nieznane = UwagiImportuSOU(wynik.Uwagi); !nieznane.isEmpty())
        tekst += QStringLiteral("\r\n\r\n") + nieznane;
    Informacja(tekst);
}
