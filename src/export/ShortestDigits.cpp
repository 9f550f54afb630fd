// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ShortestDigits.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "export/DecimalDigits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvanta::ShortestDigits {

// The digits are laid out as little-endian words.
#if defined(__SIZEOF_INT128__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__

namespace {

__extension__ using Wide = unsigned __int128;
__extension__ using SignedWide = __int128;

// A double is c * 2^q: c below 2^53, q from -1074 (subnormals) to 971.
constexpr int kMinBinary = -1074;
constexpr int kMaxBinary = 971;

// floor(q * log10(2)), floor(q * log10(2) + log10(3/4)) and
// floor(p * log2(10)) by fixed-point products; checked below over every
// exponent they are used for.
constexpr int FloorLog10Pow2(int q) {
    return (q * 1262611) >> 22;
}

constexpr int FloorLog10ThreeQuartersPow2(int q) {
    return (q * 1262611 - 524031) >> 22;
}

constexpr int FloorLog2Pow10(int p) {
    return (p * 1741647) >> 19;
}

// The scaling power 10^-k for every double: k is the floor of log10 of the
// interval's width, from the smallest subnormal's to the largest double's.
constexpr int kMinPower = -FloorLog10Pow2(kMaxBinary);
constexpr int kMaxPower = -FloorLog10Pow2(kMinBinary);

// Ten to the power p is about Mantissa * 2^(FloorLog2Pow10(p) - 123), the
// mantissa in [2^123, 2^124): exact for 10^0 to 10^53, whose odd part 5^p
// fits, and otherwise rounded up, so a product is never below its exact
// value and at most one unit of the last bit above it.
struct Power {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

constexpr int kMantissaBits = 124;
constexpr int kMaxExactPower = 53;

// For 10^k up to 10^27 a scaled number n * 2^(q-2) / 10^k is a whole
// number over 5^k, and 5^k is below 2^64.
constexpr int kMaxFifths = 27;

// Integers of up to 1280 bits, little-endian words, for building the
// table and checking the exponent formulas while compiling.
constexpr int kWords = 20;
using Big = std::array<std::uint64_t, kWords>;

constexpr Big Times(Big b, std::uint64_t factor) {
    Wide carry = 0;
    for (std::uint64_t& word : b) {
        carry += Wide{word} * factor;
        word = static_cast<std::uint64_t>(carry);
        carry >>= 64;
    }
    return b;
}

constexpr Big DividedByTen(Big b) {
    Wide rest = 0;
    for (int i = kWords - 1; i >= 0; --i) {
        const Wide part = rest << 64 | b[static_cast<std::size_t>(i)];
        b[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(part / 10);
        rest = part % 10;
    }
    return b;
}

constexpr Big PowerOfTwo(int e) {
    Big b{};
    b[static_cast<std::size_t>(e / 64)] = std::uint64_t{1} << (e % 64);
    return b;
}

constexpr int BitLength(const Big& b) {
    for (int i = kWords - 1; i >= 0; --i) {
        const std::uint64_t word = b[static_cast<std::size_t>(i)];
        if (word != 0) {
            return 64 * i + 64 - std::countl_zero(word);
        }
    }
    return 0;
}

// Bits `at` to `at` + 63.
constexpr std::uint64_t WordAt(const Big& b, int at) {
    const auto i = static_cast<std::size_t>(at / 64);
    const int shift = at % 64;
    std::uint64_t word = i < kWords ? b[i] >> shift : 0;
    if (shift != 0 && i + 1 < kWords) {
        word |= b[i + 1] << (64 - shift);
    }
    return word;
}

constexpr bool AnyBitBelow(const Big& b, int at) {
    for (int i = 0; i < at / 64; ++i) {
        if (b[static_cast<std::size_t>(i)] != 0) {
            return true;
        }
    }
    const int rest = at % 64;
    return rest != 0 && (b[static_cast<std::size_t>(at / 64)] << (64 - rest)) != 0;
}

// The top 124 bits of b, rounded up when `inexact` or bits below are set.
// Zero when the rounding carried out, which the table check reports.
constexpr Power Top(const Big& b, bool inexact) {
    const int bottom = BitLength(b) - kMantissaBits;
    Wide m = bottom <= 0 ? (Wide{b[1]} << 64 | b[0]) << -bottom
                         : Wide{WordAt(b, bottom + 64)} << 64 | WordAt(b, bottom);
    if (inexact || (bottom > 0 && AnyBitBelow(b, bottom))) {
        ++m;
    }
    if (m >> kMantissaBits != 0) {
        return {};
    }
    return {static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m)};
}

using PowerTable = std::array<Power, kMaxPower - kMinPower + 1>;

// Positive powers from exact products; negative ones as 2^1270 divided by
// ten again and again, each floor of a floor being the floor of the whole
// quotient, and never exact, so rounded up.
constexpr PowerTable MakePowers() {
    PowerTable table{};
    Big power = PowerOfTwo(0);
    for (int p = 0; p <= kMaxPower; ++p) {
        table[static_cast<std::size_t>(p - kMinPower)] = Top(power, false);
        power = Times(power, 10);
    }
    Big quotient = PowerOfTwo(1270);
    for (int p = -1; p >= kMinPower; --p) {
        quotient = DividedByTen(quotient);
        table[static_cast<std::size_t>(p - kMinPower)] = Top(quotient, true);
    }
    return table;
}

constexpr PowerTable kPowers = MakePowers();

// Where 10^p lies between powers of two, for p from -325 to 325: the
// floor of its log2, and whether it is 1.5 or more times that power.
// Below zero from the floor of 2^1270 / 10^-p, which has the same leading
// bits as the quotient itself.
struct Shape {
    int Log2 = 0;
    bool High = false;
};

constexpr int kShapeRange = 325;
using Shapes = std::array<Shape, 2 * kShapeRange + 1>;

constexpr Shape ShapeOf(const Big& b, int scale) {
    const int top = BitLength(b) - 1;
    return {top - scale, top > 0 && (WordAt(b, top - 1) & 1) != 0};
}

constexpr Shapes MakeShapes() {
    Shapes shapes{};
    Big power = PowerOfTwo(0);
    Big quotient = PowerOfTwo(1270);
    for (int p = 0; p <= kShapeRange; ++p) {
        shapes[static_cast<std::size_t>(kShapeRange + p)] = ShapeOf(power, 0);
        shapes[static_cast<std::size_t>(kShapeRange - p)] = ShapeOf(quotient, 1270);
        power = Times(power, 10);
        quotient = DividedByTen(quotient);
    }
    return shapes;
}

// Whether 10^p < m * 2^e for m = 1 or 1.5, which are never equal for p != 0.
constexpr bool PowerBelow(const Shapes& shapes, int p, bool oneAndAHalf, int e) {
    const Shape& s = shapes[static_cast<std::size_t>(kShapeRange + p)];
    return s.Log2 < e || (s.Log2 == e && oneAndAHalf && !s.High);
}

// floor(log10(m * 2^e)) is k: 10^k <= m * 2^e < 10^(k+1), where only 10^0
// can equal 2^0.
constexpr bool IsFloorLog10(const Shapes& shapes, int k, bool oneAndAHalf, int e) {
    const bool one = !oneAndAHalf && e == 0;
    return (PowerBelow(shapes, k, oneAndAHalf, e) || (k == 0 && one)) &&
           !PowerBelow(shapes, k + 1, oneAndAHalf, e) && !(k + 1 == 0 && one);
}

// The products below shift the scaled numerator left by h = q +
// FloorLog2Pow10(-k) + 3 so that the whole part lands in the top word; h
// must leave room for the largest numerator, 4c + 2 < 2^55 + 2.
constexpr int kMaxShift = 8;

constexpr int ShiftFor(int q, int k) {
    return q + FloorLog2Pow10(-k) + 3;
}

// The fixed-point logarithms, table and shifts hold for every double.
constexpr bool ScalingHolds() {
    const Shapes shapes = MakeShapes();
    for (int p = -kShapeRange; p <= kShapeRange; ++p) {
        if (shapes[static_cast<std::size_t>(kShapeRange + p)].Log2 != FloorLog2Pow10(p)) {
            return false;
        }
    }
    for (int q = kMinBinary; q <= kMaxBinary; ++q) {
        const int k = FloorLog10Pow2(q);
        const int quarter = FloorLog10ThreeQuartersPow2(q);
        // 3/4 * 2^q is 1.5 * 2^(q-1).
        if (!IsFloorLog10(shapes, k, false, q) || !IsFloorLog10(shapes, quarter, true, q - 1)) {
            return false;
        }
        for (int chosen : {k, quarter}) {
            const int h = ShiftFor(q, chosen);
            if (chosen < -kMaxPower || chosen > -kMinPower || h < 0 || h > kMaxShift ||
                (chosen > 0 && q - 2 - chosen < 0)) {
                return false;
            }
        }
    }
    Big power = PowerOfTwo(0);
    for (int p = 0; p <= kMaxExactPower; ++p) {
        const int bottom = BitLength(power) - kMantissaBits;
        if (bottom > 0 && AnyBitBelow(power, bottom)) {
            return false;
        }
        power = Times(power, 10);
    }
    for (const Power& entry : kPowers) {
        if (entry.High >> 59 != 1) {  // top bit at 123
            return false;
        }
    }
    std::uint64_t fifth = 1;
    for (int k = 0; k < kMaxFifths; ++k) {
        fifth *= 5;
    }
    return fifth < std::uint64_t{1} << 63;  // 2 * 5^k below 2^64
}

static_assert(ScalingHolds());

// x times the power, split at the point of the power's scale: the whole
// part in one word, the fraction in two.
struct Scaled {
    std::uint64_t Whole = 0;
    std::uint64_t FractionHigh = 0;
    std::uint64_t FractionLow = 0;
};

Scaled Multiply(std::uint64_t x, const Power& p) {
    const Wide low = Wide{x} * p.Low;
    const Wide high = Wide{x} * p.High;
    const std::uint64_t middle =
        static_cast<std::uint64_t>(high) + static_cast<std::uint64_t>(low >> 64);
    const std::uint64_t carry = middle < static_cast<std::uint64_t>(high);
    return {static_cast<std::uint64_t>(high >> 64) + carry, middle,
            static_cast<std::uint64_t>(low)};
}

constexpr std::array<std::uint64_t, 18> MakeTens() {
    std::array<std::uint64_t, 18> tens{};
    std::uint64_t t = 1;
    for (std::uint64_t& entry : tens) {
        entry = t;
        t *= 10;
    }
    return tens;
}

constexpr std::array<std::uint64_t, 18> kTens = MakeTens();

int DigitCount(std::uint64_t n) {
    // An estimate from the bit length, one short at most.
    const int estimate = ((64 - std::countl_zero(n)) * 1233) >> 12;
    return estimate + (n >= kTens[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

struct Decimal {
    std::uint64_t Digits = 0;  // below 10^17, maybe ending in zeros; 0: undecided
    int Length = 0;            // of Digits
    int Exponent = 0;          // of the first digit
};

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// The shortest digits for c * 2^q, the nearest of them on a tie in length.
// Written without branches on the digits, which are random to a predictor.
Decimal Shortest(std::uint64_t c, int q, bool asymmetric) {
    // In units of 2^(q-2): the value is 4c, the bounds halfway to the
    // neighbours 4c - 2 (4c - 1 below a power of two) and 4c + 2. Halfway
    // reads back as the even one, so an even c keeps its bounds.
    const int k = asymmetric ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
    const Power& power = kPowers[static_cast<std::size_t>(-k - kMinPower)];
    const int h = ShiftFor(q, k);
    const Scaled value = Multiply(4 * c << h, power);
    const Scaled lower = Multiply((4 * c - (asymmetric ? 1 : 2)) << h, power);
    const Scaled upper = Multiply((4 * c + 2) << h, power);
    // A rounded-up power puts each product less than 2^-64 above its exact
    // value, so only the fraction's high word is known, and a zero there
    // may hide a fraction just under one, a half there one just under it.
    // From 10^1 to 10^27 each exact fraction is a multiple of 5^-k, at
    // least 2^-62.7 from a whole number and from a half: a zero high word
    // is a whole number, and a half cannot occur.
    const bool exact = static_cast<unsigned>(-k) <= kMaxExactPower;
    const bool fifths = static_cast<unsigned>(k - 1) < kMaxFifths;
    if (!exact && !fifths &&
        (value.FractionHigh == 0 || value.FractionHigh == kHalf || lower.FractionHigh == 0 ||
         upper.FractionHigh == 0)) {
        return {};
    }
    // Plain & and | rather than && and ||: branches on these would be
    // mispredicted half the time.
    const std::uint64_t lowBits = exact ? ~std::uint64_t{0} : 0;
    const std::uint64_t open = c & 1;  // odd: the bounds themselves do not read back
    const std::uint64_t lowerWhole = (lower.FractionHigh | (lower.FractionLow & lowBits)) == 0;
    const std::uint64_t upperWhole = (upper.FractionHigh | (upper.FractionLow & lowBits)) == 0;
    const std::uint64_t lowest = lower.Whole + ((lowerWhole ^ 1) | open);
    const std::uint64_t highest = upper.Whole - (upperWhole & open);
    // The interval is under ten units wide: at most one multiple of ten,
    // the one answer with fewer digits when it is in.
    const std::uint64_t tens = highest / 10;
    const std::uint64_t shorter = tens * 10 >= lowest;
    // Else at least one unit wide: the integer below or above the value.
    const std::uint64_t below = value.Whole;
    const std::uint64_t half = value.FractionHigh == kHalf;
    const std::uint64_t pastHalf =
        (value.FractionHigh > kHalf) | (half & (((value.FractionLow & lowBits) != 0) | below));
    const std::uint64_t up = (below < lowest) | ((below < highest) & pastHalf);
    const std::uint64_t pick = 0 - shorter;
    const std::uint64_t digits = (tens & pick) | ((below + (up & 1)) & ~pick);
    // Every integer in the interval but a power of ten has as many digits
    // as the highest, and a power of ten is a multiple of ten: counted from
    // the highest, the length does not wait for the choice.
    const int length = DigitCount(highest) - static_cast<int>(shorter);
    return {digits, length, k + static_cast<int>(shorter) + length - 1};
}

using DecimalDigits::EightDigits;

using DecimalDigits::Store;

// Up to seventeen digits, left-aligned: the first as a character, the
// other sixteen (zeros past the last digit) as little-endian bytes.
struct DigitText {
    char First = '0';
    Wide Rest = 0;
};

#if defined(__SSE2__)

// Sixteen digits of n < 1e16 as characters, the first in the lowest byte:
// the same halving as EightDigits, both halves at once in vector lanes.
Wide SixteenDigits(std::uint64_t n) {
    const __m128i eights = _mm_set_epi64x(static_cast<std::int64_t>(n % kTens[8]),
                                          static_cast<std::int64_t>(n / kTens[8]));
    // x / 10000 is (x * 3518437209) >> 45 for every 32-bit x.
    const __m128i highFours = _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(-776530087)), 45);
    const __m128i lowFours = _mm_sub_epi32(eights, _mm_mul_epu32(highFours, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(highFours, _mm_slli_epi64(lowFours, 32));
    // Below 10000, x / 100 is (x * 5243) >> 19; below 100, x / 10 is
    // (x * 6554) >> 16.
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i pairs = _mm_or_si128(
        hundreds,
        _mm_slli_epi32(_mm_sub_epi16(fours, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100))), 16));
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i digits = _mm_or_si128(
        tens, _mm_slli_epi16(_mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10))), 8));
    Wide text = 0;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&text), _mm_or_si128(digits, _mm_set1_epi8('0')));
    return text;
}

#else

Wide SixteenDigits(std::uint64_t n) {
    return EightDigits(n / kTens[8]) | Wide{EightDigits(n % kTens[8])} << 64;
}

#endif

DigitText Spell(std::uint64_t digits, int count) {
    const std::uint64_t aligned = digits * kTens[static_cast<std::size_t>(17 - count)];
    return {static_cast<char>('0' + aligned / kTens[16]), SixteenDigits(aligned % kTens[16])};
}

// The digits up to the last that is not zero, counted on the text: the
// number of trailing zeros is random, so a loop over them is mispredicted.
int CountOf(const DigitText& text) {
    const auto low = static_cast<std::uint64_t>(text.Rest) ^ DecimalDigits::ZeroChars;
    const auto high = static_cast<std::uint64_t>(text.Rest >> 64) ^ DecimalDigits::ZeroChars;
    const int bits = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    return 1 + (bits + 7) / 8;
}

using DecimalDigits::WriteExponent;

// A whole number of 2^53 or more in plain form is its exact value, which
// is the plain text nearest to it; it is below 10^22 here.
char* WriteWhole(char* out, std::uint64_t c, int q, double magnitude) {
    const SignedWide value = static_cast<SignedWide>(Wide{c} << q);
    const auto ten16 = static_cast<SignedWide>(kTens[16]);
    // The double quotient is at most one off either way.
    auto high = static_cast<std::int64_t>(magnitude / 1e16);
    SignedWide low = value - SignedWide{high} * ten16;
    if (low < 0) {
        --high;
        low += ten16;
    } else if (low >= ten16) {
        ++high;
        low -= ten16;
    }
    if (high != 0) {
        out = DecimalDigits::Write(out, high);
    }
    Store(out, SixteenDigits(static_cast<std::uint64_t>(low)));
    return out + 16;
}

// Plain: d.ddd, 0.000ddd, or a whole number.
char* WritePlain(char* out, const DigitText& text, int count, int x) {
    if (x < 0) {
        Store(out, std::uint64_t{0x3030303030302E30ull});  // "0.000000"
        out[1 - x] = text.First;
        Store(out + 2 - x, text.Rest);
        return out + 1 - x + count;
    }
    out[0] = text.First;
    Store(out + 1, text.Rest);  // zeros past the digits fill a whole number
    if (x >= count - 1) {
        return out + x + 1;
    }
    out[x + 1] = '.';
    const Wide fraction = text.Rest >> (8 * x);
    x < 8 ? Store(out + x + 2, fraction) : Store(out + x + 2, static_cast<std::uint64_t>(fraction));
    return out + count + 1;
}

// As to_chars chooses: plain when that is no longer than d.ddde+XX, which
// is from 10^-4 (10^-3 for one digit) up to four places (three for one
// digit) past the last digit.
char* LayOut(char* out, const Decimal& d, std::uint64_t c, int q, double magnitude) {
    const DigitText text = Spell(d.Digits, d.Length);
    const int count = CountOf(text);
    const int x = d.Exponent;
    const int one = count == 1 ? 1 : 0;
    const bool plain = x >= -4 + one && x <= count + 4 - one;
    if (plain && x >= count - 1 && q > 0) {
        return WriteWhole(out, c, q, magnitude);
    }
    if (plain) {
        return WritePlain(out, text, count, x);
    }
    // A single digit has no point: the exponent goes over it.
    out[0] = text.First;
    out[1] = '.';
    Store(out + 2, text.Rest);
    return WriteExponent(out + count + 1 - one, x);
}

}  // namespace

char* Write(char* out, double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t c = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int q = biased == 0 ? kMinBinary : biased - 1075;
    // Below a power of two the next double down is half as far, except
    // at the smallest normal, whose neighbour is a subnormal.
    const Decimal decimal = Shortest(c, q, fraction == 0 && biased > 1);
    return decimal.Digits != 0 ? LayOut(out, decimal, c, q, magnitude) : nullptr;
}

#else

// Without a 128-bit product, or on a big-endian machine, every value takes
// the exact conversion.
char* Write(char*, double) {
    return nullptr;
}

#endif

}  // namespace orvanta::ShortestDigits
