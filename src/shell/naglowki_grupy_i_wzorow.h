#pragma once

// The class-file and template-set headers both define the constant
// LiczbaKlas (3 classes); in one translation unit the second definition would
// clash with the first. Until the two share one definition, files that need
// both include them through here: the template-set header is read with its
// constant renamed, which changes nothing else (the value and every type stay
// the same).

#define LiczbaKlas LiczbaKlasZestawu
#include "templates/zestawy_wzorow.h"
#undef LiczbaKlas
#include "group/grupa.h"

static_assert(LiczbaKlasZestawu == LiczbaKlas);
