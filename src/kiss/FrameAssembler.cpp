// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/FrameAssembler.h"

#include <algorithm>
#include <cstring>

#include "kiss/KissBytes.h"

namespace orvanta {

FrameAssembler::FrameAssembler(std::size_t capacity, SpecialByteScan::Finder find)
    : find_(find), capacity_(capacity), stored_(new std::uint8_t[capacity]) {}

void FrameAssembler::Clear() {
    storedSize_ = 0;
    length_ = 0;
    rawBytes_ = 0;
    pendingEscape_ = false;
}

void FrameAssembler::Append(const std::uint8_t* bytes, std::size_t count) {
    const std::size_t kept = std::min(capacity_ - storedSize_, count);
    if (kept != 0) {
        std::memcpy(stored_.get() + storedSize_, bytes, kept);
        storedSize_ += kept;
    }
    length_ += count;
}

// FESC TFEND stands for FEND and FESC TFESC for FESC; any other pair stays as
// it is, and the second byte never begins an escape of its own.
std::uint64_t FrameAssembler::Pair(std::uint8_t next) {
    if (next == kiss::Tfend) {
        Append(kiss::Fend);
        return 0;
    }
    if (next == kiss::Tfesc) {
        Append(kiss::Fesc);
        return 0;
    }
    const std::uint8_t pair[2] = {kiss::Fesc, next};
    Append(pair, 2);
    return 1;
}

const std::uint8_t* FrameAssembler::Take(const std::uint8_t* p, const std::uint8_t* end,
                                         const std::uint8_t* special, std::uint64_t& unexpected) {
    const std::uint8_t* const from = p;
    if (pendingEscape_ && p != end && *p != kiss::Fend) {
        pendingEscape_ = false;
        unexpected += Pair(*p++);
        special = nullptr;
    }
    for (;;) {
        if (special == nullptr) {
            special = find_(p, end);
        }
        Append(p, static_cast<std::size_t>(special - p));
        if (special == end || *special == kiss::Fend) {
            rawBytes_ += static_cast<std::size_t>(special - from);
            return special;
        }
        // A FESC last in the chunk or right before the FEND waits: the next
        // chunk may pair it, End() keeps it as it is.
        if (special + 1 == end || special[1] == kiss::Fend) {
            pendingEscape_ = true;
            p = special + 1;
        } else {
            unexpected += Pair(special[1]);
            p = special + 2;
        }
        special = nullptr;
    }
}

std::uint64_t FrameAssembler::End() {
    if (!pendingEscape_) {
        return 0;
    }
    pendingEscape_ = false;
    Append(kiss::Fesc);
    return 1;
}

}  // namespace orvanta
