// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ChannelCatalogue.h"

#include <cassert>

namespace orvanta {

namespace {

// clang-format off
constexpr std::array<Channel, ChannelCatalogue::Count> kChannels{{
    Channel{"abs SD log block", "", DisplayRule::Integer, GridPlace{1, 1}},  // 0
    Channel{"SD Offset Events", "", DisplayRule::Integer, GridPlace{2, 1}},  // 1
    Channel{"SD Offset SCI", "", DisplayRule::Integer, GridPlace{3, 1}},  // 2
    Channel{"SD Offset HK", "", DisplayRule::Integer, GridPlace{1, 2}},  // 3
    Channel{"SD Offset WOD", "", DisplayRule::Integer, GridPlace{2, 2}},  // 4
    Channel{"CDH Info", "", DisplayRule::Integer, GridPlace{3, 2}},  // 5
    Channel{"Power States", "", DisplayRule::Integer, GridPlace{1, 3}},  // 6
    Channel{"Cmd Counts", "", DisplayRule::Integer, GridPlace{2, 3}},  // 7
    Channel{"acc CmdCount", "", DisplayRule::Integer, GridPlace{3, 3}},  // 8
    Channel{"rej CmdCount", "", DisplayRule::Integer, GridPlace{1, 4}},  // 9
    Channel{"last CmdStatus", "", DisplayRule::Integer, GridPlace{2, 4}},  // 10
    Channel{"last CmdOpCode", "", DisplayRule::Integer, GridPlace{3, 4}},  // 11
    Channel{"Err Counts", "", DisplayRule::Integer, GridPlace{1, 5}},  // 12
    Channel{"SD Card Info", "", DisplayRule::Integer, GridPlace{2, 5}},  // 13
    Channel{"Table Status", "", DisplayRule::Integer, GridPlace{3, 5}},  // 14
    Channel{"RCON Status", "", DisplayRule::Integer, GridPlace{1, 6}},  // 15
    Channel{"SC Mode", "", DisplayRule::Integer, GridPlace{2, 6}},  // 16
    Channel{"Radio Temp", "C", DisplayRule::Integer, GridPlace{3, 6}},  // 17
    Channel{"Radio RSSI (time)", "", DisplayRule::Integer, GridPlace{1, 7}},  // 18
    Channel{"Radio RSSI", "", DisplayRule::Integer, GridPlace{2, 7}},  // 19
    Channel{"Bytes received", "", DisplayRule::Integer, GridPlace{3, 7}},  // 20
    Channel{"Bytes sent", "", DisplayRule::Integer, GridPlace{1, 8}},  // 21
    Channel{"Amp Level", "", DisplayRule::Integer, GridPlace{2, 8}},  // 22
    Channel{"CDH Temp", "", DisplayRule::Integer, GridPlace{3, 8}},  // 23
    Channel{"CDH 5V", "V", DisplayRule::TwoDecimals, GridPlace{1, 9}},  // 24
    Channel{"CDH Batt Volt", "V", DisplayRule::TwoDecimals, GridPlace{2, 9}},  // 25
    Channel{"EPS 8V4 Volt", "V", DisplayRule::TwoDecimals, GridPlace{3, 9}},  // 26
    Channel{"EPS 5V Volt", "V", DisplayRule::TwoDecimals, GridPlace{1, 10}},  // 27
    Channel{"EPS 3V3 Volt", "V", DisplayRule::TwoDecimals, GridPlace{2, 10}},  // 28
    Channel{"EPS 8V4 Curr", "mA", DisplayRule::TwoDecimals, GridPlace{3, 10}},  // 29
    Channel{"EPS 5V Curr", "mA", DisplayRule::TwoDecimals, GridPlace{1, 11}},  // 30
    Channel{"EPS 3V3 Curr", "mA", DisplayRule::TwoDecimals, GridPlace{2, 11}},  // 31
    Channel{"PV1 Volt", "V", DisplayRule::TwoDecimals, GridPlace{3, 11}},  // 32
    Channel{"PV2 Volt", "V", DisplayRule::TwoDecimals, GridPlace{1, 12}},  // 33
    Channel{"PV1 Curr", "mA", DisplayRule::TwoDecimals, GridPlace{2, 12}},  // 34
    Channel{"PV2 Curr", "mA", DisplayRule::TwoDecimals, GridPlace{3, 12}},  // 35
    Channel{"Batt Temp #1", "C", DisplayRule::TwoDecimals, GridPlace{1, 13}},  // 36
    Channel{"Batt Temp #2", "C", DisplayRule::TwoDecimals, GridPlace{1, 14}},  // 37
    Channel{"Battery Heater", "", DisplayRule::OnOff, GridPlace{1, 15}},  // 38
    Channel{"Battery Monitor", "", DisplayRule::OnOff, GridPlace{1, 16}},  // 39
    Channel{"Temp #1", "C", DisplayRule::TwoDecimals, GridPlace{1, 17}},  // 40
    Channel{"Temp #2", "C", DisplayRule::TwoDecimals, GridPlace{1, 18}},  // 41
    Channel{"Temp #3", "C", DisplayRule::TwoDecimals, GridPlace{1, 19}},  // 42
    Channel{"Batt Volt", "V", DisplayRule::TwoDecimals, GridPlace{1, 20}},  // 43
    Channel{"Batt Charge Curr", "mA", DisplayRule::TwoDecimals, GridPlace{1, 21}},  // 44
    Channel{"Batt Drain Curr", "mA", DisplayRule::TwoDecimals, GridPlace{1, 22}},  // 45
    Channel{"8V4 Conv Temp", "C", DisplayRule::Integer, GridPlace{1, 23}},  // 46
    Channel{"3V3/5V Conv Temp", "C", DisplayRule::Integer, GridPlace{1, 24}},  // 47
    Channel{"FG Cell Voltage", "", DisplayRule::Integer, GridPlace{1, 25}},  // 48
    Channel{"FG Charge State", "", DisplayRule::Integer, GridPlace{2, 13}},  // 49
    Channel{"FG Charge Rate", "", DisplayRule::Integer, GridPlace{2, 14}},  // 50
    Channel{"INMS 5V Bus", "V", DisplayRule::TwoDecimals, GridPlace{2, 15}},  // 51
    Channel{"INMS 3V5 Bus", "V", DisplayRule::TwoDecimals, GridPlace{2, 16}},  // 52
    Channel{"INMS 5V Curr", "mA", DisplayRule::TwoDecimals, GridPlace{2, 17}},  // 53
    Channel{"INMS 3V5 Curr", "mA", DisplayRule::TwoDecimals, GridPlace{2, 18}},  // 54
    Channel{"INMS Temp", "C", DisplayRule::TwoDecimals, GridPlace{2, 19}},  // 55
    Channel{"Radio Temp", "C", DisplayRule::Integer, GridPlace{2, 20}},  // 56
    Channel{"ADCS Status", "", DisplayRule::Integer, GridPlace{2, 21}},  // 57
    Channel{"ADCS errMask", "", DisplayRule::Integer, std::nullopt},  // 58
    Channel{"ADCS CPU Temp", "C", DisplayRule::Integer, GridPlace{2, 22}},  // 59
    Channel{"ADCS Pos X", "", DisplayRule::TwoDecimals, GridPlace{2, 23}},  // 60
    Channel{"ADCS Pos Y", "", DisplayRule::TwoDecimals, GridPlace{2, 24}},  // 61
    Channel{"ADCS Pos Z", "", DisplayRule::TwoDecimals, GridPlace{2, 25}},  // 62
    Channel{"ADCS Velo X", "", DisplayRule::TwoDecimals, GridPlace{3, 13}},  // 63
    Channel{"ADCS Velo Y", "", DisplayRule::TwoDecimals, GridPlace{3, 14}},  // 64
    Channel{"ADCS Velo Z", "", DisplayRule::TwoDecimals, GridPlace{3, 15}},  // 65
    Channel{"ADCS Att_B0", "", DisplayRule::TwoDecimals, GridPlace{3, 16}},  // 66
    Channel{"ADCS Att B1", "", DisplayRule::TwoDecimals, GridPlace{3, 17}},  // 67
    Channel{"ADCS Att B2", "", DisplayRule::TwoDecimals, GridPlace{3, 18}},  // 68
    Channel{"ADCS Att B3", "", DisplayRule::TwoDecimals, GridPlace{3, 19}},  // 69
    Channel{"ADCS Rolldot", "", DisplayRule::TwoDecimals, GridPlace{3, 20}},  // 70
    Channel{"ADCS Pitchdot", "", DisplayRule::TwoDecimals, GridPlace{3, 21}},  // 71
    Channel{"ADCS Yawdot", "", DisplayRule::TwoDecimals, GridPlace{3, 22}},  // 72
    Channel{"ADCS load succ", "", DisplayRule::Integer, GridPlace{3, 23}},  // 73
    Channel{"ADCS load fail", "", DisplayRule::Integer, GridPlace{3, 24}},  // 74
    Channel{"ADCS Img pkts", "", DisplayRule::Integer, GridPlace{3, 25}},  // 75
}};
// clang-format on

}  // namespace

const Channel& ChannelCatalogue::At(std::size_t index) {
    assert(index < Count);
    return kChannels[index];
}

std::span<const Channel, ChannelCatalogue::Count> ChannelCatalogue::All() {
    return kChannels;
}

}  // namespace orvanta
