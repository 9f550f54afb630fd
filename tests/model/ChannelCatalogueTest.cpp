// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "model/ChannelCatalogue.h"

namespace orvanta {
namespace {

TEST(ChannelCatalogueTest, GridPlacesFollowTheLayout) {
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const Channel& c = ChannelCatalogue::At(i);
        if (i == 58) {
            EXPECT_FALSE(c.Place.has_value()) << "channel 58 is decoded but not in the grid";
            continue;
        }
        ASSERT_TRUE(c.Place.has_value()) << i;
        EXPECT_TRUE(places.insert({c.Place->Column, c.Place->Row}).second)
            << "place used twice: " << i;
        if (i <= 35) {  // three to a row
            EXPECT_EQ(c.Place->Column, static_cast<int>(i % 3) + 1) << i;
            EXPECT_EQ(c.Place->Row, static_cast<int>(i / 3) + 1) << i;
        }
    }
    EXPECT_EQ(places.size(), 75u);
    EXPECT_EQ(ChannelCatalogue::At(48).Place, (GridPlace{1, 25}));
    EXPECT_EQ(ChannelCatalogue::At(57).Place, (GridPlace{2, 21}));
    EXPECT_EQ(ChannelCatalogue::At(59).Place, (GridPlace{2, 22}));
    EXPECT_EQ(ChannelCatalogue::At(75).Place, (GridPlace{3, 25}));
}

TEST(ChannelCatalogueTest, CaptionsUnitsAndRulesThatAreEasyToGetWrong) {
    EXPECT_EQ(ChannelCatalogue::At(0).Caption, "abs SD log block");
    EXPECT_EQ(ChannelCatalogue::At(17).Caption, "Radio Temp");
    EXPECT_EQ(ChannelCatalogue::At(56).Caption, "Radio Temp");
    EXPECT_EQ(ChannelCatalogue::At(18).Caption, "Radio RSSI (time)");
    EXPECT_EQ(ChannelCatalogue::At(47).Caption, "3V3/5V Conv Temp");
    EXPECT_EQ(ChannelCatalogue::At(66).Caption, "ADCS Att_B0");
    EXPECT_EQ(ChannelCatalogue::At(67).Caption, "ADCS Att B1");
    EXPECT_EQ(ChannelCatalogue::At(75).Caption, "ADCS Img pkts");
    EXPECT_EQ(ChannelCatalogue::At(17).Unit, "C");
    EXPECT_EQ(ChannelCatalogue::At(29).Unit, "mA");
    EXPECT_EQ(ChannelCatalogue::At(60).Unit, "");
    EXPECT_EQ(ChannelCatalogue::At(38).Rule, DisplayRule::OnOff);
    EXPECT_EQ(ChannelCatalogue::At(39).Rule, DisplayRule::OnOff);
    EXPECT_EQ(ChannelCatalogue::At(59).Rule, DisplayRule::Integer);
    EXPECT_EQ(ChannelCatalogue::At(55).Rule, DisplayRule::TwoDecimals);

    int withUnit = 0, twoDecimals = 0;
    for (const Channel& c : ChannelCatalogue::All()) {
        withUnit += c.Unit.empty() ? 0 : 1;
        twoDecimals += c.Rule == DisplayRule::TwoDecimals ? 1 : 0;
    }
    EXPECT_EQ(withUnit, 30);
    EXPECT_EQ(twoDecimals, 38);
}

}  // namespace
}  // namespace orvanta
