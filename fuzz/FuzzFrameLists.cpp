// SPDX-License-Identifier: GPL-3.0-or-later
// Station frame lists over arbitrary text, read in every list format and in
// the one detection picks. Properties: nothing throws, every frame is counted
// once as beacon or other frame, no more frames and bad lines than lines,
// and every beacon reaches the sink at beacon length behind a command byte 0.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/BeaconLength.h"
#include "formats/FrameListReader.h"
#include "formats/InputFormatDetector.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

struct CheckingSink : orvanta::BeaconSink {
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view) override {
        Check(frame.size() == orvanta::BeaconLength && frame[0] == 0);
        ++Beacons;
    }
    std::uint64_t Beacons = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvanta::InputFormat;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputFormat detected = orvanta::InputFormatDetector::Detect({data, size});
    Check(detected != InputFormat::Auto);
    for (InputFormat format :
         {InputFormat::SatnogsCsv, InputFormat::Hex, InputFormat::SatnogsJson}) {
        CheckingSink sink;
        orvanta::FrameListReader reader(sink);
        const orvanta::TextReadingReport r = reader.Read(text, format);
        Check(r.Beacons + r.OtherFrames == r.Frames);
        Check(r.Frames + r.BadLineCount <= r.Lines);
        Check(r.FirstBadLines.size() <= r.BadLineCount);
        Check(sink.Beacons == r.Beacons);
    }
    return 0;
}
