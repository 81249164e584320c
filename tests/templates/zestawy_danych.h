#pragma once

// The template sets of the installed data as plain values with the file names
// as they lie in the program directory ("sp_" prefix).

#include <QList>
#include <QString>
#include <array>
#include <optional>

struct TZestawDanych {
    QString Nazwa;
    QString KategoriaArkuszy;
    // Per class the set serves, from PierwszaKlasa on: certificate,
    // certificate with distinction, report card template (file names with the
    // "sp_" prefix) and the grade-sheet report name.
    QList<std::array<std::optional<QString>, 4>> Klasy;
    int PierwszaKlasa = 0; // index of the school's classes of Klasy[0]
};

// Reads "sp.txt" of the program directory with the set module.
QList<TZestawDanych> WczytajZestawyDanych(const QString &katalogProgramu);
