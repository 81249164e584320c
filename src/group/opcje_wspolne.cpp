#include "group/opcje_wspolne.h"

#include "common/wiersz_polecen.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "platform/szyfrowanie.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using xercesc::DOMElement;

void DodajOpcjeKlasy(QCommandLineParser &parser)
{
    DodajOpcjeWspolna(parser,
                      {OpcjaKlasa,
                       QStringLiteral("Klasa: numer lub cyfra rzymska (np. 8 lub VIII), jedna z klas zestawu "
                                      "wzorów pliku; domyślnie klasa zaznaczona w pliku (przy --sou-eksport "
                                      "bez tej opcji eksport bez ocen)."),
                       QStringLiteral("klasa")});
}

void DodajOpcjeUcznia(QCommandLineParser &parser)
{
    DodajOpcjeWspolna(parser, {OpcjaUczen,
                               QStringLiteral("Tylko ten uczeń (\"Nazwisko Imię\" lub numer w pliku); można "
                                              "powtarzać. Domyślnie wszyscy uczniowie."),
                               QStringLiteral("uczeń")});
}

void DodajOpcjeHasla(QCommandLineParser &parser)
{
    parser.addOption({OpcjaHasloFd,
                      QStringLiteral("Hasło zaszyfrowanego pliku grupy czytane z deskryptora pliku N (np. "
                                     "--haslo-fd 3 3<plik_z_haslem); bez tej opcji ze zmiennej środowiskowej "
                                     "%1. Hasła nie podaje się w wierszu poleceń.")
                          .arg(QLatin1String(ZmiennaHasla)),
                      QStringLiteral("N")});
}

namespace
{

// The longest password read from a descriptor; the rest is not read.
constexpr qsizetype MaksDlugoscHasla = 4096;

// The password the descriptor holds (up to its end), one line end dropped;
// null when it gives nothing.
std::shared_ptr<const szyfr::THaslo> HasloZDeskryptora(int fd)
{
    QByteArray dane(MaksDlugoscHasla, Qt::Uninitialized);
    qsizetype ile = 0;
    while (ile < dane.size()) {
        const ssize_t n = ::read(fd, dane.data() + ile, size_t(dane.size() - ile));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        ile += n;
    }
    qsizetype dlugosc = ile;
    if (dlugosc > 0 && dane[dlugosc - 1] == '\n')
        --dlugosc;
    if (dlugosc > 0 && dane[dlugosc - 1] == '\r')
        --dlugosc;
    // Read in place: no copy of the password is left unwiped.
    std::shared_ptr<const szyfr::THaslo> haslo =
        dlugosc ? szyfr::THaslo::Z(QByteArray::fromRawData(dane.constData(), dlugosc)) : nullptr;
    szyfr::Wytrzyj(dane);
    return haslo;
}

} // namespace

bool UstawHasloPolecen(const QCommandLineParser &parser, QString &blad)
{
    int fd = -1;
    if (parser.isSet(OpcjaHasloFd)) {
        bool liczba = false;
        fd = parser.value(OpcjaHasloFd).toInt(&liczba);
        if (!liczba || fd < 0 || ::fcntl(fd, F_GETFD) == -1) {
            blad = QStringLiteral("--haslo-fd: \"%1\" nie jest numerem otwartego deskryptora pliku.")
                       .arg(parser.value(OpcjaHasloFd));
            return false;
        }
    }
    QByteArray zmienna = qgetenv(ZmiennaHasla);
    // Gone also from what /proc shows of the process's environment.
    if (char *wartosc = std::getenv(ZmiennaHasla))
        std::fill_n(wartosc, std::strlen(wartosc), '\0');
    qunsetenv(ZmiennaHasla);
    auto haslo = std::make_shared<std::shared_ptr<const szyfr::THaslo>>(
        fd < 0 && !zmienna.isEmpty() ? szyfr::THaslo::Z(zmienna) : nullptr);
    szyfr::Wytrzyj(zmienna);
    szyfr::UstawZrodloHasla([fd, haslo](const QString &, const QString &poprzedniBlad) {
        if (!poprzedniBlad.isEmpty())
            return std::shared_ptr<const szyfr::THaslo>();
        if (!*haslo && fd >= 0)
            *haslo = HasloZDeskryptora(fd);
        if (!*haslo)
            WypiszKomunikat(stderr,
                            QStringLiteral("Potrzebne jest hasło pliku grupy: podaj je przez --haslo-fd N "
                                           "(z deskryptora pliku) albo w zmiennej środowiskowej %1.")
                                .arg(QLatin1String(ZmiennaHasla)));
        return *haslo;
    });
    return true;
}

bool WczytajGrupePolecenia(const QString &sciezka, const QString &klasa, TPlikPolecenia &plik, int &kod,
                           QString &blad)
{
    kod = WynikBlad;
    plik.Sciezka = sciezka;
    if (!QFileInfo(sciezka).isFile()) {
        blad = QStringLiteral("Nie ma pliku grupy \"%1\".").arg(sciezka);
        return false;
    }
    TBladPliku b;
    if (!plik.Grupa.WczytajGrupe(sciezka, &b)) {
        blad = QStringLiteral("Nie można otworzyć pliku grupy \"%1\": %2").arg(sciezka, b.tekst);
        return false;
    }
    const std::optional<int> zestaw = ZestawDlaGrupy(plik.Korzen(), blad);
    if (!zestaw)
        return false;
    plik.Zestaw = *zestaw;
    const QString nazwaZestawu = TekstPodelementu(plik.Korzen(), QStringLiteral("zestaw_wzorow"));
    if (!nazwaZestawu.isEmpty() && ListaZestawowWzorow().Indeks(nazwaZestawu) < 0)
        plik.Uwagi.append(TekstNieznanegoZestawu(nazwaZestawu));
    if (const QString poza = TekstKlasPozaZestawem(plik.Korzen(), plik.Zestaw); !poza.isEmpty())
        plik.Uwagi.append(poza);
    for (QString &uwaga : plik.Uwagi)
        uwaga = uwaga.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();

    if (klasa.isEmpty())
        return true;
    const TZakresKlas klasyZestawu = KlasyZestawu(plik.Zestaw);
    plik.Klasa = IndeksKlasyZTekstu(klasa);
    if (klasyZestawu.Zawiera(plik.Klasa))
        return true;
    plik.Klasa = -1;
    kod = WynikZleOpcje;
    blad = QStringLiteral("Nieznana klasa \"%1\": zestaw wzorów \"%2\" ma klasy %3.")
               .arg(klasa, ListaZestawowWzorow().Nazwa(plik.Zestaw), DozwoloneKlasy(klasyZestawu));
    return false;
}

void WypiszUwagi(const TPlikPolecenia &plik)
{
    for (const QString &uwaga : plik.Uwagi)
        WypiszKomunikat(stderr, uwaga);
    WypiszKomunikat(stderr, OpisUwagGrupy(plik.Grupa.Uwagi()));
}

bool JedenPlikGrupy(const QCommandLineParser &parser, QString &sciezka, QString &blad)
{
    const QStringList pliki = parser.positionalArguments();
    if (pliki.size() != 1) {
        blad = QStringLiteral("Należy podać dokładnie jeden plik grupy (.gpa).");
        return false;
    }
    sciezka = pliki.first();
    return true;
}

bool WczytajPlikPolecenia(const QCommandLineParser &parser, bool zKlasa, TPlikPolecenia &plik, int &kod,
                          QString &blad)
{
    kod = WynikZleOpcje;
    QString sciezka;
    if (!JedenPlikGrupy(parser, sciezka, blad))
        return false;
    const QString klasa = zKlasa ? parser.value(OpcjaKlasa) : QString();
    return WczytajGrupePolecenia(sciezka, klasa, plik, kod, blad);
}

bool UczniowieZWierszaPolecen(const DOMElement *grupa, const QList<DOMElement *> &wszyscy,
                              const QStringList &nazwy, QList<DOMElement *> &wybrani, QString &blad)
{
    if (nazwy.isEmpty()) {
        wybrani = wszyscy;
        return true;
    }
    const QList<DOMElement *> wPliku = Uczniowie(grupa);
    QSet<const DOMElement *> chciani;
    for (const QString &nazwa : nazwy) {
        bool liczba = false;
        const int numer = nazwa.trimmed().toInt(&liczba);
        bool znaleziony = false;
        if (liczba && numer >= 1 && numer <= wPliku.size()) {
            chciani.insert(wPliku[numer - 1]);
            znaleziony = true;
        } else {
            const QString szukany = nazwa.simplified();
            for (const DOMElement *u : wPliku)
                if (TekstUcznia(u).simplified().compare(szukany, Qt::CaseInsensitive) == 0) {
                    chciani.insert(u);
                    znaleziony = true;
                }
        }
        if (!znaleziony) {
            blad = QStringLiteral("W pliku grupy nie ma ucznia \"%1\".").arg(nazwa);
            return false;
        }
    }
    for (DOMElement *u : wszyscy)
        if (chciani.contains(u))
            wybrani.append(u);
    return true;
}
