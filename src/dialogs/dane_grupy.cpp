#include "dialogs/dane_grupy.h"

#include "group/wybor_dokumentu.h"
#include "templates/zestawy_wzorow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TDaneGrupy::TDaneGrupy(QWidget *rodzic, const TDaneGrupyStan &stan) : QDialog(rodzic), m_stan(stan)
{
    setWindowTitle(QStringLiteral("Dane grupy"));
    auto *uklad = new QVBoxLayout(this);

    auto *dane = new QGroupBox(QStringLiteral("Dane grupy"), this);
    auto *siatka = new QGridLayout(dane);
    m_nazwa = new QLineEdit(dane);
    m_nazwa->setObjectName(QStringLiteral("Nazwa"));
    m_nazwa->setMinimumWidth(220);
    m_symbol = new QLineEdit(dane);
    m_symbol->setObjectName(QStringLiteral("Symbol"));
    m_symbol->setMaximumWidth(60);
    auto *etNazwa = new QLabel(QStringLiteral("Nazwa"), dane);
    etNazwa->setBuddy(m_nazwa);
    auto *etSymbol = new QLabel(QStringLiteral("Symbol"), dane);
    etSymbol->setBuddy(m_symbol);
    siatka->addWidget(etNazwa, 0, 0);
    siatka->addWidget(m_nazwa, 0, 1, 1, 2);
    siatka->addWidget(etSymbol, 1, 0);
    siatka->addWidget(m_symbol, 1, 1);
    auto *np = new QLabel(QStringLiteral("np. A"), dane);
    np->setEnabled(false);
    siatka->addWidget(np, 1, 2);
    siatka->setColumnStretch(2, 1);
    uklad->addWidget(dane);

    auto *lata = new QGroupBox(QStringLiteral("Lata nauki"), this);
    auto *siatkaLat = new QGridLayout(lata);
    m_etykietaRoku =
        new QLabel(m_stan.Nowa ? QStringLiteral("Początkowy rok nauki") : QStringLiteral("Rok nauki"), lata);
    m_klasa = new QComboBox(lata);
    m_klasa->setObjectName(QStringLiteral("Klasa"));
    m_klasa->setEditable(false);
    auto *etKlasa = new QLabel(QStringLiteral("Klasa"), lata);
    etKlasa->setBuddy(m_klasa);
    m_rok1 = new QLineEdit(lata);
    m_rok2 = new QLineEdit(lata);
    for (QLineEdit *rok : {m_rok1, m_rok2}) {
        rok->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), rok));
        rok->setMaxLength(4);
        rok->setFixedWidth(rok->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        rok->installEventFilter(this);
    }
    m_rok1->setObjectName(QStringLiteral("Rok1"));
    m_rok2->setObjectName(QStringLiteral("Rok2"));
    auto *etRok = new QLabel(QStringLiteral("Rok szkolny"), lata);
    etRok->setBuddy(m_rok1);
    auto *lataUklad = new QHBoxLayout;
    lataUklad->addWidget(m_rok1);
    lataUklad->addWidget(new QLabel(QStringLiteral("/"), lata));
    lataUklad->addWidget(m_rok2);
    lataUklad->addStretch(1);
    siatkaLat->addWidget(m_etykietaRoku, 0, 0, 1, 2);
    siatkaLat->addWidget(etKlasa, 1, 0);
    siatkaLat->addWidget(m_klasa, 1, 1);
    siatkaLat->addWidget(etRok, 2, 0);
    siatkaLat->addLayout(lataUklad, 2, 1);
    siatkaLat->setColumnStretch(1, 1);
    uklad->addWidget(lata);

    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    przyciski->button(QDialogButtonBox::Ok)->setDefault(true);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    uklad->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    m_nazwa->setText(m_stan.Nazwa);
    m_symbol->setText(m_stan.Symbol);
    for (const TKlasaRoku &k : std::as_const(m_stan.Klasy))
        m_klasa->addItem(k.Nazwa);
    m_klasa->setCurrentIndex(m_stan.Wybrana);
    PokazStan();
    connect(m_klasa, &QComboBox::currentIndexChanged, this, [this](int indeks) {
        PobierzLata();
        WybierzKlase(m_stan, indeks);
        PokazStan();
    });
}

void TDaneGrupy::PokazStan()
{
    m_rok1->setText(m_stan.Rok1);
    m_rok2->setText(m_stan.Rok2);
}

void TDaneGrupy::PobierzLata()
{
    m_stan.Rok1 = m_rok1->text();
    m_stan.Rok2 = m_rok2->text();
}

bool TDaneGrupy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::FocusOut && (obiekt == m_rok1 || obiekt == m_rok2)) {
        PobierzLata();
        if (obiekt == m_rok1)
            OpuszczonoPierwszyRok(m_stan);
        else
            OpuszczonoDrugiRok(m_stan);
        PokazStan();
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

TDaneGrupyStan TDaneGrupy::Stan()
{
    m_stan.Nazwa = m_nazwa->text();
    m_stan.Symbol = m_symbol->text();
    PobierzLata();
    // Confirmed with Enter from a year field: that field counts as left.
    if (focusWidget() == m_rok1)
        OpuszczonoPierwszyRok(m_stan);
    else if (focusWidget() == m_rok2)
        OpuszczonoDrugiRok(m_stan);
    return m_stan;
}

bool EdytujDaneGrupy(QWidget *rodzic, xercesc::DOMElement *grupa, bool nowa)
{
    if (!grupa)
        return false;
    const QDate dzis = QDate::currentDate();
    const TZakresKlas klasy = KlasyZestawu(ZestawGrupy(grupa));
    TDaneGrupy okno(rodzic, nowa ? StanNowejGrupy(dzis, klasy) : StanGrupy(grupa, dzis, klasy));
    if (okno.exec() != QDialog::Accepted)
        return false;
    ZapiszDaneGrupy(okno.Stan(), grupa);
    return true;
}
