// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

namespace orvanta::app {

// Lets the operator choose log files; the open command's only way to ask,
// so tests can answer without a modal dialog.
class LogFileChooser {
  public:
    virtual ~LogFileChooser() = default;
    // The chosen full paths, or nothing when the operator cancelled.
    virtual std::optional<QStringList> Choose() = 0;
};

}  // namespace orvanta::app
