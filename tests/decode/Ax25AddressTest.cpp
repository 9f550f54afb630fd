// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decode/Ax25Address.h"

namespace orvanta {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An address as sent: six characters shifted left, then the SSID byte.
Bytes Address(const std::string& call, int ssid, bool last) {
    // Each address takes seven bytes: six call-sign bytes and then one SSID byte.
    Bytes bytes;
    for (std::size_t i = 0; i < 6; ++i) {
        // Calls shorter than six characters are padded with blanks, so "CQ" becomes "CQ" followed
        // by four spaces.
        const char c = i < call.size() ? call[i] : ' ';
        // Shifting left one bit leaves the low bit of every call-sign byte zero; the
        // unshifted-byte case below relies on this.
        bytes.push_back(static_cast<std::uint8_t>(c << 1));
    }
    // The SSID sits in bits 1 to 4 and the low bit marks the last address. For example, SSID 15
    // marked last gives 0x60 | 0x1e | 1 = 0x7f.
    bytes.push_back(static_cast<std::uint8_t>(0x60 | (ssid << 1) | (last ? 1 : 0)));
    return bytes;
}

// Concatenates the parts in the order given, so frames are built field by field.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const Bytes kUi{0x03, 0xf0, 0x01, 0x02};  // control, protocol, payload

TEST(Ax25AddressTest, ReadsDestinationAndSourceOfWellFormedFrames) {
    struct Case {
        const char* what;
        Bytes frame;
        const char* destination;
        const char* source;
    };
    // Destination and source are followed by eight repeaters, and only the eighth is marked last.
    // Eight is still read, while the nine-repeater frame below is refused.
    Bytes eightRepeaters = Join({Address("CQ", 0, false), Address("OSAT", 1, false)});
    for (int i = 0; i < 8; ++i) {
        eightRepeaters = Join({eightRepeaters, Address("RPT" + std::to_string(i), 0, i == 7)});
    }
    eightRepeaters = Join({eightRepeaters, kUi});
    const Case cases[] = {
        {"a UI frame", Join({Address("CQ", 0, false), Address("OSAT", 1, true), kUi}), "CQ",
         "OSAT-1"},
        {"six characters, SSID 15",
         Join({Address("ON0ABC", 15, false), Address("DP0XYZ", 0, true), kUi}), "ON0ABC-15",
         "DP0XYZ"},
        {"a repeater",
         Join({Address("CQ", 0, false), Address("OSAT", 2, false), Address("WIDE1", 1, true), kUi}),
         "CQ", "OSAT-2"},
        {"eight repeaters", eightRepeaters, "CQ", "OSAT-1"},
        {"the control byte alone after the addresses",
         Join({Address("CQ", 0, false), Address("OSAT", 0, true), Bytes{0x03}}), "CQ", "OSAT"},
    };
    // The expected names show that an SSID of zero adds no suffix ("OSAT") and any other value
    // adds "-n" ("OSAT-1").
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read returns an empty optional when no address field can be taken from the bytes.
        const auto read = Ax25Address::Read(c.frame);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Destination, c.destination);
        EXPECT_EQ(read->Source, c.source);
    }
}

// Frames of other protocols, and addresses that cannot be: no address.
TEST(Ax25AddressTest, FramesWithoutAnAddressFieldHaveNone) {
    // Built like the eight-repeater frame but with one more repeater. It is refused, so the limit
    // lies between eight and nine repeaters.
    Bytes nineRepeaters = Join({Address("CQ", 0, false), Address("OSAT", 1, false)});
    for (int i = 0; i < 9; ++i) {
        nineRepeaters = Join({nineRepeaters, Address("RPT" + std::to_string(i), 0, i == 8)});
    }
    nineRepeaters = Join({nineRepeaters, kUi});
    Bytes oddByte = Join({Address("CQ", 0, false), Address("OSAT", 1, true), kUi});
    // Index 8 is the second call-sign byte of the source, because the destination fills bytes 0 to
    // 6.
    oddByte[8] |= 1;  // a byte not shifted: never a call sign's
    const struct {
        const char* what;
        Bytes frame;
    } cases[] = {
        {"empty", {}},
        {"a CSP header and payload", Bytes{0x90, 0x51, 0x2c, 0x00, 0x10, 0x20, 0x30, 0x40, 0x50,
                                           0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0, 0xc0}},
        {"text", Bytes{'B', 'E', 'A', 'C', 'O', 'N', ' ', 'O', 'S', 'A', 'T', ' ', 'O', 'K', '!'}},
        {"no control byte", Join({Address("CQ", 0, false), Address("OSAT", 1, true)})},
        {"the destination marked last",
         Join({Address("CQ", 0, true), Address("OSAT", 1, true), kUi})},
        {"lower case", Join({Address("cq", 0, false), Address("OSAT", 1, true), kUi})},
        {"a blank inside the call",
         Join({Address("O SAT", 0, false), Address("OSAT", 1, true), kUi})},
        {"an empty call", Join({Address("", 0, false), Address("OSAT", 1, true), kUi})},
        {"an unshifted byte", oddByte},
        {"nine repeaters", nineRepeaters},
        {"a chain that never ends",
         Join({Address("CQ", 0, false), Address("OSAT", 1, false), Address("WIDE1", 1, false)})},
        {"a repeater that is no call sign",
         Join({Address("CQ", 0, false), Address("OSAT", 1, false), Bytes(7, 0xff), kUi})},
    };
    // Every case must give no address, whether the bytes are another protocol or a malformed
    // address chain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Ax25Address::Read(c.frame).has_value());
    }
}

}  // namespace
}  // namespace orvanta
