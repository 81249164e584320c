#!/usr/bin/env python3
"""A word processor's document equal to a certificate series, for comparison:
A4 pages, each with placed text frames in the certificates' font (Times New
Roman, 12 pt), a name and a grade in each, as a flat OpenDocument text
file that LibreOffice converts to PDF.

    dokument_edytora.py <out.fodt> [pages] [frames per page]"""

import sys
from xml.sax.saxutils import escape

NAGLOWEK = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Times New Roman" svg:font-family="'Times New Roman'"/>
</office:font-face-decls>
<office:styles>
 <style:style style:name="Standard" style:family="paragraph">
  <style:text-properties style:font-name="Times New Roman" fo:font-size="12pt"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
   fo:margin-top="1cm" fo:margin-bottom="1cm" fo:margin-left="1cm" fo:margin-right="1cm"/>
 </style:page-layout>
 <style:style style:name="Ramka" style:family="graphic">
  <style:graphic-properties style:wrap="run-through" style:vertical-pos="from-top"
   style:horizontal-pos="from-left" style:vertical-rel="page" style:horizontal-rel="page"
   fo:border="none" fo:padding="0cm"/>
 </style:style>
 <style:style style:name="NowaStrona" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="Srodek" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4"/>
</office:master-styles>
<office:body><office:text>
"""


def main():
    sciezka = sys.argv[1]
    strony = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    ramki = int(sys.argv[3]) if len(sys.argv) > 3 else 75
    czesci = [NAGLOWEK]
    for s in range(1, strony + 1):
        for r in range(ramki):
            x = 1.5 + (r % 3) * 6.0
            y = 2.0 + (r // 3) * 1.05
            tekst = escape(f"Zofia Wiśniewska {s}.{r} dobry")
            czesci.append(
                f'<draw:frame draw:style-name="Ramka" text:anchor-type="page" '
                f'text:anchor-page-number="{s}" svg:x="{x:.2f}cm" svg:y="{y:.2f}cm" '
                f'svg:width="5.8cm" svg:height="0.9cm"><draw:text-box>'
                f'<text:p text:style-name="Srodek">{tekst}</text:p></draw:text-box></draw:frame>\n')
    # The pages the frames stand on.
    czesci.append('<text:p text:style-name="Standard"/>\n')
    czesci.append('<text:p text:style-name="NowaStrona"/>\n' * (strony - 1))
    czesci.append("</office:text></office:body></office:document>\n")
    with open(sciezka, "w", encoding="utf-8") as f:
        f.write("".join(czesci))


if __name__ == "__main__":
    main()
