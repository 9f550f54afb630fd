// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/ChartAxes.h"

namespace orvanta::ui {

// The arithmetic of zooming and panning the chart's horizontal axis. The
// view never leaves the data's full range and never grows beyond it, so
// zooming out ends in the default view.
namespace ChartZoom {

// One wheel notch (120 eighths of a degree) away from the operator
// shows this share of the span.
inline constexpr double NotchFactor = 0.8;

// The span multiplied by `factor`, the key under the pointer (`anchor`)
// staying where it is; no narrower than `minSpan`.
KeyRange Zoom(KeyRange view, double factor, double anchor, KeyRange full, double minSpan);
// The factor for a wheel turn of `angle` eighths of a degree; forwards
// (positive) zooms in.
double WheelFactor(int angle);
// The view moved by `delta` keys, stopping at the full range's ends.
KeyRange Pan(KeyRange view, double delta, KeyRange full);
// The stretch between two keys picked with the mouse, in either order.
KeyRange Select(double a, double b, KeyRange full, double minSpan);
// The view once the data has grown from `oldFull` to `newFull`: one that
// showed the newest beacon moves on with the same span, any other stays.
KeyRange Follow(KeyRange view, KeyRange oldFull, KeyRange newFull);
// Whether the view reaches the full range's right end.
bool ShowsEnd(KeyRange view, KeyRange full);
// Whether the view is the whole of the data.
bool ShowsAll(KeyRange view, KeyRange full);

}  // namespace ChartZoom

}  // namespace orvanta::ui
