// SPDX-License-Identifier: GPL-3.0-or-later
// The rules both programs share: which files are never written, and the
// order chosen logs are read in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestBytes.h"
#include "model/CaseFolding.h"
#include "model/LogGuard.h"
#include "model/ReadingOrder.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

TEST(LogGuardTest, ALogIsKnownByIdentityNotBySpelling) {
    test::TempDir dir;
    { std::ofstream(dir / "pass.kss") << "log"; }
    { std::ofstream(dir / "other.kss") << "log"; }
    fs::create_directory(dir / "sub");
    fs::create_symlink(dir / "pass.kss", dir / "link.kss");
    fs::create_hard_link(dir / "pass.kss", dir / "hard.kss");
    fs::create_symlink(dir / "gone.kss", dir / "dangling.kss");
    const std::string log = (dir / "pass.kss").string();
    const std::string relative = fs::relative(dir / "pass.kss").string();
    struct Case {
        std::string output;
        bool guarded;
    };
    const Case cases[] = {
        {log, true},
        {(dir / "sub" / ".." / "pass.kss").string(), true},
        {(dir / "link.kss").string(), true},
        {(dir / "hard.kss").string(), true},
        {relative, true},
        {(dir / "other.kss").string(), false},
        {(dir / "new.csv").string(), false},
        {(dir / "dangling.kss").string(), false},
        {(dir / "sub").string(), false},
        {"/dev/null", false},
    };
    const LogGuard guard({log});
    for (const Case& c : cases) {
        EXPECT_EQ(guard.Guards(c.output), c.guarded) << c.output;
    }
    // A log that does not exist guards nothing; a character device read as a
    // log is not replaced by writing to it.
    EXPECT_FALSE(LogGuard({(dir / "gone.kss").string()}).Guards(log));
    EXPECT_FALSE(LogGuard({"/dev/null"}).Guards("/dev/null"));
    EXPECT_TRUE(LogGuard({"/dev/null", (dir / "other.kss").string(), log}).Guards(relative));
}

TEST(LogGuardTest, StandardInputIsJudgedByTheFileBehindIt) {
    test::TempDir dir;
    { std::ofstream(dir / "pass.kss") << "log"; }
    const std::string log = (dir / "pass.kss").string();
    const int saved = ::dup(STDIN_FILENO);
    const int file = ::open(log.c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    const bool guardedThroughDash = LogGuard({"-"}).Guards(log);
    const bool guardedThroughDevice = LogGuard({"/dev/stdin"}).Guards(log);
    const bool otherGuarded = LogGuard({"-"}).Guards((dir / "other.csv").string());
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_TRUE(guardedThroughDash);
    EXPECT_TRUE(guardedThroughDevice);
    EXPECT_FALSE(otherGuarded);
}

TEST(CaseFoldingTest, UpperAndLowerCaseFoldTogether) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'},
        {U'a', U'a'},
        {U'Z', U'z'},
        {U'1', U'1'},
        {U'/', U'/'},
        {U'\u00C9', U'\u00E9'},
        {U'\u00E9', U'\u00E9'},
        {U'\u00DF', U'\u00DF'},  // sharp s has no single-letter capital fold
        {U'\u1E9E', U'\u00DF'},  // capital sharp s
        {U'\u0100', U'\u0101'},
        {U'\u0101', U'\u0101'},
        {U'\u03A3', U'\u03C3'},
        {U'\u03C2', U'\u03C3'},
        {U'\u0416', U'\u0436'},
        {U'\u212A', U'k'},               // Kelvin sign
        {U'\U00010400', U'\U00010428'},  // Deseret
        {U'\uFF21', U'\uFF41'},          // fullwidth A
        {U'\u4E2D', U'\u4E2D'},
        {U'\U0010FFFF', U'\U0010FFFF'},
    };
    for (const auto& [c, folded] : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(CaseFolding::Fold(c)),
                  static_cast<std::uint32_t>(folded))
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(ReadingOrderTest, ByFullPathIgnoringCaseInEveryScript) {
    using Paths = std::vector<std::string>;
    struct Case {
        Paths given, read;
    };
    const Case cases[] = {
        {{"/x/b.kss", "/x/A.kss", "/x/c.kss"}, {"/x/A.kss", "/x/b.kss", "/x/c.kss"}},
        {{"/x/\xC3\x89"
          "b.kss",
          "/x/\xC3\xA9"
          "a.kss"},  // Éb, éa
         {"/x/\xC3\xA9"
          "a.kss",
          "/x/\xC3\x89"
          "b.kss"}},
        {{"/x/\xCE\xA3"
          "2",
          "/x/\xCF\x83"
          "1"},
         {"/x/\xCF\x83"
          "1",
          "/x/\xCE\xA3"
          "2"}},                                             // Σ σ
        {{"/x/z", "/x/\xC3\xA9"}, {"/x/z", "/x/\xC3\xA9"}},  // é after z, by code point
        {{"/l/a.kss", "/l//x.kss"}, {"/l//x.kss", "/l/a.kss"}},
        {{"/x/ab", "/x/a"}, {"/x/a", "/x/ab"}},
        // Same text but for case: by bytes, whatever the order given.
        {{"/x/a.kss", "/x/A.kss"}, {"/x/A.kss", "/x/a.kss"}},
        {{"/x/A.kss", "/x/a.kss"}, {"/x/A.kss", "/x/a.kss"}},
        // Latin-1 "café" and "cafe": the undecodable byte E9 comes after every
        // letter below U+DC00 and before those above it.
        {{"/x/caf\xE9", "/x/cafz", "/x/caf\xEF\xAC\x80"},
         {"/x/cafz", "/x/caf\xE9", "/x/caf\xEF\xAC\x80"}},
        // Broken sequences stand byte for byte: a lone lead, an overlong
        // slash, an encoded surrogate, a sequence cut short.
        {{"/x/\xC3", "/x/\xC0\xAF", "/x/\xED\xA0\x80", "/x/\xE2\x82"},
         {"/x/\xC0\xAF", "/x/\xC3", "/x/\xE2\x82", "/x/\xED\xA0\x80"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadingOrder::Sort(c.given), c.read) << c.given.front();
    }
}

TEST(ReadingOrderTest, RelativePathsGoByTheirFullPath) {
    const std::string here = fs::current_path().string();
    const std::vector<std::string> given = {"b.kss", here + "/A.kss", "/"};
    EXPECT_EQ(ReadingOrder::Sort(given), (std::vector<std::string>{"/", here + "/A.kss", "b.kss"}));
    EXPECT_EQ(ReadingOrder::Positions(given), (std::vector<std::size_t>{2, 1, 0}));
}

}  // namespace
}  // namespace orvanta
