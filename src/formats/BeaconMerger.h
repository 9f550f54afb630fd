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
// minute of the first, with the earliest reception time and every observer.
// A frame without a reception time cannot be matched in time and is kept.
// It holds the beacons until Replay(), in the order they first came.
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

    std::uint64_t Kept() const { return kept_.size(); }
    std::uint64_t Merged() const { return merged_; }

  private:
    struct KeptBeacon {
        std::vector<std::uint8_t> Frame;
        std::string RxTimeText;
        std::optional<std::int64_t> RxUnixMs;
        std::vector<std::string> Observers;
        std::size_t Source;
    };

    KeptBeacon* Match(const std::vector<std::uint8_t>& frame, std::optional<std::int64_t> ms);
    static void Join(KeptBeacon& kept, const Reception& rx);

    std::vector<KeptBeacon> kept_;
    std::multimap<std::vector<std::uint8_t>, std::size_t> byFrame_;
    std::vector<std::string> sources_;
    std::uint64_t merged_ = 0;
};

}  // namespace orvanta
