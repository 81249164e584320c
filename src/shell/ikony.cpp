/*
 * Supplies the main window's icons, either from the desktop icon theme or painted from simple
 * vector shapes. Ikona asks NazwaWMotywie for a theme name and uses the theme icon only when that
 * name is non-empty and the theme has it; otherwise it falls back to IkonaRysowana. IkonaRysowana
 * paints each icon at five pixmap sizes. For each size it scales a fresh painter to a 32-unit
 * design grid and calls Rysuj, which picks a drawing for the enum value and combines small shape
 * helpers. The helpers share only the painter, and the pen and brush one of them leaves set carry
 * over to the next drawing step of the same icon.
 */
#include "shell/ikony.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace
{

const QColor Kontur(60, 60, 70);
const QColor Papier(252, 252, 248);
const QColor Niebieski(52, 101, 164);
const QColor Zielony(78, 154, 6);
const QColor Czerwony(204, 0, 0);
const QColor Zolty(237, 212, 0);
const QColor Teczka(233, 185, 110);

// Round caps and joins give the thick strokes of the plus and the cross rounded ends and corners;
// the width defaults to 1.6 design units.
QPen Pioro(const QColor &kolor, double grubosc = 1.6)
{
    return QPen(kolor, grubosc, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void Kartka(QPainter &p, double x = 7, double y = 3, double w = 18, double h = 26)
{
    // The top edge stops 6 units short of the right side and a diagonal cuts off the corner; the
    // two lines after the fill draw the fold's inner edges. The defaults give an 18×26 sheet at
    // (7,3), inside the 32-unit grid.
    QPainterPath sciezka;
    sciezka.moveTo(x, y);
    sciezka.lineTo(x + w - 6, y);
    sciezka.lineTo(x + w, y + 6);
    sciezka.lineTo(x + w, y + h);
    sciezka.lineTo(x, y + h);
    sciezka.closeSubpath();
    p.setPen(Pioro(Kontur, 1.2));
    p.setBrush(Papier);
    p.drawPath(sciezka);
    p.drawLine(QPointF(x + w - 6, y), QPointF(x + w - 6, y + 6));
    p.drawLine(QPointF(x + w - 6, y + 6), QPointF(x + w, y + 6));
}

// Draws ile grey rules, each odstep lower than the last; for example Linie(p, 9, 20, 14, 3) draws
// them at y = 20, 24 and 28. The grey pen stays set afterwards.
void Linie(QPainter &p, double x, double y, double w, int ile, double odstep = 4)
{
    p.setPen(Pioro(QColor(150, 150, 160), 1.2));
    for (int i = 0; i < ile; ++i)
        p.drawLine(QPointF(x, y + i * odstep), QPointF(x + w, y + i * odstep));
}

// The cross is stroked twice: first with a 5-wide white pen, then with a 3-wide coloured one. The
// coloured cross therefore gets a 1-unit white halo that keeps it apart from the sheet or figure
// beneath it. Each arm reaches 5 units from (x, y).
void Plus(QPainter &p, double x, double y, const QColor &kolor = Zielony)
{
    p.setPen(Pioro(Qt::white, 5));
    p.drawLine(QPointF(x - 5, y), QPointF(x + 5, y));
    p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
    p.setPen(Pioro(kolor, 3));
    p.drawLine(QPointF(x - 5, y), QPointF(x + 5, y));
    p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
}

// A person's head and shoulders.
void Osoba(QPainter &p, double x, double y, double s, const QColor &kolor)
{
    // s scales the figure around (x, y): the head is a circle of radius 4.5s centred 4s above y,
    // and the body spans 18s from y+1.5s down to y+10s. For s = 1.2 at (16, 15), the head is
    // centred at (16, 10.2) with radius 5.4 and the shoulders end at y = 27. The outline is a
    // darker shade of the fill.
    p.setPen(Pioro(kolor.darker(140), 1.2));
    p.setBrush(kolor);
    p.drawEllipse(QPointF(x, y - 4 * s), 4.5 * s, 4.5 * s);
    QPainterPath tulow;
    tulow.moveTo(x - 9 * s, y + 10 * s);
    tulow.cubicTo(x - 9 * s, y + 1 * s, x - 5 * s, y + 1.5 * s, x, y + 1.5 * s);
    tulow.cubicTo(x + 5 * s, y + 1.5 * s, x + 9 * s, y + 1 * s, x + 9 * s, y + 10 * s);
    tulow.closeSubpath();
    p.drawPath(tulow);
}

void Wstazka(QPainter &p, double x, double y, double w, double h)
{
    // With no pen, the red left half and the white right half meet without a seam; the frame is
    // stroked afterwards over both halves. The brush is left empty.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 60));
    p.drawRect(QRectF(x, y, w / 2, h));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + w / 2, y, w / 2, h));
    p.setPen(Pioro(Kontur, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x, y, w, h));
}

void Strzalka(QPainter &p, bool wLewo)
{
    // The arrow pointing left; the one pointing right is its mirror image.
    const QPointF lewa[] = {{5, 16}, {16, 6}, {16, 12}, {27, 12}, {27, 20}, {16, 20}, {16, 26}};
    // Mirroring maps x to 32 − x, so the tip (5, 16) becomes (27, 16) and the right-pointing arrow
    // stays inside the 32-unit grid.
    QPolygonF s;
    for (const QPointF &q : lewa)
        s << (wLewo ? q : QPointF(32 - q.x(), q.y()));
    p.setPen(Pioro(Niebieski.darker(130), 1.2));
    p.setBrush(Niebieski);
    p.drawPolygon(s);
}

// The sign of znak chooses the mark: positive draws both bars (plus), negative only the horizontal
// bar (minus), and zero the text "1:1". The handle is drawn first so the filled lens covers its
// inner end.
void Lupa(QPainter &p, int znak)
{
    p.setPen(Pioro(Kontur, 4));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(Pioro(Kontur, 1.8));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(Pioro(Niebieski.darker(120), 2.2));
    if (znak != 0)
        p.drawLine(QPointF(9, 13), QPointF(17, 13));
    if (znak > 0)
        p.drawLine(QPointF(13, 9), QPointF(13, 17));
    if (znak == 0) {
        // The font is copied from the painter so its family is kept and only the size and weight
        // change, to fit the text into the 18-unit lens square.
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(4, 4, 18, 18), Qt::AlignCenter, QStringLiteral("1:1"));
    }
}

// All coordinates are in 32×32 design units; the caller's scale maps them to the real pixmap size.
// Each case sets its own pen and brush or calls a helper that does, because the painter keeps
// whatever the previous step of the same icon set. Every enumerator has a case; a value without
// one would leave the pixmap transparent.
void Rysuj(QPainter &p, TIkona ikona)
{
    switch (ikona) {
    case TIkona::Nowy:
        Kartka(p);
        Plus(p, 23, 23);
        break;
    case TIkona::Otworz: {
        // The back of the folder and its tab are filled darker. The front flap is a slanted
        // quadrilateral in the lighter shade over their lower part, which makes the folder look
        // open.
        p.setPen(Pioro(Teczka.darker(150), 1.2));
        p.setBrush(Teczka.darker(110));
        p.drawRect(QRectF(3, 8, 24, 18));
        p.drawRect(QRectF(3, 5, 10, 4));
        QPainterPath klapa;
        klapa.moveTo(3, 26);
        klapa.lineTo(8, 13);
        klapa.lineTo(30, 13);
        klapa.lineTo(26, 26);
        klapa.closeSubpath();
        p.setBrush(Teczka);
        p.drawPath(klapa);
        break;
    }
    case TIkona::Zapisz:
        p.setPen(Pioro(Niebieski.darker(160), 1.2));
        p.setBrush(Niebieski);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Papier);
        p.drawRect(QRectF(8, 4, 16, 10));
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(9, 19, 14, 9));
        p.setBrush(Niebieski.darker(150));
        p.drawRect(QRectF(18, 6, 3, 6));
        break;
    case TIkona::DaneGrupy:
        // The front figure is drawn last and slightly larger, so it overlaps the two behind it.
        Osoba(p, 11, 13, 0.8, QColor(114, 159, 207));
        Osoba(p, 21, 13, 0.8, QColor(138, 226, 52));
        Osoba(p, 16, 18, 0.95, QColor(252, 175, 62));
        break;
    case TIkona::NowyUczen:
        Osoba(p, 13, 14, 1.0, QColor(114, 159, 207));
        Plus(p, 24, 23);
        break;
    case TIkona::EdytujUcznia: {
        Osoba(p, 12, 14, 1.0, QColor(114, 159, 207));
        p.setPen(Pioro(Kontur, 1.0));
        p.setBrush(Zolty);
        QPainterPath olowek;
        olowek.moveTo(17, 29);
        olowek.lineTo(18, 24);
        olowek.lineTo(28, 14);
        olowek.lineTo(31, 17);
        olowek.lineTo(21, 27);
        olowek.closeSubpath();
        p.drawPath(olowek);
        break;
    }
    case TIkona::UsunUcznia:
        Osoba(p, 12, 14, 1.0, QColor(114, 159, 207));
        // The same halo technique as in Plus: a wide white cross first, then the red one on top.
        p.setPen(Pioro(Qt::white, 6));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.drawLine(QPointF(28, 19), QPointF(19, 28));
        p.setPen(Pioro(Czerwony, 3));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.drawLine(QPointF(28, 19), QPointF(19, 28));
        break;
    case TIkona::Konfiguracja: {
        p.setPen(Pioro(Kontur, 1.2));
        p.setBrush(QColor(186, 189, 182));
        QPainterPath kolo;
        const QPointF s(16, 16);
        // Each tooth is a 6×6 square 8 to 14 units above the origin. The painter is moved to the
        // centre and turned by i·45°, and save/restore keeps the turns from adding up. The body
        // circle of radius 10, drawn afterwards, covers the inner ends of the teeth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(s);
            p.rotate(i * 45);
            p.drawRect(QRectF(-3, -14, 6, 6));
            p.restore();
        }
        p.drawEllipse(s, 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(s, 4, 4);
        break;
    }
    case TIkona::FormatTekstu: {
        // If the named font family is missing, Qt substitutes another one. A large bold "A" is
        // drawn, then a smaller italic "a" overlapping it on the right, then a red underline.
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Kontur);
        p.drawText(QRectF(0, 0, 22, 26), Qt::AlignCenter, QStringLiteral("A"));
        f.setPixelSize(15);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(Niebieski);
        p.drawText(QRectF(16, 10, 16, 18), Qt::AlignCenter, QStringLiteral("a"));
        p.setPen(Pioro(Czerwony, 2));
        p.drawLine(QPointF(3, 29), QPointF(29, 29));
        break;
    }
    case TIkona::Drukuj:
        p.setPen(Pioro(Kontur, 1.2));
        p.setBrush(Papier);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(186, 189, 182));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Papier);
        p.drawRect(QRectF(8, 19, 16, 10));
        Linie(p, 10, 23, 12, 2, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Zielony);
        p.drawEllipse(QPointF(25, 15.5), 1.4, 1.4);
        break;
    case TIkona::Poprzednia:
        Strzalka(p, true);
        break;
    case TIkona::Nastepna:
        Strzalka(p, false);
        break;
    case TIkona::Powieksz:
        Lupa(p, 1);
        break;
    case TIkona::Pomniejsz:
        Lupa(p, -1);
        break;
    case TIkona::Zoom100:
        Lupa(p, 0);
        break;
    case TIkona::Pomoc: {
        p.setPen(Pioro(Niebieski.darker(140), 1.2));
        p.setBrush(Niebieski);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        QFont f = p.font();
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case TIkona::Uczen:
        Osoba(p, 16, 15, 1.2, QColor(114, 159, 207));
        break;
    case TIkona::UczenZPaskiem:
        Osoba(p, 14, 15, 1.2, QColor(114, 159, 207));
        Wstazka(p, 22, 4, 9, 24);
        break;
    case TIkona::Grupa:
        Osoba(p, 10, 14, 0.75, QColor(114, 159, 207));
        Osoba(p, 22, 14, 0.75, QColor(114, 159, 207));
        Osoba(p, 16, 18, 0.9, QColor(52, 101, 164));
        break;
    case TIkona::Pasek:
        Kartka(p, 5, 3, 22, 26);
        Wstazka(p, 5, 10, 22, 5);
        Linie(p, 9, 20, 14, 3);
        break;
    case TIkona::Blokada:
        p.setPen(Pioro(Kontur, 3));
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree, so 180 * 16 is a half circle from the 3
        // o'clock position counter-clockwise, forming the top of the shackle. The two short lines
        // carry its legs down into the body drawn next.
        p.drawArc(QRectF(9, 4, 14, 16), 0, 180 * 16);
        p.drawLine(QPointF(9, 12), QPointF(9, 15));
        p.drawLine(QPointF(23, 12), QPointF(23, 15));
        p.setPen(Pioro(Kontur, 1.2));
        p.setBrush(Zolty.darker(110));
        p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
        p.setBrush(Kontur);
        p.drawEllipse(QPointF(16, 21), 2, 2);
        break;
    case TIkona::Program:
        Kartka(p, 5, 2, 22, 28);
        Wstazka(p, 5, 8, 22, 4);
        Linie(p, 9, 17, 14, 3);
        p.setPen(Pioro(Niebieski, 2));
        p.drawLine(QPointF(9, 27), QPointF(15, 27));
        break;
    }
}

// Maps icons to freedesktop-style theme names. Icons without a name here, such as DaneGrupy,
// EdytujUcznia or Program, get an empty string and are therefore always painted.
QString NazwaWMotywie(TIkona ikona)
{
    switch (ikona) {
    case TIkona::Nowy:
        return QStringLiteral("document-new");
    case TIkona::Otworz:
        return QStringLiteral("document-open");
    case TIkona::Zapisz:
        return QStringLiteral("document-save");
    case TIkona::Konfiguracja:
        return QStringLiteral("preferences-system");
    case TIkona::FormatTekstu:
        return QStringLiteral("preferences-desktop-font");
    case TIkona::Drukuj:
        return QStringLiteral("document-print");
    case TIkona::Poprzednia:
        return QStringLiteral("go-previous");
    case TIkona::Nastepna:
        return QStringLiteral("go-next");
    case TIkona::Powieksz:
        return QStringLiteral("zoom-in");
    case TIkona::Pomniejsz:
        return QStringLiteral("zoom-out");
    case TIkona::Zoom100:
        return QStringLiteral("zoom-original");
    case TIkona::Pomoc:
        return QStringLiteral("help-contents");
    case TIkona::UsunUcznia:
        return QStringLiteral("list-remove-user");
    case TIkona::NowyUczen:
        return QStringLiteral("list-add-user");
    default:
        return {};
    }
}

} // namespace

QIcon IkonaRysowana(TIkona ikona)
{
    QIcon wynik;
    // The five sizes go into one QIcon so Qt can choose the closest pixmap for each use. The scale
    // rozmiar / 32 maps the design grid onto the pixmap; at 16 px the factor is 0.5, so grid point
    // (32, 32) lands on (16, 16). Filling with transparent comes first because a new QPixmap's
    // contents are undefined. end() finishes painting before the pixmap is added.
    for (int rozmiar : {16, 22, 24, 32, 48}) {
        QPixmap obraz(rozmiar, rozmiar);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(rozmiar / 32.0, rozmiar / 32.0);
        Rysuj(p, ikona);
        p.end();
        wynik.addPixmap(obraz);
    }
    return wynik;
}

QIcon Ikona(TIkona ikona)
{
    const QString nazwa = NazwaWMotywie(ikona);
    // Checking for an empty name first skips the theme lookup for icons that have no theme name.
    if (!nazwa.isEmpty() && QIcon::hasThemeIcon(nazwa))
        return QIcon::fromTheme(nazwa);
    return IkonaRysowana(ikona);
}
