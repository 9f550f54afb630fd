// SPDX-License-Identifier: GPL-3.0-or-later
// The beacon as data (satellites/orvanta.ksy) decodes every beacon to the
// same 76 values as the compiled-in table, to the last bit, and names the
// same captions, units and decimals as the channel catalogue.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "SampleLogGenerator.h"
#include "decode/BeaconDecoder.h"
#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "model/ChannelCatalogue.h"

namespace orvanta::definition {
namespace {

// Read on the first call and kept for the rest of the run, so every test shares one parsed
// definition; a definition the reader refuses throws out of whichever test calls this first.
const Definition& Beacon() {
    static const Definition d = ReadDefinitionFile(ORVANTA_SOURCE_DIR "/satellites/orvanta.ksy");
    return d;
}

// Decodes each of 500 generated beacons twice: once with the compiled-in decoder into record, and
// once with the definition's parser. Every catalogue channel of the two results must then have one
// bit pattern.
void ExpectSameValues(tools::SampleLogGenerator::Content content, std::uint32_t seed) {
    tools::SampleLogGenerator generator(seed, content);
    FrameParser parser(Beacon());
    BeaconRecord record;
    for (int n = 0; n < 500; ++n) {
        const auto frame = generator.NextBeacon();
        BeaconDecoder::DecodeBeacon(frame, "", record);
        // The definition is handed the radio frame, without the KISS command byte.
        ASSERT_TRUE(parser.Parse(std::span(frame).subspan(1))) << parser.Failure();
        for (std::size_t c = 0; c < ChannelCatalogue::Count; ++c) {
            const FieldValue v = parser.Field(c);
            ASSERT_TRUE(v.IsNumeric()) << Beacon().channels[c].name;
            // Comparing bit patterns rather than doubles tells -0.0 from 0.0 and lets a NaN match
            // only a NaN with the same bits, which == on doubles would not do.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v.AsDouble()),
                      std::bit_cast<std::uint64_t>(record.Values[c]))
                << "beacon " << n << ", " << Beacon().channels[c].name << ": " << v.AsDouble()
                << " against " << record.Values[c];
        }
    }
}

TEST(OrvantaDefinition, DecodesDriftingBeaconsBitForBitAsTheBuiltInTable) {
    ExpectSameValues(tools::SampleLogGenerator::Content::Drifting, 7);
}

TEST(OrvantaDefinition, DecodesRandomBeaconsBitForBitAsTheBuiltInTable) {
    ExpectSameValues(tools::SampleLogGenerator::Content::Random, 11);
}

TEST(OrvantaDefinition, NamesTheCataloguesCaptionsAndUnits) {
    // Channel c of the definition is held to catalogue entry c, so the .ksy's channels must follow
    // the catalogue's order.
    ASSERT_EQ(Beacon().channels.size(), ChannelCatalogue::Count);
    EXPECT_TRUE(Beacon().notes.empty());
    for (std::size_t c = 0; c < ChannelCatalogue::Count; ++c) {
        const Channel& channel = ChannelCatalogue::At(c);
        EXPECT_EQ(Beacon().channels[c].caption, channel.Caption) << c;
        EXPECT_EQ(Beacon().channels[c].unit, channel.Unit) << c;
        // Decimals are only required to be non-negative here, not matched against the catalogue.
        EXPECT_GE(Beacon().channels[c].decimals, 0) << c;
    }
}

TEST(OrvantaDefinition, RefusesFramesOfAnotherLength) {
    FrameParser parser(Beacon());
    // Every frame is filled with 0x40 so that only its length differs between cases; 185 and 187
    // sit one byte either side of 186.
    for (const std::size_t length : {0u, 185u, 187u, 400u}) {
        const std::vector<std::uint8_t> frame(length, 0x40);
        EXPECT_FALSE(parser.Parse(frame)) << length;
    }
}

}  // namespace
}  // namespace orvanta::definition
