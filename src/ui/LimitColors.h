// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <optional>

#include "limits/LimitState.h"

namespace orvanta::ui {

// The colours that tell a value out of bounds. An unselected box takes the
// limit's colour as its background. The selected box keeps its light yellow,
// so the operator still sees which channel is charted, and shows the limit
// in a deep tint of its colour as the text instead: black on red or amber
// and deep red or amber on light yellow both read well.
namespace LimitColors {

struct Box {
    QColor Background;
    std::optional<QColor> Text;  // none: the channel's own text colour
};

Box ValueBox(LimitState state, bool selected);
// The chart's horizontal line at a limit of the given state.
QColor Line(LimitState state);

}  // namespace LimitColors

}  // namespace orvanta::ui
