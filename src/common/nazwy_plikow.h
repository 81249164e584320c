#pragma once

// The names and folders of the files the program's dialogs save and open,
// one rule for all of them: a dialog starts in the folder of the open class
// file, else in the folder last used in a file dialog, and proposes a name;
// the file type chosen in a save dialog decides the extension when none was
// typed.

#include <QString>
#include <QStringList>

// --- Folders -------------------------------------------------------------------------

// The class file now open (empty: none, or one not saved yet). The main
// window tells it after opening, saving and closing.
void UstawPlikGrupyDialogow(const QString &sciezka);
// Where a file dialog starts: the folder of the open class file when it
// exists, else the folder last used in a file dialog (the setting "Ostatni
// katalog") when it exists, else the user's documents folder when there is
// one, else the home folder.
QString KatalogDialogu();
// A file chosen in a file dialog: its folder is the one last used.
void ZapamietajKatalogDialogu(const QString &sciezkaPliku);

// --- Names ---------------------------------------------------------------------------

// A text made fit to be a file name: "/", "\", ":", "*", "?", '"', "<",
// ">", "|" and control characters become "_", blanks are put right.
QString NazwaPlikuZTekstu(const QString &tekst);

// The extensions one filter entry names, in lower case and without the dot
// ("Dokumenty PDF (*.pdf *.PDF)" -> "pdf"); "*" and "*.*" name none.
QStringList RozszerzeniaFiltra(const QString &filtr);
// The extensions of every entry of a filter list ("A (*.a);;B (*.b)").
QStringList RozszerzeniaFiltrow(const QString &filtry);

// The path a save dialog gives back: when its file name ends in none of the
// extensions the dialog's filters (`filtry`) name, the first extension of
// the filter the user chose is appended. A chosen filter that names none
// ("Wszystkie pliki (*)") leaves the name as typed.
QString NazwaZRozszerzeniem(const QString &sciezka, const QString &wybranyFiltr, const QString &filtry);

// The path for another file type: an extension among `znane` is replaced by
// `rozszerzenie`; a name with none of them gets it appended. An empty path
// stays empty.
QString ZmienRozszerzenie(const QString &sciezka, const QString &rozszerzenie, const QStringList &znane);
