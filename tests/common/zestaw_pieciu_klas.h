#pragma once

// A program folder whose template definitions hold, after the installed
// set of classes IV–VI, a set of five classes, IV–VIII, made of the
// installed templates: the promotion certificate for IV–VII, the completion
// certificate for VIII. Its other files are links to the installed data.

#include <QString>
#include <xercesc/dom/DOMElement.hpp>

inline const QString ZestawPieciuKlas = QStringLiteral("Próbny zestaw, kl. IV-VIII");

// Makes the folder `katalog` (created) from the program folder of the tests
// (ProgramFolder) and returns whether it worked.
bool UtworzFolderPieciuKlas(const QString &katalog);

// Makes a class file of the five-class set out of a class file: the set's
// name, and class elements for VII and VIII after the last one, a year apart.
void NaGrupePieciuKlas(xercesc::DOMElement *grupa);
