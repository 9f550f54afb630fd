// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteCatalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SatelliteTestFiles.h"
#include "app/SatelliteChoiceStore.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

class SatelliteCatalogueTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running at once from sharing a
    // folder.
    SatelliteCatalogueTest()
        : root_(fs::temp_directory_path() /
                ("orvanta-satellite-catalogue-" + std::to_string(::getpid()))) {
        fs::create_directories(root_);
    }
    ~SatelliteCatalogueTest() override { fs::remove_all(root_); }

    void Copy(const std::string& name, const fs::path& folder, const std::string& as) {
        fs::create_directories(folder);
        // Copies one of the shared test definitions into the folder under a new name.
        fs::copy_file(test::TestDefinitionPath(name), folder / as);
    }

    fs::path root_;
};

TEST_F(SatelliteCatalogueTest, ListsTheBuiltInFirstThenEachFoldersDefinitionsByName) {
    // The first folder is data/satellites; the second is found from the program folder usr/bin as
    // usr/share/orvanta/satellites.
    const auto folders = SatelliteCatalogue::Folders(root_ / "data", root_ / "usr" / "bin");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], root_ / "data" / "satellites");
    EXPECT_EQ(folders[1], root_ / "usr" / "share" / "orvanta" / "satellites");
    Copy("text_records", folders[0], "b.ksy");
    Copy("ax25_beacon", folders[0], "a.ksy");
    Copy("csp_telemetry", folders[1], "csp.ksy");
    // Only .ksy files are definitions, so notes.txt must not be listed.
    std::ofstream(folders[0] / "notes.txt") << "not a definition";
    std::ofstream(folders[1] / "broken.ksy")
        << "meta:\n  id: broken\nseq:\n  - id: a\n    type: u7\n";

    const std::vector<SatelliteChoice> choices = SatelliteCatalogue::List(folders);
    // The built-in, then each folder's definitions sorted by file name and in folder order: a, b,
    // broken, csp makes five.
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_TRUE(choices[0].BuiltIn());
    EXPECT_EQ(choices[1].File, folders[0] / "a.ksy");
    EXPECT_EQ(choices[1].Name, "AX.25 beacon with housekeeping, whole-orbit and message payloads");
    EXPECT_EQ(choices[2].File, folders[0] / "b.ksy");
    EXPECT_EQ(choices[3].File, folders[1] / "broken.ksy");
    // A definition that cannot be read is named by its file name.
    EXPECT_EQ(choices[3].Name, "broken.ksy");
    EXPECT_NE(choices[3].Problem.find("line 5"), std::string::npos) << choices[3].Problem;
    EXPECT_EQ(choices[4].File, folders[1] / "csp.ksy");
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Only the broken definition carries a problem, and every choice has a name.
        EXPECT_EQ(choices[i].Problem.empty(), i != 3) << i;
        EXPECT_FALSE(choices[i].Name.empty());
    }
}

TEST_F(SatelliteCatalogueTest, FoldersThatDoNotExistOfferOnlyTheBuiltIn) {
    // Missing folders are passed over without an entry, leaving the built-in alone.
    const auto choices = SatelliteCatalogue::List({root_ / "none", root_ / "neither"});
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].BuiltIn());
}

TEST_F(SatelliteCatalogueTest, TheChoiceIsRememberedAndTheBuiltInForgetsIt) {
    // The choice is kept in a file under this folder, so a second store built on the same path
    // reads it back.
    const SatelliteChoiceStore store(root_ / "config" / "orvanta");
    EXPECT_FALSE(store.Load());
    store.Save(fs::path("/somewhere/my sat.ksy"));
    EXPECT_EQ(SatelliteChoiceStore(root_ / "config" / "orvanta").Load(),
              fs::path("/somewhere/my sat.ksy"));
    // Saving nullopt, which stands for the built-in, makes Load come back empty again.
    store.Save(std::nullopt);
    EXPECT_FALSE(store.Load());
}

}  // namespace
}  // namespace orvanta::app
