// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/InfluxLineWriter.h"

#include <array>

#include "export/InfluxFieldKeys.h"
#include "export/LineProtocol.h"
#include "model/ChannelCatalogue.h"
#include "model/Windows1252.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// Each catalogue channel's caption is made unique, escaped and followed by "=" once here, so
// Append only copies the keys.
std::vector<std::string> EscapedKeys() {
    std::array<std::string_view, ChannelCatalogue::Count> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = ChannelCatalogue::At(i).Caption;
    }
    std::vector<std::string> keys;
    for (const auto& key : InfluxFieldKeys::Unique(captions)) {
        std::string escaped;
        LineProtocol::AppendKey(escaped, key);
        keys.push_back(escaped + "=");
    }
    return keys;
}

}  // namespace

InfluxLineWriter::InfluxLineWriter(std::string station) : keys_(EscapedKeys()) {
    if (!station.empty()) {
        station_ = ",station=";
        LineProtocol::AppendKey(station_, station);
    }
}

// The source is the trimmed text after the first "->"; without an arrow it is empty and Append
// leaves the satellite tag out. Each byte is read as Windows-1252 and re-encoded as UTF-8.
std::string InfluxLineWriter::SatelliteOf(std::string_view addressLabel) {
    const auto arrow = addressLabel.find("->");
    const std::string_view source =
        Trim(arrow == std::string_view::npos ? std::string_view() : addressLabel.substr(arrow + 2));
    std::string utf8;
    for (const char c : source) {
        Windows1252::AppendUtf8(utf8, Windows1252::CodePoint(static_cast<unsigned char>(c)));
    }
    return utf8;
}

bool InfluxLineWriter::Append(std::string& out, const BeaconRecord& beacon) {
    const std::size_t start = out.size();
    LineProtocol::AppendMeasurement(out, Measurement);
    const std::string satellite = SatelliteOf(beacon.AddressLabel);
    if (!satellite.empty()) {
        out += ",satellite=";
        LineProtocol::AppendKey(out, satellite);
    }
    const InfluxPointTimes::Stamp source = InfluxPointTimes::StampOf(beacon);
    out.append(station_).append(",time_source=").append(source.Source);
    char separator = ' ';
    // Each field is written with its separator first and cut back when AppendFloat declines the
    // value. The separator turns to ',' only after the first written field, so that field follows
    // the tags after a space.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::size_t before = out.size();
        out.append(1, separator).append(keys_[i]);
        if (LineProtocol::AppendFloat(out, beacon.Values[i])) {
            separator = ',';
        } else {
            out.resize(before);
        }
    }
    // A space still pending means no field was written. The measurement and tags are removed, so
    // `out` ends as it began.
    if (separator == ' ') {
        out.resize(start);
        return false;
    }
    // Only a beacon with a line takes a point's time.
    out.append(1, ' ').append(std::to_string(times_.Next(beacon).Ns)).append(1, '\n');
    return true;
}

// Write goes through Append, so a beacon without a line writes nothing and takes no point time.
void InfluxLineWriter::Write(std::ostream& out, const BeaconRecord& beacon) {
    std::string line;
    if (Append(line, beacon)) {
        out << line;
    }
}

}  // namespace orvanta
