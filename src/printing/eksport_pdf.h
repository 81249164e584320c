#pragma once

// The command line's PDF export: without any window, the documents the print
// commands would print go into one PDF file.
//
//   tessora --pdf OUT.pdf [options] CLASSFILE.gpa
//
// Options:
//   --dokument KIND   swiadectwo (default), wywiadowka, polrocze, koniec-roku
//   --klasa N         a class of the file's template set as a number or a
//                     Roman numeral; default: the class the file marks as
//                     active, else the first class with a form
//   --wyroznienie     the certificate form with distinction only
//   --bez-wyroznienia the certificate form without distinction only
//                     (default for certificates: each student on the form
//                     matching the distinction stored for the student)
//   --uczen NAME      only this student ("Surname First name" or the
//                     position in the file counted from 1); repeatable
// (--klasa, --uczen and the class file are read as every command reads them:
// group/opcje_wspolne.h)
//   --pierwsze-strony certificates: the sheet with page 1 only
//   --pusty           the unfilled form (every sheet)
//
// Certificates come in the order a two-sided printer takes them; report cards
// two A5 cards to a landscape A4 sheet. The exit status is 0 on success and
// non-zero with a Polish message on standard error on failure. Texts that do
// not fit their fields even in the smallest font are named, student by
// student, on standard error; the file is written all the same (status 0).

#include "common/wiersz_polecen.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

struct TOpcjeEksportuPdf {
    QString Wyjscie;       // the PDF file
    QString PlikGrupy;     // the class file
    int IndeksRodzaju = 3; // 0..3 as the document kind list
    QString Klasa;         // --klasa as given; empty: as the file marks
    int Wyroznienie = -1;  // -1 each student's own, 0 without, 1 with distinction
    QStringList Uczniowie; // empty: all students
    bool PierwszeStrony = false;
    bool Pusty = false;
};

// Adds the export options ("pdf" and the others above) to a parser.
void DodajOpcjeEksportuPdf(QCommandLineParser &parser);
// Reads the options after parsing; false with a Polish message in `blad`.
// `pozycyjne` are the parser's positional arguments (the class file).
bool CzytajOpcjeEksportuPdf(const QCommandLineParser &parser, TOpcjeEksportuPdf &opcje, QString &blad);

// Renders the documents into the PDF. Needs a QGuiApplication (the offscreen
// platform will do) and the loaded settings. Returns the exit status (2 for a
// class or a student the class file lacks, as for wrong options); what
// was written, or what failed, goes to `komunikat` (and is logged on failure);
// what was printed incomplete goes to `ostrzezenia`: the texts that do not
// fit their fields and were printed cut short, the images of a template that
// could not be drawn (empty when nothing is missing; none makes it fail).
int EksportPdf(const TOpcjeEksportuPdf &opcje, QString *komunikat = nullptr, QString *ostrzezenia = nullptr);

// The command after the program's own parser (with DodajOpcjeEksportuPdf)
// has parsed the command line: reads the options, exports, prints the
// outcome (standard output on success, standard error on failure, the texts
// that do not fit always on standard error) and returns the exit status (2
// for wrong options).
int EksportPdf(const QCommandLineParser &parser);

// The whole command: parses `argumenty` (the program's arguments, the first
// being the program), exports, prints the outcome (standard output on
// success, standard error on failure) and returns the exit status.
int EksportPdf(const QStringList &argumenty);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieEksportuPdf();
