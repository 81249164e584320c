/*
 * Handles the main window's file commands: new, open, open from removable media, save, save as,
 * encrypted save, copy to removable media, close, e-mail and the recent-file slots, plus the
 * recovery copy of unsaved work. It acts on the group only through the TMainForm reference given
 * at construction. Every write passes through ZapiszDoPliku, and SaveGroupTo or PlikZapisz then
 * bind the written path to the group with Przyjmij. Opening commands first call AskToSave, then
 * CloseGroup(false) because the question was already asked, then OpenGroupFile. The window reports
 * changes to GrupaZmieniona and saves or discards to GrupaBezZmian, which together decide when
 * ZapiszKopie writes the recovery copy.
 */
#include "shell/pliki_okna.h"

#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "dialogs/dane_grupy.h"
#include "group/grupa.h"
#include "group/import_starego.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "templates/zestawy_wzorow.h"
#include "shell/dialog_hasla.h"
#include "shell/main.h"
#include "shell/poczta.h"
#include "widgets/dialog_pliku.h"
#include "widgets/polecenia.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace
{

// Dialog captions and the save error text used by every save path below.
const QString TytulOtwierania = QStringLiteral("Wybierz plik grupy");
const QString TytulZapisu = QStringLiteral("Zapisz plik grupy");
const QString BladZapisu = QStringLiteral("Błąd zapisu pliku");
const QString TekstBleduZapisu =
    QStringLiteral("Nie udało się zapisać pliku. Sprawdź, czy masz prawo zapisu w podane miejsce.");

// The start folder for save dialogs, as an absolute directory even when the file path is relative.
QString Folder(const QString &sciezkaPliku)
{
    return QFileInfo(sciezkaPliku).absolutePath();
}

// PlikOtworz passes an empty folder; OtworzZDyskietki passes the removable-media folder.
TZapytanieOPlik ZapytanieOtwarcia(const QString &katalog)
{
    TZapytanieOPlik z;
    z.Tytul = TytulOtwierania;
    z.Katalog = katalog;
    z.Filtr = FiltrOtwieraniaGrupy();
    z.Rozszerzenie = RozszerzenieGrupy;
    return z;
}

// `nazwa` is the proposed file name and may be a whole path, as PlikZapiszJako and
// ZapisNaDyskietke pass it.
TZapytanieOPlik ZapytanieZapisu(const QString &tytul, const QString &katalog, const QString &nazwa)
{
    TZapytanieOPlik z;
    z.Zapis = true;
    z.Tytul = tytul;
    z.Katalog = katalog;
    z.Nazwa = nazwa;
    z.Filtr = FiltrZapisuGrupy();
    z.Rozszerzenie = RozszerzenieGrupy;
    return z;
}

} // namespace

// The timer and the actions are parented to the window, so Qt deletes them with it; the window is
// also the lambdas' context, so the connections end when it goes.
TPlikiOkna::TPlikiOkna(TMainForm &okno) : m_okno(okno)
{
    m_zegarKopii = new QTimer(&m_okno);
    m_zegarKopii->setSingleShot(true);
    m_zegarKopii->setInterval(CzasKopiiMs);
    QObject::connect(m_zegarKopii, &QTimer::timeout, &m_okno, [this] { ZapiszKopie(); });
    // Recent files: four slots, hidden while empty.
    for (int i = 1; i <= LiczbaOstatnichPlikow; ++i) {
        // Slots are numbered from 1, so slot i opens Sciezki().at(i - 1) in OtworzOstatni; `i` is
        // captured by value for each slot.
        auto *akcja = new QAction(&m_okno);
        akcja->setObjectName(QStringLiteral("RecentFile%1").arg(i));
        akcja->setVisible(false);
        QObject::connect(akcja, &QAction::triggered, &m_okno, [this, i] { OtworzOstatni(i); });
        m_akcjeOstatnich.append(akcja);
    }
}

// Registers the File menu commands. A member pointer is wrapped in Wykonaj; with zGrupa true the
// command is available only while a group is active, while with false no availability rule is set
// at all.
void TPlikiOkna::DodajPolecenia(TPolecenia &polecenia)
{
    using K = QKeySequence;
    // Captures `polecenia` by reference, which is only valid while this function runs; the stored
    // Wykonaj and Dostepne lambdas capture only `this`.
    const auto dodaj = [&](TPolecenie p, void (TPlikiOkna::*polecenie)(), bool zGrupa) {
        p.Wykonaj = [this, polecenie] { (this->*polecenie)(); };
        if (zGrupa)
            p.Dostepne = [this] { return m_okno.Grupa().Aktywna(); };
        polecenia.Dodaj(std::move(p));
    };
    const TMiejsce P = TMiejsce::Pliki;
    dodaj(Polecenie(QStringLiteral("PlikNowy"), QStringLiteral("&Nowy"),
                    QStringLiteral("Tworzy nowy plik grupy"), P, 10, K(Qt::CTRL | Qt::Key_N)),
          &TPlikiOkna::PlikNowy, false);
    dodaj(Polecenie(QStringLiteral("PlikOtworz"), QStringLiteral("&Otwórz..."),
                    QStringLiteral("Otwiera plik grupy"), P, 20, K(Qt::CTRL | Qt::Key_O)),
          &TPlikiOkna::PlikOtworz, false);
    dodaj(Polecenie(QStringLiteral("OtworzZDyskietki"), QStringLiteral("&Kopiuj z dyskietki..."),
                    QStringLiteral("Kopiuje plik grupy z dyskietki i otwiera kopię"), P, 30),
          &TPlikiOkna::OtworzZDyskietki, false);
    dodaj(Polecenie(QStringLiteral("PlikZapisz"), QStringLiteral("&Zapisz"),
                    QStringLiteral("Zapisuje plik grupy"), P, 40, K(Qt::CTRL | Qt::Key_S)),
          &TPlikiOkna::PlikZapisz, true);
    dodaj(Polecenie(QStringLiteral("PlikZapiszJako"), QStringLiteral("Z&apisz jako..."),
                    QStringLiteral("Zapisuje plik grupy pod nową nazwą"), P, 50),
          &TPlikiOkna::PlikZapiszJako, true);
    dodaj(Polecenie(QStringLiteral("PlikZapiszZaszyfrowany"), QStringLiteral("Zapisz zaszy&frowany..."),
                    QStringLiteral("Zapisuje plik grupy zaszyfrowany hasłem"), P, 55),
          &TPlikiOkna::PlikZapiszZaszyfrowany, true);
    dodaj(Polecenie(QStringLiteral("ZapiszNaDyskietke"), QStringLiteral("Zapisz na d&yskietkę..."),
                    QStringLiteral("Zapisuje kopię pliku grupy na dyskietce"), P, 60),
          &TPlikiOkna::ZapiszNaDyskietke, true);
    dodaj(Polecenie(QStringLiteral("WyslijMailem"), QStringLiteral("&Wyślij e-mailem..."),
                    QStringLiteral("Umożliwia wysłanie pliku grupy jako załącznik do e-maila"), P, 70),
          &TPlikiOkna::WyslijMailem, true);
    dodaj(Polecenie(QStringLiteral("PlikZamknij"), QStringLiteral("Za&mknij"),
                    QStringLiteral("Zamyka plik grupy"), P, 80, K(Qt::CTRL | Qt::Key_F4)),
          &TPlikiOkna::PlikZamknij, true);

    // Exit has no availability rule; m_okno.close() goes through the window's closeEvent like any
    // other close.
    TPolecenie koniec =
        Polecenie(QStringLiteral("Koniec"), QStringLiteral("Zakoń&cz"),
                  QStringLiteral("Kończy pracę programu"), TMiejsce::Koniec, 10, K(Qt::ALT | Qt::Key_F4));
    koniec.Wykonaj = [this] { m_okno.close(); };
    polecenia.Dodaj(std::move(koniec));
}

// Removes the recovery copy's file when the file handling is destroyed together with the window.
TPlikiOkna::~TPlikiOkna()
{
    m_kopia.Usun();
}

// `numer` is 1-based: with four slots, 0 or 5 give null.
QAction *TPlikiOkna::AkcjaOstatniego(int numer) const
{
    return numer >= 1 && numer <= m_akcjeOstatnich.size() ? m_akcjeOstatnich.at(numer - 1) : nullptr;
}

void TPlikiOkna::WczytajOstatnie()
{
    m_ostatnie.Wczytaj();
    OdswiezOstatnie();
}

void TPlikiOkna::ZapiszOstatnie() const
{
    m_ostatnie.Zapisz();
}

// Dodaj reports whether the list changed; the menu is redrawn only then.
void TPlikiOkna::DodajDoOstatnich(const QString &sciezka)
{
    if (m_ostatnie.Dodaj(sciezka))
        OdswiezOstatnie();
}

// Slot i shows path i with caption number i + 1. With two paths, slots 1 and 2 are shown and slots
// 3 and 4 are hidden.
void TPlikiOkna::OdswiezOstatnie()
{
    for (int i = 0; i < m_akcjeOstatnich.size(); ++i) {
        QAction *akcja = m_akcjeOstatnich.at(i);
        if (i < m_ostatnie.Liczba()) {
            const QString sciezka = m_ostatnie.Sciezki().at(i);
            akcja->setText(PodpisOstatniegoPliku(i + 1, sciezka));
            akcja->setToolTip(sciezka);
            akcja->setStatusTip(sciezka);
            akcja->setVisible(true);
        } else {
            akcja->setVisible(false);
        }
    }
}

// --- The open group ---------------------------------------------------------------------

bool TPlikiOkna::AskToSave()
{
    // Returns true when the caller may go on; an inactive group has nothing to lose.
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return true;
    // What is being typed belongs to the group before it is judged modified.
    m_okno.ZakonczEdycje();
    if (!m_okno.GroupModified())
        return true;
    const int odpowiedz =
        ShowMessageBox(QStringLiteral("Plik został zmieniony. Czy chcesz zapisać zmiany?"),
                       QFileInfo(grupa.NazwaPliku()).fileName(), MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes: go on only if the save cleared the flag. A cancelled Save As dialog leaves the group
    // modified, so this returns false and the caller stops.
    if (odpowiedz == IDYES) {
        PlikZapisz();
        return !m_okno.GroupModified();
    }
    // No discards the changes and goes on; Cancel, or a closed box, stops.
    return odpowiedz == IDNO;
}

// Returns the path actually written, or empty on failure or cancel. An engaged null password
// writes the file plain, as Save As uses it; with nullopt no password is passed on to
// ZapiszZKopiaZapasowa.
QString TPlikiOkna::ZapiszDoPliku(const QString &sciezka,
                                  const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo)
{
    m_okno.ZakonczEdycje(); // the value being typed is saved too
    TBladPliku blad;
    bool zapisany = false;
    {
        // The block ends klepsydra's lifetime with the write itself, before any message box is
        // shown.
        TKlepsydra klepsydra;
        zapisany = ZapiszZKopiaZapasowa(m_okno.Grupa(), sciezka, blad, TZapisGrupy::PlikGrupy, haslo);
    }
    if (zapisany)
        return sciezka;
    // A read-only target offers Save As. The recursive call uses the same password and may ask
    // again if the new file is read-only too; its path is returned, so callers see a name
    // different from the one they asked for.
    if (blad.klasa == KlasaTylkoDoOdczytu) {
        // The read-only file stays as it is; the group may go elsewhere.
        LogMessage(LogBlad, BladZapisu + QStringLiteral(": ") + sciezka + QStringLiteral(": ") + blad.tekst);
        if (ShowMessageBox(QStringLiteral("Plik %1 jest tylko do odczytu i nie zostanie zastąpiony.\r\n"
                                          "Czy chcesz zapisać grupę w innym pliku (Zapisz jako...)?")
                               .arg(QFileInfo(sciezka).fileName()),
                           BladZapisu, MB_YESNO | MB_ICONWARNING) != IDYES)
            return {};
        const QString inny = WybierzPlik(&m_okno, ZapytanieZapisu(TytulZapisu, Folder(sciezka), sciezka));
        return inny.isEmpty() ? QString() : ZapiszDoPliku(QFileInfo(inny).absoluteFilePath(), haslo);
    }
    // Other failures are reported and yield an empty result, so the group keeps its name and its
    // modified flag.
    if (blad.klasa == KlasaBrakuMiejsca)
        ShowMessageBox(QStringLiteral("Brak miejsca na docelowym nośniku.\r\n\r\n") + blad.tekst, BladZapisu,
                       MB_OK | MB_ICONWARNING);
    else
        ReportError(blad.klasa, blad.tekst, BladZapisu, TekstBleduZapisu, false);
    return {};
}

// The flag is cleared and the name is set before UstawTytul, so the caption shows the new name
// without the modified mark.
void TPlikiOkna::Przyjmij(const QString &sciezka)
{
    m_okno.UstawNiezmieniona();
    m_okno.Grupa().UstawNazwePliku(sciezka);
    m_okno.UstawTytul();
}

// An empty `sciezka` asks for a file in `katalog`, proposing ProponowanaNazwa. With `przyjmij`
// true the written path and an engaged password become the group's own, and an engaged null makes
// it plain from then on; with false, as for removable media, the group's name, flag and password
// stay unchanged.
bool TPlikiOkna::SaveGroupTo(const QString &sciezka, bool przyjmij, const QString &katalog,
                             const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo)
{
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return false;
    QString cel = sciezka;
    if (cel.isEmpty()) {
        cel = WybierzPlik(&m_okno, ZapytanieZapisu(TytulZapisu, katalog, ProponowanaNazwa()));
        if (cel.isEmpty())
            return false;
    }
    const QString zapisany = ZapiszDoPliku(QFileInfo(cel).absoluteFilePath(), haslo);
    if (zapisany.isEmpty())
        return false;
    if (przyjmij) {
        Przyjmij(zapisany);
        if (haslo)
            grupa.UstawHaslo(*haslo);
    }
    return true;
}

QString TPlikiOkna::ProponowanaNazwa() const
{
    const TGrupa &grupa = m_okno.Grupa();
    // A class file of the previous generation is never overwritten unasked:
    // the current format goes beside it under a name of its own.
    if (grupa.ZeStaregoFormatu())
        return NazwaPoKonwersji(grupa.NazwaPliku());
    // With no usable "nazwa" the proposal is "grupa." followed by RozszerzenieGrupy.
    const QString nazwa = NazwaPlikuZTekstu(TekstPodelementu(grupa.Korzen(), QStringLiteral("nazwa")));
    return (nazwa.isEmpty() ? QStringLiteral("grupa") : nazwa) + QLatin1Char('.') + RozszerzenieGrupy;
}

// CloseGroup(true) may be cancelled by the user, in which case nothing is created. If the data
// dialog is cancelled or creation throws, the fresh group is closed again, first its data and then
// the window without a question.
void TPlikiOkna::PlikNowy()
{
    if (!m_okno.CloseGroup(true))
        return;
    TGrupa &grupa = m_okno.Grupa();
    try {
        grupa.NowaGrupa();
        // A new class is kept on the forms the configuration chooses for new classes.
        if (const int zestaw = ZestawNowejGrupy(ListaZestawowWzorow(), ZestawNowychGrup); zestaw >= 0) {
            ZestawWzorow = zestaw;
            UstawTekstPodelementu(grupa.Korzen(), QStringLiteral("zestaw_wzorow"),
                                  ListaZestawowWzorow().Nazwa(zestaw));
        }
        if (::EdytujDaneGrupy(&m_okno, grupa.Korzen(), true)) {
            m_okno.PokazNowaGrupe();
        } else {
            grupa.Zamknij();
            m_okno.CloseGroup(false);
        }
    } catch (const std::exception &e) {
        ReportError(
            e, QStringLiteral("Błąd tworzenia nowego pliku"),
            QStringLiteral("Zamknij program i uruchom na nowo.\r\nJeśli to nie pomoże, ponownie zainstaluj "
                           "program."),
            false);
        grupa.Zamknij();
        m_okno.CloseGroup(false);
    }
}

// The question comes before the file dialog; once a file is chosen, the old group is closed before
// opening, so a failed open leaves no group shown.
void TPlikiOkna::PlikOtworz()
{
    if (!AskToSave())
        return;
    const QString sciezka = WybierzPlik(&m_okno, ZapytanieOtwarcia(QString()));
    if (sciezka.isEmpty())
        return;
    m_okno.CloseGroup(false);
    m_okno.OpenGroupFile(sciezka);
}

// The range check comes first, because the slot may point past a shortened list. The path is read
// before AskToSave, and its folder becomes the dialogs' default.
void TPlikiOkna::OtworzOstatni(int numer)
{
    if (numer < 1 || numer > m_ostatnie.Liczba())
        return;
    const QString sciezka = m_ostatnie.Sciezki().at(numer - 1);
    if (!AskToSave())
        return;
    m_okno.CloseGroup(false);
    m_okno.OpenGroupFile(sciezka);
    ZapamietajKatalogDialogu(sciezka);
}

void TPlikiOkna::PlikZapisz()
{
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return;
    // With no file name, or a file in the old format, Save behaves as Save As, so the old-format
    // file is not overwritten.
    if (grupa.NazwaPliku().isEmpty() || grupa.ZeStaregoFormatu()) {
        SaveGroupTo(QString(), true);
        return;
    }
    m_okno.ZakonczEdycje(); // a value being typed is a change too
    // ZapisPotrzebny gets both the modified flag and the name; when it says no, nothing is
    // written.
    if (!ZapisPotrzebny(m_okno.GroupModified(), grupa.NazwaPliku()))
        return;
    // Three outcomes: the same path only clears the flag; another path (after a read-only
    // redirect) is bound to the group; an empty result leaves everything unchanged.
    const QString zapisany = ZapiszDoPliku(grupa.NazwaPliku());
    if (zapisany == grupa.NazwaPliku())
        m_okno.UstawNiezmieniona();
    else if (!zapisany.isEmpty())
        Przyjmij(zapisany); // written under another name instead of a read-only file
}

void TPlikiOkna::PlikZapiszJako()
{
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return;
    // These cases go to SaveGroupTo's own dialog with the proposed name, skipping the password
    // question below.
    if (grupa.NazwaPliku().isEmpty() || grupa.ZeStaregoFormatu()) {
        SaveGroupTo(QString(), true);
        return;
    }
    const QString sciezka =
        WybierzPlik(&m_okno, ZapytanieZapisu(TytulZapisu, Folder(grupa.NazwaPliku()), grupa.NazwaPliku()));
    if (sciezka.isEmpty())
        return;
    // An encrypted class stays encrypted unless the teacher says otherwise
    // here, the one place a class is made plain again.
    std::optional<std::shared_ptr<const szyfr::THaslo>> haslo;
    if (grupa.Haslo()) {
        const int odpowiedz = ShowMessageBox(
            QStringLiteral("Ta klasa jest zapisywana zaszyfrowana hasłem. Czy nowy plik też ma być zaszyfrowany "
                           "tym hasłem?\r\n\r\nNie – plik zostanie zapisany bez szyfrowania i klasa będzie odtąd "
                           "zapisywana bez hasła."),
            QStringLiteral("Zapisz jako"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (odpowiedz == IDCANCEL)
            return;
        // An engaged null pointer writes the file plain, and SaveGroupTo then clears the group's
        // password.
        if (odpowiedz == IDNO)
            haslo = std::shared_ptr<const szyfr::THaslo>();
    }
    SaveGroupTo(sciezka, true, {}, haslo);
}

void TPlikiOkna::PlikZapiszZaszyfrowany()
{
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return;
    TDialogNowegoHasla dialog(&m_okno, QStringLiteral("Zapisz zaszyfrowany"), false);
    // A cancelled dialog, or one that gives no password, writes nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.Haslo())
        return;
    // A group with a proper file proposes its own path; otherwise it proposes the converted or
    // derived name with no start folder.
    const bool maPlik = !grupa.NazwaPliku().isEmpty() && !grupa.ZeStaregoFormatu();
    const QString sciezka =
        WybierzPlik(&m_okno, ZapytanieZapisu(QStringLiteral("Zapisz zaszyfrowany plik grupy"),
                                             maPlik ? Folder(grupa.NazwaPliku()) : QString(),
                                             maPlik ? grupa.NazwaPliku() : ProponowanaNazwa()));
    if (!sciezka.isEmpty())
        SaveGroupTo(sciezka, true, {}, dialog.Haslo());
}

void TPlikiOkna::PlikZamknij()
{
    m_okno.CloseGroup(true);
}

void TPlikiOkna::ZapiszNaDyskietke()
{
    TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return;
    // A pendrive gets lost: the copy is encrypted, with the class's own
    // password when it has one, else with one asked for now; plain only
    // when the teacher ticks that choice.
    std::shared_ptr<const szyfr::THaslo> haslo = grupa.Haslo();
    if (!haslo) {
        TDialogNowegoHasla dialog(&m_okno, QStringLiteral("Zapisz na dyskietkę"), true);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // May be null when the plain choice was ticked, in which case the copy is written
        // unencrypted and the message below says so.
        haslo = dialog.Haslo();
    }
    const QString dyskietka = FolderDyskietki();
    // A named group proposes its file name in the media folder, or the converted name for an
    // old-format file. An unnamed group goes through SaveGroupTo's dialog in that folder, and no
    // message confirms the copy.
    if (!grupa.NazwaPliku().isEmpty()) {
        const QString sciezka = WybierzPlik(
            &m_okno,
            ZapytanieZapisu(QStringLiteral("Zapisz na dyskietkę"), dyskietka,
                            QDir(dyskietka).filePath(
                                QFileInfo(grupa.ZeStaregoFormatu() ? ProponowanaNazwa() : grupa.NazwaPliku())
                                    .fileName())));
        if (!sciezka.isEmpty() && SaveGroupTo(sciezka, false, {}, haslo))
            ShowMessageBox(haslo ? QStringLiteral("Zapisano plik na dyskietkę, zaszyfrowany hasłem.")
                                 : QStringLiteral("Zapisano plik na dyskietkę bez szyfrowania."),
                           QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    } else {
        SaveGroupTo(QString(), false, dyskietka, haslo);
    }
}

// Copies the chosen file into the documents folder (the home folder when that is unknown) and
// opens the copy. For example, a chosen x.grp on removable media becomes Documents/x.grp.
void TPlikiOkna::OtworzZDyskietki()
{
    if (!AskToSave())
        return;
    const QString zrodlo = WybierzPlik(&m_okno, ZapytanieOtwarcia(FolderDyskietki()));
    if (zrodlo.isEmpty())
        return;
    QString dokumenty = SpecialFolder(TFolderSpecjalny::Dokumenty);
    if (dokumenty.isEmpty())
        dokumenty = QDir::homePath();
    const QString cel = QDir(dokumenty).filePath(QFileInfo(zrodlo).fileName());
    const QString zrodloPelne = QFileInfo(zrodlo).canonicalFilePath();
    // A file chosen in the documents folder itself is its own copy: moving it
    // to a backup first would leave nothing to copy.
    bool skopiowany = !zrodloPelne.isEmpty() && zrodloPelne == QFileInfo(cel).canonicalFilePath();
    TBladPliku blad;
    if (!skopiowany)
        skopiowany = KopiujPlikGrupy(zrodlo, cel, blad);
    if (!skopiowany) {
        LogMessage(LogBlad, QStringLiteral("Kopia z dyskietki: ") + cel + QStringLiteral(": ") + blad.tekst);
        ShowMessageBox(QStringLiteral("Plik na dyskietce jest uszkodzony."),
                       QStringLiteral("Błąd otwarcia pliku"), MB_OK | MB_ICONWARNING);
        return;
    }
    m_okno.CloseGroup(false);
    m_okno.OpenGroupFile(cel);
    ShowMessageBox(
        QStringLiteral("Utworzono kopię pliku z dyskietki:\r\n") + cel +
            QStringLiteral("\r\nZmiany będą zapisywane tylko w tej kopii. Aby zapisać plik z powrotem na "
                           "dyskietkę, użyj opcji \"Zapisz na dyskietkę\"."),
        QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

// --- The recovery copy ---------------------------------------------------------------------

void TPlikiOkna::GrupaZmieniona()
{
    // Without a recovery path nothing is done. If the copy is stale or the number of students
    // changed, one write is queued for the next event-loop turn, guarded by m_kopiaZaplanowana.
    // Otherwise the delay timer starts only if it is not running, so later edits do not push the
    // write back.
    const TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna() || m_kopia.Sciezka().isEmpty())
        return;
    if (!m_kopiaAktualna || LiczbaUczniow(grupa.Korzen()) != m_uczniowieWKopii) {
        if (!m_kopiaZaplanowana) {
            m_kopiaZaplanowana = true;
            QTimer::singleShot(0, &m_okno, [this] { ZapiszKopie(); });
        }
    } else if (!m_zegarKopii->isActive()) {
        m_zegarKopii->start();
    }
}

// After a save or a discard the copy is out of date. The count -1 never matches a real count, so
// the next change writes at once.
void TPlikiOkna::GrupaBezZmian()
{
    m_zegarKopii->stop();
    m_kopiaAktualna = false;
    m_uczniowieWKopii = -1;
    m_kopia.Usun();
}

void TPlikiOkna::ZapiszKopie()
{
    // The flags are cleared first, so a change after this call can queue another write; an
    // unmodified group writes nothing.
    m_kopiaZaplanowana = false;
    m_zegarKopii->stop();
    const TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna() || !m_okno.GroupModified())
        return;
    QString blad;
    // A class converted from the older format has no file of its own yet.
    if (!m_kopia.Zapisz(grupa, grupa.ZeStaregoFormatu() ? QString() : grupa.NazwaPliku(), &blad)) {
        LogMessage(LogOstrzezenie, QStringLiteral("Nie udało się zapisać kopii odzyskiwania %1: %2")
                                       .arg(m_kopia.Sciezka(), blad));
        return;
    }
    m_kopiaAktualna = true;
    m_uczniowieWKopii = LiczbaUczniow(grupa.Korzen());
}

// For each copy left behind: No deletes it; Cancel, a refused close, or a failed load keeps it for
// a later run; Yes loads it as the open group. The old file is deleted only after the window's own
// copy has been written.
void TPlikiOkna::OdzyskajPozostawione()
{
    for (const TKopiaPozostawiona &kopia : PozostawioneKopie()) {
        const int odpowiedz = ShowMessageBox(PytanieOKopie(kopia), QStringLiteral("Odzyskiwanie danych"),
                                             MB_YESNOCANCEL | MB_ICONWARNING);
        if (odpowiedz == IDNO) {
            QFile::remove(kopia.Sciezka);
            continue;
        }
        if (odpowiedz != IDYES || !m_okno.CloseGroup(true))
            continue;
        TBladPliku blad;
        if (!WczytajKopie(kopia, m_okno.Grupa(), &blad)) {
            m_okno.CloseGroup(false); // the copy stays for another try
            continue;
        }
        m_okno.PokazNowaGrupe();
        // The window's own copy first: the one left behind goes only when
        // its content is safe again.
        ZapiszKopie();
        if (m_kopiaAktualna)
            QFile::remove(kopia.Sciezka);
    }
}

// Only the file name is passed on, so an unnamed group must be saved first; changes made in memory
// since the last save are not in the file that is sent.
void TPlikiOkna::WyslijMailem()
{
    const TGrupa &grupa = m_okno.Grupa();
    if (!grupa.Aktywna())
        return;
    if (grupa.NazwaPliku().isEmpty()) {
        ShowMessageBox(QStringLiteral("Przedtem należy zapisać plik."), QStringLiteral("Informacja"),
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    WyslijPlikGrupy(grupa.NazwaPliku());
}
