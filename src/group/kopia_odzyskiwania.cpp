/*
 * Keeps a crash-recovery copy of the class open in a window and offers copies left behind at the
 * next start. Sixteen numbered slots live in the folder of the user's registry branch, each a .gpa
 * copy with a .lock beside it. A window claims the first slot without a copy whose lock it can
 * take, and holds that lock while it lives. Zapisz writes the class with a processing instruction
 * naming its file and time. PozostawioneKopie locks and lists the copies no living program holds,
 * PytanieOKopie builds the question with a comparison against the disk file, and WczytajKopie
 * loads a chosen copy and strips the instruction.
 */
#include "group/kopia_odzyskiwania.h"

#include "platform/kodowanie.h"
#include "platform/odczyt_pliku.h"
#include "platform/rejestr.h"
#include "platform/szyfrowanie.h"
#include "platform/zapis_pliku.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QUrl>

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace
{

// The target of the processing instruction; it must match the literal in OpisKopii's pattern, or
// written copies would never be recognised.
const QString CelInstrukcji = QStringLiteral("tessora-odzyskiwanie");
// Slots tried; more windows at once than this are not worth a copy each.
constexpr int LiczbaMiejsc = 16;

QString SciezkaMiejsca(int numer, const QString &rozszerzenie)
{
    // Slot 3 with "lock" gives odzyskiwanie-3.lock in the recovery folder; the .gpa and .lock of
    // one number form one slot.
    return QDir(FolderOdzyskiwania()).filePath(QStringLiteral("odzyskiwanie-%1.%2").arg(numer).arg(rozszerzenie));
}

// The lock of a slot, taken; null when a living program holds it. A lock
// left by a process that is gone is taken over.
std::unique_ptr<QLockFile> Zablokuj(int numer)
{
    auto blokada = std::make_unique<QLockFile>(SciezkaMiejsca(numer, QStringLiteral("lock")));
    blokada->setStaleLockTime(0); // a lock counts as stale only when its process is gone
    // A zero timeout tries once without waiting; the lock stays held as long as the returned
    // pointer lives.
    if (!blokada->tryLock(0))
        return nullptr;
    return blokada;
}

struct TOpisKopii {
    QString plik;
    QDateTime czas;
};

// The processing instruction of a copy; std::nullopt when it has none.
std::optional<TOpisKopii> OpisKopii(const QByteArray &poczatek)
{
    // The file path is percent-encoded when written, so it holds no quote and [^"]* takes it
    // whole.
    static const QRegularExpression instrukcja(
        QStringLiteral(R"re(<\?tessora-odzyskiwanie\s+plik="([^"]*)"\s+czas="([^"]*)"\s*\?>)re"));
    // Reading as Latin-1 never fails on arbitrary bytes, and the instruction itself is ASCII.
    const QRegularExpressionMatch m = instrukcja.match(QString::fromLatin1(poczatek));
    if (!m.hasMatch())
        return std::nullopt;
    // An unparsable time gives an invalid QDateTime, which PozostawioneKopie replaces with the
    // file's modification time.
    return TOpisKopii{QUrl::fromPercentEncoding(m.captured(1).toLatin1()),
                      QDateTime::fromString(m.captured(2), Qt::ISODate)};
}

// Every value of a class as key and text: the class's own texts, each class
// element's values, and the students' attributes and values up to
// `uczniow` students.
QHash<QString, QString> Wartosci(const DOMElement *grupa, int uczniow)
{
    QHash<QString, QString> w;
    const auto dokumenty = [&w](const DOMElement *wlasciciel, const QString &klucz) {
        for (const DOMElement *d : DokumentyWypelnione(wlasciciel)) {
            const QString k = klucz + u'/' + TekstAtrybutu(d, QStringLiteral("nazwa")) + u'/' +
                              TekstAtrybutu(d, QStringLiteral("klasa")) + u'/';
            for (const DOMElement *p : xml::Dzieci(d, QStringLiteral("wyppola")))
                w.insert(k + TekstAtrybutu(p, QStringLiteral("nazwa")), TekstElementu(p));
        }
    };
    for (const QString &nazwa : {QStringLiteral("nazwa"), QStringLiteral("symbol")})
        w.insert(nazwa, TekstPodelementu(grupa, nazwa));
    for (const DOMElement *k : Klasy(grupa)) {
        const QString klucz = QStringLiteral("klasa:") + TekstAtrybutu(k, QStringLiteral("nazwa"));
        w.insert(klucz + QStringLiteral("@rokkon"), TekstAtrybutu(k, QStringLiteral("rokkon")));
        dokumenty(k, klucz);
    }
    const QList<DOMElement *> uczniowie = Uczniowie(grupa);
    // Only the first `uczniow` students are taken, so students present in just one file are
    // counted by the caller instead.
    for (int i = 0; i < uczniow && i < uczniowie.size(); ++i) {
        const DOMElement *u = uczniowie[i];
        const QString klucz = QStringLiteral("uczeń:%1").arg(i);
        const xercesc::DOMNamedNodeMap *atrybuty = u->getAttributes();
        for (XMLSize_t a = 0; atrybuty && a < atrybuty->getLength(); ++a) {
            const DOMNode *n = atrybuty->item(a);
            w.insert(klucz + u'@' + xml::Tekst(n->getNodeName()), xml::Tekst(n->getNodeValue()));
        }
        dokumenty(u, klucz);
    }
    return w;
}

// A class file of the current format parsed for the comparison, without a
// message to anyone; null when it cannot be read.
xml::Dokument CzytajDoPorownania(const QString &sciezka)
{
    QByteArray dane;
    QString blad, uwaga;
    // Any failure to read, decode or parse yields a null document, and the error texts are
    // discarded.
    if (!odczyt::CzytajPlik(sciezka, MaksRozmiarPlikuGrupy, dane, blad))
        return {};
    dane = kodowanie::BajtyXml(std::move(dane), uwaga, blad);
    return blad.isEmpty() ? xml::ParsujBajty(dane, sciezka).dokument : xml::Dokument();
}

} // namespace

QString FolderOdzyskiwania()
{
    return QFileInfo(rejestr::SciezkaGalezi(rejestr::TGalaz::Uzytkownik)).absolutePath();
}

// --- The window's copy -------------------------------------------------------------------

TKopiaOdzyskiwania::TKopiaOdzyskiwania()
{
    // Without the folder no slot is taken, m_sciezka stays empty, and Zapisz then returns false.
    if (!QDir().mkpath(FolderOdzyskiwania()))
        return;
    for (int numer = 1; numer <= LiczbaMiejsc; ++numer) {
        // A slot whose copy exists is skipped even when its lock is free, so a copy left by a
        // crash is never overwritten before it is offered.
        if (QFileInfo::exists(SciezkaMiejsca(numer, QStringLiteral("gpa"))))
            continue; // a copy left behind, or one of a living window
        if (std::unique_ptr<QLockFile> blokada = Zablokuj(numer)) {
            m_blokada = std::move(blokada);
            m_sciezka = SciezkaMiejsca(numer, QStringLiteral("gpa"));
            return;
        }
    }
}

TKopiaOdzyskiwania::~TKopiaOdzyskiwania() = default;

bool TKopiaOdzyskiwania::Zapisz(const TGrupa &grupa, const QString &plikGrupy, QString *blad)
{
    if (m_sciezka.isEmpty())
        return false;
    TBladPliku b;
    QByteArray dane = grupa.Zapis(&b);
    if (dane.isEmpty()) {
        if (blad)
            *blad = b.tekst;
        return false;
    }
    const QByteArray instrukcja = "<?" + CelInstrukcji.toLatin1() + " plik=\"" +
                                  QUrl::toPercentEncoding(plikGrupy) + "\" czas=\"" +
                                  QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\"?>\n";
    // With an XML declaration the instruction goes after its first line, since the declaration
    // must stay first in the document.
    const qsizetype poDeklaracji = dane.startsWith("<?xml") ? dane.indexOf('\n') + 1 : 0;
    dane.insert(poDeklaracji, instrukcja);
    // The copy of an encrypted class is encrypted with its password.
    zapis::TOpcjeZapisu opcje;
    opcje.Haslo = grupa.Haslo();
    const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(m_sciezka, dane, opcje);
    // The plaintext bytes are wiped right after writing, whatever the outcome.
    szyfr::Wytrzyj(dane);
    if (!wynik.Zapisany && blad)
        *blad = wynik.Blad;
    return wynik.Zapisany;
}

void TKopiaOdzyskiwania::Usun()
{
    // Only the file is removed; the lock stays held, so the slot remains this window's until the
    // object is destroyed.
    if (!m_sciezka.isEmpty())
        QFile::remove(m_sciezka);
}

// --- Copies left behind ---------------------------------------------------------------

QList<TKopiaPozostawiona> PozostawioneKopie()
{
    QList<TKopiaPozostawiona> kopie;
    for (int numer = 1; numer <= LiczbaMiejsc; ++numer) {
        const QString sciezka = SciezkaMiejsca(numer, QStringLiteral("gpa"));
        if (!QFileInfo::exists(sciezka))
            continue;
        std::unique_ptr<QLockFile> blokada = Zablokuj(numer);
        if (!blokada)
            continue; // the copy of a window that is running
        QByteArray dane;
        QString blad;
        // A read failure is ignored: empty data has no description and does not look encrypted,
        // and the time falls back to the file's modification time.
        odczyt::CzytajPlik(sciezka, MaksRozmiarPlikuGrupy, dane, blad);
        // Only the first 4096 bytes are searched, as the instruction comes right after the XML
        // declaration.
        const std::optional<TOpisKopii> opis = OpisKopii(dane.left(4096));
        TKopiaPozostawiona k;
        k.Sciezka = sciezka;
        k.PlikGrupy = opis ? opis->plik : QString();
        k.Czas = opis && opis->czas.isValid() ? opis->czas : QFileInfo(sciezka).lastModified();
        k.Zaszyfrowana = szyfr::JestZaszyfrowany(dane);
        // The lock travels in the returned entry, so another starting program cannot offer or
        // claim the same copy meanwhile.
        k.Blokada = std::move(blokada);
        kopie.append(k);
    }
    std::sort(kopie.begin(), kopie.end(),
              [](const TKopiaPozostawiona &a, const TKopiaPozostawiona &b) { return a.Czas < b.Czas; });
    return kopie;
}

bool WczytajKopie(const TKopiaPozostawiona &kopia, TGrupa &grupa, TBladPliku *blad)
{
    if (!grupa.WczytajGrupe(kopia.Sciezka, blad))
        return false;
    xercesc::DOMDocument *dokument = grupa.Dokument();
    QString plikGrupy = kopia.PlikGrupy;
    for (DOMNode *n = dokument->getFirstChild(); n;) {
        // The next sibling is taken before any removal, since a released node can no longer lead
        // to it.
        DOMNode *nastepny = n->getNextSibling();
        // Only top-level instructions with the recovery target are removed, so saving the restored
        // class does not carry the copy's marker. The node's data is rebuilt into a full
        // instruction for OpisKopii's pattern, and the name it gives is used only for encrypted
        // copies.
        if (n->getNodeType() == DOMNode::PROCESSING_INSTRUCTION_NODE &&
            xml::Tekst(n->getNodeName()) == CelInstrukcji) {
            // An encrypted copy tells its class file only now.
            if (const auto opis =
                    OpisKopii(("<?" + CelInstrukcji + u' ' + xml::Tekst(n->getNodeValue()) + "?>").toUtf8());
                opis && kopia.Zaszyfrowana)
                plikGrupy = opis->plik;
            dokument->removeChild(n)->release();
        }
        n = nastepny;
    }
    // Later saving goes to the named class file; a copy that names none leaves the group unnamed,
    // as a new one.
    grupa.UstawNazwePliku(plikGrupy);
    return true;
}

int LiczbaRoznic(const DOMElement *a, const DOMElement *b)
{
    // Example: a copy with 3 students against a file with 2 starts from 1 difference and compares
    // the values of students 0 and 1 only.
    const int na = LiczbaUczniow(a), nb = LiczbaUczniow(b);
    const int wspolni = std::min(na, nb);
    const QHash<QString, QString> wa = Wartosci(a, wspolni), wb = Wartosci(b, wspolni);
    int roznice = std::abs(na - nb);
    // A key missing from b reads as empty text, so an empty value counts only when b holds other
    // text for it.
    for (auto it = wa.cbegin(); it != wa.cend(); ++it)
        if (wb.value(it.key()) != it.value())
            ++roznice;
    // Keys only in b count when non-empty, so an empty attribute present in just one file adds
    // nothing.
    for (auto it = wb.cbegin(); it != wb.cend(); ++it)
        if (!wa.contains(it.key()) && !it.value().isEmpty())
            ++roznice;
    return roznice;
}

QString PytanieOKopie(const TKopiaPozostawiona &kopia)
{
    const QString czas = kopia.Czas.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QStringList linie;
    const QString naPoczatku = QStringLiteral("Program nie został poprawnie zamknięty. ");
    if (kopia.Zaszyfrowana)
        linie << naPoczatku +
                     QStringLiteral("Zachowała się kopia niezapisanych zmian zaszyfrowanej grupy z %1. "
                                    "Kopia jest zaszyfrowana hasłem pliku tej grupy: aby ją otworzyć, "
                                    "trzeba podać to hasło.")
                         .arg(czas);
    else if (kopia.PlikGrupy.isEmpty())
        linie << naPoczatku + QStringLiteral("Zachowała się kopia niezapisanej nowej grupy z %1.").arg(czas);
    else
        linie << naPoczatku + QStringLiteral("Zachowała się kopia niezapisanych zmian pliku %1 z %2.")
                                  .arg(QDir::toNativeSeparators(kopia.PlikGrupy), czas);
    // Without the password an encrypted copy cannot be compared (nor does it
    // name its class file before it is opened).
    const xml::Dokument wKopii = kopia.Zaszyfrowana ? xml::Dokument() : CzytajDoPorownania(kopia.Sciezka);
    // An encrypted copy's null document does not count as damage.
    if (!kopia.Zaszyfrowana && !wKopii) {
        linie << QStringLiteral("Kopia jest uszkodzona i nie da się jej przywrócić.");
    } else if (!kopia.PlikGrupy.isEmpty()) {
        const QFileInfo plik(kopia.PlikGrupy);
        // The disk file is parsed only when it exists, so the three branches tell missing,
        // unreadable and comparable apart.
        const xml::Dokument naDysku = plik.exists() ? CzytajDoPorownania(kopia.PlikGrupy) : xml::Dokument();
        if (!plik.exists()) {
            linie << QStringLiteral("Pliku tej grupy nie ma już na dysku.");
        } else if (!naDysku) {
            linie << QStringLiteral("Pliku tej grupy na dysku nie da się odczytać, więc nie można go porównać "
                                    "z kopią.");
        } else {
            // The copy's time is its instruction's time or, failing that, the copy's modification
            // time.
            if (plik.lastModified() > kopia.Czas)
                linie << QStringLiteral("Uwaga: plik na dysku zapisano później (%1) niż kopię.")
                             .arg(plik.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            const DOMElement *a = wKopii->getDocumentElement(), *b = naDysku->getDocumentElement();
            linie << QStringLiteral("Uczniów w kopii: %1, w pliku na dysku: %2. Wartości, którymi kopia różni "
                                    "się od pliku: %3.")
                         .arg(LiczbaUczniow(a))
                         .arg(LiczbaUczniow(b))
                         .arg(LiczbaRoznic(a, b));
        }
    }
    linie << QString()
          << QStringLiteral("Tak – otwórz kopię; zapisz ją potem, aby zachować zmiany.")
          << QStringLiteral("Nie – usuń kopię.")
          << QStringLiteral("Anuluj – zachowaj kopię i zapytaj przy następnym uruchomieniu.") << QString()
          << QStringLiteral("Przywróć niezapisane zmiany?");
    return linie.join(QStringLiteral("\r\n"));
}
