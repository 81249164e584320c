/*
 * Turns class-file elements into the record of issued certificates and its two outputs, CSV rows
 * and the report's data table. RejestrSwiadectw reads the class document for the heading and the
 * date, then each student's end-of-year document. WierszeCsvRejestru numbers the entries under a
 * header row. TRaportRejestru feeds the same rows, minus the header, into its table connection, so
 * the printout and the CSV share columns and order. The table is registered with the project in
 * the constructor, and Otworz must open the project before Zadanie returns a job that prints.
 */
#include "reports/rejestr_swiadectw_reguly.h"

#include "common/helper.h"
#include "group/duplikat.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"

using xercesc::DOMElement;

namespace
{

QString Atr(const DOMElement *e, const char *nazwa)
{
    return TekstAtrybutu(e, QString::fromLatin1(nazwa));
}

QString Nazwisko(const DOMElement *uczen)
{
    // simplified() collapses the gaps left by empty parts, so a surname "A", a first name "B" and
    // an empty second name give "A B".
    return QStringList{Atr(uczen, "nazwisko"), Atr(uczen, "imie"), Atr(uczen, "imie2")}
        .join(u' ')
        .simplified();
}

QString Tozsamosc(const DOMElement *uczen)
{
    const QString pesel = Atr(uczen, "pesel").trimmed();
    // The PESEL wins; the identity-document attribute is read only when the PESEL is blank.
    return pesel.isEmpty() ? TekstAtrybutu(uczen, AtrybutDokumentuTozsamosci).trimmed() : pesel;
}

// The date the certificates of the class are dated with, as they print it.
QString DataSwiadectw(const DOMElement *dokumentKlasy)
{
    const QString dzien = PobierzWartosc(dokumentKlasy, QStringLiteral("dnia")).trimmed();
    const QString rok = PobierzWartosc(dokumentKlasy, QStringLiteral("dnia_rok")).trimmed();
    // Without a day there is no date, even when the year is set. A day D with a year Y gives "D Y
    // r."; an empty year gives "D r.".
    if (dzien.isEmpty())
        return {};
    return (dzien + u' ' + rok).trimmed() + QStringLiteral(" r.");
}

const QList<TKolumnaDanych> &Kolumny()
{
    // The six columns must match, in count and order, the rows WierszeCsvRejestru builds, because
    // Zadanie adds those rows to this table.
    static const QList<TKolumnaDanych> kolumny{
        {QStringLiteral("Lp"), TTypKolumny::Liczba, 4},      {QStringLiteral("Uczen"), TTypKolumny::Tekst, 80},
        {QStringLiteral("Tozsamosc"), TTypKolumny::Tekst, 40}, {QStringLiteral("Numer"), TTypKolumny::Tekst, 30},
        {QStringLiteral("Data"), TTypKolumny::Tekst, 30},     {QStringLiteral("Dokument"), TTypKolumny::Tekst, 20},
    };
    return kolumny;
}

QString RodzajDokumentu(const TWpisRejestru &w)
{
    return w.Duplikat ? QStringLiteral("duplikat") : QStringLiteral("świadectwo");
}

} // namespace

TRejestrSwiadectw RejestrSwiadectw(const DOMElement *grupa, const QList<DOMElement *> &uczniowie, int indeksKlasy)
{
    TRejestrSwiadectw r;
    const QString nazwaKlasy = NazwaKlasy(indeksKlasy);
    const DOMElement *klasa = ZnajdzKlase(grupa, nazwaKlasy);
    const DOMElement *dokumentKlasy = ZnajdzWypdok(klasa, RodzajKoniecRoku, nazwaKlasy);
    const QString symbol = PobierzWartosc(dokumentKlasy, QStringLiteral("symbol_klasy"));
    // With both year fields empty this gives "/", of size 1, which the size check below drops from
    // the heading.
    const QString rok = QStringLiteral("%1/%2").arg(PobierzWartosc(dokumentKlasy, QStringLiteral("rokuszkolnym")),
                                                    PobierzWartosc(dokumentKlasy, QStringLiteral("rokuszkolnym2")));
    r.Klasa = nazwaKlasy + (symbol.isEmpty() ? QString() : QStringLiteral(" (") + symbol + u')') +
              (rok.size() > 1 ? QStringLiteral(", rok szkolny ") + rok : QString());
    // Every original certificate shares this one class date; duplicates carry their own.
    const QString data = DataSwiadectw(dokumentKlasy);
    for (const DOMElement *uczen : uczniowie) {
        const DOMElement *dok = ZnajdzWypdok(uczen, RodzajKoniecRoku, nazwaKlasy);
        // A student with no end-of-year document for this class, or marked "nie", gets no entries
        // and is not listed in BezNumeru either.
        if (!dok || PobierzWartosc(dok, QStringLiteral("nie_otrzymal")).trimmed() == u"nie")
            continue;
        const QString numer = PobierzWartosc(dok, PoleNumerBlankietu).trimmed();
        const TDuplikat duplikat = CzytajDuplikat(dok);
        // A missing number lists the student in BezNumeru and adds no original entry, but a
        // duplicate is still checked. A student therefore has zero, one or two entries.
        if (numer.isEmpty())
            r.BezNumeru.append(Nazwisko(uczen));
        if (!numer.isEmpty())
            r.Wpisy.append({uczen, Nazwisko(uczen), Tozsamosc(uczen), numer, data, false});
        // The duplicate entry takes its own blank number and its date in words, whether or not the
        // original had a number.
        if (duplikat.Data.isValid())
            r.Wpisy.append({uczen, Nazwisko(uczen), Tozsamosc(uczen), duplikat.NumerBlankietu,
                            DateInWords(duplikat.Data) + QStringLiteral(" r."), true});
    }
    return r;
}

QList<QStringList> WierszeCsvRejestru(const TRejestrSwiadectw &rejestr)
{
    QList<QStringList> wiersze{{QStringLiteral("Lp."), QStringLiteral("Nazwisko i imiona"),
                                QStringLiteral("PESEL lub dokument tożsamości"), QStringLiteral("Numer druku"),
                                QStringLiteral("Data wydania"), QStringLiteral("Dokument")}};
    for (int i = 0; i < rejestr.Wpisy.size(); ++i) {
        const TWpisRejestru &w = rejestr.Wpisy[i];
        // Lp. counts entries, not students, so a duplicate gets its own number.
        wiersze.append({QString::number(i + 1), w.Nazwisko, w.Tozsamosc, w.Numer, w.Data, RodzajDokumentu(w)});
    }
    return wiersze;
}

QString UwagaBezNumeru(const TRejestrSwiadectw &rejestr)
{
    if (rejestr.BezNumeru.isEmpty())
        return {};
    return QStringLiteral("Bez numeru druku świadectwa (wpisz go na formularzu, w polu „Nr druku”): ") +
           rejestr.BezNumeru.join(QStringLiteral(", ")) + u'.';
}

// The table is a member handed to the project by pointer, which the project does not own, so it
// must live as long as the project.
TRaportRejestru::TRaportRejestru() : m_wiersze(Kolumny())
{
    m_projekt.UstawPolaczenie(PolaczenieRejestru, &m_wiersze);
}

bool TRaportRejestru::Otworz(QString &blad, const QString &plik)
{
    return OtworzProjektRaportow(m_projekt, ProjektRejestru, plik, blad);
}

TZadanieRaportow TRaportRejestru::Zadanie(const TRejestrSwiadectw &rejestr)
{
    // The old rows are cleared so that a second job does not repeat the previous record.
    m_wiersze.UsunWiersze();
    const QList<QStringList> wiersze = WierszeCsvRejestru(rejestr);
    // Starting at 1 skips the CSV header row.
    for (qsizetype i = 1; i < wiersze.size(); ++i)
        m_wiersze.DodajWiersz(wiersze[i]);
    m_projekt.UstawParametr(ParametrKlasyRejestru, rejestr.Klasa);
    // A project that is not open yields a job that only returns false.
    if (!m_projekt.Otwarty())
        return [](TGenerator &) { return false; };
    // The job runs the project's first report, by its name.
    return ZadanieRaportu(m_projekt, m_projekt.Raporty().front().Nazwa);
}
