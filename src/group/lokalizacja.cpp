#include "group/lokalizacja.h"

#include <QLocale>

bool UstawPolskieUstawieniaRegionalne()
{
    if (QLocale::system().language() != QLocale::C)
        return false;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    return true;
}
