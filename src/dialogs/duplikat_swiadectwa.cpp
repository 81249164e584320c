/*
 * Edits a student's duplicate-certificate data in a modal dialog and writes it to the student's
 * end-of-year document of the window's class. The command reads the current duplicate, fills the
 * dialog with it, and on acceptance stores either the edited data or, after Usuń duplikat, an
 * empty duplicate. The dialog's OK goes through Zatwierdz, which accepts only when BrakiDuplikatu
 * reports nothing missing.
 */
#include "dialogs/duplikat_swiadectwa.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "widgets/okno_glowne.h"
#include "widgets/pole_daty.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString Tytul = QStringLiteral("Duplikat świadectwa");
} // namespace

TDuplikatSwiadectwa::TDuplikatSwiadectwa(QWidget *rodzic, const QString &uczen, const TDuplikat &duplikat)
    : QDialog(rodzic)
{
    setWindowTitle(Tytul);
    auto *uklad = new QVBoxLayout(this);
    auto *opis = new QLabel(QStringLiteral("Duplikat świadectwa ucznia: <b>%1</b>.<br>Świadectwo wydrukuje się "
                                           "ze słowem „Duplikat”, nazwiskami osób, które podpisały oryginał, "
                                           "i datą wydania duplikatu.")
                                .arg(uczen.toHtmlEscaped()),
                            this);
    opis->setWordWrap(true);
    uklad->addWidget(opis);

    auto *formularz = new QFormLayout;
    m_data = new TPoleDaty(this);
    // A duplicate without a valid date starts at today's date, so a new duplicate needs no date
    // typed.
    m_data->UstawDate(duplikat.Data.isValid() ? duplikat.Data : QDate::currentDate());
    auto *etykietaDaty = new QLabel(QStringLiteral("&Data wydania duplikatu:"), this);
    etykietaDaty->setBuddy(m_data->Edycja());
    formularz->addRow(etykietaDaty, m_data);
    m_numer = new QLineEdit(duplikat.NumerBlankietu, this);
    auto *etykietaNumeru = new QLabel(QStringLiteral("&Numer druku duplikatu:"), this);
    etykietaNumeru->setBuddy(m_numer);
    formularz->addRow(etykietaNumeru, m_numer);
    m_podpisali = new QLineEdit(duplikat.Podpisali, this);
    m_podpisali->setMinimumWidth(380);
    m_podpisali->setPlaceholderText(QStringLiteral("np. Anna Kowalska (wychowawca), Jan Nowak (dyrektor)"));
    auto *etykietaPodpisow = new QLabel(QStringLiteral("&Oryginał podpisali:"), this);
    etykietaPodpisow->setBuddy(m_podpisali);
    formularz->addRow(etykietaPodpisow, m_podpisali);
    m_nieczytelne = new QCheckBox(QStringLiteral("Podpisy na oryginale są &nieczytelne"), this);
    m_nieczytelne->setChecked(duplikat.Nieczytelne);
    // The signatures field follows the checkbox, both at the start and on each toggle.
    m_podpisali->setEnabled(!duplikat.Nieczytelne);
    connect(m_nieczytelne, &QCheckBox::toggled, m_podpisali, [this](bool n) { m_podpisali->setEnabled(!n); });
    formularz->addRow(QString(), m_nieczytelne);
    uklad->addLayout(formularz);

    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    przyciski->button(QDialogButtonBox::Ok)->setDefault(true);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    m_usun = przyciski->addButton(QStringLiteral("&Usuń duplikat"), QDialogButtonBox::DestructiveRole);
    // Removal is offered only when a duplicate already exists, judged by its valid date.
    m_usun->setEnabled(duplikat.Data.isValid());
    // Removal accepts directly and skips Zatwierdz, so missing data never blocks it; the caller
    // checks Usunieto before reading the fields.
    connect(m_usun, &QPushButton::clicked, this, [this] {
        m_usunieto = true;
        accept();
    });
    connect(przyciski, &QDialogButtonBox::accepted, this, &TDuplikatSwiadectwa::Zatwierdz);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(przyciski);
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

TDuplikat TDuplikatSwiadectwa::Duplikat() const
{
    TDuplikat d;
    d.Data = m_data->Data();
    d.NumerBlankietu = m_numer->text();
    d.Nieczytelne = m_nieczytelne->isChecked();
    // Unreadable signatures drop any typed names, so Podpisali is empty whenever Nieczytelne is
    // set.
    d.Podpisali = d.Nieczytelne ? QString() : m_podpisali->text();
    return d;
}

void TDuplikatSwiadectwa::Zatwierdz()
{
    const QString braki = BrakiDuplikatu(Duplikat());
    if (!braki.isEmpty()) {
        ShowMessageBox(braki, QStringLiteral("Brak wymaganej informacji"), MB_OK | MB_ICONINFORMATION);
        (Duplikat().Data.isValid() ? static_cast<QWidget *>(m_podpisali) : m_data->Edycja())->setFocus();
        return;
    }
    accept();
}

void DuplikatSwiadectwa(TOknoGlowne &okno)
{
    // WybranyUczen is asked only when a group is open.
    xercesc::DOMElement *uczen = okno.GroupRoot() ? okno.WybranyUczen() : nullptr;
    if (!uczen || okno.IndeksKlasy() < 0) {
        ShowMessageBox(QStringLiteral("Należy zaznaczyć ucznia i wybrać klasę."), Tytul, MB_OK | MB_ICONWARNING);
        return;
    }
    // The window's pending edit is finished before the document is read.
    okno.ZakonczEdycje();
    const QString klasa = NazwaKlasy(okno.IndeksKlasy());
    const TDuplikat przed = CzytajDuplikat(ZnajdzWypdok(uczen, RodzajKoniecRoku, klasa));
    TDuplikatSwiadectwa dialog(okno.Okno(), TekstUcznia(uczen), przed);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On removal an empty TDuplikat is written over the stored data.
    const TDuplikat po = dialog.Usunieto() ? TDuplikat{} : dialog.Duplikat();
    // The file is marked modified only when ZapiszDuplikat reports a change, but the document
    // context is refreshed after every accepted dialog.
    if (ZapiszDuplikat(DokumentUcznia(uczen, RodzajKoniecRoku, klasa), po))
        okno.DokumentModified();
    okno.RefreshDocumentContext();
}
