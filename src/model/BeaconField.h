// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// How a channel's raw value is laid out in the beacon frame. Multi-byte
// fields are little-endian.
enum class FieldType {
    Absent,      // named in the catalogue but not sent by the satellite: always 0
    Byte,        // 0 to 255
    SignedByte,  // -128 to 127
    UInt16,
    Int16,
    Int32,
    Float32,  // IEEE 754 single precision, widened to double
};

// Turns a field's raw reading into engineering units.
using CalibrationFunction = double (*)(double raw);

// For fields whose raw reading already is the value.
inline constexpr double Uncalibrated(double raw) {
    return raw;
}

// Where a channel stands in the beacon frame and how it is read. Positions
// count from 1, position 1 being the KISS command byte.
struct BeaconField {
    int Position = 0;
    FieldType Type = FieldType::Absent;
    CalibrationFunction Calibrate = Uncalibrated;
};

}  // namespace orvanta
