// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "definition/Definition.h"
#include "definition/FrameParser.h"
#include "kiss/BeaconSink.h"

namespace orvanta::definition {

// A satellite's frames told by its definition: a frame is one of its beacons
// when the definition's top type parses the radio frame (the frame without
// its KISS command byte). Every other frame is counted with its reason, and
// the first few distinct reasons are kept for the reading report. A frame
// of kMaxFrame bytes or more is never a beacon, however it reached the
// reader: KISS readers keep only that much of a longer frame.
class SatelliteFrames : public BeaconRule {
  public:
    static constexpr std::size_t NamedReasons = 5;
    static constexpr std::size_t kMaxFrame = 64 * 1024;

    explicit SatelliteFrames(const Definition& definition) : parser_(definition) {}

    const Definition& Satellite() const { return parser_.Satellite(); }
    // Once `stop` says so, no frame is a beacon and none is counted.
    void SetStop(FrameParser::Stop stop) { parser_.SetStop(std::move(stop)); }

    bool IsBeacon(std::span<const std::uint8_t> frame) override;
    bool IsBeacon(std::span<const std::uint8_t> frame, std::size_t length) override;

    // The parser holding `frame` (command byte first), parsed; a beacon the
    // rule took is not parsed twice.
    FrameParser& Parsed(std::span<const std::uint8_t> frame);

    std::uint64_t OtherFrames() const { return otherFrames_; }
    const std::vector<std::string>& FirstReasons() const { return reasons_; }
    // What the reading report says of the frames refused since the last call.
    std::string TakeReport();

  private:
    void Refused(const std::string& reason);

    FrameParser parser_;
    bool parsedOk_ = false;
    std::uint64_t otherFrames_ = 0;
    std::uint64_t reported_ = 0;
    std::vector<std::string> reasons_;
};

}  // namespace orvanta::definition
