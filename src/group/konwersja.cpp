#include "group/konwersja.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/pliki_grupy.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace
{

const QString oKonwertuj = QStringLiteral("konwertuj");

void Wypisz(FILE *strumien, const QString &tekst)
{
    std::fputs((tekst + u'\n').toLocal8Bit().constData(), strumien);
}

int Wykonaj(const QCommandLineParser &parser)
{
    // Without a window nobody could answer a message box (the loading of a
    // damaged file shows one): boxes go to standard error instead.
    UstawObslugeOkienek(nullptr);
    const QString cel = parser.value(oKonwertuj);
    const QStringList pliki = parser.positionalArguments();
    if (cel.isEmpty() || pliki.size() != 1) {
        Wypisz(stderr, QStringLiteral("Należy podać plik wynikowy i dokładnie jeden plik grupy: "
                                      "--konwertuj nowy.gpa plik_grupy"));
        return WynikZleOpcje;
    }
    QString komunikat;
    const int wynik = KonwertujPlikGrupy(cel, pliki.first(), &komunikat);
    Wypisz(wynik == WynikGotowe ? stdout : stderr, komunikat);
    return wynik;
}

} // namespace

int KonwertujPlikGrupy(const QString &cel, const QString &zrodlo, QString *komunikat)
{
    auto wynik = [&](int kod, const QString &tekst) {
        if (kod != WynikGotowe)
            LogMessage(LogBlad, QStringLiteral("Konwersja pliku grupy: ") + tekst);
        if (komunikat)
            *komunikat = tekst;
        return kod;
    };
    if (!QFileInfo(zrodlo).isFile())
        return wynik(WynikBlad, QStringLiteral("Nie ma pliku grupy \"%1\".").arg(zrodlo));
    TGrupa grupa;
    TBladPliku blad;
    if (!grupa.WczytajGrupe(zrodlo, &blad))
        return wynik(WynikBlad,
                     QStringLiteral("Nie można otworzyć pliku grupy \"%1\": %2").arg(zrodlo, blad.tekst));
    WypiszKomunikat(stderr, OpisUwagGrupy(grupa.Uwagi()));
    if (!ZapiszZKopiaZapasowa(grupa, cel, blad, TZapisGrupy::NowyPlik))
        return wynik(WynikBlad, QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(cel, blad.tekst));
    return wynik(WynikGotowe, QStringLiteral("Zapisano plik grupy \"%1\" (uczniów: %2).")
                                  .arg(cel)
                                  .arg(LiczbaUczniow(grupa.Korzen())));
}

TPolecenieWsadowe PolecenieKonwersji()
{
    return {oKonwertuj,
            [](QCommandLineParser &parser) {
                parser.addOption({oKonwertuj,
                                  QStringLiteral("Bez otwierania okna zapisuje podany plik grupy (także w "
                                                 "formacie starszej wersji programu) jako plik grupy w "
                                                 "bieżącym formacie i kończy pracę."),
                                  QStringLiteral("nowy.gpa")});
            },
            &Wykonaj};
}
