#pragma once

// The print preview "Podgląd wydruku": the pages of a page stream, one at a
// time, at any zoom, with printing, saving and opening of print files.
//
// Keys: the window sees every key before its controls. Esc or "x" closes;
// "+" / "-" zoom in and out by 25 percent; "b" / "e" first and last page;
// "n" / "p" next and previous; "f" fit page, "w" fit width; digits, ".",
// Enter and Backspace reach the page and zoom boxes; every other character
// is ignored. Page Up/Down, Up/Down, Home/End scroll and cross to the
// neighbouring pages; Ctrl+Left/Right scroll by a step, Ctrl+Shift+Left/Right
// by a screen width. Shortcuts: Ctrl+O, Ctrl+S, Ctrl+P, Ctrl+Home,
// Ctrl+Page Up, Ctrl+Page Down, Ctrl+End, Ctrl+W, Ctrl+F, Ctrl+G.

#include "reports/strumien_stron.h"
#include "reports/ustawienia_wydruku.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class TStronaPodgladu;

class TPodgladWydruku : public QMainWindow
{
    Q_OBJECT

public:
    // The preview of a stream (copied; an empty stream shows no page).
    // `opcje` says whether it may print and whether the set-up window opens
    // first.
    explicit TPodgladWydruku(QWidget *rodzic, const TStrumienStron &strumien = {},
                             const TOpcjeSystemuWydruku &opcje = {});
    ~TPodgladWydruku() override;

    const TStrumienStron &Strumien() const { return m_strumien; }
    // The page shown, from 1 (0 without pages).
    int Strona() const { return m_strumien.Pusty() ? 0 : m_strona + 1; }
    double Powiekszenie() const { return m_powiekszenie; }

    // Shows a page (clamped to the stream's pages).
    void PokazStrone(int numer);
    // Zoom in percent (clamped to 10..800).
    void UstawPowiekszenie(double procent);
    void Powieksz();
    void Pomniejsz();
    void DopasujSzerokosc();
    void DopasujStrone();

    // Opens a print file into the preview; a refused file leaves the preview
    // as it was and the message box tells why.
    bool OtworzPlik(const QString &sciezka);
    // Saves the stream: a PDF for a name ending in ".pdf", the program's own
    // print file otherwise (".twd" added to a name without an extension).
    bool ZapiszPlik(const QString &sciezka);

    // Runs after printing from the preview.
    std::function<void()> PoWydruku;

    QAction *Akcja(const QString &nazwa) const;
    QLineEdit *PoleStrony() const { return m_poleStrony; }
    QLineEdit *PolePowiekszenia() const { return m_polePowiekszenia; }
    QScrollArea *Przewijanie() const { return m_przewijanie; }
    QString LiczbaStronTekst() const;

signals:
    void Zamkniete();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    void showEvent(QShowEvent *zdarzenie) override;

private:
    QAction *Dodaj(const QString &nazwa, const QString &tekst, const QKeySequence &skrot, const QIcon &ikona,
                   void (TPodgladWydruku::*metoda)());
    void ZbudujOkno();
    void Odswiez();
    void ZaznaczPola();
    bool Klawisz(QObject *obiekt, QKeyEvent *k);
    bool Przewin(QKeyEvent *k);
    void Pierwsza();
    void Poprzednia();
    void Nastepna();
    void Ostatnia();
    void ZnajdzStrone();
    void Otworz();
    void ZapiszJako();
    void Drukuj();
    void PoleStronyGotowe();
    void PolePowiekszeniaGotowe();
    void PrzewinNaKoniec();
    // Scrolls by `krok` pixels (down when positive); at the page's end it
    // crosses to the next page from its top or the previous from its bottom.
    void PrzewinPionowo(int krok);

    TStrumienStron m_strumien;
    TOpcjeSystemuWydruku m_opcje;
    bool m_saDrukarki = false; // a printer to print to, asked once when the window opens
    int m_strona = 0;
    double m_powiekszenie = 100;
    QHash<QString, QAction *> m_akcje;
    QScrollArea *m_przewijanie = nullptr;
    TStronaPodgladu *m_widokStrony = nullptr;
    QLineEdit *m_poleStrony = nullptr;
    QLabel *m_liczbaStron = nullptr;
    QLineEdit *m_polePowiekszenia = nullptr;
    bool m_pierwszePokazanie = true;
};

// "Okno podglądu wydruku" of the main window: an empty preview, in which a
// saved print file can be opened. The window deletes itself when closed.
TPodgladWydruku *PokazOknoPodgladu(QWidget *rodzic);
