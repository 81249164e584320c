/*
 * A print-options dialog that lets the user send a report to the preview, a printer or a file, and
 * set copies, collation, duplex and, when opened from the preview, a page range. Zbuduj creates
 * the widgets, fills the printer list and picks the enabled destinations and the default one.
 * After that, signal handlers keep the enabled states and the OK button in step: WybierzDrukarke,
 * Przeznaczenie and OdswiezOk call one another in that order. The chosen printer lives in
 * m_drukarkaUstawiona and is shared with the result. accept packs everything into m_wybor and,
 * outside the preview, stores the destination, format and file name for the next opening.
 */
#include "reports/opcje_wydruku.h"

#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "printing/drukowanie_okno.h"
#include "reports/rysowanie_strumienia.h"
#include "widgets/dialog_pliku.h"
#include "widgets/helper_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace
{

// True when the printer reports any two-sided mode (long side, short side or automatic);
// Przeznaczenie enables the Dupleks box only then.
bool MaDupleks(const QPrinterInfo &info)
{
    const auto tryby = info.supportedDuplexModes();
    return tryby.contains(QPrinter::DuplexLongSide) || tryby.contains(QPrinter::DuplexShortSide) ||
           tryby.contains(QPrinter::DuplexAuto);
}

} // namespace

// A positive `stronPodgladu` means the dialog was opened from the preview with that many pages;
// zero or less means a normal print.
TOknoOpcjiWydruku::TOknoOpcjiWydruku(QWidget *rodzic, const TOpcjeSystemuWydruku &opcje, int stronPodgladu)
    : QDialog(rodzic), m_opcje(opcje), m_stronPodgladu(stronPodgladu)
{
    setObjectName(QStringLiteral("OknoOpcjiWydruku"));
    setWindowTitle(QStringLiteral("Opcje wydruku"));
    Zbuduj();
}

TOknoOpcjiWydruku::~TOknoOpcjiWydruku() = default;

void TOknoOpcjiWydruku::Zbuduj()
{
    auto *uklad = new QVBoxLayout(this);

    // --- Destination ---------------------------------------------------------
    auto *przeznaczenie = new QGroupBox(QStringLiteral("Przeznaczenie raportu"), this);
    auto *siatka = new QGridLayout(przeznaczenie);
    m_podglad = new QRadioButton(QStringLiteral("Pod&gląd wydruku"), przeznaczenie);
    m_drukarka = new QRadioButton(QStringLiteral("&Drukarka:"), przeznaczenie);
    m_plik = new QRadioButton(QStringLiteral("&Plik:"), przeznaczenie);
    m_grupa = new QButtonGroup(this);
    // The button ids are the TPrzeznaczenie values, so checkedId converts back in accept and
    // PrzeznaczenieWydruku can look a button up by id.
    m_grupa->addButton(m_podglad, int(TPrzeznaczenie::Podglad));
    m_grupa->addButton(m_drukarka, int(TPrzeznaczenie::Drukarka));
    m_grupa->addButton(m_plik, int(TPrzeznaczenie::Plik));

    m_listaDrukarek = new QComboBox(przeznaczenie);
    m_opisDrukarki = new QLabel(przeznaczenie);
    m_nazwaPliku = new QLineEdit(przeznaczenie);
    m_nazwaPliku->setReadOnly(true);
    m_nazwaPliku->setMinimumWidth(280);
    m_wybierzPlik = new QPushButton(QStringLiteral("..."), przeznaczenie);
    m_wybierzPlik->setFixedWidth(m_wybierzPlik->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    m_etykietaFormatu = new QLabel(QStringLiteral("Format pliku:"), przeznaczenie);
    m_format = new QComboBox(przeznaczenie);
    m_format->setObjectName(QStringLiteral("cboxFormat"));
    for (const TFormatPlikuWydruku &f : FormatyPlikuWydruku())
        m_format->addItem(f.Nazwa);

    siatka->addWidget(m_podglad, 0, 0, 1, 3);
    siatka->addWidget(m_drukarka, 1, 0);
    // The printer combo and the label below share one cell; the printer block of Zbuduj hides one
    // of them, depending on whether printers exist.
    siatka->addWidget(m_listaDrukarek, 1, 1, 1, 2);
    siatka->addWidget(m_opisDrukarki, 1, 1, 1, 2);
    siatka->addWidget(m_plik, 2, 0);
    siatka->addWidget(m_nazwaPliku, 2, 1);
    siatka->addWidget(m_wybierzPlik, 2, 2);
    siatka->addWidget(m_etykietaFormatu, 3, 0, Qt::AlignRight);
    siatka->addWidget(m_format, 3, 1, 1, 2);
    siatka->setColumnStretch(1, 1);
    uklad->addWidget(przeznaczenie);

    // --- Options -------------------------------------------------------------
    auto *opcje = new QGroupBox(QStringLiteral("Opcje"), this);
    auto *siatkaOpcji = new QGridLayout(opcje);
    auto *etykietaKopii = new QLabel(QStringLiteral("Ilość &kopii:"), opcje);
    m_kopie = new QLineEdit(QStringLiteral("1"), opcje);
    // Four digits keep the typed count at or below 9999, the upper limit accept checks.
    m_kopie->setMaxLength(4);
    m_kopie->setFixedWidth(m_kopie->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
    SetDigitsOnly(m_kopie);
    etykietaKopii->setBuddy(m_kopie);
    m_zestaw = new QCheckBox(QStringLiteral("&Zestaw"), opcje);
    m_dupleks = new QCheckBox(QStringLiteral("&Dupleks"), opcje);
    m_etykietaZakresu = new QLabel(QStringLiteral("Zakres stron do wydruku:"), opcje);
    m_zakres = new QLineEdit(opcje);
    // Only digits, commas and hyphens can be typed; whether they form a usable range is checked in
    // accept through StronyZakresu.
    m_zakres->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), m_zakres));
    m_etykietaZakresu->setBuddy(m_zakres);
    m_uwagaZakresu = new QLabel(
        QStringLiteral("Zakres stron do wydruku można ustawić, drukując z poziomu okna podglądu wydruku."),
        opcje);
    m_uwagaZakresu->setWordWrap(true);
    siatkaOpcji->addWidget(etykietaKopii, 0, 0);
    siatkaOpcji->addWidget(m_kopie, 0, 1);
    siatkaOpcji->addWidget(m_zestaw, 0, 2);
    siatkaOpcji->addWidget(m_dupleks, 0, 3);
    siatkaOpcji->setColumnStretch(4, 1);
    siatkaOpcji->addWidget(m_etykietaZakresu, 1, 0, 1, 2);
    siatkaOpcji->addWidget(m_zakres, 1, 2, 1, 3);
    siatkaOpcji->addWidget(m_uwagaZakresu, 2, 0, 1, 5);
    uklad->addWidget(opcje);

    // --- Buttons -------------------------------------------------------------
    auto *przyciski = new QHBoxLayout;
    m_ustawienia = new QPushButton(QStringLiteral("U&stawienia druku"), this);
    auto *pudelko = new QDialogButtonBox(this);
    m_ok = pudelko->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pudelko->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    przyciski->addWidget(m_ustawienia);
    przyciski->addStretch();
    przyciski->addWidget(pudelko);
    uklad->addLayout(przyciski);

    connect(pudelko, &QDialogButtonBox::accepted, this, &TOknoOpcjiWydruku::accept);
    connect(pudelko, &QDialogButtonBox::rejected, this, &TOknoOpcjiWydruku::reject);
    // idToggled fires for the button switched off as well as the one switched on; reacting only to
    // the one switched on runs Przeznaczenie once per change.
    connect(m_grupa, &QButtonGroup::idToggled, this, [this](int, bool wlaczony) {
        if (wlaczony)
            Przeznaczenie();
    });
    connect(m_listaDrukarek, &QComboBox::currentIndexChanged, this, &TOknoOpcjiWydruku::WybierzDrukarke);
    connect(m_wybierzPlik, &QPushButton::clicked, this, &TOknoOpcjiWydruku::WybierzNazwe);
    connect(m_ustawienia, &QPushButton::clicked, this, &TOknoOpcjiWydruku::UstawieniaDrukarki);
    connect(m_nazwaPliku, &QLineEdit::textChanged, this, &TOknoOpcjiWydruku::OdswiezOk);
    // Another format: the file chosen takes its extension.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this](int format) {
        // The lowercased extensions of all formats are passed as the known ones, together with the
        // new format's extension, to ZmienRozszerzenie on the trimmed name.
        QStringList znane;
        for (const TFormatPlikuWydruku &f : FormatyPlikuWydruku())
            znane.append(f.Rozszerzenie.toLower());
        m_nazwaPliku->setText(ZmienRozszerzenie(m_nazwaPliku->text().trimmed(),
                                                FormatyPlikuWydruku().value(format).Rozszerzenie, znane));
    });

    // --- The printers of the system -------------------------------------------
    m_saDrukarki = SaZainstalowaneDrukarki() && !QPrinterInfo::availablePrinterNames().isEmpty();
    if (m_saDrukarki) {
        const QString domyslna = QPrinterInfo::defaultPrinterName();
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
            m_listaDrukarek->addItem(::OpisDrukarki(info.printerName(), info.location()), info.printerName());
        const int i = m_listaDrukarek->findData(domyslna);
        // findData gives -1 when the system default is not in the list; std::max then selects the
        // first printer.
        m_listaDrukarek->setCurrentIndex(std::max(i, 0));
        m_opisDrukarki->hide();
    } else {
        m_opisDrukarki->setText(::OpisDrukarki({}, {}));
        m_listaDrukarek->hide();
    }

    // --- What may be chosen ------------------------------------------------------
    const bool zPodgladu = m_stronPodgladu > 0;
    m_etykietaZakresu->setVisible(zPodgladu);
    m_zakres->setVisible(zPodgladu);
    m_uwagaZakresu->setVisible(!zPodgladu);
    // From the preview, with 5 pages, the range reads "1-5" and only the printer can be chosen. If
    // there are no printers, the printer button is checked but disabled, so OdswiezOk keeps OK
    // off.
    if (zPodgladu) {
        m_zakres->setText(QStringLiteral("1-") + QString::number(m_stronPodgladu));
        m_podglad->setEnabled(false);
        m_plik->setEnabled(false);
        m_drukarka->setEnabled(m_saDrukarki);
        m_drukarka->setChecked(true);
    } else {
        m_podglad->setEnabled(m_opcje.Podglad);
        m_drukarka->setEnabled(m_opcje.Drukarka && m_saDrukarki);
        m_plik->setEnabled(m_opcje.Plik);
        // The window offers what was chosen last time, where it can.
        if (FormatPlikuWydruku < m_format->count())
            m_format->setCurrentIndex(FormatPlikuWydruku);
        m_nazwaPliku->setText(PlikWydruku);
        // The default is chosen in steps: the destination used last time, else m_opcje.Domyslne,
        // else the first enabled button in group order (preview, printer, file). With none
        // enabled, nothing is checked.
        QAbstractButton *domyslny = m_grupa->button(PrzeznaczenieWydruku);
        if (!domyslny || !domyslny->isEnabled())
            domyslny = m_grupa->button(int(m_opcje.Domyslne));
        if (domyslny && !domyslny->isEnabled())
            domyslny = nullptr;
        if (!domyslny)
            for (QAbstractButton *b : m_grupa->buttons())
                if (b->isEnabled()) {
                    domyslny = b;
                    break;
                }
        if (domyslny)
            domyslny->setChecked(true);
    }
    // Both run last so copies, the enabled states and OK match the final choices; WybierzDrukarke
    // returns at once when there are no printers.
    WybierzDrukarke();
    Przeznaczenie();
}

// Reuses the printer object while the combo still names the same printer, so settings made in the
// print dialog survive. A different name creates a fresh QPrinter for it, dropping the earlier
// settings.
QPrinter *TOknoOpcjiWydruku::BiezacaDrukarka()
{
    const QString nazwa = m_listaDrukarek->currentData().toString();
    if (!m_drukarkaUstawiona || m_drukarkaUstawiona->printerName() != nazwa)
        m_drukarkaUstawiona = std::make_shared<QPrinter>(QPrinterInfo::printerInfo(nazwa));
    return m_drukarkaUstawiona.get();
}

void TOknoOpcjiWydruku::WybierzDrukarke()
{
    if (!m_saDrukarki)
        return;
    QPrinter *drukarka = BiezacaDrukarka();
    // A copy count below 1 is shown as 1.
    m_kopie->setText(QString::number(std::max(1, drukarka->copyCount())));
    m_zestaw->setChecked(drukarka->collateCopies());
    m_dupleks->setChecked(drukarka->duplex() != QPrinter::DuplexNone);
    Przeznaczenie();
}

void TOknoOpcjiWydruku::Przeznaczenie()
{
    const bool plik = m_plik->isChecked();
    // The printer controls need both the printer destination and installed printers. Each control
    // is further gated by its own option flag; the settings button is also off from the preview.
    const bool drukarka = m_drukarka->isChecked() && m_saDrukarki;
    for (QWidget *w : {static_cast<QWidget *>(m_nazwaPliku), static_cast<QWidget *>(m_wybierzPlik),
                       static_cast<QWidget *>(m_etykietaFormatu), static_cast<QWidget *>(m_format)})
        w->setEnabled(plik);
    m_listaDrukarek->setEnabled(drukarka);
    m_kopie->setEnabled(drukarka && m_opcje.Kopie);
    m_zestaw->setEnabled(drukarka && m_opcje.Sortowanie);
    m_dupleks->setEnabled(drukarka && m_opcje.Dupleks &&
                          MaDupleks(QPrinterInfo::printerInfo(m_listaDrukarek->currentData().toString())));
    m_ustawienia->setEnabled(drukarka && m_opcje.UstawieniaDrukarki && m_stronPodgladu <= 0);
    OdswiezOk();
}

// OK needs some enabled destination, a checked one that is itself enabled and, for a file, a
// non-blank name.
void TOknoOpcjiWydruku::OdswiezOk()
{
    bool jest = false;
    for (QAbstractButton *b : m_grupa->buttons())
        jest = jest || b->isEnabled();
    const QAbstractButton *wybrany = m_grupa->checkedButton();
    m_ok->setEnabled(jest && wybrany && wybrany->isEnabled() &&
                     (!m_plik->isChecked() || !m_nazwaPliku->text().trimmed().isEmpty()));
}

void TOknoOpcjiWydruku::WybierzNazwe()
{
    const int format = m_format->currentIndex();
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = QStringLiteral("Zapisz wydruk jako");
    z.Nazwa = m_nazwaPliku->text().trimmed();
    if (z.Nazwa.isEmpty())
        z.Nazwa = QStringLiteral("wydruk.") + FormatyPlikuWydruku().value(format).Rozszerzenie;
    z.Filtr = FiltrFormatow(format);
    z.Rozszerzenie = FormatyPlikuWydruku().value(format).Rozszerzenie;
    const QString wybrany = ::WybierzPlik(this, z);
    if (wybrany.isEmpty())
        return;
    // The format follows the file type chosen (the extension tells it).
    if (const int f = FormatPliku(wybrany); f >= 0)
        m_format->setCurrentIndex(f);
    m_nazwaPliku->setText(wybrany);
    // The name the save dialog returned counts as confirmed, so accept does not ask again about
    // overwriting it.
    m_potwierdzonyPlik = NazwaPlikuWydruku(wybrany, m_format->currentIndex());
}

void TOknoOpcjiWydruku::UstawieniaDrukarki()
{
    QPrinter *drukarka = BiezacaDrukarka();
    bool ok = false;
    // Copies and collation are written into the printer first, so the print dialog opens with what
    // the window shows; an invalid or zero count leaves the printer's own count.
    const int kopie = m_kopie->text().toInt(&ok);
    if (ok && kopie > 0)
        drukarka->setCopyCount(kopie);
    drukarka->setCollateCopies(m_zestaw->isChecked());
    QPrintDialog dialog(drukarka, this);
    dialog.setWindowTitle(QStringLiteral("Ustawienia druku"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int i = m_listaDrukarek->findData(drukarka->printerName());
    if (i >= 0 && i != m_listaDrukarek->currentIndex()) {
        // Changing the combo index runs WybierzDrukarke through the signal; the pointer is saved
        // and put back so the printer configured in the dialog is the one kept.
        auto ustawiona = m_drukarkaUstawiona;
        m_listaDrukarek->setCurrentIndex(i);
        m_drukarkaUstawiona = ustawiona;
    }
    // The dialog's final copies, collation and duplex are copied back into the window.
    m_kopie->setText(QString::number(std::max(1, drukarka->copyCount())));
    m_zestaw->setChecked(drukarka->collateCopies());
    m_dupleks->setChecked(drukarka->duplex() != QPrinter::DuplexNone);
}

void TOknoOpcjiWydruku::accept()
{
    TWyborWydruku w;
    w.Przeznaczenie = TPrzeznaczenie(m_grupa->checkedId());
    // From the preview the result is always the printer, and the range must name at least one page
    // within the preview's count, e.g. "1-3,5" of 10 pages. Otherwise a warning is shown and the
    // dialog stays open.
    if (m_stronPodgladu > 0) {
        w.Przeznaczenie = TPrzeznaczenie::Drukarka;
        w.Zakres = m_zakres->text();
        if (StronyZakresu(w.Zakres, m_stronPodgladu).isEmpty()) {
            ShowMessageBox(QStringLiteral("Podaj strony do wydruku, na przykład 1-3,5."),
                           QStringLiteral("Opcje wydruku"), MB_OK | MB_ICONWARNING);
            m_zakres->setFocus();
            return;
        }
    }
    if (w.Przeznaczenie == TPrzeznaczenie::Plik) {
        w.Format = m_format->currentIndex();
        w.Plik = NazwaPlikuWydruku(m_nazwaPliku->text(), w.Format);
        // The save dialog asked about the file it gave; a name remembered
        // from an earlier printout, or typed, is not written over unasked.
        if (w.Plik != m_potwierdzonyPlik && QFileInfo::exists(w.Plik) &&
            ShowMessageBox(QStringLiteral("Plik %1 już istnieje.\r\nCzy chcesz go zastąpić?").arg(w.Plik),
                           QStringLiteral("Opcje wydruku"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
    }
    if (m_saDrukarki) {
        // Without a printer configured in this window, a default-constructed QPrinter is used.
        w.Drukarka = m_drukarkaUstawiona ? m_drukarkaUstawiona : std::make_shared<QPrinter>();
        bool ok = false;
        const int kopie = m_kopie->text().toInt(&ok);
        // The typed count is used only with the copies option on and a value from 1 to 9999;
        // otherwise the printer's own count stays. Collation likewise takes the checkbox only with
        // the sorting option on.
        w.Kopie = m_opcje.Kopie && ok && kopie >= 1 && kopie <= 9999 ? kopie : w.Drukarka->copyCount();
        w.Sortuj = m_opcje.Sortowanie ? m_zestaw->isChecked() : w.Drukarka->collateCopies();
        // Duplex counts only when the box was enabled, that is, printer destination, the option on
        // and a printer able to do it.
        w.Dupleks = m_dupleks->isEnabled() && m_dupleks->isChecked();
        w.Drukarka->setCopyCount(w.Kopie);
        w.Drukarka->setCollateCopies(w.Sortuj);
    }
    m_wybor = w;
    // The choice is remembered only outside the preview, so the forced printer destination there
    // does not replace the user's usual destination.
    if (m_stronPodgladu <= 0) {
        PrzeznaczenieWydruku = int(w.Przeznaczenie);
        FormatPlikuWydruku = m_format->currentIndex();
        PlikWydruku = m_nazwaPliku->text().trimmed();
    }
    QDialog::accept();
}
