// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "kiss/KissFrameSplitter.h"

namespace orvanta {
namespace {

using test::Bytes;
using test::FrameRecorder;

// Tests the KISS frame splitter: frames lie between 0xC0 delimiters, 0xDB followed by 0xDC or 0xDD
// stands for 0xC0 or 0xDB, any other pair after 0xDB is kept as it is, empty frames and bytes
// before the first delimiter are dropped, and an unfinished last frame is handed over by Finish.
// Every stream must give the same frames however it is cut into pieces, and the splitter also
// counts what it met. SplitInChunks calls Start, feeds the stream in slices of `chunk` bytes, the
// last one shorter when the size does not divide, and calls Finish, recording each frame and its
// length.
FrameRecorder SplitInChunks(const Bytes& stream, std::size_t chunk) {
    FrameRecorder recorder;
    KissFrameSplitter splitter;
    splitter.Start();
    for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
        const std::size_t n = std::min(chunk, stream.size() - pos);
        splitter.Feed({stream.data() + pos, n}, recorder);
    }
    splitter.Finish(recorder);
    return recorder;
}

struct FramingCase {
    const char* name;
    Bytes stream;
    std::vector<Bytes> frames;

    // PrintTo lets a failing case be shown by its name.
    friend void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
};

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

// Every case must come out the same however the stream is cut into chunks.
TEST_P(FramingTest, GivesTheFramesInAnyChunking) {
    const FramingCase& c = GetParam();
    // Chunks of 1, 2, 3 and 7 bytes put escapes and delimiters on slice edges; size + 1 feeds the
    // whole stream at once.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, c.stream.size() + 1}) {
        SCOPED_TRACE(chunk);
        const FrameRecorder r = SplitInChunks(c.stream, chunk);
        EXPECT_EQ(r.Frames, c.frames);
        for (std::size_t i = 0; i < r.Frames.size(); ++i) {
            // For these short frames the reported length equals the bytes stored.
            EXPECT_EQ(r.Lengths[i], r.Frames[i].size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    KissFraming, FramingTest,
    ::testing::Values(
        FramingCase{"DoubledFends",
                    {0xC0, 0x00, 0x01, 0x02, 0xC0, 0xC0, 0x00, 0x03, 0x04, 0xC0},
                    {{0x00, 0x01, 0x02}, {0x00, 0x03, 0x04}}},
        FramingCase{"SharedFends",
                    {0xC0, 0x00, 0x0A, 0xC0, 0x00, 0x0B, 0xC0, 0x00, 0x0C, 0xC0},
                    {{0x00, 0x0A}, {0x00, 0x0B}, {0x00, 0x0C}}},
        FramingCase{"OnlyEmptyFrames", {0xC0, 0xC0, 0xC0}, {}},
        FramingCase{"NoFendAtAll", {0x00, 0x01, 0x02}, {}},
        FramingCase{"LeadingGarbageDropped", {0x55, 0x66, 0xC0, 0x00, 0x01, 0xC0}, {{0x00, 0x01}}},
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
        FramingCase{"FescAtTheEndOfTheStream", {0xC0, 0x00, 0xDB}, {{0x00, 0xDB}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KissFrameSplitterTest, CountsWhatItMet) {
    // Two bytes precede the first delimiter; one complete frame with an unknown pair 0xDB 0x41;
    // three empty frames; and a last frame 0x00 0x01 left without a closing delimiter, giving two
    // frames in all.
    const Bytes stream = {0x11, 0x22, 0xC0, 0xC0, 0x00, 0xDB, 0x41,
                          0xDB, 0xDC, 0xC0, 0xC0, 0xC0, 0x00, 0x01};
    KissFrameSplitter splitter;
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

TEST(KissFrameSplitterTest, HugeFramesKeepTheirTrueLengthInBoundedMemory) {
    Bytes stream = {0xC0};
    for (int i = 0; i < 100000; ++i) {
        // Values 0 to 0xBF are never delimiters or escapes, so these 100000 bytes pass unchanged.
        stream.push_back(static_cast<std::uint8_t>(i % 0xC0));
    }
    // Escapes far beyond the kept part still count one byte each.
    stream.insert(stream.end(), {0xDB, 0xDC, 0xDB, 0xDD, 0xC0});
    for (std::size_t chunk : {std::size_t{4096}, stream.size()}) {
        const FrameRecorder r = SplitInChunks(stream, chunk);
        ASSERT_EQ(r.Frames.size(), 1u);
        // 100000 data bytes plus two escaped pairs counting one byte each give 100002.
        EXPECT_EQ(r.Lengths[0], 100002u);
        EXPECT_LE(r.Frames[0].size(), r.Lengths[0]);
        // Only a bounded part is stored, at least MaxStoredFrame bytes and no more than the true
        // length, with its early bytes in order.
        EXPECT_GE(r.Frames[0].size(), KissFrameSplitter::MaxStoredFrame);
        EXPECT_EQ(r.Frames[0][1000], 1000 % 0xC0);
    }
}

TEST(KissFrameSplitterTest, RandomStreamsSplitAlikeInAnyChunking) {
    // A fixed seed makes the 200 random streams the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes stream(static_cast<std::size_t>(random() % 400));
        for (auto& b : stream) {
            // Many special bytes, so escapes meet chunk edges often.
            const std::uint8_t specials[] = {0xC0, 0xDB, 0xDC, 0xDD};
            b = random() % 3 == 0 ? specials[random() % 4] : static_cast<std::uint8_t>(random());
        }
        const FrameRecorder whole = SplitInChunks(stream, stream.size() + 1);
        // Slices of 1 to 5 bytes must give the same frames and lengths as the whole stream at
        // once.
        const FrameRecorder pieces = SplitInChunks(stream, 1 + random() % 5);
        ASSERT_EQ(whole.Frames, pieces.Frames);
        ASSERT_EQ(whole.Lengths, pieces.Lengths);
    }
}

}  // namespace
}  // namespace orvanta
