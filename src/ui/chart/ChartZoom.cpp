// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartZoom.h"

#include <algorithm>
#include <cmath>

namespace orvanta::ui {

namespace {

// Ends closer than this share of the span count as the same place, so
// rounding in pixel arithmetic does not lose the view's hold on an end.
constexpr double kEndTolerance = 1e-9;

// The view moved, not narrowed, to lie within the full range.
KeyRange Within(KeyRange view, KeyRange full) {
    // A view as wide as the data or wider becomes the full range; a narrower one keeps its span
    // and is shifted back inside, e.g. full [0,100] and view [-10,20] give [0,30].
    if (view.Span() >= full.Span()) {
        return full;
    }
    if (view.Low < full.Low) {
        return {full.Low, full.Low + view.Span()};
    }
    if (view.High > full.High) {
        return {full.High - view.Span(), full.High};
    }
    return view;
}

}  // namespace

KeyRange ChartZoom::Zoom(KeyRange view, double factor, double anchor, KeyRange full,
                         double minSpan) {
    // A zero, negative or NaN factor (NaN fails the comparison) or a non-finite anchor leaves the
    // view as it is.
    if (!(factor > 0) || !std::isfinite(anchor)) {
        return view;
    }
    // The floor is capped at the full span, so a minSpan wider than the data cannot make the view
    // wider than the data.
    const double span = std::max(view.Span() * factor, std::min(minSpan, full.Span()));
    // The anchor keeps its share of the view: view [0,100], anchor 25, factor 0.5 gives span 50
    // and low 25 − 0.25·50 = 12.5, so [12.5,62.5]. A zero-width view zooms about its middle.
    const double share = view.Span() > 0 ? (anchor - view.Low) / view.Span() : 0.5;
    const double low = anchor - share * span;
    return Within({low, low + span}, full);
}

double ChartZoom::WheelFactor(int angle) {
    // 120 gives 0.8, 240 gives 0.64 and −120 gives 1.25.
    return std::pow(NotchFactor, angle / 120.0);
}

KeyRange ChartZoom::Pan(KeyRange view, double delta, KeyRange full) {
    if (!std::isfinite(delta)) {
        return view;
    }
    return Within({view.Low + delta, view.High + delta}, full);
}

KeyRange ChartZoom::Select(double a, double b, KeyRange full, double minSpan) {
    // Both ends are clipped to the data first; a stretch narrower than the floor is widened about
    // its middle.
    const double low = std::max(std::min(a, b), full.Low);
    const double high = std::min(std::max(a, b), full.High);
    const double middle = (low + high) / 2;
    const double span = std::max(high - low, std::min(minSpan, full.Span()));
    return Within({middle - span / 2, middle + span / 2}, full);
}

KeyRange ChartZoom::Follow(KeyRange view, KeyRange oldFull, KeyRange newFull) {
    // A whole view grows with the data; an end-following one keeps its span at the new end.
    if (ShowsAll(view, oldFull)) {
        return newFull;
    }
    if (ShowsEnd(view, oldFull)) {
        return Within({newFull.High - view.Span(), newFull.High}, newFull);
    }
    return Within(view, newFull);
}

bool ChartZoom::ShowsEnd(KeyRange view, KeyRange full) {
    // The tolerance scales with the span, but never below 1e-9 keys for spans under one.
    return view.High >= full.High - kEndTolerance * std::max(full.Span(), 1.0);
}

bool ChartZoom::ShowsAll(KeyRange view, KeyRange full) {
    const double tolerance = kEndTolerance * std::max(full.Span(), 1.0);
    return view.Low <= full.Low + tolerance && ShowsEnd(view, full);
}

}  // namespace orvanta::ui
