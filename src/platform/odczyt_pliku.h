#pragma once

// The one way the program reads a whole file from outside (a class file, an
// SOU file, an older class file, a template, a report project, a print
// file, the template set definitions, the word list): regular files only,
// and no more than a bound fitted to the file's format. A folder, a device
// or a pipe is refused before a byte is read (a pipe is opened without
// waiting for a writer, so nothing can block), and a file larger than its
// bound is refused by its size and again by what is read (a file that grows
// or lies about its size cannot slip past). Every file read is recorded as an
// input of the running command (zapis::ZapamietajWejscie).
//
//   QByteArray dane;
//   QString blad;
//   if (!odczyt::CzytajPlik(sciezka, MaksRozmiarPlikuGrupy, dane, blad)) ... // blad: Polish reason

#include <QByteArray>
#include <QString>

namespace odczyt
{

inline constexpr qint64 MiB = qint64(1) << 20;

// False with a Polish reason in `blad` ("to nie jest zwykły plik", "plik jest
// za duży ...", or the system's text of the error).
bool CzytajPlik(const QString &sciezka, qint64 granica, QByteArray &dane, QString &blad);

// The size bound as the messages say it ("64 MB", "512 kB").
QString OpisRozmiaru(qint64 bajty);

} // namespace odczyt
