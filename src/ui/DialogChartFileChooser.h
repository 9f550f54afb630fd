// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/ChartFileChooser.h"

namespace orvanta::ui {

// The save dialog for the chart: PNG or SVG, the filter adding its suffix
// to a name typed without one.
class DialogChartFileChooser : public app::ChartFileChooser {
  public:
    static const char* const Filters;

    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QString> Choose(const QString& suggested) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
