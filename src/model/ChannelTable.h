// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "model/Calibration.h"
#include "model/Channel.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {

// The beacon's 76 channels, one row each: caption, unit, display rule, grid
// place, and the field and calibration the decoder takes the value from.
// Positions 1 to 29 carry the KISS command byte, the addresses and the
// on-board clock; 60, 61, 71, 103, 123 to 126 and 184 to 187 are not read.
// "Err Counts" and "Temp #3" are shown but not sent, so they stay 0.
// clang-format off
inline constexpr std::array<Channel, ChannelCatalogue::Count> ChannelTable{{
    {"abs SD log block",  "",   DisplayRule::Integer,     GridPlace{1, 1},  {30, FieldType::Int32}},                                    // 0
    {"SD Offset Events",  "",   DisplayRule::Integer,     GridPlace{2, 1},  {34, FieldType::Int32}},                                    // 1
    {"SD Offset SCI",     "",   DisplayRule::Integer,     GridPlace{3, 1},  {38, FieldType::Int32}},                                    // 2
    {"SD Offset HK",      "",   DisplayRule::Integer,     GridPlace{1, 2},  {42, FieldType::Int32}},                                    // 3
    {"SD Offset WOD",     "",   DisplayRule::Integer,     GridPlace{2, 2},  {46, FieldType::Int32}},                                    // 4
    {"CDH Info",          "",   DisplayRule::Integer,     GridPlace{3, 2},  {50, FieldType::Byte}},                                     // 5
    {"Power States",      "",   DisplayRule::Integer,     GridPlace{1, 3},  {51, FieldType::Byte}},                                     // 6
    {"Cmd Counts",        "",   DisplayRule::Integer,     GridPlace{2, 3},  {52, FieldType::UInt16}},                                   // 7
    {"acc CmdCount",      "",   DisplayRule::Integer,     GridPlace{3, 3},  {54, FieldType::UInt16}},                                   // 8
    {"rej CmdCount",      "",   DisplayRule::Integer,     GridPlace{1, 4},  {56, FieldType::UInt16}},                                   // 9
    {"last CmdStatus",    "",   DisplayRule::Integer,     GridPlace{2, 4},  {58, FieldType::Byte}},                                     // 10
    {"last CmdOpCode",    "",   DisplayRule::Integer,     GridPlace{3, 4},  {59, FieldType::Byte}},                                     // 11
    {"Err Counts",        "",   DisplayRule::Integer,     GridPlace{1, 5},  {}},                                                        // 12
    {"SD Card Info",      "",   DisplayRule::Integer,     GridPlace{2, 5},  {62, FieldType::Byte}},                                     // 13
    {"Table Status",      "",   DisplayRule::Integer,     GridPlace{3, 5},  {63, FieldType::Byte}},                                     // 14
    {"RCON Status",       "",   DisplayRule::Integer,     GridPlace{1, 6},  {64, FieldType::UInt16}},                                   // 15
    {"SC Mode",           "",   DisplayRule::Integer,     GridPlace{2, 6},  {66, FieldType::Byte}},                                     // 16
    {"Radio Temp",        "C",  DisplayRule::Integer,     GridPlace{3, 6},  {67, FieldType::Int16}},                                    // 17
    {"Radio RSSI (time)", "",   DisplayRule::Integer,     GridPlace{1, 7},  {69, FieldType::UInt16}},                                   // 18
    {"Radio RSSI",        "",   DisplayRule::Integer,     GridPlace{2, 7},  {72, FieldType::Byte}},                                     // 19
    {"Bytes received",    "",   DisplayRule::Integer,     GridPlace{3, 7},  {73, FieldType::Int32}},                                    // 20
    {"Bytes sent",        "",   DisplayRule::Integer,     GridPlace{1, 8},  {77, FieldType::Int32}},                                    // 21
    {"Amp Level",         "",   DisplayRule::Integer,     GridPlace{2, 8},  {81, FieldType::Byte}},                                     // 22
    {"CDH Temp",          "",   DisplayRule::Integer,     GridPlace{3, 8},  {82, FieldType::Byte}},                                     // 23
    {"CDH 5V",            "V",  DisplayRule::TwoDecimals, GridPlace{1, 9},  {83, FieldType::Byte, Calibration::CdhFiveVolt}},           // 24
    {"CDH Batt Volt",     "V",  DisplayRule::TwoDecimals, GridPlace{2, 9},  {84, FieldType::Byte, Calibration::CdhBatteryVoltage}},     // 25
    {"EPS 8V4 Volt",      "V",  DisplayRule::TwoDecimals, GridPlace{3, 9},  {85, FieldType::Byte, Calibration::BusVoltage}},            // 26
    {"EPS 5V Volt",       "V",  DisplayRule::TwoDecimals, GridPlace{1, 10}, {86, FieldType::Byte, Calibration::BusVoltage}},            // 27
    {"EPS 3V3 Volt",      "V",  DisplayRule::TwoDecimals, GridPlace{2, 10}, {87, FieldType::Byte, Calibration::BusVoltage}},            // 28
    {"EPS 8V4 Curr",      "mA", DisplayRule::TwoDecimals, GridPlace{3, 10}, {88, FieldType::Byte, Calibration::PowerCurrent}},          // 29
    {"EPS 5V Curr",       "mA", DisplayRule::TwoDecimals, GridPlace{1, 11}, {89, FieldType::Byte, Calibration::PowerCurrent}},          // 30
    {"EPS 3V3 Curr",      "mA", DisplayRule::TwoDecimals, GridPlace{2, 11}, {90, FieldType::Byte, Calibration::PowerCurrent}},          // 31
    {"PV1 Volt",          "V",  DisplayRule::TwoDecimals, GridPlace{3, 11}, {91, FieldType::Byte, Calibration::PanelVoltage}},          // 32
    {"PV2 Volt",          "V",  DisplayRule::TwoDecimals, GridPlace{1, 12}, {92, FieldType::Byte, Calibration::PanelVoltage}},          // 33
    {"PV1 Curr",          "mA", DisplayRule::TwoDecimals, GridPlace{2, 12}, {93, FieldType::Byte, Calibration::PowerCurrent}},          // 34
    {"PV2 Curr",          "mA", DisplayRule::TwoDecimals, GridPlace{3, 12}, {94, FieldType::Byte, Calibration::PowerCurrent}},          // 35
    {"Batt Temp #1",      "C",  DisplayRule::TwoDecimals, GridPlace{1, 13}, {95, FieldType::UInt16, Calibration::BatteryTemperature}},  // 36
    {"Batt Temp #2",      "C",  DisplayRule::TwoDecimals, GridPlace{1, 14}, {97, FieldType::UInt16, Calibration::BatteryTemperature}},  // 37
    {"Battery Heater",    "",   DisplayRule::OnOff,       GridPlace{1, 15}, {99, FieldType::Byte}},                                     // 38
    {"Battery Monitor",   "",   DisplayRule::OnOff,       GridPlace{1, 16}, {100, FieldType::Byte}},                                    // 39
    {"Temp #1",           "C",  DisplayRule::TwoDecimals, GridPlace{1, 17}, {101, FieldType::Byte, Calibration::BoardTemperature}},     // 40
    {"Temp #2",           "C",  DisplayRule::TwoDecimals, GridPlace{1, 18}, {102, FieldType::Byte, Calibration::BoardTemperature}},     // 41
    {"Temp #3",           "C",  DisplayRule::TwoDecimals, GridPlace{1, 19}, {}},                                                        // 42
    {"Batt Volt",         "V",  DisplayRule::TwoDecimals, GridPlace{1, 20}, {104, FieldType::Byte, Calibration::BatteryVoltage}},       // 43
    {"Batt Charge Curr",  "mA", DisplayRule::TwoDecimals, GridPlace{1, 21}, {105, FieldType::Byte, Calibration::BatteryCurrent}},       // 44
    {"Batt Drain Curr",   "mA", DisplayRule::TwoDecimals, GridPlace{1, 22}, {106, FieldType::Byte, Calibration::BatteryCurrent}},       // 45
    {"8V4 Conv Temp",     "C",  DisplayRule::Integer,     GridPlace{1, 23}, {107, FieldType::Byte}},                                    // 46
    {"3V3/5V Conv Temp",  "C",  DisplayRule::Integer,     GridPlace{1, 24}, {108, FieldType::Byte}},                                    // 47
    {"FG Cell Voltage",   "",   DisplayRule::Integer,     GridPlace{1, 25}, {109, FieldType::Byte}},                                    // 48
    {"FG Charge State",   "",   DisplayRule::Integer,     GridPlace{2, 13}, {110, FieldType::Byte}},                                    // 49
    {"FG Charge Rate",    "",   DisplayRule::Integer,     GridPlace{2, 14}, {111, FieldType::Byte}},                                    // 50
    {"INMS 5V Bus",       "V",  DisplayRule::TwoDecimals, GridPlace{2, 15}, {112, FieldType::Byte, Calibration::BusVoltage}},           // 51
    {"INMS 3V5 Bus",      "V",  DisplayRule::TwoDecimals, GridPlace{2, 16}, {113, FieldType::Byte, Calibration::BusVoltage}},           // 52
    {"INMS 5V Curr",      "mA", DisplayRule::TwoDecimals, GridPlace{2, 17}, {114, FieldType::Byte, Calibration::InmsCurrent}},          // 53
    {"INMS 3V5 Curr",     "mA", DisplayRule::TwoDecimals, GridPlace{2, 18}, {115, FieldType::Byte, Calibration::InmsCurrent}},          // 54
    {"INMS Temp",         "C",  DisplayRule::TwoDecimals, GridPlace{2, 19}, {116, FieldType::Byte, Calibration::InmsTemperature}},      // 55
    {"Radio Temp",        "C",  DisplayRule::Integer,     GridPlace{2, 20}, {117, FieldType::SignedByte}},                              // 56
    {"ADCS Status",       "",   DisplayRule::Integer,     GridPlace{2, 21}, {118, FieldType::Byte}},                                    // 57
    {"ADCS errMask",      "",   DisplayRule::Integer,     std::nullopt,     {119, FieldType::Int32}},                                   // 58
    {"ADCS CPU Temp",     "C",  DisplayRule::Integer,     GridPlace{2, 22}, {127, FieldType::UInt16, Calibration::CpuTemperature}},     // 59
    {"ADCS Pos X",        "",   DisplayRule::TwoDecimals, GridPlace{2, 23}, {129, FieldType::Float32}},                                 // 60
    {"ADCS Pos Y",        "",   DisplayRule::TwoDecimals, GridPlace{2, 24}, {133, FieldType::Float32}},                                 // 61
    {"ADCS Pos Z",        "",   DisplayRule::TwoDecimals, GridPlace{2, 25}, {137, FieldType::Float32}},                                 // 62
    {"ADCS Velo X",       "",   DisplayRule::TwoDecimals, GridPlace{3, 13}, {141, FieldType::Float32}},                                 // 63
    {"ADCS Velo Y",       "",   DisplayRule::TwoDecimals, GridPlace{3, 14}, {145, FieldType::Float32}},                                 // 64
    {"ADCS Velo Z",       "",   DisplayRule::TwoDecimals, GridPlace{3, 15}, {149, FieldType::Float32}},                                 // 65
    {"ADCS Att_B0",       "",   DisplayRule::TwoDecimals, GridPlace{3, 16}, {153, FieldType::Float32}},                                 // 66
    {"ADCS Att B1",       "",   DisplayRule::TwoDecimals, GridPlace{3, 17}, {157, FieldType::Float32}},                                 // 67
    {"ADCS Att B2",       "",   DisplayRule::TwoDecimals, GridPlace{3, 18}, {161, FieldType::Float32}},                                 // 68
    {"ADCS Att B3",       "",   DisplayRule::TwoDecimals, GridPlace{3, 19}, {165, FieldType::Float32}},                                 // 69
    {"ADCS Rolldot",      "",   DisplayRule::TwoDecimals, GridPlace{3, 20}, {169, FieldType::Float32}},                                 // 70
    {"ADCS Pitchdot",     "",   DisplayRule::TwoDecimals, GridPlace{3, 21}, {173, FieldType::Float32}},                                 // 71
    {"ADCS Yawdot",       "",   DisplayRule::TwoDecimals, GridPlace{3, 22}, {177, FieldType::Float32}},                                 // 72
    {"ADCS load succ",    "",   DisplayRule::Integer,     GridPlace{3, 23}, {181, FieldType::Byte}},                                    // 73
    {"ADCS load fail",    "",   DisplayRule::Integer,     GridPlace{3, 24}, {182, FieldType::Byte}},                                    // 74
    {"ADCS Img pkts",     "",   DisplayRule::Integer,     GridPlace{3, 25}, {183, FieldType::Byte}},                                    // 75
}};
// clang-format on

}  // namespace orvanta
