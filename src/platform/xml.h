#pragma once

// The program's thin layer over Xerces-C: one process-wide initialisation,
// conversion between QString and XMLCh (both UTF-16), and a parser that is safe
// for files from outside (no external entities, no external DTD, no network,
// limits on entity expansion and on the nesting of elements).

#include <QByteArray>
#include <QString>
#include <memory>
#include <xercesc/dom/DOM.hpp>

namespace xml
{

// Initialises Xerces once for the life of the process; safe to call repeatedly.
void Inicjuj();

inline QString Tekst(const XMLCh *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// A QString as a zero-terminated XMLCh string, valid while the object lives.
class X
{
public:
    explicit X(const QString &s) : m_s(s) {}
    operator const XMLCh *() const { return reinterpret_cast<const XMLCh *>(m_s.utf16()); }

private:
    QString m_s;
};

struct ZwolnijDokument {
    void operator()(xercesc::DOMDocument *d) const
    {
        if (d)
            d->release();
    }
};
using Dokument = std::unique_ptr<xercesc::DOMDocument, ZwolnijDokument>;

// Limits of the safe parser: entity references expanded in one document,
// characters of one entity's replacement text (so entities can add at most
// their product to a document), and the depth of nested elements.
inline constexpr int MaksRozwinieciaEncji = 1000;
inline constexpr XMLSize_t MaksDlugoscEncji = 4096;
inline constexpr int MaksGlebokoscElementow = 256;

// Result of parsing: the document, or an empty pointer and a message that
// names the place of the error.
struct WynikParsowania {
    Dokument dokument;
    QString blad;
};

// What the parser does with whitespace-only text: keep it as the file has it,
// or leave out the text that stands between elements, where a written file
// has its indentation (an element with element children gets no
// whitespace-only text nodes; an element without them keeps its text).
enum class TBialeZnaki { Zachowaj, MiedzyElementami };

// Parses bytes safely (files are read through platform/odczyt_pliku first).
// Whitespace-only text between elements is kept as the file has it unless
// the caller asks otherwise; callers that rewrite files decide how to indent.
// Only XML 1.0 is read: a document declared 1.1 is parsed by the rules of
// 1.0, so a character 1.0 cannot hold (one that could never be written
// again) fails the parse.
WynikParsowania ParsujBajty(const QByteArray &dane, const QString &nazwa = QString(),
                            TBialeZnaki bialeZnaki = TBialeZnaki::Zachowaj);

// Parses bytes as safely as ParsujBajty and validates them against an XML
// Schema without a target namespace that lives in the local file
// `sciezkaSchematu` (a full path). The document chooses its schema as XML
// Schema does, by "xsi:noNamespaceSchemaLocation": a location whose last
// component is the schema file's name (letter case ignored) is read from
// `sciezkaSchematu`; any other location is not loaded at all, so such a
// document, like one that names no schema, fails validation. Nothing is ever
// fetched and the current directory plays no part. The first error (not
// well-formed, not valid, schema missing) fails the parse.
WynikParsowania ParsujZeSchematem(const QByteArray &dane, const QString &nazwa,
                                  const QString &sciezkaSchematu);

// Element helpers used by every reader of the program's XML files.
xercesc::DOMElement *PierwszeDziecko(const xercesc::DOMElement *rodzic, const QString &nazwa);
QList<xercesc::DOMElement *> Dzieci(const xercesc::DOMElement *rodzic, const QString &nazwa);
// The element's character content (empty for a null element).
QString TekstElementu(const xercesc::DOMElement *e);
bool MaAtrybut(const xercesc::DOMElement *e, const QString &nazwa);
QString Atrybut(const xercesc::DOMElement *e, const QString &nazwa);
// Decimal integer attribute; ok is false when absent or malformed.
int AtrybutInt(const xercesc::DOMElement *e, const QString &nazwa, bool *ok);
// "true" or "false"; ok is false when absent or anything else.
bool AtrybutBool(const xercesc::DOMElement *e, const QString &nazwa, bool *ok);
// Whether a text holds only spaces, tabs and line ends (a null one does).
bool BialeZnaki(const XMLCh *tekst);
// Removes the element's whitespace-only text children (its indentation).
void UsunBialyTekst(xercesc::DOMNode *element);

} // namespace xml
