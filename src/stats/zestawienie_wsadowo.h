#pragma once

// The classification summary from the command line, without any window:
//
//   tessora --zestawienie OUT.pdf|OUT.xlsx|OUT.csv [--klasa 4|5|6]
//           [--semestr 1|2] CLASSFILE.gpa|FOLDER ...
//
// One class file gives the summary of its class; several files, or a folder
// (its ".gpa" files), the summary of the school with one line per class. A
// file that cannot be read, lacks the class or has no form to count its
// grades by is named on standard error and left out, and the rest is
// summed (with one file alone that is a failure). The class is the one each
// file marks as current unless --klasa names one; the semester the second
// (the end of the year) unless --semestr 1. The output's extension (any
// letter case) chooses the printed summary in PDF, a workbook with its
// charts, or CSV. Exit status 0 done, 1 failed, 2 wrong options.

#include "common/wiersz_polecen.h"

class QCommandLineParser;

void DodajOpcjeZestawienia(QCommandLineParser &parser);
int Zestawienie(const QCommandLineParser &parser);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieZestawienia();
