// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "app/TncAddress.h"

namespace orvanta::app {

// Asks the operator which TNC to connect to; the window's only way to ask,
// so tests can answer without a modal dialog.
class TncChooser {
  public:
    virtual ~TncChooser() = default;
    // The chosen TNC, or nothing when the operator cancelled. `last` is the
    // choice offered first.
    virtual std::optional<TncAddress> Choose(const TncAddress& last) = 0;
};

}  // namespace orvanta::app
