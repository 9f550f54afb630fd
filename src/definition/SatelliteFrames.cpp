// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SatelliteFrames.h"

#include <algorithm>

namespace orvanta::definition {

bool SatelliteFrames::IsBeacon(std::span<const std::uint8_t> frame) {
    parsedOk_ = !frame.empty() && parser_.Parse(frame.subspan(1));
    if (parsedOk_) {
        return true;
    }
    ++otherFrames_;
    const std::string reason = frame.empty() ? std::string("an empty frame") : parser_.Failure();
    if (reasons_.size() < NamedReasons &&
        std::find(reasons_.begin(), reasons_.end(), reason) == reasons_.end()) {
        reasons_.push_back(reason);
    }
    return false;
}

FrameParser& SatelliteFrames::Parsed(std::span<const std::uint8_t> frame) {
    const auto radio = frame.empty() ? frame : frame.subspan(1);
    const auto last = parser_.Frame();
    if (!parsedOk_ || !std::equal(radio.begin(), radio.end(), last.begin(), last.end())) {
        parsedOk_ = parser_.Parse(radio);
    }
    return parser_;
}

std::string SatelliteFrames::TakeReport() {
    const std::uint64_t refused = otherFrames_ - reported_;
    reported_ = otherFrames_;
    if (refused == 0 || reasons_.empty()) {
        return {};
    }
    std::string text = "frames not of " + Satellite().id + ": ";
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
        text += (i == 0 ? "" : "; ") + reasons_[i];
    }
    return text;
}

}  // namespace orvanta::definition
