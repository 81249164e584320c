// A save that dies on the way, for test_zapis_grupy: loads a class file and
// saves it over another with its backup, killing itself (SIGKILL) just before
// the step numbered KROK, as a power cut or a signal would.
//
//   zapis_przerwany ZRODLO CEL KROK link|kopia|limit
//
// link: the file system makes hard links; kopia: it refuses them (the backup
// is copied); limit: no step is killed, the file-size limit signal ends the
// process while it writes.

#include "common/helper.h"
#include "group/grupa.h"
#include "group/pliki_grupy.h"
#include "platform/zapis_pliku.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    InicjujHelper();
    TGrupa grupa;
    if (!grupa.WczytajGrupe(QString::fromLocal8Bit(argv[1])))
        return 2;
    const int zabijPrzed = std::atoi(argv[3]);
    const bool bezLinkow = std::strcmp(argv[4], "kopia") == 0;
    zapis::UstawPunktKontrolny([&](zapis::TKrok krok) {
        if (int(krok) == zabijPrzed)
            std::raise(SIGKILL);
        return bezLinkow && krok == zapis::TKrok::KopiaZapasowa ? EXDEV : 0;
    });
    if (std::strcmp(argv[4], "limit") == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    TBladPliku blad;
    return ZapiszZKopiaZapasowa(grupa, QString::fromLocal8Bit(argv[2]), blad, TZapisGrupy::NowyPlik) ? 0 : 1;
}
