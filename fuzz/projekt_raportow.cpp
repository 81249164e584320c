// Fuzz target: a report project file. Loaded, then every report run (at most
// 20 pages each: a report may rightly be long) and its first page drawn. A
// data connection "Dane" (a category column "Nazwa" and the number columns
// "A" and "B") feeds the data bands and charts that name it.

#include "wspolne.h"

#include "reports/polaczenie_danych.h"
#include "reports/projekt_raportow.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/silnik_raportow.h"

#include <QImage>
#include <QPainter>

void fuzz::Wejscie(const QByteArray &dane)
{
    TProjektRaportow projekt;
    if (!projekt.Wczytaj(dane, QStringLiteral("projekt.trp"), Folder()))
        return;
    TTabelaDanych polaczenie({{QStringLiteral("Nazwa"), TTypKolumny::Tekst, 20},
                              {QStringLiteral("A"), TTypKolumny::Tekst, 5},
                              {QStringLiteral("B"), TTypKolumny::Tekst, 5}});
    polaczenie.DodajWiersz({QStringLiteral("język polski"), QStringLiteral("4,50"), QStringLiteral("3")});
    polaczenie.DodajWiersz({QStringLiteral("matematyka"), QStringLiteral("-2"), QStringLiteral("brak ocen")});
    polaczenie.DodajWiersz({QString(), QStringLiteral("95,5%"), QStringLiteral("0")});
    projekt.UstawPolaczenie(QStringLiteral("Dane"), &polaczenie);
    QStringList nazwy;
    for (const TRaport &r : projekt.Raporty())
        nazwy << r.Nazwa;
    for (const QString &nazwa : nazwy.mid(0, 8)) {
        TStrumienStron strumien;
        GenerujStrumien(ZadanieRaportu(projekt, nazwa), strumien, [](int strona) { return strona <= 20; });
        if (strumien.Pusty())
            continue;
        QImage obraz(210, 297, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        QPainter malarz(&obraz);
        RysujStrone(malarz, strumien, 0, QPointF(), 0.1, 0.1);
    }
}
