#pragma once

// Error log, message boxes and small shared utilities of the program.
// This half needs no widgets: models and file code call it freely. The
// widget half (the real message box, edit helpers, the application class
// that catches errors reaching the event loop) lives in helper_ui.h.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

// --- Initialisation ----------------------------------------------------------

// Fixes DataFolder, LogFilePath and TempFolder, rotates an oversized log and
// re-arms the one-time warning about a failed log write. Called first in main
// and by tests (after pointing TESSORA_DATA_FOLDER at a temporary folder).
void InicjujHelper();

// The per-user data folder ("Vardel Tessora" in the user's data folder, or
// TESSORA_DATA_FOLDER when set), with a trailing separator; empty when it
// cannot be created.
const QString &DataFolder();
// DataFolder() + "Tessora_4-6_N.log" (the bare name when DataFolder is empty).
const QString &LogFilePath();
// The folder for temporary files with a trailing separator; empty when the
// system gives none usable.
const QString &TempFolder();

// The folder of the installed program data (template sets, templates, word
// list), with a trailing separator: TESSORA_PROGRAM_DIR when set (read on every
// call), else the data folder beside the executable as installed
// (<prefix>/bin/tessora -> <prefix>/share/tessora; the build tree has the same
// shape) when it exists, else the install or build location compiled in.
QString ProgramFolder();

// The log file never grows beyond this: at start-up and before every line, a
// log that would is moved to the ".old.log" name (replacing an older one)
// and a new log begins. A single line is cut to MaksDlugoscWpisu bytes.
inline constexpr qint64 MaksRozmiarDziennika = 262144;
inline constexpr qsizetype MaksDlugoscWpisu = 8192;

// --- Log -----------------------------------------------------------------------

enum TPoziomDziennika : int {
    LogDebug = 0,
    LogInformacja = 1,
    LogOstrzezenie = 2,
    LogBlad = 3,
    LogBladKrytyczny = 4,
};

// "DEBUG", "Informacja", "Ostrzeżenie", "Błąd", "Błąd krytyczny".
QString NazwaPoziomu(int level);

// Appends one line "yyyy-MM-dd HH:mm:ss <level name>: <text>" LF in UTF-8 to
// LogFilePath (CR LF inside the text becomes LF). Never throws; a failed write is dropped, and the
// first failure of a run tells the user once (with the full path).
void LogMessage(int level, const QString &text);

// --- Message boxes -------------------------------------------------------------

// Buttons, icon and default button of a message box, combined with |.
enum TFlagiOkienka : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_TYPEMASK = 0xF,

    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,

    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// The button that closed a message box.
enum TPrzyciskOkienka : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// The caption of a box shown without a caption of its own.
QString TytulAplikacji();

// The buttons a box with these flags shows, in order, and the one that is the
// default (a default beyond the last button falls back to the first).
QList<int> PrzyciskiOkienka(unsigned flags);
int DomyslnyPrzycisk(unsigned flags);

// Shows a box and returns the button pressed. caption == nullptr means "no
// caption given": the box shows TytulAplikacji(). The handler decides how the
// box is shown; the widget half installs one built on QMessageBox.
using ObslugaOkienek = std::function<int(const QString &text, const QString *caption, unsigned flags)>;
void UstawObslugeOkienek(ObslugaOkienek obsluga);

// With no handler installed the text goes to stderr and the default button's
// id comes back. Pass std::nullopt for "no caption".
int ShowMessageBox(const QString &text, const std::optional<QString> &caption, unsigned flags = MB_OK);

// --- Reporting errors ----------------------------------------------------------

// Writes "<caption>: <errorClass>: <errorText>" at level Błąd, then shows a
// warning box (OK) with the caption and either errorText (showDetails) or
// fallbackText.
void ReportError(const QString &errorClass, const QString &errorText, const QString &caption,
                 const QString &fallbackText, bool showDetails);
// The same for a caught exception: its class name and its message.
void ReportError(const std::exception &error, const QString &caption, const QString &fallbackText,
                 bool showDetails);

// The readable class name of a caught exception ("std::runtime_error").
QString ErrorClassName(const std::exception &error);
// Inside a catch block: the readable class name of the exception being
// handled, whatever its type; empty outside a catch block.
QString ErrorClassName();
// The message of a caught exception (UTF-8).
QString ErrorText(const std::exception &error);

// What happens to an error no command caught: one log line at level Błąd
// "<errorClass>: <message>" and the box "W programie wystąpiła sytuacja
// wyjątkowa...". An error raised while this runs (for instance inside the box)
// only shows its own message in a plain error box, so nothing loops.
void ApplicationEventsException(const QString &errorClass, const QString &message);

// --- Utilities -----------------------------------------------------------------

// n with a leading zero below 10 ("07"); numbers outside 0..99 keep their digits.
QString TwoDigits(int n);
// "2009-06-26"; empty for an invalid date.
QString DateToIsoText(const QDate &date);
// The month in words as a date writes it, in the genitive ("stycznia" ..
// "grudnia"); empty outside 1..12.
QString MonthInWords(int month);
// The date with its month in words, "7 czerwca 2026"; empty for an invalid date.
QString DateInWords(const QDate &date);
// The date from characters 1-4, 6-7 and 9-10 of text; std::nullopt when those
// are not digits or do not make a valid date.
std::optional<QDate> IsoTextToDate(const QString &text);
// The current moment as "yyyy-MM-dd HH:mm:ss" (24-hour clock), whatever the
// locale. Log lines start with it.
QString NowText();
// The login name of the user running the program (at most 256 characters).
QString WindowsUserName();
// Windows-1250 bytes of the text (the code page of the files the program
// writes); a character the code page cannot hold becomes '?'.
QByteArray KodujWindows1250(QStringView tekst);
// Whether every character of the text has a place in Windows-1250.
bool MiesciSieWWindows1250(QStringView tekst);
// The text before the last "."; empty when there is none.
QString StripExtension(const QString &name);
// Replaces every occurrence of what, searching again from the left after each
// replacement until none is left. When with contains what (which could never
// end) every occurrence of the original text is replaced once, left to right.
// An empty what changes nothing.
QString ReplaceAll(const QString &text, const QString &what, const QString &with);

enum class TFolderSpecjalny {
    Dokumenty,
    DaneAplikacji,
    LokalneDaneAplikacji,
};
// The folder (without a trailing separator), created when missing; empty on
// failure.
QString SpecialFolder(TFolderSpecjalny id);

// The system's text for an errno value; empty for an unknown code.
QString SystemErrorText(int code);

// The program's version ("0.1.0").
QString ProgramVersion();
// Whether the program runs as installed: from anywhere but the tree it was built in
// (where the program and the tests run while it is developed).
bool ProgramZainstalowany();

// Appends the 17 voivodeships: an empty item first, then the sixteen names.
void FillVoivodeships(QStringList &list);
