#pragma once

// The rules of the password of an encrypted class file (platform/szyfrowanie.h)
// that the password dialog shows and applies: how strong a password is, and
// whether a new one (typed twice) can be taken.
//
// The strength is a plain estimate the help explains: every character counts
// as a pick from the kinds of characters the password uses (small letters 26,
// capitals 26, digits 10, anything else, spaces and Polish letters included,
// 33), except a character that repeats the one before it or follows it in
// order ("aaa", "abc", "321"), which adds nothing. The bits are the count of
// such picks times log2 of the kinds' total. The measure knows no
// dictionary: a name with a year looks stronger than it is.

#include <QString>

// Fewer characters than this are not taken as a password of a class file.
inline constexpr int MinDlugoscHasla = 8;

enum class TPoziomHasla { ZaKrotkie, Slabe, Srednie, Dobre, BardzoDobre };

struct TSilaHasla {
    TPoziomHasla Poziom = TPoziomHasla::ZaKrotkie;
    int Bity = 0;
    QString Opis; // "Siła hasła: dobre (ok. 64 bity)"
};

TSilaHasla OcenHaslo(const QString &haslo);

// Whether the password typed twice can be taken; `uwaga` says why not, or is
// empty. A weak password is taken (the teacher decides), a short one or two
// different ones are not.
bool NoweHasloDoPrzyjecia(const QString &haslo, const QString &powtorzone, QString &uwaga);
