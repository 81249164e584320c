/*
 * Asks for one line of text in a modal dialog; PodajTekst runs it and copies the edit back only on
 * OK.
 */
#include "dialogs/podaj_stringa.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPodajStringa::TPodajStringa(QWidget *rodzic, const QString &tytul, const QString &etykieta,
                             const QString &tekst)
    : TDialogDanych(rodzic)
{
    setWindowTitle(tytul);
    auto *uklad = new QVBoxLayout(this);
    m_etykieta = new QLabel(etykieta, this);
    m_etykieta->setWordWrap(true);
    m_pole = new QLineEdit(tekst, this);
    m_pole->setMinimumWidth(320);
    // A mnemonic in the label, if there is one, moves focus to the edit.
    m_etykieta->setBuddy(m_pole);
    uklad->addWidget(m_etykieta);
    uklad->addWidget(m_pole);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    przyciski->button(QDialogButtonBox::Ok)->setDefault(true);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    uklad->addSpacing(6);
    uklad->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The window keeps the size of its contents and cannot be resized.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    // The initial text is selected, so typing replaces it.
    m_pole->selectAll();
    m_pole->setFocus();
}

bool PodajTekst(QWidget *rodzic, const QString &tytul, const QString &etykieta, QString &tekst)
{
    TPodajStringa okno(rodzic, tytul, etykieta, tekst);
    if (okno.exec() != QDialog::Accepted)
        return false;
    // The text is read after exec returns, while the dialog still exists on the stack.
    tekst = okno.Pole()->text();
    return true;
}
