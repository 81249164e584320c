/*
 * Builds and runs the student data dialog. The constructor makes one control per field tag,
 * records it in m_kontrolki by that tag and, for controls on a tab, records the tab page in
 * m_strony. Przygotuj must run before Wykonaj: it loads the student element into a
 * TKontrolkiUcznia with WczytajKontrolki, shows it through UstawStan and picks the focused field.
 * Zatwierdz reads the controls back with Stan, checks them and accepts, and Wykonaj then writes
 * the state into the element with ZapiszKontrolki. An event filter capitalises names and places as
 * their fields lose focus, and a one-second timer refreshes the entry date while a student is
 * being added.
 */
#include "dialogs/dane_ucznia.h"

#include "common/helper.h"
#include "common/zmienne_konf.h"
#include "group/grupa.h"
#include "widgets/helper_ui.h"
#include "widgets/panel_liter.h"
#include "widgets/pole_daty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using xercesc::DOMElement;

namespace
{

// Qt input mask: five required digits with a dash after the second, with '_' shown in unfilled
// positions.
const QString MaskaKodu = QStringLiteral("99-999;_");

// Edits capitalised on the first exit only, and the place lists capitalised on every exit.
constexpr int ZnacznikiImion[] = {ZnImie, ZnImie2, ZnNazwisko, ZnUlica, ZnImieOjca, ZnImieMatki};
constexpr int ZnacznikiMiejsc[] = {ZnMiejsceUrMsc, ZnMiejscowosc, ZnMiejsceUr};

// Returns the widget that actually receives focus events: the line edit itself, or the inner
// editor of an editable combo box, else nullptr. The event filter compares against this because
// the place lists' filter sits on their inner editor.
QLineEdit *EdycjaKontrolki(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->lineEdit();
    return nullptr;
}

} // namespace

// Every control gets the "znacznik" property and an entry in m_kontrolki under its tag, which
// Stan, UstawStan, Kontrolka and the event filter rely on.
TDaneUcznia::TDaneUcznia(QWidget *rodzic) : TDialogDanych(rodzic)
{
    setWindowTitle(QStringLiteral("Dane ucznia"));
    setMinimumSize(368, 430);
    setSizeGripEnabled(true);

    // Makes a line edit named after the tag's attribute and records it under that tag.
    const auto edycja = [this](int znacznik, QWidget *strona) {
        auto *e = new QLineEdit(strona);
        e->setObjectName(AtrybutZnacznika(znacznik));
        e->setProperty("znacznik", znacznik);
        m_kontrolki[znacznik] = e;
        return e;
    };
    // Place lists are editable with NoInsert, so typed text does not become a list item; the
    // remembered places are added at the end of the constructor.
    const auto listaMiejsc = [this](int znacznik, QWidget *strona) {
        auto *c = new QComboBox(strona);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setObjectName(AtrybutZnacznika(znacznik));
        c->setProperty("znacznik", znacznik);
        c->setMaxVisibleItems(16);
        m_kontrolki[znacznik] = c;
        return c;
    };
    // The label is parented to the control's parent and made its buddy, so the '&' shortcut in its
    // text moves focus to that control.
    const auto etykieta = [](const QString &tekst, QWidget *kontrolka, bool pogrubiona = false) {
        auto *l = new QLabel(tekst, kontrolka->parentWidget());
        l->setBuddy(kontrolka);
        if (pogrubiona) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };

    auto *uklad = new QVBoxLayout(this);

    // Above the tabs: names, sex, date and place of birth.
    auto *gora = new QWidget(this);
    auto *siatka = new QGridLayout(gora);
    siatka->setContentsMargins(0, 0, 0, 0);
    QLineEdit *imie = edycja(ZnImie, gora);
    QLineEdit *imie2 = edycja(ZnImie2, gora);
    QLineEdit *nazwisko = edycja(ZnNazwisko, gora);
    auto *plec = new QComboBox(gora);
    plec->setObjectName(QStringLiteral("plec"));
    plec->addItems(PozycjePlci());
    // Index -1 leaves the sex unselected until it is loaded or chosen; Stan then reads -1.
    plec->setCurrentIndex(-1);
    plec->setProperty("znacznik", int(ZnPlec));
    m_kontrolki[ZnPlec] = plec;
    auto *data = new TPoleDaty(gora);
    data->setObjectName(QStringLiteral("data_ur"));
    data->setProperty("znacznik", int(ZnDataUr));
    m_kontrolki[ZnDataUr] = data;
    QComboBox *urodzonyW = listaMiejsc(ZnMiejsceUrMsc, gora);
    urodzonyW->setToolTip(QStringLiteral("Miejsce urodzenia w miejscowniku"));
    auto *woj = new QComboBox(gora);
    woj->setEditable(true);
    woj->setInsertPolicy(QComboBox::NoInsert);
    woj->setObjectName(QStringLiteral("woj_ind"));
    woj->setProperty("znacznik", int(ZnWojInd));
    woj->setMaxVisibleItems(17);
    QStringList wojewodztwa;
    FillVoivodeships(wojewodztwa);
    woj->addItems(wojewodztwa);
    // The first voivodeship of the filled list is preselected.
    woj->setCurrentIndex(0);
    m_kontrolki[ZnWojInd] = woj;
    QComboBox *miejsceUr = listaMiejsc(ZnMiejsceUr, gora);
    miejsceUr->setToolTip(QStringLiteral("Miejsce urodzenia w mianowniku"));

    siatka->addWidget(etykieta(QStringLiteral("&Imię"), imie, true), 0, 0);
    siatka->addWidget(imie, 0, 1);
    siatka->addWidget(etykieta(QStringLiteral("Dru&gie imię"), imie2), 0, 2);
    siatka->addWidget(imie2, 0, 3);
    siatka->addWidget(etykieta(QStringLiteral("&Nazwisko"), nazwisko, true), 1, 0);
    siatka->addWidget(nazwisko, 1, 1, 1, 3);
    siatka->addWidget(etykieta(QStringLiteral("Płeć"), plec), 2, 0);
    siatka->addWidget(plec, 2, 1);
    siatka->addWidget(etykieta(QStringLiteral("Data urodzenia"), data), 2, 2);
    siatka->addWidget(data, 2, 3);
    siatka->addWidget(etykieta(QStringLiteral("Urodzony/a w(e)"), urodzonyW), 3, 0);
    siatka->addWidget(urodzonyW, 3, 1);
    siatka->addWidget(etykieta(QStringLiteral("Województwo"), woj), 3, 2);
    siatka->addWidget(woj, 3, 3);
    siatka->addWidget(etykieta(QStringLiteral("Miejsce urodzenia"), miejsceUr), 4, 0);
    siatka->addWidget(miejsceUr, 4, 1);
    siatka->setColumnStretch(1, 1);
    siatka->setColumnStretch(3, 1);
    // Each listed top control gets an expanding width of at least 120 pixels; the surname is not
    // listed because it spans columns 1 to 3.
    for (QWidget *w :
         {static_cast<QWidget *>(imie), static_cast<QWidget *>(imie2), static_cast<QWidget *>(plec),
          static_cast<QWidget *>(data), static_cast<QWidget *>(urodzonyW), static_cast<QWidget *>(woj),
          static_cast<QWidget *>(miejsceUr)}) {
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        w->setMinimumWidth(120);
    }
    uklad->addWidget(gora);

    auto *adnotacja =
        new QCheckBox(QStringLiteral("&Adnotacja na świadectwie o lekkim upośledzeniu umysłowym"), this);
    adnotacja->setObjectName(QStringLiteral("adnotacja"));
    adnotacja->setProperty("znacznik", int(ZnAdnotacja));
    m_kontrolki[ZnAdnotacja] = adnotacja;
    uklad->addWidget(adnotacja);

    m_zakladki = new QTabWidget(this);
    // Makes a tab page with a form layout and hands the layout back through the reference, so
    // after each call f points at the form of the page just made.
    const auto strona = [this](const QString &tytul, QFormLayout *&formularz) {
        auto *s = new QWidget(m_zakladki);
        formularz = new QFormLayout(s);
        formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_zakladki->addTab(s, tytul);
        return s;
    };
    // Records which page holds each tag, so UstawFokus can switch to the right tab before focusing
    // a control.
    const auto naStronie = [this](QWidget *s, std::initializer_list<int> znaczniki) {
        for (int z : znaczniki)
            m_strony[z] = s;
    };

    QFormLayout *f = nullptr;
    QWidget *adres = strona(QStringLiteral("&Adres"), f);
    QLineEdit *ulica = edycja(ZnUlica, adres);
    f->addRow(etykieta(QStringLiteral("&Ulica"), ulica), ulica);
    QLineEdit *nrDomu = edycja(ZnNrDomu, adres);
    QLineEdit *nrLok = edycja(ZnNrLok, adres);
    SetDigitsOnly(nrLok);
    auto *numery = new QHBoxLayout;
    numery->addWidget(nrDomu);
    numery->addWidget(etykieta(QStringLiteral("Nr &lokalu"), nrLok));
    numery->addWidget(nrLok);
    f->addRow(etykieta(QStringLiteral("Nr &domu"), nrDomu), numery);
    QComboBox *miejscowosc = listaMiejsc(ZnMiejscowosc, adres);
    f->addRow(etykieta(QStringLiteral("Miejscowość"), miejscowosc), miejscowosc);
    QLineEdit *kod = edycja(ZnKodPocz, adres);
    kod->setInputMask(MaskaKodu);
    // Wide enough for the masked code plus 16 pixels of frame and margin.
    kod->setMaximumWidth(kod->fontMetrics().horizontalAdvance(QStringLiteral("00-0000")) + 16);
    f->addRow(etykieta(QStringLiteral("Kod pocztowy"), kod), kod);
    naStronie(adres, {ZnUlica, ZnNrDomu, ZnNrLok, ZnMiejscowosc, ZnKodPocz});

    QWidget *rodzice = strona(QStringLiteral("Dane &rodziców"), f);
    // The pair texts are plain literals with Polish letters, hence the fromUtf8 conversion below.
    for (const auto &[z, tekst] :
         {std::pair{int(ZnImieOjca), "Imię &ojca"}, std::pair{int(ZnImieMatki), "Imię &matki"},
          std::pair{int(ZnTelefon), "&Telefon"}, std::pair{int(ZnTelefon2), "T&elefon 2"}}) {
        QLineEdit *e = edycja(z, rodzice);
        f->addRow(etykieta(QString::fromUtf8(tekst), e), e);
    }
    naStronie(rodzice, {ZnImieOjca, ZnImieMatki, ZnTelefon, ZnTelefon2});

    QWidget *ewidencja = strona(QStringLiteral("&Ewidencja"), f);
    QLineEdit *nrEwid = edycja(ZnNrEwid, ewidencja);
    f->addRow(etykieta(QStringLiteral("Nr &ewidencyjny"), nrEwid), nrEwid);
    QLineEdit *nrDzien = edycja(ZnNrDzien, ewidencja);
    SetDigitsOnly(nrDzien);
    f->addRow(etykieta(QStringLiteral("Nr w &dzienniku"), nrDzien), nrDzien);
    auto *obywatel = new QComboBox(ewidencja);
    obywatel->setObjectName(QStringLiteral("obywatel"));
    obywatel->addItems(PozycjeObywatelstwa());
    obywatel->setCurrentIndex(-1);
    obywatel->setProperty("znacznik", int(ZnObywatel));
    m_kontrolki[ZnObywatel] = obywatel;
    f->addRow(etykieta(QStringLiteral("Obywatelstwo"), obywatel), obywatel);
    naStronie(ewidencja, {ZnNrEwid, ZnNrDzien, ZnObywatel});

    QWidget *dodatkowe = strona(QStringLiteral("Dane &dodatkowe"), f);
    QLineEdit *pesel = edycja(ZnPesel, dodatkowe);
    SetDigitsOnly(pesel);
    f->addRow(etykieta(QStringLiteral("PE&SEL"), pesel), pesel);
    QLineEdit *dokument = edycja(ZnDokumentTozsamosci, dodatkowe);
    dokument->setToolTip(QStringLiteral("Seria i numer paszportu lub innego dokumentu potwierdzającego "
                                        "tożsamość ucznia, który nie ma numeru PESEL"));
    dokument->setPlaceholderText(QStringLiteral("gdy uczeń nie ma numeru PESEL"));
    f->addRow(etykieta(QStringLiteral("Pas&zport lub inny dokument"), dokument), dokument);
    QLineEdit *polisa = edycja(ZnNrPolisy, dodatkowe);
    f->addRow(etykieta(QStringLiteral("Nr &polisy"), polisa), polisa);
    QLineEdit *legitymacja = edycja(ZnNrLegity, dodatkowe);
    f->addRow(etykieta(QStringLiteral("Nr &legitymacji"), legitymacja), legitymacja);
    QLineEdit *przychodnia = edycja(ZnPrzychodnia, dodatkowe);
    m_etykietaPrzychodni = etykieta(QStringLiteral("P&oradnia"), przychodnia);
    f->addRow(m_etykietaPrzychodni, przychodnia);
    naStronie(dodatkowe, {ZnPesel, ZnDokumentTozsamosci, ZnNrPolisy, ZnNrLegity, ZnPrzychodnia});

    // Kept in a member so Przygotuj can hide this page.
    m_stronaPraktyki = strona(QStringLiteral("&Praktyki"), f);
    for (const auto &[z, tekst] :
         {std::pair{int(ZnPraktykiFirma), "&Firma:"}, std::pair{int(ZnPraktykiAdres), "&Adres:"},
          std::pair{int(ZnPraktykiTelefon), "&Telefon:"},
          std::pair{int(ZnPraktykiOsoba), "&Osoba do kontaktu:"}}) {
        QLineEdit *e = edycja(z, m_stronaPraktyki);
        f->addRow(etykieta(QString::fromUtf8(tekst), e), e);
    }
    naStronie(m_stronaPraktyki, {ZnPraktykiFirma, ZnPraktykiAdres, ZnPraktykiTelefon, ZnPraktykiOsoba});

    m_stronaOchrona = strona(QStringLiteral("Ochrona danych"), f);
    QLineEdit *dataWpisu = edycja(ZnDataWpisu, m_stronaOchrona);
    // The entry date and the entering person are read-only here; they come from UstawDaneWpisu
    // and, for the date, the timer.
    dataWpisu->setReadOnly(true);
    f->addRow(etykieta(QStringLiteral("&Data wpisu:"), dataWpisu), dataWpisu);
    QLineEdit *wpisujacy = edycja(ZnIdWpisujacego, m_stronaOchrona);
    wpisujacy->setReadOnly(true);
    f->addRow(etykieta(QStringLiteral("&Osoba wprowadzająca dane:"), wpisujacy), wpisujacy);
    QLineEdit *zrodlo = edycja(ZnZrodloDanych, m_stronaOchrona);
    f->addRow(etykieta(QStringLiteral("Źródło danych osobowych:"), zrodlo), zrodlo);
    naStronie(m_stronaOchrona, {ZnDataWpisu, ZnIdWpisujacego, ZnZrodloDanych});
    for (QLineEdit *e : {dataWpisu, wpisujacy})
        EnableDataControl(e, true);

    uklad->addWidget(m_zakladki, 1);

    // Buttons: the letter panel's button at the left, the dialog's at the right.
    auto *dol = new QHBoxLayout;
    // The letter panel opens from the keyboard button and is hidden again by a mouse press on the
    // dialog.
    m_litery = new TPanelLiter(this);
    m_klawiaturka = UtworzPrzyciskKlawiaturki(this, m_litery);
    m_kolejny = new QPushButton(QStringLiteral("Dodaj &kolejnego ucznia"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    dol->addWidget(m_klawiaturka);
    dol->addStretch(1);
    dol->addWidget(m_kolejny);
    dol->addWidget(m_ok);
    dol->addWidget(m_anuluj);
    uklad->addLayout(dol);

    // OK and "Dodaj kolejnego ucznia" both pass through Zatwierdz's checks, while Anuluj rejects
    // without checking.
    connect(m_ok, &QPushButton::clicked, this, [this] { Zatwierdz(false); });
    connect(m_kolejny, &QPushButton::clicked, this, [this] { Zatwierdz(true); });
    connect(m_anuluj, &QPushButton::clicked, this, &QDialog::reject);

    // Remembered places.
    urodzonyW->addItems(WczytajMiejsca(SekcjaMiejscowosci));
    const QStringList zamieszkania = WczytajMiejsca(SekcjaMiejscZam);
    miejscowosc->addItems(zamieszkania);
    miejsceUr->addItems(zamieszkania);
    for (int z : ZnacznikiMiejsc) {
        auto *c = static_cast<QComboBox *>(m_kontrolki[z]);
        // Index -1 starts each place list with empty text rather than the first remembered place.
        c->setCurrentIndex(-1);
        // Focus leaves through the combo's inner line edit, so the filter goes there.
        c->lineEdit()->installEventFilter(this);
    }
    // The name fields are plain line edits and take the filter directly.
    for (int z : ZnacznikiImion)
        m_kontrolki[z]->installEventFilter(this);

    // Started only in Przygotuj when adding, and stopped in Wykonaj after exec returns.
    m_zegar = new QTimer(this);
    m_zegar->setInterval(1000);
    connect(m_zegar, &QTimer::timeout, this, &TDaneUcznia::OdswiezDateWpisu);

    resize(580, 480);
}

QWidget *TDaneUcznia::Kontrolka(int znacznik) const
{
    // Tags run from 1 to LiczbaZnacznikowUcznia; anything outside that range gives nullptr instead
    // of reading past the array.
    return znacznik >= 1 && znacznik <= LiczbaZnacznikowUcznia ? m_kontrolki[znacznik] : nullptr;
}

QWidget *TDaneUcznia::StronaZnacznika(int znacznik) const
{
    // Tags of the controls above the tabs have no page recorded, so they give nullptr here.
    return znacznik >= 1 && znacznik <= LiczbaZnacznikowUcznia ? m_strony[znacznik] : nullptr;
}

bool TDaneUcznia::StronaWidoczna(QWidget *strona) const
{
    const int i = m_zakladki->indexOf(strona);
    // A page that exists but whose tab is hidden counts as not visible.
    return i >= 0 && m_zakladki->isTabVisible(i);
}

void TDaneUcznia::PokazStrone(QWidget *strona, bool widoczna)
{
    const int i = m_zakladki->indexOf(strona);
    if (i >= 0)
        m_zakladki->setTabVisible(i, widoczna);
}

// Walks every tag and reads its control by the kind RodzajZnacznika reports; the static casts
// depend on the constructor having made the matching widget type for each kind.
TKontrolkiUcznia TDaneUcznia::Stan() const
{
    TKontrolkiUcznia k;
    for (int z = 1; z <= LiczbaZnacznikowUcznia; ++z) {
        QWidget *w = m_kontrolki[z];
        switch (RodzajZnacznika(z)) {
        case TRodzajKontrolkiUcznia::Tekst:
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                k.Tekst[z] = e->text();
                // An empty postal code field shows only its separator.
                if (!e->inputMask().isEmpty() &&
                    !e->text().contains(QRegularExpression(QStringLiteral("\\d"))))
                    k.Tekst[z].clear();
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                // For an editable place list this is the typed text, whether or not it is one of
                // the items.
                k.Tekst[z] = c->currentText();
            }
            break;
        case TRodzajKontrolkiUcznia::Plec:
            k.Plec = static_cast<QComboBox *>(w)->currentIndex();
            break;
        case TRodzajKontrolkiUcznia::Obywatel:
            k.Obywatel = static_cast<QComboBox *>(w)->currentIndex();
            break;
        case TRodzajKontrolkiUcznia::Data:
            k.DataUr = static_cast<TPoleDaty *>(w)->Data();
            k.DataUrBledna = static_cast<TPoleDaty *>(w)->Bledna();
            break;
        case TRodzajKontrolkiUcznia::PoleWyboru:
            k.Adnotacja = static_cast<QCheckBox *>(w)->isChecked();
            break;
        }
    }
    // These two values have no control; they come from the members UstawStan filled, so a Stan
    // after UstawStan gives them back unchanged.
    k.DataUrNieczytelna = m_dataNieczytelna;
    k.DataUrPoczatkowa = m_dataPoczatkowa;
    return k;
}

void TDaneUcznia::UstawStan(const TKontrolkiUcznia &k)
{
    for (int z = 1; z <= LiczbaZnacznikowUcznia; ++z) {
        QWidget *w = m_kontrolki[z];
        switch (RodzajZnacznika(z)) {
        case TRodzajKontrolkiUcznia::Tekst:
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                // A stored postal code of another form is shown as it is, without the mask.
                if (z == ZnKodPocz)
                    e->setInputMask(k.Tekst[z].isEmpty() ||
                                            QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d\\d$"))
                                                .match(k.Tekst[z])
                                                .hasMatch()
                                        ? MaskaKodu
                                        : QString());
                // The text is set after the mask so it is fitted to the mask now in force; for
                // example "12-345" keeps the mask, while "12345" is shown plain.
                e->setText(k.Tekst[z]);
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                // On an editable combo this sets the edit text even when no item matches.
                c->setCurrentText(k.Tekst[z]);
            }
            break;
        case TRodzajKontrolkiUcznia::Plec:
            static_cast<QComboBox *>(w)->setCurrentIndex(k.Plec);
            break;
        case TRodzajKontrolkiUcznia::Obywatel:
            static_cast<QComboBox *>(w)->setCurrentIndex(k.Obywatel);
            break;
        case TRodzajKontrolkiUcznia::Data: {
            auto *pole = static_cast<TPoleDaty *>(w);
            pole->UstawDate(k.DataUr);
            // The tooltip tells the user that an unreadable stored date exists and will be kept if
            // the field is left empty.
            pole->Edycja()->setToolTip(
                k.DataUrNieczytelna.isEmpty()
                    ? QString()
                    : QStringLiteral("W pliku zapisano datę urodzenia w innej postaci: ") +
                          k.DataUrNieczytelna +
                          QStringLiteral(". Zostanie zachowana, jeśli nie podasz innej."));
            break;
        }
        case TRodzajKontrolkiUcznia::PoleWyboru:
            static_cast<QCheckBox *>(w)->setChecked(k.Adnotacja);
            break;
        }
    }
    m_dataNieczytelna = k.DataUrNieczytelna;
    m_dataPoczatkowa = k.DataUrPoczatkowa;
}

void TDaneUcznia::Przygotuj(DOMElement *uczen, const QString &nazwaPola, bool dodawanie,
                            const QList<DOMElement *> &uczniowie)
{
    m_uczen = uczen;
    m_uczniowie = uczniowie;
    m_dodawanie = dodawanie;

    // Starts from what the controls hold now, not from an empty state; WczytajKontrolki then fills
    // it from the element.
    TKontrolkiUcznia k = Stan();
    // The date of birth stays empty until it is given; the calendar opens
    // on the month of the one given last.
    k.DataUr = QDate();
    k.DataUrNieczytelna.clear();
    // The calendar opens on the month of the last date of birth Wykonaj stored, although the field
    // itself stays empty.
    static_cast<TPoleDaty *>(m_kontrolki[ZnDataUr])->UstawMiesiacKalendarza(OstatniaDataUrodzenia());
    WczytajKontrolki(uczen, k);
    // A result of 0 means the field name matched no tag, and focus then goes to the first name.
    m_fokus = ZnacznikDlaPola(nazwaPola, NumerNaSwiadectwie);

    m_kolejny->setVisible(dodawanie);
    if (dodawanie) {
        // For a new student the entry data is filled before it is shown, and the timer then keeps
        // the date current.
        UstawDaneWpisu(k, true);
        m_zegar->start();
    } else {
        m_zegar->stop();
    }
    UstawStan(k);
    // The data protection page is shown when adding, or when any of its three fields already holds
    // text.
    PokazStrone(m_stronaOchrona, dodawanie || !k.Tekst[ZnDataWpisu].isEmpty() ||
                                     !k.Tekst[ZnIdWpisujacego].isEmpty() ||
                                     !k.Tekst[ZnZrodloDanych].isEmpty());

    // The work placement and the counselling centre are kept but not shown.
    PokazStrone(m_stronaPraktyki, false);
    m_etykietaPrzychodni->setVisible(false);
    m_kontrolki[ZnPrzychodnia]->setVisible(false);

    // Focus setting below may switch to another tab; otherwise the first tab is shown.
    m_zakladki->setCurrentIndex(0);
    if (m_fokus)
        UstawFokus(m_fokus);
    else
        m_kontrolki[ZnImie]->setFocus();
}

void TDaneUcznia::UstawFokus(int znacznik)
{
    // The tab is switched first, because a control on a hidden page would not take focus.
    if (QWidget *s = StronaZnacznika(znacznik))
        m_zakladki->setCurrentWidget(s);
    if (QWidget *w = Kontrolka(znacznik))
        w->setFocus(Qt::OtherFocusReason);
}

void TDaneUcznia::OdswiezDateWpisu()
{
    static_cast<QLineEdit *>(m_kontrolki[ZnDataWpisu])->setText(NowText());
}

void TDaneUcznia::Zatwierdz(bool kolejny)
{
    TKontrolkiUcznia k = Stan();
    // On an error the field is focused before the message and again after it, because the message
    // box takes the focus while open.
    const TBladDanychUcznia b = SprawdzDaneUcznia(k, m_uczniowie, m_uczen, SprawdzajPesel);
    if (b.Jest()) {
        UstawFokus(b.Znacznik);
        ShowMessageBox(b.Komunikat, b.MaTytul ? std::optional<QString>(b.Tytul) : std::nullopt, b.Flagi);
        UstawFokus(b.Znacznik);
        return;
    }
    // A PESEL number that disagrees with the date of birth or the sex is
    // only a warning: the teacher may know better (or fix it later).
    if (const QString niezgodnosc = NiezgodnoscPesel(k);
        !niezgodnosc.isEmpty() &&
        ShowMessageBox(niezgodnosc, QStringLiteral("Ostrzeżenie"), MB_YESNO | MB_ICONWARNING) != IDYES) {
        UstawFokus(ZnPesel);
        return;
    }
    ZapamietajMiejsca(k);
    // The place texts are written back from k, the state read before ZapamietajMiejsca ran.
    for (int z : ZnacznikiMiejsc)
        static_cast<QComboBox *>(m_kontrolki[z])->setCurrentText(k.Tekst[z]);
    // Stored for Wykonaj, which returns it after exec ends with Accepted.
    m_wynik = kolejny ? TWynikDanychUcznia::ZatwierdzonoIDodajKolejnego : TWynikDanychUcznia::Zatwierdzono;
    accept();
}

TWynikDanychUcznia TDaneUcznia::Wykonaj()
{
    // Reset first, so closing the dialog in any way other than Zatwierdz gives Anulowano.
    m_wynik = TWynikDanychUcznia::Anulowano;
    const int wynik = exec();
    // The timer is stopped whatever the result, so it does not outlive the modal loop.
    m_zegar->stop();
    if (wynik != QDialog::Accepted)
        return TWynikDanychUcznia::Anulowano;
    TKontrolkiUcznia k = Stan();
    // Only a valid date is remembered for opening the calendar next time.
    if (k.DataUr.isValid())
        OstatniaDataUrodzenia() = k.DataUr;
    // The entry data is set once more at save time, after the dialog was accepted.
    if (m_dodawanie)
        UstawDaneWpisu(k, false);
    // The element is written only here, after acceptance; a cancelled dialog leaves it untouched.
    ZapiszKontrolki(k, m_uczen);
    return m_wynik;
}

bool TDaneUcznia::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::FocusOut) {
        // Name fields are capitalised once: m_poprawione records each one, so a case the user
        // fixes later is left alone. Place lists are capitalised on every exit.
        for (int z : ZnacznikiImion)
            if (obiekt == m_kontrolki[z] && !m_poprawione.contains(obiekt)) {
                m_poprawione.append(obiekt);
                CapitalizeFirst(static_cast<QLineEdit *>(obiekt));
            }
        for (int z : ZnacznikiMiejsc)
            if (obiekt == EdycjaKontrolki(m_kontrolki[z]))
                CapitalizeFirst(static_cast<QLineEdit *>(obiekt));
    }
    // The base filter is always called, so the focus-out event still reaches the control.
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TDaneUcznia::mousePressEvent(QMouseEvent *zdarzenie)
{
    // A click anywhere in the dialog closes an open letter panel before normal handling.
    if (m_litery->isVisible())
        m_litery->hide();
    QDialog::mousePressEvent(zdarzenie);
}

TWynikDanychUcznia EdytujDaneUcznia(QWidget *rodzic, DOMElement *uczen, const QString &nazwaPola,
                                    bool dodawanie, const QList<DOMElement *> &uczniowie)
{
    // A null element returns Anulowano without showing the dialog.
    if (!uczen)
        return TWynikDanychUcznia::Anulowano;
    // A fresh dialog for each call, so no state from an earlier student is carried over.
    TDaneUcznia okno(rodzic);
    okno.Przygotuj(uczen, nazwaPola, dodawanie, uczniowie);
    return okno.Wykonaj();
}

int DodajUczniow(QWidget *rodzic, DOMElement *grupa, const std::function<void(DOMElement *)> &poDodaniu)
{
    // Each student is edited in adding mode, and Uczniowie(grupa) is called anew for every
    // student, so the list given to the checks reflects the group at that moment.
    return DodajUczniowKolejno(
        grupa,
        [&](DOMElement *uczen) { return EdytujDaneUcznia(rodzic, uczen, QString(), true, Uczniowie(grupa)); },
        poDodaniu);
}
