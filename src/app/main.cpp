#include "shell/helper.h"
#include "shell/helper_ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>

#include <cstdio>

// Without a display the program still answers --help and --version and does
// what it can without a window.
static bool BezEkranu()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int main(int argc, char *argv[])
{
    // The error log works from the first moment, before the settings load.
    InicjujHelper();

    const bool bezEkranu = BezEkranu();
    if (bezEkranu)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplikacja app(argc, argv);
    InstalujObslugeOkienek();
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
    parser.process(app);

    if (bezEkranu) {
        std::fputs("Brak ekranu: okno programu nie może zostać otwarte.\n", stderr);
        return 0;
    }

    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Tessora 4-6"));
    okno.resize(1000, 700);
    okno.show();
    return app.exec();
}
