// Writes a large class file for measurements: the given number of students
// (1000 by default), each with nine filled documents of about forty values,
// Polish letters throughout, in Windows-1250 as the program writes it.
//
//   generuj_klase <output file> [students]

#include <QFile>
#include <QStringEncoder>
#include <QTextStream>
#include <cstdio>

namespace
{

const char16_t *const Imiona[] = {u"Łucja",    u"Żaneta",    u"Józef",  u"Świętosław", u"Małgorzata",
                                  u"Grzegorz", u"Agnieszka", u"Bożena", u"Zdzisław",   u"Ewelina"};
const char16_t *const Nazwiska[] = {
    u"Żółkiewska", u"Brzęczyszczykiewicz", u"Wąsowicz",  u"Ślęzak", u"Kołłątaj", u"Źdźbło",
    u"Nowak",      u"Gąsiorowska",         u"Dąbrowski", u"Łęcka"};
const char16_t *const Miasta[] = {u"Łodzi",        u"Gdańsku",        u"Wrocławiu", u"Białymstoku",
                                  u"Częstochowie", u"Zielonej Górze", u"Poznaniu",  u"Kraków"};
const char16_t *const Oceny[] = {u"celujący",    u"bardzo dobry",  u"dobry",
                                 u"dostateczny", u"dopuszczający", u"niedostateczny"};
const char16_t *const Przedmioty[] = {u"język_polski",
                                      u"historia",
                                      u"matematyka",
                                      u"przyroda",
                                      u"plastyka",
                                      u"muzyka",
                                      u"technika",
                                      u"informatyka",
                                      u"wychowanie_fizyczne",
                                      u"religia",
                                      u"zachowanie",
                                      u"zajęcia_artystyczne",
                                      u"zajęcia_techniczne",
                                      u"zajęcia_komputerowe",
                                      u"historia_i_społeczeństwo",
                                      u"język_1_ocena",
                                      u"obowiązkowy_1_ocena",
                                      u"dodatkowy_1_ocena",
                                      u"dodatkowy_2_ocena",
                                      u"geografia"};
const char16_t *const Rodzaje[] = {u"wywiadówka", u"półrocze", u"koniec roku"};
const char16_t *const Klasy[] = {u"Klasa IV", u"Klasa V", u"Klasa VI"};

quint32 g_stan = 12345;
int Losuj(int n)
{
    g_stan = g_stan * 1103515245u + 12345u;
    return int((g_stan >> 16) % quint32(n));
}
template <typename T, int N> QString Wybierz(T (&tablica)[N])
{
    return QString::fromUtf16(tablica[Losuj(N)]);
}

QString Esc(QString s)
{
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "użycie: generuj_klase <plik> [liczba uczniów]\n");
        return 2;
    }
    const int uczniow = argc > 2 ? std::atoi(argv[2]) : 1000;
    QString x;
    x.reserve(32 * 1024 * 1024);
    x += QString::fromUtf16(u"<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"no\" ?>\n"
                            u"<grupa xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            u"xsi:noNamespaceSchemaLocation=\"grupa.xsd\">\n"
                            u"  <nazwa>Klasa pomiarowa – Żółć</nazwa>\n  <symbol>A</symbol>\n"
                            u"  <zestaw_wzorow>MEN</zestaw_wzorow>\n  <cykl_nauki>3</cykl_nauki>\n");
    for (int k = 0; k < 3; ++k) {
        x += QStringLiteral("  <klasa nazwa=\"%1\" rokkon=\"%2\" aktywna=\"%3\">\n")
                 .arg(QString::fromUtf16(Klasy[k]))
                 .arg(2009 + k)
                 .arg(k == 0 ? 1 : 0);
        for (const char16_t *r : Rodzaje)
            x += QStringLiteral("    <wypdok nazwa=\"%1\" klasa=\"%2\">\n"
                                "      <wyppola nazwa=\"sp_przed\">Szkoła Podstawowa</wyppola>\n"
                                "      <wyppola nazwa=\"stopka\">Dyrektor szkoły – podpis</wyppola>\n"
                                "    </wypdok>\n")
                     .arg(QString::fromUtf16(r), QString::fromUtf16(Klasy[k]));
        x += QString::fromUtf16(u"  </klasa>\n");
    }
    for (int u = 0; u < uczniow; ++u) {
        const bool k = Losuj(2);
        x += QStringLiteral(
                 "  <uczen imie=\"%1\" imie2=\"%2\" nazwisko=\"%3\" plec=\"%4\" data_ur=\"1998-%5-%6\" "
                 "miejsce_ur_msc=\"%7\" miejsce_ur=\"Łódź\" woj_ind=\"łódzkie\" pesel=\"980305%8\" "
                 "imie_ojca=\"Bolesław\" imie_matki=\"Jadwiga\" ulica=\"Źródlana\" nr_domu=\"%9\" "
                 "miejscowosc=\"Łódź\" kod_pocz=\"90-001\" nr_dzien=\"%10\" nr_ewid=\"%11/2009\" "
                 "obywatel=\"2\" adnotacja=\"0\" zrodlo_danych=\"od osoby, której dane dotyczą\" "
                 "data_wpisu=\"2009-09-01 08:00:00\" id_wpisujacego=\"nauczyciel\">\n")
                 .arg(Wybierz(Imiona), Wybierz(Imiona), Wybierz(Nazwiska),
                      k ? QStringLiteral("K") : QStringLiteral("M"))
                 .arg(1 + Losuj(12), 2, 10, QLatin1Char('0'))
                 .arg(1 + Losuj(28), 2, 10, QLatin1Char('0'))
                 .arg(Wybierz(Miasta))
                 .arg(10000 + Losuj(89999))
                 .arg(1 + Losuj(120))
                 .arg(u % 30 + 1)
                 .arg(1000 + u);
        for (const char16_t *kl : Klasy)
            for (const char16_t *r : Rodzaje) {
                x += QStringLiteral("    <wypdok nazwa=\"%1\" klasa=\"%2\">\n")
                         .arg(QString::fromUtf16(r), QString::fromUtf16(kl));
                for (const char16_t *p : Przedmioty)
                    x += QStringLiteral("      <wyppola nazwa=\"%1\">%2</wyppola>\n")
                             .arg(QString::fromUtf16(p), Wybierz(Oceny));
                for (int i = 1; i <= 16; ++i)
                    x += QStringLiteral("      <wyppola nazwa=\"uwagi_%1\">%2</wyppola>\n")
                             .arg(i)
                             .arg(Esc(QStringLiteral("Uczeń %1 osiągnął wyróżniające się wyniki")
                                          .arg(Wybierz(Nazwiska))));
                x += QString::fromUtf16(
                    u"      <wyppola nazwa=\"promocje\">ę</wyppola>\n"
                    u"      <wyppola nazwa=\"zachowanie_opis\">Wzorowe, życzliwy wobec kolegów\n"
                    u"i koleżanek</wyppola>\n"
                    u"      <wyppola nazwa=\"spacja\"> </wyppola>\n"
                    u"      <wyppola nazwa=\"średnia\"></wyppola>\n"
                    u"    </wypdok>\n");
            }
        x += QString::fromUtf16(u"  </uczen>\n");
    }
    x += QString::fromUtf16(u"</grupa>\n");

    QFile plik(QString::fromLocal8Bit(argv[1]));
    if (!plik.open(QIODevice::WriteOnly))
        return 1;
    auto koder = QStringEncoder("windows-1250");
    const QByteArray dane = koder(x);
    if (koder.hasError() || plik.write(dane) != dane.size())
        return 1;
    std::printf("%s: %d uczniów, %lld bajtów\n", argv[1], uczniow, static_cast<long long>(dane.size()));
    return 0;
}
