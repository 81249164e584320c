/*
 * Maps the numbered controls of the student dialog to attributes of a `uczen` element and back,
 * and holds the dialog's rules that need no widgets. WczytajKontrolki fills a TKontrolkiUcznia
 * from the attributes through the tag table and RodzajZnacznika. WartoscZnacznika turns each
 * control back into text, which ZapiszKontrolki writes, so a stored date the field could not show
 * comes back unchanged. SprawdzDaneUcznia, the PESEL helpers and NiezgodnoscPesel judge the filled
 * controls, while place names are read from and added to sections of the user branch of Config().
 * DodajUczniowKolejno runs the dialog again and again, each time on a fresh element of the group.
 */
#include "dialogs/dane_ucznia_reguly.h"

#include "common/config.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/data_urodzenia.h"
#include "group/grupa.h"
#include "group/przedmioty.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using xercesc::DOMElement;

namespace
{

// Indexed by tag: entry 0 is null so that tag n reads Atrybuty[n] directly, and the order must
// follow TZnacznikUcznia.
const char *const Atrybuty[LiczbaZnacznikowUcznia + 1] = {
    nullptr,          "imie",           "imie2",
    "nazwisko",       "plec",           "data_ur",
    "miejsce_ur_msc", "woj_ind",        "pesel",
    "imie_ojca",      "imie_matki",     "ulica",
    "nr_domu",        "nr_lok",         "miejscowosc",
    "kod_pocz",       "telefon",        "telefon2",
    "nr_ewid",        "nr_dzien",       "nr_polisy",
    "nr_legity",      "obywatel",       "adnotacja",
    "praktyki_firma", "praktyki_adres", "praktyki_telefon",
    "praktyki_osoba", "przychodnia",    "data_wpisu",
    "id_wpisujacego", "zrodlo_danych",  "miejsce_ur",
};

// Caption of every required-data message built by the `brak` helper in SprawdzDaneUcznia.
const QString BrakInformacji = QStringLiteral("Brak wymaganej informacji");

// The date of birth in the forms older files may hold.
std::optional<QDate> CzytajDate(const QString &tekst)
{
    // Whitespace around a stored date is ignored, so " 2014-05-03 " still reads.
    const QString t = tekst.trimmed();
    // Only a ten-character text goes to the ISO reader; any other length, or an ISO miss, falls
    // through to the older patterns.
    if (t.size() == 10)
        if (const auto iso = IsoTextToDate(t))
            return iso;
    // Patterns are tried in order and the first valid date wins: "3.5.2014" fails "dd.MM.yyyy" but
    // passes "d.M.yyyy". A text no pattern reads gives nullopt, which WczytajKontrolki keeps as
    // DataUrNieczytelna.
    for (const char *wzor : {"dd.MM.yyyy", "d.M.yyyy", "dd-MM-yyyy", "yyyy.MM.dd", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(wzor));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QString ImieNazwisko(const DOMElement *uczen)
{
    // Used in the duplicate messages; a student without a first name gives a leading space.
    return TekstAtrybutu(uczen, QStringLiteral("imie")) + u' ' +
           TekstAtrybutu(uczen, QStringLiteral("nazwisko"));
}

} // namespace

QString AtrybutZnacznika(int znacznik)
{
    // Tag 0 and tags out of range give an empty name.
    if (znacznik < 1 || znacznik > LiczbaZnacznikowUcznia)
        return {};
    return QString::fromLatin1(Atrybuty[znacznik]);
}

int ZnacznikAtrybutu(const QString &atrybut)
{
    // The search starts at tag 1, so the unused slot 0 never matches, and the first match wins.
    for (int z = 1; z <= LiczbaZnacznikowUcznia; ++z)
        if (atrybut == QLatin1String(Atrybuty[z]))
            return z;
    return 0;
}

TRodzajKontrolkiUcznia RodzajZnacznika(int znacznik)
{
    // Only four tags have a kind of their own; every other tag, including any out of range, is
    // plain text.
    switch (znacznik) {
    case ZnPlec:
        return TRodzajKontrolkiUcznia::Plec;
    case ZnDataUr:
        return TRodzajKontrolkiUcznia::Data;
    case ZnObywatel:
        return TRodzajKontrolkiUcznia::Obywatel;
    case ZnAdnotacja:
        return TRodzajKontrolkiUcznia::PoleWyboru;
    default:
        return TRodzajKontrolkiUcznia::Tekst;
    }
}

QStringList PozycjePlci()
{
    // The index in this list is what TKontrolkiUcznia::Plec holds, while the attribute stores the
    // letter itself.
    return {QStringLiteral("K"), QStringLiteral("M")};
}

QStringList PozycjeObywatelstwa()
{
    // Unlike sex, citizenship is stored as the index in this list, not as the item text.
    return {QStringLiteral("spoza UE"), QStringLiteral("UE"), QStringLiteral("polskie (i UE)")};
}

void WczytajKontrolki(const DOMElement *uczen, TKontrolkiUcznia &k)
{
    // A null student leaves k untouched, DataUrPoczatkowa included.
    if (!uczen)
        return;
    for (int z = 1; z <= LiczbaZnacznikowUcznia; ++z) {
        const QString atrybut = AtrybutZnacznika(z);
        // An absent attribute keeps the control's prior value, so defaults set in k before the
        // call survive.
        if (!xml::MaAtrybut(uczen, atrybut))
            continue;
        const QString wartosc = TekstAtrybutu(uczen, atrybut);
        switch (RodzajZnacznika(z)) {
        case TRodzajKontrolkiUcznia::Tekst:
            k.Tekst[z] = wartosc;
            break;
        case TRodzajKontrolkiUcznia::Plec:
            // A letter not in the list, an empty one included, gives -1: no sex chosen.
            k.Plec = int(PozycjePlci().indexOf(wartosc));
            break;
        case TRodzajKontrolkiUcznia::Obywatel: {
            bool ok = false;
            const int i = wartosc.trimmed().toInt(&ok);
            // A non-number or an index outside 0..2 gives -1; "5" and "UE" both leave the list
            // without a selection.
            k.Obywatel = ok && i >= 0 && i < PozycjeObywatelstwa().size() ? i : -1;
            break;
        }
        case TRodzajKontrolkiUcznia::Data:
            // A readable date replaces any earlier unreadable text. An unreadable non-empty text
            // is kept verbatim and DataUr stays as it was, and an empty text changes neither.
            if (const auto d = CzytajDate(wartosc)) {
                k.DataUr = *d;
                k.DataUrNieczytelna.clear();
            } else if (!wartosc.trimmed().isEmpty()) {
                k.DataUrNieczytelna = wartosc;
            }
            break;
        case TRodzajKontrolkiUcznia::PoleWyboru: {
            bool ok = false;
            const int i = wartosc.trimmed().toInt(&ok);
            // Any non-zero integer ticks the box; "abc" or an empty text leaves it unticked.
            k.Adnotacja = ok && i != 0;
            break;
        }
        }
    }
    // Snapshot of the date shown at load; WartoscZnacznika compares against it to tell whether the
    // user gave another date.
    k.DataUrPoczatkowa = k.DataUr;
}

QString WartoscZnacznika(const TKontrolkiUcznia &k, int znacznik)
{
    switch (RodzajZnacznika(znacznik)) {
    case TRodzajKontrolkiUcznia::Tekst:
        // A text-kind tag out of range gives an empty text instead of indexing past the array.
        return znacznik >= 1 && znacznik <= LiczbaZnacznikowUcznia ? k.Tekst[znacznik] : QString();
    case TRodzajKontrolkiUcznia::Plec:
        return k.Plec >= 0 && k.Plec < PozycjePlci().size() ? PozycjePlci()[k.Plec] : QString();
    case TRodzajKontrolkiUcznia::Obywatel:
        // Any out-of-range index, none included, writes "-1", so the written citizenship is always
        // a number.
        return QString::number(k.Obywatel >= 0 && k.Obywatel < PozycjeObywatelstwa().size() ? k.Obywatel
                                                                                            : -1);
    case TRodzajKontrolkiUcznia::Data:
        // A stored date the field could not show stays unless another date was given.
        if (!k.DataUrNieczytelna.isEmpty() && k.DataUr == k.DataUrPoczatkowa)
            return k.DataUrNieczytelna;
        // A null date writes an empty text and a valid one writes the yyyy-mm-dd form.
        return k.DataUr.isValid() ? DateToIsoText(k.DataUr) : QString();
    case TRodzajKontrolkiUcznia::PoleWyboru:
        return k.Adnotacja ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

void ZapiszKontrolki(const TKontrolkiUcznia &k, DOMElement *uczen)
{
    if (!uczen)
        return;
    // Every tag is written, so attributes absent before the dialog exist afterwards, empty for
    // empty controls.
    for (int z = 1; z <= LiczbaZnacznikowUcznia; ++z)
        UstawAtrybut(uczen, AtrybutZnacznika(z), WartoscZnacznika(k, z));
}

TBladDanychUcznia SprawdzDaneUcznia(const TKontrolkiUcznia &k, const QList<DOMElement *> &uczniowie,
                                    const DOMElement *edytowany, bool sprawdzajPesel)
{
    // A default result with empty Komunikat means every check passed.
    TBladDanychUcznia b;
    const QString nrDzien = k.Tekst[ZnNrDzien];
    const QString nrEwid = k.Tekst[ZnNrEwid];
    // The first other student with a matching number ends the checks. For each student the diary
    // number is tested before the registration number, so a student matching both is reported for
    // the diary number.
    for (const DOMElement *inny : uczniowie) {
        // The edited student is in the list too and must not be found as its own duplicate.
        if (inny == edytowany)
            continue;
        // An empty number is never a duplicate, and the comparison is exact, so "5" and " 5"
        // differ.
        if (!nrDzien.isEmpty() && nrDzien == TekstAtrybutu(inny, QStringLiteral("nr_dzien"))) {
            b.Komunikat =
                QStringLiteral("Podany numer w dzienniku jest już używany przez poniższego ucznia:\r\n") +
                ImieNazwisko(inny);
            b.Znacznik = ZnNrDzien;
        } else if (!nrEwid.isEmpty() && nrEwid == TekstAtrybutu(inny, QStringLiteral("nr_ewid"))) {
            b.Komunikat =
                QStringLiteral("Podany numer ewidencyjny jest już używany przez poniższego ucznia:\r\n") +
                ImieNazwisko(inny);
            b.Znacznik = ZnNrEwid;
        }
        if (b.Jest()) {
            b.Tytul = QStringLiteral("Informacja");
            b.Flagi = MB_ICONINFORMATION;
            return b;
        }
    }

    // Captures b by reference and returns a copy, so each required-data check ends the function in
    // one line.
    const auto brak = [&](const char *tekst, int znacznik) {
        b.Komunikat = QString::fromUtf8(tekst);
        b.Tytul = BrakInformacji;
        b.Flagi = MB_ICONINFORMATION;
        b.Znacznik = znacznik;
        return b;
    };
    // Required fields in this order: only the first missing one is reported, and its control gets
    // the focus.
    if (k.Tekst[ZnImie].isEmpty())
        return brak("Należy podać imię ucznia.", ZnImie);
    if (k.Tekst[ZnNazwisko].isEmpty())
        return brak("Należy podać nazwisko ucznia.", ZnNazwisko);
    if (k.Plec < 0)
        return brak("Należy podać płeć ucznia.", ZnPlec);
    if (k.Tekst[ZnMiejsceUrMsc].isEmpty())
        return brak("Należy podać miejsce urodzenia ucznia.", ZnMiejsceUrMsc);
    if (k.Tekst[ZnMiejsceUr].isEmpty())
        return brak("Należy podać miejsce urodzenia ucznia.", ZnMiejsceUr);
    // The rule of every date of birth (group/data_urodzenia.h): a future
    // date or one before 1900 is no more a date of birth than 2002-06-31.
    const QString bladDaty =
        k.DataUr.isValid() ? BladDatyUrodzenia(DateToIsoText(k.DataUr)) : QString();
    // DataUrBledna covers typed text that is no date at all, and bladDaty covers a real date that
    // BladDatyUrodzenia rejects. An empty date field passes both.
    if (k.DataUrBledna || !bladDaty.isEmpty()) {
        b.Komunikat = (bladDaty.isEmpty() ? QStringLiteral("Data urodzenia jest niepełna lub nie istnieje.")
                                          : QStringLiteral("Data urodzenia %1.").arg(bladDaty)) +
                      QStringLiteral("\r\nWpisz ją w postaci rok-miesiąc-dzień, np. 2014-05-03, "
                                     "albo wybierz ją z kalendarza.");
        b.Tytul = QStringLiteral("Nieprawidłowa data");
        b.Flagi = MB_ICONINFORMATION;
        b.Znacznik = ZnDataUr;
        return b;
    }

    // PESEL is checked last and only when asked, and an empty PESEL passes. With MaTytul false the
    // box takes its default caption.
    if (sprawdzajPesel && !k.Tekst[ZnPesel].isEmpty() && !SprawdzPesel(k.Tekst[ZnPesel])) {
        b.Komunikat = QStringLiteral("Nieprawidłowy numer PESEL.");
        b.MaTytul = false;
        b.Flagi = MB_ICONINFORMATION;
        b.Znacznik = ZnPesel;
    }
    return b;
}

bool SprawdzPesel(const QString &tekst)
{
    // Length is checked first so the weight loop never indexes past the text.
    if (tekst.size() != 11)
        return false;
    for (const QChar c : tekst)
        if (c < u'0' || c > u'9')
            return false;
    // With a weighted sum s = 101 the last digit must be (10 - 1) % 10 = 9; with s = 100 it must
    // be 0.
    static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int s = 0;
    for (int i = 0; i < 10; ++i)
        s += wagi[i] * (tekst[i].unicode() - u'0');
    return tekst[10].unicode() - u'0' == (10 - s % 10) % 10;
}

namespace
{

bool JedenascieCyfr(const QString &tekst)
{
    return tekst.size() == 11 && std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c.isDigit(); });
}

int Cyfry(const QString &tekst, int od)
{
    // Two characters from position `od` as a number; after JedenascieCyfr it is 0..99.
    return tekst.mid(od, 2).toInt();
}

} // namespace

QDate DataZPesel(const QString &pesel)
{
    if (!JedenascieCyfr(pesel))
        return {};
    int miesiac = Cyfry(pesel, 2);
    // Indexed by month digits / 20: 0-19 give 1900, 20-39 2000, 40-59 2100, 60-79 2200 and 80-99
    // 1800.
    static const int stulecia[5] = {1900, 2000, 2100, 2200, 1800};
    const int stulecie = stulecia[(miesiac / 20) % 5];
    // Month digits 25 select 2000 and leave month 5; year digits 14 then give 2014.
    miesiac %= 20;
    // Month 0 or a day past the month's end gives an invalid QDate.
    return QDate(stulecie + Cyfry(pesel, 0), miesiac, Cyfry(pesel, 4));
}

QString PlecZPesel(const QString &pesel)
{
    if (!JedenascieCyfr(pesel))
        return {};
    return (pesel[9].digitValue() % 2 == 0) ? QStringLiteral("K") : QStringLiteral("M");
}

QString NiezgodnoscPesel(const TKontrolkiUcznia &k)
{
    const QString pesel = k.Tekst[ZnPesel];
    const QDate data = DataZPesel(pesel);
    const QString plec = PlecZPesel(pesel);
    // A number that is not eleven digits, or whose date does not exist, gives no warning; the
    // check digit is not tested here.
    if (!data.isValid() || plec.isEmpty())
        return {};
    QStringList roznice;
    // Each side is compared only when entered: a null date field adds nothing.
    if (k.DataUr.isValid() && k.DataUr != data)
        roznice.append(QStringLiteral("datę urodzenia ") + DateToIsoText(data) +
                       QStringLiteral(" (wpisano ") + DateToIsoText(k.DataUr) + u')');
    // WartoscZnacznika gives "K", "M" or an empty text for none, so it compares directly with
    // PlecZPesel.
    const QString wpisana = WartoscZnacznika(k, ZnPlec);
    if (!wpisana.isEmpty() && wpisana != plec)
        roznice.append(plec == u"K" ? QStringLiteral("płeć żeńską (wybrano męską)")
                                    : QStringLiteral("płeć męską (wybrano żeńską)"));
    if (roznice.isEmpty())
        return {};
    // Both differences join with " i na " into one sentence, followed by the question the dialog
    // asks.
    return QStringLiteral("Numer PESEL ") + pesel + QStringLiteral(" wskazuje na ") +
           roznice.join(QStringLiteral(" i na ")) +
           QStringLiteral(".\r\nSprawdź numer PESEL, datę urodzenia i płeć ucznia.\r\n\r\n"
                          "Czy mimo to zapisać dane ucznia?");
}

QString WielkaPierwszaLitera(const QString &tekst)
{
    if (tekst.isEmpty())
        return tekst;
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, and taking both
    // keeps the pair whole when upper-casing.
    const int dlugosc = tekst.size() > 1 && tekst[0].isHighSurrogate() && tekst[1].isLowSurrogate() ? 2 : 1;
    // Uses the default locale; only the first character changes, and the rest stays as typed.
    return QLocale().toUpper(tekst.left(dlugosc)) + tekst.mid(dlugosc);
}

QStringList WczytajMiejsca(const QString &sekcja)
{
    TConfig &c = Config();
    c.UseUserBranch();
    QStringList lista;
    // A missing section gives an empty list.
    if (c.OpenSection(sekcja))
        c.ReadList(lista);
    QCollator porownanie;
    porownanie.setCaseSensitivity(Qt::CaseInsensitive);
    // Case-insensitive collation in the default locale, so lower-case names do not sort apart from
    // capitalised ones.
    std::sort(lista.begin(), lista.end(), porownanie);
    return lista;
}

void ZapamietajMiejsca(TKontrolkiUcznia &k)
{
    TConfig &c = Config();
    c.UseUserBranch();
    // Two controls share "Miejsca zam"; a name the first one added is then found by ValueExists
    // and not added twice.
    for (const auto &[znacznik, sekcja] :
         {std::pair{int(ZnMiejsceUrMsc), SekcjaMiejscowosci}, std::pair{int(ZnMiejscowosc), SekcjaMiejscZam},
          std::pair{int(ZnMiejsceUr), SekcjaMiejscZam}}) {
        QString &tekst = k.Tekst[znacznik];
        if (tekst.isEmpty())
            continue;
        // Capitalises inside k itself, so the caller's control text changes as well.
        tekst = WielkaPierwszaLitera(tekst);
        if (c.OpenSection(sekcja) && !c.ValueExists(tekst))
            c.AddListItem(tekst);
    }
}

int ZnacznikDlaPola(const QString &nazwaPola, int numerNaSwiadectwie)
{
    // The surname field of the form focuses tag 1, the first-name control.
    if (nazwaPola == u"nazwisko")
        return ZnImie;
    // Sex-dependent words of the form focus the sex list.
    for (const char *n : {"urodzon", "uczeszczal", "realizowal", "otrzymal", "ukonczyl"})
        if (nazwaPola == QLatin1String(n))
            return ZnPlec;
    for (const char *n : {"ur_dnia", "ur_rok", "data_ur"})
        if (nazwaPola == QLatin1String(n))
            return ZnDataUr;
    if (nazwaPola == u"w")
        return ZnMiejsceUrMsc;
    if (nazwaPola == u"woj")
        return ZnWojInd;
    if (nazwaPola == u"miejsc_ur")
        return ZnMiejsceUr;
    if (nazwaPola == u"pesel")
        return ZnPesel;
    // Setting 0 selects the diary number; any other value selects the registration number.
    if (nazwaPola == u"numer")
        return numerNaSwiadectwie == 0 ? ZnNrDzien : ZnNrEwid;
    // Unknown names, the empty name included, select no control.
    return 0;
}

QDate &OstatniaDataUrodzenia()
{
    // Initialised once, at the first call, to ten years before that day; callers assign through
    // the returned reference.
    static QDate data = QDate::currentDate().addYears(-10);
    return data;
}

void UstawDaneWpisu(TKontrolkiUcznia &k, bool zrodlo)
{
    k.Tekst[ZnDataWpisu] = NowText();
    k.Tekst[ZnIdWpisujacego] = WindowsUserName();
    if (zrodlo)
        k.Tekst[ZnZrodloDanych] = QStringLiteral("od osoby, której dane dotyczą");
}

int DodajUczniowKolejno(DOMElement *grupa, const std::function<TWynikDanychUcznia(DOMElement *)> &dialog,
                        const std::function<void(DOMElement *)> &poDodaniu)
{
    // No group or no dialog: no element is created and nothing is added.
    if (!grupa || !dialog)
        return 0;
    int dodani = 0;
    for (;;) {
        // The element is appended before the dialog sees it, so the dialog edits it in place.
        DOMElement *uczen = DodajUcznia(grupa);
        const TWynikDanychUcznia wynik = dialog(uczen);
        if (wynik == TWynikDanychUcznia::Anulowano) {
            // Cancelling removes only this element, and release frees the removed node; students
            // confirmed earlier in the loop stay.
            if (auto *rodzic = uczen->getParentNode())
                rodzic->removeChild(uczen)->release();
            return dodani;
        }
        ++dodani;
        if (poDodaniu)
            poDodaniu(uczen);
        // A plain confirmation ends after this student; only ZatwierdzonoIDodajKolejnego goes
        // round again.
        if (wynik != TWynikDanychUcznia::ZatwierdzonoIDodajKolejnego)
            return dodani;
    }
}

bool PoprawFormyPoZmianiePlci(DOMElement *uczen, const QString &staraPlec)
{
    // Setting off, null student or no previous sex: nothing is converted.
    if (!uczen || !KorektaFormOcenPoZmianiePlci || staraPlec.isEmpty())
        return false;
    const QString nowaPlec = TekstAtrybutu(uczen, QStringLiteral("plec"));
    // Only first letters are compared, so "K" and "Kobieta" count as the same, while an empty new
    // sex against "K" counts as a change.
    if (nowaPlec.left(1) == staraPlec.left(1))
        return false;
    PoprawFormyOcen(uczen, staraPlec, nowaPlec);
    return true;
}
