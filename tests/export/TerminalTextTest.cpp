// SPDX-License-Identifier: GPL-3.0-or-later
// A log's bytes never reach the terminal as controls: the text format shows
// them escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "TestBytes.h"
#include "export/TerminalText.h"

namespace orvanta::cli {
namespace {

using test::Bytes;
using test::RunDecoder;
namespace KissWriter = tools::KissWriter;

// Collects what AppendEscaped appends to an empty string, so the result can be compared as a whole
// and raw bytes can be shown safely in failure messages.
std::string Escaped(std::string_view text) {
    std::string out;
    TerminalText::AppendEscaped(out, text);
    return out;
}

// The byte form writes each C0 control, DEL and each byte from 0x80 to 0x9F as a lowercase "\xNN".
// It keeps printable ASCII and bytes from 0xA0 up. It doubles a backslash, so the text "\x1b"
// becomes "\\x1b" and cannot pass for a real escape. For example, "\r\n" becomes "\x0d\x0a", which
// keeps a forged "#9  RX" on the same line.
TEST(TerminalTextTest, ControlsAndLineBreaksAreShownEscaped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2018-06-05 11:05:00", "2018-06-05 11:05:00"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"\x1b"
         "c",
         "\\x1bc"},
        {"a\r\n#9  RX", "a\\x0d\\x0a#9  RX"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"csi\x9b"
         "2J \x80\x9f",
         "csi\\x9b2J \\x80\\x9f"},
        {"\xa0\xe9\xff", "\xa0\xe9\xff"},  // printable Windows-1252 letters stay
        {"back\\x1b", "back\\\\x1b"},      // a written escape cannot pass for a real one
    };
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(Escaped(raw), shown);
    }
}

// A definition's names and units and a frame's texts are UTF-8: their
// characters stay whole, their controls do not reach the terminal.
TEST(TerminalTextTest, Utf8KeepsItsCharactersAndShowsControlsEscaped) {
    // Well-formed UTF-8 characters pass whole. C1 characters, bidirectional controls and the line
    // separator are escaped byte by byte, even though they are valid UTF-8. Ill-formed sequences
    // (a lone Latin-1 byte, a cut sequence, overlong forms, a surrogate, a value beyond the
    // Unicode range, a stray continuation byte) are escaped byte by byte as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Batt \xe2\x82\xac \xc2\xb0"
         "C \xf0\x9f\x9b\xb0",
         "Batt \xe2\x82\xac \xc2\xb0"
         "C \xf0\x9f\x9b\xb0"},
        {"volts\x1b[2J\rrx", "volts\\x1b[2J\\x0drx"},
        {"bell\x07\x7f", "bell\\x07\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"c1 \xc2\x9b"
         "2J \xc2\x85",
         "c1 \\xc2\\x9b2J \\xc2\\x85"},  // C1 as characters
        {"ab\xe2\x80\xae"
         "cd \xe2\x81\xa6",
         "ab\\xe2\\x80\\xaecd \\xe2\\x81\\xa6"},  // bidi
        {"line\xe2\x80\xa8sep", "line\\xe2\\x80\\xa8sep"},
        {"latin \xe9t\xe9", "latin \\xe9t\\xe9"},  // not UTF-8: the bytes alone
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {"lone \x9b\x80", "lone \\x9b\\x80"},
        {"back\\x1b", "back\\\\x1b"},
    };
    for (const auto& [raw, shown] : cases) {
        std::string out;
        TerminalText::AppendEscapedUtf8(out, raw);
        // The input is shown through the byte form, so a failing case cannot itself send controls
        // to the terminal.
        EXPECT_EQ(out, shown) << Escaped(raw);
    }
}

// This runs end to end through the decoder. A KISS time stamp frame carries controls, a forged
// line break or C1 bytes. It is followed by a beacon whose address holds ESC and LF. The printed
// text must hold none of these as raw bytes.
TEST(TerminalTextTest, TextFormatNeverWritesALogsControlBytes) {
    const std::vector<std::string> stamps = {
        "2018-06-05 11:05:00\x1b]0;owned\x07",
        "2018-06-05 11:05:00\x1b"
        "c",
        "2018-06-05 11:05:00\n#9  RX 2018-06-05 11:05:01  OBC forged",
        "2018-06-05 11:05:00\x9b"
        "2J\x7f",
    };
    test::TempDir dir;
    for (const std::string& stamp : stamps) {
        tools::BeaconBuilder beacon;
        // 0x1B * 2 = 0x36 and '\n' * 2 = 0x14. Shifted back, the decoder sees ESC and LF, which
        // the heading must show as "\x1b\x0a".
        beacon.Byte(2, 0x1B * 2).Byte(3, '\n' * 2);  // address bytes are shifted left by one
        Bytes log;
        KissWriter::AppendFrame(log, KissWriter::TimeStampFrame(stamp));
        KissWriter::AppendFrame(log, beacon.Frame());
        const auto r = RunDecoder({dir.Write("odd.kss", log)});
        ASSERT_EQ(r.status, 0) << r.err;
        // Any C0 byte but LF, DEL and 0x80–0x9F fail the check. Bytes from 0xA0 up are allowed, as
        // the byte form keeps them.
        const bool onlyPlainBytes = std::none_of(r.out.begin(), r.out.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F);
        });
        EXPECT_TRUE(onlyPlainBytes) << Escaped(r.out.substr(0, 120));
        // A newline followed by '#' would mean the stamp's LF had started a heading of its own.
        EXPECT_EQ(r.out.find("\n#"), std::string::npos) << "a forged heading line";
        // The first output line is the heading. It must show the whole stamp in its escaped form.
        const std::string heading = r.out.substr(0, r.out.find('\n'));
        EXPECT_NE(heading.find(Escaped(stamp)), std::string::npos) << heading;
        EXPECT_NE(heading.find("\\x1b\\x0a"), std::string::npos) << heading;
    }
}

}  // namespace
}  // namespace orvanta::cli
