// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "definition/Integer.h"

namespace orvanta::definition {

struct Object;
struct ValueArray;
struct Stream;

// One value while a frame is parsed: a field, an array of them, a parsed
// type, or what an expression makes of them. Texts are UTF-8; bytes are held
// in the same string. Objects, arrays and streams belong to the frame's arena
// and live until the next frame.
struct Value {
    enum class Kind : std::uint8_t {
        None,
        Integer,
        Float,
        Boolean,
        Text,
        Bytes,
        Object,
        Array,
        Io
    };

    Kind kind = Kind::None;
    bool boolean = false;
    Integer integer;
    double number = 0;
    std::string text;
    Object* object = nullptr;
    ValueArray* array = nullptr;
    Stream* io = nullptr;

    static Value Of(Integer i) {
        Value v;
        v.kind = Kind::Integer;
        v.integer = i;
        return v;
    }
    static Value Of(double d) {
        Value v;
        v.kind = Kind::Float;
        v.number = d;
        return v;
    }
    static Value Of(bool b) {
        Value v;
        v.kind = Kind::Boolean;
        v.boolean = b;
        return v;
    }
    static Value Of(Kind k, std::string s) {
        Value v;
        v.kind = k;
        v.text = std::move(s);
        return v;
    }

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    double AsDouble() const { return kind == Kind::Float ? number : integer.ToDouble(); }
};

}  // namespace orvanta::definition
