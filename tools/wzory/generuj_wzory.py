#!/usr/bin/env python3
"""Writes the installed template files data/sp_*.xml and data/sp.txt.

Two template sets come from here, so that what they share (the school's
block, the student's block, the seal and the signatures, the table of
grades, the report card) is laid out once:

  - the forms of the 2010 rules for classes IV-VI: the promotion certificate
    of classes IV and V, the certificate of completion of class VI, each
    with and without the distinction ribbon, and the parents' report card;
  - today's forms for classes IV-VIII: the promotion certificate of classes
    IV-VII, the certificate of completion of class VIII, each with and
    without the ribbon, and the report card. Their subjects are written in,
    in the order of the framework curriculum, which the program takes from
    data/sp_2023_przedmioty.txt; the tables have a row for each of them.

Run from anywhere:

    python3 tools/wzory/generuj_wzory.py

Every length is in tenths of a millimetre; a field is placed by its left and
bottom edges. Files are written in Windows-1250.
"""

import os
import sys
from xml.sax.saxutils import escape, quoteattr

KATALOG_DANYCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

NAZWA_ZESTAWU = "Szkoła podstawowa, kl. IV-VI (wzory MEN z 2010 r.)"
KATEGORIA_ARKUSZY = "Arkusze ocen - szkoła podstawowa"

# Template file names without the "sp_" prefix.
PLIK_PROMOCYJNE = "swiadectwo_promocyjne.xml"
PLIK_PROMOCYJNE_WYR = "swiadectwo_promocyjne_wyr.xml"
PLIK_UKONCZENIA = "swiadectwo_ukonczenia.xml"
PLIK_UKONCZENIA_WYR = "swiadectwo_ukonczenia_wyr.xml"
PLIK_WYWIADOWKA = "wywiadowka.xml"
PLIK_PROMOCYJNE_2023 = "2023_swiadectwo_promocyjne.xml"
PLIK_PROMOCYJNE_WYR_2023 = "2023_swiadectwo_promocyjne_wyr.xml"
PLIK_UKONCZENIA_2023 = "2023_swiadectwo_ukonczenia.xml"
PLIK_UKONCZENIA_WYR_2023 = "2023_swiadectwo_ukonczenia_wyr.xml"
PLIK_WYWIADOWKA_2023 = "2023_wywiadowka.xml"

GILOSZ = "gilosz_a4.png"

# Baseline of the entries above their dotted line; labels on the same line
# stand on that baseline too.
ODSTEP = 12
# Width of a grammatical ending after a fixed word ("uczęszczał|a"); the
# next word follows it at a word's distance.
KONCOWKA = 32


# ---------------------------------------------------------------------------
# Formats

def czcionka(nazwa, rozmiar, pogrub=False, pochyl=False, podkresl=False):
    b = lambda v: "true" if v else "false"
    return (f'<czcionka rozmiar="{rozmiar}" pogrub="{b(pogrub)}" pochyl="{b(pochyl)}" '
            f'podkresl="{b(podkresl)}">{escape(nazwa)}</czcionka>')


def format_(nazwa, font, odstep=0, just="lewo", kropki=None):
    w = [f'  <format nazwa={quoteattr(nazwa)}>', "    " + font, f"    <odstep>{odstep}</odstep>"]
    if kropki:
        w.append(f'    <kropki miejsce="{kropki}" odstep="12" gestosc="12"/>')
    w.append(f"    <just>{just}</just>")
    w.append("  </format>")
    return "\n".join(w)


TNR = "Times New Roman"
ARIAL = "Arial"

FORMATY_SWIADECTWA = [
    # The six kinds of text a teacher can restyle in the text-format dialog.
    format_("nazwisko", czcionka(TNR, 16, pogrub=True), 15, "centruj", "pod"),
    format_("strona1", czcionka(TNR, 12), ODSTEP, "centruj", "pod"),
    format_("przedmiot_wpis", czcionka(TNR, 12), ODSTEP, "lewo", "pod"),
    format_("oceny", czcionka(TNR, 12, pogrub=True), ODSTEP, "centruj", "pod"),
    format_("opis_memo", czcionka(TNR, 11), ODSTEP, "lewo", "pod"),
    # Annotations the program prints under the achievements (no dotted line).
    format_("adnotacja", czcionka(TNR, 11), 0, "lewo"),
    # The "(e)" of "w(e)" before the place of birth.
    format_("we", czcionka(TNR, 12), 0, "lewo"),
    # Fixed texts of the form and grammatical endings.
    format_("koncowka", czcionka(TNR, 12), 0, "lewo"),
    format_("koncowka_p", czcionka(TNR, 12), 0, "prawo"),
    format_("etykieta", czcionka(TNR, 12), 0, "lewo"),
    format_("etykieta_p", czcionka(TNR, 12), 0, "prawo"),
    format_("etykieta_c", czcionka(TNR, 12), 0, "centruj"),
    format_("etykieta_pogr", czcionka(TNR, 12, pogrub=True), 0, "lewo"),
    format_("podpis", czcionka(ARIAL, 7, pochyl=True), 0, "centruj"),
    format_("tytul", czcionka(TNR, 22, pogrub=True), 0, "centruj"),
    format_("tytul_dlugi", czcionka(TNR, 18, pogrub=True), 0, "centruj"),
    format_("naglowek", czcionka(TNR, 14, pogrub=True), 0, "centruj"),
    format_("pesel", czcionka("Courier New", 20), 0, "lewo"),
    format_("mp", czcionka(ARIAL, 9), 0, "centruj"),
    format_("linia", czcionka(TNR, 12), ODSTEP, "lewo", "pod"),
    format_("srednia", czcionka(TNR, 12, pogrub=True), ODSTEP, "centruj", "pod"),
]

# What today's certificates add: the word at the head of a duplicate.
FORMATY_2023 = [
    format_("duplikat", czcionka(TNR, 16, pogrub=True), 0, "centruj"),
]

FORMATY_WYWIADOWKI = [
    format_("nazwisko", czcionka(TNR, 13, pogrub=True), ODSTEP, "lewo", "pod"),
    format_("strona1", czcionka(TNR, 11), ODSTEP, "centruj", "pod"),
    format_("przedmiot_wpis", czcionka(TNR, 10), ODSTEP, "lewo", "pod"),
    format_("oceny", czcionka(TNR, 10, pogrub=True), ODSTEP, "centruj", "pod"),
    format_("czastkowe", czcionka(TNR, 10), ODSTEP, "lewo", "pod"),
    format_("tytul", czcionka(TNR, 15, pogrub=True), ODSTEP, "centruj"),
    format_("etykieta", czcionka(TNR, 10), 0, "lewo"),
    format_("etykieta_p", czcionka(TNR, 10), 0, "prawo"),
    format_("etykieta_c", czcionka(TNR, 10), 0, "centruj"),
    format_("naglowek", czcionka(ARIAL, 9, pogrub=True), 0, "centruj"),
    format_("naglowek_l", czcionka(ARIAL, 9, pogrub=True), 0, "lewo"),
    format_("podpis", czcionka(ARIAL, 7, pochyl=True), 0, "centruj"),
    format_("stopka", czcionka(TNR, 10, pochyl=True), 0, "lewo"),
    format_("srednia", czcionka(TNR, 11, pogrub=True), ODSTEP, "centruj", "pod"),
]


# ---------------------------------------------------------------------------
# Fields

class Strona:
    def __init__(self, numer):
        self.numer = numer
        self.pola = []

    def _pole(self, x, y, w, h, tresc, nazwa="", zakres="", nie_drukuj=False,
              grupa_x=None, grupa_y=None, nrkol_y=None, ciag_dalszy=None, gdy_wypelnione=None):
        atr = ""
        if nazwa:
            atr += f" nazwa={quoteattr(nazwa)}"
        if zakres:
            atr += f" zakres={quoteattr(zakres)}"
        if ciag_dalszy:
            atr += f" ciag_dalszy={quoteattr(ciag_dalszy)}"
        if gdy_wypelnione:
            atr += f" gdy_wypelnione={quoteattr(gdy_wypelnione)}"
        if grupa_x is not None:
            atr += f' grupa_x="{grupa_x}"'
        if grupa_y is not None:
            atr += f' grupa_y="{grupa_y}"'
        if nrkol_y is not None:
            atr += f' nrkol_y="{nrkol_y}"'
        if nie_drukuj:
            atr += ' nie_drukuj="true"'
        self.pola.append(
            f"    <pole{atr}>\n"
            f'      <pozycja x="{x}" y="{y}"/><rozmiar x="{w}" y="{h}"/>\n'
            f"      {tresc}\n"
            f"    </pole>")

    # A fixed text of the form: printed only with the whole form (blank
    # security paper), never onto a pre-printed form. With `gdy_wypelnione`
    # it is printed only while that field shows a text (the label of a row
    # that may stay unused).
    def tekst(self, x, y, w, h, tekst, fmt="etykieta", nazwa="", gdy_wypelnione=None, nie_drukuj=False):
        self._pole(x, y, w, h, f'<edit edycja="brak" format="{fmt}">{escape(tekst)}</edit>', nazwa,
                   gdy_wypelnione=gdy_wypelnione, nie_drukuj=nie_drukuj)

    # An entry: printed in both modes. A text too wide for it is set smaller,
    # and then goes on in the field `ciag_dalszy` (the form's next line).
    # With `gdy_wypelnione` it is printed only while that field (possibly
    # itself) shows a text.
    def wpis(self, x, y, w, h, nazwa, fmt, edycja="tekst", zakres="", nie_kreskuj=False, ciag_dalszy=None,
             gdy_wypelnione=None, nie_drukuj=False, **grupy):
        nk = ' nie_kreskuj="true"' if nie_kreskuj else ""
        self._pole(x, y, w, h, f'<edit edycja="{edycja}" format="{fmt}"{nk}/>', nazwa, zakres,
                   ciag_dalszy=ciag_dalszy, gdy_wypelnione=gdy_wypelnione, nie_drukuj=nie_drukuj, **grupy)

    def memo(self, x, y, w, h, nazwa, fmt, linijek, wciecie=0, zakres="", tekst=""):
        self._pole(x, y, w, h,
                   f'<memo format="{fmt}" linijek="{linijek}" wcieciePW="{wciecie}">{escape(tekst)}</memo>',
                   nazwa, zakres)

    def obraz(self, x, y, w, h, plik, nie_drukuj=False):
        self._pole(x, y, w, h, f"<image>{escape(plik)}</image>", nie_drukuj=nie_drukuj)

    def ramka(self, x, y, w, h, grubosc):
        self._pole(x, y, w, h, f'<rect grubosc="{grubosc}"/>')

    def kolo(self, x, y, w, h, grubosc, rozstaw):
        self._pole(x, y, w, h, f'<circle grubosc="{grubosc}" rozstaw="{rozstaw}"/>')

    def pasek(self, x, y, w, h, brzeg):
        self._pole(x, y, w, h, f'<pasek brzeg="{brzeg}"/>')

    def xml(self):
        return f'  <strona numer="{self.numer}">\n' + "\n".join(self.pola) + "\n  </strona>"


def dokument(nazwa, rozmiar, formaty, strony):
    return ('<?xml version="1.0" encoding="Windows-1250"?>\n'
            "<dokument>\n"
            f"  <nazwa>{escape(nazwa)}</nazwa>\n"
            f'  <rozmiar x="{rozmiar[0]}" y="{rozmiar[1]}"/>\n'
            + "\n".join(formaty) + "\n"
            + "\n".join(s.xml() for s in strony) + "\n"
            "</dokument>\n")


# ---------------------------------------------------------------------------

# Certificates (A4 portrait, two pages: the front and the back of the form)

A4 = (2100, 2970)
LEWY = 150    # left margin
PRAWY = 1950  # right margin
SZER = PRAWY - LEWY

# Grade column of the back page.
KOL_OCENY = 1250
SZER_OCENY = PRAWY - KOL_OCENY

# The compulsory subjects of classes IV-VI after the 2009 curriculum reform,
# in the order of the form: (field name or slot, printed label).
PRZEDMIOTY_OBOWIAZKOWE = [
    ("język_polski", "język polski"),
    ("historia_i_społeczeństwo", "historia i społeczeństwo"),
    ("język_1", None),
    ("język_2", None),
    ("muzyka", "muzyka"),
    ("plastyka", "plastyka"),
    ("przyroda", "przyroda"),
    ("matematyka", "matematyka"),
    ("zajęcia_komputerowe", "zajęcia komputerowe"),
    ("zajęcia_techniczne", "zajęcia techniczne"),
    ("wychowanie_fizyczne", "wychowanie fizyczne"),
    ("obowiązkowy_1", None),
    ("obowiązkowy_2", None),
]


def gilosz_i_pasek(s, wyroznienie):
    s.obraz(0, 2970, 2100, 2970, GILOSZ, nie_drukuj=True)
    if wyroznienie:
        # The red and white ribbon along the left edge of the front page.
        s.pasek(40, 2900, 90, 2830, 4)


def panstwo(s):
    # The state emblem belongs above this line; the forms leave its place
    # empty, since a drawing of our own would not be the emblem the law
    # sets out.
    s.tekst(LEWY, 500, SZER, 60, "RZECZPOSPOLITA POLSKA", "naglowek")


def szkola(s):
    """The school's full name, patron and seat, from y 640 to 960."""
    y = 640
    s.wpis(LEWY, y, 1300, 60, "sp_przed", "strona1", zakres="klasa", ciag_dalszy="sp_po")
    s.tekst(1460, y - ODSTEP, 80, 50, "nr", "etykieta_c")
    s.wpis(1550, y, 400, 60, "sp_nr", "strona1", zakres="klasa")
    y += 80
    s.wpis(LEWY, y, SZER, 60, "sp_po", "strona1", zakres="klasa")
    y += 80
    s.tekst(LEWY, y - ODSTEP, 80, 50, "im.")
    s.wpis(240, y, PRAWY - 240, 60, "im_1", "strona1", zakres="klasa", ciag_dalszy="im_2")
    y += 80
    s.wpis(240, y, PRAWY - 240, 60, "im_2", "strona1", zakres="klasa")
    y += 80
    s.tekst(LEWY, y - ODSTEP, 60, 50, "w")
    s.wpis(210, y, 1040, 60, "szkola_w", "strona1", zakres="klasa")
    s.tekst(1270, y - ODSTEP, 100, 50, "woj.")
    s.wpis(1370, y, PRAWY - 1370, 60, "szkola_woj", "strona1", edycja="woj", zakres="klasa")
    s.tekst(LEWY, y + 40, SZER, 30, "(nazwa i adres szkoły)", "podpis")


def tytul_swiadectwa(s, ukonczenie):
    tytul = ("ŚWIADECTWO UKOŃCZENIA SZKOŁY PODSTAWOWEJ" if ukonczenie
             else "ŚWIADECTWO SZKOLNE PROMOCYJNE")
    s.tekst(LEWY, 1200, SZER, 100, tytul, "tytul_dlugi" if ukonczenie else "tytul")


def uczen(s, podpis_nazwiska):
    """The student's names and the date and place of birth, y 1380 to 1565."""
    s.wpis(250, 1380, 1600, 85, "nazwisko", "nazwisko", zakres="uczen")
    s.tekst(250, 1415, 1600, 30, podpis_nazwiska, "podpis")

    y = 1530
    s.tekst(LEWY, y - ODSTEP, 260, 50, "urodzon", "etykieta_p")
    s.wpis(410, y - ODSTEP, KONCOWKA, 50, "urodzon", "koncowka", zakres="uczen", nie_kreskuj=True)
    s.wpis(460, y, 700, 60, "data_ur", "strona1", zakres="uczen")
    s.tekst(1170, y - ODSTEP, 40, 50, "w", "etykieta_p")
    s.wpis(1210, y - ODSTEP, 50, 50, "we", "we", edycja="tekst", nie_kreskuj=True)
    s.wpis(1270, y, PRAWY - 1270, 60, "w", "strona1", zakres="uczen")
    s.tekst(460, y + 35, 700, 30, "(dzień, miesiąc, rok)", "podpis")
    s.tekst(1270, y + 35, PRAWY - 1270, 30, "(miejscowość)", "podpis")


def pesel(s, etykieta, x_etykiety, x, y):
    """PESEL in eleven boxes on one line; the digits of Courier New at 20
    points are 4.23 mm apart, the boxes 4.2 mm. The label ends at x."""
    s.tekst(x_etykiety, y - ODSTEP, x - 20 - x_etykiety, 50, etykieta, "etykieta_p")
    for k in range(11):
        s.ramka(x + 42 * k, y + 13, 42, 75, 3)
    s.wpis(x, y - ODSTEP, 470, 60, "pesel", "pesel", zakres="uczen")


def rok_i_klasa(s, y):
    s.tekst(LEWY, y - ODSTEP, 330, 50, "w roku szkolnym")
    s.wpis(480, y, 200, 60, "rokuszkolnym", "strona1", zakres="klasa")
    s.tekst(680, y - ODSTEP, 30, 50, "/", "etykieta_c")
    s.wpis(710, y, 200, 60, "rokuszkolnym2", "strona1", zakres="klasa")
    s.tekst(910, y - ODSTEP, 290, 50, "uczęszczał", "etykieta_p")
    s.wpis(1200, y - ODSTEP, KONCOWKA, 50, "uczeszczal", "koncowka", zakres="uczen", nie_kreskuj=True)
    s.tekst(1234, y - ODSTEP, 180, 50, "do klasy")
    s.wpis(1414, y, PRAWY - 1414, 60, "do_klasy", "strona1", edycja="do_klasy", zakres="klasa")


def promocja(s, y, wyroznienie, czasownik):
    """"[nie] <verb> promocj(ę|i) do klasy ... [z wyróżnieniem]": the word
    "nie" is an entry of its own before the verb; the verb of the 2010 forms
    ("otrzymał") takes the student's ending, today's ("otrzymuje") none."""
    # The words follow each other at a word's distance: "nie" ends where the
    # verb begins, the verb where "promocj" begins.
    x_nie = LEWY if czasownik == "otrzymał" else LEWY + 60
    s.wpis(x_nie, y - ODSTEP, 120, 50, "nie_otrzymal", "koncowka_p", edycja="nie_otrzymal",
           nie_kreskuj=True)
    if czasownik == "otrzymał":
        s.tekst(280, y - ODSTEP, 200, 50, czasownik, "etykieta_p")
        s.wpis(480, y - ODSTEP, KONCOWKA, 50, "otrzymal", "koncowka", zakres="uczen", nie_kreskuj=True)
        x = 514  # "promocj" from here
    else:
        s.tekst(345, y - ODSTEP, 190, 50, czasownik, "etykieta_p")
        x = 545
    s.tekst(x, y - ODSTEP, 700 - x, 50, "promocj", "etykieta_p")
    s.wpis(700, y - ODSTEP, KONCOWKA, 50, "promocje", "koncowka", edycja="promocje", nie_kreskuj=True)
    s.tekst(734, y - ODSTEP, 180, 50, "do klasy")
    s.wpis(914, y, 616, 60, "promocja_do_klasy", "strona1", edycja="promocja_do_klasy", zakres="klasa")
    if wyroznienie:
        s.tekst(1540, y - ODSTEP, PRAWY - 1540, 50, "z wyróżnieniem", "etykieta_pogr")


def ukonczenie_szkoly(s, y, wyroznienie):
    s.tekst(LEWY, y - ODSTEP, 260, 50, "i ukończył", "etykieta_p")
    s.wpis(410, y - ODSTEP, KONCOWKA, 50, "ukonczyl", "koncowka", zakres="uczen", nie_kreskuj=True)
    s.tekst(444, y - ODSTEP, 600, 50, "szkołę podstawową")
    if wyroznienie:
        s.tekst(LEWY, y + 120 - ODSTEP, SZER, 60, "z wyróżnieniem", "naglowek")


def rok_i_wynik(s, y, ukonczenie, wyroznienie, czasownik):
    """The school year and class, then the promotion or the completion of
    the school 140 lower, and the student's number at the foot."""
    rok_i_klasa(s, y)
    if ukonczenie:
        ukonczenie_szkoly(s, y + 140, wyroznienie)
    else:
        promocja(s, y + 140, wyroznienie, czasownik)
    numer_ucznia(s)


def wyniki_i_zachowanie(ukonczenie, y_tytulu, y_zachowania):
    """The back page: its title and the behaviour grade."""
    s = Strona(2)
    s.obraz(0, 2970, 2100, 2970, GILOSZ, nie_drukuj=True)
    tytul = "WYNIKI KLASYFIKACJI KOŃCOWEJ" if ukonczenie else "WYNIKI KLASYFIKACJI ROCZNEJ"
    s.tekst(LEWY, y_tytulu, SZER, 70, tytul, "naglowek")
    s.tekst(LEWY, y_zachowania - ODSTEP, 500, 50, "Zachowanie", "etykieta_pogr")
    s.wpis(KOL_OCENY, y_zachowania, SZER_OCENY, 60, "zachowanie", "oceny", edycja="ocena_zach", grupa_x=1)
    return s


def numer_ucznia(s):
    # The student's number (from the class register or the register of students).
    s.tekst(LEWY, 2830 - ODSTEP, 60, 50, "Nr")
    s.wpis(220, 2830, 300, 60, "numer", "strona1", zakres="uczen")


def wiersz_ocen(s, pole, etykieta, y, wiersz, wciecie=40):
    """One row of the table of grades: a named subject's label, a language
    slot after the printed word "język", or a slot whose name is written in."""
    if etykieta is not None:
        s.tekst(LEWY + wciecie, y - ODSTEP, 1000, 50, etykieta)
        s.wpis(KOL_OCENY, y, SZER_OCENY, 60, pole, "oceny", edycja="ocena",
               grupa_x=1, grupa_y=1, nrkol_y=wiersz)
        return
    if pole.startswith("język_"):
        s.tekst(LEWY + wciecie, y - ODSTEP, 130, 50, "język")
        s.wpis(LEWY + wciecie + 130, y, KOL_OCENY - LEWY - wciecie - 180, 60, pole, "przedmiot_wpis",
               edycja="jezyk", grupa_x=2, grupa_y=1, nrkol_y=wiersz)
    else:
        s.wpis(LEWY + wciecie, y, KOL_OCENY - LEWY - wciecie - 50, 60, pole, "przedmiot_wpis",
               edycja="przedmiot", grupa_x=2, grupa_y=1, nrkol_y=wiersz)
    s.wpis(KOL_OCENY, y, SZER_OCENY, 60, pole + "_ocena", "oceny", edycja="ocena",
           grupa_x=1, grupa_y=1, nrkol_y=wiersz)


def srednia(s, y):
    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Średnia ocen", "etykieta_pogr")
    s.wpis(KOL_OCENY, y, SZER_OCENY, 60, "średnia", "srednia", edycja="srednia", grupa_x=1)


def osiagniecia(s, y, linie, krok):
    """Particular achievements: every dotted line under the heading is
    theirs. Returns the bottom of the last line."""
    s.tekst(LEWY, y - ODSTEP, SZER, 50, "Szczególne osiągnięcia", "etykieta_pogr")
    y += linie * krok
    s.memo(LEWY, y, SZER, linie * krok, "szczeg_osiag", "opis_memo", linie, wciecie=0)
    return y


def adnotacje(s, y, krok=55):
    """The individual course of study and the annotation on the adapted
    curriculum: printed by the program under the achievements when the
    student has them, without lines of their own. Returns the next line."""
    for pole in ("ind_tok_nauki", "adnotacja_1", "adnotacja_2"):
        s.wpis(LEWY, y, SZER, 50, pole, "adnotacja", nie_kreskuj=True)
        y += krok
    return y


def uchwala(s, y):
    s.tekst(LEWY, y - ODSTEP, 760, 50, "Uchwała Rady Pedagogicznej z dnia")
    s.wpis(910, y, 420, 60, "uchwala_rady_dnia", "strona1", zakres="klasa")
    s.wpis(1340, y, 180, 60, "uchwala_rady_rok", "strona1", zakres="klasa")
    s.tekst(1530, y - ODSTEP, 60, 50, "r.")


def miejsce_i_data(s, y):
    s.wpis(LEWY, y, 450, 60, "miejscowosc", "strona1", zakres="klasa")
    s.tekst(610, y - ODSTEP, 100, 50, ", dnia")
    s.wpis(710, y, 320, 60, "dnia", "strona1", zakres="klasa")
    s.wpis(1040, y, 160, 60, "dnia_rok", "strona1", zakres="klasa")
    s.tekst(1210, y - ODSTEP, 60, 50, "r.")
    s.tekst(LEWY, y + 35, 1050, 30, "(miejscowość, data)", "podpis")
    assert y + 35 < 2560, "the place and date run into the seal"


def pieczec_i_podpisy(s):
    """Seal place between the two signatures, at the foot of the page."""
    ys = 2860
    s.kolo(900, ys, 300, 300, 3, 72)
    s.tekst(900, ys - 130, 300, 50, "M.P.", "mp", nazwa="pieczec_tekst")
    s.tekst(LEWY, ys - 40, 650, 60, "", "linia")
    s.tekst(LEWY, ys - 5, 650, 30, "(wychowawca klasy)", "podpis")
    s.tekst(1300, ys - 40, 650, 60, "", "linia")
    s.tekst(1300, ys - 5, 650, 30, "(dyrektor szkoły)", "podpis")


def strona_pierwsza(ukonczenie, wyroznienie):
    s = Strona(1)
    gilosz_i_pasek(s, wyroznienie)
    panstwo(s)
    szkola(s)
    tytul_swiadectwa(s, ukonczenie)
    uczen(s, "(imię i nazwisko)")

    y = 1670
    s.tekst(LEWY, y - ODSTEP, 100, 50, "woj.")
    s.wpis(260, y, 800, 60, "woj", "strona1", edycja="woj", zakres="uczen")
    pesel(s, "PESEL", 1100, 1320, y)

    rok_i_wynik(s, 1810, ukonczenie, wyroznienie, "otrzymał")
    return s


def strona_druga(ukonczenie):
    s = wyniki_i_zachowanie(ukonczenie, 220, 330)

    y = 420
    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Obowiązkowe zajęcia edukacyjne", "etykieta_pogr")
    s.tekst(KOL_OCENY, y - ODSTEP, SZER_OCENY, 40, "oceny klasyfikacyjne", "podpis")

    wiersz = 0
    y = 500
    KROK = 64
    for pole, etykieta in PRZEDMIOTY_OBOWIAZKOWE:
        wiersz_ocen(s, pole, etykieta, y, wiersz)
        y += KROK
        wiersz += 1

    wiersz_ocen(s, "religia", "religia / etyka", y, wiersz)
    y += KROK + 20
    wiersz += 1

    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Dodatkowe zajęcia edukacyjne", "etykieta_pogr")
    y += KROK
    for n in (1, 2):
        wiersz_ocen(s, f"dodatkowy_{n}", None, y, wiersz)
        y += KROK
        wiersz += 1

    y += 20
    srednia(s, y)
    y = osiagniecia(s, y + 80, 7, 60)
    y = adnotacje(s, y + 57)
    zakonczenie(s, y + 45, 100)
    return s


def zakonczenie(s, y, odstep_daty):
    """The council's resolution at y, the place and date `odstep_daty`
    lower, the seal and the signatures."""
    uchwala(s, y)
    miejsce_i_data(s, y + odstep_daty)
    pieczec_i_podpisy(s)


def swiadectwo(ukonczenie, wyroznienie, rok="2010", klasy="IV-VI"):
    """The certificate of the 2010 forms, or with rok="2023" today's."""
    rodzaj = "ukończenia szkoły podstawowej" if ukonczenie else f"szkolne promocyjne kl. {klasy}"
    nazwa = f"SP {rok} świadectwo {rodzaj}" + (" z wyróżnieniem" if wyroznienie else "")
    if rok == "2023":
        return dokument(nazwa, A4, FORMATY_SWIADECTWA + FORMATY_2023,
                        [strona_pierwsza_2023(ukonczenie, wyroznienie), strona_druga_2023(ukonczenie)])
    return dokument(nazwa, A4, FORMATY_SWIADECTWA,
                    [strona_pierwsza(ukonczenie, wyroznienie), strona_druga(ukonczenie)])


# ---------------------------------------------------------------------------
# Today's certificates (the forms of the regulation of 7 June 2023): the same
# A4 sheets in the same blocks, with the student's identity document for a
# student without PESEL, the subjects written in (in the order of the
# framework curriculum), the religion or ethics row right after the behaviour
# grade with room for a second grade, the blank's own number, and the word
# and the data of a duplicate.

PLIK_PRZEDMIOTOW_2023 = os.path.join(KATALOG_DANYCH, "sp_2023_przedmioty.txt")
RZYMSKIE = ["IV", "V", "VI", "VII", "VIII"]

# Rows of compulsory subjects: those of the framework curriculum and two
# more (a school may teach more compulsory classes, a bilingual class a
# language more).
WIERSZE_ZAPASOWE = 2


def przedmioty_2023():
    """(first class, last class, name) of each line of the data file, the
    classes as 4..8."""
    wynik = []
    with open(PLIK_PRZEDMIOTOW_2023, encoding="utf-8") as f:
        for linia in f:
            linia = linia.rstrip("\r\n")
            if not linia.strip() or linia.startswith("#"):
                continue
            klasy, nazwa = linia.split("\t")
            od, _, do = klasy.partition("-")
            wynik.append((4 + RZYMSKIE.index(od), 4 + RZYMSKIE.index(do or od), nazwa))
    return wynik


def wiersze_przedmiotow(ukonczenie):
    """The number of compulsory rows of the form: room for the subjects of
    the class with the most of them, or of the whole stage on the
    certificate of completion."""
    przedmioty = przedmioty_2023()
    if ukonczenie:
        liczba = len(przedmioty)
    else:
        liczba = max(sum(1 for od, do, _ in przedmioty if od <= k <= do) for k in range(4, 8))
    return liczba + WIERSZE_ZAPASOWE


def duplikat(s):
    # "Duplikat" at the head of the first page of a duplicate, printed on the
    # blank as on plain paper; the program writes it from the duplicate's data.
    s.wpis(LEWY, 300, SZER, 80, "duplikat", "duplikat", nie_kreskuj=True)


def numer_blankietu(s):
    # The blank's own printed number: shown to be typed in, never printed.
    s.tekst(1300, 160 - ODSTEP, 200, 50, "Nr druku", "etykieta_p", nie_drukuj=True)
    s.wpis(1520, 160, PRAWY - 1520, 60, "numer_blankietu", "strona1", nie_kreskuj=True, nie_drukuj=True)


def strona_pierwsza_2023(ukonczenie, wyroznienie):
    s = Strona(1)
    gilosz_i_pasek(s, wyroznienie)
    if ukonczenie:
        numer_blankietu(s)
    duplikat(s)
    panstwo(s)
    szkola(s)
    tytul_swiadectwa(s, ukonczenie)
    uczen(s, "(imię (imiona) i nazwisko)")

    y = 1670
    pesel(s, "numer PESEL", LEWY, 480, y)
    y += 100
    s.wpis(480, y, PRAWY - 480, 60, "dokument_tozsamosci", "strona1", zakres="uczen")
    s.tekst(480, y + 35, PRAWY - 480, 30,
            "(w przypadku braku numeru PESEL – seria i numer paszportu lub innego dokumentu "
            "potwierdzającego tożsamość)", "podpis")

    rok_i_wynik(s, 1930, ukonczenie, wyroznienie, "otrzymuje")
    return s


def strona_druga_2023(ukonczenie):
    KROK = 56
    y = 290
    s = wyniki_i_zachowanie(ukonczenie, 200, y)

    # Religion or ethics, right after behaviour, without saying which; a
    # student who attends both has the second grade beside the first.
    y += KROK + 10
    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Religia / etyka", "etykieta_pogr")
    polowa = (SZER_OCENY - 20) // 2
    s.wpis(KOL_OCENY, y, polowa, 60, "religia", "oceny", edycja="ocena", grupa_x=1)
    s.wpis(PRAWY - polowa, y, polowa, 60, "religia_2", "oceny", edycja="ocena", nie_kreskuj=True,
           grupa_x=1)

    y += KROK + 30
    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Obowiązkowe zajęcia edukacyjne", "etykieta_pogr")
    s.tekst(KOL_OCENY, y - ODSTEP, SZER_OCENY, 40, "oceny klasyfikacyjne", "podpis")
    y += KROK + 10
    wiersz = 0
    for n in range(1, wiersze_przedmiotow(ukonczenie) + 1):
        wiersz_ocen(s, f"obowiązkowy_{n}", None, y, wiersz, wciecie=0)
        y += KROK
        wiersz += 1

    y += 20
    s.tekst(LEWY, y - ODSTEP, 1000, 50, "Dodatkowe zajęcia edukacyjne", "etykieta_pogr")
    y += KROK + 10
    for n in (1, 2):
        wiersz_ocen(s, f"dodatkowy_{n}", None, y, wiersz, wciecie=0)
        y += KROK
        wiersz += 1

    srednia(s, y + 20)
    y = osiagniecia(s, y + 100, 4, 55)
    y = adnotacje(s, y + 52, 48) - 48

    # A duplicate: who signed the original and when the duplicate was
    # issued, written by the program from the duplicate's data.
    for pole in ("duplikat_podpisali", "duplikat_data"):
        y += 60
        s.wpis(LEWY, y, SZER, 60, pole, "adnotacja", nie_kreskuj=True)

    zakonczenie(s, y + 75, 80)
    return s


def swiadectwo_2023(ukonczenie, wyroznienie):
    return swiadectwo(ukonczenie, wyroznienie, "2023", "IV-VII")


# ---------------------------------------------------------------------------
# Report card for parents: an A5 portrait card; series printing puts two of
# them side by side on a landscape A4 sheet.

A5 = (1485, 2100)

# The rows of the card: the subjects of the certificate in its order (the
# language, compulsory and additional slots included), so that the card
# shows the same subjects and the same average; a slot without a subject
# leaves its row empty.
PRZEDMIOTY_WYWIADOWKI = [
    (pole, etykieta) for pole, etykieta in PRZEDMIOTY_OBOWIAZKOWE
] + [
    ("religia", "religia / etyka"),
    ("dodatkowy_1", None),
    ("dodatkowy_2", None),
    ("zachowanie", "zachowanie"),
]

# Today's card: the subjects as today's certificate of completion holds them
# (every slot the certificates have), religion or ethics after behaviour as
# there, and the second grade of religion or ethics in a row of its own that
# is printed only when given.
PRZEDMIOTY_WYWIADOWKI_2023 = [
    ("zachowanie", "zachowanie"),
    ("religia", "religia / etyka"),
    ("religia_2", "religia / etyka"),
] + [
    (f"obowiązkowy_{n}", None) for n in range(1, wiersze_przedmiotow(True) + 1)
] + [
    ("dodatkowy_1", None),
    ("dodatkowy_2", None),
]


def wywiadowka(przedmioty, nazwa, krok, stopka):
    s = Strona(1)
    L, P = 90, 1395
    s.wpis(L, 170, P - L, 80, "wykaz_ocen", "tytul", zakres="klasa", nie_kreskuj=True)

    y = 270
    s.tekst(L, y - ODSTEP, 290, 50, "Imię i nazwisko:")
    s.wpis(390, y, P - 390, 60, "nazwisko", "nazwisko", zakres="uczen")
    y = 350
    s.tekst(L, y - ODSTEP, 110, 50, "klasa")
    s.wpis(200, y, 150, 60, "symbol_klasy", "strona1", zakres="klasa")
    s.tekst(420, y - ODSTEP, 200, 50, "rok szkolny")
    s.wpis(620, y, 180, 60, "rokuszkolnym", "strona1", zakres="klasa")
    s.tekst(800, y - ODSTEP, 30, 50, "/", "etykieta_c")
    s.wpis(830, y, 180, 60, "rokuszkolnym2", "strona1", zakres="klasa")

    # Columns: the subject, the partial grades (the widest: twenty grades
    # fit in a smaller font), the grade.
    KOL_CZ, KOL_OC = L + 430, P - 280
    GORA, NAGLOWEK, KROK = 390, 60, krok
    H = min(55, KROK)  # the height of a row's entries
    s.ramka(L, GORA + NAGLOWEK, P - L, NAGLOWEK, 3)
    s.tekst(L + 20, GORA + 45, KOL_CZ - L - 40, 30, "PRZEDMIOT", "naglowek_l")
    s.tekst(KOL_CZ, GORA + 45, KOL_OC - KOL_CZ, 30, "OCENY CZĄSTKOWE", "naglowek")
    s.tekst(KOL_OC, GORA + 45, P - KOL_OC, 30, "OCENA", "naglowek")

    y = GORA + NAGLOWEK + KROK
    for wiersz, (pole, etykieta) in enumerate(przedmioty):
        # A slot's row is printed only when the slot has a subject, the row
        # of the second religion or ethics grade only when there is one.
        slot = etykieta is None
        warunek = pole if slot else "religia_2" if pole == "religia_2" else None
        ocena = pole + "_ocena" if slot else pole
        edycja = "ocena_zach" if pole == "zachowanie" else "ocena"
        if not slot:
            s.tekst(L + 15, y - ODSTEP, KOL_CZ - L - 30, 50, etykieta, gdy_wypelnione=warunek)
        elif pole.startswith("język_"):
            s.tekst(L + 15, y - ODSTEP, 95, 50, "język", gdy_wypelnione=warunek)
            s.wpis(L + 110, y, KOL_CZ - L - 125, H, pole, "przedmiot_wpis", edycja="jezyk", nie_kreskuj=True,
                   gdy_wypelnione=warunek, grupa_x=2, grupa_y=1, nrkol_y=wiersz)
        else:
            s.wpis(L + 15, y, KOL_CZ - L - 30, H, pole, "przedmiot_wpis", edycja="przedmiot", nie_kreskuj=True,
                   gdy_wypelnione=warunek, grupa_x=2, grupa_y=1, nrkol_y=wiersz)
        if pole not in ("zachowanie", "religia_2"):
            s.wpis(KOL_CZ + 15, y, KOL_OC - KOL_CZ - 30, H, "czastkowe_" + pole, "czastkowe",
                   gdy_wypelnione=warunek, grupa_x=3, grupa_y=1, nrkol_y=wiersz)
        s.wpis(KOL_OC + 15, y, P - KOL_OC - 30, H, ocena, "oceny", edycja=edycja, gdy_wypelnione=warunek,
               grupa_x=1, grupa_y=1, nrkol_y=wiersz)
        y += KROK
    # Frame of the table and its two column lines.
    dol = y - KROK + 15
    s.ramka(L, dol, P - L, dol - GORA, 3)
    s.ramka(KOL_CZ, dol, KOL_OC - KOL_CZ, dol - GORA, 2)

    y = dol + 80
    s.tekst(KOL_CZ, y - ODSTEP, KOL_OC - KOL_CZ - 20, 50, "średnia ocen", "etykieta_p")
    s.wpis(KOL_OC + 15, y, P - KOL_OC - 30, 55, "średnia", "srednia", edycja="srednia", grupa_x=1)

    # The parent's signature, and the footer (a note to the parents).
    linie_stopki, wysokosc_stopki = stopka
    y += 140
    s.tekst(KOL_CZ + 100, y, P - KOL_CZ - 100, 50, "", "czastkowe")
    s.tekst(KOL_CZ + 100, y + 30, P - KOL_CZ - 100, 30, "podpis rodzica", "podpis")
    assert y + 30 < 1990 - wysokosc_stopki, "the signature runs into the footer"
    s.memo(L, 1990, P - L, wysokosc_stopki, "stopka", "stopka", linie_stopki, zakres="klasa")
    return dokument(nazwa, A5, FORMATY_WYWIADOWKI, [s])


def zapisz(nazwa, tekst):
    sciezka = os.path.join(KATALOG_DANYCH, nazwa)
    with open(sciezka, "w", encoding="cp1250", newline="\r\n") as f:
        f.write(tekst)
    print("zapisano", os.path.normpath(sciezka))


NAZWA_ZESTAWU_2023 = "Szkoła podstawowa, kl. IV-VIII (wzory z 2023 r.)"
KATEGORIA_ARKUSZY_2023 = "Arkusze ocen - szkoła podstawowa, kl. IV-VIII (2023)"


def sp_txt():
    linie = [
        "# Zestawy wzorów dokumentów Tessora 4-6.",
        "# Rekord zestawu to pięć znaczących linii: nazwa zestawu, kategoria raportów",
        "# arkusza ocen, potem po jednej linii dla klas IV, V i VI:",
        "#   świadectwo  świadectwo_z_wyróżnieniem  wywiadówka/półrocze/koniec_roku  raport_arkusza",
        "# Nazwy plików wzorów podaje się bez przedrostka \"sp_\"; \"/\" oznacza brak wzoru.",
        "# Zestaw innych klas niż IV, V i VI poprzedza wiersz \"#!klasy\" z jego klasami, np.",
        "# \"#!klasy IV-VIII\"; jego rekord ma wtedy po jednej linii dla każdej z tych klas.",
        "# Wiersz \"#!przedmioty\" przed rekordem wskazuje plik z przedmiotami ramowego planu",
        "# nauczania, wpisywanymi do nowych dokumentów uczniów (bez przedrostka \"sp_\").",
        "",
        NAZWA_ZESTAWU,
        KATEGORIA_ARKUSZY,
        f"{PLIK_PROMOCYJNE} {PLIK_PROMOCYJNE_WYR} {PLIK_WYWIADOWKA} arkusz_ocen_kl4",
        f"{PLIK_PROMOCYJNE} {PLIK_PROMOCYJNE_WYR} {PLIK_WYWIADOWKA} arkusz_ocen_kl5",
        f"{PLIK_UKONCZENIA} {PLIK_UKONCZENIA_WYR} {PLIK_WYWIADOWKA} arkusz_ocen_kl6",
        "",
        "#!klasy IV-VIII",
        "#!przedmioty " + os.path.basename(PLIK_PRZEDMIOTOW_2023)[len("sp_"):],
        NAZWA_ZESTAWU_2023,
        KATEGORIA_ARKUSZY_2023,
    ] + [f"{PLIK_PROMOCYJNE_2023} {PLIK_PROMOCYJNE_WYR_2023} {PLIK_WYWIADOWKA_2023} arkusz_2023_kl{k}"
         for k in range(4, 8)] + [
        f"{PLIK_UKONCZENIA_2023} {PLIK_UKONCZENIA_WYR_2023} {PLIK_WYWIADOWKA_2023} arkusz_2023_kl8",
    ]
    return "\n".join(linie) + "\n"


def main():
    zapisz("sp.txt", sp_txt())
    zapisz("sp_" + PLIK_PROMOCYJNE, swiadectwo(False, False))
    zapisz("sp_" + PLIK_PROMOCYJNE_WYR, swiadectwo(False, True))
    zapisz("sp_" + PLIK_UKONCZENIA, swiadectwo(True, False))
    zapisz("sp_" + PLIK_UKONCZENIA_WYR, swiadectwo(True, True))
    zapisz("sp_" + PLIK_WYWIADOWKA,
           wywiadowka(PRZEDMIOTY_WYWIADOWKI, "SP 2010 wykaz ocen na zebranie z rodzicami (A5)", 62, (3, 210)))
    zapisz("sp_" + PLIK_PROMOCYJNE_2023, swiadectwo_2023(False, False))
    zapisz("sp_" + PLIK_PROMOCYJNE_WYR_2023, swiadectwo_2023(False, True))
    zapisz("sp_" + PLIK_UKONCZENIA_2023, swiadectwo_2023(True, False))
    zapisz("sp_" + PLIK_UKONCZENIA_WYR_2023, swiadectwo_2023(True, True))
    zapisz("sp_" + PLIK_WYWIADOWKA_2023,
           wywiadowka(PRZEDMIOTY_WYWIADOWKI_2023, "SP 2023 wykaz ocen na zebranie z rodzicami (A5)", 46, (3, 150)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
