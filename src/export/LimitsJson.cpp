// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LimitsJson.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "export/JsonText.h"

namespace orvanta {

namespace {

// The values out of bounds as a JSON object, in the order met.
void AppendStates(std::string& out,
                  std::span<const std::pair<std::string_view, LimitState>> outside) {
    // The key and braces are written even when nothing is outside, so a beacon whose values are
    // all within bounds gives "limits": {}.
    out.append("\"limits\": {");
    for (std::size_t k = 0; k < outside.size(); ++k) {
        if (k != 0) {
            out.append(", ");
        }
        JsonText::AppendString(out, outside[k].first);
        out.append(": \"").append(LimitStateName(outside[k].second)).append("\"");
    }
    out.append("}");
}

}  // namespace

void LimitsJson::Append(std::string& out, const BeaconRecord& beacon, const LimitTable& limits) {
    // Each caption paired with its state, kept in the order channels are met; the views point at
    // captions that outlive this call.
    std::vector<std::pair<std::string_view, LimitState>> outside;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const LimitState state = limits.StateOf(i, beacon.Values[i]);
        if (state == LimitState::InBounds) {
            continue;
        }
        const std::string_view caption = ChannelCatalogue::At(i).Caption;
        // A linear search for an earlier channel with the same caption, so that each caption is
        // entered once.
        auto same = std::find_if(outside.begin(), outside.end(),
                                 [caption](const auto& o) { return o.first == caption; });
        if (same == outside.end()) {
            outside.emplace_back(caption, state);
        } else if (IsRed(state) && !IsRed(same->second)) {
            same->second = state;
        }
    }
    AppendStates(out, outside);
}

void LimitsJson::AppendFields(std::string& out, definition::FrameParser& beacon,
                              const LimitTable& limits) {
    std::vector<std::pair<std::string_view, LimitState>> outside;
    const auto& channels = beacon.Satellite().channels;
    // Fields past the end of the limit table are not judged at all.
    for (std::size_t i = 0; i < channels.size() && i < limits.Size(); ++i) {
        const definition::FieldValue value = beacon.Field(i);
        // A field that is not numeric counts as within bounds and is left out; names are entered
        // as met, with no merging of repeats.
        const LimitState state =
            value.IsNumeric() ? limits.StateOf(i, value.AsDouble()) : LimitState::InBounds;
        if (state != LimitState::InBounds) {
            outside.emplace_back(channels[i].name, state);
        }
    }
    AppendStates(out, outside);
}

}  // namespace orvanta
