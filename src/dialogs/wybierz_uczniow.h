#pragma once

// The student picker "Wybór uczniów": a check list of students in
// alphabetical order with "Zaznacz wszystkich", "Odznacz wszystkich", "OK"
// (enabled only while a student is ticked) and "Anuluj".

#include "dialogs/wybierz_uczniow_reguly.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

class TWybierzUczniow : public QDialog
{
    Q_OBJECT

public:
    explicit TWybierzUczniow(QWidget *rodzic = nullptr);

    // Adds one item per student (a null text leaves the student out) and
    // builds the index table.
    void Wypelnij(const QStringList &teksty);

    // The student indexes of the ticked items, in the list's order.
    QList<int> Zaznaczeni() const;
    // Ticks or unticks the item of a student index.
    void Zaznacz(int indeksUcznia, bool zaznaczony);
    void ZaznaczWszystkich();
    void OdznaczWszystkich();
    // The position of a student index in the list; -1 when not listed.
    int PozycjaUcznia(int indeksUcznia) const;

    QListWidget *Lista() const { return m_lista; }
    QPushButton *PrzyciskOk() const { return m_ok; }
    QPushButton *PrzyciskZaznacz() const { return m_zaznacz; }
    QPushButton *PrzyciskOdznacz() const { return m_odznacz; }

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    // Above the list: room for controls of a derived dialog.
    QVBoxLayout *UkladGrupy() const { return m_ukladGrupy; }
    QGroupBox *Grupa() const { return m_grupa; }

private:
    void OdswiezOk();

    QGroupBox *m_grupa = nullptr;
    QVBoxLayout *m_ukladGrupy = nullptr;
    QListWidget *m_lista = nullptr;
    QPushButton *m_zaznacz = nullptr;
    QPushButton *m_odznacz = nullptr;
    QPushButton *m_ok = nullptr;
    TWyborUczniow m_wybor;
};

// Shows the picker for the given item texts; on "OK" fills `wybrani` with the
// ticked student indexes (list order) and returns true.
bool WybierzUczniow(QWidget *rodzic, const QStringList &teksty, QList<int> &wybrani);
