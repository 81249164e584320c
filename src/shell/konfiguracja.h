#pragma once

// The configuration dialog "Konfiguracja": every setting of the program on
// seven pages (plus the professions page "Zawody", reachable only when asked
// for by name), "Z&astosuj" storing the pages that changed, the user's lists,
// the words that must not end a line, and three buttons that put defaults
// into the open group. Settings change in memory only; they reach the
// settings store when the program saves its settings.
//
// The rules are plain functions (state record, storing pages, list and word
// operations, applying defaults to the group); the dialog calls them.

#include "widgets/dialog_danych.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <xercesc/dom/DOMElement.hpp>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TPanelLiter;

// Bits of ChangedPages, one per page.
enum TStronaKonfiguracji : unsigned {
    StronaDruk = 1,
    StronaDaneSzkoly = 2,
    StronaListy = 4,
    StronaAdnotacja = 8,
    StronaInne = 16,
    StronaWywiadowka = 32,
    StronaZawody = 64,
    StronaWyrazy = 128,
};

// What the pages show.
struct TStanKonfiguracji {
    // "&Druk świadectw"
    bool DrukNaGiloszu = true;
    int ZestawWzorow = 0;
    QString ZestawNowychGrup; // the set of new class files; empty: the newest
    int NumerNaSwiadectwie = 1;
    bool DrugieImie = false;
    bool Kreskowanie = true;
    bool KreskowanieCzesciowe = false;
    bool NieDrukujLinii = false; // the inverse of "Wykropkowane pola"
    bool WiodaceZero = false;
    bool DodajSufiksDaty = true;
    bool NieUstawiajPapieru = false;
    // "Druk na &wywiadówkę"
    bool DzielWywiad = true;
    QString WykazOcen;
    QString DomyslnaStopka;
    bool WywiadowkaStylWolny = true;
    int CyfrPoPrzecinku = 2;
    // "Dane &szkoły", indexes 1..7 as DaneSzkoly
    QString DaneSzkoly[8];
    // "Treść &adnotacji"
    QString Adnotacja1;
    QString Adnotacja2;
    // "Wy&razy"
    QStringList Wyrazy;
    // "&Inne"
    bool UwzgledniajDodatkowe = true;
    bool UwzgledniajReligie = true;
    bool AutoUpdate = true;
    bool PokazujGilosz = true;
    bool SprawdzajPesel = true;
    bool EnterZmieniaUcznia = false;
    bool KorektaFormOcen = true;
};

// The pages loaded from the settings.
TStanKonfiguracji WczytajStanKonfiguracji();
// Stores the pages whose bits are set into the settings (the lists page and
// the professions page store nothing).
void ZapiszStronyKonfiguracji(const TStanKonfiguracji &s, unsigned strony);
// "Z&astosuj": ends the first-start state ("Pierwsza konfiguracja" false),
// stores the changed pages and clears `zmienioneStrony`.
void ZastosujKonfiguracje(const TStanKonfiguracji &s, unsigned &zmienioneStrony);

// The lists page: 0 "przedmioty - języki", 1 "przedmioty", 2 "własne oceny do
// wyboru".
inline constexpr int LiczbaListUzytkownika = 3;
QString NazwaListyUzytkownika(int rodzaj);
QStringList &ListaUzytkownika(int rodzaj);
QString PytanieONowaPozycje(int rodzaj);
QString PytanieOZmianeNazwy(int rodzaj);
// "Z&mień": the old entry leaves the list and the new text is appended.
void ZmienPozycjeListy(QStringList &lista, const QString &stara, const QString &nowa);

// The word page's "&Dodaj": the word in lower case (the locale's rules),
// added unless the list holds it; returns the word to select.
QString DodajWyraz(QStringList &lista, const QString &wyraz);
// The question of the word page's "&Usuń".
QString PytanieOUsuniecieWyrazu(const QString &wyraz);

// The three buttons that put defaults into the open group: each stores its own
// page into the settings, then writes the values into the documents of the
// current class (class index 0..2). False, doing nothing, without a group or
// class.
bool ZastosujDaneSzkolyDoGrupy(const TStanKonfiguracji &s, xercesc::DOMElement *grupa, int indeksKlasy);
bool ZastosujAdnotacjeDoGrupy(const TStanKonfiguracji &s, xercesc::DOMElement *grupa, int indeksKlasy);
bool ZastosujWywiadowkeDoGrupy(const TStanKonfiguracji &s, xercesc::DOMElement *grupa, int indeksKlasy);

inline const QString OstrzezenieNieUstawiajPapieru = QStringLiteral(
    "Przed każdym wydrukiem konieczne będzie otwarcie okna właściwości drukarki i ustawienie rozmiaru "
    "papieru, jego orientacji, parametrów dupleksu oraz innych ustawień.");

class TKonfiguracjaForm : public TDialogDanych
{
    Q_OBJECT

public:
    // `grupa`: the open group's root or null; `indeksKlasy`: the current class
    // or -1; `nazwaStrony`: the component name of the page to show first.
    TKonfiguracjaForm(QWidget *rodzic, xercesc::DOMElement *grupa, int indeksKlasy,
                      const QString &nazwaStrony);

    // "Z&astosuj".
    void Zastosuj();

    unsigned ChangedPages() const { return m_zmienione; }
    // A page changed and not applied (choosing which list to show is no change).
    bool Zmieniony() const override { return m_zmienione != 0; }
    bool GroupChanged() const { return m_grupaZmieniona; }
    // The state shown by the pages now.
    TStanKonfiguracji Stan() const;

    QTabWidget *Zakladki() const { return m_zakladki; }
    // The page shown now (also the professions page, which has no tab).
    QWidget *BiezacaStrona() const;
    QPushButton *PrzyciskZastosuj() const { return m_zastosuj; }
    TPanelLiter *PanelLiter() const { return m_litery; }

private:
    void ZbudujDruk();
    void ZbudujWywiadowka();
    void ZbudujDaneSzkoly();
    void ZbudujListy();
    void ZbudujAdnotacje();
    void ZbudujWyrazy();
    void ZbudujInne();
    void ZbudujZawody();
    void Wczytaj();
    void Zmiana();
    void PokazZestaw();
    void WybierzListe(int rodzaj);
    void PokazListe();
    void UstawBlokadeAdnotacji(bool zablokowana);
    void ZastosujDoGrupy(unsigned strona);
    void PodlaczZmiany(QWidget *strona);

    xercesc::DOMElement *m_grupa;
    int m_indeksKlasy;
    unsigned m_zmienione = 0;
    bool m_grupaZmieniona = false;
    bool m_wczytywanie = false;
    bool m_adnotacjaZablokowana = true;
    int m_rodzajListy = -1;

    QTabWidget *m_zakladki = nullptr;
    QWidget *m_zawody = nullptr;
    QWidget *m_stosZakladek = nullptr;
    QPushButton *m_zastosuj = nullptr;
    TPanelLiter *m_litery = nullptr;

    // "&Druk świadectw"
    QRadioButton *m_nadruk = nullptr;
    QRadioButton *m_gilosz = nullptr;
    QComboBox *m_zestaw = nullptr;
    QComboBox *m_zestawNowych = nullptr;
    QRadioButton *m_numerDziennik = nullptr;
    QRadioButton *m_numerEwid = nullptr;
    QCheckBox *m_drugieImie = nullptr;
    QCheckBox *m_kreskowanie = nullptr;
    QCheckBox *m_kreskowanieCzesciowe = nullptr;
    QCheckBox *m_bezLinii = nullptr;
    QCheckBox *m_wiodaceZero = nullptr;
    QCheckBox *m_sufiksDaty = nullptr;
    QCheckBox *m_nieUstawiajPapieru = nullptr;
    // "Druk na &wywiadówkę"
    QCheckBox *m_dzielWywiad = nullptr;
    QLineEdit *m_wykazOcen = nullptr;
    QLineEdit *m_stopka = nullptr;
    QCheckBox *m_stylWolny = nullptr;
    QSpinBox *m_cyfry = nullptr;
    QPushButton *m_zastosujWywiad = nullptr;
    // "Dane &szkoły"
    QLineEdit *m_daneSzkoly[8] = {};
    QComboBox *m_wojSzkoly = nullptr;
    QLabel *m_nazwaZestawu = nullptr;
    QPushButton *m_zastosujSzkole = nullptr;
    // "&Listy"
    QComboBox *m_wyborListy = nullptr;
    QListWidget *m_lista = nullptr;
    QPushButton *m_dodajPozycje = nullptr;
    QPushButton *m_zmienPozycje = nullptr;
    QPushButton *m_usunPozycje = nullptr;
    // "Treść &adnotacji"
    QToolButton *m_blokada = nullptr;
    QLineEdit *m_adnotacja1 = nullptr;
    QLineEdit *m_adnotacja2 = nullptr;
    QPushButton *m_zastosujAdnotacje = nullptr;
    // "Wy&razy"
    QListWidget *m_wyrazy = nullptr;
    // "&Inne"
    QCheckBox *m_dodatkowe = nullptr;
    QCheckBox *m_religia = nullptr;
    QCheckBox *m_autoUpdate = nullptr;
    QCheckBox *m_pokazGilosz = nullptr;
    QCheckBox *m_pesel = nullptr;
    QCheckBox *m_enter = nullptr;
    QCheckBox *m_korekta = nullptr;
};

// Shows the configuration dialog modally; `grupaZmieniona` is set when a
// button wrote into the group. True when closed with "OK".
bool PokazKonfiguracje(QWidget *rodzic, xercesc::DOMElement *grupa, const QString &nazwaStrony,
                       bool &grupaZmieniona, int indeksKlasy);

// What the main window refreshes after the configuration dialog; it
// implements this, so the dialog needs nothing of the main window itself.
class TOdswiezanieKonfiguracji
{
public:
    virtual ~TOdswiezanieKonfiguracji() = default;
    // "Wywiadówka styl wolny" changed: the page view's free entry of partial
    // grades follows it (for the kinds "wywiadówka" and "półrocze").
    virtual void UstawWolnyWpisOcen() = 0;
    // A button wrote into the group: the group is modified.
    virtual void OznaczZmianeGrupy() = 0;
    // "Druk na giloszu" changed: refresh the positioning action.
    virtual void OdswiezPozycjonowanie() = 0;
    // The statistics settings changed: the value provider forgets its averages.
    virtual void UniewaznijSrednie() = 0;
    virtual void OdswiezKontekstDokumentu() = 0;
    // The template set, the number or the second name changed: status bar,
    // class buttons, the value provider forgets its context; with
    // `zmienionyZestaw` also UpdateGradeSheetActions (the group's
    // `zestaw_wzorow` has already been set); then the template is loaded again.
    virtual void ZmienionoZestawLubNumer(bool zmienionyZestaw) = 0;
    // The word list handed to the page view again.
    virtual void UstawListeWyrazow() = 0;
    // The page view follows "Pokazuj gilosz", "Kreskowanie", "Kreskowanie
    // częściowe" and "Wykropkowane pola"; true when something differed.
    virtual bool UstawWidok() = 0;
    virtual void Odmaluj() = 0;
};

// The main window's "Konfiguracja": shows the dialog on the page
// `nazwaStrony` (emptied afterwards) for the open group and current class,
// then refreshes what the changed settings touch. Returns whether the group
// was changed.
bool OknoKonfiguracji(QWidget *rodzic, xercesc::DOMElement *grupa, int indeksKlasy, QString &nazwaStrony,
                      TOdswiezanieKonfiguracji &okno);
