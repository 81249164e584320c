/*
 * Reads and writes a duplicate's four values in the student's document and turns them into the
 * three printed fields. A valid issue date is the switch for everything: without one,
 * ZapiszDuplikat clears every value and TekstPolaDuplikatu prints nothing.
 */
#include "group/duplikat.h"

#include "common/helper.h"
#include "group/narzedzia_grupy.h"

using xercesc::DOMElement;

namespace
{
const QString PoleSlowa = QStringLiteral("duplikat");
const QString PolePodpisow = QStringLiteral("duplikat_podpisali");
const QString PoleDaty = QStringLiteral("duplikat_data");
} // namespace

TDuplikat CzytajDuplikat(const DOMElement *dokument)
{
    TDuplikat d;
    // An empty or unparseable stored text leaves Data invalid, which reads as "no duplicate".
    if (const auto data = IsoTextToDate(PobierzWartosc(dokument, PoleDataDuplikatu)))
        d.Data = *data;
    d.Podpisali = PobierzWartosc(dokument, PoleOryginalPodpisali);
    d.Nieczytelne = PobierzWartosc(dokument, PolePodpisyNieczytelne) == u"1";
    d.NumerBlankietu = PobierzWartosc(dokument, PoleNumerBlankietuDuplikatu);
    return d;
}

bool ZapiszDuplikat(DOMElement *dokument, const TDuplikat &d)
{
    const bool jest = d.Data.isValid();
    // The operator |= does not short-circuit, so every value is written even after an earlier one
    // has already changed.
    bool zmiana = ZapiszWartosc(dokument, PoleDataDuplikatu, jest ? DateToIsoText(d.Data) : QString());
    // Only one of the two alternatives is stored: with unreadable signatures the names are
    // cleared.
    zmiana |= ZapiszWartosc(dokument, PoleOryginalPodpisali,
                            jest && !d.Nieczytelne ? d.Podpisali.simplified() : QString());
    zmiana |= ZapiszWartosc(dokument, PolePodpisyNieczytelne, jest && d.Nieczytelne ? QStringLiteral("1") : QString());
    zmiana |= ZapiszWartosc(dokument, PoleNumerBlankietuDuplikatu, jest ? d.NumerBlankietu.trimmed() : QString());
    return zmiana;
}

QString BrakiDuplikatu(const TDuplikat &d)
{
    if (!d.Data.isValid())
        return QStringLiteral("Należy podać datę wydania duplikatu.");
    // The names are required only when the signatures are not marked unreadable.
    if (!d.Nieczytelne && d.Podpisali.trimmed().isEmpty())
        return QStringLiteral("Należy podać imiona i nazwiska osób, które podpisały oryginał świadectwa, "
                              "albo zaznaczyć, że ich podpisy są nieczytelne.");
    return {};
}

bool PoleDuplikatu(const QString &nazwa)
{
    return nazwa == PoleSlowa || nazwa == PolePodpisow || nazwa == PoleDaty;
}

QString TekstPolaDuplikatu(const DOMElement *dokument, const QString &nazwa)
{
    const TDuplikat d = CzytajDuplikat(dokument);
    if (!d.Data.isValid())
        return {};
    if (nazwa == PoleSlowa)
        return QStringLiteral("Duplikat");
    if (nazwa == PolePodpisow) {
        // The unreadable mark takes precedence over any stored names.
        if (d.Nieczytelne)
            return QStringLiteral("Podpisy na oryginale świadectwa są nieczytelne.");
        return d.Podpisali.isEmpty() ? QString() : QStringLiteral("Oryginał podpisali: ") + d.Podpisali;
    }
    if (nazwa == PoleDaty)
        return QStringLiteral("Data wydania duplikatu: ") + DateInWords(d.Data) + QStringLiteral(" r.");
    return {};
}
