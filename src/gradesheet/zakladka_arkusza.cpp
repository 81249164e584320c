#include "gradesheet/zakladka_arkusza.h"

#include "common/zmienne_konf.h"
#include "gradesheet/arkusz_ocen_reguly.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

QPlainTextEdit *Memo(QWidget *rodzic, const QString &nazwa, int wiersze)
{
    auto *memo = new QPlainTextEdit(rodzic);
    memo->setObjectName(nazwa);
    memo->setTabChangesFocus(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * wiersze + 12);
    return memo;
}

QLineEdit *Edycja(QWidget *rodzic, const QString &nazwa)
{
    auto *edycja = new QLineEdit(rodzic);
    edycja->setObjectName(nazwa);
    return edycja;
}

} // namespace

TZakladkaArkusza::TZakladkaArkusza(TOknoGlowne &okno) : QWidget(okno.Okno()), m_okno(okno)
{
    setObjectName(QStringLiteral("TabArkusz"));
    auto *uklad = new QVBoxLayout(this);

    m_opis = new QLabel(this);
    m_opis->setObjectName(QStringLiteral("OpisArkusza"));
    QFont pogrubiona = m_opis->font();
    pogrubiona.setBold(true);
    m_opis->setFont(pogrubiona);
    uklad->addWidget(m_opis);

    auto *godziny = new QGroupBox(QStringLiteral("Liczba opuszczonych godzin"), this);
    auto *ukladGodzin = new QHBoxLayout(godziny);
    m_opuszczone = Edycja(godziny, QStringLiteral("ao_opuszczone_ogolem"));
    m_nieusprawiedliwionych = Edycja(godziny, QStringLiteral("ao_nieusprawiedliwionych"));
    for (auto [tekst, edycja] :
         {std::pair{QStringLiteral("o&gółem:"), m_opuszczone},
          std::pair{QStringLiteral("w &tym nieusprawiedliwionych:"), m_nieusprawiedliwionych}}) {
        auto *etykieta = new QLabel(tekst, godziny);
        etykieta->setBuddy(edycja);
        edycja->setMaximumWidth(90);
        ukladGodzin->addWidget(etykieta);
        ukladGodzin->addWidget(edycja);
        ukladGodzin->addSpacing(16);
    }
    ukladGodzin->addStretch(1);
    uklad->addWidget(godziny);

    auto *wpisy = new QFormLayout;
    wpisy->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_egzaminy = Memo(this, QStringLiteral("ao_egzaminy"), 3);
    wpisy->addRow(QStringLiteral("&Informacje o egzaminach:"), m_egzaminy);
    m_uchwala = Edycja(this, QStringLiteral("ao_uchwala_rady"));
    wpisy->addRow(QStringLiteral("&Uchwała rady pedagogicznej:"), m_uchwala);
    m_dataIPodpis = Edycja(this, QStringLiteral("ao_data_i_podpis"));
    wpisy->addRow(QStringLiteral("&Data i podpis osoby wypełniającej arkusz ocen:"), m_dataIPodpis);
    uklad->addLayout(wpisy);

    m_egzaminGB = new QGroupBox(
        QStringLiteral("Wynik sprawdzianu / egzaminu przeprowadzonego w ostatnim roku nauki"), this);
    m_egzaminGB->setObjectName(QStringLiteral("EgzaminGB"));
    auto *ukladEgzaminu = new QVBoxLayout(m_egzaminGB);
    m_egzamin = Memo(m_egzaminGB, QStringLiteral("ao_egzamin"), 3);
    ukladEgzaminu->addWidget(m_egzamin);
    uklad->addWidget(m_egzaminGB);

    auto *przyciski = new QHBoxLayout;
    m_drukuj = new QPushButton(QStringLiteral("Drukuj arkusz &ocen..."), this);
    m_drukuj->setObjectName(QStringLiteral("DrukujArkusz"));
    m_seria = new QPushButton(QStringLiteral("Drukuj arkusze &seryjnie..."), this);
    m_seria->setObjectName(QStringLiteral("DrukujSerie"));
    przyciski->addWidget(m_drukuj);
    przyciski->addWidget(m_seria);
    przyciski->addStretch(1);
    uklad->addLayout(przyciski);
    uklad->addStretch(1);

    for (QLineEdit *e : {m_opuszczone, m_nieusprawiedliwionych, m_uchwala, m_dataIPodpis})
        connect(e, &QLineEdit::textChanged, this, &TZakladkaArkusza::DaneArkuszaChange);
    for (QPlainTextEdit *m : {m_egzaminy, m_egzamin})
        connect(m, &QPlainTextEdit::textChanged, this, &TZakladkaArkusza::DaneArkuszaChange);
    // Nothing to show until a group is open.
    hide();
}

QString TZakladkaArkusza::Tytul() const
{
    return QStringLiteral("&Arkusz ocen");
}

bool TZakladkaArkusza::Widoczna() const
{
    return ArkuszOcenDostepny(m_okno.Grupa().Aktywna(), m_okno.DocumentKind(), ZestawWzorow,
                              m_okno.IndeksKlasy());
}

void TZakladkaArkusza::UstawPolecenia(QAction *arkusz, QAction *seria)
{
    connect(m_drukuj, &QPushButton::clicked, arkusz, &QAction::trigger);
    connect(m_seria, &QPushButton::clicked, seria, &QAction::trigger);
}

void TZakladkaArkusza::DaneArkuszaChange()
{
    if (!m_wczytywanie)
        m_zmieniona = true;
}

TWpisyZakladki TZakladkaArkusza::Wpisy() const
{
    TWpisyZakladki w;
    w.UchwalaRady = m_uchwala->text();
    w.OpuszczoneOgolem = m_opuszczone->text();
    w.Nieusprawiedliwionych = m_nieusprawiedliwionych->text();
    w.Egzaminy = m_egzaminy->toPlainText();
    w.WynikEgzaminu = m_egzamin->toPlainText();
    w.DataIPodpis = m_dataIPodpis->text();
    return w;
}

void TZakladkaArkusza::Pokaz(const TWpisyZakladki &w)
{
    m_wczytywanie = true;
    m_uchwala->setText(w.UchwalaRady);
    m_opuszczone->setText(w.OpuszczoneOgolem);
    m_nieusprawiedliwionych->setText(w.Nieusprawiedliwionych);
    m_egzaminy->setPlainText(w.Egzaminy);
    m_egzamin->setPlainText(w.WynikEgzaminu);
    m_dataIPodpis->setText(w.DataIPodpis);
    m_wczytywanie = false;
    m_zmieniona = false;
}

void TZakladkaArkusza::Odswiez()
{
    const int klasa = m_okno.IndeksKlasy();
    const xercesc::DOMElement *uczen = m_okno.WybranyUczen();
    TWartoscPolaDoku *dostawca = m_okno.Dostawca();
    TWpisyZakladki wpisy;
    // Showing the entries only looks for the documents: a class just opened
    // must not count as changed. Storing creates what is missing.
    if (klasa >= 0 && dostawca) {
        const QString nazwaKlasy = NazwaKlasy(klasa);
        wpisy = WczytajWpisyZakladki(ZnajdzWypdok(dostawca->ElementKlasy(), dostawca->Rodzaj(), nazwaKlasy),
                                     ZnajdzWypdok(dostawca->Uczen(), dostawca->Rodzaj(), nazwaKlasy),
                                     m_okno.DocumentKind(), klasa, UczennicaArkusza(uczen));
    }
    Pokaz(wpisy);
    m_egzaminGB->setVisible(EgzaminNaZakladce(klasa, KlasyGrupy(m_okno.GroupRoot())));
    m_opis->setText(
        uczen ? QStringLiteral("%1 – %2, %3")
                    .arg(TekstUcznia(uczen), NazwaKlasy(klasa), NazwaRodzajuDokumentu(m_okno.IndeksRodzaju()))
              : QStringLiteral("Wybierz ucznia z listy."));
    // Only a student's entries can be typed.
    for (QWidget *w : std::initializer_list<QWidget *>{m_opuszczone, m_nieusprawiedliwionych, m_egzaminy,
                                                       m_uchwala, m_dataIPodpis, m_egzamin, m_drukuj})
        w->setEnabled(uczen != nullptr);
}

void TZakladkaArkusza::Zapisz()
{
    TWartoscPolaDoku *dostawca = m_okno.Dostawca();
    if (!dostawca || !m_okno.WybranyUczen() || m_okno.IndeksKlasy() < 0)
        return;
    if (ZapiszWpisyZakladki(dostawca->DokumentKlasy(), dostawca->DokumentUcznia(), Wpisy()))
        m_okno.DokumentModified();
    m_zmieniona = false;
}

void TZakladkaArkusza::Zatwierdz()
{
    if (m_zmieniona)
        Zapisz();
}

void TZakladkaArkusza::hideEvent(QHideEvent *zdarzenie)
{
    QWidget::hideEvent(zdarzenie);
    if (zdarzenie->spontaneous() || !m_zmieniona)
        return;
    Zapisz();
    // The form shows the stored values once the frame is done switching pages.
    QTimer::singleShot(0, this, [this] { m_okno.RefreshDocumentContext(); });
}
