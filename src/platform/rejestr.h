#pragma once

// A small registry of our own: two branches (machine-wide and per-user), each an
// INI file, holding sections (keys) of typed named values.
//
// Branch files:
//   user branch     $TESSORA_USER_CONFIG, else <user config folder>/Vardel/Tessora sp N.conf
//   machine branch  $TESSORA_MACHINE_CONFIG, else /etc/xdg/Vardel/Tessora sp N.conf
// The environment is read when a branch handle (TRejestr) is made.
//
// A section is named by its path below the program's key; nested sections are separated
// by a backslash ("Pozycje pól\sp_4\Pola"). Section and value names are unique regardless
// of letter case: a lookup finds the stored name case-insensitively, and writing an
// existing name in another case replaces that value's data, keeping its stored name.
// Names may hold any character ('/', '\\', '%', Polish letters, spaces); the layer
// escapes them so the INI file keeps them apart from its own group separators.
//
// INI files carry no types, so every value is stored with a type tag, as .reg files do:
//   sz:<text>        string
//   dword:<decimal>  32-bit integer
//   hex:<hex bytes>  binary (empty for the items of a list)
// A value without a tag (put in by hand or by installation tools) reads as a string.
//
// Nothing here reports failures: reads give "missing", writes return false.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace rejestr
{

enum class TGalaz { Maszyna, Uzytkownik };

// Path of the branch's INI file (environment override or the standard location).
QString SciezkaGalezi(TGalaz galaz);
// Path of the machine-wide branch's file in the system, whatever the environment says.
QString SystemowaSciezkaMaszyny();

enum class TTyp { Tekst, Liczba, Binarna };

struct TWartosc {
    QString nazwa;
    TTyp typ = TTyp::Tekst;
    QString tekst;     // TTyp::Tekst
    qint32 liczba = 0; // TTyp::Liczba
    QByteArray bajty;  // TTyp::Binarna

    static TWartosc Tekst(const QString &nazwa, const QString &tekst);
    static TWartosc Liczba(const QString &nazwa, qint32 liczba);
    static TWartosc Binarna(const QString &nazwa, const QByteArray &bajty);
};

// An open section: the handle's group path and whether it was opened for writing.
struct TSekcja {
    QString grupa;
    bool doZapisu = false;
};

// Handle on one branch file. Changes reach the file at Synchronizuj() and on destruction.
class TRejestr
{
public:
    explicit TRejestr(TGalaz galaz);
    explicit TRejestr(const QString &plik);
    ~TRejestr();
    TRejestr(const TRejestr &) = delete;
    TRejestr &operator=(const TRejestr &) = delete;

    QString Plik() const { return m_plik; }
    // True when the file can be written (it exists writable, or can be created).
    bool Zapisywalny() const;

    // Opens a section. With `utworz`, a missing section is created when the file is
    // writable; a section that exists is opened for writing when the file is writable
    // and read-only otherwise. Empty when the section can be opened in neither way.
    std::optional<TSekcja> OtworzSekcje(const QString &sciezka, bool utworz);
    bool IstniejeSekcja(const QString &sciezka) const;
    // Deletes the section with its values and nested sections.
    bool UsunSekcje(const QString &sciezka);
    // Names of the sections directly below `sciezka` (empty path: the top level).
    QStringList Podsekcje(const QString &sciezka) const;

    std::optional<TWartosc> Czytaj(const TSekcja &sekcja, const QString &nazwa) const;
    bool Zapisz(const TSekcja &sekcja, const TWartosc &wartosc);
    bool Usun(const TSekcja &sekcja, const QString &nazwa);
    QStringList Nazwy(const TSekcja &sekcja) const;
    QList<TWartosc> Wartosci(const TSekcja &sekcja) const;
    bool Wyczysc(const TSekcja &sekcja);

    // Writes pending changes to the file; false when that failed. After a failure the
    // handle drops what it could not write and becomes read-only.
    bool Synchronizuj();

private:
    QString ZnajdzGrupe(const QString &sciezka) const;
    QString ZnajdzKlucz(const QString &grupa, const QString &nazwa) const;
    void Otworz();

    QString m_plik;
    std::unique_ptr<QSettings> m_ini;
    bool m_bladZapisu = false;
};

// Escaping of one name (section path component or value name) for the INI layer.
QString KodujNazwe(const QString &nazwa);
QString DekodujNazwe(const QString &zakodowana);

} // namespace rejestr
