/*
 * Converts students of a group, held as XML DOM elements of a class file, to and from SOU files.
 * On export, WypelnijEksportSOU adds each chosen student's personal data to a TDokumentSOU. When a
 * class is given, it also adds the school, the student's place and the grades of the end-of-year
 * document. On import, WczytajPlikSOU loads and encodes the file, retrying with our schema
 * attached. CzytajUczniowSOU then builds new detached "uczen" elements and collects a note for
 * each value it did not know. Both directions turn any exception into a TBladPliku through
 * BiezacyBlad, and those errors feed the message functions at the end.
 */
#include "sou/eksport_import.h"

#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "dialogs/wybierz_uczniow_reguly.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <functional>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

using xercesc::DOMElement;

namespace
{

// The values are compared by exact, case-sensitive match on import, so "Tak" in a file counts as
// unknown.
const QString Tak = QStringLiteral("tak");
const QString Nie = QStringLiteral("nie");
const QString PlecMeska = QStringLiteral("męska");
const QString PlecZenska = QStringLiteral("żeńska");
const QString SzkolaPodstawowa = QStringLiteral("podstawowa");
const QString KtgJezykObcy = QStringLiteral("język obcy");
const QString KtgReligia = QStringLiteral("religia/etyka");
const QString KtgZachowanie = QStringLiteral("zachowanie");
const QString KtgZawodowy = QStringLiteral("przedmiot zawodowy");
const QString KtgOgolny = QStringLiteral("przedmiot ogólnokształcący");

// The month names of the resolution date, nominative and genitive, January first.
const char *const MiesiaceMianownik[12] = {"styczeń",  "luty",        "marzec",   "kwiecień",
                                           "maj",      "czerwiec",    "lipiec",   "sierpień",
                                           "wrzesień", "październik", "listopad", "grudzień"};
const char *const MiesiaceDopelniacz[12] = {"stycznia", "lutego",       "marca",     "kwietnia",
                                            "maja",     "czerwca",      "lipca",     "sierpnia",
                                            "września", "października", "listopada", "grudnia"};

// The user's long time format without the time zone, which a time of day
// written into a file does not carry.
QString FormatCzasu()
{
    // In a Qt time format the letter t stands for the time zone. Removing it and trimming turns,
    // for example, "HH:mm:ss t" into "HH:mm:ss".
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return format.trimmed();
}

QString TakNie(bool tak)
{
    return tak ? Tak : Nie;
}

// A whole number of a class file's text within [min, max]; 0 otherwise (the
// register numbers of the file are free text).
qint64 LiczbaLubZero(const QString &tekst, qint64 min, qint64 max)
{
    bool ok = false;
    // The text is trimmed and read in base 10. Something like "12a", or " 300" checked against max
    // 127, gives 0.
    const qint64 wartosc = tekst.trimmed().toLongLong(&ok, 10);
    return ok && wartosc >= min && wartosc <= max ? wartosc : 0;
}

void WypelnijOcene(TSouOcena ocena, const TPozycjaPrzedmiotu &pozycja)
{
    // The first matching flag in the chain below decides the category. A subject flagged as both
    // language and behaviour is exported as a foreign language, but the behaviour scale and value
    // still follow KatZachowanie.
    const int f = pozycja.Flagi;
    const bool zachowanie = f & KatZachowanie;
    ocena.UstawNazwaZajec(pozycja.Nazwa);
    ocena.UstawKtgZaj(f & KatJezyk     ? KtgJezykObcy
                      : f & KatReligia ? KtgReligia
                      : zachowanie     ? KtgZachowanie
                      : f & KatProfil  ? KtgZawodowy
                                       : KtgOgolny);
    // A subject is obligatory unless it carries KatDodatkowy. Import reads only "nie" as
    // additional.
    ocena.UstawObowiazkowe(TakNie(!(f & KatDodatkowy)));
    ocena.UstawSposobKlas(zachowanie ? QStringLiteral("ocena zachowania") : QStringLiteral("ocena ze skali"));
    ocena.UstawNazwaOceny(pozycja.Wartosc);
    ocena.UstawWartosc(float(WartoscOcenySOU(pozycja.Wartosc, zachowanie)));
    // The file never marks a grade as an individual programme.
    ocena.UstawIndywProg(Nie);
}

// The promotion mark of an end-of-year document.
QString WskaznikPromocji(const DOMElement *dokument)
{
    // "!" needs both a complete document (SprawdzKompletnosc returns no text) and wyroznienie
    // equal to 1. Otherwise nie_otrzymal maps "nie" to "-", empty to "+" and any other text to
    // "*".
    if (SprawdzKompletnosc(dokument).isEmpty() &&
        LiczbaAtrybutu(dokument, QStringLiteral("wyroznienie")) == 1)
        return QStringLiteral("!");
    const QString nieOtrzymal = PobierzWartosc(dokument, QStringLiteral("nie_otrzymal"));
    return nieOtrzymal == Nie      ? QStringLiteral("-")
           : nieOtrzymal.isEmpty() ? QStringLiteral("+")
                                   : QStringLiteral("*");
}

void WypelnijUcznia(TSouUczen u, const DOMElement *uczen)
{
    auto atrybut = [uczen](const char *nazwa) { return TekstAtrybutu(uczen, QString::fromLatin1(nazwa)); };
    // obywatel 2 sets both the Polish and the EU flag to "tak", 1 only the EU flag, and 0 or less
    // neither. Import maps the two flags back the same way.
    const int obywatel = LiczbaAtrybutu(uczen, QStringLiteral("obywatel"));
    u.UstawNazwisko(atrybut("nazwisko"));
    u.UstawImie(atrybut("imie"));
    u.UstawImie2(atrybut("imie2"));
    // Only "K" gives female; any other value, empty included, is written as male.
    u.UstawPlec(atrybut("plec") == u"K" ? PlecZenska : PlecMeska);
    u.UstawDataUr(atrybut("data_ur"));
    u.UstawMscUrM(atrybut("miejsce_ur_msc"));
    u.UstawWojUr(atrybut("woj_ind"));
    u.UstawPesel(atrybut("pesel"));
    u.UstawObPolskie(TakNie(obywatel >= 2));
    u.UstawObUe(TakNie(obywatel >= 1));
    // Fields the class file does not keep go out as empty strings.
    u.UstawNazwiskoRodowe(QString());
    u.UstawKrajUr(QString());
    u.UstawIdOsw(QString());
    u.UstawMscUr(atrybut("miejsce_ur"));

    // Each student gets exactly one address, built from the student's own attributes.
    TSouAdres a = u.AdresyU().Dodaj();
    a.UstawKtg(QString());
    a.UstawMiejscowosc(atrybut("miejscowosc"));
    a.UstawMscM(QString());
    a.UstawUlica(atrybut("ulica"));
    a.UstawNrDomu(atrybut("nr_domu"));
    a.UstawNrLok(atrybut("nr_lok"));
    a.UstawKod(atrybut("kod_pocz"));
    a.UstawPoczta(QString());
    a.UstawGmina(QString());
    a.UstawPowiat(QString());
    a.UstawWoj(QString());
    a.UstawKraj(QString());
    a.UstawTel(atrybut("telefon"));
    a.UstawEMail(QString());
}

// The school year of the class by its first calendar year; BladSOU when the
// group data give the class no year.
int RokSzkolnyKlasy(const DOMElement *grupa, int indeksKlasy)
{
    // rokkon is taken as the second calendar year of the school year, so 2024 gives 2023.
    const int rokkon = LiczbaAtrybutu(ZnajdzKlase(grupa, NazwaKlasy(indeksKlasy)), QStringLiteral("rokkon"));
    if (rokkon <= 0)
        throw BladSOU(QStringLiteral("Dane grupy nie podają lat szkolnych klasy %1, więc nie wiadomo, "
                                     "którego roku szkolnego są oceny. Uzupełnij je w oknie Grupa → Dane "
                                     "grupy i wyeksportuj dane ponownie.")
                          .arg(KlasaSlownie(indeksKlasy)));
    return rokkon - 1;
}

void WypelnijSzkole(TSouSzkola s, const DOMElement *grupa, const DOMElement *uczen,
                    const TParametryEksportuSOU &p)
{
    s.UstawSkrot(QString());
    s.UstawTyp(SzkolaPodstawowa);
    s.UstawNazwa(p.Szkola.Nazwa);
    s.UstawNumer(p.Szkola.Numer);
    s.UstawPatron(p.Szkola.Patron);
    s.UstawRegon(QString());
    s.UstawIdOsw(QString());
    s.UstawKtgUczniow(KategorieUczniowSOU().value(p.KategoriaUczniow));
    s.UstawUprawnienia(UprawnieniaSOU().value(p.Uprawnienia));

    // A student without an end-of-year document of the class gets only the basic school fields. No
    // place and no grade sheet are written, and import relies on that missing "poziom".
    const QString klasa = NazwaKlasy(p.IndeksKlasy);
    const DOMElement *dokument = ZnajdzWypdok(uczen, RodzajKoniecRoku, klasa);
    if (!dokument)
        return;
    const int poziom = PoziomKlasy(p.IndeksKlasy);
    const int rokSzkolny = RokSzkolnyKlasy(grupa, p.IndeksKlasy);

    TSouMiejsce m = s.Miejsce();
    m.UstawPoziom(poziom);
    m.UstawSymbol(TekstPodelementu(grupa, QStringLiteral("symbol")));
    m.UstawRokSzkO(rokSzkolny);
    // Register numbers are free text. A day-register number outside -128..127, or a non-number,
    // goes out as 0, and the same holds for the 32-bit range of nr_ewid.
    m.UstawNrDz(LiczbaLubZero(TekstAtrybutu(uczen, QStringLiteral("nr_dzien")), -128, 127));
    m.UstawProfil(QString());
    m.UstawNrKu(LiczbaLubZero(TekstAtrybutu(uczen, QStringLiteral("nr_ewid")), -2147483648LL, 2147483647LL));
    m.UstawStatus(QStringLiteral("uczeń"));

    TSouArkuszOcen a = s.ArkuszOcen();
    a.UstawRokSzk(rokSzkolny);
    a.UstawDataRady(p.DataRady);
    a.UstawKlasa(poziom);
    // Any non-empty ind_tok_nauki value counts as an individual course.
    a.UstawIndywTok(TakNie(!PobierzWartosc(dokument, QStringLiteral("ind_tok_nauki")).isEmpty()));
    a.UstawWskaznikProm(WskaznikPromocji(dokument));
    const TListaPrzedmiotow oceny = ListaOcen(dokument, WszystkieKategorie);
    for (const TPozycjaPrzedmiotu &pozycja : oceny.Pozycje)
        WypelnijOcene(a.Oceny().Dodaj(), pozycja);
}

// --- Import -----------------------------------------------------------------------

// The field pairs of the numbered subjects of one student's grades, counted
// separately for each prefix.
class TSlotyImportu
{
public:
    // The counters start empty, so a new object is needed for each student's document.
    explicit TSlotyImportu(DOMElement *dokument) : m_dokument(dokument) {}

    void Zapisz(const QString &prefiks, const QString &przedmiot, const QString &ocena)
    {
        // Each prefix counts on its own from 1. Two additional subjects write dodatkowy_1 with
        // dodatkowy_1_ocena, then dodatkowy_2 with dodatkowy_2_ocena.
        const QString pole = prefiks + QString::number(++m_numery[prefiks]);
        ZapiszWartosc(m_dokument, pole, przedmiot);
        ZapiszWartosc(m_dokument, pole + QStringLiteral("_ocena"), ocena);
    }

private:
    DOMElement *m_dokument;
    QHash<QString, int> m_numery;
};

// A value of a list the format gives ("tak"/"nie", the sexes, ...) that the
// file may also leave empty.
bool Znana(const QString &wartosc, std::initializer_list<QString> lista)
{
    // An empty value always passes, so only non-empty values outside the list produce notes.
    return wartosc.isEmpty() || std::find(lista.begin(), lista.end(), wartosc) != lista.end();
}

// „wartość”, as the summary of the import quotes a value of the file.
QString Cytat(const QString &wartosc)
{
    return u'„' + wartosc + u'”';
}

// The values of one student the import did not know, for the summary.
class TUwagiUcznia
{
public:
    // Keeps a reference to the shared list, so the object must not outlive it. Every note is
    // prefixed with the student's text.
    TUwagiUcznia(QStringList &uwagi, const QString &uczen) : m_uwagi(uwagi), m_uczen(uczen) {}
    void Dodaj(const QString &uwaga) { m_uwagi.append(m_uczen + QStringLiteral(": ") + uwaga); }

private:
    QStringList &m_uwagi;
    QString m_uczen;
};

void ImportujOcene(DOMElement *dokument, TSlotyImportu &sloty, TSouOcena ocena, TUwagiUcznia &uwagi)
{
    QString przedmiot = ocena.NazwaZajec();
    const QString wartosc = ocena.NazwaOceny();
    const QString ktg = ocena.KtgZaj();
    // Subjects with a fixed field are matched by exact name first. They skip the obligatory and
    // category checks entirely.
    for (int i = 0; i < LiczbaPrzedmiotowNazwanych; ++i)
        if (przedmiot == NazwaNazwanegoPrzedmiotu(i)) {
            ZapiszWartosc(dokument, PoleNazwanegoPrzedmiotu(i), wartosc);
            return;
        }
    const QString obowiazkowe = ocena.Obowiazkowe();
    // An unknown value is reported here, and the chain below treats it as obligatory because only
    // "nie" leads to the additional slots.
    if (!Znana(obowiazkowe, {Tak, Nie}))
        uwagi.Dodaj(QStringLiteral("nieznana wartość %1 atrybutu „obowiązkowe” przedmiotu %2 – przedmiot "
                                   "wpisano jako obowiązkowy")
                        .arg(Cytat(obowiazkowe), Cytat(przedmiot)));
    const bool ktgZnana = Znana(ktg, {KtgOgolny, KtgZawodowy, KtgJezykObcy, KtgReligia, KtgZachowanie});
    // The order matters: religion and behaviour go to their fixed fields even when marked "nie".
    // Other non-obligatory subjects go to the additional slots before the category is looked at.
    if (ktg == KtgReligia) {
        ZapiszWartosc(dokument, QStringLiteral("religia"), wartosc);
    } else if (ktg == KtgZachowanie) {
        ZapiszWartosc(dokument, QStringLiteral("zachowanie"), wartosc);
    } else if (obowiazkowe == Nie) {
        sloty.Zapisz(QStringLiteral("dodatkowy_"), przedmiot, wartosc);
    } else if (ktg == KtgJezykObcy) {
        const QString jezyk = QStringLiteral("język ");
        // "język angielski" becomes "angielski" in the next język_ slot; names without the prefix
        // are kept whole.
        if (przedmiot.startsWith(jezyk))
            przedmiot.remove(0, jezyk.size());
        sloty.Zapisz(QStringLiteral("język_"), przedmiot, wartosc);
    } else if (ktg == KtgZawodowy) {
        sloty.Zapisz(QStringLiteral("zajecia_w_profilu_"), przedmiot, wartosc);
    } else {
        // Both the general category and empty or unknown categories land here; only the unknown
        // ones add a note.
        sloty.Zapisz(QStringLiteral("obowiązkowy_"), przedmiot, wartosc);
        if (!ktgZnana)
            uwagi.Dodaj(QStringLiteral("nieznana kategoria zajęć %1 przedmiotu %2 – przedmiot wpisano jako "
                                       "obowiązkowy")
                            .arg(Cytat(ktg), Cytat(przedmiot)));
    }
}

void ImportujUcznia(DOMElement *uczen, TSouUczen u, const TWpisImportuSOU &wpis, TUwagiUcznia &uwagi)
{
    auto ustaw = [uczen](const char *nazwa, const QString &wartosc) {
        UstawAtrybut(uczen, QString::fromLatin1(nazwa), wartosc);
    };
    // Every imported student records when, by whom and from which data source it was entered.
    ustaw("data_wpisu", wpis.Czas);
    ustaw("id_wpisujacego", wpis.Uzytkownik);
    ustaw("zrodlo_danych", wpis.ZrodloDanych);
    ustaw("nazwisko", u.Nazwisko());
    ustaw("imie", u.Imie());
    ustaw("imie2", u.Imie2());
    const QString plec = u.Plec();
    if (plec == PlecMeska)
        ustaw("plec", QStringLiteral("M"));
    else if (plec == PlecZenska)
        ustaw("plec", QStringLiteral("K"));
    else if (!plec.isEmpty())
        uwagi.Dodaj(QStringLiteral("nieznana płeć %1 – płci nie ustawiono").arg(Cytat(plec)));
    ustaw("data_ur", u.DataUr());
    ustaw("miejsce_ur", u.MscUr());
    ustaw("miejsce_ur_msc", u.MscUrM());
    ustaw("woj_ind", u.WojUr());
    ustaw("pesel", u.Pesel());
    const QString obPolskie = u.ObPolskie(), obUe = u.ObUe();
    // Polish citizenship wins: "tak" gives 2 even when ob_ue is "nie". Otherwise ob_ue "tak" gives
    // 1, and anything else gives 0.
    UstawAtrybut(uczen, QStringLiteral("obywatel"), obPolskie == Tak ? 2 : obUe == Tak ? 1 : 0);
    for (const auto &[nazwa, wartosc] : {std::pair(QStringLiteral("ob_polskie"), obPolskie),
                                         std::pair(QStringLiteral("ob_ue"), obUe)})
        if (!Znana(wartosc, {Tak, Nie}))
            uwagi.Dodaj(QStringLiteral("nieznana wartość %1 atrybutu „%2” – liczona jak „nie”")
                            .arg(Cytat(wartosc), nazwa));

    TSouSzkola szkola = u.Szkola();
    TSouMiejsce miejsce = szkola.Miejsce();
    // The number readers throw BladSOU when the file lacks the value. If nr_dzien throws, nr_ewid
    // is not read either.
    try {
        ustaw("nr_dzien", QString::number(miejsce.NrDz()));
        ustaw("nr_ewid", QString::number(miejsce.NrKu()));
    } catch (const BladSOU &) {
        // A number the file does not give stays unset.
    }

    // Only the first address of the file is used.
    if (u.AdresyU().Liczba() > 0) {
        const TSouAdres a = u.AdresyU()[0];
        ustaw("miejscowosc", a.Miejscowosc());
        ustaw("ulica", a.Ulica());
        ustaw("nr_domu", a.NrDomu());
        ustaw("nr_lok", a.NrLok());
        ustaw("kod_pocz", a.Kod());
        ustaw("telefon", a.Tel());
    }

    // A primary school without the student's place (as the export writes a
    // student without end-of-year documents) gives no class: the personal
    // data alone, as for any other level.
    if (szkola.Typ() != SzkolaPodstawowa || !xml::MaAtrybut(miejsce.Element(), QStringLiteral("poziom")))
        return;
    // Grades of a class the class file's set does not serve stay out.
    const int poziom = miejsce.Poziom();
    // The file's level number is mapped back to the class index used by the group.
    const int indeksKlasy = IndeksKlasyONumerze(poziom);
    TSouArkuszOcen arkusz = szkola.ArkuszOcen();
    const TListaSOU<TSouOcena> oceny = arkusz.Oceny();
    // A note is added only when the skipped sheet actually had grades.
    if (!KlasyGrupy(uczen).Zawiera(indeksKlasy)) {
        if (oceny.Liczba() > 0)
            uwagi.Dodaj(QStringLiteral("oceny klasy %1 pominięto – grupa nie ma tej klasy").arg(poziom));
        return;
    }
    const QString klasa = NazwaKlasy(indeksKlasy);
    DOMElement *dokument = DokumentUcznia(uczen, RodzajKoniecRoku, klasa);
    const QString wskaznik = arkusz.WskaznikProm();
    if (!Znana(wskaznik, {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("!"), QStringLiteral("*")}))
        uwagi.Dodaj(QStringLiteral("nieznany wskaźnik promocji %1 – świadectwo bez wyróżnienia").arg(Cytat(wskaznik)));
    // Only "!" is kept, as wyroznienie 1. The other indicators, "+", "-" and "*", all give 0 and
    // are not stored otherwise.
    UstawAtrybut(dokument, QStringLiteral("wyroznienie"), wskaznik == u"!" ? 1 : 0);
    // One slot counter serves all grades of this student, so the numbering continues across the
    // whole sheet.
    TSlotyImportu sloty(dokument);
    for (int i = 0; i < oceny.Liczba(); ++i)
        ImportujOcene(dokument, sloty, oceny[i], uwagi);
}

// The kind and message of the exception being handled, whatever it is
// (called inside a catch block).
TBladPliku BiezacyBlad()
{
    try {
        // Rethrowing the active exception lets the handlers below sort it by type. Called outside
        // a catch block, this would end the program through std::terminate.
        throw;
    } catch (const std::exception &e) {
        return {ErrorClassName(e), ErrorText(e)};
    } catch (const xercesc::OutOfMemoryException &) {
        return {QStringLiteral("OutOfMemoryException"), QStringLiteral("brak pamięci")};
    } catch (const xercesc::XMLException &e) {
        return {QStringLiteral("XMLException"), xml::Tekst(e.getMessage())};
    } catch (const xercesc::DOMException &e) {
        return {QStringLiteral("DOMException"), xml::Tekst(e.getMessage())};
    } catch (...) {
        return {ErrorClassName(), QStringLiteral("nieznany błąd")};
    }
}

} // namespace

// --- Names and values ------------------------------------------------------------

QString FiltrPlikowSOU()
{
    return QStringLiteral("Pliki SOU (*.sou *.xml);;Wszystkie pliki (*)");
}

QString NazwaPlikuEksportuSOU(const DOMElement *grupa, int indeksKlasy)
{
    // The group name with whitespace collapsed, or a default word when empty, plus the class name.
    // NazwaPlikuZTekstu then makes it usable as a file name.
    QString nazwa = TekstPodelementu(grupa, QStringLiteral("nazwa")).simplified();
    if (nazwa.isEmpty())
        nazwa = QStringLiteral("uczniowie");
    if (!NazwaKlasy(indeksKlasy).isEmpty())
        nazwa += u' ' + NazwaKlasy(indeksKlasy);
    return NazwaPlikuZTekstu(nazwa) + u'.' + RozszerzenieSOU;
}

const QStringList &KategorieUczniowSOU()
{
    // The export takes p.KategoriaUczniow as an index into this list. An index out of range yields
    // an empty string through QList::value, and the same holds for UprawnieniaSOU.
    static const QStringList lista{QStringLiteral("dzieci/młodzież"), QStringLiteral("dorośli")};
    return lista;
}

const QStringList &UprawnieniaSOU()
{
    static const QStringList lista{QStringLiteral("publiczna"),
                                   QStringLiteral("niepubliczna z upr. publicznej"),
                                   QStringLiteral("niepubliczna bez upr. publicznej")};
    return lista;
}

int PoziomKlasy(int indeksKlasy)
{
    const TKlasaSzkoly *klasa = KlasaSzkoly(indeksKlasy);
    // 0 when the index names no class of the school.
    return klasa ? klasa->Numer : 0;
}

int WartoscOcenySOU(const QString &ocena, bool zachowanie)
{
    // Behaviour grades are looked up by text in the behaviour table, and the digit of the row's
    // key becomes the value. An unmatched grade gives 0, and a non-digit key gives -1 from
    // digitValue.
    if (!zachowanie)
        return WartoscOceny(ocena);
    for (const TWierszOceny &w : TabelaZachowania())
        if (w.Ocena == ocena)
            return w.Klucz.digitValue();
    return 0;
}

// --- The date of the resolution ------------------------------------------------------

std::optional<TDzienMiesiac> ParsujDzienMiesiac(const QString &tekst)
{
    // The word that starts at or after `od` (blanks skipped) and the position after it.
    auto slowo = [&tekst](qsizetype od, qsizetype &koniec) {
        while (od < tekst.size() && tekst[od] == u' ')
            ++od;
        koniec = tekst.indexOf(u' ', od);
        if (koniec < 0)
            koniec = tekst.size();
        return tekst.mid(od, koniec - od);
    };
    qsizetype koniec = 0;
    bool ok = false;
    // "15 czerwca" gives day 15 and month 6. The day is not range-checked, and the text after the
    // month word is ignored.
    const int dzien = slowo(0, koniec).toInt(&ok, 10);
    // Text with no second word, such as "15", has no month.
    if (!ok || koniec == tekst.size())
        return std::nullopt;
    // The month is compared in lower case against both forms, so "Czerwiec" and "czerwca" both
    // give 6.
    const QString miesiac = slowo(koniec, koniec).toLower();
    for (int m = 0; m < 12; ++m)
        if (miesiac == QString::fromUtf8(MiesiaceMianownik[m]) ||
            miesiac == QString::fromUtf8(MiesiaceDopelniacz[m]))
            return TDzienMiesiac{dzien, m + 1};
    return std::nullopt;
}

std::optional<QDate> ProponowanaDataRady(const DOMElement *grupa, int indeksKlasy)
{
    const QString klasa = NazwaKlasy(indeksKlasy);
    const DOMElement *dokument = ZnajdzWypdok(ZnajdzKlase(grupa, klasa), RodzajKoniecRoku, klasa);
    // The date comes from the class element's own end-of-year document, not from any student's
    // document.
    const QString rok = PobierzWartosc(dokument, QStringLiteral("uchwala_rady_rok"));
    const std::optional<TDzienMiesiac> dzien =
        ParsujDzienMiesiac(PobierzWartosc(dokument, QStringLiteral("uchwala_rady_dnia")));
    // The year must be exactly four characters. The date is then built as ISO text, for example
    // "2024-06-15".
    if (rok.size() != 4 || !dzien)
        return std::nullopt;
    return IsoTextToDate(rok + u'-' + TwoDigits(dzien->Miesiac) + u'-' + TwoDigits(dzien->Dzien));
}

// --- Export -------------------------------------------------------------------------

namespace
{

// The school of the five values (sp_przed, sp_po, sp_nr, im_1, im_2) as a
// reader gives them.
TSzkolaSOU Szkola(const std::function<QString(const char *)> &wartosc)
{
    // The two parts are joined with a space and then simplified, so an empty second part leaves no
    // trailing blank.
    const auto razem = [&](const char *a, const char *b) {
        return (wartosc(a) + u' ' + wartosc(b)).simplified();
    };
    return {razem("sp_przed", "sp_po"), wartosc("sp_nr").simplified(), razem("im_1", "im_2")};
}

} // namespace

TSzkolaSOU SzkolaDoEksportuSOU(const DOMElement *grupa, int indeksKlasy)
{
    const TSzkolaSOU zUstawien = Szkola([](const char *nazwa) {
        // Settings entries 1 to 7 are searched by name; a name not found reads as empty.
        for (int i = 1; i < 8; ++i)
            if (qstrcmp(NazwyDanychSzkoly[i], nazwa) == 0)
                return DaneSzkoly[i];
        return QString();
    });
    // Schools set in the settings take precedence over anything found in the documents.
    if (!zUstawien.Pusta())
        return zUstawien;
    // The class's own documents first, its end-of-year document before them.
    QList<const DOMElement *> dokumenty;
    const QString klasa = NazwaKlasy(indeksKlasy);
    // The class's end-of-year document comes first. Then come other filled documents of classes
    // bearing this class's name, then all remaining filled documents, with duplicates skipped; the
    // first one giving a non-empty school wins.
    if (const DOMElement *koniec = ZnajdzWypdok(ZnajdzKlase(grupa, klasa), RodzajKoniecRoku, klasa))
        dokumenty.append(koniec);
    for (const DOMElement *k : Klasy(grupa))
        for (const DOMElement *d : DokumentyWypelnione(k))
            if (!dokumenty.contains(d) && TekstAtrybutu(k, QStringLiteral("nazwa")) == klasa)
                dokumenty.append(d);
    for (const DOMElement *k : Klasy(grupa))
        for (const DOMElement *d : DokumentyWypelnione(k))
            if (!dokumenty.contains(d))
                dokumenty.append(d);
    for (const DOMElement *d : std::as_const(dokumenty)) {
        const TSzkolaSOU s =
            Szkola([d](const char *nazwa) { return PobierzWartosc(d, QString::fromLatin1(nazwa)); });
        if (!s.Pusta())
            return s;
    }
    return {};
}

int WypelnijEksportSOU(TDokumentSOU &dokument, const DOMElement *grupa, const QList<int> &wybrani,
                       const TParametryEksportuSOU &p)
{
    const TZamianaAnalizy zamiana(p.Analiza);
    TSouDane dane = dokument.Dane();
    TSouZrodloDanych zrodlo = dane.ZrodloDanych();
    zrodlo.UstawKtg(QStringLiteral("Vardel Tessora 4-6"));
    // The date is written as ISO text, while the time follows the user's locale.
    zrodlo.UstawData(DateToIsoText(p.Czas.date()));
    zrodlo.UstawCzas(QLocale().toString(p.Czas.time(), FormatCzasu()));
    zrodlo.UstawWersjaXsd(QStringLiteral("1.00"));

    // The selection indexes Uczniowie(grupa). Duplicates collapse in the set, and indices outside
    // the list are simply never matched.
    const QSet<int> chciani(wybrani.cbegin(), wybrani.cend());
    const bool zOcenami = !NazwaKlasy(p.IndeksKlasy).isEmpty();
    if (zOcenami)
        RokSzkolnyKlasy(grupa, p.IndeksKlasy); // refused before anything is written
    const QList<DOMElement *> uczniowie = Uczniowie(grupa);
    int liczba = 0;
    for (int i = 0; i < uczniowie.size(); ++i) {
        if (!chciani.contains(i))
            continue;
        TSouUczen u = dane.Uczniowie().Dodaj();
        ++liczba;
        WypelnijUcznia(u, uczniowie[i]);
        // Grades and school data are written only when a class is given; otherwise the file holds
        // personal data alone.
        if (zOcenami)
            WypelnijSzkole(u.Szkola(), grupa, uczniowie[i], p);
    }
    return liczba;
}

bool EksportujDoPlikuSOU(const QString &sciezka, const DOMElement *grupa, const QList<int> &wybrani,
                         const TParametryEksportuSOU &parametry, int &liczba, TBladPliku &blad)
{
    TDokumentSOU dokument;
    dokument.Nowy();
    try {
        // Exceptions thrown while filling are turned into blad, while errors of Zapisz arrive
        // through its own out-parameter.
        liczba = WypelnijEksportSOU(dokument, grupa, wybrani, parametry);
    } catch (...) {
        blad = BiezacyBlad();
        return false;
    }
    return dokument.Zapisz(sciezka, &blad);
}

QString KomunikatEksportuSOU(int liczba, bool zOcenami)
{
    // Zero students still produce a file; the message says it is empty.
    if (liczba == 0)
        return QStringLiteral("Wyeksportowano pusty plik SOU.");
    const QString tekst = liczba == 1 ? QStringLiteral("Wyeksportowano dane jednego ucznia.")
                                      : QStringLiteral("Wyeksportowano dane %1 uczniów.").arg(liczba);
    return zOcenami ? QStringLiteral("Eksport danych uczniów oraz ocen.\r\n") + tekst : tekst;
}

// --- Import -------------------------------------------------------------------------

bool WczytajPlikSOU(const QString &sciezka, TDokumentSOU &dokument, TBladPliku *blad, int *proba)
{
    QByteArray surowe;
    QString tekst, uwaga;
    // On failure tekst carries the read error's message.
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarPlikuSOU, surowe, tekst)) {
        if (blad)
            *blad = {QStringLiteral("BladOdczytuPliku"), tekst};
        return false;
    }
    // The same encoding rule as for class files: a byte Windows-1250 lacks is
    // damage, never a control character stored in the class.
    const QByteArray dane = kodowanie::BajtyXml(surowe, uwaga, tekst);
    if (!tekst.isEmpty()) {
        if (blad)
            *blad = {QStringLiteral("BladKodowania"), tekst};
        return false;
    }
    if (!uwaga.isEmpty())
        LogMessage(LogOstrzezenie, sciezka + QStringLiteral(": ") + uwaga);
    // The first load passes true and the second false. Success on the first load sets proba to 1,
    // success after the rewrite below sets it to 2.
    if (dokument.Wczytaj(dane, sciezka, true, blad)) {
        if (proba)
            *proba = 1;
        return true;
    }
    // The file names no schema or another one: point it at ours.
    if (!dokument.Wczytaj(dane, sciezka, false, blad))
        return false;
    DOMElement *korzen = dokument.Dokument()->getDocumentElement();
    // The root is pointed at our schema, serialised to memory and loaded again with true, so the
    // reload happens under our schema. An empty serialisation closes the document and fails.
    korzen->setAttribute(xml::X(QStringLiteral("xmlns:xsi")), xml::X(PrzestrzenXsi));
    korzen->setAttribute(xml::X(QStringLiteral("xsi:noNamespaceSchemaLocation")), xml::X(NazwaSchematuSOU));
    const QByteArray wPamieci = dokument.Zapis(blad);
    if (wPamieci.isEmpty()) {
        dokument.Zamknij();
        return false;
    }
    if (!dokument.Wczytaj(wPamieci, sciezka, true, blad))
        return false;
    if (proba)
        *proba = 2;
    return true;
}

QStringList TekstyUczniowSOU(const TDokumentSOU &dokument)
{
    QStringList teksty;
    const TListaSOU<TSouUczen> uczniowie = dokument.Dane().Uczniowie();
    // The texts are in file order, and their positions are the indices that CzytajUczniowSOU
    // receives as wybrani.
    for (int i = 0; i < uczniowie.Liczba(); ++i)
        teksty.append(TekstPozycjiUcznia(uczniowie[i].Element()));
    return teksty;
}

TWpisImportuSOU WpisImportuSOU(TDokumentSOU &dokument)
{
    // Holds the current time, the Windows user name and the file's data-source category.
    return {NowText(), WindowsUserName(), dokument.Dane().ZrodloDanych().Ktg()};
}

TWynikImportuSOU CzytajUczniowSOU(const DOMElement *grupa, TDokumentSOU &dokument, const QList<int> &wybrani,
                                  const TWpisImportuSOU &wpis)
{
    TWynikImportuSOU wynik;
    QList<int> kolejne = wybrani;
    // Sorting makes students come out in file order whatever order they were picked in. A repeated
    // index is imported twice.
    std::sort(kolejne.begin(), kolejne.end());
    const TListaSOU<TSouUczen> uczniowie = dokument.Dane().Uczniowie();
    xercesc::DOMDocument *dokumentGrupy = grupa->getOwnerDocument();
    QString ktory;
    try {
        for (int i : std::as_const(kolejne)) {
            const TSouUczen u = uczniowie[i];
            ktory = TekstPozycjiUcznia(u.Element()).trimmed();
            // Each element is created in the group's document but not inserted anywhere. Elements
            // built before an exception remain in wynik.Uczniowie.
            DOMElement *uczen = dokumentGrupy->createElement(xml::X(QStringLiteral("uczen")));
            wynik.Uczniowie.append(uczen);
            TUwagiUcznia uwagi(wynik.Uwagi, ktory);
            ImportujUcznia(uczen, u, wpis, uwagi);
        }
    } catch (...) {
        wynik.Udany = false;
        wynik.Blad = BiezacyBlad();
        // When a student was reached, the error text names it, for example "Uczeń …: message".
        if (!ktory.isEmpty())
            wynik.Blad.tekst = QStringLiteral("Uczeń %1: %2").arg(ktory, wynik.Blad.tekst);
    }
    return wynik;
}

QString UwagiImportuSOU(const QStringList &uwagi)
{
    if (uwagi.isEmpty())
        return {};
    QString tekst = NaglowekUwagImportuSOU;
    // Only the first MaksUwagImportuSOU notes are listed. With a limit of 20 and 30 notes, the
    // text ends "… i 10 innych".
    const qsizetype pokazane = std::min<qsizetype>(uwagi.size(), MaksUwagImportuSOU);
    for (qsizetype i = 0; i < pokazane; ++i)
        tekst += QStringLiteral("\r\n") + uwagi[i] + u'.';
    if (uwagi.size() > pokazane)
        tekst += QStringLiteral("\r\n… i %1 innych (są w dzienniku błędów).").arg(uwagi.size() - pokazane);
    return tekst;
}

QString KomunikatBleduImportuSOU(const TWynikImportuSOU &wynik)
{
    return KomunikatPlikUszkodzony + QStringLiteral("\r\n") + wynik.Blad.tekst;
}

QString KomunikatBleduEksportuSOU(const TBladPliku &blad)
{
    // Failures whose class name starts with BladZapisu get a message about write permission; all
    // other failures show their own text.
    if (blad.klasa.startsWith(u"BladZapisu"))
        return QStringLiteral("Nie udało się zapisać pliku. Sprawdź, czy masz prawo zapisu w podane miejsce.");
    return QStringLiteral("Nie zapisano pliku SOU: ") + blad.tekst;
}
