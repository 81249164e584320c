#pragma once

// The command of the grade import: "Importuj oceny z arkusza…" under
// Plik → Importuj, available while a class file is open.

class TOknoGlowne;
class TPolecenia;

void DodajPoleceniaImportuOcen(TPolecenia &polecenia, TOknoGlowne &okno);
