// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orvanta {

// Where the core hands a message meant for the operator. The core never shows
// anything itself: the window puts it in a message box, the CLI on stderr.
class MessageReporter {
  public:
    virtual ~MessageReporter() = default;
    virtual void Report(std::string_view message) = 0;
};

}  // namespace orvanta
