#include "reports/drukuj_dane_uczniow.h"

#include "common/csv.h"
#include "common/helper.h"
#include "common/nazwy_plikow.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "reports/system_wydruku.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

// A report project that cannot be opened, as the program reports it.
void ZglosBrakProjektu(const QString &blad)
{
    ReportError(QStringLiteral("TProjektRaportow"), blad, NaglowekBrakuProjektu, blad, true);
}

} // namespace

TDrukujDaneUcz::TDrukujDaneUcz(QWidget *rodzic, const DOMElement *grupa)
    : TWybierzUczniowSWD(rodzic, grupa), m_grupa(grupa)
{
    setWindowTitle(QStringLiteral("Drukuj dane uczniów"));
    setMinimumSize(520, 436);
    resize(640, 520);

    auto *rodzaj = new QGroupBox(QStringLiteral("Rodzaj dokumentu"), this);
    auto *ukladRodzaju = new QVBoxLayout(rodzaj);
    m_rodzDok = new QComboBox(rodzaj);
    m_rodzDok->setObjectName(QStringLiteral("RodzDok"));
    ukladRodzaju->addWidget(m_rodzDok);
    auto *etykieta = new QLabel(QStringLiteral("&Tytuł dokumentu"), rodzaj);
    m_tytul = new QLineEdit(TytulListyDomyslny, rodzaj);
    m_tytul->setObjectName(QStringLiteral("LblEdTytul"));
    etykieta->setBuddy(m_tytul);
    ukladRodzaju->addWidget(etykieta);
    ukladRodzaju->addWidget(m_tytul);

    auto *pola = new QGroupBox(QStringLiteral("Wybór pól do drukowania"), this);
    auto *ukladPol = new QVBoxLayout(pola);
    m_wyborPol = new QListWidget(pola);
    m_wyborPol->setObjectName(QStringLiteral("CLBWyborPol"));
    for (int i = 0; i < LiczbaPolListy; ++i) {
        auto *pozycja = new QListWidgetItem(NazwyPolListy()[i], m_wyborPol);
        // The name and the date of birth are on every list.
        pozycja->setFlags(i < LiczbaPolStalych ? Qt::ItemFlags()
                                               : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        pozycja->setCheckState(i < LiczbaPolStalych ? Qt::Checked : Qt::Unchecked);
    }
    ukladPol->addWidget(m_wyborPol);

    // The picker's list goes below the choice of the list, the field choice
    // right of both.
    auto *uklad = qobject_cast<QVBoxLayout *>(layout());
    uklad->removeWidget(Grupa());
    auto *siatka = new QGridLayout;
    siatka->addWidget(rodzaj, 0, 0);
    siatka->addWidget(Grupa(), 1, 0);
    siatka->addWidget(pola, 0, 1, 2, 1);
    siatka->setRowStretch(1, 1);
    siatka->setColumnStretch(0, 3);
    siatka->setColumnStretch(1, 2);
    uklad->insertLayout(0, siatka, 1);

    // "&Drukuj" and "&Eksportuj" instead of the picker's "OK"; "Anuluj" closes.
    // The box shows every button it lays out, so "OK" leaves it for good.
    auto *przyciski = findChild<QDialogButtonBox *>();
    przyciski->removeButton(PrzyciskOk());
    PrzyciskOk()->setParent(this);
    PrzyciskOk()->setDefault(false);
    PrzyciskOk()->hide();
    m_drukuj = przyciski->addButton(QStringLiteral("&Drukuj"), QDialogButtonBox::ActionRole);
    m_eksportuj = przyciski->addButton(QStringLiteral("&Eksportuj"), QDialogButtonBox::ActionRole);
    m_drukuj->setDefault(true);
    connect(m_drukuj, &QPushButton::clicked, this, &TDrukujDaneUcz::Drukuj);
    connect(m_eksportuj, &QPushButton::clicked, this, &TDrukujDaneUcz::Eksportuj);
    connect(Lista(), &QListWidget::itemChanged, this, &TDrukujDaneUcz::OdswiezPrzyciski);

    QStringList bledy;
    m_listy.Otworz(bledy);
    for (const QString &blad : std::as_const(bledy))
        ZglosBrakProjektu(blad);
    m_rodzDok->addItems(m_listy.Pozycje());
    connect(m_rodzDok, &QComboBox::currentIndexChanged, this, &TDrukujDaneUcz::WybierzPozycje);
    WybierzPozycje(m_rodzDok->currentIndex());
    m_listy.UstawNazweGrupy(TekstPodelementu(grupa, QStringLiteral("nazwa")));
    OdswiezPrzyciski();
}

TWybranePola TDrukujDaneUcz::WybranePola() const
{
    TWybranePola pola{};
    for (int i = 0; i < LiczbaPolListy; ++i)
        pola[i] = m_wyborPol->item(i)->checkState() == Qt::Checked;
    return pola;
}

void TDrukujDaneUcz::WybierzPozycje(int pozycja)
{
    m_listy.Wybierz(pozycja);
    m_rodzDok->setToolTip(m_listy.Opis(pozycja));
    m_wyborPol->setEnabled(m_listy.PozycjaPol(pozycja));
    OdswiezPrzyciski();
}

void TDrukujDaneUcz::OdswiezPrzyciski()
{
    const bool zaznaczeni = !Zaznaczeni().isEmpty();
    m_drukuj->setEnabled(zaznaczeni && m_rodzDok->currentIndex() >= 0);
    m_eksportuj->setEnabled(zaznaczeni);
}

QList<const DOMElement *> TDrukujDaneUcz::ZaznaczeniUczniowie() const
{
    QList<const DOMElement *> uczniowie;
    for (const int indeks : Zaznaczeni())
        uczniowie.append(Uczen(m_grupa, indeks));
    return uczniowie;
}

void TDrukujDaneUcz::Drukuj()
{
    const int pozycja = m_rodzDok->currentIndex();
    if (pozycja < 0 || Zaznaczeni().isEmpty())
        return;
    m_listy.UstawUczniow(PozycjeListy(m_grupa, Zaznaczeni()));
    m_listy.UstawPola(WybranePola());
    m_listy.UstawDrugieImie(DrugieImie);
    DrukujRaporty(this, m_listy.Zadanie(pozycja, m_tytul->text()));
}

bool TDrukujDaneUcz::Eksportuj()
{
    const QList<const DOMElement *> uczniowie = ZaznaczeniUczniowie();
    if (uczniowie.isEmpty())
        return false;
    TZapytanieOPlik zapytanie;
    zapytanie.Zapis = true;
    zapytanie.Tytul = QStringLiteral("Zapisz jako");
    // The list's title and the class name the file.
    zapytanie.Nazwa =
        NazwaPlikuZTekstu(m_tytul->text() + u' ' + TekstPodelementu(m_grupa, QStringLiteral("nazwa"))) +
        QStringLiteral(".csv");
    zapytanie.Filtr = QStringLiteral("Pliki CSV (*.csv);;Wszystkie pliki (*)");
    zapytanie.Rozszerzenie = QStringLiteral("csv");
    const QString sciezka = WybierzPlik(this, zapytanie);
    if (sciezka.isEmpty())
        return false;

    const QList<QStringList> wiersze = WierszeCsvUczniow(uczniowie, WybranePola(), DrugieImie);
    const QStringList pozaKodowaniem = UczniowiePozaKodowaniem(uczniowie, wiersze);
    if (!pozaKodowaniem.isEmpty() &&
        ShowMessageBox(OstrzezenieKodowania(pozaKodowaniem, true), QStringLiteral("Eksport do pliku CSV"),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    QString blad;
    bool zapisany = false;
    {
        TKlepsydra klepsydra;
        zapisany = ZapiszCsv(sciezka, wiersze, SeparatorCsv, &blad);
    }
    if (!zapisany) {
        ReportError(QStringLiteral("QSaveFile"), blad, QStringLiteral("Błąd zapisu pliku"), blad, true);
        return false;
    }
    ShowMessageBox(KomunikatWyeksportowano, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void DrukujDaneUczniow(TOknoGlowne &okno)
{
    if (!okno.GroupRoot())
        return;
    okno.ZakonczEdycje();
    TDrukujDaneUcz dialog(okno.Okno(), okno.GroupRoot());
    dialog.exec();
}

void DrukujRaportDanychOsobowych(TOknoGlowne &okno, TRaportDanychOsobowych &raport)
{
    const DOMElement *uczen = okno.GroupRoot() ? okno.WybranyUczen() : nullptr;
    if (!uczen) {
        ShowMessageBox(QStringLiteral("Należy zaznaczyć ucznia."), QStringLiteral("Nie można drukować"),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    okno.ZakonczEdycje();
    QString blad;
    if (!raport.Otworz(blad)) {
        ZglosBrakProjektu(blad);
        return;
    }
    DrukujRaporty(okno.Okno(),
                  raport.Zadanie(uczen, TekstPodelementu(okno.GroupRoot(), QStringLiteral("nazwa"))));
}
