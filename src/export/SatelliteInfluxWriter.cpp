// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SatelliteInfluxWriter.h"

#include "export/InfluxLineWriter.h"
#include "export/LineProtocol.h"
#include "export/SatelliteBeaconText.h"

namespace orvanta {

SatelliteInfluxWriter::SatelliteInfluxWriter(std::string station) {
    if (!station.empty()) {
        station_ = ",station=";
        LineProtocol::AppendKey(station_, station);
    }
}

bool SatelliteInfluxWriter::Append(std::string& out, definition::FrameParser& beacon,
                                   std::optional<std::int64_t> rxUnixMs) {
    const std::size_t start = out.size();
    LineProtocol::AppendMeasurement(out, InfluxLineWriter::Measurement);
    out.append(",satellite=");
    LineProtocol::AppendKey(out, beacon.Satellite().id);
    out.append(station_);
    const std::optional<std::int64_t> ns = times_.NextReceived(rxUnixMs);
    if (ns) {
        out.append(",time_source=rx");
    }
    if (!SatelliteBeaconText::AppendInfluxFields(out, beacon)) {
        out.resize(start);
        return false;
    }
    if (ns) {
        out.push_back(' ');
        out.append(std::to_string(*ns));
    }
    out.push_back('\n');
    return true;
}

}  // namespace orvanta
