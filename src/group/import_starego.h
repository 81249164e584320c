#pragma once

// Class files of the previous generation of the program: a sectioned text
// file (sections in square brackets, lines name=value) in Windows-1250, read
// once and converted into a group document of the current format. Loading a
// class file hands over every file that does not parse as XML.
//
// Sections and values (i: school year, j: document, p: student, from 0):
//   [Header - Document]          Name, SymbolGr         the group's name, letter
//   [Data SWDATA]                |Data|                 school data
//   [Groups]                     Count                  number of school years
//   [|Group<i>|]                 |Group Data|           school year record
//                                |Group Doc Count|      its number of documents
//   [|Group<i>||UR|]             |UR|                   teachers' council data
//   [Students]                   Count                  number of students
//   [|Student<p>|]               |Student Data|         student record
//   [|Group<i>||swd<j>|]         |Data|                 end-of-year document
//                                |SwdData|              its further data
//   [|Group<i>||swd<j>||SemI|]   |Data|                 half-year document
// Records are lists whose items are separated by "|"; an item may be a list
// separated by "</br>"; the lines of multi-line texts are separated by "</N>".
// Items are counted from 0.

#include "platform/xml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The largest older class file read (they hold a few hundred kilobytes).
inline constexpr qint64 MaksRozmiarStaregoPliku = qint64(16) << 20;

// What a conversion could not read, one sentence each: the first
// MaksUwagImportu are named, the rest counted in a last line.
class TUwagiImportu
{
public:
    static constexpr int MaksUwagImportu = 30;
    void Dodaj(const QString &tekst);
    void Dodaj(const TUwagiImportu &inne);
    QStringList Lista() const;

private:
    QStringList m_lista;
    int m_pominiete = 0;
};

// Why an older class file could not be converted.
class TBladImportu : public std::runtime_error
{
public:
    // `innyFormat`: the file is not a class file of the older format at all
    // (or cannot be read), so the reason it does not open as XML is the
    // better explanation.
    TBladImportu(const QString &tekst, bool innyFormat = false);
    QString Tekst() const;
    bool InnyFormat() const { return m_innyFormat; }

private:
    bool m_innyFormat;
};

// The older file in memory, one read operation per value. Section and value
// names compare without regard to letter case; the first of repeated names
// counts. Texts read empty when absent. A count never goes beyond the last
// record the file holds (and so never beyond its number of sections); a
// count that is damaged is taken from the records. Lines that cannot be read (a section name without its closing
// bracket, a line without "=") and counts that do not match the records are
// named in Uwagi().
class TGroupImporter
{
public:
    // Reads the file's bytes; TBladImportu (InnyFormat) when they have no
    // section "Header - Document", which every older class file begins with;
    // TBladImportu when they are more than MaksRozmiarStaregoPliku or a byte
    // is not Windows-1250.
    static TGroupImporter ZDanych(const QByteArray &dane);

    QString Nazwa() const;
    QString SymbolGr() const;
    QString DaneSzkoly() const;
    int LiczbaLat() const;
    QString DaneRoku(int i) const;
    int LiczbaDokumentow(int i) const;
    QString DaneRady(int i) const;
    int LiczbaUczniow() const;
    QString DaneUcznia(int p) const;
    QString DokumentKoncaRoku(int i, int j) const;
    QString DokumentPolrocza(int i, int j) const;
    QString DaneSwiadectwa(int i, int j) const;

    int LiczbaSekcji() const { return int(m_sekcje.size()); }
    const TUwagiImportu &Uwagi() const { return m_uwagi; }

private:
    TGroupImporter() = default;
    void Czytaj(const QByteArray &dane);
    QString Tekst(const QString &sekcja, const QString &nazwa) const;
    // The count of value `nazwa` in `sekcja`, bounded by the records for
    // which `jest` holds.
    int Policz(const QString &sekcja, const QString &nazwa, const QString &opis,
               const std::function<bool(int)> &jest) const;

    QHash<QString, QHash<QString, QString>> m_sekcje; // names case-folded
    mutable TUwagiImportu m_uwagi;
};

// Splits a text at a separator: the pieces between separators; a text ending
// in the separator gives a final empty piece, an empty text one empty piece.
QStringList PodzielStary(const QString &tekst, const QString &separator);

// Builds the group document from the older file: the group's name and
// letter, a class element with its end-of-year class document for every
// school year of classes IV to VI, the students with their personal data
// and, for each, the end-of-year and half-year documents of those classes.
// The annotation lines and the title of the grade list come from the
// settings. A school year, council or document record that lacks an item the
// conversion reads raises TBladImportu, and nothing of the conversion is
// kept; a student record that ends early leaves the student with the data
// read until then. What could not be read (that record, an end year out of
// range, a document of no known student, and the file's own Uwagi) is named
// in `uwagi`.
xml::Dokument ImportujStaryPlik(const TGroupImporter &plik, QStringList *uwagi = nullptr);

// The path proposed for saving a group converted from the older file
// `staryPlik` in the current format: the same folder and name with the
// extension "gpa"; when the older file already bears that name, " (nowy
// format)" is added before the extension, so that the older file is never the
// proposal.
QString NazwaPoKonwersji(const QString &staryPlik);
