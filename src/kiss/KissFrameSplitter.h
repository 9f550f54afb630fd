// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kiss/FrameAssembler.h"
#include "kiss/FrameHandler.h"
#include "kiss/FramingCounts.h"
#include "kiss/SpecialByteIndex.h"
#include "kiss/SpecialByteScan.h"

namespace orvanta {

// Cuts a KISS byte stream into unescaped frames. FEND is a plain delimiter:
// every run of bytes between two FENDs is a frame, empty runs are skipped,
// bytes before the first FEND are dropped and the bytes after the last FEND
// form a final, truncated frame. The stream may arrive in chunks of any size.
class KissFrameSplitter {
  public:
    // Frames longer than this are counted at their true length but only their
    // beginning is kept, so any stream is read in bounded memory.
    static constexpr std::size_t MaxStoredFrame = 64 * 1024;

    explicit KissFrameSplitter(std::size_t maxStoredFrame = MaxStoredFrame,
                               SpecialByteScan::Marker mark = SpecialByteScan::FastestMarks);

    // Begins a new stream with fresh counts.
    void Start();
    void Feed(std::span<const std::uint8_t> chunk, FrameHandler& handler);
    // Ends the stream, handing on a final frame left open.
    void Finish(FrameHandler& handler);

    const FramingCounts& Counts() const { return counts_; }

  private:
    const std::uint8_t* SkipToFirstFend(const std::uint8_t* p, const std::uint8_t* end);
    const std::uint8_t* Walk(const std::uint8_t* start, const std::uint8_t* from,
                             const std::uint8_t* end, FrameHandler& handler);
    void EndAssembled(const std::uint8_t* from, const std::uint8_t* fend, FrameHandler& handler);
    const std::uint8_t* Unescape(const std::uint8_t* from, const std::uint8_t* fesc,
                                 const std::uint8_t* end);
    const std::uint8_t* EndPendingEscape(const std::uint8_t* p);
    const std::uint8_t* Pair(const std::uint8_t* second);
    void KeepLoneEscape();
    void EmitAssembled(FrameHandler& handler);

    SpecialByteIndex index_;
    FrameAssembler assembler_;
    FramingCounts counts_;
    bool seenFend_ = false;
    bool open_ = false;           // the current frame is in the assembler
    bool pendingEscape_ = false;  // the last chunk ended in a FESC of an open frame
};

}  // namespace orvanta
