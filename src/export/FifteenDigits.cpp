// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FifteenDigits.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "export/DecimalDigits.h"

namespace orvanta::FifteenDigits {

// The digits are laid out as little-endian words.
#if defined(__SIZEOF_INT128__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kSignificantDigits = 15;
constexpr std::uint64_t kLowest = 100000000000000;  // 1e14
constexpr std::uint64_t kBeyond = 10 * kLowest;     // 1e15

// Ten to the power k is about Mantissa times two to the Shift, Mantissa
// having its top bit set and rounded to nearest: off by at most 2^-64 of
// the power.
struct Power {
    std::uint64_t Mantissa = 0;
    int Shift = 0;
};

// Scaling factors that bring every double, the smallest subnormal included,
// to fifteen digits before the point.
constexpr int kMinPower = -310;
constexpr int kMaxPower = 345;

constexpr Power Rounded64(Wide m, int shift) {
    // m has 124 bits; keep the top 64, rounded.
    std::uint64_t top = static_cast<std::uint64_t>(m >> 60);
    const bool up = ((m >> 59) & 1) != 0;
    if (up && ++top == 0) {
        return {std::uint64_t{1} << 63, shift + 61};
    }
    return {top, shift + 60};
}

// The powers are built by repeated multiplication and division by ten on
// 124-bit mantissas; the truncations lose about 2^-114 over the whole
// range, far below the 64-bit rounding.
constexpr std::array<Power, kMaxPower - kMinPower + 1> MakePowers() {
    std::array<Power, kMaxPower - kMinPower + 1> table{};
    constexpr Wide kTop = Wide{1} << 124;
    Wide m = Wide{1} << 123;
    int shift = -123;
    for (int k = 0; k <= kMaxPower; ++k) {
        table[static_cast<std::size_t>(k - kMinPower)] = Rounded64(m, shift);
        m *= 10;
        for (; m >= kTop; m >>= 1) {
            ++shift;
        }
    }
    m = Wide{1} << 123;
    shift = -123;
    for (int k = -1; k >= kMinPower; --k) {
        m = (m << 4) / 10;
        shift -= 4;
        for (; m >= kTop; m >>= 1) {
            ++shift;
        }
        table[static_cast<std::size_t>(k - kMinPower)] = Rounded64(m, shift);
    }
    return table;
}

constexpr auto kPowers = MakePowers();

// Powers of ten as doubles, by repeated multiplication and division: near
// enough to tell the decimal exponent of all but values within a few units
// of a power, which the scaling then finds out and corrects.
constexpr int kMinBound = -330;
constexpr int kMaxBound = 309;

constexpr std::array<double, kMaxBound - kMinBound + 1> MakeBounds() {
    std::array<double, kMaxBound - kMinBound + 1> table{};
    double p = 1;
    for (int k = 0; k < kMaxBound; ++k) {
        table[static_cast<std::size_t>(k - kMinBound)] = p;
        p = k + 1 < kMaxBound ? p * 10 : p;
    }
    table.back() = std::numeric_limits<double>::infinity();  // beyond every double
    p = 1;
    for (int k = 0; k >= kMinBound; --k, p /= 10) {
        table[static_cast<std::size_t>(k - kMinBound)] = p;
    }
    return table;
}

constexpr auto kBounds = MakeBounds();

// floor(n * log10(2)), to within one either way over the double range.
constexpr int FloorLog10Pow2(int n) {
    return (n * 78913) >> 18;
}

struct Scaled {
    std::uint64_t Whole = 0;
    bool RoundUp = false;
    bool Undecided = true;
};

// mantissa * 2^exponent * 10^k, split at the point. The product is off by
// less than 2^-63 of itself, under 2^-9 of a unit for any whole part below
// 2^54; a fraction that close to one half cannot be decided here. The
// fraction is judged on its top 64 bits: what lies below them is far
// smaller than that margin.
Scaled Scale(std::uint64_t mantissa, int exponent, int k) {
    if (k < kMinPower || k > kMaxPower) {
        return {};
    }
    const Power& p = kPowers[static_cast<std::size_t>(k - kMinPower)];
    const Wide product = Wide{mantissa} * p.Mantissa;
    const int shift = -(exponent + p.Shift);
    if (shift < 16 || shift > 120) {
        return {};
    }
    const auto fraction = static_cast<std::uint64_t>((product << (128 - shift)) >> 64);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    constexpr std::uint64_t kMargin = (std::uint64_t{1} << 56) + 1;
    const std::uint64_t distance = fraction > kHalf ? fraction - kHalf : kHalf - fraction;
    return {static_cast<std::uint64_t>(product >> shift), fraction > kHalf, distance <= kMargin};
}

struct Rounded {
    std::uint64_t Digits = 0;  // always fifteen digits: 1e14 <= Digits < 1e15
    int Exponent = 0;          // the value is d.dddddddddddddd times ten to this
};

// Digits is 0 when the rounding cannot be decided here.
Rounded Round(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = biased - 1075;
    if (biased == 0) {
        // Subnormal: shift the digits up so every value has 53 bits.
        const int lead = std::countl_zero(mantissa) - 11;
        mantissa <<= lead;
        exponent = -1074 - lead;
    } else {
        mantissa |= std::uint64_t{1} << 52;
    }
    // The value lies in [2^(exponent+52), 2^(exponent+53)).
    int decimal = FloorLog10Pow2(exponent + 52);
    if (magnitude >= kBounds[static_cast<std::size_t>(decimal + 1 - kMinBound)]) {
        ++decimal;
    }
    // The estimate is off by one only next to a power of ten; then the
    // scaling tells which way, and a second one is right.
    Scaled s;
    for (int attempt = 0;; ++attempt) {
        s = Scale(mantissa, exponent, 14 - decimal);
        const int off = s.Whole >= kBeyond ? 1 : s.Whole < kLowest ? -1 : 0;
        if (off == 0) {
            break;
        }
        if (attempt == 1) {
            return {};
        }
        decimal += off;
    }
    if (s.Undecided) {
        return {};
    }
    std::uint64_t digits = s.Whole + (s.RoundUp ? 1 : 0);
    if (digits == kBeyond) {
        digits = kLowest;
        ++decimal;
    }
    return Rounded{digits, decimal};
}

using DecimalDigits::EightDigits;

using DecimalDigits::Store;

using DecimalDigits::ZeroChars;

// The digits as "%.15g" lays them out: plain when the exponent is from -4
// to 14, else d.ddde+XX, trailing zeros dropped in both. The first seven
// digits and the last eight each stay in one integer (little-endian, the
// first digit lowest) and are stored whole at each place they go; what
// lands past the text's end is cut off by the end returned. Stores only:
// reading back bytes just stored in pieces would stall.
char* LayOut(char* out, const Rounded& r) {
    const std::uint64_t high = EightDigits(r.Digits / 100000000) >> 8;  // seven digits
    const std::uint64_t low = EightDigits(r.Digits % 100000000);
    // Trailing zeros are the top bytes that are '0'; the first digit never is.
    const int lowZeros = std::countl_zero(low ^ ZeroChars) / 8;
    const int highZeros = (std::countl_zero(high ^ (ZeroChars >> 8)) - 8) / 8;
    const int count = lowZeros < 8 ? kSignificantDigits - lowZeros : 7 - highZeros;
    const int x = r.Exponent;
    if (x >= 0 && x < kSignificantDigits) {
        const Wide digits = high | Wide{low} << 56;
        Store(out, digits);
        if (count <= x + 1) {
            return out + x + 1;
        }
        out[x + 1] = '.';
        const Wide fraction = digits >> (8 * (x + 1));
        x < 8 ? Store(out + x + 2, fraction)
              : Store(out + x + 2, static_cast<std::uint64_t>(fraction));
        return out + count + 1;
    }
    if (x < 0 && x >= -4) {
        Store(out, std::uint64_t{0x3030303030302E30ull});  // "0.000000"
        Store(out + 1 - x, high);
        Store(out + 8 - x, low);
        return out + 1 - x + count;
    }
    out[0] = static_cast<char>(high);
    out[1] = '.';
    Store(out + 2, high >> 8);
    Store(out + 8, low);
    return DecimalDigits::WriteExponent(out + (count > 1 ? count + 1 : 1), x);
}

}  // namespace

char* Write(char* out, double magnitude) {
    const Rounded rounded = Round(magnitude);
    return rounded.Digits != 0 ? LayOut(out, rounded) : nullptr;
}

#else

// Without a 128-bit product, or on a big-endian machine, every value takes
// the exact conversion.
char* Write(char*, double) {
    return nullptr;
}

#endif

}  // namespace orvanta::FifteenDigits
