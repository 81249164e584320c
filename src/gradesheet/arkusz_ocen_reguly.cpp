#include "gradesheet/arkusz_ocen_reguly.h"

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"

using xercesc::DOMElement;

namespace
{

// The classes in words as a column header names them.
QString KlasaPorzadkowo(const QString &nazwaKlasy)
{
    const TKlasaSzkoly *klasa = KlasaSzkoly(IndeksKlasy(nazwaKlasy));
    return klasa ? klasa->Mianownik : nazwaKlasy;
}

// The ordinal words of the semesters; a school year holds the first two.
const QString Semestry[] = {QStringLiteral("pierwszy"), QStringLiteral("drugi")};

} // namespace

QStringList ZbioryDanychArkusza()
{
    return {RodzajPolrocze, RodzajKoniecRoku};
}

QStringList PodpowiedziKlasyfikacji()
{
    return {QStringLiteral("semestralnej"), QStringLiteral("rocznej"), QStringLiteral("końcowej")};
}

bool UczennicaArkusza(const DOMElement *uczen)
{
    return TekstAtrybutu(uczen, QStringLiteral("plec")).startsWith(u'K');
}

// --- The tab ---------------------------------------------------------------------------

QString DomyslnaUchwala(int indeksKlasy, const DOMElement *dokumentKlasy, const DOMElement *dokumentUcznia,
                        bool uczennica)
{
    const QString nie = PobierzWartosc(dokumentUcznia, QStringLiteral("nie_otrzymal"));
    QString tekst = QStringLiteral("Uchwałą Rady Pedagogicznej z dnia ") +
                    PobierzWartosc(dokumentKlasy, QStringLiteral("uchwala_rady_dnia")) + u' ' +
                    PobierzWartosc(dokumentKlasy, QStringLiteral("uchwala_rady_rok")) +
                    QStringLiteral(" roku ") + nie;
    const xercesc::DOMNode *wGrupie = dokumentKlasy ? dokumentKlasy : dokumentUcznia;
    if (indeksKlasy == KlasyGrupy(wGrupie).Ostatnia) {
        tekst += QStringLiteral(" ukończył");
        if (uczennica)
            tekst += u'a';
        tekst += QStringLiteral(" szkoł");
        tekst += nie == QLatin1String("nie") ? u'y' : u'ę';
    } else {
        tekst += QStringLiteral("promowan");
        tekst += uczennica ? u'a' : u'y';
        tekst +=
            QStringLiteral(" do klasy ") + PobierzWartosc(dokumentKlasy, QStringLiteral("promocja_do_klasy"));
    }
    return tekst;
}

TWpisyZakladki WczytajWpisyZakladki(const DOMElement *dokumentKlasy, const DOMElement *dokumentUcznia,
                                    const QString &rodzaj, int indeksKlasy, bool uczennica)
{
    TWpisyZakladki w;
    w.UchwalaRady = PobierzWartosc(dokumentUcznia, PoleUchwalaRady);
    if (w.UchwalaRady.isEmpty() && rodzaj != RodzajPolrocze)
        w.UchwalaRady = DomyslnaUchwala(indeksKlasy, dokumentKlasy, dokumentUcznia, uczennica);
    w.OpuszczoneOgolem = PobierzWartosc(dokumentUcznia, PoleOpuszczoneOgolem);
    w.Nieusprawiedliwionych = PobierzWartosc(dokumentUcznia, PoleNieusprawiedliwionych);
    w.Egzaminy = PobierzWartosc(dokumentUcznia, PoleEgzaminy);
    w.WynikEgzaminu = PobierzWartosc(dokumentUcznia, PoleWynikEgzaminu);
    w.DataIPodpis = PobierzWartosc(dokumentKlasy, PoleDataIPodpis);
    return w;
}

bool ZapiszWpisyZakladki(DOMElement *dokumentKlasy, DOMElement *dokumentUcznia, const TWpisyZakladki &w)
{
    bool zmiana = false;
    zmiana |= ZapiszWartosc(dokumentUcznia, PoleUchwalaRady, w.UchwalaRady);
    zmiana |= ZapiszWartosc(dokumentUcznia, PoleOpuszczoneOgolem, w.OpuszczoneOgolem);
    zmiana |= ZapiszWartosc(dokumentUcznia, PoleNieusprawiedliwionych, w.Nieusprawiedliwionych);
    zmiana |= ZapiszWartosc(dokumentUcznia, PoleEgzaminy, w.Egzaminy);
    zmiana |= ZapiszWartosc(dokumentUcznia, PoleWynikEgzaminu, w.WynikEgzaminu);
    zmiana |= ZapiszWartosc(dokumentKlasy, PoleDataIPodpis, w.DataIPodpis);
    return zmiana;
}

bool EgzaminNaZakladce(int indeksKlasy, const TZakresKlas &klasyZestawu)
{
    return indeksKlasy == klasyZestawu.Ostatnia;
}

// --- Columns of the dialog -----------------------------------------------------------------

TDokumentyKolumny DokumentyKolumny(const DOMElement *grupa, const DOMElement *uczen,
                                   const TWyborKolumny &wybor)
{
    TDokumentyKolumny d;
    if (!wybor.Wybrana())
        return d;
    d.Klasa = ZnajdzKlase(grupa, wybor.Klasa);
    d.DokumentKlasy = ZnajdzWypdok(d.Klasa, wybor.Rodzaj, wybor.Klasa);
    d.DokumentUcznia = ZnajdzWypdok(uczen, wybor.Rodzaj, wybor.Klasa);
    return d;
}

QStringList KlasyArkusza(const DOMElement *grupa)
{
    QStringList klasy{QString()};
    for (const DOMElement *klasa : Klasy(grupa))
        klasy.append(TekstAtrybutu(klasa, QStringLiteral("nazwa")));
    return klasy;
}

QString DomyslnyNaglowek(const QString &nazwaKlasy, const QString &rodzaj)
{
    QString naglowek = KlasaPorzadkowo(nazwaKlasy);
    if (rodzaj == RodzajPolrocze)
        naglowek += QStringLiteral(" / semestr ") + Semestry[0];
    else if (rodzaj == RodzajKoniecRoku)
        naglowek += QStringLiteral(" / semestr ") + Semestry[1];
    return naglowek;
}

TWpisyKolumny WczytajKolumne(const DOMElement *grupa, const DOMElement *uczen, const TWyborKolumny &wybor)
{
    TWpisyKolumny w;
    if (!wybor.Wybrana())
        return w;
    const TDokumentyKolumny d = DokumentyKolumny(grupa, uczen, wybor);
    w.OpuszczoneOgolem = PobierzWartosc(d.DokumentUcznia, PoleOpuszczoneOgolem);
    w.Nieusprawiedliwionych = PobierzWartosc(d.DokumentUcznia, PoleNieusprawiedliwionych);
    w.Egzaminy = PobierzWartosc(d.DokumentUcznia, PoleEgzaminy);
    w.UchwalaRady = PobierzWartosc(d.DokumentUcznia, PoleUchwalaRady);
    w.DataIPodpis = PobierzWartosc(d.DokumentKlasy, PoleDataIPodpis);
    w.WynikiKlasyfikacji = PobierzWartosc(d.DokumentKlasy, PoleWynikiKlasyfikacji);
    w.Naglowek = PobierzWartosc(d.DokumentKlasy, PoleNaglowek);

    const QString poprzedni = PobierzWartosc(d.DokumentKlasy, PoleNaglowekDomyslny);
    w.NaglowekZmieniony = poprzedni != w.Naglowek;
    w.NaglowekDomyslny = DomyslnyNaglowek(wybor.Klasa, wybor.Rodzaj);
    ZapiszWartosc(d.DokumentKlasy, PoleNaglowekDomyslny, w.NaglowekDomyslny);
    if (!w.NaglowekZmieniony) {
        if (w.NaglowekDomyslny != poprzedni)
            ZapiszWartosc(d.DokumentKlasy, PoleNaglowek, w.NaglowekDomyslny);
        w.Naglowek = w.NaglowekDomyslny;
    }
    return w;
}

void ZastosujKolumne(const DOMElement *grupa, DOMElement *uczen, const TWyborKolumny &wybor,
                     const TWpisyKolumny &w)
{
    if (!wybor.Wybrana())
        return;
    const TDokumentyKolumny d = DokumentyKolumny(grupa, uczen, wybor);
    if (uczen) {
        // A document made here gets what every new document of the student
        // gets (the word ending of the promotion, the annotation lines), so the
        // certificate shown from it later is complete.
        DOMElement *dokument =
            d.DokumentUcznia ? d.DokumentUcznia : DokumentUcznia(uczen, wybor.Rodzaj, wybor.Klasa);
        ZapiszWartosc(dokument, PoleOpuszczoneOgolem, w.OpuszczoneOgolem);
        ZapiszWartosc(dokument, PoleNieusprawiedliwionych, w.Nieusprawiedliwionych);
        ZapiszWartosc(dokument, PoleEgzaminy, w.Egzaminy);
        ZapiszWartosc(dokument, PoleUchwalaRady, w.UchwalaRady);
    }
    ZapiszWartosc(d.DokumentKlasy, PoleDataIPodpis, w.DataIPodpis);
    ZapiszWartosc(d.DokumentKlasy, PoleWynikiKlasyfikacji, w.WynikiKlasyfikacji);
    ZapiszWartosc(d.DokumentKlasy, PoleNaglowek, w.Naglowek);
}
