/*
 * Paints the connector pictures from small tables of sockets and pin rings. Each public function
 * only supplies such a table: panel draws the sockets side by side with their names below, and
 * face draws the numbered pins of one connector. Both start from a white canvas and write their
 * text through label.
 */
#include "xConnectorDrawings.h"

#include <QFont>
#include <QPainter>
#include <QtMath>

namespace xConnectorDrawings {

namespace {

const QColor kBody(0xd8, 0xdc, 0xe0);
const QColor kSocket(0x50, 0x58, 0x60);
const QColor kPin(0xc0, 0xa0, 0x40);

QPixmap canvas(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    return pixmap;
}

// Leaves its font size and a black pen set on the painter, so callers choose pen and brush again
// before each shape.
void label(QPainter& p, const QRect& box, const QString& text, int pointSize = 9)
{
    QFont font = p.font();
    font.setPointSize(pointSize);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
}

struct Socket
{
    QRect box;
    bool round;
    const char* name;
};

QPixmap panel(const QList<Socket>& sockets, int width)
{
    QPixmap pixmap = canvas(width, 170);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3));
    p.setBrush(kBody);
    p.drawRoundedRect(QRect(8, 8, width - 16, 154), 14, 14);
    for (const Socket& s : sockets) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(kSocket);
        if (s.round)
            p.drawEllipse(s.box);
        else
            p.drawRoundedRect(s.box, 4, 4);
        // Captions share one height and are centred on their socket: a box at x 60, 90 wide, has
        // its centre at 104, so its text box starts at 44.
        label(p, QRect(s.box.center().x() - 60, 132, 120, 20), QString::fromLatin1(s.name));
    }
    return pixmap;
}

// Pins on rings (count per ring, radius), numbered from 1 clockwise from the top.
QPixmap face(const QList<QPair<int, int>>& rings, int size)
{
    QPixmap pixmap = canvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawEllipse(c, size / 2.0 - 6, size / 2.0 - 6);
    int number = 1;
    for (const auto& [count, radius] : rings) {
        for (int i = 0; i < count; ++i) {
            // The quarter turn back puts the first pin on top, and y growing downward makes rising
            // angles run clockwise: on a 220 picture with radius 70, pin 1 sits at (110, 40).
            const double t = 2 * M_PI * i / count - M_PI / 2;
            const QPointF at = count == 1 ? c : c + QPointF(radius * qCos(t), radius * qSin(t));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(kPin);
            p.drawEllipse(at, 8, 8);
            label(p, QRect(int(at.x()) - 12, int(at.y()) - 26, 24, 16), QString::number(number++), 8);
        }
    }
    return pixmap;
}

} // namespace

QPixmap panelK765()
{
    return panel({{QRect(60, 30, 90, 90), true, "POWER/DATA"},
                  {QRect(200, 45, 60, 60), true, "NMEA 2000"},
                  {QRect(310, 60, 60, 30), false, "USB"}},
                 420);
}

QPixmap face12Pin()
{
    return face({{11, 70}, {1, 0}}, 220);
}

QPixmap panelT57x()
{
    return panel({{QRect(40, 40, 70, 70), true, "POWER/USB"},
                  {QRect(150, 30, 90, 90), true, "DATA"},
                  {QRect(280, 50, 50, 50), true, "GPS"},
                  {QRect(370, 50, 50, 50), true, "VHF"}},
                 460);
}

QPixmap face7Pin()
{
    return face({{6, 45}, {1, 0}}, 160);
}

QPixmap face18Pin()
{
    // The number runs on from ring to ring, so these rings hold 1 to 11, 12 to 17 and, in the
    // centre, 18.
    return face({{11, 80}, {6, 42}, {1, 0}}, 240);
}

} // namespace xConnectorDrawings
