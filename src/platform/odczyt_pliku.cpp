/*
 * Reads a whole regular file into memory under a size bound and words that bound for messages. The
 * size is checked once from fstat and again by counting the bytes read, and only a successful read
 * is recorded as an input.
 */
#include "platform/odczyt_pliku.h"

#include "platform/zapis_pliku.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace odczyt
{

QString OpisRozmiaru(qint64 bajty)
{
    // Rounds to the nearest unit: 1.5 MiB gives (1572864 + 524288) / 1048576 = 2, so "2 MB"; 1536
    // bytes give (1536 + 512) / 1024 = 2, so "2 kB".
    if (bajty >= MiB)
        return QStringLiteral("%1 MB").arg((bajty + MiB / 2) / MiB);
    return QStringLiteral("%1 kB").arg((bajty + 512) / 1024);
}

bool CzytajPlik(const QString &sciezka, qint64 granica, QByteArray &dane, QString &blad)
{
    dane.clear();
    const auto zaDuzy = [&] {
        blad = QStringLiteral("plik jest za duży (plik tego rodzaju ma najwyżej %1)").arg(OpisRozmiaru(granica));
        return false;
    };
    // O_NONBLOCK: opening a pipe must not wait for a program to write into it.
    const int fd = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        blad = zapis::TekstBledu(errno);
        return false;
    }
    struct stat st {
    };
    // If fstat fails, st stays zeroed, so the message is the one for a file that is not regular.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        blad = S_ISDIR(st.st_mode) ? QStringLiteral("to jest folder, nie plik")
                                   : QStringLiteral("to nie jest zwykły plik (urządzenie, potok lub gniazdo)");
        ::close(fd);
        return false;
    }
    if (st.st_size > granica) {
        ::close(fd);
        return zaDuzy();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // One byte more than the bound tells a file that grew past it.
    dane.resize(qsizetype(std::min<qint64>(granica + 1, std::max<qint64>(st.st_size + 1, 4096))));
    // Blocking mode is restored before reading. The buffer starts at the stated size plus one, at
    // least 4096 bytes, and doubles up to granica + 1 whenever it is full; reading stops once more
    // than granica bytes are in.
    qsizetype przeczytane = 0;
    for (;;) {
        if (przeczytane == dane.size()) {
            if (przeczytane > granica)
                break;
            dane.resize(qsizetype(std::min<qint64>(granica + 1, qint64(dane.size()) * 2)));
        }
        const ssize_t n = ::read(fd, dane.data() + przeczytane, size_t(dane.size() - przeczytane));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            blad = zapis::TekstBledu(errno);
            ::close(fd);
            dane.clear();
            return false;
        }
        if (n == 0)
            break;
        przeczytane += n;
    }
    ::close(fd);
    if (przeczytane > granica) {
        dane.clear();
        return zaDuzy();
    }
    dane.truncate(przeczytane);
    zapis::ZapamietajWejscie(sciezka);
    return true;
}

} // namespace odczyt
