#pragma once

// Grade sheets from the command line, without any window:
//
//   tessora --arkusze OUT.pdf [--klasa N] [--uczen NAME]... CLASSFILE.gpa
//
// writes the grade sheets of the class's students (all, or those named:
// "Surname First name" or the position in the file counted from 1) into one
// PDF, one sheet per student in alphabetical order. The sheet is the report
// the template set names for the class; its first column shows the class's
// first half-year ("półrocze"), the second its end of year, as the dialog
// "Drukuj arkusz ocen" proposes them. The class is --klasa, else the class
// the file marks as active, else the first class with a grade sheet.
// Hatching and the students' names outside the sheet follow the settings
// "Kreskowanie na arkuszach" and "ID uczniów na seriach arkuszy". The class
// file is not changed.
//
// Exit status 0 done, 1 failed (with a Polish message on standard error),
// 2 wrong options.

#include "common/wiersz_polecen.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

struct TOpcjeArkuszy {
    QString Wyjscie;       // the PDF file
    QString PlikGrupy;     // the class file
    QString Klasa;         // --klasa as given; empty: as the file marks
    QStringList Uczniowie; // empty: all students
};

// Adds "arkusze" (and "klasa" and "uczen" unless another command did).
void DodajOpcjeArkuszy(QCommandLineParser &parser);
// Reads the options after parsing; false with a Polish message in `blad`.
bool CzytajOpcjeArkuszy(const QCommandLineParser &parser, TOpcjeArkuszy &opcje, QString &blad);

// Writes the sheets. Needs a QGuiApplication (the offscreen platform will
// do) and the loaded settings. Returns the exit status (2 for a class or a
// student the class file lacks); what was written, or what failed, goes to
// `komunikat` (and is logged on failure).
int DrukujArkuszeDoPdf(const TOpcjeArkuszy &opcje, QString &komunikat);

// The command after the program's parser has parsed the command line: prints
// the outcome (standard output on success, standard error otherwise) and
// returns the exit status.
int DrukujArkuszeDoPdf(const QCommandLineParser &parser);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieArkuszy();
