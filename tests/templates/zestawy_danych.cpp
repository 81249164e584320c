/*
 * Loads the program directory's sets file into a local list and turns each set into plain values:
 * name, category, first class index and, per class, four optional entries. Every entry except the
 * grade-sheet report name gets the "sp_" prefix.
 */
#include "zestawy_danych.h"

#include "templates/zestawy_wzorow.h"

QList<TZestawDanych> WczytajZestawyDanych(const QString &katalogProgramu)
{
    TListaZestawowWzorow lista;
    WczytajZestawyWzorow(SciezkaDefinicjiWzorow(katalogProgramu), lista);
    QList<TZestawDanych> wynik;
    for (int z = 0; z < lista.Liczba(); ++z) {
        const TWzoryZestawO *zestaw = lista.Zestaw(z);
        TZestawDanych d{zestaw->Nazwa, zestaw->KategoriaArkuszy, {}, zestaw->Zakres.Pierwsza};
        for (const TWzoryKlasaO &klasa : zestaw->Klasy) {
            // Entries the set leaves out stay empty optionals.
            d.Klasy.append(std::array<std::optional<QString>, 4>{});
            for (int w = 0; w < 4; ++w)
                if (const auto &wpis = klasa.Wzory[size_t(w)])
                    d.Klasy.last()[size_t(w)] = w == TWzoryKlasaO::RaportArkusza ? *wpis : "sp_" + *wpis;
        }
        wynik << d;
    }
    return wynik;
}
