#include "srodowisko_testowe.h"

#include <QDir>
#include <QFile>

SrodowiskoTestowe::SrodowiskoTestowe()
{
    QDir(m_katalog.path()).mkpath("dane");
    qputenv("TESSORA_DATA_FOLDER", katalogDanych().toUtf8());
    qputenv("TESSORA_USER_CONFIG", plikUzytkownika().toUtf8());
    qputenv("TESSORA_MACHINE_CONFIG", plikMaszyny().toUtf8());
}

SrodowiskoTestowe::~SrodowiskoTestowe()
{
    // `m_srodowisko = std::make_unique<SrodowiskoTestowe>()` builds the new
    // environment before this one goes: its locations stay set, or the test
    // would run on the real home folder.
    if (qEnvironmentVariable("TESSORA_USER_CONFIG") != plikUzytkownika())
        return;
    qunsetenv("TESSORA_DATA_FOLDER");
    qunsetenv("TESSORA_USER_CONFIG");
    qunsetenv("TESSORA_MACHINE_CONFIG");
}

QString SrodowiskoTestowe::katalogDanych() const
{
    return m_katalog.filePath("dane");
}
QString SrodowiskoTestowe::plikUzytkownika() const
{
    return m_katalog.filePath("uzytkownik.conf");
}
QString SrodowiskoTestowe::plikMaszyny() const
{
    return m_katalog.filePath("maszyna.conf");
}

QString SrodowiskoTestowe::plikTestowy(const QString &nazwa)
{
    return QDir(QStringLiteral(TESSORA_TEST_DATA)).filePath(nazwa);
}

QByteArray SrodowiskoTestowe::czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SrodowiskoTestowe::zapisz(const QString &sciezka, const QByteArray &dane)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}
