#include "shell/splash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

QString TSplashScreen::NazwaObrazu()
{
    return QStringLiteral("splash_sp_N.bmp");
}

TSplashScreen::TSplashScreen(const QString &katalog)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    if (!m_obraz.load(katalog + NazwaObrazu()))
        m_obraz = QPixmap();
    if (m_obraz.isNull())
        setFixedSize(0, 0);
    else
        setFixedSize(m_obraz.deviceIndependentSize().toSize());
    m_zegar.setSingleShot(true);
    m_zegar.setInterval(MinimalnyCzasSplash);
    connect(&m_zegar, &QTimer::timeout, this, &TSplashScreen::KoniecCzasu);
    m_zegar.start();
}

void TSplashScreen::Pokaz()
{
    if (m_obraz.isNull())
        return; // a window of size 0 would stay invisible anyway
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->geometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashScreen::Zamknij()
{
    m_zamknijProszono = true;
    if (m_czasMinal)
        ZamknijTeraz();
}

void TSplashScreen::KoniecCzasu()
{
    m_czasMinal = true;
    if (m_zamknijProszono)
        ZamknijTeraz();
}

void TSplashScreen::ZamknijTeraz()
{
    if (m_zamkniety)
        return;
    m_zamkniety = true;
    emit Zamkniety();
    hide();
    deleteLater();
}

void TSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_obraz);
}
