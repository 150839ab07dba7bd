/*
 * Paints the program's icon with QPainter instead of loading an image. One routine draws in a 64
 * by 64 space and runs once per pixel size, and the pixmaps are gathered in one QIcon that becomes
 * the application's window icon. The QApplication must exist first, since a QPixmap needs it.
 */
#include "ProgramIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined; the fill leaves the corners outside the tile clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // a rounded tile in the window colour of the program
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(QColor(236, 240, 250));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // the stem and two leaves
    p.setPen(QPen(QColor(46, 125, 50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 58), QPointF(32, 10));
    p.setBrush(QColor(76, 175, 80));
    p.setPen(Qt::NoPen);
    QPainterPath leaf;
    leaf.moveTo(32, 50);
    leaf.quadTo(18, 46, 14, 36);
    leaf.quadTo(26, 38, 32, 50);
    p.drawPath(leaf);
    // Mirrors x to 64 - x: the leaf's tip goes from 14 to 50, its base stays on the stem at 32.
    p.drawPath(QTransform(-1, 0, 0, 1, 64, 0).map(leaf));
    // the blossoms, larger towards the foot of the spike
    const struct { double y, r; } blossoms[] = {{12, 4.5}, {20, 6}, {29, 7}, {39, 8}};
    for (const auto& b : blossoms) {
        p.setBrush(QColor(92, 64, 200));
        p.drawEllipse(QPointF(32 - b.r * 0.6, b.y), b.r, b.r * 0.85);
        p.drawEllipse(QPointF(32 + b.r * 0.6, b.y), b.r, b.r * 0.85);
        p.setBrush(QColor(250, 240, 120));
        p.drawEllipse(QPointF(32, b.y), b.r * 0.3, b.r * 0.3);
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawn(size));
    return icon;
}

void InstallProgramIcon() { QApplication::setWindowIcon(ProgramIcon()); }
