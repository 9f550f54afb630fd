// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/KissFrameSplitter.h"

#include <cstring>

#include "kiss/KissBytes.h"

namespace orvanta {

KissFrameSplitter::KissFrameSplitter(std::size_t maxStoredFrame, SpecialByteScan::Finder find)
    : find_(find), assembler_(maxStoredFrame, find) {}

const std::uint8_t* KissFrameSplitter::SkipToFirstFend(const std::uint8_t* p,
                                                       const std::uint8_t* end) {
    const auto* fend = static_cast<const std::uint8_t*>(
        std::memchr(p, kiss::Fend, static_cast<std::size_t>(end - p)));
    if (fend == nullptr) {
        counts_.BytesBeforeFirstFend += static_cast<std::uint64_t>(end - p);
        return end;
    }
    seenFend_ = true;
    counts_.BytesBeforeFirstFend += static_cast<std::uint64_t>(fend - p);
    return fend + 1;
}

void KissFrameSplitter::Start() {
    assembler_.Clear();
    counts_ = FramingCounts{};
    seenFend_ = false;
}

void KissFrameSplitter::Feed(std::span<const std::uint8_t> chunk, FrameHandler& handler) {
    counts_.Bytes += chunk.size();
    const std::uint8_t* p = chunk.data();
    const std::uint8_t* const end = p + chunk.size();
    if (!seenFend_) {
        p = SkipToFirstFend(p, end);
    }
    while (p != end) {
        if (assembler_.HasRawBytes()) {
            p = Assemble(p, end, nullptr, handler);  // a frame begun in an earlier chunk
            continue;
        }
        if (*p == kiss::Fend) {
            ++counts_.EmptyFrames;  // FEND FEND, as most loggers write between frames
            ++p;
            continue;
        }
        const std::uint8_t* special = find_(p, end);
        if (special == end || *special != kiss::Fend) {
            p = Assemble(p, end, special, handler);
            continue;
        }
        // The frame lies whole in this chunk and holds no escape: it is
        // handed on where it lies, the common case, at no copy.
        ++counts_.Frames;
        handler.OnFrame({p, special}, static_cast<std::size_t>(special - p));
        p = special + 1;
    }
}

// Unescapes into the assembler up to the frame's closing FEND, which ends
// the frame, or to the end of the chunk, where the frame goes on in the next.
const std::uint8_t* KissFrameSplitter::Assemble(const std::uint8_t* p, const std::uint8_t* end,
                                                const std::uint8_t* special,
                                                FrameHandler& handler) {
    const std::uint8_t* stop = assembler_.Take(p, end, special, counts_.UnexpectedEscapes);
    if (stop == end) {
        return end;
    }
    EmitAssembled(handler);
    return stop + 1;
}

void KissFrameSplitter::Finish(FrameHandler& handler) {
    if (assembler_.HasRawBytes()) {
        counts_.TruncatedFinalFrame = true;
        EmitAssembled(handler);
    }
}

void KissFrameSplitter::EmitAssembled(FrameHandler& handler) {
    counts_.UnexpectedEscapes += assembler_.End();
    ++counts_.Frames;
    handler.OnFrame(assembler_.Stored(), assembler_.Length());
    assembler_.Clear();
}

}  // namespace orvanta
