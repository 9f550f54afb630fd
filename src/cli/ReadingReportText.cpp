// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReadingReportText.h"

namespace orvanta::cli {

namespace {

std::string Count(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string ReadingReportText::Describe(const ReadingReport& r) {
    const FramingCounts& f = r.Framing;
    std::string text = Count(f.Bytes, "byte", "bytes") + ", " + Count(f.Frames, "frame", "frames");
    text += " (" + Count(r.Beacons, "beacon", "beacons") + ", ";
    text += Count(r.TimeStamps, "time stamp", "time stamps") + ", ";
    text += Count(r.OtherFrames, "other frame", "other frames") + "), ";
    text += Count(f.EmptyFrames, "empty frame", "empty frames") + ", ";
    text += Count(f.BytesBeforeFirstFend, "byte", "bytes") + " before the first FEND, ";
    text += Count(f.UnexpectedEscapes, "unexpected escape", "unexpected escapes");
    if (f.TruncatedFinalFrame) {
        text += ", truncated final frame";
    }
    return text;
}

}  // namespace orvanta::cli
