#pragma once

// The program speaks Polish only. Where the system offers just the bare C/POSIX
// locale, the Polish regional settings (decimal comma, Polish collation of
// names) become the default locale. Call once at start, before anything
// formats numbers or sorts names.

// Sets QLocale's default to Polish (Poland) when the system locale is C/POSIX;
// returns whether it did.
bool UstawPolskieUstawieniaRegionalne();
