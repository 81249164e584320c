#!/usr/bin/env python3
"""Writes the report project of grade sheets, data/sp_arkusze.trp.

The project holds the result pages of the grade sheets of a primary school
("Arkusz ocen"), laid out as a table: the subjects with their grades in each
column, religion, additional subjects, behaviour, achievements, absences,
exams, the exam of the last year, the council's resolution, and the date and
signature of the person who fills the sheet. Each column shows one class and
one half of the school year; the program fills the parameters
(docs/raporty.md, src/gradesheet). Two sets of reports, one per template set
(data/sp.txt names the category of each):

  the 2010 patterns of classes IV-VI, the subjects named on the sheet:
    arkusz_ocen_kl4, _kl5   one page, two columns: the class's two half-years
    arkusz_ocen_kl6         the same with the result of the test of class VI
    arkusz_ocen_4kol        two pages, four columns (two school years)

  today's sheets of classes IV-VIII, the subjects written in (the rows of the
  certificates of tools/wzory, in the order of the framework curriculum),
  behaviour and religion or ethics first:
    arkusz_2023_kl4 .. _kl7 one page, two columns
    arkusz_2023_kl8         the same with the eighth-grade exam
    arkusz_2023_4kol        two pages, four columns

Lengths in tenths of a millimetre from the page's top-left corner, font sizes
in points. The file is UTF-8.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wzory"))
from generuj_wzory import RZYMSKIE, wiersze_przedmiotow  # noqa: E402  (the rows of today's certificates)
from xml.sax.saxutils import escape, quoteattr

KATALOG_DANYCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

# The grade-sheet categories of the template sets (data/sp.txt).
KATEGORIA = "Arkusze ocen - szkoła podstawowa"
KATEGORIA_2023 = "Arkusze ocen - szkoła podstawowa, kl. IV-VIII (2023)"

A4 = (2100, 2970)
LEWY = 150
SZEROKOSC = 1800

# Rows of subjects: (label, grade parameter without the column's suffix,
# parameter with the subject's name typed by the user or None). A label
# ending in ":" is followed by the typed name.
OBOWIAZKOWE = [
    ("język polski", "język_polski", None),
    ("historia i społeczeństwo", "historia_i_społeczeństwo", None),
    ("język obcy nowożytny:", "język_1_ocena", "język_1"),
    ("muzyka", "muzyka", None),
    ("plastyka", "plastyka", None),
    ("przyroda", "przyroda", None),
    ("matematyka", "matematyka", None),
    ("zajęcia komputerowe", "zajęcia_komputerowe", None),
    ("zajęcia techniczne", "zajęcia_techniczne", None),
    ("wychowanie fizyczne", "wychowanie_fizyczne", None),
    ("", "obowiązkowy_1_ocena", "obowiązkowy_1"),
    ("", "obowiązkowy_2_ocena", "obowiązkowy_2"),
]
RELIGIA = ("religia / etyka", "religia", None)
DODATKOWE = [
    ("język obcy nowożytny:", "język_2_ocena", "język_2"),
    ("", "dodatkowy_1_ocena", "dodatkowy_1"),
    ("", "dodatkowy_2_ocena", "dodatkowy_2"),
]
ZACHOWANIE = ("Zachowanie", "zachowanie", None)

# Today's sheets: the compulsory subjects in the rows of the certificates
# (those of the certificate of completion on the sheet of the last class),
# their names written in; religion or ethics after behaviour, with the
# second grade of a student who attends both under the first.
RELIGIA_2023 = ("Religia / etyka", "religia", "religia_2")
DODATKOWE_2023 = [("", f"dodatkowy_{n}_ocena", f"dodatkowy_{n}") for n in (1, 2)]


def obowiazkowe_2023(ostatnia):
    return [("", f"obowiązkowy_{n}_ocena", f"obowiązkowy_{n}") for n in range(1, wiersze_przedmiotow(ostatnia) + 1)]



# Rows of text: (label, parameter without the suffix, height for two
# columns, height for four columns).
OSIAGNIECIA = ("Szczególne osiągnięcia", "szczeg_osiag", 170, 330)
OPUSZCZONE = ("Liczba godzin opuszczonych – ogółem", "opuszczone_ogółem", 62, 100)
NIEUSPRAWIEDLIWIONE = ("w tym nieusprawiedliwionych", "nieusprawiedliwionych", 62, 100)
EGZAMINY = ("Informacje o egzaminach (klasyfikacyjnych, poprawkowych, sprawdzających)", "egzaminy", 170, 300)
SPRAWDZIAN = ("Wynik sprawdzianu przeprowadzonego w ostatnim roku nauki", "wynik_egzaminu", 170, 300)
UCHWALA = ("Uchwała Rady Pedagogicznej", "uchwała_rady", 230, 400)
PODPIS = ("Data i podpis osoby wypełniającej arkusz", "data_i_podpis", 170, 260)

# Rows of the subjects of today's sheets are lower: the certificate of
# completion has many more.
KROK_2023 = 52

# Today's rows of text, lower for the same reason, with the eighth-grade
# exam in the last class.
WPISY_2023 = [
    ("Szczególne osiągnięcia", "szczeg_osiag", 140, 330),
    OPUSZCZONE,
    NIEUSPRAWIEDLIWIONE,
    ("Informacje o egzaminach (klasyfikacyjnych, poprawkowych, sprawdzających)", "egzaminy", 140, 300),
    ("Uchwała Rady Pedagogicznej", "uchwała_rady", 190, 400),
    ("Data i podpis osoby wypełniającej arkusz", "data_i_podpis", 150, 260),
]
EGZAMIN_OSMOKLASISTY = ("Egzamin ósmoklasisty", "wynik_egzaminu", 120, 300)

CZCIONKI = """  <czcionka nazwa="Tytul" kroj="Arial" rozmiar="13" pogrubiona="true"/>
  <czcionka nazwa="Naglowek" kroj="Arial" rozmiar="9" pogrubiona="true"/>
  <czcionka nazwa="Sekcja" kroj="Arial" rozmiar="8.5" pogrubiona="true" pochylona="true"/>
  <czcionka nazwa="Etykieta" kroj="Arial" rozmiar="9"/>
  <czcionka nazwa="EtykietaMala" kroj="Arial" rozmiar="7.5"/>
  <czcionka nazwa="Ocena" kroj="Times New Roman" rozmiar="10.5"/>
  <czcionka nazwa="OcenaWaska" kroj="Times New Roman" rozmiar="9.5"/>
  <czcionka nazwa="Wpis" kroj="Times New Roman" rozmiar="9.5"/>
  <czcionka nazwa="WpisWaski" kroj="Times New Roman" rozmiar="8.5"/>
  <czcionka nazwa="Pomocniczy" kroj="Arial" rozmiar="7.5"/>
  <czcionka nazwa="GpgFonty.FontPrzedmiotWpis" kroj="Times New Roman" rozmiar="9.75"/>
"""


def liczba(v):
    return f"{v:g}"


def atrybuty(**a):
    return " ".join(f"{k}={quoteattr(liczba(v) if isinstance(v, (int, float)) else v)}" for k, v in a.items())


class Strona:
    """The components of one report page."""

    def __init__(self, nazwa):
        self.nazwa = nazwa
        self.elementy = []

    def tekst(self, tekst, x, y, w, h, czcionka, wyrownanie="lewo", **inne):
        self.elementy.append(f"<tekst {atrybuty(x=x, y=y, szerokosc=w, wysokosc=h, czcionka=czcionka, wyrownanie=wyrownanie, **inne)}>"
                             f"{escape(tekst)}</tekst>")

    def dane(self, parametr, x, y, w, h, czcionka, wyrownanie="lewo", wzor=None, **inne):
        if wzor:
            inne["wzor"] = wzor
        self.elementy.append(f"<tekst_danych {atrybuty(parametr=parametr, x=x, y=y, szerokosc=w, wysokosc=h, czcionka=czcionka, wyrownanie=wyrownanie, obcinaj='true', **inne)}/>")

    def memo(self, parametr, x, y, w, h, czcionka, wyrownanie="lewo"):
        self.elementy.append(f"<memo {atrybuty(parametr=parametr, x=x, y=y, szerokosc=w, wysokosc=h, czcionka=czcionka, wyrownanie=wyrownanie)}/>")

    def memo_staly(self, tekst, x, y, w, h, czcionka):
        self.elementy.append(f"<memo {atrybuty(x=x, y=y, szerokosc=w, wysokosc=h, czcionka=czcionka)}>{escape(tekst)}</memo>")

    def linia(self, x1, y1, x2, y2, grubosc=1):
        self.elementy.append(f"<linia {atrybuty(x1=x1, y1=y1, x2=x2, y2=y2, grubosc=grubosc)}/>")

    def prostokat(self, x, y, w, h, grubosc=3, wypelnienie=None):
        a = dict(x=x, y=y, szerokosc=w, wysokosc=h, grubosc=grubosc)
        if wypelnienie:
            a["wypelnienie"] = wypelnienie
        self.elementy.append(f"<prostokat {atrybuty(**a)}/>")

    def xml(self):
        w = [f'    <strona nazwa="{self.nazwa}" szerokosc="{A4[0]}" wysokosc="{A4[1]}">']
        w += ["      " + e for e in self.elementy]
        w.append("    </strona>")
        return "\n".join(w)


class Tabela:
    """A table of one label column and `kolumny` result columns drawn row by
    row from `y` down."""

    def __init__(self, strona, y, kolumny, szerokosc_etykiety):
        self.s = strona
        self.y0 = y
        self.y = y
        self.kolumny = kolumny
        self.etykieta = szerokosc_etykiety
        self.kolumna = (SZEROKOSC - szerokosc_etykiety) / kolumny
        self.waska = kolumny > 2
        self.poziome = []

    def x(self, k):
        """The left edge of column k (1..)."""
        return LEWY + self.etykieta + (k - 1) * self.kolumna

    def _koniec_wiersza(self, h):
        self.y += h
        self.poziome.append(self.y)

    def naglowek(self):
        """Header: the school year, the class and half-year, the kind of
        classification of every column."""
        h = 250
        self.s.prostokat(LEWY, self.y, SZEROKOSC, h, grubosc=0, wypelnienie="#eeeeee")
        self.s.tekst("Zajęcia edukacyjne", LEWY + 20, self.y + h / 2 - 20, self.etykieta - 40, 45, "Naglowek")
        # "Rok szkolny 2012/2013" does not fit a column of four: the usual abbreviation there.
        rok = "Rok szkolny %1" if self.kolumny <= 2 else "Rok szk. %1"
        for k in range(1, self.kolumny + 1):
            x, w, y = self.x(k) + 12, self.kolumna - 24, self.y
            self.s.dane(f"rok_szkolny_{k}", x, y + 15, w, 40, "Naglowek", "srodek", wzor=rok)
            self.s.tekst("klasa / semestr", x, y + 62, w, 30, "EtykietaMala", "srodek", kolor="#555555")
            self.s.memo(f"klasa_{k}", x, y + 92, w, 70, "Etykieta", "srodek")
            self.s.tekst("wyniki klasyfikacji", x, y + 168, w, 30, "EtykietaMala", "srodek", kolor="#555555")
            self.s.dane(f"wyniki_klasyfikacji_{k}", x, y + 198, w, 40, "Etykieta", "srodek")
        self._koniec_wiersza(h)

    def sekcja(self, tekst):
        h = 55
        self.s.prostokat(LEWY, self.y, SZEROKOSC, h, grubosc=0, wypelnienie="#f6f6f6")
        self.s.tekst(tekst, LEWY + 20, self.y + 12, SZEROKOSC - 40, 40, "Sekcja")
        self._koniec_wiersza(h)

    def przedmiot(self, wiersz, pogrubiony=False, h=62):
        etykieta, ocena, nazwa = wiersz
        y = self.y + 13
        czcionka = "Naglowek" if pogrubiony else "Etykieta"
        x = LEWY + 20
        if etykieta and nazwa and self.waska:
            etykieta = etykieta.replace(" nowożytny", "")
        if etykieta:
            self.s.tekst(etykieta, x, y + 2, self.etykieta - 40, 45, czcionka, obcinaj="true")
        if nazwa:
            # The name typed by the user: after the label, or the whole cell.
            przesuniecie = (200 if self.waska else 360) if etykieta else 0
            self.s.dane(nazwa, x + przesuniecie, y, self.etykieta - 40 - przesuniecie, 45,
                        "GpgFonty.FontPrzedmiotWpis")
        for k in range(1, self.kolumny + 1):
            self.s.dane(f"{ocena}_{k}", self.x(k) + 10, y, self.kolumna - 20, 45,
                        "OcenaWaska" if self.waska else "Ocena", "srodek")
        self._koniec_wiersza(h)

    def dwie_oceny(self, wiersz):
        """A row of two grades in each column, the second under the first
        (religion or ethics of a student who attends both)."""
        etykieta, pierwsza, druga = wiersz
        h = 95
        self.s.tekst(etykieta, LEWY + 20, self.y + 15, self.etykieta - 40, 45, "Etykieta")
        for k in range(1, self.kolumny + 1):
            for n, parametr in enumerate((pierwsza, druga)):
                self.s.dane(f"{parametr}_{k}", self.x(k) + 10, self.y + 6 + 42 * n, self.kolumna - 20, 42,
                            "OcenaWaska", "srodek")
        self._koniec_wiersza(h)

    def wpis(self, wiersz, ostatni_podpis=False):
        etykieta, parametr, h2, h4 = wiersz
        h = h4 if self.waska else h2
        jednowierszowy = parametr in (OPUSZCZONE[1], NIEUSPRAWIEDLIWIONE[1])
        self.s.memo_staly(etykieta, LEWY + 20, self.y + 13, self.etykieta - 40, h - 20, "Etykieta")
        for k in range(1, self.kolumny + 1):
            x, w = self.x(k) + 12, self.kolumna - 24
            if jednowierszowy:
                self.s.dane(f"{parametr}_{k}", x, self.y + 13, w, 45, "OcenaWaska" if self.waska else "Ocena",
                            "srodek")
            else:
                self.s.memo(f"{parametr}_{k}", x, self.y + 12, w, h - (70 if ostatni_podpis else 20),
                            "WpisWaski" if self.waska else "Wpis")
            if ostatni_podpis:
                yp = self.y + h - 45
                self.s.linia(x + 10, yp, x + w - 10, yp, 0)
                self.s.tekst("(podpis)", x, yp + 3, w, 30, "EtykietaMala", "srodek")
        self._koniec_wiersza(h)

    def zamknij(self):
        """The lines of the table."""
        for y in self.poziome[:-1]:
            self.s.linia(LEWY, y, LEWY + SZEROKOSC, y, 1)
        for k in range(1, self.kolumny + 1):
            self.s.linia(self.x(k), self.y0, self.x(k), self.y, 2 if k == 1 else 1)
        self.s.prostokat(LEWY, self.y0, SZEROKOSC, self.y - self.y0, grubosc=4)


def poza_arkuszem(s, numer_strony):
    """The student's names above the sheet (for sorting a series) and the
    page number below it."""
    s.dane("SeriaImieNazwisko", LEWY, 45, SZEROKOSC, 35, "Pomocniczy", "prawo", kolor="#555555")
    s.dane(numer_strony, LEWY, 2860, SZEROKOSC, 40, "Etykieta", "srodek", wzor="– %1 –")


def tytul(s, tekst, y=150):
    s.tekst(tekst, LEWY, y, SZEROKOSC, 60, "Tytul", "srodek")
    s.dane("nr_dzien_1", LEWY, y + 80, SZEROKOSC, 40, "Etykieta", "prawo", wzor="Numer w dzienniku: %1")


def wiersze_ocen(t):
    t.sekcja("Obowiązkowe zajęcia edukacyjne")
    for w in OBOWIAZKOWE:
        t.przedmiot(w)
    t.przedmiot(RELIGIA)
    t.sekcja("Dodatkowe zajęcia edukacyjne")
    for w in DODATKOWE:
        t.przedmiot(w)
    t.przedmiot(ZACHOWANIE, pogrubiony=True)


def wiersze_ocen_2023(t, ostatnia):
    t.przedmiot(ZACHOWANIE, pogrubiony=True, h=KROK_2023)
    t.dwie_oceny(RELIGIA_2023)
    t.sekcja("Obowiązkowe zajęcia edukacyjne")
    for w in obowiazkowe_2023(ostatnia):
        t.przedmiot(w, h=KROK_2023)
    t.sekcja("Dodatkowe zajęcia edukacyjne")
    for w in DODATKOWE_2023:
        t.przedmiot(w, h=KROK_2023)


def oceny_2023(ostatnia):
    """The grade parameters of today's sheets."""
    return [ZACHOWANIE[1], RELIGIA_2023[1], RELIGIA_2023[2]] + [w[1] for w in
                                                                obowiazkowe_2023(ostatnia) + DODATKOWE_2023]


def wpisy_2010(sprawdzian):
    return ([OSIAGNIECIA, OPUSZCZONE, NIEUSPRAWIEDLIWIONE, EGZAMINY] + ([SPRAWDZIAN] if sprawdzian else [])
            + [UCHWALA, PODPIS])


def wpisy_2023(egzamin):
    return WPISY_2023[:4] + ([EGZAMIN_OSMOKLASISTY] if egzamin else []) + WPISY_2023[4:]


def wiersze_wpisow(t, wpisy):
    for w in wpisy[:-1]:
        t.wpis(w)
    t.wpis(wpisy[-1], ostatni_podpis=True)


def deklarowane(oceny, wpisy, numery):
    """The parameters a report reads (those of a column without the suffix)."""
    nazwy = ["rok_szkolny", "klasa", "wyniki_klasyfikacji", "nr_dzien"] + oceny
    nazwy += [w[1] for w in wpisy]
    return nazwy + ["SeriaImieNazwisko"] + numery


def raport(nazwa, pelna, znacznik, opis, nazwy, strony, kategoria=KATEGORIA):
    w = [f"  <raport {atrybuty(nazwa=nazwa, pelna_nazwa=pelna, kategoria=kategoria, znacznik=znacznik)}>",
         f"    <opis>{escape(opis)}</opis>"]
    w += [f"    <parametr nazwa={quoteattr(n)}/>" for n in nazwy]
    w += [s.xml() for s in strony]
    w.append("  </raport>")
    return "\n".join(w)


OCENY_2010 = [w[1] for w in OBOWIAZKOWE + [RELIGIA] + DODATKOWE + [ZACHOWANIE]]


class Zestaw:
    """What the grade sheets of one template set differ in."""

    def __init__(self, rok, prefiks, kategoria, wiersze_ocen, oceny, wpisy, ostatnia, egzamin, lata):
        self.rok = rok                    # added to the pages' names
        self.prefiks = prefiks            # of the reports' names
        self.kategoria = kategoria
        self.wiersze_ocen = wiersze_ocen  # (table, last class) -> the rows of grades
        self.oceny = oceny                # last class -> the grade parameters
        self.wpisy = wpisy                # last class -> the rows of text
        self.ostatnia = ostatnia          # the number of the last class
        self.egzamin = egzamin            # how the description names the last year's exam
        self.lata = lata                  # the example of four columns


ZESTAW_2010 = Zestaw("", "arkusz_ocen", KATEGORIA, lambda t, ostatnia: wiersze_ocen(t), lambda ostatnia: OCENY_2010,
                     wpisy_2010, 6, "z wynikiem sprawdzianu w ostatnim roku nauki", "dwa lata szkolne")
ZESTAW_2023 = Zestaw("2023_", "arkusz_2023", KATEGORIA_2023, wiersze_ocen_2023, oceny_2023, wpisy_2023, 8,
                     "z egzaminem ósmoklasisty", "klasy siódma i ósma")


def arkusz_klasy(z, klasa, rzymska):
    ostatnia = klasa == z.ostatnia
    s = Strona(f"PgArkusz{z.rok}{klasa}")
    poza_arkuszem(s, "NumerStronyArkusza")
    tytul(s, "WYNIKI KLASYFIKACJI")
    t = Tabela(s, 330, 2, 760)
    t.naglowek()
    z.wiersze_ocen(t, ostatnia)
    wiersze_wpisow(t, z.wpisy(ostatnia))
    t.zamknij()
    assert t.y < 2840, "the sheet runs into the page number"
    opis = (f"Wyniki klasyfikacji ucznia klasy {rzymska}: w pierwszej kolumnie pierwsze półrocze, w drugiej "
            "koniec roku szkolnego" + (f", {z.egzamin}." if ostatnia else "."))
    return raport(f"{z.prefiks}_kl{klasa}", f"Arkusz ocen – klasa {rzymska} (dwa półrocza)", 2, opis,
                  deklarowane(z.oceny(ostatnia), z.wpisy(ostatnia), ["NumerStronyArkusza"]), [s], z.kategoria)


def arkusz_czterech_kolumn(z):
    s1 = Strona(f"PgOceny{z.rok.rstrip('_')}")
    poza_arkuszem(s1, "NumerStronyArkusza")
    tytul(s1, "WYNIKI KLASYFIKACJI – OCENY")
    t = Tabela(s1, 330, 4, 560)
    t.naglowek()
    z.wiersze_ocen(t, True)
    t.zamknij()
    s2 = Strona(f"PgWpisy{z.rok.rstrip('_')}")
    poza_arkuszem(s2, "NumerStronyArkusza_2")
    tytul(s2, "WYNIKI KLASYFIKACJI – FREKWENCJA, EGZAMINY, UCHWAŁY")
    t = Tabela(s2, 330, 4, 560)
    t.naglowek()
    wiersze_wpisow(t, z.wpisy(True))
    t.zamknij()
    opis = (f"Wyniki klasyfikacji w czterech kolumnach (na przykład {z.lata} po dwa półrocza): oceny na "
            "pierwszej stronie, frekwencja, egzaminy, uchwały i podpisy na drugiej.")
    return raport(f"{z.prefiks}_4kol", "Arkusz ocen – cztery kolumny (dwie strony)", 0, opis,
                  deklarowane(z.oceny(True), z.wpisy(True), ["NumerStronyArkusza", "NumerStronyArkusza_2"]),
                  [s1, s2], z.kategoria)


def projekt():
    czesci = ['<?xml version="1.0" encoding="UTF-8"?>',
              "<!-- Written by tools/arkusze/generuj_arkusze.py: change the generator, not this file. -->",
              '<projekt_raportow wersja="1">', CZCIONKI.rstrip("\n"),
              *(arkusz_klasy(ZESTAW_2010, k, r) for k, r in zip(range(4, 7), RZYMSKIE)),
              arkusz_czterech_kolumn(ZESTAW_2010),
              *(arkusz_klasy(ZESTAW_2023, k, r) for k, r in zip(range(4, 9), RZYMSKIE)),
              arkusz_czterech_kolumn(ZESTAW_2023),
              "</projekt_raportow>"]
    return "\n".join(czesci) + "\n"


def main():
    sciezka = os.path.join(KATALOG_DANYCH, "sp_arkusze.trp")
    with open(sciezka, "w", encoding="utf-8", newline="\n") as f:
        f.write(projekt())
    print("zapisano", os.path.normpath(sciezka))
    return 0


if __name__ == "__main__":
    sys.exit(main())
