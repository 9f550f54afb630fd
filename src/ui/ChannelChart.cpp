// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChannelChart.h"

#include <qcustomplot.h>

#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "ui/ChartAxisSpacing.h"

namespace orvanta::ui {

namespace {

// QCustomPlot leaves a gap in the line where a value is NaN.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

double Drawable(double v) {
    // Infinities become gaps too, as NaNs already are.
    return std::isfinite(v) ? v : kGap;
}

}  // namespace

ChannelChart::ChannelChart(QWidget* parent)
    : QWidget(parent), plot_(new QCustomPlot(this)), ticker_(new QCPAxisTickerText) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
    plot_->setNoAntialiasingOnDrag(true);
    plot_->xAxis->setTicker(ticker_);
    plot_->xAxis->setTickLabelRotation(0);
    plot_->xAxis->grid()->setVisible(false);
    // Left and bottom margins follow the labels; top and right stay fixed.
    plot_->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom);
    plot_->axisRect()->setMargins(QMargins(0, 6, 10, 0));

    bars_ = new QCPBars(plot_->xAxis, plot_->yAxis);
    // A bar width of 0.8 rows leaves a gap between bars.
    bars_->setWidth(0.8);
    bars_->setPen(QPen(QColor(0, 70, 140)));
    bars_->setBrush(QColor(40, 110, 190));
    line_ = plot_->addGraph(plot_->xAxis, plot_->yAxis);
    line_->setPen(QPen(QColor(0, 70, 140), 1));
    // Bars and line hold the same data; Redraw shows just one of them.
    line_->setVisible(false);
}

void ChannelChart::Draw(bool bars, const QVector<double>& values, const QVector<QString>& labels) {
    bars_shown_ = bars;
    values_ = values;
    labels_ = labels;
    // Missing labels become empty and extra ones are dropped, so labels_[r] is always in range for
    // a row.
    labels_.resize(values_.size());
    Redraw();
}

void ChannelChart::Redraw() {
    QVector<double> keys(values_.size());
    QVector<double> drawn(values_.size());
    for (int r = 0; r < values_.size(); ++r) {
        keys[r] = r;
        drawn[r] = Drawable(values_[r]);
    }
    // true: the keys 0 to n-1 are already sorted.
    bars_->setData(keys, drawn, true);
    line_->setData(keys, drawn, true);
    bars_->setVisible(bars_shown_);
    line_->setVisible(!bars_shown_);
    // From -0.5 to n-0.5, so the first and last bars show whole; with no values the range is -0.5
    // to 0.5.
    plot_->xAxis->setRange(-0.5, std::max<double>(values_.size(), 1) - 0.5);
    PlaceLabels();
    ScaleValueAxis();
    plot_->replot();
}

// Labels stand at rows 0, k, 2k, ...; repeated or empty times are fine, as
// the ticker keys them by position.
void ChannelChart::PlaceLabels() {
    const int rows = static_cast<int>(values_.size());
    // A return of 0 asks for automatic spacing, which then depends on the plot's width.
    rows_per_label_ = ChartAxisSpacing::RowsPerLabel(rows);
    automatic_ = rows_per_label_ == 0;
    const QFontMetricsF metrics(plot_->xAxis->tickLabelFont());
    // The label width is that of "00:00:00" plus 8 pixels.
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 8;
    if (automatic_) {
        rows_per_label_ =
            ChartAxisSpacing::AutomaticRowsPerLabel(rows, labelWidth, plot_->axisRect()->width());
    }
    ticker_->clear();
    for (int r = 0; r < rows; r += rows_per_label_) {
        ticker_->addTick(r, labels_[r]);
    }
    // Labels that would run into each other side by side stand upright.
    const double perLabel =
        rows > 0 ? plot_->axisRect()->width() * rows_per_label_ / double(rows) : labelWidth;
    plot_->xAxis->setTickLabelRotation(perLabel < labelWidth ? -90 : 0);
}

void ChannelChart::ScaleValueAxis() {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (double v : values_) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // With no finite value low stays infinite and high minus infinite, so the test fails and the
    // axis centres on 0.
    if (!(low <= high)) {
        low = high = 0;
    }
    if (bars_shown_) {  // bars grow from zero
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double span = high - low;
    // 5% of the span; flat values get half their size, at least 0.5: values all 4 give a pad of 2,
    // a line axis from 2 to 6.
    const double pad = span > 0 ? span * 0.05 : std::max(std::fabs(high), 1.0) * 0.5;
    // Bars of 0 to 10 get 0 to 10.5: with no negative value the axis starts at zero, so bars grow
    // from it.
    plot_->yAxis->setRange(low - (low < 0 || !bars_shown_ ? pad : 0), high + pad);
}

// The axes take the widget's font, not the one the plot was made with.
void ChannelChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Both axes take the widget's font for their tick labels and titles.
        for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
            axis->setTickLabelFont(font());
            axis->setLabelFont(font());
        }
        plot_->replot();
    }
}

void ChannelChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only automatic spacing depends on the width, so only then is a redraw needed.
    if (automatic_ && !values_.isEmpty()) {
        Redraw();
    }
}

QVector<double> ChannelChart::TickPositions() const {
    // ticks() is a map keyed by position, so positions come in ascending order and line up with
    // TickLabels.
    return ticker_->ticks().keys().toVector();
}

QVector<QString> ChannelChart::TickLabels() const {
    return ticker_->ticks().values().toVector();
}

}  // namespace orvanta::ui
