// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "BeaconBuilder.h"
#include "decode/BeaconDecoder.h"

namespace orvanta {
namespace {

using tools::BeaconBuilder;

// Decodes the builder's frame into a fresh record, passing rx as the receive-time text (empty by
// default), so each check sees only what one decode wrote.
BeaconRecord Decode(const BeaconBuilder& b, std::string_view rx = "") {
    BeaconRecord r;
    BeaconDecoder::DecodeBeacon(b.Frame(), rx, r);
    return r;
}

// Each case writes one raw field and expects its calibrated channel with EXPECT_EQ on doubles, so
// the expected expression must produce the very same double as the decoder's formula, not just a
// close one.
TEST(BeaconDecoderTest, CalibrationsAtTheirEdges) {
    struct Case {
        const char* what;
        BeaconBuilder beacon;
        std::size_t channel;
        double expected;
    };
    // Position and channel differ: for example "current at 255" puts 255 at position 88 and reads
    // channel 29 as 1000 * (0.01625 * 255 - 0.01764) = 1000 * 4.12611 = 4126.11. "signed radio
    // temperature" shows that position 117 is read as a signed byte (0xF6 gives -10), and "I16
    // radio temperature" shows that the two bytes at 67 are read signed.
    const Case cases[] = {
        {"I32 one", BeaconBuilder().Int32(30, 1), 0, 1},
        {"I32 minimum", BeaconBuilder().Int32(30, INT32_MIN), 0, -2147483648.0},
        {"CDH 5V", BeaconBuilder().Byte(83, 193), 24, 193 * 0.02589},
        {"current at 0", BeaconBuilder().Byte(88, 0), 29, 1000 * (0.01625 * 0 - 0.01764)},
        {"current at 255", BeaconBuilder().Byte(88, 255), 29, 1000 * (0.01625 * 255 - 0.01764)},
        {"PV2 current", BeaconBuilder().Byte(94, 100), 35, 1000 * (0.01625 * 100 - 0.01764)},
        {"thermistor at 0", BeaconBuilder().UInt16(95, 0), 36, 87.577443},
        {"thermistor at 1000", BeaconBuilder().UInt16(97, 1000), 37,
         87.577443 - 0.0742229228 * 1000 + 2.3235e-05 * 1e6 - 3.3826e-09 * 1e9},
        {"thermistor at 65535", BeaconBuilder().UInt16(95, 65535), 36,
         87.577443 - 0.0742229228 * 65535.0 + 2.3235e-05 * std::pow(65535.0, 2) -
             3.3826e-09 * std::pow(65535.0, 3)},
        {"board temperature at 0", BeaconBuilder().Byte(101, 0), 40, -239.5},
        {"board temperature at 255", BeaconBuilder().Byte(102, 255), 41,
         -239.5 + 0.2983 * 255 + 0.01392 * (255.0 * 255.0)},
        {"battery volt", BeaconBuilder().Byte(104, 255), 43, 255 * 0.062745098},
        {"charge current", BeaconBuilder().Byte(105, 3), 44, 1000 * (0.06 * 3 - 0.18)},
        {"INMS current", BeaconBuilder().Byte(115, 1), 54, 1000 * (0.0085 * 1 - 0.0073)},
        {"INMS temperature", BeaconBuilder().Byte(116, 148), 55, 1.844099 * 148 - 273.15},
        {"signed radio temperature", BeaconBuilder().Byte(117, 0xF6), 56, -10},
        {"I16 radio temperature", BeaconBuilder().Int16(67, -10), 17, -10},
        {"CPU temperature", BeaconBuilder().UInt16(127, 2345), 59, 2345 * 0.01},
        {"error mask", BeaconBuilder().Int32(119, -7), 58, -7},
        {"yaw rate", BeaconBuilder().Float32(177, -1.5f), 72, -1.5},
        {"image packets", BeaconBuilder().Byte(183, 255), 75, 255},
        // Every other calibrated channel once, so each carries its own formula.
        {"CDH battery", BeaconBuilder().Byte(84, 7), 25, 7 * 0.26011},
        {"EPS 8V4", BeaconBuilder().Byte(85, 7), 26, 7 * 0.064},
        {"EPS 5V", BeaconBuilder().Byte(86, 7), 27, 7 * 0.064},
        {"EPS 3V3", BeaconBuilder().Byte(87, 7), 28, 7 * 0.064},
        {"EPS 5V current", BeaconBuilder().Byte(89, 7), 30, 1000 * (0.01625 * 7 - 0.01764)},
        {"EPS 3V3 current", BeaconBuilder().Byte(90, 7), 31, 1000 * (0.01625 * 7 - 0.01764)},
        {"PV1 volt", BeaconBuilder().Byte(91, 7), 32, 7 * 0.128},
        {"PV2 volt", BeaconBuilder().Byte(92, 7), 33, 7 * 0.128},
        {"PV1 current", BeaconBuilder().Byte(93, 7), 34, 1000 * (0.01625 * 7 - 0.01764)},
        {"drain current", BeaconBuilder().Byte(106, 7), 45, 1000 * (0.06 * 7 - 0.18)},
        {"INMS 5V bus", BeaconBuilder().Byte(112, 7), 51, 7 * 0.064},
        {"INMS 3V5 bus", BeaconBuilder().Byte(113, 7), 52, 7 * 0.064},
        {"INMS 5V current", BeaconBuilder().Byte(114, 7), 53, 1000 * (0.0085 * 7 - 0.0073)},
    };
    // SCOPED_TRACE adds the case's text to any failure, since all cases share one assertion line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.beacon).Values[c.channel], c.expected);
    }
    // The worked figures of the calibration sheet.
    EXPECT_NEAR(Decode(BeaconBuilder().UInt16(95, 1000)).Values[36], 33.2069202, 1e-9);
    // 193 * 0.02589 is exactly 4.99677 in decimal, so only rounding in the double separates it
    // from the sheet's figure, hence the 1e-12 tolerance.
    EXPECT_NEAR(Decode(BeaconBuilder().Byte(83, 193)).Values[24], 4.99677, 1e-12);
    EXPECT_NEAR(Decode(BeaconBuilder().Byte(88, 255)).Values[29], 4126.11, 1e-9);
    // 1.844099 * 148 = 272.926652, and subtracting 273.15 gives the sheet's -0.223348.
    EXPECT_NEAR(Decode(BeaconBuilder().Byte(116, 148)).Values[55], -0.223348, 1e-9);
}

// The baseline is the all-zero frame, so a field counts as read by a channel only if writing to it
// changes that channel and no other.
TEST(BeaconDecoderTest, EveryChannelReadsItsOwnPosition) {
    // Each field set to a distinct pattern in turn must move exactly its channel.
    const BeaconRecord zero = Decode(BeaconBuilder());
    struct Field {
        int position, width;
        std::size_t channel;
    };
    // Entries are {1-based position, width in bytes, channel}. Channel 12 appears nowhere, and
    // positions 60, 61 and 71 are absent; the next test writes noise there.
    std::vector<Field> fields = {{30, 4, 0},  {34, 4, 1},  {38, 4, 2},  {42, 4, 3},   {46, 4, 4},
                                 {50, 1, 5},  {51, 1, 6},  {52, 2, 7},  {54, 2, 8},   {56, 2, 9},
                                 {58, 1, 10}, {59, 1, 11}, {62, 1, 13}, {63, 1, 14},  {64, 2, 15},
                                 {66, 1, 16}, {67, 2, 17}, {69, 2, 18}, {72, 1, 19},  {73, 4, 20},
                                 {77, 4, 21}, {81, 1, 22}, {82, 1, 23}, {119, 4, 58}, {127, 2, 59}};
    // Positions 83 to 118 are one byte each, and kChannel[p - 83] gives the channel. 96 and 98 are
    // the second bytes of the two-byte fields at 95 and 97 (both map to 36 and 37), so only the
    // first byte is exercised. 103 is a position the next test shows is not read, so its table
    // entry is never used. Channel 42 is skipped between 41 and 43.
    for (int p = 83; p <= 118; ++p) {
        static const std::size_t kChannel[] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                               36, 36, 37, 37, 38, 39, 40, 41, 0,  43, 44, 45,
                                               46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
        if (p != 96 && p != 98 && p != 103) {
            fields.push_back({p, 1, kChannel[p - 83]});
        }
    }
    // Channels 60 to 72 are four-byte fields placed back to back from 129. For example, channel 72
    // sits at 129 + 4 * 12 = 177, which is the float the yaw-rate case writes.
    for (std::size_t ch = 60; ch <= 72; ++ch) {
        fields.push_back({129 + 4 * static_cast<int>(ch - 60), 4, ch});
    }
    fields.push_back({181, 1, 73});
    fields.push_back({182, 1, 74});
    fields.push_back({183, 1, 75});
    // Every byte of the field gets 0x41, a non-zero pattern, so that its raw value differs from
    // the all-zero frame whatever its width.
    for (const Field& f : fields) {
        SCOPED_TRACE(f.position);
        BeaconBuilder b;
        for (int i = 0; i < f.width; ++i) {
            b.Byte(f.position + i, 0x41);
        }
        const BeaconRecord r = Decode(b);
        // Exact equality on every other channel proves that no other channel overlaps these bytes.
        for (std::size_t ch = 0; ch < ChannelCatalogue::Count; ++ch) {
            if (ch == f.channel) {
                EXPECT_NE(r.Values[ch], zero.Values[ch]) << "channel " << ch;
            } else {
                EXPECT_EQ(r.Values[ch], zero.Values[ch]) << "channel " << ch;
            }
        }
    }
}

TEST(BeaconDecoderTest, UnreadPositionsAndUnassignedChannels) {
    BeaconBuilder b;
    // 0xA5 goes into positions the decoder is not expected to read, including 103 and the gaps
    // left in the previous test's tables.
    for (int p : {1, 8, 15, 16, 23, 28, 29, 60, 61, 71, 103, 123, 124, 125, 126, 184, 187}) {
        b.Byte(p, 0xA5);
    }
    const BeaconRecord plain = Decode(BeaconBuilder());
    const BeaconRecord noisy = Decode(b);
    // Comparing the whole Values array shows that no channel, calibrated or not, picks up any of
    // that noise.
    EXPECT_EQ(noisy.Values, plain.Values);
    // Channels 12 and 42 have no position in the tables above, so they must stay 0 even in a noisy
    // frame.
    EXPECT_EQ(noisy.Values[12], 0);
    EXPECT_EQ(noisy.Values[42], 0);

    // A reused record gets every field afresh.
    BeaconRecord reused;
    // Filling with 99 first shows that decoding overwrites every value, the unassigned channels
    // included, rather than leaving earlier contents. The comparison at 138 covers the whole
    // record, so the label and times are rewritten too.
    reused.Values.fill(99);
    BeaconDecoder::DecodeBeacon(b.Frame(), "", reused);
    EXPECT_EQ(reused, noisy);
}

TEST(BeaconDecoderTest, AddressTimesAndRepeatability) {
    BeaconBuilder b;
    b.Address("DP0ORV", "ORVSAT").ObcSeconds(86400);
    const BeaconRecord r = Decode(b, "2018-05-29 11:04:50");
    // The label joins the two addresses given to Address, in their order, with " -> ".
    EXPECT_EQ(r.AddressLabel, "DP0ORV -> ORVSAT");
    EXPECT_EQ(r.ObcSeconds, 86400);
    EXPECT_EQ(r.RxTimeText, "2018-05-29 11:04:50");
    // Decoding the same frame and time text again must give an equal record, so decoding keeps no
    // state between calls.
    EXPECT_EQ(Decode(b, "2018-05-29 11:04:50"), r);

    // Odd bytes halve to x.5, which rounds to the even neighbour.
    BeaconBuilder odd;
    // Positions 2 to 7 are halved and rounded half to even: 0x83 = 131 becomes 65.5, which rounds
    // to 66 ('B'). 0x85 = 133 becomes 66.5, also 66 ('B'). 0x87 = 135 becomes 67.5, which rounds
    // to 68 ('D'). 0xFF becomes 127.5, which rounds to 128 (0x80). 0x00 stays 0, and 0x41 = 65
    // becomes 32.5, which rounds to 32 (a space).
    const std::uint8_t raw[] = {0x83, 0x85, 0x87, 0xFF, 0x00, 0x41};
    for (int i = 0; i < 6; ++i) {
        odd.Byte(2 + i, raw[i]);
    }
    const std::string label = Decode(odd).AddressLabel;
    // The list form keeps the embedded '\0'; a string literal would end at it.
    const std::string expected = {'B', 'B', 'D', static_cast<char>(0x80), '\0', ' '};
    // Only the first six characters are compared, the address decoded from positions 2 to 7.
    EXPECT_EQ(label.substr(0, 6), expected);
}

}  // namespace
}  // namespace orvanta
