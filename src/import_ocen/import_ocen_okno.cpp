#include "import_ocen/import_ocen_okno.h"

#include "common/helper.h"
#include "group/grupa.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "widgets/dialog_pliku.h"
#include "widgets/okno_glowne.h"

#include <QBrush>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

const QColor KolorZmiany(255, 236, 150);
const QColor KolorProblemu(255, 190, 190);
const QColor KolorPominietego(235, 235, 235);

// "A", "B", ..., "Z", "AA": the column as spreadsheet programs name it.
QString LiteraKolumny(int k)
{
    QString litery;
    for (++k; k > 0; k = (k - 1) / 26)
        litery.prepend(QChar(u'A' + (k - 1) % 26));
    return litery;
}

const QList<TRolaKolumny> RoleNazw = {TRolaKolumny::Pomin, TRolaKolumny::Nazwisko, TRolaKolumny::Imie,
                                      TRolaKolumny::NazwiskoImie, TRolaKolumny::Pesel};

} // namespace

TOknoImportuOcen::TOknoImportuOcen(QWidget *rodzic, const QString &plik, const QList<TArkusz> &arkusze,
                                   DOMElement *grupa, int zestaw, int klasa, TDokumentImportu dokument)
    : QDialog(rodzic), m_plik(plik), m_arkusze(arkusze), m_grupa(grupa), m_zestaw(zestaw)
{
    setWindowTitle(QStringLiteral("Import ocen z arkusza"));
    m_strony = new QStackedWidget(this);

    // --- The mapping ---
    auto *mapowanie = new QWidget;
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Plik:"), new QLabel(QFileInfo(plik).fileName()));
    m_arkusz = new QComboBox;
    for (const TArkusz &a : m_arkusze)
        m_arkusz->addItem(a.Nazwa.isEmpty() ? QStringLiteral("(jedyny arkusz)") : a.Nazwa);
    m_wierszNaglowka = new QSpinBox;
    m_wierszNaglowka->setRange(1, MaksWierszy);
    m_dokument = new QComboBox;
    m_dokument->addItems({QStringLiteral("półrocze"), QStringLiteral("koniec roku")});
    m_dokument->setCurrentIndex(dokument == TDokumentImportu::Polrocze ? 0 : 1);
    m_klasa = new QComboBox;
    for (const DOMElement *k : Klasy(grupa)) {
        const int i = IndeksKlasy(TekstAtrybutu(k, QStringLiteral("nazwa")));
        if (i >= 0 && !m_klasy.contains(i)) {
            m_klasy.append(i);
            m_klasa->addItem(NazwaKlasy(i));
        }
    }
    m_klasa->setCurrentIndex(std::max<int>(0, int(m_klasy.indexOf(klasa))));
    const auto etykieta = [](const QString &tekst, QWidget *pole) {
        auto *e = new QLabel(tekst);
        e->setBuddy(pole);
        return e;
    };
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(m_arkusz, 1);
    wiersz->addWidget(etykieta(QStringLiteral("&Wiersz nagłówka:"), m_wierszNaglowka));
    wiersz->addWidget(m_wierszNaglowka);
    formularz->addRow(etykieta(QStringLiteral("&Arkusz:"), m_arkusz), wiersz);
    auto *cel = new QHBoxLayout;
    cel->addWidget(m_dokument, 1);
    cel->addWidget(etykieta(QStringLiteral("&Klasa:"), m_klasa));
    cel->addWidget(m_klasa, 1);
    formularz->addRow(etykieta(QStringLiteral("&Dokument:"), m_dokument), cel);

    m_kolumny = new QTableWidget(0, 4);
    m_kolumny->setHorizontalHeaderLabels({QStringLiteral("Kolumna"), QStringLiteral("Nagłówek"),
                                          QStringLiteral("Pierwsze wartości"), QStringLiteral("Co zawiera")});
    m_kolumny->verticalHeader()->hide();
    m_kolumny->setSelectionMode(QAbstractItemView::NoSelection);
    m_kolumny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kolumny->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_kolumny->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    m_kolumny->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_kolumny->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Interactive);
    m_kolumny->setColumnWidth(1, 200);
    m_kolumny->setColumnWidth(3, 240);
    m_komunikat = new QLabel;
    m_komunikat->setWordWrap(true);
    m_dalej = new QPushButton(QStringLiteral("&Dalej >"));
    auto *przyciskiMapowania = new QDialogButtonBox;
    przyciskiMapowania->addButton(m_dalej, QDialogButtonBox::ActionRole);
    przyciskiMapowania->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    auto *ukladMapowania = new QVBoxLayout(mapowanie);
    ukladMapowania->addLayout(formularz);
    ukladMapowania->addWidget(new QLabel(QStringLiteral("Sprawdź, co zawiera każda kolumna arkusza (propozycję "
                                                        "można zmienić):")));
    ukladMapowania->addWidget(m_kolumny, 1);
    ukladMapowania->addWidget(m_komunikat);
    ukladMapowania->addWidget(przyciskiMapowania);
    m_strony->addWidget(mapowanie);

    // --- The preview ---
    auto *podglad = new QWidget;
    m_podsumowanie = new QLabel;
    m_podsumowanie->setWordWrap(true);
    m_tabela = new QTableWidget;
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_problemy = new QPlainTextEdit;
    m_problemy->setReadOnly(true);
    m_problemy->setMaximumHeight(100);
    m_wstecz = new QPushButton(QStringLiteral("< &Wstecz"));
    m_zastosuj = new QPushButton(QStringLiteral("&Zastosuj"));
    m_zastosuj->setDefault(true);
    auto *przyciskiPodgladu = new QDialogButtonBox;
    przyciskiPodgladu->addButton(m_zastosuj, QDialogButtonBox::AcceptRole);
    przyciskiPodgladu->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    auto *dolPodgladu = new QHBoxLayout;
    dolPodgladu->addWidget(m_wstecz);
    dolPodgladu->addWidget(przyciskiPodgladu, 1);
    auto *ukladPodgladu = new QVBoxLayout(podglad);
    ukladPodgladu->addWidget(m_podsumowanie);
    ukladPodgladu->addWidget(m_tabela, 1);
    ukladPodgladu->addWidget(new QLabel(QStringLiteral("Problemy i uczniowie bez pary:")));
    ukladPodgladu->addWidget(m_problemy);
    ukladPodgladu->addLayout(dolPodgladu);
    m_strony->addWidget(podglad);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_strony);
    resize(1000, 640);

    connect(przyciskiMapowania, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(przyciskiPodgladu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(przyciskiPodgladu, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dalej, &QPushButton::clicked, this, &TOknoImportuOcen::PokazPodglad);
    connect(m_wstecz, &QPushButton::clicked, this, &TOknoImportuOcen::PokazMapowanie);
    connect(m_arkusz, &QComboBox::currentIndexChanged, this, &TOknoImportuOcen::ZmienionoArkusz);
    connect(m_wierszNaglowka, &QSpinBox::valueChanged, this, [this](int w) {
        if (m_wypelnianie)
            return;
        // The columns proposed again by the headers of that row.
        m_mapowanie = ProponujMapowanie(m_arkusze, m_mapowanie.Arkusz, m_cele, Dokument(), w - 1);
        WypelnijKolumny();
    });
    connect(m_dokument, &QComboBox::currentIndexChanged, this, &TOknoImportuOcen::ZmienionoKlaseLubDokument);
    connect(m_klasa, &QComboBox::currentIndexChanged, this, &TOknoImportuOcen::ZmienionoKlaseLubDokument);
    connect(m_tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *pozycja) {
        if (m_wypelnianie || pozycja->column() != 0)
            return;
        m_podglad.Wiersze[pozycja->row()].Zaznaczony = pozycja->checkState() == Qt::Checked;
        OdswiezPodsumowanie();
    });

    ZmienionoKlaseLubDokument();
}

int TOknoImportuOcen::Klasa() const
{
    return m_klasy.value(m_klasa->currentIndex(), -1);
}

TDokumentImportu TOknoImportuOcen::Dokument() const
{
    return m_dokument->currentIndex() == 0 ? TDokumentImportu::Polrocze : TDokumentImportu::KoniecRoku;
}

QComboBox *TOknoImportuOcen::RoleKolumny(int kolumna) const
{
    return qobject_cast<QComboBox *>(m_kolumny->cellWidget(kolumna, 3));
}

void TOknoImportuOcen::ZmienionoKlaseLubDokument()
{
    if (m_wypelnianie)
        return;
    QString blad;
    const std::optional<QList<TCelOceny>> cele =
        Klasa() >= 0 ? CeleImportu(m_grupa, m_zestaw, Klasa(), Dokument(), blad) : std::nullopt;
    m_cele = cele ? *cele : QList<TCelOceny>();
    m_mapowanie = MapowaniePoczatkowe(m_arkusze, m_cele, Dokument());
    m_wypelnianie = true;
    m_arkusz->setCurrentIndex(m_mapowanie.Arkusz);
    m_wypelnianie = false;
    WypelnijKolumny();
    if (!cele)
        m_komunikat->setText(Klasa() < 0 ? QStringLiteral("W pliku grupy nie ma żadnej klasy.") : blad);
}

void TOknoImportuOcen::ZmienionoArkusz()
{
    if (m_wypelnianie)
        return;
    m_mapowanie = ProponujMapowanie(m_arkusze, m_arkusz->currentIndex(), m_cele, Dokument());
    WypelnijKolumny();
}

void TOknoImportuOcen::WypelnijKolumny()
{
    m_wypelnianie = true;
    const TArkusz &a = m_arkusze[m_mapowanie.Arkusz];
    m_wierszNaglowka->setValue(m_mapowanie.WierszNaglowka + 1);
    const int liczba = a.LiczbaKolumn();
    m_mapowanie.Kolumny.resize(liczba);
    m_kolumny->setRowCount(liczba);
    for (int k = 0; k < liczba; ++k) {
        m_kolumny->setItem(k, 0, new QTableWidgetItem(LiteraKolumny(k)));
        m_kolumny->setItem(k, 1, new QTableWidgetItem(a.Komorka(m_mapowanie.WierszNaglowka, k)));
        QStringList wartosci;
        for (int w = m_mapowanie.WierszNaglowka + 1; w < a.Wiersze.size() && wartosci.size() < 4; ++w)
            if (!a.Komorka(w, k).isEmpty())
                wartosci << a.Komorka(w, k);
        m_kolumny->setItem(k, 2, new QTableWidgetItem(wartosci.join(QStringLiteral(", "))));
        auto *role = new QComboBox;
        for (TRolaKolumny r : RoleNazw)
            role->addItem(OpisKolumny({r}, m_cele), QVariant::fromValue(int(r) * 1000));
        role->insertSeparator(role->count());
        for (int c = 0; c < m_cele.size(); ++c)
            role->addItem(m_cele[c].Nazwa, QVariant::fromValue(int(TRolaKolumny::Ocena) * 1000 + c));
        const TKolumna &kolumna = m_mapowanie.Kolumny[k];
        const int dane = int(kolumna.Rola) * 1000 + (kolumna.Rola == TRolaKolumny::Ocena ? kolumna.Cel : 0);
        role->setCurrentIndex(std::max(0, role->findData(dane)));
        role->setMaxVisibleItems(20);
        connect(role, &QComboBox::currentIndexChanged, this, [this, role, k] {
            const int d = role->currentData().toInt();
            m_mapowanie.Kolumny[k] = {TRolaKolumny(d / 1000), d / 1000 == int(TRolaKolumny::Ocena) ? d % 1000 : -1};
            ZmienionoRole();
        });
        m_kolumny->setCellWidget(k, 3, role);
    }
    m_wypelnianie = false;
    ZmienionoRole();
}

void TOknoImportuOcen::ZmienionoRole()
{
    for (int k = 0; k < m_kolumny->rowCount(); ++k) {
        const bool pominieta = m_mapowanie.Kolumny.value(k).Rola == TRolaKolumny::Pomin;
        for (int c = 0; c < 3; ++c)
            if (QTableWidgetItem *p = m_kolumny->item(k, c))
                p->setBackground(pominieta ? QBrush(KolorPominietego) : QBrush());
    }
    QStringList bledy = BledyMapowania(m_mapowanie, m_cele);
    if (m_arkusze[m_mapowanie.Arkusz].Obciety)
        bledy << QStringLiteral("Arkusz jest większy, niż program odczytuje (%1 wierszy, %2 kolumn); "
                                "dalsza część została pominięta.")
                     .arg(MaksWierszy)
                     .arg(MaksKolumn);
    m_komunikat->setText(bledy.join(u'\n'));
    m_komunikat->setStyleSheet(bledy.isEmpty() ? QString() : QStringLiteral("color: #a00000;"));
    m_dalej->setEnabled(BledyMapowania(m_mapowanie, m_cele).isEmpty());
}

void TOknoImportuOcen::PokazMapowanie()
{
    m_strony->setCurrentIndex(0);
}

void TOknoImportuOcen::PokazPodglad()
{
    if (!BledyMapowania(m_mapowanie, m_cele).isEmpty())
        return;
    m_podglad = PrzygotujImport(m_arkusze[m_mapowanie.Arkusz], m_mapowanie, m_cele, m_grupa, Klasa(), Dokument());
    WypelnijPodglad();
    m_strony->setCurrentIndex(1);
}

void TOknoImportuOcen::WypelnijPodglad()
{
    m_wypelnianie = true;
    m_tabela->clear();
    m_tabela->setColumnCount(int(m_podglad.Cele.size()) + 1);
    QStringList naglowki = {QStringLiteral("Wpisać")};
    for (int c : m_podglad.Cele)
        naglowki << m_cele[c].Nazwa;
    m_tabela->setHorizontalHeaderLabels(naglowki);
    m_tabela->setRowCount(int(m_podglad.Wiersze.size()));
    for (int r = 0; r < m_podglad.Wiersze.size(); ++r) {
        const TWierszPodgladu &w = m_podglad.Wiersze[r];
        // The student's name beside the row stays in sight while the
        // subjects scroll sideways.
        auto *uczen = new QTableWidgetItem(w.Uczen ? TekstUcznia(w.Uczen) : w.NazwaWPliku);
        auto *wpisac = new QTableWidgetItem;
        wpisac->setFlags(Qt::ItemIsEnabled | (w.Uczen ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        if (w.Uczen)
            wpisac->setCheckState(w.Zaznaczony ? Qt::Checked : Qt::Unchecked);
        else {
            wpisac->setText(w.NieMaWKlasie ? QStringLiteral("brak w klasie") : QStringLiteral("niejasne"));
            uczen->setBackground(KolorProblemu);
            wpisac->setBackground(KolorProblemu);
            uczen->setToolTip(w.Problem);
            wpisac->setToolTip(w.Problem);
        }
        m_tabela->setVerticalHeaderItem(r, uczen);
        m_tabela->setItem(r, 0, wpisac);
        for (int c = 0; c < w.Oceny.size(); ++c) {
            const TOcenaPodgladu &o = w.Oceny[c];
            QString tekst;
            if (!o.Problem.isEmpty())
                tekst = o.Tekst + QStringLiteral(" ?");
            else if (o.Zmiana())
                tekst = (o.Przed.isEmpty() ? QStringLiteral("—") : o.Przed) + QStringLiteral(" → ") + o.Po;
            else
                tekst = o.Przed;
            auto *p = new QTableWidgetItem(tekst);
            if (!o.Problem.isEmpty()) {
                p->setBackground(KolorProblemu);
                p->setToolTip(o.Problem);
            } else if (o.Zmiana())
                p->setBackground(KolorZmiany);
            m_tabela->setItem(r, c + 1, p);
        }
    }
    m_tabela->resizeColumnsToContents();
    QStringList linie = m_podglad.Problemy();
    if (!m_podglad.BrakWPliku.isEmpty())
        linie << QStringLiteral("Uczniowie klasy, których nie ma w pliku: %1.")
                     .arg(m_podglad.BrakWPliku.join(QStringLiteral(", ")));
    m_problemy->setPlainText(linie.isEmpty() ? QStringLiteral("Brak.") : linie.join(u'\n'));
    m_wypelnianie = false;
    OdswiezPodsumowanie();
}

void TOknoImportuOcen::OdswiezPodsumowanie()
{
    int dopasowani = 0;
    for (const TWierszPodgladu &w : m_podglad.Wiersze)
        dopasowani += w.Uczen ? 1 : 0;
    const int zmiany = m_podglad.LiczbaZmian();
    m_podsumowanie->setText(
        QStringLiteral("%1, %2. Uczniów w pliku: %3, rozpoznanych w klasie: %4. Zmienionych ocen: %5. Zmiany są "
                       "zaznaczone na żółto, problemy na czerwono (tych ocen program nie wpisze); odznacz ucznia, "
                       "którego ocen nie chcesz wpisywać.")
            .arg(NazwaKlasy(Klasa()), m_dokument->currentText())
            .arg(m_podglad.Wiersze.size())
            .arg(dopasowani)
            .arg(zmiany));
    m_zastosuj->setEnabled(zmiany > 0);
}

int ZastosujImportOcen(TOknoGlowne &okno, const TOknoImportuOcen &dialog)
{
    const QList<TZmianaWartosci> zmiany =
        ZastosujImport(dialog.Podglad(), dialog.Cele(), dialog.Klasa(), dialog.Dokument());
    ZapamietajMapowanie(dialog.Mapowanie(), dialog.Arkusze(), dialog.Cele());
    if (zmiany.isEmpty())
        return 0;
    if (TWartoscPolaDoku *dostawca = okno.Dostawca()) {
        dostawca->Historia().ZapiszKrok(zmiany);
        dostawca->UniewaznijSrednie();
    }
    okno.DokumentModified();
    okno.RefreshDocumentContext();
    return dialog.Podglad().LiczbaZmian();
}

void ImportujOceny(TOknoGlowne &okno)
{
    DOMElement *grupa = okno.GroupRoot();
    if (!grupa)
        return;
    okno.ZakonczEdycje();
    TZapytanieOPlik zapytanie;
    zapytanie.Tytul = QStringLiteral("Wybierz arkusz z ocenami wyeksportowany z dziennika");
    zapytanie.Katalog = okno.KatalogDialogow();
    zapytanie.Filtr = QStringLiteral("Arkusze z ocenami (*.xlsx *.ods *.csv);;Wszystkie pliki (*)");
    const QString plik = WybierzPlik(okno.Okno(), zapytanie);
    if (plik.isEmpty())
        return;
    QList<TArkusz> arkusze;
    QString blad;
    bool wczytany = false;
    {
        TKlepsydra klepsydra;
        wczytany = CzytajPlikSkoroszytu(plik, arkusze, blad);
    }
    if (!wczytany) {
        ReportError(QStringLiteral("EImportOcen"), blad, QStringLiteral("Błąd importu ocen"), blad, false);
        return;
    }
    const std::optional<int> zestaw = ZestawDlaGrupy(grupa, blad);
    if (!zestaw) {
        ReportError(QStringLiteral("EImportOcen"), blad, QStringLiteral("Błąd importu ocen"), blad, false);
        return;
    }
    const TDokumentImportu dokument =
        okno.DocumentKind() == RodzajPolrocze ? TDokumentImportu::Polrocze : TDokumentImportu::KoniecRoku;
    TOknoImportuOcen dialog(okno.Okno(), plik, arkusze, grupa, *zestaw, okno.IndeksKlasy(), dokument);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int zmiany = ZastosujImportOcen(okno, dialog);
    okno.UstawKomunikatStatusu(QStringLiteral("Wpisano ocen z arkusza: %1 (Edycja → Cofnij przywraca poprzednie).")
                                   .arg(zmiany));
}
