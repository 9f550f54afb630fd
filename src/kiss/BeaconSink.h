// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvanta {

// When and by whom a beacon was received, as far as the input tells.
struct Reception {
    std::string_view Text;                   // the time stamp text as logged
    std::optional<std::int64_t> UnixMs;      // the same instant, when it could be read
    std::span<const std::string> Observers;  // stations that heard it, when known
};

// Receives every beacon frame the reader finds, with the reception time
// stamp that was current when it came.
class BeaconSink {
  public:
    virtual ~BeaconSink() = default;
    virtual void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) = 0;
    // Sinks that keep more than the stamp's text override this one.
    virtual void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
        OnBeacon(frame, rx.Text);
    }
};

// Tells a satellite's beacons among the frames of a log or a frame list.
// Without one, the readers take the program's own beacon by its length; a
// satellite defined by data takes the frames its definition parses.
class BeaconRule {
  public:
    virtual ~BeaconRule() = default;
    // `frame` begins with the KISS command byte, as the readers hand frames on.
    virtual bool IsBeacon(std::span<const std::uint8_t> frame) = 0;
    // A frame of which only the beginning is kept: `length` is its true length.
    virtual bool IsBeacon(std::span<const std::uint8_t> frame, std::size_t length) {
        return frame.size() == length && IsBeacon(frame);
    }
};

}  // namespace orvanta
