// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BeaconExport.h"

#include <sstream>

#include "export/CsvWriter.h"
#include "export/TlmReport.h"

namespace orvanta::app::BeaconExport {

// Writes the report into memory first, so the text can be handed on whole; the 2 matches the title
// and rule lines that mark the report.
ExportText Report(const std::vector<TlmEntry>& shown) {
    std::ostringstream report;
    TlmReport::WriteTlmReport(report, shown);
    return ExportText::WithHeading(report.str(), 2);
}

ExportText Csv(const RecordTable& table, const std::string& decimalSeparator) {
    std::ostringstream csv;
    CsvWriter writer(csv, decimalSeparator);
    writer.WriteTable(table);
    // Flushes the writer before str() reads the stream, so nothing the writer still holds is left
    // out of the CSV.
    writer.Flush();
    return ExportText::WithHeading(csv.str(), 1);
}

}  // namespace orvanta::app::BeaconExport
