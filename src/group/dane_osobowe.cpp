/*
 * Keeps the single table of student attributes with their labels, looks labels up in it, and
 * writes a date of birth the way the forms and narrow columns need. Both date functions parse with
 * RozbierzDateUrodzenia, so the date rule is the same as everywhere else. A text that rule rejects
 * comes back trimmed rather than empty, so a wrong date is still printed as the user typed it. The
 * table is built once and handed out by reference, and every lookup walks it in its fixed order.
 */
#include "group/dane_osobowe.h"

#include "common/helper.h"
#include "group/data_urodzenia.h"

const QList<TDanaOsobowa> &DaneOsobowe()
{
    // A function-local static is built on the first call (thread-safe since C++11) and lives until
    // the program ends, so callers may keep the returned reference.
    static const QList<TDanaOsobowa> dane = {
        {QStringLiteral("imie"), QStringLiteral("Imię")},
        {QStringLiteral("imie2"), QStringLiteral("Drugie imię")},
        {QStringLiteral("nazwisko"), QStringLiteral("Nazwisko")},
        {QStringLiteral("plec"), QStringLiteral("Płeć")},
        {QStringLiteral("data_ur"), QStringLiteral("Data urodzenia")},
        {QStringLiteral("miejsce_ur_msc"), QStringLiteral("Urodzony/a w(e)")},
        {QStringLiteral("woj_ind"), QStringLiteral("Województwo")},
        {QStringLiteral("pesel"), QStringLiteral("PESEL")},
        {QStringLiteral("dokument_tozsamosci"), QStringLiteral("Paszport lub inny dokument")},
        {QStringLiteral("imie_ojca"), QStringLiteral("Imię ojca")},
        {QStringLiteral("imie_matki"), QStringLiteral("Imię matki")},
        {QStringLiteral("ulica"), QStringLiteral("Ulica")},
        {QStringLiteral("nr_domu"), QStringLiteral("Nr domu")},
        {QStringLiteral("nr_lok"), QStringLiteral("Nr lokalu")},
        {QStringLiteral("miejscowosc"), QStringLiteral("Miejscowość")},
        {QStringLiteral("kod_pocz"), QStringLiteral("Kod pocztowy")},
        {QStringLiteral("telefon"), QStringLiteral("Telefon")},
        {QStringLiteral("telefon2"), QStringLiteral("Telefon 2")},
        {QStringLiteral("nr_ewid"), QStringLiteral("Nr ewidencyjny")},
        {QStringLiteral("nr_dzien"), QStringLiteral("Nr w dzienniku")},
        {QStringLiteral("nr_polisy"), QStringLiteral("Nr polisy")},
        {QStringLiteral("nr_legity"), QStringLiteral("Nr legitymacji")},
        {QStringLiteral("obywatel"), QStringLiteral("Obywatelstwo")},
        {QStringLiteral("adnotacja"), QStringLiteral("Adnotacja na świadectwie")},
        {QStringLiteral("praktyki_firma"), QStringLiteral("Firma")},
        {QStringLiteral("praktyki_adres"), QStringLiteral("Adres firmy")},
        {QStringLiteral("praktyki_telefon"), QStringLiteral("Telefon firmy")},
        {QStringLiteral("praktyki_osoba"), QStringLiteral("Osoba do kontaktu")},
        {QStringLiteral("przychodnia"), QStringLiteral("Poradnia")},
        {QStringLiteral("data_wpisu"), QStringLiteral("Data wpisu")},
        {QStringLiteral("id_wpisujacego"), QStringLiteral("Osoba wprowadzająca dane")},
        {QStringLiteral("zrodlo_danych"), QStringLiteral("Źródło danych osobowych")},
        {QStringLiteral("miejsce_ur"), QStringLiteral("Miejsce urodzenia")},
    };
    return dane;
}

QString EtykietaDanej(const QString &atrybut)
{
    // A linear search over the table, where the first match wins: "pesel" gives "PESEL", while an
    // unknown "xyz" falls through and comes back unchanged, so a caller always has something
    // printable.
    for (const TDanaOsobowa &d : DaneOsobowe())
        if (d.Atrybut == atrybut)
            return d.Etykieta;
    return atrybut;
}


QString DataSlownie(const QString &tekst)
{
    const TDataUrodzenia d = RozbierzDateUrodzenia(tekst);
    // For example, "ok. 2002" or "2002-06-31" comes back as it is, minus surrounding blanks.
    if (!d.Poprawna)
        return tekst.trimmed();
    // The day is printed without a leading zero and the month word comes from MonthInWords. Only
    // the first ten characters were parsed, so a trailing time is dropped: "2002-03-04T08:00"
    // gives the day 4, the month word and "2002 r.".
    return QStringLiteral("%1 %2 %3 r.").arg(d.Data.day()).arg(MonthInWords(d.Data.month())).arg(d.Data.year());
}

QString DataCyfrowo(const QString &tekst)
{
    const TDataUrodzenia d = RozbierzDateUrodzenia(tekst);
    if (!d.Poprawna)
        return tekst.trimmed();
    // Day and month are zero-padded: "2002-03-04" gives "04.03.2002".
    return d.Data.toString(QStringLiteral("dd.MM.yyyy"));
}
