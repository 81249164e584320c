// Writes the sample class installed with the program:
//   tessora_klasa_przykladowa <path of the .gpa file>
// (normally data/przyklad/klasa_przykladowa.gpa). The class is built with the
// class-file module itself, so the file is exactly what the program writes.
//
// One class followed through classes IV (2012/2013), V and VI (2014/2015) of
// a primary school: 25 students with personal data, valid PESEL numbers, the
// class-level documents of every kind, partial grades for the parents'
// meetings, half-year and end-of-year grades, several certificates with
// distinction, one student with the annotation on the adapted curriculum, and
// the grade-sheet entries (absences, the council's resolutions, the test of
// class VI, date of the classification). The numbers come from fixed
// pseudo-random sequences: every run writes the same file.

#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "platform/xml.h"
#include "wspolne.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace
{

const QString NazwaZestawu = QStringLiteral("Szkoła podstawowa, kl. IV-VI (wzory MEN z 2010 r.)");
const int RokKoncaKlasyIV = 2013;
// The sample class is a class of the six-year school, with the 2010 forms.
constexpr TZakresKlas KlasyPrzykladu = KlasySzkolySzescioletniej;

struct Miejsce {
    const char *mianownik;   // nominative
    const char *miejscownik; // locative, as it follows "w(e)"
    const char *wojewodztwo;
    bool we; // "we Wrocławiu"
};

const Miejsce Miejsca[] = {
    {"Kraków", "Krakowie", "małopolskie", false},       {"Kraków", "Krakowie", "małopolskie", false},
    {"Kraków", "Krakowie", "małopolskie", false},       {"Wieliczka", "Wieliczce", "małopolskie", false},
    {"Myślenice", "Myślenicach", "małopolskie", false}, {"Tarnów", "Tarnowie", "małopolskie", false},
    {"Nowy Targ", "Nowym Targu", "małopolskie", false}, {"Katowice", "Katowicach", "śląskie", false},
    {"Warszawa", "Warszawie", "mazowieckie", false},    {"Wrocław", "Wrocławiu", "dolnośląskie", true},
};

struct Osoba {
    const char *imie;
    const char *imie2;
    const char *nazwisko;
    char plec;
    int miesiac;
    int dzien;
    int miejsce;   // index into Miejsca
    double poziom; // the student's usual grade
    const char *ojciec;
    const char *matka;
};

// In the order of the class register.
const Osoba Osoby[] = {
    {"Igor", "Paweł", "Adamczyk", 'M', 3, 14, 0, 3.4, "Paweł", "Monika"},
    {"Aleksandra", "Maria", "Dąbrowska", 'K', 7, 2, 3, 5.3, "Tomasz", "Agnieszka"},
    {"Dawid", "", "Dudek", 'M', 11, 23, 1, 2.9, "Marek", "Beata"},
    {"Michał", "Jan", "Grabowski", 'M', 1, 30, 2, 4.1, "Krzysztof", "Ewa"},
    {"Amelia", "Zofia", "Jankowska", 'K', 5, 9, 4, 4.9, "Piotr", "Katarzyna"},
    {"Mateusz", "Adam", "Kaczmarek", 'M', 12, 5, 5, 3.7, "Grzegorz", "Joanna"},
    {"Maja", "", "Kamińska", 'K', 9, 17, 0, 4.4, "Andrzej", "Małgorzata"},
    {"Szymon", "Piotr", "Kowalczyk", 'M', 4, 21, 0, 5.0, "Jacek", "Anna"},
    {"Oliwia", "Anna", "Kozłowska", 'K', 2, 11, 6, 3.9, "Robert", "Magdalena"},
    {"Martyna", "Ewa", "Krawczyk", 'K', 8, 28, 1, 5.4, "Marcin", "Barbara"},
    {"Zofia", "Helena", "Lewandowska", 'K', 6, 16, 1, 5.6, "Mirosław", "Halina"},
    {"Lena", "", "Mazur", 'K', 6, 3, 7, 3.3, "Dariusz", "Iwona"},
    {"Antoni", "Józef", "Michalski", 'M', 10, 19, 2, 4.2, "Wojciech", "Dorota"},
    {"Jakub", "Stanisław", "Nowak", 'M', 1, 7, 0, 4.6, "Stanisław", "Elżbieta"},
    {"Jan", "Kazimierz", "Nowicki", 'M', 3, 26, 8, 3.0, "Kazimierz", "Renata"},
    {"Natan", "", "Ostrowski", 'M', 2, 6, 0, 3.2, "Zbigniew", "Krystyna"},
    {"Wojciech", "Marek", "Pawłowski", 'M', 5, 15, 0, 3.8, "Marek", "Aneta"},
    {"Bartosz", "", "Piotrowski", 'M', 7, 31, 3, 4.0, "Tadeusz", "Sylwia"},
    {"Kacper", "Michał", "Sikora", 'M', 8, 10, 6, 3.6, "Michał", "Grażyna"},
    {"Wiktoria", "Julia", "Szymańska", 'K', 11, 8, 9, 5.1, "Adam", "Justyna"},
    {"Filip", "Tomasz", "Woźniak", 'M', 9, 12, 4, 3.5, "Tomasz", "Marta"},
    {"Julia", "Natalia", "Wójcik", 'K', 4, 4, 0, 4.5, "Rafał", "Edyta"},
    {"Zuzanna", "Maria", "Wróblewska", 'K', 12, 20, 2, 4.8, "Jerzy", "Aleksandra"},
    {"Adrian", "", "Zając", 'M', 2, 27, 5, 2.7, "Sławomir", "Bożena"},
    {"Natalia", "Teresa", "Zielińska", 'K', 10, 1, 0, 4.3, "Leszek", "Teresa"},
};
const int LiczbaOsob = int(sizeof(Osoby) / sizeof(Osoby[0]));

// The student whose certificate carries the annotation on the adapted curriculum.
const int UczenZAdnotacja = 23; // Adrian Zając

// The named subjects of classes IV-VI on the templates of the set.
const char *const Przedmioty[] = {"język_polski",
                                  "historia_i_społeczeństwo",
                                  "muzyka",
                                  "plastyka",
                                  "przyroda",
                                  "matematyka",
                                  "zajęcia_komputerowe",
                                  "zajęcia_techniczne",
                                  "wychowanie_fizyczne"};

// A number of its own for the grade-sheet entries, so that they leave the
// sequence of the grades as it was: 0..n-1 from the student, class and kind.
int Liczba(int lp, int klasa, int rodzaj, int n)
{
    quint32 h = quint32(lp * 131 + klasa * 17 + rodzaj * 7 + 11) * 2654435761u;
    return int((h >> 16) % quint32(n));
}

// What the teacher types on the grade-sheet tab: the hours of absence (of the
// half-year, and of the whole year at its end) and, at the end of the year, the
// council's resolution as the tab proposes it and the result of the test of
// class VI.
void WpisyArkusza(xercesc::DOMElement *grupa, xercesc::DOMElement *uczen, xercesc::DOMElement *dok, int lp,
                  int klasa, const QString &rodzaj)
{
    const bool koniec = rodzaj == RodzajKoniecRoku;
    int godziny = 8 + Liczba(lp, klasa, 0, 40);
    int nieusprawiedliwione = lp % 5 == 2 ? 1 + Liczba(lp, klasa, 1, 6) : 0;
    if (koniec) {
        godziny += 10 + Liczba(lp, klasa, 2, 45);
        nieusprawiedliwione += lp % 5 == 2 ? Liczba(lp, klasa, 3, 5) : 0;
    }
    Ustaw(dok, PoleOpuszczoneOgolem, QString::number(godziny));
    Ustaw(dok, PoleNieusprawiedliwionych, QString::number(nieusprawiedliwione));
    if (!koniec)
        return;
    const auto *dokumentKlasy =
        ZnajdzWypdok(ZnajdzKlase(grupa, NazwaKlasy(klasa)), rodzaj, NazwaKlasy(klasa));
    Ustaw(dok, PoleUchwalaRady, DomyslnaUchwala(klasa, dokumentKlasy, dok, UczennicaArkusza(uczen)));
    if (klasa == KlasyPrzykladu.Ostatnia)
        Ustaw(dok, PoleWynikEgzaminu,
              QStringLiteral(
                  "Sprawdzian w klasie szóstej: język polski %1%, matematyka %2%, język angielski %3%.")
                  .arg(55 + Liczba(lp, klasa, 4, 45))
                  .arg(40 + Liczba(lp, klasa, 5, 60))
                  .arg(50 + Liczba(lp, klasa, 6, 50)));
}

// The class-level document of one kind, with what the program puts into a
// new one, and the school's data.
void DokumentKlasy(xercesc::DOMElement *klasa, int indeks, const QString &rodzaj)
{
    static const char *const slownie[] = {"czwartej", "piątej", "szóstej"};
    const int rokkon = RokKoncaKlasyIV + indeks;
    auto *dok = DodajWypdok(klasa, rodzaj, NazwaKlasy(indeks));
    Ustaw(dok, "do_klasy", QString::fromUtf8(slownie[indeks]));
    if (indeks < 2)
        Ustaw(dok, "promocja_do_klasy", QString::fromUtf8(slownie[indeks + 1]));
    Ustaw(dok, "rokuszkolnym", QString::number(rokkon - 1));
    Ustaw(dok, "rokuszkolnym2", QString::number(rokkon));
    Ustaw(dok, "symbol_klasy", QString::number(4 + indeks) + "a");
    Ustaw(dok, "wykaz_ocen",
          rodzaj == RodzajPolrocze ? "Oceny śródroczne" : "Wykaz ocen na zebranie z rodzicami");
    Ustaw(dok, "stopka",
          "Zebranie z rodzicami odbędzie się w sali nr 14. Prosimy o podpisanie wykazu i zwrot "
          "wychowawcy do końca tygodnia.");
    Ustaw(dok, "sp_przed", "Szkoła Podstawowa");
    Ustaw(dok, "sp_po", "z Oddziałami Integracyjnymi");
    Ustaw(dok, "sp_nr", "12");
    Ustaw(dok, "im_1", "Marii Konopnickiej");
    Ustaw(dok, "im_2", "");
    Ustaw(dok, "szkola_w", "Krakowie");
    Ustaw(dok, "szkola_woj", "małopolskie");
    if (rodzaj != RodzajWywiadowka) {
        const bool koniec = rodzaj == RodzajKoniecRoku;
        Ustaw(dok, PoleWynikiKlasyfikacji, !koniec ? "semestralnej" : indeks < 2 ? "rocznej" : "końcowej");
        Ustaw(
            dok, PoleDataIPodpis,
            (koniec ? QStringLiteral("21 czerwca %1 r.") : QStringLiteral("31 stycznia %1 r.")).arg(rokkon));
    }
    if (rodzaj == RodzajKoniecRoku) {
        Ustaw(dok, "uchwala_rady_dnia", "21 czerwca");
        Ustaw(dok, "uchwala_rady_rok", QString::number(rokkon));
        Ustaw(dok, "miejscowosc", "Kraków");
        Ustaw(dok, "dnia", "28 czerwca");
        Ustaw(dok, "dnia_rok", QString::number(rokkon));
    }
}

const QString Adnotacja1 =
    QStringLiteral("Uczeń realizował program nauczania dostosowany do jego potrzeb edukacyjnych");
const QString Adnotacja2 = QStringLiteral("i możliwości psychofizycznych.");

void Uczen(xercesc::DOMElement *grupa, int lp)
{
    const Osoba &o = Osoby[lp];
    const Miejsce &m = Miejsca[o.miejsce];
    const bool k = o.plec == 'K';
    auto *u = DodajUcznia(grupa);
    auto A = [u](const char *n, const QString &v) { UstawAtrybut(u, QString::fromUtf8(n), v); };
    A("imie", QString::fromUtf8(o.imie));
    A("imie2", QString::fromUtf8(o.imie2));
    A("nazwisko", QString::fromUtf8(o.nazwisko));
    A("plec", QString(QChar(o.plec)));
    A("data_ur",
      QStringLiteral("2002-%1-%2").arg(o.miesiac, 2, 10, QChar('0')).arg(o.dzien, 2, 10, QChar('0')));
    A("miejsce_ur_msc", QString::fromUtf8(m.miejscownik));
    A("woj_ind", QString::fromUtf8(m.wojewodztwo));
    A("pesel", Pesel(2002, o.miesiac, o.dzien, o.plec, lp));
    A("imie_ojca", QString::fromUtf8(o.ojciec));
    A("imie_matki", QString::fromUtf8(o.matka));
    static const char *const ulice[] = {"Długa",       "Krótka",   "Słowackiego",
                                        "Mickiewicza", "Wielicka", "Zakopiańska"};
    A("ulica", QString::fromUtf8(ulice[lp % 6]));
    A("nr_domu", QString::number(3 + (lp * 7) % 60));
    A("nr_lok", lp % 3 == 0 ? QString::number(1 + lp % 40) : QString());
    A("miejscowosc", "Kraków");
    A("kod_pocz", QStringLiteral("30-%1").arg(100 + lp * 13, 3, 10, QChar('0')));
    A("telefon",
      QStringLiteral("12 %1 %2 %3").arg(200 + lp * 11).arg(10 + lp, 2, 10, QChar('0')).arg(30 + lp));
    A("telefon2", QStringLiteral("600 %1 %2").arg(100 + lp * 17).arg(200 + lp * 3));
    A("nr_ewid", QStringLiteral("%1/2012").arg(101 + lp));
    A("nr_dzien", QString::number(lp + 1));
    A("nr_polisy", QString());
    A("nr_legity", QStringLiteral("%1/2012").arg(501 + lp));
    UstawAtrybut(u, "obywatel", 2);
    UstawAtrybut(u, "adnotacja", lp == UczenZAdnotacja ? 1 : 0);
    A("przychodnia", QString());
    A("praktyki_firma", QString());
    A("praktyki_adres", QString());
    A("praktyki_telefon", QString());
    A("praktyki_osoba", QString());
    A("data_wpisu", QStringLiteral("2012-09-03 08:%1:00").arg(10 + lp, 2, 10, QChar('0')));
    A("id_wpisujacego", "wychowawca");
    A("zrodlo_danych", "od osoby, której dane dotyczą");
    A("miejsce_ur", QString::fromUtf8(m.mianownik));

    for (int klasa : KlasyPrzykladu.Indeksy()) {
        // The student grows a little better or worse from year to year.
        const double poziom = std::clamp(o.poziom + (Los() - 0.5) * 0.4, 1.5, 5.9);
        for (const QString &rodzaj : {RodzajWywiadowka, RodzajPolrocze, RodzajKoniecRoku}) {
            auto *dok = DodajWypdok(u, rodzaj, NazwaKlasy(klasa));
            // What the program puts into a new document.
            Ustaw(dok, "promocje", QStringLiteral("ę"));
            if (lp == UczenZAdnotacja) {
                Ustaw(dok, "adnotacja_1", Adnotacja1);
                Ustaw(dok, "adnotacja_2", Adnotacja2);
            }
            const bool koniec = rodzaj == RodzajKoniecRoku;
            const bool wywiad = rodzaj == RodzajWywiadowka;
            int suma = 0, liczba = 0;
            // The grade, and before it the partial grades it was given for.
            auto ocena = [&](const QString &pole, double p, const QString &czastkowe = QString()) {
                const int v = Ocena(p);
                if (!koniec && !czastkowe.isEmpty())
                    Ustaw(dok, czastkowe, Czastkowe(v));
                Ustaw(dok, pole, QString::fromUtf8(Oceny[v]));
                suma += v;
                ++liczba;
            };
            for (const char *przedmiot : Przedmioty) {
                const QString pole = QString::fromUtf8(przedmiot);
                if (pole == QStringLiteral("wychowanie_fizyczne") && lp == 13 && klasa == 1) {
                    // exempt for a whole year after an injury
                    Ustaw(dok, pole, k ? "zwolniona" : "zwolniony");
                    continue;
                }
                const bool latwy = pole == QStringLiteral("wychowanie_fizyczne") ||
                                   pole == QStringLiteral("muzyka") || pole == QStringLiteral("plastyka");
                ocena(pole, latwy ? poziom + 0.6 : poziom, "czastkowe_" + pole);
            }
            Ustaw(dok, "język_1", "angielski");
            ocena("język_1_ocena", poziom, "czastkowe_język_1");
            if (lp % 6 == 4) {
                // attends ethics instead; the grade goes into the same field
                ocena("religia", poziom + 0.5, "czastkowe_religia");
            } else if (lp % 9 != 2) {
                ocena("religia", poziom + 0.7, "czastkowe_religia");
            }
            if (lp % 4 == 1) {
                const char *kolo = lp % 8 == 1 ? "koło matematyczne " : "koło teatralne ";
                Ustaw(dok, "dodatkowy_1", QString::fromUtf8(kolo));
                ocena("dodatkowy_1_ocena", poziom + 0.5, "czastkowe_dodatkowy_1");
            }
            if (klasa == 2 && lp % 5 == 0) {
                // a second foreign language in the last year
                Ustaw(dok, "język_2", "niemiecki");
                ocena("język_2_ocena", poziom - 0.2);
            }
            const int zach = std::clamp(int(std::lround(poziom + 0.7 + (Los() - 0.5))), 2, 6);
            Ustaw(dok, "zachowanie", QString::fromUtf8(Zachowanie[zach]));
            if (wywiad)
                continue;
            WpisyArkusza(grupa, u, dok, lp, klasa, rodzaj);
            if (koniec) {
                const double srednia = double(suma) / liczba;
                const bool wyroznienie = srednia >= 4.75 && zach >= 5;
                UstawAtrybut(dok, "wyroznienie", wyroznienie ? 1 : 0);
                if (wyroznienie || lp % 7 == 3) {
                    static const char *const osiagniecia[] = {
                        "I miejsce w szkolnym konkursie matematycznym \"Kangur\"; udział w wojewódzkim "
                        "konkursie przyrodniczym.",
                        "Wyróżnienie w międzyszkolnym konkursie recytatorskim. Aktywny udział w pracach "
                        "samorządu uczniowskiego.",
                        "Finalista wojewódzkiego konkursu z języka angielskiego; reprezentował szkołę w "
                        "zawodach pływackich.",
                    };
                    Ustaw(dok, "szczeg_osiag", QString::fromUtf8(osiagniecia[(lp + klasa) % 3]));
                }
                if (lp == 7 && klasa == 2)
                    Ustaw(dok, "ind_tok_nauki", "Uczeń realizował indywidualny tok nauki z matematyki.");
                if (m.we)
                    Ustaw(dok, "we", "e");
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "użycie: %s <plik.gpa>\n", argv[0]);
        return 2;
    }
    xml::Inicjuj();
    TGrupa grupa;
    grupa.NowaGrupa();
    auto *korzen = grupa.Korzen();
    UstawTekstPodelementu(korzen, "nazwa", "Klasa a, rocznik 2002");
    UstawTekstPodelementu(korzen, "symbol", "a");
    for (int k : KlasyPrzykladu.Indeksy()) {
        auto *klasa = DodajKlase(korzen, NazwaKlasy(k), RokKoncaKlasyIV + k);
        UstawAtrybut(klasa, "aktywna", k == KlasyPrzykladu.Ostatnia ? 1 : 0);
        for (const QString &rodzaj : {RodzajWywiadowka, RodzajPolrocze, RodzajKoniecRoku})
            DokumentKlasy(klasa, k, rodzaj);
    }
    for (int lp = 0; lp < LiczbaOsob; ++lp)
        Uczen(korzen, lp);
    UstawTekstPodelementu(korzen, "zestaw_wzorow", NazwaZestawu);

    const QString sciezka = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    return ZapiszPrzyklad(grupa, sciezka, LiczbaOsob) ? 0 : 1;
}
