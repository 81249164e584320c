#pragma once

// Mail and outside links: sending the class file as an attachment, writing to
// the maker with the error log attached, opening the help and the maker's web
// site. Mail goes through the desktop's `xdg-email`, started with an argument
// list (never through a shell); when it is missing nothing happens.

#include <QString>
#include <QStringList>
#include <functional>

// The maker's web site and support address.
inline const QString AdresStronyWWW = QStringLiteral("https://www.vardel.pl/");
inline const QString AdresPomocyTechnicznej = QStringLiteral("pomoc@vardel.pl");
inline const QString NazwaOdbiorcyPomocy = QStringLiteral("VARDEL");

// A message for the mail client's compose window.
struct TWiadomosc {
    QString Temat;
    QStringList Odbiorcy;   // "Name <address>" or bare addresses
    QStringList Zalaczniki; // full paths
};

// The message that sends a class file: subject "Tessora 4-6 - " + its name.
TWiadomosc WiadomoscZPlikiem(const QString &sciezkaPliku);
// The message to the maker: subject with the program version, the maker's
// address, the log attached when `dziennik` names an existing file.
TWiadomosc WiadomoscDoAutora(const QString &wersja, const QString &dziennik);

// The arguments for xdg-email (options, then the recipients).
QStringList ArgumentyXdgEmail(const TWiadomosc &w);

// Starts the mail client on the message; false when it could not be started.
// The starter can be replaced (tests record what would be started); it gets
// the program and its arguments.
using TUruchomProgram = std::function<bool(const QString &program, const QStringList &argumenty)>;
void UstawUruchamianiePoczty(TUruchomProgram uruchom);
bool WyslijWiadomosc(const TWiadomosc &w);

// The help page shipped with the program (pomoc/index.html in the program
// folder).
QString SciezkaPomocy();
// Open the help page / the web site in the browser; false when that failed.
bool OtworzPomoc();
bool OtworzStroneWWW();
