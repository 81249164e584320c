#pragma once

// CSV files for spreadsheet programs, as the program writes every table it
// exports: every cell in double quotes with a double quote inside a value
// doubled, cells separated by the setting "Separator CSV", every line ended
// by CR LF, the whole file in Windows-1250 (the code page spreadsheet
// programs in Polish schools take a CSV file in).
//
//   QList<QStringList> wiersze = {{"Nazwisko", "Imię"}, {"Kowalski", "Jan"}};
//   QString blad;
//   if (!ZapiszCsv(sciezka, wiersze, SeparatorCsv, &blad)) ...

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A number a spreadsheet must keep as text, its leading zeros with it (a
// PESEL): digits are written as the formula ="..." that spreadsheets show as
// the text itself; anything else stays as it is.
QString TekstDlaArkusza(const QString &wartosc);

// One line: the cells quoted and joined by the separator, with CR LF.
QString WierszCsv(const QStringList &komorki, const QString &separator);
// The whole file as text.
QString TekstCsv(const QList<QStringList> &wiersze, const QString &separator);
// The whole file as its bytes (Windows-1250; a character the code page
// cannot hold becomes '?', see MiesciSieWWindows1250 in common/helper.h).
QByteArray BajtyCsv(const QList<QStringList> &wiersze, const QString &separator);

// Writes the file (created or replaced). The bytes go to a temporary file in
// the same folder that takes the name only when all of them were written,
// so a failure leaves no half file and an earlier file of that name as it
// was. False with a Polish message in `blad`.
bool ZapiszCsv(const QString &sciezka, const QList<QStringList> &wiersze, const QString &separator,
               QString *blad = nullptr);
