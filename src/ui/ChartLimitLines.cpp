// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartLimitLines.h"

#include <qcustomplot.h>

#include "ui/LimitColors.h"

namespace orvanta::ui {

ChartLimitLines::ChartLimitLines(QCustomPlot& plot) {
    // One dashed line per limit state, in kStates order, is added to the plot. Each is created
    // hidden and not selectable, and the plot owns it.
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        auto* line = new QCPItemStraightLine(&plot);
        line->setPen(QPen(LimitColors::Line(kStates[k]), 1, Qt::DashLine));
        line->setSelectable(false);
        line->setVisible(false);
        lines_[k] = line;
    }
}

// A straight line through (0, v) and (1, v) is the horizontal line at v across the whole key
// range.
void ChartLimitLines::Show(const ChannelLimits* limits) {
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        // Null limits give no value for any state, so all four lines are hidden.
        const std::optional<double> value =
            limits != nullptr ? limits->LimitOf(kStates[k]) : std::nullopt;
        lines_[k]->setVisible(value.has_value());
        if (value) {
            // values_ is updated only for lines shown; Shown reads it for visible lines alone.
            values_[k] = *value;
            lines_[k]->point1->setCoords(0, *value);
            lines_[k]->point2->setCoords(1, *value);
        }
    }
}

QVector<ChartLimitLines::Line> ChartLimitLines::Shown() const {
    QVector<Line> shown;
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        if (lines_[k]->visible()) {
            // The list follows kStates order, that is red low, amber low, amber high, red high.
            shown.push_back({kStates[k], values_[k]});
        }
    }
    return shown;
}

}  // namespace orvanta::ui
