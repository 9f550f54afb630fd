// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "BeaconBuilder.h"
#include "decode/RecordTableSink.h"
#include "model/Error.h"
#include "model/RecordTable.h"

namespace orvanta {
namespace {

TEST(RecordTableTest, BeaconsBeyondTheTableAreCountedNotStored) {
    RecordTable table;
    RecordTableSink sink(table);
    tools::BeaconBuilder beacon;
    for (int i = 1; i <= 1003; ++i) {
        beacon.Int32(30, i);
        sink.OnBeacon(beacon.Frame(), "");
    }
    EXPECT_EQ(table.RecordCount(), 1000);
    EXPECT_EQ(table.LeftOut(), 3);
    EXPECT_EQ(table.Record(1).Values[0], 1);
    EXPECT_EQ(table.Record(1000).Values[0], 1000);
    EXPECT_THROW(table.Record(1001), Error);
    EXPECT_THROW(table.Record(0), Error);
}

TEST(RecordTableTest, ResetStartsNumberingAgain) {
    RecordTable table(5);
    RecordTableSink sink(table);
    tools::BeaconBuilder beacon;
    for (int i = 1; i <= 7; ++i) {
        sink.OnBeacon(beacon.Int32(30, i).Frame(), "first");
    }
    table.Reset();
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.LeftOut(), 0);
    sink.OnBeacon(beacon.Int32(30, 42).Frame(), "second");
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.Record(1).Values[0], 42);
    EXPECT_EQ(table.Record(1).RxTimeText, "second");
    EXPECT_THROW(table.Record(2), Error) << "records of the earlier open are out of reach";
}

TEST(RecordTableTest, ALiveTableKeepsTheNewestAndCountsWhatScrolledOut) {
    RecordTable table(4);
    table.Reset(RecordTable::Overflow::DropOldest);
    RecordTableSink sink(table);
    tools::BeaconBuilder beacon;
    for (int i = 1; i <= 10; ++i) {
        sink.OnBeacon(beacon.Int32(30, i).Frame(), std::to_string(i));
    }
    ASSERT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(table.LeftOut(), 6);
    EXPECT_TRUE(table.DropsOldest());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(table.Record(n).Values[0], 6 + n) << "record " << n;
        EXPECT_EQ(table.Record(n).RxTimeText, std::to_string(6 + n));
    }
    table.Reset();
    EXPECT_FALSE(table.DropsOldest()) << "an open after a live session leaves out the newest again";
    sink.OnBeacon(beacon.Int32(30, 42).Frame(), "");
    EXPECT_EQ(table.Record(1).Values[0], 42);
}

}  // namespace
}  // namespace orvanta
