#include "shell/main.h"
#include "common/helper.h"
#include "common/wiersz_polecen.h"
#include "common/zmienne_konf.h"
#include "gradesheet/arkusze_wsadowo.h"
#include "group/konwersja.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "platform/zapis_pliku.h"
#include "printing/druk_wsadowo.h"
#include "printing/eksport_pdf.h"
#include "reports/dane_uczniow_wsadowo.h"
#include "reports/rejestr_swiadectw_wsadowo.h"
#include "shell/dialog_hasla.h"
#include "shell/splash.h"
#include "import_ocen/import_ocen_wsadowo.h"
#include "sou/sou_wsadowo.h"
#include "stats/statystyki_wsadowo.h"
#include "stats/zestawienie_wsadowo.h"
#include "widgets/helper_ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

// Without a display the program still answers --help and --version and does
// what it can without a window.
static bool BezEkranu()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The documents the program makes without a window, one command each.
static QList<TPolecenieWsadowe> PoleceniaWsadowe()
{
    return {PolecenieEksportuPdf(),     PolecenieDruku(),      PolecenieKonwersji(),
            PolecenieEksportuSOU(),     PolecenieImportuSOU(), PolecenieListyUczniow(),
            PolecenieDanychOsobowych(), PolecenieArkuszy(),    PolecenieStatystyk(),
            PolecenieImportuOcen(), PolecenieZestawienia(),
            PolecenieRejestruSwiadectw()};
}

int main(int argc, char *argv[])
{
    // The error log works from the first moment, before the settings load.
    InicjujHelper();

    const bool bezEkranu = BezEkranu();
    const QList<TPolecenieWsadowe> wsadowe = PoleceniaWsadowe();
    const TPolecenieWsadowe *wybrane = WybranePolecenie(wsadowe, argc, argv);
    // Commands of the command line draw without any window, with or without a display.
    if (bezEkranu || (wybrane && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplikacja app(argc, argv);
    // Numbers, dates and the order of names follow the Polish rules even where
    // the system offers only the bare C locale.
    UstawPolskieUstawieniaRegionalne();
    // Qt's own dialogs (font, calendar, printer) in Polish as well.
    QTranslator tlumaczQt;
    if (tlumaczQt.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&tlumaczQt);
    TTlumaczWierszaPolecen tlumaczWiersza;
    QApplication::installTranslator(&tlumaczWiersza);
    TTlumaczSkrotow tlumaczSkrotow;
    QApplication::installTranslator(&tlumaczSkrotow);
    // No display name: the platform would append it to every window title,
    // which already names the program.
    QApplication::setApplicationName(QStringLiteral("Tessora 4-6"));
    QApplication::setApplicationVersion(QStringLiteral(TESSORA_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vardel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tessora 4-6: świadectwa, arkusze ocen i wywiadówki klas IV–VI szkoły podstawowej."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("plik"), QStringLiteral("Plik grupy (.gpa) do otwarcia."),
                                 QStringLiteral("[plik]"));
    for (const TPolecenieWsadowe &p : wsadowe)
        p.DodajOpcje(parser);
    DodajOpcjeHasla(parser);
    parser.process(app);

    // tessora --pdf OUT.pdf [options] CLASSFILE.gpa and the like: no window,
    // the exit status tells. Nobody could answer a message box there, so
    // messages go to standard error (and the log), never into a box.
    for (const TPolecenieWsadowe &p : wsadowe)
        if (parser.isSet(p.Opcja)) {
            LoadSettings();
            // Nothing the command reads is ever replaced by what it writes.
            zapis::RejestrujWejscia(true);
            if (QString blad; !UstawHasloPolecen(parser, blad))
                return ZakonczNiepowodzeniem(WynikZleOpcje, p.Opcja, blad);
            return p.Wykonaj(parser);
        }

    if (bezEkranu) {
        std::fputs("Brak ekranu: okno programu nie może zostać otwarte.\n", stderr);
        return 0;
    }

    // Only a window someone can see shows message boxes; on a platform that
    // shows nothing a box would wait for an answer that never comes.
    const QString platforma = QApplication::platformName();
    if (platforma != QLatin1String("offscreen") && platforma != QLatin1String("minimal")) {
        InstalujObslugeOkienek();
        InstalujPytanieOHaslo();
    }
    LoadSettings();

    auto *splash = new TSplashScreen(ProgramFolder());
    splash->Pokaz();

    int wynik = 0;
    {
        TMainForm okno(parser.positionalArguments());
        okno.UstawSplash(splash);
        okno.show();
        wynik = app.exec();
    }
    // The settings once more when the loop has ended.
    SaveSettings();
    return wynik;
}
