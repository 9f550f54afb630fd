// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "app/ExportText.h"
#include "app/SatelliteSession.h"

namespace orvanta::app {

// The exports of a satellite defined by data, as texts to be written whole.
namespace SatelliteReport {

// The TLM report of beacon `row`: a `name = value unit` line (LF ended) for
// every field the beacon holds, its value as the grid shows it. Fields the
// beacon lacks are left out rather than written as 0.
std::string TlmText(const SatelliteSession& session, std::size_t row);

// The CSV file of every beacon: a header of the field names, then a line
// per beacon with empty cells where a beacon lacks a field.
std::string CsvText(const SatelliteSession& session);

// The same as exports. The report has no heading of its own: it is known by
// its lines of this satellite's fields; the CSV file by its header line.
ExportText TlmExport(const SatelliteSession& session, std::size_t row);
ExportText CsvExport(const SatelliteSession& session);

}  // namespace SatelliteReport

}  // namespace orvanta::app
