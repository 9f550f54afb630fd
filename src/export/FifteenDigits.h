// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// A double's decimal form rounded to fifteen significant digits, half to
// even on its exact binary value, as "%.15g" rounds it. Exact conversions
// work through hundreds of bits; here one 64-bit approximation of a power
// of ten and one wide multiplication decide nearly every value, and the
// few that lie too close to halfway for that are left to an exact one.
namespace orvanta::FifteenDigits {

struct Rounded {
    std::uint64_t Digits = 0;  // always fifteen digits: 1e14 <= Digits < 1e15
    int Exponent = 0;          // the value is d.dddddddddddddd times ten to this
};

// `magnitude` must be finite and greater than zero. Empty when the rounding
// cannot be told apart from halfway with the bits at hand.
std::optional<Rounded> Round(double magnitude);

}  // namespace orvanta::FifteenDigits
