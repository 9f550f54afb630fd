// SPDX-License-Identifier: GPL-3.0-or-later
// The KISS reader and the beacon decoder over arbitrary bytes. Properties:
// - every way of marking FEND and FESC marks the same bytes as a
//   plain loop, and gives the same frames;
// - any chunking of the stream gives the same frames;
// - every frame, escaped again by the project's KISS writer and read back,
//   gives the same frame;
// - a beacon decoded twice gives identical records.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KissWriter.h"
#include "decode/BeaconDecoder.h"
#include "kiss/KissFraming.h"
#include "kiss/KissLogReader.h"
#include "kiss/SpecialByteScan.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Recorder : orvanta::FrameHandler {
    void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) override {
        if (frame.size() > length) {
            std::abort();
        }
        frames.emplace_back(frame.begin(), frame.end());
        lengths.push_back(length);
    }
    std::vector<Bytes> frames;
    std::vector<std::size_t> lengths;
};

Recorder Split(const std::uint8_t* data, std::size_t size, std::size_t chunk,
               orvanta::SpecialByteScan::Marker mark = orvanta::SpecialByteScan::FastestMarks) {
    Recorder r;
    orvanta::KissFrameSplitter splitter(orvanta::KissFrameSplitter::MaxStoredFrame, mark);
    splitter.Start();
    for (std::size_t pos = 0; pos < size; pos += chunk) {
        splitter.Feed({data + pos, std::min(chunk, size - pos)}, r);
    }
    splitter.Finish(r);
    return r;
}

bool SameRecord(const orvanta::BeaconRecord& a, const orvanta::BeaconRecord& b) {
    return std::memcmp(a.Values.data(), b.Values.data(), sizeof a.Values) == 0 &&
           a.AddressLabel == b.AddressLabel && a.ObcSeconds == b.ObcSeconds &&
           a.RxTimeText == b.RxTimeText;
}

struct TwiceDecoder : orvanta::BeaconSink {
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rx) override {
        orvanta::BeaconDecoder::DecodeBeacon(frame, rx, first);
        orvanta::BeaconDecoder::DecodeBeacon(frame, rx, second);
        if (!SameRecord(first, second)) {
            std::abort();
        }
    }
    orvanta::BeaconRecord first, second;
};

bool IsSpecial(std::uint8_t b) {
    return b == 0xC0 || b == 0xDB;
}

// Every whole block from the start, bit by bit.
void CheckMarkers(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBlock = orvanta::SpecialByteScan::MarkBlock;
    const std::size_t blocks = size / kBlock;
    std::vector<std::uint64_t> masks(blocks);
    for (const auto& scan : orvanta::SpecialByteScan::Implementations) {
        scan.Mark(data, blocks, masks.data());
        for (std::size_t i = 0; i < blocks * kBlock; ++i) {
            if (((masks[i / kBlock] >> i % kBlock & 1) != 0) != IsSpecial(data[i])) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckMarkers(data, size);
    const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 17;
    const Recorder whole = Split(data, size, size + 1);
    for (const auto& scan : orvanta::SpecialByteScan::Implementations) {
        const Recorder pieces = Split(data, size, chunk, scan.Mark);
        if (whole.frames != pieces.frames || whole.lengths != pieces.lengths) {
            std::abort();
        }
    }

    Bytes again;
    for (const Bytes& frame : whole.frames) {
        orvanta::tools::KissWriter::AppendFrame(again, frame);
    }
    const Recorder reread = Split(again.data(), again.size(), again.size() + 1);
    if (reread.frames != whole.frames) {
        std::abort();
    }

    TwiceDecoder decoder;
    orvanta::KissLogReader reader(decoder);
    reader.Start();
    reader.Feed({data, size});
    const orvanta::ReadingReport report = reader.Finish();
    if (report.Beacons + report.TimeStamps + report.OtherFrames != report.Framing.Frames) {
        std::abort();  // every frame is counted once
    }
    return 0;
}
