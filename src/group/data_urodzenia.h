#pragma once

// The student's date of birth (`data_ur`), kept in the class file as
// yyyy-mm-dd. One rule decides what a real date of birth is, for every place
// that reads, shows, prints or accepts one: the form yyyy-mm-dd (a time after
// a blank or "T" is allowed, older files wrote one), a day that exists in the
// calendar, a year from 1900 on, not after today. Any other text is kept and
// shown as it stands, with a warning: when the class file is read, on the
// student data dialog, before printing and on standard error; it is never
// printed as nothing.

#include <QDate>
#include <QString>
#include <QStringList>
#include <xercesc/dom/DOMElement.hpp>

struct TDataUrodzenia {
    bool Poprawna = false; // a real date of birth
    QDate Data;
};

TDataUrodzenia RozbierzDateUrodzenia(const QString &tekst);

// Why the text is no date of birth ("„2002-06-31” nie jest prawdziwą datą
// ..."); empty for a real date and for an empty text.
QString BladDatyUrodzenia(const QString &tekst);

// The warnings of a whole class: one line per student whose date of birth
// is not a real one ("Kowalski Jan: data urodzenia ...").
QStringList UwagiDatUrodzenia(const xercesc::DOMElement *grupa);

// The warning shown before the first page of a certificate (the one with the
// student's personal data) is printed: "Nie podano daty urodzenia." for a
// student without a date of birth, the reason of BladDatyUrodzenia for one
// that is not a real date; empty otherwise.
QString SprawdzDateUrodzenia(const xercesc::DOMElement *uczen);
