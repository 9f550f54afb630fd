// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BeaconBuilder.h"

namespace orvanta::tools {

// Writes realistic KISS logs from a seed: passes of beacons, each beacon
// after a logger time stamp, now and then another station's frame, raw
// fields that encode plausible engineering values (so FEND and FESC bytes
// occur inside frames and must be escaped). The same seed gives the same log.
class SampleLogGenerator {
  public:
    // Drifting beacons look like a real pass: few distinct values, which
    // caches and branch predictors love. Random beacons carry uniformly
    // random channel bytes and random finite floats, the worst case for
    // number texts, and escapes wherever the bytes fall.
    enum class Content { Drifting, Random };

    explicit SampleLogGenerator(std::uint32_t seed, Content content = Content::Drifting);

    // A log of `beacons` beacons, appended to `out`.
    void Generate(int beacons, std::vector<std::uint8_t>& out);
    std::vector<std::uint8_t> Generate(int beacons);

    // The next beacon and the reception time it is logged with.
    BeaconBuilder::Bytes NextBeacon();
    const std::string& RxTimeText() const { return rxTimeText_; }

  private:
    static int Uniform(std::mt19937& engine, int low, int high);
    int Uniform(int low, int high) { return Uniform(random_, low, high); }
    // Housekeeping drifts: each call moves the quantity at most `step` from
    // where it was, within [low, high].
    int Walk(std::size_t quantity, int low, int high, int step);
    void AdvanceClock();
    void FillHousekeeping(BeaconBuilder& b);
    void FillPower(BeaconBuilder& b);
    void FillAttitude(BeaconBuilder& b);
    void FillRandom(BeaconBuilder& b);
    float RandomFiniteFloat();
    std::vector<std::uint8_t> OtherStationFrame();

    Content content_;
    std::mt19937 random_;  // beacon contents
    std::mt19937
        layout_;  // how the log is framed, so NextBeacon() alone repeats Generate()'s beacons
    std::int64_t unixSeconds_;  // reception clock
    std::int32_t obcSeconds_;   // on-board clock
    int beaconInPass_ = 0;
    std::int32_t sdBlock_ = 0;
    std::int32_t bytesReceived_ = 0;
    std::int32_t bytesSent_ = 0;
    std::uint16_t commands_ = 0;
    double orbitPhase_ = 0;
    std::uint8_t tableStatus_ = 0x1B;  // changes when tables are uploaded, between passes
    std::string rxTimeText_;
    std::array<std::optional<int>, 10> levels_{};  // the drifting quantities
};

}  // namespace orvanta::tools
