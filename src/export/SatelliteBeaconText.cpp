// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SatelliteBeaconText.h"

#include <cmath>

#include "export/CsvWriter.h"
#include "export/FieldJson.h"
#include "export/FieldText.h"
#include "export/JsonText.h"
#include "export/LineProtocol.h"

namespace orvanta::SatelliteBeaconText {

namespace {

using definition::FieldValue;

// A string field of the line protocol: quoted, with '"' and '\' escaped.
void AppendInfluxString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    out.push_back('"');
}

bool AppendInfluxValue(std::string& out, const FieldValue& value) {
    switch (value.kind) {
        case FieldValue::Kind::Integer:
            out.append(value.integer.ToString()).push_back(value.integer.Wide() ? 'u' : 'i');
            return true;
        case FieldValue::Kind::Float:
            return LineProtocol::AppendFloat(out, value.number);
        case FieldValue::Kind::Boolean:
            out.append(value.boolean ? "true" : "false");
            return true;
        case FieldValue::Kind::Text:
            AppendInfluxString(out, value.text);
            return true;
        case FieldValue::Kind::Bytes: {
            std::string hex;
            FieldJson::AppendHex(hex, value.text);
            AppendInfluxString(out, hex);
            return true;
        }
        case FieldValue::Kind::Absent:
            return false;
    }
    return false;
}

}  // namespace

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
        out.append(channels[i].name).append(" = ");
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

bool AppendInfluxFields(std::string& out, definition::FrameParser& beacon) {
    const std::size_t start = out.size();
    char separator = ' ';
    for (std::size_t i = 0; i < beacon.Satellite().channels.size(); ++i) {
        const std::size_t before = out.size();
        out.push_back(separator);
        LineProtocol::AppendKey(out, beacon.Satellite().channels[i].name);
        out.push_back('=');
        if (AppendInfluxValue(out, beacon.Field(i))) {
            separator = ',';
        } else {
            out.resize(before);
        }
    }
    return out.size() != start;
}

}  // namespace orvanta::SatelliteBeaconText
