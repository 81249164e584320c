/*
 * Keeps the program's shared state (data, log and temporary folders, the one-time warning about a
 * failed log write, the flag of the uncaught-error path and the message-box handler) in one
 * function-local object that InicjujHelper fills; DataFolder, LogFilePath and TempFolder return
 * references into it, so they give empty strings until it has run. LogMessage builds a timestamped
 * UTF-8 line, trims it, rotates the log by size and appends it, and falls back to one warning box
 * on failure. ShowMessageBox hands every box to the installed handler, or prints it to stderr and
 * returns the default button's id. Error reporting uses both, the log line first and then the box.
 * The remaining functions are stateless date, text, encoding and folder helpers.
 */
#include "common/helper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <pwd.h>
#include <system_error>
#include <typeinfo>
#include <unistd.h>

namespace
{

// warnOnLogFailure arms the single warning about a failed log write; wObsludzeWyjatku is true only
// while ApplicationEventsException runs.
struct TStanHelpera {
    QString dataFolder;
    QString logFilePath;
    QString tempFolder;
    bool warnOnLogFailure = true;
    bool wObsludzeWyjatku = false;
    ObslugaOkienek obslugaOkienek;
};

// The one instance is built on the first call, so any code that logs or shows a box can reach it
// without depending on the order in which statics are initialised.
TStanHelpera &Stan()
{
    static TStanHelpera stan;
    return stan;
}

const QString NazwaPlikuDziennika = QStringLiteral("Tessora_4-6_N.log");
// A temporary path longer than this many characters, trailing separator included, is refused.
constexpr qsizetype MaksDlugoscTemp = 260;
constexpr qsizetype MaksDlugoscUzytkownika = 256;

// Adds '/' only to a non-empty path, so a failure stays an empty string that callers test with
// isEmpty: "a/b" becomes "a/b/", while "a/b/" is left as it is.
QString ZSeparatorem(QString sciezka)
{
    if (!sciezka.isEmpty() && !sciezka.endsWith(QLatin1Char('/')))
        sciezka += QLatin1Char('/');
    return sciezka;
}

// "Vardel Tessora" under the user's data folder (or the documents folder when
// there is none), created with its parents.
QString UstalDataFolder()
{
    QString baza;
    // A variable set to an empty value counts as unset.
    if (!qEnvironmentVariableIsEmpty("TESSORA_DATA_FOLDER")) {
        baza = qEnvironmentVariable("TESSORA_DATA_FOLDER");
    } else {
        QString rodzic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (rodzic.isEmpty())
            rodzic = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!rodzic.isEmpty())
            baza = QDir(rodzic).filePath(QStringLiteral("Vardel Tessora"));
    }
    // mkpath creates all missing parents; on failure the empty result makes LogFilePath the bare
    // file name.
    if (baza.isEmpty() || !QDir().mkpath(baza))
        return {};
    // cleanPath drops a trailing slash and resolves "." and "..", then exactly one '/' is added
    // back.
    return ZSeparatorem(QDir::cleanPath(baza));
}

QString UstalTempFolder()
{
    const QString sciezka = ZSeparatorem(QDir::tempPath());
    int blad = 0;
    // The length is measured with the trailing separator; a path that is not an existing folder
    // gives ENOENT.
    if (sciezka.size() > MaksDlugoscTemp)
        blad = ENAMETOOLONG;
    else if (!QFileInfo(sciezka).isDir())
        blad = ENOENT;
    if (blad == 0)
        return sciezka;
    // The warning goes to the log path, which InicjujHelper sets before calling this.
    LogMessage(LogOstrzezenie,
               QStringLiteral("Nie można ustalić ścieżki katalogu dla plików tymczasowych: ") +
                   SystemErrorText(blad));
    return {};
}

// A log that would grow beyond the limit with `dopisywane` bytes more moves
// to the ".old.log" name, replacing an older one; the next line starts a new
// log. At start-up (nothing added) that is a log already above the limit.
void ObrocDziennik(const QString &sciezka, qint64 dopisywane = 0)
{
    const QFileInfo info(sciezka);
    // With the limit 262144, a 262000-byte log followed by a 200-byte line gives 262200, so the
    // log moves first; a missing or empty log never moves.
    if (!info.isFile() || info.size() == 0 || info.size() + dopisywane <= MaksRozmiarDziennika)
        return;
    QString stary = sciezka;
    // "Tessora_4-6_N.log" becomes "Tessora_4-6_N.old.log"; a name without ".log" just gets the
    // suffix.
    if (stary.endsWith(QLatin1String(".log")))
        stary.chop(4);
    stary += QStringLiteral(".old.log");
    // QFile::rename fails when the target exists, so the older copy is removed first.
    QFile::remove(stary);
    QFile::rename(sciezka, stary);
}

// The file is opened and closed for every line, so nothing holds it open between lines and
// rotation can rename it at any time.
bool DopiszDoPliku(const QString &sciezka, const QByteArray &bajty)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A short write counts as a failure, as does an error reported by close.
    const bool zapisane = plik.write(bajty) == bajty.size();
    plik.close();
    return zapisane && plik.error() == QFileDevice::NoError;
}

QString Odmangluj(const char *nazwa)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free releases it; when demangling fails
    // (status not 0), the raw name is returned, e.g. "St13runtime_error" stays as it is.
    std::unique_ptr<char, void (*)(void *)> czytelna(abi::__cxa_demangle(nazwa, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromUtf8(status == 0 && czytelna ? czytelna.get() : nazwa);
}

} // namespace

QByteArray KodujWindows1250(QStringView tekst)
{
    // When the platform has no such codec, the text is taken as Latin-1.
    QStringEncoder koder("windows-1250");
    if (!koder.isValid())
        return tekst.toLatin1();
    QByteArray wynik = koder.encode(tekst);
    // The whole text is encoded in one pass; only when some character does not fit is it encoded
    // again, one character at a time.
    if (!koder.hasError())
        return wynik;
    wynik.clear();
    for (qsizetype i = 0; i < tekst.size();) {
        // A surrogate pair is one character (an emoji, for instance), so it becomes a single '?'
        // and not two.
        const qsizetype n =
            (tekst[i].isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) ? 2 : 1;
        // A new encoder for each character makes hasError speak of that character alone.
        QStringEncoder znak("windows-1250");
        const QByteArray bajty = znak.encode(tekst.mid(i, n));
        wynik += znak.hasError() ? QByteArray("?") : bajty;
        i += n;
    }
    return wynik;
}

bool MiesciSieWWindows1250(QStringView tekst)
{
    QStringEncoder koder("windows-1250");
    // Without the codec, only ASCII text counts as fitting.
    if (!koder.isValid())
        return std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c.unicode() < 0x80; });
    // The encoder works only when its result is taken.
    [[maybe_unused]] const QByteArray bajty = koder.encode(tekst);
    return !koder.hasError();
}

// --- Initialisation ----------------------------------------------------------

void InicjujHelper()
{
    TStanHelpera &stan = Stan();
    // Resetting both flags lets tests call this again and get a fresh state.
    stan.warnOnLogFailure = true;
    stan.wObsludzeWyjatku = false;
    stan.dataFolder = UstalDataFolder();
    // The log path needs the data folder, and it must be set before UstalTempFolder, which may log
    // a warning.
    stan.logFilePath = stan.dataFolder + NazwaPlikuDziennika;
    stan.tempFolder = UstalTempFolder();
    ObrocDziennik(stan.logFilePath);
}

const QString &DataFolder()
{
    return Stan().dataFolder;
}
const QString &LogFilePath()
{
    return Stan().logFilePath;
}
const QString &TempFolder()
{
    return Stan().tempFolder;
}

QString ProgramFolder()
{
    // Read on every call and never cached, so tests can change it while the program runs.
    if (!qEnvironmentVariableIsEmpty("TESSORA_PROGRAM_DIR"))
        return ZSeparatorem(QDir::cleanPath(qEnvironmentVariable("TESSORA_PROGRAM_DIR")));

    // Fixed once the application object exists (its folder is known only then).
    static QString ustalony;
    // Cached only after the application object exists; before that the result is worked out again
    // on each call.
    if (!ustalony.isEmpty())
        return ustalony;
    QString wynik;
    if (QCoreApplication::instance()) {
        const QString obok =
            QCoreApplication::applicationDirPath() + QStringLiteral("/" TESSORA_DATA_RELATIVE_DIR);
        if (QFileInfo(obok).isDir())
            wynik = QDir::cleanPath(obok);
    }
    const QString zainstalowany = QStringLiteral(TESSORA_DATA_INSTALL_DIR);
    const QString zbudowany = QStringLiteral(TESSORA_DATA_BUILD_DIR);
    if (wynik.isEmpty())
        wynik = QFileInfo(zainstalowany).isDir() || !QFileInfo(zbudowany).isDir() ? zainstalowany : zbudowany;
    wynik = ZSeparatorem(wynik);
    if (QCoreApplication::instance())
        ustalony = wynik;
    return wynik;
}

// --- Log -----------------------------------------------------------------------

QString NazwaPoziomu(int level)
{
    switch (level) {
    case LogDebug:
        return QStringLiteral("DEBUG");
    case LogInformacja:
        return QStringLiteral("Informacja");
    case LogOstrzezenie:
        return QStringLiteral("Ostrzeżenie");
    case LogBlad:
        return QStringLiteral("Błąd");
    default:
        // Below LogDebug reads as DEBUG; LogBladKrytyczny and every value above LogBlad read as
        // "Błąd krytyczny".
        return level < LogDebug ? QStringLiteral("DEBUG") : QStringLiteral("Błąd krytyczny");
    }
}

void LogMessage(int level, const QString &text)
{
    TStanHelpera &stan = Stan();
    // UTF-8 lines ended by LF, so that the usual tools read the log; a
    // message of several lines keeps its breaks, as LF too.
    QString linia =
        NowText() + QLatin1Char(' ') + NazwaPoziomu(level) + QStringLiteral(": ") + text + QLatin1Char('\n');
    // Only CR LF pairs are turned into LF; a lone CR stays.
    linia.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QByteArray bajty = linia.toUtf8();
    // The limit holds at every line, not only at start-up: one run that
    // logs without end cannot fill the disk.
    if (bajty.size() > MaksDlugoscWpisu) {
        qsizetype koniec = MaksDlugoscWpisu;
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls just before a
        // character's first byte: if byte 8192 is the second byte of "ł", koniec becomes 8191 and
        // the whole "ł" is dropped.
        while (koniec > 0 && (quint8(bajty[koniec]) & 0xC0) == 0x80) // not within a character
            --koniec;
        bajty = bajty.left(koniec) + "... (wpis skrócony)\n";
    }
    // The line's size is passed, so rotation happens before a line that would carry the log over
    // the limit.
    ObrocDziennik(stan.logFilePath, bajty.size());
    if (DopiszDoPliku(stan.logFilePath, bajty))
        return;
    if (!stan.warnOnLogFailure)
        return;
    // Cleared before the box is shown, so a handler whose own logging fails again cannot show a
    // second box; only InicjujHelper re-arms it.
    stan.warnOnLogFailure = false;
    ShowMessageBox(QStringLiteral("Nie można otworzyć pliku z dziennikiem pracy programu.\r\n"
                                  "Sprawdź, czy masz uprawnienia do zapisu plików w\r\n"
                                  "katalogu programu. Oto pełna ścieżka dostępu do pliku:\r\n") +
                       stan.logFilePath,
                   QStringLiteral("Ostrzeżenie"), MB_OK | MB_ICONWARNING);
}

// --- Message boxes -------------------------------------------------------------

QString TytulAplikacji()
{
    return QStringLiteral("Tessora 4-6");
}

QList<int> PrzyciskiOkienka(unsigned flags)
{
    // MB_OK and every type value not listed give the single OK button.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}

int DomyslnyPrzycisk(unsigned flags)
{
    const QList<int> przyciski = PrzyciskiOkienka(flags);
    // MB_YESNO | MB_DEFBUTTON2 is 0x104, so numer is 1 and the buttons {IDYES, IDNO} give IDNO;
    // MB_OK | MB_DEFBUTTON3 gives numer 2, beyond the one button, so IDOK.
    const qsizetype numer = (flags & MB_DEFMASK) >> 8;
    return numer < przyciski.size() ? przyciski[numer] : przyciski.first();
}

void UstawObslugeOkienek(ObslugaOkienek obsluga)
{
    Stan().obslugaOkienek = std::move(obsluga);
}

int ShowMessageBox(const QString &text, const std::optional<QString> &caption, unsigned flags)
{
    const ObslugaOkienek &obsluga = Stan().obslugaOkienek;
    if (obsluga)
        return obsluga(text, caption ? &*caption : nullptr, flags);
    const QString tytul = caption ? *caption : TytulAplikacji();
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(tytul), qUtf8Printable(text));
    return DomyslnyPrzycisk(flags);
}

// --- Reporting errors ----------------------------------------------------------

void ReportError(const QString &errorClass, const QString &errorText, const QString &caption,
                 const QString &fallbackText, bool showDetails)
{
    LogMessage(LogBlad, caption + QStringLiteral(": ") + errorClass + QStringLiteral(": ") + errorText);
    ShowMessageBox(showDetails ? errorText : fallbackText, caption, MB_OK | MB_ICONWARNING);
}

void ReportError(const std::exception &error, const QString &caption, const QString &fallbackText,
                 bool showDetails)
{
    ReportError(ErrorClassName(error), ErrorText(error), caption, fallbackText, showDetails);
}

QString ErrorClassName(const std::exception &error)
{
    return Odmangluj(typeid(error).name());
}

QString ErrorClassName()
{
    // Null outside a catch block, which gives the empty name.
    const std::type_info *typ = abi::__cxa_current_exception_type();
    return typ ? Odmangluj(typ->name()) : QString();
}

QString ErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void ApplicationEventsException(const QString &errorClass, const QString &message)
{
    TStanHelpera &stan = Stan();
    // A second error during handling is neither logged nor guarded; it only shows its own message,
    // so it cannot recurse.
    if (stan.wObsludzeWyjatku) {
        ShowMessageBox(message, std::nullopt, MB_OK | MB_ICONERROR);
        return;
    }
    // The destructor clears the flag on every exit, an exception from LogMessage or the box
    // included.
    struct TStraznik {
        bool &flaga;
        explicit TStraznik(bool &f) : flaga(f) { flaga = true; }
        ~TStraznik() { flaga = false; }
    } straznik(stan.wObsludzeWyjatku);

    // The line goes first, so the log holds the error while the box is up.
    LogMessage(LogBlad, errorClass + QStringLiteral(": ") + message);
    ShowMessageBox(QStringLiteral("W programie wystąpiła sytuacja wyjątkowa.\r\n"
                                  "Aby zobaczyć więcej szczegółów, otwórz dziennik błędów."),
                   std::nullopt, MB_OK | MB_ICONWARNING);
}

// --- Utilities -----------------------------------------------------------------

QString TwoDigits(int n)
{
    if (n < 0)
        return QStringLiteral("-") + TwoDigits(-n);
    // 7 gives "07"; 123 keeps its three digits.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString DateToIsoText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(TwoDigits(date.month()), TwoDigits(date.day()));
}

QString MonthInWords(int month)
{
    static const char *const months[12] = {"stycznia", "lutego",       "marca",     "kwietnia",
                                           "maja",     "czerwca",      "lipca",     "sierpnia",
                                           "września", "października", "listopada", "grudnia"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(months[month - 1]) : QString();
}

QString DateInWords(const QDate &date)
{
    if (!date.isValid())
        return {};
    // The day has no leading zero: "7 czerwca 2026".
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(MonthInWords(date.month())).arg(date.year());
}

std::optional<QDate> IsoTextToDate(const QString &text)
{
    // The characters at indexes 4 and 7 and everything after index 9 are not looked at, so
    // "2009-06-26T10:00" gives 26 June 2009.
    if (text.size() < 10)
        return std::nullopt;
    auto liczba = [&text](qsizetype od, qsizetype ile) -> std::optional<int> {
        int wartosc = 0;
        for (qsizetype i = od; i < od + ile; ++i) {
            const QChar c = text[i];
            // Only ASCII digits count; other Unicode digits give std::nullopt.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            wartosc = wartosc * 10 + (c.unicode() - '0');
        }
        return wartosc;
    };
    const auto rok = liczba(0, 4);
    const auto miesiac = liczba(5, 2);
    const auto dzien = liczba(8, 2);
    if (!rok || !miesiac || !dzien)
        return std::nullopt;
    // QDate rejects days that do not exist, e.g. 2009-02-30.
    const QDate data(*rok, *miesiac, *dzien);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

QString NowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString WindowsUserName()
{
    QString nazwa;
    // The account name from the password database comes first, then USER, then LOGNAME.
    if (const passwd *konto = ::getpwuid(::getuid()); konto && konto->pw_name)
        nazwa = QString::fromLocal8Bit(konto->pw_name);
    if (nazwa.isEmpty())
        nazwa = qEnvironmentVariable("USER");
    if (nazwa.isEmpty())
        nazwa = qEnvironmentVariable("LOGNAME");
    return nazwa.left(MaksDlugoscUzytkownika);
}

QString StripExtension(const QString &name)
{
    const qsizetype kropka = name.lastIndexOf(QLatin1Char('.'));
    // "a.b.txt" gives "a.b", ".bashrc" gives "" and "plik" gives "".
    return kropka < 0 ? QString() : name.left(kropka);
}

QString ReplaceAll(const QString &text, const QString &what, const QString &with)
{
    // An empty pattern matches at every position, so without this check the loop below would never
    // end.
    if (what.isEmpty())
        return text;
    QString wynik = text;
    // A single left-to-right pass by QString::replace; the loop below would replace forever here.
    if (with.contains(what))
        return wynik.replace(what, with);
    // After a replacement at p nothing left of p - |what| + 1 can have changed,
    // so the next search starts there; the result is the same as starting
    // over from the left each time.
    qsizetype od = 0;
    qsizetype p;
    while ((p = wynik.indexOf(what, od)) >= 0) {
        wynik.replace(p, what.size(), with);
        // For "aaab" with "ab" -> "b": p=2 gives "aab" and od=1, p=1 gives "ab" and od=0, p=0
        // gives "b", and no match is left.
        od = std::max<qsizetype>(0, p - what.size() + 1);
    }
    return wynik;
}

QString SpecialFolder(TFolderSpecjalny id)
{
    QString sciezka;
    switch (id) {
    case TFolderSpecjalny::Dokumenty:
        sciezka = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case TFolderSpecjalny::DaneAplikacji:
    // Both ids give the same location.
    case TFolderSpecjalny::LokalneDaneAplikacji:
        sciezka = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    }
    if (sciezka.isEmpty() || !QDir().mkpath(sciezka))
        return {};
    return QDir::cleanPath(sciezka);
}

QString SystemErrorText(int code)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    // From glibc 2.32 an unknown code has no name and so gives an empty text; older libraries
    // treat only 0 that way.
    if (code == 0 || !::strerrorname_np(code))
        return {};
#else
    if (code == 0)
        return {};
#endif
    return QString::fromLocal8Bit(std::error_code(code, std::system_category()).message());
}

QString ProgramVersion()
{
    return QStringLiteral(TESSORA_VERSION);
}

bool ProgramZainstalowany()
{
    // Without the application object the program's folder is unknown: the safe answer.
    if (!QCoreApplication::instance())
        return true;
    // canonicalPath resolves links and is empty for a folder that does not exist, so a build
    // folder that is gone counts as installed.
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString budowa = QDir(QStringLiteral(TESSORA_KATALOG_BUDOWY)).canonicalPath();
    // The '/' after the build path keeps "/x/build2" from counting as inside "/x/build".
    return budowa.isEmpty() || !(program == budowa || program.startsWith(budowa + u'/'));
}

void FillVoivodeships(QStringList &list)
{
    // The sixteen names are in Polish alphabetical order, so "łódzkie" follows "lubuskie".
    list << QString() << QStringLiteral("dolnośląskie") << QStringLiteral("kujawsko-pomorskie")
         << QStringLiteral("lubelskie") << QStringLiteral("lubuskie") << QStringLiteral("łódzkie")
         << QStringLiteral("małopolskie") << QStringLiteral("mazowieckie") << QStringLiteral("opolskie")
         << QStringLiteral("podkarpackie") << QStringLiteral("podlaskie") << QStringLiteral("pomorskie")
         << QStringLiteral("śląskie") << QStringLiteral("świętokrzyskie")
         << QStringLiteral("warmińsko-mazurskie") << QStringLiteral("wielkopolskie")
         << QStringLiteral("zachodniopomorskie");
}
