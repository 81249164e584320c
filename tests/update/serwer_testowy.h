#pragma once

// A small HTTP server on 127.0.0.1 for the update tests: each path answers as
// the test set it up (status, headers, body), and a body may break off or
// stall part way. Unknown paths answer 404. It runs on the test's own thread:
// the program's client keeps the events going while it waits.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

struct TOdpowiedzTestowa {
    int Kod = 200;
    QByteArray Powod = "OK";
    QByteArray Tresc;
    QList<std::pair<QByteArray, QByteArray>> Naglowki;
    bool BezDlugosci = false;   // no Content-Length: the body ends with the connection
    qsizetype Zapowiedziana = -1; // the Content-Length of an answer to HEAD, when not the body's
    qsizetype ZerwijPo = -1;    // the connection breaks after so many bytes of the body
    qsizetype WstrzymajPo = -1; // so many bytes of the body, then nothing more
};

// A file the server sends whole.
inline TOdpowiedzTestowa Plik(const QByteArray &tresc)
{
    TOdpowiedzTestowa o;
    o.Tresc = tresc;
    return o;
}

inline TOdpowiedzTestowa Status(int kod, const QByteArray &powod)
{
    TOdpowiedzTestowa o;
    o.Kod = kod;
    o.Powod = powod;
    return o;
}

struct TZadanieTestowe {
    QByteArray Metoda;
    QByteArray Sciezka;
    QHash<QByteArray, QByteArray> Naglowki; // names in lower case
};

class TSerwerTestowy : public QObject
{
    Q_OBJECT

public:
    TSerwerTestowy()
    {
        m_serwer.listen(QHostAddress::LocalHost);
        connect(&m_serwer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *gniazdo = m_serwer.nextPendingConnection()) {
                connect(gniazdo, &QTcpSocket::readyRead, this, [this, gniazdo] { Czytaj(gniazdo); });
                connect(gniazdo, &QTcpSocket::disconnected, gniazdo, &QObject::deleteLater);
            }
        });
    }

    // "127.0.0.1:<port>", the value of the server setting.
    QString Adres() const { return QStringLiteral("127.0.0.1:%1").arg(m_serwer.serverPort()); }

    void Ustaw(const QByteArray &sciezka, TOdpowiedzTestowa odpowiedz)
    {
        m_pliki[sciezka] = std::move(odpowiedz);
    }

    QList<TZadanieTestowe> Zadania;

signals:
    void WyslanoCzesc();

private:
    void Czytaj(QTcpSocket *gniazdo)
    {
        QByteArray &bufor = m_bufory[gniazdo];
        bufor += gniazdo->readAll();
        const qsizetype koniec = bufor.indexOf("\r\n\r\n");
        if (koniec < 0)
            return;
        const QList<QByteArray> wiersze = bufor.left(koniec).split('\n');
        m_bufory.remove(gniazdo);
        const QList<QByteArray> pierwszy = wiersze.value(0).trimmed().split(' ');
        TZadanieTestowe zadanie{pierwszy.value(0), pierwszy.value(1), {}};
        for (qsizetype i = 1; i < wiersze.size(); ++i) {
            const qsizetype dwukropek = wiersze[i].indexOf(':');
            if (dwukropek > 0)
                zadanie.Naglowki[wiersze[i].left(dwukropek).trimmed().toLower()] =
                    wiersze[i].mid(dwukropek + 1).trimmed();
        }
        Zadania.append(zadanie);
        Odpowiedz(gniazdo, zadanie);
    }

    void Odpowiedz(QTcpSocket *gniazdo, const TZadanieTestowe &zadanie)
    {
        TOdpowiedzTestowa o = m_pliki.value(zadanie.Sciezka, Status(404, "Not Found"));
        QByteArray dane = "HTTP/1.1 " + QByteArray::number(o.Kod) + ' ' + o.Powod + "\r\n";
        for (const auto &[nazwa, wartosc] : o.Naglowki)
            dane += nazwa + ": " + wartosc + "\r\n";
        const bool bezTresci = zadanie.Metoda == "HEAD";
        if (bezTresci && o.Zapowiedziana >= 0)
            dane += "Content-Length: " + QByteArray::number(o.Zapowiedziana) + "\r\n";
        else if (!o.BezDlugosci)
            dane += "Content-Length: " + QByteArray::number(o.Tresc.size()) + "\r\n";
        dane += "Connection: close\r\n\r\n";
        if (!bezTresci)
            dane += o.Tresc.left(o.ZerwijPo >= 0      ? o.ZerwijPo
                                 : o.WstrzymajPo >= 0 ? o.WstrzymajPo
                                                      : o.Tresc.size());
        gniazdo->write(dane);
        gniazdo->flush();
        if (bezTresci || (o.ZerwijPo < 0 && o.WstrzymajPo < 0)) {
            gniazdo->disconnectFromHost();
        } else if (o.ZerwijPo >= 0) {
            gniazdo->waitForBytesWritten();
            gniazdo->abort();
        } else {
            emit WyslanoCzesc();
        }
    }

    QTcpServer m_serwer;
    QHash<QByteArray, TOdpowiedzTestowa> m_pliki;
    QHash<QTcpSocket *, QByteArray> m_bufory;
};
