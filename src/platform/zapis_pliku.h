#pragma once

// The one way the program writes a file it makes: a class file, an SOU file,
// a PDF, a CSV file, a workbook, a print file. Every output goes through
// TZapis (or ZapiszPlik/ZapiszBajty on top of it), so every command treats
// its output the same way:
//
// - A regular file is replaced only by a complete one: the new content goes
//   to a temporary file in the same folder, is flushed and synced to the
//   disk; then the old file gets its backup name when one is asked for (a
//   hard link where the file system allows one, else a copy made complete
//   before it takes the name; a name already taken moves on to the next
//   numbered one); only then the temporary file is renamed over the name and
//   the folder is synced. A process killed at any point, a full disk or a
//   failing write leaves the old file (or, after the rename, the new one)
//   whole under the name, a backup either whole or absent, and the system's
//   reason in the result.
// - A character device or a pipe (/dev/stdout, a FIFO another program reads)
//   is written directly, never replaced; a pipe nobody reads from is refused
//   at once instead of blocking. Block devices, sockets and folders are
//   refused.
// - A symbolic link is written through: the file it points to is replaced
//   and the link stays a link. A link pointing nowhere is refused.
// - A file without write permission is refused (for the administrator too:
//   a file without any write bit is read-only for everyone), and so is a
//   read-only medium.
// - An input of the running command is never replaced, whatever the path
//   that names it (another path, a symbolic or hard link): files are
//   compared by identity (device and inode). The inputs are the files
//   registered with TWejscie (the open class file) and, while
//   RejestrujWejscia is on (the commands of the command line), every file
//   read through platform/odczyt_pliku. A write that is meant to update an
//   input (saving the open class file) names it in TOpcjeZapisu::Zastepowany.
// - A file made afresh is readable and writable by its owner only (0600):
//   whatever the program writes holds children's personal data, and a school
//   computer has several accounts. A file replaced keeps the mode it had, and
//   a backup the mode of the file it was. The umask can only narrow this.
//
// - With TOpcjeZapisu::Haslo the file is written encrypted
//   (platform/szyfrowanie.h): the device handed to the writer encrypts every
//   byte before it reaches the temporary file, so no plain copy of the
//   content is ever on the disk.
//
//   zapis::TZapis plik(sciezka);
//   if (!plik.Otworz()) return plik.Wynik().Blad;
//   QPdfWriter pdf(plik.Urzadzenie()); ...
//   if (!plik.Zatwierdz()) return plik.Wynik().Blad;   // destroyed unconfirmed: nothing changes

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace szyfr
{
class THaslo;
}

namespace zapis
{

// The steps of a write, in order. KopiaPrzezKopiowanie is taken only when the
// file system refuses a hard link; a device or pipe takes only Cel, Zapis and
// Synchronizacja.
enum class TKrok {
    Cel,                   // checking what is under the name
    Tymczasowy,            // creating the temporary file
    Zapis,                 // writing the content into it
    Synchronizacja,        // flushing it to the disk
    KopiaZapasowa,         // linking the old file under the backup name
    KopiaPrzezKopiowanie,  // giving a complete copy of the old file the backup name
    Podmiana,              // renaming the temporary file over the name
    SynchronizacjaFolderu, // flushing the folder's entries to the disk
};

// Why a write was refused before anything was written (step Cel).
enum class TOdmowa {
    Brak,
    Folder,            // the name is a folder
    Wejscie,           // the file is an input of the command
    TylkoDoOdczytu,    // no write permission, or a read-only medium
    ZerwaneDowiazanie, // a symbolic link pointing nowhere
    RodzajPliku,       // a block device or a socket
    PotokBezOdbiorcy,  // a pipe nobody reads from
};

// A Polish description of the step for messages ("zapis pliku tymczasowego").
QString OpisKroku(TKrok krok);

// For tests: called before every step from Tymczasowy on; a non-zero result
// is an errno value with which that step then fails as if the system had
// refused it (a hard link refused with EXDEV falls back to a copy, as a real
// refusal does). An empty function (the default) lets every step run.
using TPunktKontrolny = std::function<int(TKrok)>;
void UstawPunktKontrolny(TPunktKontrolny punkt);

struct TOpcjeZapisu {
    // The backup of the file replaced: the name for attempt `numer` (1, 2,
    // ...); a name already taken moves on to the next number. Empty: no
    // backup. A backup that cannot be made does not stop the write.
    std::function<QString(int numer)> KopiaZapasowa;
    // The one input this write is meant to replace (the class file a save
    // updates); empty: the write replaces no input.
    QString Zastepowany;
    // The password the file is encrypted with (platform/szyfrowanie.h);
    // null: the file is written as the writer makes it.
    std::shared_ptr<const szyfr::THaslo> Haslo;
};

struct TWynikZapisu {
    bool Zapisany = false;
    // When not written: the step that failed, the refusal (step Cel) and the
    // reason: "<step>: <the system's text>" or the refusal's Polish text.
    TKrok Krok = TKrok::Cel;
    TOdmowa Odmowa = TOdmowa::Brak;
    int Kod = 0; // errno, 0 when the reason is not the system's
    QString Blad;
    // The backup: its path when made; when asked for and not made (the file
    // was written all the same), the reason.
    QString Kopia;
    QString BladKopii;
};

// One write of one file (see the top of this header). Destroyed without a
// successful Zatwierdz, it leaves everything as it was.
class TZapis
{
public:
    explicit TZapis(const QString &sciezka, TOpcjeZapisu opcje = {});
    ~TZapis();
    TZapis(const TZapis &) = delete;
    TZapis &operator=(const TZapis &) = delete;

    // Checks the name and opens the temporary file (or the device); false
    // with Wynik() telling why.
    bool Otworz();
    // Where the content goes; valid between a successful Otworz and the end.
    QIODevice *Urzadzenie() const;
    // The writer could not make its content: nothing changes; the reason
    // (step Zapis) is the system's when a write into the device failed,
    // else `powod`.
    void Porzuc(const QString &powod);
    // Puts the written content under the name (for a device: flushes it);
    // false with Wynik() telling why.
    bool Zatwierdz();

    const TWynikZapisu &Wynik() const { return m_wynik; }
    // The file written: the target of a symbolic link, else the path itself.
    const QString &Cel() const { return m_cel; }

private:
    struct TStan;
    // Puts the encrypting step between the writer and the file when asked.
    bool Szyfruj();
    bool Porazka(TKrok krok, int kod, const QString &tekst = QString());
    bool Odmow(TOdmowa odmowa, int kod, const QString &tekst);

    QString m_sciezka;
    QString m_cel;
    TOpcjeZapisu m_opcje;
    TWynikZapisu m_wynik;
    std::unique_ptr<TStan> m_stan;
};

// Writes what `pisz` writes into the device as one TZapis; `pisz` returns
// false with a reason in `blad` when it could not make its content.
using TPisanie = std::function<bool(QIODevice &urzadzenie, QString &blad)>;
TWynikZapisu ZapiszPlik(const QString &sciezka, const TPisanie &pisz, const TOpcjeZapisu &opcje = {});
// The same for content that is ready.
TWynikZapisu ZapiszBajty(const QString &sciezka, const QByteArray &dane, const TOpcjeZapisu &opcje = {});

// The Polish message of a write that failed: "Nie można zapisać pliku "<path>": <reason>".
QString KomunikatBledu(const QString &sciezka, const TWynikZapisu &wynik);

// The system's text of an errno value ("No space left on device").
QString TekstBledu(int kod);

// --- Inputs ------------------------------------------------------------------------

// Whether two paths name the same existing file: the same device and file
// number, so that links and other spellings of one file count too.
bool TenSamPlik(const QString &a, const QString &b);

// A file the running work reads from (the open class file): while the object
// lives, no write replaces it. Empty when made without a path.
class TWejscie
{
public:
    TWejscie() = default;
    explicit TWejscie(const QString &sciezka);
    ~TWejscie();
    TWejscie(TWejscie &&inne) noexcept;
    TWejscie &operator=(TWejscie &&inne) noexcept;
    TWejscie(const TWejscie &) = delete;
    TWejscie &operator=(const TWejscie &) = delete;

private:
    quint64 m_id = 0;
};

// While on, every file read through platform/odczyt_pliku is an input for
// the rest of the process: a command of the command line never writes over
// anything it read (its class file, a template, a report project). Off by
// default: the window's inputs are its open class file only.
void RejestrujWejscia(bool wlaczone);
// Records a file just read (does nothing while RejestrujWejscia is off).
void ZapamietajWejscie(const QString &sciezka);

} // namespace zapis
