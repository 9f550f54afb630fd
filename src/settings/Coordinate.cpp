// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Coordinate.h"

#include <charconv>
#include <cmath>

#include "settings/Trim.h"

namespace orvanta {

namespace {

// ASCII only and independent of the locale.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `positive` and `negative` are the hemisphere letters.
std::optional<double> Parse(std::string_view text, char positive, char negative, double limit) {
    text = Trim(text);
    int sign = 0;  // none given yet
    // A trailing hemisphere letter sets the sign: "33.92 s" gives -1 and the text "33.92".
    if (!text.empty() && (Upper(text.back()) == positive || Upper(text.back()) == negative)) {
        sign = Upper(text.back()) == positive ? 1 : -1;
        text = Trim(text.substr(0, text.size() - 1));
    }
    // from_chars refuses a leading '+', so it is stripped, but only when no letter was given.
    if (!text.empty() && text.front() == '+' && sign == 0) {
        text.remove_prefix(1);
    }
    // A sign together with a letter, as in "-33.92S", is refused, and so is a lone "+".
    if (text.empty() || (sign != 0 && (text.front() == '-' || text.front() == '+'))) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        return std::nullopt;
    }
    return sign < 0 ? -value : value;
}

std::string Text(double degrees, char positive, char negative) {
    // Rounding to six decimals before to_chars, whose shortest form drops trailing zeros: -33.92
    // gives "33.92" and then 'S'.
    const double rounded = std::round(std::fabs(degrees) * 1e6) / 1e6;
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rounded);
    std::string text(digits, ec == std::errc() ? end : digits);
    // A tiny negative value that rounds to 0 gets the positive letter.
    text += degrees < 0 && rounded != 0 ? negative : positive;
    return text;
}

}  // namespace

std::optional<double> Coordinate::ParseLatitude(std::string_view text) {
    return Parse(text, 'N', 'S', 90);
}

std::optional<double> Coordinate::ParseLongitude(std::string_view text) {
    return Parse(text, 'E', 'W', 180);
}

std::string Coordinate::LatitudeText(double degrees) {
    return Text(degrees, 'N', 'S');
}

std::string Coordinate::LongitudeText(double degrees) {
    return Text(degrees, 'E', 'W');
}

}  // namespace orvanta
