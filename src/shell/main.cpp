#include "group/grupa.h"
#include "templates/zestawy_wzorow.h"

#include "shell/main.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "dialogs/polecenia_uczniow.h"
#include "gradesheet/polecenia_arkusza.h"
#include "group/narzedzia_grupy.h"
#include "group/pliki_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "printing/polecenia_druku.h"
#include "reports/polecenia_raportow.h"
#include "shell/ikony.h"
#include "shell/lista_uczniow.h"
#include "shell/pliki_okna.h"
#include "shell/polecenia_pomocy.h"
#include "shell/polecenia_ustawien.h"
#include "shell/splash.h"
#include "import_ocen/polecenia_importu_ocen.h"
#include "sou/polecenia_sou.h"
#include "stats/polecenia_statystyki.h"
#include "templates/pozycje.h"
#include "templates/xml_wzor_dokumentu.h"
#include "update/polecenia_aktualizacji.h"
#include "view/druk_widok.h"
#include "view/edycja_pol.h"
#include "view/polecenia_edycji.h"
#include "view/polecenia_pozycji.h"
#include "view/puste_pola.h"
#include "widgets/dialog_pliku.h"
#include "widgets/polecenia.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>

using xercesc::DOMElement;

// --- Helpers of the window ---------------------------------------------------

namespace
{

const QString TytulProgramu = QStringLiteral("Tessora 4-6");

QPixmap ObrazPaska()
{
    QPixmap obraz(64, 14);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 60));
    p.drawRect(0, 0, 32, 14);
    p.setBrush(Qt::white);
    p.drawRect(32, 0, 32, 14);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 63, 13);
    return obraz;
}

// The mark of the class button pressed: a triangle pointing at the form.
QIcon ZnakWybranejKlasy(const QPalette &paleta)
{
    QPixmap obraz(12, 12);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(paleta.color(QPalette::Highlight));
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(11, 6), QPoint(2, 11)}));
    return QIcon(obraz);
}

} // namespace

// --- Start-up ------------------------------------------------------------------

TMainForm::TMainForm(const QStringList &argumenty, QWidget *rodzic)
    : QMainWindow(rodzic), m_grupa(std::make_unique<TGrupa>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(IkonaRysowana(TIkona::Program));
    setMinimumSize(500, 400);

    // 1-2. No student; the commands of every part of the program, the page
    // actions and the zoom buttons are there.
    m_selectedStudent = -1;
    m_pliki = std::make_unique<TPlikiOkna>(*this);
    UtworzPolecenia();
    UtworzMenu();
    UtworzPasekNarzedzi();
    UtworzPanelLewy();

    m_zakladki = new QTabWidget(this);
    m_zakladki->setObjectName(QStringLiteral("Zakladki"));
    m_zakladki->setTabBarAutoHide(true);
    m_zakladki->setDocumentMode(true);
    m_veDokument = new TVeDokument(m_zakladki);
    m_veDokument->setObjectName(QStringLiteral("VeDokument"));
    m_zakladki->addTab(m_veDokument, QStringLiteral("Świadectwo"));
    for (TZakladkaOkna *zakladka : std::as_const(m_zakladkiOkna))
        WstawZakladke(zakladka);
    m_zakladki->setCurrentWidget(m_veDokument);

    m_podzial = new QSplitter(Qt::Horizontal, this);
    m_podzial->setObjectName(QStringLiteral("Podzial"));
    m_podzial->addWidget(m_panelLewy);
    m_podzial->addWidget(m_zakladki);
    m_podzial->setStretchFactor(0, 0);
    m_podzial->setStretchFactor(1, 1);
    m_podzial->setChildrenCollapsible(false);
    setCentralWidget(m_podzial);

    // 3. The template sets.
    ListaZestawowWzorow().Wyczysc();
    try {
        WczytajZestawyWzorow(SciezkaDefinicjiWzorow(ProgramFolder()));
    } catch (const std::exception &e) {
        LogMessage(LogBladKrytyczny, QStringLiteral("Wczytywanie definicji wzorów: ") + ErrorClassName(e) +
                                         QStringLiteral(": ") + ErrorText(e));
        ShowMessageBox(QStringLiteral("Nie udało się wczytać definicji wzorów.\r\nProgram nie będzie działał "
                                      "poprawnie.\r\nNależy go ponownie zainstalować."),
                       QStringLiteral("Błąd"), MB_OK | MB_ICONERROR);
    }

    // 4. Paper set by hand.
    if (NieUstawiajPapieru)
        ShowMessageBox(
            QStringLiteral(
                "Program pracuje w trybie ręcznego ustawiania papieru w drukarce.\r\nPrzed każdym wydrukiem "
                "konieczne "
                "będzie otwarcie okna właściwości drukarki i ustawienie rozmiaru papieru, jego orientacji, "
                "parametrów "
                "dupleksu oraz innych ustawień.\r\nAby przywrócić normalny tryb działania, odznacz opcję "
                "\"Nie "
                "ustawiaj parametrów drukarki...\" w oknie konfiguracji na zakładce \"Druk świadectw\"."),
            QStringLiteral("Ostrzeżenie"), MB_OK | MB_ICONWARNING);

    // 5. The sort menu.
    m_sortNazwImie->setChecked(KryteriumSortowania != 1);
    m_sortNrDz->setChecked(KryteriumSortowania == 1);
    m_sortWyr->setChecked(NajpierwPaski);

    // 6. Placement.
    ZastosujPolozenie();

    // 7. The word list.
    if (WyrazyNieNaKoncu.isEmpty())
        LoadWordListFile(ProgramFolder());
    m_veDokument->UstawListeWyrazow(&WyrazyNieNaKoncu);

    // 8-9. Providers, position store and the page view.
    m_dostawca = std::make_unique<TWartoscPolaDoku>();
    m_dostawca->UstawOnZmiana([this](TWartoscPola *) { DokumentModified(); });
    // "Cofnij" and "Ponów" follow the history of typed values.
    m_dostawca->Historia().PoZmianie = [this] { m_polecenia->Odswiez(); };
    m_pustePola = std::make_unique<TPustePola>();
    m_pozycje = std::make_unique<TZmiennePozycje>();
    m_veDokument->UstawKatalog(ProgramFolder());
    m_veDokument->UstawDostawce(m_dostawca.get());
    m_veDokument->UstawPozycje(m_pozycje.get());
    m_veDokument->UstawKreskujPola(Kreskowanie);
    m_veDokument->UstawKreskujCzesciPol(KreskowanieCzesciowe);
    m_veDokument->UstawUwzgledniajKropkowanie(WykropkowanePola);

    // In-place editing: fields of the student's data and of the program's
    // settings open their dialogs, the choices of single-line fields, and
    // Enter moving on to the next student.
    m_edycjaPol = std::make_unique<TEdycjaPol>(m_veDokument, this);
    m_edycjaPol->PlecUcznia = [this] { return m_studentSex; };
    m_edycjaPol->OtworzDaneUcznia = [this](const QString &pole) { EdytujUcznia(*this, pole); };
    m_edycjaPol->OtworzKonfiguracje = [this](const QString &strona) {
        OtworzKonfiguracje(*this, *this, strona);
    };
    m_edycjaPol->NastepnyUczen = [this] { m_treeView->NastepnyUczen(); };
    m_edycjaPol->Podlacz();

    // 10. Positioning mode.
    UpdatePositioningAction();

    // 11. Caption, class buttons, no group.
    setWindowTitle(TytulProgramu);
    CloseGroup(false);

    // 12. Zoom.
    for (int wartosc : WartosciZoom)
        m_zoom->addItem(QString::number(wartosc) + QLatin1Char('%'));
    m_zoom->setCurrentIndex(IndeksZoom100);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { ZoomChange(); });

    // 13. Recent files.
    m_pliki->WczytajOstatnie();

    // 14. Status bar.
    PokazZestawWStatusie();

    // 15. The certificate.
    m_rodzajDoku->setCurrentIndex(IndeksSwiadectwa);
    RodzajDokuChange(false);

    // 16. One argument: a class file. An SOU file (the desktop opens it with
    // us too) is not a class: its students are imported into an open one.
    if (argumenty.size() == 1 &&
        QFileInfo(argumenty.constFirst()).suffix().compare(QStringLiteral("sou"), Qt::CaseInsensitive) == 0) {
        LogMessage(LogDebug, QStringLiteral("Plik SOU podany do otwarcia: ") + argumenty.constFirst());
        ShowMessageBox(
            QStringLiteral("Plik SOU nie jest plikiem grupy.\r\nAby dodać zapisanych w nim uczniów, otwórz "
                           "plik grupy i wybierz Plik → Importuj → XML SOU."),
            QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    } else if (argumenty.size() == 1) {
        QString sciezka = argumenty.constFirst();
        const QFileInfo info(sciezka);
        if (info.exists())
            sciezka = info.absoluteFilePath();
        else
            LogMessage(LogDebug, QStringLiteral("PelnaNazwaPliku(") + sciezka + QStringLiteral("): ") +
                                     QString::number(ENOENT));
        OpenGroupFile(sciezka);
    }
}

TMainForm::~TMainForm()
{
    // The page view goes first: it refers to the providers, the position store
    // (which writes the offsets of its template now) and the template.
    m_edycjaPol.reset();
    delete m_veDokument;
    m_veDokument = nullptr;
}

void TMainForm::UstawSplash(TSplashScreen *splash)
{
    m_splash = splash;
}

void TMainForm::ZastosujPolozenie()
{
    TPolozenieOkna domyslne;
    domyslne.X = x();
    domyslne.Y = y();
    domyslne.Szerokosc = 736;
    domyslne.Wysokosc = 534;
    domyslne.Podzial = 238;
    const TPolozenieOkna p = WczytajPolozenieOkna(domyslne);
    move(p.X, p.Y);
    resize(std::max(p.Szerokosc, minimumWidth()), std::max(p.Wysokosc, minimumHeight()));
    if (p.Maksymalizacja)
        setWindowState(windowState() | Qt::WindowMaximized);
    const int podzial = std::max(p.Podzial, 120);
    m_podzial->setSizes({podzial, std::max(width() - podzial, 100)});
}

TPolozenieOkna TMainForm::BiezacePolozenie() const
{
    TPolozenieOkna p;
    p.X = x();
    p.Y = y();
    p.Szerokosc = width();
    p.Wysokosc = height();
    p.Maksymalizacja = isMaximized();
    p.Podzial = m_panelLewy->width();
    return p;
}

void TMainForm::showEvent(QShowEvent *zdarzenie)
{
    QMainWindow::showEvent(zdarzenie);
    if (!m_pokazany) {
        m_pokazany = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // The splash is asked to close first: it stays on top, and must not cover
    // the first-start configuration. That dialog opens once the window has
    // been painted.
    if (m_splash)
        m_splash->Zamknij();
    if (PierwszaKonfiguracja)
        QTimer::singleShot(0, this, [this] {
            if (PierwszaKonfiguracja)
                PierwszaKonfiguracjaProgramu(*this);
        });
    SprawdzAktualizacjeNaStarcie(*this);
    // Work lost in a crash: offered once the window is there.
    QTimer::singleShot(0, this, [this] { m_pliki->OdzyskajPozostawione(); });
}

void TMainForm::closeEvent(QCloseEvent *zdarzenie)
{
    SaveSettings();
    const TStanOkna stan = isMaximized()   ? TStanOkna::Maksymalne
                           : isMinimized() ? TStanOkna::Minimalne
                                           : TStanOkna::Normalne;
    ZapiszPolozenieOkna(stan, BiezacePolozenie());
    m_pliki->ZapiszOstatnie();
    if (!CloseGroup(true)) {
        zdarzenie->ignore();
        return;
    }
    zdarzenie->accept();
}

void TMainForm::resizeEvent(QResizeEvent *zdarzenie)
{
    QMainWindow::resizeEvent(zdarzenie);
    // Captions under the tool bar's icons while they fit; icons alone in a
    // narrow window, so that no button hides behind the overflow arrow.
    if (m_pasekNarzedzi) {
        const bool szerokie = width() >= 1150;
        m_pasekNarzedzi->setToolButtonStyle(szerokie ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        m_pasekNarzedzi->setIconSize(szerokie ? QSize(24, 24) : QSize(22, 22));
    }
}

// --- Actions, menus, tool bar --------------------------------------------------------

void TMainForm::UtworzPolecenia()
{
    m_polecenia = new TPolecenia(this);
    TPolecenia &p = *m_polecenia;
    m_pliki->DodajPolecenia(p);
    DodajPoleceniaDruku(p, *this);
    DodajPoleceniaArkusza(p, *this);
    DodajPoleceniaRaportow(p, *this);
    DodajPoleceniaSou(p, *this);
    DodajPoleceniaImportuOcen(p, *this);
    DodajPoleceniaUczniow(p, *this);
    DodajPoleceniaStatystyki(p, *this);
    DodajPoleceniaUstawien(p, *this, *this);
    DodajPoleceniaPozycji(p, *this);
    DodajPoleceniaEdycji(p, *this);
    DodajPoleceniaPomocy(p, this);
    DodajPoleceniaAktualizacji(p, *this);

    // The frame's own: zoom and pages.
    using K = QKeySequence;
    const auto dodaj = [&](TPolecenie polecenie, void (TMainForm::*wykonaj)(),
                           std::function<bool()> dostepne) {
        polecenie.Wykonaj = [this, wykonaj] { (this->*wykonaj)(); };
        polecenie.Dostepne = std::move(dostepne);
        p.Dodaj(std::move(polecenie));
    };
    dodaj(Polecenie(QStringLiteral("ZoomIn"), QStringLiteral("Po&większ"),
                    QStringLiteral("Powiększa widok dokumentu"), TMiejsce::Powiekszenie, 10,
                    K(Qt::CTRL | Qt::Key_Plus)),
          &TMainForm::ZoomIn, {});
    dodaj(Polecenie(QStringLiteral("ZoomOut"), QStringLiteral("Po&mniejsz"),
                    QStringLiteral("Pomniejsza widok dokumentu"), TMiejsce::Powiekszenie, 20,
                    K(Qt::CTRL | Qt::Key_Minus)),
          &TMainForm::ZoomOut, {});
    dodaj(Polecenie(QStringLiteral("ZoomSet100"), QStringLiteral("Pr&zywróć 1:1"),
                    QStringLiteral("Pokazuje dokument w rzeczywistej wielkości"), TMiejsce::Powiekszenie, 30,
                    K(Qt::CTRL | Qt::Key_0)),
          &TMainForm::ZoomSet100, {});
    const auto liczbaStron = [this] {
        const TDokDokument *model = m_veDokument ? m_veDokument->Model() : nullptr;
        return m_grupa->Aktywna() && model ? model->LiczbaStron() : 0;
    };
    dodaj(Polecenie(QStringLiteral("PagePrevious"), QStringLiteral("Pie&rwsza strona"),
                    QStringLiteral("Pokazuje poprzednią stronę dokumentu"), TMiejsce::Strony, 10,
                    K(Qt::Key_PageUp | Qt::CTRL)),
          &TMainForm::PagePrevious, [this, liczbaStron] { return liczbaStron() > 0 && m_currentPage > 0; });
    dodaj(Polecenie(QStringLiteral("PageNext"), QStringLiteral("Dr&uga strona"),
                    QStringLiteral("Pokazuje następną stronę dokumentu"), TMiejsce::Strony, 20,
                    K(Qt::Key_PageDown | Qt::CTRL)),
          &TMainForm::PageNext, [this, liczbaStron] { return m_currentPage < liczbaStron() - 1; });

    // Icons and the short texts of the tool bar.
    const QList<std::tuple<const char *, TIkona, const char *>> ikony = {
        {"PlikNowy", TIkona::Nowy, "Nowy"},
        {"PlikOtworz", TIkona::Otworz, "Otwórz"},
        {"PlikZapisz", TIkona::Zapisz, "Zapisz"},
        {"EdytujDaneGrupy", TIkona::DaneGrupy, "Grupa"},
        {"NowyUczen", TIkona::NowyUczen, "Dodaj ucznia"},
        {"EdytujUcznia", TIkona::EdytujUcznia, "Edytuj ucznia"},
        {"UsunUcznia", TIkona::UsunUcznia, "Usuń ucznia"},
        {"OknoKonfiguracji", TIkona::Konfiguracja, "Konfiguracja"},
        {"FormatTekstuSw", TIkona::FormatTekstu, "Format tekstu"},
        {"Drukuj", TIkona::Drukuj, "Drukuj"},
        {"PagePrevious", TIkona::Poprzednia, "Poprzednia"},
        {"PageNext", TIkona::Nastepna, "Następna"},
        {"ZoomIn", TIkona::Powieksz, "Powiększ"},
        {"ZoomOut", TIkona::Pomniejsz, "Pomniejsz"},
        {"ZoomSet100", TIkona::Zoom100, "1:1"},
        {"Pomoc", TIkona::Pomoc, "Pomoc"},
    };
    for (const auto &[nazwa, ikona, tekst] : ikony) {
        QAction *a = Akcja(QString::fromUtf8(nazwa));
        a->setIcon(Ikona(ikona));
        a->setIconText(QString::fromUtf8(tekst));
    }
}

void TMainForm::UtworzMenu()
{
    // Each menu: its places in order, with a separator between two places
    // that both show commands; a place may be a submenu (Importuj, Eksportuj).
    struct TMiejsceMenu {
        TMiejsce Miejsce;
        QString Podmenu;
    };
    struct TMenu {
        QString Tytul;
        QList<TMiejsceMenu> Miejsca;
        bool Ostatnie = false; // the recent files at the end
    };
    const QList<TMenu> menu = {
        {QStringLiteral("&Plik"),
         {{TMiejsce::Pliki, {}},
          {TMiejsce::Drukowanie, {}},
          {TMiejsce::Import, QStringLiteral("&Importuj")},
          {TMiejsce::Eksport, QStringLiteral("&Eksportuj")},
          {TMiejsce::Koniec, {}}},
         true},
        {QStringLiteral("&Edycja"), {{TMiejsce::Cofanie, {}}, {TMiejsce::Uczniowie, {}}}},
        {QStringLiteral("&Grupa"), {{TMiejsce::Grupa, {}}, {TMiejsce::Przedmioty, {}}}},
        {QStringLiteral("&Widok"), {{TMiejsce::Powiekszenie, {}}, {TMiejsce::Strony, {}}}},
        {QStringLiteral("Op&cje"), {{TMiejsce::Ustawienia, {}}, {TMiejsce::Pozycjonowanie, {}}}},
        {QStringLiteral("P&omoc"),
         {{TMiejsce::Pomoc, {}}, {TMiejsce::Internet, {}}, {TMiejsce::OProgramie, {}}}},
    };
    QMenuBar *pasek = menuBar();
    for (const TMenu &opis : menu) {
        QMenu *m = pasek->addMenu(opis.Tytul);
        bool poPodmenu = false; // submenus follow each other without a separator
        for (const TMiejsceMenu &miejsce : opis.Miejsca) {
            const QList<QAction *> akcje = m_polecenia->Akcje(miejsce.Miejsce);
            if (akcje.isEmpty())
                continue;
            const bool podmenu = !miejsce.Podmenu.isEmpty();
            if (!m->isEmpty() && !(podmenu && poPodmenu))
                m->addSeparator();
            if (podmenu)
                m->addMenu(miejsce.Podmenu)->addActions(akcje);
            else
                m->addActions(akcje);
            poPodmenu = podmenu;
        }
        if (opis.Ostatnie) {
            m->addSeparator();
            m->addActions(m_pliki->AkcjeOstatnich());
        }
        // Opening a menu ends in-place editing.
        connect(m, &QMenu::aboutToShow, this, &TMainForm::ZakonczEdycje);
    }

    // The student list's context menu.
    const auto a = [this](const char *nazwa) { return Akcja(QString::fromLatin1(nazwa)); };
    m_menuUcznia = new QMenu(this);
    m_menuUcznia->setObjectName(QStringLiteral("MenuUcznia"));
    m_menuUcznia->addAction(a("NowyUczen"));
    m_menuUcznia->addAction(a("EdytujUcznia"));
    m_menuUcznia->setDefaultAction(a("EdytujUcznia"));
    m_menuUcznia->addAction(a("UsunUcznia"));
    m_menuUcznia->addSeparator();
    m_menuUcznia->addAction(a("KopiujPrzedmioty"));
    m_menuUcznia->addSeparator();
    QMenu *sortowanie = m_menuUcznia->addMenu(QStringLiteral("Kryterium sortowania"));
    m_grupaSortowania = new QActionGroup(this);
    m_sortNazwImie = sortowanie->addAction(QStringLiteral("Nazwisko, imię"));
    m_sortNazwImie->setObjectName(QStringLiteral("SortNazwImie"));
    m_sortNrDz = sortowanie->addAction(QStringLiteral("Numer w dzienniku, nazwisko, imię"));
    m_sortNrDz->setObjectName(QStringLiteral("SortNrDz"));
    for (QAction *s : {m_sortNazwImie, m_sortNrDz}) {
        s->setCheckable(true);
        m_grupaSortowania->addAction(s);
    }
    m_menuUcznia->addSeparator();
    m_sortWyr = m_menuUcznia->addAction(QStringLiteral("Najpierw z wyróżnieniem"));
    m_sortWyr->setObjectName(QStringLiteral("SortWyr"));
    m_sortWyr->setCheckable(true);
    connect(m_sortNazwImie, &QAction::triggered, this, &TMainForm::SortNazwImieClick);
    connect(m_sortNrDz, &QAction::triggered, this, &TMainForm::SortNrDzClick);
    connect(m_sortWyr, &QAction::triggered, this, &TMainForm::SortWyrClick);
    // Back to the availability rules of the whole window.
    connect(m_menuUcznia, &QMenu::aboutToHide, m_polecenia, &TPolecenia::Odswiez);
}

void TMainForm::UtworzPasekNarzedzi()
{
    QToolBar *pasek = addToolBar(QStringLiteral("Narzędzia"));
    m_pasekNarzedzi = pasek;
    pasek->setObjectName(QStringLiteral("PasekNarzedzi"));
    pasek->setMovable(false);
    pasek->setIconSize(QSize(24, 24));
    pasek->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QList<QStringList> grupy = {
        {QStringLiteral("PlikNowy"), QStringLiteral("PlikOtworz"), QStringLiteral("PlikZapisz")},
        {QStringLiteral("EdytujDaneGrupy"), QStringLiteral("NowyUczen"), QStringLiteral("EdytujUcznia"),
         QStringLiteral("UsunUcznia")},
        {QStringLiteral("OknoKonfiguracji"), QStringLiteral("FormatTekstuSw")},
        {QStringLiteral("Drukuj")},
        {QStringLiteral("PagePrevious"), QStringLiteral("PageNext")},
        {QStringLiteral("ZoomIn"), QStringLiteral("ZoomOut"), QStringLiteral("ZoomSet100")},
    };
    for (int i = 0; i < grupy.size(); ++i) {
        if (i > 0)
            pasek->addSeparator();
        for (const QString &nazwa : grupy[i])
            pasek->addAction(Akcja(nazwa));
    }
    m_zoom = new QComboBox(pasek);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    m_zoom->setToolTip(QStringLiteral("Skala widoku dokumentu"));
    m_zoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pasek->addWidget(m_zoom);
    connect(m_zoom, &QComboBox::activated, this, &TMainForm::ZakonczEdycje);
}

void TMainForm::UtworzPanelLewy()
{
    m_panelLewy = new QWidget(this);
    m_panelLewy->setObjectName(QStringLiteral("PanelLewy"));
    auto *uklad = new QVBoxLayout(m_panelLewy);
    uklad->setContentsMargins(6, 6, 4, 6);
    uklad->setSpacing(6);

    // Document kind, name, distinction and lock.
    m_panelGlowny = new QWidget(m_panelLewy);
    m_panelGlowny->setObjectName(QStringLiteral("PanelGlowny"));
    auto *glowny = new QVBoxLayout(m_panelGlowny);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->setSpacing(4);
    auto *etykieta = new QLabel(QStringLiteral("&Rodzaj dokumentu:"), m_panelGlowny);
    glowny->addWidget(etykieta);
    m_rodzajDoku = new QComboBox(m_panelGlowny);
    m_rodzajDoku->setObjectName(QStringLiteral("RodzajDoku"));
    for (int i = 0; i < LiczbaRodzajowDokumentow; ++i)
        m_rodzajDoku->addItem(NazwaRodzajuDokumentu(i));
    etykieta->setBuddy(m_rodzajDoku);
    glowny->addWidget(m_rodzajDoku);
    connect(m_rodzajDoku, &QComboBox::activated, this, [this] {
        ZakonczEdycje();
        RodzajDokuChange(true);
    });

    m_infoNazwisko = new QLabel(m_panelGlowny);
    m_infoNazwisko->setObjectName(QStringLiteral("InfoNazwisko"));
    m_infoImie = new QLabel(m_panelGlowny);
    m_infoImie->setObjectName(QStringLiteral("InfoImie"));
    for (QLabel *l : {m_infoNazwisko, m_infoImie}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.15);
        l->setFont(f);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // An empty name keeps its line, so that the list below stays put.
        l->setMinimumHeight(l->fontMetrics().height());
    }
    glowny->addWidget(m_infoNazwisko);
    glowny->addWidget(m_infoImie);

    auto *przyciski = new QHBoxLayout;
    przyciski->setSpacing(4);
    m_pasek = new QToolButton(m_panelGlowny);
    m_pasek->setObjectName(QStringLiteral("Pasek"));
    m_pasek->setCheckable(true);
    m_pasek->setIcon(IkonaRysowana(TIkona::Pasek));
    m_pasek->setIconSize(QSize(22, 22));
    m_pasek->setText(QStringLiteral("Z wyróżnieniem"));
    m_pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pasek->setToolTip(QStringLiteral("Świadectwo z wyróżnieniem"));
    connect(m_pasek, &QToolButton::clicked, this, &TMainForm::PasekClick);
    m_blokuj = new QToolButton(m_panelGlowny);
    m_blokuj->setObjectName(QStringLiteral("Blokuj"));
    m_blokuj->setCheckable(true);
    m_blokuj->setIcon(IkonaRysowana(TIkona::Blokada));
    m_blokuj->setIconSize(QSize(22, 22));
    m_blokuj->setText(QStringLiteral("Blokada"));
    m_blokuj->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_blokuj->setToolTip(QStringLiteral("Blokada edycji"));
    connect(m_blokuj, &QToolButton::clicked, this, &TMainForm::BlokujClick);
    przyciski->addWidget(m_pasek);
    przyciski->addWidget(m_blokuj);
    przyciski->addStretch(1);
    glowny->addLayout(przyciski);
    m_imagePasek = new QLabel(m_panelGlowny);
    m_imagePasek->setObjectName(QStringLiteral("ImagePasek"));
    m_imagePasek->setPixmap(ObrazPaska());
    m_imagePasek->setToolTip(QStringLiteral("Świadectwo z wyróżnieniem"));
    // The stripe keeps its room while hidden: the student list below must not
    // move between the two clicks of a double-click when the stripe of the
    // student just chosen appears or goes.
    QSizePolicy miejscePaska = m_imagePasek->sizePolicy();
    miejscePaska.setRetainSizeWhenHidden(true);
    m_imagePasek->setSizePolicy(miejscePaska);
    m_imagePasek->setVisible(false);
    glowny->addWidget(m_imagePasek);
    uklad->addWidget(m_panelGlowny);

    // The students.
    m_treeView = new TListaUczniow(m_panelLewy);
    connect(m_treeView, &TListaUczniow::ZmianaWyboru, this, &TMainForm::TreeViewChange);
    connect(m_treeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *wezel) {
        // The entry double-clicked is the one edited.
        if (wezel != m_treeView->currentItem())
            m_treeView->setCurrentItem(wezel);
        if (QAction *edycja = Akcja(QStringLiteral("EdytujUcznia")); edycja->isEnabled())
            edycja->trigger();
    });
    connect(m_treeView, &QTreeWidget::customContextMenuRequested, this, &TMainForm::MenuUczniaPopup);
    uklad->addWidget(m_treeView, 1);

    UtworzPrzyciskiKlas();
    uklad->addWidget(m_panelKlas);
}

void TMainForm::UtworzPrzyciskiKlas()
{
    m_panelKlas = new QWidget(m_panelLewy);
    m_panelKlas->setObjectName(QStringLiteral("PanelKlas"));
    auto *uklad = new QVBoxLayout(m_panelKlas);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(3);
    m_klasy = new QButtonGroup(this);
    m_klasy->setExclusive(true);
    // One button per class of the school; those the current set does not
    // serve are hidden (UpdateClassButtons).
    for (int k = 0; k < LiczbaKlas; ++k) {
        auto *przycisk = new QPushButton(NazwaKlasy(k), m_panelKlas);
        przycisk->setObjectName(QStringLiteral("Klasa%1").arg(k));
        przycisk->setCheckable(true);
        przycisk->setEnabled(false);
        przycisk->setIconSize(QSize(12, 12));
        // The class shown stands out: pressed, in bold, with a mark.
        connect(przycisk, &QPushButton::toggled, przycisk, [przycisk](bool wcisniety) {
            QFont f = przycisk->font();
            f.setBold(wcisniety);
            przycisk->setFont(f);
            przycisk->setIcon(wcisniety ? ZnakWybranejKlasy(przycisk->palette()) : QIcon());
        });
        m_klasy->addButton(przycisk, k);
        uklad->addWidget(przycisk);
    }
    connect(m_klasy, &QButtonGroup::idClicked, this, &TMainForm::KlasaClick);
}

// --- State ------------------------------------------------------------------------------

DOMElement *TMainForm::GroupRoot() const
{
    return m_grupa->Aktywna() ? m_grupa->Korzen() : nullptr;
}

void TMainForm::DokumentModified()
{
    UstawZmieniona(true);
    m_pliki->GrupaZmieniona();
}

void TMainForm::UstawZmieniona(bool zmieniona)
{
    if (!zmieniona)
        m_pliki->GrupaBezZmian();
    if (m_groupModified == zmieniona)
        return;
    m_groupModified = zmieniona;
    UstawTytul();
}

DOMElement *TMainForm::WybranyUczen() const
{
    return m_selectedStudent >= 0 ? Uczen(GroupRoot(), m_selectedStudent) : nullptr;
}

int TMainForm::IndeksRodzaju() const
{
    return m_rodzajDoku->currentIndex();
}

QString TMainForm::NazwaWzoru() const
{
    return m_wzor ? m_wzor->NazwaPliku() : QString();
}

QPushButton *TMainForm::PrzyciskKlasy(int indeks) const
{
    return qobject_cast<QPushButton *>(m_klasy->button(indeks));
}

QAction *TMainForm::Akcja(const QString &nazwa) const
{
    return m_polecenia->Akcja(nazwa);
}

bool TMainForm::Gotowa(const QString &nazwa) const
{
    return m_polecenia->Gotowa(nazwa);
}

bool TMainForm::Wyroznienie() const
{
    return m_pasek->isChecked();
}

bool TMainForm::TrybPozycjonowania() const
{
    return Akcja(QStringLiteral("TrybPozycjonowania"))->isChecked();
}

QString TMainForm::KatalogDialogow() const
{
    return m_pliki->KatalogDialogow();
}

void TMainForm::ZakonczEdycje()
{
    if (m_veDokument)
        m_veDokument->ZamknijEdytor();
    ZatwierdzZakladki();
}

void TMainForm::UstawKomunikatStatusu(const QString &tekst)
{
    if (!m_komunikatStatusu) {
        m_komunikatStatusu = new QLabel(this);
        m_komunikatStatusu->setObjectName(QStringLiteral("KomunikatStatusu"));
        statusBar()->addPermanentWidget(m_komunikatStatusu);
    }
    m_komunikatStatusu->setText(tekst);
}

QTreeWidgetItem *TMainForm::WezelUcznia(int indeks) const
{
    return indeks < 0 ? nullptr : m_treeView->Wezel(indeks);
}

QList<int> TMainForm::KolejnoscUczniow() const
{
    return m_treeView->Kolejnosc();
}

void TMainForm::UstawTytul()
{
    setWindowTitle(TytulOkna(m_grupa->Aktywna(), m_grupa->NazwaPliku(), m_groupModified));
}

void TMainForm::PokazZestawWStatusie()
{
    if (!m_panelStatusu) {
        m_panelStatusu = new QLabel(this);
        m_panelStatusu->setObjectName(QStringLiteral("PanelStatusu"));
        statusBar()->addWidget(m_panelStatusu, 1);
    }
    const QString nazwa = ListaZestawowWzorow().Nazwa(ZestawWzorow);
    m_panelStatusu->setText(nazwa.isEmpty() ? QString() : QStringLiteral("Zestaw wzorów: ") + nazwa);
}

// --- The open group ---------------------------------------------------------------------

bool TMainForm::CloseGroup(bool pytaj)
{
    if (pytaj && !m_pliki->AskToSave())
        return false;
    ZakonczEdycje();
    m_grupa->Zamknij();
    m_dostawca->Historia().Wyczysc();
    m_groupModified = false;
    m_pliki->GrupaBezZmian();
    UstawTytul();
    EnableGroupActions(false);
    m_selectedStudent = -1;
    m_studentSex.clear();
    m_treeView->Wyczysc();
    WyczyscDaneUcznia();
    m_veDokument->UstawFormatyUcznia(nullptr);
    m_veDokument->UstawFormatyGrupy(nullptr);
    m_dostawca->Powiaz();
    // No form is shown without a group.
    m_veDokument->UstawWzor(nullptr);
    m_wzor.reset();
    AnalizujPrzedmioty(nullptr);
    m_veDokument->setEnabled(false);
    m_veDokument->update();
    UstawPasek(false);
    m_pasek->setEnabled(false);
    // No form, no positioning mode.
    UpdatePositioningAction();
    return true;
}

void TMainForm::PokazGrupe()
{
    UstawTytul();
    m_veDokument->UstawFormatyUcznia(nullptr);
    m_veDokument->UstawFormatyGrupy(GroupRoot());
    EnableGroupActions(true);
    FillStudentTree();
    WczytajWzorDokumentu(m_pasek->isChecked());
    RefreshDocumentContext();
}

void TMainForm::PokazNowaGrupe()
{
    m_groupModified = true;
    PokazGrupe();
    m_pliki->GrupaZmieniona();
}

bool TMainForm::OpenGroupFile(const QString &sciezka)
{
    const QString pelna = QFileInfo(sciezka).absoluteFilePath();
    {
        TKlepsydra klepsydra;
        if (!m_grupa->WczytajGrupe(pelna)) {
            CloseGroup(false);
            return false;
        }
    }
    m_pliki->DodajDoOstatnich(pelna);
    m_groupModified = false;
    PokazGrupe();
    // The teacher sees a form at once: the first student of the list is chosen.
    if (const QList<int> kolejnosc = m_treeView->Kolejnosc(); !kolejnosc.isEmpty())
        WybierzUcznia(kolejnosc.constFirst());
    // What the file holds that could not be read, or that is wrong.
    if (const QString uwagi = OpisUwagGrupy(m_grupa->Uwagi()); !uwagi.isEmpty())
        ShowMessageBox(uwagi, QFileInfo(pelna).fileName(), MB_OK | MB_ICONWARNING);
    return true;
}

void TMainForm::EnableGroupActions(bool enabled)
{
    m_treeView->setEnabled(enabled);
    m_panelGlowny->setEnabled(enabled);
    if (enabled)
        SprawdzZestawGrupy();
    UpdateClassButtons();
    OdswiezPolecenia();
}

void TMainForm::OdswiezPolecenia()
{
    m_polecenia->Odswiez();
    OdswiezZakladki();
}

// --- Pages beside the form ----------------------------------------------------------------

void TMainForm::DodajZakladke(TZakladkaOkna *zakladka)
{
    m_zakladkiOkna.append(zakladka);
    // The commands bring their pages before the page holder exists; it takes them when made.
    if (m_zakladki)
        WstawZakladke(zakladka);
}

void TMainForm::WstawZakladke(TZakladkaOkna *zakladka)
{
    m_zakladki->setTabVisible(m_zakladki->addTab(zakladka->Strona(), zakladka->Tytul()),
                              zakladka->Widoczna());
}

TZakladkaOkna *TMainForm::BiezacaZakladka() const
{
    for (TZakladkaOkna *z : m_zakladkiOkna)
        if (m_zakladki->currentWidget() == z->Strona())
            return z;
    return nullptr;
}

void TMainForm::OdswiezZakladki()
{
    for (TZakladkaOkna *z : std::as_const(m_zakladkiOkna)) {
        const bool widoczna = z->Widoczna();
        m_zakladki->setTabVisible(m_zakladki->indexOf(z->Strona()), widoczna);
        if (!widoczna && m_zakladki->currentWidget() == z->Strona())
            m_zakladki->setCurrentWidget(m_veDokument);
        if (widoczna)
            z->Odswiez();
    }
}

void TMainForm::ZatwierdzZakladki()
{
    for (TZakladkaOkna *z : std::as_const(m_zakladkiOkna))
        z->Zatwierdz();
}

// --- Student list and document selection ---------------------------------------------

void TMainForm::UpdatePositioningAction()
{
    ::OdswiezPozycjonowanie(*m_polecenia, *this);
}

void TMainForm::MenuUczniaPopup(const QPoint &punkt)
{
    if (!m_grupa->Aktywna())
        return;
    const bool uczen = m_selectedStudent >= 0 && m_treeView->BiezacyIndeks() >= 0;
    m_polecenia->Wlacz(QStringLiteral("EdytujUcznia"), uczen);
    m_polecenia->Wlacz(QStringLiteral("UsunUcznia"), uczen);
    m_menuUcznia->popup(m_treeView->viewport()->mapToGlobal(punkt));
}

// --- TOdswiezanieKonfiguracji ---------------------------------------------------------

void TMainForm::UstawWolnyWpisOcen()
{
    const int indeks = m_rodzajDoku->currentIndex();
    m_veDokument->UstawWolnyWpisOcen(WywiadowkaStylWolny && (indeks == 0 || indeks == 1));
}

void TMainForm::OznaczZmianeGrupy()
{
    DokumentModified();
}

void TMainForm::OdswiezPozycjonowanie()
{
    UpdatePositioningAction();
}

void TMainForm::UniewaznijSrednie()
{
    m_dostawca->UniewaznijSrednie();
}

void TMainForm::OdswiezKontekstDokumentu()
{
    RefreshDocumentContext();
}

void TMainForm::ZmienionoZestawLubNumer(bool zmienionyZestaw)
{
    PokazZestawWStatusie();
    if (zmienionyZestaw && GroupRoot())
        OstrzezOKlasachPozaZestawem();
    UpdateClassButtons();
    m_dostawca->Powiaz();
    if (zmienionyZestaw)
        OdswiezPolecenia();
    WczytajWzorDokumentu(m_pasek->isChecked());
    RefreshDocumentContext();
}

void TMainForm::UstawListeWyrazow()
{
    m_veDokument->UstawListeWyrazow(&WyrazyNieNaKoncu);
}

bool TMainForm::UstawWidok()
{
    const bool gilosz = m_isCertificate && PokazujGilosz;
    const bool zmiana = m_veDokument->PokazGilosz() != gilosz || m_veDokument->KreskujPola() != Kreskowanie ||
                        m_veDokument->KreskujCzesciPol() != KreskowanieCzesciowe ||
                        m_veDokument->UwzgledniajKropkowanie() != WykropkowanePola;
    m_veDokument->UstawPokazGilosz(gilosz);
    m_veDokument->UstawKreskujPola(Kreskowanie);
    m_veDokument->UstawKreskujCzesciPol(KreskowanieCzesciowe);
    m_veDokument->UstawUwzgledniajKropkowanie(WykropkowanePola);
    return zmiana;
}

void TMainForm::Odmaluj()
{
    m_veDokument->update();
}
