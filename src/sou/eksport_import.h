#pragma once

// Exchange of students with other school software through SOU files, without
// windows: what the export writes for the chosen students of a class file
// (personal data and address, and with a class chosen the school data and the
// end-of-year grades of that class), how a file is loaded for the import
// (validated against the installed schema, a second time re-pointed at it),
// and what the import appends to the class file. The window side (pickers,
// dialogs, messages) is eksport_import_okno; the command line sou_wsadowo.

#include "group/przedmioty.h"
#include "sou/sou1_00.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

// --- Names and values ----------------------------------------------------------

// Extension of SOU files and the filters of their file dialogs.
inline const QString RozszerzenieSOU = QStringLiteral("sou");
QString FiltrPlikowSOU();

// The name the export's save dialog proposes: the group's name, the class
// when grades go with the data, ".sou" ("4a Klasa IV.sou").
QString NazwaPlikuEksportuSOU(const xercesc::DOMElement *grupa, int indeksKlasy);

// The texts of the two export settings by their stored index ("Kategoria
// uczniów": "dzieci/młodzież", "dorośli"; "Uprawnienia": "publiczna", ...).
const QStringList &KategorieUczniowSOU();
const QStringList &UprawnieniaSOU();

// The class level of a class index (its number: 0 -> 4); 0 outside.
int PoziomKlasy(int indeksKlasy);

// The numeric value of a grade: for behaviour the key digit of its row of
// TabelaZachowania, otherwise WartoscOceny; 0 for a text outside its table
// (exact comparison).
int WartoscOcenySOU(const QString &ocena, bool zachowanie);

// --- The date of the teachers' council resolution --------------------------------

struct TDzienMiesiac {
    int Dzien = 0;
    int Miesiac = 0;
};
// "20 czerwca", "5 maj": leading blanks skipped, a whole number up to the next
// blank, then a month name in the nominative or genitive (letter case
// ignored). Anything after the month name does not count.
std::optional<TDzienMiesiac> ParsujDzienMiesiac(const QString &tekst);

// The date the end-of-year document of the class proposes: its class-level
// values "uchwala_rady_dnia" (day and month) and "uchwala_rady_rok" (the
// year, exactly four characters) as "yyyy-MM-dd"; none when they do not parse
// or do not make a real calendar date (31 June proposes nothing, so the user
// chooses the date).
std::optional<QDate> ProponowanaDataRady(const xercesc::DOMElement *grupa, int indeksKlasy);

// --- Export ---------------------------------------------------------------------

// The school as the export writes it into SZKOLA.
struct TSzkolaSOU {
    QString Nazwa;  // "Szkoła Podstawowa z Oddziałami Integracyjnymi" (sp_przed, sp_po)
    QString Numer;  // sp_nr
    QString Patron; // im_1, im_2
    bool Pusta() const { return Nazwa.isEmpty() && Numer.isEmpty() && Patron.isEmpty(); }
};
// The settings "Dane szkoły"; when they are empty, the school the class's
// certificates show (the class documents of the class `indeksKlasy`, its
// end-of-year document first, then those of the other classes).
TSzkolaSOU SzkolaDoEksportuSOU(const xercesc::DOMElement *grupa, int indeksKlasy);
// The question before writing grades without a school.
inline const QString PytanieBrakSzkolySOU = QStringLiteral(
    "Nie podano danych szkoły: ani w konfiguracji (Dane szkoły), ani na świadectwach klasy.\r\n"
    "Plik SOU nie będzie zawierał nazwy, numeru ani patrona szkoły.\r\nCzy mimo to zapisać plik?");

struct TParametryEksportuSOU {
    int IndeksKlasy = -1;     // the class whose grades are exported; -1: personal data only
    QString DataRady;         // "yyyy-MM-dd", written with the grades
    int KategoriaUczniow = 0; // index into KategorieUczniowSOU
    int Uprawnienia = 0;      // index into UprawnieniaSOU
    TSzkolaSOU Szkola;        // written with the grades
    QDateTime Czas;           // the moment of writing
    // The subjects the grades are judged against (see AnalizaSwiadectwa);
    // none: the analysis of the loaded template as it stands.
    std::optional<TAnalizaPrzedmiotow> Analiza;
};

// Fills an empty document (TDokumentSOU::Nowy) with the students of the
// group whose indexes `wybrani` holds, in group order. Returns how many were
// written. Throws BladSOU when a value does not fit the format (a school
// year beyond the short range) and, before writing anything, when grades are
// exported and the group data give the class no school year.
int WypelnijEksportSOU(TDokumentSOU &dokument, const xercesc::DOMElement *grupa, const QList<int> &wybrani,
                       const TParametryEksportuSOU &parametry);

// The whole export: a new document filled as above and written to the file
// (replaced only by a complete write). `liczba` receives the number of
// students; false with `blad` when a value does not fit or the file cannot be
// written.
bool EksportujDoPlikuSOU(const QString &sciezka, const xercesc::DOMElement *grupa, const QList<int> &wybrani,
                         const TParametryEksportuSOU &parametry, int &liczba, TBladPliku &blad);

// The information after an export: "Wyeksportowano pusty plik SOU.",
// "... dane jednego ucznia.", "... dane N uczniów.", with grades preceded by
// the line "Eksport danych uczniów oraz ocen.".
QString KomunikatEksportuSOU(int liczba, bool zOcenami);

// --- Import ---------------------------------------------------------------------

// The largest SOU file read: a whole school's students take a few megabytes.
inline constexpr qint64 MaksRozmiarPlikuSOU = qint64(64) << 20;

// Loads an SOU file for the import (a regular file of at most
// MaksRozmiarPlikuSOU bytes, in the encoding kodowanie::BajtyXml reads):
// validated against the installed schema
// as the file names it; when that fails for any reason, loaded without
// validation, its root re-pointed at "sou1_00.xsd", written to memory and
// validated from there. False with `blad` (the last attempt's) when both
// fail. `proba` receives the attempt that succeeded (1 or 2).
bool WczytajPlikSOU(const QString &sciezka, TDokumentSOU &dokument, TBladPliku *blad = nullptr,
                    int *proba = nullptr);

// The picker's item texts of the file's students ("surname first name"), in
// file order.
QStringList TekstyUczniowSOU(const TDokumentSOU &dokument);

// What every student of one import is entered with.
struct TWpisImportuSOU {
    QString Czas;         // `data_wpisu`: NowText() taken once
    QString Uzytkownik;   // `id_wpisujacego`
    QString ZrodloDanych; // `zrodlo_danych`: the file's ZRODLO_DANYCH/@ktg
};
TWpisImportuSOU WpisImportuSOU(TDokumentSOU &dokument);

struct TWynikImportuSOU {
    // The students read (the failed one included), made in the class file's
    // document but not put into the group: group/duplikaty_uczniow.h decides
    // what becomes of each.
    QList<xercesc::DOMElement *> Uczniowie;
    bool Udany = true;
    TBladPliku Blad; // when not Udany: the failure, with the student it stopped at
    // The values of the file the import does not know ("Bąk Ola: nieznana
    // płeć „M” – płci nie ustawiono"), each left unset or taken as the rules
    // of the import say.
    QStringList Uwagi;
};

// Reads the file's students with the indexes `wybrani` (in file order) for
// the group (root `grupa`): personal data, first address, register numbers
// and, for a primary school's classes of the group, the end-of-year grades.
// A value outside the lists of the format is handled as the import's rules
// say (an unknown sex stays unset, an unknown subject category makes a
// compulsory subject) and named in Uwagi. A failure of any kind stops at that
// student: the students before it are read, and so is what was set on it.
TWynikImportuSOU CzytajUczniowSOU(const xercesc::DOMElement *grupa, TDokumentSOU &dokument,
                                  const QList<int> &wybrani, const TWpisImportuSOU &wpis);

// The unknown values of an import, as its message shows them: a heading and
// at most MaksUwagImportuSOU of them, then how many more; empty when none.
inline constexpr qsizetype MaksUwagImportuSOU = 15;
inline const QString NaglowekUwagImportuSOU = QStringLiteral("Niektórych wartości z pliku program nie zna:");
QString UwagiImportuSOU(const QStringList &uwagi);
// The message of a failed import: KomunikatPlikUszkodzony and what was wrong.
QString KomunikatBleduImportuSOU(const TWynikImportuSOU &wynik);
// The message of a failed export: a value the format cannot hold (or a class
// without its school year) is named; a file that could not be written gets
// "Nie udało się zapisać pliku. Sprawdź, czy masz prawo zapisu...".
QString KomunikatBleduEksportuSOU(const TBladPliku &blad);

// Messages of the import.
inline const QString KomunikatPlikNieSOU =
    QStringLiteral("Plik nie jest zgodny z formatem SOU lub jest uszkodzony.");
inline const QString KomunikatBrakUczniowSOU = QStringLiteral("Plik nie zawiera danych uczniów.");
