#pragma once

// Windows-1250, the code page of the files the program exchanges, byte by
// byte: which bytes it defines, the characters they stand for, and how a file
// declared Windows-1250 is told from one that was written as UTF-8 all the
// same (by an editor or another program).
//
// The rule: a file declared Windows-1250 is read as UTF-8 only when its bytes
// are valid UTF-8 with multi-byte sequences and the UTF-8 reading is text:
// it holds a Polish letter (ą ć ę ł ń ó ś ź ż, either case), or no word of it
// mixes a letter Windows-1250 has with one it has not. Windows-1250 text
// practically never passes: its Polish letters read as UTF-8 are invalid at
// once ("Szkoła") or give a Cyrillic or IPA letter inside a Latin word
// ("GÓŁKA" gives "GӣKA"). A class written as UTF-8 passes with Polish text,
// with names in Cyrillic ("Шевченко") and with other European names
// ("Müller"). Otherwise the file is read as Windows-1250, and a byte the code
// page does not define (0x81, 0x83, 0x88, 0x90, 0x98) makes the file damaged:
// it is never taken as a control character.

#include <QByteArray>
#include <QString>
#include <array>

namespace kodowanie
{

// The character of a byte, 0 for the bytes Windows-1250 does not define.
char16_t Znak1250(quint8 bajt);
// The byte of each BMP character, 0 where the code page has none.
const std::array<quint8, 0x10000> &Tablica1250();

// The position of the first byte Windows-1250 does not define, -1 when none.
qsizetype BajtSpoza1250(const QByteArray &dane);
// The line (from 1) of a byte position, for messages.
int WierszBajtu(const QByteArray &dane, qsizetype pozycja);
// The message for a byte Windows-1250 does not define at `pozycja`.
QString OpisBajtuSpoza1250(const QByteArray &dane, qsizetype pozycja);

// Whether bytes that are meant to be Windows-1250 were written as UTF-8 (the
// rule above).
bool ZapisaneWUtf8(const QByteArray &dane);

// Decodes Windows-1250; false with `blad` set when a byte is not defined.
bool Dekoduj1250(const QByteArray &dane, QString &tekst, QString &blad);

// The bytes of an XML file as the parser is to read them. A declaration of
// Windows-1250 over bytes ZapisaneWUtf8 becomes a declaration of UTF-8, and
// `uwaga` says so (for the log); a file read as Windows-1250 with a byte the
// code page lacks gives empty bytes and `blad`. Files declared otherwise
// pass as they are.
QByteArray BajtyXml(QByteArray dane, QString &uwaga, QString &blad);

} // namespace kodowanie
