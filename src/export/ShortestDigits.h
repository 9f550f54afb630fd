// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shortest decimal text that reads back as the same double, laid out
// the way std::to_chars without a format lays it out: plain or with an
// exponent, whichever is shorter (plain on a tie), and a plain whole
// number written out exactly. Among the shortest digit strings the nearest
// to the value is taken, halfway cases to even.
//
// The digits come from the round-trip interval scaled by a power of ten so
// that it is between one and ten units wide: it then holds at most one
// multiple of ten, which is the shorter answer when it is there, and
// otherwise the answer is one of the two integers next to the value. A
// 124-bit power of ten and three wide products decide every bound; powers
// that 124 bits do not hold exactly leave an error far below one unit's
// 2^-64, and the few values whose bounds fall within that of an integer
// are left to the exact conversion.
namespace orvanta::ShortestDigits {

// The text of `magnitude`, which must be finite and greater than zero, at
// `out`; returns its end. `out` needs room for 30 characters, any of which
// may be written. Null, with nothing written that counts, when the bits at
// hand cannot decide an interval bound.
char* Write(char* out, double magnitude);

}  // namespace orvanta::ShortestDigits
