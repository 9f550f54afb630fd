// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/FrameParser.h"
#include "limits/LimitTable.h"
#include "model/BeaconRecord.h"

namespace orvanta {

// The "limits" member of a jsonl line: each value out of its bounds by
// caption, {"CDH Batt Volt": "red_low"}; {} when all are within them.
namespace LimitsJson {

// Two channels share a caption ("Radio Temp"); the caption then carries
// the worse of their states, red before amber, as a JSON object cannot
// hold one name twice.
void Append(std::string& out, const BeaconRecord& beacon, const LimitTable& limits);
// The same for a satellite's beacon, by field name.
void AppendFields(std::string& out, definition::FrameParser& beacon, const LimitTable& limits);

}  // namespace LimitsJson

}  // namespace orvanta
