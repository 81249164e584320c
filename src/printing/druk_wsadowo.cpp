/*
 * Runs the command line's "--drukuj" command: registers and reads its options, chooses a print
 * queue, builds a high-resolution QPrinter with the copy count and the duplex code, and hands the
 * documents to DrukujDokumenty through a TCelDrukarka. TCelDrukarka adapts the system printer to
 * TCelDokumentow. Otworz makes the TWydruk that BladWydruku reads when present and that Zakoncz
 * and Opis use without checking, so Otworz must come before Zakoncz and Opis. SprawdzSerie refuses
 * a certificate series that would need the stack turned by hand, and Zakoncz fails on an
 * unconfirmed job or an empty print.
 */
#include "printing/druk_wsadowo.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/lokalizacja.h"
#include "group/wybor_dokumentu.h"
#include "platform/serwer_druku.h"
#include "printing/drukowanie.h"

#include <QCommandLineParser>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace
{
// Option names are shared by the registration and by every isSet and value lookup below.
const QString oDrukuj = QStringLiteral("drukuj");
const QString oDrukarka = QStringLiteral("drukarka");
const QString oKopie = QStringLiteral("kopie");
const QString oDwustronnie = QStringLiteral("dwustronnie");
const QString oJednostronnie = QStringLiteral("jednostronnie");

// Added to the error only when the system lists no printers at all.
const QString WyjsciePdf =
    QStringLiteral("Dokumenty można zapisać do pliku PDF: tessora --pdf PLIK.pdf z tymi samymi opcjami "
                   "zamiast --drukuj.");

// The printer of the system.
class TCelDrukarka : public TCelDokumentow
{
public:
    explicit TCelDrukarka(QPrinter &drukarka) : m_drukarka(drukarka) {}

    QString Polecenie() const override { return QStringLiteral("Drukowanie"); }
    // The TWydruk is kept in m_wydruk so that Zakoncz, BladWydruku and Opis can read its state; a
    // second call replaces the first. The first and third arguments are not used.
    TWydruk *Otworz(const QString &, const QString &nazwaZadania, QString &) override
    {
        m_drukarka.setDocName(nazwaZadania);
        m_drukarka.setCreator(QStringLiteral("Tessora 4-6"));
        // Nobody can set the paper in a dialog here: it always follows the form.
        m_wydruk = std::make_unique<TWydruk>(m_drukarka, &m_drukarka, true);
        return m_wydruk.get();
    }
    QString SprawdzSerie(const TWydruk &wydruk, const TDokDokument &model,
                         const TOpcjeDruku &opcje) const override
    {
        // WymagaOdwracania is true only when the form has a real back sheet and the printer or the
        // chosen duplex code cannot print it on the same sheet.
        if (!WymagaOdwracania(wydruk, model, opcje.KodDupleksu))
            return {};
        return QStringLiteral(
                   "Świadectwa mają drugie strony, a drukarka „%1” drukowałaby je jednostronnie (nie ma "
                   "dupleksu albo wybrano druk jednostronny). Świadectwa z odwracaniem kartek drukuje okno "
                   "programu (Drukowanie → Drukuj świadectwa dwustronnie); w wierszu poleceń użyj drukarki "
                   "z dupleksem i opcji --dwustronnie albo wydrukuj same pierwsze strony "
                   "(--pierwsze-strony).")
            .arg(m_drukarka.printerName());
    }
    QString BladWydruku() override
    {
        // The TWydruk's own reason (a stopped queue, a refused job) comes first. The general text
        // covers a painter that did not begin.
        if (m_wydruk && !m_wydruk->Blad().isEmpty())
            return m_wydruk->Blad();
        return QStringLiteral("Nie można rozpocząć drukowania na drukarce „%1”.")
            .arg(m_drukarka.printerName());
    }
    bool Zakoncz(int strony, QString &blad) override
    {
        // Finishing is checked before the page count. When no page was started, TWydruk::Zakoncz
        // returns true at once, so zero pages then gives the "nothing to print" message.
        if (!m_wydruk->Zakoncz()) {
            blad = BladWydruku();
            return false;
        }
        if (strony == 0) {
            blad = QStringLiteral("Nie ma nic do wydrukowania: żaden dokument nie pasuje do wyboru.");
            return false;
        }
        return true;
    }
    QString Opis(int, int dokumenty) const override
    {
        // The job numbers and page total come from TWydruk; only the document count is added here.
        return m_wydruk->OpisWyslanych() + QStringLiteral(" Dokumentów: %1.").arg(dokumenty);
    }

private:
    QPrinter &m_drukarka;
    std::unique_ptr<TWydruk> m_wydruk;
};

// The queue the job goes to; empty with `blad` when there is none to use.
QString WybierzDrukarke(const QString &podana, QString &blad)
{
    const QStringList dostepne = QPrinterInfo::availablePrinterNames();
    // An empty --drukarka means the system's default queue. Example: with no default set but
    // queues available, the user is asked to name one and is shown the list.
    QString nazwa = podana.isEmpty() ? QPrinterInfo::defaultPrinterName() : podana;
    if (nazwa.isEmpty() && !dostepne.isEmpty()) {
        blad = QStringLiteral("Nie wybrano drukarki domyślnej systemu. Podaj drukarkę: --drukarka NAZWA "
                              "(dostępne: %1).")
                   .arg(dostepne.join(QStringLiteral(", ")));
        return {};
    }
    // A stopped or rejecting queue is told when the job starts.
    if (!nazwa.isEmpty() && dostepne.contains(nazwa))
        return nazwa;
    // No printer, an unknown one, or no print server at all.
    const serwer_druku::TStanKolejki stan = serwer_druku::StanKolejki(nazwa);
    // The queue state is asked for only when the name is empty or unknown, to tell an unreachable
    // server from a missing printer.
    if (stan.Stan == serwer_druku::TStanKolejki::BrakSerwera)
        blad = PowodNiedostepnosciDrukarki(nazwa);
    else if (dostepne.isEmpty())
        blad = KomunikatBrakDrukarek;
    else
        blad = QStringLiteral("Nie ma drukarki „%1”. Dostępne drukarki: %2.")
                   .arg(nazwa, dostepne.join(QStringLiteral(", ")));
    if (dostepne.isEmpty())
        blad += QLatin1Char('\n') + WyjsciePdf;
    return {};
}

int DrukujWsadowo(const QCommandLineParser &parser)
{
    // The Polish regional settings are set before the options are read.
    UstawPolskieUstawieniaRegionalne();
    TOpcjeDrukuWsadowego opcje;
    QString blad;
    // Bad options end with the wrong-options status before any printer is looked at.
    if (!CzytajOpcjeDrukuWsadowego(parser, opcje, blad))
        return ZakonczNiepowodzeniem(WynikZleOpcje, QStringLiteral("Drukowanie"), blad);
    QString komunikat, ostrzezenia;
    const int kod = DrukujWsadowo(opcje, &komunikat, &ostrzezenia);
    // A success message goes to standard output and a failure to standard error; warnings always
    // go to standard error.
    WypiszKomunikat(kod == WynikGotowe ? stdout : stderr, komunikat);
    WypiszKomunikat(stderr, ostrzezenia);
    return kod;
}

} // namespace

void DodajOpcjeDrukuWsadowego(QCommandLineParser &parser)
{
    parser.addOption({oDrukuj, QStringLiteral("Bez otwierania okna drukuje dokumenty, które wydrukowałyby "
                                              "polecenia drukowania, i kończy pracę.")});
    parser.addOption({oDrukarka,
                      QStringLiteral("Drukarka przy --drukuj (domyślnie drukarka domyślna systemu)."),
                      QStringLiteral("nazwa")});
    parser.addOption({oKopie, QStringLiteral("Liczba kopii przy --drukuj: od 1 do 9999 (domyślnie 1)."),
                      QStringLiteral("liczba")});
    parser.addOption({oDwustronnie, QStringLiteral("Przy --drukuj: świadectwa dwustronnie (drukarka z "
                                                   "dupleksem).")});
    parser.addOption({oJednostronnie, QStringLiteral("Przy --drukuj: druk jednostronny.")});
    DodajOpcjeDokumentow(parser);
}

bool CzytajOpcjeDrukuWsadowego(const QCommandLineParser &parser, TOpcjeDrukuWsadowego &o, QString &blad)
{
    o = TOpcjeDrukuWsadowego();
    // `o` is reset first, so no value from an earlier read survives. The document options are read
    // before the printing ones.
    if (!CzytajOpcjeDokumentow(parser, o, blad))
        return false;
    o.Drukarka = parser.value(oDrukarka).trimmed();
    if (parser.isSet(oKopie)) {
        bool liczba = false;
        // The trimmed text must be a whole number from 1 to 9999; "0", "abc" and "3.5" are
        // refused, and the message quotes the text as given.
        o.Kopie = parser.value(oKopie).trimmed().toInt(&liczba);
        if (!liczba || o.Kopie < 1 || o.Kopie > 9999) {
            blad = QStringLiteral("Liczba kopii \"%1\" jest nieprawidłowa (dozwolone: od 1 do 9999).")
                       .arg(parser.value(oKopie));
            return false;
        }
    }
    if (parser.isSet(oDwustronnie) && parser.isSet(oJednostronnie)) {
        blad = QStringLiteral("Opcje --dwustronnie i --jednostronnie wykluczają się.");
        return false;
    }
    if (parser.isSet(oDwustronnie)) {
        // Two-sided printing is only accepted for a certificate series printed in full and not
        // blank.
        if (!CzySwiadectwo(o.IndeksRodzaju) || o.PierwszeStrony || o.Pusty) {
            blad = QStringLiteral("Opcja --dwustronnie dotyczy serii świadectw (bez --pierwsze-strony i "
                                  "--pusty); pozostałe dokumenty drukuje się jednostronnie.");
            return false;
        }
        // Strony: 2 is two-sided, 1 is one-sided, and with neither option it keeps 0, so the
        // settings decide.
        o.Strony = 2;
    } else if (parser.isSet(oJednostronnie)) {
        o.Strony = 1;
    }
    return true;
}

int DrukujWsadowo(const TOpcjeDrukuWsadowego &o, QString *komunikat, QString *ostrzezenia)
{
    QString blad;
    // With no usable queue, nothing is drawn: the reason is logged, handed back in `komunikat`,
    // and the command ends with the error status.
    const QString nazwa = WybierzDrukarke(o.Drukarka, blad);
    if (nazwa.isEmpty()) {
        LogMessage(3, QStringLiteral("Drukowanie: ") + blad);
        if (komunikat)
            *komunikat = blad;
        return WynikBlad;
    }
    QPrinter drukarka(QPrinterInfo::printerInfo(nazwa), QPrinter::HighResolution);
    drukarka.setCopyCount(o.Kopie);

    TOpcjeDruku opcje = TOpcjeDruku::ZUstawien();
    // The job always sets its own paper from the form, whatever the settings say.
    opcje.UstawiajPapier = true;
    // Codes 0 to 2 are the settings' two-sided modes. --jednostronnie forces -1. --dwustronnie
    // keeps a two-sided code from the settings and turns any other code into 0, which follows the
    // sheet's orientation.
    const bool dupleksUstawien = opcje.KodDupleksu >= 0 && opcje.KodDupleksu <= 2;
    if (o.Strony == 1)
        opcje.KodDupleksu = -1;
    else if (o.Strony == 2 && !dupleksUstawien)
        opcje.KodDupleksu = 0;
    // The target refers to `drukarka`, which lives until DrukujDokumenty returns.
    TCelDrukarka cel(drukarka);
    return DrukujDokumenty(o, opcje, cel, komunikat, ostrzezenia);
}

TPolecenieWsadowe PolecenieDruku()
{
    // The lambda picks the overload that takes the parser.
    return {oDrukuj, &DodajOpcjeDrukuWsadowego,
            [](const QCommandLineParser &parser) { return DrukujWsadowo(parser); }};
}
