/*
 * Parses the template-set definitions text into TWzoryZestawO records, keeps the program-wide list
 * of them, and answers lookups of template and report names by set position and class.
 * CzytajDefinicjeWzorow splits the text into lines and applies each "#!klasy" directive to the
 * next record it starts. It counts significant lines per record (name, category, then one per
 * class) and appends each completed record to the list. The lookup functions all go through
 * ListaZestawowWzorow, so they see whatever WczytajZestawyWzorow has appended, and they give empty
 * results until then.
 */
#include "templates/zestawy_wzorow.h"

#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"
#include "templates/xml_wzor_dokumentu.h"

#include <QDir>
#include <QFile>

namespace
{

// The definitions file is a few kilobytes of text.
constexpr qint64 MaksRozmiarDefinicji = qint64(1) << 20;

// Tokens of a class line: maximal runs of characters above code 32.
QStringList Tokeny(const QString &linia)
{
    // Any character with code 32 or below (space, tab, control characters) separates tokens, so
    // runs of mixed whitespace count as one gap.
    QStringList wynik;
    QString biezacy;
    for (const QChar c : linia) {
        if (c.unicode() <= 32) {
            if (!biezacy.isEmpty())
                wynik.append(biezacy);
            biezacy.clear();
        } else {
            biezacy.append(c);
        }
    }
    if (!biezacy.isEmpty())
        wynik.append(biezacy);
    return wynik;
}

void CzytajKlase(const QString &linia, TWzoryKlasaO &klasa)
{
    // Tokens beyond the four entries are ignored, and missing trailing tokens leave their entries
    // absent. A "/" token is skipped, so its entry keeps the absent value.
    const QStringList tokeny = Tokeny(linia);
    for (int i = 0; i < int(klasa.Wzory.size()) && i < tokeny.size(); ++i)
        if (tokeny[i] != u"/")
            klasa.Wzory[size_t(i)] = tokeny[i];
}

// Gives null when either the set position or the class is out of range. `wpis` is used unchecked,
// so callers pass only the TWzoryKlasaO constants.
const std::optional<QString> *Wpis(int zestaw, int klasa, int wpis)
{
    const TWzoryZestawO *z = ListaZestawowWzorow().Zestaw(zestaw);
    const TWzoryKlasaO *k = z ? z->Klasa(klasa) : nullptr;
    return k ? &k->Wzory[size_t(wpis)] : nullptr;
}

// The line that names the classes of the next set: "#!klasy IV-VIII".
const QString DyrektywaKlas = QStringLiteral("#!klasy");

bool JestDyrektywaKlas(const QString &linia)
{
    // The directive must end the line or be followed by whitespace, so a line such as "#!klasyX"
    // stays an ordinary comment.
    return linia.startsWith(DyrektywaKlas) &&
           (linia.size() == DyrektywaKlas.size() || linia[DyrektywaKlas.size()].unicode() <= 32);
}

} // namespace

const TWzoryKlasaO *TWzoryZestawO::Klasa(int klasa) const
{
    // The second test guards a record whose Klasy list is shorter than its range. For a range
    // starting at table index 3, class 5 maps to Klasy[2] and is only returned when Klasy holds at
    // least three entries.
    if (!Zakres.Zawiera(klasa) || klasa - Zakres.Pierwsza >= Klasy.size())
        return nullptr;
    return &Klasy[klasa - Zakres.Pierwsza];
}

const TWzoryZestawO *TListaZestawowWzorow::Zestaw(int pozycja) const
{
    if (pozycja < 0 || pozycja >= Liczba())
        return nullptr;
    // The returned pointer points into m_zestawy and stays valid only until the list is next
    // changed by Dodaj or Wyczysc.
    return &m_zestawy[pozycja];
}

QString TListaZestawowWzorow::Nazwa(int pozycja) const
{
    const TWzoryZestawO *z = Zestaw(pozycja);
    return z ? z->Nazwa : QString();
}

QStringList TListaZestawowWzorow::Nazwy() const
{
    QStringList wynik;
    for (const TWzoryZestawO &z : m_zestawy)
        wynik.append(z.Nazwa);
    return wynik;
}

int TListaZestawowWzorow::Indeks(const QString &nazwa) const
{
    for (int i = 0; i < Liczba(); ++i)
        if (m_zestawy[i].Nazwa == nazwa)
            return i;
    return -1;
}

TListaZestawowWzorow &ListaZestawowWzorow()
{
    // The list is built on the first call and lives until the program ends; every loader and
    // lookup shares this one instance.
    static TListaZestawowWzorow lista;
    return lista;
}

QString SciezkaDefinicjiWzorow(const QString &katalogProgramu)
{
    // Yields "<katalogProgramu>/sp.txt".
    return QDir(katalogProgramu).filePath(QStringLiteral("sp") + QStringLiteral(".txt"));
}

void CzytajDefinicjeWzorow(const QString &tekst, TListaZestawowWzorow &lista)
{
    TWzoryZestawO zestaw;
    // This holds the range the next record will get. It falls back to IV–VI after each record
    // starts, so a directive affects only one record.
    TZakresKlas zakresNastepnego = KlasySzkolySzescioletniej;
    int wiersz = 0; // line of the current record: 0 name, 1 category, then the classes
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    while (poczatek < n) {
        qsizetype koniec = poczatek;
        while (koniec < n && tekst[koniec] != u'\r' && tekst[koniec] != u'\n')
            ++koniec;
        const QString linia = tekst.mid(poczatek, koniec - poczatek);
        poczatek = koniec + 1;
        // A CR LF pair is consumed as one break, while a lone CR or LF each end a line. So
        // "a\r\n\nb" gives "a", "" and "b", and the empty line is then skipped.
        if (koniec + 1 < n && tekst[koniec] == u'\r' && tekst[koniec + 1] == u'\n')
            ++poczatek;

        // This test comes before the comment skip below, because the directive itself begins with
        // '#'.
        if (JestDyrektywaKlas(linia)) {
            // Only the text after "#!klasy" goes to the range reader, e.g. " IV-VIII". A range it
            // cannot read stops the whole parse with the sets added so far kept.
            const std::optional<TZakresKlas> zakres = CzytajZakresKlas(linia.mid(DyrektywaKlas.size()));
            if (!zakres)
                throw BladWzoru(QStringLiteral("Nieznane klasy w wierszu „%1” definicji wzorów (dozwolone "
                                               "klasy od %2 do %3, np. „%4 IV-VIII”).")
                                    .arg(linia, KlasaSzkoly(0)->Rzymska, KlasaSzkoly(LiczbaKlas - 1)->Rzymska,
                                         DyrektywaKlas));
            zakresNastepnego = *zakres;
            continue;
        }
        if (linia.isEmpty() || linia.startsWith(u'#'))
            continue;
        switch (wiersz) {
        case 0:
            // The previous record was already copied into the list, so it is reset here before
            // being reused.
            zestaw = TWzoryZestawO();
            zestaw.Nazwa = linia;
            zestaw.Zakres = zakresNastepnego;
            zakresNastepnego = KlasySzkolySzescioletniej;
            break;
        case 1:
            // A lone "/" means the set has no grade-sheet category.
            zestaw.KategoriaArkuszy = linia == u"/" ? QString() : linia;
            break;
        default:
            zestaw.Klasy.append(TWzoryKlasaO());
            CzytajKlase(linia, zestaw.Klasy.last());
            break;
        }
        // The record is complete once the name, the category and one line per class of its range
        // have been read. For IV–VIII, five classes, that is after seven significant lines.
        if (++wiersz == 2 + zestaw.Zakres.Liczba()) {
            lista.Dodaj(zestaw);
            wiersz = 0;
        }
    }
    // The last, partial record is still added, padded with empty class entries so that Klasa finds
    // an entry for every class of its range.
    if (wiersz > 0) { // the file ended inside a record: the classes not read stay without templates
        while (zestaw.Klasy.size() < zestaw.Zakres.Liczba())
            zestaw.Klasy.append(TWzoryKlasaO());
        lista.Dodaj(zestaw);
    }
}

TZakresKlas KlasyZestawu(int zestaw)
{
    const TWzoryZestawO *z = ListaZestawowWzorow().Zestaw(zestaw);
    // With no definitions read, every position falls back to the IV–VI range.
    return z ? z->Zakres : KlasySzkolySzescioletniej;
}

void WczytajZestawyWzorow(const QString &sciezka, TListaZestawowWzorow &lista)
{
    // Each failure throws with the path, in the order missing, unreadable or too large, then
    // undecodable; nothing is appended before the text is fully decoded.
    if (!QFile::exists(sciezka))
        throw BladWzoru(QStringLiteral("Brak pliku definicji wzorów „%1”.").arg(sciezka));
    QByteArray dane;
    QString blad, tekst;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarDefinicji, dane, blad))
        throw BladWzoru(QStringLiteral("Nie można otworzyć pliku definicji wzorów „%1”: %2.").arg(sciezka, blad));
    if (!kodowanie::Dekoduj1250(dane, tekst, blad))
        throw BladWzoru(QStringLiteral("Plik definicji wzorów „%1” jest uszkodzony: %2.").arg(sciezka, blad));
    CzytajDefinicjeWzorow(tekst, lista);
}

void WczytajZestawyWzorow(const QString &sciezka)
{
    WczytajZestawyWzorow(sciezka, ListaZestawowWzorow());
}

QString NazwaPlikuWzoru(int zestaw, bool nieSwiadectwo, int klasa, bool wyroznienie)
{
    // `nieSwiadectwo` takes precedence, so the distinction flag matters only for certificates.
    const int wpis = nieSwiadectwo ? TWzoryKlasaO::Dokumenty
                     : wyroznienie ? TWzoryKlasaO::SwiadectwoZWyroznieniem
                                   : TWzoryKlasaO::Swiadectwo;
    const std::optional<QString> *w = Wpis(zestaw, klasa, wpis);
    // The "sp_" prefix is added only to a present entry, so an absent entry yields an empty name
    // rather than "sp_".
    return w && *w ? QStringLiteral("sp_") + **w : QString();
}

QString NazwaRaportuArkusza(int zestaw, int klasa)
{
    const std::optional<QString> *w = Wpis(zestaw, klasa, TWzoryKlasaO::RaportArkusza);
    // Unlike template names, the report name is returned without any prefix.
    return w && *w ? **w : QString();
}

QString KategoriaArkuszy(int zestaw)
{
    const TWzoryZestawO *z = ListaZestawowWzorow().Zestaw(zestaw);
    return z ? z->KategoriaArkuszy : QString();
}
