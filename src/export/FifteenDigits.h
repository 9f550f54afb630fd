// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A double's decimal form rounded to fifteen significant digits, half to
// even on its exact binary value, as "%.15g" rounds it. Exact conversions
// work through hundreds of bits; here one 64-bit approximation of a power
// of ten and one wide multiplication decide nearly every value, and the
// few that lie too close to halfway for that are left to an exact one.
namespace orvanta::FifteenDigits {

// The "%.15g" text of `magnitude`, which must be finite and greater than
// zero, at `out`; returns its end. `out` needs room for 30 characters, any
// of which may be written. Null, with nothing written that counts, when the
// rounding cannot be told apart from halfway with the bits at hand.
char* Write(char* out, double magnitude);

}  // namespace orvanta::FifteenDigits
