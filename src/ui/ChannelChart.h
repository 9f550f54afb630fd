// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QCustomPlot;
class QCPBars;
class QCPGraph;
class QCPAxisTickerText;

namespace orvanta::ui {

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

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Redraw();
    void PlaceLabels();
    void ScaleValueAxis();

    QCustomPlot* plot_;
    QCPBars* bars_;
    QCPGraph* line_;
    QSharedPointer<QCPAxisTickerText> ticker_;
    QVector<double> values_;
    QVector<QString> labels_;
    bool bars_shown_ = true;
    bool automatic_ = true;
    int rows_per_label_ = 1;
};

}  // namespace orvanta::ui
