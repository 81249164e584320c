#pragma once

// A duplicate of a certificate, printed from the same class file: on the
// pattern of the original, with the word "Duplikat" at the head of its first
// page, the names of those who signed the original (or a statement that
// their signatures cannot be read) and the date of the duplicate's issue at
// its end. Its data are values of the student's end-of-year document beside
// the certificate's own; the certificate's fields "duplikat",
// "duplikat_podpisali" and "duplikat_data" print them, and stay empty on a
// certificate that is no duplicate.

#include <QDate>
#include <QString>
#include <xercesc/dom/DOMElement.hpp>

// The values in the student's document.
inline const QString PoleDataDuplikatu = QStringLiteral("data_duplikatu"); // yyyy-MM-dd
inline const QString PoleOryginalPodpisali = QStringLiteral("oryginal_podpisali");
inline const QString PolePodpisyNieczytelne = QStringLiteral("podpisy_nieczytelne"); // "1"
inline const QString PoleNumerBlankietuDuplikatu = QStringLiteral("numer_blankietu_duplikatu");
// The printed number of the blank the certificate itself went on.
inline const QString PoleNumerBlankietu = QStringLiteral("numer_blankietu");

struct TDuplikat {
    QDate Data;                // the duplicate's issue; invalid: no duplicate
    QString Podpisali;         // who signed the original
    bool Nieczytelne = false;  // their signatures cannot be read
    QString NumerBlankietu;    // of the blank the duplicate goes on

    bool operator==(const TDuplikat &) const = default;
};

TDuplikat CzytajDuplikat(const xercesc::DOMElement *dokument);
// Stores the duplicate into the document; without a valid date every value
// of a duplicate is removed. True when a stored value changed.
bool ZapiszDuplikat(xercesc::DOMElement *dokument, const TDuplikat &duplikat);
// What is missing for the duplicate to be printed, as a Polish sentence;
// empty when it is complete.
QString BrakiDuplikatu(const TDuplikat &duplikat);

// Whether a template field is one of the duplicate's printed lines.
bool PoleDuplikatu(const QString &nazwa);
// The printed text of such a field for the document; empty when the document
// holds no duplicate (or for another field).
QString TekstPolaDuplikatu(const xercesc::DOMElement *dokument, const QString &nazwa);
