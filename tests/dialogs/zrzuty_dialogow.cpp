// Not a test: draws every dialog of this folder, the main window with the
// sample class and the help page offscreen into PNG files in the folder given
// as the first argument, so that their layout can be looked at.

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/dane_grupy.h"
#include "dialogs/dane_ucznia.h"
#include "dialogs/kopiuj_przedmioty.h"
#include "dialogs/podaj_stringa.h"
#include "dialogs/wybierz_uczniow.h"
#include "dialogs/wybierz_uczniow_swd.h"
#include "group/grupa.h"
#include "shell/dialog_hasla.h"
#include "shell/format_tekstu.h"
#include "shell/konfiguracja.h"
#include "shell/main.h"
#include "shell/poczta.h"
#include "srodowisko_testowe.h"
#include "templates/zestawy_wzorow.h"
#include "view/przesun_pole.h"
#include "widgets/panel_liter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

using namespace xercesc;

namespace
{

// The output folder is set once in main, before the first call to Zapisz.
QString g_katalog;

// Processing events after show lets the window lay itself out and paint before it is grabbed. The
// window stays shown, so calling Zapisz again on the same window captures its changed state.
void Zapisz(QWidget *okno, const QString &nazwa)
{
    okno->show();
    QApplication::processEvents();
    okno->grab().save(QDir(g_katalog).filePath(nazwa + ".png"));
}

} // namespace

int main(int argc, char **argv)
{
    // Constructed before the application, so it is destroyed after the application and every
    // window.
    SrodowiskoTestowe srodowisko;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Without an argument, the PNG files go to the current directory.
    g_katalog = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Defaults and template sets are loaded before any dialog below is built.
    PrzywrocDomyslne();
    WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
    // The sample group has two classes and three students; only Anna has "nr_dzien".
    auto dok = xml::ParsujBajty(R"(<grupa><nazwa>4a</nazwa><klasa nazwa="Klasa IV" rokkon="2010"/>
        <klasa nazwa="Klasa V" rokkon="2011"/><uczen imie="Anna" nazwisko="Nowak" plec="K" nr_dzien="1"/>
        <uczen imie="Jan" nazwisko="Kowalski" plec="M"/><uczen imie="Łucja" nazwisko="Żak" plec="K"/></grupa>)");
    DOMElement *grupa = dok.dokument->getDocumentElement();

    {
        TDaneUcznia okno;
        okno.Przygotuj(Uczen(grupa, 0), QString(), true, Uczniowie(grupa));
        Zapisz(&okno, "dane_ucznia");
        // Tab 0 is saved as "dane_ucznia". The remaining tabs are saved as "dane_ucznia_1" onward.
        for (int i = 1; i < okno.Zakladki()->count(); ++i) {
            okno.Zakladki()->setCurrentIndex(i);
            Zapisz(&okno, QStringLiteral("dane_ucznia_%1").arg(i));
        }
        // Focus goes to the first-name field before the letter panel is shown for that field.
        okno.Kontrolka(ZnImie)->setFocus();
        okno.PanelLiter()->Pokaz(okno.Kontrolka(ZnImie));
        Zapisz(&okno, "dane_ucznia_litery");
    }
    {
        // Both group dialogs use today's date and the six-year school's classes, one for a new
        // group and one editing the sample group.
        TDaneGrupy nowa(nullptr, StanNowejGrupy(QDate::currentDate(), KlasySzkolySzescioletniej));
        Zapisz(&nowa, "dane_grupy_nowa");
        TDaneGrupy edycja(nullptr, StanGrupy(grupa, QDate::currentDate(), KlasySzkolySzescioletniej));
        Zapisz(&edycja, "dane_grupy_edycja");
    }
    {
        TWybierzUczniowSWD okno(nullptr, grupa);
        Zapisz(&okno, "wybierz_uczniow");
        TWybierzUczniow zwykly;
        // The plain picker takes ready-made strings rather than a group.
        zwykly.Wypelnij(QStringList{"1. Nowak Anna", "2. Kowalski Jan", "3. Żak Łucja"});
        Zapisz(&zwykly, "wybierz_uczniow_zwykly");
        TPrzesunPole przesun;
        Zapisz(&przesun, "przesun_pole");
    }
    {
        TKopiujPrzedmiotyForm okno(nullptr, grupa);
        Zapisz(&okno, "kopiuj_przedmioty");
        TPodajStringa prompt(nullptr, "Dodaj wyraz",
                             "Wyraz, który nie powinien się znaleźć na końcu linijki:", "");
        Zapisz(&prompt, "podaj_stringa");
    }
    {
        TKonfiguracjaForm okno(nullptr, grupa, 0, QString());
        // Saves tabs 0 to 6, so seven tabs are assumed.
        for (int i = 0; i < 7; ++i) {
            okno.Zakladki()->setCurrentIndex(i);
            Zapisz(&okno, QStringLiteral("konfiguracja_%1").arg(i));
        }
        TKonfiguracjaForm zawody(nullptr, grupa, 0, "Zawody");
        Zapisz(&zawody, "konfiguracja_zawody");
    }
    {
        // The text-format dialog gets the formats read from a single template file and the first
        // student.
        const TPlikWzoru wzor = WczytajPlikWzoru(ProgramFolder(), QStringLiteral("sp_swiadectwo_promocyjne.xml"));
        TDokFormatList formaty;
        formaty.WczytajZ(wzor.Korzen());
        TFormatTekstu okno(nullptr, grupa, formaty, Uczen(grupa, 0));
        Zapisz(&okno, "format_tekstu");
    }
    {
        // "Zapisz na dyskietkę": a password of medium strength, not yet repeated.
        TDialogNowegoHasla okno(nullptr, QStringLiteral("Zapisz na dyskietkę"), true);
        okno.PoleHasla()->setText(QStringLiteral("Kasia2014!"));
        Zapisz(&okno, "haslo_dyskietka");
        // The same password is repeated, then the no-encryption box is ticked, and each state is
        // saved to its own file.
        okno.PolePowtorzenia()->setText(QStringLiteral("Kasia2014!"));
        Zapisz(&okno, "haslo_dyskietka_powtorzone");
        okno.BezSzyfrowania()->setChecked(true);
        Zapisz(&okno, "haslo_dyskietka_bez_szyfrowania");
    }
    {
        TDialogNowegoHasla okno(nullptr, QStringLiteral("Zapisz zaszyfrowany"), false);
        okno.PoleHasla()->setText(QStringLiteral("młotek chmura sałata rower"));
        // The repetition is shorter than the password, so this screenshot shows two different
        // entries.
        okno.PolePowtorzenia()->setText(QStringLiteral("młotek chmura sałata"));
        Zapisz(&okno, "haslo_zaszyfrowany_rozne");
    }
    {
        TDialogHaslaPliku okno(nullptr, QStringLiteral("/home/nauczyciel/Dokumenty/4a.gpa"),
                               QStringLiteral("hasło jest nieprawidłowe albo plik jest uszkodzony"));
        Zapisz(&okno, "haslo_otwarcie");
    }
    {
        // The main window as it first opens, with a student with distinction.
        PierwszaKonfiguracja = false;
        AutoUpdate = false;
        TMainForm okno({ProgramFolder() + "przyklad/klasa_przykladowa.gpa"});
        okno.show();
        QApplication::processEvents();
        // A student is selected only after the window has processed its events.
        okno.WybierzUcznia(1);
        Zapisz(&okno, "okno_glowne");
    }
    {
        // The help page, screen by screen.
        QTextBrowser pomoc;
        // A fixed size keeps the page step, and with it the number of screenshots, dependent only
        // on the help content.
        pomoc.resize(900, 1000);
        pomoc.setSource(QUrl::fromLocalFile(SciezkaPomocy()));
        pomoc.show();
        QApplication::processEvents();
        QScrollBar *pasek = pomoc.verticalScrollBar();
        // Scrolls one page step at a time, for at most 40 screenshots. For example, with a maximum
        // of 2500 and a step of 900, the values 0, 900 and 1800 are shot. Two-digit numbering
        // (pomoc_00 to pomoc_39) keeps the file names in order.
        for (int i = 0, y = 0; y <= pasek->maximum() && i < 40; ++i, y += pasek->pageStep()) {
            pasek->setValue(y);
            Zapisz(&pomoc, QStringLiteral("pomoc_%1").arg(i, 2, 10, QLatin1Char('0')));
        }
    }
    return 0;
}
