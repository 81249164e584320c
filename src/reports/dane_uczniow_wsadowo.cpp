#include "reports/dane_uczniow_wsadowo.h"

#include "common/csv.h"
#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "group/opcje_wspolne.h"
#include "group/wybor_dokumentu.h"
#include "reports/drukuj_dane_uczniow_reguly.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString oLista = QStringLiteral("lista-uczniow");
const QString oDaneOsobowe = QStringLiteral("dane-osobowe");
const QString oRaport = QStringLiteral("raport");
const QString oPola = QStringLiteral("pola");
const QString oTytul = QStringLiteral("tytul");

// What a command did: the exit status and the text for the terminal.
struct TWynik {
    int Kod = WynikGotowe;
    QString Tekst;
};

TWynik Porazka(int kod, const QString &tekst)
{
    return {kod, tekst};
}

// Prints the outcome (a failure also into the log) and gives its status.
int Zakoncz(const QString &polecenie, const TWynik &w)
{
    if (w.Kod == WynikBlad)
        LogMessage(LogBlad, polecenie + QStringLiteral(": ") + w.Tekst);
    WypiszKomunikat(w.Kod == WynikGotowe ? stdout : stderr, w.Tekst);
    return w.Kod;
}

// The one class file named on the command line, loaded, and the students
// the options name (all without --uczen).
bool WczytajUczniow(const QCommandLineParser &parser, TPlikPolecenia &plik, QList<DOMElement *> &uczniowie,
                    TWynik &w)
{
    QString blad;
    int kod = WynikBlad;
    if (!WczytajPlikPolecenia(parser, false, plik, kod, blad)) {
        w = Porazka(kod, blad);
        return false;
    }
    WypiszUwagi(plik);
    if (UczniowieZWierszaPolecen(plik.Korzen(), Uczniowie(plik.Korzen()), parser.values(OpcjaUczen), uczniowie,
                                 blad))
        return true;
    w = Porazka(WynikZleOpcje, blad);
    return false;
}

QString NazwaGrupy(const TPlikPolecenia &plik)
{
    return TekstPodelementu(plik.Korzen(), QStringLiteral("nazwa"));
}

QString Zapisano(const QString &sciezka)
{
    return QStringLiteral("Zapisano plik %1.").arg(QFileInfo(sciezka).absoluteFilePath());
}

TWynik Lista(const QCommandLineParser &parser)
{
    const QString wyjscie = parser.value(oLista);
    const QString rozszerzenie = QFileInfo(wyjscie).suffix().toLower();
    const bool csv = rozszerzenie == QLatin1String("csv");
    if (!csv && rozszerzenie != QLatin1String("pdf"))
        return Porazka(WynikZleOpcje,
                       QStringLiteral("Plik wynikowy --lista-uczniow musi mieć rozszerzenie .csv lub .pdf."));
    TWybranePola pola = PolaStale();
    QString blad;
    if (parser.isSet(oPola) && !PolaZTekstu(parser.value(oPola), pola, blad))
        return Porazka(WynikZleOpcje, blad);
    if (csv && (parser.isSet(oRaport) || parser.isSet(oTytul)))
        return Porazka(WynikZleOpcje, QStringLiteral("Opcje --raport i --tytul dotyczą tylko pliku PDF."));

    TPlikPolecenia grupa;
    QList<DOMElement *> wybrani;
    TWynik w;
    if (!WczytajUczniow(parser, grupa, wybrani, w))
        return w;
    QList<int> zaznaczeni;
    for (int i = 0; DOMElement * u : Uczniowie(grupa.Korzen())) {
        if (wybrani.contains(u))
            zaznaczeni.append(i);
        ++i;
    }
    const QList<TPozycjaListy> pozycje = PozycjeListy(grupa.Korzen(), zaznaczeni);

    if (csv) {
        QList<const DOMElement *> uczniowie;
        for (const TPozycjaListy &p : pozycje)
            if (p.Zaznaczony)
                uczniowie.append(p.Uczen);
        const QList<QStringList> wiersze = WierszeCsvUczniow(uczniowie, pola, DrugieImie);
        if (!ZapiszCsv(wyjscie, wiersze, SeparatorCsv, &blad))
            return Porazka(WynikBlad, blad);
        QStringList tekst;
        const QStringList pozaKodowaniem = UczniowiePozaKodowaniem(uczniowie, wiersze);
        if (!pozaKodowaniem.isEmpty())
            tekst.append(OstrzezenieKodowania(pozaKodowaniem, false));
        tekst.append(Zapisano(wyjscie) + QStringLiteral(" Uczniów: %1.").arg(uczniowie.size()));
        return {WynikGotowe, tekst.join(QStringLiteral("\r\n"))};
    }

    TListyUczniow listy;
    QStringList bledy;
    listy.Otworz(bledy);
    QString nazwaRaportu = parser.value(oRaport);
    if (nazwaRaportu.isEmpty() && parser.isSet(oPola))
        nazwaRaportu = RaportZWyboremPol;
    const int pozycja = nazwaRaportu.isEmpty() ? 0 : listy.Pozycja(nazwaRaportu);
    if (listy.Pozycje().isEmpty() || (pozycja < 0 && !bledy.isEmpty()))
        return Porazka(WynikBlad, NaglowekBrakuProjektu + QLatin1Char(' ') + bledy.join(QLatin1Char(' ')));
    if (pozycja < 0)
        return Porazka(WynikZleOpcje, QStringLiteral("Nie ma raportu \"%1\". Dostępne raporty: %2.")
                                          .arg(nazwaRaportu, listy.Pozycje().join(QStringLiteral("; "))));
    if (parser.isSet(oPola) && !listy.PozycjaPol(pozycja))
        return Porazka(
            WynikZleOpcje,
            QStringLiteral("Opcja --pola dotyczy tylko raportu \"%1\" i pliku CSV.").arg(RaportZWyboremPol));
    listy.UstawNazweGrupy(NazwaGrupy(grupa));
    listy.UstawUczniow(pozycje);
    listy.UstawPola(pola);
    listy.UstawDrugieImie(DrugieImie);
    const QString tytul = parser.isSet(oTytul) ? parser.value(oTytul) : TytulListyDomyslny;
    if (!RaportyDoPdf(wyjscie, listy.Zadanie(pozycja, tytul), &blad))
        return Porazka(WynikBlad, blad);
    return {
        WynikGotowe,
        Zapisano(wyjscie) +
            QStringLiteral(" Raport: %1, uczniów: %2.").arg(listy.Pozycje()[pozycja]).arg(wybrani.size())};
}

TWynik DaneOsobowe(const QCommandLineParser &parser)
{
    const QString wyjscie = parser.value(oDaneOsobowe);
    if (QFileInfo(wyjscie).suffix().toLower() != QLatin1String("pdf"))
        return Porazka(WynikZleOpcje,
                       QStringLiteral("Plik wynikowy --dane-osobowe musi mieć rozszerzenie .pdf."));
    if (parser.values(OpcjaUczen).size() != 1)
        return Porazka(WynikZleOpcje,
                       QStringLiteral("Należy wskazać jednego ucznia: --uczen \"Nazwisko Imię\" "
                                      "lub --uczen numer."));
    TPlikPolecenia grupa;
    QList<DOMElement *> wybrani;
    TWynik w;
    if (!WczytajUczniow(parser, grupa, wybrani, w))
        return w;
    if (wybrani.size() != 1)
        return Porazka(WynikZleOpcje,
                       QStringLiteral("Więcej niż jeden uczeń w pliku grupy nazywa się \"%1\"; "
                                      "należy podać numer ucznia w pliku.")
                           .arg(parser.value(OpcjaUczen)));
    TRaportDanychOsobowych raport;
    QString blad;
    if (!raport.Otworz(blad))
        return Porazka(WynikBlad, NaglowekBrakuProjektu + QLatin1Char(' ') + blad);
    if (!RaportyDoPdf(wyjscie, raport.Zadanie(wybrani.first(), NazwaGrupy(grupa)), &blad))
        return Porazka(WynikBlad, blad);
    return {WynikGotowe, Zapisano(wyjscie) + QStringLiteral(" Uczeń: %1.").arg(TekstUcznia(wybrani.first()))};
}

} // namespace

void DodajOpcjeListyUczniow(QCommandLineParser &parser)
{
    parser.addOption({oLista,
                      QStringLiteral("Bez otwierania okna zapisuje listę uczniów pliku grupy do pliku PDF "
                                     "(raport jak w oknie \"Drukuj dane uczniów\") albo CSV (dla arkusza "
                                     "kalkulacyjnego) i kończy pracę."),
                      QStringLiteral("plik.pdf|plik.csv")});
    DodajOpcjeWspolna(parser, {oRaport,
                               QStringLiteral("Przy --lista-uczniow: pełna nazwa raportu, np. \"Lista "
                                              "uczniów\"; domyślnie pierwszy raport listy."),
                               QStringLiteral("nazwa")});
    parser.addOption({oPola,
                      QStringLiteral("Przy --lista-uczniow: pola listy oddzielone przecinkami, np. "
                                     "\"PESEL,Adres\" (nazwisko, imię i data urodzenia są zawsze)."),
                      QStringLiteral("pola")});
    parser.addOption(
        {oTytul, QStringLiteral("Przy --lista-uczniow do PDF: tytuł listy; domyślnie \"Lista uczniów\"."),
         QStringLiteral("tytuł")});
    DodajOpcjeUcznia(parser);
}

void DodajOpcjeDanychOsobowych(QCommandLineParser &parser)
{
    parser.addOption(
        {oDaneOsobowe,
         QStringLiteral("Bez otwierania okna zapisuje do pliku PDF raport danych osobowych ucznia "
                        "wskazanego opcją --uczen i kończy pracę."),
         QStringLiteral("plik.pdf")});
    DodajOpcjeUcznia(parser);
}

int ListaUczniowWsadowo(const QCommandLineParser &parser)
{
    return Zakoncz(QStringLiteral("Lista uczniów"), Lista(parser));
}

int DaneOsoboweWsadowo(const QCommandLineParser &parser)
{
    return Zakoncz(QStringLiteral("Raport danych osobowych"), DaneOsobowe(parser));
}

TPolecenieWsadowe PolecenieListyUczniow()
{
    return {oLista, &DodajOpcjeListyUczniow, [](const QCommandLineParser &parser) {
                // No window: a message box would wait for nobody, so messages go to standard error.
                UstawObslugeOkienek(nullptr);
                return ListaUczniowWsadowo(parser);
            }};
}

TPolecenieWsadowe PolecenieDanychOsobowych()
{
    return {oDaneOsobowe, &DodajOpcjeDanychOsobowych, [](const QCommandLineParser &parser) {
                UstawObslugeOkienek(nullptr);
                return DaneOsoboweWsadowo(parser);
            }};
}
