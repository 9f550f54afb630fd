// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/PathText.h"

namespace orvanta::app {
namespace {

// Builds a QString from raw UTF-16 code units, so expectations can hold lone surrogates that no
// literal would carry.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t u : units) {
        text += QChar(u);
    }
    return text;
}

// What labels the case in failure messages, Bytes is the name as stored and Text its decoded form.
struct Case {
    const char* What;
    std::string Bytes;
    QString Text;
};

// How names decode: valid UTF-8 as text, every other byte as its escape.
TEST(PathText, DecodesValidUtf8AndEscapesEveryOtherByte) {
    // Each byte that is not part of valid UTF-8 becomes the code unit 0xDC00 plus the byte, so
    // 0xE9 gives 0xDCE9. Overlong forms, encoded surrogates, values beyond U+10FFFF and cut-off
    // sequences are escaped byte by byte, and a four-byte sequence becomes a surrogate pair.
    const std::vector<Case> cases = {
        {"plain ASCII", "/logs/pass1.kss", QStringLiteral("/logs/pass1.kss")},
        {"UTF-8 name", "caf\xc3\xa9.kss", QStringLiteral("caf\u00e9.kss")},
        {"four-byte sequence", "\xf0\x9f\x9b\xb0", Units({0xD83D, 0xDEF0})},
        {"Latin-1 name", "caf\xe9.kss", Units({'c', 'a', 'f', 0xDCE9, '.', 'k', 's', 's'})},
        {"overlong slash", "\xc0\xaf", Units({0xDCC0, 0xDCAF})},
        {"overlong three bytes", "\xe0\x80\xaf", Units({0xDCE0, 0xDC80, 0xDCAF})},
        {"surrogate encoded in UTF-8", "\xed\xa0\x80", Units({0xDCED, 0xDCA0, 0xDC80})},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"truncated at the end", "a\xe2\x82", Units({'a', 0xDCE2, 0xDC82})},
        {"truncated before ASCII", "\xe2\x82x", Units({0xDCE2, 0xDC82, 'x'})},
        {"lone continuation", "\x80z", Units({0xDC80, 'z'})},
        {"byte FF", "\xff", Units({0xDCFF})},
        {"valid after invalid", "\xe9\xc3\xa9", Units({0xDCE9, 0x00E9})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathText::FromBytes(c.Bytes), c.Text) << c.What;
        // ToBytes must reverse each case exactly, so the escapes lose nothing.
        EXPECT_EQ(PathText::ToBytes(c.Text), c.Bytes) << c.What;
    }
}

// Every byte value, alone and between others, comes back as it was.
TEST(PathText, EveryByteComesBackExactly) {
    std::string all;
    // Byte values 1 to 255 are tried; 0 is not in the loop.
    for (int b = 1; b < 256; ++b) {
        const std::string alone(1, static_cast<char>(b));
        // Placing the byte between ASCII and a valid two-byte sequence checks that an escape
        // neither merges with nor breaks its neighbours.
        const std::string between = "x" + alone + "\xc3\xa9" + alone;
        for (const std::string& bytes : {alone, between}) {
            EXPECT_EQ(PathText::ToBytes(PathText::FromBytes(bytes)), bytes) << b;
        }
        all += alone;
    }
    // All 255 bytes in one string, where neighbouring bytes could otherwise be taken as sequences.
    EXPECT_EQ(PathText::ToBytes(PathText::FromBytes(all)), all);
}

// Readable shows each escape as U+FFFD and leaves validly decoded characters as they are.
TEST(PathText, ReadableFormShowsEscapesAsReplacementCharacters) {
    EXPECT_EQ(PathText::Readable(PathText::FromBytes("/x/caf\xe9.kss")),
              QStringLiteral("/x/caf\ufffd.kss"));
    EXPECT_EQ(PathText::Readable(PathText::FromBytes("/x/caf\xc3\xa9.kss")),
              QStringLiteral("/x/caf\u00e9.kss"));
}

TEST(PathText, FileNameIsTheLastComponent) {
    // A path ending in a slash has the empty name.
    const std::vector<std::pair<QString, QString>> cases = {
        {PathText::FromBytes("/x/caf\xe9.kss"), PathText::FromBytes("caf\xe9.kss")},
        {QStringLiteral("pass.kss"), QStringLiteral("pass.kss")},
        {QStringLiteral("/x/"), QString()},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(PathText::FileName(path), name) << path.toStdString();
    }
}

// A name given on the command line keeps its bytes and becomes absolute.
TEST(PathText, ArgumentsKeepTheirBytes) {
    const char* argv[] = {"orvanta", "caf\xe9.kss", "./sub/../caf\xc3\xa9.kss", "/abs/x\xff"};
    // argv[0] is kept, so four arguments give four entries.
    const QStringList arguments = PathText::FromArguments(4, argv);
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(PathText::ToBytes(arguments[1]), "caf\xe9.kss");

    const std::string here = std::filesystem::current_path().native();
    // Absolute prefixes the current folder to a relative name, keeping its raw bytes.
    EXPECT_EQ(PathText::ToBytes(PathText::Absolute(arguments[1])), here + "/caf\xe9.kss");
    // "./sub/.." is folded away rather than kept in the result.
    EXPECT_EQ(PathText::ToBytes(PathText::Absolute(arguments[2])), here + "/caf\xc3\xa9.kss");
    // An absolute path is returned as it was, the 0xFF byte included.
    EXPECT_EQ(PathText::ToBytes(PathText::Absolute(arguments[3])), "/abs/x\xff");
}

// A dropped file's URL names its bytes in percent escapes.
TEST(PathText, DroppedUrlsNameTheirBytes) {
    // Percent escapes give raw bytes, not UTF-8 text: %E9 yields one byte, %C3%A9 two, and %25 a
    // literal '%'.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"file:///x/caf%E9.kss", "/x/caf\xe9.kss"},
        {"file:///x/caf%C3%A9.kss", "/x/caf\xc3\xa9.kss"},
        {"file:///x/a%20b%25.kss", "/x/a b%.kss"},
    };
    for (const auto& [url, bytes] : cases) {
        EXPECT_EQ(PathText::ToBytes(PathText::FromLocalUrl(QUrl(QString::fromLatin1(url)))), bytes)
            << url;
    }
}

}  // namespace
}  // namespace orvanta::app
