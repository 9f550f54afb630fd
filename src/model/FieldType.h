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

}  // namespace orvanta
