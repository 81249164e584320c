#pragma once

// Rules of the main window's file handling that need no window: the dialog
// filters of class files, the window title, the time-stamped backup copy made
// before a class file is overwritten, what kind of medium a path lives on, the
// folder the diskette commands use, the list of recently opened files and the
// stored placement of the main window.

#include "group/grupa.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// --- Class files -------------------------------------------------------------

// Extension of class files, without the dot.
inline const QString RozszerzenieGrupy = QStringLiteral("gpa");

// Filters of the open dialog: class files, class files with their backup
// copies, every file.
QString FiltrOtwieraniaGrupy();
// Filters of the save dialog: class files, every file.
QString FiltrZapisuGrupy();

// "Tessora 4-6" with no group, "Tessora 4-6 - (bez nazwy)" for a group not
// yet saved, "Tessora 4-6 - " + the file name without its folder otherwise;
// an asterisk after the name while the group has unsaved changes.
QString TytulOkna(bool grupaOtwarta, const QString &sciezkaPliku, bool zmieniona = false);

// Whether "Zapisz" has anything to write: the group has unsaved changes, has
// no file yet, or its file is gone from the disk. Saving an unchanged group
// would only leave one more backup copy behind.
bool ZapisPotrzebny(bool zmieniona, const QString &sciezkaPliku);

// The warnings of a load as the teacher reads them: a heading and one line
// each; empty when there are none.
QString OpisUwagGrupy(const QStringList &uwagi);

// --- Backup copies -------------------------------------------------------------

// The backup name of `sciezka` for a file last written at `czas`: the path up
// to its last dot, a blank, the time as yyyy_MM_dd_hh_mm_ss, the part from the
// last dot on and "~" ("/x/4a.gpa" -> "/x/4a 2009_03_05_08_04_09.gpa~"). A
// last component without a dot gets the time and "~" at its end. When that
// name is taken (several saves in one second), `numer` 2, 3, ... adds " (2)",
// " (3)" after the time.
QString NazwaKopiiZapasowej(const QString &sciezka, const QDateTime &czas, int numer = 1);

// The backup names for the file now at `sciezka`, after its own modification
// time (NazwaKopiiZapasowej by number); empty when no backup is made: no
// file there, or it lives on a removable or network medium.
std::function<QString(int)> KopiaZapasowaDla(const QString &sciezka);

// What a save of the class file may replace.
enum class TZapisGrupy {
    // The group's own file (NazwaPliku): the window's save, a command that
    // updates the class file it was given.
    PlikGrupy,
    // A new file: never one of the inputs, the class file read included
    // (tessora --konwertuj).
    NowyPlik,
};

// Writes the class file to `sciezka` without losing what was there: a
// complete file stays under the name at every instant, and the old file is
// kept under its backup name (KopiaZapasowaDla) (platform/zapis_pliku.h).
// A read-only file is not replaced (class KlasaTylkoDoOdczytu). False with
// `blad` set when the file was not written, its text giving the system's
// reason; a full medium fails with the class KlasaBrakuMiejsca.
// The file is encrypted with the group's password (TGrupa::Haslo) unless
// `haslo` says otherwise: another password, or null for a plain file.
bool ZapiszZKopiaZapasowa(const TGrupa &grupa, const QString &sciezka, TBladPliku &blad, TZapisGrupy rodzaj,
                          const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo = std::nullopt);

// Copies the class file `zrodlo` (read as a class file is, at most
// MaksRozmiarPlikuGrupy bytes) to `cel`, the file there kept under its
// backup name. False with `blad` set.
bool KopiujPlikGrupy(const QString &zrodlo, const QString &cel, TBladPliku &blad);

// --- Media -------------------------------------------------------------------

enum class TRodzajNosnika { Staly, Wymienny, Sieciowy };

// A mounted file system by its mount point and type: network file systems
// (NFS, SMB/CIFS, SSHFS, WebDAV, ...) are network media; anything mounted under
// /media or /run/media is a removable medium; the rest is fixed.
TRodzajNosnika KlasyfikujNosnik(const QString &punktMontowania, const QByteArray &typSystemuPlikow);
// The medium holding `sciezka` (the nearest existing folder counts for a path
// that does not exist yet).
TRodzajNosnika RodzajNosnika(const QString &sciezka);

// The folder the diskette commands start in: the first mounted removable
// medium that is ready, else the user's home folder.
QString FolderDyskietki();

// --- Recently opened files ---------------------------------------------------

inline constexpr int LiczbaOstatnichPlikow = 4;
inline constexpr int DlugoscPodpisuOstatniego = 80;

// The path shortened for a menu caption: while it is longer than `maks`
// characters the component before the last unshortened separator is replaced
// by "..." (each step moving one component to the left); stops when no
// separator is left to the left.
QString SkrocSciezke(const QString &sciezka, int maks = DlugoscPodpisuOstatniego);

// The caption of recent-file slot `numer` (1..4): "&<n> " + the shortened path
// (an "&" of the path doubled, so it shows as itself).
QString PodpisOstatniegoPliku(int numer, const QString &sciezka);

// The four recent files, most recent first.
class TOstatniePliki
{
public:
    const QStringList &Sciezki() const { return m_sciezki; }
    int Liczba() const { return int(m_sciezki.size()); }

    // Puts the path first: a slot already holding it (exact comparison) moves
    // up, otherwise every entry moves down and the fifth falls out. Paths on a
    // removable or network medium are not taken; returns whether it was.
    bool Dodaj(const QString &sciezka);
    // The same without the medium check.
    void DodajBezSprawdzania(const QString &sciezka);
    void Wyczysc() { m_sciezki.clear(); }

    // Section "Ostatnio otwierane" of the user branch: "MRUList" holds the
    // letters of the values in order, the values "a".."d" the paths. Reading
    // skips empty paths and files that no longer exist; a missing section
    // leaves the list empty. Writing stores the entries as "a", "b", ... and
    // "MRUList" with their letters; values of unused letters stay.
    void Wczytaj();
    void Zapisz() const;

private:
    QStringList m_sciezki;
};

// --- Placement of the main window ---------------------------------------------

struct TPolozenieOkna {
    int X = 0;
    int Y = 0;
    int Szerokosc = 736;
    int Wysokosc = 534;
    bool Maksymalizacja = true;
    int Podzial = 238; // width of the student-list pane
};

enum class TStanOkna { Normalne, Maksymalne, Minimalne };

// Section "Okno główne" of the user branch; each value missing reads as the
// one in `domyslne`.
TPolozenieOkna WczytajPolozenieOkna(const TPolozenieOkna &domyslne);
// Maximised: only "Maksymalizacja" = 1; normal: "Maksymalizacja" = 0 and the
// four numbers; minimised: neither. "Podział" in every state.
void ZapiszPolozenieOkna(TStanOkna stan, const TPolozenieOkna &polozenie);
