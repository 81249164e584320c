// Fuzz target: a register's export as the grade import takes it: the bytes
// read as an .xlsx workbook, an .ods workbook and a CSV file, each sheet
// mapped by the proposal and previewed against a small class.

#include "wspolne.h"

#include "group/grupa.h"
#include "import_ocen/import_ocen.h"

void fuzz::Wejscie(const QByteArray &dane)
{
    TGrupa grupa;
    grupa.NowaGrupa();
    xercesc::DOMElement *korzen = grupa.Korzen();
    DodajKlase(korzen, NazwaKlasy(0), 2024);
    for (const char *nazwisko : {"Nowak", "Łęcka"}) {
        xercesc::DOMElement *u = DodajUcznia(korzen);
        UstawAtrybut(u, QStringLiteral("nazwisko"), QString::fromUtf8(nazwisko));
        UstawAtrybut(u, QStringLiteral("imie"), QStringLiteral("Anna"));
    }
    TAnalizaPrzedmiotow analiza;
    analiza.Zachowanie = true;
    analiza.Przedmioty[IndeksNazwanegoPrzedmiotu(QStringLiteral("matematyka"))] = true;
    const QList<TCelOceny> cele = CeleOcen(korzen, analiza, 0);
    for (TFormatSkoroszytu format : {TFormatSkoroszytu::Xlsx, TFormatSkoroszytu::Ods, TFormatSkoroszytu::Csv}) {
        QList<TArkusz> arkusze;
        QString blad;
        if (!CzytajSkoroszyt(dane, format, arkusze, blad))
            continue;
        for (int a = 0; a < arkusze.size(); ++a) {
            const TMapowanie m = ProponujMapowanie(arkusze, a, cele, TDokumentImportu::KoniecRoku);
            TMapowanie odczytane;
            CzytajMapowanie(TekstMapowania(m, arkusze, cele), arkusze, cele, odczytane, blad);
            if (BledyMapowania(m, cele).isEmpty())
                PrzygotujImport(arkusze[a], m, cele, korzen, 0, TDokumentImportu::KoniecRoku);
        }
    }
}
