// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBytes.h"
#include "live/AgwHeader.h"
#include "live/AgwRequest.h"
#include "live/AgwStreamParser.h"

namespace orvanta {
namespace {

using test::Bytes;

// One delivered message, reduced to the fields these tests compare.
struct Message {
    char Kind;
    std::uint8_t Port;
    std::string From;
    Bytes Data;
    bool operator==(const Message&) const = default;
};

class MessageRecorder : public AgwMessageHandler {
  public:
    void OnMessage(const AgwHeader& h, std::span<const std::uint8_t> data) override {
        // CallFrom is read up to its first NUL, so a name shorter than the field comes back
        // without padding, and an unset one comes back empty.
        Messages.push_back(
            {h.DataKind, h.Port, std::string(h.CallFrom.data()), Bytes(data.begin(), data.end())});
    }
    std::vector<Message> Messages;
};

// Builds one AGWPE message: a header with the given kind, port and sender and its length set from
// the data, followed by the data.
Bytes Agw(char kind, const Bytes& data, std::uint8_t port = 0, std::string_view from = "") {
    AgwHeader h;
    h.Port = port;
    h.DataKind = kind;
    std::copy(from.begin(), from.end(), h.CallFrom.begin());
    h.DataLength = static_cast<std::uint32_t>(data.size());
    Bytes out;
    h.AppendTo(out);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AgwHeaderTest, FieldsSitWhereTheProtocolPutsThemLittleEndian) {
    Bytes raw(36, 0);
    raw[0] = 2;      // port
    raw[4] = 'K';    // data kind
    raw[6] = 0xF0;   // PID
    raw[8] = 'O';    // call from
    raw[18] = 'G';   // call to
    // Bytes 28 to 31 hold the length low byte first: BB AA 01 00 reads as 0x0001AABB.
    raw[28] = 0xBB;  // data length 0x0001AABB
    raw[29] = 0xAA;
    raw[30] = 0x01;
    raw[35] = 0x7F;  // reserved: ignored
    const AgwHeader h = AgwHeader::Parse(std::span<const std::uint8_t, 36>(raw.data(), 36));
    EXPECT_EQ(h.Port, 2);
    EXPECT_EQ(h.DataKind, 'K');
    EXPECT_EQ(h.Pid, 0xF0);
    EXPECT_EQ(h.CallFrom[0], 'O');
    EXPECT_EQ(h.CallTo[0], 'G');
    EXPECT_EQ(h.DataLength, 0x0001AABBu);
    Bytes again;
    h.AppendTo(again);
    // AppendTo writes the reserved byte as zero, so the raw copy is cleared there before
    // comparing.
    raw[35] = 0;
    EXPECT_EQ(again, raw);
}

TEST(AgwHeaderTest, TheGreetingAsksForRawFramesThenTheVersion) {
    const Bytes greeting = AgwRequest::Greeting();
    ASSERT_EQ(greeting.size(), 72u);
    // Two 36-byte headers, zero except for the kind byte at offset 4 of each: 'k' in the first,
    // 'R' in the second.
    Bytes expected(72, 0);
    expected[4] = 'k';
    expected[36 + 4] = 'R';
    EXPECT_EQ(greeting, expected);
}

TEST(AgwStreamParserTest, MessagesComeWholeHoweverTheBytesAreCut) {
    // A frame made of 0xC0 bytes comes out unchanged, so the AGWPE layer passes KISS special bytes
    // through untouched.
    const Bytes frame = test::Concat({{0x00}, Bytes(186, 0xC0)});
    const Bytes stream =
        test::Concat({Agw('R', {2, 0, 0, 0, 7, 0, 0, 0}), Agw('K', frame, 0, "ORVSAT"),
                      Agw('X', {}), Agw('K', {0x00, 0x01}, 1)});
    const std::vector<Message> expected = {{'R', 0, "", {2, 0, 0, 0, 7, 0, 0, 0}},
                                           {'K', 0, "ORVSAT", frame},
                                           {'X', 0, "", {}},
                                           {'K', 1, "", {0x00, 0x01}}};
    // Pieces of 1 and 7 split headers, 36 ends a piece right at the end of the first header and 37
    // one byte past it, and the last size feeds the whole stream in one call.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{36}, std::size_t{37}, stream.size()}) {
        AgwStreamParser parser;
        MessageRecorder got;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t n = std::min(piece, stream.size() - at);
            parser.Feed(std::span(stream).subspan(at, n), got);
        }
        EXPECT_EQ(got.Messages, expected) << "in pieces of " << piece;
        // After the last message the parser waits for a new header, with nothing half read.
        EXPECT_FALSE(parser.InMessage());
        EXPECT_FALSE(parser.Broken());
    }
}

TEST(AgwStreamParserTest, AStreamThatIsNoAgwIsGivenUp) {
    struct Case {
        const char* what;
        Bytes stream;
        const char* error;
    };
    Bytes tooLong = Agw('K', {});
    // The length was zero, so setting bytes 28 and 31 gives 0x01000001 little-endian, which is
    // 16777217.
    tooLong[28] = 0x01;  // 16 MiB and one byte claimed
    tooLong[31] = 0x01;
    Bytes kissBytes(40, 0xC0);
    const Case cases[] = {
        {"a claimed length past the bound", tooLong, "claims 16777217 bytes"},
        {"KISS bytes", kissBytes, "not an AGWPE stream"},
    };
    for (const Case& c : cases) {
        AgwStreamParser parser;
        MessageRecorder got;
        // A good message follows the bad start; once broken, the parser delivers nothing more.
        parser.Feed(test::Concat({c.stream, Agw('K', {0, 1})}), got);
        EXPECT_TRUE(parser.Broken()) << c.what;
        EXPECT_NE(parser.Error().find(c.error), std::string::npos) << parser.Error();
        EXPECT_TRUE(got.Messages.empty()) << c.what;
        // Reset clears the broken state, as a new connection does.
        parser.Reset();
        parser.Feed(Agw('K', {0, 1}), got);
        EXPECT_EQ(got.Messages.size(), 1u) << "a new connection starts sound";
    }
}

TEST(AgwStreamParserTest, DataUpToTheBoundIsTaken) {
    AgwStreamParser parser;
    MessageRecorder got;
    // Exactly MaxDataLength bytes are accepted; the earlier test shows that a claim past the bound
    // is refused.
    parser.Feed(Agw('K', Bytes(AgwStreamParser::MaxDataLength, 7)), got);
    ASSERT_EQ(got.Messages.size(), 1u);
    EXPECT_EQ(got.Messages[0].Data.size(), AgwStreamParser::MaxDataLength);
}

}  // namespace
}  // namespace orvanta
