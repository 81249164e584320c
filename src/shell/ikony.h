#pragma once

// Icons of the main window. Each comes from the desktop's icon theme when the
// theme has it, otherwise it is drawn here, so a tool bar never shows an
// empty button whatever the desktop.

#include <QIcon>

enum class TIkona {
    Nowy,
    Otworz,
    Zapisz,
    DaneGrupy,
    NowyUczen,
    EdytujUcznia,
    UsunUcznia,
    Konfiguracja,
    FormatTekstu,
    Drukuj,
    Poprzednia,
    Nastepna,
    Powieksz,
    Pomniejsz,
    Zoom100,
    Pomoc,
    Uczen,         // a student in the list
    UczenZPaskiem, // a student whose certificate is with distinction
    Grupa,         // the class in the list
    Pasek,         // the red and white ribbon of the distinction
    Blokada,       // the edit lock
    Program,       // the program's own icon
};

// The theme's icon when it has one, else the drawn one.
QIcon Ikona(TIkona ikona);
// Always the drawn icon (the list's images, the window icon).
QIcon IkonaRysowana(TIkona ikona);
