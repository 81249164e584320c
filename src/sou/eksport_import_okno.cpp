#include "sou/eksport_import_okno.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/wybierz_uczniow.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/grupa.h"
#include "group/wybor_dokumentu.h"
#include "sou/eksport_import.h"
#include "sou/param_eksport_sou.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

using xercesc::DOMElement;

namespace
{

const QString TytulInformacji = QStringLiteral("Informacja");

void Informacja(const QString &tekst)
{
    ShowMessageBox(tekst, TytulInformacji, MB_OK | MB_ICONINFORMATION);
}

TZapytanieOPlik ZapytanieOPlikSOU(TOknoGlowne &okno, bool zapis, const QString &tytul)
{
    TZapytanieOPlik z;
    z.Zapis = zapis;
    z.Tytul = tytul;
    z.Katalog = okno.KatalogDialogow();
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
    const QString sciezka = WybierzPlik(
        okno.Okno(),
        ZapytanieOPlikSOU(okno, true, QStringLiteral("Eksportuj dane uczniów z grupy do pliku SOU")));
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
        okno.Okno(), ZapytanieOPlikSOU(okno, false, QStringLiteral("Wybierz plik SOU do zaimportowania")));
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
        wynik = ImportujUczniowSOU(grupa, dokument, wybrani, wpis);
    }
    dokument.Zamknij();
    // Students appended before a failure stay: the class file has changed
    // either way and must not be closed without the question about saving.
    if (wynik.Liczba > 0) {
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
    Informacja(PodsumowanieImportuSOU(wynik));
}
