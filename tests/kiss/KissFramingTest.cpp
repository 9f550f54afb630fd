// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "kiss/KissFraming.h"
#include "kiss/SpecialByteScan.h"

namespace orvanta {

namespace SpecialByteScan {
// A failing case names the way of finding special bytes, not its bytes.
void PrintTo(const Implementation& scan, std::ostream* out) {
    *out << scan.Name;
}
}  // namespace SpecialByteScan

namespace {

using SpecialByteScan::Implementation;
using SpecialByteScan::Implementations;
using test::Bytes;
using test::FrameRecorder;

struct Split {
    FrameRecorder Recorder;
    FramingCounts Counts;
};

Split SplitCounted(const Bytes& stream, std::size_t chunk,
                   SpecialByteScan::Marker mark = SpecialByteScan::FastestMarks) {
    Split split;
    KissFrameSplitter splitter(KissFrameSplitter::MaxStoredFrame, mark);
    splitter.Start();
    for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
        const std::size_t n = std::min(chunk, stream.size() - pos);
        splitter.Feed({stream.data() + pos, n}, split.Recorder);
    }
    splitter.Finish(split.Recorder);
    split.Counts = splitter.Counts();
    return split;
}

FrameRecorder SplitInChunks(const Bytes& stream, std::size_t chunk,
                            SpecialByteScan::Marker mark = SpecialByteScan::FastestMarks) {
    return SplitCounted(stream, chunk, mark).Recorder;
}

struct FramingCase {
    const char* name;
    Bytes stream;
    std::vector<Bytes> frames;

    friend void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
};

class FramingTest : public ::testing::TestWithParam<std::tuple<FramingCase, Implementation>> {};

// Every case must come out the same however the stream is cut into chunks,
// with every way of finding the special bytes.
TEST_P(FramingTest, GivesTheFramesInAnyChunking) {
    const auto& [c, scan] = GetParam();
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, c.stream.size() + 1}) {
        SCOPED_TRACE(chunk);
        const FrameRecorder r = SplitInChunks(c.stream, chunk, scan.Mark);
        EXPECT_EQ(r.Frames, c.frames);
        for (std::size_t i = 0; i < r.Frames.size(); ++i) {
            EXPECT_EQ(r.Lengths[i], r.Frames[i].size());
        }
    }
}

// Long enough that the frames span several of the wide scan's blocks, with
// the special bytes on both sides of a block's edge.
Bytes LongFrameWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> specials) {
    Bytes frame(70);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint8_t>(0xC1 + i % 26);  // near FEND and FESC, never them
    }
    for (const auto& [at, byte] : specials) {
        frame[at] = byte;
    }
    return frame;
}

Bytes Framed(const Bytes& raw) {
    return test::Concat({{0xC0}, raw, {0xC0}});
}

// `bytes` without the bytes at `positions`, given from the last to the first.
Bytes Erased(Bytes bytes, std::initializer_list<std::size_t> positions) {
    for (std::size_t at : positions) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    KissFraming, FramingTest,
    ::testing::Combine(
        ::testing::Values(
            FramingCase{"DoubledFends",
                        {0xC0, 0x00, 0x01, 0x02, 0xC0, 0xC0, 0x00, 0x03, 0x04, 0xC0},
                        {{0x00, 0x01, 0x02}, {0x00, 0x03, 0x04}}},
            FramingCase{"SharedFends",
                        {0xC0, 0x00, 0x0A, 0xC0, 0x00, 0x0B, 0xC0, 0x00, 0x0C, 0xC0},
                        {{0x00, 0x0A}, {0x00, 0x0B}, {0x00, 0x0C}}},
            FramingCase{"OnlyEmptyFrames", {0xC0, 0xC0, 0xC0}, {}},
            FramingCase{"NoFendAtAll", {0x00, 0x01, 0x02}, {}},
            FramingCase{
                "LeadingGarbageDropped", {0x55, 0x66, 0xC0, 0x00, 0x01, 0xC0}, {{0x00, 0x01}}},
            FramingCase{"GarbageThenSharedFend",
                        {0x55, 0xC0, 0x00, 0x01, 0xC0, 0x00, 0x02},
                        {{0x00, 0x01}, {0x00, 0x02}}},
            FramingCase{"TruncatedFinalFrame",
                        {0xC0, 0x00, 0x01, 0xC0, 0x00, 0x02, 0x03},
                        {{0x00, 0x01}, {0x00, 0x02, 0x03}}},
            FramingCase{"EscapedFend", {0xC0, 0x00, 0xDB, 0xDC, 0xC0}, {{0x00, 0xC0}}},
            FramingCase{"EscapedFesc", {0xC0, 0x00, 0xDB, 0xDD, 0xC0}, {{0x00, 0xDB}}},
            FramingCase{"UnescapedByteNeverCombines",
                        {0xC0, 0x00, 0xDB, 0xDD, 0xDC, 0xC0},
                        {{0x00, 0xDB, 0xDC}}},
            FramingCase{
                "FescBeforeOtherByteStays", {0xC0, 0x00, 0xDB, 0x41, 0xC0}, {{0x00, 0xDB, 0x41}}},
            FramingCase{"SecondByteOfUnknownPairIsNotAnEscape",
                        {0xC0, 0x00, 0xDB, 0xDB, 0xDC, 0xC0},
                        {{0x00, 0xDB, 0xDB, 0xDC}}},
            FramingCase{"FescAtTheEndStays", {0xC0, 0x00, 0x01, 0xDB, 0xC0}, {{0x00, 0x01, 0xDB}}},
            FramingCase{"FescAtTheEndOfTheStream", {0xC0, 0x00, 0xDB}, {{0x00, 0xDB}}},
            FramingCase{"LongFrameWithoutEscapes", Framed(LongFrameWith({})), {LongFrameWith({})}},
            FramingCase{
                "LongFrameEscapesAtBlockEdges",
                Framed(LongFrameWith(
                    {{15, 0xDB}, {16, 0xDC}, {31, 0xDB}, {32, 0xDD}, {47, 0xDB}, {48, 0xDC}})),
                {Erased(LongFrameWith({{15, 0xC0}, {31, 0xDB}, {47, 0xC0}}), {48, 32, 16})}},
            FramingCase{"LongFramesFendAtTheLastByte",
                        test::Concat({Framed(LongFrameWith({})), {0xC0, 0x00, 0x01, 0xC0}}),
                        {LongFrameWith({}), {0x00, 0x01}}}),
        ::testing::ValuesIn(Implementations)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(std::get<1>(info.param).Name);
    });

class ScanTest : public ::testing::TestWithParam<Implementation> {};

TEST_P(ScanTest, CountsWhatItMet) {
    const Bytes stream = {0x11, 0x22, 0xC0, 0xC0, 0x00, 0xDB, 0x41,
                          0xDB, 0xDC, 0xC0, 0xC0, 0xC0, 0x00, 0x01};
    KissFrameSplitter splitter(KissFrameSplitter::MaxStoredFrame, GetParam().Mark);
    FrameRecorder recorder;
    splitter.Start();
    splitter.Feed(stream, recorder);
    splitter.Finish(recorder);
    const FramingCounts& c = splitter.Counts();
    EXPECT_EQ(c.Bytes, stream.size());
    EXPECT_EQ(c.Frames, 2u);
    EXPECT_EQ(c.EmptyFrames, 3u);
    EXPECT_EQ(c.BytesBeforeFirstFend, 2u);
    EXPECT_EQ(c.UnexpectedEscapes, 1u);
    EXPECT_TRUE(c.TruncatedFinalFrame);

    // Start() begins a new stream with fresh counts and no leftover frame.
    splitter.Start();
    splitter.Feed(Bytes{0xC0, 0x00, 0x05}, recorder);
    splitter.Start();
    splitter.Feed(Bytes{0xC0, 0x00, 0x06, 0xC0}, recorder);
    splitter.Finish(recorder);
    EXPECT_EQ(recorder.Frames.back(), (Bytes{0x00, 0x06}));
    EXPECT_EQ(splitter.Counts().Frames, 1u);
    EXPECT_FALSE(splitter.Counts().TruncatedFinalFrame);
}

TEST_P(ScanTest, HugeFramesKeepTheirTrueLengthInBoundedMemory) {
    Bytes stream = {0xC0};
    for (int i = 0; i < 100000; ++i) {
        stream.push_back(static_cast<std::uint8_t>(i % 0xC0));
    }
    // Escapes far beyond the kept part still count one byte each.
    stream.insert(stream.end(), {0xDB, 0xDC, 0xDB, 0xDD, 0xC0});
    for (std::size_t chunk : {std::size_t{4096}, stream.size()}) {
        const FrameRecorder r = SplitInChunks(stream, chunk, GetParam().Mark);
        ASSERT_EQ(r.Frames.size(), 1u);
        EXPECT_EQ(r.Lengths[0], 100002u);
        EXPECT_LE(r.Frames[0].size(), r.Lengths[0]);
        EXPECT_GE(r.Frames[0].size(), KissFrameSplitter::MaxStoredFrame);
        EXPECT_EQ(r.Frames[0][1000], 1000 % 0xC0);
    }
}

TEST_P(ScanTest, RandomStreamsSplitAlikeInAnyChunking) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes stream(static_cast<std::size_t>(random() % 400));
        for (auto& b : stream) {
            // Many special bytes, so escapes meet chunk edges often.
            const std::uint8_t specials[] = {0xC0, 0xDB, 0xDC, 0xDD};
            b = random() % 3 == 0 ? specials[random() % 4] : static_cast<std::uint8_t>(random());
        }
        const FrameRecorder whole = SplitInChunks(stream, stream.size() + 1, GetParam().Mark);
        const FrameRecorder pieces = SplitInChunks(stream, 1 + random() % 5, GetParam().Mark);
        ASSERT_EQ(whole.Frames, pieces.Frames);
        ASSERT_EQ(whole.Lengths, pieces.Lengths);
        const FrameRecorder portable =
            SplitInChunks(stream, 1 + random() % 70, SpecialByteScan::PortableMarks);
        ASSERT_EQ(whole.Frames, portable.Frames);
        ASSERT_EQ(whole.Lengths, portable.Lengths);
    }
}

// Each special byte alone at every place of a few blocks, among the decoys;
// each marker sets exactly its bit. The buffer is as long as the blocks, so
// the sanitizer build catches any read past them.
TEST_P(ScanTest, MarksEveryFendAndFescAndNothingElse) {
    const std::uint8_t decoys[] = {0x00, 0xC1, 0xC2, 0xC4, 0xE0, 0x80, 0x40, 0x41,
                                   0xDA, 0xD3, 0xCB, 0xDC, 0xDD, 0x5B, 0xFF, 0x9B};
    constexpr std::size_t kBlocks = 3;
    constexpr std::size_t kBlock = SpecialByteScan::MarkBlock;
    Bytes buffer(kBlocks * kBlock);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = decoys[(i * 7 + i / 16) % std::size(decoys)];
    }
    std::uint64_t masks[kBlocks];
    GetParam().Mark(buffer.data(), kBlocks, masks);
    for (std::uint64_t mask : masks) {
        ASSERT_EQ(mask, 0u);
    }
    for (std::size_t at = 0; at < buffer.size(); ++at) {
        for (std::uint8_t special : {std::uint8_t{0xC0}, std::uint8_t{0xDB}}) {
            Bytes marked = buffer;
            marked[at] = special;
            GetParam().Mark(marked.data(), kBlocks, masks);
            for (std::size_t b = 0; b < kBlocks; ++b) {
                const std::uint64_t expected = b == at / kBlock ? 1ull << at % kBlock : 0;
                ASSERT_EQ(masks[b], expected) << at << " " << int{special};
            }
        }
    }
}

// What a stream holds at one place, and what the frame makes of it.
struct Special {
    const char* name;
    Bytes raw;
    Bytes unescaped;
    std::uint64_t unexpected;
    bool endsFrame;
};

// Every kind of special byte at every place of the first blocks and around
// the end of the first stretch the reader marks at once, the stream cut in
// chunks shorter than, as long as and longer than a block: the frames and
// counts never depend on where a block or a chunk ends.
TEST_P(ScanTest, SpecialBytesAtEveryPlaceOfABlock) {
    const Special specials[] = {
        {"frame end", {0xC0}, {}, 0, true},
        {"escaped FEND", {0xDB, 0xDC}, {0xC0}, 0, false},
        {"escaped FESC", {0xDB, 0xDD}, {0xDB}, 0, false},
        {"FESC FESC", {0xDB, 0xDB, 0xDC}, {0xDB, 0xDB, 0xDC}, 1, false},
        {"FESC before FEND", {0xDB, 0xC0}, {0xDB}, 1, true},
    };
    std::vector<std::size_t> places;
    for (std::size_t at = 1; at <= 3 * SpecialByteScan::MarkBlock; ++at) {
        places.push_back(at);
    }
    for (std::size_t at = SpecialByteIndex::StretchBytes - 3;
         at <= SpecialByteIndex::StretchBytes + 3; ++at) {
        places.push_back(at);
    }
    for (const Special& special : specials) {
        for (std::size_t at : places) {
            // FEND, filler up to `at`, the special bytes, then one more byte.
            Bytes filler(at - 1);
            for (std::size_t i = 0; i < filler.size(); ++i) {
                filler[i] = static_cast<std::uint8_t>(0xC1 + i % 26);  // never FEND or FESC
            }
            const Bytes stream = test::Concat({{0xC0}, filler, special.raw, {0x07, 0xC0}});
            const Bytes first = test::Concat({filler, special.unescaped});
            std::vector<Bytes> expected;
            if (!special.endsFrame) {
                expected = {test::Concat({first, {0x07}})};
            } else if (!first.empty()) {
                expected = {first, {0x07}};
            } else {
                expected = {{0x07}};  // FEND FEND: an empty frame
            }
            const bool emptyFrame = special.endsFrame && first.empty();
            for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{63},
                                      std::size_t{64}, std::size_t{65}, stream.size()}) {
                const Split split = SplitCounted(stream, chunk, GetParam().Mark);
                ASSERT_EQ(split.Recorder.Frames, expected)
                    << special.name << " at " << at << ", chunks of " << chunk;
                EXPECT_EQ(split.Counts.UnexpectedEscapes, special.unexpected);
                EXPECT_EQ(split.Counts.Frames, expected.size());
                EXPECT_EQ(split.Counts.EmptyFrames, emptyFrame ? 1u : 0u);
                EXPECT_FALSE(split.Counts.TruncatedFinalFrame);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KissFrameSplitterTest, ScanTest, ::testing::ValuesIn(Implementations),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orvanta
