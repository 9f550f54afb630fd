// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SatelliteBeaconText.h"

#include "export/CsvWriter.h"
#include "export/FieldJson.h"
#include "export/FieldText.h"
#include "export/JsonText.h"

namespace orvanta::SatelliteBeaconText {

using definition::FieldValue;

// Escapes the id and every channel name once per definition, so each beacon line only appends
// ready text; keys[i] belongs to channel i, the same index AppendJsonFields passes to Field.
JsonNames::JsonNames(const definition::Definition& satellite) : satellite(&satellite) {
    head = "\"satellite\": ";
    JsonText::AppendUtf8(head, satellite.id);
    head.append(", \"fields\": {");
    keys.reserve(satellite.channels.size());
    for (const auto& channel : satellite.channels) {
        std::string key;
        JsonText::AppendUtf8(key, channel.name);
        // append returns key itself, so the stored key already ends in ": ".
        keys.push_back(key.append(": "));
    }
}

void AppendJsonFields(std::string& out, const JsonNames& names, NumberTextCache& floats,
                      definition::FrameParser& beacon) {
    out.append(names.head);
    // The comma follows whether a field was written, not i, because absent fields are skipped:
    // with field 0 absent and field 1 present, field 1 gets no leading ", ".
    bool first = true;
    for (std::size_t i = 0; i < names.keys.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (!value.Present()) {
            continue;
        }
        if (!first) {
            out.append(", ");
        }
        first = false;
        out.append(names.keys[i]);
        if (value.kind == FieldValue::Kind::Float) {
            out.append(floats.Text(value.number));
        } else {
            FieldJson::AppendValue(out, value);
        }
    }
    // Closes the object that head opened.
    out.push_back('}');
}

void AppendCsvHeader(std::string& out, const definition::Definition& satellite) {
    for (const auto& channel : satellite.channels) {
        CsvWriter::AppendCell(out, channel.name);
    }
    out.append("\r\n");
}

void AppendCsvRow(std::string& out, definition::FrameParser& beacon) {
    // Columns come from the beacon's own definition, so a row lines up with AppendCsvHeader for
    // that definition.
    for (std::size_t i = 0; i < beacon.Satellite().channels.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (value.kind == FieldValue::Kind::Text) {
            CsvWriter::AppendCell(out, value.text);
            continue;
        }
        // Non-text values are written here and closed with ';' explicitly.
        FieldText::AppendExact(out, value);
        out.push_back(';');
    }
    out.append("\r\n");
}

void AppendFieldLines(std::string& out, definition::FrameParser& beacon, std::string_view lineEnd,
                      TextAppender appendText) {
    const auto& channels = beacon.Satellite().channels;
    // Reused across fields so its buffer is allocated once; it must be cleared before each
    // AppendShown, which appends.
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
        // With no unit, the separating space is left out too.
        if (!channels[i].unit.empty()) {
            out.push_back(' ');
            appendText(out, channels[i].unit);
        }
        out.append(lineEnd);
    }
}

}  // namespace orvanta::SatelliteBeaconText
