#pragma once

// The personal data of a student (the attributes of `uczen`) as the program
// names and writes them everywhere: one label for each datum (the student
// dialog, the student data reports and lists, the comparison of students on
// import), and the date of birth as the forms write it.

#include <QList>
#include <QString>

// A student attribute and its label.
struct TDanaOsobowa {
    QString Atrybut;
    QString Etykieta;
};
// The 33 student attributes in their fixed order (the order of the student
// dialog's tags and of the reports' columns), with their labels.
const QList<TDanaOsobowa> &DaneOsobowe();
// The label of an attribute; the attribute itself for one not in the list.
QString EtykietaDanej(const QString &atrybut);

// "14 marca 2002 r." (the way the forms write a date); a text that is no
// real date of birth (group/data_urodzenia) stays as it is, trimmed.
QString DataSlownie(const QString &tekst);
// "14.03.2002", for narrow columns and spreadsheets; a text that is no date
// stays as it is, trimmed.
QString DataCyfrowo(const QString &tekst);
