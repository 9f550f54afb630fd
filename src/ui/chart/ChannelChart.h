// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ChartPictureFormat.h"
#include "ui/chart/ChartAxes.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartOverlays.h"

class QCustomPlot;
class QCPBars;
class QCPGraph;
class QCPAxisTickerText;
class QCPItemStraightLine;

namespace orvanta::ui {

class ChartMouse;

// The history chart of one channel: one row per record, drawn as bars or
// as a line, the category axis labelled with the rows' reception times.
class ChannelChart : public QWidget {
    Q_OBJECT

  public:
    explicit ChannelChart(QWidget* parent = nullptr);

    // Row r (from 0) holds values[r] and labels[r]; NaN and infinities leave a gap.
    void Draw(bool bars, const QVector<double>& values, const QVector<QString>& labels);
    bool ShowsBars() const { return bars_shown_; }

    int RowCount() const { return static_cast<int>(values_.size()); }
    // Rows per label in effect; ChartAxisSpacing's rule, or automatic.
    int RowsPerLabel() const { return rows_per_label_; }
    bool AutomaticSpacing() const { return automatic_; }
    QVector<double> TickPositions() const;
    QVector<QString> TickLabels() const;

    // The marker stands on row `row` (from 0), the beacon the navigator is
    // on; -1 or a row beyond the data hides it.
    void SetMarker(int row);
    int MarkerRow() const { return markerRow_; }
    bool MarkerShown() const;
    // Gives the hover text of a row; without one the chart has no hover texts.
    void SetDescriber(std::function<QString(int row)> describe) { describe_ = std::move(describe); }

    // The row a point of the plot (in its own pixels) falls on, or -1.
    int RowAt(const QPointF& pos) const;
    // The hover text at that point; empty beside the data.
    QString TipAt(const QPointF& pos) const;
    // The plot's pixel at the middle of row `row`, half way up.
    QPoint RowPoint(int row) const;
    QWidget* Plot() const;
    // The chart as it is shown, at its size, under `title` and with its axes
    // titled; empty when it could not be encoded.
    QByteArray Picture(app::ChartPictureFormat format, const QString& title) const;
    // The charted channel's limits; shown from the next draw on.
    ChartLimitLines& LimitLines() { return *limitLines_; }
    const ChartLimitLines& LimitLines() const { return *limitLines_; }

    // The horizontal axis: all of the data, or a stretch of it the operator
    // zoomed into. New data keeps a zoom, moving it on only when it showed
    // the newest beacon.
    KeyRange FullRange() const;
    KeyRange View() const;
    bool Zoomed() const { return view_.has_value(); }
    // `factor` below 1 zooms in, around the plot's pixel column `pixelX`.
    void ZoomAround(double factor, double pixelX);
    void PanPixels(double dx);
    void ZoomToPixels(double x1, double x2);
    // Shows all of the data again: the operator's double-click or Home.
    void ShowAll();
    // The data is new (an open): this chart and the charts that follow it
    // show all of it, as a zoom into the old beacons means nothing now.
    void ResetZoom();
    // Older beacons left the table: the rows on screen moved down by `rows`.
    void ShiftRows(int rows);

    // Each row's time in seconds since 1970 UTC, and the title naming which
    // time that is; used from the next draw on.
    void SetTimes(const QVector<double>& seconds, const QString& title);
    // The horizontal axis as rows (the default) or as time; a switch shows
    // all of the data.
    void SetTimeAxis(bool on);
    bool ShowsTime() const { return time_axis_; }

    // Further channels drawn as lines over the charted one, named with it
    // in a legend; from the next draw on. None: the chart as it always was.
    void SetOverlays(const ChartSeries& charted, const QVector<ChartSeries>& overlays);
    const ChartOverlayLines& Overlays() const { return *overlays_; }
    // The charted channel, as the legend names it.
    const ChartSeries& Charted() const { return charted_; }

    // Shows what `source` shows from now on and stays in step with it: its
    // values, channels, limits, bars or line, axis, marker and hover texts.
    // The zoom is this chart's own; a click on a row is the source's click.
    void Follow(ChannelChart& source);

  signals:
    // A click (not a drag) on a row's bar or point, or above or below it;
    // the marker's row again when the click turned out to begin a double-click.
    void RowClicked(int row);
    // For the charts that follow this one.
    void Drawn();
    void MarkerMoved(int row);
    void RowsShifted(int rows);
    void ZoomReset();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The horizontal axis's title: none for rows, which time for the time axis.
    QString KeyTitle() const;
    void Redraw();
    void CopyFrom(const ChannelChart& source);
    void PlaceMarker();
    void OnPress(QMouseEvent* event);
    void OnRelease(QMouseEvent* event);
    void OnDoubleClick(QMouseEvent* event);
    void PlaceLabels();
    void ScaleValueAxis();
    void SetView(KeyRange view);
    void ApplyView();
    double MinimumSpan() const;
    double PixelToKey(double pixelX) const;
    void PlaceKeys();
    void PlaceRowLabels(double labelWidth, double axisLength);
    void PlaceTimeLabels(double labelWidth, double axisLength);
    double PickReach() const;
    void ShowLegend();

    QCustomPlot* plot_;
    QCPBars* bars_;
    QCPGraph* line_;
    QCPGraph* dots_;  // the line's beacons without a neighbour to join
    QSharedPointer<QCPAxisTickerText> ticker_;
    QCPItemStraightLine* marker_;
    std::unique_ptr<ChartLimitLines> limitLines_;
    std::unique_ptr<ChartOverlayLines> overlays_;
    ChartSeries charted_;  // its caption and unit, for the legend
    QVector<ChartSeries> overlaySeries_;
    QVector<double> values_;
    std::vector<double> keys_;      // each row's place on the horizontal axis
    std::vector<double> drawn_;     // the values as drawn, gaps as NaN
    std::optional<KeyRange> view_;  // none: the whole data
    ChartMouse* mouse_;
    std::function<QString(int)> describe_;
    QPointF pressedAt_;
    std::optional<int> clickedFrom_;  // the marker's row before the last click picked a row
    bool doubleClicked_ = false;      // its release is no click
    int markerRow_ = -1;
    QVector<QString> labels_;
    QVector<double> times_;
    QString time_title_;
    bool time_axis_ = false;
    // The keys are times: the time axis is on and some beacon has a time.
    bool by_time_ = false;
    bool bars_shown_ = true;
    bool automatic_ = true;
    int rows_per_label_ = 1;
};

}  // namespace orvanta::ui
