// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReadingReportText.h"

namespace orvanta::cli {

// Every count is written, zeros included, each through CountText with its singular and plural
// form, e.g. "1 byte, 3 frames (2 beacons, 1 time stamp, 0 other frames), ...".
std::string ReadingReportText::Describe(const ReadingReport& r) {
    const FramingCounts& f = r.Framing;
    std::string text =
        CountText(f.Bytes, "byte", "bytes") + ", " + CountText(f.Frames, "frame", "frames");
    text += " (" + CountText(r.Beacons, "beacon", "beacons") + ", ";
    text += CountText(r.TimeStamps, "time stamp", "time stamps") + ", ";
    text += CountText(r.OtherFrames, "other frame", "other frames") + "), ";
    text += CountText(f.EmptyFrames, "empty frame", "empty frames") + ", ";
    text += CountText(f.BytesBeforeFirstFend, "byte", "bytes") + " before the first FEND, ";
    text += CountText(f.UnexpectedEscapes, "unexpected escape", "unexpected escapes");
    // Only this part depends on a flag; it is appended only when the last frame was cut off.
    if (f.TruncatedFinalFrame) {
        text += ", truncated final frame";
    }
    return text;
}

}  // namespace orvanta::cli
