// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BeaconBuilder.h"
#include "net/SidsStation.h"

namespace orvanta::test {

// The station the submission tests report as.
inline const SidsStation kSubmittingStation{"DL1ABC-7", 43880, 41.8, -12.5};

// Beacon n of a pass: its clock and its byte 30 both say n.
inline tools::BeaconBuilder::Bytes SubmittedBeacon(int n) {
    return tools::BeaconBuilder().Address("CQ", "ORV1").ObcSeconds(n).Int32(30, n).Frame();
}

}  // namespace orvanta::test
