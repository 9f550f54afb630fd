// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldFilter.h"

#include <gtest/gtest.h>

namespace orvanta::app {
namespace {

TEST(FieldFilterTest, PartOfTheNameOrCaptionInAnyCase) {
    struct Case {
        const char* typed;
        bool shown;
    };
    // The field batt_voltage, captioned "Battery voltage (°C sensor)".
    const Case cases[] = {
        {"", true},          {"   ", true},            // nothing typed shows all
        {"batt", true},      {"BATT_VOL", true},       // the name, any case
        {"ery vol", true},   {"VOLTAGE (°c", true},    // the caption, any case
        {" batt ", true},                              // blanks around do not count
        {"current", false},  {"batt voltage", false},  // neither holds it whole
        {"°C SENSOR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FieldFilter::Matches(QString::fromUtf8(c.typed), QStringLiteral("batt_voltage"),
                                       QString::fromUtf8("Battery voltage (°C sensor)")),
                  c.shown);
    }
}

}  // namespace
}  // namespace orvanta::app
