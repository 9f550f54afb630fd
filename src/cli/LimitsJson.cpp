// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LimitsJson.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/JsonText.h"

namespace orvanta::cli {

// Several channels may share a caption, and they become one JSON key. The first state seen for a
// caption is kept unless a later one is red and the kept one is not. For example, a caption whose
// first channel is in a non-red state and whose second is red ends up with the red state.
void LimitsJson::Append(std::string& out, const BeaconRecord& beacon, const LimitTable& limits) {
    std::vector<std::pair<std::string_view, LimitState>> outside;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const LimitState state = limits.StateOf(i, beacon.Values[i]);
        if (state == LimitState::InBounds) {
            continue;
        }
        const std::string_view caption = ChannelCatalogue::At(i).Caption;
        // A linear search over what was collected so far, at most one entry per caption.
        auto same = std::find_if(outside.begin(), outside.end(),
                                 [caption](const auto& o) { return o.first == caption; });
        if (same == outside.end()) {
            outside.emplace_back(caption, state);
        } else if (IsRed(state) && !IsRed(same->second)) {
            same->second = state;
        }
    }
    // When every channel is in bounds, the object is written empty, as "{}".
    out.append("\"limits\": {");
    for (std::size_t k = 0; k < outside.size(); ++k) {
        if (k != 0) {
            out.append(", ");
        }
        // The caption goes through JsonText for quoting and escaping; the state name is appended
        // between plain quotes.
        JsonText::AppendString(out, outside[k].first);
        out.append(": \"").append(LimitStateName(outside[k].second)).append("\"");
    }
    out.append("}");
}

}  // namespace orvanta::cli
