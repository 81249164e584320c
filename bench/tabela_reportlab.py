#!/usr/bin/env python3
"""The list of the report bench built with ReportLab, for comparison: the same
columns, rows, fonts and page as the example project's student list (A4, a
title on every page, the column heading repeated on every page, a growing
remarks column, ruled rows, "Strona n" at the foot).

    tabela_reportlab.py <rows> <out.pdf> [runs]

Prints "reportlab <rows> <pages> <best processor seconds>" (building the table
and writing the PDF; the import of the library is not counted)."""

import sys
import time

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.platypus import LongTable, Paragraph, SimpleDocTemplate, TableStyle

CZCIONKI = "/usr/share/fonts/truetype/liberation/"


def wiersze(n):
    for i in range(1, n + 1):
        yield (f"{i}.", f"Kowalska-Wiśniewska{i} Zofia", f"2001-03-{i % 28 + 1:02d}",
               "Uczennica przeniesiona z innej szkoły; opinia poradni." if i % 10 == 0 else "")


def zbuduj(n, sciezka):
    pdfmetrics.registerFont(TTFont("Tekst", CZCIONKI + "LiberationSans-Regular.ttf"))
    pdfmetrics.registerFont(TTFont("Naglowek", CZCIONKI + "LiberationSans-Bold.ttf"))
    maly = ParagraphStyle("maly", fontName="Tekst", fontSize=8, leading=9.5)
    dane = [("Lp.", "Nazwisko i imię", "Data urodzenia", "Uwagi")]
    for lp, nazwisko, data, uwagi in wiersze(n):
        dane.append((lp, nazwisko, data, Paragraph(uwagi, maly) if uwagi else ""))
    tabela = LongTable(dane, colWidths=[12 * mm, 82 * mm, 32 * mm, 54 * mm], repeatRows=1)
    tabela.setStyle(TableStyle([
        ("FONT", (0, 0), (-1, 0), "Naglowek", 10),
        ("FONT", (0, 1), (-1, -1), "Tekst", 10),
        ("BACKGROUND", (0, 0), (-1, 0), colors.Color(0.9, 0.9, 0.9)),
        ("ALIGN", (0, 0), (0, -1), "RIGHT"),
        ("BOX", (0, 0), (-1, -1), 0.5, colors.black),
        ("LINEBELOW", (0, 0), (-1, -1), 0.3, colors.black),
        ("VALIGN", (0, 0), (-1, -1), "TOP"),
    ]))

    def strona(canvas, doc):
        canvas.saveState()
        canvas.setFont("Naglowek", 14)
        canvas.drawCentredString(A4[0] / 2, A4[1] - 20 * mm, "Lista uczniów")
        canvas.setFont("Tekst", 8)
        canvas.drawCentredString(A4[0] / 2, 12 * mm, f"Strona {doc.page}")
        canvas.restoreState()

    doc = SimpleDocTemplate(sciezka, pagesize=A4, leftMargin=15 * mm, rightMargin=15 * mm,
                            topMargin=30 * mm, bottomMargin=20 * mm)
    doc.build([tabela], onFirstPage=strona, onLaterPages=strona)
    return doc.page


def main():
    n, sciezka = int(sys.argv[1]), sys.argv[2]
    przebiegi = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    najlepszy, strony = None, 0
    for _ in range(przebiegi):
        t = time.process_time()
        strony = zbuduj(n, sciezka)
        s = time.process_time() - t
        najlepszy = s if najlepszy is None else min(najlepszy, s)
    print(f"reportlab {n} {strony} {najlepszy:.4f}")


if __name__ == "__main__":
    main()
