#pragma once

// Grades of a register's export brought into a class file from the command
// line, without any window:
//
//   tessora --importuj-oceny ARKUSZ.xlsx|.ods|.csv --dokument polrocze|koniec-roku
//           [--klasa 4|5|6] [--mapowanie PLIK] CLASSFILE.gpa
//
// The columns are mapped by the file PLIK (the text format of
// import_ocen/mapowanie_ocen.h), else as the window last mapped the same
// layout, else by the proposal. Prints every change and every problem; a
// problem that would leave a grade wrong (a grade it cannot read, a row
// whose student it cannot tell apart) ends with status 1 and the class file
// untouched. Otherwise the class file is saved with its backup copy.

#include "common/wiersz_polecen.h"

class QCommandLineParser;

void DodajOpcjeImportuOcen(QCommandLineParser &parser);
int ImportOcen(const QCommandLineParser &parser);
TPolecenieWsadowe PolecenieImportuOcen();
