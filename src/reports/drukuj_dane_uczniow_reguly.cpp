#include "reports/drukuj_dane_uczniow_reguly.h"

#include "common/csv.h"
#include "common/helper.h"
#include "dialogs/wybierz_uczniow_reguly.h"
#include "group/dane_osobowe.h"
#include "group/grupa.h"

using xercesc::DOMElement;

namespace
{

QString A(const DOMElement *uczen, const char *atrybut)
{
    return TekstAtrybutu(uczen, QString::fromLatin1(atrybut));
}

QString L(const char *atrybut)
{
    return EtykietaDanej(QString::fromLatin1(atrybut));
}

// An attribute as the lists print it: the date of birth as "14.03.2002" (the
// lists' columns are narrow), anything else as it stands.
QString NaLiscie(const DOMElement *uczen, const QString &atrybut)
{
    const QString wartosc = TekstAtrybutu(uczen, atrybut);
    return atrybut == u"data_ur" ? DataCyfrowo(wartosc) : wartosc;
}

// Appends a part after its separator; the separator only after some text.
void Dopisz(QString &tekst, QStringView separator, const QString &czesc)
{
    if (!tekst.isEmpty())
        tekst += separator;
    tekst += czesc;
}

const QString Woj = QStringLiteral(", woj.");

// The position of the text in the list, letter case ignored; -1 when absent.
int Pozycja(const QStringList &lista, const QString &tekst)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].compare(tekst, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

const QStringList &AtrybutyUcznia()
{
    static const QStringList atrybuty = [] {
        QStringList a;
        for (const TWierszDanychOsobowych &w : WierszeDanychOsobowych())
            a.append(w.Atrybut);
        return a;
    }();
    return atrybuty;
}

// --- The field choice ----------------------------------------------------------------

const QStringList &NazwyPolListy()
{
    static const QStringList nazwy = {
        QStringLiteral("Nazwisko i imię"),
        QStringLiteral("Data urodzenia"),
        QStringLiteral("Miejsce urodzenia"),
        QStringLiteral("Adres"),
        QStringLiteral("Telefon 1"),
        QStringLiteral("Telefon 2"),
        QStringLiteral("Nr ewidencyjny"),
        QStringLiteral("Nr w dzienniku"),
        QStringLiteral("Imię ojca"),
        QStringLiteral("Imię matki"),
        QStringLiteral("PESEL"),
        QStringLiteral("Nr polisy"),
        QStringLiteral("Nr legitymacji"),
    };
    return nazwy;
}

TWybranePola PolaStale()
{
    TWybranePola pola{};
    for (int i = 0; i < LiczbaPolStalych; ++i)
        pola[i] = true;
    return pola;
}

bool PolaZTekstu(const QString &lista, TWybranePola &pola, QString &blad)
{
    TWybranePola wynik = PolaStale();
    for (const QString &czesc : lista.split(QLatin1Char(','))) {
        const QString nazwa = czesc.simplified();
        if (nazwa.isEmpty())
            continue;
        const int i = Pozycja(NazwyPolListy(), nazwa);
        if (i < 0) {
            blad = QStringLiteral("Nieznane pole \"%1\". Można wybrać: %2.")
                       .arg(nazwa, NazwyPolListy().join(QStringLiteral(", ")));
            return false;
        }
        wynik[i] = true;
    }
    pola = wynik;
    return true;
}

// --- Texts of one student ------------------------------------------------------------

bool KodPocztowyWypelniony(const QString &kod)
{
    return !kod.isEmpty() && kod[0] != QLatin1Char(' ') && kod[0] != QLatin1Char('_');
}

QString AdresUcznia(const DOMElement *uczen)
{
    QString adres = A(uczen, "ulica");
    const QString nrDomu = A(uczen, "nr_domu");
    if (!nrDomu.isEmpty())
        Dopisz(adres, u" ", nrDomu);
    const QString nrLok = A(uczen, "nr_lok");
    if (!nrLok.isEmpty())
        Dopisz(adres, u"/", nrLok);
    const QString kod = A(uczen, "kod_pocz");
    if (KodPocztowyWypelniony(kod))
        Dopisz(adres, u", ", kod);
    const QString miejscowosc = A(uczen, "miejscowosc");
    if (!miejscowosc.isEmpty())
        Dopisz(adres, u" ", miejscowosc);
    return adres;
}

QString MiejsceUrodzeniaNaLiscie(const DOMElement *uczen)
{
    const QString miejscownik = A(uczen, "miejsce_ur_msc");
    QString tekst = miejscownik.isEmpty() ? QStringLiteral("m.ur.: ") + A(uczen, "miejsce_ur")
                                          : QStringLiteral("ur. w ") + miejscownik;
    const QString woj = A(uczen, "woj_ind");
    if (!woj.isEmpty())
        tekst += Woj + woj;
    return tekst;
}

QString MiejsceUrodzeniaCsv(const DOMElement *uczen)
{
    QString tekst = A(uczen, "miejsce_ur");
    if (tekst.isEmpty())
        tekst = A(uczen, "miejsce_ur_msc");
    const QString woj = A(uczen, "woj_ind");
    if (!woj.isEmpty())
        tekst += Woj + woj;
    return tekst;
}

QString ImionaUcznia(const DOMElement *uczen, bool drugieImie)
{
    QString imiona = A(uczen, "imie");
    const QString imie2 = A(uczen, "imie2");
    if (drugieImie && !imie2.isEmpty())
        imiona += QLatin1Char(' ') + imie2;
    return imiona;
}

QString InneDaneUcznia(const DOMElement *uczen, const TWybranePola &pola)
{
    // The line of each field from the third on: its label and attribute
    // (the place of birth and the address are made of several).
    static const std::array<std::pair<const char *, const char *>, LiczbaPolListy> wiersze = {{
        {nullptr, nullptr},
        {nullptr, nullptr},
        {nullptr, nullptr},
        {"Adres: ", nullptr},
        {"Telefon: ", "telefon"},
        {"Telefon: ", "telefon2"},
        {"Nr ewidencyjny: ", "nr_ewid"},
        {"Nr w dzienniku: ", "nr_dzien"},
        {"Imię ojca: ", "imie_ojca"},
        {"Imię matki: ", "imie_matki"},
        {"PESEL: ", "pesel"},
        {"Nr polisy: ", "nr_polisy"},
        {"Nr legitymacji: ", "nr_legity"},
    }};
    QStringList linie;
    for (int i = LiczbaPolStalych; i < LiczbaPolListy; ++i) {
        if (!pola[i])
            continue;
        if (i == PoleMiejsceUrodzenia)
            linie.append(MiejsceUrodzeniaNaLiscie(uczen));
        else if (i == PoleAdres)
            linie.append(QString::fromUtf8(wiersze[i].first) + AdresUcznia(uczen));
        else
            linie.append(QString::fromUtf8(wiersze[i].first) + A(uczen, wiersze[i].second));
    }
    return linie.join(QLatin1Char('\n'));
}

// --- CSV -----------------------------------------------------------------------------

QList<QStringList> WierszeCsvUczniow(const QList<const DOMElement *> &uczniowie, const TWybranePola &pola,
                                     bool drugieImie)
{
    // The header cells and the attributes of the fields that are one column
    // per attribute; the place of birth is made of several.
    struct TKolumny {
        QStringList Naglowki;
        QStringList Atrybuty;
    };
    const auto kolumny = [drugieImie](int pole) -> TKolumny {
        const auto jedna = [](const char *atrybut) -> TKolumny {
            return {{L(atrybut)}, {QString::fromLatin1(atrybut)}};
        };
        switch (pole) {
        case PoleNazwiskoImie:
            if (drugieImie)
                return {{L("nazwisko"), L("imie"), L("imie2")},
                        {QStringLiteral("nazwisko"), QStringLiteral("imie"), QStringLiteral("imie2")}};
            return {{L("nazwisko"), L("imie")}, {QStringLiteral("nazwisko"), QStringLiteral("imie")}};
        case PoleDataUrodzenia:
            return jedna("data_ur");
        case PoleMiejsceUrodzenia:
            return {{L("miejsce_ur_msc")}, {}};
        case PoleAdres:
            return {{L("ulica"), L("nr_domu"), L("nr_lok"), L("kod_pocz"), L("miejscowosc")},
                    {QStringLiteral("ulica"), QStringLiteral("nr_domu"), QStringLiteral("nr_lok"),
                     QStringLiteral("kod_pocz"), QStringLiteral("miejscowosc")}};
        case PoleTelefon1:
            return jedna("telefon");
        case PoleTelefon2:
            return jedna("telefon2");
        case PoleNrEwidencyjny:
            return jedna("nr_ewid");
        case PoleNrWDzienniku:
            return jedna("nr_dzien");
        case PoleImieOjca:
            return jedna("imie_ojca");
        case PoleImieMatki:
            return jedna("imie_matki");
        case PolePesel:
            return jedna("pesel");
        case PoleNrPolisy:
            return jedna("nr_polisy");
        default:
            return jedna("nr_legity");
        }
    };

    QList<QStringList> wynik;
    QStringList naglowek;
    for (int p = 0; p < LiczbaPolListy; ++p)
        if (pola[p])
            naglowek += kolumny(p).Naglowki;
    wynik.append(naglowek);
    for (const DOMElement *uczen : uczniowie) {
        QStringList wiersz;
        for (int p = 0; p < LiczbaPolListy; ++p) {
            if (!pola[p])
                continue;
            if (p == PoleMiejsceUrodzenia) {
                wiersz.append(MiejsceUrodzeniaCsv(uczen));
                continue;
            }
            // A spreadsheet keeps the PESEL's leading zero only as text.
            for (const QString &atrybut : kolumny(p).Atrybuty)
                wiersz.append(atrybut == u"pesel" ? TekstDlaArkusza(A(uczen, "pesel"))
                                                  : NaLiscie(uczen, atrybut));
        }
        wynik.append(wiersz);
    }
    return wynik;
}

QStringList UczniowiePozaKodowaniem(const QList<const DOMElement *> &uczniowie,
                                    const QList<QStringList> &wiersze)
{
    QStringList wynik;
    for (qsizetype i = 0; i < uczniowie.size() && i + 1 < wiersze.size(); ++i)
        if (!MiesciSieWWindows1250(wiersze[i + 1].join(QString())))
            wynik.append(TekstPozycjiUcznia(uczniowie[i]));
    return wynik;
}

QString OstrzezenieKodowania(const QStringList &uczniowie, bool pytanie)
{
    return QStringLiteral("Dane tych uczniów zawierają znaki, których nie można zapisać w pliku CSV "
                          "(kodowanie Windows-1250):\r\n") +
           uczniowie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
           (pytanie
                ? QStringLiteral("W pliku zostaną one zastąpione znakiem \"?\". Czy mimo to zapisać plik?")
                : QStringLiteral("W pliku zastąpiono je znakiem \"?\"."));
}

// --- Data connections ----------------------------------------------------------------

QList<TPozycjaListy> PozycjeListy(const DOMElement *grupa, const QList<int> &zaznaczeni)
{
    QList<TPozycjaListy> wynik;
    for (const TPozycjaWyboruUcznia &p : UlozListeWyboru(TekstyUczniow(grupa)).Pozycje)
        wynik.append({Uczen(grupa, p.Indeks), zaznaczeni.contains(p.Indeks)});
    return wynik;
}

void TPolaczenieUczniow::Pierwszy()
{
    m_lp = 0;
    Przejdz(0);
}

void TPolaczenieUczniow::Nastepny()
{
    if (!KoniecDanych())
        Przejdz(m_biezacy + 1);
}

void TPolaczenieUczniow::Przejdz(qsizetype od)
{
    m_biezacy = od;
    while (m_biezacy < m_pozycje.size() && !m_pozycje[m_biezacy].Zaznaczony)
        ++m_biezacy;
    if (!KoniecDanych())
        ++m_lp;
}

const DOMElement *TPolaczenieUczniow::Biezacy() const
{
    return KoniecDanych() ? nullptr : m_pozycje[m_biezacy].Uczen;
}

QList<TKolumnaDanych> TPolaczenieListyUczniow::Kolumny() const
{
    QList<TKolumnaDanych> kolumny{{QStringLiteral("Lp"), TTypKolumny::Liczba, 4}};
    for (const QString &atrybut : AtrybutyUcznia())
        kolumny.append({atrybut, TTypKolumny::Tekst, 50});
    return kolumny;
}

QStringList TPolaczenieListyUczniow::Wiersz() const
{
    const DOMElement *uczen = Biezacy();
    if (!uczen)
        return {};
    QStringList wiersz{QString::number(Lp())};
    for (const QString &atrybut : AtrybutyUcznia())
        wiersz.append(NaLiscie(uczen, atrybut));
    return wiersz;
}

QList<TKolumnaDanych> TPolaczenieListyZPolami::Kolumny() const
{
    return {{QStringLiteral("Lp"), TTypKolumny::Liczba, 4},
            {QStringLiteral("Nazwisko"), TTypKolumny::Tekst, 50},
            {QStringLiteral("Imie"), TTypKolumny::Tekst, 50},
            {QStringLiteral("DataUr"), TTypKolumny::Tekst, 50},
            {QStringLiteral("InneDane"), TTypKolumny::Memo, 0}};
}

QStringList TPolaczenieListyZPolami::Wiersz() const
{
    const DOMElement *uczen = Biezacy();
    if (!uczen)
        return {};
    return {QString::number(Lp()), A(uczen, "nazwisko"), ImionaUcznia(uczen, m_drugieImie),
            DataCyfrowo(A(uczen, "data_ur")), InneDaneUcznia(uczen, m_pola)};
}

const QList<TWierszDanychOsobowych> &WierszeDanychOsobowych()
{
    // Citizenship, the annotation and the work placement are not printed; the
    // place of birth is one row (WierszDanychOsobowych), in the first place's
    // position.
    static const QList<TWierszDanychOsobowych> wiersze = [] {
        QList<TWierszDanychOsobowych> w;
        for (const TDanaOsobowa &d : DaneOsobowe()) {
            int znacznik = 1;
            if (d.Atrybut == u"data_wpisu" || d.Atrybut == u"id_wpisujacego" || d.Atrybut == u"zrodlo_danych")
                znacznik = 2;
            else if (d.Atrybut == u"obywatel" || d.Atrybut == u"adnotacja" ||
                     d.Atrybut.startsWith(u"praktyki_") || d.Atrybut == u"miejsce_ur")
                znacznik = 0;
            w.append({d.Atrybut, znacznik ? d.Etykieta : QString(), znacznik});
        }
        return w;
    }();
    return wiersze;
}

QStringList WierszDanychOsobowych(const DOMElement *uczen, const TWierszDanychOsobowych &wiersz)
{
    if (wiersz.Atrybut == u"data_ur")
        return {wiersz.Klucz, DataSlownie(A(uczen, "data_ur"))};
    // The place of birth once: in the nominative, or where only the
    // locative is known, as "Urodzony/a w(e)".
    if (wiersz.Atrybut == u"miejsce_ur_msc") {
        if (const QString mianownik = A(uczen, "miejsce_ur"); !mianownik.isEmpty())
            return {L("miejsce_ur"), mianownik};
        return {wiersz.Klucz, A(uczen, "miejsce_ur_msc")};
    }
    return {wiersz.Klucz, TekstAtrybutu(uczen, wiersz.Atrybut)};
}

QList<TKolumnaDanych> TPolaczenieDanychOsobowych::Kolumny() const
{
    return {{QStringLiteral("Klucz"), TTypKolumny::Tekst, 50},
            {QStringLiteral("Wartość"), TTypKolumny::Tekst, 100}};
}

bool TPolaczenieDanychOsobowych::KoniecDanych() const
{
    return m_biezacy >= WierszeDanychOsobowych().size();
}

QStringList TPolaczenieDanychOsobowych::Wiersz() const
{
    if (KoniecDanych())
        return {};
    return WierszDanychOsobowych(m_uczen, WierszeDanychOsobowych()[m_biezacy]);
}

bool TPolaczenieDanychOsobowych::WierszPrzyjety() const
{
    if (KoniecDanych())
        return false;
    const TWierszDanychOsobowych &w = WierszeDanychOsobowych()[m_biezacy];
    return w.Znacznik == m_znacznik && !WierszDanychOsobowych(m_uczen, w).value(1).isEmpty();
}

// --- The reports ---------------------------------------------------------------------

TListyUczniow::TListyUczniow()
{
    m_listy.UstawPolaczenie(PolaczenieUczniow, &m_uczniowie);
    m_pola.UstawPolaczenie(PolaczenieUczniowPola, &m_uczniowiePola);
}

void TListyUczniow::Otworz(QStringList &bledy)
{
    Otworz(SciezkaProjektu(ProjektDanychUczniow), SciezkaProjektu(ProjektDanychUczniowPola), bledy);
}

void TListyUczniow::Otworz(const QString &plikList, const QString &plikPol, QStringList &bledy)
{
    m_pozycje.clear();
    m_raporty.clear();
    m_zPolami = false;
    m_pola.Zamknij();
    QString blad;
    if (!m_listy.Otworz(plikList, &blad)) {
        bledy.append(blad);
        return;
    }
    for (const TRaport *r : m_listy.RaportyKategorii(KategoriaDanychUczniow)) {
        m_pozycje.append(r->PelnaNazwa);
        m_raporty.append(r->Nazwa);
    }
    if (!m_pola.Otworz(plikPol, &blad)) {
        bledy.append(blad);
        return;
    }
    const TRaport *r = m_pola.RaportPoPelnejNazwie(RaportZWyboremPol);
    if (!r) {
        bledy.append(QStringLiteral("W pliku \"%1\" nie ma raportu \"%2\".").arg(plikPol, RaportZWyboremPol));
        m_pola.Zamknij();
        return;
    }
    m_pozycje.append(RaportZWyboremPol);
    m_raporty.append(r->Nazwa);
    m_zPolami = true;
}

int TListyUczniow::Pozycja(const QString &pelnaNazwa) const
{
    return ::Pozycja(m_pozycje, pelnaNazwa.simplified());
}

bool TListyUczniow::PozycjaPol(int pozycja) const
{
    return m_zPolami && pozycja == m_pozycje.size() - 1;
}

bool TListyUczniow::Wybierz(int pozycja)
{
    if (pozycja < 0 || pozycja >= m_pozycje.size())
        return false;
    return (PozycjaPol(pozycja) ? m_pola : m_listy).WybierzRaport(m_raporty[pozycja]);
}

const TRaport *TListyUczniow::RaportPozycji(int pozycja) const
{
    if (pozycja < 0 || pozycja >= m_pozycje.size())
        return nullptr;
    for (const TRaport &r : (PozycjaPol(pozycja) ? m_pola : m_listy).Raporty())
        if (r.Nazwa.compare(m_raporty[pozycja], Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QString TListyUczniow::Opis(int pozycja) const
{
    const TRaport *r = RaportPozycji(pozycja);
    return r ? r->Opis : QString();
}

void TListyUczniow::UstawNazweGrupy(const QString &nazwa)
{
    m_listy.UstawParametr(ParametrNazwaGrupy, nazwa);
    m_pola.UstawParametr(ParametrNazwaGrupy, nazwa);
}

void TListyUczniow::UstawUczniow(const QList<TPozycjaListy> &pozycje)
{
    m_uczniowie.UstawPozycje(pozycje);
    m_uczniowiePola.UstawPozycje(pozycje);
}

TZadanieRaportow TListyUczniow::Zadanie(int pozycja, const QString &tytul)
{
    m_listy.UstawParametr(ParametrTytulListy, tytul);
    m_pola.UstawParametr(ParametrTytulListy, tytul);
    if (!Wybierz(pozycja))
        return [](TGenerator &) { return false; };
    return ZadanieRaportu(PozycjaPol(pozycja) ? m_pola : m_listy);
}

TRaportDanychOsobowych::TRaportDanychOsobowych()
{
    m_projekt.UstawPolaczenie(PolaczenieDanychOsobowychA, &m_a);
    m_projekt.UstawPolaczenie(PolaczenieDanychOsobowychB, &m_b);
}

bool TRaportDanychOsobowych::Otworz(QString &blad, const QString &plik)
{
    return OtworzProjektRaportow(m_projekt, ProjektDanychOsobowych, plik, blad);
}

TZadanieRaportow TRaportDanychOsobowych::Zadanie(const DOMElement *uczen, const QString &nazwaGrupy)
{
    m_a.UstawUcznia(uczen);
    m_b.UstawUcznia(uczen);
    m_projekt.UstawParametr(ParametrNazwaGrupy, nazwaGrupy);
    if (!m_projekt.Otwarty())
        return [](TGenerator &) { return false; };
    return ZadanieRaportu(m_projekt, m_projekt.Raporty().front().Nazwa);
}
