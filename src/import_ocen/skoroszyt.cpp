#include "import_ocen/skoroszyt.h"

#include "common/csv.h"
#include "platform/archiwum_zip.h"
#include "platform/odczyt_pliku.h"
#include "platform/xml.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

using xercesc::DOMElement;
using xercesc::DOMNode;

QString TArkusz::Komorka(int wiersz, int kolumna) const
{
    if (wiersz < 0 || wiersz >= Wiersze.size() || kolumna < 0)
        return QString();
    return Wiersze.at(wiersz).value(kolumna);
}

int TArkusz::LiczbaKolumn() const
{
    qsizetype n = 0;
    for (const QStringList &w : Wiersze)
        n = std::max(n, w.size());
    return int(n);
}

std::optional<TFormatSkoroszytu> FormatSkoroszytu(const QString &sciezka)
{
    const QString rozszerzenie = QFileInfo(sciezka).suffix().toLower();
    if (rozszerzenie == u"xlsx")
        return TFormatSkoroszytu::Xlsx;
    if (rozszerzenie == u"ods")
        return TFormatSkoroszytu::Ods;
    if (rozszerzenie == u"csv" || rozszerzenie == u"txt")
        return TFormatSkoroszytu::Csv;
    return std::nullopt;
}

namespace
{

// The parsers run without namespaces, so elements are named as the file
// writes them ("table:table-row", "x:row" or "row"): they are compared by
// the part after the prefix.
QString NazwaLokalna(const DOMNode *w)
{
    const QString nazwa = xml::Tekst(w->getNodeName());
    return nazwa.mid(nazwa.indexOf(u':') + 1);
}

QList<DOMElement *> Dzieci(const DOMElement *rodzic, const QString &nazwa)
{
    QList<DOMElement *> wynik;
    for (DOMNode *w = rodzic ? rodzic->getFirstChild() : nullptr; w; w = w->getNextSibling())
        if (w->getNodeType() == DOMNode::ELEMENT_NODE && NazwaLokalna(w) == nazwa)
            wynik.append(static_cast<DOMElement *>(w));
    return wynik;
}

DOMElement *Dziecko(const DOMElement *rodzic, const QString &nazwa)
{
    for (DOMNode *w = rodzic ? rodzic->getFirstChild() : nullptr; w; w = w->getNextSibling())
        if (w->getNodeType() == DOMNode::ELEMENT_NODE && NazwaLokalna(w) == nazwa)
            return static_cast<DOMElement *>(w);
    return nullptr;
}

// An attribute by its name after the prefix ("table:name", "r:id").
QString Atrybut(const DOMElement *e, const QString &nazwa)
{
    const xercesc::DOMNamedNodeMap *atrybuty = e->getAttributes();
    for (XMLSize_t i = 0; atrybuty && i < atrybuty->getLength(); ++i) {
        const DOMNode *a = atrybuty->item(i);
        if (NazwaLokalna(a) == nazwa)
            return xml::Tekst(a->getNodeValue());
    }
    return QString();
}

// The text of every element of that name below `e`, in document order.
void ZbierzTeksty(const DOMNode *e, const QString &nazwa, QString &tekst)
{
    for (DOMNode *w = e->getFirstChild(); w; w = w->getNextSibling()) {
        if (w->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        if (NazwaLokalna(w) == nazwa)
            tekst += xml::Tekst(w->getTextContent());
        else if (NazwaLokalna(w) != u"rPh") // phonetic hints of East Asian text
            ZbierzTeksty(w, nazwa, tekst);
    }
}

class TCzytnik
{
public:
    TCzytnik(const QByteArray &bajty, QString &blad) : m_blad(blad) { m_otwarte = m_zip.Otworz(bajty, blad); }

    bool Otwarte() const { return m_otwarte; }
    bool Ma(const QString &nazwa) const { return m_zip.Ma(nazwa); }

    xml::Dokument Czesc(const QString &nazwa)
    {
        const std::optional<QByteArray> dane = m_zip.Czytaj(nazwa, MaksRozmiarCzesci, m_blad);
        if (!dane)
            return nullptr;
        xml::WynikParsowania w = xml::ParsujBajty(*dane, nazwa);
        if (!w.dokument)
            m_blad = QStringLiteral("część \"%1\" nie jest poprawnym XML (%2)").arg(nazwa, w.blad);
        return std::move(w.dokument);
    }

    QString &m_blad;

private:
    TArchiwumZip m_zip;
    bool m_otwarte = false;
};

// --- Office Open XML ------------------------------------------------------------

// The column index of a cell reference ("C7" → 2); -1 when it has none.
int KolumnaOdwolania(const QString &odwolanie)
{
    int kolumna = 0;
    int litery = 0;
    for (const QChar c : odwolanie) {
        if (c >= u'A' && c <= u'Z')
            kolumna = kolumna * 26 + (c.unicode() - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            kolumna = kolumna * 26 + (c.unicode() - u'a' + 1);
        else
            break;
        if (++litery > 3)
            return -1;
    }
    return litery ? kolumna - 1 : -1;
}

// A number as a register means it: an integral value without a fraction
// ("5" for "5.0", "90010112345" for "9.0010112345E10").
QString TekstLiczby(const QString &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return v;
}

bool WstawKomorke(TArkusz &arkusz, int wiersz, int kolumna, const QString &tekst)
{
    if (wiersz >= MaksWierszy || kolumna >= MaksKolumn) {
        arkusz.Obciety = arkusz.Obciety || !tekst.isEmpty();
        return false;
    }
    if (tekst.isEmpty())
        return true;
    if (arkusz.Wiersze.size() <= wiersz)
        arkusz.Wiersze.resize(wiersz + 1);
    QStringList &w = arkusz.Wiersze[wiersz];
    if (w.size() <= kolumna)
        w.resize(kolumna + 1);
    w[kolumna] = tekst;
    return true;
}

bool CzytajArkuszXlsx(TCzytnik &czytnik, const QString &czesc, const QStringList &wspolne, TArkusz &arkusz)
{
    const xml::Dokument d = czytnik.Czesc(czesc);
    if (!d)
        return false;
    const DOMElement *dane = Dziecko(d->getDocumentElement(), QStringLiteral("sheetData"));
    int nastepnyWiersz = 0;
    for (const DOMElement *r : Dzieci(dane, QStringLiteral("row"))) {
        bool ok = false;
        const int numer = Atrybut(r, QStringLiteral("r")).toInt(&ok);
        const int wiersz = ok && numer >= 1 ? numer - 1 : nastepnyWiersz;
        nastepnyWiersz = wiersz + 1;
        if (wiersz >= MaksWierszy) {
            arkusz.Obciety = true;
            break;
        }
        int nastepnaKolumna = 0;
        for (const DOMElement *c : Dzieci(r, QStringLiteral("c"))) {
            const int k = KolumnaOdwolania(Atrybut(c, QStringLiteral("r")));
            const int kolumna = k >= 0 ? k : nastepnaKolumna;
            nastepnaKolumna = kolumna + 1;
            const QString typ = Atrybut(c, QStringLiteral("t"));
            const QString v = xml::Tekst(Dziecko(c, QStringLiteral("v")) ? Dziecko(c, QStringLiteral("v"))->getTextContent()
                                                                         : nullptr);
            QString tekst;
            if (typ == u"s") {
                bool okIndeks = false;
                const int i = v.trimmed().toInt(&okIndeks);
                if (!okIndeks || i < 0 || i >= wspolne.size()) {
                    czytnik.m_blad =
                        QStringLiteral("komórka odwołuje się do nieistniejącego tekstu nr %1").arg(v.left(20));
                    return false;
                }
                tekst = wspolne.at(i);
            } else if (typ == u"inlineStr") {
                if (const DOMElement *is = Dziecko(c, QStringLiteral("is")))
                    ZbierzTeksty(is, QStringLiteral("t"), tekst);
            } else if (typ == u"n" || typ.isEmpty())
                tekst = TekstLiczby(v);
            else if (typ != u"e")
                tekst = v;
            WstawKomorke(arkusz, wiersz, kolumna, tekst.trimmed());
        }
    }
    return true;
}

// "worksheets/sheet1.xml" relative to "xl/", or "/xl/worksheets/sheet1.xml".
QString CelRelacji(const QString &cel)
{
    if (cel.startsWith(u'/'))
        return cel.mid(1);
    return QStringLiteral("xl/") + cel;
}

bool CzytajXlsx(TCzytnik &czytnik, QList<TArkusz> &arkusze)
{
    const xml::Dokument skoroszyt = czytnik.Czesc(QStringLiteral("xl/workbook.xml"));
    if (!skoroszyt)
        return false;
    const xml::Dokument relacje = czytnik.Czesc(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relacje)
        return false;
    QHash<QString, QString> cele;
    for (const DOMElement *r : Dzieci(relacje->getDocumentElement(), QStringLiteral("Relationship")))
        cele.insert(Atrybut(r, QStringLiteral("Id")), CelRelacji(Atrybut(r, QStringLiteral("Target"))));

    QStringList wspolne;
    if (czytnik.Ma(QStringLiteral("xl/sharedStrings.xml"))) {
        const xml::Dokument d = czytnik.Czesc(QStringLiteral("xl/sharedStrings.xml"));
        if (!d)
            return false;
        for (const DOMElement *si : Dzieci(d->getDocumentElement(), QStringLiteral("si"))) {
            QString tekst;
            ZbierzTeksty(si, QStringLiteral("t"), tekst);
            wspolne.append(tekst);
        }
    }
    const DOMElement *lista = Dziecko(skoroszyt->getDocumentElement(), QStringLiteral("sheets"));
    for (const DOMElement *s : Dzieci(lista, QStringLiteral("sheet"))) {
        if (arkusze.size() >= MaksArkuszy)
            break;
        const QString czesc = cele.value(Atrybut(s, QStringLiteral("id")));
        // Chart sheets and sheets without a part hold no cells.
        if (czesc.isEmpty() || !czytnik.Ma(czesc))
            continue;
        TArkusz arkusz;
        arkusz.Nazwa = Atrybut(s, QStringLiteral("name"));
        if (!CzytajArkuszXlsx(czytnik, czesc, wspolne, arkusz))
            return false;
        arkusze.append(arkusz);
    }
    return true;
}

// --- OpenDocument -----------------------------------------------------------------

// The text of a cell: its paragraphs joined by line ends; spaces written as
// <text:s text:c="n"/> come back.
void TekstAkapitu(const DOMNode *e, QString &tekst)
{
    for (DOMNode *w = e->getFirstChild(); w; w = w->getNextSibling()) {
        if (w->getNodeType() == DOMNode::TEXT_NODE || w->getNodeType() == DOMNode::CDATA_SECTION_NODE)
            tekst += xml::Tekst(w->getNodeValue());
        else if (w->getNodeType() == DOMNode::ELEMENT_NODE) {
            const QString nazwa = NazwaLokalna(w);
            if (nazwa == u"s") {
                const int c = Atrybut(static_cast<DOMElement *>(w), QStringLiteral("c")).toInt();
                tekst += QString(std::clamp(c, 1, 100), u' ');
            } else if (nazwa == u"tab")
                tekst += u'\t';
            else if (nazwa == u"line-break")
                tekst += u'\n';
            else if (nazwa != u"annotation")
                TekstAkapitu(w, tekst);
        }
    }
}

QString TekstKomorkiOds(const DOMElement *c)
{
    const QString typ = Atrybut(c, QStringLiteral("value-type"));
    if (typ == u"float" || typ == u"percentage" || typ == u"currency") {
        const QString v = Atrybut(c, QStringLiteral("value"));
        if (!v.isEmpty())
            return TekstLiczby(v);
    }
    QStringList akapity;
    for (const DOMElement *p : Dzieci(c, QStringLiteral("p"))) {
        QString tekst;
        TekstAkapitu(p, tekst);
        akapity.append(tekst);
    }
    return akapity.join(u'\n').trimmed();
}

// A count of repeated rows or cells: at least 1, and no more than any sheet
// can take (so that counts added up never overflow).
qint64 Powtorzenia(const DOMElement *e, const QString &atrybut)
{
    bool ok = false;
    const qint64 n = Atrybut(e, atrybut).toLongLong(&ok);
    return ok && n > 1 ? std::min<qint64>(n, MaksWierszy + MaksKolumn) : 1;
}

// Rows may stand in groups (header rows, row groups); empty rows and cells
// repeated a million times to fill the sheet are counted, not made, and
// take a place only when something follows them.
void CzytajWierszeOds(const DOMElement *rodzic, TArkusz &arkusz, qint64 &pusteWiersze)
{
    for (DOMNode *w = rodzic->getFirstChild(); w; w = w->getNextSibling()) {
        if (w->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        const auto *e = static_cast<const DOMElement *>(w);
        const QString nazwa = NazwaLokalna(e);
        if (nazwa == u"table-header-rows" || nazwa == u"table-row-group" || nazwa == u"table-rows") {
            CzytajWierszeOds(e, arkusz, pusteWiersze);
            continue;
        }
        if (nazwa != u"table-row")
            continue;
        QStringList wiersz;
        qint64 pusteKomorki = 0;
        for (DOMNode *k = e->getFirstChild(); k; k = k->getNextSibling()) {
            if (k->getNodeType() != DOMNode::ELEMENT_NODE)
                continue;
            const auto *c = static_cast<const DOMElement *>(k);
            const QString nazwaKomorki = NazwaLokalna(c);
            if (nazwaKomorki != u"table-cell" && nazwaKomorki != u"covered-table-cell")
                continue;
            const QString tekst = TekstKomorkiOds(c);
            const qint64 n = Powtorzenia(c, QStringLiteral("number-columns-repeated"));
            if (tekst.isEmpty()) {
                pusteKomorki = std::min<qint64>(pusteKomorki + n, MaksKolumn);
                continue;
            }
            for (; pusteKomorki > 0 && wiersz.size() < MaksKolumn; --pusteKomorki)
                wiersz.append(QString());
            pusteKomorki = 0;
            for (qint64 i = 0; i < n; ++i) {
                if (wiersz.size() >= MaksKolumn) {
                    arkusz.Obciety = true;
                    break;
                }
                wiersz.append(tekst);
            }
        }
        const qint64 n = Powtorzenia(e, QStringLiteral("number-rows-repeated"));
        if (wiersz.isEmpty()) {
            pusteWiersze = std::min<qint64>(pusteWiersze + n, MaksWierszy);
            continue;
        }
        for (; pusteWiersze > 0 && arkusz.Wiersze.size() < MaksWierszy; --pusteWiersze)
            arkusz.Wiersze.append(QStringList());
        pusteWiersze = 0;
        for (qint64 i = 0; i < n; ++i) {
            if (arkusz.Wiersze.size() >= MaksWierszy) {
                arkusz.Obciety = true;
                return;
            }
            arkusz.Wiersze.append(wiersz);
        }
    }
}

bool CzytajOds(TCzytnik &czytnik, QList<TArkusz> &arkusze)
{
    const xml::Dokument d = czytnik.Czesc(QStringLiteral("content.xml"));
    if (!d)
        return false;
    const DOMElement *body = Dziecko(d->getDocumentElement(), QStringLiteral("body"));
    const DOMElement *spreadsheet = Dziecko(body, QStringLiteral("spreadsheet"));
    if (!spreadsheet) {
        czytnik.m_blad = QStringLiteral("dokument OpenDocument nie jest arkuszem kalkulacyjnym");
        return false;
    }
    for (const DOMElement *t : Dzieci(spreadsheet, QStringLiteral("table"))) {
        if (arkusze.size() >= MaksArkuszy)
            break;
        TArkusz arkusz;
        arkusz.Nazwa = Atrybut(t, QStringLiteral("name"));
        qint64 pusteWiersze = 0;
        CzytajWierszeOds(t, arkusz, pusteWiersze);
        arkusze.append(arkusz);
    }
    return true;
}

} // namespace

bool CzytajSkoroszyt(const QByteArray &bajty, TFormatSkoroszytu format, QList<TArkusz> &arkusze, QString &blad)
{
    arkusze.clear();
    if (bajty.size() > MaksRozmiarSkoroszytu) {
        blad = QStringLiteral("plik jest większy niż %1 MB").arg(MaksRozmiarSkoroszytu / (1024 * 1024));
        return false;
    }
    if (bajty.isEmpty()) {
        blad = QStringLiteral("plik jest pusty");
        return false;
    }
    if (format == TFormatSkoroszytu::Csv) {
        TCzytanyCsv csv = CzytajCsv(bajty, MaksWierszy, MaksKolumn);
        TArkusz arkusz;
        arkusz.Wiersze = std::move(csv.Wiersze);
        for (QStringList &w : arkusz.Wiersze)
            for (QString &k : w)
                k = k.trimmed();
        arkusz.Obciety = csv.Obciety;
        arkusze.append(arkusz);
        return true;
    }
    xml::Inicjuj();
    TCzytnik czytnik(bajty, blad);
    if (!czytnik.Otwarte())
        return false;
    const bool ods = format == TFormatSkoroszytu::Ods;
    if (ods ? !czytnik.Ma(QStringLiteral("content.xml")) : !czytnik.Ma(QStringLiteral("xl/workbook.xml"))) {
        blad = ods ? QStringLiteral("archiwum nie zawiera arkusza OpenDocument (brak części content.xml)")
                   : QStringLiteral("archiwum nie zawiera skoroszytu Excel (brak części xl/workbook.xml)");
        return false;
    }
    if (!(ods ? CzytajOds(czytnik, arkusze) : CzytajXlsx(czytnik, arkusze))) {
        arkusze.clear();
        return false;
    }
    if (arkusze.isEmpty()) {
        blad = QStringLiteral("skoroszyt nie zawiera żadnego arkusza z komórkami");
        return false;
    }
    return true;
}

bool CzytajPlikSkoroszytu(const QString &sciezka, QList<TArkusz> &arkusze, QString &blad)
{
    const auto nazwany = [&](const QString &tekst) {
        blad = QStringLiteral("Nie można odczytać ocen z pliku \"%1\": %2.").arg(sciezka, tekst);
        return false;
    };
    const std::optional<TFormatSkoroszytu> format = FormatSkoroszytu(sciezka);
    if (!format)
        return nazwany(QStringLiteral("nieznany rodzaj pliku (odczytywane są pliki .xlsx, .ods i .csv)"));
    QByteArray bajty;
    QString powod;
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarSkoroszytu, bajty, powod))
        return nazwany(powod);
    if (!CzytajSkoroszyt(bajty, *format, arkusze, powod))
        return nazwany(powod);
    return true;
}
