#include "import_ocen/import_ocen.h"

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"

#include <QHash>
#include <QRegularExpression>

using xercesc::DOMElement;

namespace
{

// The keys of TabelaOcen and TabelaZachowania by the folded forms registers write.
const QHash<QString, QChar> &FormyOcen()
{
    static const QHash<QString, QChar> formy = {
        {"1", u'1'}, {"ndst", u'1'}, {"nd", u'1'}, {"niedost", u'1'}, {"niedostateczny", u'1'},
        {"2", u'2'}, {"dop", u'2'}, {"dopuszcz", u'2'}, {"dopuszczajacy", u'2'},
        {"3", u'3'}, {"dst", u'3'}, {"dost", u'3'}, {"dostateczny", u'3'},
        {"4", u'4'}, {"db", u'4'}, {"dobry", u'4'},
        {"5", u'5'}, {"bdb", u'5'}, {"bardzo dobry", u'5'},
        {"6", u'6'}, {"cel", u'6'}, {"celujacy", u'6'},
        {"zw", u'w'}, {"zwol", u'w'}, {"zwolniony", u'w'}, {"zwolniona", u'w'},
        {"nkl", u'k'}, {"nklas", u'k'}, {"niekl", u'k'}, {"nieklasyfikowany", u'k'}, {"nieklasyfikowana", u'k'},
    };
    return formy;
}

const QHash<QString, QChar> &FormyZachowania()
{
    static const QHash<QString, QChar> formy = {
        {"wz", u'6'}, {"wzor", u'6'}, {"wzorowe", u'6'},
        {"bdb", u'5'}, {"bardzo dobre", u'5'},
        {"db", u'4'}, {"dobre", u'4'},
        {"popr", u'3'}, {"pop", u'3'}, {"poprawne", u'3'},
        {"ndp", u'2'}, {"nieodp", u'2'}, {"nieodpowiednie", u'2'},
        {"ng", u'1'}, {"nag", u'1'}, {"naganne", u'1'},
    };
    return formy;
}

bool Kobieta(const DOMElement *uczen)
{
    return TekstAtrybutu(uczen, QStringLiteral("plec")).startsWith(u'K');
}

} // namespace

std::optional<QString> OcenaZRejestru(const QString &tekst, bool zachowanie, bool kobieta)
{
    // Letter case and Polish letters folded, a final dot of an abbreviation
    // dropped; signs stay, so "5+" is not read as "5".
    QString z = ZwinLitery(tekst.simplified());
    if (z.endsWith(u'.'))
        z.chop(1);
    // "5.0" and "5,00" as a spreadsheet may show a whole number.
    static const QRegularExpression calkowita(QStringLiteral("^([1-6])[.,]0+$"));
    if (const QRegularExpressionMatch m = calkowita.match(z); m.hasMatch() && !zachowanie)
        z = m.captured(1);
    const QHash<QString, QChar> &formy = zachowanie ? FormyZachowania() : FormyOcen();
    const auto klucz = formy.constFind(z);
    if (klucz == formy.constEnd())
        return std::nullopt;
    for (const TWierszOceny &w : zachowanie ? TabelaZachowania() : TabelaOcen())
        if (w.Klucz == *klucz && (kobieta ? w.K : w.M))
            return w.Ocena;
    return std::nullopt;
}

QString PeselZRejestru(const QString &tekst)
{
    QString cyfry = tekst.trimmed();
    cyfry.remove(u' ');
    if (cyfry.isEmpty() || cyfry.size() > 11 || !std::all_of(cyfry.cbegin(), cyfry.cend(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        }))
        return QString();
    // A PESEL of a child born 2000–2009 begins with 0, which a number cell drops.
    return cyfry.size() >= 9 ? cyfry.rightJustified(11, u'0') : QString();
}

int TWierszPodgladu::LiczbaZmian() const
{
    return int(std::count_if(Oceny.cbegin(), Oceny.cend(), [](const TOcenaPodgladu &o) { return o.Zmiana(); }));
}

QStringList TPodgladImportu::Problemy() const
{
    QStringList problemy;
    for (const TWierszPodgladu &w : Wiersze) {
        const QString kto = QStringLiteral("Wiersz %1 (%2)").arg(w.Wiersz + 1).arg(w.NazwaWPliku);
        if (!w.Problem.isEmpty())
            problemy << kto + QStringLiteral(": ") + w.Problem;
        for (const TOcenaPodgladu &o : w.Oceny)
            if (!o.Problem.isEmpty())
                problemy << kto + QStringLiteral(": ") + o.Problem;
    }
    return problemy;
}

bool TPodgladImportu::ProblemBlokujacy() const
{
    for (const TWierszPodgladu &w : Wiersze) {
        if (!w.Zaznaczony)
            continue;
        if (!w.Uczen && !w.NieMaWKlasie)
            return true;
        for (const TOcenaPodgladu &o : w.Oceny)
            if (!o.Problem.isEmpty())
                return true;
    }
    return false;
}

int TPodgladImportu::LiczbaZmian() const
{
    int n = 0;
    for (const TWierszPodgladu &w : Wiersze)
        if (w.Zaznaczony && w.Uczen)
            n += w.LiczbaZmian();
    return n;
}

namespace
{

// The ways a class's student may be written in one name column, folded.
QStringList NazwyUcznia(const DOMElement *u)
{
    const QString nazwisko = TekstAtrybutu(u, QStringLiteral("nazwisko"));
    const QString imie = TekstAtrybutu(u, QStringLiteral("imie"));
    const QString imie2 = TekstAtrybutu(u, QStringLiteral("imie2"));
    QStringList nazwy = {ZwinTekst(nazwisko + u' ' + imie), ZwinTekst(imie + u' ' + nazwisko)};
    if (!imie2.isEmpty())
        nazwy << ZwinTekst(nazwisko + u' ' + imie + u' ' + imie2) << ZwinTekst(imie + u' ' + imie2 + u' ' + nazwisko);
    return nazwy;
}

bool PasujeNazwa(const DOMElement *u, const QString &pelna, const QString &nazwisko, const QString &imiona)
{
    if (!pelna.isEmpty())
        return NazwyUcznia(u).contains(pelna);
    if (ZwinTekst(TekstAtrybutu(u, QStringLiteral("nazwisko"))) != nazwisko)
        return false;
    if (imiona.isEmpty())
        return true;
    const QString imie = ZwinTekst(TekstAtrybutu(u, QStringLiteral("imie")));
    const QString imie2 = ZwinTekst(TekstAtrybutu(u, QStringLiteral("imie2")));
    return imiona == imie || (!imie2.isEmpty() && imiona == imie + u' ' + imie2);
}

// The student's slot of a subject of a numbered category: the one that
// names it, else the slot the class uses for it while it is free, else the
// first free one.
void ZnajdzSlot(const DOMElement *dokument, const TCelOceny &cel, TOcenaPodgladu &o)
{
    const auto nazwa = [&](int n) { return PobierzWartosc(dokument, cel.Pole + QString::number(n)).simplified(); };
    const auto wolny = [&](int n) {
        return nazwa(n).isEmpty() && PobierzWartosc(dokument, cel.Pole + QString::number(n) + QStringLiteral("_ocena")).isEmpty();
    };
    for (int n = 1; n <= cel.MaksNumer; ++n)
        if (nazwa(n).compare(cel.NazwaSlotu, Qt::CaseInsensitive) == 0) {
            o.PoleSlotu = cel.Pole + QString::number(n);
            return;
        }
    int n = wolny(cel.Numer) ? cel.Numer : 0;
    for (int i = 1; i <= cel.MaksNumer && n == 0; ++i)
        if (wolny(i))
            n = i;
    if (n == 0) {
        o.Problem = QStringLiteral("%1: wszystkie rubryki tego rodzaju zajęć są zajęte innymi przedmiotami.").arg(cel.Nazwa);
        return;
    }
    o.PoleSlotu = cel.Pole + QString::number(n);
    o.NazwaSlotu = true;
}

QString PoleOceny(const TCelOceny &cel, const TOcenaPodgladu &o)
{
    return cel.Slot() ? o.PoleSlotu + QStringLiteral("_ocena") : cel.Pole;
}

} // namespace

TPodgladImportu PrzygotujImport(const TArkusz &arkusz, const TMapowanie &mapowanie, const QList<TCelOceny> &cele,
                                DOMElement *grupa, int indeksKlasy, TDokumentImportu dokument)
{
    TPodgladImportu p;
    int kNazwisko = -1, kImie = -1, kPelna = -1, kPesel = -1;
    QList<int> kolumnyOcen;
    for (int k = 0; k < mapowanie.Kolumny.size(); ++k) {
        switch (mapowanie.Kolumny[k].Rola) {
        case TRolaKolumny::Nazwisko: kNazwisko = k; break;
        case TRolaKolumny::Imie: kImie = k; break;
        case TRolaKolumny::NazwiskoImie: kPelna = k; break;
        case TRolaKolumny::Pesel: kPesel = k; break;
        case TRolaKolumny::Ocena:
            if (mapowanie.Kolumny[k].Cel >= 0 && mapowanie.Kolumny[k].Cel < cele.size()) {
                kolumnyOcen.append(k);
                p.Cele.append(mapowanie.Kolumny[k].Cel);
            }
            break;
        case TRolaKolumny::Pomin: break;
        }
    }
    const QList<DOMElement *> uczniowie = Uczniowie(grupa);
    const QString rodzaj = RodzajDokumentuImportu(dokument);
    const QString klasa = NazwaKlasy(indeksKlasy);
    QHash<DOMElement *, int> dopasowani; // student → row
    for (int w = mapowanie.WierszNaglowka + 1; w < arkusz.Wiersze.size(); ++w) {
        const QString pelna = kPelna >= 0 ? ZwinTekst(arkusz.Komorka(w, kPelna)) : QString();
        const QString nazwisko = kNazwisko >= 0 ? ZwinTekst(arkusz.Komorka(w, kNazwisko)) : QString();
        const QString imiona = kImie >= 0 ? ZwinTekst(arkusz.Komorka(w, kImie)) : QString();
        if (pelna.isEmpty() && nazwisko.isEmpty())
            continue;
        TWierszPodgladu wiersz;
        wiersz.Wiersz = w;
        wiersz.NazwaWPliku = kPelna >= 0 ? arkusz.Komorka(w, kPelna).simplified()
                                         : (arkusz.Komorka(w, kNazwisko) + u' ' + arkusz.Komorka(w, kImie)).simplified();
        const QString pesel = kPesel >= 0 ? PeselZRejestru(arkusz.Komorka(w, kPesel)) : QString();

        // By PESEL where both sides have it, else by name among the students
        // without a PESEL of their own to compare.
        QList<DOMElement *> kandydaci;
        if (!pesel.isEmpty())
            for (DOMElement *u : uczniowie)
                if (TekstAtrybutu(u, QStringLiteral("pesel")).trimmed() == pesel)
                    kandydaci.append(u);
        if (kandydaci.isEmpty())
            for (DOMElement *u : uczniowie)
                if ((pesel.isEmpty() || TekstAtrybutu(u, QStringLiteral("pesel")).trimmed().isEmpty()) &&
                    PasujeNazwa(u, pelna, nazwisko, imiona))
                    kandydaci.append(u);
        if (kandydaci.isEmpty()) {
            wiersz.NieMaWKlasie = true;
            wiersz.Problem = QStringLiteral("W klasie nie ma takiego ucznia.");
            // The same name under another PESEL: one of the numbers is wrong.
            QStringList imiennicy;
            for (DOMElement *u : uczniowie)
                if (!pesel.isEmpty() && PasujeNazwa(u, pelna, nazwisko, imiona))
                    imiennicy << QStringLiteral("%1 (%2)").arg(TekstUcznia(u), TekstAtrybutu(u, QStringLiteral("pesel")));
            if (!imiennicy.isEmpty())
                wiersz.Problem = QStringLiteral("PESEL w pliku (%1) jest inny niż w danych ucznia: %2; oceny nie "
                                                "zostały wpisane.")
                                     .arg(pesel, imiennicy.join(QStringLiteral(", ")));
        } else if (kandydaci.size() > 1)
            wiersz.Problem = QStringLiteral("W klasie jest %1 uczniów, których ten wiersz może dotyczyć (%2); "
                                            "dodaj kolumnę PESEL albo popraw nazwisko lub imię.")
                                 .arg(kandydaci.size())
                                 .arg([&] {
                                     QStringList t;
                                     for (const DOMElement *u : kandydaci)
                                         t << TekstUcznia(u);
                                     return t.join(QStringLiteral(", "));
                                 }());
        else if (dopasowani.contains(kandydaci.first()))
            wiersz.Problem = QStringLiteral("To ten sam uczeń co w wierszu %1 (%2).")
                                 .arg(dopasowani.value(kandydaci.first()) + 1)
                                 .arg(TekstUcznia(kandydaci.first()));
        else {
            wiersz.Uczen = kandydaci.first();
            dopasowani.insert(wiersz.Uczen, w);
        }

        if (wiersz.Uczen) {
            const DOMElement *d = ZnajdzWypdok(wiersz.Uczen, rodzaj, klasa);
            const bool kobieta = Kobieta(wiersz.Uczen);
            for (qsizetype i = 0; i < kolumnyOcen.size(); ++i) {
                const TCelOceny &cel = cele[p.Cele[i]];
                TOcenaPodgladu o;
                o.Cel = p.Cele[i];
                o.Tekst = arkusz.Komorka(w, kolumnyOcen[i]).simplified();
                if (cel.Slot())
                    ZnajdzSlot(d, cel, o);
                if (o.Problem.isEmpty())
                    o.Przed = PobierzWartosc(d, PoleOceny(cel, o));
                if (!o.Tekst.isEmpty()) {
                    const std::optional<QString> ocena = OcenaZRejestru(o.Tekst, cel.Zachowanie(), kobieta);
                    if (!ocena)
                        o.Problem = QStringLiteral("%1: nieznana ocena \"%2\".").arg(cel.Nazwa, o.Tekst);
                    else
                        o.Po = *ocena;
                } else if (!o.Problem.isEmpty())
                    o.Problem.clear(); // nothing to write, no slot needed
                wiersz.Oceny.append(o);
            }
        }
        p.Wiersze.append(wiersz);
    }
    for (DOMElement *u : uczniowie)
        if (!dopasowani.contains(u))
            p.BrakWPliku.append(TekstUcznia(u));
    return p;
}

QList<TZmianaWartosci> ZastosujImport(const TPodgladImportu &podglad, const QList<TCelOceny> &cele, int indeksKlasy,
                                      TDokumentImportu dokument)
{
    const QString rodzaj = RodzajDokumentuImportu(dokument);
    const QString uczen = QStringLiteral("uczen");
    QList<TZmianaWartosci> zmiany;
    for (const TWierszPodgladu &w : podglad.Wiersze) {
        if (!w.Zaznaczony || !w.Uczen || w.LiczbaZmian() == 0)
            continue;
        DOMElement *d = DokumentUcznia(w.Uczen, rodzaj, NazwaKlasy(indeksKlasy));
        const auto zapisz = [&](const QString &pole, const QString &edycja, const QString &wartosc) {
            const QString przed = PobierzWartosc(d, pole);
            if (ZapiszWartosc(d, pole, wartosc))
                zmiany.append({w.Uczen, indeksKlasy, rodzaj, pole, uczen, edycja, przed, wartosc});
        };
        for (const TOcenaPodgladu &o : w.Oceny) {
            if (!o.Zmiana())
                continue;
            const TCelOceny &cel = cele[o.Cel];
            if (o.NazwaSlotu)
                zapisz(o.PoleSlotu, cel.Pole == PrefiksKategorii(0) ? QStringLiteral("jezyk") : QStringLiteral("przedmiot"),
                       cel.NazwaSlotu);
            zapisz(PoleOceny(cel, o), cel.Zachowanie() ? QStringLiteral("ocena_zach") : QStringLiteral("ocena"), o.Po);
        }
    }
    return zmiany;
}

QString RaportImportu(const TPodgladImportu &podglad, const QList<TCelOceny> &cele)
{
    QStringList linie;
    for (const TWierszPodgladu &w : podglad.Wiersze) {
        if (!w.Zaznaczony || !w.Uczen)
            continue;
        QStringList oceny;
        for (const TOcenaPodgladu &o : w.Oceny)
            if (o.Zmiana())
                oceny << QStringLiteral("%1: %2 → %3")
                             .arg(cele[o.Cel].Nazwa, o.Przed.isEmpty() ? QStringLiteral("(brak)") : o.Przed, o.Po);
        if (!oceny.isEmpty())
            linie << TekstUcznia(w.Uczen) + QStringLiteral(" — ") + oceny.join(QStringLiteral("; "));
    }
    if (!podglad.BrakWPliku.isEmpty())
        linie << QStringLiteral("Uczniowie klasy, których nie ma w pliku: %1.").arg(podglad.BrakWPliku.join(QStringLiteral(", ")));
    for (const QString &p : podglad.Problemy())
        linie << p;
    return linie.join(u'\n');
}

std::optional<QList<TCelOceny>> CeleImportu(const DOMElement *grupa, int zestaw, int indeksKlasy,
                                            TDokumentImportu dokument, QString &blad)
{
    const int rodzaj = IndeksRodzajuDlaZapisanego(RodzajDokumentuImportu(dokument), -1);
    const std::optional<TAnalizaPrzedmiotow> analiza = AnalizaWzoru(zestaw, rodzaj, indeksKlasy);
    if (!analiza) {
        blad = QStringLiteral("Zestaw wzorów nie ma dokumentu \"%1\" dla klasy %2 albo nie można go wczytać, "
                              "więc nie wiadomo, jakie oceny ma klasa.")
                   .arg(NazwaRodzajuDokumentu(rodzaj), NazwaKlasy(indeksKlasy));
        return std::nullopt;
    }
    return CeleOcen(grupa, *analiza, indeksKlasy);
}

TMapowanie MapowaniePoczatkowe(const QList<TArkusz> &arkusze, const QList<TCelOceny> &cele, TDokumentImportu dokument,
                               bool *zapamietane)
{
    if (zapamietane)
        *zapamietane = false;
    if (std::optional<TMapowanie> m = ZapamietaneMapowanie(arkusze, cele)) {
        if (zapamietane)
            *zapamietane = true;
        return *m;
    }
    for (int a = 0; a < arkusze.size(); ++a) {
        TMapowanie m = ProponujMapowanie(arkusze, a, cele, dokument);
        if (BledyMapowania(m, cele).isEmpty())
            return m;
    }
    return ProponujMapowanie(arkusze, 0, cele, dokument);
}
