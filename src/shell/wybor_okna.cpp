// The main window's student list and document selection: choosing a
// student, a document kind, a class and the distinction, loading the
// template they give, the pages, the zoom and the sort order of the list.
// The rules live in group/wybor_dokumentu.h; this wires them to the panel.

#include "group/grupa.h"
#include "templates/zestawy_wzorow.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/Srednie.h"
#include "group/narzedzia_grupy.h"
#include "group/przedmioty.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "shell/main.h"
#include "templates/xml_wzor_dokumentu.h"
#include "view/druk_widok.h"
#include "view/edycja_pol.h"
#include "widgets/dialog_pliku.h"
#include "widgets/polecenia.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using xercesc::DOMElement;

void TMainForm::SprawdzZestawGrupy()
{
    const TZestawGrupy wynik = ::SprawdzZestawGrupy(GroupRoot(), ListaZestawowWzorow(), ZestawWzorow);
    switch (wynik.Wynik) {
    case TZestawGrupy::Zmieniony:
        ZestawWzorow = wynik.Pozycja;
        PokazZestawWStatusie();
        WczytajWzorDokumentu(m_pasek->isChecked());
        break;
    case TZestawGrupy::Nieznany:
        ShowMessageBox(TekstNieznanegoZestawu(wynik.Nazwa), QStringLiteral("Ostrzeżenie"),
                       MB_OK | MB_ICONWARNING);
        break;
    case TZestawGrupy::BezZmian:
    case TZestawGrupy::Uzupelniony:
        break;
    }
    OstrzezOKlasachPozaZestawem();
}

void TMainForm::OstrzezOKlasachPozaZestawem()
{
    if (const QString poza = TekstKlasPozaZestawem(GroupRoot(), ZestawWzorow); !poza.isEmpty()) {
        LogMessage(LogOstrzezenie, m_grupa->NazwaPliku() + QStringLiteral(": ") + poza);
        ShowMessageBox(poza, QStringLiteral("Ostrzeżenie"), MB_OK | MB_ICONWARNING);
    }
}

void TMainForm::FillStudentTree()
{
    // Students removed from the file take their typed values' history along.
    m_dostawca->Historia().ZostawUczniow(Uczniowie(GroupRoot()));
    m_treeView->Wypelnij(GroupRoot(), [this](const DOMElement *uczen) {
        return StudentHasDistinction(uczen, m_indeksKlasy, m_documentKind);
    });
}

void TMainForm::WyczyscDaneUcznia()
{
    m_infoImie->clear();
    m_infoNazwisko->clear();
}

void TMainForm::UstawPasek(bool wcisniety)
{
    m_pasek->setChecked(wcisniety);
    m_imagePasek->setVisible(wcisniety);
}

void TMainForm::WybierzUcznia(int indeks)
{
    if (QTreeWidgetItem *wezel = m_treeView->Wezel(indeks))
        m_treeView->setCurrentItem(wezel);
}

void TMainForm::OdswiezUczniow(int indeks)
{
    FillStudentTree();
    if (indeks >= 0)
        WybierzUcznia(indeks);
    else
        TreeViewChange();
}

void TMainForm::WybierzRodzajDokumentu(int indeks)
{
    ZakonczEdycje();
    m_rodzajDoku->setCurrentIndex(indeks);
    RodzajDokuChange(true);
}

void TMainForm::PokazPole(int uczen, int klasa, const QString &rodzaj, const QString &pole)
{
    const int indeksRodzaju = IndeksRodzajuDlaZapisanego(rodzaj, m_rodzajDoku->currentIndex());
    if (indeksRodzaju >= 0 && indeksRodzaju != m_rodzajDoku->currentIndex())
        WybierzRodzajDokumentu(indeksRodzaju);
    if (klasa >= 0 && klasa != m_indeksKlasy)
        KlasaClick(klasa);
    if (uczen != m_selectedStudent)
        WybierzUcznia(uczen);
    const TDokDokument *model = m_veDokument->Model();
    const int strona = model ? StronaPola(*model, pole) : -1;
    if (strona >= 0 && strona != m_currentPage) {
        m_currentPage = strona;
        ShowPage();
    }
}

void TMainForm::TreeViewChange()
{
    ZakonczEdycje();
    DOMElement *grupa = GroupRoot();
    if (!grupa)
        return;
    const int indeks = m_treeView->BiezacyIndeks();
    if (indeks >= 0) {
        try {
            m_selectedStudent = indeks;
            DOMElement *uczen = Uczen(grupa, indeks);
            m_infoImie->setText(TekstAtrybutu(uczen, QStringLiteral("imie")));
            m_infoNazwisko->setText(TekstAtrybutu(uczen, QStringLiteral("nazwisko")));
            bool wczytaj = false;
            if (m_rodzajDoku->currentIndex() < 0) {
                m_rodzajDoku->setCurrentIndex(IndeksSwiadectwa);
                RodzajDokuChange(true);
            } else {
                wczytaj = !m_veDokument->Wzor();
            }
            const bool wyroznienie = StudentHasDistinction(uczen, m_indeksKlasy, m_documentKind);
            if (wyroznienie != m_pasek->isChecked()) {
                UstawPasek(wyroznienie);
                wczytaj = true;
            }
            if (wczytaj) {
                UpdateClassButtons();
                WczytajWzorDokumentu(wyroznienie);
            }
            m_veDokument->UstawFormatyUcznia(uczen);
            const QString plec = TekstAtrybutu(uczen, QStringLiteral("plec"));
            if (!plec.isEmpty())
                m_studentSex = plec.left(1);
            m_veDokument->setEnabled(true);
        } catch (const std::exception &e) {
            LogMessage(LogDebug, QStringLiteral("Wybór ucznia: ") + ErrorClassName(e) + QStringLiteral(": ") +
                                     ErrorText(e));
        }
    } else {
        m_selectedStudent = -1;
        m_studentSex.clear();
        WyczyscDaneUcznia();
        m_veDokument->UstawFormatyUcznia(nullptr);
        m_veDokument->setEnabled(false);
    }
    m_pasek->setEnabled(PasekDostepny(m_documentKind, m_selectedStudent >= 0));
    RefreshDocumentContext();
    m_veDokument->update();
}

void TMainForm::RodzajDokuChange(bool odUzytkownika)
{
    const int indeks = m_rodzajDoku->currentIndex();
    m_documentKind = RodzajZapisany(indeks);
    m_pasek->setEnabled(PasekDostepny(m_documentKind, m_selectedStudent >= 0));
    OdswiezPolecenia();
    UpdateClassButtons();
    m_dostawca->Powiaz();
    RefreshDocumentContext();
    RefreshDistinctionMarks();
    UstawWolnyWpisOcen();
    if (odUzytkownika) {
        WczytajWzorDokumentu(m_pasek->isChecked());
        m_veDokument->update();
    }
}

void TMainForm::KlasaClick(int indeksKlasy)
{
    ZakonczEdycje();
    m_dostawca->Powiaz();
    m_indeksKlasy = indeksKlasy;
    const QString nazwa = NazwaKlasy(indeksKlasy);
    for (DOMElement *klasa : Klasy(GroupRoot()))
        UstawAtrybut(klasa, QStringLiteral("aktywna"),
                     TekstAtrybutu(klasa, QStringLiteral("nazwa")) == nazwa ? 1 : 0);
    if (QAbstractButton *przycisk = m_klasy->button(indeksKlasy))
        przycisk->setChecked(true);
    RefreshDocumentContext();
    RefreshDistinctionMarks();
    WczytajWzorDokumentu(m_pasek->isChecked());
    m_veDokument->update();
}

void TMainForm::PasekClick()
{
    ZakonczEdycje();
    const bool wcisniety = m_pasek->isChecked();
    UpdateClassButtons();
    WczytajWzorDokumentu(wcisniety);
    OdswiezPolecenia();
    m_dostawca->Powiaz();
    if (m_selectedStudent >= 0) {
        m_imagePasek->setVisible(wcisniety);
        if (QTreeWidgetItem *wezel = WezelUcznia(m_selectedStudent))
            m_treeView->UstawWyroznienie(wezel, wcisniety);
        RefreshDocumentContext();
        m_dostawca->UstawWyroznienie(wcisniety);
        DokumentModified();
        if (NajpierwPaski)
            m_treeView->Posortuj();
    }
    m_veDokument->update();
    // The mark stays; the teacher is told when the grades do not earn it.
    if (wcisniety && m_selectedStudent >= 0)
        if (const QString ostrzezenie = OstrzezenieWyroznienia(WybranyUczen(), m_dostawca->DokumentUcznia());
            !ostrzezenie.isEmpty())
            ShowMessageBox(ostrzezenie, QStringLiteral("Ostrzeżenie"), MB_OK | MB_ICONWARNING);
}

void TMainForm::BlokujClick()
{
    m_veDokument->Zablokuj(m_blokuj->isChecked());
}

void TMainForm::UpdateClassButtons()
{
    m_indeksKlasy = -1;
    const TStanKlas stan = StanPrzyciskowKlas(
        GroupRoot(), ZestawWzorow, CzySwiadectwo(m_rodzajDoku->currentIndex()), m_pasek->isChecked());
    const TZakresKlas klasyZestawu = KlasyZestawu(ZestawWzorow);
    m_klasy->setExclusive(false);
    for (int k = 0; k < LiczbaKlas; ++k) {
        QAbstractButton *przycisk = m_klasy->button(k);
        przycisk->setVisible(klasyZestawu.Zawiera(k));
        przycisk->setEnabled(stan.Dostepna[size_t(k)]);
        przycisk->setChecked(k == stan.Biezaca);
    }
    m_klasy->setExclusive(true);
    m_indeksKlasy = stan.Biezaca;
}

void TMainForm::RefreshDocumentContext()
{
    DOMElement *grupa = GroupRoot();
    if (grupa)
        m_dostawca->Powiaz(WybranyUczen(), Klasy(grupa), TekstPodelementu(grupa, QStringLiteral("symbol")),
                           m_indeksKlasy, m_documentKind);
    else
        m_dostawca->Powiaz();
    OdswiezZakladki();
    m_veDokument->ZresetujUklady();
    m_veDokument->update();
}

void TMainForm::RefreshDistinctionMarks()
{
    const bool wyroznienie = m_treeView->OdswiezWyroznienia([this](const DOMElement *uczen) {
        return StudentHasDistinction(uczen, m_indeksKlasy, m_documentKind);
    });
    if (WezelUcznia(m_selectedStudent))
        UstawPasek(wyroznienie);
}

void TMainForm::WczytajWzorDokumentu(bool wyroznienie)
{
    const int rodzaj = m_rodzajDoku->currentIndex();
    m_isCertificate = CzySwiadectwo(rodzaj);
    m_veDokument->UstawPokazGilosz(m_isCertificate && PokazujGilosz);
    const QString nazwa = WzorDlaWyboru(ZestawWzorow, rodzaj, m_indeksKlasy, wyroznienie);
    if (!nazwa.isEmpty() && nazwa == NazwaWzoru())
        return;

    TKlepsydra klepsydra;
    if (!nazwa.isEmpty()) {
        try {
            auto nowy = std::make_unique<TPlikWzoru>(WczytajPlikWzoru(ProgramFolder(), nazwa));
            m_veDokument->UstawWzor(nowy->Korzen());
            m_wzor = std::move(nowy);
            ++m_liczbaWczytanWzorow;
            ZglosBrakujaceObrazy(nazwa);
        } catch (const std::exception &e) {
            ReportError(ErrorClassName(e), nazwa + QStringLiteral(": ") + ErrorText(e),
                        QStringLiteral("Błąd otwarcia wzoru dokumentu"),
                        QStringLiteral("Nie można otworzyć wzoru dokumentu. Zainstaluj program ponownie."),
                        true);
            // The template bound before stays bound.
            if (m_wzor && m_veDokument->Wzor() != m_wzor->Korzen()) {
                try {
                    m_veDokument->UstawWzor(m_wzor->Korzen());
                } catch (const std::exception &) {
                    m_veDokument->UstawWzor(nullptr);
                    m_wzor.reset();
                }
            }
        }
    } else {
        m_veDokument->UstawWzor(nullptr);
        m_wzor.reset();
        if (m_isCertificate && m_indeksKlasy >= 0 && ZestawWzorow >= 0 &&
            ZestawWzorow < ListaZestawowWzorow().Liczba())
            ShowMessageBox(
                TekstBrakuSwiadectwa(wyroznienie, m_indeksKlasy, ListaZestawowWzorow().Nazwa(ZestawWzorow),
                                     KlasyZestawu(ZestawWzorow)),
                QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    }
    AnalizujPrzedmioty(m_veDokument->Model());
    const TDokDokument *model = m_veDokument->Model();
    m_currentPage = StronaPoZmianieWzoru(m_currentPage, model ? model->LiczbaStron() : 0);
    ShowPage();
    UpdatePositioningAction();
}

void TMainForm::ZglosBrakujaceObrazy(const QString &wzor)
{
    const QList<TBrakObrazu> &braki = m_veDokument->Rysownik().BrakujaceObrazy();
    if (braki.isEmpty() || m_wzoryZBrakamiObrazow.contains(wzor))
        return;
    m_wzoryZBrakamiObrazow.insert(wzor);
    QString lista;
    for (const TBrakObrazu &b : braki)
        lista += QStringLiteral("- %1: %2\r\n").arg(b.Plik, b.Powod);
    ShowMessageBox(QStringLiteral("Nie można wczytać obrazów wzoru dokumentu %1:\r\n").arg(wzor) + lista +
                       QStringLiteral("Dokument będzie wyświetlany i drukowany bez nich. Jeśli to się "
                                      "powtarza, zainstaluj program ponownie."),
                   QStringLiteral("Ostrzeżenie"), MB_OK | MB_ICONWARNING);
}

void TMainForm::ShowPage()
{
    const TDokDokument *model = m_veDokument->Model();
    if (model && model->LiczbaStron() > 0) {
        const int ostatnia = model->LiczbaStron() - 1;
        if (m_currentPage < 0 || m_currentPage > ostatnia)
            m_currentPage = ostatnia;
        m_veDokument->WybierzStrone(m_currentPage);
        m_edycjaPol->OdswiezOknoPrzesuniec();
    }
    m_polecenia->Odswiez();
}

void TMainForm::PagePrevious()
{
    if (m_currentPage > 0) {
        --m_currentPage;
        ShowPage();
    }
}

void TMainForm::PageNext()
{
    const TDokDokument *model = m_veDokument->Model();
    if (model && m_currentPage < model->LiczbaStron() - 1) {
        ++m_currentPage;
        ShowPage();
    }
}

int TMainForm::Zoom() const
{
    return m_veDokument->Zoom();
}

void TMainForm::ZoomChange()
{
    const int indeks = m_zoom->currentIndex();
    if (indeks >= 0 && indeks < int(WartosciZoom.size()))
        m_veDokument->UstawZoom(WartosciZoom[indeks]);
}

void TMainForm::ZoomIn()
{
    const int zoom = ZoomWiekszy(Zoom());
    if (zoom != Zoom())
        m_zoom->setCurrentIndex(IndeksZoom(zoom));
}

void TMainForm::ZoomOut()
{
    const int zoom = ZoomMniejszy(Zoom());
    if (zoom != Zoom())
        m_zoom->setCurrentIndex(IndeksZoom(zoom));
}

void TMainForm::ZoomSet100()
{
    m_zoom->setCurrentIndex(IndeksZoom100);
    m_veDokument->UstawZoom(100);
}

void TMainForm::SortNazwImieClick()
{
    KryteriumSortowania = 0;
    m_treeView->Posortuj();
}

void TMainForm::SortNrDzClick()
{
    KryteriumSortowania = 1;
    m_treeView->Posortuj();
}

void TMainForm::SortWyrClick()
{
    NajpierwPaski = m_sortWyr->isChecked();
    m_treeView->Posortuj();
}
