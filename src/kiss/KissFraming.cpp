// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/KissFraming.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvanta {

FrameAssembler::FrameAssembler(std::size_t capacity)
    : capacity_(capacity), stored_(new std::uint8_t[capacity]) {}

void FrameAssembler::Clear() {
    storedSize_ = 0;
    length_ = 0;
}

void FrameAssembler::AppendLoneEscape() {
    Append(kiss::Fesc);
}

KissFrameSplitter::KissFrameSplitter(std::size_t maxStoredFrame, SpecialByteScan::Marker mark)
    : index_(mark), assembler_(maxStoredFrame) {}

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
    open_ = false;
    pendingEscape_ = false;
}

void KissFrameSplitter::Feed(std::span<const std::uint8_t> chunk, FrameHandler& handler) {
    counts_.Bytes += chunk.size();
    const std::uint8_t* p = chunk.data();
    const std::uint8_t* const end = p + chunk.size();
    if (!seenFend_) {
        p = SkipToFirstFend(p, end);
    }
    if (p == end) {
        return;
    }
    const std::uint8_t* from = pendingEscape_ ? EndPendingEscape(p) : p;
    from = Walk(p, from, end, handler);
    if (from != end) {
        // The frame goes on in the next chunk, which may not keep these bytes.
        assembler_.Append(from, static_cast<std::size_t>(end - from));
        open_ = true;
    }
}

// Visits every FEND and FESC of [start, end) in order. `from` is where the
// bytes of the current frame not yet taken begin: the frame's first byte
// while it can be handed on where it lies, else the first byte after what
// the assembler holds; it is returned at the chunk's end. The walk's state
// lives in locals, which stay in registers across the handler's calls.
const std::uint8_t* KissFrameSplitter::Walk(const std::uint8_t* start, const std::uint8_t* from,
                                            const std::uint8_t* end, FrameHandler& handler) {
    constexpr std::size_t kBlock = SpecialByteScan::MarkBlock;
    for (const std::uint8_t* stretch = start; stretch != end;) {
        const std::size_t blocks = index_.Mark(stretch, end);
        const std::uint8_t* const next =
            stretch + std::min(blocks * kBlock, static_cast<std::size_t>(end - stretch));
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::uint8_t* const base = stretch + b * kBlock;
            for (std::uint64_t mask = index_.Mask(b); mask != 0; mask &= mask - 1) {
                const std::uint8_t* special = base + std::countr_zero(mask);
                if (special < from) {
                    continue;  // the second byte of a pair, which escapes nothing
                }
                if (*special == kiss::Fend) {
                    if (open_) {
                        EndAssembled(from, special, handler);
                    } else if (special == from) {
                        ++counts_.EmptyFrames;  // FEND FEND, as most loggers write between frames
                    } else {
                        // The frame lies whole in this chunk and holds no
                        // escape: it is handed on where it lies, the common
                        // case, at no copy.
                        ++counts_.Frames;
                        handler.OnFrame({from, special}, static_cast<std::size_t>(special - from));
                    }
                    from = special + 1;
                } else {
                    from = Unescape(from, special, end);
                }
            }
        }
        stretch = next;
    }
    return from;
}

void KissFrameSplitter::EndAssembled(const std::uint8_t* from, const std::uint8_t* fend,
                                     FrameHandler& handler) {
    assembler_.Append(from, static_cast<std::size_t>(fend - from));
    EmitAssembled(handler);
}

// Moves the frame up to the FESC at `fesc` into the assembler, with the
// pair it begins; returns where the frame's bytes go on.
const std::uint8_t* KissFrameSplitter::Unescape(const std::uint8_t* from, const std::uint8_t* fesc,
                                                const std::uint8_t* end) {
    assembler_.Append(from, static_cast<std::size_t>(fesc - from));
    open_ = true;
    if (fesc + 1 == end) {
        pendingEscape_ = true;  // the next chunk holds its partner
        return end;
    }
    if (fesc[1] == kiss::Fend) {
        KeepLoneEscape();
        return fesc + 1;  // the walk meets that FEND next
    }
    return Pair(fesc + 1);
}

// The first byte of a chunk that follows a FESC left pending.
const std::uint8_t* KissFrameSplitter::EndPendingEscape(const std::uint8_t* p) {
    pendingEscape_ = false;
    if (*p == kiss::Fend) {
        KeepLoneEscape();
        return p;
    }
    return Pair(p);
}

const std::uint8_t* KissFrameSplitter::Pair(const std::uint8_t* second) {
    if (assembler_.AppendPair(*second)) {
        ++counts_.UnexpectedEscapes;
    }
    return second + 1;  // even a FESC there begins no escape of its own
}

// A FESC right before a FEND or at the end of the stream escapes nothing.
void KissFrameSplitter::KeepLoneEscape() {
    assembler_.AppendLoneEscape();
    ++counts_.UnexpectedEscapes;
}

void KissFrameSplitter::Finish(FrameHandler& handler) {
    if (pendingEscape_) {
        pendingEscape_ = false;
        KeepLoneEscape();
    }
    if (open_) {
        counts_.TruncatedFinalFrame = true;
        EmitAssembled(handler);
    }
}

void KissFrameSplitter::EmitAssembled(FrameHandler& handler) {
    ++counts_.Frames;
    handler.OnFrame(assembler_.Stored(), assembler_.Length());
    assembler_.Clear();
    open_ = false;
}

void KissFrameEncoder::Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame) {
    out.reserve(out.size() + frame.size() + frame.size() / 16 + 2);
    out.push_back(kiss::Fend);
    AppendEscaped(out, frame);
    out.push_back(kiss::Fend);
}

void KissFrameEncoder::AppendEscaped(std::vector<std::uint8_t>& out,
                                     std::span<const std::uint8_t> frame) {
    for (const std::uint8_t b : frame) {
        if (b == kiss::Fend) {
            out.push_back(kiss::Fesc);
            out.push_back(kiss::Tfend);
        } else if (b == kiss::Fesc) {
            out.push_back(kiss::Fesc);
            out.push_back(kiss::Tfesc);
        } else {
            out.push_back(b);
        }
    }
}

}  // namespace orvanta
