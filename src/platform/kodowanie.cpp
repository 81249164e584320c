/*
 * Converts between bytes and text in the Windows-1250 code page and decides whether a file
 * declared in it is really UTF-8. The 128-entry table of the upper half is the single source:
 * Znak1250 reads it forward, Tablica1250 builds the reverse map from it once, and BajtSpoza1250
 * finds the bytes it leaves at zero. ZapisaneWUtf8 applies the rule of the header. BajtyXml
 * combines that rule with the byte check to relabel or refuse an XML file, while Dekoduj1250 uses
 * the byte check alone.
 */
#include "platform/kodowanie.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace kodowanie
{

namespace
{

// The characters of Windows-1250 at bytes 0x80..0xFF (0 where the code page
// has no character).
constexpr char16_t GornaPolowa1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

bool LiteraPolska(char32_t c)
{
    static const QString litery = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return c < 0x10000 && litery.contains(QChar(char16_t(c)));
}

} // namespace

char16_t Znak1250(quint8 bajt)
{
    return bajt < 0x80 ? char16_t(bajt) : GornaPolowa1250[bajt - 0x80];
}

const std::array<quint8, 0x10000> &Tablica1250()
{
    // The map is built once on first use; index 0 stays 0 and the ASCII loop starts at 1, so 0
    // always means the character has no byte.
    static const std::array<quint8, 0x10000> tablica = [] {
        std::array<quint8, 0x10000> t{};
        for (int c = 1; c < 0x80; ++c)
            t[c] = quint8(c);
        for (int b = 0; b < 128; ++b)
            if (GornaPolowa1250[b])
                t[GornaPolowa1250[b]] = quint8(0x80 + b);
        return t;
    }();
    return tablica;
}

qsizetype BajtSpoza1250(const QByteArray &dane)
{
    for (qsizetype i = 0; i < dane.size(); ++i) {
        const quint8 b = quint8(dane[i]);
        if (b >= 0x80 && GornaPolowa1250[b - 0x80] == 0)
            return i;
    }
    return -1;
}

int WierszBajtu(const QByteArray &dane, qsizetype pozycja)
{
    return int(QByteArrayView(dane).first(pozycja).count('\n')) + 1;
}

QString OpisBajtuSpoza1250(const QByteArray &dane, qsizetype pozycja)
{
    return QStringLiteral("wiersz %1: bajt 0x%2 nie jest znakiem kodowania Windows-1250")
        .arg(WierszBajtu(dane, pozycja))
        .arg(QString::number(quint8(dane[pozycja]), 16).toUpper());
}

bool ZapisaneWUtf8(const QByteArray &dane)
{
    // Pure ASCII has no multi-byte sequence and reads the same either way, so it is never called
    // UTF-8.
    const bool wielobajtowe = std::any_of(dane.cbegin(), dane.cend(), [](char c) { return quint8(c) >= 0x80; });
    // Bytes that are not UTF-8 at all (a Windows-1250 file with its letters)
    // are told without decoding the whole file.
    if (!wielobajtowe || !dane.isValidUtf8())
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8.decode(dane); // decoding is what finds an error
    if (utf8.hasError())
        return false;
    // A Polish letter proves it; so does text whose words are each written
    // in one alphabet. Windows-1250 bytes read as UTF-8 put a letter of
    // another alphabet inside a Latin word ("GӣKA").
    const std::array<quint8, 0x10000> &tablica = Tablica1250();
    // Within a word (a run of letters ended by a non-letter), zWindows1250 marks a letter the code
    // page has and spoza marks one it lacks; a word with both sets mieszane, which then stays set.
    bool zWindows1250 = false, spoza = false, mieszane = false;
    for (const char32_t c : tekst.toUcs4()) {
        if (LiteraPolska(c))
            return true;
        if (!QChar::isLetter(c)) {
            mieszane = mieszane || (zWindows1250 && spoza);
            zWindows1250 = spoza = false;
        } else if (c < 0x10000 && tablica[c]) {
            zWindows1250 = true;
        } else {
            spoza = true;
        }
    }
    // The last word has no non-letter after it, so its flags are checked once more here.
    return !(mieszane || (zWindows1250 && spoza));
}

bool Dekoduj1250(const QByteArray &dane, QString &tekst, QString &blad)
{
    const qsizetype zly = BajtSpoza1250(dane);
    if (zly >= 0) {
        blad = OpisBajtuSpoza1250(dane, zly);
        return false;
    }
    // Each byte becomes exactly one UTF-16 unit, so the text is sized to the byte count and filled
    // in place.
    tekst.resize(dane.size());
    QChar *z = tekst.data();
    for (const char c : dane)
        *z++ = QChar(Znak1250(quint8(c)));
    return true;
}

QByteArray BajtyXml(QByteArray dane, QString &uwaga, QString &blad)
{
    static const QRegularExpression deklaracja(
        QStringLiteral(R"(^(?:\x{EF}\x{BB}\x{BF})?<\?xml\s[^?>]*?encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
    // Only the first 256 bytes are searched, read as Latin-1 so each byte is one character and the
    // captured offsets are byte offsets, which the replace below relies on.
    const QRegularExpressionMatch m = deklaracja.match(QString::fromLatin1(dane.left(256)));
    const QString nazwa = m.captured(1).toLower();
    // The comparison is on the lowercased name, so "Windows-1250" and "CP1250" both match; any
    // other or absent declaration passes unchanged.
    if (nazwa != u"windows-1250" && nazwa != u"cp1250")
        return dane;
    if (ZapisaneWUtf8(dane)) {
        dane.replace(m.capturedStart(1), m.capturedLength(1), "UTF-8");
        uwaga = QStringLiteral("plik zadeklarowany jako Windows-1250 jest zapisany w UTF-8; odczytano go jako UTF-8.");
        return dane;
    }
    // Bytes kept as Windows-1250 must all be defined there; an empty result together with blad
    // tells the caller to stop.
    const qsizetype zly = BajtSpoza1250(dane);
    if (zly >= 0) {
        blad = OpisBajtuSpoza1250(dane, zly);
        return {};
    }
    return dane;
}

} // namespace kodowanie
