#include "group/pliki_grupy.h"

#include "common/config.h"
#include "common/helper.h"
#include "platform/odczyt_pliku.h"
#include "platform/zapis_pliku.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace
{

const QString TytulProgramu = QStringLiteral("Tessora 4-6");
const QString SekcjaOstatnich = QStringLiteral("Ostatnio otwierane");
const QString SekcjaOkna = QStringLiteral("Okno główne");
const QString Litery = QStringLiteral("abcd");

bool JestSeparatorem(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Position of the last separator before `przed` (exclusive), -1 when none.
qsizetype SeparatorPrzed(const QString &tekst, qsizetype przed)
{
    for (qsizetype i = przed - 1; i >= 0; --i)
        if (JestSeparatorem(tekst.at(i)))
            return i;
    return -1;
}

} // namespace

// --- Class files -------------------------------------------------------------

QString FiltrOtwieraniaGrupy()
{
    return QStringLiteral("Grupy (*.gpa);;Grupy i ich kopie zapasowe (*.gpa *.gpa~);;Wszystkie pliki (*)");
}

QString FiltrZapisuGrupy()
{
    return QStringLiteral("Grupy (*.gpa);;Wszystkie pliki (*)");
}

QString OpisUwagGrupy(const QStringList &uwagi)
{
    if (uwagi.isEmpty())
        return {};
    return QStringLiteral("Uwagi do pliku grupy:\r\n- ") + uwagi.join(QStringLiteral("\r\n- "));
}

QString TytulOkna(bool grupaOtwarta, const QString &sciezkaPliku, bool zmieniona)
{
    if (!grupaOtwarta)
        return TytulProgramu;
    const QString nazwa =
        sciezkaPliku.isEmpty() ? QStringLiteral("(bez nazwy)") : QFileInfo(sciezkaPliku).fileName();
    return TytulProgramu + QStringLiteral(" - ") + nazwa + (zmieniona ? QStringLiteral("*") : QString());
}

bool ZapisPotrzebny(bool zmieniona, const QString &sciezkaPliku)
{
    return zmieniona || sciezkaPliku.isEmpty() || !QFileInfo::exists(sciezkaPliku);
}

// --- Backup copies -------------------------------------------------------------

QString NazwaKopiiZapasowej(const QString &sciezka, const QDateTime &czas, int numer)
{
    QString znacznik = QLatin1Char(' ') + czas.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss"));
    if (numer > 1)
        znacznik += QStringLiteral(" (%1)").arg(numer);
    const qsizetype kropka = sciezka.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = SeparatorPrzed(sciezka, sciezka.size());
    if (kropka < 0 || kropka < separator)
        return sciezka + znacznik + QLatin1Char('~');
    return sciezka.left(kropka) + znacznik + sciezka.mid(kropka) + QLatin1Char('~');
}

std::function<QString(int)> KopiaZapasowaDla(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    if (!info.isFile() || RodzajNosnika(sciezka) != TRodzajNosnika::Staly)
        return {};
    // The backup sits beside the file a symbolic link points to.
    const QString plik = info.isSymLink() ? info.canonicalFilePath() : sciezka;
    const QDateTime czas = info.lastModified();
    return [plik, czas](int numer) { return NazwaKopiiZapasowej(plik, czas, numer); };
}

bool ZapiszZKopiaZapasowa(const TGrupa &grupa, const QString &sciezka, TBladPliku &blad, TZapisGrupy rodzaj,
                          const std::optional<std::shared_ptr<const szyfr::THaslo>> &haslo)
{
    zapis::TOpcjeZapisu opcje;
    opcje.KopiaZapasowa = KopiaZapasowaDla(sciezka);
    opcje.Haslo = haslo ? *haslo : grupa.Haslo();
    if (rodzaj == TZapisGrupy::PlikGrupy)
        opcje.Zastepowany = grupa.NazwaPliku();
    if (grupa.ZapiszGrupe(sciezka, &blad, opcje))
        return true;
    if (blad.tekst.endsWith(zapis::TekstBledu(ENOSPC)) || blad.tekst.endsWith(zapis::TekstBledu(EDQUOT)))
        blad.klasa = KlasaBrakuMiejsca;
    return false;
}

bool KopiujPlikGrupy(const QString &zrodlo, const QString &cel, TBladPliku &blad)
{
    QByteArray dane;
    QString tekst;
    if (!odczyt::CzytajPlik(zrodlo, MaksRozmiarPlikuGrupy, dane, tekst)) {
        blad = {QStringLiteral("BladOdczytuPliku"), tekst};
        return false;
    }
    zapis::TOpcjeZapisu opcje;
    opcje.KopiaZapasowa = KopiaZapasowaDla(cel);
    const zapis::TWynikZapisu wynik = zapis::ZapiszBajty(cel, dane, opcje);
    if (!wynik.Zapisany)
        blad = {QStringLiteral("BladZapisuPliku"), wynik.Blad};
    return wynik.Zapisany;
}

// --- Media -------------------------------------------------------------------

TRodzajNosnika KlasyfikujNosnik(const QString &punktMontowania, const QByteArray &typSystemuPlikow)
{
    static const QList<QByteArray> sieciowe = {
        "nfs",
        "nfs4",
        "cifs",
        "smbfs",
        "smb3",
        "ncpfs",
        "afs",
        "ceph",
        "glusterfs",
        "davfs",
        "fuse.sshfs",
        "sshfs",
        "fuse.davfs2",
        "9p",
        "fuse.s3fs",
        "fuse.rclone",
        "fuse.gvfsd-fuse",
        "lustre",
    };
    const QByteArray typ = typSystemuPlikow.toLower();
    if (sieciowe.contains(typ))
        return TRodzajNosnika::Sieciowy;
    const QString punkt = QDir::cleanPath(punktMontowania);
    if (punkt.startsWith(QStringLiteral("/media/")) || punkt.startsWith(QStringLiteral("/run/media/")))
        return TRodzajNosnika::Wymienny;
    return TRodzajNosnika::Staly;
}

TRodzajNosnika RodzajNosnika(const QString &sciezka)
{
    QFileInfo info(QFileInfo(sciezka).absoluteFilePath());
    QString istniejaca = info.absoluteFilePath();
    while (!istniejaca.isEmpty() && !QFileInfo::exists(istniejaca)) {
        const QString wyzej = QFileInfo(istniejaca).absolutePath();
        if (wyzej == istniejaca)
            break;
        istniejaca = wyzej;
    }
    const QStorageInfo nosnik(istniejaca);
    if (!nosnik.isValid())
        return TRodzajNosnika::Staly;
    return KlasyfikujNosnik(nosnik.rootPath(), nosnik.fileSystemType());
}

QString FolderDyskietki()
{
    for (const QStorageInfo &nosnik : QStorageInfo::mountedVolumes()) {
        if (nosnik.isValid() && nosnik.isReady() &&
            KlasyfikujNosnik(nosnik.rootPath(), nosnik.fileSystemType()) == TRodzajNosnika::Wymienny)
            return nosnik.rootPath();
    }
    return QDir::homePath();
}

// --- Recently opened files ---------------------------------------------------

QString SkrocSciezke(const QString &sciezka, int maks)
{
    QString tekst = sciezka;
    qsizetype prawy = SeparatorPrzed(tekst, tekst.size());
    while (tekst.size() > maks && prawy > 0) {
        const qsizetype lewy = SeparatorPrzed(tekst, prawy);
        if (lewy < 0)
            break;
        tekst = tekst.left(lewy + 1) + QStringLiteral("...") + tekst.mid(prawy);
        prawy = lewy;
    }
    return tekst;
}

QString PodpisOstatniegoPliku(int numer, const QString &sciezka)
{
    QString skrocona = SkrocSciezke(sciezka);
    skrocona.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(numer) + QLatin1Char(' ') + skrocona;
}

bool TOstatniePliki::Dodaj(const QString &sciezka)
{
    if (sciezka.isEmpty() || RodzajNosnika(sciezka) != TRodzajNosnika::Staly)
        return false;
    DodajBezSprawdzania(sciezka);
    return true;
}

void TOstatniePliki::DodajBezSprawdzania(const QString &sciezka)
{
    const qsizetype byla = m_sciezki.indexOf(sciezka);
    if (byla >= 0)
        m_sciezki.removeAt(byla);
    else if (m_sciezki.size() >= LiczbaOstatnichPlikow)
        m_sciezki.removeLast();
    m_sciezki.prepend(sciezka);
}

void TOstatniePliki::Wczytaj()
{
    m_sciezki.clear();
    TWGaleziUzytkownika galaz(true);
    TConfig &c = Config();
    if (!c.SectionExists(SekcjaOstatnich) || !c.OpenExistingSection(SekcjaOstatnich))
        return;
    const QString kolejnosc = c.ReadString(QStringLiteral("MRUList"), QString());
    for (qsizetype i = 0; i < kolejnosc.size() && i < LiczbaOstatnichPlikow; ++i) {
        const QString sciezka = c.ReadString(QString(kolejnosc.at(i)), QString());
        if (sciezka.isEmpty() || !QFileInfo::exists(sciezka) || m_sciezki.contains(sciezka))
            continue;
        m_sciezki.append(sciezka);
    }
}

void TOstatniePliki::Zapisz() const
{
    TWGaleziUzytkownika galaz(true);
    TConfig &c = Config();
    if (!c.OpenSection(SekcjaOstatnich))
        return;
    QString litery;
    for (qsizetype i = 0; i < m_sciezki.size() && i < LiczbaOstatnichPlikow; ++i) {
        const QString litera(Litery.at(i));
        c.WriteString(litera, m_sciezki.at(i));
        litery += litera;
    }
    c.WriteString(QStringLiteral("MRUList"), litery);
}

// --- Placement of the main window ---------------------------------------------

TPolozenieOkna WczytajPolozenieOkna(const TPolozenieOkna &domyslne)
{
    TPolozenieOkna p = domyslne;
    TWGaleziUzytkownika galaz(true);
    TConfig &c = Config();
    if (!c.SectionExists(SekcjaOkna) || !c.OpenExistingSection(SekcjaOkna))
        return p;
    p.X = c.ReadInteger(QStringLiteral("Pozycja X"), p.X);
    p.Y = c.ReadInteger(QStringLiteral("Pozycja Y"), p.Y);
    p.Szerokosc = c.ReadInteger(QStringLiteral("Szerokość"), p.Szerokosc);
    p.Wysokosc = c.ReadInteger(QStringLiteral("Wysokość"), p.Wysokosc);
    p.Maksymalizacja = c.ReadInteger(QStringLiteral("Maksymalizacja"), p.Maksymalizacja ? 1 : 0) != 0;
    p.Podzial = c.ReadInteger(QStringLiteral("Podział"), p.Podzial);
    return p;
}

void ZapiszPolozenieOkna(TStanOkna stan, const TPolozenieOkna &polozenie)
{
    TWGaleziUzytkownika galaz(true);
    TConfig &c = Config();
    if (!c.OpenSection(SekcjaOkna))
        return;
    if (stan == TStanOkna::Maksymalne) {
        c.WriteInteger(QStringLiteral("Maksymalizacja"), 1);
    } else if (stan == TStanOkna::Normalne) {
        c.WriteInteger(QStringLiteral("Maksymalizacja"), 0);
        c.WriteInteger(QStringLiteral("Pozycja X"), polozenie.X);
        c.WriteInteger(QStringLiteral("Pozycja Y"), polozenie.Y);
        c.WriteInteger(QStringLiteral("Szerokość"), polozenie.Szerokosc);
        c.WriteInteger(QStringLiteral("Wysokość"), polozenie.Wysokosc);
    }
    c.WriteInteger(QStringLiteral("Podział"), polozenie.Podzial);
}