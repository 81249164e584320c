#pragma once

// The field value provider backed by the class file: for every template field
// the value of the current student, class and document kind. A field's value
// is computed from the student's personal data (scope "uczen": the name line,
// the date of birth in words, sex-dependent endings, the number on the
// certificate, PESEL or the identity document), stored under the student (`wypdok` of the student), stored
// under the class (scope "klasa": `wypdok` of the class element), or, for the
// field "średnia", the student's grade average, and for the lines of a
// duplicate, the duplicate's data of the student's document.
//
// One instance lives with the main window, which rebinds it (Powiaz) whenever
// the student, the class or the document kind changes, and after anything
// that may have changed the group behind its back.

#include "group/Srednie.h"
#include "group/historia_wartosci.h"
#include "templates/wartosc_pola.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <xercesc/dom/DOMElement.hpp>

// A grammatical ending written after a fixed word of the form: the endings
// computed from the student's sex ("urodzon", "uczeszczal", "realizowal",
// "otrzymal", "ukonczyl") and the ending of "promocj" ("promocje").
bool PoleKoncowki(const QString &nazwa);
// A field the program writes and the teacher never types: the average
// ("średnia") and the lines of a duplicate (group/duplikat.h).
bool PoleWyliczane(const QString &nazwa);

// The student's attribute with the series and number of a passport or
// another identity document, for a student who has no PESEL.
inline const QString AtrybutDokumentuTozsamosci = QStringLiteral("dokument_tozsamosci");

class TWartoscPolaDoku : public TWartoscPola
{
public:
    TWartoscPolaDoku();
    ~TWartoscPolaDoku() override;

    // Binds the provider to a student (`uczen`), the group's `klasa` elements,
    // the group's `symbol`, a class index (0..2, -1 none) and a stored document
    // kind ("wywiadówka", "półrocze", "koniec roku"). Forgets the documents,
    // values and averages of the previous binding.
    void Powiaz(xercesc::DOMElement *uczen, const QList<xercesc::DOMElement *> &klasy, const QString &symbol,
                int indeksKlasy, const QString &rodzaj);
    // Unbinds: every field reads empty.
    void Powiaz();

    QString Wartosc(int indeks) override;
    // True when the student's grade average may have changed (a grade,
    // subject or language field took a different text). A value that
    // replaces another goes into the history.
    bool UstawWartosc(int indeks, const QString &tekst) override;

    // The values typed since the class file was opened.
    THistoriaWartosci &Historia() { return m_historia; }
    // Takes back the last step of the history (Cofnij) or does the next one
    // again (Ponow). A step of values binds the provider to each value's
    // student, class and document kind in the group (root `grupa`) and stores
    // it as a typed one is stored (the change callback runs, the average is
    // recomputed), without a new entry in the history; the last value stored
    // is the one bound at the end. A step of a command takes its change back
    // in place, runs the change callback and leaves the provider unbound.
    // Gives the step, with only the values of students still in the group;
    // nothing when there is none. A step that no longer touches the group is
    // passed over.
    std::optional<TKrokHistorii> Cofnij(xercesc::DOMElement *grupa);
    std::optional<TKrokHistorii> Ponow(xercesc::DOMElement *grupa);
    // As the base provider, except that "adnotacja_1" and "adnotacja_2" are
    // editable only for a student whose `adnotacja` is 1.
    bool Edytowalne(int indeks) override;

    // The student's document of the bound kind and class, appended (with its
    // initial values) when absent; null when no student, class or kind is
    // bound.
    xercesc::DOMElement *DokumentUcznia();
    // The bound class element's document of the bound kind, appended (with
    // the class defaults) when absent; null when there is no class element,
    // no student or no kind.
    xercesc::DOMElement *DokumentKlasy();

    // Writes the distinction flag into the student's document (created when
    // needed). True when the stored flag changed.
    bool UstawWyroznienie(bool wyroznienie);
    // Forgets every average (after the settings changed).
    void UniewaznijSrednie();

    // What is bound.
    xercesc::DOMElement *Uczen() const { return m_uczen; }
    int IndeksKlasy() const { return m_indeksKlasy; }
    const QString &Rodzaj() const { return m_rodzaj; }
    xercesc::DOMElement *ElementKlasy() const;

    // The value of a computed field of scope "uczen" for a student: true with
    // `wartosc` set for the names "numer", "nazwisko", "urodzon",
    // "uczeszczal", "realizowal", "otrzymal", "ukonczyl", "ur_dnia", "ur_rok",
    // "data_ur", "w", "miejsc_ur", "woj", "pesel"; false for any other name.
    // The endings of "uczęszczał", "realizował", "otrzymał" and "ukończył"
    // are "a" for a girl; for a boy nothing where the whole form is printed
    // (`pelnyFormularz`) and a dash in the dotted place of a pre-printed form.
    static bool WartoscWyliczona(const xercesc::DOMElement *uczen, const QString &nazwa, QString &wartosc,
                                 bool pelnyFormularz = true);

private:
    xercesc::DOMElement *DokumentPola(const QString &zakres);
    QString WartoscSredniej();
    // Stores the text of a field given by name, scope and editing kind; the
    // replaced value goes into the history when `doHistorii`.
    bool Zapisz(const QString &nazwa, const QString &zakres, const QString &edycja, const QString &tekst,
                bool doHistorii);
    std::optional<TKrokHistorii> Przywroc(xercesc::DOMElement *grupa, bool cofnij);
    // The stored value of a field of a bound document (PobierzWartosc),
    // found through the document's fields read in one pass.
    QString WartoscWDokumencie(const xercesc::DOMElement *dokument, const QString &nazwa);

    xercesc::DOMElement *m_uczen = nullptr;
    QList<xercesc::DOMElement *> m_klasy;
    int m_indeksElementuKlasy = -1;
    int m_indeksKlasy = -1;
    int m_rokkon = 0;
    QString m_rodzaj;
    QString m_symbol;
    xercesc::DOMElement *m_dokumentUcznia = nullptr;
    xercesc::DOMElement *m_dokumentKlasy = nullptr;
    // Values read or written since the last binding, by case-folded name.
    QHash<QString, QString> m_wartosci;
    // The stored values of each document read since the last binding, by
    // exact field name (the first element of a name, as ZnajdzPole finds it).
    QHash<const xercesc::DOMElement *, QHash<QString, QString>> m_polaDokumentow;
    TSrednieUczniow m_srednie;
    bool m_sredniaWazna = false;
    quint64 m_pokolenieSredniej = 0;
    TSrednia m_srednia;
    THistoriaWartosci m_historia;
};

// The student's first document of the stored kind and class name; when there
// is none, a new one appended with the initial values of a new document (the
// word ending "promocje" = "ę", the annotation lines of the settings, and,
// when the file's template set names its subjects, the subjects of the
// framework curriculum in the compulsory rows: those of the class, on the
// certificate of completion every subject of the stage with the last yearly
// grade of those that ended earlier).
xercesc::DOMElement *DokumentUcznia(xercesc::DOMElement *uczen, const QString &rodzaj,
                                    const QString &nazwaKlasy);
