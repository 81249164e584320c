/*
 * Runs the command-line conversion of a class file. PolecenieKonwersji registers the --konwertuj
 * and --szyfruj options and hands the parsed command line to Wykonaj. Wykonaj checks that a target
 * and exactly one class file were given, then calls KonwertujPlikGrupy. That function loads the
 * class with TGrupa, optionally asks for a password for the target, and saves with a backup copy.
 * Its one-line outcome is printed to standard output on success and to standard error otherwise,
 * and its code becomes the exit status.
 */
#include "group/konwersja.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/opcje_wspolne.h"
#include "group/pliki_grupy.h"
#include "platform/szyfrowanie.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace
{

const QString oKonwertuj = QStringLiteral("konwertuj");
const QString oSzyfruj = QStringLiteral("szyfruj");

void Wypisz(FILE *strumien, const QString &tekst)
{
    // The newline is appended here, so callers pass bare sentences; the text goes out in the local
    // 8-bit encoding.
    std::fputs((tekst + u'\n').toLocal8Bit().constData(), strumien);
}

int Wykonaj(const QCommandLineParser &parser)
{
    // Without a window nobody could answer a message box (the loading of a
    // damaged file shows one): boxes go to standard error instead.
    UstawObslugeOkienek(nullptr);
    const QString cel = parser.value(oKonwertuj);
    const QStringList pliki = parser.positionalArguments();
    // An empty --konwertuj value counts as missing, and zero or several positional arguments are
    // refused alike, before any file is touched.
    if (cel.isEmpty() || pliki.size() != 1) {
        Wypisz(stderr, QStringLiteral("Należy podać plik wynikowy i dokładnie jeden plik grupy: "
                                      "--konwertuj nowy.gpa plik_grupy"));
        return WynikZleOpcje;
    }
    QString komunikat;
    const int wynik = KonwertujPlikGrupy(cel, pliki.first(), &komunikat, parser.isSet(oSzyfruj));
    Wypisz(wynik == WynikGotowe ? stdout : stderr, komunikat);
    return wynik;
}

} // namespace

int KonwertujPlikGrupy(const QString &cel, const QString &zrodlo, QString *komunikat, bool zaszyfruj)
{
    // Every exit goes through this helper, so each failure is also logged and the caller's
    // message, when asked for, always matches the returned code.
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
    // The loaded class's notes go to standard error even when the conversion then succeeds.
    WypiszKomunikat(stderr, OpisUwagGrupy(grupa.Uwagi()));
    // The password that opened an encrypted class file is the one asked for
    // here again: one password per command.
    std::optional<std::shared_ptr<const szyfr::THaslo>> haslo;
    // haslo stays without a value unless --szyfruj was given.
    if (zaszyfruj) {
        haslo = szyfr::PoprosOHaslo(cel, {});
        // PoprosOHaslo yields a pointer; a null one means no password came from the descriptor or
        // the environment, and nothing is written.
        if (!*haslo)
            return wynik(WynikBlad, QStringLiteral("Nie zapisano pliku \"%1\": --szyfruj wymaga hasła "
                                                   "(--haslo-fd N albo zmienna środowiskowa %2).")
                                        .arg(cel, QLatin1String(ZmiennaHasla)));
    }
    if (!ZapiszZKopiaZapasowa(grupa, cel, blad, TZapisGrupy::NowyPlik, haslo))
        return wynik(WynikBlad, QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(cel, blad.tekst));
    // The student count in the success message is taken from the loaded document's root.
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
                parser.addOption({oSzyfruj, QStringLiteral("Przy --konwertuj: nowy plik grupy jest zaszyfrowany "
                                                           "hasłem podanym przez --haslo-fd albo zmienną "
                                                           "środowiskową TESSORA_HASLO.")});
            },
            &Wykonaj};
}
