#pragma once

// The record of the certificates issued from a class, as a school keeps the
// named record of its certificates of completion and their duplicates: for
// every certificate that went onto a numbered blank (the blank's number is
// typed on the form, group/duplikat.h) and every duplicate issued, the
// student's names, PESEL (or the passport or other identity document of a
// student without one), the number of the blank, the date of issue and
// room for the signature of whoever collects it. Printed through the report
// project "rejestr_swiadectw" and exported to CSV.
//
//   const TRejestrSwiadectw r = RejestrSwiadectw(grupa, uczniowie, klasa);
//   TRaportRejestru raport;
//   if (raport.Otworz(blad)) DrukujRaporty(..., raport.Zadanie(r));
//   ZapiszCsv(sciezka, WierszeCsvRejestru(r), SeparatorCsv, &blad);

#include "reports/polaczenie_danych.h"
#include "reports/projekt_raportow.h"
#include "reports/silnik_raportow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <xercesc/dom/DOMElement.hpp>

inline const QString ProjektRejestru = QStringLiteral("rejestr_swiadectw");
inline const QString PolaczenieRejestru = QStringLiteral("RvRejestr");
inline const QString ParametrKlasyRejestru = QStringLiteral("Klasa");

struct TWpisRejestru {
    const xercesc::DOMElement *Uczen = nullptr;
    QString Nazwisko;   // surname and given names
    QString Tozsamosc;  // PESEL, or the identity document
    QString Numer;      // the blank's number
    QString Data;       // the date of issue, its month in words
    bool Duplikat = false;
};

struct TRejestrSwiadectw {
    QString Klasa;                 // "klasa VIII b, rok szkolny 2025/2026"
    QList<TWpisRejestru> Wpisy;    // in the order of the students given
    QStringList BezNumeru;         // students with a certificate but no blank number
};

// The record of the class (index) for these students, in their order: each
// student's end-of-year certificate whose blank number is given, then its
// duplicate when one was issued. A student whose certificate was not
// granted ("nie" before the promotion or completion) has none.
TRejestrSwiadectw RejestrSwiadectw(const xercesc::DOMElement *grupa, const QList<xercesc::DOMElement *> &uczniowie,
                                   int indeksKlasy);

// The record as CSV rows, the header first.
QList<QStringList> WierszeCsvRejestru(const TRejestrSwiadectw &rejestr);

// The sentence that tells which students have no blank number yet; empty
// when every certificate has one.
QString UwagaBezNumeru(const TRejestrSwiadectw &rejestr);

// The report of the record: its project and data connection.
class TRaportRejestru
{
public:
    TRaportRejestru();
    TRaportRejestru(const TRaportRejestru &) = delete;
    TRaportRejestru &operator=(const TRaportRejestru &) = delete;

    // Opens the project unless it is open; false with the reason in `blad`.
    // An empty path: the program folder's project.
    bool Otworz(QString &blad, const QString &plik = {});
    // The job that prints the record.
    TZadanieRaportow Zadanie(const TRejestrSwiadectw &rejestr);

private:
    TProjektRaportow m_projekt;
    TTabelaDanych m_wiersze;
};
