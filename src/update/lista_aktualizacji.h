#pragma once

// The list of updates on the update server ("update.ini") and the choice of
// the update for a program version. The list comes from the network: it is
// read defensively, and only after its signature ("update.ini.sig", see
// podpis_aktualizacji) has proved it is the maker's.
//
// The list holds lines "name=value": the name is a program version a.b.c
// (up to three whole numbers, the first above 0), the value the file name of
// the package, in the same folder on the server, that updates a program of
// that version. Lines without "=" are ignored. A section named after a
// package's file name describes the package: its version and the SHA-256 of
// its bytes (64 hexadecimal digits).
//
//   5.4.3=
//   5.4.5=tessora_5.4.6_amd64.deb
//
//   [tessora_5.4.6_amd64.deb]
//   wersja=5.4.6
//   sha256=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// Programs that read only the lines of versions take the section's lines for
// names that are no versions and pass them by.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

struct TWpisAktualizacji {
    QString Nazwa;
    QString Wartosc;
    QString Sekcja; // the section ("[name]") the line stands in; empty before any
};

// The entries of the list in their order. Line ends may be LF or CR LF; blanks
// around the name and the value are dropped.
QList<TWpisAktualizacji> CzytajListeAktualizacji(QByteArrayView dane);

// A version a.b.c(.d); missing components count as 0.
using TWersja = std::array<quint64, 4>;

// The version a name of the list names; std::nullopt when it is no version
// (more than three components, a component that is not a whole number, a
// first component that is not above 0).
std::optional<TWersja> CzytajWersje(const QString &tekst);
// A program's or package's version: one to four whole numbers ("0.2.0",
// "5.4.3.1"); std::nullopt for anything else.
std::optional<TWersja> CzytajWersjeProgramu(const QString &tekst);

// What the list says of a package: its version and the SHA-256 of its bytes.
struct TOpisPakietu {
    QString Wersja;
    QByteArray Sha256; // 32 bytes
};
// The description in the package's section; std::nullopt when the list has
// none, or its version is no program version, or its hash is not 64
// hexadecimal digits.
std::optional<TOpisPakietu> OpisPakietu(const QList<TWpisAktualizacji> &lista, const QString &pakiet);

// The lookup key of a program version: the text before its last "." (5.4.3
// for 5.4.3.1); empty for a text without ".".
QString KluczWersji(const QString &wersjaProgramu);

// The file name of the update for the program version; empty when there is
// none. An entry named exactly as the key with a non-empty value wins;
// otherwise, when the key is a version, the entry with the smallest version
// above the key (its value may be empty, which means no update).
QString WybierzAktualizacje(const QList<TWpisAktualizacji> &lista, const QString &wersjaProgramu);

// Entry for fuzzing the list reader: reads the bytes as a list, chooses an
// update from it for a few program versions and reads its description. Never throws; returns 0.
int BadajListeAktualizacji(const std::uint8_t *dane, std::size_t rozmiar);
