#include "view/puste_pola.h"

QString TPustePola::Wartosc(int)
{
    return QString();
}

bool TPustePola::UstawWartosc(int, const QString &)
{
    return false;
}
