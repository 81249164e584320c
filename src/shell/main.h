#pragma once

// The main window TMainForm: the program's only top-level window, a frame.
// It holds the open class file and its modified flag, the selection (student,
// document kind, class, distinction, page), the page view with its value
// providers and field position store, and the widgets around them: menus,
// tool bar, the student list with the document choice, the class buttons.
//
// The commands of the menus come from the subsystems (widgets/polecenia.h):
// each declares its own, with its place in the menus and its availability
// rule, and works on the window through TOknoGlowne. The rules the frame
// applies live in plain functions (group/wybor_dokumentu.h,
// group/pliki_grupy.h).

#include "group/pliki_grupy.h"
#include "shell/konfiguracja.h"
#include "shell/lista_uczniow.h"
#include "widgets/okno_glowne.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TPlikWzoru;
class TPlikiOkna;
class TPolecenia;
class TSplashScreen;

class TMainForm : public QMainWindow, public TOknoGlowne, public TOdswiezanieKonfiguracji
{
    Q_OBJECT

public:
    // Builds the window (the start-up steps) and opens the class file when
    // `argumenty` (the command line's positional arguments) holds exactly one.
    explicit TMainForm(const QStringList &argumenty = {}, QWidget *rodzic = nullptr);
    ~TMainForm() override;

    // The splash to close at the first showing.
    void UstawSplash(TSplashScreen *splash);

    // --- TOknoGlowne --------------------------------------------------------

    QWidget *Okno() override { return this; }
    TGrupa &Grupa() const override { return *m_grupa; }
    xercesc::DOMElement *GroupRoot() const override;
    void DokumentModified() override;
    void ZakonczEdycje() override;
    int SelectedStudent() const override { return m_selectedStudent; }
    xercesc::DOMElement *WybranyUczen() const override;
    QList<int> KolejnoscUczniow() const override;
    int IndeksKlasy() const override { return m_indeksKlasy; }
    int IndeksRodzaju() const override;
    const QString &DocumentKind() const override { return m_documentKind; }
    bool IsCertificate() const override { return m_isCertificate; }
    bool Wyroznienie() const override;
    bool TrybPozycjonowania() const override;
    void PokazPole(int uczen, int klasa, const QString &rodzaj, const QString &pole) override;
    TVeDokument *VeDokument() const override { return m_veDokument; }
    TWartoscPolaDoku *Dostawca() const override { return m_dostawca.get(); }
    TPustePola *PustePola() const override { return m_pustePola.get(); }
    TZmiennePozycje *Pozycje() const override { return m_pozycje.get(); }
    TEdycjaPol *EdycjaPol() const override { return m_edycjaPol.get(); }
    QString KatalogDialogow() const override;
    void OdswiezUczniow(int indeks) override;
    void RefreshDocumentContext() override;
    void DodajZakladke(TZakladkaOkna *zakladka) override;
    TZakladkaOkna *BiezacaZakladka() const override;
    void UstawKomunikatStatusu(const QString &tekst) override;

    // --- State ------------------------------------------------------------

    bool GroupModified() const { return m_groupModified; }
    // The class file is saved (or dropped): not modified any more.
    void UstawNiezmieniona() { UstawZmieniona(false); }
    const QString &StudentSex() const { return m_studentSex; }

    // The template bound now ("sp_..."), empty when none, and how many
    // template files have been loaded so far.
    QString NazwaWzoru() const;
    int LiczbaWczytanWzorow() const { return m_liczbaWczytanWzorow; }

    // File handling: dialogs, saving, backups, recent files.
    TPlikiOkna &Pliki() const { return *m_pliki; }

    TListaUczniow *TreeView() const { return m_treeView; }
    QComboBox *RodzajDoku() const { return m_rodzajDoku; }
    QComboBox *ZoomList() const { return m_zoom; }
    QToolButton *Pasek() const { return m_pasek; }
    QToolButton *Blokuj() const { return m_blokuj; }
    QPushButton *PrzyciskKlasy(int indeks) const;
    QLabel *ImagePasek() const { return m_imagePasek; }
    QLabel *InfoImie() const { return m_infoImie; }
    QLabel *InfoNazwisko() const { return m_infoNazwisko; }
    QLabel *PanelStatusu() const { return m_panelStatusu; }
    QTabWidget *Zakladki() const { return m_zakladki; }
    QMenu *MenuUcznia() const { return m_menuUcznia; }
    QSplitter *Podzial() const { return m_podzial; }
    // An action by its name ("PlikZapisz"); null for an unknown name.
    QAction *Akcja(const QString &nazwa) const;
    // Whether a command's part of the program is there (else it stays disabled).
    bool Gotowa(const QString &nazwa) const;

    // The node of a student (by index in the group) in the list; null when none.
    QTreeWidgetItem *WezelUcznia(int indeks) const;

    // --- The open group ---------------------------------------------------

    // False when the user cancelled the question.
    bool CloseGroup(bool pytaj);
    bool OpenGroupFile(const QString &sciezka);
    // A class file just made in memory (File > New) shown as the open one.
    void PokazNowaGrupe();
    // The caption after the file name changed.
    void UstawTytul();

    // --- Selection ----------------------------------------------------------

    // The commands' availability, the class buttons and the pages beside the
    // form after the state changed.
    void OdswiezPolecenia();
    void FillStudentTree();
    void UpdateClassButtons();
    void UpdatePositioningAction();
    void RefreshDistinctionMarks();
    void ShowPage();
    void WczytajWzorDokumentu(bool wyroznienie);
    // Tells once per template in a run which of its images cannot be drawn.
    void ZglosBrakujaceObrazy(const QString &wzor);

    // The student at `indeks` selected in the list (-1: the group's node).
    void WybierzUcznia(int indeks);
    // The document kind chosen as by the user.
    void WybierzRodzajDokumentu(int indeks);
    void TreeViewChange();
    void RodzajDokuChange(bool odUzytkownika);
    void KlasaClick(int indeksKlasy);
    void PasekClick();
    void BlokujClick();
    void ZoomChange();
    void ZoomIn();
    void ZoomOut();
    void ZoomSet100();
    int Zoom() const;
    void PagePrevious();
    void PageNext();
    void SortNazwImieClick();
    void SortNrDzClick();
    void SortWyrClick();

    // --- TOdswiezanieKonfiguracji ------------------------------------------------

    void UstawWolnyWpisOcen() override;
    void OznaczZmianeGrupy() override;
    void OdswiezPozycjonowanie() override;
    void UniewaznijSrednie() override;
    void OdswiezKontekstDokumentu() override;
    void ZmienionoZestawLubNumer(bool zmienionyZestaw) override;
    void UstawListeWyrazow() override;
    bool UstawWidok() override;
    void Odmaluj() override;

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    void FormShow();
    void UtworzPolecenia();
    void UtworzMenu();
    void UtworzPasekNarzedzi();
    void UtworzPanelLewy();
    void UtworzPrzyciskiKlas();
    void ZastosujPolozenie();
    TPolozenieOkna BiezacePolozenie() const;
    void PokazZestawWStatusie();
    // The modified flag, shown in the caption.
    void UstawZmieniona(bool zmieniona);
    void UstawPasek(bool wcisniety);
    void WyczyscDaneUcznia();
    void MenuUczniaPopup(const QPoint &punkt);
    void SprawdzZestawGrupy();
    // Warns about the classes of the open file the current set lacks.
    void OstrzezOKlasachPozaZestawem();
    void PokazGrupe();
    void WstawZakladke(TZakladkaOkna *zakladka);
    void OdswiezZakladki();
    void ZatwierdzZakladki();
    void EnableGroupActions(bool enabled);

    // The group.
    std::unique_ptr<TGrupa> m_grupa;
    bool m_groupModified = false;

    // The page view and what it is given.
    TVeDokument *m_veDokument = nullptr;
    std::unique_ptr<TWartoscPolaDoku> m_dostawca;
    std::unique_ptr<TPustePola> m_pustePola;
    std::unique_ptr<TZmiennePozycje> m_pozycje;
    std::unique_ptr<TEdycjaPol> m_edycjaPol;
    std::unique_ptr<TPlikWzoru> m_wzor;
    int m_liczbaWczytanWzorow = 0;
    QSet<QString> m_wzoryZBrakamiObrazow; // already told

    // Selection.
    int m_selectedStudent = -1;
    int m_indeksKlasy = -1;
    QString m_documentKind;
    bool m_isCertificate = false;
    int m_currentPage = 0;
    QString m_studentSex;

    // Commands and file handling.
    TPolecenia *m_polecenia = nullptr;
    std::unique_ptr<TPlikiOkna> m_pliki;

    // Widgets.
    QSplitter *m_podzial = nullptr;
    QWidget *m_panelLewy = nullptr;
    QWidget *m_panelGlowny = nullptr;
    TListaUczniow *m_treeView = nullptr;
    QComboBox *m_rodzajDoku = nullptr;
    QComboBox *m_zoom = nullptr;
    QToolButton *m_pasek = nullptr;
    QToolButton *m_blokuj = nullptr;
    QLabel *m_imagePasek = nullptr;
    QLabel *m_infoImie = nullptr;
    QLabel *m_infoNazwisko = nullptr;
    QLabel *m_panelStatusu = nullptr;
    QLabel *m_komunikatStatusu = nullptr;
    QButtonGroup *m_klasy = nullptr;
    QWidget *m_panelKlas = nullptr;
    QTabWidget *m_zakladki = nullptr;
    QList<TZakladkaOkna *> m_zakladkiOkna; // pages beside the form
    QToolBar *m_pasekNarzedzi = nullptr;
    QMenu *m_menuUcznia = nullptr;
    QActionGroup *m_grupaSortowania = nullptr;
    QAction *m_sortNazwImie = nullptr;
    QAction *m_sortNrDz = nullptr;
    QAction *m_sortWyr = nullptr;

    QPointer<TSplashScreen> m_splash;
    bool m_pokazany = false;
};
