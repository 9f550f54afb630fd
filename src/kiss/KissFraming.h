// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// KISS framing, both ways: the special bytes, cutting a stream into
// unescaped frames, and writing frames as a TNC sends them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "kiss/ReadingReport.h"
#include "kiss/SpecialByteScan.h"

namespace orvanta {

namespace kiss {
// The special bytes of the KISS TNC protocol.
inline constexpr std::uint8_t Fend = 0xC0;   // frame end
inline constexpr std::uint8_t Fesc = 0xDB;   // frame escape
inline constexpr std::uint8_t Tfend = 0xDC;  // transposed frame end
inline constexpr std::uint8_t Tfesc = 0xDD;  // transposed frame escape
}  // namespace kiss

// Receives the unescaped frames of a KISS stream. `frame` holds the frame's
// bytes, command byte first; for frames longer than the splitter keeps it
// holds only their beginning, and `length` is always the true length.
class FrameHandler {
  public:
    virtual ~FrameHandler() = default;
    virtual void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) = 0;
};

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

// Writes a frame as a KISS TNC sends it and loggers store it: FEND, the
// frame with FEND and FESC escaped, FEND. Every frame has both FENDs of its
// own, so any reader finds each one, however the frames are concatenated.
namespace KissFrameEncoder {

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame);
// The frame's bytes alone, FEND as FESC TFEND and FESC as FESC TFESC.
void AppendEscaped(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame);

}  // namespace KissFrameEncoder

}  // namespace orvanta
