#pragma once

// The command line's printing: without any window, the documents the print
// commands would print go to a printer of the system, for a school office
// printing a whole class at once.
//
//   tessora --drukuj [--drukarka NAME] [--kopie N] [--dwustronnie | --jednostronnie]
//           [document options of --pdf] CLASSFILE.gpa
//
//   --drukarka NAME   the print queue (default: the system's default printer)
//   --kopie N         copies, 1 to 9999 (the print server makes them)
//   --dwustronnie     a certificate series two-sided, turned as the setting
//                     "Dupleks" says (long edge when it says one-sided)
//   --jednostronnie   one-sided
//
// Without either, a certificate series is printed as the setting "Dupleks"
// says. A series that would need the printed stack turned over (a printer
// without a two-sided unit, or one-sided asked for) is refused: only the
// window can wait for the teacher between the fronts and the backs. The
// documents, their order and their page count are those of --pdf
// (DrukujDokumenty); the job carries its name in the queue, the copies, the
// paper and the two-sided printing. Exit status 0 when the print server
// accepted the job (its number is told), 1 when there is no printer, the
// printer is unknown, stopped or rejecting jobs, the server is out of reach or
// refuses the job, 2 for wrong options.

#include "common/wiersz_polecen.h"
#include "printing/eksport_pdf.h"

class QCommandLineParser;

struct TOpcjeDrukuWsadowego : TOpcjeDokumentow {
    QString Drukarka; // empty: the default printer
    int Kopie = 1;
    int Strony = 0; // 2 two-sided, 1 one-sided, 0 as the settings say
};

// Adds "drukuj" and its options (the document options too, unless there).
void DodajOpcjeDrukuWsadowego(QCommandLineParser &parser);
// Reads them after parsing; false with a Polish message in `blad`.
bool CzytajOpcjeDrukuWsadowego(const QCommandLineParser &parser, TOpcjeDrukuWsadowego &opcje, QString &blad);

// Prints. Needs a QGuiApplication (the offscreen platform will do) and the
// loaded settings. Returns the exit status; `komunikat` and `ostrzezenia` as
// for EksportPdf.
int DrukujWsadowo(const TOpcjeDrukuWsadowego &opcje, QString *komunikat = nullptr,
                  QString *ostrzezenia = nullptr);

// The command for the program's list of command-line commands.
TPolecenieWsadowe PolecenieDruku();
