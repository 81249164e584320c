#pragma once

// The system's print server (CUPS) through libcups: whether a queue can take
// a job now, and whether the server accepted the job it was sent.
//
// libcups finds the server as every CUPS program does: the CUPS_SERVER and
// IPP_PORT variables, else the user's and the system's client.conf, else the
// local scheduler. Qt's print support sends a printer's job through the same
// libcups when the painter ends (cupsPrintFile), on the thread that painted,
// but does not tell what the server answered; libcups keeps the answer for
// that thread, and PotwierdzenieZadania reads it.

#include <QString>

namespace serwer_druku
{

struct TStanKolejki {
    enum TStan {
        Gotowa,       // idle or printing, accepting jobs
        BrakSerwera,  // the print server cannot be reached
        BrakDrukarki, // the server has no queue of that name
        Zatrzymana,   // the queue is stopped (jobs would wait in it)
        NiePrzyjmuje, // the queue rejects jobs
    };
    TStan Stan = Gotowa;
    QString Opis; // the server's own words (the queue's state message, the error); may be empty
};

// The queue `nazwa` ("name" or "name/instance") as the server reports it now.
TStanKolejki StanKolejki(const QString &nazwa);

// The server as libcups reaches it ("localhost:631", "/run/cups/cups.sock").
QString AdresSerwera();

// The newest job of this user on the queue (0 when there is none): taken
// before a job is sent, so that the job found afterwards is the new one.
int OstatnieZadanie(const QString &drukarka);

struct TPotwierdzenie {
    bool Przyjete = false;
    int Numer = 0; // the job's number on the server
    QString Blad;  // the server's answer when it refused (English, as the server words it)
};

// The server's answer to the last job this thread sent to `drukarka`, and the
// job it made: the newest job of this user named `nazwa` above `poprzednie`
// (OstatnieZadanie before the job). Not accepted when the server refused the
// job or no such job is there.
TPotwierdzenie PotwierdzenieZadania(const QString &drukarka, const QString &nazwa, int poprzednie);

} // namespace serwer_druku
