// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SatelliteBeaconText.h"

#include "export/CsvWriter.h"
#include "export/FieldJson.h"
#include "export/FieldText.h"
#include "export/JsonText.h"

namespace orvanta::SatelliteBeaconText {

using definition::FieldValue;

void AppendJsonFields(std::string& out, definition::FrameParser& beacon) {
    const definition::Definition& satellite = beacon.Satellite();
    out.append("\"satellite\": ");
    JsonText::AppendUtf8(out, satellite.id);
    out.append(", \"fields\": {");
    const char* separator = "";
    for (std::size_t i = 0; i < satellite.channels.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (!value.Present()) {
            continue;
        }
        out.append(separator);
        separator = ", ";
        JsonText::AppendUtf8(out, satellite.channels[i].name);
        out.append(": ");
        FieldJson::AppendValue(out, value);
    }
    out.push_back('}');
}

void AppendCsvHeader(std::string& out, const definition::Definition& satellite) {
    for (const auto& channel : satellite.channels) {
        CsvWriter::AppendCell(out, channel.name);
    }
    out.append("\r\n");
}

void AppendCsvRow(std::string& out, definition::FrameParser& beacon) {
    for (std::size_t i = 0; i < beacon.Satellite().channels.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (value.kind == FieldValue::Kind::Text) {
            CsvWriter::AppendCell(out, value.text);
            continue;
        }
        FieldText::AppendExact(out, value);
        out.push_back(';');
    }
    out.append("\r\n");
}

void AppendFieldLines(std::string& out, definition::FrameParser& beacon, std::string_view lineEnd,
                      TextAppender appendText) {
    const auto& channels = beacon.Satellite().channels;
    std::string shown;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (!value.Present()) {
            continue;
        }
        appendText(out, channels[i].name);
        out.append(" = ");
        shown.clear();
        FieldText::AppendShown(shown, value, channels[i].decimals);
        appendText(out, shown);
        if (!channels[i].unit.empty()) {
            out.push_back(' ');
            appendText(out, channels[i].unit);
        }
        out.append(lineEnd);
    }
}

}  // namespace orvanta::SatelliteBeaconText
