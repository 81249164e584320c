#pragma once

// The class the import tests bring grades into: class IV with a girl whose
// name has Polish letters and whose certificate already holds a grade and
// English in the first language slot, two boys of the same name told apart
// by PESEL, a girl the export lacks and a girl with two given names; and the
// register's export of their end-of-year grades, every form of a grade a
// register writes among them.

#include "eksport_testowy.h"
#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <QList>
#include <utility>

struct TKlasaImportu {
    TGrupa grupa;
    xercesc::DOMElement *zaneta = nullptr, *jan1 = nullptr, *jan2 = nullptr, *ewa = nullptr, *zofia = nullptr;

    xercesc::DOMElement *Uczen(QList<std::pair<QString, QString>> atrybuty)
    {
        xercesc::DOMElement *u = DodajUcznia(grupa.Korzen());
        for (const auto &[nazwa, wartosc] : atrybuty)
            UstawAtrybut(u, nazwa, wartosc);
        return u;
    }

    TKlasaImportu()
    {
        grupa.NowaGrupa();
        DodajKlase(grupa.Korzen(), QStringLiteral("Klasa IV"), 2025);
        zaneta = Uczen({{"nazwisko", "Łęcka"}, {"imie", "Żaneta"}, {"plec", "K"}});
        jan1 = Uczen({{"nazwisko", "Kowalski"}, {"imie", "Jan"}, {"plec", "M"}, {"pesel", "14211512345"}});
        jan2 = Uczen({{"nazwisko", "Kowalski"}, {"imie", "Jan"}, {"plec", "M"}, {"pesel", "14300112346"}});
        ewa = Uczen({{"nazwisko", "Nowak"}, {"imie", "Ewa"}, {"plec", "K"}});
        zofia = Uczen({{"nazwisko", "Ślęzak"}, {"imie", "Zofia"}, {"imie2", "Maria"}, {"plec", "K"}});
        xercesc::DOMElement *d = DodajWypdok(zaneta, RodzajKoniecRoku, QStringLiteral("Klasa IV"));
        ZapiszWartosc(d, QStringLiteral("matematyka"), QStringLiteral("dobry"));
        ZapiszWartosc(d, QStringLiteral("język_1"), QStringLiteral("angielski"));
    }

    QString Ocena(xercesc::DOMElement *u, const QString &pole, const QString &rodzaj = RodzajKoniecRoku) const
    {
        return PobierzWartosc(ZnajdzWypdok(u, rodzaj, QStringLiteral("Klasa IV")), pole);
    }
};

// The export: a header row under a title row, one student the class does
// not have, an empty religion grade, a column of notes.
inline TWiersze EksportKlasy()
{
    return {
        {"Oceny roczne klasy 4a"},
        {"Lp", "Nazwisko", "Imiona", "PESEL", "J. polski", "Matematyka", "Przyroda", "Wf", "Religia/etyka",
         "J. angielski", "Zachowanie", "Uwagi"},
        {"1", "Łęcka", "Żaneta", "", "bdb", "5", "cel", "zw", "", "dst.", "wz", "x"},
        {"2", "Kowalski", "Jan", "14211512345", "4", "dst", "dop", "2", "nkl", "3", "popr", ""},
        {"3", "KOWALSKI", "JAN", "14300112346", "ndst", "1", "dobry", "db", "bardzo dobry", "6", "ndp", ""},
        {"4", "ŚLĘZAK", "Zofia Maria", "", "niedostateczny", "celujący", "dopuszczający", "nkl", "zw", "5",
         "ng", ""},
        {"5", "Brzęczyszczykiewicz", "Grzegorz", "", "5", "5", "5", "5", "5", "5", "wz", ""},
    };
}
