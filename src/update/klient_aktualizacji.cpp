/*
 * Sends HEAD and GET requests for update files through one QNetworkAccessManager and runs each to
 * its end in a local event loop, so callers get a finished TOdpowiedzSerwera in a single call.
 * Wyslij builds the request; Wykonaj takes ownership of the reply, passes the body through a
 * reading function under a byte limit, reports events and progress through signals and classifies
 * the outcome. Pobierz, PobierzDoPliku and Naglowki differ only in that reading function.
 * Przerwij, reachable while the loop runs, aborts the reply held in m_biezaca and makes the result
 * Anulowane.
 */
#include "update/klient_aktualizacji.h"

#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace
{

// A server that sends nothing for this long is taken for gone.
constexpr int CzasBezDanychMs = 30000;

QString ProgramAktualizacji(const QString &wersjaProgramu)
{
    // The leading space separates the tag from whatever precedes it in the agent string.
    return QStringLiteral(" Aktualizacja programu Tessora ") + wersjaProgramu;
}

// "404 Not Found": the status of an answer as the server gave it.
QString StatusOdpowiedzi(const QNetworkReply &odpowiedz)
{
    return QString::number(odpowiedz.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) +
           QLatin1Char(' ') + odpowiedz.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
}

// The length of the answer's body the server announced; -1 when it did not.
qint64 DlugoscOdpowiedzi(const QNetworkReply &odpowiedz)
{
    const QVariant dlugosc = odpowiedz.header(QNetworkRequest::ContentLengthHeader);
    return dlugosc.isValid() ? dlugosc.toLongLong() : -1;
}

bool OdpowiedzUdana(const QNetworkReply &odpowiedz)
{
    const int kod = odpowiedz.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return kod >= 200 && kod < 300;
}

} // namespace

QString AgentUzytkownika(const QString &agent, const QString &wersjaProgramu)
{
    // An agent ending in a parenthesis gets the tag inside it after a semicolon: "X (a)" becomes
    // "X (a; ...)"; any other agent gets the tag appended.
    if (agent.endsWith(QLatin1Char(')')))
        return agent.chopped(1) + QLatin1Char(';') + ProgramAktualizacji(wersjaProgramu) + QLatin1Char(')');
    return agent + ProgramAktualizacji(wersjaProgramu);
}

QUrl AdresPlikuAktualizacji(const QString &serwer, const QString &podkatalog, const QString &nazwa)
{
    // Plain concatenation: serwer and podkatalog must carry their own slashes, and the scheme is
    // always http.
    return QUrl(QStringLiteral("http://") + serwer + podkatalog + nazwa);
}

TKlientAktualizacji::TKlientAktualizacji(const QString &wersjaProgramu, QObject *rodzic)
    : QObject(rodzic), m_siec(new QNetworkAccessManager(this)),
      m_agent(AgentUzytkownika(QStringLiteral("Mozilla/5.0 (compatible; Qt/") +
                                   QString::fromLatin1(qVersion()) + QLatin1Char(')'),
                               wersjaProgramu))
{
}

TKlientAktualizacji::~TKlientAktualizacji() = default;

QNetworkReply *TKlientAktualizacji::Wyslij(const QUrl &adres, bool tylkoNaglowki)
{
    QNetworkRequest zadanie(adres);
    zadanie.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    zadanie.setRawHeader("Accept", "text/html, */*");
    zadanie.setRawHeader("Connection", "close");
    zadanie.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // This policy follows no redirect from https to http; the transfer timeout aborts a reply that
    // sends nothing for CzasBezDanychMs.
    zadanie.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    zadanie.setTransferTimeout(CzasBezDanychMs);
    emit Zdarzenie(QStringLiteral("Serwer aktualizacji: Łączenie z ") + adres.authority());
    return tylkoNaglowki ? m_siec->head(zadanie) : m_siec->get(zadanie);
}

TOdpowiedzSerwera TKlientAktualizacji::Wykonaj(QNetworkReply *odpowiedz, qint64 limit, const TCzytanie &czytaj)
{
    // Deleting the reply on every return path; the connections to this object are cut before that.
    const std::unique_ptr<QNetworkReply> wlasna(odpowiedz);
    QNetworkReply &r = *odpowiedz;
    m_biezaca = odpowiedz;
    // The flag is reset for each request, so only a Przerwij during this one counts.
    m_przerwane = false;
    TOdpowiedzSerwera wynik;
    bool odczytPrzerwany = false;
    qint64 odebrane = 0;
    // A body beyond the limit is refused, announced or sent.
    const auto zaDluga = [&] {
        wynik.Rodzaj = QStringLiteral("ZaDlugaOdpowiedz");
        wynik.Komunikat = QStringLiteral("Odpowiedź serwera jest dłuższa niż %1 bajtów.").arg(limit);
        odczytPrzerwany = true;
        // Aborting makes the reply emit finished, which ends the loop below.
        r.abort();
    };
    const auto czytajTresc = [&] {
        if (odczytPrzerwany || !czytaj || !r.isReadable())
            return;
        // Redirects and refusals bring bodies of their own, which are no part
        // of the file.
        const QByteArray tresc = r.readAll();
        // readAll still drains a refused or redirected body, but it is neither counted nor passed
        // on.
        if (!OdpowiedzUdana(r) || tresc.isEmpty())
            return;
        // Example: limit 100 with 60 bytes received and 50 more arriving gives 110, so the chunk
        // is refused before the reading function sees it.
        if (odebrane + tresc.size() > limit) {
            zaDluga();
            return;
        }
        if (!czytaj(tresc, wynik)) {
            odczytPrzerwany = true;
            r.abort();
            return;
        }
        odebrane += tresc.size();
        // The total is -1 when the server announced no length.
        emit Postep(odebrane, DlugoscOdpowiedzi(r));
    };

    connect(&r, &QNetworkReply::metaDataChanged, this, [&] {
        emit Zdarzenie(QStringLiteral("Serwer aktualizacji: ") + StatusOdpowiedzi(r));
        // A too long announced length is refused before any body arrives; Naglowki has no reading
        // function, so a HEAD answer is never limited.
        if (czytaj && OdpowiedzUdana(r) && DlugoscOdpowiedzi(r) > limit)
            zaDluga();
    });
    connect(&r, &QNetworkReply::redirected, this, [this, &r](const QUrl &nowy) {
        emit Zdarzenie(QStringLiteral("Przekierowanie aktualizacji (") + StatusOdpowiedzi(r) +
                       QStringLiteral("): ") + nowy.toString());
    });
    connect(&r, &QNetworkReply::readyRead, this, czytajTresc);
    QEventLoop petla;
    connect(&r, &QNetworkReply::finished, &petla, &QEventLoop::quit);
    // A reply may already be finished when it is handed over, and the loop would then wait for a
    // signal that has come already.
    if (!r.isFinished())
        petla.exec();
    if (!r.isFinished()) {
        // The loop was ended from outside: the thread is finishing.
        m_przerwane = true;
        r.abort();
    }
    // This final read takes data that arrived with finished but had no readyRead delivered; after
    // an abort or refusal it does nothing.
    czytajTresc();
    // The handlers capture locals by reference, so they must be disconnected before this function
    // returns.
    disconnect(&r, nullptr, this, nullptr);
    m_biezaca = nullptr;
    emit Zdarzenie(QStringLiteral("Serwer aktualizacji: Rozłączono"));

    wynik.Dlugosc = DlugoscOdpowiedzi(r);
    // Cancellation wins over everything, a refused read over the network result; an abort by
    // Przerwij thus reads as Anulowane, not as an error.
    if (m_przerwane) {
        wynik.Wynik = TOdpowiedzSerwera::TWynik::Anulowane;
    } else if (odczytPrzerwany) {
        wynik.Wynik = TOdpowiedzSerwera::TWynik::Blad;
    } else if (r.error() == QNetworkReply::NoError) {
        wynik.Wynik = TOdpowiedzSerwera::TWynik::Udane;
    } else {
        // Errors below the content errors are those of the connection (refused,
        // broken, timed out, unknown host, proxy); from there on the server
        // answered, but not with the file.
        wynik.Wynik = r.error() < QNetworkReply::ContentAccessDenied
                          ? TOdpowiedzSerwera::TWynik::BladPolaczenia
                          : TOdpowiedzSerwera::TWynik::Blad;
        // The name of the enum value, such as "HostNotFoundError", serves as the kind of the
        // error.
        wynik.Rodzaj =
            QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(r.error()));
        // An HTTP status of 400 or above is reported as the server gave it; other failures use
        // Qt's own error text.
        wynik.Komunikat = r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400
                              ? QStringLiteral("Serwer odpowiedział: ") + StatusOdpowiedzi(r)
                              : r.errorString();
    }
    return wynik;
}

TOdpowiedzSerwera TKlientAktualizacji::Pobierz(const QUrl &adres, qint64 limit)
{
    return Wykonaj(Wyslij(adres, false), limit, [](const QByteArray &tresc, TOdpowiedzSerwera &odpowiedz) {
        // The whole body is kept in memory, bounded by limit.
        odpowiedz.Dane += tresc;
        return true;
    });
}

TOdpowiedzSerwera TKlientAktualizacji::Naglowki(const QUrl &adres)
{
    return Wykonaj(Wyslij(adres, true));
}

TOdpowiedzSerwera TKlientAktualizacji::PobierzDoPliku(const QUrl &adres, QFile &plik, qint64 limit)
{
    return Wykonaj(Wyslij(adres, false), limit, [&plik](const QByteArray &tresc, TOdpowiedzSerwera &odpowiedz) {
        // A partial write counts as failure: reading stops, the reply is aborted and the result is
        // Blad with these texts.
        if (plik.write(tresc) == tresc.size())
            return true;
        odpowiedz.Rodzaj = QStringLiteral("BladZapisu");
        odpowiedz.Komunikat = QStringLiteral("Nie można zapisać pliku ") + plik.fileName();
        return false;
    });
}

void TKlientAktualizacji::Przerwij()
{
    // The flag makes Wykonaj report Anulowane even though the abort itself ends the reply with an
    // error.
    m_przerwane = true;
    if (m_biezaca)
        m_biezaca->abort();
}
