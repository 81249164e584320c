#include "zestaw_pieciu_klas.h"

#include "common/helper.h"
#include "group/grupa.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

bool UtworzFolderPieciuKlas(const QString &katalog)
{
    const QDir zrodlo(ProgramFolder());
    QDir cel(katalog);
    if (!cel.mkpath(QStringLiteral(".")))
        return false;
    for (const QString &nazwa : zrodlo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (nazwa != QLatin1String("sp.txt") && !QFile::link(zrodlo.filePath(nazwa), cel.filePath(nazwa)))
            return false;
    QFile definicje(zrodlo.filePath(QStringLiteral("sp.txt")));
    if (!definicje.open(QIODevice::ReadOnly))
        return false;
    QByteArray tekst = definicje.readAll();
    const QString promocyjne =
        QStringLiteral("swiadectwo_promocyjne.xml swiadectwo_promocyjne_wyr.xml wywiadowka.xml arkusz_ocen_kl5\r\n");
    QString zestaw = QStringLiteral("\r\n#!klasy IV-VIII\r\n") + ZestawPieciuKlas +
                     QStringLiteral("\r\nArkusze ocen - szkoła podstawowa\r\n");
    for (int i = 0; i < 4; ++i)
        zestaw += promocyjne;
    zestaw += QStringLiteral(
        "swiadectwo_ukonczenia.xml swiadectwo_ukonczenia_wyr.xml wywiadowka.xml arkusz_ocen_kl6\r\n");
    QStringEncoder koder("windows-1250");
    tekst += koder.encode(zestaw);
    QFile nowe(cel.filePath(QStringLiteral("sp.txt")));
    return nowe.open(QIODevice::WriteOnly) && nowe.write(tekst) == tekst.size();
}

void NaGrupePieciuKlas(xercesc::DOMElement *grupa)
{
    UstawTekstPodelementu(grupa, QStringLiteral("zestaw_wzorow"), ZestawPieciuKlas);
    const QList<xercesc::DOMElement *> klasy = Klasy(grupa);
    int rok = klasy.isEmpty() ? 2012 : LiczbaAtrybutu(klasy.last(), QStringLiteral("rokkon"));
    for (const QString &nazwa : {QStringLiteral("Klasa VII"), QStringLiteral("Klasa VIII")})
        if (!ZnajdzKlase(grupa, nazwa))
            DodajKlase(grupa, nazwa, ++rok);
}
