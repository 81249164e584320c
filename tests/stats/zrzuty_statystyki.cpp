// Not a test: draws the window "Statystyki" of the sample class offscreen,
// every tab and every chart of the summary into PNG files, the printed
// tables into one PDF and the printed summary into another, all into the
// folder given as the first argument, so that they can be looked at.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/przedmioty.h"
#include "group/wybor_dokumentu.h"
#include "reports/rysowanie_strumienia.h"
#include "reports/silnik_raportow.h"
#include "srodowisko_testowe.h"
#include "stats/statystyka.h"
#include "stats/zestawienie.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>

int main(int argc, char **argv)
{
    SrodowiskoTestowe srodowisko;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The output folder is the first argument, or the current working directory when none is
    // given.
    const QDir katalog(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    PrzywrocDomyslne();
    // The handler set here prints each message's text to stderr and answers with DomyslnyPrzycisk
    // of its flags.
    UstawObslugeOkienek([](const QString &tekst, const QString *, unsigned flagi) {
        std::fprintf(stderr, "%s\n", qPrintable(tekst));
        return DomyslnyPrzycisk(flagi);
    });

    TGrupa grupa;
    QString blad;
    if (!grupa.WczytajGrupe(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa"))) {
        std::fprintf(stderr, "Nie można wczytać klasy przykładowej\n");
        return 1;
    }
    // If no set is found for the group, the analysis is skipped. Both failures then print blad and
    // exit with code 1.
    const std::optional<int> zestaw = ZestawDlaGrupy(grupa.Korzen(), blad);
    const std::optional<TAnalizaPrzedmiotow> analiza =
        zestaw ? AnalizaWzoru(*zestaw, IndeksSwiadectwa, 2) : std::nullopt;
    if (!analiza) {
        std::fprintf(stderr, "%s\n", qPrintable(blad));
        return 1;
    }
    // The analysis is stored in AnalizaPrzedmiotow() before the window is built and its values are
    // computed.
    AnalizaPrzedmiotow() = *analiza;

    TStatystyki okno(nullptr, {grupa.Korzen(), 2, *zestaw});
    // The summary project is opened before Oblicz, and the statistics project only after it.
    okno.OtworzProjektZestawienia(SciezkaProjektu(ProjektZestawienia));
    okno.Oblicz();
    okno.OtworzProjekt(SciezkaProjektu(ProjektStatystyk));
    okno.show();
    // Tabs 0 to ZakladkaZestawienia inclusive are grabbed, numbered from 1, so tab 0 becomes
    // statystyki_1.png.
    for (int t = 0; t <= ZakladkaZestawienia; ++t) {
        okno.Zakladki()->setCurrentIndex(t);
        if (t == TabelaUczniowIPrzedmiotow)
            okno.Siatka(TabelaUczniowIPrzedmiotow)->setCurrentCell(3, 2);
        // Pending events are processed so the tab switch and the selected cell are drawn before
        // grab.
        QApplication::processEvents();
        okno.grab().save(katalog.filePath(QStringLiteral("statystyki_%1.png").arg(t + 1)));
    }
    // The summary tab stays current from the last step of the loop above, so each chart is grabbed
    // inside it.
    for (int w = 0; w < okno.Wykresy()->count(); ++w) {
        okno.Wykresy()->setCurrentIndex(w);
        QApplication::processEvents();
        okno.grab().save(katalog.filePath(QStringLiteral("zestawienie_wykres_%1.png").arg(w + 1)));
    }

    TStrumienStron strumien;
    TRaportyStatystyki &raporty = okno.Raporty();
    const TNaglowekStatystyki naglowek{NazwaKlasy(2), TekstPodelementu(grupa.Korzen(), QStringLiteral("nazwa")),
                                       okno.Semestr(), RokSzkolny(grupa.Korzen(), 2)};
    const TWynikZadania w = GenerujStrumien(
        [&](TGenerator &g) {
            // Each table is prepared and then drawn into the one stream. The first failure makes
            // the lambda return false and stops the rest.
            for (int t = 0; t < LiczbaTabel; ++t) {
                const auto tabela = TRodzajTabeli(t);
                if (!raporty.Przygotuj(tabela, okno.Tabele(), naglowek, &blad) || !raporty.Zadanie(tabela)(g))
                    return false;
            }
            return true;
        },
        strumien);
    // The conditions short-circuit: statystyki.pdf is written only after generation succeeds, and
    // zestawienie.pdf only after that. One message prints both w.Blad and blad.
    if (!w.Ok ||
        !ZapiszStrumienPdf(katalog.filePath(QStringLiteral("statystyki.pdf")), strumien, {}, {}, &blad) ||
        !RaportyDoPdf(katalog.filePath(QStringLiteral("zestawienie.pdf")), okno.RaportyZestawienia().Zadanie(),
                      &blad)) {
        std::fprintf(stderr, "%s %s\n", qPrintable(w.Blad), qPrintable(blad));
        return 1;
    }
    return 0;
}
