// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/BeaconMerger.h"

#include <algorithm>

namespace orvanta {

void BeaconMerger::SetSource(std::string source) {
    sources_.push_back(std::move(source));
}

void BeaconMerger::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    OnReceivedBeacon(frame, Reception{rxTimeText, std::nullopt, {}});
}

// Receptions are only gathered here: the one that opens a beacon's minute
// may come in a later input.
void BeaconMerger::OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
    if (sources_.empty()) {
        sources_.emplace_back();
    }
    const auto entry = byFrame_.try_emplace(Frame(frame.begin(), frame.end())).first;
    if (rx.UnixMs) {
        entry->second.emplace(*rx.UnixMs, receptions_.size());
    }
    receptions_.push_back({&entry->first, std::string(rx.Text), rx.UnixMs,
                           std::vector<std::string>(rx.Observers.begin(), rx.Observers.end()),
                           sources_.size() - 1});
}

// A new beacon starts with the first reception more than a minute after
// the current beacon's earliest one.
void BeaconMerger::AddTimed(const ByTime& byTime, std::vector<Beacon>& beacons) {
    std::optional<std::int64_t> start;
    for (const auto& [ms, index] : byTime) {
        // By time, so never negative; unsigned, as stamps may lie far apart.
        if (!start || static_cast<std::uint64_t>(ms) - static_cast<std::uint64_t>(*start) >
                          static_cast<std::uint64_t>(WindowMs)) {
            start = ms;
            beacons.push_back({index, {}});
        }
        beacons.back().Receptions.push_back(index);
    }
}

std::vector<BeaconMerger::Beacon> BeaconMerger::Beacons() const {
    std::vector<Beacon> beacons;
    for (const auto& [frame, byTime] : byFrame_) {
        AddTimed(byTime, beacons);
    }
    for (Beacon& beacon : beacons) {
        std::sort(beacon.Receptions.begin(), beacon.Receptions.end());
    }
    for (std::size_t i = 0; i < receptions_.size(); ++i) {
        if (!receptions_[i].RxUnixMs) {
            beacons.push_back({i, {i}});
        }
    }
    std::sort(beacons.begin(), beacons.end(),
              [](const Beacon& a, const Beacon& b) { return a.Receptions[0] < b.Receptions[0]; });
    return beacons;
}

std::uint64_t BeaconMerger::Kept() const {
    return Beacons().size();
}

// The beacon carries its earliest reception time, the input it was read
// from first, and the observers in the order they were read.
void BeaconMerger::Emit(const Beacon& beacon, BeaconSink& sink) const {
    const Heard& first = receptions_[beacon.First];
    std::vector<std::string> observers;
    for (const std::size_t index : beacon.Receptions) {
        for (const std::string& observer : receptions_[index].Observers) {
            if (std::find(observers.begin(), observers.end(), observer) == observers.end()) {
                observers.push_back(observer);
            }
        }
    }
    sink.OnReceivedBeacon(*first.Bytes, Reception{first.RxTimeText, first.RxUnixMs, observers});
}

void BeaconMerger::Replay(BeaconSink& sink, const SourceChange& onSource) const {
    std::optional<std::size_t> source;
    for (const Beacon& beacon : Beacons()) {
        const std::size_t from = receptions_[beacon.Receptions[0]].Source;
        if (source != from) {
            source = from;
            onSource(sources_[from]);
        }
        Emit(beacon, sink);
    }
}

}  // namespace orvanta
