// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/KissFrameSplitter.h"

#include <cstring>

#include "kiss/KissBytes.h"

namespace orvanta {

namespace {

const std::uint8_t* Find(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t byte) {
    return static_cast<const std::uint8_t*>(
        std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

}  // namespace

KissFrameSplitter::KissFrameSplitter(std::size_t maxStoredFrame) : assembler_(maxStoredFrame) {}

std::size_t KissFrameSplitter::SkipToFirstFend(std::span<const std::uint8_t> chunk) {
    const auto* begin = chunk.data();
    const auto* fend = Find(begin, begin + chunk.size(), kiss::Fend);
    if (fend == nullptr) {
        counts_.BytesBeforeFirstFend += chunk.size();
        return chunk.size();
    }
    seenFend_ = true;
    counts_.BytesBeforeFirstFend += static_cast<std::uint64_t>(fend - begin);
    return static_cast<std::size_t>(fend - begin) + 1;
}

void KissFrameSplitter::Start() {
    assembler_.Clear();
    counts_ = FramingCounts{};
    seenFend_ = false;
}

void KissFrameSplitter::Feed(std::span<const std::uint8_t> chunk, FrameHandler& handler) {
    counts_.Bytes += chunk.size();
    std::size_t pos = seenFend_ ? 0 : SkipToFirstFend(chunk);
    const auto* const begin = chunk.data();
    const auto* const end = begin + chunk.size();
    while (pos < chunk.size()) {
        if (begin[pos] == kiss::Fend && !assembler_.HasRawBytes()) {
            ++counts_.EmptyFrames;  // FEND FEND, as most loggers write between frames
            ++pos;
            continue;
        }
        const auto* fend = Find(begin + pos, end, kiss::Fend);
        const std::size_t stop =
            fend != nullptr ? static_cast<std::size_t>(fend - begin) : chunk.size();
        const auto raw = chunk.subspan(pos, stop - pos);
        if (fend == nullptr) {
            counts_.UnexpectedEscapes +=
                assembler_.Push(raw);  // the frame goes on in the next chunk
            return;
        }
        if (assembler_.HasRawBytes()) {
            counts_.UnexpectedEscapes += assembler_.Push(raw);
            EmitAssembled(handler);
        } else {
            EmitWhole(raw, handler);
        }
        pos = stop + 1;
    }
}

void KissFrameSplitter::Finish(FrameHandler& handler) {
    if (assembler_.HasRawBytes()) {
        counts_.TruncatedFinalFrame = true;
        EmitAssembled(handler);
    }
}

// A frame that lies whole in one chunk and holds no escape is handed on
// where it lies; that is the common case and costs no copy.
// `raw` is never empty: Feed() counts empty frames itself.
void KissFrameSplitter::EmitWhole(std::span<const std::uint8_t> raw, FrameHandler& handler) {
    const auto* esc =
        static_cast<const std::uint8_t*>(std::memchr(raw.data(), kiss::Fesc, raw.size()));
    if (esc == nullptr) {
        ++counts_.Frames;
        handler.OnFrame(raw, raw.size());
        return;
    }
    counts_.UnexpectedEscapes += assembler_.Push(raw, esc);
    EmitAssembled(handler);
}

void KissFrameSplitter::EmitAssembled(FrameHandler& handler) {
    counts_.UnexpectedEscapes += assembler_.End();
    ++counts_.Frames;
    handler.OnFrame(assembler_.Stored(), assembler_.Length());
    assembler_.Clear();
}

}  // namespace orvanta
