/*
 * Estimates how strong a password is for the password dialog, and decides whether a new password
 * typed twice can be taken. OcenHaslo counts the characters that add something as picks,
 * multiplies them by log2 of the size of the character kinds used, and grades the rounded bits.
 * NoweHasloDoPrzyjecia checks only length and equality, so a weak password passes.
 */
#include "group/haslo_pliku.h"

#include <QList>

#include <cmath>

namespace
{

// "1 bit", "52 bity", "64 bity", "75 bitów".
QString Bity(int n)
{
    // Polish plural of "bit": 1 takes no ending; a last digit of 2–4 takes "y", except 12–14; the
    // rest take "ów". So 52 gives "52 bity" and 12 gives "12 bitów".
    const char *koncowka = n == 1                                                         ? ""
                           : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14) ? "y"
                                                                                          : "ów";
    return QStringLiteral("%1 bit").arg(n) + QString::fromUtf8(koncowka);
}

} // namespace

TSilaHasla OcenHaslo(const QString &haslo)
{
    bool male = false, wielkie = false, cyfry = false, inne = false;
    int wybory = 0;
    char32_t poprzedni = 0;
    const QList<uint> znaki = haslo.toUcs4();
    for (const uint z : znaki) {
        if (z >= 'a' && z <= 'z')
            male = true;
        else if (z >= 'A' && z <= 'Z')
            wielkie = true;
        else if (z >= '0' && z <= '9')
            cyfry = true;
        else
            inne = true;
        // The first character always counts, because poprzedni starts at 0. In "abcdefgh" only "a"
        // counts: one pick, round(log2 26) = 5 bits, so the eight characters grade as Slabe.
        const bool powtorzony = poprzedni && (z == poprzedni || z == poprzedni + 1 || z + 1 == poprzedni);
        if (!powtorzony)
            ++wybory;
        poprzedni = z;
    }
    const int rodzaje = (male ? 26 : 0) + (wielkie ? 26 : 0) + (cyfry ? 10 : 0) + (inne ? 33 : 0);
    TSilaHasla sila;
    sila.Bity = rodzaje ? int(std::lround(wybory * std::log2(double(rodzaje)))) : 0;
    QString slowo;
    // Length is counted in code points (toUcs4), so a character outside the Basic Multilingual
    // Plane counts once. A short password gets ZaKrotkie whatever its bits.
    if (znaki.size() < MinDlugoscHasla) {
        sila.Poziom = TPoziomHasla::ZaKrotkie;
        slowo = QStringLiteral("za krótkie (najmniej %1 znaków)").arg(MinDlugoscHasla);
    } else if (sila.Bity < 50) {
        sila.Poziom = TPoziomHasla::Slabe;
        slowo = QStringLiteral("słabe");
    } else if (sila.Bity < 70) {
        sila.Poziom = TPoziomHasla::Srednie;
        slowo = QStringLiteral("średnie");
    } else if (sila.Bity < 90) {
        sila.Poziom = TPoziomHasla::Dobre;
        slowo = QStringLiteral("dobre");
    } else {
        sila.Poziom = TPoziomHasla::BardzoDobre;
        slowo = QStringLiteral("bardzo dobre");
    }
    sila.Opis = znaki.isEmpty() ? QStringLiteral("Siła hasła: brak hasła")
                                : QStringLiteral("Siła hasła: %1 (ok. %2)").arg(slowo, Bity(sila.Bity));
    return sila;
}

bool NoweHasloDoPrzyjecia(const QString &haslo, const QString &powtorzone, QString &uwaga)
{
    uwaga.clear();
    // Length is checked before equality, so a short password reports its length even when the two
    // fields differ.
    if (haslo.toUcs4().size() < MinDlugoscHasla)
        uwaga = QStringLiteral("Hasło musi mieć co najmniej %1 znaków.").arg(MinDlugoscHasla);
    else if (haslo != powtorzone)
        uwaga = powtorzone.isEmpty() ? QStringLiteral("Wpisz hasło jeszcze raz w drugim polu.")
                                     : QStringLiteral("Hasła w obu polach się różnią.");
    return uwaga.isEmpty();
}
