#pragma once

// The student data reports without widgets: the class lists of the project
// "dane_uczniów", the list with the fields the teacher chooses
// ("dane_uczniów_pola"), the page of one student's personal data
// ("dane_osobowe"), and the same lists as a CSV file.
//
// The reports read the students through data connections:
//   RvUczniowie      class lists: "Lp" and one text column per student
//                    attribute (AtrybutyUcznia), named like the attribute;
//   RvUczniowiePola  the list with chosen fields: "Lp", "Nazwisko", "Imie",
//                    "DataUr" and the memo "InneDane" (one chosen field a line);
//   RvDaneOsoboweA   the personal data page: "Klucz" and "Wartość", one row per
//   RvDaneOsoboweB   attribute with a value (A: the student's data, B: who
//                    entered them and when);
// and the parameters "Tytuł listy" and "Nazwa grupy".
//
// The rows of both list connections are the students in the picker's order;
// unticked students are skipped and "Lp" counts the printed rows from 1. The
// lists print the date of birth as "14.03.2002", the personal data page as
// "14 marca 2002 r.".

#include "reports/polaczenie_danych.h"
#include "reports/projekt_raportow.h"
#include "reports/silnik_raportow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <xercesc/dom/DOMElement.hpp>

// --- Names -----------------------------------------------------------------------

inline const QString ProjektDanychUczniow = QStringLiteral("dane_uczniów");
inline const QString ProjektDanychUczniowPola = QStringLiteral("dane_uczniów_pola");
inline const QString ProjektDanychOsobowych = QStringLiteral("dane_osobowe");

inline const QString PolaczenieUczniow = QStringLiteral("RvUczniowie");
inline const QString PolaczenieUczniowPola = QStringLiteral("RvUczniowiePola");
inline const QString PolaczenieDanychOsobowychA = QStringLiteral("RvDaneOsoboweA");
inline const QString PolaczenieDanychOsobowychB = QStringLiteral("RvDaneOsoboweB");

inline const QString ParametrTytulListy = QStringLiteral("Tytuł listy");
inline const QString ParametrNazwaGrupy = QStringLiteral("Nazwa grupy");

// The category of the class-list reports offered by full name.
inline const QString KategoriaDanychUczniow = QStringLiteral("Dane uczniów");
// The full name of the report of the list with chosen fields, the last entry.
inline const QString RaportZWyboremPol = QStringLiteral("Lista uczniów z wyborem pól");
inline const QString TytulListyDomyslny = QStringLiteral("Lista uczniów");

// The caption under which a report project that cannot be opened is reported.
inline const QString NaglowekBrakuProjektu =
    QStringLiteral("Nie można otworzyć wzoru szablonów druków. Zainstaluj program ponownie.");
inline const QString KomunikatWyeksportowano =
    QStringLiteral("Plik wyeksportowano poprawnie.\r\nMożna go otworzyć przy pomocy arkusza kalkulacyjnego.");

// The 33 student attributes the reports read, in their fixed order.
const QStringList &AtrybutyUcznia();

// --- The field choice ------------------------------------------------------------

enum TPoleListy : int {
    PoleNazwiskoImie,
    PoleDataUrodzenia,
    PoleMiejsceUrodzenia,
    PoleAdres,
    PoleTelefon1,
    PoleTelefon2,
    PoleNrEwidencyjny,
    PoleNrWDzienniku,
    PoleImieOjca,
    PoleImieMatki,
    PolePesel,
    PoleNrPolisy,
    PoleNrLegitymacji,
    LiczbaPolListy
};
// The first fields are always chosen and cannot be unchosen.
inline constexpr int LiczbaPolStalych = 2;
// "Nazwisko i imię", "Data urodzenia", "Miejsce urodzenia", ... in list order.
const QStringList &NazwyPolListy();

using TWybranePola = std::array<bool, LiczbaPolListy>;
// Only the fields that cannot be unchosen.
TWybranePola PolaStale();
// The fields named in a comma-separated list (names of NazwyPolListy, letter
// case ignored) together with the fixed ones; false with a Polish message.
bool PolaZTekstu(const QString &lista, TWybranePola &pola, QString &blad);

// --- Texts of one student --------------------------------------------------------

// An unfilled postal code: empty, or the mask's blank ("_" or a space) at
// its start.
bool KodPocztowyWypelniony(const QString &kod);
// "ulica nr_domu/nr_lok, kod_pocz miejscowosc", each part only when it is
// there and each separator only between parts.
QString AdresUcznia(const xercesc::DOMElement *uczen);
// The place of birth as the list with chosen fields prints it: "ur. w " +
// the locative, or "m.ur.: " + the nominative when the locative is missing;
// then ", woj." + the voivodeship when there is one.
QString MiejsceUrodzeniaNaLiscie(const xercesc::DOMElement *uczen);
// The place of birth in a CSV file: the nominative, or the locative when the
// nominative is missing; then ", woj." + the voivodeship.
QString MiejsceUrodzeniaCsv(const xercesc::DOMElement *uczen);
// The first name, with the second one after a blank when `drugieImie` (the
// setting "Drugie imię") and the student has one.
QString ImionaUcznia(const xercesc::DOMElement *uczen, bool drugieImie);
// The memo "InneDane": one line ("\n" between them) per chosen field from the
// third on, in list order, also for an empty value.
QString InneDaneUcznia(const xercesc::DOMElement *uczen, const TWybranePola &pola);

// --- CSV -------------------------------------------------------------------------

// The header and one line per student, with the columns of the chosen fields.
QList<QStringList> WierszeCsvUczniow(const QList<const xercesc::DOMElement *> &uczniowie,
                                     const TWybranePola &pola, bool drugieImie);
// The students (surname, a space and first name) whose line holds a character
// that Windows-1250 cannot hold; `wiersze` as WierszeCsvUczniow made them.
QStringList UczniowiePozaKodowaniem(const QList<const xercesc::DOMElement *> &uczniowie,
                                    const QList<QStringList> &wiersze);
// What the user is told about them: with `pytanie` as a question whether to
// write the file anyway, otherwise as the note that it was written so.
QString OstrzezenieKodowania(const QStringList &uczniowie, bool pytanie);

// --- Data connections ------------------------------------------------------------

// A student of the list in the picker's order, ticked or not.
struct TPozycjaListy {
    const xercesc::DOMElement *Uczen = nullptr;
    bool Zaznaczony = false;
};
// The group's students in the picker's order (alphabetical); `zaznaczeni` are
// the student indexes that are ticked.
QList<TPozycjaListy> PozycjeListy(const xercesc::DOMElement *grupa, const QList<int> &zaznaczeni);

// The rows of the two list connections: the ticked students of the list.
class TPolaczenieUczniow : public TPolaczenieDanych
{
public:
    void UstawPozycje(QList<TPozycjaListy> pozycje) { m_pozycje = std::move(pozycje); }

    void Otworz() override { Pierwszy(); }
    void Pierwszy() override;
    void Nastepny() override;
    bool KoniecDanych() const override { return m_biezacy >= m_pozycje.size(); }

protected:
    // The student of the current row and its running number.
    const xercesc::DOMElement *Biezacy() const;
    int Lp() const { return m_lp; }

private:
    // Moves on to the next ticked student from `od`.
    void Przejdz(qsizetype od);

    QList<TPozycjaListy> m_pozycje;
    qsizetype m_biezacy = 0;
    int m_lp = 0;
};

// "RvUczniowie": "Lp" and the 33 attributes.
class TPolaczenieListyUczniow : public TPolaczenieUczniow
{
public:
    QList<TKolumnaDanych> Kolumny() const override;
    QStringList Wiersz() const override;
};

// "RvUczniowiePola": "Lp", "Nazwisko", "Imie", "DataUr", "InneDane".
class TPolaczenieListyZPolami : public TPolaczenieUczniow
{
public:
    void UstawPola(const TWybranePola &pola) { m_pola = pola; }
    void UstawDrugieImie(bool drugieImie) { m_drugieImie = drugieImie; }

    QList<TKolumnaDanych> Kolumny() const override;
    QStringList Wiersz() const override;

private:
    TWybranePola m_pola = PolaStale();
    bool m_drugieImie = false;
};

// A row of the personal data page: the attribute, its label and the
// connection (1: A, 2: B, 0: none) that delivers it.
struct TWierszDanychOsobowych {
    QString Atrybut;
    QString Klucz;
    int Znacznik = 0;
};
// One row per student attribute, in the order of AtrybutyUcznia, with the
// labels of group/dane_osobowe.h.
const QList<TWierszDanychOsobowych> &WierszeDanychOsobowych();
// "Klucz" and "Wartość" of a row for a student: the date of birth in words
// ("14 marca 2002 r."); the place of birth once, on the row of the first
// place: "Miejsce urodzenia" in the nominative, or "Urodzony/a w(e)" with
// the locative when only that is known.
QStringList WierszDanychOsobowych(const xercesc::DOMElement *uczen, const TWierszDanychOsobowych &wiersz);

// "RvDaneOsoboweA" (tag 1) and "RvDaneOsoboweB" (tag 2): "Klucz" and "Wartość"
// of every row of its tag whose attribute the student has filled.
class TPolaczenieDanychOsobowych : public TPolaczenieDanych
{
public:
    explicit TPolaczenieDanychOsobowych(int znacznik) : m_znacznik(znacznik) {}
    void UstawUcznia(const xercesc::DOMElement *uczen) { m_uczen = uczen; }

    QList<TKolumnaDanych> Kolumny() const override;
    void Pierwszy() override { m_biezacy = 0; }
    void Nastepny() override { ++m_biezacy; }
    bool KoniecDanych() const override;
    QStringList Wiersz() const override;
    bool WierszPrzyjety() const override;

private:
    int m_znacznik;
    const xercesc::DOMElement *m_uczen = nullptr;
    qsizetype m_biezacy = 0;
};

// --- The reports -----------------------------------------------------------------

// The class lists and the list with chosen fields: the two projects, their
// connections and the entries offered to the user (the full names of the
// class-list reports, then RaportZWyboremPol).
class TListyUczniow
{
public:
    TListyUczniow();
    TListyUczniow(const TListyUczniow &) = delete;
    TListyUczniow &operator=(const TListyUczniow &) = delete;

    // Opens the projects of the program folder. The project of the list with
    // chosen fields is tried only when the class lists opened. Every project
    // that cannot be used adds its reason to `bledy`; its entries are missing.
    void Otworz(QStringList &bledy);
    // The same from given files (tests).
    void Otworz(const QString &plikList, const QString &plikPol, QStringList &bledy);

    const QStringList &Pozycje() const { return m_pozycje; }
    // The entry of this full name (letter case ignored); -1 when none.
    int Pozycja(const QString &pelnaNazwa) const;
    // Whether the entry is the list with chosen fields (the field choice
    // applies to it only).
    bool PozycjaPol(int pozycja) const;
    // Selects the entry's report in its project; false outside the entries.
    bool Wybierz(int pozycja);
    // The description of the entry's report.
    QString Opis(int pozycja) const;

    void UstawNazweGrupy(const QString &nazwa);
    void UstawUczniow(const QList<TPozycjaListy> &pozycje);
    void UstawPola(const TWybranePola &pola) { m_uczniowiePola.UstawPola(pola); }
    void UstawDrugieImie(bool drugieImie) { m_uczniowiePola.UstawDrugieImie(drugieImie); }

    // The job of the entry (selected by it) with the list's title set in
    // both projects.
    TZadanieRaportow Zadanie(int pozycja, const QString &tytul);

private:
    const TRaport *RaportPozycji(int pozycja) const;

    TProjektRaportow m_listy;
    TProjektRaportow m_pola;
    TPolaczenieListyUczniow m_uczniowie;
    TPolaczenieListyZPolami m_uczniowiePola;
    QStringList m_pozycje;
    QStringList m_raporty; // the report names of the entries
    bool m_zPolami = false;
};

// The personal data page of one student.
class TRaportDanychOsobowych
{
public:
    TRaportDanychOsobowych();
    TRaportDanychOsobowych(const TRaportDanychOsobowych &) = delete;
    TRaportDanychOsobowych &operator=(const TRaportDanychOsobowych &) = delete;

    // Opens the project unless it is open already (it stays open); false
    // with the reason in `blad`. An empty path: the program folder's project.
    bool Otworz(QString &blad, const QString &plik = {});
    bool Otwarty() const { return m_projekt.Otwarty(); }

    // The job of the page of this student.
    TZadanieRaportow Zadanie(const xercesc::DOMElement *uczen, const QString &nazwaGrupy);

private:
    TProjektRaportow m_projekt;
    TPolaczenieDanychOsobowych m_a{1};
    TPolaczenieDanychOsobowych m_b{2};
};
