#include "platform/xml.h"

#include "platform/odczyt_pliku.h"
#include "platform/pamiec_xml.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

using namespace xercesc;

namespace xml
{

void Inicjuj()
{
    static std::once_flag raz;
    std::call_once(raz, [] {
        XMLPlatformUtils::Initialize();
        std::atexit([] { XMLPlatformUtils::Terminate(); });
    });
}

namespace
{

// Refuses every external entity and external DTD subset: nothing is fetched.
[[noreturn]] void OdmowEncji(const XMLCh *systemId)
{
    throw SAXException(
        (u"Odwołanie do zewnętrznej encji nie jest dozwolone: " + std::u16string(systemId ? systemId : u""))
            .c_str());
}

class BezZewnetrznych : public EntityResolver
{
public:
    InputSource *resolveEntity(const XMLCh *, const XMLCh *systemId) override { OdmowEncji(systemId); }
};

// For a validating parse: the one schema named by its file name comes from
// the local file, other schema locations are left unresolved (the parser
// then has no grammar and the document is not valid), and every external
// entity or DTD is refused as above.
class TylkoSchemat : public XMLEntityResolver
{
public:
    explicit TylkoSchemat(const QString &sciezka) : m_sciezka(sciezka), m_nazwa(QFileInfo(sciezka).fileName())
    {
    }

    InputSource *resolveEntity(XMLResourceIdentifier *zasob) override
    {
        switch (zasob->getResourceIdentifierType()) {
        case XMLResourceIdentifier::SchemaGrammar:
            return TenSchemat(Tekst(zasob->getSystemId())) ? Schemat() : nullptr;
        case XMLResourceIdentifier::SchemaImport:
        case XMLResourceIdentifier::SchemaInclude:
        case XMLResourceIdentifier::SchemaRedefine:
            return nullptr;
        default:
            OdmowEncji(zasob->getSystemId());
        }
    }

private:
    bool TenSchemat(const QString &lokalizacja) const
    {
        const qsizetype ukosnik = std::max(lokalizacja.lastIndexOf(u'/'), lokalizacja.lastIndexOf(u'\\'));
        return lokalizacja.mid(ukosnik + 1).trimmed().compare(m_nazwa, Qt::CaseInsensitive) == 0;
    }

    InputSource *Schemat() const
    {
        // The schema is the program's own file of some kilobytes.
        QByteArray dane;
        QString blad;
        if (!odczyt::CzytajPlik(m_sciezka, odczyt::MiB, dane, blad))
            return nullptr;
        auto *kopia = new XMLByte[dane.size()];
        std::copy(dane.cbegin(), dane.cend(), kopia);
        return new MemBufInputSource(kopia, dane.size(), X(m_sciezka), true);
    }

    QString m_sciezka;
    QString m_nazwa;
};

class ZbierajBledy : public ErrorHandler
{
public:
    void warning(const SAXParseException &) override {}
    void error(const SAXParseException &e) override { zapisz(e); }
    void fatalError(const SAXParseException &e) override
    {
        zapisz(e);
        throw e;
    }
    void resetErrors() override { blad.clear(); }

    QString blad;

private:
    void zapisz(const SAXParseException &e)
    {
        if (blad.isEmpty())
            blad = QStringLiteral("wiersz %1, kolumna %2: %3")
                       .arg(e.getLineNumber())
                       .arg(e.getColumnNumber())
                       .arg(Tekst(e.getMessage()));
    }
};

// The parser with the limits the library does not have: the depth of
// nested elements (code that walks a document recursively, the serializer
// among it, would run out of stack on a deeper one) and the length of an
// entity's replacement text. Every expansion counts against the expansion
// limit, so together they bound the text entities can produce.
//
// With `TBialeZnaki::MiedzyElementami` it also leaves out the whitespace-only
// text that stands between elements (the indentation of a written file):
// such text is held back until the next event shows what it is. Before a
// child element, or at the end of an element that has element children, it
// is indentation and no node is made; anything else (more text, a comment,
// CDATA, the end of an element without element children) gets it as the
// text node it always was, and an element with element children drops such
// nodes when it ends. Text that mixes whitespace with other characters is
// never touched, however the scanner splits it.
bool BialyZnak(XMLCh c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

class TParserOgraniczony : public XercesDOMParser
{
public:
    TParserOgraniczony(TBialeZnaki bialeZnaki, MemoryManager *pamiec)
        : XercesDOMParser(nullptr, pamiec), m_bezWciec(bialeZnaki == TBialeZnaki::MiedzyElementami)
    {
    }

    void startElement(const XMLElementDecl &deklaracja, const unsigned int uri, const XMLCh *const prefiks,
                      const RefVectorOf<XMLAttr> &atrybuty, const XMLSize_t liczbaAtrybutow, const bool pusty,
                      const bool korzen) override
    {
        if (++m_glebokosc > MaksGlebokoscElementow)
            throw SAXException(X(
                QStringLiteral("elementy zagnieżdżone głębiej niż %1 poziomów").arg(MaksGlebokoscElementow)));
        m_wstrzymane.clear();
        if (!m_zDziecmi.empty())
            m_zDziecmi.back().elementy = true;
        m_zDziecmi.push_back({});
        XercesDOMParser::startElement(deklaracja, uri, prefiks, atrybuty, liczbaAtrybutow, pusty, korzen);
    }
    void endElement(const XMLElementDecl &deklaracja, const unsigned int uri, const bool korzen,
                    const XMLCh *const prefiks) override
    {
        --m_glebokosc;
        if (!m_zDziecmi.empty()) {
            const TDzieci dzieci = m_zDziecmi.back();
            if (dzieci.elementy)
                m_wstrzymane.clear();
            else
                Wypusc();
            if (dzieci.elementy && dzieci.bialyTekst)
                UsunBialyTekst(fCurrentParent);
            m_zDziecmi.pop_back();
        }
        XercesDOMParser::endElement(deklaracja, uri, korzen, prefiks);
    }
    void docCharacters(const XMLCh *const znaki, const XMLSize_t dlugosc, const bool cdata) override
    {
        if (m_bezWciec && !cdata && !m_zDziecmi.empty() &&
            (!m_wstrzymane.empty() || fCurrentNode->getNodeType() != DOMNode::TEXT_NODE) &&
            std::all_of(znaki, znaki + dlugosc, BialyZnak)) {
            m_wstrzymane.append(znaki, dlugosc);
            return;
        }
        Wypusc();
        XercesDOMParser::docCharacters(znaki, dlugosc, cdata);
    }
    void docComment(const XMLCh *const komentarz) override
    {
        Wypusc();
        XercesDOMParser::docComment(komentarz);
    }
    void docPI(const XMLCh *const cel, const XMLCh *const dane) override
    {
        Wypusc();
        XercesDOMParser::docPI(cel, dane);
    }
    void startEntityReference(const XMLEntityDecl &encja) override
    {
        Wypusc();
        XercesDOMParser::startEntityReference(encja);
    }
    void endEntityReference(const XMLEntityDecl &encja) override
    {
        Wypusc();
        XercesDOMParser::endEntityReference(encja);
    }
    void entityDecl(const DTDEntityDecl &deklaracja, const bool parametryczna, const bool pominieta) override
    {
        if (deklaracja.getValueLen() > MaksDlugoscEncji)
            throw SAXException(X(QStringLiteral("encja „%1” ma więcej niż %2 znaków")
                                     .arg(Tekst(deklaracja.getName()))
                                     .arg(MaksDlugoscEncji)));
        XercesDOMParser::entityDecl(deklaracja, parametryczna, pominieta);
    }

private:
    // The held-back whitespace becomes a text node after all.
    void Wypusc()
    {
        if (m_wstrzymane.empty())
            return;
        const std::u16string tekst = std::move(m_wstrzymane);
        m_wstrzymane.clear();
        m_zDziecmi.back().bialyTekst = true;
        XercesDOMParser::docCharacters(tekst.data(), tekst.size(), false);
    }

    // What each open element has had: an element child, a whitespace-only
    // text node let through.
    struct TDzieci {
        bool elementy = false;
        bool bialyTekst = false;
    };

    int m_glebokosc = 0;
    const bool m_bezWciec;
    std::vector<TDzieci> m_zDziecmi;
    std::u16string m_wstrzymane;
};

// Without a schema: no validation, no namespaces. With one: validation
// against it (see ParsujZeSchematem), which needs namespaces.
WynikParsowania parsuj(const InputSource &zrodlo, const QString &sciezkaSchematu = QString(),
                       TBialeZnaki bialeZnaki = TBialeZnaki::Zachowaj,
                       MemoryManager *pamiec = XMLPlatformUtils::fgMemoryManager)
{
    Inicjuj();
    WynikParsowania wynik;
    SecurityManager bezpieczenstwo;
    bezpieczenstwo.setEntityExpansionLimit(MaksRozwinieciaEncji);
    BezZewnetrznych resolver;
    TylkoSchemat resolverSchematu(sciezkaSchematu);
    ZbierajBledy bledy;
    const bool walidacja = !sciezkaSchematu.isEmpty();

    TParserOgraniczony parser(bialeZnaki, pamiec);
    parser.setValidationScheme(walidacja ? XercesDOMParser::Val_Always : XercesDOMParser::Val_Never);
    parser.setDoNamespaces(walidacja);
    parser.setDoSchema(walidacja);
    parser.setValidationConstraintFatal(walidacja);
    parser.setLoadExternalDTD(false);
    parser.setSkipDTDValidation(true);
    parser.setDisableDefaultEntityResolution(true);
    parser.setCreateEntityReferenceNodes(false);
    parser.setSecurityManager(&bezpieczenstwo);
    if (walidacja)
        parser.setXMLEntityResolver(&resolverSchematu);
    else
        parser.setEntityResolver(&resolver);
    parser.setErrorHandler(&bledy);
    try {
        parser.parse(zrodlo);
    } catch (const SAXException &e) {
        if (bledy.blad.isEmpty())
            bledy.blad = Tekst(e.getMessage());
    } catch (const XMLException &e) {
        if (bledy.blad.isEmpty())
            bledy.blad = Tekst(e.getMessage());
    } catch (const DOMException &e) {
        if (bledy.blad.isEmpty())
            bledy.blad = Tekst(e.getMessage());
    }
    if (bledy.blad.isEmpty() && !parser.getDocument()->getDocumentElement())
        bledy.blad = QStringLiteral("brak elementu głównego");
    // A declaration of 1.1 the bytes could not be rewritten in (UTF-16).
    if (bledy.blad.isEmpty() && Tekst(parser.getDocument()->getXmlVersion()) == u"1.1")
        bledy.blad = QStringLiteral("dokumenty XML w wersji 1.1 nie są obsługiwane");
    if (!bledy.blad.isEmpty()) {
        wynik.blad = bledy.blad;
        return wynik;
    }
    wynik.dokument.reset(parser.adoptDocument());
    return wynik;
}

// From this size on a file's DOM is built in TPamiecDuzegoDokumentu: its DOM
// takes about ten times the file, several huge pages.
constexpr qsizetype MinimumDuzegoDokumentu = 256 * 1024;

// The bytes with a declaration of XML 1.1 turned into one of 1.0, so that
// the parser applies the rules of 1.0 (XML 1.1 allows control characters as
// references, which no file written in 1.0 can hold).
QByteArray JakoXml10(QByteArray dane)
{
    static const QRegularExpression wersja(
        QStringLiteral(R"(^(?:\x{EF}\x{BB}\x{BF})?<\?xml\s+version\s*=\s*["']1\.(1)["'])"));
    const QRegularExpressionMatch m = wersja.match(QString::fromLatin1(dane.left(64)));
    if (m.hasMatch())
        dane[m.capturedStart(1)] = '0';
    return dane;
}

} // namespace

WynikParsowania ParsujBajty(const QByteArray &bajty, const QString &nazwa, TBialeZnaki bialeZnaki)
{
    Inicjuj();
    const QByteArray dane = JakoXml10(bajty);
    MemBufInputSource zrodlo(reinterpret_cast<const XMLByte *>(dane.constData()), dane.size(), X(nazwa));
    // The bytes outlive the parse: Xerces reads them where they are instead
    // of copying a class file of megabytes first.
    zrodlo.setCopyBufToStream(false);
    // A large file's DOM (a class file: megabytes) gets memory of its own.
    TPamiecDuzegoDokumentu *pamiec = dane.size() >= MinimumDuzegoDokumentu ? TPamiecDuzegoDokumentu::Utworz() : nullptr;
    const auto zamknij = qScopeGuard([&] {
        if (pamiec)
            pamiec->Zamknij();
    });
    return parsuj(zrodlo, QString(), bialeZnaki, pamiec ? pamiec : XMLPlatformUtils::fgMemoryManager);
}

WynikParsowania ParsujZeSchematem(const QByteArray &dane, const QString &nazwa,
                                  const QString &sciezkaSchematu)
{
    const QFileInfo schemat(sciezkaSchematu);
    if (sciezkaSchematu.isEmpty() || !schemat.isFile()) {
        WynikParsowania wynik;
        wynik.blad = QStringLiteral("nie ma pliku schematu %1").arg(sciezkaSchematu);
        return wynik;
    }
    Inicjuj();
    const QByteArray dane10 = JakoXml10(dane);
    MemBufInputSource zrodlo(reinterpret_cast<const XMLByte *>(dane10.constData()), dane10.size(), X(nazwa));
    zrodlo.setCopyBufToStream(false);
    return parsuj(zrodlo, schemat.absoluteFilePath());
}

DOMElement *PierwszeDziecko(const DOMElement *rodzic, const QString &nazwa)
{
    if (!rodzic)
        return nullptr;
    X x(nazwa);
    for (DOMElement *e = rodzic->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (XMLString::equals(e->getTagName(), x))
            return e;
    return nullptr;
}

QList<DOMElement *> Dzieci(const DOMElement *rodzic, const QString &nazwa)
{
    QList<DOMElement *> wynik;
    if (!rodzic)
        return wynik;
    X x(nazwa);
    for (DOMElement *e = rodzic->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (XMLString::equals(e->getTagName(), x))
            wynik.append(e);
    return wynik;
}

bool BialeZnaki(const XMLCh *tekst)
{
    for (; tekst && *tekst; ++tekst)
        if (!BialyZnak(*tekst))
            return false;
    return true;
}

void UsunBialyTekst(DOMNode *element)
{
    for (DOMNode *d = element->getFirstChild(); d;) {
        DOMNode *nastepny = d->getNextSibling();
        if (d->getNodeType() == DOMNode::TEXT_NODE && BialeZnaki(d->getNodeValue()))
            element->removeChild(d)->release();
        d = nastepny;
    }
}

QString TekstElementu(const DOMElement *e)
{
    return e ? Tekst(e->getTextContent()) : QString();
}

bool MaAtrybut(const DOMElement *e, const QString &nazwa)
{
    return e && e->getAttributeNode(X(nazwa)) != nullptr;
}

QString Atrybut(const DOMElement *e, const QString &nazwa)
{
    return e ? Tekst(e->getAttribute(X(nazwa))) : QString();
}

int AtrybutInt(const DOMElement *e, const QString &nazwa, bool *ok)
{
    *ok = false;
    if (!MaAtrybut(e, nazwa))
        return 0;
    return Atrybut(e, nazwa).trimmed().toInt(ok, 10);
}

bool AtrybutBool(const DOMElement *e, const QString &nazwa, bool *ok)
{
    const QString t = Atrybut(e, nazwa);
    *ok = MaAtrybut(e, nazwa) && (t == u"true" || t == u"false");
    return t == u"true";
}

} // namespace xml
