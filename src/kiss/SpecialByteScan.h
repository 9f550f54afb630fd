// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Finding where a frame ends and where it holds an escape is most of what
// reading a log costs, so both bytes are looked for in one pass.
namespace orvanta::SpecialByteScan {

// The first FEND or FESC in [from, end), or `end` when there is none.
using Finder = const std::uint8_t* (*)(const std::uint8_t* from, const std::uint8_t* end);

// Eight bytes at a time in a plain integer; for any processor.
const std::uint8_t* Portable(const std::uint8_t* from, const std::uint8_t* end);

#if defined(__SSE2__)
// Sixteen bytes at a time; every x86-64 processor has SSE2.
const std::uint8_t* Sse2(const std::uint8_t* from, const std::uint8_t* end);
inline constexpr Finder Fastest = &Sse2;
#else
inline constexpr Finder Fastest = &Portable;
#endif

struct Implementation {
    std::string_view Name;
    Finder Find;
};

// Every finder this build has, so the tests and the fuzzer hold each of them
// to the same cases, whichever one the reader uses.
inline constexpr Implementation Implementations[] = {
    {"Portable", &Portable},
#if defined(__SSE2__)
    {"Sse2", &Sse2},
#endif
};

}  // namespace orvanta::SpecialByteScan
