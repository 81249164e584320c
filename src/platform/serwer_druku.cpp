#include "platform/serwer_druku.h"

#include <algorithm>
#include <cups/cups.h>

namespace serwer_druku
{

namespace
{

// A queue's name without its instance ("name/instance"): jobs go to the queue.
QByteArray Kolejka(const QString &nazwa)
{
    return nazwa.section(QLatin1Char('/'), 0, 0).toUtf8();
}

QString OstatniBlad()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool SerwerOdpowiada()
{
    // A refused connection on the loopback is told at once; a server that
    // does not answer at all is given a few seconds.
    http_t *polaczenie =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!polaczenie)
        return false;
    httpClose(polaczenie);
    return true;
}

// The jobs of this user on the queue, every state.
template <typename F> void DlaZadan(const QByteArray &kolejka, F &&f)
{
    cups_job_t *zadania = nullptr;
    const int liczba = cupsGetJobs2(CUPS_HTTP_DEFAULT, &zadania, kolejka.constData(), 1, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < liczba; ++i)
        f(zadania[i]);
    cupsFreeJobs(liczba, zadania);
}

} // namespace

TStanKolejki StanKolejki(const QString &nazwa)
{
    TStanKolejki s;
    const QByteArray kolejka = Kolejka(nazwa);
    cups_dest_t *cel = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kolejka.constData(), nullptr);
    if (!cel) {
        s.Opis = OstatniBlad();
        s.Stan = SerwerOdpowiada() ? TStanKolejki::BrakDrukarki : TStanKolejki::BrakSerwera;
        return s;
    }
    const auto opcja = [cel](const char *nazwaOpcji) {
        return QString::fromUtf8(cupsGetOption(nazwaOpcji, cel->num_options, cel->options));
    };
    s.Opis = opcja("printer-state-message");
    if (opcja("printer-state") == QLatin1String("5"))
        s.Stan = TStanKolejki::Zatrzymana;
    else if (opcja("printer-is-accepting-jobs") == QLatin1String("false"))
        s.Stan = TStanKolejki::NiePrzyjmuje;
    cupsFreeDests(1, cel);
    return s;
}

QString AdresSerwera()
{
    const QString serwer = QString::fromUtf8(cupsServer());
    if (serwer.startsWith(QLatin1Char('/')))
        return serwer;
    return serwer + QLatin1Char(':') + QString::number(ippPort());
}

int OstatnieZadanie(const QString &drukarka)
{
    int numer = 0;
    DlaZadan(Kolejka(drukarka), [&](const cups_job_t &z) { numer = std::max(numer, z.id); });
    return numer;
}

TPotwierdzenie PotwierdzenieZadania(const QString &drukarka, const QString &nazwa, int poprzednie)
{
    TPotwierdzenie p;
    // First, before any other call of libcups replaces it.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        p.Blad = OstatniBlad();
        return p;
    }
    const QByteArray tytul = nazwa.toUtf8();
    DlaZadan(Kolejka(drukarka), [&](const cups_job_t &z) {
        if (z.id > poprzednie && z.id > p.Numer && tytul == z.title)
            p.Numer = z.id;
    });
    p.Przyjete = p.Numer > 0;
    return p;
}

} // namespace serwer_druku
