// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartPicture.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QSvgGenerator>

namespace orvanta::ui {

namespace {

QByteArray Png(QCustomPlot& plot) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Scale 1: the picture has the widget's size, whatever the screen's ratio.
    if (!plot.toPixmap(plot.width(), plot.height(), 1.0).save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

// The plot draws itself as lines and text, not as a cached bitmap.
QByteArray Svg(QCustomPlot& plot, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(plot.size());
    generator.setViewBox(QRect(QPoint(0, 0), plot.size()));
    generator.setTitle(title);
    QCPPainter painter;
    if (!painter.begin(&generator)) {
        return {};
    }
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    plot.toPainter(&painter, plot.width(), plot.height());
    painter.end();
    return bytes;
}

}  // namespace

QByteArray ChartPicture::Encode(QCustomPlot& plot, app::ChartPictureFormat format,
                                const QString& title) {
    return format == app::ChartPictureFormat::Svg ? Svg(plot, title) : Png(plot);
}

}  // namespace orvanta::ui
