#pragma once

// The window side of the grade import: "Importuj oceny z arkusza…" asks
// for the export file, reads it and shows TOknoImportuOcen: first the
// mapping of the columns (sheet, header row, document, class, the meaning
// of every column, proposed and corrected by the teacher), then the preview
// (per student and subject the value now and the value imported, changes
// marked, problems listed, rows to untick). Applying writes the ticked rows
// as one step of "Cofnij", remembers the mapping for the file's layout and
// marks the class file changed. The rules are the core's
// (import_ocen/import_ocen.h); the window only shows them.

#include "import_ocen/import_ocen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class TOknoGlowne;

class TOknoImportuOcen : public QDialog
{
    Q_OBJECT

public:
    // The sheets of the file `plik`, the class file's root, its template set
    // and the class and document to start with.
    TOknoImportuOcen(QWidget *rodzic, const QString &plik, const QList<TArkusz> &arkusze, xercesc::DOMElement *grupa,
                     int zestaw, int klasa, TDokumentImportu dokument);

    // What the teacher chose (valid after accept()).
    const TPodgladImportu &Podglad() const { return m_podglad; }
    const TMapowanie &Mapowanie() const { return m_mapowanie; }
    const QList<TCelOceny> &Cele() const { return m_cele; }
    const QList<TArkusz> &Arkusze() const { return m_arkusze; }
    int Klasa() const;
    TDokumentImportu Dokument() const;

    // For tests and the help's pictures: the pages and their parts.
    void PokazPodglad();
    void PokazMapowanie();
    QTableWidget *TabelaKolumn() const { return m_kolumny; }
    QTableWidget *TabelaPodgladu() const { return m_tabela; }
    QPushButton *PrzyciskDalej() const { return m_dalej; }
    QPushButton *PrzyciskZastosuj() const { return m_zastosuj; }
    QLabel *Komunikat() const { return m_komunikat; }
    QComboBox *RoleKolumny(int kolumna) const;

private:
    void ZmienionoKlaseLubDokument();
    void ZmienionoArkusz();
    void WypelnijKolumny();
    void ZmienionoRole();
    void WypelnijPodglad();
    void OdswiezPodsumowanie();

    QString m_plik;
    QList<TArkusz> m_arkusze;
    xercesc::DOMElement *m_grupa;
    int m_zestaw;
    QList<int> m_klasy; // class index of each entry of the class list
    QList<TCelOceny> m_cele;
    TMapowanie m_mapowanie;
    TPodgladImportu m_podglad;
    bool m_wypelnianie = false;

    QStackedWidget *m_strony;
    QComboBox *m_arkusz;
    QSpinBox *m_wierszNaglowka;
    QComboBox *m_dokument;
    QComboBox *m_klasa;
    QTableWidget *m_kolumny;
    QLabel *m_komunikat;
    QPushButton *m_dalej;
    QLabel *m_podsumowanie;
    QTableWidget *m_tabela;
    QPlainTextEdit *m_problemy;
    QPushButton *m_wstecz;
    QPushButton *m_zastosuj;
};

// The command: the file dialog, the window, and the change recorded in the
// provider's history; nothing happens without an open class file.
void ImportujOceny(TOknoGlowne &okno);
// What the window does when the teacher applies the preview: the ticked
// rows written, the changes recorded as one step of the provider's history,
// the mapping remembered, the class file marked changed and the form shown
// again. Gives the number of values changed.
int ZastosujImportOcen(TOknoGlowne &okno, const TOknoImportuOcen &dialog);
