// Fuzz target: the update list ("update.ini") as the update server sends it:
// read, and an update chosen from it for a few program versions.

#include "wspolne.h"

#include "update/lista_aktualizacji.h"

void fuzz::Wejscie(const QByteArray &dane)
{
    BadajListeAktualizacji(reinterpret_cast<const std::uint8_t *>(dane.constData()), std::size_t(dane.size()));
}
