#include "sou/param_eksport_sou.h"

#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "sou/eksport_import.h"
#include "widgets/helper_ui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TParamEksportuSOU::TParamEksportuSOU(QWidget *rodzic, int indeksKlasy,
                                     const std::optional<QDate> &proponowana)
    : QDialog(rodzic)
{
    setWindowTitle(QStringLiteral("Parametry eksportu ocen do SOU"));
    auto *uklad = new QVBoxLayout(this);
    auto *formularz = new QFormLayout;
    uklad->addLayout(formularz);

    m_kategoria = new QComboBox(this);
    m_kategoria->addItems(KategorieUczniowSOU());
    m_kategoria->setCurrentIndex(KategoriaUczniow);
    formularz->addRow(QStringLiteral("&Kategoria uczniów:"), m_kategoria);

    m_uprawnienia = new QComboBox(this);
    m_uprawnienia->addItems(UprawnieniaSOU());
    m_uprawnienia->setCurrentIndex(Uprawnienia);
    formularz->addRow(QStringLiteral("&Uprawnienia szkoły:"), m_uprawnienia);

    m_klasa = new QLineEdit(KlasaSlownie(indeksKlasy), this);
    m_klasa->setReadOnly(true);
    m_klasa->setToolTip(NazwaKlasy(indeksKlasy));
    formularz->addRow(QStringLiteral("Eksport ocen w klasie"), m_klasa);

    m_etykietaDaty = new QLabel(QStringLiteral("Data uchwały &rady pedagogicznej:"), this);
    m_data = new QDateEdit(proponowana.value_or(QDate::currentDate()), this);
    m_data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_data->setCalendarPopup(true);
    m_etykietaDaty->setBuddy(m_data);
    // Without a date in the class's documents today is only a guess: the
    // label asks for attention.
    if (!proponowana) {
        QFont pogrubiona = m_etykietaDaty->font();
        pogrubiona.setBold(true);
        m_etykietaDaty->setFont(pogrubiona);
    }
    formularz->addRow(m_etykietaDaty, m_data);

    uklad->addSpacing(6);
    uklad->addWidget(PrzyciskiOkAnuluj(this));
    uklad->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<QDate> ParametryEksportuSOU(QWidget *rodzic, int indeksKlasy,
                                          const std::optional<QDate> &proponowana)
{
    TParamEksportuSOU okno(rodzic, indeksKlasy, proponowana);
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    KategoriaUczniow = okno.ListaKategorii()->currentIndex();
    Uprawnienia = okno.ListaUprawnien()->currentIndex();
    return okno.PoleDaty()->date();
}
