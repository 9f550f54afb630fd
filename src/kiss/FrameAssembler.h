// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "kiss/SpecialByteScan.h"

namespace orvanta {

// Unescapes one KISS frame that arrives in pieces, keeping at most `capacity`
// bytes of it while counting its true length.
class FrameAssembler {
  public:
    FrameAssembler(std::size_t capacity, SpecialByteScan::Finder find);

    void Clear();
    // Takes the frame's raw (escaped) bytes from `from` up to its closing
    // FEND or up to `end`, whichever comes first, and returns where it
    // stopped. `unexpected` grows by the unexpected escapes met. A caller
    // that has already found the first FEND or FESC after `from` passes it
    // on as `special`, so those bytes are not searched twice.
    const std::uint8_t* Take(const std::uint8_t* from, const std::uint8_t* end,
                             const std::uint8_t* special, std::uint64_t& unexpected);
    // Ends the frame: a FESC left over at its very end stays as it is.
    // Returns 1 when that happened (an unexpected escape), else 0.
    std::uint64_t End();

    bool HasRawBytes() const { return rawBytes_ != 0; }
    std::span<const std::uint8_t> Stored() const { return {stored_.get(), storedSize_}; }
    std::size_t Length() const { return length_; }

  private:
    void Append(const std::uint8_t* bytes, std::size_t count);
    void Append(std::uint8_t byte) { Append(&byte, 1); }
    std::uint64_t Pair(std::uint8_t next);

    SpecialByteScan::Finder find_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> stored_;
    std::size_t storedSize_ = 0;
    std::size_t length_ = 0;
    std::size_t rawBytes_ = 0;
    bool pendingEscape_ = false;
};

}  // namespace orvanta
