// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "formats/ReceivedFrame.h"

namespace orvanta {

// Receives what a reader of frame lists finds: frames, and the lines (or
// items) it could not read, numbered from 1.
class FrameListHandler {
  public:
    virtual ~FrameListHandler() = default;
    virtual void OnFrame(ReceivedFrame&& frame) = 0;
    virtual void OnBadLine(std::uint64_t line, std::string reason) = 0;
    virtual void OnLine() {}    // every line or item read, bad or not
    virtual void OnHeader() {}  // a line of field names, which is neither
};

}  // namespace orvanta
