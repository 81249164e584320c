// A teacher's session cut short, for test_odzyskiwanie: the main window
// (offscreen) opens the class file, a grade is typed into a field of the
// first student's form, and once the recovery copy is written the program
// says "gotowe" on standard output and waits to be killed, as a power cut
// would end it.
//
//   odzyskiwanie_dziecko KLASA POLE KLAWISZ

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "shell/main.h"
#include "shell/pliki_okna.h"
#include "widgets/helper_ui.h"
#include "wpisywanie.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    TAplikacja app(argc, argv);
    InicjujHelper();
    LoadSettings();
    PierwszaKonfiguracja = false;
    AutoUpdate = false;
    UstawObslugeOkienek([](const QString &, const QString *, unsigned flagi) { return DomyslnyPrzycisk(flagi); });
    TMainForm okno({QString::fromLocal8Bit(argv[1])});
    okno.show();
    QCoreApplication::processEvents();
    if (!WpiszWPole(okno, 0, QString::fromLocal8Bit(argv[2]), QLatin1Char(argv[3][0])))
        return 3;
    const QString kopia = okno.Pliki().KopiaOdzyskiwania().Sciezka();
    QElapsedTimer czas;
    czas.start();
    while (!QFileInfo::exists(kopia)) {
        if (czas.elapsed() > 60000)
            return 4;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    std::fputs("gotowe\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
