// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvanta {

// Writes a frame as a KISS TNC sends it and loggers store it: FEND, the
// frame with FEND and FESC escaped, FEND. Every frame has both FENDs of its
// own, so any reader finds each one, however the frames are concatenated.
namespace KissFrameEncoder {

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame);
// The frame's bytes alone, FEND as FESC TFEND and FESC as FESC TFESC.
void AppendEscaped(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame);

}  // namespace KissFrameEncoder

}  // namespace orvanta
