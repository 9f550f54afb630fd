// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>

class QCustomPlot;
class QRubberBand;

namespace orvanta::ui {

class ChannelChart;

// Zooming and panning the history chart with mouse and keyboard: the wheel
// zooms around the pointer, a drag pans, a drag with Shift zooms to the
// stretch it spans; a double-click or Home shows all again. Presses and
// releases pass on, so a click still picks a beacon. The chart takes the
// focus on the wheel and a press, so Home reaches it.
class ChartMouse : public QObject {
    Q_OBJECT

  public:
    ChartMouse(QCustomPlot* plot, ChannelChart& chart);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool OnWheel(QEvent* event);
    void OnPress(QEvent* event);
    void OnMove(QEvent* event);
    void OnRelease(QEvent* event);

    QCustomPlot* plot_;
    ChannelChart& chart_;
    QRubberBand* band_;
    QPointF from_;
    double lastX_ = 0;
    bool panning_ = false;
    bool selecting_ = false;
};

}  // namespace orvanta::ui
