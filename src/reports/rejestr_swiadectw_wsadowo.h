#pragma once

// The record of the certificates issued, from the command line:
//
//   tessora --rejestr-swiadectw OUT.pdf|OUT.csv [--klasa N] CLASSFILE.gpa
//
// The record of the class (default: the class the file marks as current):
// every certificate given a blank number and every duplicate, into a PDF
// (the report "Ewidencja wydanych świadectw") or a CSV file (Windows-1250,
// the separator of the setting "Separator CSV"). The students whose
// certificate has no blank number yet are named on standard error; the file
// is written all the same. Exit status 0 done, 1 failed, 2 wrong options.

#include "common/wiersz_polecen.h"

class QCommandLineParser;

void DodajOpcjeRejestruSwiadectw(QCommandLineParser &parser);
int RejestrSwiadectwWsadowo(const QCommandLineParser &parser);
TPolecenieWsadowe PolecenieRejestruSwiadectw();
