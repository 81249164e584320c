#pragma once

// The compulsory subjects of a template set's classes in the order of the
// framework curriculum: a data file beside the templates (UTF-8 text), one
// line per subject: the classes in which it ends with a yearly grade, as
// Roman numerals ("IV-VIII", or one class: "VIII"), a tab, and the subject's
// full name as the certificate writes it. Empty lines and lines beginning
// with "#" are skipped. The subjects of a class are filled into the subject
// rows of a student's new document of that class.

#include <QList>
#include <QString>
#include <QStringList>

struct TZajeciaRamowe {
    QString Nazwa;
    int OdKlasy = 0; // the class numbers (4 for class IV)
    int DoKlasy = 0;

    bool operator==(const TZajeciaRamowe &) const = default;
};

// Parses the file's text. Throws BladWzoru (templates/xml_wzor_dokumentu.h)
// naming the first line that is not of the form above.
QList<TZajeciaRamowe> CzytajPrzedmiotyRamowe(const QString &tekst);
// Reads the file; throws BladWzoru when it cannot be read or parsed.
QList<TZajeciaRamowe> WczytajPrzedmiotyRamowe(const QString &sciezka);

// The subjects of the template set at `zestaw` (zestawy_wzorow.h), read from
// the program folder; empty for a set that names none. Throws BladWzoru when
// the file cannot be read or parsed.
QList<TZajeciaRamowe> PlanNauczaniaZestawu(int zestaw);

// The subjects written in for a class, in the file's order: those that
// class grades; on the certificate of completion (`ukonczenie`) every
// subject of the stage that has ended by that class, since it carries the
// last yearly grade of each.
QStringList PrzedmiotyKlasy(const QList<TZajeciaRamowe> &plan, int numerKlasy, bool ukonczenie);

// The subjects that ended with a yearly grade before that class.
QStringList PrzedmiotyZakonczone(const QList<TZajeciaRamowe> &plan, int numerKlasy);

// The value of a Roman numeral of a class (I to XII); 0 for another text.
int LiczbaRzymska(const QString &tekst);
