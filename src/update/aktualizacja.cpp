/*
 * Checks a server for a newer program version and installs it. It fetches a signed list and
 * verifies it with the configured key, picks a package and compares its version with the
 * program's. Only then does it ask the user, download into a fresh temporary folder, compare the
 * file's SHA-256 with the list and hand the package to the installer. TAktualizacja runs this for
 * the dialog in the order Pobierz → ZnajdzAktualizacje → Zapytaj → PobierzPakiet → Uruchom,
 * sharing m_nazwa, m_opis and m_katalog between the steps and reporting each state to the view.
 * TSprawdzanieAktualizacji repeats only the list evaluation on a thread at start and signals when
 * a newer package exists.
 */
#include "update/aktualizacja.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "platform/rejestr.h"
#include "update/instalator.h"
#include "update/klient_aktualizacji.h"
#include "update/podpis_aktualizacji.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace
{

// The list is a few lines; anything much longer is not the list.
constexpr qint64 MaksDlugoscListy = 1024 * 1024;

using TWynik = TOdpowiedzSerwera::TWynik;

QString WierszRozmiaru(qint64 dlugosc)
{
    if (dlugosc < 0)
        return QStringLiteral("Rozmiar nieznany.");
    // The size rounds up to whole kilobytes: 1 byte gives 1 KB, 1024 gives 1 KB, 1025 gives 2 KB.
    // A negative length means the server gave none.
    return QStringLiteral("Rozmiar: ") + QString::number((dlugosc + 1023) / 1024) + QStringLiteral(" KB");
}

// The list and its signature from the server; the first request that did
// not succeed when one failed.
struct TListaZPodpisem {
    TOdpowiedzSerwera Lista, Podpis;
};
TListaZPodpisem PobierzListe(TKlientAktualizacji &klient, const TParametryAktualizacji &p)
{
    TListaZPodpisem wynik;
    // The list is capped at MaksDlugoscListy bytes. The signature is requested only after the list
    // succeeds, and is capped at DlugoscPodpisu.
    wynik.Lista = klient.Pobierz(AdresPlikuAktualizacji(p.Serwer, p.Podkatalog, NazwaListyAktualizacji),
                                 MaksDlugoscListy);
    if (wynik.Lista.Udane())
        wynik.Podpis = klient.Pobierz(
            AdresPlikuAktualizacji(p.Serwer, p.Podkatalog, NazwaListyAktualizacji + RozszerzeniePodpisu),
            DlugoscPodpisu);
    return wynik;
}

} // namespace

TParametryAktualizacji ParametryAktualizacji()
{
    return {SerwerAktualizacji,  PodkatalogAktualizacji, ProgramVersion(),
            KluczAktualizacji(), TempFolder(),           UruchomInstalatorPakietow};
}

TOfertaAktualizacji OcenListe(const QByteArray &lista, const QByteArray &podpis, const QByteArray &klucz,
                              const QString &wersja)
{
    using W = TOfertaAktualizacji::TWynik;
    TOfertaAktualizacji oferta;
    // The signature is verified before the list is parsed, so unsigned content is never read for
    // entries.
    if (!PodpisPoprawny(lista, podpis, klucz)) {
        oferta.Wynik = W::BezPodpisu;
        return oferta;
    }
    const QList<TWpisAktualizacji> wpisy = CzytajListeAktualizacji(lista);
    oferta.Nazwa = WybierzAktualizacje(wpisy, wersja);
    // When no entry is chosen the offer returns with an empty name and its Wynik left as
    // initialized.
    if (oferta.Nazwa.isEmpty())
        return oferta;
    const std::optional<TOpisPakietu> opis = OpisPakietu(wpisy, oferta.Nazwa);
    if (!opis) {
        oferta.Wynik = W::BezOpisu;
        return oferta;
    }
    oferta.Opis = *opis;
    const std::optional<TWersja> program = CzytajWersjeProgramu(wersja);
    // Only a package strictly newer than a readable program version counts. An equal version, or a
    // program version that cannot be read, gives NieNowsza.
    oferta.Wynik = program && *CzytajWersjeProgramu(opis->Wersja) > *program ? W::Jest : W::NieNowsza;
    return oferta;
}

QString KomunikatBrakuSerwera()
{
    // The message names the machine-wide settings location, where the administrator enters the
    // server.
    return QStringLiteral(
               "Nie ustawiono serwera aktualizacji, więc program nie może sprawdzić, czy są nowsze wersje.\n"
               "Serwer, z którego szkoła pobiera aktualizacje, wpisuje administrator komputera w "
               "ustawieniach "
               "wspólnych dla wszystkich użytkowników, w pliku:\n%1\n"
               "jako wartość „Serwer aktualizacji” (a gdy trzeba, także „Podkatalog aktualizacji”). "
               "Szczegóły są w pomocy programu, w rozdziale „Aktualizacje programu”.")
        .arg(rejestr::SciezkaGalezi(rejestr::TGalaz::Maszyna));
}

// --- The dialog's procedure ---------------------------------------------------------

TAktualizacja::TAktualizacja(TWidokAktualizacji &widok, TParametryAktualizacji parametry, QObject *rodzic)
    : QObject(rodzic), m_widok(widok), m_parametry(std::move(parametry)),
      m_klient(std::make_unique<TKlientAktualizacji>(m_parametry.Wersja))
{
    // Every event of the client goes to the log as information, for as long as both objects exist.
    connect(m_klient.get(), &TKlientAktualizacji::Zdarzenie, this,
            [](const QString &wiersz) { LogMessage(LogInformacja, wiersz); });
}

TAktualizacja::~TAktualizacja() = default;

void TAktualizacja::UstawStan(TStanAktualizacji stan)
{
    // Both the stored state and the view change together. Pobierz and Anuluj decide by m_stan, so
    // it must match what the view shows.
    m_stan = stan;
    m_widok.UstawStan(stan);
}

QUrl TAktualizacja::Adres(const QString &nazwa) const
{
    return AdresPlikuAktualizacji(m_parametry.Serwer, m_parametry.Podkatalog, nazwa);
}

void TAktualizacja::PodajOdnosnik()
{
    // A link is given only once a package has been named, so errors while fetching the list print
    // no link.
    if (m_nazwa.isEmpty())
        return;
    m_widok.Dopisz(
        QStringLiteral("Aby pobrać aktualizację na innym komputerze, należy użyć poniższego odnośnika:"));
    m_widok.Dopisz(Adres(m_nazwa).toString());
    m_widok.ZaznaczOstatniWiersz();
}

void TAktualizacja::BladZadania(const TOdpowiedzSerwera &odpowiedz)
{
    LogMessage(LogBlad, QStringLiteral("Aktualizacja: ") + odpowiedz.Rodzaj + QStringLiteral(": ") +
                            odpowiedz.Komunikat);
    // Connection failures get their own prefix, so the user can tell an unreachable server from a
    // server that refused.
    m_widok.Dopisz((odpowiedz.Wynik == TWynik::BladPolaczenia ? QStringLiteral("BŁĄD POŁĄCZENIA: ")
                                                              : QStringLiteral("BŁĄD: ")) +
                   odpowiedz.Komunikat);
    PodajOdnosnik();
}

bool TAktualizacja::Pobierz()
{
    // A second call while a run is in progress returns false at once instead of starting again.
    if (m_stan != TStanAktualizacji::Bezczynny)
        return false;
    // Leftovers of the previous run are cleared, so a link or hash never carries over.
    m_nazwa.clear();
    m_opis = {};
    m_widok.WyczyscDziennik();
    // A server name of only whitespace counts as unset.
    if (m_parametry.Serwer.trimmed().isEmpty()) {
        // Nothing to ask: the school has not said where its updates are.
        LogMessage(LogInformacja, QStringLiteral("Aktualizacja: nie ustawiono serwera aktualizacji"));
        m_widok.Dopisz(KomunikatBrakuSerwera());
        return false;
    }
    UstawStan(TStanAktualizacji::Sprawdzanie);
    // Progress runs in three steps: 1 after the list arrives and 2 after it is evaluated.
    m_widok.Postep(3, 0);
    // The steps run in a lambda so that every early exit still reaches the reset to Bezczynny
    // below.
    const bool przekazano = [this] {
        // -1 stands for a length the server did not give.
        qint64 dlugosc = -1;
        if (!ZnajdzAktualizacje() || !Zapytaj(dlugosc))
            return false;
        const QString sciezka = PobierzPakiet(dlugosc);
        return !sciezka.isEmpty() && Uruchom(sciezka);
    }();
    UstawStan(TStanAktualizacji::Bezczynny);
    return przekazano;
}

bool TAktualizacja::ZnajdzAktualizacje()
{
    using W = TOfertaAktualizacji::TWynik;
    m_widok.Dopisz(QStringLiteral("Pobieranie listy aktualizacji"));
    const TListaZPodpisem lista = PobierzListe(*m_klient, m_parametry);
    // Cancelling either request ends the check quietly, before any error is reported.
    for (const TOdpowiedzSerwera *o : {&lista.Lista, &lista.Podpis}) {
        if (o->Wynik == TWynik::Anulowane) {
            m_widok.Dopisz(QStringLiteral("Anulowano sprawdzanie aktualizacji."));
            return false;
        }
    }
    // A list the server does not have, or cannot be reached for, is told as
    // it is; a list without its signature is no list of the maker's.
    if (!lista.Lista.Udane() || lista.Podpis.Wynik == TWynik::BladPolaczenia) {
        // When the list succeeded, only the signature's connection failure gets here. Any other
        // signature failure goes on to OcenListe, which reports it as an unsigned list.
        BladZadania(lista.Lista.Udane() ? lista.Podpis : lista.Lista);
        return false;
    }
    m_widok.Postep(3, 1);
    const TOfertaAktualizacji oferta =
        OcenListe(lista.Lista.Dane, lista.Podpis.Dane, m_parametry.Klucz, m_parametry.Wersja);
    m_widok.Postep(3, 2);
    switch (oferta.Wynik) {
    case W::BezPodpisu:
        // When the signature request itself failed, its message is put in the log line.
        LogMessage(LogBlad, QStringLiteral("Aktualizacja: lista aktualizacji nie ma poprawnego podpisu ") +
                                (lista.Podpis.Udane() ? QString() : QStringLiteral("(") + lista.Podpis.Komunikat +
                                                                        QStringLiteral(") ")) +
                                Adres(NazwaListyAktualizacji).toString());
        m_widok.Dopisz(QStringLiteral("BŁĄD: Lista aktualizacji nie ma poprawnego podpisu autorów programu, "
                                      "więc nie można jej ufać."));
        return false;
    case W::BezOpisu:
        LogMessage(LogBlad, QStringLiteral("Aktualizacja: lista nie podaje wersji i skrótu SHA-256 pakietu ") +
                                oferta.Nazwa);
        m_widok.Dopisz(QStringLiteral("BŁĄD: Lista aktualizacji nie podaje wersji i skrótu SHA-256 pakietu ") +
                       oferta.Nazwa + u'.');
        return false;
    case W::NieNowsza:
        LogMessage(LogOstrzezenie, QStringLiteral("Aktualizacja: pakiet %1 ma wersję %2, nie nowszą niż program "
                                                  "(%3); pominięto go")
                                       .arg(oferta.Nazwa, oferta.Opis.Wersja, m_parametry.Wersja));
        // An older or equal package is logged as a warning, then shown to the user exactly as "no
        // update".
        [[fallthrough]];
    case W::Brak: {
        const QString brak = QStringLiteral("Nie ma dostępnych aktualizacji dla tej wersji programu.");
        m_widok.Dopisz(brak);
        LogMessage(LogInformacja, QStringLiteral("Brak aktualizacji"));
        // The message box is modal, so this step waits for the user to close it.
        ShowMessageBox(brak, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    case W::Jest:
        break;
    }
    // The name and description are kept for the later steps and for the link given on failure.
    m_nazwa = oferta.Nazwa;
    m_opis = oferta.Opis;
    m_widok.Dopisz(QStringLiteral("Znaleziono aktualizację."));
    return true;
}

bool TAktualizacja::Zapytaj(qint64 &dlugosc)
{
    // The package's headers are asked for first, to learn its size before asking the user.
    const TOdpowiedzSerwera naglowki = m_klient->Naglowki(Adres(m_nazwa));
    // A cancelled request ends the run without an error message.
    if (naglowki.Wynik == TWynik::Anulowane)
        return false;
    if (!naglowki.Udane()) {
        BladZadania(naglowki);
        return false;
    }
    dlugosc = naglowki.Dlugosc;
    const QString rozmiar = WierszRozmiaru(dlugosc);
    m_widok.Dopisz(rozmiar);
    // An unknown length (-1) passes this check; the download below is then capped at
    // MaksRozmiarPakietu instead.
    if (dlugosc > MaksRozmiarPakietu) {
        LogMessage(LogBlad, QStringLiteral("Aktualizacja: pakiet %1 ma według serwera %2 bajtów, więcej niż %3")
                                .arg(m_nazwa)
                                .arg(dlugosc)
                                .arg(MaksRozmiarPakietu));
        m_widok.Dopisz(QStringLiteral("BŁĄD: Pakiet jest większy niż %1 MB, a żadna aktualizacja programu nie "
                                      "jest tak duża.")
                           .arg(MaksRozmiarPakietu / (1024 * 1024)));
        PodajOdnosnik();
        return false;
    }
    // While the question is open the state is Pytanie, in which Anuluj does nothing.
    UstawStan(TStanAktualizacji::Pytanie);
    // Only IDYES goes on; any other answer leaves the user the link.
    if (ShowMessageBox(QStringLiteral("Czy chcesz teraz pobrać i zainstalować aktualizację programu?\r\n"
                                      "Spowoduje to konieczność zamknięcia aplikacji.\r\n") +
                           rozmiar,
                       QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    PodajOdnosnik();
    return false;
}

QString TAktualizacja::PobierzPakiet(qint64 dlugosc)
{
    LogMessage(LogInformacja, QStringLiteral("Pobieranie aktualizacji: ") + m_nazwa);
    m_widok.Dopisz(QStringLiteral("Pobieranie aktualizacji"));
    // A folder of its own, which no other user can write to.
    QString sciezka = m_parametry.KatalogTymczasowy + NazwaPakietuAktualizacji;
    QFile plik;
    if (!m_parametry.KatalogTymczasowy.isEmpty()) {
        // QTemporaryDir replaces "XXXXXX" with a unique suffix and removes the folder with its
        // contents when the object is destroyed, which is what each m_katalog.reset() relies on.
        m_katalog = std::make_unique<QTemporaryDir>(m_parametry.KatalogTymczasowy + PoczatekKataloguPakietu +
                                                    QStringLiteral("XXXXXX"));
        if (m_katalog->isValid()) {
            sciezka = m_katalog->filePath(NazwaPakietuAktualizacji);
            plik.setFileName(sciezka);
        }
    }
    // NewOnly makes the open fail if the file already exists, so nothing already there is written
    // over.
    if (plik.fileName().isEmpty() || !plik.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_katalog.reset();
        LogMessage(LogBlad, QStringLiteral("Nie można utworzyć pliku aktualizacji: ") + sciezka);
        m_widok.Dopisz(QStringLiteral("BŁĄD: Nie można zapisać pliku ") + sciezka);
        PodajOdnosnik();
        return {};
    }

    UstawStan(TStanAktualizacji::Pobieranie);
    // The bar's maximum is the announced length, or 0 when it is unknown.
    m_widok.Postep(std::max<qint64>(dlugosc, 0), 0);
    // The connection is kept so that it can be dropped right after the download, and no late
    // progress reaches the view.
    const QMetaObject::Connection postep = connect(
        m_klient.get(), &TKlientAktualizacji::Postep, this, [this](qint64 odebrane, qint64 wszystkie) {
            m_widok.Postep(std::max<qint64>(wszystkie, 0), odebrane);
        });
    // Never more than the server announced, nor than any package has.
    const TOdpowiedzSerwera pakiet = m_klient->PobierzDoPliku(
        Adres(m_nazwa), plik, dlugosc >= 0 ? std::min(dlugosc, MaksRozmiarPakietu) : MaksRozmiarPakietu);
    // The file is closed before the hash is taken in Uruchom, so everything written is on disk.
    plik.close();
    disconnect(postep);
    // Back in Sprawdzanie, Anuluj can still abort until the installer starts.
    UstawStan(TStanAktualizacji::Sprawdzanie);
    if (pakiet.Wynik == TWynik::Anulowane) {
        LogMessage(LogOstrzezenie, QStringLiteral("Anulowano pobieranie aktualizacji: ") + m_nazwa);
        m_widok.Dopisz(QStringLiteral("Anulowano pobieranie aktualizacji."));
        m_katalog.reset();
        return {};
    }
    if (!pakiet.Udane()) {
        // A partial package is of no use to anyone.
        m_katalog.reset();
        BladZadania(pakiet);
        return {};
    }
    // 1 of 1 shows the bar full whatever the length was.
    m_widok.Postep(1, 1);
    return sciezka;
}

bool TAktualizacja::Uruchom(const QString &sciezka)
{
    UstawStan(TStanAktualizacji::Uruchamianie);
    LogMessage(LogInformacja, QStringLiteral("Uruchamianie aktualizacji: ") + sciezka);
    m_widok.Dopisz(QStringLiteral("Uruchamianie aktualizacji"));

    // Nothing downloaded is opened before the signed list proves it is ours.
    if (SkrotPliku(sciezka) != m_opis.Sha256) {
        LogMessage(LogBlad, QStringLiteral("Skrót SHA-256 pakietu różni się od podanego na liście aktualizacji: ") +
                                sciezka);
        return NieUruchomiono(sciezka);
    }
    QString opis;
    // A missing callback counts as failure; `opis` carries either the installer's description or
    // the reason it failed.
    if (!m_parametry.PrzekazInstalator || !m_parametry.PrzekazInstalator(sciezka, opis)) {
        LogMessage(LogBlad, QStringLiteral("Nie uruchomiono instalatora pakietów: ") + opis);
        m_widok.Dopisz(opis);
        return NieUruchomiono(sciezka);
    }
    // All the program knows: the installer is running. It reads the package
    // when the user confirms, so the folder stays until the program ends.
    LogMessage(LogInformacja, QStringLiteral("Uruchomiono instalator pakietów %1 z pakietem %2").arg(opis, sciezka));
    m_widok.Dopisz(QStringLiteral("Uruchomiono instalator pakietów: %1.").arg(opis));
    // The folder's owner moves out of this object, so the package outlives the dialog for the
    // installer to read.
    ZachowajDoKonca(std::move(m_katalog));
    return true;
}

bool TAktualizacja::NieUruchomiono(const QString &sciezka)
{
    m_widok.Dopisz(QStringLiteral("Nie można zainstalować aktualizacji."));
    LogMessage(LogBlad, QStringLiteral("Nie udało się uruchomić aktualizacji: ") + sciezka);
    // The downloaded package is removed together with its folder.
    m_katalog.reset();
    ShowMessageBox(QStringLiteral("Nie można zainstalować aktualizacji.\r\n"
                                  "Aby usunąć problem, skontaktuj się z firmą Vardel."),
                   QStringLiteral("Błąd"), MB_OK | MB_ICONWARNING);
    return false;
}

void TAktualizacja::Anuluj()
{
    // Only these states can have a request under way; in any other state nothing happens.
    if (m_stan == TStanAktualizacji::Sprawdzanie || m_stan == TStanAktualizacji::Pobieranie)
        m_klient->Przerwij();
}

// --- The quiet check at start ----------------------------------------------------------

TSprawdzanieAktualizacji::TSprawdzanieAktualizacji(TParametryAktualizacji parametry)
    : m_parametry(std::move(parametry))
{
}

void TSprawdzanieAktualizacji::Zatrzymaj()
{
    // The interruption flag is checked in run after the list arrives; wait then blocks until run
    // returns.
    requestInterruption();
    quit();
    wait();
}

void TSprawdzanieAktualizacji::run()
{
    try {
        TKlientAktualizacji klient(m_parametry.Wersja);
        const TListaZPodpisem lista = PobierzListe(klient, m_parametry);
        // The signature is fetched only after the list succeeded, so this one test stops on either
        // failure and on a stop request.
        if (!lista.Podpis.Udane() || isInterruptionRequested())
            return;
        const TOfertaAktualizacji oferta =
            OcenListe(lista.Lista.Dane, lista.Podpis.Dane, m_parametry.Klucz, m_parametry.Wersja);
        // Only a newer package is announced; every other result, and any exception, ends the check
        // silently.
        if (oferta.Wynik == TOfertaAktualizacji::TWynik::Jest)
            emit Znaleziona(oferta.Nazwa);
    } catch (...) {
        // The check is a courtesy: whatever goes wrong, the program goes on without it.
    }
}

QPointer<TSprawdzanieAktualizacji> SprawdzAktualizacjeWTle(QObject *kontekst,
                                                           std::function<void()> poZnalezieniu,
                                                           TParametryAktualizacji parametry)
{
    // No thread is made, and null is returned, when automatic updates are off or no server is set.
    if (!AutoUpdate || parametry.Serwer.isEmpty())
        return nullptr;
    auto *watek = new TSprawdzanieAktualizacji(std::move(parametry));
    // Znaleziona is emitted on the worker thread. With `kontekst` as receiver, the callback runs
    // on its thread and is dropped if `kontekst` is gone.
    QObject::connect(watek, &TSprawdzanieAktualizacji::Znaleziona, kontekst,
                     [poZnalezieniu = std::move(poZnalezieniu)] { poZnalezieniu(); });
    // The thread deletes itself when it finishes, which turns the returned QPointer null.
    QObject::connect(watek, &QThread::finished, watek, &QObject::deleteLater);
    if (QCoreApplication *aplikacja = QCoreApplication::instance())
        QObject::connect(aplikacja, &QCoreApplication::aboutToQuit, watek,
                         &TSprawdzanieAktualizacji::Zatrzymaj);
    watek->start();
    return watek;
}
