#pragma once

// Template files: XML documents with the root element `dokument` that describe
// the sheets of a printed form, its named text formats and its fields.
// The program only reads them. Loading goes through the safe parser of
// platform/xml.h, so a damaged or hostile file yields an error, never a crash,
// a hang or a fetch from outside.

#include "platform/xml.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>
#include <stdexcept>

// Failure while loading a template, the template-set definitions or while
// building the document model. The message is Polish and ready to be shown;
// the caller adds its caption and the file name.
class BladWzoru : public std::runtime_error
{
public:
    explicit BladWzoru(const QString &komunikat)
        : std::runtime_error(komunikat.toStdString()), m_komunikat(komunikat)
    {
    }
    QString komunikat() const { return m_komunikat; }
    // Name of the error's class, as the log line names it.
    static QString nazwaKlasy() { return QStringLiteral("BladWzoru"); }

private:
    QString m_komunikat;
};

// A parsed template file: owns the DOM; the root element `dokument` lives as
// long as this object.
class TPlikWzoru
{
public:
    TPlikWzoru() = default;
    TPlikWzoru(xml::Dokument dokument, const QString &nazwaPliku);

    // The template's file name as given by the template set ("sp_..."), or
    // empty when nothing is loaded.
    QString NazwaPliku() const { return m_nazwaPliku; }
    xercesc::DOMElement *Korzen() const;
    bool Pusty() const { return !m_dokument; }

private:
    xml::Dokument m_dokument;
    QString m_nazwaPliku;
};

// Loads the template `nazwaPliku` (relative to the folder `katalog`, normally
// the program directory). Throws BladWzoru when the file cannot be read, is
// not well-formed, refers to anything external, expands too many entities or
// has another root element than `dokument`.
TPlikWzoru WczytajPlikWzoru(const QString &katalog, const QString &nazwaPliku);
// The same for bytes already in memory; `nazwa` only names the source.
TPlikWzoru ParsujWzor(const QByteArray &dane, const QString &nazwa);

namespace wzor
{

// Readers of the template's value types. Each gives no value when the item is
// absent or malformed (integers are decimal and may be negative; booleans are
// exactly "true" or "false"). A null element gives no value.
std::optional<int> AtrybutLiczba(const xercesc::DOMElement *e, const QString &nazwa);
std::optional<bool> AtrybutLogiczny(const xercesc::DOMElement *e, const QString &nazwa);
// The element's text as an integer.
std::optional<int> TekstLiczba(const xercesc::DOMElement *e);
// Attributes `x` and `y` of an element such as `pozycja` or `rozmiar`.
std::optional<QPoint> Para(const xercesc::DOMElement *e);

// The first `format` child of `rodzic` (a template root, a `grupa` or a
// `uczen`) whose attribute `nazwa` equals the name exactly; null when none.
xercesc::DOMElement *ElementFormatu(const xercesc::DOMElement *rodzic, const QString &nazwa);

} // namespace wzor
