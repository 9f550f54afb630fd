// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteReport.h"

#include <utility>
#include <vector>

#include "definition/FrameParser.h"
#include "export/FieldText.h"
#include "export/SatelliteBeaconText.h"

namespace orvanta::app::SatelliteReport {

// Fields are written in the definition's channel order. For example, channel "temp" with unit "C"
// gives "temp = <value as shown> C". A beacon with no present field gives an empty text.
std::string TlmText(const SatelliteSession& session, std::size_t row) {
    const auto& channels = session.Satellite().channels;
    std::string text;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const definition::FieldValue value = session.Table().Value(row, i);
        if (!value.Present()) {
            continue;
        }
        text += channels[i].name;
        text += " = ";
        FieldText::AppendShown(text, value, channels[i].decimals);
        // Without a unit, the line ends right after the value, with no trailing space.
        if (!channels[i].unit.empty()) {
            text += ' ';
            text += channels[i].unit;
        }
        text += '\n';
    }
    return text;
}

// Each beacon's frame is parsed again, so the CSV holds exactly what the
// command-line decoder writes for it.
std::string CsvText(const SatelliteSession& session) {
    std::string text;
    // The header is written even when the table holds no beacons.
    SatelliteBeaconText::AppendCsvHeader(text, session.Satellite());
    // The parser is built once and reused for every row.
    definition::FrameParser parser(session.Satellite());
    for (std::size_t row = 0; row < session.Table().Size(); ++row) {
        // A stored frame the parser rejects on this second pass gives no CSV line, so there can be
        // fewer lines than Table().Size().
        if (parser.Parse(session.Table().Frame(row))) {
            SatelliteBeaconText::AppendCsvRow(text, parser);
        }
    }
    return text;
}

ExportText TlmExport(const SatelliteSession& session, std::size_t row) {
    // The channel names go with the text, so the export is recognised by its lines of this
    // satellite's fields.
    std::vector<std::string> names;
    for (const auto& channel : session.Satellite().channels) {
        names.push_back(channel.name);
    }
    return {QByteArray::fromStdString(TlmText(session, row)),
            OwnExport::FieldLines(std::move(names))};
}

ExportText CsvExport(const SatelliteSession& session) {
    // The 1 counts the single header line that heads the CSV text.
    return ExportText::WithHeading(CsvText(session), 1);
}

}  // namespace orvanta::app::SatelliteReport
