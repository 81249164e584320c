#pragma once

// The main window as a command sees it, over a class of the test's own: it
// records what the command asks of it (changes, finished edits, refreshed
// students, steps of "Cofnij" in its provider's history) and answers the
// rest with fixed values.

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"
#include "group/wartosc_pola_doku.h"
#include "group/wybor_dokumentu.h"
#include "widgets/okno_glowne.h"

#include <QWidget>

class TOknoTestowe : public TOknoGlowne
{
public:
    explicit TOknoTestowe(TGrupa &grupa, int wybrany = 0) : m_grupa(grupa), m_wybrany(wybrany) {}

    QWidget *Okno() override { return &m_okno; }
    TGrupa &Grupa() const override { return m_grupa; }
    xercesc::DOMElement *GroupRoot() const override { return m_grupa.Korzen(); }
    void DokumentModified() override { ++zmiany; }
    void ZakonczEdycje() override { ++zakonczenia; }
    int SelectedStudent() const override { return m_wybrany; }
    xercesc::DOMElement *WybranyUczen() const override { return Uczen(m_grupa.Korzen(), m_wybrany); }
    QList<int> KolejnoscUczniow() const override { return {}; }
    int IndeksKlasy() const override { return klasa; }
    int IndeksRodzaju() const override { return 3; }
    const QString &DocumentKind() const override { return RodzajKoniecRoku; }
    bool IsCertificate() const override { return true; }
    bool Wyroznienie() const override { return false; }
    bool TrybPozycjonowania() const override { return false; }
    void PokazPole(int, int, const QString &, const QString &) override {}
    TVeDokument *VeDokument() const override { return nullptr; }
    TWartoscPolaDoku *Dostawca() const override { return &dostawca; }
    TPustePola *PustePola() const override { return nullptr; }
    TZmiennePozycje *Pozycje() const override { return nullptr; }
    TEdycjaPol *EdycjaPol() const override { return nullptr; }
    void OdswiezUczniow(int indeks) override { odswiezenia << indeks; }
    void RefreshDocumentContext() override {}
    void DodajZakladke(TZakladkaOkna *) override {}
    TZakladkaOkna *BiezacaZakladka() const override { return nullptr; }
    void UstawKomunikatStatusu(const QString &) override {}

    // A provider of its own, whose history records the commands' steps.
    mutable TWartoscPolaDoku dostawca;
    int klasa = -1; // no class chosen
    int zmiany = 0;
    int zakonczenia = 0;
    QList<int> odswiezenia;

private:
    TGrupa &m_grupa;
    int m_wybrany;
    QWidget m_okno;
};
