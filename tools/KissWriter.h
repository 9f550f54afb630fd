// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvanta::tools {

// Writes frames the way a KISS TNC sends them: FEND, the escaped frame, FEND.
namespace KissWriter {

// FEND becomes FESC TFEND and FESC becomes FESC TFESC.
void AppendEscaped(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame);

// With `sharedFend` the opening FEND is left out, so the frame shares the
// closing FEND of the one before it.
void AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame,
                 bool sharedFend = false);

// A logger's time-stamp frame: command byte 0 and the text.
std::vector<std::uint8_t> TimeStampFrame(std::string_view text);

}  // namespace KissWriter

}  // namespace orvanta::tools
