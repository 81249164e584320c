#pragma once

// The window "Statystyki": the averages and grade counts of the current class
// of the open group for the half-year or the end of the year, in five tabs,
// and the classification summary with its charts in the sixth. The
// statistics are computed once when the window opens; the choice
// "Semestry:" only fills the tables again (the summary is made again for the
// semester). A double click on a student of the first tab, or on a subject
// of the second, shows that row or column in the third. "Drukuj" prints the
// table of the tab (or the summary) through the print system, "Eksportuj"
// writes it to a workbook or a CSV file. The summary's tab takes the lesson
// hours of the period, which go into the class file.

#include "stats/raporty_statystyki.h"
#include "stats/raporty_zestawienia.h"
#include "stats/tabele_statystyki.h"
#include "stats/zestawienie.h"

#include <QDialog>
#include <QList>
#include <array>
#include <memory>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class TWidokWykresu;

// What the window shows.
struct TDaneStatystyki {
    xercesc::DOMElement *Grupa = nullptr; // the root of the class file
    int Klasa = -1;                       // the class index
    // The template set whose forms count the summary's grades, period by
    // period; -1 counts them all by the loaded form.
    int Zestaw = -1;
};

// The tab of the summary, after the five tables.
inline constexpr int ZakladkaZestawienia = LiczbaTabel;

// Shows the window modally for the class and the semester (none: "Drugi"),
// with the hourglass while it computes; the report projects "statystyki" and
// "zestawienie" are opened for printing and closed with the window. True
// when the class file was changed (the lesson hours).
bool PokazStatystyki(QWidget *wlasciciel, const TDaneStatystyki &dane, std::optional<TSemestr> semestr);

class TStatystyki : public QDialog
{
    Q_OBJECT

public:
    TStatystyki(QWidget *rodzic, const TDaneStatystyki &dane);
    ~TStatystyki() override;

    void UstawSemestr(TSemestr semestr);
    TSemestr Semestr() const;
    // Computes the statistics and fills the tables and the summary.
    void Oblicz();
    // Open the report projects; a project that cannot be opened is logged
    // and told in a box, and printing will then fail.
    void OtworzProjekt(const QString &sciezka);
    void OtworzProjektZestawienia(const QString &sciezka);

    // "Drukuj" and "Eksportuj" for the table of the current tab, or the summary.
    void Drukuj();
    void Eksportuj();

    const TTabeleStatystyki &Tabele() const { return m_tabele; }
    const TZestawienie &Zestawienie() const { return m_zestawienie; }
    const QList<TTabelaZestawienia> &TabeleZestawienia() const { return m_tabeleZestawienia; }
    TRaportyStatystyki &Raporty() { return m_raporty; }
    TRaportyZestawienia &RaportyZestawienia() { return m_raportyZestawienia; }
    // Whether the lesson hours typed changed the class file.
    bool GrupaZmieniona() const { return m_grupaZmieniona; }
    // For tests and pictures.
    QTabWidget *Zakladki() const { return m_zakladki; }
    QTableWidget *Siatka(TRodzajTabeli tabela) const { return m_siatki[tabela]; }
    QComboBox *Semestry() const { return m_semestry; }
    QLineEdit *SredniaUczniow() const { return m_sredniaUczniow; }
    QLineEdit *SredniaPrzedmiotow() const { return m_sredniaPrzedmiotow; }
    QPushButton *PrzyciskDrukuj() const { return m_drukuj; }
    QPushButton *PrzyciskEksportuj() const { return m_eksportuj; }
    QSpinBox *GodzinyZajec() const { return m_godziny; }
    QTextBrowser *TekstZestawienia() const { return m_tekstZestawienia; }
    QComboBox *Wykresy() const { return m_wykresy; }
    TWidokWykresu *Wykres() const { return m_wykres; }

private:
    void Zbuduj();
    QWidget *StronaZestawienia();
    void Wypelnij();
    void WypelnijZestawienie();
    void PokazWykres();
    void PokazTabele(TRodzajTabeli rodzaj);
    void DwuklikUcznia(int wiersz);
    void DwuklikPrzedmiotu(int wiersz);
    void ZmienGodziny(int godziny);
    void DrukujZestawienie();

    TDaneStatystyki m_dane;
    std::unique_ptr<TSrednie> m_srednie;
    bool m_obliczone = false;
    bool m_grupaZmieniona = false;
    TTabeleStatystyki m_tabele;
    TRaportyStatystyki m_raporty;
    TZestawienie m_zestawienie;
    QList<TTabelaZestawienia> m_tabeleZestawienia;
    TRaportyZestawienia m_raportyZestawienia;
    bool m_zestawieniePrzygotowane = false;

    QComboBox *m_semestry = nullptr;
    QTabWidget *m_zakladki = nullptr;
    std::array<QTableWidget *, LiczbaTabel> m_siatki{};
    QLineEdit *m_sredniaUczniow = nullptr;
    QLineEdit *m_sredniaPrzedmiotow = nullptr;
    QLabel *m_uwagaOcen = nullptr;
    QPushButton *m_drukuj = nullptr;
    QPushButton *m_eksportuj = nullptr;
    QSpinBox *m_godziny = nullptr;
    QTextBrowser *m_tekstZestawienia = nullptr;
    QComboBox *m_wykresy = nullptr;
    TWidokWykresu *m_wykres = nullptr;
};
