// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/BeaconRecord.h"

namespace orvanta {

// The time of each beacon's point. The database keeps one point per
// measurement, tag set and time, and a reception stamp carries over from
// beacon to beacon until the next one comes, so many beacons may share a
// stamp. Each point therefore lies at its stamp's millisecond plus, in the
// nanoseconds below it, the beacon's on-board second (modulo a million):
// beacons under one stamp fall apart, and the same log written again lands
// on the same points. Two beacons under one stamp with the same on-board
// second (one beacon heard twice, or a clock that was reset) take the next
// free nanosecond in reading order. Queries by time and channel see the
// points where they saw them before, within the stamp's millisecond.
class InfluxPointTimes {
  public:
    static constexpr std::int64_t Slots = 1'000'000;  // nanoseconds in a millisecond

    // The reception time when the beacon has one the format can carry
    // ("rx"), else the on-board time ("obc"); the beacon's nanosecond
    // within it is not added.
    struct Stamp {
        std::int64_t Ns;
        std::string_view Source;
    };
    static Stamp StampOf(const BeaconRecord& beacon);

    // The stamp with the beacon's own nanosecond added.
    Stamp Next(const BeaconRecord& beacon);
    // For a beacon of a satellite defined by data, whose on-board time the
    // program does not know: its reception time, the beacons under one
    // stamp in nanoseconds of their own in reading order. None without a
    // reception time the format can carry.
    std::optional<std::int64_t> NextReceived(std::optional<std::int64_t> rxUnixMs);

  private:
    std::int64_t FreeSlot(std::int64_t wanted);
    void Restart(const Stamp& stamp);

    Stamp current_{0, {}};
    std::vector<std::int32_t> next_;  // by slot: itself when free under the current stamp
    std::vector<std::int32_t> used_;  // the slots taken, to free them quickly
};

}  // namespace orvanta
