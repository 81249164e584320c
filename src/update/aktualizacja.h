#pragma once

// Updating the program: the check, the download and the hand-over of an
// update package, as the dialog "Pobierz aktualizację" runs them, and the
// quiet check at start.
//
// The server keeps the list of updates ("update.ini") and the packages it
// names, each with its signature "<package>.sig". A package is downloaded into
// a private folder made afresh in the temporary folder, checked against the
// public key of the settings ("Klucz aktualizacji") and only then handed to
// the desktop, which opens it with the system's package installer (the user
// confirms and authorises the installation there; the program never asks for
// administrator rights).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>

class QTemporaryDir;
class TKlientAktualizacji;
struct TOdpowiedzSerwera;

// What an update works with.
struct TParametryAktualizacji {
    QString Serwer;            // "Serwer aktualizacji"
    QString Podkatalog;        // "Podkatalog aktualizacji"
    QString Wersja;            // the program's version
    QByteArray Klucz;          // the public key packages are signed with
    QString KatalogTymczasowy; // where the private download folder is made
    // Hands the checked package to the system's package installer; false when
    // nothing took it.
    std::function<bool(const QString &sciezka)> PrzekazInstalator;
};

// The program's own: the settings (with the key packages must be signed
// with), its version, TempFolder and the desktop's "open" of the package.
TParametryAktualizacji ParametryAktualizacji();

// The name of the list of updates on the server.
inline const QString NazwaListyAktualizacji = QStringLiteral("update.ini");
// The name of the downloaded package in its private folder.
inline const QString NazwaPakietuAktualizacji = QStringLiteral("tessora.deb");

enum class TStanAktualizacji {
    Bezczynny,   // "Pobierz" may be pressed
    Sprawdzanie, // the list and the package's size are being fetched
    Pytanie,     // the user is asked whether to download
    Pobieranie,  // the package is downloading; "Anuluj" stops it
    Uruchamianie // the package is checked and handed over
};

// The dialog as the procedure sees it.
class TWidokAktualizacji
{
public:
    virtual ~TWidokAktualizacji() = default;
    virtual void UstawStan(TStanAktualizacji stan) = 0;
    virtual void WyczyscDziennik() = 0;
    // A line at the end of the dialog's log.
    virtual void Dopisz(const QString &wiersz) = 0;
    // Selects the last line of the log, so that it can be copied.
    virtual void ZaznaczOstatniWiersz() = 0;
    // The progress bar: its maximum (0: the length is unknown) and position.
    virtual void Postep(qint64 maksimum, qint64 wartosc) = 0;
};

// What the dialog says when no update server is set: that none is, and where
// a school sets one (the machine-wide settings file).
QString KomunikatBrakuSerwera();

class TAktualizacja : public QObject
{
    Q_OBJECT

public:
    TAktualizacja(TWidokAktualizacji &widok, TParametryAktualizacji parametry, QObject *rodzic = nullptr);
    ~TAktualizacja() override;

    // "Pobierz": fetches the list, chooses the update, tells its size, asks,
    // downloads, checks the signature and hands the package over. True when
    // the package was handed over. Meanwhile the thread's events are processed.
    bool Pobierz();
    // Stops the request that is running (while checking or downloading).
    void Anuluj();

    TStanAktualizacji Stan() const { return m_stan; }

private:
    void UstawStan(TStanAktualizacji stan);
    QUrl Adres(const QString &nazwa) const;
    // The address of the package in the log, selected, for downloading it on
    // another computer.
    void PodajOdnosnik();
    void BladZadania(const TOdpowiedzSerwera &odpowiedz);
    // The steps of Pobierz; each tells the user why it stops.
    // The list and the choice: true with an update found (m_nazwa).
    bool ZnajdzAktualizacje();
    // Its size and the question: true when the user wants it.
    bool Zapytaj(qint64 &dlugosc);
    // The package in its private folder: its path, empty when not downloaded.
    QString PobierzPakiet(qint64 dlugosc);
    // Checks the downloaded package and hands it over.
    bool Uruchom(const QString &sciezka);
    bool NieUruchomiono(const QString &sciezka);

    TWidokAktualizacji &m_widok;
    TParametryAktualizacji m_parametry;
    std::unique_ptr<TKlientAktualizacji> m_klient;
    std::unique_ptr<QTemporaryDir> m_katalog;
    TStanAktualizacji m_stan = TStanAktualizacji::Bezczynny;
    QString m_nazwa; // the package's file name on the server; empty while unknown
};

// The quiet check at start: downloads the list on a thread of its own and
// chooses the update. It reads only the copies of the parameters it was
// given, logs nothing and ignores every failure; it signals only when it
// found an update.
class TSprawdzanieAktualizacji : public QThread
{
    Q_OBJECT

public:
    explicit TSprawdzanieAktualizacji(TParametryAktualizacji parametry);

    // Ends the check at once and waits for the thread.
    void Zatrzymaj();

signals:
    void Znaleziona(const QString &nazwa);

protected:
    void run() override;

private:
    const TParametryAktualizacji m_parametry;
};

// Starts the quiet check when "Auto update" is on and an update server is
// set; `poZnalezieniu` then runs on the calling thread (while `kontekst`
// lives). The thread frees itself when done and is stopped when the
// application quits. Returns the thread; null when no check was started.
QPointer<TSprawdzanieAktualizacji>
SprawdzAktualizacjeWTle(QObject *kontekst, std::function<void()> poZnalezieniu,
                        TParametryAktualizacji parametry = ParametryAktualizacji());
