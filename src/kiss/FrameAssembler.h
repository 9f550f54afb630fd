// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orvanta {

// Unescapes one KISS frame that arrives in pieces, keeping at most `capacity`
// bytes of it while counting its true length.
class FrameAssembler {
  public:
    explicit FrameAssembler(std::size_t capacity);

    void Clear();
    // Takes the next raw (escaped) bytes of the frame; returns how many
    // unexpected escapes they held. A caller that has already found the
    // first FESC in `raw` passes it on, so it is not searched for twice.
    std::uint64_t Push(std::span<const std::uint8_t> raw,
                       const std::uint8_t* firstEscape = nullptr);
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

    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> stored_;
    std::size_t storedSize_ = 0;
    std::size_t length_ = 0;
    std::size_t rawBytes_ = 0;
    bool pendingEscape_ = false;
};

}  // namespace orvanta
