// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest number text over every double, read as a double and as a
// widened float: whenever it decides a value, exactly what std::to_chars
// writes, within its 30 characters. The jsonl number, signs and all: a
// whole number below 1e15 in integer digits, null where JSON has no
// number, and otherwise what to_chars writes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/JsonText.h"
#include "export/ShortestDigits.h"

namespace {

std::string_view Library(char* text, double v) {
    return {text, static_cast<std::size_t>(std::to_chars(text, text + 31, v).ptr - text)};
}

std::string_view Json(char* text, double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
        const auto whole = static_cast<std::int64_t>(v);
        return {text, static_cast<std::size_t>(std::to_chars(text, text + 31, whole).ptr - text)};
    }
    return Library(text, v);
}

void Check(double v) {
    char expected[64];
    char json[31];
    const char* jsonEnd = orvanta::cli::JsonText::WriteNumber(json, v);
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
    if (v == 0) {
        return;
    }
    char text[64];
    std::memset(text, 'x', sizeof text);
    const char* end = orvanta::ShortestDigits::Write(text, std::fabs(v));
    if (end != nullptr && (std::string_view(text, static_cast<std::size_t>(end - text)) !=
                               Library(expected, std::fabs(v)) ||
                           text[30] != 'x')) {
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
