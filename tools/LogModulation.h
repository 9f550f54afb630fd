// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvanta::tools {

// A KISS log's radio frames as audio: every data frame (command byte 0)
// that is no logger time stamp, in the order of the log, with a little
// silence around them. Throws FileError when the log cannot be read.
namespace LogModulation {

std::vector<std::int16_t> Modulate(const std::filesystem::path& log, int baud, int sampleRate);

}  // namespace LogModulation

}  // namespace orvanta::tools
