/*
 * Finds a desktop application that installs Debian packages by reading the desktop entries and
 * mimeapps.list files directly, turns its Exec line into a program and argument list, and starts
 * it detached without a shell. A process-wide record (Przekazane) collects the started installers'
 * pids from UruchomInstalatorPakietow and the package folders from ZachowajDoKonca;
 * ZakonczPrzekazanePakiety empties it at the program's end, writing a marker with the pids still
 * running into each folder it keeps. At a later start UsunPozostawionePakiety reads those markers
 * and deletes each folder whose listed installers have all ended.
 */
#include "update/instalator.h"

#include "common/helper.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>

#include <cerrno>
#include <vector>

namespace
{

// The file that marks a folder left to a running installer: the installers'
// process numbers, one a line.
const QString ZnacznikInstalatora = QStringLiteral(".instalator");

// A value of a desktop entry with its escapes (\s \n \t \r \\) resolved.
QString Wartosc(const QString &zapisana)
{
    QString wartosc;
    for (qsizetype i = 0; i < zapisana.size(); ++i) {
        const QChar z = zapisana.at(i);
        // A backslash at the very end has nothing to escape and is kept as is.
        if (z != u'\\' || i + 1 == zapisana.size()) {
            wartosc += z;
            continue;
        }
        const QChar kod = zapisana.at(++i);
        // Unknown escapes keep the character and drop the backslash: "a\sb" gives "a b", "\\"
        // gives one backslash and "\;" gives ";".
        wartosc += kod == u's' ? QChar(u' ') : kod == u'n' ? QChar(u'\n') : kod == u't' ? QChar(u'\t')
                 : kod == u'r' ? QChar(u'\r') : kod;
    }
    return wartosc;
}

// The keys of the [Desktop Entry] group of a desktop entry file.
QHash<QString, QString> WpisPulpitu(const QString &sciezka)
{
    QHash<QString, QString> wpis;
    QFile plik(sciezka);
    // An unreadable or oversized file gives an empty hash, so its entry fails the Type check and
    // is skipped.
    if (!plik.open(QIODevice::ReadOnly) || plik.size() > 1024 * 1024)
        return wpis;
    bool wGrupie = false;
    for (const QByteArray &bajty : plik.readAll().split('\n')) {
        const QString wiersz = QString::fromUtf8(bajty).trimmed();
        if (wiersz.startsWith(u'[')) {
            // Every group header switches the flag, so only keys between "[Desktop Entry]" and the
            // next header are kept; a repeated key replaces the earlier value.
            wGrupie = wiersz == u"[Desktop Entry]";
            continue;
        }
        const qsizetype rownasie = wiersz.indexOf(u'=');
        // rownasie > 0 drops lines with no key before the equals sign.
        if (wGrupie && rownasie > 0 && !wiersz.startsWith(u'#'))
            wpis.insert(wiersz.left(rownasie).trimmed(), Wartosc(wiersz.mid(rownasie + 1).trimmed()));
    }
    return wpis;
}

QStringList Lista(const QString &wartosc)
{
    // Example: "a;b;" gives ["a", "b"]; an empty value gives an empty list.
    return wartosc.split(u';', Qt::SkipEmptyParts);
}

// The package type and its aliases (those of shared-mime-info when the
// system's MIME database cannot be read).
QStringList TypyPakietu()
{
    // The canonical type comes first and its aliases follow.
    QStringList typy{TypPakietuDeb};
    const QMimeType typ = QMimeDatabase().mimeTypeForName(TypPakietuDeb);
    typy += typ.isValid() ? typ.aliases()
                          : QStringList{QStringLiteral("application/x-deb"), QStringLiteral("application/x-debian-package")};
    return typy;
}

// The desktop entries the MIME defaults name for the package type, in the
// order of the files (the user's first).
QStringList DomyslneWpisy(const QStringList &typy)
{
    // Configuration folders come before application folders, each list in QStandardPaths order,
    // whose first folder is the user's; the order of the result sets which default wins.
    QStringList miejsca = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    miejsca += QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList wpisy;
    for (const QString &miejsce : std::as_const(miejsca)) {
        QFile plik(QDir(miejsce).filePath(QStringLiteral("mimeapps.list")));
        if (!plik.open(QIODevice::ReadOnly) || plik.size() > 1024 * 1024)
            continue;
        bool wGrupie = false;
        for (const QByteArray &bajty : plik.readAll().split('\n')) {
            const QString wiersz = QString::fromUtf8(bajty).trimmed();
            if (wiersz.startsWith(u'[')) {
                wGrupie = wiersz == u"[Default Applications]";
                continue;
            }
            const qsizetype rownasie = wiersz.indexOf(u'=');
            // The key must be the package type or one of its aliases; every entry it names is
            // appended in the order written.
            if (wGrupie && rownasie > 0 && typy.contains(wiersz.left(rownasie).trimmed()))
                wpisy += Lista(wiersz.mid(rownasie + 1));
        }
    }
    return wpisy;
}

bool ProcesDziala(qint64 pid)
{
    // Signal 0 only tests whether the process exists; EPERM means it exists under another user.
    // Pids of 0 or below are refused because kill would address process groups, and an unreadable
    // marker line becomes 0.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The installers started by this run of the program and the folders of the
// packages handed to them.
struct TPrzekazane {
    QList<qint64> Instalatory;
    std::vector<std::unique_ptr<QTemporaryDir>> Katalogi;
};
TPrzekazane &Przekazane()
{
    // A function-local static lives until the program exits, so kept folders outlive every dialog.
    static TPrzekazane przekazane;
    return przekazane;
}

} // namespace

std::optional<TInstalatorPakietow> ZnajdzInstalatorPakietow()
{
    const QStringList typy = TypyPakietu();
    QList<TInstalatorPakietow> znalezione;
    QStringList identyfikatory;
    // The same entry file name in a later folder is skipped, so the first folder in the list
    // decides.
    for (const QString &miejsce : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir katalog(miejsce);
        for (const QString &nazwa : katalog.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            // An entry of the user's folder hides the system's of the same name.
            if (identyfikatory.contains(nazwa))
                continue;
            identyfikatory << nazwa;
            const QHash<QString, QString> wpis = WpisPulpitu(katalog.filePath(nazwa));
            const QStringList typyWpisu = Lista(wpis.value(QStringLiteral("MimeType")));
            const bool pakiety = std::any_of(typy.cbegin(), typy.cend(),
                                             [&](const QString &t) { return typyWpisu.contains(t); });
            // An entry counts only as an application, not hidden, taking the package type or an
            // alias, and listing PackageManager among its categories.
            if (wpis.value(QStringLiteral("Type")) != u"Application" || wpis.value(QStringLiteral("Hidden")) == u"true" ||
                !pakiety || !Lista(wpis.value(QStringLiteral("Categories"))).contains(QStringLiteral("PackageManager")))
                continue;
            const QString polska = wpis.value(QStringLiteral("Name[pl]"));
            // Name[pl] is preferred and Name used when it is empty.
            znalezione.append({polska.isEmpty() ? wpis.value(QStringLiteral("Name")) : polska,
                               katalog.filePath(nazwa), wpis.value(QStringLiteral("Exec"))});
        }
    }
    if (znalezione.isEmpty())
        return std::nullopt;
    // Defaults are tried in their order and the first one matching a found entry's file name wins;
    // with no match, the first entry found (first folder, then file name order) is used.
    for (const QString &domyslny : DomyslneWpisy(typy))
        for (const TInstalatorPakietow &i : std::as_const(znalezione))
            if (QFileInfo(i.Wpis).fileName() == domyslny)
                return i;
    return znalezione.first();
}

std::optional<QStringList> ArgumentyExec(const QString &exec, const QString &plik,
                                         const TInstalatorPakietow &instalator)
{
    // Split into arguments: blanks separate them; inside double quotes a
    // backslash keeps the next character.
    QStringList slowa;
    QList<bool> wCudzyslowie;
    QString slowo;
    // cytat is true inside quotes, bylCytat marks a word that had any quoted part and jest marks
    // that a word has begun, so "" still yields an empty argument.
    bool cytat = false, bylCytat = false, jest = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar z = exec.at(i);
        if (cytat) {
            if (z == u'\\' && i + 1 < exec.size())
                slowo += exec.at(++i);
            else if (z == u'"')
                cytat = false;
            else
                slowo += z;
        } else if (z == u'"') {
            // A quote in the middle of a word continues that word and marks it all as quoted, so
            // its field codes are left unexpanded.
            cytat = bylCytat = jest = true;
        } else if (z == u' ' || z == u'\t') {
            if (jest) {
                slowa << slowo;
                wCudzyslowie << bylCytat;
            }
            slowo.clear();
            bylCytat = jest = false;
        } else {
            slowo += z;
            jest = true;
        }
    }
    // A quote left open makes the line unusable.
    if (cytat)
        return std::nullopt;
    if (jest) {
        slowa << slowo;
        wCudzyslowie << bylCytat;
    }

    // Field codes, outside quoted arguments.
    QStringList argumenty;
    bool zPlikiem = false;
    for (qsizetype a = 0; a < slowa.size(); ++a) {
        // Example: inst "a b" %f with plik /t/p.deb gives inst, a b, /t/p.deb; a quoted "%f" would
        // stay literally "%f".
        if (wCudzyslowie[a]) {
            argumenty << slowa[a];
            continue;
        }
        QString wynik;
        const QString &s = slowa[a];
        bool pominiety = false;
        for (qsizetype i = 0; i < s.size(); ++i) {
            // A lone per cent sign at the end of a word is kept.
            if (s.at(i) != u'%' || i + 1 == s.size()) {
                wynik += s.at(i);
                continue;
            }
            const QChar kod = s.at(++i);
            if (kod == u'f' || kod == u'F' || kod == u'u' || kod == u'U') {
                wynik += plik;
                zPlikiem = true;
            } else if (kod == u'%') {
                wynik += u'%';
            } else if (kod == u'c') {
                wynik += instalator.Nazwa;
            } else if (kod == u'k') {
                wynik += instalator.Wpis;
            } else {
                pominiety = true; // %i, the deprecated codes and unknown ones
            }
        }
        // A word made only of dropped codes, such as "%i", disappears; "x%i" stays as "x".
        if (!(pominiety && wynik.isEmpty()))
            argumenty << wynik;
    }
    // Requiring a file code guarantees the package path is among the arguments.
    if (argumenty.isEmpty() || argumenty.first().isEmpty() || !zPlikiem)
        return std::nullopt;
    return argumenty;
}

bool UruchomInstalatorPakietow(const QString &pakiet, QString &opis)
{
    const std::optional<TInstalatorPakietow> instalator = ZnajdzInstalatorPakietow();
    if (!instalator) {
        opis = QStringLiteral("Na tym komputerze nie ma programu do instalowania pakietów.");
        return false;
    }
    const std::optional<QStringList> argumenty = ArgumentyExec(instalator->Exec, pakiet, *instalator);
    // findExecutable looks a bare name up in PATH and returns an absolute path only when it is
    // executable; the call is skipped when the line gave no arguments.
    const QString program = argumenty ? QStandardPaths::findExecutable(argumenty->first()) : QString();
    qint64 pid = 0;
    // argumenty is dereferenced only when program is not empty, which implies arguments were
    // found; the empty working directory keeps the current one.
    if (program.isEmpty() || !QProcess::startDetached(program, argumenty->mid(1), QString(), &pid)) {
        opis = QStringLiteral("Nie można uruchomić programu %1 (%2).").arg(instalator->Nazwa, instalator->Exec);
        return false;
    }
    // The pid lets ZakonczPrzekazanePakiety tell whether this installer still runs.
    Przekazane().Instalatory << pid;
    opis = instalator->Nazwa;
    return true;
}

void ZachowajDoKonca(std::unique_ptr<QTemporaryDir> katalog)
{
    // A null folder is ignored.
    if (katalog)
        Przekazane().Katalogi.push_back(std::move(katalog));
}

void ZakonczPrzekazanePakiety()
{
    TPrzekazane &p = Przekazane();
    QStringList dzialajace;
    for (qint64 pid : std::as_const(p.Instalatory))
        if (ProcesDziala(pid))
            dzialajace << QString::number(pid);
    for (const std::unique_ptr<QTemporaryDir> &katalog : p.Katalogi) {
        if (dzialajace.isEmpty())
            continue; // removed with the object below
        QFile znacznik(katalog->filePath(ZnacznikInstalatora));
        // Each folder gets every running pid, since which installer took which package is not
        // recorded; only a written marker turns auto-removal off, so a failed write still deletes
        // the folder.
        if (znacznik.open(QIODevice::WriteOnly) && znacznik.write(dzialajace.join(u'\n').toLatin1()) > 0) {
            znacznik.close();
            katalog->setAutoRemove(false);
        }
    }
    // Destroying the QTemporaryDir objects removes the folders that still auto-remove.
    p.Katalogi.clear();
    p.Instalatory.clear();
}

void UsunPozostawionePakiety(const QString &katalogTymczasowy)
{
    const QDir tymczasowy(katalogTymczasowy);
    for (const QString &nazwa :
         tymczasowy.entryList({PoczatekKataloguPakietu + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        QDir katalog(tymczasowy.filePath(nazwa));
        QFile znacznik(katalog.filePath(ZnacznikInstalatora));
        // Only the folders this program left to an installer; others may be
        // downloads of a program running now.
        if (!QFileInfo(katalog.path()).isWritable() || !znacznik.open(QIODevice::ReadOnly))
            continue;
        // At most 4096 bytes are read; empty or malformed lines become 0, which counts as not
        // running.
        const QList<QByteArray> pidy = znacznik.read(4096).split('\n');
        znacznik.close();
        const bool dziala = std::any_of(pidy.cbegin(), pidy.cend(),
                                        [](const QByteArray &pid) { return ProcesDziala(pid.toLongLong()); });
        // The folder stays while any pid listed in it still runs; a failed removal is only logged,
        // so the next start tries again.
        if (!dziala && !katalog.removeRecursively())
            LogMessage(LogOstrzezenie, QStringLiteral("Nie można usunąć folderu aktualizacji ") + katalog.path());
    }
}
