// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SatellitePicture.h"

#include <QPainter>
#include <QPainterPath>

namespace orvanta::ui {

void SatellitePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is placed in fractions of the widget's size, so the picture scales with the
    // widget.
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(10, 20, 60));
    sky.setColorAt(1, QColor(40, 80, 140));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    // Multiplying by 37 and 61 modulo 100 spreads the stars without randomness, so every repaint
    // puts them in the same places. Star 1 sits at 37% of the width and 36.6% of the height, and
    // all stars stay in the upper 60%.
    for (int i = 0; i < 40; ++i) {  // a fixed scatter of stars
        const double x = r.width() * ((i * 37) % 100) / 100.0;
        const double y = r.height() * 0.6 * ((i * 61) % 100) / 100.0;
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    // Drawing units are scaled so that 170 of them span the widget's height.
    const double scale = r.height() / 170.0;
    PaintSatellite(p, QPointF(r.width() * 0.62, r.height() * 0.32), scale);
    PaintDish(p, QPointF(r.width() * 0.22, r.height() * 0.95), scale);
}

// The satellite is drawn in its own units around its centre, turned 18 degrees counter-clockwise.
// Save and restore keep this transform from reaching the dish.
void SatellitePicture::PaintSatellite(QPainter& p, QPointF c, double s) const {
    p.save();
    p.translate(c);
    p.rotate(-18);
    p.scale(s, s);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(40, 70, 160));  // solar panels
    for (int side : {-1, 1}) {
        // The left panel spans -62 to -14 and the right one 14 to 62, each joined to the body by a
        // short strut along y 0.
        p.drawRect(QRectF(side < 0 ? -62 : 14, -9, 48, 18));
        p.drawLine(QPointF(side * 14, 0), QPointF(side * 8, 0));
    }
    p.setBrush(QColor(200, 200, 205));  // body
    p.drawRect(QRectF(-10, -12, 20, 24));
    p.setPen(QPen(QColor(220, 220, 220), 1.2));  // antenna
    p.drawLine(QPointF(0, 12), QPointF(0, 30));
    p.restore();
}

void SatellitePicture::PaintDish(QPainter& p, QPointF base, double s) const {
    p.save();
    p.translate(base);
    p.scale(s, s);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(0, 0), QPointF(0, -30));
    QPainterPath dish;
    dish.moveTo(-24, -52);
    dish.quadTo(0, -20, 24, -52);
    dish.closeSubpath();
    p.setBrush(QColor(230, 230, 230));
    // The rotation comes after the mast is drawn, so only the dish, its feed and the downlink tilt
    // by 20 degrees.
    p.rotate(20);
    p.drawPath(dish);
    p.drawLine(QPointF(0, -36), QPointF(0, -62));
    p.setPen(QPen(QColor(255, 210, 80, 160), 1.5, Qt::DashLine));  // the downlink
    // The dashed downlink runs from the feed's tip up and to the right.
    p.drawLine(QPointF(0, -62), QPointF(60, -150));
    p.restore();
}

}  // namespace orvanta::ui
