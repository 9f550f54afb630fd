// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace orvanta::ui {

// Asks the operator which record to show (Ctrl+G); the window's only way to
// ask, so tests can answer without a modal dialog.
class RecordNumberAsker {
  public:
    virtual ~RecordNumberAsker() = default;
    // A record number from 1 to `count`, `current` offered; nothing when cancelled.
    virtual std::optional<int> Ask(int current, int count) = 0;
};

}  // namespace orvanta::ui
