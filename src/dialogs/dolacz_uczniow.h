#pragma once

// "Importuj > uczniów z innej grupy": students of another class file, of
// either format, chosen in the student picker and brought with their filled
// documents into the open class file; those already in the class are
// skipped, updated or added as the teacher decides (obecni_uczniowie).

#include <QString>
#include <xercesc/dom/DOMElement.hpp>

class QWidget;
class TOknoGlowne;
class TZmianaElementow;

// Asks for the other class file (open dialog of class files), loads it (an
// older file is converted; a failure is reported by the loading), shows its
// students in the picker and brings the ticked ones into `grupa`; then the
// outcome in an information box. The open class's own file (`plikGrupy`,
// under any name) is refused; a class file without students gives "Grupa
// nie zawiera danych uczniów."; a failure while copying is logged and
// reported as a damaged file. What was changed goes into `zmiana`; false
// when nothing was (cancelled or nothing came of it).
bool DolaczZInnejGrupy(QWidget *rodzic, xercesc::DOMElement *grupa, const QString &plikGrupy,
                       TZmianaElementow &zmiana);

// The menu command: the above on the window's open class file (nothing
// without one); a change is one step of "Cofnij", the file is marked changed
// and the student list filled again.
void DolaczZInnejGrupy(TOknoGlowne &okno);
