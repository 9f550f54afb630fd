// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "definition/Integer.h"

namespace orvanta::definition {

// One channel's value in a parsed frame, as the writers and the window take
// it. Absent when the frame does not reach the field (a switch or `if` not
// taken, an instance that cannot be evaluated for this frame), never 0.
// `text` (a text's UTF-8 or raw bytes) stays valid until the next frame.
struct FieldValue {
    enum class Kind : std::uint8_t { Absent, Integer, Float, Boolean, Text, Bytes };

    Kind kind = Kind::Absent;
    bool boolean = false;
    Integer integer;
    double number = 0;
    std::string_view text;

    bool Present() const { return kind != Kind::Absent; }
    bool IsNumeric() const {
        return kind == Kind::Integer || kind == Kind::Float || kind == Kind::Boolean;
    }
    // Integers, floats and booleans as a double (for charts and limits).
    double AsDouble() const {
        switch (kind) {
            case Kind::Integer:
                return integer.ToDouble();
            case Kind::Float:
                return number;
            case Kind::Boolean:
                return boolean ? 1.0 : 0.0;
            default:
                return 0.0;
        }
    }
};

}  // namespace orvanta::definition
