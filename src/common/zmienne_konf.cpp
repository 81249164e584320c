#include "common/zmienne_konf.h"

#include "common/config.h"
#include "common/helper.h"
#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <variant>

bool DrukNaGiloszu;
int ZestawWzorow;
QString ZestawNowychGrup;
bool DrugieImie;
int NumerNaSwiadectwie;
bool Kreskowanie;
bool DzielWywiad;
QString Adnotacja1;
QString Adnotacja2;
bool AutoUpdate;
bool PokazujGilosz;
int KryteriumSortowania;
bool NajpierwPaski;
bool PierwszaKonfiguracja;
QString OstatniKatalog;
int PrzeznaczenieWydruku;
QString PlikWydruku;
int FormatPlikuWydruku;
bool UwzgledniajDodatkowe;
bool UwzgledniajReligie;
QString DomyslnaStopka;
QString WykazOcen;
bool SprawdzajPesel;
bool WiodaceZero;
int Dupleks;
bool NieUstawiajPapieru;
int KategoriaUczniow;
int Uprawnienia;
bool KreskowanieCzesciowe;
bool EnterZmieniaUcznia;
bool IdUczniowNaSeriachArkuszy;
bool WywiadowkaStylWolny;
int CyfrPoPrzecinkuWSredniej;
QString SeparatorCsv;
bool KorektaFormOcenPoZmianiePlci;
bool KreskowanieNaArkuszach;
bool WykropkowanePola;
bool DodajSufiksDaty;
bool ZapisujUstawieniaGlobalne;
int ProgSredniejWyroznienia;
QString ProgZachowaniaWyroznienia;

QString SerwerAktualizacji;
QString PodkatalogAktualizacji;
QString KluczPublicznyAktualizacji;

QString DaneSzkoly[8];
const char *const NazwyDanychSzkoly[8] = {nullptr, "sp_przed", "sp_po",    "sp_nr",
                                          "im_1",  "im_2",     "szkola_w", "szkola_woj"};

QStringList ListaJezykow;
QStringList ListaPrzedmiotowDodatkowych;
QStringList ListaOcenDoWyboru;
QStringList WyrazyNieNaKoncu;

namespace
{

// One row of section "Konfiguracja": stored name, variable, built-in default, and for
// integers the range the loaded value is clamped into.
struct TUstawienie {
    const char *nazwa;
    std::variant<bool *, int *, QString *> zmienna;
    std::variant<bool, int, const char *> domyslna;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    // When set, the value's default (built-in and while loading) is that setting's value.
    const bool *domyslnaZ = nullptr;
};

TUstawienie Logiczna(const char *nazwa, bool *zmienna, bool domyslna)
{
    return TUstawienie{nazwa, zmienna, domyslna};
}

TUstawienie Calkowita(const char *nazwa, int *zmienna, int domyslna,
                      int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max())
{
    return TUstawienie{nazwa, zmienna, domyslna, min, max};
}

TUstawienie Tekstowa(const char *nazwa, QString *zmienna, const char *domyslna)
{
    return TUstawienie{nazwa, zmienna, domyslna};
}

TUstawienie Wynikowa(const char *nazwa, bool *zmienna, const bool *zrodlo)
{
    TUstawienie u{nazwa, zmienna, false};
    u.domyslnaZ = zrodlo;
    return u;
}

// The settings in the order in which they are read and written.
const TUstawienie Ustawienia[] = {
    Logiczna("Druk na giloszu", &DrukNaGiloszu, true),
    Calkowita("Zestaw wzorów", &ZestawWzorow, 0),
    Tekstowa("Zestaw wzorów nowych grup", &ZestawNowychGrup, ""),
    Logiczna("Drugie imię", &DrugieImie, true),
    Calkowita("Numer na świadectwie", &NumerNaSwiadectwie, 1),
    Logiczna("Kreskowanie", &Kreskowanie, true),
    Logiczna("Dziel wywiad", &DzielWywiad, true),
    Tekstowa("Adnotacja 1", &Adnotacja1,
             "uczeń/uczennica realizował(a) program nauczania dostosowany do indywidualnych możliwości i "
             "potrzeb na podstawie orzeczenia"),
    Tekstowa("Adnotacja 2", &Adnotacja2, "wydanego przez zespół orzekający działający w"),
    Logiczna("Auto update", &AutoUpdate, true),
    Logiczna("Pokazuj gilosz", &PokazujGilosz, true),
    Calkowita("Kryterium sortowania", &KryteriumSortowania, 0),
    Logiczna("Najpierw paski", &NajpierwPaski, false),
    Logiczna("Pierwsza konfiguracja", &PierwszaKonfiguracja, true),
    Tekstowa("Ostatni katalog", &OstatniKatalog, ""),
    Logiczna("Uwzględniaj dodatkowe", &UwzgledniajDodatkowe, true),
    Logiczna("Uwzględniaj religię", &UwzgledniajReligie, true),
    Tekstowa("Domyślna stopka", &DomyslnaStopka, "Nr konta do wpłat na Radę Rodziców: "),
    Tekstowa("Wykaz ocen", &WykazOcen, "Wykaz ocen"),
    Logiczna("Sprawdzaj PESEL", &SprawdzajPesel, true),
    Logiczna("Wiodące zero", &WiodaceZero, false),
    Calkowita("Dupleks", &Dupleks, 0),
    Logiczna("Nie ustawiaj papieru", &NieUstawiajPapieru, false),
    Calkowita("Kategoria uczniów", &KategoriaUczniow, 0, 0, 1),
    Calkowita("Uprawnienia", &Uprawnienia, 0, 0, 2),
    Logiczna("Kreskowanie częściowe", &KreskowanieCzesciowe, false),
    Logiczna("ENTER zmienia ucznia", &EnterZmieniaUcznia, false),
    Logiczna("ID uczniów na seriach arkuszy", &IdUczniowNaSeriachArkuszy, false),
    Logiczna("Wywiadówka styl wolny", &WywiadowkaStylWolny, true),
    Calkowita("Cyfr po przecinku w średniej", &CyfrPoPrzecinkuWSredniej, 2),
    Tekstowa("Separator CSV", &SeparatorCsv, ";"),
    Logiczna("Korekta form ocen po zmianie płci", &KorektaFormOcenPoZmianiePlci, true),
    Wynikowa("Kreskowanie na arkuszach", &KreskowanieNaArkuszach, &Kreskowanie),
    Logiczna("Wykropkowane pola", &WykropkowanePola, true),
    Logiczna("Dodaj sufiks daty", &DodajSufiksDaty, true),
    Logiczna("Zapisuj ustawienia globalne", &ZapisujUstawieniaGlobalne, true),
    Calkowita("Próg średniej wyróżnienia", &ProgSredniejWyroznienia, 475, 100, 600),
    Tekstowa("Próg zachowania wyróżnienia", &ProgZachowaniaWyroznienia, "bardzo dobre"),
    Calkowita("Przeznaczenie wydruku", &PrzeznaczenieWydruku, -1, -1, 2),
    Tekstowa("Plik wydruku", &PlikWydruku, ""),
    Calkowita("Format pliku wydruku", &FormatPlikuWydruku, 0, 0, 15),
};

struct TLista {
    const char *sekcja;
    QStringList *lista;
};

const TLista Listy[] = {
    {"Języki", &ListaJezykow},
    {"Przedmioty dodatkowe", &ListaPrzedmiotowDodatkowych},
    {"Oceny", &ListaOcenDoWyboru},
    {"Lista wyrazów", &WyrazyNieNaKoncu},
};

const char *const SekcjaKonfiguracji = "Konfiguracja";
const char *const SekcjaDanychSzkoly = "Dane szkoły";

// Put into the machine-wide branch by installation tools, in the section the loading
// pass leaves open (the last list section).
const char *const NazwaSerwera = "Serwer aktualizacji";
const char *const NazwaPodkatalogu = "Podkatalog aktualizacji";
const char *const DomyslnyPodkatalog = "/Tessora/sp_N/";
const char *const NazwaKlucza = "Klucz aktualizacji";
const char *const DomyslnyKlucz = TESSORA_KLUCZ_AKTUALIZACJI;

template <class... F> struct Przypadki : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... F> Przypadki(F...) -> Przypadki<F...>;

QString U(const char *tekst)
{
    return QString::fromUtf8(tekst);
}

void CzytajWszystko(TConfig &c)
{
    c.OpenSection(U(SekcjaKonfiguracji));
    for (const TUstawienie &u : Ustawienia) {
        const QString nazwa = U(u.nazwa);
        std::visit(Przypadki{
                       [&](bool *z) { *z = c.ReadBool(nazwa, u.domyslnaZ ? *u.domyslnaZ : *z); },
                       [&](int *z) { *z = std::clamp(c.ReadInteger(nazwa, *z), u.min, u.max); },
                       [&](QString *z) { *z = c.ReadString(nazwa, *z); },
                   },
                   u.zmienna);
    }

    c.OpenSection(U(SekcjaDanychSzkoly));
    for (int i = 1; i <= 7; ++i)
        DaneSzkoly[i] = c.ReadString(U(NazwyDanychSzkoly[i]), DaneSzkoly[i]);

    for (const TLista &l : Listy) {
        c.OpenSection(U(l.sekcja));
        c.ReadList(*l.lista);
    }
}

void ZapiszWszystko(TConfig &c)
{
    c.OpenSection(U(SekcjaKonfiguracji));
    for (const TUstawienie &u : Ustawienia) {
        const QString nazwa = U(u.nazwa);
        std::visit(Przypadki{
                       [&](bool *z) { c.WriteBool(nazwa, *z); },
                       [&](int *z) { c.WriteInteger(nazwa, *z); },
                       [&](QString *z) { c.WriteString(nazwa, *z); },
                   },
                   u.zmienna);
    }

    c.OpenSection(U(SekcjaDanychSzkoly));
    for (int i = 1; i <= 7; ++i)
        c.WriteString(U(NazwyDanychSzkoly[i]), DaneSzkoly[i]);

    for (const TLista &l : Listy) {
        c.OpenSection(U(l.sekcja));
        // The update values share the machine-wide branch's last list section;
        // rewriting the list must not wipe what the installation put there.
        QList<rejestr::TWartosc> zachowane;
        if (c.IsMachineBranch()) {
            for (const rejestr::TWartosc &w : c.ReadValues()) {
                if (w.nazwa.compare(U(NazwaSerwera), Qt::CaseInsensitive) == 0 ||
                    w.nazwa.compare(U(NazwaPodkatalogu), Qt::CaseInsensitive) == 0 ||
                    w.nazwa.compare(U(NazwaKlucza), Qt::CaseInsensitive) == 0)
                    zachowane << w;
            }
        }
        QStringList lista = *l.lista;
        for (const rejestr::TWartosc &w : zachowane)
            lista.removeIf([&](const QString &s) { return s.compare(w.nazwa, Qt::CaseInsensitive) == 0; });
        c.WriteList(lista);
        for (const rejestr::TWartosc &w : zachowane)
            c.WriteValue(w);
    }
}

const bool Zainicjowane = (PrzywrocDomyslne(), true);

} // namespace

void PrzywrocDomyslne()
{
    for (const TUstawienie &u : Ustawienia) {
        std::visit(Przypadki{
                       [&](bool *z) { *z = u.domyslnaZ ? *u.domyslnaZ : std::get<bool>(u.domyslna); },
                       [&](int *z) { *z = std::get<int>(u.domyslna); },
                       [&](QString *z) { *z = U(std::get<const char *>(u.domyslna)); },
                   },
                   u.zmienna);
    }
    SerwerAktualizacji.clear();
    PodkatalogAktualizacji = U(DomyslnyPodkatalog);
    KluczPublicznyAktualizacji = U(DomyslnyKlucz);
    for (QString &d : DaneSzkoly)
        d.clear();
    for (const TLista &l : Listy)
        l.lista->clear();
}

void LoadSettings()
{
    TConfig &c = Config();
    c.UseMachineBranch();
    CzytajWszystko(c);
    // The user branch is never asked for these: what a list of updates must be signed
    // with is the administrator's to decide, not something a user's own settings could
    // change.
    CzytajUstawieniaAktualizacji(ProgramZainstalowany());

    c.UseUserBranch();
    CzytajWszystko(c);
}

void CzytajUstawieniaAktualizacji(bool zainstalowany)
{
    rejestr::TRejestr galaz(zainstalowany ? rejestr::SystemowaSciezkaMaszyny()
                                          : rejestr::SciezkaGalezi(rejestr::TGalaz::Maszyna));
    // The section the loading pass leaves open: the last list's.
    const std::optional<rejestr::TSekcja> sekcja = galaz.OtworzSekcje(U(std::end(Listy)[-1].sekcja), false);
    const auto czytaj = [&](const char *nazwa, const char *domyslna) {
        const std::optional<rejestr::TWartosc> w = sekcja ? galaz.Czytaj(*sekcja, U(nazwa)) : std::nullopt;
        return w && w->typ == rejestr::TTyp::Tekst ? w->tekst : U(domyslna);
    };
    SerwerAktualizacji = czytaj(NazwaSerwera, "");
    PodkatalogAktualizacji = czytaj(NazwaPodkatalogu, DomyslnyPodkatalog);
    KluczPublicznyAktualizacji = czytaj(NazwaKlucza, DomyslnyKlucz);
}

void SaveSettings()
{
    TConfig &c = Config();
    c.UseUserBranch();
    ZapiszWszystko(c);
    if (ZapisujUstawieniaGlobalne) {
        c.UseMachineBranch();
        ZapiszWszystko(c);
    }
    c.Close();
}

bool LoadWordListFile(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // A list of short words: a megabyte is far more than it ever holds.
    QByteArray bajty;
    QString tekst, blad;
    if (!odczyt::CzytajPlik(QDir(folder).filePath(QStringLiteral("wyrazy.txt")), odczyt::MiB, bajty, blad) ||
        !kodowanie::Dekoduj1250(bajty, tekst, blad))
        return false;
    QStringList wyrazy;
    for (const QString &wiersz : tekst.split(u'\n')) {
        const QString wyraz = wiersz.trimmed();
        if (!wyraz.isEmpty())
            wyrazy << wyraz;
    }
    WyrazyNieNaKoncu = wyrazy;
    return true;
}
