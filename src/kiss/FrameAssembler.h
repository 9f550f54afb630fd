// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "kiss/KissBytes.h"

namespace orvanta {

// The unescaped bytes of a frame that cannot be handed on where it lies,
// because it holds an escape or goes on in the next chunk. Keeps at most
// `capacity` bytes of it while counting its true length.
class FrameAssembler {
  public:
    explicit FrameAssembler(std::size_t capacity);

    void Clear();
    void Append(const std::uint8_t* bytes, std::size_t count) {
        const std::size_t kept = std::min(capacity_ - storedSize_, count);
        if (kept != 0) {
            std::memcpy(stored_.get() + storedSize_, bytes, kept);
            storedSize_ += kept;
        }
        length_ += count;
    }
    // Takes the pair FESC `second`; true when it is no known escape and
    // so kept as it is. FESC TFEND stands for FEND and FESC TFESC for FESC.
    bool AppendPair(std::uint8_t second) {
        if (second == kiss::Tfend || second == kiss::Tfesc) {
            Append(second == kiss::Tfend ? kiss::Fend : kiss::Fesc);
            return false;
        }
        const std::uint8_t pair[2] = {kiss::Fesc, second};
        Append(pair, 2);
        return true;
    }
    // A FESC that nothing follows in the frame stays as it is.
    void AppendLoneEscape();

    std::span<const std::uint8_t> Stored() const { return {stored_.get(), storedSize_}; }
    std::size_t Length() const { return length_; }

  private:
    void Append(std::uint8_t byte) { Append(&byte, 1); }

    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> stored_;
    std::size_t storedSize_ = 0;
    std::size_t length_ = 0;
};

}  // namespace orvanta
