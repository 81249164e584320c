// Not a test: draws the dialog "Drukuj dane uczniów" with the sample class
// offscreen into PNG files in the folder given as the first argument (the
// class lists chosen, and the list with chosen fields), so that it can be
// looked at. The lists themselves: tessora --lista-uczniow, --dane-osobowe.

#include "common/helper.h"
#include "group/grupa.h"
#include "reports/drukuj_dane_uczniow.h"
#include "srodowisko_testowe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>

int main(int argc, char **argv)
{
    SrodowiskoTestowe srodowisko;
    QApplication app(argc, argv);
    InicjujHelper();
    const QString katalog = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TGrupa grupa;
    if (!grupa.WczytajGrupe(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")))
        return 1;
    TDrukujDaneUcz d(nullptr, grupa.Korzen());
    for (int i = 0; i < 6; ++i)
        d.Zaznacz(i, true);
    const auto zapisz = [&](const QString &nazwa) {
        d.show();
        QApplication::processEvents();
        d.grab().save(QDir(katalog).filePath(nazwa + QStringLiteral(".png")));
    };
    zapisz(QStringLiteral("drukuj_dane_uczniow"));
    d.RodzDok()->setCurrentIndex(d.RodzDok()->count() - 1);
    d.CLBWyborPol()->item(PoleAdres)->setCheckState(Qt::Checked);
    d.CLBWyborPol()->item(PolePesel)->setCheckState(Qt::Checked);
    zapisz(QStringLiteral("drukuj_dane_uczniow_pola"));
    d.resize(d.minimumSize());
    zapisz(QStringLiteral("drukuj_dane_uczniow_min"));
    return 0;
}
