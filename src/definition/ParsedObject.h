// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "definition/Stream.h"
#include "definition/Value.h"

namespace orvanta::definition {

// A parsed type: its attributes' values (the seq first, then the instances,
// which are evaluated on first need) and where it was read from.
struct Object {
    int type = 0;
    Object* parent = nullptr;
    Stream* io = nullptr;
    std::vector<Value> values;        // by slot (not "slots", a macro where Qt is included)
    std::vector<std::uint8_t> state;  // of each slot: see FrameParser's InstanceState
};

// A repeated attribute's items. A list of `u1` is most of many telemetry
// frames (whole blocks are computed from one): it is kept as a view of the
// bytes it was read from, which live as long as the frame, not as a value
// per byte.
struct ValueArray {
    std::vector<Value> items;
    bool isBytes = false;
    const std::uint8_t* bytes = nullptr;
    std::size_t byteCount = 0;

    std::size_t Size() const { return isBytes ? byteCount : items.size(); }
    Value At(std::size_t i) const { return isBytes ? Value::Of(Integer(bytes[i])) : items[i]; }
};

}  // namespace orvanta::definition
