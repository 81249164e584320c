#pragma once

// The class file (".gpa"): one XML document per group, root `grupa`, written in
// Windows-1250. The in-memory model of a group is the parsed Xerces DOM itself:
// every module reads and changes the elements and attributes in place, so
// content this program does not know (elements such as `cykl_nauki` or
// `grupapol`, extra attributes) survives a save unchanged.
//
// Shape of the document (multiplicity in brackets):
//   grupa
//     nazwa [0..1], symbol [0..1], zestaw_wzorow [0..1]   texts
//     klasa [0..n]   @nazwa "Klasa IV" … (templates/klasy_szkoly.h), @rokkon, @aktywna
//       wypdok [0..n]   @nazwa (stored kind), @klasa     class-level values
//         wyppola [0..n]   @nazwa (field name), text = value
//     uczen [0..n]   personal data as attributes (@imie, @nazwisko, @plec, ...)
//       wypdok [0..9]  @nazwa, @klasa, @wyroznienie       the student's values
//         wyppola [0..n]
//       format [0..n]  per-student text format
//     format [0..n]    group-wide text format
//
// Reading rules: an absent text attribute or element reads as the empty
// string; an absent integer attribute, or one that is not a number, reads as 0.

#include "platform/xml.h"
#include "platform/zapis_pliku.h"
#include "templates/zestawy_wzorow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// ---------------------------------------------------------------------------
// Names

// The class names and their indexes come from the table of the school's
// classes (templates/klasy_szkoly.h): NazwaKlasy, IndeksKlasy, KlasaSlownie.

// The stored document kinds (`wypdok`/@nazwa). Both end-of-year kinds of the
// user interface share "koniec roku".
inline const QString RodzajWywiadowka = QStringLiteral("wywiadówka");
inline const QString RodzajPolrocze = QStringLiteral("półrocze");
inline const QString RodzajKoniecRoku = QStringLiteral("koniec roku");

// The four kinds the user chooses from, in this order, index 0..3:
// "wywiadówka", "półrocze", "koniec roku (wywiadówka)", "koniec roku (świadectwo)".
inline constexpr int LiczbaRodzajowDokumentow = 4;
QString NazwaRodzajuDokumentu(int indeks);
// The stored kind of a user-interface kind index; empty outside 0..3.
QString RodzajZapisany(int indeks);

// Messages of a class file that cannot be opened.
inline const QString NaglowekBleduOtwarcia = QStringLiteral("Błąd otwarcia pliku");
inline const QString KomunikatPlikUszkodzony =
    QStringLiteral("Plik jest uszkodzony lub ma nieprawidłowy format.");
// The message naming the file, so the teacher knows which one to look at.
QString KomunikatPlikuUszkodzonego(const QString &sciezka);
// An encrypted class file that could not be opened, with the reason.
QString KomunikatZaszyfrowanego(const QString &sciezka, const QString &powod);
inline const QString KomunikatBrakuHasla = QStringLiteral("plik jest zaszyfrowany, a nie podano hasła");
// An SOU file offered as a class file.
inline const QString KomunikatPlikSOUZamiastGrupy =
    QStringLiteral("To jest plik wymiany danych SOU (Standard Opisu Ucznia), a nie plik grupy. Uczniów z "
                   "pliku SOU dopisuje do otwartej grupy polecenie Plik → Importuj → XML SOU (w wierszu poleceń: "
                   "tessora --sou-import).");

// The largest class file read: a class of forty students with every document
// of three years filled takes a few megabytes; the bound leaves room for
// texts pasted by mistake without letting a stray file exhaust the memory.
inline constexpr qint64 MaksRozmiarPlikuGrupy = qint64(64) << 20;

// What went wrong with a file: the kind of error (a short class name, for the
// log) and its text.
struct TBladPliku {
    QString klasa;
    QString tekst;
};
// Classes of TBladPliku a caller tells apart: the file is read-only; the
// medium is full.
inline const QString KlasaTylkoDoOdczytu = QStringLiteral("ETylkoDoOdczytu");
inline const QString KlasaBrakuMiejsca = QStringLiteral("EBrakMiejsca");

// ---------------------------------------------------------------------------
// The group document

class TGrupa
{
public:
    TGrupa();
    ~TGrupa();
    TGrupa(const TGrupa &) = delete;
    TGrupa &operator=(const TGrupa &) = delete;

    // A new, empty, active document (NowyDokumentGrupy); no file name. The
    // group data dialog then fills `nazwa`, `symbol` and the class elements.
    void NowaGrupa();

    // Reads the file (a regular file of at most MaksRozmiarPlikuGrupy bytes,
    // platform/odczyt_pliku) and parses it (safely: no external entities or
    // DTDs, limited entity expansion and nesting) into the document; returns
    // whether a group is loaded. The encoding follows kodowanie::BajtyXml: a
    // file declared Windows-1250 written as UTF-8 is read as UTF-8 (with a
    // log line), a byte Windows-1250 does not define makes it damaged. A
    // document whose root is not `grupa` is refused (an SOU file with
    // KomunikatPlikSOUZamiastGrupy). A file that does not parse is logged
    // ("<path>: <class>: <text>", level Błąd) and handed to the import of
    // older class files. When nothing works the error is reported through
    // ReportError (caption NaglowekBleduOtwarcia), the document becomes
    // inactive and the result is false; `blad`, when given, receives the
    // error. On success the file name becomes `sciezka`, and Uwagi() lists
    // what the teacher should look at (records of an older file that could
    // not be read, impossible dates of birth), each also logged.
    // Whitespace-only text between elements is dropped, so the written
    // indentation never accumulates; values are never touched.
    // An encrypted class file (platform/szyfrowanie.h) is recognised by its
    // first bytes: the password comes from szyfr::PoprosOHaslo (asked again
    // after a wrong one while the source gives one), the content is
    // decrypted in memory only, and the password stays with the group
    // (Haslo) for its saves. A wrong password, a damaged or cut-off file
    // and a file without a password fail as any unreadable file does.
    bool WczytajGrupe(const QString &sciezka, TBladPliku *blad = nullptr);

    // Warnings of the last load, one sentence each (empty when none).
    const QStringList &Uwagi() const { return m_uwagi; }

    // Writes the whole document to `sciezka` in Windows-1250, indented, one
    // element per line; a character Windows-1250 cannot hold is written as a
    // character reference. The write goes through platform/zapis_pliku
    // (with `opcje`: the backup, the one input the save may replace): on any
    // failure the previous file is left as it was, false comes back and
    // `blad` says why, with the system's reason (class KlasaTylkoDoOdczytu
    // for a read-only file; nothing is shown, the caller reports it). A
    // backup that cannot be made is logged and does not stop the write.
    // While the group is open its own file is an input (zapis::TWejscie): a
    // save replaces it only when `opcje.Zastepowany` names it. The file name
    // of the document is not changed (the caller adopts the path when it
    // wants to).
    bool ZapiszGrupe(const QString &sciezka, TBladPliku *blad = nullptr,
                     const zapis::TOpcjeZapisu &opcje = {}) const;

    // The document as the bytes ZapiszGrupe writes; empty with `blad` set
    // when it cannot be written.
    QByteArray Zapis(TBladPliku *blad = nullptr) const;

    // Drops the document: inactive, no file name.
    void Zamknij();

    bool Aktywna() const { return m_dokument != nullptr; }
    xercesc::DOMDocument *Dokument() const { return m_dokument.get(); }
    // The root element (whatever its name), null when inactive.
    xercesc::DOMElement *Korzen() const;

    const QString &NazwaPliku() const { return m_nazwaPliku; }
    // The document now belongs to this file (it was saved there).
    void UstawNazwePliku(const QString &sciezka)
    {
        UstawPlik(sciezka);
        m_zeStaregoFormatu = false;
    }

    // The password of the group's encrypted file (null: the file is not
    // encrypted). A save of the group's file uses it (pliki_grupy's
    // ZapiszZKopiaZapasowa), so an encrypted class is never written plain
    // by accident; dropped with the document.
    const std::shared_ptr<const szyfr::THaslo> &Haslo() const { return m_haslo; }
    void UstawHaslo(std::shared_ptr<const szyfr::THaslo> haslo) { m_haslo = std::move(haslo); }

    // The document was converted from a class file of the older format
    // (NazwaPliku) and has not been saved under a name of its own since.
    // Saving must then not write over the older file unasked: the window
    // asks for the name, proposing NazwaPoKonwersji (group/import_starego.h).
    bool ZeStaregoFormatu() const { return m_zeStaregoFormatu; }

private:
    void UstawPlik(const QString &sciezka);

    xml::Dokument m_dokument;
    QString m_nazwaPliku;
    zapis::TWejscie m_wejscie; // the file is an input while the group is open
    std::shared_ptr<const szyfr::THaslo> m_haslo;
    bool m_zeStaregoFormatu = false;
    QStringList m_uwagi;
};

// A new group document: encoding "Windows-1250", root `grupa` with
// "xmlns:xsi" and "xsi:noNamespaceSchemaLocation" = "grupa.xsd".
xml::Dokument NowyDokumentGrupy();

// The encoding the declaration of a class file names.
inline const QString KodowanieGrupy = QStringLiteral("Windows-1250");

// Any XML document written as a class file is (Windows-1250, indented, a
// character the code page cannot hold as a character reference), the
// declaration naming the encoding `nazwaKodowania`: as bytes (empty with
// `blad` set on failure), or into a file as ZapiszGrupe writes one.
QByteArray ZapisXml(const xercesc::DOMDocument *dokument, const QString &nazwaKodowania,
                    TBladPliku *blad = nullptr);
bool ZapiszXml(const xercesc::DOMDocument *dokument, const QString &sciezka, const QString &nazwaKodowania,
               TBladPliku *blad = nullptr, const zapis::TOpcjeZapisu &opcje = {});

// Drops whitespace-only text children of every element below (and including)
// `e` that holds child elements. Text of elements without child elements is
// never touched. Used on load; exposed for other readers of rewritten files.
void UsunBialeZnakiMiedzyElementami(xercesc::DOMNode *e);

// ---------------------------------------------------------------------------
// Reading and writing elements and attributes (null elements are allowed
// wherever a pointer is read: they read empty / 0 and nothing is written)

// Text attribute; empty when absent.
QString TekstAtrybutu(const xercesc::DOMElement *e, const QString &nazwa);
// Integer attribute; 0 when absent, not a decimal integer or beyond
// ±MaksLiczbaGrupy (no value of a class file has more than nine digits, and
// arithmetic on one read so never overflows).
int LiczbaAtrybutu(const xercesc::DOMElement *e, const QString &nazwa);
inline constexpr int MaksLiczbaGrupy = 999'999'999;
// Sets a text attribute (characters XML cannot carry are dropped, see
// TekstDlaXml).
void UstawAtrybut(xercesc::DOMElement *e, const QString &nazwa, const QString &wartosc);
// Sets an integer attribute, written in decimal without leading zeros.
void UstawAtrybut(xercesc::DOMElement *e, const QString &nazwa, int wartosc);

// The character content of an element; empty for null.
QString TekstElementu(const xercesc::DOMElement *e);
// Replaces the content of an element by the text (an empty text leaves the
// element without children).
void UstawTekstElementu(xercesc::DOMElement *e, const QString &tekst);
// The text of the first child element of that name; empty when absent.
QString TekstPodelementu(const xercesc::DOMElement *rodzic, const QString &nazwa);
// Sets the text of the first child element of that name, appending the child
// when absent. Returns the child.
xercesc::DOMElement *UstawTekstPodelementu(xercesc::DOMElement *rodzic, const QString &nazwa,
                                           const QString &tekst);
// Appends a new empty child element.
xercesc::DOMElement *DodajElement(xercesc::DOMElement *rodzic, const QString &nazwa);

// The text with the characters XML 1.0 cannot carry removed (control
// characters other than tab, line feed and carriage return; unpaired
// surrogates; U+FFFE, U+FFFF). Such a character would make the whole file
// impossible to write.
QString TekstDlaXml(const QString &tekst);

// ---------------------------------------------------------------------------
// The group's structure

// `uczen` children of the root, in order: the position is the student's index.
QList<xercesc::DOMElement *> Uczniowie(const xercesc::DOMElement *grupa);
int LiczbaUczniow(const xercesc::DOMElement *grupa);
// The student at `indeks`, null outside.
xercesc::DOMElement *Uczen(const xercesc::DOMElement *grupa, int indeks);
// Appends a new `uczen` at the end.
xercesc::DOMElement *DodajUcznia(xercesc::DOMElement *grupa);
// (A student is removed through TZmianaElementow, which keeps it for "Cofnij".)

// All `klasa` children (also those whose name is not a class name).
QList<xercesc::DOMElement *> Klasy(const xercesc::DOMElement *grupa);
// The first `klasa` whose `nazwa` equals the class name exactly.
xercesc::DOMElement *ZnajdzKlase(const xercesc::DOMElement *grupa, const QString &nazwaKlasy);
// Appends a `klasa` with `nazwa` and `rokkon`.
xercesc::DOMElement *DodajKlase(xercesc::DOMElement *grupa, const QString &nazwaKlasy, int rokkon);

// The `wypdok` children of a student or a class element.
QList<xercesc::DOMElement *> DokumentyWypelnione(const xercesc::DOMElement *wlasciciel);
// The first `wypdok` whose `nazwa` is the stored kind and whose `klasa` is the
// class name (both exact); null when none.
xercesc::DOMElement *ZnajdzWypdok(const xercesc::DOMElement *wlasciciel, const QString &rodzaj,
                                  const QString &nazwaKlasy);
// Appends a `wypdok` with those two attributes (no search).
xercesc::DOMElement *DodajWypdok(xercesc::DOMElement *wlasciciel, const QString &rodzaj,
                                 const QString &nazwaKlasy);

// The `format` children (text format overrides) of the root or a student.
QList<xercesc::DOMElement *> FormatyTekstu(const xercesc::DOMElement *wlasciciel);
