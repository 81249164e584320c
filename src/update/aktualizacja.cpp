#include "update/aktualizacja.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "platform/rejestr.h"
#include "update/klient_aktualizacji.h"
#include "update/lista_aktualizacji.h"
#include "update/podpis_aktualizacji.h"

#include <QCoreApplication>
#include <QDesktopServices>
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
    return QStringLiteral("Rozmiar: ") + QString::number((dlugosc + 1023) / 1024) + QStringLiteral(" KB");
}

bool OtworzPakiet(const QString &sciezka)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(sciezka));
}

} // namespace

TParametryAktualizacji ParametryAktualizacji()
{
    return {SerwerAktualizacji,  PodkatalogAktualizacji, ProgramVersion(),
            KluczAktualizacji(), TempFolder(),           OtworzPakiet};
}

QString KomunikatBrakuSerwera()
{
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
    connect(m_klient.get(), &TKlientAktualizacji::Zdarzenie, this,
            [](const QString &wiersz) { LogMessage(LogInformacja, wiersz); });
}

TAktualizacja::~TAktualizacja() = default;

void TAktualizacja::UstawStan(TStanAktualizacji stan)
{
    m_stan = stan;
    m_widok.UstawStan(stan);
}

QUrl TAktualizacja::Adres(const QString &nazwa) const
{
    return AdresPlikuAktualizacji(m_parametry.Serwer, m_parametry.Podkatalog, nazwa);
}

void TAktualizacja::PodajOdnosnik()
{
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
    m_widok.Dopisz((odpowiedz.Wynik == TWynik::BladPolaczenia ? QStringLiteral("BŁĄD POŁĄCZENIA: ")
                                                              : QStringLiteral("BŁĄD: ")) +
                   odpowiedz.Komunikat);
    PodajOdnosnik();
}

bool TAktualizacja::Pobierz()
{
    if (m_stan != TStanAktualizacji::Bezczynny)
        return false;
    m_nazwa.clear();
    m_widok.WyczyscDziennik();
    if (m_parametry.Serwer.trimmed().isEmpty()) {
        // Nothing to ask: the school has not said where its updates are.
        LogMessage(LogInformacja, QStringLiteral("Aktualizacja: nie ustawiono serwera aktualizacji"));
        m_widok.Dopisz(KomunikatBrakuSerwera());
        return false;
    }
    UstawStan(TStanAktualizacji::Sprawdzanie);
    m_widok.Postep(3, 0);
    const bool przekazano = [this] {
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
    m_widok.Dopisz(QStringLiteral("Pobieranie listy aktualizacji"));
    const TOdpowiedzSerwera lista = m_klient->Pobierz(Adres(NazwaListyAktualizacji), MaksDlugoscListy);
    if (lista.Wynik == TWynik::Anulowane)
        return false;
    if (!lista.Udane()) {
        BladZadania(lista);
        return false;
    }
    m_widok.Postep(3, 1);
    m_nazwa = WybierzAktualizacje(CzytajListeAktualizacji(lista.Dane), m_parametry.Wersja);
    m_widok.Postep(3, 2);
    if (m_nazwa.isEmpty()) {
        const QString brak = QStringLiteral("Nie ma dostępnych aktualizacji dla tej wersji programu.");
        m_widok.Dopisz(brak);
        LogMessage(LogInformacja, QStringLiteral("Brak aktualizacji"));
        ShowMessageBox(brak, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_widok.Dopisz(QStringLiteral("Znaleziono aktualizację."));
    return true;
}

bool TAktualizacja::Zapytaj(qint64 &dlugosc)
{
    const TOdpowiedzSerwera naglowki = m_klient->Naglowki(Adres(m_nazwa));
    if (naglowki.Wynik == TWynik::Anulowane)
        return false;
    if (!naglowki.Udane()) {
        BladZadania(naglowki);
        return false;
    }
    dlugosc = naglowki.Dlugosc;
    const QString rozmiar = WierszRozmiaru(dlugosc);
    m_widok.Dopisz(rozmiar);
    UstawStan(TStanAktualizacji::Pytanie);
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
        m_katalog = std::make_unique<QTemporaryDir>(m_parametry.KatalogTymczasowy +
                                                    QStringLiteral("tessora-aktualizacja-XXXXXX"));
        if (m_katalog->isValid()) {
            sciezka = m_katalog->filePath(NazwaPakietuAktualizacji);
            plik.setFileName(sciezka);
        }
    }
    if (plik.fileName().isEmpty() || !plik.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_katalog.reset();
        LogMessage(LogBlad, QStringLiteral("Nie można utworzyć pliku aktualizacji: ") + sciezka);
        m_widok.Dopisz(QStringLiteral("BŁĄD: Nie można zapisać pliku ") + sciezka);
        PodajOdnosnik();
        return {};
    }

    UstawStan(TStanAktualizacji::Pobieranie);
    m_widok.Postep(std::max<qint64>(dlugosc, 0), 0);
    const QMetaObject::Connection postep = connect(
        m_klient.get(), &TKlientAktualizacji::Postep, this, [this](qint64 odebrane, qint64 wszystkie) {
            m_widok.Postep(std::max<qint64>(wszystkie, 0), odebrane);
        });
    const TOdpowiedzSerwera pakiet = m_klient->PobierzDoPliku(Adres(m_nazwa), plik);
    plik.close();
    disconnect(postep);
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
    m_widok.Postep(1, 1);
    return sciezka;
}

bool TAktualizacja::Uruchom(const QString &sciezka)
{
    UstawStan(TStanAktualizacji::Uruchamianie);
    LogMessage(LogInformacja, QStringLiteral("Uruchamianie aktualizacji: ") + sciezka);
    m_widok.Dopisz(QStringLiteral("Uruchamianie aktualizacji"));

    // Nothing downloaded is opened before its signature proves it is ours.
    const QUrl adresPodpisu = Adres(m_nazwa + QStringLiteral(".sig"));
    const TOdpowiedzSerwera podpis = m_klient->Pobierz(adresPodpisu, DlugoscPodpisu);
    if (!podpis.Udane()) {
        LogMessage(LogBlad, QStringLiteral("Nie można pobrać podpisu aktualizacji ") +
                                adresPodpisu.toString() + QStringLiteral(": ") + podpis.Komunikat);
        return NieUruchomiono(sciezka);
    }
    if (!PlikPodpisany(sciezka, podpis.Dane, m_parametry.Klucz)) {
        LogMessage(LogBlad, QStringLiteral("Podpis aktualizacji jest nieprawidłowy: ") + sciezka);
        return NieUruchomiono(sciezka);
    }
    if (!m_parametry.PrzekazInstalator || !m_parametry.PrzekazInstalator(sciezka))
        return NieUruchomiono(sciezka);
    // The installer reads the package after the program has closed.
    m_katalog->setAutoRemove(false);
    m_katalog.reset();
    return true;
}

bool TAktualizacja::NieUruchomiono(const QString &sciezka)
{
    m_widok.Dopisz(QStringLiteral("Nie można zainstalować aktualizacji."));
    LogMessage(LogBlad, QStringLiteral("Nie udało się uruchomić aktualizacji: ") + sciezka);
    m_katalog.reset();
    ShowMessageBox(QStringLiteral("Nie można zainstalować aktualizacji.\r\n"
                                  "Aby usunąć problem, skontaktuj się z firmą Vardel."),
                   QStringLiteral("Błąd"), MB_OK | MB_ICONWARNING);
    return false;
}

void TAktualizacja::Anuluj()
{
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
    requestInterruption();
    quit();
    wait();
}

void TSprawdzanieAktualizacji::run()
{
    try {
        TKlientAktualizacji klient(m_parametry.Wersja);
        const TOdpowiedzSerwera lista = klient.Pobierz(
            AdresPlikuAktualizacji(m_parametry.Serwer, m_parametry.Podkatalog, NazwaListyAktualizacji),
            MaksDlugoscListy);
        if (!lista.Udane() || isInterruptionRequested())
            return;
        const QString nazwa = WybierzAktualizacje(CzytajListeAktualizacji(lista.Dane), m_parametry.Wersja);
        if (!nazwa.isEmpty())
            emit Znaleziona(nazwa);
    } catch (...) {
        // The check is a courtesy: whatever goes wrong, the program goes on without it.
    }
}

QPointer<TSprawdzanieAktualizacji> SprawdzAktualizacjeWTle(QObject *kontekst,
                                                           std::function<void()> poZnalezieniu,
                                                           TParametryAktualizacji parametry)
{
    if (!AutoUpdate || parametry.Serwer.isEmpty())
        return nullptr;
    auto *watek = new TSprawdzanieAktualizacji(std::move(parametry));
    QObject::connect(watek, &TSprawdzanieAktualizacji::Znaleziona, kontekst,
                     [poZnalezieniu = std::move(poZnalezieniu)] { poZnalezieniu(); });
    QObject::connect(watek, &QThread::finished, watek, &QObject::deleteLater);
    if (QCoreApplication *aplikacja = QCoreApplication::instance())
        QObject::connect(aplikacja, &QCoreApplication::aboutToQuit, watek,
                         &TSprawdzanieAktualizacji::Zatrzymaj);
    watek->start();
    return watek;
}
