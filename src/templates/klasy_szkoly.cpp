#include "templates/klasy_szkoly.h"

#include <QRegularExpression>
#include <array>

namespace
{

const std::array<TKlasaSzkoly, LiczbaKlas> &Tabela()
{
    static const std::array<TKlasaSzkoly, LiczbaKlas> tabela{{
        {4, QStringLiteral("IV"), QStringLiteral("Klasa IV"), QStringLiteral("czwarta"),
         QStringLiteral("czwartej"), QStringLiteral("czwartą")},
        {5, QStringLiteral("V"), QStringLiteral("Klasa V"), QStringLiteral("piąta"), QStringLiteral("piątej"),
         QStringLiteral("piątą")},
        {6, QStringLiteral("VI"), QStringLiteral("Klasa VI"), QStringLiteral("szósta"),
         QStringLiteral("szóstej"), QStringLiteral("szóstą")},
        {7, QStringLiteral("VII"), QStringLiteral("Klasa VII"), QStringLiteral("siódma"),
         QStringLiteral("siódmej"), QStringLiteral("siódmą")},
        {8, QStringLiteral("VIII"), QStringLiteral("Klasa VIII"), QStringLiteral("ósma"),
         QStringLiteral("ósmej"), QStringLiteral("ósmą")},
    }};
    return tabela;
}

} // namespace

const TKlasaSzkoly *KlasaSzkoly(int indeks)
{
    return indeks >= 0 && indeks < LiczbaKlas ? &Tabela()[size_t(indeks)] : nullptr;
}

QString NazwaKlasy(int indeks)
{
    const TKlasaSzkoly *k = KlasaSzkoly(indeks);
    return k ? k->Nazwa : QString();
}

int IndeksKlasy(const QString &nazwa)
{
    for (int i = 0; i < LiczbaKlas; ++i)
        if (Tabela()[size_t(i)].Nazwa == nazwa)
            return i;
    return -1;
}

QString KlasaSlownie(int indeks)
{
    const TKlasaSzkoly *k = KlasaSzkoly(indeks);
    return k ? k->Dopelniacz : QString();
}

int IndeksKlasyONumerze(int numer)
{
    for (int i = 0; i < LiczbaKlas; ++i)
        if (Tabela()[size_t(i)].Numer == numer)
            return i;
    return -1;
}

int IndeksKlasyZTekstu(const QString &tekst)
{
    const QString t = tekst.trimmed().toUpper();
    for (int i = 0; i < LiczbaKlas; ++i) {
        const TKlasaSzkoly &k = Tabela()[size_t(i)];
        if (t == k.Rzymska || t == QString::number(k.Numer))
            return i;
    }
    return -1;
}

QList<int> TZakresKlas::Indeksy() const
{
    QList<int> wynik;
    for (int i = Pierwsza; i <= Ostatnia; ++i)
        wynik.append(i);
    return wynik;
}

std::optional<TZakresKlas> CzytajZakresKlas(const QString &tekst)
{
    static const QRegularExpression wzor(QStringLiteral("^\\s*(\\w+)\\s*(?:[-–]\\s*(\\w+)\\s*)?$"));
    const QRegularExpressionMatch m = wzor.match(tekst);
    if (!m.hasMatch())
        return std::nullopt;
    const int od = IndeksKlasyZTekstu(m.captured(1));
    const int doKlasy = m.hasCaptured(2) ? IndeksKlasyZTekstu(m.captured(2)) : od;
    if (od < 0 || doKlasy < od)
        return std::nullopt;
    return TZakresKlas{od, doKlasy};
}

QString OpisZakresuKlas(const TZakresKlas &zakres)
{
    const TKlasaSzkoly *od = KlasaSzkoly(zakres.Pierwsza);
    const TKlasaSzkoly *doKlasy = KlasaSzkoly(zakres.Ostatnia);
    if (!od || !doKlasy)
        return {};
    return od == doKlasy ? od->Rzymska : od->Rzymska + u'–' + doKlasy->Rzymska;
}

QString DozwoloneKlasy(const TZakresKlas &zakres)
{
    QStringList numery, rzymskie;
    for (int i : zakres.Indeksy())
        if (const TKlasaSzkoly *k = KlasaSzkoly(i)) {
            numery.append(QString::number(k->Numer));
            rzymskie.append(k->Rzymska);
        }
    return numery.join(QStringLiteral(", ")) + QStringLiteral(" lub ") + rzymskie.join(QStringLiteral(", "));
}
