// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "export/BeaconFormatter.h"
#include "export/FieldJson.h"
#include "export/JsonText.h"
#include "export/NumberTextCache.h"
#include "export/OutputSink.h"
#include "export/SatelliteBeaconText.h"
#include "limits/LimitTable.h"

namespace orvanta {

// One JSON object per beacon per line, for scripts.
class JsonlFormatter : public BeaconFormatter {
  public:
    // With limits, each line tells which values are out of their bounds.
    explicit JsonlFormatter(OutputSink& sink, const LimitTable* limits = nullptr)
        : sink_(sink), limits_(limits) {}

    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void Flush() override;

  private:
    void AppendHead(std::string& text, std::int64_t record, std::string_view file);
    static void AppendReception(std::string& text, std::optional<std::int64_t> rxUnixMs,
                                std::span<const std::string> observers);
    void AppendFile(std::string& text, std::string_view file);
    void AppendValues(std::string& text, const BeaconRecord& beacon);

    OutputSink& sink_;
    const LimitTable* limits_;
    NumberTextCache numbers_{&JsonText::WriteNumber};
    std::string file_;      // the file the last beacon came from
    std::string fileJson_;  // its name as a JSON string
    // A definition's keys and float texts, made with its first beacon.
    std::optional<SatelliteBeaconText::JsonNames> jsonNames_;
    std::optional<NumberTextCache> fieldFloats_;
};

}  // namespace orvanta
