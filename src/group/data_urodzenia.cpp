/*
 * Parses a date of birth by fixed character positions and builds every warning from that same
 * parse. BladDatyUrodzenia tells the three failures apart by looking again at the QDate the parse
 * left behind. UwagiDatUrodzenia and SprawdzDateUrodzenia only wrap it, for a whole class and for
 * one student.
 */
#include "group/data_urodzenia.h"

#include "group/grupa.h"

using xercesc::DOMElement;

namespace
{

const QString AtrybutDaty = QStringLiteral("data_ur");
constexpr int NajwczesniejszyRok = 1900;

} // namespace

TDataUrodzenia RozbierzDateUrodzenia(const QString &tekst)
{
    TDataUrodzenia d;
    const QString t = tekst.trimmed();
    // A text must have exactly 10 characters, or more only when the eleventh is a blank or "T":
    // "2002-03-14T08:00" passes, "2002-03-145" does not.
    if (t.size() < 10 || (t.size() > 10 && t[10] != u' ' && t[10] != u'T'))
        return d;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < u'0' || t[i] > u'9')
            return d;
    if (t[4] != u'-' || t[7] != u'-')
        return d;
    // An impossible day such as 2002-06-31 yields an invalid QDate. Data is kept even when
    // Poprawna ends false, so the reason can be told afterwards.
    d.Data = QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    d.Poprawna = d.Data.isValid() && d.Data.year() >= NajwczesniejszyRok && d.Data <= QDate::currentDate();
    return d;
}

QString BladDatyUrodzenia(const QString &tekst)
{
    if (tekst.trimmed().isEmpty() || RozbierzDateUrodzenia(tekst).Poprawna)
        return {};
    const QString cytat = QStringLiteral("„%1”").arg(tekst.trimmed().left(40));
    const TDataUrodzenia d = RozbierzDateUrodzenia(tekst);
    // The future is checked first; a valid date that is not in the future can only have failed on
    // the 1900 limit.
    if (d.Data.isValid() && d.Data > QDate::currentDate())
        return cytat + QStringLiteral(" to data z przyszłości");
    if (d.Data.isValid())
        return cytat + QStringLiteral(" to data sprzed roku %1").arg(NajwczesniejszyRok);
    // This is also reached when the shape test failed and Data stayed a default, invalid QDate.
    return cytat + QStringLiteral(" nie jest prawdziwą datą (wymagana postać RRRR-MM-DD)");
}

QStringList UwagiDatUrodzenia(const DOMElement *grupa)
{
    QStringList uwagi;
    for (const DOMElement *uczen : Uczniowie(grupa)) {
        const QString blad = BladDatyUrodzenia(TekstAtrybutu(uczen, AtrybutDaty));
        if (!blad.isEmpty())
            uwagi.append(QStringLiteral("%1 %2: data urodzenia %3.")
                             .arg(TekstAtrybutu(uczen, QStringLiteral("nazwisko")),
                                  TekstAtrybutu(uczen, QStringLiteral("imie")), blad));
    }
    return uwagi;
}

QString SprawdzDateUrodzenia(const DOMElement *uczen)
{
    if (!uczen)
        return {};
    const QString tekst = TekstAtrybutu(uczen, AtrybutDaty);
    if (tekst.trimmed().isEmpty())
        return QStringLiteral("Nie podano daty urodzenia.");
    const QString blad = BladDatyUrodzenia(tekst);
    return blad.isEmpty() ? QString() : QStringLiteral("Data urodzenia %1.").arg(blad);
}
