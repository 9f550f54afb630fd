// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kiss/BeaconSink.h"

namespace orvanta {

// Several stations hear the same beacon, and their lists then hold the same
// frame. The merger keeps one beacon per identical frame received within a
// minute of its first reception, with that earliest reception time and
// every observer. The minute is measured from the earliest reception of
// all the inputs, not of the ones read so far, so the order of the files
// makes no difference. A frame without a reception time cannot be matched
// in time and is kept. It holds the beacons until Replay(), in the order
// their first receptions were read.
class BeaconMerger : public BeaconSink {
  public:
    static constexpr std::int64_t WindowMs = 60 * 1000;
    using SourceChange = std::function<void(const std::string& source)>;

    // The name of the input the next beacons come from.
    void SetSource(std::string source);

    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) override;
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override;

    // Hands the kept beacons on; `onSource` hears of each change of input first.
    void Replay(BeaconSink& sink, const SourceChange& onSource) const;

    std::uint64_t Kept() const;
    std::uint64_t Merged() const { return receptions_.size() - Kept(); }

  private:
    using Frame = std::vector<std::uint8_t>;
    struct Heard {
        const Frame* Bytes;  // the key of its frame's entry in byFrame_
        std::string RxTimeText;
        std::optional<std::int64_t> RxUnixMs;
        std::vector<std::string> Observers;
        std::size_t Source;
    };
    // The timed receptions of one frame by time, ties in reading order.
    using ByTime = std::multimap<std::int64_t, std::size_t>;
    struct Beacon {
        std::size_t First;                    // the earliest reception
        std::vector<std::size_t> Receptions;  // in reading order
    };

    std::vector<Beacon> Beacons() const;
    static void AddTimed(const ByTime& byTime, std::vector<Beacon>& beacons);
    void Emit(const Beacon& beacon, BeaconSink& sink) const;

    std::vector<Heard> receptions_;    // in reading order
    std::map<Frame, ByTime> byFrame_;  // every frame once
    std::vector<std::string> sources_;
};

}  // namespace orvanta
