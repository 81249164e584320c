#include "shell/polecenia_ustawien.h"

#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/zmiana_elementow.h"
#include "shell/format_tekstu.h"
#include "shell/konfiguracja.h"
#include "templates/dokument.h"
#include "view/druk_widok.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <memory>

namespace
{

// What the configuration put into the class file (the school's data, the
// annotations, the title and footer into every document of a class) is no
// step of "Cofnij": the history is cleared, and the teacher told so.
void ZapomnijHistorie(TOknoGlowne &okno)
{
    if (!okno.Dostawca()->Historia().MoznaCofnac() && !okno.Dostawca()->Historia().MoznaPonowic())
        return;
    okno.Dostawca()->Historia().Wyczysc();
    okno.UstawKomunikatStatusu(QStringLiteral("Ustawienia wpisane do dokumentów klasy nie dają się cofnąć; "
                                              "wcześniejszych zmian nie można już cofnąć."));
}

} // namespace

void OtworzKonfiguracje(TOknoGlowne &okno, TOdswiezanieKonfiguracji &odswiezanie, QString strona)
{
    okno.ZakonczEdycje();
    if (::OknoKonfiguracji(okno.Okno(), okno.GroupRoot(), okno.IndeksKlasy(), strona, odswiezanie))
        ZapomnijHistorie(okno);
}

void PierwszaKonfiguracjaProgramu(TOknoGlowne &okno)
{
    // A first start begins with the school's data, which every certificate needs.
    bool grupaZmieniona = false;
    PokazKonfiguracje(okno.Okno(), okno.GroupRoot(), QStringLiteral("DaneGim"), grupaZmieniona,
                      okno.IndeksKlasy());
    if (grupaZmieniona && okno.GroupRoot()) {
        okno.DokumentModified();
        ZapomnijHistorie(okno);
    }
}

namespace
{

void FormatTekstuSw(TOknoGlowne &okno)
{
    okno.ZakonczEdycje();
    TVeDokument *widok = okno.VeDokument();
    const TDokDokument *model = widok->Model();
    auto zmiana = std::make_shared<TZmianaElementow>(okno.GroupRoot());
    zmiana->Zmieniany(okno.WybranyUczen());
    zmiana->ZmienianaGrupa();
    if (::FormatTekstuSw(okno.Okno(), okno.GroupRoot(), model ? &model->Formaty : nullptr,
                         okno.WybranyUczen())) {
        okno.Dostawca()->Historia().ZapiszKrok(zmiana, QStringLiteral("format tekstu"));
        okno.DokumentModified();
        widok->OdswiezFormaty();
        widok->ZresetujUklady();
        widok->update();
    }
}

} // namespace

void DodajPoleceniaUstawien(TPolecenia &polecenia, TOknoGlowne &okno, TOdswiezanieKonfiguracji &odswiezanie)
{
    TPolecenie konfiguracja = Polecenie(QStringLiteral("OknoKonfiguracji"), QStringLiteral("&Konfiguracja"),
                                        QStringLiteral("Ustawienia programu"), TMiejsce::Ustawienia, 10);
    konfiguracja.Wykonaj = [&okno, &odswiezanie] { OtworzKonfiguracje(okno, odswiezanie); };
    polecenia.Dodaj(std::move(konfiguracja));

    TPolecenie format = Polecenie(
        QStringLiteral("FormatTekstuSw"), QStringLiteral("&Format tekstu na świadectwie"),
        QStringLiteral("Zmienia czcionkę i wyrównanie tekstu na dokumencie"), TMiejsce::Ustawienia, 20);
    format.Wykonaj = [&okno] { FormatTekstuSw(okno); };
    format.Dostepne = [&okno] { return okno.Grupa().Aktywna(); };
    polecenia.Dodaj(std::move(format));
}
