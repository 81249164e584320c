#include "widgets/dialog_pliku.h"

#include "common/helper.h"
#include "common/nazwy_plikow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

TDialogPliku &DialogPliku()
{
    static TDialogPliku dialog;
    return dialog;
}

// The extension a save dialog adds for a file type: its own, else the default.
QString DomyslneRozszerzenie(const QString &filtr, const TZapytanieOPlik &z)
{
    const QStringList rozszerzenia = RozszerzeniaFiltra(filtr);
    return rozszerzenia.isEmpty() ? z.Rozszerzenie : rozszerzenia.constFirst();
}

TWybranyPlik DomyslnyDialogPliku(QWidget *rodzic, const TZapytanieOPlik &z)
{
    QFileDialog dialog(rodzic, z.Tytul, z.Katalog, z.Filtr);
    dialog.setAcceptMode(z.Zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(z.Zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(DomyslneRozszerzenie(z.Filtr.section(QStringLiteral(";;"), 0, 0), z));
    if (!z.Nazwa.isEmpty())
        dialog.selectFile(z.Nazwa);
    if (z.Zapis)
        // Another file type chosen: the name typed takes its extension.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &z](const QString &filtr) {
            const QString rozszerzenie = DomyslneRozszerzenie(filtr, z);
            dialog.setDefaultSuffix(rozszerzenie);
            auto *nazwa = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (nazwa && !QFileInfo(nazwa->text()).suffix().isEmpty())
                nazwa->setText(ZmienRozszerzenie(nazwa->text(), rozszerzenie, RozszerzeniaFiltrow(z.Filtr)));
        });
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const TWybranyPlik wybrany(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
        if (!z.Zapis)
            return wybrany;
        const QString sciezka = NazwaZRozszerzeniem(wybrany.Sciezka, wybrany.Filtr, z.Filtr);
        const QFileInfo info(sciezka);
        if (info.exists() && !info.isWritable()) {
            ShowMessageBox(sciezka + QStringLiteral("\r\nPlik jest tylko do odczytu. Wybierz inną nazwę."),
                           z.Tytul, MB_OK | MB_ICONWARNING);
            continue;
        }
        // The dialog asked about the name as typed, not about the one with
        // the extension of the file type.
        if (sciezka != wybrany.Sciezka && info.exists() &&
            ShowMessageBox(QStringLiteral("Plik %1 już istnieje.\r\nCzy chcesz go zastąpić?").arg(sciezka),
                           z.Tytul, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            continue;
        return {sciezka, wybrany.Filtr};
    }
}

} // namespace

void UstawDialogPliku(TDialogPliku dialog)
{
    DialogPliku() = std::move(dialog);
}

QString WybierzPlik(QWidget *rodzic, const TZapytanieOPlik &zapytanie)
{
    TZapytanieOPlik z = zapytanie;
    if (z.Katalog.isEmpty())
        z.Katalog = KatalogDialogu();
    if (!z.Nazwa.isEmpty() && QFileInfo(z.Nazwa).isRelative())
        z.Nazwa = QDir(z.Katalog).filePath(z.Nazwa);
    const TWybranyPlik wybrany = DialogPliku() ? DialogPliku()(rodzic, z) : DomyslnyDialogPliku(rodzic, z);
    if (wybrany.Sciezka.isEmpty())
        return {};
    QString sciezka = wybrany.Sciezka;
    if (z.Zapis) {
        const QString filtr =
            wybrany.Filtr.isEmpty() ? z.Filtr.section(QStringLiteral(";;"), 0, 0) : wybrany.Filtr;
        sciezka = NazwaZRozszerzeniem(sciezka, filtr, z.Filtr);
        if (QFileInfo(sciezka).suffix().isEmpty() && !z.Rozszerzenie.isEmpty())
            sciezka += u'.' + z.Rozszerzenie;
    }
    ZapamietajKatalogDialogu(sciezka);
    return sciezka;
}

TKlepsydra::TKlepsydra()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TKlepsydra::~TKlepsydra()
{
    QApplication::restoreOverrideCursor();
}
