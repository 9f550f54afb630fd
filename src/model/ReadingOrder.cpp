// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ReadingOrder.h"

#include <algorithm>
#include <filesystem>

#include "model/CaseFolding.h"

namespace orvanta::ReadingOrder {

namespace {

// Undecodable bytes are all 0x80 or above, so they map into U+DC80 to U+DCFF, surrogates that a
// decoded sequence can never yield.
constexpr char32_t kUndecodableBase = 0xDC00;

// Decodes one code point at `at`, which it advances; a byte that does not
// start a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut
// short) stands for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    // Reads bytes as unsigned so that those of 0x80 and above compare as positive.
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    }
    // Checks the end before reading continuation bytes, so a sequence cut short is never read
    // past.
    bool wellFormed = length != 0 && at + length <= s.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        const unsigned char next = byte(at + i);
        wellFormed = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3F);
    }
    // `least` rejects overlong forms: E0 80 80 builds 0, below 0x800. C3 A9 builds (0x03 << 6) |
    // 0x29 = 0xE9.
    if (!wellFormed || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kUndecodableBase + lead;
    }
    at += length;
    return cp;
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be formed, the path as given is still a usable key.
    return ec ? path : full.string();
}

}  // namespace

bool Before(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // The first folded code point that differs decides.
        const char32_t x = CaseFolding::Fold(NextCodePoint(a, i));
        const char32_t y = CaseFolding::Fold(NextCodePoint(b, j));
        if (x != y) {
            return x < y;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();  // the shorter one first
    }
    // Folded texts are equal, so raw bytes decide, compared as unsigned like memcmp: "A.log"
    // (0x41) before "a.log" (0x61). This makes the order total.
    return a < b;
}

std::vector<std::size_t> Positions(const std::vector<std::string>& paths) {
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string& path : paths) {
        // Each key is computed once, not once per comparison.
        keys.push_back(FullPath(path));
    }
    std::vector<std::size_t> order(paths.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The stable sort keeps a path given twice in its given order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t x, std::size_t y) { return Before(keys[x], keys[y]); });
    return order;
}

std::vector<std::string> Sort(std::vector<std::string> paths) {
    std::vector<std::string> ordered;
    ordered.reserve(paths.size());
    for (const std::size_t i : Positions(paths)) {
        // Each index appears once, so each element is moved out exactly once.
        ordered.push_back(std::move(paths[i]));
    }
    return ordered;
}

}  // namespace orvanta::ReadingOrder
