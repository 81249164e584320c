/*
 * Loads, holds and saves a class file as a Xerces DOM document. WczytajGrupe reads the bytes,
 * decrypts them when they are encrypted (asking for the password), converts the encoding and
 * parses them. It checks that the root is `grupa`, and when parsing yields no document it falls
 * back to the old-format importer; only after every step succeeds does TGrupa take the document,
 * password, path, old-format flag and notes. Saving goes through Serializuj: the Xerces serializer
 * writes UTF-16LE into CelWindows1250, which turns it into Windows-1250 through a lookup table and
 * follows just enough XML syntax to know where a character reference may replace a character the
 * code page lacks. The free functions below read and build students, classes, `wypdok` documents
 * and formats, and each text value passes through TekstDlaXml first.
 */
#include "group/grupa.h"

#include "common/helper.h"
#include "group/data_urodzenia.h"
#include "group/import_starego.h"
#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"
#include "platform/szyfrowanie.h"
#include "platform/zapis_pliku.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <array>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

using namespace xercesc;

namespace
{

// Indexed by document kind, 0 to LiczbaRodzajowDokumentow-1, and read only through
// NazwaRodzajuDokumentu, which checks the range; indices 2 and 3 are two labels for the same
// stored kind (see RodzajZapisany).
const QString NazwyRodzajow[LiczbaRodzajowDokumentow] = {
    QStringLiteral("wywiadówka"), QStringLiteral("półrocze"), QStringLiteral("koniec roku (wywiadówka)"),
    QStringLiteral("koniec roku (świadectwo)")};

// Collects what the serializer reports; any error stops the write.
class ZbierajBledyZapisu : public DOMErrorHandler
{
public:
    // Returning false tells the serializer to stop at the first error; only that first message is
    // kept, later ones are ignored.
    bool handleError(const DOMError &e) override
    {
        if (tekst.isEmpty())
            tekst = xml::Tekst(e.getMessage());
        return false;
    }
    QString tekst;
};

// Receives the serializer's output as UTF-16LE and writes it in Windows-1250.
// A character the code page cannot hold becomes a character reference with
// its full code point where XML allows one (text, attribute values; a CDATA
// section is split around it); in names, comments and processing
// instructions it is an error. The serializer's own Windows-1250 output
// cannot be used: it writes only the second half of a surrogate pair, which
// corrupts the file.
class CelWindows1250 : public XMLFormatTarget
{
public:
    explicit CelWindows1250(QIODevice *urzadzenie) : m_urzadzenie(urzadzenie), m_tablica(kodowanie::Tablica1250())
    {
        m_bufor.reserve(RozmiarBufora + 32);
    }

    // The bytes are UTF-16LE, but one call may end halfway through a code unit. The odd byte waits
    // in m_polowa and becomes the low byte of the first unit of the next call. Example: the chunk
    // 3C 00 61 yields '<' and keeps 61; a following chunk starting with 00 yields 'a'.
    void writeChars(const XMLByte *const dane, const XMLSize_t ile, XMLFormatter *const) override
    {
        XMLSize_t i = 0;
        if (m_polowa >= 0 && ile > 0) {
            Jednostka(char16_t(m_polowa | (dane[0] << 8)));
            m_polowa = -1;
            i = 1;
        }
        for (; i + 1 < ile; i += 2)
            Jednostka(char16_t(dane[i] | (dane[i + 1] << 8)));
        if (i < ile)
            m_polowa = dane[i];
    }
    void flush() override {}

    void Tekst(const QByteArray &ascii) { m_bufor.append(ascii); }

    // Writes what is left; false when anything failed (blad() says what).
    bool Zakoncz()
    {
        // A leftover byte or a high surrogate with no partner means the output ended in the middle
        // of a character.
        if (m_polowa >= 0 || m_wysoki)
            Blad(QStringLiteral("niepełny znak na końcu dokumentu"));
        Oproznij();
        return m_blad.isEmpty();
    }
    const QString &blad() const { return m_blad; }

private:
    // The buffer is flushed once it reaches 64 KiB. A reference or the CDATA close-and-reopen can
    // be appended without a size check, hence the extra reserve.
    static constexpr qsizetype RozmiarBufora = 1 << 16;
    // A minimal scanner over the serializer's output: text, just after '<', inside a tag, inside a
    // double-quoted attribute value, just after "<!", a comment, a CDATA section, a processing
    // instruction, and a declaration such as DOCTYPE. The XML declaration never passes through it,
    // because Tekst appends it directly.
    enum class Stan {
        Tresc,
        PoNawiasie,
        Znacznik,
        Atrybut,
        PoWykrzykniku,
        Komentarz,
        Cdata,
        Instrukcja,
        Deklaracja
    };

    // Pairs surrogates: a high one waits in m_wysoki for the next unit. A high surrogate followed
    // by anything but a low one records an error, and that unit is then handled on its own; a lone
    // low surrogate is also an error.
    void Jednostka(char16_t u)
    {
        if (m_wysoki) {
            const char16_t wysoki = m_wysoki;
            m_wysoki = 0;
            if (QChar::isLowSurrogate(u)) {
                Znak(QChar::surrogateToUcs4(wysoki, u));
                return;
            }
            Blad(QStringLiteral("niesparowany znak zastępczy"));
        }
        if (QChar::isHighSurrogate(u))
            m_wysoki = u;
        else if (QChar::isLowSurrogate(u))
            Blad(QStringLiteral("niesparowany znak zastępczy"));
        else
            Znak(u);
    }

    // p1 and p2 are the two characters before c, used to spot the endings "-->", "?>" and "]]>".
    // Entering a construct clears them, so "<!-->" does not close at once: after "<!-" both are 0,
    // and at '>' p2 is still 0.
    void Znak(char32_t c)
    {
        const char32_t p1 = m_poprzedni1, p2 = m_poprzedni2;
        m_poprzedni2 = p1;
        m_poprzedni1 = c;
        switch (m_stan) {
        case Stan::Tresc:
            // Text characters may become references; the '<' that starts markup leads to the next
            // state.
            if (c == u'<')
                m_stan = Stan::PoNawiasie;
            Zapisz(c, true);
            return;
        case Stan::PoNawiasie:
            // "<!" leads to a comment, CDATA or declaration, "<?" to a processing instruction;
            // anything else, "</" included, is a tag. A bare "<>" returns straight to text.
            m_stan = c == u'!' ? Stan::PoWykrzykniku : c == u'?' ? Stan::Instrukcja : Stan::Znacznik;
            m_poprzedni1 = m_poprzedni2 = 0;
            if (m_stan == Stan::Znacznik && c == u'>')
                m_stan = Stan::Tresc;
            Zapisz(c, false);
            return;
        case Stan::Znacznik:
            // Attribute values are taken to be in double quotes; inside them references are
            // allowed, while the tag's names are not.
            if (c == u'"')
                m_stan = Stan::Atrybut;
            else if (c == u'>')
                m_stan = Stan::Tresc;
            Zapisz(c, false);
            return;
        case Stan::Atrybut:
            if (c == u'"')
                m_stan = Stan::Znacznik;
            Zapisz(c, true);
            return;
        case Stan::PoWykrzykniku:
            // The character after "<!" picks the construct: '-' a comment, '[' CDATA, anything
            // else a declaration, whose bracket depth starts at 0.
            m_stan = c == u'-' ? Stan::Komentarz : c == u'[' ? Stan::Cdata : Stan::Deklaracja;
            m_glebokosc = 0;
            m_poprzedni1 = m_poprzedni2 = 0;
            Zapisz(c, false);
            return;
        case Stan::Komentarz:
            if (c == u'>' && p1 == u'-' && p2 == u'-')
                m_stan = Stan::Tresc;
            Zapisz(c, false);
            return;
        case Stan::Instrukcja:
            if (c == u'>' && p1 == u'?')
                m_stan = Stan::Tresc;
            Zapisz(c, false);
            return;
        case Stan::Cdata:
            if (c == u'>' && p1 == u']' && p2 == u']')
                m_stan = Stan::Tresc;
            // Zapisz records no error here, so the section is closed, the reference written as
            // text and a new section opened. For U+1F600 this gives "]]>&#x1F600;<![CDATA[".
            // Clearing p1 and p2 stops characters before the split from pairing with later ones to
            // look like "]]>".
            if (!Zapisz(c, false)) {
                // Close the section around the character's reference.
                m_bufor.append("]]>");
                Referencja(c);
                m_bufor.append("<![CDATA[");
                m_poprzedni1 = m_poprzedni2 = 0;
            }
            return;
        case Stan::Deklaracja:
            // A '>' inside the bracketed internal subset does not end the declaration; only one at
            // depth 0 or below does.
            if (c == u'[')
                ++m_glebokosc;
            else if (c == u']')
                --m_glebokosc;
            else if (c == u'>' && m_glebokosc <= 0)
                m_stan = Stan::Tresc;
            Zapisz(c, false);
            return;
        }
    }

    // Appends the byte of c; when the code page has none, a character
    // reference (`referencja`) or, where none is allowed, an error. Returns
    // whether the byte was written (false also for a reference).
    bool Zapisz(char32_t c, bool referencja)
    {
        // The table is indexed by UTF-16 code unit, and a zero entry means the code page has no
        // byte, so characters at or above U+10000 always take the reference or error path.
        if (c < 0x10000) {
            if (const quint8 b = m_tablica[c]) {
                m_bufor.append(char(b));
                if (m_bufor.size() >= RozmiarBufora)
                    Oproznij();
                return true;
            }
        }
        if (referencja)
            Referencja(c);
        else if (m_stan != Stan::Cdata)
            Blad(QStringLiteral("znak U+%1 nie mieści się w kodowaniu Windows-1250 w nazwie, komentarzu lub "
                                "instrukcji przetwarzania")
                     .arg(quint32(c), 4, 16, QLatin1Char('0'))
                     .toUpper());
        return false;
    }

    // The reference carries the full code point in uppercase hex, never the surrogate halves:
    // U+1F600 becomes "&#x1F600;".
    void Referencja(char32_t c)
    {
        m_bufor.append("&#x");
        m_bufor.append(QByteArray::number(quint32(c), 16).toUpper());
        m_bufor.append(';');
    }

    // Only the first error is kept, because it is the one that explains the failure.
    void Blad(const QString &tekst)
    {
        if (m_blad.isEmpty())
            m_blad = tekst;
    }

    void Oproznij()
    {
        if (m_bufor.isEmpty())
            return;
        // After an error nothing more reaches the device, but the buffer is still cleared, so the
        // rest of the document is dropped. A short write records the device's error string.
        if (m_blad.isEmpty() && m_urzadzenie->write(m_bufor) != m_bufor.size())
            Blad(m_urzadzenie->errorString());
        m_bufor.clear();
    }

    QIODevice *m_urzadzenie;
    const std::array<quint8, 0x10000> &m_tablica;
    QByteArray m_bufor;
    Stan m_stan = Stan::Tresc;
    char32_t m_poprzedni1 = 0, m_poprzedni2 = 0;
    int m_glebokosc = 0;
    char16_t m_wysoki = 0;
    // -1 when no byte waits, otherwise the waiting low byte (0 to 255).
    int m_polowa = -1;
    QString m_blad;
};

// Writes the document in Windows-1250 into the device, the declaration naming
// the encoding as `nazwaKodowania`. False with `blad` filled on failure (the
// device may then hold part of the document).
bool Serializuj(const DOMDocument *dokument, QIODevice *urzadzenie, const QString &nazwaKodowania,
                TBladPliku *blad)
{
    xml::Inicjuj();
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(xml::X(QStringLiteral("LS")));
    // The custom deleters call release(), so the serializer and the output are freed on every
    // return path.
    std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer *)> serializer(
        impl->createLSSerializer(), [](DOMLSSerializer *s) { s->release(); });
    std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput *)> wyjscie(impl->createLSOutput(),
                                                                  [](DOMLSOutput *o) { o->release(); });
    ZbierajBledyZapisu bledy;
    DOMConfiguration *konf = serializer->getDomConfig();
    // The handler lives on the stack, and the serializer uses it only while write() runs below.
    konf->setParameter(XMLUni::fgDOMErrorHandler, &bledy);
    konf->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
    // No blank line between the children of the root.
    konf->setParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false);
    // Whitespace-only values (a single space) are data: keep them.
    konf->setParameter(XMLUni::fgDOMWRTWhitespaceInElementContent, true);
    konf->setParameter(XMLUni::fgDOMWRTDiscardDefaultContent, false);
    // A CDATA section whose content holds "]]>" is split rather than making the write fail.
    konf->setParameter(XMLUni::fgDOMWRTSplitCdataSections, true);
    // The declaration names Windows-1250, written by us: the serializer
    // itself produces UTF-16 for CelWindows1250.
    konf->setParameter(XMLUni::fgDOMXMLDeclaration, false);
    konf->setParameter(XMLUni::fgDOMWRTBOM, false);
    serializer->setNewLine(xml::X(QStringLiteral("\n")));
    CelWindows1250 cel(urzadzenie);
    // Written raw before serialization starts; the name is converted to Latin-1. standalone="no"
    // agrees with setXmlStandalone(false) in NowyDokumentGrupy.
    cel.Tekst("<?xml version=\"1.0\" encoding=\"" + nazwaKodowania.toLatin1() + "\" standalone=\"no\"?>");
    // UTF-16LE is what CelWindows1250's byte pairing expects; any other encoding would be misread.
    wyjscie->setEncoding(xml::X(QStringLiteral("UTF-16LE")));
    wyjscie->setByteStream(&cel);

    bool ok = false;
    QString tekst;
    try {
        ok = serializer->write(dokument, wyjscie.get());
    } catch (const OutOfMemoryException &) {
        tekst = QStringLiteral("brak pamięci");
    } catch (const XMLException &e) {
        tekst = xml::Tekst(e.getMessage());
    } catch (const DOMException &e) {
        tekst = xml::Tekst(e.getMessage());
    }
    // Zakoncz runs even after a failed write, so buffered bytes still reach the device. The
    // target's error becomes the reason only when the serializer itself reported success.
    if (!cel.Zakoncz() && ok) {
        ok = false;
        tekst = cel.blad();
    }
    if (ok)
        return true;
    if (blad) {
        blad->klasa = QStringLiteral("BladZapisuXml");
        // Precedence: the error handler's message, then the exception text or the target's error,
        // then a generic message.
        blad->tekst = !bledy.tekst.isEmpty() ? bledy.tekst
                      : !tekst.isEmpty()     ? tekst
                                             : QStringLiteral("nie udało się zapisać dokumentu XML");
    }
    return false;
}

// The XML 1.0 character rule, checked per code unit: below 0x20 only tab, LF and CR pass (0x1
// fails), surrogates fail on their own (valid pairs are handled by the caller), and so do U+FFFE
// and U+FFFF.
bool CzyZnakXml(char32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// Why a parsed document is not a class file: its root is not `grupa` (in no
// namespace); empty when it is one.
QString BladKorzenia(const DOMDocument *dokument)
{
    // A missing root gives an empty name and therefore the generic message. A `grupa` root in a
    // namespace is rejected too, matching the namespace-free root built by NowyDokumentGrupy.
    const DOMElement *korzen = dokument->getDocumentElement();
    const QString nazwa = korzen ? xml::Tekst(korzen->getTagName()) : QString();
    if (nazwa == u"grupa" && !korzen->getNamespaceURI())
        return {};
    // A root named DANE gets a message of its own.
    if (nazwa == u"DANE")
        return KomunikatPlikSOUZamiastGrupy;
    return QStringLiteral("To nie jest plik grupy: jego element główny to „%1”, a nie „grupa”.").arg(nazwa);
}

} // namespace

// ---------------------------------------------------------------------------
// Names

QString NazwaRodzajuDokumentu(int indeks)
{
    // An out-of-range index gives an empty string rather than failing.
    return indeks >= 0 && indeks < LiczbaRodzajowDokumentow ? NazwyRodzajow[indeks] : QString();
}

// Maps a document-kind index to the stored kind; 2 and 3 both store RodzajKoniecRoku, and an
// unknown index gives an empty string.
QString RodzajZapisany(int indeks)
{
    switch (indeks) {
    case 0:
        return RodzajWywiadowka;
    case 1:
        return RodzajPolrocze;
    case 2:
    case 3:
        return RodzajKoniecRoku;
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// TGrupa

TGrupa::TGrupa() = default;
TGrupa::~TGrupa() = default;

DOMElement *TGrupa::Korzen() const
{
    // Null when no group is open.
    return m_dokument ? m_dokument->getDocumentElement() : nullptr;
}

QString KomunikatPlikuUszkodzonego(const QString &sciezka)
{
    // The path is shown with the platform's separators after two line breaks.
    return KomunikatPlikUszkodzony + QStringLiteral("\r\n\r\nPlik: ") + QDir::toNativeSeparators(sciezka);
}

xml::Dokument NowyDokumentGrupy()
{
    xml::Inicjuj();
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(xml::X(QStringLiteral("LS")));
    // The root `grupa` has no namespace, which is what BladKorzenia accepts on reading.
    xml::Dokument dokument(impl->createDocument(nullptr, xml::X(QStringLiteral("grupa")), nullptr));
    dokument->setXmlStandalone(false);
    DOMElement *korzen = dokument->getDocumentElement();
    // The xsi attributes are set as plain attributes that point to grupa.xsd.
    korzen->setAttribute(xml::X(QStringLiteral("xmlns:xsi")),
                         xml::X(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")));
    korzen->setAttribute(xml::X(QStringLiteral("xsi:noNamespaceSchemaLocation")),
                         xml::X(QStringLiteral("grupa.xsd")));
    return dokument;
}

void TGrupa::NowaGrupa()
{
    // Clears the password, path, old-format flag and notes, so nothing of a previously open file
    // carries over to the new group.
    m_dokument = NowyDokumentGrupy();
    m_haslo.reset();
    UstawPlik(QString());
    m_zeStaregoFormatu = false;
    m_uwagi.clear();
}

namespace
{

// An encrypted class file replaced by its content: the password is asked
// for until it opens the file or none comes (a damaged file is not asked
// about again). On success `haslo` is the password; else it is null and the
// result tells why.
TBladPliku OdszyfrujGrupe(const QString &sciezka, QByteArray &dane,
                          std::shared_ptr<const szyfr::THaslo> &haslo)
{
    // `poprzedni` carries the last failure into the next prompt. When the user gives no password,
    // the result is that failure, or KomunikatBrakuHasla if no attempt was made.
    QString poprzedni;
    for (;;) {
        std::shared_ptr<const szyfr::THaslo> proba = szyfr::PoprosOHaslo(sciezka, poprzedni);
        if (!proba)
            return {QStringLiteral("BrakHasla"), poprzedni.isEmpty() ? KomunikatBrakuHasla : poprzedni};
        QByteArray jawne;
        const szyfr::TBlad blad = szyfr::Odszyfruj(dane, *proba, jawne);
        if (blad == szyfr::TBlad::Brak) {
            // `dane` is replaced only on success; after a failed attempt it still holds the
            // encrypted bytes for the next try.
            dane = std::move(jawne);
            haslo = std::move(proba);
            return {};
        }
        poprzedni = szyfr::OpisBledu(blad);
        // Only a wrong password, or a file that may be damaged, leads to another prompt; any other
        // decryption error ends the loop.
        if (blad != szyfr::TBlad::HasloLubUszkodzony)
            return {QStringLiteral("BladSzyfrowania"), poprzedni};
    }
}

} // namespace

QString KomunikatZaszyfrowanego(const QString &sciezka, const QString &powod)
{
    return QStringLiteral("Nie można otworzyć zaszyfrowanego pliku %1: %2.")
        .arg(QDir::toNativeSeparators(sciezka), powod);
}

// Steps in order: read, decrypt, decode, parse, check the root, fall back to the old format, strip
// whitespace, then commit. Nothing is stored until the end, but every failure calls Zamknij
// through porazka, so a failed load also closes the group that was open.
bool TGrupa::WczytajGrupe(const QString &sciezka, TBladPliku *blad)
{
    m_uwagi.clear();
    auto porazka = [&](const TBladPliku &b, const QString &komunikat) {
        Zamknij();
        if (blad)
            *blad = b;
        ReportError(b.klasa, b.tekst, NaglowekBleduOtwarcia, komunikat, false);
        return false;
    };
    auto wDzienniku = [&](const TBladPliku &b) {
        LogMessage(LogBlad, sciezka + QStringLiteral(": ") + b.klasa + QStringLiteral(": ") + b.tekst);
    };
    QByteArray surowe;
    QString tekst;
    // Reading fails for files larger than MaksRozmiarPlikuGrupy as well as for errors of the
    // device.
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarPlikuGrupy, surowe, tekst)) {
        const TBladPliku b{QStringLiteral("BladOdczytuPliku"), tekst};
        wDzienniku(b);
        return porazka(b, KomunikatPlikuUszkodzonego(sciezka));
    }
    std::shared_ptr<const szyfr::THaslo> haslo;
    if (szyfr::JestZaszyfrowany(surowe)) {
        const TBladPliku b = OdszyfrujGrupe(sciezka, surowe, haslo);
        if (!haslo) {
            wDzienniku(b);
            return porazka(b, KomunikatZaszyfrowanego(sciezka, b.tekst));
        }
    }
    // The decrypted content is wiped once the document holds it.
    const auto wytrzyj = qScopeGuard([&] {
        if (haslo)
            szyfr::Wytrzyj(surowe);
    });

    TBladPliku bladParsowania;
    xml::WynikParsowania wynik;
    QString uwaga;
    const QByteArray dane = kodowanie::BajtyXml(surowe, uwaga, tekst);
    // An encoding error skips parsing, so wynik.dokument stays null and the old-format importer
    // gets a try below.
    if (!tekst.isEmpty()) {
        bladParsowania = {QStringLiteral("BladKodowania"), tekst};
    } else {
        if (!uwaga.isEmpty())
            LogMessage(LogOstrzezenie, sciezka + QStringLiteral(": ") + uwaga);
        wynik = xml::ParsujBajty(dane, sciezka, xml::TBialeZnaki::MiedzyElementami);
        bladParsowania = {QStringLiteral("BladParsowaniaXml"), wynik.blad};
    }
    // A document that parses but has the wrong root is rejected outright and never tried as the
    // old format.
    if (wynik.dokument) {
        const QString korzen = BladKorzenia(wynik.dokument.get());
        if (!korzen.isEmpty()) {
            const TBladPliku b{QStringLiteral("BladKorzenia"), korzen};
            wDzienniku(b);
            return porazka(b, korzen + QStringLiteral("\r\n\r\nPlik: ") + QDir::toNativeSeparators(sciezka));
        }
    }
    // No document at all (an encoding or parse error) sends the raw bytes to the old-format
    // importer.
    const bool zeStaregoFormatu = !wynik.dokument;
    if (zeStaregoFormatu) {
        wDzienniku(bladParsowania);
        TBladPliku bladKonwersji = bladParsowania;
        try {
            wynik.dokument = ImportujStaryPlik(TGroupImporter::ZDanych(surowe), &m_uwagi);
        } catch (const TBladImportu &e) {
            // When the importer says the data is in another format, the parse error stays the
            // reported reason, since the file was most likely a damaged XML file.
            if (!e.InnyFormat())
                bladKonwersji = {QStringLiteral("BladStaregoPliku"), e.Tekst()};
        } catch (const std::exception &e) {
            bladKonwersji = {ErrorClassName(e), ErrorText(e)};
        } catch (const DOMException &e) {
            bladKonwersji = {QStringLiteral("DOMException"), xml::Tekst(e.getMessage())};
        }
        if (!wynik.dokument)
            return porazka(bladKonwersji, KomunikatPlikuUszkodzonego(sciezka));
    }
    // The parser has left out the indentation of a class file already.
    if (zeStaregoFormatu)
        UsunBialeZnakiMiedzyElementami(wynik.dokument->getDocumentElement());
    m_zeStaregoFormatu = zeStaregoFormatu;
    m_dokument = std::move(wynik.dokument);
    UstawPlik(sciezka);
    m_haslo = std::move(haslo);
    // Notes on birth dates join the importer's notes, and each one is logged as a warning.
    m_uwagi += UwagiDatUrodzenia(m_dokument->getDocumentElement());
    for (const QString &u : std::as_const(m_uwagi))
        LogMessage(LogOstrzezenie, sciezka + QStringLiteral(": ") + u);
    return true;
}

void TGrupa::UstawPlik(const QString &sciezka)
{
    // The path and m_wejscie always change together.
    m_nazwaPliku = sciezka;
    m_wejscie = zapis::TWejscie(sciezka);
}

QByteArray TGrupa::Zapis(TBladPliku *blad) const
{
    // Gives an empty array with `blad` filled when no group is open or serialization fails.
    if (!m_dokument) {
        if (blad)
            *blad = {QStringLiteral("BladZapisuXml"), QStringLiteral("brak otwartej grupy")};
        return {};
    }
    return ZapisXml(m_dokument.get(), KodowanieGrupy, blad);
}

bool TGrupa::ZapiszGrupe(const QString &sciezka, TBladPliku *blad, const zapis::TOpcjeZapisu &opcje) const
{
    if (!m_dokument) {
        if (blad)
            *blad = {QStringLiteral("BladZapisuXml"), QStringLiteral("brak otwartej grupy")};
        return false;
    }
    return ZapiszXml(m_dokument.get(), sciezka, KodowanieGrupy, blad, opcje);
}

// In-memory serialization; on failure the partly written bytes are thrown away and an empty array
// is returned.
QByteArray ZapisXml(const DOMDocument *dokument, const QString &nazwaKodowania, TBladPliku *blad)
{
    if (!dokument) {
        if (blad)
            *blad = {QStringLiteral("BladZapisuXml"), QStringLiteral("brak dokumentu")};
        return {};
    }
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    if (!Serializuj(dokument, &bufor, nazwaKodowania, blad))
        return {};
    return dane;
}

bool ZapiszXml(const DOMDocument *dokument, const QString &sciezka, const QString &nazwaKodowania,
               TBladPliku *blad, const zapis::TOpcjeZapisu &opcje)
{
    auto nieudany = [&](const QString &klasa, const QString &tekst) {
        if (blad)
            *blad = {klasa, tekst};
        return false;
    };
    if (!dokument)
        return nieudany(QStringLiteral("BladZapisuXml"), QStringLiteral("brak dokumentu"));

    TBladPliku bladXml;
    // ZapiszPlik hands the lambda the device to write into; bladXml keeps the serializer's error
    // class, since only the text can travel back through `tekst`.
    const zapis::TWynikZapisu wynik = zapis::ZapiszPlik(
        sciezka,
        [&](QIODevice &urzadzenie, QString &tekst) {
            if (Serializuj(dokument, &urzadzenie, nazwaKodowania, &bladXml))
                return true;
            tekst = bladXml.tekst;
            return false;
        },
        opcje);
    // A failed backup is only logged; it does not make the save fail.
    if (!wynik.BladKopii.isEmpty())
        LogMessage(LogOstrzezenie,
                   QStringLiteral("Nie udało się utworzyć kopii zapasowej pliku %1: %2").arg(sciezka, wynik.BladKopii));
    if (!wynik.Zapisany) {
        // A read-only refusal gives KlasaTylkoDoOdczytu. With Kod 0 and a serializer failure, the
        // serializer's class is used; anything else is BladZapisuPliku. The text is always
        // wynik.Blad.
        const QString klasa = wynik.Odmowa == zapis::TOdmowa::TylkoDoOdczytu ? KlasaTylkoDoOdczytu
                              : wynik.Kod == 0 && !bladXml.klasa.isEmpty() ? bladXml.klasa
                                                                           : QStringLiteral("BladZapisuPliku");
        return nieudany(klasa, wynik.Blad);
    }
    return true;
}

void TGrupa::Zamknij()
{
    // Unlike NowaGrupa, this leaves m_uwagi as it is.
    m_dokument.reset();
    m_haslo.reset();
    UstawPlik(QString());
    m_zeStaregoFormatu = false;
}

// Walks the elements in pre-order without recursion. Only elements that have element children get
// xml::UsunBialyTekst, so a leaf whose value is a single space keeps it.
void UsunBialeZnakiMiedzyElementami(DOMNode *wezel)
{
    if (!wezel)
        return;
    // Iterative walk: deep trees must not exhaust the stack.
    DOMNode *n = wezel;
    while (n) {
        if (n->getNodeType() == DOMNode::ELEMENT_NODE) {
            auto *e = static_cast<DOMElement *>(n);
            if (e->getFirstElementChild()) {
                xml::UsunBialyTekst(e);
                n = e->getFirstElementChild();
                continue;
            }
        }
        // Next element in document order, without leaving `wezel`.
        while (n && n != wezel) {
            DOMNode *brat = n->getNextSibling();
            while (brat && brat->getNodeType() != DOMNode::ELEMENT_NODE)
                brat = brat->getNextSibling();
            if (brat) {
                n = brat;
                break;
            }
            n = n->getParentNode();
        }
        if (n == wezel)
            break;
    }
}

// ---------------------------------------------------------------------------
// Elements and attributes

QString TekstAtrybutu(const DOMElement *e, const QString &nazwa)
{
    return xml::Atrybut(e, nazwa);
}

int LiczbaAtrybutu(const DOMElement *e, const QString &nazwa)
{
    bool ok = false;
    const int v = xml::AtrybutInt(e, nazwa, &ok);
    // A value that is not a number, or lies outside ±MaksLiczbaGrupy, reads as 0, the same as a
    // missing attribute.
    return ok && v >= -MaksLiczbaGrupy && v <= MaksLiczbaGrupy ? v : 0;
}

void UstawAtrybut(DOMElement *e, const QString &nazwa, const QString &wartosc)
{
    // A null element is ignored, and characters XML cannot hold are dropped first.
    if (e)
        e->setAttribute(xml::X(nazwa), xml::X(TekstDlaXml(wartosc)));
}

void UstawAtrybut(DOMElement *e, const QString &nazwa, int wartosc)
{
    UstawAtrybut(e, nazwa, QString::number(wartosc));
}

QString TekstElementu(const DOMElement *e)
{
    return xml::TekstElementu(e);
}

void UstawTekstElementu(DOMElement *e, const QString &tekst)
{
    if (!e)
        return;
    // Every child is removed and released, element children included. An empty cleaned text leaves
    // the element with no children at all.
    while (DOMNode *d = e->getFirstChild())
        e->removeChild(d)->release();
    const QString czysty = TekstDlaXml(tekst);
    if (!czysty.isEmpty())
        e->appendChild(e->getOwnerDocument()->createTextNode(xml::X(czysty)));
}

QString TekstPodelementu(const DOMElement *rodzic, const QString &nazwa)
{
    return xml::TekstElementu(xml::PierwszeDziecko(rodzic, nazwa));
}

DOMElement *UstawTekstPodelementu(DOMElement *rodzic, const QString &nazwa, const QString &tekst)
{
    if (!rodzic)
        return nullptr;
    // The first child with that name is reused; otherwise a new one is appended as the last child.
    DOMElement *e = xml::PierwszeDziecko(rodzic, nazwa);
    if (!e)
        e = DodajElement(rodzic, nazwa);
    UstawTekstElementu(e, tekst);
    return e;
}

DOMElement *DodajElement(DOMElement *rodzic, const QString &nazwa)
{
    if (!rodzic)
        return nullptr;
    DOMElement *e = rodzic->getOwnerDocument()->createElement(xml::X(nazwa));
    rodzic->appendChild(e);
    return e;
}

QString TekstDlaXml(const QString &tekst)
{
    bool czysty = true;
    for (qsizetype i = 0; i < tekst.size() && czysty; ++i) {
        const QChar c = tekst.at(i);
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate())
            ++i;
        else
            czysty = CzyZnakXml(c.unicode());
    }
    if (czysty)
        return tekst;
    QString wynik;
    wynik.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            wynik.append(c);
            wynik.append(tekst.at(++i));
        } else if (CzyZnakXml(c.unicode())) {
            wynik.append(c);
        }
    }
    return wynik;
}

// ---------------------------------------------------------------------------
// Structure

QList<DOMElement *> Uczniowie(const DOMElement *grupa)
{
    return xml::Dzieci(grupa, QStringLiteral("uczen"));
}

int LiczbaUczniow(const DOMElement *grupa)
{
    return int(Uczniowie(grupa).size());
}

// Counts only `uczen` children: index 2 is the third student even when other elements lie between
// them. A null group or a negative index gives null.
DOMElement *Uczen(const DOMElement *grupa, int indeks)
{
    if (!grupa || indeks < 0)
        return nullptr;
    const xml::X nazwa(QStringLiteral("uczen"));
    int i = 0;
    for (DOMElement *e = grupa->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (XMLString::equals(e->getTagName(), nazwa) && i++ == indeks)
            return e;
    return nullptr;
}

DOMElement *DodajUcznia(DOMElement *grupa)
{
    return DodajElement(grupa, QStringLiteral("uczen"));
}

QList<DOMElement *> Klasy(const DOMElement *grupa)
{
    return xml::Dzieci(grupa, QStringLiteral("klasa"));
}

DOMElement *ZnajdzKlase(const DOMElement *grupa, const QString &nazwaKlasy)
{
    // The first class whose `nazwa` matches exactly wins.
    for (DOMElement *k : Klasy(grupa))
        if (TekstAtrybutu(k, QStringLiteral("nazwa")) == nazwaKlasy)
            return k;
    return nullptr;
}

DOMElement *DodajKlase(DOMElement *grupa, const QString &nazwaKlasy, int rokkon)
{
    // Always appends a new class, with no check for one of the same name; with a null group the
    // result is null and both attribute calls do nothing.
    DOMElement *k = DodajElement(grupa, QStringLiteral("klasa"));
    UstawAtrybut(k, QStringLiteral("nazwa"), nazwaKlasy);
    UstawAtrybut(k, QStringLiteral("rokkon"), rokkon);
    return k;
}

QList<DOMElement *> DokumentyWypelnione(const DOMElement *wlasciciel)
{
    return xml::Dzieci(wlasciciel, QStringLiteral("wypdok"));
}

DOMElement *ZnajdzWypdok(const DOMElement *wlasciciel, const QString &rodzaj, const QString &nazwaKlasy)
{
    if (!wlasciciel)
        return nullptr;
    const xml::X wypdok(QStringLiteral("wypdok"));
    const xml::X nazwa(QStringLiteral("nazwa"));
    const xml::X klasa(QStringLiteral("klasa"));
    const xml::X r(rodzaj);
    const xml::X k(nazwaKlasy);
    // The first `wypdok` whose `nazwa` and `klasa` both match exactly wins.
    for (DOMElement *e = wlasciciel->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (XMLString::equals(e->getTagName(), wypdok) && XMLString::equals(e->getAttribute(nazwa), r) &&
            XMLString::equals(e->getAttribute(klasa), k))
            return e;
    return nullptr;
}

DOMElement *DodajWypdok(DOMElement *wlasciciel, const QString &rodzaj, const QString &nazwaKlasy)
{
    // Always appends a new document, even when a matching one already exists.
    DOMElement *d = DodajElement(wlasciciel, QStringLiteral("wypdok"));
    UstawAtrybut(d, QStringLiteral("nazwa"), rodzaj);
    UstawAtrybut(d, QStringLiteral("klasa"), nazwaKlasy);
    return d;
}

QList<DOMElement *> FormatyTekstu(const DOMElement *wlasciciel)
{
    // Only direct `format` children count, in document order.
    return xml::Dzieci(wlasciciel, QStringLiteral("format"));
}
