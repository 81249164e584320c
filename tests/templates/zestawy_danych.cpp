#include "zestawy_danych.h"

#include "templates/zestawy_wzorow.h"

QList<TZestawDanych> WczytajZestawyDanych(const QString &katalogProgramu)
{
    TListaZestawowWzorow lista;
    WczytajZestawyWzorow(SciezkaDefinicjiWzorow(katalogProgramu), lista);
    QList<TZestawDanych> wynik;
    for (int z = 0; z < lista.Liczba(); ++z) {
        const TWzoryZestawO *zestaw = lista.Zestaw(z);
        TZestawDanych d{zestaw->Nazwa, zestaw->KategoriaArkuszy, {}};
        for (int k = 0; k < LiczbaKlas; ++k)
            for (int w = 0; w < 4; ++w) {
                const auto &wpis = zestaw->Klasy[k].Wzory[w];
                if (wpis)
                    d.Klasy[k][w] = w == TWzoryKlasaO::RaportArkusza ? *wpis : "sp_" + *wpis;
            }
        wynik << d;
    }
    return wynik;
}
