// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartMouse.h"

#include <qcustomplot.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>

#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartZoom.h"

namespace orvanta::ui {

namespace {

// A Shift+drag narrower than this is taken for a click.
constexpr double kSmallestSelection = 4;

}  // namespace

// Parented to the plot, so the filter and the rubber band go away with it.
ChartMouse::ChartMouse(QCustomPlot* plot, ChannelChart& chart)
    : QObject(plot),
      plot_(plot),
      chart_(chart),
      band_(new QRubberBand(QRubberBand::Rectangle, plot)) {
    // Home reaches the chart once it was clicked, dragged or zoomed; Tab passes it by.
    plot_->setFocusPolicy(Qt::ClickFocus);
    // The filter is installed on the plot only; events for any other watched object go straight to
    // the base class.
    plot_->installEventFilter(this);
}

bool ChartMouse::eventFilter(QObject* watched, QEvent* event) {
    if (watched != plot_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Wheel:
            // Only the wheel's return value can consume it; presses, moves and releases break out
            // to the base class, which does not consume them, so the plot still receives clicks.
            return OnWheel(event);
        case QEvent::MouseButtonPress:
            OnPress(event);
            break;
        case QEvent::MouseMove:
            OnMove(event);
            break;
        case QEvent::MouseButtonRelease:
            OnRelease(event);
            break;
        case QEvent::MouseButtonDblClick:
            chart_.ShowAll();
            break;
        case QEvent::KeyPress:
            // Only an unmodified Home is consumed; Shift+Home and the like pass on to the plot.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Home &&
                static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
                chart_.ShowAll();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool ChartMouse::OnWheel(QEvent* event) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int angle = wheel->angleDelta().y();
    // A purely horizontal wheel turn (y of 0), or a turn outside the axis rectangle, is left
    // unconsumed for others to handle.
    if (angle == 0 || !plot_->axisRect()->rect().contains(wheel->position().toPoint())) {
        return false;
    }
    // Zooms around the pointer's x pixel by the factor that ChartZoom derives from the wheel
    // angle.
    chart_.ZoomAround(ChartZoom::WheelFactor(angle), wheel->position().x());
    plot_->setFocus(Qt::MouseFocusReason);  // so that Home shows all again
    return true;
}

void ChartMouse::OnPress(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return;
    }
    plot_->setFocus(Qt::MouseFocusReason);
    from_ = mouse->position();
    lastX_ = from_.x();
    // Whether Shift is held at the press decides the mode for the whole drag, whatever happens to
    // Shift later.
    selecting_ = (mouse->modifiers() & Qt::ShiftModifier) != 0;
    panning_ = !selecting_;
    if (selecting_) {
        // The band starts as an empty rectangle at the press point and grows as the mouse moves.
        band_->setGeometry(QRect(from_.toPoint(), QSize()));
        band_->show();
    }
}

void ChartMouse::OnMove(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton)) {
        return;
    }
    if (selecting_) {
        // The band always spans the axis rectangle's full height, since only the horizontal
        // stretch counts. It is normalized, so a leftward drag also gives a valid rectangle.
        const QRect area = plot_->axisRect()->rect();
        band_->setGeometry(QRect(QPoint(static_cast<int>(from_.x()), area.top()),
                                 QPoint(static_cast<int>(mouse->position().x()), area.bottom()))
                               .normalized());
    } else if (panning_) {
        // Pans by the movement since the last event, not since the press, so lastX_ must follow
        // each move.
        chart_.PanPixels(mouse->position().x() - lastX_);
        lastX_ = mouse->position().x();
    }
}

void ChartMouse::OnRelease(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return;
    }
    if (selecting_) {
        band_->hide();
        // A Shift+drag under 4 pixels wide zooms nothing and counts as a click.
        if (std::abs(mouse->position().x() - from_.x()) >= kSmallestSelection) {
            chart_.ZoomToPixels(from_.x(), mouse->position().x());
        }
    } else if (panning_ && mouse->position().x() != lastX_) {
        chart_.PanPixels(mouse->position().x() - lastX_);
    }
    // Both flags are cleared, so moves after the release neither pan nor stretch the band.
    selecting_ = panning_ = false;
}

}  // namespace orvanta::ui
