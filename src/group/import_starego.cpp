/*
 * Converts a class file of the older, INI-like format into a group document.
 * TGroupImporter::Czytaj decodes the Windows-1250 bytes into sections of name=value entries with
 * case-folded keys. Its accessors fetch the "|"-separated records from section names built from
 * year, document and student numbers, and Policz checks each stated count against the records
 * present. ImportujStaryPlik then builds the document in order: school years become class elements
 * with an end-of-year class document, students get their personal data, and each year's document
 * records are matched to students by number. Problems that do not stop the import are collected in
 * capped TUwagiImportu lists; a missing record item outside a student's personal data propagates
 * TBladImportu to the caller.
 */
#include "group/import_starego.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/przedmioty.h"
#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>
#include <optional>

using xercesc::DOMElement;

namespace
{

const QString SekcjaNaglowka = QStringLiteral("Header - Document");

// Section and entry names match regardless of letter case and surrounding blanks: " Name " and
// "name" give the same key.
QString Klucz(const QString &nazwa)
{
    return nazwa.trimmed().toCaseFolded();
}

// A decimal integer, blanks around it allowed.
std::optional<int> LiczbaZ(const QString &tekst)
{
    // Empty text, text that is not a number and a number beyond int all give nullopt, so callers
    // can tell an unreadable item from a real 0.
    bool ok = false;
    const int v = tekst.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Used for the gender flag: "1" or " 2 " give true; "0", "" and "x" give false.
bool NiezerowaLiczba(const QString &tekst)
{
    const std::optional<int> v = LiczbaZ(tekst);
    return v && *v != 0;
}

// One "|"-list of the older file. Reading an item it does not have raises
// TBladImportu naming the record.
class TRekord
{
public:
    // Empty parts are kept so that positions stay fixed: "a||c" gives three items, item 1 empty.
    TRekord(const QString &tekst, QString opis)
        : m_pozycje(PodzielStary(tekst, QStringLiteral("|"))), m_opis(std::move(opis))
    {
    }

    const QString &operator[](int k) const
    {
        // Items are counted from 0. A record of 18 items asked for item 20 raises "<opis>: brak
        // pozycji 20 (jest ich 18).".
        if (k >= m_pozycje.size())
            throw TBladImportu(QStringLiteral("%1: brak pozycji %2 (jest ich %3).")
                                   .arg(m_opis)
                                   .arg(k)
                                   .arg(m_pozycje.size()));
        return m_pozycje[k];
    }
    // Lets callers test optional trailing items without the exception.
    bool Ma(int k) const { return k < m_pozycje.size(); }

private:
    QStringList m_pozycje;
    QString m_opis;
};

// Appends a value to a filled document as the older file holds it: every
// "</L>" removed, a text of nothing but "-" stored empty; the element is
// added also when the text is empty.
void Zapisz(DOMElement *dokument, const QString &nazwa, const QString &tekst)
{
    QString wartosc = tekst;
    wartosc.remove(QStringLiteral("</L>"));
    // The loop also leaves kreski true for an empty text. Because "</L>" is removed first,
    // "-</L>-" becomes "--" and is stored empty.
    bool kreski = true;
    for (const QChar c : std::as_const(wartosc))
        kreski = kreski && c == u'-';
    if (kreski)
        wartosc.clear();
    // Nothing is searched: writing the same name twice into one document gives two wyppola
    // elements.
    DOMElement *pole = DodajElement(dokument, QStringLiteral("wyppola"));
    UstawAtrybut(pole, QStringLiteral("nazwa"), nazwa);
    UstawTekstElementu(pole, wartosc);
}

// The lines of a "</N>"-list as a multi-line value: lines separated by CR LF,
// every "</br>" removed. No line break follows the last line: an empty item
// stays empty, and no text gains an empty line at its end on the form.
QString Wiersze(const QString &tekst)
{
    // Example: "a</N>b</br>" gives "a", CR LF, "b".
    QString wynik = PodzielStary(tekst, QStringLiteral("</N>")).join(QStringLiteral("\r\n"));
    return wynik.remove(QStringLiteral("</br>"));
}

// The end year of a school year written "2007\2008": the number after the
// first backslash; the current year when there is none or it is no year a
// school year could end in (`uwagi` names it then).
int RokKoncowy(const QString &rokSzkolny, const QString &opis, TUwagiImportu &uwagi)
{
    // "2007\2008" has its backslash at index 4, and the text after it reads as 2008. "2008"
    // without a backslash, or "2007\abc", falls back to the current year with a warning.
    const qsizetype ukosnik = rokSzkolny.indexOf(u'\\');
    const std::optional<int> rok = ukosnik < 0 ? std::nullopt : LiczbaZ(rokSzkolny.mid(ukosnik + 1));
    if (rok && *rok >= 1950 && *rok <= 2100)
        return *rok;
    // The fallback depends on the date of the import, so the same file imported in another year
    // gets another year.
    const int biezacy = QDate::currentDate().year();
    uwagi.Dodaj(QStringLiteral("%1: rok szkolny „%2” jest nieczytelny; przyjęto rok %3/%4.")
                    .arg(opis, rokSzkolny.left(30))
                    .arg(biezacy - 1)
                    .arg(biezacy));
    return biezacy;
}

// A date of birth with a two-digit year first ("98-03-05") gets its century:
// 19 for a year above 59, 20 otherwise. Other texts stay as they are.
QString DataUrodzenia(const QString &data)
{
    // "98-03-05" gives "1998-03-05" (98 > 59), and "05-03-05" gives "2005-03-05". "1998-03-05" has
    // '9' at index 2 and is kept as it is.
    auto cyfra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (data.size() >= 3 && data[2] == u'-' && cyfra(data[0]) && cyfra(data[1]))
        return (data.left(2).toInt() > 59 ? QStringLiteral("19") : QStringLiteral("20")) + data;
    return data;
}

// The voivodeship of its index in the list of the student data dialog; an
// index outside the list gives none (the rest of the record still counts).
QString NazwaWojewodztwa(const QString &indeks)
{
    // Built once, on first use, from FillVoivodeships.
    static const QStringList wojewodztwa = [] {
        QStringList lista;
        FillVoivodeships(lista);
        return lista;
    }();
    const std::optional<int> i = LiczbaZ(indeks);
    // A negative index, one past the end or an unreadable one gives an empty attribute.
    return i && *i >= 0 && *i < wojewodztwa.size() ? wojewodztwa[*i] : QString();
}

// Personal data of a student record: the items in order up to the first one
// the record lacks (TBladImportu), then the flags.
void WypelnijUcznia(DOMElement *uczen, const TRekord &r)
{
    // Index k is the record item. Items 0 and 15 have no attribute and are skipped here; item 0,
    // the student's number, is used by ImportujStaryPlik.
    static const std::array<const char16_t *, 24> atrybuty = {
        nullptr,      u"woj_ind",     u"nazwisko",  u"imie",    u"imie2",     u"miejsce_ur_msc",
        u"data_ur",   u"nr_ewid",     u"nr_dzien",  u"plec",    u"pesel",     u"telefon2",
        u"nr_polisy", u"nr_legity",   u"adnotacja", nullptr,    u"ulica",     u"nr_domu",
        u"nr_lok",    u"miejscowosc", u"kod_pocz",  u"telefon", u"imie_ojca", u"imie_matki"};
    // Items are read in order, so a record that ends early throws after the earlier attributes
    // were already set. The warning "Dane ucznia wczytano tylko do tej pozycji" relies on this.
    // The loop stops at item 23; items 24 and 25 are read below.
    for (int k = 1; k < int(atrybuty.size()); ++k) {
        if (!atrybuty[k])
            continue;
        const QString nazwa = QString::fromUtf16(atrybuty[k]);
        const QString &v = r[k];
        // Item 1 is a voivodeship index turned into its name. Item 6 gets its century. Item 9
        // gives "M" when it is a nonzero number and "K" otherwise. Item 14 is stored as an
        // integer, 0 when unreadable.
        switch (k) {
        case 1:
            UstawAtrybut(uczen, nazwa, NazwaWojewodztwa(v));
            break;
        case 6:
            UstawAtrybut(uczen, nazwa, DataUrodzenia(v));
            break;
        case 9:
            UstawAtrybut(uczen, nazwa, NiezerowaLiczba(v) ? QStringLiteral("M") : QStringLiteral("K"));
            break;
        case 14:
            UstawAtrybut(uczen, nazwa, LiczbaZ(v).value_or(0));
            break;
        default:
            UstawAtrybut(uczen, nazwa, v);
        }
    }
    // This line and the next are reached only when items 1–23 all exist; a record that throws
    // leaves the student without wyroznienie and obywatel.
    UstawAtrybut(uczen, QStringLiteral("wyroznienie"), 0);
    // Items 24 (citizen of the European Union) and 25 (Polish citizen) count
    // as set when missing or not a number.
    auto obywatel = [&](int k) { return !r.Ma(k) || LiczbaZ(r[k]).value_or(1) != 0; };
    // 2 when item 25 is set, otherwise 1 when item 24 is set, otherwise 0. Items "0" and "0" give
    // 0; a record that ends before item 25 gives 2.
    UstawAtrybut(uczen, QStringLiteral("obywatel"), obywatel(25) ? 2 : obywatel(24) ? 1 : 0);
}

// The values of one document record (end of year or half year) into a new
// filled document.
void KonwertujDokument(DOMElement *dokument, const TRekord &r)
{
    // The record items used are 7 religion, 8 behaviour, 9 grades, 10 extra grades, 11 spare
    // names, 12 and 15 multi-line texts, 13 subject names and 14 extra subjects. Any of them
    // missing throws.
    Zapisz(dokument, QStringLiteral("religia"), r[7]);
    Zapisz(dokument, QStringLiteral("zachowanie"), r[8]);

    const QString br = QStringLiteral("</br>");
    const QStringList nazwy = PodzielStary(r[13], br);
    const QStringList zapasowe = PodzielStary(r[11], br);
    const QStringList oceny = PodzielStary(r[9], br);
    const QString jezyk = QStringLiteral("język ");
    int jezyki = 0;
    int obowiazkowe = 0;
    int zapasowa = 0;
    // Each subject name ends up in exactly one place: a named-subject field, a język_N pair or an
    // obowiązkowy_N pair. Counters start at 1 in order of appearance, so "język angielski", "język
    // niemiecki" give język_1 "angielski" and język_2 "niemiecki".
    for (int k = 0; k < nazwy.size(); ++k) {
        QString n = nazwy[k];
        // A name without its grade (a shorter grade list) keeps an empty grade.
        const QString ocena = oceny.value(k);
        int nazwany = -1;
        // Exact comparison: a name differing only in case or blanks is not a named subject.
        for (int s = 0; s < LiczbaPrzedmiotowNazwanych && nazwany < 0; ++s)
            if (NazwaNazwanegoPrzedmiotu(s) == n)
                nazwany = s;
        if (nazwany >= 0) {
            Zapisz(dokument, PoleNazwanegoPrzedmiotu(nazwany), ocena);
            continue;
        }
        if (n.startsWith(jezyk)) {
            const QString pole = QStringLiteral("język_") + QString::number(++jezyki);
            Zapisz(dokument, pole, n.mid(jezyk.size()));
            Zapisz(dokument, pole + QStringLiteral("_ocena"), ocena);
            continue;
        }
        // An empty name takes the next unused spare name from item 11. When none is left, the name
        // is skipped together with its grade.
        if (n.isEmpty() && zapasowa < zapasowe.size())
            n = zapasowe[zapasowa++];
        if (!n.isEmpty()) {
            const QString pole = QStringLiteral("obowiązkowy_") + QString::number(++obowiazkowe);
            Zapisz(dokument, pole, n);
            Zapisz(dokument, pole + QStringLiteral("_ocena"), ocena);
        }
    }

    const QStringList dodatkowe = PodzielStary(r[14], br);
    const QStringList ocenyDodatkowych = PodzielStary(r[10], br);
    // Every extra subject is written, even an empty name. A shorter grade list gives empty grades.
    for (int k = 0; k < dodatkowe.size(); ++k) {
        const QString pole = QStringLiteral("dodatkowy_") + QString::number(k + 1);
        Zapisz(dokument, pole, dodatkowe[k]);
        Zapisz(dokument, pole + QStringLiteral("_ocena"), ocenyDodatkowych.value(k));
    }

    Zapisz(dokument, QStringLiteral("ind_tok_nauki"), Wiersze(r[12]));
    Zapisz(dokument, QStringLiteral("szczeg_osiag"), Wiersze(r[15]));
}

// Year 2 gives "|Group2|". The document of year 2, number 5 is "|Group2||swd5|", with "|SemI|"
// appended for its half year.
QString SekcjaRoku(int i)
{
    return QStringLiteral("|Group%1|").arg(i);
}

QString SekcjaDokumentu(int i, int j)
{
    return QStringLiteral("|Group%1||swd%2|").arg(i).arg(j);
}

} // namespace

// ---------------------------------------------------------------------------
// TUwagiImportu

void TUwagiImportu::Dodaj(const QString &tekst)
{
    // Beyond MaksUwagImportu a warning is only counted; Lista then ends with one line giving the
    // count.
    if (m_lista.size() < MaksUwagImportu)
        m_lista.append(tekst);
    else
        ++m_pominiete;
}

// Merging keeps the cap: the other list's texts go through Dodaj, and its skipped count is added.
void TUwagiImportu::Dodaj(const TUwagiImportu &inne)
{
    for (const QString &t : inne.m_lista)
        Dodaj(t);
    m_pominiete += inne.m_pominiete;
}

QStringList TUwagiImportu::Lista() const
{
    QStringList lista = m_lista;
    if (m_pominiete > 0)
        lista.append(QStringLiteral("… i %1 innych miejsc, których nie można było odczytać.").arg(m_pominiete));
    return lista;
}

// ---------------------------------------------------------------------------
// TBladImportu

TBladImportu::TBladImportu(const QString &tekst, bool innyFormat)
    : std::runtime_error(tekst.toStdString()), m_innyFormat(innyFormat)
{
}

// toStdString writes UTF-8 and fromStdString reads UTF-8, so Polish letters survive the trip
// through std::runtime_error.
QString TBladImportu::Tekst() const
{
    return QString::fromStdString(what());
}

// ---------------------------------------------------------------------------
// TGroupImporter

TGroupImporter TGroupImporter::ZDanych(const QByteArray &dane)
{
    // Czytaj throws on a file it cannot read, so no half-read importer is returned.
    TGroupImporter plik;
    plik.Czytaj(dane);
    return plik;
}

void TGroupImporter::Czytaj(const QByteArray &dane)
{
    // Every older class file begins with this section; a file without it is
    // something else, whatever its bytes.
    if (!dane.left(4096).toLower().contains(("[" + SekcjaNaglowka + "]").toLower().toLatin1()))
        throw TBladImportu(QStringLiteral("Plik nie jest plikiem grupy starszej wersji programu (brak sekcji "
                                          "[%1]).")
                               .arg(SekcjaNaglowka),
                           true);
    if (dane.size() > MaksRozmiarStaregoPliku)
        throw TBladImportu(QStringLiteral("Plik grupy starszej wersji programu jest za duży (takie pliki mają "
                                          "najwyżej %1).")
                               .arg(odczyt::OpisRozmiaru(MaksRozmiarStaregoPliku)));
    QString tekst, blad;
    // A decoding error raises TBladImportu with the decoder's own text.
    if (!kodowanie::Dekoduj1250(dane, tekst, blad))
        throw TBladImportu(blad);
    // The pointer is taken anew at each section header, the only point where m_sekcje gets a new
    // entry, so it always refers to the current section.
    QHash<QString, QString> *sekcja = nullptr;
    int numer = 0;
    for (QStringView wiersz : QStringView(tekst).split(u'\n')) {
        ++numer;
        // Lines are split on LF and a trailing CR is dropped, so both LF and CR LF files read the
        // same.
        if (wiersz.endsWith(u'\r'))
            wiersz.chop(1);
        const QStringView przyciety = wiersz.trimmed();
        if (przyciety.startsWith(u'[')) {
            const qsizetype koniec = przyciety.indexOf(u']');
            if (koniec > 0) {
                sekcja = &m_sekcje[Klucz(przyciety.mid(1, koniec - 1).toString())];
                continue;
            }
            // Its lines belong to no known section: they are skipped, not
            // added to the section before.
            m_uwagi.Dodaj(QStringLiteral("wiersz %1: nazwa sekcji „%2” bez nawiasu zamykającego; wiersze tej "
                                         "sekcji pominięto.")
                              .arg(numer)
                              .arg(przyciety.left(60)));
            sekcja = nullptr;
            continue;
        }
        // Lines before the first header, lines after a broken header, blank lines and lines
        // starting with ';' carry no entries.
        if (!sekcja || przyciety.isEmpty() || przyciety.startsWith(u';'))
            continue;
        const qsizetype rowne = wiersz.indexOf(u'=');
        // A line with no '=' or one starting with '=' has no name.
        if (rowne <= 0) {
            m_uwagi.Dodaj(QStringLiteral("wiersz %1: „%2” nie jest wpisem nazwa=wartość; pominięto go.")
                              .arg(numer)
                              .arg(przyciety.left(60)));
            continue;
        }
        const QString klucz = Klucz(wiersz.left(rowne).toString());
        // The first entry of a name wins and later duplicates are ignored. The value is kept
        // exactly as written after '='.
        if (!sekcja->contains(klucz))
            sekcja->insert(klucz, wiersz.mid(rowne + 1).toString());
    }
}

QString TGroupImporter::Tekst(const QString &sekcja, const QString &nazwa) const
{
    const auto s = m_sekcje.constFind(Klucz(sekcja));
    // A missing section and a missing entry both read as an empty string, the same as an empty
    // value.
    return s == m_sekcje.cend() ? QString() : s->value(Klucz(nazwa));
}

QString TGroupImporter::Nazwa() const
{
    return Tekst(SekcjaNaglowka, QStringLiteral("Name"));
}

QString TGroupImporter::SymbolGr() const
{
    return Tekst(SekcjaNaglowka, QStringLiteral("SymbolGr"));
}

QString TGroupImporter::DaneSzkoly() const
{
    return Tekst(QStringLiteral("Data SWDATA"), QStringLiteral("|Data|"));
}

int TGroupImporter::Policz(const QString &sekcja, const QString &nazwa, const QString &opis,
                           const std::function<bool(int)> &jest) const
{
    // The records the file really holds: a file of N sections holds no
    // record numbered N or above.
    int koniec = 0;
    int wPliku = 0;
    // Example: records 0, 1 and 3 present and 2 empty give koniec 4 and wPliku 3. A stated 5 warns
    // "podaje 5, a zawiera 3" and returns 4; a stated 2 returns 2.
    for (int i = 0; i < LiczbaSekcji(); ++i)
        if (jest(i)) {
            koniec = i + 1;
            ++wPliku;
        }
    const QString tekst = Tekst(sekcja, nazwa);
    const std::optional<int> podana = LiczbaZ(tekst);
    if (!podana || *podana < 0) {
        // An unreadable count is reported only when there is something to report; no records and
        // no count give 0 silently.
        if (wPliku > 0 || !tekst.isEmpty())
            m_uwagi.Dodaj(QStringLiteral("%1: liczba „%2” w sekcji [%3] jest uszkodzona; wczytano %4 zapisanych "
                                         "w pliku.")
                              .arg(opis, tekst.left(20), sekcja)
                              .arg(wPliku));
        return koniec;
    }
    if (*podana > koniec) {
        m_uwagi.Dodaj(QStringLiteral("%1: plik podaje %2, a zawiera %3; wczytano %3.")
                          .arg(opis)
                          .arg(*podana)
                          .arg(wPliku));
        return koniec;
    }
    return *podana;
}

int TGroupImporter::LiczbaLat() const
{
    // A school year counts as present when its group data is not empty.
    return Policz(QStringLiteral("Groups"), QStringLiteral("Count"), QStringLiteral("Lata szkolne"),
                  [this](int i) { return !DaneRoku(i).isEmpty(); });
}

QString TGroupImporter::DaneRoku(int i) const
{
    return Tekst(SekcjaRoku(i), QStringLiteral("|Group Data|"));
}

int TGroupImporter::LiczbaDokumentow(int i) const
{
    // A year's documents are counted by their end-of-year records only.
    return Policz(SekcjaRoku(i), QStringLiteral("|Group Doc Count|"),
                  QStringLiteral("Dokumenty roku szkolnego %1").arg(i),
                  [this, i](int j) { return !DokumentKoncaRoku(i, j).isEmpty(); });
}

QString TGroupImporter::DaneRady(int i) const
{
    return Tekst(SekcjaRoku(i) + QStringLiteral("|UR|"), QStringLiteral("|UR|"));
}

int TGroupImporter::LiczbaUczniow() const
{
    return Policz(QStringLiteral("Students"), QStringLiteral("Count"), QStringLiteral("Uczniowie"),
                  [this](int p) { return !DaneUcznia(p).isEmpty(); });
}

QString TGroupImporter::DaneUcznia(int p) const
{
    return Tekst(QStringLiteral("|Student%1|").arg(p), QStringLiteral("|Student Data|"));
}

QString TGroupImporter::DokumentKoncaRoku(int i, int j) const
{
    return Tekst(SekcjaDokumentu(i, j), QStringLiteral("|Data|"));
}

QString TGroupImporter::DokumentPolrocza(int i, int j) const
{
    return Tekst(SekcjaDokumentu(i, j) + QStringLiteral("|SemI|"), QStringLiteral("|Data|"));
}

QString TGroupImporter::DaneSwiadectwa(int i, int j) const
{
    return Tekst(SekcjaDokumentu(i, j), QStringLiteral("|SwdData|"));
}

// ---------------------------------------------------------------------------
// Conversion

QStringList PodzielStary(const QString &tekst, const QString &separator)
{
    return tekst.split(separator, Qt::KeepEmptyParts);
}

xml::Dokument ImportujStaryPlik(const TGroupImporter &plik, QStringList *listaUwag)
{
    TUwagiImportu uwagi;
    xml::Dokument dokument = NowyDokumentGrupy();
    DOMElement *grupa = dokument->getDocumentElement();
    const QString symbol = plik.SymbolGr();
    UstawTekstPodelementu(grupa, QStringLiteral("nazwa"), plik.Nazwa());
    UstawTekstPodelementu(grupa, QStringLiteral("symbol"), symbol);
    const QStringList szkola = PodzielStary(plik.DaneSzkoly(), QStringLiteral("|"));
    // Pairs of a position in the school data and the field it fills; a short school record leaves
    // the later fields empty.
    static const std::array<std::pair<int, const char *>, 7> polaSzkoly = {{{1, "sp_przed"},
                                                                            {0, "sp_po"},
                                                                            {4, "sp_nr"},
                                                                            {5, "im_1"},
                                                                            {6, "im_2"},
                                                                            {7, "szkola_w"},
                                                                            {8, "szkola_woj"}}};

    // School years: the class element with its end-of-year class document.
    // The older format knows the classes of the six-year school only.
    constexpr TZakresKlas klasy = KlasySzkolySzescioletniej;
    // Maps each class index to the year whose documents it takes, -1 for none. A later year with
    // the same class replaces the earlier one here, while each such year still appends its own
    // class element.
    std::array<int, LiczbaKlas> rokKlasy;
    rokKlasy.fill(-1);
    for (int i = 0; i < plik.LiczbaLat(); ++i) {
        const TRekord rok(plik.DaneRoku(i), QStringLiteral("Rok szkolny %1").arg(i));
        // Item 1 is the class index and item 3 the school year. A year whose class is unreadable
        // or outside the range is skipped without a warning.
        const std::optional<int> c = LiczbaZ(rok[1]);
        if (!c || !klasy.Zawiera(*c))
            continue;
        const int y = RokKoncowy(rok[3], QStringLiteral("Rok szkolny %1").arg(i), uwagi);
        const TRekord rada(plik.DaneRady(i), QStringLiteral("Dane rady pedagogicznej roku %1").arg(i));
        rokKlasy[size_t(*c)] = i;
        const QString nazwaKlasy = NazwaKlasy(*c);
        DOMElement *dok = DodajWypdok(DodajKlase(grupa, nazwaKlasy, y), RodzajKoniecRoku, nazwaKlasy);
        Zapisz(dok, QStringLiteral("uchwala_rady_dnia"), rada[0]);
        Zapisz(dok, QStringLiteral("uchwala_rady_rok"), rada[1]);
        Zapisz(dok, QStringLiteral("miejscowosc"), rada[3]);
        Zapisz(dok, QStringLiteral("dnia"), rada[4]);
        Zapisz(dok, QStringLiteral("dnia_rok"), rada[5]);
        Zapisz(dok, QStringLiteral("do_klasy"), KlasaSlownie(*c));
        if (klasy.Nastepna(*c) >= 0)
            Zapisz(dok, QStringLiteral("promocja_do_klasy"), KlasaSlownie(klasy.Nastepna(*c)));
        // An end year of 2008 gives "2007" and "2008".
        Zapisz(dok, QStringLiteral("rokuszkolnym"), QString::number(y - 1));
        Zapisz(dok, QStringLiteral("rokuszkolnym2"), QString::number(y));
        // The class's Numer followed by the group symbol: Numer 4 with symbol "A" gives "4A".
        Zapisz(dok, QStringLiteral("symbol_klasy"), QString::number(KlasaSzkoly(*c)->Numer) + symbol);
        Zapisz(dok, QStringLiteral("wykaz_ocen"), WykazOcen);
        for (const auto &[pozycja, pole] : polaSzkoly)
            Zapisz(dok, QString::fromLatin1(pole), szkola.value(pozycja));
    }

    // Students, as many as the file holds records of.
    const int liczbaUczniow = plik.LiczbaUczniow();
    QList<std::pair<QString, DOMElement *>> numery;
    for (int p = 0; p < liczbaUczniow; ++p) {
        // The record is read twice, here and in TRekord; an empty one is reported by its position
        // and no student is added.
        if (plik.DaneUcznia(p).isEmpty()) {
            uwagi.Dodaj(QStringLiteral("Uczeń %1: brak danych ucznia; pominięto go.").arg(p));
            continue;
        }
        const TRekord r(plik.DaneUcznia(p), QStringLiteral("Uczeń %1").arg(p));
        DOMElement *uczen = DodajUcznia(grupa);
        // The number is taken before WypelnijUcznia, so a student whose personal data ends early
        // still receives its documents.
        numery.append({r[0], uczen});
        try {
            WypelnijUcznia(uczen, r);
        } catch (const TBladImportu &e) {
            uwagi.Dodaj(e.Tekst() + QStringLiteral(" Dane ucznia wczytano tylko do tej pozycji."));
        }
    }
    // Linear search: when two students share a number, the first one gets the documents.
    auto uczenONumerze = [&](const QString &numer) -> DOMElement * {
        for (const auto &[n, uczen] : std::as_const(numery))
            if (n == numer)
                return uczen;
        return nullptr;
    };

    // The students' documents of each class's school year.
    for (int c : klasy.Indeksy()) {
        const int i = rokKlasy[size_t(c)];
        if (i < 0)
            continue;
        const QString nazwaKlasy = NazwaKlasy(c);
        // Each document record names its student by item 1, matched against item 0 of the student
        // records.
        for (int j = 0; j < plik.LiczbaDokumentow(i); ++j) {
            const QString opis = QStringLiteral("Dokument %1 roku %2").arg(j).arg(i);
            const TRekord koniec(plik.DokumentKoncaRoku(i, j), opis);
            DOMElement *uczen = uczenONumerze(koniec[1]);
            if (!uczen) {
                uwagi.Dodaj(QStringLiteral("%1 (klasa %2) należy do ucznia o numerze „%3”, którego nie ma w "
                                           "pliku; pominięto go.")
                                .arg(opis, nazwaKlasy, koniec[1].left(20)));
                continue;
            }
            DOMElement *dokKoniec = DodajWypdok(uczen, RodzajKoniecRoku, nazwaKlasy);
            KonwertujDokument(dokKoniec, koniec);
            // There is no catch here: a document or half-year record too short for
            // KonwertujDokument ends the whole import with TBladImportu.
            KonwertujDokument(DodajWypdok(uczen, RodzajPolrocze, nazwaKlasy),
                              TRekord(plik.DokumentPolrocza(i, j), opis + QStringLiteral(" (półrocze)")));
            const TRekord swd(plik.DaneSwiadectwa(i, j), opis + QStringLiteral(" (świadectwo)"));
            Zapisz(dokKoniec, QStringLiteral("nie_otrzymal"), swd[18]);
            // A lone space in item 20 is stored as "ę"; any other text is stored as it is.
            Zapisz(dokKoniec, QStringLiteral("promocje"), swd[20] == u" " ? QStringLiteral("ę") : swd[20]);
            Zapisz(dokKoniec, QStringLiteral("adnotacja_1"), Adnotacja1);
            Zapisz(dokKoniec, QStringLiteral("adnotacja_2"), Adnotacja2);
        }
    }
    // The file's own reading warnings come first, then the conversion warnings, all under the same
    // cap.
    if (listaUwag) {
        TUwagiImportu wszystkie = plik.Uwagi();
        wszystkie.Dodaj(uwagi);
        *listaUwag = wszystkie.Lista();
    }
    return dokument;
}

QString NazwaPoKonwersji(const QString &staryPlik)
{
    // "4a.grp" gives "4a.gpa" in the same folder. "4A.GPA" gives "4A (nowy format).gpa", so the
    // converted document never takes the older file's name.
    const QFileInfo info(staryPlik);
    const QDir katalog = info.dir();
    const QString nazwa = info.completeBaseName() + QStringLiteral(".gpa");
    // Letter case aside: on the file systems of memory sticks "4A.GPA" is "4a.gpa".
    if (nazwa.compare(info.fileName(), Qt::CaseInsensitive) == 0)
        return katalog.filePath(info.completeBaseName() + QStringLiteral(" (nowy format).gpa"));
    return katalog.filePath(nazwa);
}
