#include "common/nazwy_plikow.h"

#include "common/zmienne_konf.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

QString &PlikGrupy()
{
    static QString sciezka;
    return sciezka;
}

bool JestKatalog(const QString &katalog)
{
    return !katalog.isEmpty() && QFileInfo(katalog).isDir();
}

// The extension of the file name (after its last dot), in lower case.
QString Rozszerzenie(const QString &sciezka)
{
    return QFileInfo(sciezka).suffix().toLower();
}

} // namespace

void UstawPlikGrupyDialogow(const QString &sciezka)
{
    PlikGrupy() = sciezka;
}

QString KatalogDialogu()
{
    if (!PlikGrupy().isEmpty())
        if (const QString katalog = QFileInfo(PlikGrupy()).absolutePath(); JestKatalog(katalog))
            return katalog;
    if (JestKatalog(OstatniKatalog))
        return OstatniKatalog;
    // Looked for, never made: a dialog is no reason to create a folder.
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return JestKatalog(dokumenty) ? dokumenty : QDir::homePath();
}

void ZapamietajKatalogDialogu(const QString &sciezkaPliku)
{
    if (!sciezkaPliku.isEmpty())
        OstatniKatalog = QFileInfo(sciezkaPliku).absolutePath();
}

QString NazwaPlikuZTekstu(const QString &tekst)
{
    QString t = tekst.simplified();
    static const QString zakazane = QStringLiteral("/\\:*?\"<>|");
    for (QChar &z : t)
        if (zakazane.contains(z) || z.unicode() < 32)
            z = u'_';
    return t;
}

QStringList RozszerzeniaFiltra(const QString &filtr)
{
    QStringList rozszerzenia;
    static const QRegularExpression wzor(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    for (auto it = wzor.globalMatch(filtr); it.hasNext();) {
        const QString r = it.next().captured(1).toLower();
        if (r != u"*" && !rozszerzenia.contains(r))
            rozszerzenia.append(r);
    }
    return rozszerzenia;
}

QStringList RozszerzeniaFiltrow(const QString &filtry)
{
    QStringList rozszerzenia;
    for (const QString &f : filtry.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        for (const QString &r : RozszerzeniaFiltra(f))
            if (!rozszerzenia.contains(r))
                rozszerzenia.append(r);
    return rozszerzenia;
}

QString NazwaZRozszerzeniem(const QString &sciezka, const QString &wybranyFiltr, const QString &filtry)
{
    if (sciezka.isEmpty() || RozszerzeniaFiltrow(filtry).contains(Rozszerzenie(sciezka)))
        return sciezka;
    const QStringList wybrane = RozszerzeniaFiltra(wybranyFiltr);
    return wybrane.isEmpty() ? sciezka : sciezka + u'.' + wybrane.constFirst();
}

QString ZmienRozszerzenie(const QString &sciezka, const QString &rozszerzenie, const QStringList &znane)
{
    if (sciezka.isEmpty() || rozszerzenie.isEmpty())
        return sciezka;
    const QString obecne = QFileInfo(sciezka).suffix();
    if (!obecne.isEmpty() && znane.contains(obecne.toLower()))
        return sciezka.left(sciezka.size() - obecne.size()) + rozszerzenie;
    return sciezka + u'.' + rozszerzenie;
}
