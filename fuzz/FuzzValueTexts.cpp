// SPDX-License-Identifier: GPL-3.0-or-later
// The value texts over every double. Properties: the general form is exactly
// "%.15g"; the integer and "0.00" texts read back to the value within their
// rounding; NaN and infinities have their own texts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "export/ValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) {
        return 0;
    }
    double v = 0;
    std::memcpy(&v, data, sizeof v);
    namespace ValueText = orvanta::ValueText;
    if (!std::isfinite(v)) {
        const std::string expected = std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf";
        if (ValueText::General(v, ".") != expected || ValueText::Integer(v) != expected ||
            ValueText::TwoDecimals(v, ".") != expected) {
            std::abort();
        }
        return 0;
    }
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.15g", v);
    if (ValueText::General(v, ".") != printed) {
        std::abort();
    }
    if (std::strtod(ValueText::Integer(v).c_str(), nullptr) != std::nearbyint(v) + 0.0) {
        std::abort();
    }
    // Read back wider than double: near the largest double the 15-digit
    // form rounds beyond the double range.
    const long double back = std::strtold(ValueText::TwoDecimals(v, ".").c_str(), nullptr);
    if (!(std::fabs(back - static_cast<long double>(v)) <= 0.005L + std::fabs(v) * 1e-14L)) {
        std::abort();
    }
    const std::string comma = ValueText::TwoDecimals(v, ",");
    if (comma.find('.') != std::string::npos || comma.find(',') == std::string::npos) {
        std::abort();
    }
    return 0;
}
