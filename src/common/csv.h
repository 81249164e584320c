#pragma once

// CSV files for spreadsheet programs, as the program writes every table it
// exports: every cell in double quotes with a double quote inside a value
// doubled, cells separated by the setting "Separator CSV", every line ended
// by CR LF, the whole file in Windows-1250 (the code page spreadsheet
// programs in Polish schools take a CSV file in). A cell that a spreadsheet
// would run as a formula is written so that it shows as text
// (KomorkaCsvJakoTekst).
//
//   QList<QStringList> wiersze = {{"Nazwisko", "Imię"}, {"Kowalski", "Jan"}};
//   QString blad;
//   if (!ZapiszCsv(sciezka, wiersze, SeparatorCsv, &blad)) ...
//
// Reading takes what spreadsheet programs and school registers write: the
// program's own format, cells quoted or not, separated by ";", "," or a tab,
// lines ended by CR LF or LF, in UTF-8 (with or without its byte order mark)
// or Windows-1250.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A number a spreadsheet must keep as text, its leading zeros with it (a
// PESEL): digits are written as the formula ="..." that spreadsheets show as
// the text itself; anything else stays as it is.
QString TekstDlaArkusza(const QString &wartosc);

// A value as a cell of the file. A spreadsheet opening a CSV file runs a cell
// whose first character (after blanks, tabs and line ends) is "=", "+", "-"
// or "@" as a formula, which can fetch addresses, start programs or send the
// sheet away; values come from imported files too. Such a value gets an
// apostrophe in front, which spreadsheets take as "this is text". Left as
// they stand are the values in which the sign is followed only by digits,
// blanks and ( ) - / . , : telephone numbers ("+48 600 100 200"), numbers
// ("-5", "-1,5") and dashes, from which no formula can reach anything (no
// function, reference or link can be written without a letter or a quote),
// and the text formula TekstDlaArkusza writes, ="" around digits only.
QString KomorkaCsvJakoTekst(const QString &wartosc);
// One line: the cells (as KomorkaCsvJakoTekst gives them) quoted and joined
// by the separator, with CR LF.
QString WierszCsv(const QStringList &komorki, const QString &separator);
// The whole file as text.
QString TekstCsv(const QList<QStringList> &wiersze, const QString &separator);
// The whole file as its bytes (Windows-1250; a character the code page
// cannot hold becomes '?', see MiesciSieWWindows1250 in common/helper.h).
QByteArray BajtyCsv(const QList<QStringList> &wiersze, const QString &separator);

// Writes the file (created or replaced) through platform/zapis_pliku: a
// failure leaves no half file and an earlier file of that name as it was.
// False with a Polish message in `blad`.
bool ZapiszCsv(const QString &sciezka, const QList<QStringList> &wiersze, const QString &separator,
               QString *blad = nullptr);

// A CSV file read: its rows of cells, and what was found out about it.
struct TCzytanyCsv {
    QList<QStringList> Wiersze;
    QString Separator;   // ";", "," or "\t"
    QString Kodowanie;   // "UTF-8" or "Windows-1250"
    bool Obciety = false; // rows or cells beyond the limits were left out
};

// The encoding: UTF-8 when the bytes start with its byte order mark or are
// valid UTF-8, otherwise Windows-1250.
QString WykryjKodowanieCsv(const QByteArray &bajty);
// The separator of the text: of ";", "," and tab the one that splits most of
// the first lines (outside quotes) into the same number of cells, more than
// one; ";" when none does.
QString WykryjSeparatorCsv(const QString &tekst);
// Reads the bytes; at most `maksWierszy` rows of at most `maksKolumn` cells
// are kept (Obciety tells that more were there).
TCzytanyCsv CzytajCsv(const QByteArray &bajty, int maksWierszy, int maksKolumn);
