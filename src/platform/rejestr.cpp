/*
 * Stores typed, named values in an INI file through QSettings, in sections addressed by
 * backslash-separated paths. Names are encoded so '%', '/' and '\' survive as INI keys and groups.
 * Lookups try the exact name first, then ignore letter case, so an existing spelling is reused.
 * Each value is stored as text with a tag for its type. A handle whose file could not be read, or
 * whose sync failed, refuses every later write.
 */
#include "platform/rejestr.h"

#include <QSettings>
#include <QStandardPaths>

namespace rejestr
{

namespace
{

const QString NazwaPliku = QStringLiteral("/Vardel/Tessora sp N.conf");

// Marks a section that exists but may hold no values: INI files keep no empty groups.
// No encoded name can equal it, because an encoded name never holds a bare '%'
// followed by anything but "25", "2F" or "5C".
const QString ZnacznikSekcji = QStringLiteral("%sekcja");

const QString TagTekstu = QStringLiteral("sz:");
const QString TagLiczby = QStringLiteral("dword:");
const QString TagBinarnej = QStringLiteral("hex:");

QString ZeSrodowiska(const char *zmienna)
{
    return qEnvironmentVariable(zmienna);
}

// Example: Liczba 5 becomes "dword:5" and Binarna with bytes 0x0A 0x1B becomes "hex:0a1b"; the
// return after the switch covers a typ outside the enumeration.
QString Zakoduj(const TWartosc &w)
{
    switch (w.typ) {
    case TTyp::Tekst:
        return TagTekstu + w.tekst;
    case TTyp::Liczba:
        return TagLiczby + QString::number(w.liczba);
    case TTyp::Binarna:
        return TagBinarnej + QString::fromLatin1(w.bajty.toHex());
    }
    return QString();
}

bool CyfraSzesnastkowa(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The stored form back to a typed value; empty when the data is damaged.
std::optional<TWartosc> Odkoduj(const QString &nazwa, const QVariant &dane)
{
    QString s;
    // A value holding commas may come back from the INI reader as a string list; joining with ','
    // restores the text, and hex bytes separated by commas are accepted below.
    if (dane.typeId() == QMetaType::QString)
        s = dane.toString();
    else if (dane.typeId() == QMetaType::QStringList)
        s = dane.toStringList().join(u',');
    else
        return std::nullopt;

    if (s.startsWith(TagLiczby)) {
        bool ok = false;
        const qlonglong n = QStringView(s).mid(TagLiczby.size()).trimmed().toLongLong(&ok, 10);
        // A DWORD holds 32 bits: values up to 0xFFFFFFFF read as signed.
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<quint32>::max())
            return std::nullopt;
        // Example: "dword:4294967295" passes the range check and the casts give -1; "dword:-5"
        // gives -5.
        return TWartosc::Liczba(nazwa, static_cast<qint32>(static_cast<quint32>(n)));
    }
    if (s.startsWith(TagBinarnej)) {
        QString hex;
        for (QChar c : QStringView(s).mid(TagBinarnej.size())) {
            if (c == u',' || c.isSpace())
                continue;
            if (!CyfraSzesnastkowa(c))
                return std::nullopt;
            hex += c;
        }
        // Commas and spaces are skipped, so "hex:0a,1b" gives bytes 0x0A 0x1B; an odd count of
        // digits is refused.
        if (hex.size() % 2 != 0)
            return std::nullopt;
        return TWartosc::Binarna(nazwa, QByteArray::fromHex(hex.toLatin1()));
    }
    if (s.startsWith(TagTekstu))
        return TWartosc::Tekst(nazwa, s.mid(TagTekstu.size()));
    // Text without any known tag is taken whole as a text value.
    return TWartosc::Tekst(nazwa, s);
}

QStringList Klucze(QSettings &ini, const QString &grupa)
{
    ini.beginGroup(grupa);
    QStringList klucze = ini.childKeys();
    ini.endGroup();
    // The section marker is removed here, so it never shows as a value name and is never cleared
    // by Wyczysc.
    klucze.removeAll(ZnacznikSekcji);
    return klucze;
}

QStringList Grupy(QSettings &ini, const QString &grupa)
{
    if (grupa.isEmpty())
        return ini.childGroups();
    ini.beginGroup(grupa);
    QStringList grupy = ini.childGroups();
    ini.endGroup();
    return grupy;
}

bool IstniejeGrupa(QSettings &ini, const QString &grupa)
{
    if (grupa.isEmpty())
        return false;
    ini.beginGroup(grupa);
    // A group with neither keys nor subgroups counts as absent, which is why a newly created
    // section gets the marker key.
    const bool jest = !ini.childKeys().isEmpty() || !ini.childGroups().isEmpty();
    ini.endGroup();
    return jest;
}

// The stored name among `zakodowane` equal to `nazwa` regardless of letter case.
QString Dopasuj(const QStringList &zakodowane, const QString &nazwa)
{
    const QString dokladna = KodujNazwe(nazwa);
    // When several stored names are equal apart from case, the first in list order wins.
    if (zakodowane.contains(dokladna))
        return dokladna;
    for (const QString &z : zakodowane) {
        if (DekodujNazwe(z).compare(nazwa, Qt::CaseInsensitive) == 0)
            return z;
    }
    return QString();
}

} // namespace

TWartosc TWartosc::Tekst(const QString &nazwa, const QString &tekst)
{
    TWartosc w;
    w.nazwa = nazwa;
    w.typ = TTyp::Tekst;
    w.tekst = tekst;
    return w;
}

TWartosc TWartosc::Liczba(const QString &nazwa, qint32 liczba)
{
    TWartosc w;
    w.nazwa = nazwa;
    w.typ = TTyp::Liczba;
    w.liczba = liczba;
    return w;
}

TWartosc TWartosc::Binarna(const QString &nazwa, const QByteArray &bajty)
{
    TWartosc w;
    w.nazwa = nazwa;
    w.typ = TTyp::Binarna;
    w.bajty = bajty;
    return w;
}

QString SciezkaGalezi(TGalaz galaz)
{
    if (galaz == TGalaz::Uzytkownik) {
        // An environment variable, when set and not empty, replaces the standard location of
        // either branch.
        const QString z = ZeSrodowiska("TESSORA_USER_CONFIG");
        if (!z.isEmpty())
            return z;
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + NazwaPliku;
    }
    const QString z = ZeSrodowiska("TESSORA_MACHINE_CONFIG");
    if (!z.isEmpty())
        return z;
    return SystemowaSciezkaMaszyny();
}

QString SystemowaSciezkaMaszyny()
{
    return QStringLiteral("/etc/xdg") + NazwaPliku;
}

QString KodujNazwe(const QString &nazwa)
{
    QString wynik;
    wynik.reserve(nazwa.size());
    for (QChar c : nazwa) {
        // '/' separates QSettings groups and '\' separates path parts here; '%' is encoded too so
        // decoding cannot mistake a literal one. Example: "a/b" becomes "a%2Fb".
        if (c == u'%')
            wynik += QLatin1String("%25");
        else if (c == u'/')
            wynik += QLatin1String("%2F");
        else if (c == u'\\')
            wynik += QLatin1String("%5C");
        else
            wynik += c;
    }
    return wynik;
}

QString DekodujNazwe(const QString &zakodowana)
{
    QString wynik;
    wynik.reserve(zakodowana.size());
    for (qsizetype i = 0; i < zakodowana.size(); ++i) {
        const QChar c = zakodowana.at(i);
        // A '%' is decoded only when both code characters follow it, and the code is compared
        // uppercased. So "a%2fb" gives "a/b", while "%41" or a trailing "%2" stay as written.
        if (c == u'%' && i + 2 < zakodowana.size()) {
            const QString kod = zakodowana.mid(i + 1, 2).toUpper();
            if (kod == QLatin1String("25") || kod == QLatin1String("2F") || kod == QLatin1String("5C")) {
                wynik += kod == QLatin1String("25") ? u'%' : kod == QLatin1String("2F") ? u'/' : u'\\';
                i += 2;
                continue;
            }
        }
        wynik += c;
    }
    return wynik;
}

TRejestr::TRejestr(TGalaz galaz) : m_plik(SciezkaGalezi(galaz))
{
    Otworz();
}

TRejestr::TRejestr(const QString &plik) : m_plik(plik)
{
    Otworz();
}

TRejestr::~TRejestr()
{
    // Pending changes are written when the handle ends; the result is not reported.
    Synchronizuj();
}

void TRejestr::Otworz()
{
    m_ini = std::make_unique<QSettings>(m_plik, QSettings::IniFormat);
    // A file that could not be read whole is never written back: what was not
    // understood would be lost.
    if (m_ini->status() != QSettings::NoError)
        m_bladZapisu = true;
}

bool TRejestr::Zapisywalny() const
{
    return !m_bladZapisu && m_ini->isWritable();
}

QString TRejestr::ZnajdzGrupe(const QString &sciezka) const
{
    // Each part is matched against the existing groups at its level; after the first part with no
    // match, the rest are only encoded. Example: "Ustawienia\Okno" with a stored group
    // "ustawienia" gives "ustawienia/Okno", and an empty path gives an empty group.
    const QStringList czesci = sciezka.split(u'\\', Qt::SkipEmptyParts);
    QString grupa;
    bool istnieje = true;
    for (const QString &czesc : czesci) {
        QString wybrana;
        if (istnieje) {
            wybrana = Dopasuj(Grupy(*m_ini, grupa), czesc);
            istnieje = !wybrana.isEmpty();
        }
        if (wybrana.isEmpty())
            wybrana = KodujNazwe(czesc);
        grupa = grupa.isEmpty() ? wybrana : grupa + u'/' + wybrana;
    }
    return grupa;
}

QString TRejestr::ZnajdzKlucz(const QString &grupa, const QString &nazwa) const
{
    if (nazwa.isEmpty())
        return QString();
    const QString dokladny = grupa + u'/' + KodujNazwe(nazwa);
    // The exact encoded key is tried first; only when it is missing are the group's keys compared
    // regardless of case.
    if (m_ini->contains(dokladny))
        return dokladny;
    const QString z = Dopasuj(Klucze(*m_ini, grupa), nazwa);
    return z.isEmpty() ? QString() : grupa + u'/' + z;
}

std::optional<TSekcja> TRejestr::OtworzSekcje(const QString &sciezka, bool utworz)
{
    const QString grupa = ZnajdzGrupe(sciezka);
    // An empty group would be the INI root, so an empty path opens nothing.
    if (grupa.isEmpty())
        return std::nullopt;
    const bool zapis = Zapisywalny();
    if (IstniejeGrupa(*m_ini, grupa))
        return TSekcja{grupa, zapis};
    if (!utworz || !zapis)
        return std::nullopt;
    // Without this key IstniejeGrupa would not see the new section, and a later OtworzSekcje
    // without creation would fail.
    m_ini->setValue(grupa + u'/' + ZnacznikSekcji, QString());
    return TSekcja{grupa, true};
}

bool TRejestr::IstniejeSekcja(const QString &sciezka) const
{
    return IstniejeGrupa(*m_ini, ZnajdzGrupe(sciezka));
}

bool TRejestr::UsunSekcje(const QString &sciezka)
{
    const QString grupa = ZnajdzGrupe(sciezka);
    if (!IstniejeGrupa(*m_ini, grupa) || !Zapisywalny())
        return false;
    m_ini->remove(grupa);
    return true;
}

QStringList TRejestr::Podsekcje(const QString &sciezka) const
{
    QString grupa;
    // An empty path lists the top-level groups; a path to a missing section gives an empty list.
    if (!sciezka.split(u'\\', Qt::SkipEmptyParts).isEmpty()) {
        grupa = ZnajdzGrupe(sciezka);
        if (!IstniejeGrupa(*m_ini, grupa))
            return {};
    }
    QStringList wynik;
    for (const QString &g : Grupy(*m_ini, grupa))
        wynik << DekodujNazwe(g);
    return wynik;
}

std::optional<TWartosc> TRejestr::Czytaj(const TSekcja &sekcja, const QString &nazwa) const
{
    const QString klucz = ZnajdzKlucz(sekcja.grupa, nazwa);
    if (klucz.isEmpty())
        return std::nullopt;
    // The value's name is the stored key after the group and its '/', decoded, so it keeps the
    // stored spelling rather than the one asked for.
    return Odkoduj(DekodujNazwe(klucz.mid(sekcja.grupa.size() + 1)), m_ini->value(klucz));
}

bool TRejestr::Zapisz(const TSekcja &sekcja, const TWartosc &wartosc)
{
    if (!sekcja.doZapisu || m_bladZapisu || wartosc.nazwa.isEmpty())
        return false;
    // An existing key equal apart from case is overwritten in place, so no second key differing
    // only in case appears.
    QString klucz = ZnajdzKlucz(sekcja.grupa, wartosc.nazwa);
    if (klucz.isEmpty())
        klucz = sekcja.grupa + u'/' + KodujNazwe(wartosc.nazwa);
    m_ini->setValue(klucz, Zakoduj(wartosc));
    return true;
}

bool TRejestr::Usun(const TSekcja &sekcja, const QString &nazwa)
{
    if (!sekcja.doZapisu || m_bladZapisu)
        return false;
    const QString klucz = ZnajdzKlucz(sekcja.grupa, nazwa);
    if (klucz.isEmpty())
        return false;
    m_ini->remove(klucz);
    return true;
}

QStringList TRejestr::Nazwy(const TSekcja &sekcja) const
{
    QStringList wynik;
    for (const QString &k : Klucze(*m_ini, sekcja.grupa))
        wynik << DekodujNazwe(k);
    return wynik;
}

QList<TWartosc> TRejestr::Wartosci(const TSekcja &sekcja) const
{
    QList<TWartosc> wynik;
    for (const QString &k : Klucze(*m_ini, sekcja.grupa)) {
        if (auto w = Odkoduj(DekodujNazwe(k), m_ini->value(sekcja.grupa + u'/' + k)))
            wynik << *w;
    }
    return wynik;
}

bool TRejestr::Wyczysc(const TSekcja &sekcja)
{
    if (!sekcja.doZapisu || m_bladZapisu)
        return false;
    for (const QString &k : Klucze(*m_ini, sekcja.grupa))
        m_ini->remove(sekcja.grupa + u'/' + k);
    return true;
}

bool TRejestr::Synchronizuj()
{
    // sync writes pending changes; any status other than NoError after it marks the handle as no
    // longer writable.
    m_ini->sync();
    if (m_ini->status() == QSettings::NoError)
        return true;
    // The file cannot be written (any more): refuse further writes through this handle.
    m_bladZapisu = true;
    return false;
}

} // namespace rejestr
