#pragma once

// The command line's statistics: one table of a class written without any
// window.
//
//   tessora --statystyki OUT.csv|OUT.xlsx|OUT.pdf --tabela TABLE
//           [--klasa 4|5|6] [--semestr 1|2] CLASSFILE.gpa
//
// TABLE is uczniowie, przedmioty, uczniowie-przedmioty, oceny-uczniow or
// oceny-przedmiotow; the file's extension (any letter case) chooses CSV, a
// workbook or the table's printed report in PDF. The class is the one the
// file marks as current unless --klasa names one; the semester is the second
// (the end of the year) unless --semestr 1 asks for the half-year. Grades
// count as the subjects of the semester's form in the class file's template
// set have them (the half-year form, or the end-of-year certificate). The
// exit status is 0 done, 1 failed, 2 wrong options; the outcome goes to
// standard output, a failure to standard error.

#include "common/wiersz_polecen.h"
#include "stats/tabele_statystyki.h"

#include <QCommandLineOption>
#include <optional>

class QCommandLineParser;

// The option --semestr, shared with --zestawienie (add it with
// DodajOpcjeWspolna); the semester it names (the second when it is not
// given; none for another value) and the message for another value.
QCommandLineOption OpcjaSemestru();
std::optional<TSemestr> SemestrZOpcji(const QCommandLineParser &parser);
QString BladSemestru(const QCommandLineParser &parser);

// What the output file's extension (any letter case) asks for; none for
// another extension.
enum class TWyjscieStatystyk { Csv, Skoroszyt, Pdf };
std::optional<TWyjscieStatystyk> WyjscieZRozszerzenia(const QString &plik);

void DodajOpcjeStatystyk(QCommandLineParser &parser);
int Statystyki(const QCommandLineParser &parser);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieStatystyk();
