// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvanta {

// Receives the unescaped frames of a KISS stream. `frame` holds the frame's
// bytes, command byte first; for frames longer than the splitter keeps it
// holds only their beginning, and `length` is always the true length.
class FrameHandler {
  public:
    virtual ~FrameHandler() = default;
    virtual void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) = 0;
};

}  // namespace orvanta
