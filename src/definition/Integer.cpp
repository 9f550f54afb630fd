// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Integer.h"

#include <charconv>
#include <limits>

namespace orvanta::definition {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;  // of -2^63

// Arithmetic runs on sign and magnitude, where every value of the range fits.
struct Magnitude {
    bool negative = false;
    std::uint64_t m = 0;
};

// A negative value's magnitude comes from unsigned wraparound: -5 has bits 2^64 - 5, and 0 minus
// that is 5. For -2^63 this gives 2^63 with no signed overflow.
Magnitude Split(Integer i) {
    if (i.Negative()) {
        return {true, 0 - i.Bits()};
    }
    return {false, i.Bits()};
}

// Zero is never negative, so a negative zero comes back as plain 0. Unsigned marks magnitudes of
// 2^63 and above as wide. A negative magnitude is accepted only up to 2^63, which is -2^63.
std::optional<Integer> Join(Magnitude v) {
    if (!v.negative || v.m == 0) {
        return Integer::Unsigned(v.m);
    }
    if (v.m > kMinMagnitude) {
        return std::nullopt;
    }
    return Integer(static_cast<std::int64_t>(0 - v.m));
}

// With equal signs the magnitudes add, and a sum past 2^64 - 1 gives no value. Otherwise the
// smaller magnitude is taken from the larger, and the result keeps the larger one's sign: -7 + 3
// is {negative, 4}, so -4.
std::optional<Integer> AddMagnitudes(Magnitude a, Magnitude b) {
    if (a.negative == b.negative) {
        if (a.m > kMax - b.m) {
            return std::nullopt;
        }
        return Join({a.negative, a.m + b.m});
    }
    if (a.m >= b.m) {
        return Join({a.negative, a.m - b.m});
    }
    return Join({b.negative, b.m - a.m});
}

// Two's complement bits of both, or no value when one is negative and the
// other at 2^63 or above, where 64 bits cannot hold both signs.
bool BitsOf(Integer a, Integer b) {
    return !((a.Negative() && b.Wide()) || (b.Negative() && a.Wide()));
}

std::optional<Integer> FromBits(std::uint64_t bits, bool negativeResult) {
    if (negativeResult) {
        if (static_cast<std::int64_t>(bits) >= 0) {
            return std::nullopt;
        }
        return Integer(static_cast<std::int64_t>(bits));
    }
    return Integer::Unsigned(bits);
}

}  // namespace

double Integer::ToDouble() const {
    return wide_ ? static_cast<double>(bits_) : static_cast<double>(Signed());
}

std::string Integer::ToString() const {
    return wide_ ? std::to_string(bits_) : std::to_string(Signed());
}

void Integer::AppendTo(std::string& out) const {
    // 24 characters are enough: 2^64 - 1 has 20 digits, and -2^63 has 19 digits and a sign.
    char digits[24];
    const auto [end, ec] = wide_ ? std::to_chars(digits, digits + sizeof digits, bits_)
                                 : std::to_chars(digits, digits + sizeof digits, Signed());
    out.append(digits, end);
}

// The sign decides first. Between two negatives the larger magnitude is the smaller value.
int Integer::Compare(Integer a, Integer b) {
    const Magnitude x = Split(a);
    const Magnitude y = Split(b);
    if (x.negative != y.negative) {
        return x.negative ? -1 : 1;
    }
    if (x.m == y.m) {
        return 0;
    }
    const bool less = x.negative ? x.m > y.m : x.m < y.m;
    return less ? -1 : 1;
}

std::optional<Integer> Integer::Add(Integer a, Integer b) {
    return AddMagnitudes(Split(a), Split(b));
}

std::optional<Integer> Integer::Subtract(Integer a, Integer b) {
    Magnitude y = Split(b);
    // Flipping b's sign keeps a zero non-negative, so 0 never counts as negative in AddMagnitudes.
    y.negative = !y.negative && y.m != 0;
    return AddMagnitudes(Split(a), y);
}

std::optional<Integer> Integer::Multiply(Integer a, Integer b) {
    const Magnitude x = Split(a);
    const Magnitude y = Split(b);
    // The product overflows exactly when y.m exceeds kMax / x.m. A zero x.m skips the test, which
    // also avoids dividing by zero.
    if (x.m != 0 && y.m > kMax / x.m) {
        return std::nullopt;
    }
    return Join({x.negative != y.negative, x.m * y.m});
}

std::optional<Integer> Integer::Divide(Integer a, Integer b) {
    const Magnitude x = Split(a);
    const Magnitude y = Split(b);
    if (y.m == 0) {
        return std::nullopt;
    }
    // With equal signs, the truncated quotient of the magnitudes is already the floor.
    const std::uint64_t q = x.m / y.m;
    if (x.negative == y.negative) {
        return Join({false, q});
    }
    // Towards minus infinity: a remainder makes the quotient one more negative.
    const bool remainder = x.m % y.m != 0;
    // For -7 / 2, q is 3 and there is a remainder, so the result is -4. This test keeps q + 1 from
    // wrapping.
    if (remainder && q == kMax) {
        return std::nullopt;
    }
    return Join({true, q + (remainder ? 1 : 0)});
}

std::optional<Integer> Integer::Modulo(Integer a, Integer b) {
    const Magnitude x = Split(a);
    const Magnitude y = Split(b);
    if (y.m == 0) {
        return std::nullopt;
    }
    // For -7 % 3, r is 1 and the signs differ, so the result is 3 - 1 = 2. For 7 % -3 it is
    // {negative, 2}, so -2.
    const std::uint64_t r = x.m % y.m;
    if (r == 0) {
        return Integer(0);
    }
    // The result takes the divisor's sign.
    return Join({y.negative, x.negative == y.negative ? r : y.m - r});
}

std::optional<Integer> Integer::Negate(Integer a) {
    Magnitude x = Split(a);
    // Negating 2^63 gives -2^63. Any larger value has no negative in the range.
    x.negative = !x.negative && x.m != 0;
    return Join(x);
}

std::optional<Integer> Integer::ShiftLeft(Integer a, Integer n) {
    if (n.Negative()) {
        return std::nullopt;
    }
    const Magnitude x = Split(a);
    if (x.m == 0) {
        return Integer(0);
    }
    // A nonzero result means set bits would be shifted past bit 63. The shift is split in two, so
    // that n = 0 never shifts by 64.
    if (n.Wide() || n.Signed() >= 64 || (x.m >> (63 - n.Signed()) >> 1) != 0) {
        return std::nullopt;
    }
    return Join({x.negative, x.m << n.Signed()});
}

std::optional<Integer> Integer::ShiftRight(Integer a, Integer n) {
    if (n.Negative()) {
        return std::nullopt;
    }
    const Magnitude x = Split(a);
    // A shift of 64 or more clears every bit of a magnitude.
    const bool all = n.Wide() || n.Signed() >= 64;
    if (!x.negative) {
        return Integer::Unsigned(all ? 0 : x.m >> n.Signed());
    }
    // Floor of a negative value: -((|a| - 1) >> n) - 1.
    const std::uint64_t shifted = all ? 0 : (x.m - 1) >> n.Signed();
    return Join({true, shifted + 1});
}

std::optional<Integer> Integer::And(Integer a, Integer b) {
    if (!BitsOf(a, b)) {
        // A negative value and one of 2^63 or more: the result keeps the
        // large value's bits where the negative one has them.
        return Integer::Unsigned(a.Bits() & b.Bits());
    }
    // Only two negatives have a negative AND.
    return FromBits(a.Bits() & b.Bits(), a.Negative() && b.Negative());
}

std::optional<Integer> Integer::Or(Integer a, Integer b) {
    if (!BitsOf(a, b)) {
        // The negative operand's top bit is set, so the OR keeps it and the result is read as
        // negative: -1 | 2^63 is -1.
        return FromBits(a.Bits() | b.Bits(), true);
    }
    return FromBits(a.Bits() | b.Bits(), a.Negative() || b.Negative());
}

std::optional<Integer> Integer::Xor(Integer a, Integer b) {
    if (!BitsOf(a, b)) {
        return std::nullopt;
    }
    return FromBits(a.Bits() ^ b.Bits(), a.Negative() != b.Negative());
}

std::optional<Integer> Integer::Invert(Integer a) {
    // ~x is -x - 1, so any x of 2^63 or more would fall below -2^63.
    if (a.Wide()) {
        return std::nullopt;
    }
    return Integer(~a.Signed());
}

}  // namespace orvanta::definition
