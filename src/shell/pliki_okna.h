#pragma once

// File handling of the main window: the commands of the File menu that open,
// create, save, copy and close class files, with their dialogs and messages,
// the folder the dialogs start in, the recently opened files and mailing the
// class file. The rules they apply live in group/pliki_grupy.h; where the
// dialogs start, in common/nazwy_plikow.h.

#include "group/kopia_odzyskiwania.h"
#include "group/pliki_grupy.h"

#include <QList>
#include <QString>
#include <memory>

class QAction;
class QTimer;
class TMainForm;
class TPolecenia;

class TPlikiOkna
{
public:
    explicit TPlikiOkna(TMainForm &okno);
    // The window ends only after a clean close (the event loop ends when the
    // last window has closed): its recovery copy goes with it. A crash never
    // gets here, so its copy stays for the next start.
    ~TPlikiOkna();

    // Declares the commands of the File menu.
    void DodajPolecenia(TPolecenia &polecenia);

    // The four recent-file actions (hidden while empty), for the menu.
    const QList<QAction *> &AkcjeOstatnich() const { return m_akcjeOstatnich; }
    // The recent-file action of slot 1..4.
    QAction *AkcjaOstatniego(int numer) const;
    const TOstatniePliki &OstatniePliki() const { return m_ostatnie; }
    // Reads the recent files of the settings; stores them.
    void WczytajOstatnie();
    void ZapiszOstatnie() const;
    // Puts an opened file first in the recent files.
    void DodajDoOstatnich(const QString &sciezka);

    // True when the open group may be abandoned (saved, or not to be saved).
    bool AskToSave();
    // Without a path the save dialog (starting in `katalog`, empty: where
    // every dialog starts) proposes the group's name; `przyjmij` makes the
    // path the group's file. The file is encrypted as the group's file is,
    // unless `haslo` says otherwise (another password, or null: plain). True
    // when the file was written.
    bool SaveGroupTo(const QString &sciezka, bool przyjmij, const QString &katalog = {},
                     const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo = std::nullopt);

    void PlikNowy();
    void PlikOtworz();
    void PlikZapisz();
    // For an encrypted class it asks whether the new file is encrypted too;
    // "Nie" makes the class plain from then on.
    void PlikZapiszJako();
    // "Zapisz zaszyfrowany...": a new password, then the file; the class
    // stays encrypted with that password from then on.
    void PlikZapiszZaszyfrowany();
    void PlikZamknij();
    void OtworzZDyskietki();
    void ZapiszNaDyskietke();
    void OtworzOstatni(int numer);
    void WyslijMailem();

    // --- The recovery copy (group/kopia_odzyskiwania.h) ---------------------

    // The group changed: the first change after a copy (and any change of the
    // number of students) is copied at once, once the event loop is free;
    // later ones when CzasKopiiMs has passed.
    void GrupaZmieniona();
    // The group was saved, closed or dropped: the copy is not needed.
    void GrupaBezZmian();
    // At start: every copy left behind by a program that did not end
    // cleanly is offered ("Przywróć niezapisane zmiany?"): Tak opens it as
    // the class of its file (modified), Nie removes it, Anuluj keeps it for
    // the next start.
    void OdzyskajPozostawione();
    // The copy of this window, for tests.
    const TKopiaOdzyskiwania &KopiaOdzyskiwania() const { return m_kopia; }
    static constexpr int CzasKopiiMs = 2 * 60 * 1000;

private:
    // Writes the group with a backup and reports a failure. A read-only file
    // is not replaced: the teacher may choose another file instead. Returns
    // the path written, empty when nothing was.
    QString ZapiszDoPliku(const QString &sciezka,
                          const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo = std::nullopt);
    // Makes the written path the group's file: not modified, title, folder.
    void Przyjmij(const QString &sciezka);
    // The name the save dialog proposes for a class without a file of the
    // current format: beside a file of the previous generation, or the
    // class's name.
    QString ProponowanaNazwa() const;
    void OdswiezOstatnie();
    void ZapiszKopie();

    TMainForm &m_okno;
    TKopiaOdzyskiwania m_kopia;
    QTimer *m_zegarKopii = nullptr;
    bool m_kopiaZaplanowana = false;
    bool m_kopiaAktualna = false; // a copy was written since the last change before it
    int m_uczniowieWKopii = -1;
    QList<QAction *> m_akcjeOstatnich;
    TOstatniePliki m_ostatnie;
};
