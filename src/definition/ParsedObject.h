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

struct ValueArray {
    std::vector<Value> items;
};

}  // namespace orvanta::definition
