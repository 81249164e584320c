#include "group/grupa.h"

#include "shell/helper.h"

#include <QFileInfo>
#include <QSaveFile>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

using namespace xercesc;

namespace
{

const QString NazwyKlas[LiczbaKlas] = {QStringLiteral("Klasa IV"), QStringLiteral("Klasa V"),
                                       QStringLiteral("Klasa VI")};

const QString NazwyRodzajow[LiczbaRodzajowDokumentow] = {
    QStringLiteral("wywiadówka"), QStringLiteral("półrocze"), QStringLiteral("koniec roku (wywiadówka)"),
    QStringLiteral("koniec roku (świadectwo)")};

const QString Kodowanie = QStringLiteral("Windows-1250");

// The import of class files in the older, sectioned text format. It converts
// the file into a fresh group document; until it exists every such file is
// refused with the parser's own error.
xml::Dokument KonwertujStaryPlik(const QString &sciezka, const TBladPliku &bladParsowania, TBladPliku *blad)
{
    Q_UNUSED(sciezka);
    *blad = bladParsowania;
    return {};
}

// Collects what the serializer reports; any error stops the write.
class ZbierajBledyZapisu : public DOMErrorHandler
{
public:
    bool handleError(const DOMError &e) override
    {
        if (tekst.isEmpty())
            tekst = xml::Tekst(e.getMessage());
        return false;
    }
    QString tekst;
};

// Writes what the serializer produces into a Qt device, remembering a failed write.
class CelUrzadzenie : public XMLFormatTarget
{
public:
    explicit CelUrzadzenie(QIODevice *urzadzenie) : m_urzadzenie(urzadzenie) {}
    void writeChars(const XMLByte *const dane, const XMLSize_t ile, XMLFormatter *const) override
    {
        if (m_blad)
            return;
        if (m_urzadzenie->write(reinterpret_cast<const char *>(dane), qint64(ile)) != qint64(ile))
            m_blad = true;
    }
    void flush() override {}
    bool blad() const { return m_blad; }

private:
    QIODevice *m_urzadzenie;
    bool m_blad = false;
};

// Serializes the document into `cel`. False with `blad` filled on failure.
bool Serializuj(const DOMDocument *dokument, XMLFormatTarget *cel, TBladPliku *blad)
{
    xml::Inicjuj();
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(xml::X(QStringLiteral("LS")));
    std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer *)> serializer(
        impl->createLSSerializer(), [](DOMLSSerializer *s) { s->release(); });
    std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput *)> wyjscie(impl->createLSOutput(),
                                                                  [](DOMLSOutput *o) { o->release(); });
    ZbierajBledyZapisu bledy;
    DOMConfiguration *konf = serializer->getDomConfig();
    konf->setParameter(XMLUni::fgDOMErrorHandler, &bledy);
    konf->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
    // No blank line between the children of the root.
    konf->setParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false);
    // Whitespace-only values (a single space) are data: keep them.
    konf->setParameter(XMLUni::fgDOMWRTWhitespaceInElementContent, true);
    konf->setParameter(XMLUni::fgDOMWRTDiscardDefaultContent, false);
    konf->setParameter(XMLUni::fgDOMWRTSplitCdataSections, true);
    serializer->setNewLine(xml::X(QStringLiteral("\n")));
    wyjscie->setEncoding(xml::X(Kodowanie));
    wyjscie->setByteStream(cel);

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
    } catch (const DOMLSException &e) {
        tekst = xml::Tekst(e.getMessage());
    }
    if (ok)
        return true;
    if (blad) {
        blad->klasa = QStringLiteral("BladZapisuXml");
        blad->tekst = !bledy.tekst.isEmpty() ? bledy.tekst
                      : !tekst.isEmpty()     ? tekst
                                             : QStringLiteral("nie udało się zapisać dokumentu XML");
    }
    return false;
}

bool CzyBialeZnaki(const XMLCh *s)
{
    if (!s)
        return true;
    for (; *s; ++s)
        if (*s != u' ' && *s != u'\t' && *s != u'\n' && *s != u'\r')
            return false;
    return true;
}

bool CzyZnakXml(char32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

// ---------------------------------------------------------------------------
// Names

QString NazwaKlasy(int indeks)
{
    return indeks >= 0 && indeks < LiczbaKlas ? NazwyKlas[indeks] : QString();
}

int IndeksKlasy(const QString &nazwa)
{
    for (int i = 0; i < LiczbaKlas; ++i)
        if (NazwyKlas[i] == nazwa)
            return i;
    return -1;
}

QString NazwaRodzajuDokumentu(int indeks)
{
    return indeks >= 0 && indeks < LiczbaRodzajowDokumentow ? NazwyRodzajow[indeks] : QString();
}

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
    return m_dokument ? m_dokument->getDocumentElement() : nullptr;
}

void TGrupa::NowaGrupa()
{
    xml::Inicjuj();
    DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(xml::X(QStringLiteral("LS")));
    m_dokument.reset(impl->createDocument(nullptr, xml::X(QStringLiteral("grupa")), nullptr));
    m_dokument->setXmlStandalone(false);
    DOMElement *korzen = m_dokument->getDocumentElement();
    korzen->setAttribute(xml::X(QStringLiteral("xmlns:xsi")),
                         xml::X(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")));
    korzen->setAttribute(xml::X(QStringLiteral("xsi:noNamespaceSchemaLocation")),
                         xml::X(QStringLiteral("grupa.xsd")));
    m_nazwaPliku.clear();
}

bool TGrupa::WczytajGrupe(const QString &sciezka, TBladPliku *blad)
{
    xml::WynikParsowania wynik = xml::ParsujPlik(sciezka);
    if (!wynik.dokument) {
        TBladPliku bladParsowania;
        const QFileInfo info(sciezka);
        bladParsowania.klasa = info.isFile() && info.isReadable() ? QStringLiteral("BladParsowaniaXml")
                                                                  : QStringLiteral("BladOdczytuPliku");
        bladParsowania.tekst = wynik.blad;
        LogMessage(LogBlad, sciezka + QStringLiteral(": ") + bladParsowania.klasa + QStringLiteral(": ") +
                                bladParsowania.tekst);
        TBladPliku bladKonwersji;
        wynik.dokument = KonwertujStaryPlik(sciezka, bladParsowania, &bladKonwersji);
        if (!wynik.dokument) {
            m_dokument.reset();
            m_nazwaPliku.clear();
            if (blad)
                *blad = bladKonwersji;
            ReportError(bladKonwersji.klasa, bladKonwersji.tekst, NaglowekBleduOtwarcia,
                        KomunikatPlikUszkodzony, false);
            return false;
        }
    }
    UsunBialeZnakiMiedzyElementami(wynik.dokument->getDocumentElement());
    m_dokument = std::move(wynik.dokument);
    m_nazwaPliku = sciezka;
    return true;
}

QByteArray TGrupa::Zapis(TBladPliku *blad) const
{
    if (!m_dokument) {
        if (blad)
            *blad = {QStringLiteral("BladZapisuXml"), QStringLiteral("brak otwartej grupy")};
        return {};
    }
    MemBufFormatTarget cel;
    if (!Serializuj(m_dokument.get(), &cel, blad))
        return {};
    return QByteArray(reinterpret_cast<const char *>(cel.getRawBuffer()), qsizetype(cel.getLen()));
}

bool TGrupa::ZapiszGrupe(const QString &sciezka, TBladPliku *blad) const
{
    TBladPliku b;
    auto nieudany = [&](const QString &klasa, const QString &tekst) {
        if (blad)
            *blad = {klasa, tekst};
        return false;
    };
    if (!m_dokument)
        return nieudany(QStringLiteral("BladZapisuXml"), QStringLiteral("brak otwartej grupy"));

    QSaveFile plik(sciezka);
    plik.setDirectWriteFallback(false);
    if (!plik.open(QIODevice::WriteOnly))
        return nieudany(QStringLiteral("BladZapisuPliku"), plik.errorString());
    CelUrzadzenie cel(&plik);
    if (!Serializuj(m_dokument.get(), &cel, &b)) {
        plik.cancelWriting();
        return nieudany(b.klasa, b.tekst);
    }
    if (cel.blad()) {
        const QString tekst = plik.errorString();
        plik.cancelWriting();
        return nieudany(QStringLiteral("BladZapisuPliku"), tekst);
    }
    if (!plik.commit())
        return nieudany(QStringLiteral("BladZapisuPliku"), plik.errorString());
    if (QFileInfo(sciezka).size() <= 0)
        return nieudany(QStringLiteral("BladZapisuPliku"), QStringLiteral("zapisany plik jest pusty"));
    return true;
}

void TGrupa::Zamknij()
{
    m_dokument.reset();
    m_nazwaPliku.clear();
}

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
                DOMNode *d = e->getFirstChild();
                while (d) {
                    DOMNode *nastepny = d->getNextSibling();
                    if (d->getNodeType() == DOMNode::TEXT_NODE && CzyBialeZnaki(d->getNodeValue()))
                        e->removeChild(d)->release();
                    d = nastepny;
                }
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
    return ok ? v : 0;
}

void UstawAtrybut(DOMElement *e, const QString &nazwa, const QString &wartosc)
{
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

bool UsunUcznia(DOMElement *grupa, int indeks)
{
    DOMElement *u = Uczen(grupa, indeks);
    if (!u)
        return false;
    grupa->removeChild(u)->release();
    return true;
}

QList<DOMElement *> Klasy(const DOMElement *grupa)
{
    return xml::Dzieci(grupa, QStringLiteral("klasa"));
}

DOMElement *ZnajdzKlase(const DOMElement *grupa, const QString &nazwaKlasy)
{
    for (DOMElement *k : Klasy(grupa))
        if (TekstAtrybutu(k, QStringLiteral("nazwa")) == nazwaKlasy)
            return k;
    return nullptr;
}

DOMElement *DodajKlase(DOMElement *grupa, const QString &nazwaKlasy, int rokkon)
{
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
    for (DOMElement *e = wlasciciel->getFirstElementChild(); e; e = e->getNextElementSibling())
        if (XMLString::equals(e->getTagName(), wypdok) && XMLString::equals(e->getAttribute(nazwa), r) &&
            XMLString::equals(e->getAttribute(klasa), k))
            return e;
    return nullptr;
}

DOMElement *DodajWypdok(DOMElement *wlasciciel, const QString &rodzaj, const QString &nazwaKlasy)
{
    DOMElement *d = DodajElement(wlasciciel, QStringLiteral("wypdok"));
    UstawAtrybut(d, QStringLiteral("nazwa"), rodzaj);
    UstawAtrybut(d, QStringLiteral("klasa"), nazwaKlasy);
    return d;
}

QList<DOMElement *> FormatyTekstu(const DOMElement *wlasciciel)
{
    return xml::Dzieci(wlasciciel, QStringLiteral("format"));
}
