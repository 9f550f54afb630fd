// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "export/DecimalDigits.h"
#include "model/ChannelCatalogue.h"
#include "model/ChannelTable.h"

namespace orvanta {

// Writes the 76 values of a beacon as text, the costly part of a CSV or
// JSON line. Each channel takes the cheapest way to its exact text, chosen
// from its row of the channel table: raw bytes from a small table,
// counters as integer digits, calibrated bytes through a cache of recent
// texts (a pass holds few distinct values of those), the rest through the
// full conversion. Every way writes what the conversion would.
class NumberTextCache {
  public:
    static constexpr std::size_t MaxText = 31;
    // Writes the text of `value` at `out` and returns its end. It may write
    // past that end, for whole-word stores, but never more than MaxText
    // bytes in all: texts remembered in the cache are formatted into a
    // buffer of that size.
    using Format = char* (*)(char* out, double value);
    using Values = std::array<double, ChannelCatalogue::Count>;
    // What WriteAll needs at most, separators of two characters included.
    static constexpr std::size_t AllRoom = ChannelCatalogue::Count * (MaxText + 2);

    explicit NumberTextCache(Format format) : format_(format), pairs_(Pairs) {}

    // The text of `value`, valid until the next call.
    std::string_view Text(double value) {
        return {scratch_, static_cast<std::size_t>(Write(scratch_, value) - scratch_)};
    }

    // The text of `value` at `out`, which needs room for MaxText
    // characters; returns its end.
    char* Write(char* out, double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Pair& pair = PairOf(bits);
        if (const Entry* hit = Find(pair, bits)) {
            // A copy of fixed size is a few moves, where one of the text's
            // own length is a call.
            std::memcpy(out, hit->Text, sizeof hit->Text);
            return out + hit->Length;
        }
        return WriteMissed(pair, bits, out, value);
    }

    // Every channel's text at `out`, each followed by `after` (one or two
    // characters); returns the end. `out` needs AllRoom characters.
    char* WriteAll(char* out, const Values& values, std::string_view after) {
        char separator[2] = {after[0], after.size() > 1 ? after[1] : '\0'};
        for (std::size_t i = 0; i < values.size(); ++i) {
            out = WriteChannel(out, routes_[i], values[i]);
            std::memcpy(out, separator, 2);
            out += after.size();
        }
        return out;
    }

  private:
    // Two places per value, one cache line per pair, so the few thousand
    // texts of a pass with random readings seldom push each other out.
    static constexpr int PairBits = 12;
    static constexpr std::size_t Pairs = std::size_t{1} << PairBits;
    static constexpr std::size_t CachedText = 23;  // longer texts are written each time

    // An empty place's bits: a NaN no decoder makes. Were it looked up, the
    // empty length still tells the place apart.
    static constexpr std::uint64_t EmptyBits = 0x7FF0DEADBEEF0001ull;

    struct Entry {
        std::uint64_t Bits = EmptyBits;
        char Text[CachedText] = {};
        std::uint8_t Length = 0;  // 0: empty; no number has an empty text
    };
    struct alignas(64) Pair {
        Entry Places[2];  // the newer text first
    };
    static_assert(sizeof(Pair) == 64);

    enum class Route : std::uint8_t { Format, Cached, Small, Whole };

    // Whether a calibration is the identity, told by what it makes of a
    // few readings: comparing function pointers in a constant expression
    // is refused by some compilers when sanitizers are on.
    static constexpr bool LeavesAsItIs(CalibrationFunction calibrate) {
        for (const double reading : {0.0, 1.0, 2.0, -7.0, 255.0, 65535.0}) {
            if (calibrate(reading) != reading) {
                return false;
            }
        }
        return true;
    }

    // Calibrated channels read from one byte have few values that recur;
    // wider fields would only push those out of the cache. Raw bytes have
    // a table of their own; other raw integer fields are whole numbers,
    // unless a record came from elsewhere.
    static constexpr Route RouteOf(const BeaconField& field) {
        const bool raw = LeavesAsItIs(field.Calibrate);
        const bool oneByte = field.Type == FieldType::Byte || field.Type == FieldType::SignedByte;
        if (oneByte) {
            return raw ? Route::Small : Route::Cached;
        }
        return raw && field.Type != FieldType::Float32 ? Route::Whole : Route::Format;
    }

    static constexpr std::array<Route, ChannelCatalogue::Count> MakeRoutes() {
        std::array<Route, ChannelCatalogue::Count> routes{};
        for (std::size_t i = 0; i < routes.size(); ++i) {
            routes[i] = RouteOf(ChannelTable[i].Field);
        }
        return routes;
    }

    Pair& PairOf(std::uint64_t bits) {
        return pairs_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - PairBits)];
    }

    // Both places are compared before one branch, which is nearly always
    // taken the same way.
    static const Entry* Find(const Pair& pair, std::uint64_t bits) {
        const Entry* candidate = &pair.Places[pair.Places[1].Bits == bits ? 1 : 0];
        return (candidate->Bits == bits) & (candidate->Length != 0) ? candidate : nullptr;
    }

    // Out of line: the rare path would only lengthen the loop every value
    // goes through.
    char* WriteMissed(Pair& pair, std::uint64_t bits, char* out, double value);

    static void Remember(Pair& pair, std::uint64_t bits, const char* text, std::size_t length) {
        if (length > CachedText) {
            return;
        }
        pair.Places[1] = pair.Places[0];  // the older text makes room for the new one
        pair.Places[0].Bits = bits;
        std::memcpy(pair.Places[0].Text, text, length);
        pair.Places[0].Length = static_cast<std::uint8_t>(length);
    }

    char* WriteChannel(char* out, Route route, double value) {
        switch (route) {
            case Route::Cached:
                return Write(out, value);
            case Route::Small:
                if (const auto small = DecimalDigits::SmallWhole(value)) {
                    return DecimalDigits::WriteSmall(out, *small);
                }
                break;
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

    Format format_;
    std::vector<Pair> pairs_;
    char scratch_[MaxText + 1] = {};
    const std::array<Route, ChannelCatalogue::Count> routes_ = MakeRoutes();
};

}  // namespace orvanta
