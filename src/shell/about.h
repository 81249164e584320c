#pragma once

// The about window "O programie": the program's name, what it is for, its
// version, the credit lines and "OK"; the picture "about_sp_N.bmp" from the
// program folder is its background when present. Dragging anywhere moves the
// window.

#include <QDialog>
#include <QPixmap>

class QLabel;

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *rodzic, const QString &katalog);

    QLabel *NumerWersji() const { return m_numerWersji; }
    bool MaTlo() const { return !m_tlo.isNull(); }

    static QString NazwaObrazu();

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseMoveEvent(QMouseEvent *zdarzenie) override;

private:
    QPixmap m_tlo;
    QLabel *m_numerWersji = nullptr;
    QPoint m_chwyt;
};

// "O programie...": the window, modal.
void PokazOProgramie(QWidget *rodzic);
