#pragma once

// A print server of the test's own: CUPS's scheduler (cupsd) with its
// configuration, spool and logs in a temporary folder, listening on a free
// port of 127.0.0.1, so nothing of the machine's printing is touched. Its
// printers are virtual: the backend tests/data/druk/odbior keeps every job
// it receives (the document and the options that came with it). The process
// and the programs it starts reach it through CUPS_SERVER, as every CUPS
// client does. The server stops when the object goes.

#include "srodowisko_testowe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <optional>

class TSerwerCups
{
public:
    // A received job.
    struct TOdebrane {
        QString Dokument;             // the PDF as the printer got it
        QHash<QString, QString> Dane; // uzytkownik, nazwa, kopie, opcje
        // One option of the job ("sides", "media"); empty when not given.
        QString Opcja(const QString &nazwa) const
        {
            for (const QString &o : Dane.value(QStringLiteral("opcje")).split(QLatin1Char(' ')))
                if (o.startsWith(nazwa + QLatin1Char('=')))
                    return o.mid(nazwa.size() + 1);
            return {};
        }
    };

    TSerwerCups()
    {
        const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        m_cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
        m_lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
        if (m_cupsd.isEmpty() || m_lpadmin.isEmpty() ||
            !QDir(KatalogCups + QStringLiteral("/daemon")).exists()) {
            m_powod = QStringLiteral("brak serwera CUPS (cups-daemon, cups-client): uruchom scripts/setup");
            return;
        }
        if (!m_katalog.isValid() || !Przygotuj() || !Uruchom())
            return;
        // The printer with a two-sided unit is the default one.
        for (const QStringList &a :
             {QStringList{QStringLiteral("-p"), Drukarka, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("odbior:") + Odebrane(), QStringLiteral("-P"),
                          Sciezka(QStringLiteral("wirtualna.ppd"))},
              QStringList{QStringLiteral("-p"), DrukarkaJednostronna, QStringLiteral("-E"),
                          QStringLiteral("-v"), QStringLiteral("odbior:") + Odebrane(), QStringLiteral("-P"),
                          Sciezka(QStringLiteral("jednostronna.ppd"))},
              QStringList{QStringLiteral("-d"), Drukarka}})
            if (!Polecenie(m_lpadmin, a))
                return;
        m_gotowy = true;
    }

    ~TSerwerCups()
    {
        if (m_proces.state() != QProcess::NotRunning) {
            m_proces.terminate();
            if (!m_proces.waitForFinished(10000))
                m_proces.kill();
            m_proces.waitForFinished(5000);
        }
    }

    bool Gotowy() const { return m_gotowy; }
    // Why the server could not start.
    QString Powod() const { return m_powod; }
    QString Adres() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // A CUPS administration program (cupsdisable, cupsreject ...) on a printer.
    bool Administruj(const QString &program, const QString &drukarka)
    {
        const QString sciezka = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin")});
        return !sciezka.isEmpty() && Polecenie(sciezka, {drukarka});
    }

    // The job numbered `numer` as the printer received it; waits for it (the
    // backend runs after the job was accepted) at most 30 s.
    std::optional<TOdebrane> Zadanie(int numer) const
    {
        const QString dane = Odebrane() + QStringLiteral("/%1.txt").arg(numer);
        QElapsedTimer czas;
        czas.start();
        while (!QFile::exists(dane)) {
            if (czas.elapsed() > 30000)
                return std::nullopt;
            QThread::msleep(20);
        }
        TOdebrane z;
        z.Dokument = Odebrane() + QStringLiteral("/%1.pdf").arg(numer);
        for (const QString &linia :
             QString::fromUtf8(SrodowiskoTestowe::czytaj(dane)).split(QLatin1Char('\n')))
            if (const qsizetype i = linia.indexOf(QLatin1Char('=')); i > 0)
                z.Dane.insert(linia.left(i), linia.mid(i + 1));
        return z;
    }

    // Jobs received so far.
    int LiczbaOdebranych() const
    {
        return int(QDir(Odebrane()).entryList({QStringLiteral("*.txt")}, QDir::Files).size());
    }

    // Attributes of a job as the server keeps them: "job-name", "copies",
    // "sides", "media", "job-state" ... (the values joined with ",").
    QHash<QString, QString> Atrybuty(int numer) const
    {
        QHash<QString, QString> wynik;
        ipp_t *zapytanie = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(numer).toUtf8();
        ippAddString(zapytanie, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        // As the job's owner: the server shows a job's name to its owner only.
        ippAddString(zapytanie, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t *odpowiedz = cupsDoRequest(CUPS_HTTP_DEFAULT, zapytanie, "/");
        for (ipp_attribute_t *a = ippFirstAttribute(odpowiedz); a; a = ippNextAttribute(odpowiedz)) {
            if (!ippGetName(a))
                continue;
            char wartosc[1024];
            ippAttributeString(a, wartosc, sizeof wartosc);
            wynik.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(wartosc));
        }
        ippDelete(odpowiedz);
        return wynik;
    }

    inline static const QString Drukarka = QStringLiteral("Wirtualna");
    inline static const QString DrukarkaJednostronna = QStringLiteral("Jednostronna");

private:
    inline static const QString KatalogCups = QStringLiteral("/usr/lib/cups");

    QString Sciezka(const QString &nazwa) const { return m_katalog.filePath(nazwa); }
    QString Odebrane() const { return Sciezka(QStringLiteral("odebrane")); }

    bool Niepowodzenie(const QString &powod)
    {
        m_powod = powod;
        return false;
    }

    // The configuration, the server's folders, the backend and the printers' descriptions.
    bool Przygotuj()
    {
        QDir d(m_katalog.path());
        for (const char *f : {"spool/temp", "log", "cache", "state", "odebrane", "bin/backend"})
            if (!d.mkpath(QString::fromLatin1(f)))
                return Niepowodzenie(QStringLiteral("nie można utworzyć folderów serwera"));
        // The server's own helpers (cups-exec runs every backend) from the installed CUPS.
        for (const char *f : {"daemon", "notifier", "filter"})
            if (const QString cel = KatalogCups + QLatin1Char('/') + QString::fromLatin1(f);
                QDir(cel).exists())
                QFile::link(cel, Sciezka(QStringLiteral("bin/") + QString::fromLatin1(f)));
        // Run as the server's own user (0700): the backend writes into the test's folder.
        const QString backend = Sciezka(QStringLiteral("bin/backend/odbior"));
        if (!QFile::copy(SrodowiskoTestowe::plikTestowy(QStringLiteral("druk/odbior")), backend) ||
            !QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return Niepowodzenie(QStringLiteral("nie można przygotować drukarki testowej"));
        QFile::setPermissions(Odebrane(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        const QByteArray ppd =
            SrodowiskoTestowe::czytaj(SrodowiskoTestowe::plikTestowy(QStringLiteral("druk/wirtualna.ppd")));
        // The one-sided printer: the same without its two-sided unit.
        QByteArray jednostronna;
        for (const QByteArray &linia : ppd.split('\n'))
            if (!linia.contains("Duplex"))
                jednostronna += linia + '\n';

        WybierzPort();
        const QByteArray konfiguracja =
            QStringLiteral("Listen 127.0.0.1:%1\n"
                           "Browsing Off\n"
                           "LogLevel info\n"
                           "MaxLogSize 0\n"
                           "MaxCopies 5\n"
                           "PreserveJobHistory Yes\n"
                           "WebInterface No\n"
                           "<Location />\nOrder allow,deny\nAllow 127.0.0.1\n</Location>\n"
                           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                .arg(m_port)
                .toUtf8();
        const QString k = m_katalog.path();
        const QByteArray pliki =
            QStringLiteral("ServerRoot %1\nServerBin %1/bin\nStateDir %1/state\n"
                           "CacheDir %1/cache\nRequestRoot %1/spool\nTempDir %1/spool/temp\n"
                           "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                           "PageLog %1/log/page_log\n")
                .arg(k)
                .toUtf8();
        if (!SrodowiskoTestowe::zapisz(Sciezka(QStringLiteral("cupsd.conf")), konfiguracja) ||
            !SrodowiskoTestowe::zapisz(Sciezka(QStringLiteral("cups-files.conf")), pliki) ||
            !SrodowiskoTestowe::zapisz(Sciezka(QStringLiteral("wirtualna.ppd")), ppd) ||
            !SrodowiskoTestowe::zapisz(Sciezka(QStringLiteral("jednostronna.ppd")), jednostronna))
            return Niepowodzenie(QStringLiteral("nie można zapisać konfiguracji serwera"));
        return true;
    }

    // A free port of the loopback.
    void WybierzPort()
    {
        QTcpServer serwer;
        serwer.listen(QHostAddress::LocalHost);
        m_port = serwer.serverPort();
    }

    bool Uruchom()
    {
        m_proces.setProgram(m_cupsd);
        m_proces.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                               Sciezka(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                               Sciezka(QStringLiteral("cups-files.conf"))});
        m_proces.setProcessChannelMode(QProcess::MergedChannels);
        m_proces.start();
        if (!m_proces.waitForStarted(10000))
            return Niepowodzenie(QStringLiteral("cupsd nie uruchomił się: ") + m_proces.errorString());
        QElapsedTimer czas;
        czas.start();
        for (;;) {
            QTcpSocket gniazdo;
            gniazdo.connectToHost(QHostAddress::LocalHost, m_port);
            if (gniazdo.waitForConnected(200))
                break;
            if (m_proces.state() == QProcess::NotRunning || czas.elapsed() > 20000)
                return Niepowodzenie(
                    QStringLiteral("cupsd nie działa: ") +
                    QString::fromLocal8Bit(m_proces.readAll()).simplified() + QLatin1Char(' ') +
                    QString::fromUtf8(SrodowiskoTestowe::czytaj(Sciezka(QStringLiteral("log/error_log"))))
                        .right(400)
                        .simplified());
            QThread::msleep(20);
        }
        // For the programs started from here, and for this thread's libcups at once.
        qputenv("CUPS_SERVER", Adres().toUtf8());
        cupsSetServer(Adres().toUtf8().constData());
        return true;
    }

    bool Polecenie(const QString &program, const QStringList &argumenty)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, argumenty);
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        return Niepowodzenie(QFileInfo(program).fileName() + QLatin1Char(' ') +
                             argumenty.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(p.readAll()).simplified());
    }

    QTemporaryDir m_katalog;
    QProcess m_proces;
    QString m_cupsd, m_lpadmin, m_powod;
    quint16 m_port = 0;
    bool m_gotowy = false;
};
