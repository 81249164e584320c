#pragma once

// The record of the certificates issued, from the window: for the class
// chosen in the main window, printed through the print system (set-up,
// preview, printer or file) or exported to a CSV file. The students whose
// certificate has no blank number yet are named first (rejestr_swiadectw_reguly.h).

class TOknoGlowne;
class TRaportRejestru;

void DrukujRejestrSwiadectw(TOknoGlowne &okno, TRaportRejestru &raport);
void EksportujRejestrSwiadectw(TOknoGlowne &okno);
