/*
 * Implements the configuration dialog and the rules that move its values between the widgets and
 * the program-wide settings variables. WczytajStanKonfiguracji copies the globals into a
 * TStanKonfiguracji snapshot, Wczytaj fills the widgets from it, and Stan reads them back. On OK
 * or Apply only the pages recorded in the m_zmienione bit mask are written, through
 * ZapiszStronyKonfiguracji. The per-class buttons write one page's globals at once, push them into
 * the open group's XML through the ZastosujXDoGrupy helpers, and set m_grupaZmieniona.
 * OknoKonfiguracji takes copies of several globals before showing the dialog, compares them
 * afterwards, and tells the main window through TOdswiezanieKonfiguracji what to refresh.
 */
#include "shell/konfiguracja.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/podaj_stringa.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wybor_dokumentu.h"
#include "templates/zestawy_wzorow.h"
#include "widgets/helper_ui.h"
#include "widgets/panel_liter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

// A scoped wait cursor: the constructor pushes it and the destructor pops it, so the cursor is
// restored on every way out of the block. Override cursors stack, so each push needs exactly one
// pop.
struct TKursorOczekiwania {
    TKursorOczekiwania() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TKursorOczekiwania() { QApplication::restoreOverrideCursor(); }
};

// The padlock of the annotation lines: closed (locked) or open.
QIcon IkonaKlodki(bool zamknieta)
{
    // The theme icon is used when there is one; otherwise a 20-pixel padlock is painted on each
    // call. For the open lock the shackle arc sits 4 pixels further right, so it no longer rests
    // on the body's centre.
    const QIcon motyw =
        QIcon::fromTheme(zamknieta ? QStringLiteral("object-locked") : QStringLiteral("object-unlocked"));
    if (!motyw.isNull())
        return motyw;
    QPixmap obraz(20, 20);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::NoBrush);
    if (zamknieta)
        p.drawArc(QRectF(5, 2, 10, 12), 0, 180 * 16);
    else
        p.drawArc(QRectF(9, 1, 10, 12), 0, 180 * 16);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(230, 180, 40));
    p.drawRoundedRect(QRectF(3, 8, 14, 11), 2, 2);
    return QIcon(obraz);
}

// A word-wrapped label owned by rodzic through Qt's parent ownership, optionally in italics.
QLabel *Notatka(const QString &tekst, QWidget *rodzic, bool kursywa = false)
{
    auto *l = new QLabel(tekst, rodzic);
    l->setWordWrap(true);
    if (kursywa) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    return l;
}

// Page component names in tab order, with their bits.
struct TOpisStrony {
    const char *nazwa;
    unsigned bit;
};
// The order must match the order in which the constructor's Zbuduj calls add tabs, because the
// constructor and Zmiana index this array by tab index. Each name equals the objectName that its
// page gets in its Zbuduj method.
constexpr TOpisStrony Strony[] = {
    {"Druk", StronaDruk},        {"Wywiadowka", StronaWywiadowka}, {"DaneGim", StronaDaneSzkoly},
    {"Przedmioty", StronaListy}, {"Adnotacja", StronaAdnotacja},   {"Wyrazy", StronaWyrazy},
    {"Inne", StronaInne},        {"Zawody", StronaZawody},
};
// The position of "Zawody" in Strony; it is also the last tab added.
constexpr int IndeksZawodow = 7;

} // namespace

// --- Rules ---------------------------------------------------------------------

TStanKonfiguracji WczytajStanKonfiguracji()
{
    // NieDrukujLinii holds the inverse of WykropkowanePola, and ZapiszStronyKonfiguracji inverts
    // it back. Only school-data slots 1 to 7 are copied.
    TStanKonfiguracji s;
    s.DrukNaGiloszu = DrukNaGiloszu;
    s.ZestawWzorow = ZestawWzorow;
    s.ZestawNowychGrup = ZestawNowychGrup;
    s.NumerNaSwiadectwie = NumerNaSwiadectwie;
    s.DrugieImie = DrugieImie;
    s.Kreskowanie = Kreskowanie;
    s.KreskowanieCzesciowe = KreskowanieCzesciowe;
    s.NieDrukujLinii = !WykropkowanePola;
    s.WiodaceZero = WiodaceZero;
    s.DodajSufiksDaty = DodajSufiksDaty;
    s.NieUstawiajPapieru = NieUstawiajPapieru;
    s.DzielWywiad = DzielWywiad;
    s.WykazOcen = WykazOcen;
    s.DomyslnaStopka = DomyslnaStopka;
    s.WywiadowkaStylWolny = WywiadowkaStylWolny;
    s.CyfrPoPrzecinku = CyfrPoPrzecinkuWSredniej;
    for (int i = 1; i <= 7; ++i)
        s.DaneSzkoly[i] = DaneSzkoly[i];
    s.Adnotacja1 = Adnotacja1;
    s.Adnotacja2 = Adnotacja2;
    s.Wyrazy = WyrazyNieNaKoncu;
    s.UwzgledniajDodatkowe = UwzgledniajDodatkowe;
    s.UwzgledniajReligie = UwzgledniajReligie;
    s.AutoUpdate = AutoUpdate;
    s.PokazujGilosz = PokazujGilosz;
    s.SprawdzajPesel = SprawdzajPesel;
    s.EnterZmieniaUcznia = EnterZmieniaUcznia;
    s.KorektaFormOcen = KorektaFormOcenPoZmianiePlci;
    return s;
}

// strony is an OR of Strona* bits, and each set bit copies that page's fields into the globals.
// StronaListy and StronaZawody have no block here. ZestawWzorow is written only when it is not
// negative: a combo with no selection reports −1, and then the previous set is kept.
void ZapiszStronyKonfiguracji(const TStanKonfiguracji &s, unsigned strony)
{
    if (strony & StronaDruk) {
        DrukNaGiloszu = s.DrukNaGiloszu;
        if (s.ZestawWzorow >= 0)
            ZestawWzorow = s.ZestawWzorow;
        ZestawNowychGrup = s.ZestawNowychGrup;
        NumerNaSwiadectwie = s.NumerNaSwiadectwie;
        DrugieImie = s.DrugieImie;
        Kreskowanie = s.Kreskowanie;
        KreskowanieCzesciowe = s.KreskowanieCzesciowe;
        WykropkowanePola = !s.NieDrukujLinii;
        WiodaceZero = s.WiodaceZero;
        DodajSufiksDaty = s.DodajSufiksDaty;
        NieUstawiajPapieru = s.NieUstawiajPapieru;
    }
    if (strony & StronaWywiadowka) {
        DzielWywiad = s.DzielWywiad;
        WykazOcen = s.WykazOcen;
        DomyslnaStopka = s.DomyslnaStopka;
        WywiadowkaStylWolny = s.WywiadowkaStylWolny;
        CyfrPoPrzecinkuWSredniej = s.CyfrPoPrzecinku;
    }
    if (strony & StronaDaneSzkoly)
        for (int i = 1; i <= 7; ++i)
            DaneSzkoly[i] = s.DaneSzkoly[i];
    if (strony & StronaAdnotacja) {
        Adnotacja1 = s.Adnotacja1;
        Adnotacja2 = s.Adnotacja2;
    }
    if (strony & StronaWyrazy)
        WyrazyNieNaKoncu = s.Wyrazy;
    if (strony & StronaInne) {
        UwzgledniajDodatkowe = s.UwzgledniajDodatkowe;
        UwzgledniajReligie = s.UwzgledniajReligie;
        AutoUpdate = s.AutoUpdate;
        PokazujGilosz = s.PokazujGilosz;
        SprawdzajPesel = s.SprawdzajPesel;
        EnterZmieniaUcznia = s.EnterZmieniaUcznia;
        KorektaFormOcenPoZmianiePlci = s.KorektaFormOcen;
    }
}

// PierwszaKonfiguracja is cleared even when nothing changed. The mask is then zeroed, so a second
// Apply without new edits writes nothing.
void ZastosujKonfiguracje(const TStanKonfiguracji &s, unsigned &zmienioneStrony)
{
    PierwszaKonfiguracja = false;
    if (!zmienioneStrony)
        return;
    ZapiszStronyKonfiguracji(s, zmienioneStrony);
    zmienioneStrony = 0;
}

// rodzaj 0 is the language list, 1 the subject list, and any other value the list of grades to
// choose from; the same mapping holds in the three functions below.
QString NazwaListyUzytkownika(int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return QStringLiteral("przedmioty - języki");
    case 1:
        return QStringLiteral("przedmioty");
    default:
        return QStringLiteral("własne oceny do wyboru");
    }
}

// Returns a reference to the global list itself. Edits made through it take effect at once,
// without Apply, and Cancel does not undo them.
QStringList &ListaUzytkownika(int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return ListaJezykow;
    case 1:
        return ListaPrzedmiotowDodatkowych;
    default:
        return ListaOcenDoWyboru;
    }
}

QString PytanieONowaPozycje(int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return QStringLiteral("Podaj nazwę nowego języka (bez słowa \"język\"):");
    case 1:
        return QStringLiteral("Podaj nazwę nowego przedmiotu:");
    default:
        return QStringLiteral("Podaj treść nowej oceny do wyboru na świadectwach:");
    }
}

QString PytanieOZmianeNazwy(int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return QStringLiteral("Podaj nową nazwę języka (bez słowa \"język\"):");
    case 1:
        return QStringLiteral("Podaj nową nazwę przedmiotu:");
    default:
        return QStringLiteral("Podaj nową treść oceny do wyboru na świadectwach:");
    }
}

// Removes the first entry equal to stara and appends nowa at the end; if stara is not there, nowa
// is still appended. The list widgets sort their items, so the place of the append does not show.
void ZmienPozycjeListy(QStringList &lista, const QString &stara, const QString &nowa)
{
    lista.removeOne(stara);
    lista.append(nowa);
}

// Lowercases with the current locale before the duplicate check, so "Oraz" and "oraz" become one
// entry. The lowercase form is returned so the caller can find the entry in its list widget.
QString DodajWyraz(QStringList &lista, const QString &wyraz)
{
    const QString maly = QLocale().toLower(wyraz);
    if (!lista.contains(maly))
        lista.append(maly);
    return maly;
}

QString PytanieOUsuniecieWyrazu(const QString &wyraz)
{
    return QStringLiteral("Czy na pewno usunąć wyraz \"") + wyraz + QStringLiteral("\" ?");
}

bool ZastosujDaneSzkolyDoGrupy(const TStanKonfiguracji &s, DOMElement *grupa, int indeksKlasy)
{
    // Nothing is written when there is no group or the class index gives an empty name. Otherwise
    // this page's globals are saved first and then applied to the class.
    if (!grupa || NazwaKlasy(indeksKlasy).isEmpty())
        return false;
    ZapiszStronyKonfiguracji(s, StronaDaneSzkoly);
    return ZastosujDaneSzkolyDoKlasy(grupa, NazwaKlasy(indeksKlasy));
}

bool ZastosujAdnotacjeDoGrupy(const TStanKonfiguracji &s, DOMElement *grupa, int indeksKlasy)
{
    if (!grupa || NazwaKlasy(indeksKlasy).isEmpty())
        return false;
    ZapiszStronyKonfiguracji(s, StronaAdnotacja);
    return ZastosujAdnotacjeDoKlasy(grupa, NazwaKlasy(indeksKlasy));
}

bool ZastosujWywiadowkeDoGrupy(const TStanKonfiguracji &s, DOMElement *grupa, int indeksKlasy)
{
    if (!grupa || NazwaKlasy(indeksKlasy).isEmpty())
        return false;
    ZapiszStronyKonfiguracji(s, StronaWywiadowka);
    // The result is true when at least one class element has the matching name, even if it has no
    // filled documents.
    bool wynik = false;
    // Every class element of that name (a file may hold more than one).
    for (DOMElement *klasa : Klasy(grupa)) {
        if (TekstAtrybutu(klasa, QStringLiteral("nazwa")) != NazwaKlasy(indeksKlasy))
            continue;
        for (DOMElement *dokument : DokumentyWypelnione(klasa))
            WstawWykazIStopke(dokument);
        wynik = true;
    }
    return wynik;
}

// --- The dialog ----------------------------------------------------------------

TKonfiguracjaForm::TKonfiguracjaForm(QWidget *rodzic, DOMElement *grupa, int indeksKlasy,
                                     const QString &nazwaStrony)
    : TDialogDanych(rodzic), m_grupa(grupa), m_indeksKlasy(indeksKlasy)
{
    // The window title text is used as is; the remaining steps build the tabs, the buttons and the
    // change tracking.
    setWindowTitle(QStringLiteral("Konfiguracja"));
    auto *uklad = new QVBoxLayout(this);
    m_zakladki = new QTabWidget(this);
    // All seven tabs stay in sight: the dialog is as wide as its tab row.
    m_zakladki->setUsesScrollButtons(false);
    uklad->addWidget(m_zakladki, 1);

    // This call order fixes the tab indexes, which must match Strony and IndeksZawodow.
    ZbudujDruk();
    ZbudujWywiadowka();
    ZbudujDaneSzkoly();
    ZbudujListy();
    ZbudujAdnotacje();
    ZbudujWyrazy();
    ZbudujInne();
    ZbudujZawody();

    auto *dol = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    m_zastosuj = new QPushButton(QStringLiteral("Z&astosuj"), this);
    m_zastosuj->setToolTip(QStringLiteral("Zapisuje zmiany, nie zamykając okna"));
    m_litery = new TPanelLiter(this);
    QPushButton *klawiaturka = UtworzPrzyciskKlawiaturki(this, m_litery);
    dol->addStretch(1);
    dol->addWidget(ok);
    dol->addWidget(anuluj);
    dol->addWidget(m_zastosuj);
    dol->addSpacing(12);
    dol->addWidget(klawiaturka);
    uklad->addLayout(dol);
    // OK writes the pending pages before closing. Cancel only rejects and writes nothing, although
    // list edits and per-class applies have already reached the globals.
    connect(ok, &QPushButton::clicked, this, [this] {
        Zastosuj();
        accept();
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_zastosuj, &QPushButton::clicked, this, &TKonfiguracjaForm::Zastosuj);

    // Change tracking covers every page except the professions page (7) and the lists page (3).
    // List edits go straight to the global lists, and the professions page's controls are
    // disabled.
    for (int i = 0; i < m_zakladki->count(); ++i)
        if (i != IndeksZawodow && i != 3)
            PodlaczZmiany(m_zakladki->widget(i));

    {
        // The tab whose name matches nazwaStrony is chosen before loading; if nothing matches, the
        // first tab is used. The wait cursor stays up while Wczytaj fills the widgets.
        TKursorOczekiwania kursor;
        int pierwsza = 0;
        for (int i = 0; i < int(std::size(Strony)); ++i)
            if (nazwaStrony == QLatin1String(Strony[i].nazwa))
                pierwsza = i;
        m_zakladki->setCurrentIndex(pierwsza);
        Wczytaj();
    }
    // The professions page has no tab: once another page is chosen it cannot be reached again.
    m_zakladki->setTabVisible(IndeksZawodow, false);
    // Hiding the professions tab can move the selection away from it, so it is selected again when
    // the caller asked for it.
    if (m_zakladki->currentIndex() != IndeksZawodow && nazwaStrony == QLatin1String("Zawody"))
        m_zakladki->setCurrentIndex(IndeksZawodow);
    // The dialog is at least 428×428 pixels, or larger if the size hint asks for it.
    resize(std::max(sizeHint().width(), 428), std::max(sizeHint().height(), 428));
}

QWidget *TKonfiguracjaForm::BiezacaStrona() const
{
    return m_zakladki->currentWidget();
}

void TKonfiguracjaForm::PodlaczZmiany(QWidget *strona)
{
    // Only checkable buttons count, and tool buttons are excluded, so clicks on the annotation
    // lock do not mark the page. Widgets other than these four kinds, such as the word list, are
    // not watched, so their handlers call Zmiana themselves.
    for (auto *c : strona->findChildren<QAbstractButton *>())
        if (c->isCheckable() && !qobject_cast<QToolButton *>(c))
            connect(c, &QAbstractButton::toggled, this, &TKonfiguracjaForm::Zmiana);
    for (auto *c : strona->findChildren<QComboBox *>())
        connect(c, &QComboBox::currentIndexChanged, this, &TKonfiguracjaForm::Zmiana);
    for (auto *c : strona->findChildren<QLineEdit *>())
        connect(c, &QLineEdit::textChanged, this, &TKonfiguracjaForm::Zmiana);
    for (auto *c : strona->findChildren<QSpinBox *>())
        connect(c, &QSpinBox::valueChanged, this, &TKonfiguracjaForm::Zmiana);
}

void TKonfiguracjaForm::Zmiana()
{
    // Signals raised while Wczytaj fills the widgets are ignored.
    if (m_wczytywanie)
        return;
    // The change is credited to the visible tab. For example, typing in the footer on tab 1 sets
    // StronaWywiadowka. Pages with no change bit, the lists and the professions, mark nothing and
    // leave Apply as it is.
    const int i = m_zakladki->currentIndex();
    if (i < 0 || i >= int(std::size(Strony)) || Strony[i].bit == StronaZawody || Strony[i].bit == StronaListy)
        return;
    m_zmienione |= Strony[i].bit;
    m_zastosuj->setEnabled(true);
}

void TKonfiguracjaForm::ZbudujDruk()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Druk"));
    auto *u = new QVBoxLayout(s);

    auto *sposob = new QGroupBox(QStringLiteral("Sposób drukowania"), s);
    auto *us = new QVBoxLayout(sposob);
    m_nadruk =
        new QRadioButton(QStringLiteral("Na świadectwie z nadrukiem wg wzoru ministerialnego"), sposob);
    m_gilosz = new QRadioButton(
        QStringLiteral("Na czystym giloszu świadectwa (bez nadruku)\nwg wzoru ministerialnego"), sposob);
    us->addWidget(m_nadruk);
    us->addWidget(m_gilosz);
    u->addWidget(sposob);

    auto *zestaw = new QHBoxLayout;
    m_zestaw = new QComboBox(s);
    m_zestaw->setObjectName(QStringLiteral("Zestaw"));
    m_zestaw->setMaxVisibleItems(20);
    auto *etZestaw = new QLabel(QStringLiteral("Zestaw wzorów świadectw:"), s);
    etZestaw->setBuddy(m_zestaw);
    zestaw->addWidget(etZestaw);
    zestaw->addWidget(m_zestaw, 1);
    u->addLayout(zestaw);
    connect(m_zestaw, &QComboBox::currentIndexChanged, this, &TKonfiguracjaForm::PokazZestaw);
    auto *nowe = new QHBoxLayout;
    m_zestawNowych = new QComboBox(s);
    m_zestawNowych->setObjectName(QStringLiteral("ZestawNowych"));
    m_zestawNowych->setMaxVisibleItems(20);
    m_zestawNowych->setToolTip(QStringLiteral("Zestaw, z którym powstaje nowy plik grupy (Plik → Nowy); "
                                              "otwierany plik zawsze zachowuje swój zestaw"));
    auto *etNowe = new QLabel(QStringLiteral("Zestaw dla nowych plików &grupy:"), s);
    etNowe->setBuddy(m_zestawNowych);
    nowe->addWidget(etNowe);
    nowe->addWidget(m_zestawNowych, 1);
    u->addLayout(nowe);

    auto *numer = new QGroupBox(QStringLiteral("Numer na świadectwie"), s);
    auto *un = new QHBoxLayout(numer);
    m_numerDziennik = new QRadioButton(QStringLiteral("Numer z &dziennika"), numer);
    m_numerEwid = new QRadioButton(QStringLiteral("Numer &ewidencyjny"), numer);
    un->addWidget(m_numerDziennik);
    un->addWidget(m_numerEwid);
    un->addStretch(1);
    u->addWidget(numer);

    m_drugieImie = new QCheckBox(QStringLiteral("Drugie &imię w linijce \"Imię i nazwisko\""), s);
    m_kreskowanie = new QCheckBox(QStringLiteral("Wy&kreskowane puste pola"), s);
    m_kreskowanieCzesciowe = new QCheckBox(QStringLiteral("Wy&kreskowane puste części pól"), s);
    m_bezLinii = new QCheckBox(QStringLiteral("Nie drukuj &przerywanych linii"), s);
    m_wiodaceZero =
        new QCheckBox(QStringLiteral("&Jednocyfrowe daty dzienne poprzedzaj cyfrą 0 (np. 02 lutego)"), s);
    m_sufiksDaty = new QCheckBox(QStringLiteral("Dodaj \"&r.\" na końcu daty urodzenia"), s);
    for (QCheckBox *c :
         {m_drugieImie, m_kreskowanie, m_kreskowanieCzesciowe, m_bezLinii, m_wiodaceZero, m_sufiksDaty})
        u->addWidget(c);
    m_kreskowanie->setObjectName(QStringLiteral("Kreskowanie"));
    m_kreskowanieCzesciowe->setObjectName(QStringLiteral("KreskowanieCzesciowe"));
    // Partial hatching is enabled only while full hatching is ticked. toggled is emitted only on a
    // real change, so Wczytaj also sets the enabled state directly.
    connect(m_kreskowanie, &QCheckBox::toggled, m_kreskowanieCzesciowe, &QWidget::setEnabled);

    auto *zaawansowane = new QGroupBox(QStringLiteral("Zaawansowane"), s);
    auto *uz = new QVBoxLayout(zaawansowane);
    m_nieUstawiajPapieru = new QCheckBox(
        QStringLiteral(
            "&Nie ustawiaj parametrów drukarki - sam(a) będę ustawiać przed każdym\nwydrukiem rozmiar "
            "papieru, orientację i dupleks (NIEZALECANE!)"),
        zaawansowane);
    m_nieUstawiajPapieru->setObjectName(QStringLiteral("NieUstawiajPapieru"));
    uz->addWidget(m_nieUstawiajPapieru);
    u->addWidget(zaawansowane);
    u->addStretch(1);
    connect(m_nieUstawiajPapieru, &QCheckBox::toggled, this, [this](bool zaznaczone) {
        // The warning appears only when the user ticks the box: not while loading, and not when
        // the option is already saved as on.
        if (zaznaczone && !m_wczytywanie && !NieUstawiajPapieru)
            ShowMessageBox(OstrzezenieNieUstawiajPapieru, QStringLiteral("Ostrzeżenie"),
                           MB_OK | MB_ICONWARNING);
    });
    m_zakladki->addTab(s, QStringLiteral("&Druk świadectw"));
}

void TKonfiguracjaForm::ZbudujWywiadowka()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Wywiadowka"));
    auto *u = new QVBoxLayout(s);
    m_dzielWywiad = new QCheckBox(QStringLiteral("&Linia podziału kartki A4"), s);
    u->addWidget(m_dzielWywiad);
    m_wykazOcen = new QLineEdit(s);
    m_wykazOcen->setObjectName(QStringLiteral("WykazOcen"));
    m_stopka = new QLineEdit(s);
    m_stopka->setObjectName(QStringLiteral("Stopka"));
    auto *et1 = new QLabel(QStringLiteral("Domyślny tytuł:"), s);
    et1->setBuddy(m_wykazOcen);
    auto *et2 = new QLabel(QStringLiteral("Domyślna stopka:"), s);
    et2->setBuddy(m_stopka);
    u->addWidget(et1);
    u->addWidget(m_wykazOcen);
    u->addWidget(et2);
    u->addWidget(m_stopka);
    m_zastosujWywiad = new QPushButton(
        QStringLiteral("Zastosuj do wszystkich uczniów w bieżącej klasie w otwartej grupie"), s);
    m_zastosujWywiad->setObjectName(QStringLiteral("ZastosujWywiadowke"));
    u->addWidget(m_zastosujWywiad);
    // Writes the current title and footer into every filled document of the current class, without
    // waiting for OK.
    connect(m_zastosujWywiad, &QPushButton::clicked, this, [this] { ZastosujDoGrupy(StronaWywiadowka); });
    u->addSpacing(10);
    m_stylWolny = new QCheckBox(QStringLiteral("&Wpisuj oceny cząstkowe jako cyfry"), s);
    u->addWidget(m_stylWolny);
    auto *cyfry = new QHBoxLayout;
    m_cyfry = new QSpinBox(s);
    m_cyfry->setRange(1, 10);
    if (auto *pole = m_cyfry->findChild<QLineEdit *>())
        pole->setReadOnly(true); // the number changes with the arrows only
    auto *et3 = new QLabel(QStringLiteral("Liczba miejsc po przecinku wartości średniej ocen:"), s);
    et3->setBuddy(m_cyfry);
    cyfry->addWidget(et3);
    cyfry->addWidget(m_cyfry);
    cyfry->addStretch(1);
    u->addLayout(cyfry);
    u->addStretch(1);
    m_zakladki->addTab(s, QStringLiteral("Druk na &wywiadówkę"));
}

void TKonfiguracjaForm::ZbudujDaneSzkoly()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("DaneGim"));
    auto *u = new QVBoxLayout(s);
    u->addWidget(
        Notatka(QStringLiteral("Wprowadzone poniżej dane będą domyślnie umieszczane na świadectwach każdej "
                               "nowo utworzonej grupy."),
                s));
    auto *grupa = new QGroupBox(QStringLiteral("Dane na świadectwach"), s);
    auto *g = new QGridLayout(grupa);
    // Slots 1 to 6 are line edits named from NazwyDanychSzkoly; slot 7 is the voivodeship combo.
    for (int i = 1; i <= 6; ++i) {
        m_daneSzkoly[i] = new QLineEdit(grupa);
        m_daneSzkoly[i]->setObjectName(QString::fromLatin1(NazwyDanychSzkoly[i]));
    }
    // A disabled label showing the name of the selected template set; PokazZestaw keeps it up to
    // date.
    m_nazwaZestawu = new QLabel(grupa);
    m_nazwaZestawu->setObjectName(QStringLiteral("NazwaZestawu"));
    m_nazwaZestawu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nazwaZestawu->setEnabled(false);
    g->addWidget(m_daneSzkoly[1], 0, 0, 1, 2);
    g->addWidget(m_nazwaZestawu, 0, 2, 1, 2);
    g->addWidget(m_daneSzkoly[2], 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Nr"), grupa), 2, 0, Qt::AlignRight);
    g->addWidget(m_daneSzkoly[3], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("im."), grupa), 3, 0, Qt::AlignRight);
    g->addWidget(m_daneSzkoly[4], 3, 1, 1, 3);
    g->addWidget(m_daneSzkoly[5], 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("w"), grupa), 5, 0, Qt::AlignRight);
    g->addWidget(m_daneSzkoly[6], 5, 1);
    g->addWidget(new QLabel(QStringLiteral("woj."), grupa), 5, 2, Qt::AlignRight);
    m_wojSzkoly = new QComboBox(grupa);
    m_wojSzkoly->setObjectName(QStringLiteral("szkola_woj"));
    m_wojSzkoly->setMaxVisibleItems(17);
    g->addWidget(m_wojSzkoly, 5, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    u->addWidget(grupa);
    u->addWidget(Notatka(QStringLiteral("Układ pól odpowiada ich rozmieszczeniu na świadectwach."), s));
    m_zastosujSzkole = new QPushButton(QStringLiteral("Zastosuj do bieżącej klasy w otwartej grupie"), s);
    m_zastosujSzkole->setObjectName(QStringLiteral("ZastosujSzkole"));
    m_zastosujSzkole->setToolTip(
        QStringLiteral("Kopiuje dane z tej zakładki na świadectwa uczniów w bieżącej klasie"));
    auto *przycisk = new QHBoxLayout;
    przycisk->addStretch(1);
    przycisk->addWidget(m_zastosujSzkole);
    u->addLayout(przycisk);
    u->addStretch(1);
    connect(m_zastosujSzkole, &QPushButton::clicked, this, [this] { ZastosujDoGrupy(StronaDaneSzkoly); });
    m_zakladki->addTab(s, QStringLiteral("Dane &szkoły"));
}

void TKonfiguracjaForm::ZbudujListy()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Przedmioty"));
    auto *u = new QVBoxLayout(s);
    auto *grupa = new QGroupBox(QStringLiteral("Lista użytkownika"), s);
    auto *g = new QGridLayout(grupa);
    m_wyborListy = new QComboBox(grupa);
    m_wyborListy->setObjectName(QStringLiteral("RodzajListy"));
    for (int i = 0; i < LiczbaListUzytkownika; ++i)
        m_wyborListy->addItem(NazwaListyUzytkownika(i));
    auto *et = new QLabel(QStringLiteral("&Lista użytkownika"), grupa);
    et->setBuddy(m_wyborListy);
    m_lista = new QListWidget(grupa);
    m_lista->setObjectName(QStringLiteral("Lista"));
    // The view is sorted whatever order the global list has.
    m_lista->setSortingEnabled(true);
    m_dodajPozycje = new QPushButton(QStringLiteral("Dod&aj"), grupa);
    m_zmienPozycje = new QPushButton(QStringLiteral("Z&mień"), grupa);
    m_usunPozycje = new QPushButton(QStringLiteral("&Usuń"), grupa);
    m_dodajPozycje->setObjectName(QStringLiteral("DodajPozycje"));
    m_zmienPozycje->setObjectName(QStringLiteral("ZmienPozycje"));
    m_usunPozycje->setObjectName(QStringLiteral("UsunPozycje"));
    g->addWidget(et, 0, 0);
    g->addWidget(m_wyborListy, 0, 1);
    g->addWidget(m_lista, 1, 0, 4, 2);
    g->addWidget(m_dodajPozycje, 1, 2);
    g->addWidget(m_zmienPozycje, 2, 2);
    g->addWidget(m_usunPozycje, 3, 2);
    g->setColumnStretch(1, 1);
    u->addWidget(grupa);
    connect(m_wyborListy, &QComboBox::currentIndexChanged, this, &TKonfiguracjaForm::WybierzListe);
    connect(m_lista, &QListWidget::itemSelectionChanged, this, [this] {
        // Change and Delete are enabled only while the current item is also selected.
        const bool jest = m_lista->currentItem() && m_lista->currentItem()->isSelected();
        m_zmienPozycje->setEnabled(jest);
        m_usunPozycje->setEnabled(jest);
    });
    connect(m_dodajPozycje, &QPushButton::clicked, this, [this] {
        QString tekst;
        // m_rodzajListy is −1 until a list is chosen. The text is appended straight to the global
        // list.
        if (m_rodzajListy < 0 || !PodajTekst(this, QStringLiteral("Nowa pozycja na liście"),
                                             PytanieONowaPozycje(m_rodzajListy), tekst))
            return;
        ListaUzytkownika(m_rodzajListy).append(tekst);
        PokazListe();
    });
    connect(m_zmienPozycje, &QPushButton::clicked, this, [this] {
        QListWidgetItem *pozycja = m_lista->currentItem();
        if (m_rodzajListy < 0 || !pozycja)
            return;
        const QString stara = pozycja->text();
        QString tekst = stara;
        if (!PodajTekst(this, QStringLiteral("Zmiana nazwy pozycji na liście"),
                        PytanieOZmianeNazwy(m_rodzajListy), tekst))
            return;
        // The old text is read before the dialog so the matching entry can be replaced in the
        // global list.
        ZmienPozycjeListy(ListaUzytkownika(m_rodzajListy), stara, tekst);
        PokazListe();
    });
    connect(m_usunPozycje, &QPushButton::clicked, this, [this] {
        QListWidgetItem *pozycja = m_lista->currentItem();
        if (m_rodzajListy < 0 || !pozycja)
            return;
        // The default button is No, so pressing Enter keeps the entry.
        if (ShowMessageBox(QStringLiteral("Czy na pewno usunąć zaznaczoną pozycję z listy?"),
                           QStringLiteral("Ostrzeżenie"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
        // Only the first equal string is removed from the global list.
        ListaUzytkownika(m_rodzajListy).removeOne(pozycja->text());
        PokazListe();
    });
    m_zakladki->addTab(s, QStringLiteral("&Listy"));
}

void TKonfiguracjaForm::WybierzListe(int rodzaj)
{
    m_rodzajListy = rodzaj;
    PokazListe();
}

void TKonfiguracjaForm::PokazListe()
{
    m_lista->clear();
    // The range check also covers −1, which a cleared combo reports. Change and Delete are
    // disabled because rebuilding the list drops the selection.
    const bool jest = m_rodzajListy >= 0 && m_rodzajListy < LiczbaListUzytkownika;
    if (jest)
        m_lista->addItems(ListaUzytkownika(m_rodzajListy));
    m_lista->setEnabled(jest);
    m_dodajPozycje->setEnabled(jest);
    m_zmienPozycje->setEnabled(false);
    m_usunPozycje->setEnabled(false);
}

void TKonfiguracjaForm::ZbudujAdnotacje()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Adnotacja"));
    auto *u = new QVBoxLayout(s);
    auto *grupa =
        new QGroupBox(QStringLiteral("Domyślna treść adnotacji o lekkim upośledzeniu umysłowym"), s);
    auto *g = new QVBoxLayout(grupa);
    // A tool button, so PodlaczZmiany does not track it; each click flips the lock state.
    m_blokada = new QToolButton(grupa);
    m_blokada->setObjectName(QStringLiteral("Blokada"));
    m_blokada->setText(QStringLiteral("Za&blokuj / odblokuj edycję treści adnotacji"));
    m_blokada->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_blokada->setAutoRaise(false);
    g->addWidget(m_blokada, 0, Qt::AlignLeft);
    m_adnotacja1 = new QLineEdit(grupa);
    m_adnotacja1->setObjectName(QStringLiteral("Adnotacja1"));
    m_adnotacja2 = new QLineEdit(grupa);
    m_adnotacja2->setObjectName(QStringLiteral("Adnotacja2"));
    auto *et1 = new QLabel(QStringLiteral("&Pierwsza linijka"), grupa);
    et1->setBuddy(m_adnotacja1);
    auto *et2 = new QLabel(QStringLiteral("&Druga linijka"), grupa);
    et2->setBuddy(m_adnotacja2);
    g->addWidget(et1);
    g->addWidget(m_adnotacja1);
    g->addWidget(et2);
    g->addWidget(m_adnotacja2);
    m_zastosujAdnotacje = new QPushButton(
        QStringLiteral("Zastosuj do wszystkich uczniów w bieżącej klasie w otwartej grupie"), grupa);
    m_zastosujAdnotacje->setObjectName(QStringLiteral("ZastosujAdnotacje"));
    g->addWidget(m_zastosujAdnotacje);
    u->addWidget(grupa);
    u->addStretch(1);
    connect(m_blokada, &QToolButton::clicked, this,
            [this] { UstawBlokadeAdnotacji(!m_adnotacjaZablokowana); });
    connect(m_zastosujAdnotacje, &QPushButton::clicked, this, [this] { ZastosujDoGrupy(StronaAdnotacja); });
    m_zakladki->addTab(s, QStringLiteral("Treść &adnotacji"));
}

void TKonfiguracjaForm::UstawBlokadeAdnotacji(bool zablokowana)
{
    // Both line edits follow the lock through EnableDataControl, and the button shows a padlock
    // matching the state.
    m_adnotacjaZablokowana = zablokowana;
    EnableDataControl(m_adnotacja1, !zablokowana);
    EnableDataControl(m_adnotacja2, !zablokowana);
    m_blokada->setIcon(IkonaKlodki(zablokowana));
}

void TKonfiguracjaForm::ZbudujWyrazy()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Wyrazy"));
    auto *u = new QVBoxLayout(s);
    auto *grupa =
        new QGroupBox(QStringLiteral("Wyrazy, które nie powinny się znajdować na końcu linijki"), s);
    auto *g = new QGridLayout(grupa);
    m_wyrazy = new QListWidget(grupa);
    m_wyrazy->setObjectName(QStringLiteral("ListaWyrazow"));
    m_wyrazy->setSortingEnabled(true);
    auto *dodaj = new QPushButton(QStringLiteral("&Dodaj"), grupa);
    auto *usun = new QPushButton(QStringLiteral("&Usuń"), grupa);
    dodaj->setObjectName(QStringLiteral("DodajWyraz"));
    usun->setObjectName(QStringLiteral("UsunWyraz"));
    g->addWidget(m_wyrazy, 0, 0, 3, 1);
    g->addWidget(dodaj, 0, 1);
    g->addWidget(usun, 1, 1);
    g->setRowStretch(2, 1);
    u->addWidget(grupa, 1);
    connect(dodaj, &QPushButton::clicked, this, [this] {
        QString tekst;
        // A cancelled or empty input is ignored.
        if (!PodajTekst(this, QStringLiteral("Dodaj wyraz"),
                        QStringLiteral("Wyraz, który nie powinien się znaleźć na końcu linijki:"), tekst) ||
            tekst.isEmpty())
            return;
        // A copy of the current words is used only to test for a duplicate. The widget gets the
        // lowercase form only if the copy grew. For example, with "i" already listed, entering "I"
        // adds nothing and selects the existing "i". Zmiana runs only when a word was added.
        QStringList lista = Stan().Wyrazy;
        const int przed = int(lista.size());
        const QString wyraz = DodajWyraz(lista, tekst);
        if (lista.size() != przed)
            m_wyrazy->addItem(wyraz);
        const auto znalezione = m_wyrazy->findItems(wyraz, Qt::MatchExactly);
        if (!znalezione.isEmpty())
            m_wyrazy->setCurrentItem(znalezione.first());
        if (lista.size() != przed)
            Zmiana();
    });
    connect(usun, &QPushButton::clicked, this, [this] {
        QListWidgetItem *pozycja = m_wyrazy->currentItem();
        if (!pozycja)
            return;
        if (ShowMessageBox(PytanieOUsuniecieWyrazu(pozycja->text()), QStringLiteral("Pytanie"),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        // Deleting the item takes it out of the list widget; Stan reads the remaining items, so
        // the removal reaches the global list on Apply.
        delete pozycja;
        Zmiana();
    });
    m_zakladki->addTab(s, QStringLiteral("Wy&razy"));
}

void TKonfiguracjaForm::ZbudujInne()
{
    auto *s = new QWidget(m_zakladki);
    s->setObjectName(QStringLiteral("Inne"));
    auto *u = new QVBoxLayout(s);
    auto *statystyki = new QGroupBox(QStringLiteral("Statystyki ocen"), s);
    auto *us = new QVBoxLayout(statystyki);
    m_dodatkowe = new QCheckBox(QStringLiteral("Uwzględniaj oceny z przedmiotów d&odatkowych"), statystyki);
    m_religia = new QCheckBox(QStringLiteral("Uwzględniaj oceny z &religii / etyki"), statystyki);
    us->addWidget(m_dodatkowe);
    us->addWidget(m_religia);
    u->addWidget(statystyki);
    auto *inne = new QGroupBox(QStringLiteral("Inne"), s);
    auto *ui = new QVBoxLayout(inne);
    m_autoUpdate = new QCheckBox(
        QStringLiteral("Przy każdym uruchomieniu sprawdzaj, czy są dostępne &aktualizacje"), inne);
    m_pokazGilosz = new QCheckBox(QStringLiteral("Pokazuj tło &gilosza"), inne);
    m_pesel = new QCheckBox(QStringLiteral("Sprawdzaj &PESEL"), inne);
    m_pesel->setObjectName(QStringLiteral("SprawdzajPesel"));
    m_enter = new QCheckBox(QStringLiteral("&ENTER przechodzi do edycji świadectwa następnego ucznia"), inne);
    m_korekta = new QCheckBox(QStringLiteral("Poprawiaj formy ocen w przypadku korekty płci &ucznia"), inne);
    ui->addWidget(m_autoUpdate);
    ui->addWidget(m_pokazGilosz);
    ui->addWidget(m_pesel);
    ui->addWidget(m_enter);
    auto *notatka =
        Notatka(QStringLiteral("Po włączeniu tej opcji możliwe jest wygodne wystawianie ocen wszystkim "
                               "uczniom najpierw z jednego przedmiotu, później z następnego itd."),
                inne, true);
    // The note is indented so it reads as explaining the ENTER option above it.
    notatka->setContentsMargins(22, 0, 0, 4);
    ui->addWidget(notatka);
    ui->addWidget(m_korekta);
    u->addWidget(inne);
    u->addStretch(1);
    m_zakladki->addTab(s, QStringLiteral("&Inne"));
}

void TKonfiguracjaForm::ZbudujZawody()
{
    // A page of controls that are all disabled and connected to nothing; it gets an empty tab
    // text, and the constructor hides its tab.
    m_zawody = new QWidget(m_zakladki);
    m_zawody->setObjectName(QStringLiteral("Zawody"));
    auto *u = new QVBoxLayout(m_zawody);
    auto *grupa = new QGroupBox(QStringLiteral("Lista zawodów"), m_zawody);
    auto *g = new QGridLayout(grupa);
    auto *cykl = new QComboBox(grupa);
    auto *et = new QLabel(QStringLiteral("Długość &cyklu kształcenia"), grupa);
    et->setBuddy(cykl);
    auto *lista = new QListWidget(grupa);
    g->addWidget(et, 0, 0);
    g->addWidget(cykl, 0, 1);
    g->addWidget(lista, 1, 0, 4, 2);
    int wiersz = 1;
    for (const char *tekst : {"Dod&aj", "Z&mień", "&Usuń"})
        g->addWidget(new QPushButton(QString::fromUtf8(tekst), grupa), wiersz++, 2);
    g->setColumnStretch(1, 1);
    u->addWidget(grupa);
    for (QWidget *w : grupa->findChildren<QWidget *>())
        w->setEnabled(false);
    // The page has no tab of its own (an empty text leaves nothing to draw).
    m_zakladki->addTab(m_zawody, QString());
}

void TKonfiguracjaForm::Wczytaj()
{
    // While this flag is set, Zmiana and the paper warning ignore the signals that setting the
    // widgets raises.
    m_wczytywanie = true;
    const TStanKonfiguracji s = WczytajStanKonfiguracji();

    (s.DrukNaGiloszu ? m_gilosz : m_nadruk)->setChecked(true);
    m_zestaw->clear();
    m_zestaw->addItems(ListaZestawowWzorow().Nazwy());
    // Each set combo is enabled only when there is more than one set to choose from.
    m_zestaw->setEnabled(m_zestaw->count() > 1);
    // A stored index past the end of the list leaves the combo with no selection (−1).
    m_zestaw->setCurrentIndex(s.ZestawWzorow < m_zestaw->count() ? s.ZestawWzorow : -1);
    m_zestawNowych->clear();
    m_zestawNowych->addItems(ListaZestawowWzorow().Nazwy());
    m_zestawNowych->setEnabled(m_zestawNowych->count() > 1);
    // The stored set name is turned into an index by ZestawNowejGrupy. Stan stores the combo's
    // text, so the name makes the round trip.
    m_zestawNowych->setCurrentIndex(ZestawNowejGrupy(ListaZestawowWzorow(), s.ZestawNowychGrup));
    (s.NumerNaSwiadectwie == 0 ? m_numerDziennik : m_numerEwid)->setChecked(true);
    m_drugieImie->setChecked(s.DrugieImie);
    m_kreskowanie->setChecked(s.Kreskowanie);
    m_kreskowanieCzesciowe->setChecked(s.KreskowanieCzesciowe);
    m_kreskowanieCzesciowe->setEnabled(s.Kreskowanie);
    m_bezLinii->setChecked(s.NieDrukujLinii);
    m_wiodaceZero->setChecked(s.WiodaceZero);
    m_sufiksDaty->setChecked(s.DodajSufiksDaty);
    m_nieUstawiajPapieru->setChecked(s.NieUstawiajPapieru);

    m_dzielWywiad->setChecked(s.DzielWywiad);
    m_wykazOcen->setText(s.WykazOcen);
    m_stopka->setText(s.DomyslnaStopka);
    m_stylWolny->setChecked(s.WywiadowkaStylWolny);
    m_cyfry->setValue(s.CyfrPoPrzecinku);

    QStringList wojewodztwa;
    FillVoivodeships(wojewodztwa);
    m_wojSzkoly->clear();
    m_wojSzkoly->addItems(wojewodztwa);
    // Called directly because changing the combo's index may not emit a signal when the index is
    // unchanged.
    PokazZestaw();
    for (int i = 1; i <= 6; ++i)
        m_daneSzkoly[i]->setText(s.DaneSzkoly[i]);
    // The stored voivodeship text must match a combo item exactly; otherwise it is added as an
    // extra item below.
    int woj = m_wojSzkoly->findText(s.DaneSzkoly[7]);
    if (woj < 0) {
        // A stored text that is not one of the voivodeships stays choosable.
        m_wojSzkoly->addItem(s.DaneSzkoly[7]);
        woj = m_wojSzkoly->count() - 1;
    }
    m_wojSzkoly->setCurrentIndex(woj);

    // No list is chosen after loading, so the lists page opens empty with its buttons disabled.
    m_wyborListy->setCurrentIndex(-1);
    m_rodzajListy = -1;
    PokazListe();

    m_adnotacja1->setText(s.Adnotacja1);
    m_adnotacja2->setText(s.Adnotacja2);
    // A long line shows its beginning, not its end.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
    // The annotation lines always start locked.
    UstawBlokadeAdnotacji(true);

    m_wyrazy->clear();
    m_wyrazy->addItems(s.Wyrazy);

    m_dodatkowe->setChecked(s.UwzgledniajDodatkowe);
    m_religia->setChecked(s.UwzgledniajReligie);
    m_autoUpdate->setChecked(s.AutoUpdate);
    m_pokazGilosz->setChecked(s.PokazujGilosz);
    m_pesel->setChecked(s.SprawdzajPesel);
    m_enter->setChecked(s.EnterZmieniaUcznia);
    m_korekta->setChecked(s.KorektaFormOcen);

    // The per-class buttons need both an open group and a class name for m_indeksKlasy.
    const bool grupa = m_grupa && !NazwaKlasy(m_indeksKlasy).isEmpty();
    for (QPushButton *p : {m_zastosujWywiad, m_zastosujSzkole, m_zastosujAdnotacje})
        p->setEnabled(grupa);
    // Clearing the mask and disabling Apply as the last steps discards anything marked while
    // loading.
    m_zastosuj->setEnabled(false);
    m_zmienione = 0;
    m_wczytywanie = false;
}

void TKonfiguracjaForm::PokazZestaw()
{
    m_nazwaZestawu->setText(ListaZestawowWzorow().Nazwa(m_zestaw->currentIndex()));
}

// Every widget is read whatever pages changed; ZapiszStronyKonfiguracji picks the fields by the
// mask. The number is 0 for the register number and 1 for the record number, and slot 7 is the
// voivodeship combo's text.
TStanKonfiguracji TKonfiguracjaForm::Stan() const
{
    TStanKonfiguracji s;
    s.DrukNaGiloszu = m_gilosz->isChecked();
    s.ZestawWzorow = m_zestaw->currentIndex();
    s.ZestawNowychGrup = m_zestawNowych->currentText();
    s.NumerNaSwiadectwie = m_numerDziennik->isChecked() ? 0 : 1;
    s.DrugieImie = m_drugieImie->isChecked();
    s.Kreskowanie = m_kreskowanie->isChecked();
    s.KreskowanieCzesciowe = m_kreskowanieCzesciowe->isChecked();
    s.NieDrukujLinii = m_bezLinii->isChecked();
    s.WiodaceZero = m_wiodaceZero->isChecked();
    s.DodajSufiksDaty = m_sufiksDaty->isChecked();
    s.NieUstawiajPapieru = m_nieUstawiajPapieru->isChecked();
    s.DzielWywiad = m_dzielWywiad->isChecked();
    s.WykazOcen = m_wykazOcen->text();
    s.DomyslnaStopka = m_stopka->text();
    s.WywiadowkaStylWolny = m_stylWolny->isChecked();
    s.CyfrPoPrzecinku = m_cyfry->value();
    for (int i = 1; i <= 6; ++i)
        s.DaneSzkoly[i] = m_daneSzkoly[i]->text();
    s.DaneSzkoly[7] = m_wojSzkoly->currentText();
    s.Adnotacja1 = m_adnotacja1->text();
    s.Adnotacja2 = m_adnotacja2->text();
    for (int i = 0; i < m_wyrazy->count(); ++i)
        s.Wyrazy.append(m_wyrazy->item(i)->text());
    s.UwzgledniajDodatkowe = m_dodatkowe->isChecked();
    s.UwzgledniajReligie = m_religia->isChecked();
    s.AutoUpdate = m_autoUpdate->isChecked();
    s.PokazujGilosz = m_pokazGilosz->isChecked();
    s.SprawdzajPesel = m_pesel->isChecked();
    s.EnterZmieniaUcznia = m_enter->isChecked();
    s.KorektaFormOcen = m_korekta->isChecked();
    return s;
}

void TKonfiguracjaForm::Zastosuj()
{
    // The wait cursor is shown only when there is something to write. Both branches call
    // ZastosujKonfiguracje so that PierwszaKonfiguracja is cleared even with no changes.
    if (m_zmienione) {
        TKursorOczekiwania kursor;
        ZastosujKonfiguracje(Stan(), m_zmienione);
    } else {
        ZastosujKonfiguracje(Stan(), m_zmienione);
    }
    m_zastosuj->setEnabled(false);
}

void TKonfiguracjaForm::ZastosujDoGrupy(unsigned strona)
{
    // The values come from the widgets, not from the saved globals. The page's bit in m_zmienione
    // stays set, so OK or Apply writes that page again. Any other value of strona does nothing.
    const TStanKonfiguracji s = Stan();
    bool zapisano = false;
    switch (strona) {
    case StronaDaneSzkoly:
        zapisano = ZastosujDaneSzkolyDoGrupy(s, m_grupa, m_indeksKlasy);
        break;
    case StronaAdnotacja:
        zapisano = ZastosujAdnotacjeDoGrupy(s, m_grupa, m_indeksKlasy);
        break;
    case StronaWywiadowka:
        zapisano = ZastosujWywiadowkeDoGrupy(s, m_grupa, m_indeksKlasy);
        break;
    default:
        break;
    }
    if (zapisano)
        m_grupaZmieniona = true;
}

// --- Entry points --------------------------------------------------------------

bool PokazKonfiguracje(QWidget *rodzic, DOMElement *grupa, const QString &nazwaStrony, bool &grupaZmieniona,
                       int indeksKlasy)
{
    TKonfiguracjaForm okno(rodzic, grupa, indeksKlasy, nazwaStrony);
    const bool ok = okno.exec() == QDialog::Accepted;
    // The flag is ORed so a true passed in by the caller is kept; the return value says only
    // whether the dialog was accepted.
    grupaZmieniona = grupaZmieniona || okno.GroupChanged();
    return ok;
}

bool OknoKonfiguracji(QWidget *rodzic, DOMElement *grupa, int indeksKlasy, QString &nazwaStrony,
                      TOdswiezanieKonfiguracji &okno)
{
    // Copies taken before the dialog opens. The dialog's result is not used because Cancel can
    // still leave changed globals behind, through an earlier Apply or a per-class button.
    const int zestaw = ZestawWzorow;
    const int numer = NumerNaSwiadectwie;
    const bool drugieImie = DrugieImie;
    const bool gilosz = DrukNaGiloszu;
    const bool religia = UwzgledniajReligie;
    const bool dodatkowe = UwzgledniajDodatkowe;
    const bool stylWolny = WywiadowkaStylWolny;
    bool grupaZmieniona = false;

    PokazKonfiguracje(rodzic, grupa, nazwaStrony, grupaZmieniona, indeksKlasy);

    bool odmaluj = false;
    if (stylWolny != WywiadowkaStylWolny)
        okno.UstawWolnyWpisOcen();
    if (grupaZmieniona)
        okno.OznaczZmianeGrupy();
    // Clearing the page name makes the next opening without a name start at the first tab.
    nazwaStrony.clear();
    if (gilosz != DrukNaGiloszu) {
        okno.OdswiezPozycjonowanie();
        odmaluj = true;
    }
    // Averages depend on whether religion and extra subjects are counted, so they are invalidated
    // when either changes.
    const bool srednie = religia != UwzgledniajReligie || dodatkowe != UwzgledniajDodatkowe;
    if (srednie)
        okno.UniewaznijSrednie();
    if (grupaZmieniona || srednie) {
        okno.OdswiezKontekstDokumentu();
        odmaluj = true;
    }
    if (zestaw != ZestawWzorow || numer != NumerNaSwiadectwie || drugieImie != DrugieImie) {
        const bool zmienionyZestaw = zestaw != ZestawWzorow;
        // The group's "zestaw_wzorow" subelement is updated only when the set itself changed and a
        // group is open; a changed number or second-name setting just refreshes the view.
        if (zmienionyZestaw && grupa)
            UstawTekstPodelementu(grupa, QStringLiteral("zestaw_wzorow"),
                                  ListaZestawowWzorow().Nazwa(ZestawWzorow));
        okno.ZmienionoZestawLubNumer(zmienionyZestaw);
        odmaluj = true;
    }
    // The word list is passed on every time. The result of UstawWidok is ORed in, and one repaint
    // at the end covers all the changes.
    okno.UstawListeWyrazow();
    odmaluj |= okno.UstawWidok();
    if (odmaluj)
        okno.Odmaluj();
    return grupaZmieniona;
}
