// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SatelliteFrames.h"

#include <algorithm>

namespace orvanta::definition {

bool SatelliteFrames::IsBeacon(std::span<const std::uint8_t> frame) {
    return IsBeacon(frame, frame.size());
}

// `length` is the frame's length as received and may exceed frame.size() when a reader kept only
// part of it, so the kMaxFrame check uses it rather than the span.
bool SatelliteFrames::IsBeacon(std::span<const std::uint8_t> frame, std::size_t length) {
    // Reset first, so that a refused frame never leaves Parsed believing the parser holds a good
    // parse.
    parsedOk_ = false;
    if (length >= kMaxFrame) {
        Refused("a frame of " + std::to_string(length) + " bytes (beacons are shorter than " +
                std::to_string(kMaxFrame) + ")");
        return false;
    }
    // The first byte is the KISS command byte; only the rest is parsed.
    parsedOk_ = !frame.empty() && parser_.Parse(frame.subspan(1));
    if (parsedOk_) {
        return true;
    }
    // Once the parser has stopped, the frame is neither a beacon nor counted among the refused.
    if (parser_.Stopped()) {
        return false;  // the run ends; the frame was not looked at
    }
    Refused(frame.empty() ? std::string("an empty frame") : parser_.Failure());
    return false;
}

void SatelliteFrames::Refused(const std::string& reason) {
    ++otherFrames_;
    // Every refusal is counted. Only the first NamedReasons distinct texts are kept, and a
    // repeated reason is stored once.
    if (reasons_.size() < NamedReasons &&
        std::find(reasons_.begin(), reasons_.end(), reason) == reasons_.end()) {
        reasons_.push_back(reason);
    }
}

FrameParser& SatelliteFrames::Parsed(std::span<const std::uint8_t> frame) {
    const auto radio = frame.empty() ? frame : frame.subspan(1);
    const auto last = parser_.Frame();
    // The parse is reused only when the last parse succeeded on the same radio bytes; otherwise
    // the frame is parsed again and parsedOk_ records that result.
    if (!parsedOk_ || !std::equal(radio.begin(), radio.end(), last.begin(), last.end())) {
        parsedOk_ = parser_.Parse(radio);
    }
    return parser_;
}

std::string SatelliteFrames::TakeReport() {
    // The count since the last report decides whether there is anything to say. The listed reasons
    // are all those kept since the start, because reasons_ is never cleared.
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
