// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartPicture.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QSvgGenerator>

namespace orvanta::ui {

namespace {

// Keeps the title's row to the title's height.
constexpr double kTitleRowStretch = 0.001;

// The plot with the picture's title and axis titles for as long as it lives.
class Dressed {
  public:
    Dressed(QCustomPlot& plot, const QString& title, const ChartAxisTitles::Titles& axes)
        : plot_(plot), key_(plot.xAxis->label()), value_(plot.yAxis->label()) {
        QFont font = plot.xAxis->labelFont();
        font.setBold(true);
        title_ = new QCPTextElement(&plot, title, font);
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, title_);
        plot.plotLayout()->setRowStretchFactor(0, kTitleRowStretch);
        plot.xAxis->setLabel(axes.Key);
        plot.yAxis->setLabel(axes.Value);
    }
    Dressed(const Dressed&) = delete;
    Dressed& operator=(const Dressed&) = delete;

    ~Dressed() {
        plot_.plotLayout()->remove(title_);
        plot_.plotLayout()->simplify();
        plot_.xAxis->setLabel(key_);
        plot_.yAxis->setLabel(value_);
        plot_.replot();  // lays the screen's plot out again
    }

  private:
    QCustomPlot& plot_;
    QCPTextElement* title_;
    QString key_;
    QString value_;
};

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
                                const QString& title, const ChartAxisTitles::Titles& axes) {
    const Dressed dressed(plot, title, axes);
    return format == app::ChartPictureFormat::Svg ? Svg(plot, title) : Png(plot);
}

ChartAxisTitles::Titles ChartAxisTitles::For(const ChartSeries& charted, bool timeAxis,
                                             const QString& timeTitle) {
    return {timeAxis ? timeTitle : QStringLiteral("Beacon (reception time)"),
            charted.Unit.isEmpty() ? charted.Caption : charted.Unit};
}

}  // namespace orvanta::ui
