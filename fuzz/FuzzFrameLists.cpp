// SPDX-License-Identifier: GPL-3.0-or-later
// Station frame lists over arbitrary text, read in every list format and in
// the one detection picks, whole and as a stream in pieces of several sizes.
// Properties: nothing throws, every frame is counted once as beacon or other
// frame, no more frames and bad lines than lines, every beacon reaches the
// sink at beacon length behind a command byte 0, and however the pieces cut
// the text, the reading is the whole text's.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/FrameListReader.h"
#include "formats/InputFormatDetector.h"
#include "model/BeaconLength.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Every beacon's bytes and reception, in order, as one text to compare.
struct CheckingSink : orvanta::BeaconSink {
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view text) override {
        OnReceivedBeacon(frame, orvanta::Reception{text, std::nullopt, {}});
    }
    void OnReceivedBeacon(std::span<const std::uint8_t> frame,
                          const orvanta::Reception& rx) override {
        Check(frame.size() == orvanta::BeaconLength && frame[0] == 0);
        ++Beacons;
        Seen.append(frame.begin(), frame.end()).append(rx.Text);
        for (const std::string_view observer : rx.Observers) {
            Seen.append("|").append(observer);
        }
        Seen += '\n';
    }
    std::uint64_t Beacons = 0;
    std::string Seen;
};

bool Same(const orvanta::TextReadingReport& a, const orvanta::TextReadingReport& b) {
    if (a.HeaderLines != b.HeaderLines || a.Lines != b.Lines || a.Frames != b.Frames ||
        a.Beacons != b.Beacons || a.OtherFrames != b.OtherFrames || a.TimeStamps != b.TimeStamps ||
        a.BadLineCount != b.BadLineCount || a.FirstBadLines.size() != b.FirstBadLines.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.FirstBadLines.size(); ++i) {
        if (a.FirstBadLines[i].Line != b.FirstBadLines[i].Line ||
            a.FirstBadLines[i].Reason != b.FirstBadLines[i].Reason) {
            return false;
        }
    }
    return true;
}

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
        // Pieces of one byte, of a size the input's last byte picks, and of
        // sizes that grow, so the cuts fall everywhere.
        const std::size_t picked = size == 0 ? 1 : 1 + data[size - 1] % 97;
        for (const std::size_t first : {std::size_t{1}, picked, std::size_t{0}}) {
            CheckingSink pieces;
            orvanta::FrameListReader streamed(pieces);
            streamed.Start(format);
            std::size_t piece = first == 0 ? 1 : first;
            for (std::size_t at = 0; at < size; at += piece) {
                piece = first == 0 ? piece + 1 : piece;
                streamed.Feed(text.substr(at, piece));
            }
            Check(Same(streamed.Finish(), r));
            Check(pieces.Seen == sink.Seen);
        }
    }
    return 0;
}
