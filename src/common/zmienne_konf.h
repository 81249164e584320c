#pragma once

// The program's settings: process-wide variables named after their stored value names,
// the default school data, the four editable lists, and their loading and saving.
//
// The variables start with their built-in defaults, take the stored values in
// LoadSettings() (machine-wide branch first, then the user branch over it) and change
// only in memory until SaveSettings().

#include <QString>
#include <QStringList>

// Section "Konfiguracja", in the order in which the values are read and written.
extern bool DrukNaGiloszu;                // "Druk na giloszu"
extern int ZestawWzorow;                  // "Zestaw wzorów"
extern QString ZestawNowychGrup;          // "Zestaw wzorów nowych grup": a set's name; empty: the newest
extern bool DrugieImie;                   // "Drugie imię"
extern int NumerNaSwiadectwie;            // "Numer na świadectwie"
extern bool Kreskowanie;                  // "Kreskowanie"
extern bool DzielWywiad;                  // "Dziel wywiad"
extern QString Adnotacja1;                // "Adnotacja 1"
extern QString Adnotacja2;                // "Adnotacja 2"
extern bool AutoUpdate;                   // "Auto update"
extern bool PokazujGilosz;                // "Pokazuj gilosz"
extern int KryteriumSortowania;           // "Kryterium sortowania"
extern bool NajpierwPaski;                // "Najpierw paski"
extern bool PierwszaKonfiguracja;         // "Pierwsza konfiguracja"
extern QString OstatniKatalog;            // "Ostatni katalog"
extern bool UwzgledniajDodatkowe;         // "Uwzględniaj dodatkowe"
extern bool UwzgledniajReligie;           // "Uwzględniaj religię"
extern QString DomyslnaStopka;            // "Domyślna stopka"
extern QString WykazOcen;                 // "Wykaz ocen"
extern bool SprawdzajPesel;               // "Sprawdzaj PESEL"
extern bool WiodaceZero;                  // "Wiodące zero"
extern int Dupleks;                       // "Dupleks"
extern bool NieUstawiajPapieru;           // "Nie ustawiaj papieru"
extern int KategoriaUczniow;              // "Kategoria uczniów", 0..1
extern int Uprawnienia;                   // "Uprawnienia", 0..2
extern bool KreskowanieCzesciowe;         // "Kreskowanie częściowe"
extern bool EnterZmieniaUcznia;           // "ENTER zmienia ucznia"
extern bool IdUczniowNaSeriachArkuszy;    // "ID uczniów na seriach arkuszy"
extern bool WywiadowkaStylWolny;          // "Wywiadówka styl wolny"
extern int CyfrPoPrzecinkuWSredniej;      // "Cyfr po przecinku w średniej"
extern QString SeparatorCsv;              // "Separator CSV"
extern bool KorektaFormOcenPoZmianiePlci; // "Korekta form ocen po zmianie płci"
extern bool KreskowanieNaArkuszach;       // "Kreskowanie na arkuszach" (default: "Kreskowanie")
extern bool WykropkowanePola;             // "Wykropkowane pola"
extern bool DodajSufiksDaty;              // "Dodaj sufiks daty"
extern bool ZapisujUstawieniaGlobalne;    // "Zapisuj ustawienia globalne"
// What the rules ask of a certificate with distinction in classes IV-VI: the
// end-of-year average in hundredths (475: 4,75) and the lowest behaviour grade.
extern int ProgSredniejWyroznienia;       // "Próg średniej wyróżnienia"
extern QString ProgZachowaniaWyroznienia; // "Próg zachowania wyróżnienia"
// What "Opcje wydruku" chose last: the destination (0 preview, 1 printer,
// 2 file; -1 none chosen yet), the file and its format.
extern int PrzeznaczenieWydruku; // "Przeznaczenie wydruku", -1..2
extern QString PlikWydruku;      // "Plik wydruku"
extern int FormatPlikuWydruku;   // "Format pliku wydruku"

// Read from the machine-wide branch only, never written by the program; in an installed
// program from its file in the system only (CzytajUstawieniaAktualizacji).
extern QString SerwerAktualizacji;     // "Serwer aktualizacji"
extern QString PodkatalogAktualizacji; // "Podkatalog aktualizacji"
// "Klucz aktualizacji": the Ed25519 public key the list of updates must be signed with, as
// the base64 text of its 32 bytes; by default the maker's key, built in from the file the
// build option TESSORA_KLUCZ_AKTUALIZACJI names.
extern QString KluczPublicznyAktualizacji;

// Reads the three update settings above from the machine-wide branch: in an installed
// program (`zainstalowany`) from its file in the system, never from a file the environment
// names, so that whoever can set a user's environment cannot choose the key or the server;
// otherwise (the build tree, tests) from the branch's file as the environment may name it.
// LoadSettings calls it with ProgramZainstalowany().
void CzytajUstawieniaAktualizacji(bool zainstalowany);

// Section "Dane szkoły": indexes 1..7 (0 unused); the value names are also the names of
// the certificate fields that receive them.
extern QString DaneSzkoly[8];
extern const char *const NazwyDanychSzkoly[8]; // [0] is nullptr

// Lists, each stored as the value names of its own section.
extern QStringList ListaJezykow;                // "Języki"
extern QStringList ListaPrzedmiotowDodatkowych; // "Przedmioty dodatkowe"
extern QStringList ListaOcenDoWyboru;           // "Oceny"
extern QStringList WyrazyNieNaKoncu;            // "Lista wyrazów"

// Every setting, the school data and the lists back to the built-in defaults.
void PrzywrocDomyslne();

// Loads the machine-wide branch, the update server values, then the user branch.
void LoadSettings();
// Saves into the user branch and, with "Zapisuj ustawienia globalne", the machine-wide
// branch too; closes the store.
void SaveSettings();
// Fills WyrazyNieNaKoncu from "wyrazy.txt" (Windows-1250, one word per line) in
// `folder`; any failure leaves the list as it was. Returns whether the file was read.
bool LoadWordListFile(const QString &folder);
