// SPDX-License-Identifier: GPL-3.0-or-later
// The jsonl number over every double, read as a double and as a widened
// float: a whole number below 1e15 in integer digits, null where JSON has
// no number, and otherwise what std::to_chars writes, within 31 characters.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "export/JsonText.h"

namespace {

std::string_view Json(char* text, double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
        const auto whole = static_cast<std::int64_t>(v);
        return {text, static_cast<std::size_t>(std::to_chars(text, text + 31, whole).ptr - text)};
    }
    return {text, static_cast<std::size_t>(std::to_chars(text, text + 31, v).ptr - text)};
}

void Check(double v) {
    char expected[64];
    char json[31];
    const char* jsonEnd = orvanta::JsonText::WriteNumber(json, v);
    const std::string_view jsonText(json, static_cast<std::size_t>(jsonEnd - json));
    if (!std::isfinite(v)) {
        if (jsonText != "null") {
            std::abort();
        }
        return;
    }
    if (jsonText != Json(expected, v)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double v = 0;
        std::memcpy(&v, data, sizeof v);
        Check(v);
    }
    if (size >= sizeof(float)) {
        float f = 0;
        std::memcpy(&f, data, sizeof f);
        Check(f);
    }
    return 0;
}
