/*
 * Loads template XML files and checks them before use. The file is read under a size cap, parsed
 * by the xml layer, and must have the root element `dokument`. The DOM is then handed to a
 * TPlikWzoru that owns it, and any failure raises BladWzoru with a ready message. The wzor helpers
 * turn attributes and element text into optional values, so callers treat an absent item and a
 * malformed one alike.
 */
#include "templates/xml_wzor_dokumentu.h"

#include "platform/odczyt_pliku.h"

#include <QDir>
#include <QFileInfo>

using namespace xercesc;

namespace
{
// Our templates take some 25 kB; a file far larger is no template.
constexpr qint64 MaksRozmiarWzoru = qint64(4) << 20;
} // namespace

TPlikWzoru::TPlikWzoru(xml::Dokument dokument, const QString &nazwaPliku)
    : m_dokument(std::move(dokument)), m_nazwaPliku(nazwaPliku)
{
}

DOMElement *TPlikWzoru::Korzen() const
{
    // A default-constructed object holds no document, so this gives null rather than dereferencing
    // an empty handle.
    return m_dokument ? m_dokument->getDocumentElement() : nullptr;
}

TPlikWzoru ParsujWzor(const QByteArray &dane, const QString &nazwa)
{
    xml::WynikParsowania wynik = xml::ParsujBajty(dane, nazwa);
    // The parser's own error text is put into the message, so the user sees why the file was
    // rejected.
    if (!wynik.dokument)
        throw BladWzoru(QStringLiteral("Plik wzoru jest uszkodzony (%1).").arg(wynik.blad));
    const DOMElement *korzen = wynik.dokument->getDocumentElement();
    // A document with no root element yields an empty name, so it fails the check below with empty
    // quotes in the message.
    const QString nazwaKorzenia = korzen ? xml::Tekst(korzen->getTagName()) : QString();
    if (nazwaKorzenia != u"dokument")
        throw BladWzoru(
            QStringLiteral("Plik nie jest wzorem dokumentu: element główny „%1” zamiast „dokument”.")
                .arg(nazwaKorzenia));
    return TPlikWzoru(std::move(wynik.dokument), nazwa);
}

TPlikWzoru WczytajPlikWzoru(const QString &katalog, const QString &nazwaPliku)
{
    const QString sciezka = QDir(katalog).filePath(nazwaPliku);
    // Existence is checked first so that a missing file gets its own message instead of a read
    // error.
    if (!QFileInfo::exists(sciezka))
        throw BladWzoru(QStringLiteral("Plik wzoru nie istnieje."));
    QByteArray dane;
    QString blad;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarWzoru, dane, blad))
        throw BladWzoru(QStringLiteral("Nie można odczytać pliku wzoru: %1.").arg(blad));
    // Only the bare file name, not the joined path, is passed on as the source name.
    return ParsujWzor(dane, nazwaPliku);
}

namespace wzor
{

std::optional<int> AtrybutLiczba(const DOMElement *e, const QString &nazwa)
{
    bool ok = false;
    const int v = xml::AtrybutInt(e, nazwa, &ok);
    // When `ok` stays false the returned number is ignored, so a bad attribute can never pass as
    // zero.
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<bool> AtrybutLogiczny(const DOMElement *e, const QString &nazwa)
{
    bool ok = false;
    const bool v = xml::AtrybutBool(e, nazwa, &ok);
    return ok ? std::optional<bool>(v) : std::nullopt;
}

std::optional<int> TekstLiczba(const DOMElement *e)
{
    if (!e)
        return std::nullopt;
    bool ok = false;
    // Surrounding whitespace is trimmed, so " 12\n" gives 12, while "12a" or an empty text gives
    // no value.
    const int v = xml::TekstElementu(e).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<QPoint> Para(const DOMElement *e)
{
    const auto x = AtrybutLiczba(e, QStringLiteral("x"));
    const auto y = AtrybutLiczba(e, QStringLiteral("y"));
    // Both coordinates are required: an element with only `x` gives no point at all.
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

DOMElement *ElementFormatu(const DOMElement *rodzic, const QString &nazwa)
{
    // The `format` children are scanned in document order, so with duplicate names the first wins.
    for (DOMElement *f : xml::Dzieci(rodzic, QStringLiteral("format")))
        if (xml::Atrybut(f, QStringLiteral("nazwa")) == nazwa)
            return f;
    return nullptr;
}

} // namespace wzor
