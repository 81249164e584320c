#include "reports/system_wydruku.h"

#include "common/helper.h"
#include "printing/drukowanie.h"
#include "reports/opcje_wydruku.h"
#include "reports/podglad_wydruku.h"
#include "reports/rysowanie_strumienia.h"
#include "widgets/progress.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace
{

const QString TytulStatusu = QStringLiteral("Drukowanie");

// The status window of one job, when the print system shows one.
class TStatus
{
public:
    TStatus(QWidget *okno, bool pokaz)
    {
        if (!pokaz)
            return;
        m_okno = new TProgressForm(okno, TytulStatusu);
        m_okno->setAttribute(Qt::WA_DeleteOnClose, false);
        m_okno->Start();
        // The job runs on this thread and lets the window answer between
        // pages: meanwhile no other window of the program takes input, so no
        // command can change what the job reads.
        m_okno->hide();
        m_okno->setWindowModality(Qt::ApplicationModal);
        m_okno->show();
        QApplication::processEvents();
    }
    ~TStatus() { delete m_okno.data(); }
    TStatus(const TStatus &) = delete;
    TStatus &operator=(const TStatus &) = delete;

    // Shows "<tekst> N" for every page and lets the window answer; false
    // once the user asked to stop.
    TPostepWydruku Postep(const QString &tekst)
    {
        return [this, tekst](int strona) {
            if (!m_okno)
                return true;
            m_okno->UstawStatus(QString(tekst).replace(QStringLiteral("%p"), QString::number(strona)));
            QApplication::processEvents();
            return m_okno && !m_okno->Przerwano();
        };
    }
    void Zamknij()
    {
        if (m_okno)
            m_okno->hide();
    }

private:
    QPointer<TProgressForm> m_okno;
};

const QString StatusGenerowania = QStringLiteral("Generowanie strony %p");
const QString StatusDrukowania = QStringLiteral("Drukowanie strony %p");

void Blad(const QString &tekst, const QString &tytul)
{
    ShowMessageBox(tekst, tytul, MB_OK | MB_ICONWARNING);
}

void PokazPodglad(QWidget *okno, const TStrumienStron &strumien, const TOpcjeSystemuWydruku &opcje)
{
    TPodgladWydruku podglad(okno, strumien, opcje);
    podglad.setAttribute(Qt::WA_DeleteOnClose, false);
    if (opcje.PodgladModalny) {
        podglad.setWindowModality(Qt::ApplicationModal);
        podglad.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    }
    // The job stays open while the preview is shown.
    QEventLoop petla;
    QObject::connect(&podglad, &TPodgladWydruku::Zamkniete, &petla, &QEventLoop::quit);
    podglad.showMaximized();
    petla.exec();
}

} // namespace

bool DrukujStrumienZOknem(QWidget *okno, const TStrumienStron &strumien, const TWyborWydruku &wybor,
                          const TOpcjeSystemuWydruku &opcje)
{
    if (!wybor.Drukarka) {
        Blad(KomunikatBrakDrukarek + QStringLiteral("\r\nWydruk można zapisać do pliku PDF: w oknie „Opcje "
                                                    "wydruku” wybierz „Plik:” i format PDF."),
             NaglowekNieMoznaDrukowac);
        return false;
    }
    TStatus status(okno, opcje.Status);
    TOpcjeDrukuStrumienia o;
    o.Strony = StronyZakresu(wybor.Zakres, strumien.LiczbaStron());
    o.Kopie = wybor.Kopie;
    o.Sortuj = wybor.Sortuj;
    o.Dupleks = wybor.Dupleks;
    wybor.Drukarka->setDocName(strumien.Tytul);
    const TWynikDrukuStrumienia wynik =
        DrukujStrumien(*wybor.Drukarka, strumien, o, status.Postep(StatusDrukowania));
    status.Zamknij();
    if (!wynik.Ok && !wynik.Przerwany)
        Blad(wynik.Blad, QStringLiteral("Błąd drukowania"));
    return wynik.Ok;
}

bool DrukujRaporty(QWidget *okno, const TZadanieRaportow &zadanie, const TOpcjeSystemuWydruku &opcje)
{
    TWyborWydruku wybor;
    if (opcje.Ustawienia) {
        TOknoOpcjiWydruku ustawienia(okno, opcje);
        if (ustawienia.exec() != QDialog::Accepted)
            return false;
        wybor = ustawienia.Wybor();
    } else {
        wybor.Przeznaczenie = opcje.Domyslne;
        if (wybor.Przeznaczenie == TPrzeznaczenie::Drukarka && !QPrinterInfo::defaultPrinter().isNull())
            wybor.Drukarka = std::make_shared<QPrinter>(QPrinterInfo::defaultPrinter());
    }

    TStrumienStron strumien;
    {
        TStatus status(okno, opcje.Status);
        const TWynikZadania wynik = GenerujStrumien(zadanie, strumien, status.Postep(StatusGenerowania));
        status.Zamknij();
        if (wynik.Przerwane)
            return false;
        if (!wynik.Ok) {
            Blad(wynik.Blad, QStringLiteral("Błąd wydruku"));
            return false;
        }
    }

    switch (wybor.Przeznaczenie) {
    case TPrzeznaczenie::Podglad:
        PokazPodglad(okno, strumien, opcje);
        return true;
    case TPrzeznaczenie::Drukarka:
        return DrukujStrumienZOknem(okno, strumien, wybor, opcje);
    case TPrzeznaczenie::Plik:
        break;
    }
    QString blad;
    bool ok = false;
    if (wybor.Format == FormatPdf) {
        TStatus status(okno, opcje.Status);
        ok = ZapiszStrumienPdf(wybor.Plik, strumien, {}, status.Postep(StatusGenerowania), &blad);
    } else {
        ok = strumien.Zapisz(wybor.Plik, &blad);
    }
    if (!ok && !blad.isEmpty())
        Blad(blad, QStringLiteral("Błąd zapisu pliku"));
    return ok;
}
