#include "group/opcje_wspolne.h"

#include "common/wiersz_polecen.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSet>

using xercesc::DOMElement;

void DodajOpcjeKlasy(QCommandLineParser &parser)
{
    DodajOpcjeWspolna(parser,
                      {OpcjaKlasa,
                       QStringLiteral("Klasa: numer lub cyfra rzymska (np. 8 lub VIII), jedna z klas zestawu "
                                      "wzorów pliku; domyślnie klasa zaznaczona w pliku (przy --sou-eksport "
                                      "bez tej opcji eksport bez ocen)."),
                       QStringLiteral("klasa")});
}

void DodajOpcjeUcznia(QCommandLineParser &parser)
{
    DodajOpcjeWspolna(parser, {OpcjaUczen,
                               QStringLiteral("Tylko ten uczeń (\"Nazwisko Imię\" lub numer w pliku); można "
                                              "powtarzać. Domyślnie wszyscy uczniowie."),
                               QStringLiteral("uczeń")});
}

bool WczytajGrupePolecenia(const QString &sciezka, const QString &klasa, TPlikPolecenia &plik, int &kod,
                           QString &blad)
{
    kod = WynikBlad;
    plik.Sciezka = sciezka;
    if (!QFileInfo(sciezka).isFile()) {
        blad = QStringLiteral("Nie ma pliku grupy \"%1\".").arg(sciezka);
        return false;
    }
    TBladPliku b;
    if (!plik.Grupa.WczytajGrupe(sciezka, &b)) {
        blad = QStringLiteral("Nie można otworzyć pliku grupy \"%1\": %2").arg(sciezka, b.tekst);
        return false;
    }
    const std::optional<int> zestaw = ZestawDlaGrupy(plik.Korzen(), blad);
    if (!zestaw)
        return false;
    plik.Zestaw = *zestaw;
    const QString nazwaZestawu = TekstPodelementu(plik.Korzen(), QStringLiteral("zestaw_wzorow"));
    if (!nazwaZestawu.isEmpty() && ListaZestawowWzorow().Indeks(nazwaZestawu) < 0)
        plik.Uwagi.append(TekstNieznanegoZestawu(nazwaZestawu));
    if (const QString poza = TekstKlasPozaZestawem(plik.Korzen(), plik.Zestaw); !poza.isEmpty())
        plik.Uwagi.append(poza);
    for (QString &uwaga : plik.Uwagi)
        uwaga = uwaga.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();

    if (klasa.isEmpty())
        return true;
    const TZakresKlas klasyZestawu = KlasyZestawu(plik.Zestaw);
    plik.Klasa = IndeksKlasyZTekstu(klasa);
    if (klasyZestawu.Zawiera(plik.Klasa))
        return true;
    plik.Klasa = -1;
    kod = WynikZleOpcje;
    blad = QStringLiteral("Nieznana klasa \"%1\": zestaw wzorów \"%2\" ma klasy %3.")
               .arg(klasa, ListaZestawowWzorow().Nazwa(plik.Zestaw), DozwoloneKlasy(klasyZestawu));
    return false;
}

void WypiszUwagi(const TPlikPolecenia &plik)
{
    for (const QString &uwaga : plik.Uwagi)
        WypiszKomunikat(stderr, uwaga);
    WypiszKomunikat(stderr, OpisUwagGrupy(plik.Grupa.Uwagi()));
}

bool JedenPlikGrupy(const QCommandLineParser &parser, QString &sciezka, QString &blad)
{
    const QStringList pliki = parser.positionalArguments();
    if (pliki.size() != 1) {
        blad = QStringLiteral("Należy podać dokładnie jeden plik grupy (.gpa).");
        return false;
    }
    sciezka = pliki.first();
    return true;
}

bool WczytajPlikPolecenia(const QCommandLineParser &parser, bool zKlasa, TPlikPolecenia &plik, int &kod,
                          QString &blad)
{
    kod = WynikZleOpcje;
    QString sciezka;
    if (!JedenPlikGrupy(parser, sciezka, blad))
        return false;
    const QString klasa = zKlasa ? parser.value(OpcjaKlasa) : QString();
    return WczytajGrupePolecenia(sciezka, klasa, plik, kod, blad);
}

bool UczniowieZWierszaPolecen(const DOMElement *grupa, const QList<DOMElement *> &wszyscy,
                              const QStringList &nazwy, QList<DOMElement *> &wybrani, QString &blad)
{
    if (nazwy.isEmpty()) {
        wybrani = wszyscy;
        return true;
    }
    const QList<DOMElement *> wPliku = Uczniowie(grupa);
    QSet<const DOMElement *> chciani;
    for (const QString &nazwa : nazwy) {
        bool liczba = false;
        const int numer = nazwa.trimmed().toInt(&liczba);
        bool znaleziony = false;
        if (liczba && numer >= 1 && numer <= wPliku.size()) {
            chciani.insert(wPliku[numer - 1]);
            znaleziony = true;
        } else {
            const QString szukany = nazwa.simplified();
            for (const DOMElement *u : wPliku)
                if (TekstUcznia(u).simplified().compare(szukany, Qt::CaseInsensitive) == 0) {
                    chciani.insert(u);
                    znaleziony = true;
                }
        }
        if (!znaleziony) {
            blad = QStringLiteral("W pliku grupy nie ma ucznia \"%1\".").arg(nazwa);
            return false;
        }
    }
    for (DOMElement *u : wszyscy)
        if (chciani.contains(u))
            wybrani.append(u);
    return true;
}
