#pragma once

// The recovery copy of the open class: while the teacher works, the class as
// it is in memory is copied now and then to a file in the folder of the
// user's settings, so that a crash or a power cut loses minutes, not the
// work of an hour. The copy is never written over the class file itself.
//
// Every running window takes a slot of its own: the copy
// "odzyskiwanie-N.gpa" and its lock "odzyskiwanie-N.lock" (QLockFile, held
// for the life of the window). A copy whose lock nobody holds any more was
// left by a program that did not end cleanly: the next start offers it
// (TKopiaPozostawiona), compares it with the class file on disk and
// removes it only when the teacher says so. A window that closes cleanly
// removes its own copy.
//
// A copy is a class file like any other, with one processing instruction
// after the declaration that names the class file it belongs to and when it
// was written:
//   <?tessora-odzyskiwanie plik="/home/n/4a.gpa" czas="2024-05-06T10:15:00"?>
// (the path percent-encoded; empty for a class never saved).

#include "group/grupa.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class QLockFile;

// The folder of the copies: that of the user's settings file.
QString FolderOdzyskiwania();

// The copy of the running window.
class TKopiaOdzyskiwania
{
public:
    // Takes the first slot whose lock is free and that holds no copy left
    // behind.
    TKopiaOdzyskiwania();
    ~TKopiaOdzyskiwania();
    TKopiaOdzyskiwania(const TKopiaOdzyskiwania &) = delete;
    TKopiaOdzyskiwania &operator=(const TKopiaOdzyskiwania &) = delete;

    // Writes the class as it is now (platform/zapis_pliku), naming the file
    // it belongs to (`plikGrupy`, empty for none). False with `blad`.
    bool Zapisz(const TGrupa &grupa, const QString &plikGrupy, QString *blad = nullptr);
    // Removes the copy (the class was saved, closed or dropped).
    void Usun();

    // The copy's path; empty when no slot could be taken (the folder cannot
    // be written), and then nothing is copied.
    const QString &Sciezka() const { return m_sciezka; }

private:
    QString m_sciezka;
    std::unique_ptr<QLockFile> m_blokada;
};

// A copy left behind, locked while the object lives (so that a second
// window started meanwhile does not offer it too).
struct TKopiaPozostawiona {
    QString Sciezka;     // the copy
    QString PlikGrupy;   // the class file it belongs to; empty for a class never saved
    QDateTime Czas;      // when the copy was written
    // The copy of an encrypted class: encrypted with its password, so what
    // it belongs to is known only once it is opened (PlikGrupy empty).
    bool Zaszyfrowana = false;
    std::shared_ptr<QLockFile> Blokada;
};

// The copies left behind, oldest first.
QList<TKopiaPozostawiona> PozostawioneKopie();

// The question put to the teacher about a copy: what it belongs to, when it
// was written, how it differs from the class file on disk (the file missing,
// written after the copy, the number of students and of values that
// differ), the three answers, and "Przywróć niezapisane zmiany?".
QString PytanieOKopie(const TKopiaPozostawiona &kopia);

// Loads the copy into `grupa` as the class of its file: the file name is the
// class file's (none for a class never saved), the processing instruction is
// gone. False with `blad` (the copy is damaged).
bool WczytajKopie(const TKopiaPozostawiona &kopia, TGrupa &grupa, TBladPliku *blad = nullptr);

// The values in which two classes differ: the students' attributes, their
// filled documents' values and the classes' values, compared student by
// student in file order; a student only one of them has counts as one.
int LiczbaRoznic(const xercesc::DOMElement *a, const xercesc::DOMElement *b);
