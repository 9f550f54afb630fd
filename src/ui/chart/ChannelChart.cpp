// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChannelChart.h"

#include <qcustomplot.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/chart/ChartAxes.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartMouse.h"
#include "ui/chart/ChartOverlays.h"
#include "ui/chart/ChartPicture.h"
#include "ui/chart/ChartZoom.h"

namespace orvanta::ui {

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
// A press and release closer than this is a click, not a drag.
constexpr double kClickSlop = 4;
// Half the width a row takes on the row axis.
constexpr double kRowReach = 0.5;
// A zoom stops when this many rows fill the axis, or this many seconds.
constexpr double kFewestRows = 4;
constexpr double kFewestSeconds = 10;
// On the time axis a beacon is picked this many pixels either side of it.
constexpr double kTimeReachPixels = 6;
// Bars on the time axis, in pixels: beacons come seconds apart.
constexpr double kTimeBarWidth = 3;

double Drawable(double v) {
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
    plot_->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom);
    plot_->axisRect()->setMargins(QMargins(0, 6, 10, 0));

    bars_ = new QCPBars(plot_->xAxis, plot_->yAxis);
    bars_->setWidth(0.8);
    bars_->setPen(QPen(QColor(0, 70, 140)));
    bars_->setBrush(QColor(40, 110, 190));
    line_ = plot_->addGraph(plot_->xAxis, plot_->yAxis);
    line_->setPen(QPen(QColor(0, 70, 140), 1));
    line_->setVisible(false);
    dots_ = ChartLineGraph::AddDots(*line_);

    marker_ = new QCPItemStraightLine(plot_);
    marker_->setPen(QPen(QColor(220, 60, 0, 180), 2));
    marker_->setSelectable(false);
    marker_->setVisible(false);
    limitLines_ = std::make_unique<ChartLimitLines>(*plot_);
    overlays_ = std::make_unique<ChartOverlayLines>(*plot_);
    plot_->installEventFilter(this);
    connect(plot_, &QCustomPlot::mousePress, this, &ChannelChart::OnPress);
    connect(plot_, &QCustomPlot::mouseRelease, this, &ChannelChart::OnRelease);
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, &ChannelChart::OnDoubleClick);
    mouse_ = new ChartMouse(plot_, *this);
}

void ChannelChart::Draw(bool bars, const QVector<double>& values, const QVector<QString>& labels) {
    bars_shown_ = bars;
    values_ = values;
    labels_ = labels;
    labels_.resize(values_.size());
    Redraw();
}

void ChannelChart::Redraw() {
    const KeyRange before = FullRange();
    PlaceKeys();
    const QVector<double> keys(keys_.begin(), keys_.end());
    const QVector<double> drawn(drawn_.begin(), drawn_.end());
    bars_->setData(keys, drawn, !by_time_);
    ChartLineGraph::Fill(*line_, *dots_, keys_, drawn_, by_time_);
    overlays_->Show(charted_.Unit, overlaySeries_, keys_, by_time_);
    ShowLegend();
    bars_->setWidthType(by_time_ ? QCPBars::wtAbsolute : QCPBars::wtPlotCoords);
    bars_->setWidth(by_time_ ? kTimeBarWidth : 0.8);
    bars_->setVisible(bars_shown_);
    line_->setVisible(!bars_shown_);
    dots_->setVisible(!bars_shown_);
    plot_->xAxis->setLabel(KeyTitle());
    if (view_) {
        SetView(ChartZoom::Follow(*view_, before, FullRange()));
    }
    ApplyView();
    emit Drawn();
}

void ChannelChart::Follow(ChannelChart& source) {
    connect(&source, &ChannelChart::Drawn, this, [this, &source] { CopyFrom(source); });
    connect(&source, &ChannelChart::MarkerMoved, this, &ChannelChart::SetMarker);
    connect(&source, &ChannelChart::RowsShifted, this, &ChannelChart::ShiftRows);
    connect(&source, &ChannelChart::ZoomReset, this, &ChannelChart::ResetZoom);
    connect(this, &ChannelChart::RowClicked, &source, &ChannelChart::RowClicked);
    CopyFrom(source);
}

// Everything the source was given, as it was given; the view stays, as after
// a draw of the source's own, unless the axis changed under it.
void ChannelChart::CopyFrom(const ChannelChart& source) {
    values_ = source.values_;
    labels_ = source.labels_;
    times_ = source.times_;
    time_title_ = source.time_title_;
    charted_ = source.charted_;
    overlaySeries_ = source.overlaySeries_;
    bars_shown_ = source.bars_shown_;
    describe_ = source.describe_;
    markerRow_ = source.markerRow_;
    limitLines_->ShowLines(source.limitLines_->Shown());
    if (time_axis_ != source.time_axis_) {
        time_axis_ = source.time_axis_;
        view_.reset();
    }
    Redraw();
}

// Rows stand at 0, 1, 2, ...; on the time axis each at its time, a row
// without one nowhere. When no beacon has a time, the time axis would show
// nothing: they stand in order, numbered, as on the row axis.
void ChannelChart::PlaceKeys() {
    const auto n = static_cast<std::size_t>(values_.size());
    by_time_ = time_axis_ &&
               std::any_of(times_.begin(), times_.begin() + std::min(times_.size(), values_.size()),
                           [](double t) { return std::isfinite(t); });
    keys_.assign(n, 0);
    drawn_.assign(n, 0);
    for (std::size_t r = 0; r < n; ++r) {
        const int row = static_cast<int>(r);
        keys_[r] = !by_time_             ? row
                   : row < times_.size() ? times_[row]
                                         : std::numeric_limits<double>::quiet_NaN();
        drawn_[r] = Drawable(values_[row]);
    }
}

void ChannelChart::SetOverlays(const ChartSeries& charted, const QVector<ChartSeries>& overlays) {
    charted_ = charted;
    overlaySeries_ = overlays;
}

// Only with more than one channel is there anything to tell apart.
void ChannelChart::ShowLegend() {
    const bool shown = overlays_->Count() > 0;
    plot_->legend->clearItems();
    if (shown) {
        QCPAbstractPlottable* main =
            bars_shown_ ? static_cast<QCPAbstractPlottable*>(bars_) : line_;
        main->setName(charted_.Legend());
        main->addToLegend();
        for (int i = 0; i < overlays_->Count(); ++i) {
            overlays_->Line(i)->addToLegend();
        }
        plot_->legend->setFont(plot_->xAxis->tickLabelFont());
    }
    ChartLegend::Place(*plot_, shown);
}

void ChannelChart::SetTimes(const QVector<double>& seconds, const QString& title) {
    times_ = seconds;
    time_title_ = title;
}

void ChannelChart::SetTimeAxis(bool on) {
    if (on == time_axis_) {
        return;
    }
    time_axis_ = on;
    view_.reset();  // rows and seconds do not convert
    Redraw();
}

KeyRange ChannelChart::FullRange() const {
    if (!by_time_) {
        return {-kRowReach, std::max<double>(static_cast<double>(keys_.size()), 1) - kRowReach};
    }
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (double key : keys_) {
        if (std::isfinite(key)) {
            low = std::min(low, key);
            high = std::max(high, key);
        }
    }
    if (!(low <= high)) {
        return {0, 1};
    }
    // Room for the first and last bar, and for a single beacon.
    const double pad = std::max((high - low) * 0.02, kFewestSeconds);
    return {low - pad, high + pad};
}

QString ChannelChart::KeyTitle() const {
    if (!time_axis_) {
        return {};
    }
    return by_time_ ? time_title_ : QStringLiteral("Beacons in order (none has a reception time)");
}

KeyRange ChannelChart::View() const {
    return view_.value_or(FullRange());
}

// A view that has grown to all of the data is no zoom any more.
void ChannelChart::SetView(KeyRange view) {
    if (ChartZoom::ShowsAll(view, FullRange())) {
        view_.reset();
    } else {
        view_ = view;
    }
}

void ChannelChart::ApplyView() {
    const KeyRange view = View();
    plot_->xAxis->setRange(view.Low, view.High);
    PlaceLabels();
    ScaleValueAxis();
    PlaceMarker();
    plot_->replot();
}

double ChannelChart::MinimumSpan() const {
    return by_time_ ? kFewestSeconds : kFewestRows;
}

double ChannelChart::PickReach() const {
    if (!by_time_) {
        return kRowReach;
    }
    return std::fabs(PixelToKey(kTimeReachPixels) - PixelToKey(0));
}

double ChannelChart::PixelToKey(double pixelX) const {
    return plot_->xAxis->pixelToCoord(pixelX);
}

void ChannelChart::ZoomAround(double factor, double pixelX) {
    if (keys_.empty()) {
        return;
    }
    SetView(ChartZoom::Zoom(View(), factor, PixelToKey(pixelX), FullRange(), MinimumSpan()));
    ApplyView();
}

void ChannelChart::PanPixels(double dx) {
    if (!view_) {
        return;  // the whole data shows; there is nowhere to go
    }
    SetView(ChartZoom::Pan(*view_, PixelToKey(0) - PixelToKey(dx), FullRange()));
    ApplyView();
}

void ChannelChart::ZoomToPixels(double x1, double x2) {
    if (keys_.empty()) {
        return;
    }
    SetView(ChartZoom::Select(PixelToKey(x1), PixelToKey(x2), FullRange(), MinimumSpan()));
    ApplyView();
}

void ChannelChart::ShowAll() {
    if (!view_) {
        return;
    }
    view_.reset();
    ApplyView();
}

void ChannelChart::ResetZoom() {
    ShowAll();
    emit ZoomReset();
}

// A view on the newest beacon stays there, to follow the ones to come.
void ChannelChart::ShiftRows(int rows) {
    emit RowsShifted(rows);
    if (view_ && rows > 0 && !by_time_ && !ChartZoom::ShowsEnd(*view_, FullRange())) {
        view_ = KeyRange{view_->Low - rows, view_->High - rows};
    }
}

void ChannelChart::SetMarker(int row) {
    if (row == markerRow_) {
        return;
    }
    markerRow_ = row;
    PlaceMarker();
    plot_->replot();
    emit MarkerMoved(row);
}

bool ChannelChart::MarkerShown() const {
    return marker_->visible();
}

void ChannelChart::PlaceMarker() {
    const bool shown = markerRow_ >= 0 && markerRow_ < static_cast<int>(keys_.size());
    marker_->setVisible(shown);
    if (shown) {
        const double key = keys_[static_cast<std::size_t>(markerRow_)];
        marker_->point1->setCoords(key, 0);
        marker_->point2->setCoords(key, 1);
    }
}

int ChannelChart::RowAt(const QPointF& pos) const {
    if (!plot_->axisRect()->rect().contains(pos.toPoint())) {
        return -1;
    }
    return ChartPick::Nearest(keys_, PixelToKey(pos.x()), PickReach());
}

QString ChannelChart::TipAt(const QPointF& pos) const {
    const int row = RowAt(pos);
    return row >= 0 && describe_ ? describe_(row) : QString();
}

QPoint ChannelChart::RowPoint(int row) const {
    const QRect area = plot_->axisRect()->rect();
    const bool known = row >= 0 && row < static_cast<int>(keys_.size());
    const double key = known ? keys_[static_cast<std::size_t>(row)] : row;
    return {static_cast<int>(plot_->xAxis->coordToPixel(key)), area.center().y()};
}

QWidget* ChannelChart::Plot() const {
    return plot_;
}

QByteArray ChannelChart::Picture(app::ChartPictureFormat format, const QString& title) const {
    return ChartPicture::Encode(*plot_, format, title,
                                ChartAxisTitles::For(charted_, time_axis_, KeyTitle()));
}

void ChannelChart::OnPress(QMouseEvent* event) {
    pressedAt_ = event->position();
    clickedFrom_.reset();  // a press of its own: no double-click follows
}

void ChannelChart::OnRelease(QMouseEvent* event) {
    if (doubleClicked_) {
        doubleClicked_ = false;  // the double-click's own release
        return;
    }
    if (event->button() != Qt::LeftButton ||
        (event->position() - pressedAt_).manhattanLength() > kClickSlop) {
        return;
    }
    const int row = RowAt(event->position());
    if (row >= 0) {
        clickedFrom_ = markerRow_;
        emit RowClicked(row);
    }
}

// A double-click begins with a click, which picked the beacon under the
// pointer; the double-click only resets the zoom, so the beacon shown
// before comes back.
void ChannelChart::OnDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    doubleClicked_ = true;
    if (clickedFrom_ && *clickedFrom_ >= 0 && *clickedFrom_ != markerRow_) {
        emit RowClicked(*clickedFrom_);
    }
    clickedFrom_.reset();
}

// Over a beacon the hover text describes it; elsewhere the chart's own
// tooltip shows.
bool ChannelChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, plot_);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelChart::PlaceLabels() {
    const int rows = static_cast<int>(values_.size());
    rows_per_label_ = ChartAxisSpacing::RowsPerLabel(rows);
    automatic_ = rows_per_label_ == 0;
    const QFontMetricsF metrics(plot_->xAxis->tickLabelFont());
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 8;
    const double axisLength = plot_->axisRect()->width();
    if (automatic_) {
        rows_per_label_ = ChartAxisSpacing::AutomaticRowsPerLabel(rows, labelWidth, axisLength);
    }
    ticker_->clear();
    if (by_time_) {
        PlaceTimeLabels(labelWidth, axisLength);
    } else {
        PlaceRowLabels(labelWidth, axisLength);
    }
}

// Labels stand at rows 0, k, 2k, ...; repeated or empty times are fine, as
// the ticker keys them by position. Zoomed in, labels stand as close as
// they fit.
void ChannelChart::PlaceRowLabels(double labelWidth, double axisLength) {
    const int rows = static_cast<int>(values_.size());
    if (view_) {
        const KeyRange view = *view_;
        const int shown = static_cast<int>(std::ceil(view.Span()));
        const int step = ChartAxisSpacing::AutomaticRowsPerLabel(shown, labelWidth, axisLength);
        const int first = std::max(0, static_cast<int>(std::ceil(view.Low / step)) * step);
        for (int r = first; r < rows && r <= view.High; r += step) {
            ticker_->addTick(r, ChartRowLabels::Label(labels_[r], r));
        }
        plot_->xAxis->setTickLabelRotation(0);
        return;
    }
    for (int r = 0; r < rows; r += rows_per_label_) {
        ticker_->addTick(r, ChartRowLabels::Label(labels_[r], r));
    }
    // Labels that would run into each other side by side stand upright.
    const double perLabel = rows > 0 ? axisLength * rows_per_label_ / double(rows) : labelWidth;
    plot_->xAxis->setTickLabelRotation(perLabel < labelWidth ? -90 : 0);
}

void ChannelChart::PlaceTimeLabels(double labelWidth, double axisLength) {
    const int fitting = static_cast<int>(axisLength / (labelWidth + 12));
    for (const TimeTick& tick : ChartTimeTicks::Ticks(View(), std::max(fitting, 2))) {
        ticker_->addTick(tick.Seconds, tick.Label);
    }
    plot_->xAxis->setTickLabelRotation(0);
}

void ChannelChart::ScaleValueAxis() {
    std::vector<double> keys = keys_;
    std::vector<double> values = drawn_;
    overlays_->Scale(View(), keys_, keys, values);
    const auto [low, high] = ChartValueRange::Of(keys, values, View(), bars_shown_);
    plot_->yAxis->setRange(low, high);
}

// The axes take the widget's font, not the one the plot was made with.
void ChannelChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
            axis->setTickLabelFont(font());
            axis->setLabelFont(font());
        }
        plot_->replot();
    }
}

// Labels that fit, their upright stand and the legend's columns all
// depend on the width; a chart in a window of its own is resized at will.
void ChannelChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!values_.isEmpty()) {
        Redraw();
    }
}

QVector<double> ChannelChart::TickPositions() const {
    return ticker_->ticks().keys().toVector();
}

QVector<QString> ChannelChart::TickLabels() const {
    return ticker_->ticks().values().toVector();
}

}  // namespace orvanta::ui
