#pragma once

// The command line's conversion of a class file: any class file the program
// can open (the current format or the older, sectioned text one) written as a
// current class file, without any window.
//
//   tessora --konwertuj NEW.gpa [--szyfruj] CLASSFILE
//
// NEW.gpa is encrypted when the class file is (with its password) or when
// --szyfruj asks for it (with the command's password, --haslo-fd or
// TESSORA_HASLO): so a school office encrypts its classes in a batch.
// An existing NEW.gpa is first moved to its time-stamped backup copy, as
// saving in the window does. The exit status is 0 on success, 1 when the
// class file cannot be read or NEW.gpa cannot be written, 2 for wrong options;
// the outcome goes to standard output, a failure to standard error.

#include "common/wiersz_polecen.h"

#include <QString>

// Loads `zrodlo` and writes it to `cel`, encrypted with the command's
// password when `zaszyfruj`; the exit status. What was written, or why
// nothing was, goes to `komunikat`.
int KonwertujPlikGrupy(const QString &cel, const QString &zrodlo, QString *komunikat = nullptr,
                       bool zaszyfruj = false);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieKonwersji();
