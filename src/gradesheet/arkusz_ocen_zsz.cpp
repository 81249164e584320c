#include "gradesheet/arkusz_ocen_zsz.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "reports/system_wydruku.h"
#include "widgets/helper_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

const QString TytulBleduProjektu =
    QStringLiteral("Nie można otworzyć wzoru szablonów druków. Zainstaluj program ponownie.");

QLineEdit *Edycja(QWidget *rodzic, const QString &nazwa)
{
    auto *edycja = new QLineEdit(rodzic);
    edycja->setObjectName(nazwa);
    return edycja;
}

void Wpisz(QLineEdit *edycja, const QString &tekst)
{
    edycja->setText(tekst);
    edycja->setCursorPosition(0);
}

} // namespace

TCzcionkaRaportu CzcionkaRaportuZ(const QFont &czcionka)
{
    TCzcionkaRaportu c;
    c.Kroj = czcionka.family();
    c.Rozmiar = czcionka.pointSizeF() > 0 ? czcionka.pointSizeF() : czcionka.pixelSize() * 72.0 / 96;
    c.Pogrubiona = czcionka.bold();
    c.Pochylona = czcionka.italic();
    c.Podkreslona = czcionka.underline();
    return c;
}

TArkuszOcen::TArkuszOcen(QWidget *rodzic, const TWejscieArkusza &wejscie)
    : TDialogDanych(rodzic), m_wejscie(wejscie)
{
    setObjectName(QStringLiteral("ArkuszOcen"));
    setWindowTitle(QStringLiteral("Drukuj arkusz ocen"));
    // Wide enough for the longest column header ("czwarta / semestr pierwszy").
    setMinimumWidth(620);
    Drukarka = [this](const TZadanieRaportow &zadanie) { DrukujRaporty(this, zadanie); };
    auto *uklad = new QVBoxLayout(this);

    auto *gora = new QHBoxLayout;
    auto *doWydruku = new QLabel(QStringLiteral("Do wydruku:"), this);
    m_nazwaArkusza = new QComboBox(this);
    m_nazwaArkusza->setObjectName(QStringLiteral("NazwaArkusza"));
    QFont pogrubiona = m_nazwaArkusza->font();
    pogrubiona.setBold(true);
    m_nazwaArkusza->setFont(pogrubiona);
    m_nazwaArkusza->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    doWydruku->setBuddy(m_nazwaArkusza);
    gora->addWidget(doWydruku);
    gora->addWidget(m_nazwaArkusza, 1);
    uklad->addLayout(gora);

    m_zakladki = new QTabWidget(this);
    m_zakladki->setObjectName(QStringLiteral("Zakladki"));
    for (int i = 0; i < int(m_kolumny.size()); ++i)
        m_zakladki->addTab(UtworzKolumne(i + 1), QStringLiteral("Kolumna &%1").arg(i + 1));
    m_zakladki->addTab(UtworzUstawienia(), QStringLiteral("U&stawienia"));
    uklad->addWidget(m_zakladki, 1);

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    m_drukuj = new QPushButton(Seria() ? QStringLiteral("OK") : QStringLiteral("&Drukuj"), this);
    m_drukuj->setObjectName(QStringLiteral("Drukuj"));
    m_drukuj->setDefault(true);
    m_zastosuj = new QPushButton(QStringLiteral("&Zastosuj"), this);
    m_zastosuj->setObjectName(QStringLiteral("Zastosuj"));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Anuluj"));
    for (QPushButton *p : {m_drukuj, m_zastosuj, anuluj})
        przyciski->addWidget(p);
    uklad->addLayout(przyciski);
    connect(m_drukuj, &QPushButton::clicked, this, &TArkuszOcen::Drukuj);
    connect(m_zastosuj, &QPushButton::clicked, this, &TArkuszOcen::Zastosuj);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_nazwaArkusza, &QComboBox::activated, this, &TArkuszOcen::WybierzRaport);

    // The class choices; without a student only the class's entries are edited.
    const QStringList klasy = KlasyArkusza(m_wejscie.Grupa);
    for (TKolumna &k : m_kolumny) {
        k.Klasa->addItems(klasy);
        if (Seria())
            for (QWidget *w : std::initializer_list<QWidget *>{k.OpuszczoneOgolem, k.Nieusprawiedliwionych,
                                                               k.Egzaminy, k.UchwalaRady})
                EnableDataControl(w, false);
    }

    QString blad;
    if (m_projekt.Otworz(SciezkaProjektu(ProjektArkuszy), &blad)) {
        PrzygotujRaporty();
    } else {
        ReportError(QStringLiteral("TProjektRaportow"), blad, TytulBleduProjektu, blad, true);
        m_drukuj->setEnabled(false);
        PrzygotujOpcje();
    }
    m_kreskuj->setChecked(KreskowanieNaArkuszach);

    // A sheet of two columns shows the current class's two halves of the year.
    m_zakladki->setCurrentIndex(0);
    if (m_wejscie.Klasa && Raport() && LiczbaKolumnArkusza(*Raport()) == 2) {
        const QString klasa = TekstAtrybutu(m_wejscie.Klasa, QStringLiteral("nazwa"));
        UstawWybor(0, klasa, RodzajPolrocze);
        UstawWybor(1, klasa, RodzajKoniecRoku);
    }
}

QWidget *TArkuszOcen::UtworzKolumne(int numer)
{
    TKolumna &k = m_kolumny.at(numer - 1);
    k.Strona = new QWidget(this);
    k.Strona->setObjectName(QStringLiteral("TabSheet%1").arg(numer));
    auto *uklad = new QVBoxLayout(k.Strona);

    auto *semestr = new QGroupBox(QStringLiteral("Semestr"), k.Strona);
    auto *formularz = new QFormLayout(semestr);
    k.Klasa = new QComboBox(semestr);
    k.Klasa->setObjectName(QStringLiteral("Klasa"));
    formularz->addRow(QStringLiteral("&Klasa:"), k.Klasa);
    k.Rodzaj = new QComboBox(semestr);
    k.Rodzaj->setObjectName(QStringLiteral("Rodzaj"));
    k.Rodzaj->addItems(ZbioryDanychArkusza());
    k.Rodzaj->setCurrentIndex(-1);
    formularz->addRow(QStringLiteral("&Okres:"), k.Rodzaj);
    k.WynikiKlasyfikacji = new QComboBox(semestr);
    k.WynikiKlasyfikacji->setObjectName(QStringLiteral("WynikiKlasyfikacji"));
    k.WynikiKlasyfikacji->setEditable(true);
    k.WynikiKlasyfikacji->addItems(PodpowiedziKlasyfikacji());
    k.WynikiKlasyfikacji->setCurrentIndex(-1);
    formularz->addRow(QStringLiteral("Wy&niki klasyfikacji ................."), k.WynikiKlasyfikacji);
    auto *naglowek = new QHBoxLayout;
    k.Naglowek = Edycja(semestr, QStringLiteral("Naglowek"));
    k.NaglowekZmieniony = new QCheckBox(QStringLiteral("własna &treść"), semestr);
    k.NaglowekZmieniony->setObjectName(QStringLiteral("NaglowekZmieniony"));
    k.NaglowekZmieniony->setToolTip(
        QStringLiteral("Włącza możliwość zmiany domyślnej treści pola z klasą/semestrem"));
    naglowek->addWidget(k.Naglowek, 1);
    naglowek->addWidget(k.NaglowekZmieniony);
    formularz->addRow(QStringLiteral("Treść pola arkusza:"), naglowek);
    EnableDataControl(k.Naglowek, false);
    uklad->addWidget(semestr);

    auto *godziny = new QGroupBox(QStringLiteral("Liczba opuszczonych godzin"), k.Strona);
    auto *formularzGodzin = new QFormLayout(godziny);
    k.OpuszczoneOgolem = Edycja(godziny, QStringLiteral("OpuszczoneOgolem"));
    formularzGodzin->addRow(QStringLiteral("o&gółem"), k.OpuszczoneOgolem);
    k.Nieusprawiedliwionych = Edycja(godziny, QStringLiteral("Nieusprawiedliwionych"));
    formularzGodzin->addRow(QStringLiteral("w t&ym nieusprawiedliwionych"), k.Nieusprawiedliwionych);
    uklad->addWidget(godziny);

    auto *inne = new QGroupBox(k.Strona);
    auto *formularzInnych = new QFormLayout(inne);
    formularzInnych->setRowWrapPolicy(QFormLayout::WrapAllRows);
    k.Egzaminy = new QPlainTextEdit(inne);
    k.Egzaminy->setObjectName(QStringLiteral("Egzaminy"));
    k.Egzaminy->setTabChangesFocus(true);
    k.Egzaminy->setFixedHeight(k.Egzaminy->fontMetrics().lineSpacing() * 3 + 12);
    formularzInnych->addRow(QStringLiteral("&Informacje o egzaminach"), k.Egzaminy);
    k.UchwalaRady = Edycja(inne, QStringLiteral("UchwalaRady"));
    formularzInnych->addRow(QStringLiteral("&Uchwała rady pedagogicznej"), k.UchwalaRady);
    k.DataIPodpis = Edycja(inne, QStringLiteral("DataIPodpis"));
    formularzInnych->addRow(QStringLiteral("D&ata i podpis osoby wypełniającej arkusz ocen"), k.DataIPodpis);
    uklad->addWidget(inne);
    uklad->addStretch(1);

    const int i = numer - 1;
    for (QComboBox *wybor : {k.Klasa, k.Rodzaj})
        connect(wybor, &QComboBox::currentIndexChanged, this, [this, i] { WczytajKolumne(i); });
    connect(k.NaglowekZmieniony, &QCheckBox::clicked, this, [this, i] { ZmienNaglowek(i); });
    return k.Strona;
}

QWidget *TArkuszOcen::UtworzUstawienia()
{
    auto *strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("Ustawienia"));
    auto *uklad = new QVBoxLayout(strona);

    auto *czcionka = new QGroupBox(QStringLiteral("Czcionka dla nazw przedmiotów"), strona);
    auto *ukladCzcionki = new QHBoxLayout(czcionka);
    m_czcionkaPrzyklad = new QLabel(
        QStringLiteral("Długa nazwa przedmiotu może nie zmieścić się w kolumnie arkusza, gdy będzie pisana "
                       "domyślną czcionką."),
        czcionka);
    m_czcionkaPrzyklad->setObjectName(QStringLiteral("CzcionkaPrzyklad"));
    m_czcionkaPrzyklad->setWordWrap(true);
    const TCzcionkaRaportu domyslna = DomyslnaCzcionkaPrzedmiotow();
    QFont przyklad(domyslna.Kroj);
    przyklad.setPixelSize(13);
    m_czcionkaPrzyklad->setFont(przyklad);
    auto *zmien = new QPushButton(QStringLiteral("&Zmień"), czcionka);
    zmien->setObjectName(QStringLiteral("CzcionkaPrz"));
    ukladCzcionki->addWidget(m_czcionkaPrzyklad, 1);
    ukladCzcionki->addWidget(zmien, 0, Qt::AlignTop);
    uklad->addWidget(czcionka);
    connect(zmien, &QPushButton::clicked, this, &TArkuszOcen::ZmienCzcionke);

    m_kreskuj = new QCheckBox(QStringLiteral("Wykreskowane puste pola"), strona);
    m_kreskuj->setObjectName(QStringLiteral("KreskujPustePola"));
    uklad->addWidget(m_kreskuj);
    m_nazwiska =
        new QCheckBox(QStringLiteral("Drukuj pomocniczo &nazwiska uczniów poza obrębem arkusza"), strona);
    m_nazwiska->setObjectName(QStringLiteral("SerialImieNazwisko"));
    uklad->addWidget(m_nazwiska);

    auto *numery = new QFormLayout;
    m_numerStrony = Edycja(strona, QStringLiteral("NumerStrony"));
    m_etykietaNumeru = new QLabel(QStringLiteral("Numer strony:"), strona);
    numery->addRow(m_etykietaNumeru, m_numerStrony);
    m_numerStrony2 = Edycja(strona, QStringLiteral("NumerStrony2"));
    m_etykietaNumeru2 = new QLabel(QStringLiteral("Numer drugiej strony:"), strona);
    numery->addRow(m_etykietaNumeru2, m_numerStrony2);
    for (QLineEdit *e : {m_numerStrony, m_numerStrony2})
        e->setMaximumWidth(90);
    uklad->addLayout(numery);
    uklad->addStretch(1);
    return strona;
}

// --- The report ---------------------------------------------------------------------------

const TRaport *TArkuszOcen::Raport()
{
    return m_projekt.Otwarty() ? m_projekt.WybranyRaport() : nullptr;
}

void TArkuszOcen::PrzygotujRaporty()
{
    m_nazwaArkusza->clear();
    int wybrany = -1;
    for (const TRaport *r : RaportyArkuszy(m_projekt, m_wejscie.KategoriaArkuszy)) {
        if (r->Nazwa.compare(m_wejscie.NazwaRaportu, Qt::CaseInsensitive) == 0)
            wybrany = m_nazwaArkusza->count();
        m_nazwaArkusza->addItem(r->PelnaNazwa);
    }
    m_nazwaArkusza->setCurrentIndex(wybrany);
    WybierzRaport();
}

void TArkuszOcen::WybierzRaport()
{
    const bool wybrany = m_nazwaArkusza->currentIndex() >= 0 &&
                         m_projekt.WybierzRaportPoPelnejNazwie(m_nazwaArkusza->currentText());
    if (!wybrany)
        m_projekt.WybierzRaport(QString());
    m_drukuj->setEnabled(wybrany);
    PokazKolumny(wybrany ? LiczbaKolumnArkusza(*Raport()) : int(m_kolumny.size()));
    PrzygotujOpcje();
}

void TArkuszOcen::PokazKolumny(int liczba)
{
    for (int i = 0; i < int(m_kolumny.size()); ++i)
        m_zakladki->setTabVisible(i, i < liczba);
}

void TArkuszOcen::PrzygotujOpcje()
{
    const TRaport *raport = Raport();
    const TOpcjeRaportuArkusza o = raport ? OpcjeRaportuArkusza(*raport) : TOpcjeRaportuArkusza();
    m_nazwiska->setEnabled(o.NazwiskaUczniow);
    m_nazwiska->setChecked(o.NazwiskaUczniow && IdUczniowNaSeriachArkuszy);
    for (auto [etykieta, edycja, jest] : {std::tuple{m_etykietaNumeru, m_numerStrony, o.NumerStrony},
                                          std::tuple{m_etykietaNumeru2, m_numerStrony2, o.NumerStrony2}}) {
        edycja->setEnabled(jest);
        edycja->setVisible(jest);
        etykieta->setVisible(jest);
    }
}

// --- Columns --------------------------------------------------------------------------------

TWyborKolumny TArkuszOcen::Wybor(int i) const
{
    const TKolumna &k = m_kolumny.at(i);
    return {k.Klasa->currentText(), k.Rodzaj->currentText()};
}

void TArkuszOcen::UstawWybor(int i, const QString &klasa, const QString &rodzaj)
{
    TKolumna &k = m_kolumny.at(i);
    m_wczytywanie = true;
    k.Klasa->setCurrentIndex(k.Klasa->findText(klasa));
    k.Rodzaj->setCurrentIndex(k.Rodzaj->findText(rodzaj));
    m_wczytywanie = false;
    WczytajKolumne(i);
}

void TArkuszOcen::WczytajKolumne(int i)
{
    const TWyborKolumny wybor = Wybor(i);
    if (m_wczytywanie || !wybor.Wybrana())
        return;
    const TWpisyKolumny w = ::WczytajKolumne(m_wejscie.Grupa, m_wejscie.Uczen, wybor);
    TKolumna &k = m_kolumny.at(i);
    Wpisz(k.OpuszczoneOgolem, w.OpuszczoneOgolem);
    Wpisz(k.Nieusprawiedliwionych, w.Nieusprawiedliwionych);
    k.Egzaminy->setPlainText(w.Egzaminy);
    Wpisz(k.UchwalaRady, w.UchwalaRady);
    Wpisz(k.DataIPodpis, w.DataIPodpis);
    k.WynikiKlasyfikacji->setCurrentText(w.WynikiKlasyfikacji);
    k.NaglowekZmieniony->setChecked(w.NaglowekZmieniony);
    EnableDataControl(k.Naglowek, w.NaglowekZmieniony);
    Wpisz(k.Naglowek, w.Naglowek);
}

void TArkuszOcen::ZmienNaglowek(int i)
{
    TKolumna &k = m_kolumny.at(i);
    const bool zmieniony = k.NaglowekZmieniony->isChecked();
    EnableDataControl(k.Naglowek, zmieniony);
    if (!zmieniony) {
        const TWyborKolumny wybor = Wybor(i);
        Wpisz(k.Naglowek, DomyslnyNaglowek(wybor.Klasa, wybor.Rodzaj));
    }
}

// --- Storing and printing ---------------------------------------------------------------------

void TArkuszOcen::Zastosuj()
{
    // An option the report does not offer says nothing about the setting.
    if (m_nazwiska->isEnabled())
        IdUczniowNaSeriachArkuszy = m_nazwiska->isChecked();
    KreskowanieNaArkuszach = m_kreskuj->isChecked();
    for (int i = 0; i < int(m_kolumny.size()); ++i) {
        const TKolumna &k = m_kolumny.at(i);
        TWpisyKolumny w;
        w.OpuszczoneOgolem = k.OpuszczoneOgolem->text();
        w.Nieusprawiedliwionych = k.Nieusprawiedliwionych->text();
        w.Egzaminy = k.Egzaminy->toPlainText();
        w.UchwalaRady = k.UchwalaRady->text();
        w.DataIPodpis = k.DataIPodpis->text();
        w.WynikiKlasyfikacji = k.WynikiKlasyfikacji->currentText();
        w.Naglowek = k.Naglowek->text();
        ZastosujKolumne(m_wejscie.Grupa, m_wejscie.Uczen, Wybor(i), w);
    }
    m_zastosowany = true;
    // What is applied is not lost by "Anuluj".
    ZapamietajStan();
}

TUstawieniaArkusza TArkuszOcen::Ustawienia() const
{
    TUstawieniaArkusza u;
    for (int i = 0; i < int(m_kolumny.size()); ++i)
        u.Kolumny.append(Wybor(i));
    u.Kreskuj = m_kreskuj->isChecked();
    u.NazwiskaUczniow = IdUczniowNaSeriachArkuszy;
    if (m_numerStrony->isEnabled())
        u.NumerStrony = m_numerStrony->text();
    if (m_numerStrony2->isEnabled())
        u.NumerStrony2 = m_numerStrony2->text();
    u.CzcionkaPrzedmiotow = CzcionkaRaportuZ(m_czcionkaPrzyklad->font());
    u.Przedmioty = m_wejscie.Przedmioty;
    return u;
}

void TArkuszOcen::Drukuj()
{
    Zastosuj();
    if (Seria()) {
        accept();
        return;
    }
    if (const TRaport *raport = Raport())
        Drukarka(ZadanieArkuszy(m_projekt, raport->Nazwa, m_wejscie.Grupa, {m_wejscie.Uczen}, Ustawienia()));
}

void TArkuszOcen::ZmienCzcionke()
{
    bool ok = false;
    const QFont czcionka = QFontDialog::getFont(&ok, m_czcionkaPrzyklad->font(), this,
                                                QStringLiteral("Czcionka dla nazw przedmiotów"));
    if (ok)
        m_czcionkaPrzyklad->setFont(czcionka);
}
