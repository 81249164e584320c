#pragma once

// What proves that an update is the maker's. The list of updates on the
// server ("update.ini") comes with its detached Ed25519 signature
// ("update.ini.sig": the 64 bytes of the signature of the whole list), and
// the list gives each package's version and the SHA-256 of its bytes; so a
// package is the maker's when the signed list gives its hash, and the
// version in the same list says whether it is newer than the program. The
// program trusts one public key, the machine-wide setting "Klucz
// aktualizacji", whose default is built in from the file named by the build
// option TESSORA_KLUCZ_AKTUALIZACJI; the private key is kept by the maker and
// never leaves the machine where the lists are signed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

inline constexpr qsizetype DlugoscPodpisu = 64;

// The name of the list's signature on the server, beside the list.
inline const QString RozszerzeniePodpisu = QStringLiteral(".sig");

// The public key of the settings (32 bytes); empty when the setting holds no
// key, so that no list is accepted.
QByteArray KluczAktualizacji();

// Whether `podpis` is a valid signature of `dane` made with the private half
// of `klucz`. A signature or key of the wrong length is not valid.
bool PodpisPoprawny(QByteArrayView dane, QByteArrayView podpis, QByteArrayView klucz);

// The SHA-256 of the file's bytes; empty when it cannot be read.
QByteArray SkrotPliku(const QString &sciezka);
