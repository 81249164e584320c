#pragma once

// The window "Statystyki": the averages and grade counts of the current class
// of the open group for the half-year or the end of the year, in five tabs.
// The statistics are computed once when the window opens; the choice
// "Semestry:" only fills the tables again. A double click on a student of
// the first tab, or on a subject of the second, shows that row or column in
// the third. "Drukuj" prints the table of the tab through the print system,
// "Eksportuj" writes it to a workbook or a CSV file.

#include "stats/raporty_statystyki.h"
#include "stats/tabele_statystyki.h"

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
class QTabWidget;
class QTableWidget;

// Shows the window modally for the class, the semester (none: "Drugi"), the
// group's name and its students, with the hourglass while it computes; the
// report project "statystyki" is opened for printing and closed with the
// window. True when the window was closed with OK.
bool PokazStatystyki(QWidget *wlasciciel, const QString &nazwaKlasy, std::optional<TSemestr> semestr,
                     const QString &nazwaGrupy, const QList<xercesc::DOMElement *> &uczniowie);

class TStatystyki : public QDialog
{
    Q_OBJECT

public:
    TStatystyki(QWidget *rodzic, const QString &nazwaKlasy, const QString &nazwaGrupy,
                const QList<xercesc::DOMElement *> &uczniowie);
    ~TStatystyki() override;

    void UstawSemestr(TSemestr semestr);
    TSemestr Semestr() const;
    // Computes the statistics and fills the tables.
    void Oblicz();
    // Opens the report project; a project that cannot be opened is logged
    // and told in a box, and printing will then fail.
    void OtworzProjekt(const QString &sciezka);

    // "Drukuj" and "Eksportuj" for the table of the current tab.
    void Drukuj();
    void Eksportuj();

    const TTabeleStatystyki &Tabele() const { return m_tabele; }
    TRaportyStatystyki &Raporty() { return m_raporty; }
    // For tests and pictures.
    QTabWidget *Zakladki() const { return m_zakladki; }
    QTableWidget *Siatka(TRodzajTabeli tabela) const { return m_siatki[tabela]; }
    QComboBox *Semestry() const { return m_semestry; }
    QLineEdit *SredniaUczniow() const { return m_sredniaUczniow; }
    QLineEdit *SredniaPrzedmiotow() const { return m_sredniaPrzedmiotow; }
    QPushButton *PrzyciskDrukuj() const { return m_drukuj; }
    QPushButton *PrzyciskEksportuj() const { return m_eksportuj; }

private:
    void Zbuduj();
    void Wypelnij();
    void PokazTabele(TRodzajTabeli rodzaj);
    void DwuklikUcznia(int wiersz);
    void DwuklikPrzedmiotu(int wiersz);

    std::unique_ptr<TSrednie> m_srednie;
    bool m_obliczone = false;
    TTabeleStatystyki m_tabele;
    TRaportyStatystyki m_raporty;

    QComboBox *m_semestry = nullptr;
    QTabWidget *m_zakladki = nullptr;
    std::array<QTableWidget *, LiczbaTabel> m_siatki{};
    QLineEdit *m_sredniaUczniow = nullptr;
    QLineEdit *m_sredniaPrzedmiotow = nullptr;
    QLabel *m_uwagaOcen = nullptr;
    QPushButton *m_drukuj = nullptr;
    QPushButton *m_eksportuj = nullptr;
};
