#pragma once

// What every command of the command line that works on a class file shares:
// the one class file among the positional arguments, the set it is read with,
// --klasa and --uczen; one copy of each check and each message. A class is
// given as a number or a Roman numeral ("8", "VIII") and must be a class of
// the file's template set. The exit statuses are those of
// common/wiersz_polecen.h: wrong options (no class file or two, a class the
// set lacks, a student the file lacks) 2, a file that cannot be read 1.
// The password of an encrypted class file comes from a file descriptor
// (--haslo-fd) or the environment (TESSORA_HASLO), never from an argument,
// which every user of the computer could read in the process list.

#include "group/grupa.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// The option names.
inline const QString OpcjaKlasa = QStringLiteral("klasa");
inline const QString OpcjaUczen = QStringLiteral("uczen");

inline const QString OpcjaHasloFd = QStringLiteral("haslo-fd");
inline constexpr char ZmiennaHasla[] = "TESSORA_HASLO";

// Add --klasa / --uczen with their one help text, unless another command of
// the parser has added them.
void DodajOpcjeKlasy(QCommandLineParser &parser);
void DodajOpcjeUcznia(QCommandLineParser &parser);

// --haslo-fd, which every command has.
void DodajOpcjeHasla(QCommandLineParser &parser);
// Makes --haslo-fd, else TESSORA_HASLO, the source of the password of an
// encrypted class file (szyfr::UstawZrodloHasla). The variable is taken out
// of the environment at once, so no program the command starts inherits it;
// the descriptor is read (up to its end, one line end dropped) only when an
// encrypted file is opened. One password per command: a wrong one is not
// asked again. Without either source, opening an encrypted file says where
// the password goes. False with `blad` (wrong options) when --haslo-fd is
// not an open descriptor.
bool UstawHasloPolecen(const QCommandLineParser &parser, QString &blad);

// The one class file among the positional arguments; false with the message
// (wrong options) without exactly one.
bool JedenPlikGrupy(const QCommandLineParser &parser, QString &sciezka, QString &blad);

// The class file of a command, read, with the template set it is read with.
struct TPlikPolecenia {
    TGrupa Grupa;
    QString Sciezka;
    int Zestaw = -1;    // the set the file names when listed, else the current one
    int Klasa = -1;     // --klasa, a class of the set; -1 without the option
    QStringList Uwagi;  // for standard error: a set that is not listed, classes the set lacks

    xercesc::DOMElement *Korzen() const { return Grupa.Korzen(); }
};

// Reads the class file at `sciezka` into `plik` with its set; `klasa`, the
// text of --klasa (empty: not given), must name a class of that set. False
// with the exit status `kod` and the message: 1 for a file that is missing or
// cannot be read or template definitions that cannot be read, 2 for a class
// the set lacks (the message names the classes it has).
bool WczytajGrupePolecenia(const QString &sciezka, const QString &klasa, TPlikPolecenia &plik, int &kod,
                           QString &blad);

// Writes the file's Uwagi to standard error, then what its load could not
// read or found wrong (TGrupa::Uwagi).
void WypiszUwagi(const TPlikPolecenia &plik);

// The whole reading for a command: exactly one class file among the
// positional arguments, --klasa when `zKlasa` (the command has the option),
// the file and its set.
bool WczytajPlikPolecenia(const QCommandLineParser &parser, bool zKlasa, TPlikPolecenia &plik, int &kod,
                          QString &blad);

// The students the command line names (--uczen): each name is a position in
// the file counted from 1 or "Surname First name" (blanks and letter case
// ignored). Gives those of `wszyscy` that are named, in the order of
// `wszyscy`; all of them when no name is given. False with `blad` (wrong
// options) for a name that matches nobody.
bool UczniowieZWierszaPolecen(const xercesc::DOMElement *grupa, const QList<xercesc::DOMElement *> &wszyscy,
                              const QStringList &nazwy, QList<xercesc::DOMElement *> &wybrani, QString &blad);
