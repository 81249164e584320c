#pragma once

// Encrypted class files: a format of our own around libsodium (its layout is
// described in docs/szyfrowanie.md).
//
//   header   "\x89TSZ\r\n\x1a\n", version 1, the key derivation (Argon2id),
//            the size of a chunk, opslimit, memlimit, salt, the header of the
//            XChaCha20-Poly1305 secret stream
//   chunks   the content in chunks of that size, each sealed; the last one
//            (shorter, possibly empty) tagged FINAL
//
// The key is derived from the password with Argon2id and a fresh salt at
// every write; the header is authenticated with every chunk (additional
// data), so no byte of the file can change unnoticed, and a file cut short
// lacks its FINAL chunk and is refused. The password and the key live only
// in memory libsodium guards (sodium_malloc: no swap, wiped when freed).
//
// Writing goes through platform/zapis_pliku (TOpcjeZapisu::Haslo), which
// wraps its device in TSzyfrowanie; reading is Odszyfruj over the bytes of
// the file.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace szyfr
{

// The first bytes of every encrypted file.
inline constexpr char Sygnatura[] = "\x89TSZ\r\n\x1a\n";
inline constexpr int DlugoscSygnatury = 8;

// Whether the bytes (the whole file or its beginning) are an encrypted file.
bool JestZaszyfrowany(const QByteArray &dane);

// A password, as UTF-8 in guarded memory. Made from a text the caller then
// drops (a QString cannot be wiped reliably; the dialogs clear their fields).
class THaslo
{
public:
    // Null when the guarded memory cannot be had.
    static std::shared_ptr<const THaslo> Z(const QString &tekst);
    static std::shared_ptr<const THaslo> Z(const QByteArray &utf8);
    ~THaslo();
    THaslo(const THaslo &) = delete;
    THaslo &operator=(const THaslo &) = delete;

    const char *Dane() const { return m_dane; }
    size_t Dlugosc() const { return m_dlugosc; }
    bool Puste() const { return m_dlugosc == 0; }

private:
    THaslo() = default;
    char *m_dane = nullptr;
    size_t m_dlugosc = 0;
};

// For tests: the cost of the key derivation of files written from now on
// (opslimit, memlimit); zeros bring back the program's own. Reading takes
// the cost from the file, so a cheap file reads as any other.
void UstawKosztKlucza(quint64 opslimit, quint64 memlimit);

// A write-only device that encrypts what is written into it and passes the
// encrypted bytes on to `cel`. Rozpocznij derives the key and writes the
// header; Zakoncz seals the last chunk. A write into `cel` that fails makes
// the device fail too (the reason stays with `cel`).
class TSzyfrowanie : public QIODevice
{
public:
    TSzyfrowanie(QIODevice &cel, std::shared_ptr<const THaslo> haslo);
    ~TSzyfrowanie() override;

    // False when the key cannot be derived (no memory) or the header not written.
    bool Rozpocznij();
    bool Zakoncz();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dane, qint64 ile) override;

private:
    struct TStan;
    bool Zapieczetuj(bool ostatni);

    QIODevice &m_cel;
    std::shared_ptr<const THaslo> m_haslo;
    std::unique_ptr<TStan> m_stan;
};

// Why an encrypted file could not be opened.
enum class TBlad {
    Brak,
    NieZaszyfrowany,    // not a file of this format
    NowszaWersja,       // a later version of the format
    UszkodzonyNaglowek, // values in the header out of every sensible range
    HasloLubUszkodzony, // the first chunk does not open: a wrong password, or damage there
    Uszkodzony,         // a later chunk does not open, or bytes follow the last one
    Niekompletny,       // the file ends before its last chunk
    BrakPamieci,        // the key derivation could not have its memory
};

// The Polish reason for the messages ("hasło jest nieprawidłowe albo plik jest uszkodzony").
QString OpisBledu(TBlad blad);

// Decrypts a whole encrypted file; on failure `jawne` is empty.
TBlad Odszyfruj(const QByteArray &zaszyfrowane, const THaslo &haslo, QByteArray &jawne);

// Overwrites the bytes with zeros (decrypted content once it is no longer needed).
void Wytrzyj(QByteArray &dane);

// --- Where passwords come from ----------------------------------------------------------

// A file about to be opened needs its password: `sciezka` names it,
// `poprzedniBlad` is empty at the first request and tells why the previous
// password failed at a later one. Null: no password (the teacher cancelled,
// the command line has none).
using TZrodloHasla =
    std::function<std::shared_ptr<const THaslo>(const QString &sciezka, const QString &poprzedniBlad)>;

// The window installs a dialog, the command line its options, tests a
// password of their own. Without a source no password is given.
void UstawZrodloHasla(TZrodloHasla zrodlo);
std::shared_ptr<const THaslo> PoprosOHaslo(const QString &sciezka, const QString &poprzedniBlad);

} // namespace szyfr
