#pragma once

// The program's HTTP client for the update server: the list of updates, the
// headers of a package, the package itself and its signature. Each request
// runs to its end before the call returns; meanwhile the calling thread keeps
// processing its events, so a window stays responsive and "Anuluj" works.
//
// Every request names the program in its user agent, accepts "text/html,
// */*", asks the server to close the connection after the answer (the
// one-request-per-connection way of HTTP/1.0, which Qt cannot speak itself),
// follows redirects (never from https to http), keeps cookies, never retries
// authentication and gives up after a while without any data.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// The user agent of the program: `agent` (the client's own text) extended by
// "Aktualizacja programu Tessora <version>", inside its closing parenthesis
// when it ends with one.
QString AgentUzytkownika(const QString &agent, const QString &wersjaProgramu);

// The address of a file on the update server: "http://" + server + folder
// (with its leading and trailing "/") + file name, joined as they are.
QUrl AdresPlikuAktualizacji(const QString &serwer, const QString &podkatalog, const QString &nazwa);

// How a request ended.
struct TOdpowiedzSerwera {
    enum class TWynik {
        Udane,
        Anulowane,      // Przerwij() was called, or the thread is ending
        BladPolaczenia, // the connection failed or broke
        Blad,           // the server refused, or the answer was unusable
    };
    TWynik Wynik = TWynik::Blad;
    QString Rodzaj;      // the kind of a failure ("ContentNotFoundError")
    QString Komunikat;   // its message
    QByteArray Dane;     // the body of a download into memory
    qint64 Dlugosc = -1; // the length the server announced; -1 when unknown

    bool Udane() const { return Wynik == TWynik::Udane; }
};

class TKlientAktualizacji : public QObject
{
    Q_OBJECT

public:
    explicit TKlientAktualizacji(const QString &wersjaProgramu, QObject *rodzic = nullptr);
    ~TKlientAktualizacji() override;

    // The body of the file, at most `limit` bytes: an answer that announces
    // more fails at once, one that sends more fails when it passes the limit
    // (kind "ZaDlugaOdpowiedz").
    TOdpowiedzSerwera Pobierz(const QUrl &adres, qint64 limit);
    // Only the headers of the file (its length).
    TOdpowiedzSerwera Naglowki(const QUrl &adres);
    // The body of the file, at most `limit` bytes as above, written into
    // `plik`, which is open for writing.
    TOdpowiedzSerwera PobierzDoPliku(const QUrl &adres, QFile &plik, qint64 limit);

    // Ends the running request; it returns Anulowane.
    void Przerwij();

    // The user agent the requests send.
    const QString &Agent() const { return m_agent; }

signals:
    // Bytes of the file received so far and all its bytes (-1: unknown), after
    // every piece that arrived.
    void Postep(qint64 odebrane, qint64 wszystkie);
    // A line for the error log: a status of the exchange with the server or a
    // redirect.
    void Zdarzenie(const QString &wiersz);

private:
    // Takes the body of a successful answer as it arrives; on a failure it
    // fills in the kind and message of the answer and returns false, which
    // stops the transfer.
    using TCzytanie = std::function<bool(const QByteArray &tresc, TOdpowiedzSerwera &odpowiedz)>;

    // Sends the request and waits for its end; a body is taken up to `limit`
    // bytes (none for headers only).
    TOdpowiedzSerwera Wykonaj(QNetworkReply *odpowiedz, qint64 limit = 0, const TCzytanie &czytaj = {});
    QNetworkReply *Wyslij(const QUrl &adres, bool tylkoNaglowki);

    QNetworkAccessManager *m_siec;
    QString m_agent;
    QNetworkReply *m_biezaca = nullptr;
    bool m_przerwane = false;
};
