// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Finding where a frame ends and where it holds an escape is most of what
// reading a log costs, so both bytes are looked for in one pass.
namespace orvanta::SpecialByteScan {

// The bytes a marker looks at in one 64-bit mask.
inline constexpr std::size_t MarkBlock = 64;
// Sets masks[b] to one bit per FEND or FESC of the b-th block of MarkBlock
// bytes from `from`, bit i for its byte i, for `blocks` whole blocks. Reading
// a block whole and walking its bits costs far less than a search that
// starts again after every special byte, which random beacons hold a few of.
using Marker = void (*)(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);

// Eight bytes at a time in a plain integer; for any processor.
void PortableMarks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);

#if defined(__SSE2__)
// Sixteen bytes at a time; every x86-64 processor has SSE2.
void Sse2Marks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);
inline constexpr Marker FastestMarks = &Sse2Marks;
#else
inline constexpr Marker FastestMarks = &PortableMarks;
#endif

struct Implementation {
    std::string_view Name;
    Marker Mark;
};

// Every marker this build has, so the tests and the fuzzer hold
// each of them to the same cases, whichever one the reader uses.
inline constexpr Implementation Implementations[] = {
    {"Portable", &PortableMarks},
#if defined(__SSE2__)
    {"Sse2", &Sse2Marks},
#endif
};

}  // namespace orvanta::SpecialByteScan
