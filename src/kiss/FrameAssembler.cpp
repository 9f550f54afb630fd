// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/FrameAssembler.h"

#include <algorithm>
#include <cstring>

#include "kiss/KissBytes.h"

namespace orvanta {

FrameAssembler::FrameAssembler(std::size_t capacity)
    : capacity_(capacity), stored_(new std::uint8_t[capacity]) {}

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

std::uint64_t FrameAssembler::Push(std::span<const std::uint8_t> raw,
                                   const std::uint8_t* firstEscape) {
    rawBytes_ += raw.size();
    std::uint64_t unexpected = 0;
    const std::uint8_t* p = raw.data();
    const std::uint8_t* const end = p + raw.size();
    if (pendingEscape_ && p != end) {
        pendingEscape_ = false;
        unexpected += Pair(*p++);
    }
    const std::uint8_t* esc = firstEscape;
    while (p != end) {
        if (esc == nullptr || esc < p) {
            esc = static_cast<const std::uint8_t*>(
                std::memchr(p, kiss::Fesc, static_cast<std::size_t>(end - p)));
        }
        const std::uint8_t* runEnd = esc != nullptr ? esc : end;
        Append(p, static_cast<std::size_t>(runEnd - p));
        if (esc == nullptr) {
            break;
        }
        if (esc + 1 == end) {
            pendingEscape_ = true;
            break;
        }
        unexpected += Pair(esc[1]);
        p = esc + 2;
        esc = nullptr;
    }
    return unexpected;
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
