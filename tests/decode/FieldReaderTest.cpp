// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "decode/FieldReader.h"

namespace orvanta {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps every reported message so that tests can assert that none, or exactly which ones, were
// raised.
class RecordingReporter : public MessageReporter {
  public:
    void Report(std::string_view message) override { Messages.emplace_back(message); }
    std::vector<std::string> Messages;
};

// A frame with `field` standing at position 10.
Bytes FrameWith(const Bytes& field) {
    // The field is copied to index 9 yet read at position 10, so the readers count positions from
    // 1. The zero bytes around it check that no neighbour leaks into the value.
    Bytes frame(20, 0x00);
    std::copy(field.begin(), field.end(), frame.begin() + 9);
    return frame;
}

// The same two bytes are read both ways. For example, F6 FF is 0xFFF6 = 65526 unsigned and -10 as
// two's complement, and 00 80 marks the boundary at 32768 / -32768.
TEST(FieldReaderTest, IntegerWidthsAndSigns) {
    struct Case {
        Bytes field;
        std::int32_t uint16, int16;
    };
    const Case cases[] = {
        {{0xFF, 0xFF}, 65535, -1},      {{0x00, 0x80}, 32768, -32768}, {{0xFF, 0x7F}, 32767, 32767},
        {{0x34, 0x12}, 0x1234, 0x1234}, {{0xF6, 0xFF}, 65526, -10},
    };
    for (const Case& c : cases) {
        const Bytes f = FrameWith(c.field);
        EXPECT_EQ(FieldReader::UInt16At(f, 10), c.uint16);
        EXPECT_EQ(FieldReader::Int16At(f, 10), c.int16);
    }
}

TEST(FieldReaderTest, Int32SignedBytesAndFloats) {
    // Int32At yields a double. Little-endian 00 00 00 80 is the lowest 32-bit value, and FF FF FF
    // 7F is the highest.
    EXPECT_EQ(FieldReader::Int32At(FrameWith({0xFF, 0xFF, 0xFF, 0x7F}), 10), 2147483647.0);
    EXPECT_EQ(FieldReader::Int32At(FrameWith({0x00, 0x00, 0x00, 0x80}), 10), -2147483648.0);
    EXPECT_EQ(FieldReader::Int32At(FrameWith({0x01, 0x00, 0x00, 0x00}), 10), 1.0);
    EXPECT_EQ(FieldReader::SignedByteAt(FrameWith({0x80}), 10), -128);
    EXPECT_EQ(FieldReader::SignedByteAt(FrameWith({0x7F}), 10), 127);
    // Float32At reads a little-endian IEEE single: 3F800000 is 1.0 and BFC00000 is -1.5.
    EXPECT_EQ(FieldReader::Float32At(FrameWith({0x00, 0x00, 0x80, 0x3F}), 10), 1.0);
    EXPECT_EQ(FieldReader::Float32At(FrameWith({0x00, 0x00, 0xC0, 0xBF}), 10), -1.5);
    // NaN never compares equal to itself, so isnan is used instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(FieldReader::Float32At(FrameWith({0x00, 0x00, 0xC0, 0x7F}), 10)));
    EXPECT_EQ(FieldReader::Float32At(FrameWith({0x00, 0x00, 0x80, 0xFF}), 10),
              -std::numeric_limits<double>::infinity());
}

// The fixed-width readers are the general builder specialised: they must
// agree with it on every byte pattern.
TEST(FieldReaderTest, FixedReadersAgreeWithTheGeneralBuilder) {
    // A fixed seed makes the 20000 random patterns the same on every run, and ASSERT stops at the
    // first mismatch. AssembleLittleEndian reads the four bytes themselves with 1-based inclusive
    // bounds, and its flag true matches UInt16At, so true means unsigned.
    RecordingReporter reporter;
    std::mt19937 random(42);
    for (int i = 0; i < 20000; ++i) {
        Bytes four(4);
        for (auto& b : four) {
            b = static_cast<std::uint8_t>(random());
        }
        const Bytes f = FrameWith(four);
        ASSERT_EQ(FieldReader::UInt16At(f, 10),
                  FieldReader::AssembleLittleEndian(four, 1, 2, true, reporter));
        ASSERT_EQ(FieldReader::Int16At(f, 10),
                  FieldReader::AssembleLittleEndian(four, 1, 2, false, reporter));
        ASSERT_EQ(FieldReader::Int32At(f, 10),
                  FieldReader::AssembleLittleEndian(four, 1, 4, false, reporter));
    }
    // Every range used above is valid, so the general builder must report nothing.
    EXPECT_TRUE(reporter.Messages.empty());
}

// Bytes are 01 02 FF 80, with positions 1 to 4.
TEST(FieldReaderTest, GeneralBuilderRangesAndGuard) {
    RecordingReporter reporter;
    const Bytes b = {0x01, 0x02, 0xFF, 0x80};
    // A one-byte range is read unsigned; end <= 0 reads to the last byte.
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 4, 4, false, reporter), 128);
    // An end of 0 reads positions 1 to 4, giving 0x80FF0201 unsigned. The -5 end below reads the
    // same bytes, signed, which gives a negative value.
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 1, 0, true, reporter), 0x80FF0201);
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 1, -5, false, reporter),
              static_cast<double>(static_cast<std::int32_t>(0x80FF0201)));
    // An index outside the bytes cannot be read.
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 0, 2, false, reporter), 0);
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 3, 9, false, reporter), 0);
    EXPECT_TRUE(reporter.Messages.empty());

    // A start after the end, or a negative start, returns -1 and reports a message. That is two
    // calls and two messages.
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, 3, 2, false, reporter), -1);
    EXPECT_EQ(FieldReader::AssembleLittleEndian(b, -1, 2, false, reporter), -1);
    ASSERT_EQ(reporter.Messages.size(), 2u);
    EXPECT_EQ(reporter.Messages[0], "Start record can not be greater then End record...!");
}

}  // namespace
}  // namespace orvanta
