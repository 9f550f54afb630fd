// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SatelliteInfluxWriter.h"

#include <string_view>

#include "export/FieldText.h"
#include "export/InfluxFieldKeys.h"
#include "export/InfluxLineWriter.h"
#include "export/LineProtocol.h"

namespace orvanta {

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

// The value as its field's type writes it; false (nothing appended) when
// that type cannot carry it: a NaN or an infinity, an integer beyond the
// signed range, or another kind than the field's (a value instance that
// changes its kind from frame to frame).
bool AppendTyped(std::string& out, const FieldValue& value, InfluxFieldType type) {
    switch (type) {
        case InfluxFieldType::Integer:
            if (value.kind != FieldValue::Kind::Integer || value.integer.Wide()) {
                return false;
            }
            value.integer.AppendTo(out);
            out.push_back('i');
            return true;
        case InfluxFieldType::Float:
            if (value.kind == FieldValue::Kind::Integer) {
                return LineProtocol::AppendFloat(out, value.integer.ToDouble());
            }
            return value.kind == FieldValue::Kind::Float &&
                   LineProtocol::AppendFloat(out, value.number);
        case InfluxFieldType::Boolean:
            if (value.kind != FieldValue::Kind::Boolean) {
                return false;
            }
            out.append(value.boolean ? "true" : "false");
            return true;
        case InfluxFieldType::String: {
            if (!value.Present()) {
                return false;
            }
            std::string text;
            FieldText::AppendExact(text, value);
            AppendInfluxString(out, text);
            return true;
        }
        case InfluxFieldType::Open:
            break;
    }
    return false;
}

}  // namespace

// The run's stamp is a millisecond as a reception stamp is, its beacons in
// the nanoseconds below it (and on past them, as none can share its slots).
SatelliteInfluxWriter::SatelliteInfluxWriter(std::string station, std::int64_t runStartMs)
    : runStartNs_(runStartMs * InfluxPointTimes::Slots) {
    if (!station.empty()) {
        station_ = ",station=";
        LineProtocol::AppendKey(station_, station);
    }
}

void SatelliteInfluxWriter::Prepare(const definition::Definition& satellite) {
    satellite_ = &satellite;
    tags_.clear();
    if (!satellite.id.empty()) {
        tags_ = ",satellite=";
        LineProtocol::AppendKey(tags_, satellite.id);
    }
    tags_.append(station_);
    std::vector<std::string_view> names;
    for (const auto& channel : satellite.channels) {
        names.push_back(channel.name);
    }
    keys_ = InfluxFieldKeys::ForFields(names);
    for (std::string& key : keys_) {
        key.push_back('=');
    }
    types_ = InfluxFieldTypes::Of(satellite);
}

bool SatelliteInfluxWriter::AppendFields(std::string& out, definition::FrameParser& beacon) {
    char separator = ' ';
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const FieldValue value = beacon.Field(i);
        if (types_[i] == InfluxFieldType::Open) {
            types_[i] = InfluxFieldTypes::OfValue(value);
        }
        const std::size_t before = out.size();
        out.push_back(separator);
        out.append(keys_[i]);
        if (AppendTyped(out, value, types_[i])) {
            separator = ',';
        } else {
            out.resize(before);
        }
    }
    return separator == ',';
}

bool SatelliteInfluxWriter::Append(std::string& out, definition::FrameParser& beacon,
                                   std::optional<std::int64_t> rxUnixMs) {
    if (satellite_ != &beacon.Satellite()) {
        Prepare(beacon.Satellite());
    }
    fields_.clear();
    if (!AppendFields(fields_, beacon)) {
        return false;
    }
    // Only a beacon with a line takes a point's time.
    const std::optional<std::int64_t> received = times_.NextReceived(rxUnixMs);
    LineProtocol::AppendMeasurement(out, InfluxLineWriter::Measurement);
    out.append(tags_);
    out.append(received ? ",time_source=rx" : ",time_source=run");
    out.append(fields_);
    const std::int64_t ns = received ? *received : runStartNs_ + unstamped_++;
    out.push_back(' ');
    out.append(std::to_string(ns));
    out.push_back('\n');
    return true;
}

}  // namespace orvanta
