#include "import_ocen/polecenia_importu_ocen.h"

#include "group/grupa.h"
#include "import_ocen/import_ocen_okno.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

void DodajPoleceniaImportuOcen(TPolecenia &polecenia, TOknoGlowne &okno)
{
    TPolecenie import = Polecenie(QStringLiteral("ImportujOceny"), QStringLiteral("Importuj &oceny z arkusza…"),
                                  QStringLiteral("Wpisuje oceny klasy z arkusza lub pliku CSV wyeksportowanego z "
                                                 "dziennika elektronicznego"),
                                  TMiejsce::Import, 30);
    import.Wykonaj = [&okno] { ImportujOceny(okno); };
    import.Dostepne = [&okno] { return okno.Grupa().Aktywna(); };
    polecenia.Dodaj(std::move(import));
}
