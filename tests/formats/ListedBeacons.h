// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BeaconBuilder.h"
#include "SatnogsExportWriter.h"
#include "TestBytes.h"
#include "kiss/BeaconSink.h"

namespace orvanta::test {

// What a frame list's reader hands on: one text per beacon, "rx time|observers",
// and each beacon's marker (the byte 30 BeaconBuilder sets, the frame's byte 29
// from 0).
class ListedBeacons : public BeaconSink {
  public:
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view text) override {
        OnReceivedBeacon(frame, Reception{text, std::nullopt, {}});
    }
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override {
        std::string text(rx.Text);
        for (const std::string_view observer : rx.Observers) {
            text.append("|").append(observer);
        }
        Texts.push_back(text);
        Markers.push_back(frame[29]);
    }
    // "marker|rx time|observers" for each beacon.
    std::vector<std::string> MarkedTexts() const {
        std::vector<std::string> marked;
        for (std::size_t i = 0; i < Texts.size(); ++i) {
            marked.push_back(std::to_string(Markers[i]) + "|" + Texts[i]);
        }
        return marked;
    }
    std::vector<std::string> Texts;
    std::vector<int> Markers;
};

// A beacon with its marker.
inline Bytes MarkedBeacon(std::uint8_t marker) {
    tools::BeaconBuilder builder;
    const auto& frame = builder.Byte(30, marker).Frame();
    return Bytes(frame.begin(), frame.end());
}

// A beacon's frame as a list holds it: hex without the command byte.
inline std::string ListedBeaconHex(std::uint8_t marker) {
    return tools::SatnogsExportWriter::CsvLine("2024-03-10 09:53:03", MarkedBeacon(marker), "")
        .substr(20, 372);
}

}  // namespace orvanta::test
