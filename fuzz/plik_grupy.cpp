// Fuzz target: the class file. Bytes as a file on disk, loaded as the window
// loads it; what loaded is read the way the student list, the text formats
// and printing read it, and written back. An encrypted class file is opened
// with the password of the encrypted seed (korpus/plik_grupy/zaszyfrowana.gpa).

#include "wspolne.h"

#include "group/grupa.h"
#include "group/wybor_dokumentu.h"
#include "platform/szyfrowanie.h"
#include "templates/dokument.h"

#include <QtEndian>

using xercesc::DOMElement;

namespace
{

// An encrypted file whose header asks a dearer key than the seed's (opslimit
// at byte 14, memlimit at byte 22, docs/szyfrowanie.md) would only measure
// Argon2; the bounds of those values are tested without deriving a key.
bool KluczDrogi(const QByteArray &dane)
{
    return szyfr::JestZaszyfrowany(dane) && dane.size() >= 30 &&
           (qFromLittleEndian<quint64>(dane.constData() + 14) > 1 ||
            qFromLittleEndian<quint64>(dane.constData() + 22) > 8192);
}

} // namespace

void fuzz::Wejscie(const QByteArray &dane)
{
    if (KluczDrogi(dane))
        return;
    static const std::shared_ptr<const szyfr::THaslo> haslo =
        szyfr::THaslo::Z(QStringLiteral("haslo do korpusu"));
    // One attempt: a wrong password is not asked again.
    szyfr::UstawZrodloHasla(
        [](const QString &, const QString &poprzedni) { return poprzedni.isEmpty() ? haslo : nullptr; });
    TGrupa grupa;
    if (!grupa.WczytajGrupe(Plik(dane, QStringLiteral("klasa.gpa"))))
        return;
    const DOMElement *korzen = grupa.Korzen();
    TDokFormatList formaty;
    formaty.WczytajZ(korzen);
    for (DOMElement *k : Klasy(korzen))
        for (int rodzaj = 0; rodzaj < LiczbaRodzajowDokumentow; ++rodzaj)
            ZnajdzWypdok(k, RodzajZapisany(rodzaj), TekstAtrybutu(k, QStringLiteral("nazwa")));
    for (DOMElement *u : Uczniowie(korzen)) {
        TekstUcznia(u);
        LiczbaAtrybutu(u, QStringLiteral("obywatel"));
        formaty.WczytajZ(u);
        for (DOMElement *d : DokumentyWypelnione(u))
            for (DOMElement *w : xml::Dzieci(d, QStringLiteral("wyppola")))
                TekstElementu(w);
    }
    grupa.Zapis();
}
