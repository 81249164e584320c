#include "update/polecenia_aktualizacji.h"

#include "update/aktualizacja.h"
#include "common/helper.h"
#include "update/dlg_update.h"
#include "update/instalator.h"
#include "widgets/okno_glowne.h"
#include "widgets/polecenia.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QWidget>

namespace
{

// Shows the update dialog; true when the package went to the installer. The
// quiet check may find an update while the user has the dialog open already:
// it is not opened twice.
bool PokazDialogAktualizacji(TOknoGlowne &okno)
{
    static bool otwarty = false;
    if (otwarty)
        return false;
    const QScopedValueRollback straznik(otwarty, true);
    TDlgUpdate dialog(okno.Okno());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void DodajPoleceniaAktualizacji(TPolecenia &polecenia, TOknoGlowne &okno)
{
    // A package handed to the installer stays until the program ends.
    static bool polaczone = false;
    if (QCoreApplication *aplikacja = QCoreApplication::instance(); aplikacja && !polaczone) {
        QObject::connect(aplikacja, &QCoreApplication::aboutToQuit, aplikacja, &ZakonczPrzekazanePakiety);
        polaczone = true;
    }
    TPolecenie p =
        Polecenie(QStringLiteral("PobierzAktualizacje"), QStringLiteral("Pobierz &aktualizację"),
                  QStringLiteral("Sprawdza, czy jest nowsza wersja programu"), TMiejsce::Internet, 10);
    // The installer replaces the program: the window closes (asking to save the class).
    p.Wykonaj = [&okno] {
        if (PokazDialogAktualizacji(okno))
            okno.Okno()->close();
    };
    polecenia.Dodaj(std::move(p));
}

void SprawdzAktualizacjeNaStarcie(TOknoGlowne &okno)
{
    UsunPozostawionePakiety(TempFolder());
    SprawdzAktualizacjeWTle(okno.Okno(), [&okno] {
        okno.UstawKomunikatStatusu(QStringLiteral("Ukazała się aktualizacja programu. Aby ją zainstalować, "
                                                  "kliknij Pomoc | Pobierz aktualizację."));
        PokazDialogAktualizacji(okno);
        QCoreApplication::processEvents();
    });
}
