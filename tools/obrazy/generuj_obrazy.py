#!/usr/bin/env python3
"""Draws the images of the installed templates (our own drawings):

    data/gilosz_a4.png   the guilloche background of the certificate pages
                         (A4 portrait, shown on screen only, never printed)
    data/godlo.png       the emblem at the top of the certificate's front page

Standard library only: the pictures are computed point by point and written
as PNG with zlib. Run from anywhere:

    python3 tools/obrazy/generuj_obrazy.py
"""

import math
import os
import struct
import sys
import zlib
from array import array

KATALOG_DANYCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def zapisz_png(sciezka, szer, wys, piksele, alfa):
    """piksele: bytes, RGB or RGBA rows without filter bytes."""
    kanaly = 4 if alfa else 3
    wiersz = szer * kanaly
    surowe = bytearray()
    for y in range(wys):
        surowe.append(0)
        surowe += piksele[y * wiersz:(y + 1) * wiersz]

    def kawalek(typ, dane):
        k = struct.pack(">I", len(dane)) + typ + dane
        return k + struct.pack(">I", zlib.crc32(typ + dane) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", szer, wys, 8, 6 if alfa else 2, 0, 0, 0)
    # 150 dpi = 5906 pixels per metre
    phys = struct.pack(">IIB", 5906, 5906, 1)
    with open(sciezka, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(kawalek(b"IHDR", ihdr))
        f.write(kawalek(b"pHYs", phys))
        f.write(kawalek(b"IDAT", zlib.compress(bytes(surowe), 9)))
        f.write(kawalek(b"IEND", b""))
    print("zapisano", os.path.normpath(sciezka), f"{szer}x{wys}")


# ---------------------------------------------------------------------------
# Guilloche: fine curves splatted into coverage buffers, then tinted.

class Warstwa:
    def __init__(self, szer, wys):
        self.szer, self.wys = szer, wys
        self.b = array("f", bytes(4 * szer * wys))

    def punkt(self, x, y, waga):
        ix, iy = math.floor(x), math.floor(y)
        if ix < 0 or iy < 0 or ix >= self.szer - 1 or iy >= self.wys - 1:
            return
        fx, fy = x - ix, y - iy
        i = iy * self.szer + ix
        b = self.b
        b[i] += waga * (1 - fx) * (1 - fy)
        b[i + 1] += waga * fx * (1 - fy)
        b[i + self.szer] += waga * (1 - fx) * fy
        b[i + self.szer + 1] += waga * fx * fy

    def krzywa(self, f, t0, t1, kroki, waga=0.9):
        for k in range(kroki + 1):
            x, y = f(t0 + (t1 - t0) * k / kroki)
            self.punkt(x, y, waga)


def gilosz(szer, wys):
    zielona = Warstwa(szer, wys)
    rozowa = Warstwa(szer, wys)
    cx, cy = szer / 2, wys / 2

    # Central rosette: hypotrochoids turned against each other.
    for j in range(18):
        faza = j * 2 * math.pi / 18
        R, r, d = 300.0, 300.0 * 7 / 25, 150.0
        def f(t, faza=faza, R=R, r=r, d=d):
            x = (R - r) * math.cos(t) + d * math.cos((R - r) / r * t)
            y = (R - r) * math.sin(t) - d * math.sin((R - r) / r * t)
            c, s = math.cos(faza), math.sin(faza)
            skala = 1.25
            return cx + skala * (x * c - y * s), cy + skala * (x * s + y * c)
        (zielona if j % 2 == 0 else rozowa).krzywa(f, 0, 14 * math.pi, 9000, 0.7)
    # Rings of waves around the rosette.
    for j in range(10):
        promien = 470 + 9 * j
        def g(t, promien=promien, j=j):
            r = promien + 14 * math.sin(24 * t + j * 0.5)
            return cx + r * math.cos(t), cy + r * math.sin(t)
        zielona.krzywa(g, 0, 2 * math.pi, 7000, 0.6)

    # The border: interlaced waves along all four edges.
    margines = 55
    for j in range(7):
        amp = 16
        faza = j * math.pi / 7
        okres = 38.0
        for (x0, y0, x1, y1) in ((margines, margines, szer - margines, margines),
                                 (margines, wys - margines, szer - margines, wys - margines),
                                 (margines, margines, margines, wys - margines),
                                 (szer - margines, margines, szer - margines, wys - margines)):
            dl = math.hypot(x1 - x0, y1 - y0)
            ux, uy = (x1 - x0) / dl, (y1 - y0) / dl
            def h(s, x0=x0, y0=y0, ux=ux, uy=uy, faza=faza):
                o = amp * math.sin(2 * math.pi * s / okres + faza)
                return x0 + ux * s - uy * o, y0 + uy * s + ux * o
            (rozowa if j % 2 else zielona).krzywa(h, 0, dl, int(dl * 2), 0.6)

    # A fine diagonal net over the whole page.
    for k in range(-wys, szer, 26):
        def n(t, k=k):
            return k + t + 5 * math.sin(t / 20), t
        zielona.krzywa(n, 0, wys, wys, 0.18)
        def m(t, k=k):
            return k + wys - t + 5 * math.sin(t / 20), t
        rozowa.krzywa(m, 0, wys, wys, 0.12)

    tlo = (248, 251, 242)
    ink_z = (150, 196, 150)
    ink_r = (226, 170, 180)
    out = bytearray(szer * wys * 3)
    bz, br = zielona.b, rozowa.b
    for i in range(szer * wys):
        az = bz[i]
        ar = br[i]
        if az > 1:
            az = 1.0
        if ar > 1:
            ar = 1.0
        az *= 0.55
        ar *= 0.5
        for c in range(3):
            v = tlo[c] * (1 - az) + ink_z[c] * az
            v = v * (1 - ar) + ink_r[c] * ar
            out[3 * i + c] = int(v + 0.5)
    return out


# ---------------------------------------------------------------------------
# Emblem: a shield with an open book and a star, by signed distances.

def odl_odcinek(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def w_wielokacie(px, py, pkt):
    wewn = False
    n = len(pkt)
    for i in range(n):
        x1, y1 = pkt[i]
        x2, y2 = pkt[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            if px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                wewn = not wewn
    return wewn


def odl_wielokat(px, py, pkt):
    """Signed distance: negative inside."""
    d = min(odl_odcinek(px, py, *pkt[i], *pkt[(i + 1) % len(pkt)]) for i in range(len(pkt)))
    return -d if w_wielokacie(px, py, pkt) else d


def godlo(szer, wys):
    cx = szer / 2
    # Shield: straight top, straight sides, rounded to a point at the bottom.
    tarcza = [(40, 30), (szer - 40, 30), (szer - 40, 220)]
    for k in range(1, 24):
        t = k / 24
        tarcza.append((szer - 40 - (cx - 40) * math.sin(t * math.pi / 2),
                       220 + (wys - 30 - 220) * (1 - math.cos(t * math.pi / 2)) ** 0.8))
    tarcza.append((cx, wys - 30))
    for k in range(23, 0, -1):
        t = k / 24
        tarcza.append((40 + (cx - 40) * math.sin(t * math.pi / 2),
                       220 + (wys - 30 - 220) * (1 - math.cos(t * math.pi / 2)) ** 0.8))
    tarcza.append((40, 220))

    # Open book: two pages meeting at the spine.
    grzbiet_g, grzbiet_d = 178, 252
    lewa = [(cx, grzbiet_g), (cx - 100, grzbiet_g - 22), (cx - 100, grzbiet_d - 22), (cx, grzbiet_d)]
    prawa = [(cx, grzbiet_g), (cx + 100, grzbiet_g - 22), (cx + 100, grzbiet_d - 22), (cx, grzbiet_d)]
    # Lines of text on the pages.
    linie = []
    for k in range(3):
        yy = grzbiet_g + 18 + 16 * k
        linie.append((cx - 82, yy - 14, cx - 18, yy - 4))
        linie.append((cx + 18, yy - 4, cx + 82, yy - 14))
    # Five-pointed star above the book.
    gwiazda = []
    for k in range(10):
        r = 46 if k % 2 == 0 else 18
        a = -math.pi / 2 + k * math.pi / 5
        gwiazda.append((cx + r * math.cos(a), 100 + r * math.sin(a)))

    czerwien = (160, 28, 40)
    granat = (30, 45, 95)
    out = bytearray(szer * wys * 4)
    for y in range(wys):
        for x in range(szer):
            px, py = x + 0.5, y + 0.5
            kolor, alfa = (0, 0, 0), 0.0
            # shield rim, 9 px wide
            d = odl_wielokat(px, py, tarcza)
            a = max(0.0, min(1.0, 4.5 - abs(d + 6)))
            if a > 0:
                kolor, alfa = czerwien, a
            if d < -14:
                a = 0.0
                for strona in (lewa, prawa):
                    ds = odl_wielokat(px, py, strona)
                    a = max(a, max(0.0, min(1.0, 2.5 - abs(ds))))
                for l in linie:
                    a = max(a, max(0.0, min(1.0, 2.0 - odl_odcinek(px, py, *l))))
                dg = odl_wielokat(px, py, gwiazda)
                a = max(a, max(0.0, min(1.0, 0.5 - dg)))
                if a > 0:
                    kolor, alfa = granat, a
            i = 4 * (y * szer + x)
            out[i:i + 3] = bytes(kolor)
            out[i + 3] = int(255 * alfa + 0.5)
    return out


def main():
    szer, wys = 1240, 1754  # A4 at 150 dpi
    zapisz_png(os.path.join(KATALOG_DANYCH, "gilosz_a4.png"), szer, wys, gilosz(szer, wys), False)
    zapisz_png(os.path.join(KATALOG_DANYCH, "godlo.png"), 300, 324, godlo(300, 324), True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
