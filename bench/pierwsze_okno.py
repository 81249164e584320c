#!/usr/bin/env python3
"""Start to the first window: starts the program on its own Xvfb display (no
window manager, so nothing delays the mapping) and times, from the start of
the process, the mapping of its first top-level window (the splash) and of
the main window, as the X server reports them to a watcher on the root
window (xev).

    pierwsze_okno.py <program> [runs]

Prints "okno <best seconds to the first window> <best seconds to the main window>"."""

import os
import subprocess
import sys
import time


def nazwa_okna(okno, ekran):
    wynik = subprocess.run(["xprop", "-display", ekran, "-id", okno, "WM_NAME"],
                           capture_output=True, text=True)
    return wynik.stdout


def przebieg(program, ekran, srodowisko):
    xev = subprocess.Popen(["xev", "-display", ekran, "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    # xev reports its own window's creation; wait until it watches.
    time.sleep(0.3)
    start = time.monotonic()
    proces = subprocess.Popen([program], env=srodowisko, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    pierwsze = glowne = None
    try:
        for linia in xev.stdout:
            if not linia.startswith("MapNotify event"):
                continue
            chwila = time.monotonic() - start
            okno = next(xev.stdout).split("window ")[-1].split(",")[0].strip()
            if pierwsze is None:
                pierwsze = chwila
            if "Tessora 4-6" in nazwa_okna(okno, ekran) and glowne is None:
                glowne = chwila
                break
            if chwila > 30:
                break
    finally:
        proces.kill()
        proces.wait()
        xev.kill()
        xev.wait()
    return pierwsze, glowne


def main():
    program = sys.argv[1]
    przebiegi = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    numer = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X{n}-lock"))
    ekran = f":{numer}"
    xvfb = subprocess.Popen(["Xvfb", ekran, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    for _ in range(100):
        if subprocess.run(["xprop", "-display", ekran, "-root", "-len", "0"], capture_output=True).returncode == 0:
            break
        time.sleep(0.05)
    srodowisko = dict(os.environ, DISPLAY=ekran)
    srodowisko.pop("QT_QPA_PLATFORM", None)
    srodowisko.pop("WAYLAND_DISPLAY", None)
    try:
        wyniki = [przebieg(program, ekran, srodowisko) for _ in range(przebiegi)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    pierwsze = min(w[0] for w in wyniki if w[0] is not None)
    glowne = min(w[1] for w in wyniki if w[1] is not None)
    print(f"okno {pierwsze:.3f} {glowne:.3f}")


if __name__ == "__main__":
    main()
