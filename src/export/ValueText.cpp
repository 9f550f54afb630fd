// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ValueText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "export/DecimalDigits.h"
#include "export/FifteenDigits.h"

namespace orvanta {

namespace {

// As in "%.15g"; Hundredths also rounds from this many significant digits.
constexpr int kSignificantDigits = 15;

// Appends chars, putting `separator` where to_chars wrote the decimal point.
void AppendWithSeparator(std::string& out, const char* begin, const char* end,
                         std::string_view separator) {
    // Every '.' is replaced, and `separator` may be longer than one character.
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.') {
            out.append(separator);
        } else {
            out.push_back(*p);
        }
    }
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries leftwards over nines: "129" becomes "130", and all nines, as in "99", become "100"
    // through the inserted lead digit.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| rounded to hundredths, as a string of digits counting hundredths.
std::string Hundredths(double magnitude) {
    std::array<char, 64> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent.
    std::string digits(1, buf[0]);
    digits.append(buf.data() + 2, kSignificantDigits - 1);
    const char* e = buf.data() + 2 + (kSignificantDigits - 1) + 1;
    int exponent = 0;
    // from_chars takes no leading '+', so it is stepped over; a '-' exponent is parsed with its
    // sign.
    std::from_chars(*e == '+' ? e + 1 : e, result.ptr, exponent);

    // Digit k stands at the place 10^(exponent - k); keep those at 10^-2 and above.
    const int keep = exponent + 3;
    // Example: 0.005 is 5.00000000000000e-03, so exponent -3 and keep 0, and its first digit '5'
    // rounds it up to one hundredth; at keep -1 or below the value is under 0.001 and gives zero.
    if (keep <= 0) {
        return keep == 0 && digits[0] >= '5' ? "1" : "0";
    }
    // All 15 digits lie at 10^-2 or above, so there is nothing to round: 1e20 has exponent 20 and
    // keep 23, and gets 8 zeros.
    if (keep >= kSignificantDigits) {
        return digits + std::string(static_cast<std::size_t>(keep - kSignificantDigits), '0');
    }
    // Half up on the magnitude, which TwoDecimals turns into half away from zero: 1.125 keeps
    // "112", sees '5' and gives "113".
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        Increment(digits);
    }
    return digits;
}

// Whole numbers below 1e15 are what "%.15g" prints as integers, -0 as
// "-0". Returns nullptr for every other value.
char* WholeNumber(char* out, double value) {
    if (const auto whole = DecimalDigits::PlainWhole(value)) {
        return DecimalDigits::Write(out, *whole);
    }
    if (value == 0) {  // only -0 is left
        *out++ = '-';
        *out++ = '0';
        return out;
    }
    return nullptr;
}

}  // namespace

const char* ValueText::NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    return nullptr;
}

std::string ValueText::Integer(double value) {
    if (const char* special = NonFiniteText(value)) {
        return special;
    }
    // nearbyint rounds halves to even; adding 0.0 turns -0 into 0.
    const double rounded = std::nearbyint(value) + 0.0;
    std::array<char, 400> buf{};
    std::to_chars_result result{};
    // Below 9e18 the rounded value fits std::int64_t exactly; above that a double is already whole
    // and is written in fixed form with no decimals, up to 309 digits, hence the 400-character
    // buffer.
    if (std::fabs(rounded) < 9.0e18) {
        result =
            std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::int64_t>(rounded));
    } else {
        result = std::to_chars(buf.data(), buf.data() + buf.size(), rounded,
                               std::chars_format::fixed, 0);
    }
    return std::string(buf.data(), result.ptr);
}

std::string ValueText::TwoDecimals(double value, std::string_view decimalSeparator) {
    if (const char* special = NonFiniteText(value)) {
        return special;
    }
    std::string digits = Hundredths(std::fabs(value));
    // Only a result of zero hundredths has leading zeros, as "000"; for it find_first_not_of gives
    // npos, which is clamped to the size, so all are erased.
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, std::min(first, digits.size()));
    // Padded to three digits so there is a whole part and two decimals: "5" hundredths becomes
    // "005", shown as 0.05.
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    std::string text = value < 0 ? "-" : "";
    text.append(digits, 0, digits.size() - 2);
    text.append(decimalSeparator);
    text.append(digits, digits.size() - 2, 2);
    return text;
}

std::string ValueText::OnOff(double value) {
    // Exact comparisons: -0 shows as "OFF", while 0.5 goes on to Integer and shows as "0".
    if (value == 0) {
        return "OFF";
    }
    if (value == 1) {
        return "ON";
    }
    return Integer(value);
}

std::string ValueText::Display(double value, DisplayRule rule, std::string_view decimalSeparator) {
    switch (rule) {
        case DisplayRule::Integer:
            return Integer(value);
        case DisplayRule::TwoDecimals:
            return TwoDecimals(value, decimalSeparator);
        case DisplayRule::OnOff:
            return OnOff(value);
    }
    // Reached only for a value outside the enumerators.
    return Integer(value);
}

std::string ValueText::General(double value, std::string_view decimalSeparator) {
    std::string text;
    AppendGeneral(text, value, decimalSeparator);
    return text;
}

char* ValueText::WriteGeneral(char* out, double value) {
    if (const char* special = NonFiniteText(value)) {
        return std::copy(special, special + std::strlen(special), out);
    }
    if (char* end = WholeNumber(out, value)) {
        return end;
    }
    // The sign goes first; a positive value's first digit overwrites it.
    *out = '-';
    // A null result from FifteenDigits falls through to to_chars below, which writes its own sign
    // starting at `out`.
    if (char* end = FifteenDigits::Write(out + (std::signbit(value) ? 1 : 0), std::fabs(value))) {
        return end;
    }
    // "-d.ddddddddddddde-308" is the longest: 22 characters.
    return std::to_chars(out, out + 31, value, std::chars_format::general, kSignificantDigits).ptr;
}

void ValueText::AppendGeneral(std::string& out, double value, std::string_view decimalSeparator) {
    std::array<char, 32> buf{};
    const char* end = WriteGeneral(buf.data(), value);
    // With "." the text is copied as written; any other separator goes through the
    // character-by-character replacement.
    if (decimalSeparator == ".") {
        out.append(buf.data(), static_cast<std::size_t>(end - buf.data()));
    } else {
        AppendWithSeparator(out, buf.data(), end, decimalSeparator);
    }
}

}  // namespace orvanta
