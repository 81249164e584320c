#include "import_ocen/import_ocen_wsadowo.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/lokalizacja.h"
#include "group/opcje_wspolne.h"
#include "group/pliki_grupy.h"
#include "group/wybor_dokumentu.h"
#include "import_ocen/import_ocen.h"
#include "platform/odczyt_pliku.h"

#include <QCommandLineParser>
#include <QFileInfo>

using xercesc::DOMElement;

namespace
{

const QString Polecenie = QStringLiteral("Import ocen");
const QString oImport = QStringLiteral("importuj-oceny");
const QString oDokument = QStringLiteral("dokument");
const QString oMapowanie = QStringLiteral("mapowanie");

// The class the grades go to: --klasa (a class of the set, read with the
// class file), else the class marked in the file.
bool KlasaImportu(const TPlikPolecenia &plik, TDokumentImportu dokument, int &klasa, QString &blad)
{
    const TStanKlas stan =
        StanPrzyciskowKlas(plik.Korzen(), plik.Zestaw, dokument == TDokumentImportu::KoniecRoku, false);
    klasa = plik.Klasa >= 0 ? plik.Klasa : stan.Biezaca;
    if (klasa >= 0 && stan.Dostepna[size_t(klasa)])
        return true;
    blad = klasa < 0 ? QStringLiteral("W pliku grupy nie ma żadnej klasy.")
                     : QStringLiteral("W pliku grupy nie ma klasy %1.").arg(NazwaKlasy(klasa));
    return false;
}

} // namespace

void DodajOpcjeImportuOcen(QCommandLineParser &parser)
{
    parser.addOption({oImport,
                      QStringLiteral("Bez otwierania okna wpisuje do pliku grupy oceny z arkusza eksportu dziennika "
                                     "elektronicznego (.xlsx, .ods lub .csv), zapisuje plik grupy (z kopią "
                                     "zapasową) i kończy pracę."),
                      QStringLiteral("arkusz")});
    DodajOpcjeWspolna(parser, {oDokument,
                               QStringLiteral("Przy --importuj-oceny: dokument, do którego trafiają oceny: "
                                              "polrocze lub koniec-roku."),
                               QStringLiteral("rodzaj")});
    parser.addOption({oMapowanie,
                      QStringLiteral("Przy --importuj-oceny: plik tekstowy z przypisaniem kolumn arkusza "
                                     "(domyślnie przypisanie zapamiętane dla tego układu kolumn albo proponowane)."),
                      QStringLiteral("plik")});
    DodajOpcjeKlasy(parser);
}

int ImportOcen(const QCommandLineParser &parser)
{
    UstawPolskieUstawieniaRegionalne();
    const QString wejscie = parser.value(oImport);
    if (wejscie.isEmpty())
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie,
                                     QStringLiteral("Należy podać arkusz z ocenami: --importuj-oceny plik.xlsx"));
    const QString dokumentTekst = parser.value(oDokument).trimmed().toLower();
    TDokumentImportu dokument;
    if (dokumentTekst == u"polrocze" || dokumentTekst == u"półrocze")
        dokument = TDokumentImportu::Polrocze;
    else if (dokumentTekst == u"koniec-roku")
        dokument = TDokumentImportu::KoniecRoku;
    else
        return ZakonczNiepowodzeniem(WynikZleOpcje, Polecenie,
                                     QStringLiteral("Należy podać dokument: --dokument polrocze|koniec-roku"));
    QString mapowanieTekst;
    if (parser.isSet(oMapowanie)) {
        QByteArray bajty;
        QString powod;
        if (!odczyt::CzytajPlik(parser.value(oMapowanie), odczyt::MiB, bajty, powod))
            return ZakonczNiepowodzeniem(WynikBlad, Polecenie,
                                         QStringLiteral("Nie można odczytać pliku mapowania \"%1\": %2")
                                             .arg(parser.value(oMapowanie), powod));
        mapowanieTekst = QString::fromUtf8(bajty);
    }

    TPlikPolecenia plik;
    QString blad;
    int kod = WynikBlad;
    if (!WczytajPlikPolecenia(parser, true, plik, kod, blad))
        return ZakonczNiepowodzeniem(kod, Polecenie, blad);
    WypiszUwagi(plik);
    TGrupa &grupa = plik.Grupa;
    const QString &sciezka = plik.Sciezka;
    DOMElement *korzen = plik.Korzen();
    const int zestaw = plik.Zestaw;
    int klasa = -1;
    if (!KlasaImportu(plik, dokument, klasa, blad))
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    const std::optional<QList<TCelOceny>> celeKlasy = CeleImportu(korzen, zestaw, klasa, dokument, blad);
    if (!celeKlasy)
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    const QList<TCelOceny> &cele = *celeKlasy;

    QList<TArkusz> arkusze;
    if (!CzytajPlikSkoroszytu(wejscie, arkusze, blad))
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    TMapowanie mapowanie;
    if (parser.isSet(oMapowanie)) {
        if (!CzytajMapowanie(mapowanieTekst, arkusze, cele, mapowanie, blad))
            return ZakonczNiepowodzeniem(WynikBlad, Polecenie, blad);
    } else
        mapowanie = MapowaniePoczatkowe(arkusze, cele, dokument);
    if (const QStringList bledy = BledyMapowania(mapowanie, cele); !bledy.isEmpty())
        return ZakonczNiepowodzeniem(
            WynikBlad, Polecenie,
            QStringLiteral("Nie udało się przypisać kolumn arkusza: %1 Przypisanie można podać opcją --mapowanie.")
                .arg(bledy.join(u' ')));

    const TPodgladImportu podglad = PrzygotujImport(arkusze[mapowanie.Arkusz], mapowanie, cele, korzen, klasa, dokument);
    const QString raport = RaportImportu(podglad, cele);
    if (podglad.ProblemBlokujacy())
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie,
                                     raport + QStringLiteral("\nZ powodu tych problemów plik grupy nie został zmieniony."));
    const QList<TZmianaWartosci> zmiany = ZastosujImport(podglad, cele, klasa, dokument);
    if (zmiany.isEmpty()) {
        WypiszKomunikat(stdout, raport + (raport.isEmpty() ? QString() : QStringLiteral("\n")) +
                                    QStringLiteral("Oceny w pliku grupy są już takie jak w arkuszu; nic nie zmieniono."));
        return WynikGotowe;
    }
    TBladPliku b;
    if (!ZapiszZKopiaZapasowa(grupa, sciezka, b, TZapisGrupy::PlikGrupy))
        return ZakonczNiepowodzeniem(WynikBlad, Polecenie,
                                     QStringLiteral("Nie udało się zapisać pliku grupy \"%1\": %2").arg(sciezka, b.tekst));
    WypiszKomunikat(stdout, raport + QStringLiteral("\nZmieniono ocen: %1 (%2, %3). Zapisano plik grupy %4.")
                                         .arg(podglad.LiczbaZmian())
                                         .arg(RodzajDokumentuImportu(dokument), NazwaKlasy(klasa),
                                              QFileInfo(sciezka).absoluteFilePath()));
    return WynikGotowe;
}

TPolecenieWsadowe PolecenieImportuOcen()
{
    return {oImport, &DodajOpcjeImportuOcen, [](const QCommandLineParser &parser) {
                UstawObslugeOkienek(nullptr);
                return ImportOcen(parser);
            }};
}
