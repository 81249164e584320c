#include "reports/widok_wykresu.h"

#include "reports/rysowanie_strumienia.h"

#include <QPainter>

namespace
{

// The margin around the chart, 0.1 mm.
constexpr double Margines = 40;

} // namespace

TWidokWykresu::TWidokWykresu(QWidget *rodzic) : QWidget(rodzic)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumSize(240, 180);
}

void TWidokWykresu::UstawWykres(const TOpisWykresu &opis, const TDaneWykresu &dane,
                                const TCzcionkaStrumienia &czcionka)
{
    m_opis = opis;
    m_dane = dane;
    m_czcionka = czcionka;
    m_komunikat.clear();
    update();
}

void TWidokWykresu::UstawKomunikat(const QString &tekst)
{
    m_komunikat = tekst;
    update();
}

double TWidokWykresu::Skala() const
{
    return logicalDpiX() / 254.0;
}

TStrumienStron TWidokWykresu::Strona() const
{
    TStrumienStron strumien;
    const QSizeF rozmiar(width() / Skala(), height() / Skala());
    TStronaStrumienia strona;
    strona.Rozmiar = rozmiar.toSize();
    if (m_komunikat.isEmpty())
        strona.Elementy = ElementyWykresu(
            m_opis, m_dane,
            QRectF(QPointF(Margines, Margines), rozmiar - QSizeF(2 * Margines, 2 * Margines)), m_czcionka,
            strumien);
    strumien.Strony.append(strona);
    return strumien;
}

void TWidokWykresu::paintEvent(QPaintEvent *)
{
    QPainter malarz(this);
    if (!m_komunikat.isEmpty()) {
        malarz.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, m_komunikat);
        return;
    }
    malarz.setRenderHint(QPainter::Antialiasing);
    RysujStrone(malarz, Strona(), 0, QPointF(0, 0), Skala(), Skala());
}
