// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JsonlFormatter.h"

#include <algorithm>

#include "decode/ObcClock.h"
#include "export/JsonText.h"
#include "export/LimitsJson.h"
#include "export/SatelliteBeaconText.h"
#include "model/UtcTime.h"

namespace orvanta {

void JsonlFormatter::OnBeacon(std::int64_t record, std::string_view file,
                              const BeaconRecord& beacon) {
    std::string& text = sink_.Text();
    AppendHead(text, record, file);
    text.append(", \"address\": ");
    JsonText::AppendString(text, beacon.AddressLabel);
    text.append(", \"obc_seconds\": ").append(std::to_string(beacon.ObcSeconds));
    text.append(", \"obc_time\": \"");
    ObcClock::J2000DateTime(beacon.ObcSeconds).AppendText(text, 'T');
    text.append("\", \"rx_time\": ");
    JsonText::AppendString(text, beacon.RxTimeText);
    AppendReception(text, beacon.RxUnixMs, beacon.Observers);
    AppendValues(text, beacon);
    if (limits_ != nullptr) {
        text.append(", ");
        LimitsJson::Append(text, beacon, *limits_);
    }
    text.append("}\n");
    sink_.Written();
}

// The record, file, reception and fields of a satellite's beacon: the
// definition names the fields, and a field the beacon lacks is left out.
void JsonlFormatter::OnSatelliteBeacon(std::int64_t record, std::string_view file,
                                       const SatelliteBeacon& beacon) {
    std::string& text = sink_.Text();
    AppendHead(text, record, file);
    text.append(", \"rx_time\": ");
    JsonText::AppendString(text, beacon.Rx.Text);
    AppendReception(text, beacon.Rx.UnixMs, beacon.Rx.Observers);
    text.append(", ");
    const definition::Definition& satellite = beacon.Fields.Satellite();
    if (!jsonNames_ || jsonNames_->satellite != &satellite) {
        jsonNames_.emplace(satellite);
        fieldFloats_.emplace(&FieldJson::WriteFloat);
    }
    SatelliteBeaconText::AppendJsonFields(text, *jsonNames_, *fieldFloats_, beacon.Fields);
    if (limits_ != nullptr) {
        text.append(", ");
        LimitsJson::AppendFields(text, beacon.Fields, *limits_);
    }
    text.append("}\n");
    sink_.Written();
}

void JsonlFormatter::AppendHead(std::string& text, std::int64_t record, std::string_view file) {
    text.append("{\"record\": ").append(std::to_string(record));
    text.append(", \"file\": ");
    AppendFile(text, file);
}

// Every beacon of a log names the same file, so its JSON text is made once.
void JsonlFormatter::AppendFile(std::string& text, std::string_view file) {
    if (fileJson_.empty() || file != file_) {
        file_.assign(file);
        fileJson_.clear();
        JsonText::AppendPath(fileJson_, file);
    }
    text.append(fileJson_);
}

// Room for the whole list first, then each number written in place.
void JsonlFormatter::AppendValues(std::string& text, const BeaconRecord& beacon) {
    static constexpr std::string_view kOpen = ", \"values\": [";
    const std::size_t start = text.size();
    text.resize(start + kOpen.size() + NumberTextCache::AllRoom);
    char* out = std::copy(kOpen.begin(), kOpen.end(), text.data() + start);
    out = numbers_.WriteAll(out, beacon.Values, ", ");
    out[-2] = ']';  // in place of the last value's separator
    --out;
    text.resize(static_cast<std::size_t>(out - text.data()));
}

// The reception instant to the millisecond and the stations that heard the
// beacon, where the input tells them.
void JsonlFormatter::AppendReception(std::string& text, std::optional<std::int64_t> rxUnixMs,
                                     std::span<const std::string> observers) {
    if (rxUnixMs) {
        text.append(", \"rx_time_utc\": \"");
        UtcTime::AppendIsoMs(text, *rxUnixMs);
        text.append("\"");
    }
    if (!observers.empty()) {
        text.append(", \"observers\": [");
        for (std::size_t i = 0; i < observers.size(); ++i) {
            text.append(i == 0 ? "" : ", ");
            JsonText::AppendPath(text, observers[i]);
        }
        text.append("]");
    }
}

void JsonlFormatter::Flush() {
    sink_.FlushThrough();
}

}  // namespace orvanta
