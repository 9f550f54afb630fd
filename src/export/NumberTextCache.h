// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "export/DecimalDigits.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {

// Remembers the texts of recently formatted numbers. Most channels are a
// byte times a constant, so a pass holds few distinct values per channel
// and exact formatting, the costly part of writing a CSV or JSON line, is
// mostly done once per value.
class NumberTextCache {
  public:
    static constexpr std::size_t MaxText = 31;
    // Writes the text of `value` at `out` (at most MaxText characters) and
    // returns its end.
    using Format = char* (*)(char* out, double value);

    explicit NumberTextCache(Format format) : format_(format), entries_(Slots), routes_(Routes()) {}

    std::string_view Text(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Each value has two places, so the few thousand texts of a pass
        // with random readings seldom push each other out.
        Entry* pair =
            &entries_[((bits * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)) & ~std::size_t{1}];
        for (Entry* e = pair; e != pair + 2; ++e) {
            if (e->Length != 0 && e->Bits == bits) {
                return {e->Text, e->Length};
            }
        }
        pair[1] = pair[0];  // the older text makes room for the new one
        pair[0].Bits = bits;
        pair[0].Length = static_cast<std::uint8_t>(format_(pair[0].Text, value) - pair[0].Text);
        return {pair[0].Text, pair[0].Length};
    }

    // The text of `value` at `out`, which needs room for MaxText characters;
    // returns its end. A copy of fixed size is a few moves, where one of the
    // text's own length is a call.
    char* Write(char* out, double value) {
        const std::string_view text = Text(value);
        std::memcpy(out, text.data(), MaxText);
        return out + text.size();
    }

    // Channel `channel`'s `value` at `out`, as Write does: through the cache
    // for the channels worth it, straight to integer digits for the
    // counters, whose texts are the same in every form written.
    char* WriteChannel(char* out, std::size_t channel, double value) {
        switch (routes_[channel]) {
            case Route::Cached:
                return Write(out, value);
            case Route::Whole:
                if (const auto whole = DecimalDigits::PlainWhole(value)) {
                    return DecimalDigits::Write(out, *whole);
                }
                break;
            case Route::Format:
                break;
        }
        return format_(out, value);
    }

  private:
    static constexpr int SlotBits = 13;
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;

    struct Entry {
        std::uint64_t Bits = 0;
        std::uint8_t Length = 0;  // 0: empty; no number has an empty text
        char Text[MaxText];
    };

    enum class Route : std::uint8_t { Format, Cached, Whole };

    // Calibrated channels read from one byte have few values that recur;
    // wider fields would only push those out of the cache. A raw byte is
    // cached too: looking its text up is cheaper than writing it. Other raw
    // integer fields are whole numbers, unless a record came from elsewhere.
    static std::array<Route, ChannelCatalogue::Count> Routes() {
        std::array<Route, ChannelCatalogue::Count> routes{};
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const FieldType type = ChannelCatalogue::At(i).Field.Type;
            if (type == FieldType::Byte || type == FieldType::SignedByte) {
                routes[i] = Route::Cached;
            } else if (type != FieldType::Float32 &&
                       ChannelCatalogue::At(i).Field.Calibrate == &Uncalibrated) {
                routes[i] = Route::Whole;
            }
        }
        return routes;
    }

    Format format_;
    std::vector<Entry> entries_;
    std::array<Route, ChannelCatalogue::Count> routes_;
};

}  // namespace orvanta
