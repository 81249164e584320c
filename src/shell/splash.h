#pragma once

// The splash window shown while the program starts: the picture
// "splash_sp_N.bmp" from the program folder (a missing picture: no window
// shown), without a border, on top, centred. It stays at least
// MinimalnyCzasSplash ms and closes at the later of that moment and the main
// window's first showing (Zamknij).

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

inline constexpr int MinimalnyCzasSplash = 1500;

class TSplashScreen : public QWidget
{
    Q_OBJECT

public:
    // Loads the picture from `katalog` (the program folder) and starts the
    // timer; Pokaz shows and paints it at once.
    explicit TSplashScreen(const QString &katalog);
    void Pokaz();

    // The main window has been shown: closes now when the time is up, else
    // when the timer fires. The window deletes itself (later) when it closes.
    void Zamknij();

    bool CloseRequested() const { return m_zamknijProszono; }
    bool CzasMinal() const { return m_czasMinal; }
    bool MaObraz() const { return !m_obraz.isNull(); }

    // The picture's name in the program folder.
    static QString NazwaObrazu();

signals:
    void Zamkniety();

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;

private:
    void KoniecCzasu();
    void ZamknijTeraz();

    QPixmap m_obraz;
    QTimer m_zegar;
    bool m_zamknijProszono = false;
    bool m_czasMinal = false;
    bool m_zamkniety = false;
};
