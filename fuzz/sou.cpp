// Fuzz target: an SOU file, as the import takes it: loaded with validation
// against the installed schema (and again re-pointed at it), its students
// listed and all of them imported into a new class; then imported once more,
// each one now matching itself and updating the class's student, whose
// differences are listed; the class is then written.

#include "wspolne.h"

#include "group/duplikaty_uczniow.h"
#include "group/grupa.h"
#include "sou/eksport_import.h"
#include "sou/sou1_00.h"

void fuzz::Wejscie(const QByteArray &dane)
{
    TDokumentSOU dokument;
    if (!WczytajPlikSOU(Plik(dane, QStringLiteral("uczniowie.sou")), dokument))
        return;
    QList<int> wszyscy;
    for (int i = 0; i < TekstyUczniowSOU(dokument).size(); ++i)
        wszyscy.append(i);
    TGrupa grupa;
    grupa.NowaGrupa();
    for (const bool drugi : {false, true}) {
        QList<TUczenDoDolaczenia> uczniowie = PorownajZKlasa(
            CzytajUczniowSOU(grupa.Korzen(), dokument, wszyscy, WpisImportuSOU(dokument)).Uczniowie,
            grupa.Korzen());
        for (TUczenDoDolaczenia &u : uczniowie)
            if (drugi && u.WKlasie) {
                RozniceUczniow(u.WKlasie, u.Nowy);
                u.Decyzja = TDecyzjaDuplikatu::Zaktualizuj;
            }
        TZmianaElementow zmiana(grupa.Korzen());
        DolaczUczniow(grupa.Korzen(), uczniowie, zmiana);
    }
    grupa.Zapis();
    dokument.Zapis();
}
