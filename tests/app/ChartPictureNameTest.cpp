// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/ChartPictureName.h"

namespace orvanta::app {
namespace {

// Completed keeps a path whose suffix is ".png" or ".svg" in any letter case and otherwise appends
// the chosen format's suffix; FormatOf reads the format back. Only the last suffix counts
// ("c.png.txt"), "cpng" has no dot, and an empty path stays empty with no format.
TEST(ChartPictureNameTest, TheSuffixDecidesAndABareNameTakesTheChosenOne) {
    struct Case {
        const char* path;
        ChartPictureFormat chosen;
        const char* completed;
        std::optional<ChartPictureFormat> format;
    };
    const Case cases[] = {
        {"/d/c.png", ChartPictureFormat::Svg, "/d/c.png", ChartPictureFormat::Png},
        {"/d/c.svg", ChartPictureFormat::Png, "/d/c.svg", ChartPictureFormat::Svg},
        {"/d/c.SvG", ChartPictureFormat::Png, "/d/c.SvG", ChartPictureFormat::Svg},
        {"/d/c", ChartPictureFormat::Svg, "/d/c.svg", ChartPictureFormat::Svg},
        {"/d/c.kss", ChartPictureFormat::Png, "/d/c.kss.png", ChartPictureFormat::Png},
        {"/d/c.png.txt", ChartPictureFormat::Png, "/d/c.png.txt.png", ChartPictureFormat::Png},
        {"/d/cpng", ChartPictureFormat::Png, "/d/cpng.png", ChartPictureFormat::Png},
        {"", ChartPictureFormat::Png, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString completed =
            ChartPictureName::Completed(QString::fromUtf8(c.path), c.chosen);
        EXPECT_EQ(completed.toStdString(), c.completed) << c.path;
        EXPECT_EQ(ChartPictureName::FormatOf(completed), c.format) << c.path;
    }
    // A suffix of neither picture format yields no format rather than a default.
    EXPECT_EQ(ChartPictureName::FormatOf(QStringLiteral("/d/c.kss")), std::nullopt);
}

TEST(ChartPictureNameTest, SuggestedBesideTheLog) {
    // The log's last extension is dropped ("pass.1.kss" keeps "pass.1") and "-chart" is appended
    // without a picture suffix, which Completed adds later; an empty log gives "chart" alone.
    const std::pair<const char*, const char*> cases[] = {
        {"/logs/pass1.kss", "/logs/pass1-chart"},
        {"/logs/pass.1.kss", "/logs/pass.1-chart"},
        {"/logs/pass1", "/logs/pass1-chart"},
        {"", "chart"},
    };
    for (const auto& [log, suggested] : cases) {
        EXPECT_EQ(ChartPictureName::Suggested(QString::fromUtf8(log)).toStdString(), suggested)
            << log;
    }
}

}  // namespace
}  // namespace orvanta::app
