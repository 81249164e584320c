// Times the report engine on the example project of the tests: a list of
// 1000 students (or --wiersze N) run into a page stream, the stream written
// into a PDF, and a page change in the print preview at zoom 100 (offscreen).
//
//   bench_raporty <project.trp> <out.pdf> [--powtorzenia N] [--wiersze N] [--bez-podgladu]
//
// Prints four lines (the last without --bez-podgladu only):
//   strumien <pages> <best seconds> <pages per second>
//   pdf <pages> <best seconds> <pages per second>
//   procesor <rows> <pages> <best processor seconds of the stream and its PDF together>
//   podglad <page changes> <mean milliseconds per change> <mean processor milliseconds>

#include "common/helper.h"
#include "pomiar.h"
#include "reports/podglad_wydruku.h"
#include "reports/polaczenie_danych.h"
#include "reports/projekt_raportow.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/silnik_raportow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <cstdio>
#include <ctime>

namespace
{

TTabelaDanych Uczniowie(int n)
{
    TTabelaDanych t({{QStringLiteral("Lp"), TTypKolumny::Liczba, 4},
                     {QStringLiteral("NazwiskoImie"), TTypKolumny::Tekst, 50},
                     {QStringLiteral("DataUr"), TTypKolumny::Tekst, 50},
                     {QStringLiteral("Uwagi"), TTypKolumny::Memo, 0}});
    for (int i = 1; i <= n; ++i)
        t.DodajWiersz({QString::number(i), QStringLiteral("Kowalska-Wiśniewska%1 Zofia").arg(i),
                       QStringLiteral("2001-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                       i % 10 == 0 ? QStringLiteral("Uczennica przeniesiona z innej szkoły; opinia poradni.")
                                   : QString()});
    return t;
}

template <typename F> double Najlepszy(int powtorzenia, F &&f)
{
    double najlepszy = -1;
    for (int i = 0; i < powtorzenia; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const double s = t.nsecsElapsed() / 1e9;
        if (najlepszy < 0 || s < najlepszy)
            najlepszy = s;
    }
    return najlepszy;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InicjujHelper();
    QApplication app(argc, argv);
    QStringList argumenty = app.arguments();
    auto liczba = [&](const QString &opcja, int domyslna) {
        const int p = int(argumenty.indexOf(opcja));
        if (p <= 0 || p + 1 >= argumenty.size())
            return domyslna;
        const int n = std::max(1, argumenty[p + 1].toInt());
        argumenty.remove(p, 2);
        return n;
    };
    const int powtorzenia = liczba(QStringLiteral("--powtorzenia"), 3);
    const int wiersze = liczba(QStringLiteral("--wiersze"), 1000);
    const bool zPodgladem = !argumenty.removeOne(QStringLiteral("--bez-podgladu"));
    if (argumenty.size() < 3) {
        std::fprintf(stderr, "użycie: %s <projekt.trp> <wynik.pdf> [--powtorzenia N]\n", argv[0]);
        return 2;
    }
    TProjektRaportow projekt;
    QString blad;
    if (!projekt.Otworz(argumenty[1], &blad)) {
        std::fprintf(stderr, "%s\n", qPrintable(blad));
        return 1;
    }
    TTabelaDanych uczniowie = Uczniowie(wiersze);
    projekt.UstawPolaczenie(QStringLiteral("RvUczniowie"), &uczniowie);
    projekt.UstawParametr(QStringLiteral("Tytuł listy"), QStringLiteral("Lista uczniów"));

    TStrumienStron strumien;
    bool ok = true;
    const double tStrumien = Najlepszy(powtorzenia, [&] {
        ok = ok && GenerujStrumien(ZadanieRaportu(projekt, QStringLiteral("ListaUczniow")), strumien).Ok;
    });
    const double tPdf = Najlepszy(powtorzenia, [&] { ok = ok && ZapiszStrumienPdf(argumenty[2], strumien); });
    if (!ok) {
        std::fprintf(stderr, "raport nie powstał\n");
        return 1;
    }
    // Processor time of what a command does: the list laid out and its PDF written.
    double cpu = -1;
    for (int i = 0; i < powtorzenia && ok; ++i) {
        const double c0 = CzasProcesora();
        ok = GenerujStrumien(ZadanieRaportu(projekt, QStringLiteral("ListaUczniow")), strumien).Ok &&
             ZapiszStrumienPdf(argumenty[2], strumien);
        const double c = CzasProcesora() - c0;
        if (cpu < 0 || c < cpu)
            cpu = c;
    }
    if (!ok) {
        std::fprintf(stderr, "raport nie powstał\n");
        return 1;
    }
    const int strony = strumien.LiczbaStron();
    std::printf("strumien %d %.4f %.1f\n", strony, tStrumien, strony / tStrumien);
    std::printf("pdf %d %.4f %.1f\n", strony, tPdf, strony / tPdf);
    std::printf("procesor %d %d %.4f\n", wiersze, strony, cpu);
    std::fflush(stdout);
    if (!zPodgladem)
        return 0;

    // A page change: the new page laid out in the window and painted.
    TPodgladWydruku podglad(nullptr, strumien);
    podglad.resize(1280, 1000);
    podglad.show();
    QApplication::processEvents();
    QWidget *strona = podglad.Przewijanie()->widget();
    const int zmian = 200;
    QElapsedTimer t;
    t.start();
    const std::clock_t procesor = std::clock();
    for (int i = 0; i < zmian; ++i) {
        podglad.PokazStrone(i % strony + 1);
        strona->repaint();
    }
    std::printf("podglad %d %.3f %.3f\n", zmian, t.nsecsElapsed() / 1e6 / zmian,
                (std::clock() - procesor) * 1000.0 / CLOCKS_PER_SEC / zmian);
    return 0;
}
