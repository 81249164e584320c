#include "platform/zapis_pliku.h"

#include "platform/szyfrowanie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zapis
{

namespace
{

// Attempts at a free numbered backup name before giving up.
constexpr int MaksNumerKopii = 1000;

TPunktKontrolny &Punkt()
{
    static TPunktKontrolny punkt;
    return punkt;
}

// The test hook's verdict on a step: 0 to go on, else the errno to fail with.
int PrzedKrokiem(TKrok krok)
{
    const TPunktKontrolny &punkt = Punkt();
    return punkt ? punkt(krok) : 0;
}

QByteArray Lokalnie(const QString &sciezka)
{
    return QFile::encodeName(sciezka);
}

// --- Inputs ------------------------------------------------------------------------

struct TWpisWejscia {
    quint64 id; // 0: recorded by a read, for the rest of the process
    QByteArray sciezka;
};

struct TRejestr {
    QMutex blokada;
    QList<TWpisWejscia> wpisy;
    quint64 ostatniId = 0;
    bool rejestruj = false;
};

TRejestr &Rejestr()
{
    static TRejestr rejestr;
    return rejestr;
}

bool TenSamPlik(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file `cel` is an input other than `zastepowany`.
bool JestWejsciem(const struct stat &cel, const QString &zastepowany)
{
    struct stat st {
    };
    if (!zastepowany.isEmpty() && ::stat(Lokalnie(zastepowany).constData(), &st) == 0 && TenSamPlik(st, cel))
        return false;
    TRejestr &r = Rejestr();
    QMutexLocker blokada(&r.blokada);
    for (const TWpisWejscia &w : std::as_const(r.wpisy))
        if (::stat(w.sciezka.constData(), &st) == 0 && TenSamPlik(st, cel))
            return true;
    return false;
}

// --- The device the writer writes into ----------------------------------------------

// A write-only device over a file descriptor, buffered, that remembers the
// errno of the first failed write, so the reason reaches the user as the
// system gave it.
class TUrzadzenieDeskryptora : public QIODevice
{
public:
    explicit TUrzadzenieDeskryptora(int fd) : m_fd(fd)
    {
        m_bufor.reserve(RozmiarBufora);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int Kod() const { return m_kod; }
    // Writes out what is buffered; false with Kod() set on failure.
    bool Oproznij()
    {
        if (!m_kod && !m_bufor.isEmpty())
            Pisz(m_bufor.constData(), m_bufor.size());
        m_bufor.clear();
        return m_kod == 0;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dane, qint64 ile) override
    {
        if (m_kod)
            return -1;
        if (m_bufor.size() + ile > RozmiarBufora && !Oproznij())
            return -1;
        if (ile >= RozmiarBufora)
            Pisz(dane, ile);
        else
            m_bufor.append(dane, ile);
        return m_kod ? -1 : ile;
    }

private:
    static constexpr qsizetype RozmiarBufora = 1 << 16;

    void Pisz(const char *dane, qint64 ile)
    {
        qint64 zapisane = 0;
        while (zapisane < ile) {
            const ssize_t n = ::write(m_fd, dane + zapisane, size_t(ile - zapisane));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_kod = n < 0 ? errno : ENOSPC;
                setErrorString(TekstBledu(m_kod));
                return;
            }
            zapisane += n;
        }
    }

    int m_fd;
    int m_kod = 0;
    QByteArray m_bufor;
};

// --- Files ---------------------------------------------------------------------------

// A new file beside `sciezka` ("<name>.XXXXXX"), opened for writing and
// readable by its owner only; -1 with errno set when none can be made.
int UtworzTymczasowy(const QString &sciezka, QString &nazwa)
{
    for (int proba = 0; proba < 100; ++proba) {
        nazwa = sciezka + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() % 0x1000000, 6, 36,
                                                    QLatin1Char('0'));
        const int fd = ::open(Lokalnie(nazwa).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool Synchronizuj(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Closes the descriptor; false with errno when the system reports a late
// write error there (network file systems do).
bool Zamknij(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

// The folder's new entries reach the disk (where the file system can sync a
// folder at all).
void SynchronizujFolder(const QString &sciezka)
{
    const int fd =
        ::open(Lokalnie(QFileInfo(sciezka).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Synchronizuj(fd);
    ::close(fd);
}

// Copies the old file under the backup name: the copy is made complete
// beside it first and only then takes the name. 0 or the errno.
int KopiujPodNazwe(const QString &zrodlo, const QString &kopia)
{
    const int we = ::open(Lokalnie(zrodlo).constData(), O_RDONLY | O_CLOEXEC);
    if (we < 0)
        return errno;
    QString tymczasowa;
    const int wy = UtworzTymczasowy(kopia, tymczasowa);
    if (wy < 0) {
        const int kod = errno;
        ::close(we);
        return kod;
    }
    int kod = 0;
    char bufor[1 << 16];
    for (;;) {
        const ssize_t n = ::read(we, bufor, sizeof bufor);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            kod = errno;
            break;
        }
        if (n == 0)
            break;
        for (ssize_t z = 0; z < n && !kod;) {
            const ssize_t m = ::write(wy, bufor + z, size_t(n - z));
            if (m > 0)
                z += m;
            else if (m == 0 || errno != EINTR)
                kod = m == 0 ? ENOSPC : errno;
        }
        if (kod)
            break;
    }
    struct stat st {
    };
    if (!kod && ::fstat(we, &st) == 0)
        ::fchmod(wy, st.st_mode & 07777);
    if (!kod && !Synchronizuj(wy))
        kod = errno;
    ::close(we);
    if (!Zamknij(wy) && !kod)
        kod = errno;
    if (!kod)
        kod = PrzedKrokiem(TKrok::KopiaPrzezKopiowanie);
    // link() never replaces: a backup that appeared meanwhile stays as it is.
    if (!kod && ::link(Lokalnie(tymczasowa).constData(), Lokalnie(kopia).constData()) != 0)
        kod = errno;
    ::unlink(Lokalnie(tymczasowa).constData());
    return kod;
}

// The old file under the backup name: a hard link, or a copy where the file
// system has no links. 0 or the errno (EEXIST: the name is taken).
int UtworzKopie(const QString &sciezka, const QString &kopia)
{
    int kod = PrzedKrokiem(TKrok::KopiaZapasowa);
    if (!kod) {
        if (::link(Lokalnie(sciezka).constData(), Lokalnie(kopia).constData()) == 0)
            return 0;
        kod = errno;
    }
    switch (kod) {
    case EPERM: // file systems without hard links (FAT) say this
    case EXDEV:
    case EMLINK:
    case ENOTSUP:
    case ENOSYS:
        return KopiujPodNazwe(sciezka, kopia);
    default:
        return kod;
    }
}

QString TekstOdmowy(TOdmowa odmowa)
{
    switch (odmowa) {
    case TOdmowa::Brak:
        break;
    case TOdmowa::Folder:
        return QStringLiteral("to jest folder");
    case TOdmowa::Wejscie:
        return QStringLiteral("to plik, z którego polecenie czyta dane; wybierz inną nazwę pliku wynikowego");
    case TOdmowa::TylkoDoOdczytu:
        return QStringLiteral("plik jest tylko do odczytu");
    case TOdmowa::ZerwaneDowiazanie:
        return QStringLiteral("dowiązanie symboliczne wskazuje plik, którego nie ma");
    case TOdmowa::RodzajPliku:
        return QStringLiteral("to nie jest zwykły plik ani urządzenie znakowe, ani potok");
    case TOdmowa::PotokBezOdbiorcy:
        return QStringLiteral("żaden program nie odbiera danych z tego potoku");
    }
    return {};
}

} // namespace

// --- TZapis --------------------------------------------------------------------------

struct TZapis::TStan {
    int fd = -1;
    bool bezposrednio = false; // a device or a pipe, written directly
    bool jestStary = false;    // a regular file is under the name
    QString tymczasowy;
    std::unique_ptr<TUrzadzenieDeskryptora> urzadzenie;
    // Between the writer and `urzadzenie` when the file is encrypted.
    std::unique_ptr<szyfr::TSzyfrowanie> szyfrowanie;

    ~TStan()
    {
        szyfrowanie.reset();
        urzadzenie.reset();
        if (fd >= 0)
            ::close(fd);
        if (!tymczasowy.isEmpty())
            ::unlink(Lokalnie(tymczasowy).constData());
    }
};

TZapis::TZapis(const QString &sciezka, TOpcjeZapisu opcje)
    : m_sciezka(sciezka), m_cel(sciezka), m_opcje(std::move(opcje))
{
}

TZapis::~TZapis() = default;

QIODevice *TZapis::Urzadzenie() const
{
    if (!m_stan)
        return nullptr;
    if (m_stan->szyfrowanie)
        return m_stan->szyfrowanie.get();
    return m_stan->urzadzenie.get();
}

bool TZapis::Szyfruj()
{
    if (!m_opcje.Haslo)
        return true;
    TStan &s = *m_stan;
    s.szyfrowanie = std::make_unique<szyfr::TSzyfrowanie>(*s.urzadzenie, m_opcje.Haslo);
    if (s.szyfrowanie->Rozpocznij())
        return true;
    const int kod = s.urzadzenie->Kod();
    return Porazka(TKrok::Zapis, kod ? kod : ENOMEM,
                   kod ? QString() : QStringLiteral("nie udało się przygotować szyfrowania (brak pamięci)"));
}

bool TZapis::Porazka(TKrok krok, int kod, const QString &tekst)
{
    m_stan.reset();
    m_wynik.Zapisany = false;
    m_wynik.Krok = krok;
    m_wynik.Kod = kod;
    m_wynik.Blad = OpisKroku(krok) + QStringLiteral(": ") + (tekst.isEmpty() ? TekstBledu(kod) : tekst);
    return false;
}

bool TZapis::Odmow(TOdmowa odmowa, int kod, const QString &tekst)
{
    m_stan.reset();
    m_wynik.Zapisany = false;
    m_wynik.Krok = TKrok::Cel;
    m_wynik.Odmowa = odmowa;
    m_wynik.Kod = kod;
    m_wynik.Blad = tekst;
    return false;
}

bool TZapis::Otworz()
{
    m_stan.reset();
    m_wynik = TWynikZapisu();
    if (m_sciezka.isEmpty())
        return Odmow(TOdmowa::RodzajPliku, ENOENT, QStringLiteral("nie podano nazwy pliku"));
    const QByteArray nazwa = Lokalnie(m_sciezka);
    struct stat link {
    }, st{};
    bool istnieje = false;
    if (::lstat(nazwa.constData(), &link) == 0) {
        if (::stat(nazwa.constData(), &st) != 0) {
            if (S_ISLNK(link.st_mode) && errno == ENOENT)
                return Odmow(TOdmowa::ZerwaneDowiazanie, ENOENT, TekstOdmowy(TOdmowa::ZerwaneDowiazanie));
            return Porazka(TKrok::Cel, errno);
        }
        istnieje = true;
    } else if (errno != ENOENT) {
        return Porazka(TKrok::Cel, errno);
    }

    auto stan = std::make_unique<TStan>();
    if (istnieje) {
        if (S_ISDIR(st.st_mode))
            return Odmow(TOdmowa::Folder, EISDIR, TekstOdmowy(TOdmowa::Folder));
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            // Without O_NONBLOCK, opening a pipe nobody reads would wait for ever.
            const int fd = ::open(nazwa.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENXIO && S_ISFIFO(st.st_mode))
                    return Odmow(TOdmowa::PotokBezOdbiorcy, ENXIO, TekstOdmowy(TOdmowa::PotokBezOdbiorcy));
                return Porazka(TKrok::Cel, errno);
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            stan->fd = fd;
            stan->bezposrednio = true;
            stan->urzadzenie = std::make_unique<TUrzadzenieDeskryptora>(fd);
            m_stan = std::move(stan);
            return Szyfruj();
        }
        if (!S_ISREG(st.st_mode))
            return Odmow(TOdmowa::RodzajPliku, EINVAL, TekstOdmowy(TOdmowa::RodzajPliku));
        if (S_ISLNK(link.st_mode))
            m_cel = QFileInfo(m_sciezka).canonicalFilePath();
        if (JestWejsciem(st, m_opcje.Zastepowany))
            return Odmow(TOdmowa::Wejscie, EEXIST, TekstOdmowy(TOdmowa::Wejscie));
        // Renaming over the name would replace a read-only file all the same.
        // Without any write bit the file is read-only also for the
        // administrator, whom access() would let through.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return Odmow(TOdmowa::TylkoDoOdczytu, EACCES, TekstOdmowy(TOdmowa::TylkoDoOdczytu));
        if (::access(Lokalnie(m_cel).constData(), W_OK) != 0)
            return Odmow(TOdmowa::TylkoDoOdczytu, errno,
                         TekstOdmowy(TOdmowa::TylkoDoOdczytu) + QStringLiteral(" (") + TekstBledu(errno) +
                             QLatin1Char(')'));
        stan->jestStary = true;
    }

    if (const int kod = PrzedKrokiem(TKrok::Tymczasowy))
        return Porazka(TKrok::Tymczasowy, kod);
    stan->fd = UtworzTymczasowy(m_cel, stan->tymczasowy);
    if (stan->fd < 0) {
        const int kod = errno;
        stan->tymczasowy.clear();
        return Porazka(TKrok::Tymczasowy, kod);
    }
    // The new file keeps the old one's permissions; a file made afresh stays
    // its owner's only (what the program writes holds children's personal data).
    if (stan->jestStary)
        ::fchmod(stan->fd, st.st_mode & 07777);
    if (const int kod = PrzedKrokiem(TKrok::Zapis))
        return Porazka(TKrok::Zapis, kod);
    stan->urzadzenie = std::make_unique<TUrzadzenieDeskryptora>(stan->fd);
    m_stan = std::move(stan);
    return Szyfruj();
}

void TZapis::Porzuc(const QString &powod)
{
    // A write the system refused is the better reason: the writer failed
    // because of it.
    const int kod = m_stan && m_stan->urzadzenie ? m_stan->urzadzenie->Kod() : 0;
    Porazka(TKrok::Zapis, kod, kod ? QString() : powod.isEmpty() ? QStringLiteral("nieznany błąd") : powod);
}

bool TZapis::Zatwierdz()
{
    if (!m_stan)
        return false;
    TStan &s = *m_stan;
    if (s.szyfrowanie && !s.szyfrowanie->Zakoncz())
        return Porazka(TKrok::Zapis, s.urzadzenie->Kod() ? s.urzadzenie->Kod() : EIO);
    s.szyfrowanie.reset();
    if (!s.urzadzenie->Oproznij())
        return Porazka(TKrok::Zapis, s.urzadzenie->Kod());
    s.urzadzenie.reset();

    if (s.bezposrednio) {
        // A pipe or a terminal cannot be synced, and needs not be.
        if (::fsync(s.fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP && errno != EINTR)
            return Porazka(TKrok::Synchronizacja, errno);
        const int fd = s.fd;
        s.fd = -1;
        if (!Zamknij(fd))
            return Porazka(TKrok::Synchronizacja, errno);
        m_stan.reset();
        m_wynik.Zapisany = true;
        return true;
    }

    if (const int kod = PrzedKrokiem(TKrok::Synchronizacja))
        return Porazka(TKrok::Synchronizacja, kod);
    if (!Synchronizuj(s.fd))
        return Porazka(TKrok::Synchronizacja, errno);
    const int fd = s.fd;
    s.fd = -1;
    if (!Zamknij(fd))
        return Porazka(TKrok::Synchronizacja, errno);

    // The command may have read the file under the name since it was opened
    // (a template read while a PDF was being written).
    struct stat st {
    };
    if (::stat(Lokalnie(m_cel).constData(), &st) == 0 && JestWejsciem(st, m_opcje.Zastepowany))
        return Odmow(TOdmowa::Wejscie, EEXIST, TekstOdmowy(TOdmowa::Wejscie));

    if (s.jestStary && m_opcje.KopiaZapasowa) {
        int kod = EEXIST;
        QString kopia;
        for (int numer = 1; kod == EEXIST && numer <= MaksNumerKopii; ++numer) {
            kopia = m_opcje.KopiaZapasowa(numer);
            if (kopia.isEmpty())
                break;
            kod = UtworzKopie(m_cel, kopia);
        }
        if (kod == 0)
            m_wynik.Kopia = kopia;
        else
            m_wynik.BladKopii = TekstBledu(kod);
    }

    if (const int kod = PrzedKrokiem(TKrok::Podmiana))
        return Porazka(TKrok::Podmiana, kod);
    if (::rename(Lokalnie(s.tymczasowy).constData(), Lokalnie(m_cel).constData()) != 0)
        return Porazka(TKrok::Podmiana, errno);
    s.tymczasowy.clear();
    m_stan.reset();
    m_wynik.Zapisany = true;

    // The file is in place; a folder that cannot be flushed only delays
    // when the rename reaches the disk.
    if (PrzedKrokiem(TKrok::SynchronizacjaFolderu) == 0)
        SynchronizujFolder(m_cel);
    return true;
}

// --- The rest ------------------------------------------------------------------------

QString OpisKroku(TKrok krok)
{
    switch (krok) {
    case TKrok::Cel:
        return QStringLiteral("sprawdzenie pliku wynikowego");
    case TKrok::Tymczasowy:
        return QStringLiteral("utworzenie pliku tymczasowego");
    case TKrok::Zapis:
        return QStringLiteral("zapis pliku tymczasowego");
    case TKrok::Synchronizacja:
        return QStringLiteral("zapis na dysk");
    case TKrok::KopiaZapasowa:
    case TKrok::KopiaPrzezKopiowanie:
        return QStringLiteral("kopia zapasowa");
    case TKrok::Podmiana:
        return QStringLiteral("zastąpienie pliku");
    case TKrok::SynchronizacjaFolderu:
        return QStringLiteral("zapis folderu na dysk");
    }
    return {};
}

void UstawPunktKontrolny(TPunktKontrolny punkt)
{
    Punkt() = std::move(punkt);
}

QString TekstBledu(int kod)
{
    return QString::fromLocal8Bit(std::error_code(kod, std::system_category()).message());
}

TWynikZapisu ZapiszPlik(const QString &sciezka, const TPisanie &pisz, const TOpcjeZapisu &opcje)
{
    TZapis zapis(sciezka, opcje);
    if (!zapis.Otworz())
        return zapis.Wynik();
    QString blad;
    if (pisz(*zapis.Urzadzenie(), blad))
        zapis.Zatwierdz();
    else
        zapis.Porzuc(blad);
    return zapis.Wynik();
}

TWynikZapisu ZapiszBajty(const QString &sciezka, const QByteArray &dane, const TOpcjeZapisu &opcje)
{
    return ZapiszPlik(
        sciezka, [&](QIODevice &urzadzenie, QString &) { return urzadzenie.write(dane) == dane.size(); },
        opcje);
}

QString KomunikatBledu(const QString &sciezka, const TWynikZapisu &wynik)
{
    return QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(QDir::toNativeSeparators(sciezka), wynik.Blad);
}

// --- Inputs ------------------------------------------------------------------------

bool TenSamPlik(const QString &a, const QString &b)
{
    struct stat sa {
    }, sb{};
    return !a.isEmpty() && !b.isEmpty() && ::stat(Lokalnie(a).constData(), &sa) == 0 &&
           ::stat(Lokalnie(b).constData(), &sb) == 0 && TenSamPlik(sa, sb);
}

TWejscie::TWejscie(const QString &sciezka)
{
    if (sciezka.isEmpty())
        return;
    TRejestr &r = Rejestr();
    QMutexLocker blokada(&r.blokada);
    m_id = ++r.ostatniId;
    r.wpisy.append({m_id, Lokalnie(QFileInfo(sciezka).absoluteFilePath())});
}

TWejscie::~TWejscie()
{
    if (!m_id)
        return;
    TRejestr &r = Rejestr();
    QMutexLocker blokada(&r.blokada);
    r.wpisy.removeIf([this](const TWpisWejscia &w) { return w.id == m_id; });
}

TWejscie::TWejscie(TWejscie &&inne) noexcept : m_id(std::exchange(inne.m_id, 0)) {}

TWejscie &TWejscie::operator=(TWejscie &&inne) noexcept
{
    if (this != &inne) {
        TWejscie stare(std::move(*this));
        m_id = std::exchange(inne.m_id, 0);
    }
    return *this;
}

void RejestrujWejscia(bool wlaczone)
{
    TRejestr &r = Rejestr();
    QMutexLocker blokada(&r.blokada);
    r.rejestruj = wlaczone;
}

void ZapamietajWejscie(const QString &sciezka)
{
    TRejestr &r = Rejestr();
    QMutexLocker blokada(&r.blokada);
    if (!r.rejestruj)
        return;
    const QByteArray nazwa = Lokalnie(QFileInfo(sciezka).absoluteFilePath());
    for (const TWpisWejscia &w : std::as_const(r.wpisy))
        if (w.id == 0 && w.sciezka == nazwa)
            return;
    r.wpisy.append({0, nazwa});
}

} // namespace zapis
