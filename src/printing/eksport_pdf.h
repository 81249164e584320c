#pragma once

// The command line's PDF export: without any window, the documents the print
// commands would print go into one PDF file. The choice of the documents and
// their drawing (DrukujDokumenty) serve the printing command too
// (druk_wsadowo.h), which sends the same documents to a printer.
//
//   tessora --pdf OUT.pdf [options] CLASSFILE.gpa
//
// Options (the document options, shared with --drukuj):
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
// group/opcje_wspolne.h; a class or student the file lacks gives status 2)
//   --pierwsze-strony certificates: the sheet with page 1 only
//   --pusty           the unfilled form (every sheet)
//
// Certificates come in the order a two-sided printer takes them; report cards
// two A5 cards to a landscape A4 sheet. The exit status is 0 on success and
// non-zero with a Polish message on standard error on failure. Texts that do
// not fit their fields even in the smallest font are named, student by
// student, on standard error; the file is written all the same (status 0).

#include "common/wiersz_polecen.h"
#include "printing/drukowanie.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;
class TDokDokument;

// Which documents a command-line command makes (--pdf, --drukuj).
struct TOpcjeDokumentow {
    QString PlikGrupy;     // the class file
    int IndeksRodzaju = 3; // 0..3 as the document kind list
    QString Klasa;         // --klasa as given; empty: as the file marks
    int Wyroznienie = -1;  // -1 each student's own, 0 without, 1 with distinction
    QStringList Uczniowie; // empty: all students
    bool PierwszeStrony = false;
    bool Pusty = false;
};

struct TOpcjeEksportuPdf : TOpcjeDokumentow {
    QString Wyjscie; // the PDF file
};

// Adds the export options ("pdf" and the document options) to a parser.
void DodajOpcjeEksportuPdf(QCommandLineParser &parser);
// Adds the document options (--dokument ... --pusty) unless they are there.
void DodajOpcjeDokumentow(QCommandLineParser &parser);
// Reads the options after parsing; false with a Polish message in `blad`.
// The parser's positional argument is the class file.
bool CzytajOpcjeEksportuPdf(const QCommandLineParser &parser, TOpcjeEksportuPdf &opcje, QString &blad);
bool CzytajOpcjeDokumentow(const QCommandLineParser &parser, TOpcjeDokumentow &opcje, QString &blad);

// Where the documents of a command go: a PDF file or a printer.
class TCelDokumentow
{
public:
    virtual ~TCelDokumentow() = default;
    // The command's name in the log ("Eksport PDF").
    virtual QString Polecenie() const = 0;
    // Starts the output of a job with this title (PDF) and name (print
    // queue); null with a Polish `blad` when it cannot be opened.
    virtual TWydruk *Otworz(const QString &tytul, const QString &nazwaZadania, QString &blad) = 0;
    // Why a series of certificates on this template cannot go to this output
    // as the options print it; empty when it can.
    virtual QString SprawdzSerie(const TWydruk &, const TDokDokument &, const TOpcjeDruku &) const
    {
        return {};
    }
    // Why the output stopped while the documents were drawn.
    virtual QString BladWydruku() = 0;
    // Ends the output: with pages it is kept (or sent), without any it is
    // dropped and told as nothing to do. False with a Polish `blad`.
    virtual bool Zakoncz(int strony, QString &blad) = 0;
    // What was made, for standard output.
    virtual QString Opis(int strony, int dokumenty) const = 0;
};

// Draws the documents the options choose, as the print commands would,
// onto the output: the class file loaded, its class, students and forms
// chosen, each form drawn with the printing `opcje`. Returns the exit status;
// `komunikat` and `ostrzezenia` as for EksportPdf below.
int DrukujDokumenty(const TOpcjeDokumentow &opcje, const TOpcjeDruku &opcjeDruku, TCelDokumentow &cel,
                    QString *komunikat = nullptr, QString *ostrzezenia = nullptr);

// Renders the documents into the PDF. Needs a QGuiApplication (the offscreen
// platform will do) and the loaded settings. Returns the exit status; what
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
