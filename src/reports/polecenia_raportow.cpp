#include "reports/polecenia_raportow.h"

#include "group/grupa.h"
#include "reports/drukuj_dane_uczniow.h"
#include "reports/podglad_wydruku.h"
#include "reports/rejestr_swiadectw.h"
#include "reports/rejestr_swiadectw_reguly.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <memory>

void DodajPoleceniaRaportow(TPolecenia &polecenia, TOknoGlowne &okno)
{
    TPolecenie podglad = Polecenie(QStringLiteral("PodgladWydruku"), QStringLiteral("Okno &podglądu wydruku"),
                                   QStringLiteral("Otwiera okno podglądu wydruku"), TMiejsce::Drukowanie, 80);
    podglad.Wykonaj = [&okno] { PokazOknoPodgladu(okno.Okno()); };
    polecenia.Dodaj(std::move(podglad));
    const auto grupa = [&okno] { return okno.Grupa().Aktywna(); };
    TPolecenie dane =
        Polecenie(QStringLiteral("DrukujDaneUczniow"), QStringLiteral("Drukuj dane &uczniów..."),
                  QStringLiteral("Drukuje zbiorczo dane uczniów grupy"), TMiejsce::Grupa, 30);
    dane.Dostepne = grupa;
    dane.Wykonaj = [&okno] { DrukujDaneUczniow(okno); };
    polecenia.Dodaj(std::move(dane));
    TPolecenie osobowe = Polecenie(
        QStringLiteral("actDrukujRaportDanychOsobowych"), QStringLiteral("Drukuj raport danych osobowych"),
        QStringLiteral("Drukuje raport danych osobowych uczniów"), TMiejsce::Grupa, 40);
    osobowe.Dostepne = grupa;
    // The project is opened on first use and stays open for the program's run.
    auto raport = std::make_shared<TRaportDanychOsobowych>();
    osobowe.Wykonaj = [&okno, raport] { DrukujRaportDanychOsobowych(okno, *raport); };
    polecenia.Dodaj(std::move(osobowe));

    const auto klasa = [&okno] { return okno.Grupa().Aktywna() && okno.IndeksKlasy() >= 0; };
    TPolecenie rejestr =
        Polecenie(QStringLiteral("DrukujRejestrSwiadectw"), QStringLiteral("Drukuj &ewidencję wydanych świadectw..."),
                  QStringLiteral("Drukuje ewidencję świadectw klasy wydanych na drukach z numerem i ich duplikatów"),
                  TMiejsce::Grupa, 50);
    rejestr.Dostepne = klasa;
    auto raportRejestru = std::make_shared<TRaportRejestru>();
    rejestr.Wykonaj = [&okno, raportRejestru] { DrukujRejestrSwiadectw(okno, *raportRejestru); };
    polecenia.Dodaj(std::move(rejestr));
    TPolecenie eksport = Polecenie(QStringLiteral("EksportujRejestrSwiadectw"),
                                   QStringLiteral("Eksportuj ewidencję wydanych świadectw do pliku CSV..."),
                                   QStringLiteral("Zapisuje ewidencję wydanych świadectw klasy w pliku CSV"),
                                   TMiejsce::Grupa, 55);
    eksport.Dostepne = klasa;
    eksport.Wykonaj = [&okno] { EksportujRejestrSwiadectw(okno); };
    polecenia.Dodaj(std::move(eksport));
}
