#pragma once

// Small operations on filled documents (`wypdok` elements of the class file):
// finding, reading and writing one stored value by field name, the
// distinction flag of a certificate, and putting the default texts of the
// settings into documents (annotation lines, title and footer of the parents'
// meeting report, the school's data), one document at a time or for every
// document of the current class.

#include <QString>
#include <xercesc/dom/DOMElement.hpp>

// The document's first `wyppola` whose `nazwa` equals `nazwa` exactly; null
// when there is none or no document.
xercesc::DOMElement *ZnajdzPole(const xercesc::DOMElement *dokument, const QString &nazwa);

// The text of that element; empty when there is none.
QString PobierzWartosc(const xercesc::DOMElement *dokument, const QString &nazwa);

// Stores a value; true when the stored data changed. No document: false. An
// absent element is appended only for a non-empty value; an existing one takes
// the value even when it is empty (the element then stays, empty).
bool ZapiszWartosc(xercesc::DOMElement *dokument, const QString &nazwa, const QString &wartosc);

// The `wyroznienie` of the student's first `wypdok` of that stored kind and
// class name; false when there is none, the value is not a number, or an
// argument is missing.
bool CzyWyroznienie(const xercesc::DOMElement *uczen, const QString &nazwaKlasy, const QString &rodzaj);

// The settings into one document, overwriting (ZapiszWartosc of each field);
// true when something changed:
//   adnotacja_1, adnotacja_2                    <- "Adnotacja 1", "Adnotacja 2"
//   wykaz_ocen, stopka                          <- "Wykaz ocen", "Domyślna stopka"
//   sp_przed, sp_po, sp_nr, im_1, im_2, szkola_w, szkola_woj <- "Dane szkoły"
bool WstawAdnotacje(xercesc::DOMElement *dokument);
bool WstawWykazIStopke(xercesc::DOMElement *dokument);
bool WstawDaneSzkoly(xercesc::DOMElement *dokument);

// Applying the defaults to the open group (root `grupa`) for the current class
// name. Each returns false, doing nothing, without a group or a class name;
// otherwise it applies and returns true: the caller then marks the group file
// modified (whether or not a value changed).
//   school data: every `wypdok` of every `klasa` element of that name;
bool ZastosujDaneSzkolyDoKlasy(xercesc::DOMElement *grupa, const QString &nazwaKlasy);
//   annotation lines: every `wypdok` of that class of every student, whatever
//   its kind (also of students whose `adnotacja` is 0);
bool ZastosujAdnotacjeDoKlasy(xercesc::DOMElement *grupa, const QString &nazwaKlasy);
//   title and footer: every `wypdok` of the current class element (the first
//   `klasa` of that name).
bool ZastosujWykazIStopkeDoKlasy(xercesc::DOMElement *grupa, const QString &nazwaKlasy);
