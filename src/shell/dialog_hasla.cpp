#include "shell/dialog_hasla.h"

#include "group/haslo_pliku.h"
#include "platform/szyfrowanie.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QLineEdit *PoleNaHaslo(QWidget *rodzic)
{
    auto *pole = new QLineEdit(rodzic);
    pole->setEchoMode(QLineEdit::Password);
    pole->setMinimumWidth(260);
    return pole;
}

QLabel *Opis(const QString &tekst, QWidget *rodzic)
{
    auto *etykieta = new QLabel(tekst, rodzic);
    etykieta->setWordWrap(true);
    return etykieta;
}

} // namespace

// --- A new password ---------------------------------------------------------------------

TDialogNowegoHasla::TDialogNowegoHasla(QWidget *rodzic, const QString &tytul, bool naNosnik) : QDialog(rodzic)
{
    setWindowTitle(tytul);
    auto *uklad = new QVBoxLayout(this);
    m_opis = Opis(QString(), this);
    uklad->addWidget(m_opis);
    auto *formularz = new QFormLayout;
    m_pole = PoleNaHaslo(this);
    m_powtorzenie = PoleNaHaslo(this);
    formularz->addRow(QStringLiteral("&Hasło:"), m_pole);
    formularz->addRow(QStringLiteral("&Powtórz hasło:"), m_powtorzenie);
    uklad->addLayout(formularz);

    m_sila = new QProgressBar(this);
    m_sila->setRange(0, 4);
    m_sila->setTextVisible(false);
    m_sila->setMaximumHeight(10);
    m_opisSily = new QLabel(this);
    uklad->addWidget(m_sila);
    uklad->addWidget(m_opisSily);
    uklad->addWidget(
        Opis(QStringLiteral("Dobre hasło to kilka niezwiązanych słów (np. cztery) albo co najmniej "
                            "12 znaków z małych i wielkich liter, cyfr i innych znaków. Nie używaj "
                            "imion, dat ani nazwy szkoły."),
             this));
    m_uwaga = new QLabel(this);
    m_uwaga->setStyleSheet(QStringLiteral("color: #a00000"));
    uklad->addWidget(m_uwaga);

    if (naNosnik) {
        m_bezSzyfrowania = new QCheckBox(
            QStringLiteral("Zapisz &bez szyfrowania (każdy, kto znajdzie nośnik, odczyta dane uczniów)"),
            this);
        uklad->addWidget(m_bezSzyfrowania);
        connect(m_bezSzyfrowania, &QCheckBox::toggled, this, [this](bool bez) {
            m_pole->setEnabled(!bez);
            m_powtorzenie->setEnabled(!bez);
            Odswiez();
        });
    }

    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = przyciski->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("Zapisz"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(przyciski);

    connect(m_pole, &QLineEdit::textChanged, this, &TDialogNowegoHasla::Odswiez);
    connect(m_powtorzenie, &QLineEdit::textChanged, this, &TDialogNowegoHasla::Odswiez);
    Odswiez();
}

TDialogNowegoHasla::~TDialogNowegoHasla()
{
    m_pole->clear();
    m_powtorzenie->clear();
}

void TDialogNowegoHasla::Odswiez()
{
    const bool bez = m_bezSzyfrowania && m_bezSzyfrowania->isChecked();
    m_opis->setText(
        bez ? QStringLiteral("Plik grupy zostanie zapisany bez szyfrowania: każdy, kto będzie miał "
                             "dostęp do nośnika, odczyta numery PESEL, adresy i dane rodziców "
                             "uczniów.")
            : QStringLiteral("Plik grupy zostanie zaszyfrowany: bez hasła nikt nie odczyta danych "
                             "uczniów, także z zagubionego nośnika. Hasła nie da się odzyskać – "
                             "zapamiętaj je albo zapisz w bezpiecznym miejscu."));
    const TSilaHasla sila = OcenHaslo(m_pole->text());
    m_sila->setValue(int(sila.Poziom));
    m_opisSily->setText(sila.Opis);
    QString uwaga;
    const bool przyjete = bez || NoweHasloDoPrzyjecia(m_pole->text(), m_powtorzenie->text(), uwaga);
    // Nothing to complain about before the teacher has typed anything.
    m_uwaga->setText(bez || m_pole->text().isEmpty() ? QString() : uwaga);
    m_ok->setEnabled(przyjete);
    m_ok->setText(bez ? QStringLiteral("Zapisz bez szyfrowania") : QStringLiteral("Zapisz zaszyfrowany"));
}

void TDialogNowegoHasla::accept()
{
    QString uwaga;
    if (m_bezSzyfrowania && m_bezSzyfrowania->isChecked()) {
        m_haslo.reset();
    } else {
        if (!NoweHasloDoPrzyjecia(m_pole->text(), m_powtorzenie->text(), uwaga))
            return;
        m_haslo = szyfr::THaslo::Z(m_pole->text());
        if (!m_haslo)
            return;
    }
    m_pole->clear();
    m_powtorzenie->clear();
    QDialog::accept();
}

// --- The password of a file being opened ------------------------------------------------

TDialogHaslaPliku::TDialogHaslaPliku(QWidget *rodzic, const QString &sciezka, const QString &poprzedniBlad)
    : QDialog(rodzic)
{
    setWindowTitle(QStringLiteral("Zaszyfrowany plik grupy"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(Opis(QStringLiteral("Plik %1 jest zaszyfrowany. Podaj jego hasło.")
                              .arg(QDir::toNativeSeparators(QFileInfo(sciezka).fileName())),
                          this));
    if (!poprzedniBlad.isEmpty()) {
        QLabel *blad = Opis(QStringLiteral("Nie udało się otworzyć pliku: %1.").arg(poprzedniBlad), this);
        blad->setStyleSheet(QStringLiteral("color: #a00000"));
        uklad->addWidget(blad);
    }
    auto *formularz = new QFormLayout;
    m_pole = PoleNaHaslo(this);
    formularz->addRow(QStringLiteral("&Hasło:"), m_pole);
    uklad->addLayout(formularz);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Otwórz"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(przyciski);
}

TDialogHaslaPliku::~TDialogHaslaPliku()
{
    m_pole->clear();
}

std::shared_ptr<const szyfr::THaslo> PodajHasloPliku(QWidget *rodzic, const QString &sciezka,
                                                     const QString &poprzedniBlad)
{
    TDialogHaslaPliku dialog(rodzic, sciezka, poprzedniBlad);
    if (dialog.exec() != QDialog::Accepted || dialog.PoleHasla()->text().isEmpty())
        return nullptr;
    return szyfr::THaslo::Z(dialog.PoleHasla()->text());
}

void InstalujPytanieOHaslo()
{
    szyfr::UstawZrodloHasla([](const QString &sciezka, const QString &poprzedniBlad) {
        return PodajHasloPliku(QApplication::activeWindow(), sciezka, poprzedniBlad);
    });
}
