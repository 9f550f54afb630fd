// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace orvanta::app {

// Asks where the chart is saved; the save command's only way to ask, so
// tests can answer without a modal dialog.
class ChartFileChooser {
  public:
    virtual ~ChartFileChooser() = default;
    // The full path, its suffix naming the format; nothing when the
    // operator cancelled.
    virtual std::optional<QString> Choose(const QString& suggested) = 0;
};

}  // namespace orvanta::app
