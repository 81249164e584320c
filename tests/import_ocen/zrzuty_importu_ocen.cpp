// Not a test: the import window with a 30-student export of class VI (the
// sample class with five more students, some grades changed, one grade a
// register should not have written, one student the class lacks), both pages
// drawn offscreen at 1366×768 into PNG files in the folder given as the
// first argument, so that they can be looked at.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "eksport_testowy.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "import_ocen/import_ocen_okno.h"
#include "srodowisko_testowe.h"

#include <QApplication>
#include <QDir>

using xercesc::DOMElement;

int main(int argc, char **argv)
{
    SrodowiskoTestowe srodowisko;
    QApplication app(argc, argv);
    // Screenshots go to the folder in the first argument, or to the current directory when there
    // is none.
    const QDir katalog(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    PrzywrocDomyslne();
    // Every message box prints its text to stderr and answers with its default button, so no
    // dialog can stop the offscreen run.
    UstawObslugeOkienek([](const QString &tekst, const QString *, unsigned flagi) {
        std::fprintf(stderr, "%s\n", qPrintable(tekst));
        return DomyslnyPrzycisk(flagi);
    });
    TGrupa grupa;
    if (!grupa.WczytajGrupe(ProgramFolder() + QStringLiteral("przyklad/klasa_przykladowa.gpa")))
        return 1;
    DOMElement *korzen = grupa.Korzen();
    // The five added students get a surname and a first name only, so they have no end-of-year
    // document, and their grade cells come out as "4".
    const QList<std::pair<const char *, const char *>> nowi = {
        {"Żółkiewska", "Łucja"}, {"Dąbrowski", "Ścibor"}, {"Gęślicka", "Źrebna"}, {"Kępa", "Ignacy"}, {"Ożóg", "Mścisław"}};
    for (const auto &[nazwisko, imie] : nowi) {
        DOMElement *u = DodajUcznia(korzen);
        UstawAtrybut(u, QStringLiteral("nazwisko"), QString::fromUtf8(nazwisko));
        UstawAtrybut(u, QStringLiteral("imie"), QString::fromUtf8(imie));
    }
    QString blad;
    const int klasa = 2;
    // Either step failing ends the run with 1; the text left in blad is not printed.
    const std::optional<int> zestaw = ZestawDlaGrupy(korzen, blad);
    const auto cele = zestaw ? CeleImportu(korzen, *zestaw, klasa, TDokumentImportu::KoniecRoku, blad) : std::nullopt;
    if (!cele)
        return 1;
    // The register's headers and abbreviations.
    TWiersze wiersze = {{"Oceny końcoworoczne – klasa 6a, rok szkolny 2025/2026"},
                        {"Lp.", "Nazwisko", "Imię", "PESEL", "J. polski", "Hist. i społ.", "J. angielski", "Muzyka",
                         "Plastyka", "Przyroda", "Matematyka", "Zaj. komp.", "Zaj. techn.", "Wf", "Religia/etyka",
                         "Zachowanie", "Frekwencja"}};
    // One field per grade header after PESEL, in the same order; the last header, Frekwencja, is
    // filled by the constant below.
    const QStringList pola = {"język_polski", "historia_i_społeczeństwo", "język_1_ocena", "muzyka", "plastyka",
                              "przyroda", "matematyka", "zajęcia_komputerowe", "zajęcia_techniczne",
                              "wychowanie_fizyczne", "religia", "zachowanie"};
    // Indexed by the stored value, so a grade one higher is written as an abbreviation: a stored 3
    // becomes skroty[3], "db", with index 0 the lowest.
    const QStringList skroty = {"ndst", "dop", "dst", "db", "bdb", "cel"};
    int n = 0;
    for (DOMElement *u : Uczniowie(korzen)) {
        // The student's end-of-year document for this class; it is null for the students added
        // above, which is what the !d branch tests.
        DOMElement *d = ZnajdzWypdok(u, RodzajKoniecRoku, NazwaKlasy(klasa));
        QStringList w = {QString::number(++n), TekstAtrybutu(u, QStringLiteral("nazwisko")),
                         TekstAtrybutu(u, QStringLiteral("imie")), TekstAtrybutu(u, QStringLiteral("pesel"))};
        for (const QString &pole : pola) {
            const QString ocena = PobierzWartosc(d, pole);
            const int wartosc = WartoscOceny(ocena);
            // Every third grade one higher than stored; the new students get fours.
            if (pole == u"zachowanie")
                w << (ocena.isEmpty() ? QStringLiteral("db") : ocena);
            else if (!d)
                w << QStringLiteral("4");
            else if (wartosc > 0 && wartosc < 6 && (n + int(w.size())) % 3 == 0)
                w << skroty[wartosc];
            else
                w << (wartosc > 0 ? QString::number(wartosc) : ocena);
        }
        w << QStringLiteral("98%");
        wiersze << w;
    }
    // Row 7 is the sixth student (rows 0 and 1 are the title and headers), and column 10 is
    // Matematyka, so that student's mathematics becomes "5+".
    wiersze[7][10] = QStringLiteral("5+");
    // This student is not in the class: no PESEL and an empty religion cell.
    wiersze << QStringList{QString::number(++n), "Nowakowski", "Adam", "", "4", "4", "4", "4", "4", "4", "4", "4",
                           "4", "4", "", "db", "90%"};
    const QString plik = srodowisko.sciezka(QStringLiteral("oceny_6a.xlsx"));
    if (!ZapiszXlsx(plik, {{QStringLiteral("Oceny roczne"), wiersze}, {QStringLiteral("Frekwencja"), {{"x"}}}}))
        return 1;
    QList<TArkusz> arkusze;
    // The window gets the sheets read back from the written workbook, as an import from disk
    // would, rather than the rows built here.
    if (!CzytajPlikSkoroszytu(plik, arkusze, blad)) {
        std::fprintf(stderr, "%s\n", qPrintable(blad));
        return 1;
    }
    // korzen holds the class with the five added students in memory only; the file on disk is
    // unchanged.
    TOknoImportuOcen dialog(nullptr, plik, arkusze, korzen, *zestaw, klasa, TDokumentImportu::KoniecRoku);
    dialog.resize(1366, 768);
    dialog.show();
    // Layout and painting run before the grab; without this the image can be blank or half laid
    // out.
    app.processEvents();
    dialog.grab().save(katalog.filePath(QStringLiteral("import_mapowanie.png")));
    // Switches to the second page, which is drawn into the second image after the same event
    // processing.
    dialog.PokazPodglad();
    app.processEvents();
    dialog.grab().save(katalog.filePath(QStringLiteral("import_podglad.png")));
    return 0;
}
