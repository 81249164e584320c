#pragma once

// The dialog "Pobierz aktualizację": a short text, the log of what happens,
// "Pobierz" (with "Anuluj" in its place while the program waits for the
// server) and a progress bar shown while working. The procedure itself is
// TAktualizacja.

#include "update/aktualizacja.h"
#include "widgets/dialog_pliku.h"

#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TDlgUpdate : public QDialog, public TWidokAktualizacji
{
    Q_OBJECT

public:
    explicit TDlgUpdate(QWidget *rodzic, TParametryAktualizacji parametry = ParametryAktualizacji());
    ~TDlgUpdate() override;

    QPlainTextEdit *Dziennik() const { return m_dziennik; }
    QPushButton *PrzyciskPobierz() const { return m_pobierz; }
    QPushButton *PrzyciskAnuluj() const { return m_anuluj; }
    QPushButton *PrzyciskZamknij() const { return m_zamknij; }
    QProgressBar *Pasek() const { return m_pasek; }
    TStanAktualizacji Stan() const { return m_aktualizacja->Stan(); }

    // Closing the dialog while it checks or downloads stops the transfer;
    // while it asks or hands the package over it stays open.
    void reject() override;

    // TWidokAktualizacji
    void UstawStan(TStanAktualizacji stan) override;
    void WyczyscDziennik() override;
    void Dopisz(const QString &wiersz) override;
    void ZaznaczOstatniWiersz() override;
    void Postep(qint64 maksimum, qint64 wartosc) override;

signals:
    // The state changed (for whoever watches the dialog).
    void ZmianaStanu(TStanAktualizacji stan);

private:
    void PobierzClick();

    QPlainTextEdit *m_dziennik;
    QPushButton *m_pobierz;
    QPushButton *m_anuluj;
    QPushButton *m_zamknij;
    QProgressBar *m_pasek;
    std::optional<TKlepsydra> m_klepsydra;
    std::unique_ptr<TAktualizacja> m_aktualizacja;
};
