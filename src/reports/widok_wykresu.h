#pragma once

// A chart of the report format on the screen (reports/wykres.h): laid out
// into a page of the size of the widget and drawn by the drawing routine of
// the page stream, so it looks as in the preview, on paper and in a PDF.

#include "reports/strumien_stron.h"
#include "reports/wykres.h"

#include <QWidget>

class TWidokWykresu : public QWidget
{
    Q_OBJECT

public:
    explicit TWidokWykresu(QWidget *rodzic = nullptr);

    // What to draw; the chart follows the widget's size.
    void UstawWykres(const TOpisWykresu &opis, const TDaneWykresu &dane, const TCzcionkaStrumienia &czcionka);
    // Instead of a chart, a text in the middle (a chart that cannot be drawn).
    void UstawKomunikat(const QString &tekst);
    // The page as it was laid out for the present size (for tests and pictures).
    TStrumienStron Strona() const;

    QSize sizeHint() const override { return {480, 360}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Device pixels per 0.1 mm: the chart at its printed size.
    double Skala() const;

    TOpisWykresu m_opis;
    TDaneWykresu m_dane;
    TCzcionkaStrumienia m_czcionka;
    QString m_komunikat;
};
