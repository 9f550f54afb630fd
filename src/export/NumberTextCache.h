// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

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

    explicit NumberTextCache(Format format)
        : format_(format), entries_(Slots), cached_(CachedChannels()) {}

    std::string_view Text(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Entry& e = entries_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)];
        if (e.Length == 0 || e.Bits != bits) {
            e.Bits = bits;
            e.Length = static_cast<std::uint8_t>(format_(e.Text, value) - e.Text);
        }
        return {e.Text, e.Length};
    }

    // The text of `value` at `out`, which needs room for MaxText characters;
    // returns its end. A copy of fixed size is a few moves, where one of the
    // text's own length is a call.
    char* Write(char* out, double value) {
        const std::string_view text = Text(value);
        std::memcpy(out, text.data(), MaxText);
        return out + text.size();
    }

    // Channel `channel`'s `value` at `out`, as Write does, through the cache
    // only for the channels worth it.
    char* WriteChannel(char* out, std::size_t channel, double value) {
        return cached_[channel] ? Write(out, value) : format_(out, value);
    }

  private:
    static constexpr int SlotBits = 12;
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;

    struct Entry {
        std::uint64_t Bits = 0;
        std::uint8_t Length = 0;  // 0: empty; no number has an empty text
        char Text[MaxText];
    };

    // Which channels are worth caching: those read from one byte, whose few
    // values recur; wider fields would only push those out.
    static std::array<bool, ChannelCatalogue::Count> CachedChannels() {
        std::array<bool, ChannelCatalogue::Count> cached{};
        for (std::size_t i = 0; i < cached.size(); ++i) {
            const FieldType type = ChannelCatalogue::At(i).Field.Type;
            cached[i] = type == FieldType::Byte || type == FieldType::SignedByte;
        }
        return cached;
    }

    Format format_;
    std::vector<Entry> entries_;
    std::array<bool, ChannelCatalogue::Count> cached_;
};

}  // namespace orvanta
