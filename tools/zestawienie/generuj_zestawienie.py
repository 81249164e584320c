#!/usr/bin/env python3
"""Writes the report project of the classification summary, data/zestawienie.trp.

The summary ("Zestawienie klasyfikacji") a class teacher brings to the
teachers' council, and the one the school office makes of several classes:
the figures, the lists of students, the subjects with their grades, the
behaviour grades, the change against earlier periods, and four charts (five
for the school). The program fills the parameters and the data connections
(src/stats/raporty_zestawienia.h, docs/raporty.md).

    python3 tools/zestawienie/generuj_zestawienie.py

Reports:
  ZestawienieKlasy    one class: the sections in the order below, then the charts
  ZestawienieSzkoly   several classes: the figures, one line per class, the
                      subjects, grades, behaviour, change, and the charts

Lengths in tenths of a millimetre from the page's top-left corner, font sizes
in points. The file is UTF-8.
"""

import os
from xml.sax.saxutils import escape, quoteattr

KATALOG_DANYCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

A4 = (2100, 2970)
LEWY = 150
GORNY = 120
SZEROKOSC = 1800
WYSOKOSC = 2730

WIERSZ = 50          # a data row
NAGLOWEK = 60        # a heading row of one line
NAGLOWEK_2 = 90      # a heading row of two lines
NAD_TABELA = 95      # the section's title above its heading row
SZARY = "#e6e6e6"

# The grade columns of the subjects, value 6 first: connection column,
# heading, colour in the charts.
OCENY = [
    ("Ocena6", "cel.", "celujący", "#1a9850"),
    ("Ocena5", "bdb.", "bardzo dobry", "#91cf60"),
    ("Ocena4", "db.", "dobry", "#d9ef8b"),
    ("Ocena3", "dst.", "dostateczny", "#fee08b"),
    ("Ocena2", "dop.", "dopuszczający", "#fc8d59"),
    ("Ocena1", "ndst.", "niedostateczny", "#d73027"),
]

# The periods of the change: connection column, the parameter with its
# name, colour.
OKRESY = [
    ("PoprzedniRok", "Poprzedni rok", "#bab0ac"),
    ("PierwszySemestr", "Pierwszy semestr", "#76b7b2"),
    ("Biezacy", "Bieżący okres", "#4e79a7"),
]


def atrybuty(**a):
    return "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in a.items() if v is not None)


class Kolumna:
    """A column of a table: its heading (a text, or the parameter named
    after "="), its width, its connection column, its alignment, and whether
    its values break into lines (the row grows)."""

    def __init__(self, naglowek, szerokosc, pole, wyrownanie="lewo", memo=False):
        self.naglowek = naglowek
        self.szerokosc = szerokosc
        self.pole = pole
        self.wyrownanie = wyrownanie
        self.memo = memo


def tabela(nazwa, tytul, polaczenie, kolumny, wysokosc_naglowka=NAGLOWEK, czcionka_naglowka="Naglowek"):
    """A section: its title and heading row in a column heading band (printed
    only when the connection has rows, and again atop every further page),
    then one data band row per row of the connection. A title beginning
    with "=" is the parameter of that name."""
    assert sum(k.szerokosc for k in kolumny) == SZEROKOSC, nazwa
    h = wysokosc_naglowka
    dol = NAD_TABELA + h
    linie = []
    x = 0
    for k in kolumny:
        linie.append(x)
        x += k.szerokosc
    linie.append(SZEROKOSC)

    w = []
    w.append('        <pasmo%s>' % atrybuty(nazwa="Band%sNag" % nazwa, rodzaj="naglowek_kolumn", wysokosc=dol))
    if tytul.startswith("="):
        w.append('          <tekst_danych%s/>' % atrybuty(parametr=tytul[1:], x=0, y=25, szerokosc=SZEROKOSC,
                                                           wysokosc=55, czcionka="Sekcja"))
    else:
        w.append('          <tekst%s>%s</tekst>' % (atrybuty(x=0, y=25, szerokosc=SZEROKOSC, wysokosc=55,
                                                               czcionka="Sekcja"), escape(tytul)))
    w.append('          <prostokat%s/>' % atrybuty(x=0, y=NAD_TABELA, szerokosc=SZEROKOSC, wysokosc=h, grubosc=2,
                                                   wypelnienie=SZARY))
    x = 0
    for k in kolumny:
        ramka = atrybuty(x=x + 6, y=NAD_TABELA + 8, szerokosc=k.szerokosc - 12, wysokosc=h - 10,
                         czcionka=czcionka_naglowka, wyrownanie="srodek")
        if k.naglowek.startswith("="):
            w.append('          <memo%s/>' % (ramka + atrybuty(parametr=k.naglowek[1:])))
        else:
            w.append('          <memo%s>%s</memo>' % (ramka, escape(k.naglowek)))
        x += k.szerokosc
    for xl in linie[1:-1]:
        w.append('          <linia%s/>' % atrybuty(x1=xl, y1=NAD_TABELA, x2=xl, y2=dol))
    w.append('        </pasmo>')

    w.append('        <pasmo%s>' % atrybuty(nazwa="Band%s" % nazwa, rodzaj="dane", polaczenie=polaczenie,
                                            wysokosc=WIERSZ))
    x = 0
    for k in kolumny:
        ramka = atrybuty(x=x + 10, y=7, szerokosc=k.szerokosc - 20, wysokosc=WIERSZ - 10, czcionka="Tekst",
                         wyrownanie=k.wyrownanie)
        if k.memo:
            w.append('          <memo%s/>' % (ramka + atrybuty(pole=k.pole, rozciagaj="true")))
        else:
            w.append('          <tekst_danych%s/>' % (ramka + atrybuty(pole=k.pole, obcinaj="true")))
        x += k.szerokosc
    for xl in linie:
        w.append('          <linia%s/>' % atrybuty(x1=xl, y1=0, x2=xl, y2=WIERSZ))
    w.append('          <linia%s/>' % atrybuty(x1=0, y1=WIERSZ, x2=SZEROKOSC, y2=WIERSZ))
    w.append('        </pasmo>')
    return w


def wykres(nazwa, wysokosc, tytul, polaczenie, kategorie, serie, poziomy=True, skumulowany=False, od=None,
           do=None, etykiety=True, legenda=True, brak=None):
    """A chart in a band of its own. A series is (column, name or "=parameter", colour)."""
    w = ['        <pasmo%s>' % atrybuty(nazwa="Band%s" % nazwa, rodzaj="podsumowanie", wysokosc=wysokosc)]
    w.append('          <wykres%s>' % atrybuty(
        nazwa=nazwa, x=0, y=60, szerokosc=SZEROKOSC, wysokosc=wysokosc - 80, czcionka="Wykres",
        polaczenie=polaczenie, kategorie=kategorie, tytul=tytul, poziomy="true" if poziomy else "false",
        skumulowany="true" if skumulowany else "false", od=od, do=do,
        etykiety="true" if etykiety else "false", legenda="true" if legenda else "false", brak_danych=brak))
    for pole, nazwa_serii, kolor in serie:
        if nazwa_serii.startswith("="):
            w.append('            <seria%s/>' % atrybuty(pole=pole, parametr=nazwa_serii[1:], kolor=kolor))
        else:
            w.append('            <seria%s/>' % atrybuty(pole=pole, nazwa=nazwa_serii, kolor=kolor))
    w.append('          </wykres>')
    w.append('        </pasmo>')
    return w


def naglowek_strony(tytul):
    return [
        '        <pasmo%s>' % atrybuty(nazwa="BandTytul", rodzaj="naglowek_strony", wysokosc=200),
        '          <tekst%s>%s</tekst>' % (atrybuty(nazwa="TxtTytul", x=0, y=0, szerokosc=SZEROKOSC, wysokosc=70,
                                                    czcionka="Tytul", wyrownanie="srodek"), escape(tytul)),
        '          <tekst_danych%s/>' % atrybuty(nazwa="TxtOpis", parametr="Opis zestawienia", x=0, y=80,
                                                 szerokosc=SZEROKOSC, wysokosc=55, czcionka="Sekcja",
                                                 wyrownanie="srodek", obcinaj="true"),
        '          <tekst_danych%s/>' % atrybuty(nazwa="TxtGrupa", parametr="Nazwa grupy", x=0, y=135,
                                                 szerokosc=SZEROKOSC, wysokosc=45, czcionka="Tekst",
                                                 wyrownanie="srodek", obcinaj="true"),
        '          <linia%s/>' % atrybuty(x1=0, y1=190, x2=SZEROKOSC, y2=190, grubosc=3),
        '        </pasmo>',
    ]


def stopka_strony():
    return [
        '        <pasmo%s>' % atrybuty(nazwa="BandStopka", rodzaj="stopka_strony", wysokosc=60),
        '          <tekst_danych%s/>' % atrybuty(nazwa="TxtWydrukowano", parametr="Data wydruku",
                                                 wzor="Tessora 4-6, %1", x=0, y=20, szerokosc=900, wysokosc=40,
                                                 czcionka="Maly"),
        '          <tekst_danych%s/>' % atrybuty(nazwa="TxtStrona", zmienna="strona", wzor="Strona %1 z %2",
                                                 x=900, y=20, szerokosc=900, wysokosc=40, czcionka="Maly",
                                                 wyrownanie="prawo"),
        '        </pasmo>',
    ]


def podsumowanie():
    return tabela("Podsumowanie", "Podsumowanie", "DViewPodsumowanie",
                  [Kolumna("Pozycja", 1150, "Pozycja"), Kolumna("Wartość", 650, "Wartosc", "prawo")])


def przedmioty():
    kolumny = [Kolumna("Przedmiot", 640, "Przedmiot"), Kolumna("Średnia", 170, "Srednia", "srodek")]
    kolumny += [Kolumna(skrot, 140, pole, "srodek") for pole, skrot, _, _ in OCENY]
    kolumny.append(Kolumna("Ocen", 150, "Ocen", "srodek"))
    return tabela("Przedmioty", "Oceny z przedmiotów", "DViewPrzedmioty", kolumny)


def oceny_zachowanie_zmiana(szkola):
    w = tabela("Oceny", "Oceny %s" % ("w szkole" if szkola else "w klasie"), "DViewOceny",
               [Kolumna("Ocena", 800, "Ocena"), Kolumna("Liczba ocen", 500, "Liczba", "srodek"),
                Kolumna("Udział (%)", 500, "Udzial", "srodek")])
    w += tabela("Zachowanie", "Oceny zachowania", "DViewZachowanie",
                [Kolumna("Ocena zachowania", 1000, "Ocena"), Kolumna("Liczba uczniów", 800, "Liczba", "srodek")])
    w += tabela("Porownanie", "Zmiana średnich ocen", "DViewPorownanie",
                [Kolumna("Przedmiot", 600, "Przedmiot")] +
                [Kolumna("=" + parametr, 400, pole, "srodek") for pole, parametr, _ in OKRESY],
                NAGLOWEK_2)
    return w


def wykresy(szkola):
    w = []
    if szkola:
        w += wykres("WykresKlas", 1000, "Średnie ocen klas", "DViewKlasy", "Klasa",
                    [("Srednia", "średnia ocen", "#4e79a7")], poziomy=False, od=0, do=6, legenda=False)
    w += wykres("WykresRozkladu", 1200, "Rozkład ocen z przedmiotów", "DViewPrzedmioty", "Przedmiot",
                [(pole, nazwa, kolor) for pole, _, nazwa, kolor in OCENY], skumulowany=True,
                brak="Brak ocen.")
    w += wykres("WykresSrednich", 1200, "Średnie ocen z przedmiotów", "DViewPrzedmioty", "Przedmiot",
                [("Srednia", "średnia", "#4e79a7")], od=0, do=6, legenda=False, brak="Brak ocen.")
    w += wykres("WykresZachowania", 900, "Oceny zachowania", "DViewZachowanie", "Ocena",
                [("Liczba", "liczba uczniów", "#59a14f")], poziomy=False, legenda=False,
                brak="Brak ocen zachowania.")
    w += wykres("WykresZmiany", 1300, "Zmiana średnich ocen z przedmiotów", "DViewPorownanie", "Przedmiot",
                [(pole, "=" + parametr, kolor) for pole, parametr, kolor in OKRESY], od=0, do=6,
                # The bars of three periods stand too close for their values: the table has them.
                etykiety=False, brak="Plik %s nie zawiera ocen pierwszego semestru ani poprzedniego roku szkolnego."
                % ("żadnej klasy" if szkola else "klasy"))
    return w


def raport(nazwa, pelna, tytul, szkola):
    parametry = ["Opis zestawienia", "Nazwa grupy", "Data wydruku", "Poprzedni rok", "Pierwszy semestr",
                 "Bieżący okres"]
    if not szkola:
        parametry += ["Nagłówek promocji", "Tytuł niepromowanych"]
    w = ['  <raport%s>' % atrybuty(nazwa=nazwa, pelna_nazwa=pelna, kategoria="Statystyki")]
    w += ['    <parametr%s/>' % atrybuty(nazwa=p) for p in parametry]
    w.append('    <strona%s>' % atrybuty(nazwa="PgZestawienie", szerokosc=A4[0], wysokosc=A4[1]))
    w.append('      <region%s>' % atrybuty(nazwa="RegionZestawienie", x=LEWY, y=GORNY, szerokosc=SZEROKOSC,
                                           wysokosc=WYSOKOSC))
    w += naglowek_strony(tytul)
    w += podsumowanie()
    if szkola:
        w += tabela("Klasy", "Klasy", "DViewKlasy", [
            Kolumna("Klasa", 210, "Klasa"), Kolumna("Nazwa grupy", 350, "Grupa", memo=True),
            Kolumna("Uczniów", 130, "Uczniow", "srodek"),
            Kolumna("Sklasyfi- kowanych", 140, "Sklasyfikowanych", "srodek"),
            Kolumna("Nieklasyfi- kowanych", 140, "Nieklasyfikowanych", "srodek"),
            Kolumna("Promowa- nych", 140, "Promowanych", "srodek"),
            Kolumna("Niepromo- wanych", 140, "Niepromowanych", "srodek"),
            Kolumna("Z oceną ndst.", 140, "ZNiedostateczna", "srodek"),
            Kolumna("Z wyróż- nieniem", 140, "ZWyroznieniem", "srodek"),
            Kolumna("Średnia", 140, "Srednia", "srodek"),
            Kolumna("Frekwen- cja (%)", 130, "Frekwencja", "srodek")], NAGLOWEK_2, "NaglowekMaly")
    else:
        w += tabela("Uczniowie", "Uczniowie", "DViewUczniowie", [
            Kolumna("L.p.", 90, "Lp", "prawo"), Kolumna("Nazwisko i imię", 480, "Uczen"),
            Kolumna("Średnia", 140, "Srednia", "srodek"), Kolumna("Zachowanie", 240, "Zachowanie"),
            Kolumna("Godziny opuszczone", 200, "Opuszczone", "srodek"),
            Kolumna("W tym nieuspr.", 170, "Nieusprawiedliwione", "srodek"),
            Kolumna("Frekwen- cja (%)", 150, "Frekwencja", "srodek"),
            Kolumna("=Nagłówek promocji", 210, "Promocja", "srodek"),
            Kolumna("Wyróż- nienie", 120, "Wyroznienie", "srodek")], NAGLOWEK_2)
        w += tabela("Nieklasyfikowani", "Nieklasyfikowani", "DViewNieklasyfikowani", [
            Kolumna("Nazwisko i imię", 600, "Uczen"), Kolumna("Przedmioty", 1200, "Przedmioty", memo=True)])
        w += tabela("Niedostateczne", "Oceny niedostateczne", "DViewNiedostateczne", [
            Kolumna("Nazwisko i imię", 600, "Uczen"), Kolumna("Przedmioty", 1000, "Przedmioty", memo=True),
            Kolumna("Liczba ocen", 200, "Liczba", "srodek")])
        w += tabela("Niepromowani", "=Tytuł niepromowanych", "DViewNiepromowani", [
            Kolumna("Nazwisko i imię", 1300, "Uczen"), Kolumna("Średnia", 500, "Srednia", "srodek")])
        w += tabela("Wyroznienia", "Wyróżnienia", "DViewWyroznienia", [
            Kolumna("Nazwisko i imię", 550, "Uczen"), Kolumna("Średnia", 170, "Srednia", "srodek"),
            Kolumna("Zachowanie", 280, "Zachowanie"), Kolumna("Uwagi", 800, "Uwagi", memo=True)])
        w += tabela("Najlepsi", "Najlepsze średnie", "DViewNajlepsi", [
            Kolumna("Miejsce", 200, "Miejsce", "srodek"), Kolumna("Nazwisko i imię", 1200, "Uczen"),
            Kolumna("Średnia", 400, "Srednia", "srodek")])
    w += przedmioty()
    w += oceny_zachowanie_zmiana(szkola)
    w += wykresy(szkola)
    w += stopka_strony()
    w.append('      </region>')
    w.append('    </strona>')
    w.append('  </raport>')
    return w


def projekt():
    w = ['<?xml version="1.0" encoding="UTF-8"?>',
         '<!-- Written by tools/zestawienie/generuj_zestawienie.py; do not edit by hand.',
         '     The classification summary of a class and of the school: sections of tables',
         '     fed by the data connections of src/stats/raporty_zestawienia.h, and charts',
         '     (element "wykres", docs/raporty.md) of the same connections. -->',
         '<projekt_raportow wersja="1">']
    for nazwa, rozmiar, pogrubiona in [("Tytul", 15, True), ("Sekcja", 11, True), ("Naglowek", 9, True), ("NaglowekMaly", 7.5, True),
                                       ("Tekst", 9, False), ("Maly", 8, False), ("Wykres", 8, False)]:
        w.append('  <czcionka%s/>' % atrybuty(nazwa=nazwa, kroj="Arial", rozmiar=rozmiar,
                                              pogrubiona="true" if pogrubiona else "false"))
    w.append('')
    w += raport("ZestawienieKlasy", "Zestawienie klasyfikacji klasy", "Zestawienie klasyfikacji", False)
    w.append('')
    w += raport("ZestawienieSzkoly", "Zestawienie klasyfikacji szkoły", "Zestawienie klasyfikacji szkoły", True)
    w.append('</projekt_raportow>')
    return "\n".join(w) + "\n"


def main():
    with open(os.path.join(KATALOG_DANYCH, "zestawienie.trp"), "w", encoding="utf-8", newline="\n") as f:
        f.write(projekt())


if __name__ == "__main__":
    main()
