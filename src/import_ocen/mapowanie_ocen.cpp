#include "import_ocen/mapowanie_ocen.h"

#include "common/config.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

using xercesc::DOMElement;

QString RodzajDokumentuImportu(TDokumentImportu dokument)
{
    return dokument == TDokumentImportu::Polrocze ? RodzajPolrocze : RodzajKoniecRoku;
}

QString ZwinLitery(const QString &tekst)
{
    static const QHash<QChar, QChar> bezZnakow = {
        {u'ą', u'a'}, {u'ć', u'c'}, {u'ę', u'e'}, {u'ł', u'l'}, {u'ń', u'n'},
        {u'ó', u'o'}, {u'ś', u's'}, {u'ź', u'z'}, {u'ż', u'z'}};
    QString wynik = tekst.toLower();
    for (QChar &c : wynik)
        c = bezZnakow.value(c, c);
    return wynik;
}

QString ZwinTekst(const QString &tekst)
{
    QString wynik;
    bool odstep = false;
    for (const QChar c : ZwinLitery(tekst)) {
        if (c.isLetterOrNumber()) {
            if (odstep && !wynik.isEmpty())
                wynik += u' ';
            wynik += c;
            odstep = false;
        } else
            odstep = true;
    }
    return wynik;
}

// --- The class's grades ---------------------------------------------------------------

namespace
{

const QString PoleZachowania = QStringLiteral("zachowanie");
const QString PoleReligii = QStringLiteral("religia");

// The category's word added to a slot's name when another grade has the
// same name.
QString SlowoKategorii(int kategoria)
{
    static const QStringList slowa = {QStringLiteral("język obcy"), QStringLiteral("obowiązkowe"),
                                      QStringLiteral("dodatkowe"), QStringLiteral("w profilu")};
    return slowa.value(kategoria);
}

} // namespace

QList<TCelOceny> CeleOcen(const DOMElement *grupa, const TAnalizaPrzedmiotow &analiza, int indeksKlasy)
{
    QList<TCelOceny> cele;
    if (analiza.Zachowanie)
        cele.append({PoleZachowania, QString(), QStringLiteral("zachowanie")});
    if (analiza.Religia)
        cele.append({PoleReligii, QString(), QStringLiteral("religia / etyka")});
    for (int i = 0; i < LiczbaPrzedmiotowNazwanych; ++i)
        if (analiza.Przedmioty[i])
            cele.append({PoleNazwanegoPrzedmiotu(i), QString(), NazwaNazwanegoPrzedmiotu(i)});

    // The slots' subjects as typed in the class's documents (each name once
    // per category, in slot order).
    const QString klasa = NazwaKlasy(indeksKlasy);
    const QList<DOMElement *> uczniowie = Uczniowie(grupa);
    QList<int> kategorieSlotow;
    for (int k = 0; k < LiczbaKategoriiNumerowanych; ++k) {
        QStringList nazwy;
        QList<int> numery;
        for (int n = 1; n <= analiza.MaksNumer[k]; ++n) {
            const QString pole = PrefiksKategorii(k) + QString::number(n);
            for (const DOMElement *u : uczniowie)
                for (const DOMElement *d : DokumentyWypelnione(u)) {
                    if (TekstAtrybutu(d, QStringLiteral("klasa")) != klasa)
                        continue;
                    const QString nazwa = PobierzWartosc(d, pole).simplified();
                    if (!nazwa.isEmpty() && !nazwy.contains(nazwa, Qt::CaseInsensitive)) {
                        nazwy.append(nazwa);
                        numery.append(n);
                    }
                }
        }
        for (qsizetype i = 0; i < nazwy.size(); ++i) {
            const QString opis = k == 0 ? QStringLiteral("język ") + nazwy[i] : nazwy[i];
            cele.append({PrefiksKategorii(k), nazwy[i], opis, numery[i], analiza.MaksNumer[k]});
            kategorieSlotow.append(k);
        }
    }
    // A slot's subject named like another grade is told apart by its category.
    const qsizetype poczatekSlotow = cele.size() - kategorieSlotow.size();
    for (qsizetype i = poczatekSlotow; i < cele.size(); ++i) {
        const QString zwinieta = ZwinTekst(cele[i].Nazwa);
        for (qsizetype j = 0; j < cele.size(); ++j)
            if (j != i && ZwinTekst(cele[j].Nazwa) == zwinieta) {
                cele[i].Nazwa += QStringLiteral(" (%1)").arg(SlowoKategorii(kategorieSlotow[i - poczatekSlotow]));
                break;
            }
    }
    return cele;
}

// --- Proposals ------------------------------------------------------------------------------

namespace
{

int Odleglosc(const QString &a, const QString &b)
{
    QList<int> poprzedni(b.size() + 1), biezacy(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        poprzedni[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        biezacy[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            biezacy[j] = std::min({poprzedni[j] + 1, biezacy[j - 1] + 1,
                                   poprzedni[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(poprzedni, biezacy);
    }
    return poprzedni[b.size()];
}

// Abbreviations registers use that no rule below finds.
const QHash<QString, QString> &Skroty()
{
    static const QHash<QString, QString> skroty = {
        {QStringLiteral("polski"), QStringLiteral("jezyk polski")},
        {QStringLiteral("jp"), QStringLiteral("jezyk polski")},
        {QStringLiteral("matma"), QStringLiteral("matematyka")},
        {QStringLiteral("rel"), QStringLiteral("religia")},
        {QStringLiteral("etyka"), QStringLiteral("religia")},
        {QStringLiteral("religia etyka"), QStringLiteral("religia")},
        {QStringLiteral("religia lub etyka"), QStringLiteral("religia")},
        {QStringLiteral("ang"), QStringLiteral("angielski")},
        {QStringLiteral("niem"), QStringLiteral("niemiecki")},
        {QStringLiteral("ros"), QStringLiteral("rosyjski")},
        {QStringLiteral("fr"), QStringLiteral("francuski")},
        {QStringLiteral("franc"), QStringLiteral("francuski")},
        {QStringLiteral("hiszp"), QStringLiteral("hiszpanski")},
        {QStringLiteral("wl"), QStringLiteral("wloski")},
        {QStringLiteral("wlos"), QStringLiteral("wloski")},
    };
    return skroty;
}

// Words around a subject's name in a header that say which grade it is.
bool SlowoOkresu(const QString &slowo)
{
    static const QStringList slowa = {
        "ocena", "oceny", "roczna", "roczne", "koncowa", "koncowe", "srodroczna", "srodroczne", "semestralna",
        "klasyfikacyjna", "klasyfikacyjne", "okres", "polrocze", "sem", "semestr", "i", "ii", "1", "2", "z",
        "proponowana", "proponowane", "przewidywana", "przewidywane", "ocz", "rocz"};
    return slowa.contains(slowo);
}

// The subject's name in a header: brackets and the words of the grade's
// period before and after it left out.
QStringList SlowaPrzedmiotu(const QString &naglowek)
{
    static const QRegularExpression nawiasy(QStringLiteral("[\\(\\[].*?[\\)\\]]"));
    QString bez = naglowek;
    bez.remove(nawiasy);
    QStringList slowa = ZwinTekst(bez).split(u' ', Qt::SkipEmptyParts);
    while (!slowa.isEmpty() && SlowoOkresu(slowa.first()))
        slowa.removeFirst();
    while (!slowa.isEmpty() && SlowoOkresu(slowa.last()))
        slowa.removeLast();
    return slowa;
}

// The forms a target may be written in, folded.
QStringList FormyCelu(const TCelOceny &cel)
{
    QStringList formy = {ZwinTekst(cel.Nazwa)};
    if (cel.Pole == u"religia")
        formy << QStringLiteral("religia") << QStringLiteral("etyka");
    if (cel.Slot()) {
        formy << ZwinTekst(cel.NazwaSlotu);
        if (cel.Pole == PrefiksKategorii(0))
            formy << QStringLiteral("jezyk ") + ZwinTekst(cel.NazwaSlotu);
    }
    return formy;
}

// How well a header's words fit a form: 4 the same, 3 an abbreviation (each
// word a beginning of the form's word, or the initials of a form of several
// words), 2 a spelling variant, 1 the form's first words ("historia" for
// "historia i społeczeństwo"), 0 not at all.
int Dopasowanie(const QStringList &slowa, const QString &forma)
{
    const QString tekst = slowa.join(u' ');
    if (tekst == forma)
        return 4;
    const QStringList slowaFormy = forma.split(u' ');
    if (slowa.size() == slowaFormy.size() && tekst.size() >= 3) {
        bool poczatki = true;
        for (qsizetype i = 0; i < slowa.size() && poczatki; ++i)
            poczatki = slowaFormy[i].startsWith(slowa[i]);
        if (poczatki)
            return 3;
    }
    if (slowa.size() == 1 && slowaFormy.size() > 1 && tekst.size() >= 2) {
        QString inicjaly;
        for (const QString &s : slowaFormy)
            inicjaly += s.at(0);
        if (inicjaly == tekst)
            return 3;
    }
    const int dozwolona = forma.size() >= 9 ? 2 : forma.size() >= 5 ? 1 : 0;
    if (dozwolona > 0 && std::abs(tekst.size() - forma.size()) <= dozwolona && Odleglosc(tekst, forma) <= dozwolona)
        return 2;
    if (slowa.size() < slowaFormy.size() && tekst.size() >= 4 && slowaFormy.mid(0, slowa.size()) == slowa)
        return 1;
    return 0;
}

enum class TOkres { Brak, Polrocze, Rok, Propozycja };

TOkres OkresNaglowka(const QString &naglowek)
{
    const QString z = QLatin1Char(' ') + ZwinTekst(naglowek) + QLatin1Char(' ');
    if (z.contains(u"propon") || z.contains(u"przewidyw"))
        return TOkres::Propozycja;
    if (z.contains(u"srodroczn") || z.contains(u"semestr") || z.contains(u"polrocz") || z.contains(u" i okres") ||
        z.contains(u" okres i ") || z.contains(u" sem "))
        return TOkres::Polrocze;
    if (z.contains(u"roczn") || z.contains(u"koncow") || z.contains(u" ii okres") || z.contains(u" okres ii "))
        return TOkres::Rok;
    return TOkres::Brak;
}

} // namespace

TKolumna ProponujKolumne(const QString &naglowek, const QList<TCelOceny> &cele, TDokumentImportu dokument)
{
    const QString z = ZwinTekst(naglowek);
    if (z.isEmpty())
        return {};
    const QStringList slowaNaglowka = z.split(u' ');
    if (slowaNaglowka.contains(u"pesel"))
        return {TRolaKolumny::Pesel};
    const bool nazwisko = z.contains(u"nazwisk");
    const bool imie = slowaNaglowka.contains(u"imie") || slowaNaglowka.contains(u"imiona");
    if ((nazwisko && imie) || z == u"uczen" || z == u"uczniowie" || z == u"dane ucznia")
        return {TRolaKolumny::NazwiskoImie};
    if (nazwisko)
        return {TRolaKolumny::Nazwisko};
    if (imie || z == u"imie 1" || z == u"pierwsze imie")
        return {TRolaKolumny::Imie};

    const TOkres okres = OkresNaglowka(naglowek);
    if (okres == TOkres::Propozycja || (okres == TOkres::Polrocze && dokument == TDokumentImportu::KoniecRoku) ||
        (okres == TOkres::Rok && dokument == TDokumentImportu::Polrocze))
        return {};
    QStringList slowa = SlowaPrzedmiotu(naglowek);
    if (slowa.isEmpty())
        return {};
    const auto skrot = Skroty().constFind(slowa.join(u' '));
    if (skrot != Skroty().constEnd())
        slowa = skrot->split(u' ');
    // "j. ang." names the language after the word for "language".
    if (slowa.size() == 2 && (slowa[0] == u"j" || slowa[0] == u"jez" || slowa[0] == u"jezyk")) {
        const auto jezyk = Skroty().constFind(slowa[1]);
        if (jezyk != Skroty().constEnd())
            slowa = jezyk->startsWith(u"jezyk ") ? jezyk->split(u' ') : QStringList{QStringLiteral("jezyk"), *jezyk};
    }
    int najlepszy = -1, jakosc = 0;
    bool remis = false;
    for (qsizetype i = 0; i < cele.size(); ++i) {
        int j = 0;
        for (const QString &forma : FormyCelu(cele[i]))
            j = std::max(j, Dopasowanie(slowa, forma));
        if (j > jakosc) {
            najlepszy = int(i);
            jakosc = j;
            remis = false;
        } else if (j == jakosc && j > 0)
            remis = true;
    }
    if (najlepszy < 0 || remis)
        return {};
    return {TRolaKolumny::Ocena, najlepszy};
}

int ProponujWierszNaglowka(const TArkusz &arkusz, const QList<TCelOceny> &cele)
{
    const int granica = std::min<int>(int(arkusz.Wiersze.size()), 20);
    int najlepszy = 0, najwiecej = 0;
    for (int w = 0; w < granica; ++w) {
        int oceny = 0;
        for (const QString &k : arkusz.Wiersze[w]) {
            const TKolumna kolumna = ProponujKolumne(k, cele, TDokumentImportu::KoniecRoku);
            if (kolumna.Rola == TRolaKolumny::Nazwisko || kolumna.Rola == TRolaKolumny::NazwiskoImie)
                return w;
            if (kolumna.Rola == TRolaKolumny::Ocena)
                ++oceny;
        }
        if (oceny > najwiecej) {
            najwiecej = oceny;
            najlepszy = w;
        }
    }
    return najlepszy;
}

TMapowanie ProponujMapowanie(const QList<TArkusz> &arkusze, int arkusz, const QList<TCelOceny> &cele,
                             TDokumentImportu dokument, int wierszNaglowka)
{
    TMapowanie m;
    m.Arkusz = std::clamp(arkusz, 0, int(arkusze.size()) - 1);
    if (arkusze.isEmpty())
        return m;
    const TArkusz &a = arkusze[m.Arkusz];
    m.WierszNaglowka = wierszNaglowka >= 0 ? wierszNaglowka : ProponujWierszNaglowka(a, cele);
    QList<int> zajete;
    bool imieNazwisko = false;
    for (int k = 0; k < a.LiczbaKolumn(); ++k) {
        TKolumna kolumna = ProponujKolumne(a.Komorka(m.WierszNaglowka, k), cele, dokument);
        if (kolumna.Rola == TRolaKolumny::Ocena) {
            if (zajete.contains(kolumna.Cel))
                kolumna = {};
            else
                zajete.append(kolumna.Cel);
        }
        // One column of each name role: the first.
        if (kolumna.Rola != TRolaKolumny::Ocena && kolumna.Rola != TRolaKolumny::Pomin) {
            for (const TKolumna &inna : m.Kolumny)
                if (inna.Rola == kolumna.Rola)
                    kolumna = {};
            imieNazwisko = imieNazwisko || kolumna.Rola == TRolaKolumny::NazwiskoImie;
        }
        m.Kolumny.append(kolumna);
    }
    // "Nazwisko i imię" beside "Nazwisko": the separate columns win.
    if (imieNazwisko)
        for (TKolumna &k : m.Kolumny)
            if (k.Rola == TRolaKolumny::NazwiskoImie &&
                std::any_of(m.Kolumny.cbegin(), m.Kolumny.cend(),
                            [](const TKolumna &i) { return i.Rola == TRolaKolumny::Nazwisko; }))
                k = {};
    return m;
}

QStringList BledyMapowania(const TMapowanie &mapowanie, const QList<TCelOceny> &cele)
{
    QStringList bledy;
    const auto ile = [&](TRolaKolumny rola) {
        return std::count_if(mapowanie.Kolumny.cbegin(), mapowanie.Kolumny.cend(),
                             [rola](const TKolumna &k) { return k.Rola == rola; });
    };
    if (ile(TRolaKolumny::Nazwisko) + ile(TRolaKolumny::NazwiskoImie) == 0)
        bledy << QStringLiteral("Wskaż kolumnę z nazwiskiem ucznia (albo z nazwiskiem i imieniem).");
    for (TRolaKolumny rola :
         {TRolaKolumny::Nazwisko, TRolaKolumny::Imie, TRolaKolumny::NazwiskoImie, TRolaKolumny::Pesel})
        if (ile(rola) > 1)
            bledy << QStringLiteral("Rolę \"%1\" ma kilka kolumn; wskaż jedną.").arg(OpisKolumny({rola}, cele));
    if (ile(TRolaKolumny::Ocena) == 0)
        bledy << QStringLiteral("Wskaż co najmniej jedną kolumnę z ocenami.");
    for (qsizetype i = 0; i < cele.size(); ++i) {
        const auto razy = std::count_if(mapowanie.Kolumny.cbegin(), mapowanie.Kolumny.cend(), [i](const TKolumna &k) {
            return k.Rola == TRolaKolumny::Ocena && k.Cel == i;
        });
        if (razy > 1)
            bledy << QStringLiteral("Przedmiot \"%1\" przypisano do %2 kolumn; wskaż jedną.").arg(cele[i].Nazwa).arg(razy);
    }
    return bledy;
}

QString OpisKolumny(const TKolumna &kolumna, const QList<TCelOceny> &cele)
{
    switch (kolumna.Rola) {
    case TRolaKolumny::Pomin:
        return QStringLiteral("pomiń");
    case TRolaKolumny::Nazwisko:
        return QStringLiteral("nazwisko");
    case TRolaKolumny::Imie:
        return QStringLiteral("imię");
    case TRolaKolumny::NazwiskoImie:
        return QStringLiteral("nazwisko i imię");
    case TRolaKolumny::Pesel:
        return QStringLiteral("PESEL");
    case TRolaKolumny::Ocena:
        break;
    }
    return kolumna.Cel >= 0 && kolumna.Cel < cele.size() ? cele[kolumna.Cel].Nazwa : QStringLiteral("pomiń");
}

// --- The mapping as text ------------------------------------------------------------------

namespace
{

const QString KluczArkusza = QStringLiteral("arkusz:");
const QString KluczWiersza = QStringLiteral("wiersz nagłówka:");

} // namespace

QString UkladArkusza(const TArkusz &arkusz, int wierszNaglowka)
{
    QStringList naglowki;
    for (const QString &k : arkusz.Wiersze.value(wierszNaglowka))
        naglowki.append(ZwinTekst(k));
    while (!naglowki.isEmpty() && naglowki.last().isEmpty())
        naglowki.removeLast();
    return naglowki.join(u'|');
}

QString TekstMapowania(const TMapowanie &mapowanie, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele)
{
    const TArkusz &a = arkusze.at(mapowanie.Arkusz);
    QStringList linie = {KluczArkusza + u' ' + a.Nazwa,
                         KluczWiersza + u' ' + QString::number(mapowanie.WierszNaglowka + 1)};
    for (qsizetype k = 0; k < mapowanie.Kolumny.size(); ++k) {
        const QString naglowek = a.Komorka(mapowanie.WierszNaglowka, int(k)).simplified();
        if (!naglowek.isEmpty())
            linie << naglowek + QStringLiteral(" = ") + OpisKolumny(mapowanie.Kolumny[k], cele);
    }
    return linie.join(u'\n') + u'\n';
}

bool CzytajMapowanie(const QString &tekst, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele,
                     TMapowanie &mapowanie, QString &blad)
{
    TMapowanie m;
    const QStringList linie = tekst.split(u'\n');
    const auto zle = [&](qsizetype i, const QString &powod) {
        blad = QStringLiteral("Wiersz %1 mapowania: %2").arg(i + 1).arg(powod);
        return false;
    };
    bool kolumny = false;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QString linia = linie[i].trimmed();
        if (linia.isEmpty() || linia.startsWith(u'#'))
            continue;
        if (linia.startsWith(KluczArkusza, Qt::CaseInsensitive)) {
            const QString nazwa = linia.mid(KluczArkusza.size()).trimmed();
            m.Arkusz = -1;
            for (qsizetype a = 0; a < arkusze.size() && m.Arkusz < 0; ++a)
                if (arkusze[a].Nazwa.compare(nazwa, Qt::CaseInsensitive) == 0 ||
                    (arkusze.size() == 1 && nazwa.isEmpty()))
                    m.Arkusz = int(a);
            // A CSV file has one sheet whatever it was called.
            if (m.Arkusz < 0 && arkusze.size() == 1 && arkusze[0].Nazwa.isEmpty())
                m.Arkusz = 0;
            if (m.Arkusz < 0)
                return zle(i, QStringLiteral("plik nie ma arkusza \"%1\".").arg(nazwa));
            continue;
        }
        if (linia.startsWith(KluczWiersza, Qt::CaseInsensitive)) {
            bool ok = false;
            const int w = linia.mid(KluczWiersza.size()).trimmed().toInt(&ok);
            if (!ok || w < 1 || w > MaksWierszy)
                return zle(i, QStringLiteral("nieprawidłowy numer wiersza nagłówka."));
            m.WierszNaglowka = w - 1;
            continue;
        }
        const qsizetype rowna = linia.lastIndexOf(u'=');
        if (rowna < 0)
            return zle(i, QStringLiteral("brak znaku \"=\" między nagłówkiem kolumny a jej znaczeniem."));
        if (!kolumny) {
            if (m.Arkusz >= arkusze.size())
                return zle(i, QStringLiteral("plik nie ma takiego arkusza."));
            m.Kolumny.resize(arkusze[m.Arkusz].LiczbaKolumn());
            kolumny = true;
        }
        const TArkusz &a = arkusze[m.Arkusz];
        const QString naglowek = ZwinTekst(linia.left(rowna));
        const QString znaczenie = ZwinTekst(linia.mid(rowna + 1));
        int kolumna = -1;
        for (int k = 0; k < m.Kolumny.size() && kolumna < 0; ++k)
            if (ZwinTekst(a.Komorka(m.WierszNaglowka, k)) == naglowek && m.Kolumny[k].Rola == TRolaKolumny::Pomin)
                kolumna = k;
        if (kolumna < 0)
            return zle(i, QStringLiteral("w wierszu nagłówka nie ma kolumny \"%1\".").arg(linia.left(rowna).trimmed()));
        TKolumna wynik{TRolaKolumny::Ocena, -1};
        for (TRolaKolumny rola : {TRolaKolumny::Pomin, TRolaKolumny::Nazwisko, TRolaKolumny::Imie,
                                  TRolaKolumny::NazwiskoImie, TRolaKolumny::Pesel})
            if (ZwinTekst(OpisKolumny({rola}, cele)) == znaczenie)
                wynik = {rola};
        for (qsizetype c = 0; c < cele.size() && wynik.Rola == TRolaKolumny::Ocena && wynik.Cel < 0; ++c)
            if (ZwinTekst(cele[c].Nazwa) == znaczenie)
                wynik.Cel = int(c);
        if (wynik.Rola == TRolaKolumny::Ocena && wynik.Cel < 0)
            return zle(i, QStringLiteral("klasa nie ma przedmiotu ani roli \"%1\".").arg(linia.mid(rowna + 1).trimmed()));
        m.Kolumny[kolumna] = wynik;
    }
    if (m.Arkusz >= arkusze.size()) {
        blad = QStringLiteral("Plik nie ma arkusza, o którym mówi mapowanie.");
        return false;
    }
    mapowanie = m;
    return true;
}

namespace
{

const QString SekcjaMapowan = QStringLiteral("Import ocen");

QString KluczUkladu(const QString &uklad)
{
    return QString::fromLatin1(QCryptographicHash::hash(uklad.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

std::optional<TMapowanie> ZapamietaneMapowanie(const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele)
{
    TConfig &c = Config();
    c.UseUserBranch();
    if (!c.OpenExistingSection(SekcjaMapowan))
        return std::nullopt;
    for (qsizetype a = 0; a < arkusze.size(); ++a)
        for (int w = 0; w < std::min<int>(int(arkusze[a].Wiersze.size()), 20); ++w) {
            const QString uklad = UkladArkusza(arkusze[a], w);
            if (uklad.isEmpty())
                continue;
            const QString tekst = c.ReadString(KluczUkladu(uklad), QString());
            TMapowanie m;
            QString blad;
            if (!tekst.isEmpty() && CzytajMapowanie(tekst, arkusze, cele, m, blad) && m.Arkusz == a &&
                m.WierszNaglowka == w)
                return m;
        }
    return std::nullopt;
}

void ZapamietajMapowanie(const TMapowanie &mapowanie, const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele)
{
    const QString uklad = UkladArkusza(arkusze.at(mapowanie.Arkusz), mapowanie.WierszNaglowka);
    if (uklad.isEmpty())
        return;
    TConfig &c = Config();
    c.UseUserBranch();
    if (c.OpenSection(SekcjaMapowan))
        c.WriteString(KluczUkladu(uklad), TekstMapowania(mapowanie, arkusze, cele));
}
