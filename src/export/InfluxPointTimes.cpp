// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/InfluxPointTimes.h"

#include <limits>

#include "decode/ObcClock.h"

namespace orvanta {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

}  // namespace

InfluxPointTimes::Stamp InfluxPointTimes::StampOf(const BeaconRecord& beacon) {
    // Room for the slot below the millisecond, either side of 1970.
    constexpr std::int64_t kLimitMs = (std::numeric_limits<std::int64_t>::max() - Slots) / kNsPerMs;
    if (beacon.RxUnixMs && *beacon.RxUnixMs <= kLimitMs && *beacon.RxUnixMs >= -kLimitMs) {
        return {*beacon.RxUnixMs * kNsPerMs, "rx"};
    }
    return {ObcClock::UnixSeconds(beacon.ObcSeconds) * kNsPerSecond, "obc"};
}

InfluxPointTimes::Stamp InfluxPointTimes::Next(const BeaconRecord& beacon) {
    const Stamp stamp = StampOf(beacon);
    if (stamp.Ns != current_.Ns || stamp.Source != current_.Source || used_.empty()) {
        Restart(stamp);
    }
    const std::int64_t wanted = ((beacon.ObcSeconds % Slots) + Slots) % Slots;
    return {stamp.Ns + FreeSlot(wanted), stamp.Source};
}

std::optional<std::int64_t> InfluxPointTimes::NextReceived(std::optional<std::int64_t> rxUnixMs) {
    constexpr std::int64_t kLimitMs = (std::numeric_limits<std::int64_t>::max() - Slots) / kNsPerMs;
    if (!rxUnixMs || *rxUnixMs > kLimitMs || *rxUnixMs < -kLimitMs) {
        return std::nullopt;
    }
    const Stamp stamp{*rxUnixMs * kNsPerMs, "rx"};
    if (stamp.Ns != current_.Ns || stamp.Source != current_.Source || used_.empty()) {
        Restart(stamp);
    }
    return stamp.Ns + FreeSlot(0);
}

void InfluxPointTimes::Restart(const Stamp& stamp) {
    for (const std::int32_t slot : used_) {
        next_[static_cast<std::size_t>(slot)] = slot;
    }
    used_.clear();
    current_ = stamp;
}

// Each taken slot points on towards a free one, the paths shortened as
// they are walked, so even a stamp over many beacons of one on-board second
// costs little. Once a stamp holds a million beacons no slot is free; the
// later ones share the slots their on-board seconds name.
std::int64_t InfluxPointTimes::FreeSlot(std::int64_t wanted) {
    if (next_.empty()) {
        next_.resize(Slots);
        for (std::int32_t slot = 0; slot < Slots; ++slot) {
            next_[static_cast<std::size_t>(slot)] = slot;
        }
    }
    if (static_cast<std::int64_t>(used_.size()) >= Slots) {
        return wanted;
    }
    auto slot = static_cast<std::int32_t>(wanted);
    while (next_[static_cast<std::size_t>(slot)] != slot) {
        auto& hop = next_[static_cast<std::size_t>(slot)];
        hop = next_[static_cast<std::size_t>(hop)];
        slot = hop;
    }
    next_[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>((slot + 1) % Slots);
    used_.push_back(slot);
    return slot;
}

}  // namespace orvanta
