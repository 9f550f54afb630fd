// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FieldType.h"

namespace orvanta {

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
