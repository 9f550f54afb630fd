// SPDX-License-Identifier: GPL-3.0-or-later
// The types of a definition's expressions, checked at load: the table of
// tests/definition/typing, where each file's name says whether it is
// accepted or refused and a refused one says where. The same files are
// compiled by the official compiler (tools/kaitai-reference/typing-check.js),
// so the verdicts of both are held to one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"

namespace orvanta::definition {
namespace {

const std::filesystem::path kTable =
    std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests" / "definition" / "typing";

std::vector<std::string> TableFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kTable)) {
        if (entry.path().extension() == ".ksy") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The key path after "# refused at: " in the file's first lines.
std::string RefusedAt(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string mark = "# refused at: ";
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(mark, 0) == 0) {
            return line.substr(mark.size());
        }
    }
    return "";
}

class TypingTable : public testing::TestWithParam<std::string> {};

TEST_P(TypingTable, VerdictAndPlaceAsTheFileSays) {
    const std::filesystem::path file = kTable / (GetParam() + ".ksy");
    if (GetParam().rfind("accept-", 0) == 0) {
        EXPECT_NO_THROW(ReadDefinitionFile(file));
        return;
    }
    ASSERT_EQ(GetParam().rfind("refuse-", 0), 0u) << "a table file is accept-* or refuse-*";
    const std::string at = RefusedAt(file);
    ASSERT_FALSE(at.empty()) << "a refused case names its key in '# refused at: '";
    try {
        ReadDefinitionFile(file);
        ADD_FAILURE() << "accepted";
    } catch (const DefinitionError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind(file.string() + ": line ", 0), 0u) << message;
        EXPECT_NE(message.find("(" + at + "): "), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TypingTable, testing::ValuesIn(TableFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A chain of value instances, each naming the next, as long as a
// definition may hold: it is typed without exhausting the stack, and a
// fault at its far end is still found.
std::string Chain(int length, const std::string& last) {
    std::ostringstream ksy;
    ksy << "meta:\n  id: chain\nseq:\n  - id: a\n    type: u1\ninstances:\n";
    for (int i = 0; i < length; ++i) {
        ksy << "  v" << i << ":\n    value: v" << i + 1 << " + 1\n";
    }
    ksy << "  v" << length << ":\n    value: " << last << "\n";
    return ksy.str();
}

TEST(TypePass, TypesALongChainOfInstances) {
    EXPECT_NO_THROW(ReadDefinitionText(Chain(10000, "a"), "chain.ksy"));
    try {
        ReadDefinitionText(Chain(10000, "a.length"), "chain.ksy");
        ADD_FAILURE() << "accepted";
    } catch (const DefinitionError& e) {
        EXPECT_NE(std::string(e.what()).find("(instances.v10000.value): 'length' does not apply"),
                  std::string::npos)
            << e.what();
    }
}

// A text reached down the chain, added to an integer near its start.
TEST(TypePass, FollowsInstancesToTheirTypes) {
    std::string ksy = Chain(40, "'x'");
    EXPECT_THROW(ReadDefinitionText(ksy, "chain.ksy"), DefinitionError);
}

}  // namespace
}  // namespace orvanta::definition
