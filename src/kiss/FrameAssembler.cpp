// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/FrameAssembler.h"

namespace orvanta {

// The buffer is allocated once at full capacity; Append copies at most that many bytes and only
// counts the rest.
FrameAssembler::FrameAssembler(std::size_t capacity)
    : capacity_(capacity), stored_(new std::uint8_t[capacity]) {}

void FrameAssembler::Clear() {
    // Both counts reset but the buffer is kept, so each new frame reuses it without allocating.
    storedSize_ = 0;
    length_ = 0;
}

void FrameAssembler::AppendLoneEscape() {
    Append(kiss::Fesc);
}

}  // namespace orvanta
