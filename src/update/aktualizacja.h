#pragma once

// Updating the program: the check, the download and the hand-over of an
// update package, as the dialog "Pobierz aktualizację" runs them, and the
// quiet check at start.
//
// The server keeps the list of updates ("update.ini") with its signature
// ("update.ini.sig") and the packages it names. A list whose signature the
// public key of the settings ("Klucz aktualizacji") does not prove is
// refused; so is a package the signed list does not describe or gives a
// version not newer than the program's (an old list replayed names an old
// package). A package is downloaded into a private folder made afresh in the
// temporary folder, never more bytes than the server announced nor than
// MaksRozmiarPakietu, checked against the SHA-256 of the signed list and only
// then handed to the system's installer of packages (update/instalator: the
// user confirms and authorises the installation there; the program never
// asks for administrator rights).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>

#include "update/lista_aktualizacji.h"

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
    QByteArray Klucz;          // the public key the list of updates is signed with
    QString KatalogTymczasowy; // where the private download folder is made
    // Starts the system's installer of packages on the checked package: true
    // with `opis` naming the installer, false with `opis` telling why not.
    std::function<bool(const QString &sciezka, QString &opis)> PrzekazInstalator;
};

// The program's own: the settings (with the key the list must be signed
// with), its version, TempFolder and the system's installer of packages.
TParametryAktualizacji ParametryAktualizacji();

// The name of the list of updates on the server.
inline const QString NazwaListyAktualizacji = QStringLiteral("update.ini");
// The name of the downloaded package in its private folder.
inline const QString NazwaPakietuAktualizacji = QStringLiteral("tessora.deb");
// The most a package may have, whatever the server announces.
inline constexpr qint64 MaksRozmiarPakietu = 256 * 1024 * 1024;

enum class TStanAktualizacji {
    Bezczynny,   // "Pobierz" may be pressed
    Sprawdzanie, // the list, its signature and the package's size are being fetched; "Anuluj" stops it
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

    // "Pobierz": fetches the list and its signature, chooses the update,
    // tells its size, asks, downloads, checks the package's hash and starts
    // the installer. True when the installer was started. Meanwhile the
    // thread's events are processed.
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
    // The signed list and the choice: true with an update found (m_nazwa,
    // m_opis).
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
    QString m_nazwa;    // the package's file name on the server; empty while unknown
    TOpisPakietu m_opis; // what the signed list says of it
};

// What a list of updates offers a program.
struct TOfertaAktualizacji {
    enum class TWynik {
        Jest,       // a package newer than the program, described by the list
        Brak,       // the list names none for this version
        BezPodpisu, // the signature does not prove the list
        BezOpisu,   // the list names a package without its version and hash
        NieNowsza,  // the package the list names is not newer than the program
    };
    TWynik Wynik = TWynik::Brak;
    QString Nazwa;    // the package named (but for Brak and BezPodpisu)
    TOpisPakietu Opis; // with Jest and NieNowsza
};
// The offer of the list `lista` with its signature `podpis` for the program
// of version `wersja`, trusting `klucz`.
TOfertaAktualizacji OcenListe(const QByteArray &lista, const QByteArray &podpis, const QByteArray &klucz,
                              const QString &wersja);

// The quiet check at start: downloads the list and its signature on a
// thread of its own and chooses the update. It reads only the copies of the
// parameters it was given, logs nothing and ignores every failure; it
// signals only when the signed list offers a newer package.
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
