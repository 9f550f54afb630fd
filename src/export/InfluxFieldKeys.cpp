// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/InfluxFieldKeys.h"

#include <algorithm>
#include <set>

#include "export/LineProtocol.h"

namespace orvanta::InfluxFieldKeys {

namespace {

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Each byte is lowered and then tested, so upper-case letters count as key characters. Any other
// byte marks a gap, including each byte of a multi-byte UTF-8 character.
std::string FromCaption(std::string_view caption) {
    std::string key;
    bool gap = false;
    for (const char raw : caption) {
        const char c = Lower(raw);
        if (!IsKeyCharacter(c)) {
            gap = true;
            continue;
        }
        // A gap before the first key character adds nothing, and a trailing gap never shows,
        // because the underscore waits for the next key character: "  Batt--Temp " gives
        // "batt_temp".
        if (gap && !key.empty()) {
            key += '_';
        }
        gap = false;
        key += c;
    }
    return key.empty() ? "channel" : key;
}

std::vector<std::string> Unique(std::span<const std::string_view> captions) {
    std::vector<std::string> keys;
    keys.reserve(captions.size());
    const auto taken = [&keys](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const auto caption : captions) {
        const std::string base = FromCaption(caption);
        std::string key = base;
        // The counter starts at 2 and climbs until the key is absent from every key already given,
        // suffixed ones included: captions "A", "A", "a_2" give "a", "a_2", "a_2_2".
        for (int n = 2; taken(key); ++n) {
            key = base + "_" + std::to_string(n);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

std::vector<std::string> ForFields(std::span<const std::string_view> names) {
    std::vector<std::string> escaped;
    escaped.reserve(names.size());
    for (const auto name : names) {
        std::string key;
        LineProtocol::AppendKey(key, name);
        escaped.push_back(std::move(key));
    }
    // Every name keeps itself where it can: only "time" and a repeat move.
    std::set<std::string, std::less<>> taken(escaped.begin(), escaped.end());
    std::set<std::string, std::less<>> given;
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (std::string& key : escaped) {
        // Underscores are added until the key is neither any field's escaped name nor a key moved
        // earlier: names "time", "time_" give "time__", "time_".
        if (key == "time" || key.empty() || given.count(key) != 0) {
            do {
                key += '_';
            } while (taken.count(key) != 0);
            taken.insert(key);
        }
        // `given` holds only keys already handed out, so the first field with a name keeps it and
        // only later repeats move.
        given.insert(key);
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace orvanta::InfluxFieldKeys
