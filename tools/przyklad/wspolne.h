#pragma once

// What the generators of the sample classes share: fixed pseudo-random
// numbers (every run writes the same file), PESEL numbers that check,
// grades as a teacher gives them, and writing the class file.

#include "group/grupa.h"
#include "group/narzedzia_grupy.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

// Deterministic pseudo-random numbers in [0, 1).
inline quint32 ziarno = 20130628u;
inline double Los()
{
    ziarno = ziarno * 1664525u + 1013904223u;
    return double(ziarno >> 8) / double(1u << 24);
}

// PESEL of a child born in 2000-2099 (months 21..32): YYMMDD, four serial
// digits (three from the student's number, then one even for a girl and odd
// for a boy), and the check digit.
inline QString Pesel(int rok, int miesiac, int dzien, char plec, int lp)
{
    QString s = QStringLiteral("%1%2%3")
                    .arg(rok % 100, 2, 10, QChar('0'))
                    .arg(miesiac + 20, 2, 10, QChar('0'))
                    .arg(dzien, 2, 10, QChar('0'));
    int seria = (100 + 37 * lp) % 1000;
    int plecCyfra = (plec == 'K') ? (2 * (lp % 5)) : (2 * (lp % 5) + 1);
    s += QStringLiteral("%1%2").arg(seria, 3, 10, QChar('0')).arg(plecCyfra);
    static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += wagi[i] * s.at(i).digitValue();
    s += QString::number((10 - suma % 10) % 10);
    return s;
}

inline const char *const Oceny[] = {"",      "niedostateczny", "dopuszczający", "dostateczny",
                             "dobry", "bardzo dobry",   "celujący"};
inline const char *const Zachowanie[] = {"",      "naganne",      "nieodpowiednie", "poprawne",
                                  "dobre", "bardzo dobre", "wzorowe"};

inline int Ocena(double poziom, double rozrzut = 0.9)
{
    int o = int(std::lround(poziom + (Los() - 0.5) * 2 * rozrzut));
    return std::clamp(o, 1, 6);
}

// Partial grades of a term, as a teacher writes them down.
inline QString Czastkowe(double poziom)
{
    QStringList w;
    const int ile = 3 + int(Los() * 4);
    for (int i = 0; i < ile; ++i) {
        double v = poziom + (Los() - 0.5) * 2.4;
        int o = std::clamp(int(std::lround(v)), 1, 6);
        QString t = QString::number(o);
        double r = Los();
        if (o < 6 && r < 0.15)
            t += '+';
        else if (o > 1 && r > 0.9)
            t += '-';
        w << t;
    }
    return w.join(QStringLiteral(", "));
}


inline void Ustaw(xercesc::DOMElement *dok, const QString &nazwa, const QString &wartosc)
{
    ZapiszWartosc(dok, nazwa, wartosc);
}

// Saves the class file and says so; false (with the message on standard
// error) when it cannot be written.
inline bool ZapiszPrzyklad(TGrupa &grupa, const QString &sciezka, int uczniowie)
{
    TBladPliku blad;
    if (!grupa.ZapiszGrupe(sciezka, &blad)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(blad.klasa), qPrintable(blad.tekst));
        return false;
    }
    std::printf("zapisano %s (%d uczniów)\n", qPrintable(sciezka), uczniowie);
    return true;
}
