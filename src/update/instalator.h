#pragma once

// The hand-over of a checked update package to the system's installer of
// packages, and the package's folder until nobody needs it any more.
//
// The installer is an application of the desktop: of the desktop entries
// (QStandardPaths::ApplicationsLocation) that take Debian packages (their
// MimeType lists the package type or an alias of it) and call themselves
// package managers (Categories holds "PackageManager"), the one the user's
// or the system's MIME defaults ("mimeapps.list", [Default Applications])
// name for the type, else the first one found. An archive viewer that also
// opens packages is no installer, and the package never goes to it. The
// installer is started from its entry's Exec line with an argument list,
// never through a shell.
//
// The package's folder stays while the program runs, since the installer
// reads the package when the user confirms. When the program ends the
// folder is removed, unless an installer it started still runs: then the
// folder is marked and removed at a later start, once that installer has
// ended (UsunPozostawionePakiety).

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;

// The beginning of the name of a package's folder in the temporary folder
// (the rest is made unique).
inline const QString PoczatekKataloguPakietu = QStringLiteral("tessora-aktualizacja-");

// The Debian package type.
inline const QString TypPakietuDeb = QStringLiteral("application/vnd.debian.binary-package");

struct TInstalatorPakietow {
    QString Nazwa;   // the entry's name (in Polish when it has one)
    QString Wpis;    // the path of its desktop entry
    QString Exec;    // its Exec line
};

// The installer of packages the desktop offers; none when it has none.
std::optional<TInstalatorPakietow> ZnajdzInstalatorPakietow();

// The program and arguments of an Exec line with `plik` in place of the file
// field codes (%f, %F, %u, %U); quoting as freedesktop.org's desktop entry format
// says, %c the name, %k the entry, %% a per cent sign, the other codes
// dropped. None for a line without a program, with unbalanced quotes or
// without any file field code (an application that takes no file).
std::optional<QStringList> ArgumentyExec(const QString &exec, const QString &plik,
                                         const TInstalatorPakietow &instalator);

// Starts the installer on the package. True with `opis` holding its name;
// false with `opis` telling why (none on this computer, or it did not start).
bool UruchomInstalatorPakietow(const QString &pakiet, QString &opis);

// Keeps the folder of a package handed to the installer until the program ends.
void ZachowajDoKonca(std::unique_ptr<QTemporaryDir> katalog);
// At the program's end: removes the folders kept, or marks them for a later
// start while an installer started by the program still runs.
void ZakonczPrzekazanePakiety();
// At start: removes the marked folders (in `katalogTymczasowy`) whose
// installers have ended.
void UsunPozostawionePakiety(const QString &katalogTymczasowy);
