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

BeaconMerger::KeptBeacon* BeaconMerger::Match(const std::vector<std::uint8_t>& frame,
                                              std::optional<std::int64_t> ms) {
    if (!ms) {
        return nullptr;
    }
    const auto [first, last] = byFrame_.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        KeptBeacon& kept = kept_[it->second];
        if (kept.RxUnixMs &&
            std::max(*kept.RxUnixMs, *ms) - std::min(*kept.RxUnixMs, *ms) <= WindowMs) {
            return &kept;
        }
    }
    return nullptr;
}

void BeaconMerger::Join(KeptBeacon& kept, const Reception& rx) {
    if (*rx.UnixMs < *kept.RxUnixMs) {
        kept.RxUnixMs = rx.UnixMs;
        kept.RxTimeText.assign(rx.Text);
    }
    for (const std::string& observer : rx.Observers) {
        if (std::find(kept.Observers.begin(), kept.Observers.end(), observer) ==
            kept.Observers.end()) {
            kept.Observers.push_back(observer);
        }
    }
}

void BeaconMerger::OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
    std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
    if (KeptBeacon* kept = Match(bytes, rx.UnixMs)) {
        Join(*kept, rx);
        ++merged_;
        return;
    }
    if (sources_.empty()) {
        sources_.emplace_back();
    }
    byFrame_.emplace(bytes, kept_.size());
    kept_.push_back({std::move(bytes), std::string(rx.Text), rx.UnixMs,
                     std::vector<std::string>(rx.Observers.begin(), rx.Observers.end()),
                     sources_.size() - 1});
}

void BeaconMerger::Replay(BeaconSink& sink, const SourceChange& onSource) const {
    std::optional<std::size_t> source;
    for (const KeptBeacon& kept : kept_) {
        if (source != kept.Source) {
            source = kept.Source;
            onSource(sources_[kept.Source]);
        }
        sink.OnReceivedBeacon(kept.Frame,
                              Reception{kept.RxTimeText, kept.RxUnixMs, kept.Observers});
    }
}

}  // namespace orvanta
