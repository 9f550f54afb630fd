// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input/ReadingReportText.h"

#include "formats/InputFormats.h"

namespace orvanta::cli {

// Counts every framing figure, zeros included, with the same wording as the KISS report shown for
// --stats.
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
    if (f.TruncatedFinalFrame) {
        text += ", truncated final frame";
    }
    return text;
}

// Formats whose list place is Item count items, others count lines. The header is mentioned only
// when HeaderLines is non-zero, and any such count is written as "a header line". The bad lines
// kept are listed with their reasons.
std::string ReadingReportText::Describe(const TextReadingReport& r) {
    const bool items = InputFormats::Of(r.Format).Place == ListPlace::Item;
    const char* line = items ? "item" : "line";
    // When there is no header line, the text starts directly with the line count.
    std::string text = r.HeaderLines == 0 ? std::string() : "a header line, ";
    text += CountText(r.Lines, line, items ? "items" : "lines") + ", ";
    text += CountText(r.Frames, "frame", "frames");
    text += " (" + CountText(r.Beacons, "beacon", "beacons") + ", ";
    text += CountText(r.OtherFrames, "other frame", "other frames") + "), ";
    text += CountText(r.BadLineCount, items ? "bad item" : "bad line",
                      items ? "bad items" : "bad lines");
    if (!r.FirstBadLines.empty()) {
        text += " (";
        for (std::size_t i = 0; i < r.FirstBadLines.size(); ++i) {
            text += (i == 0 ? "" : "; ") + std::string(line) + " " +
                    std::to_string(r.FirstBadLines[i].Line) + ": " + r.FirstBadLines[i].Reason;
        }
        text += r.BadLineCount > r.FirstBadLines.size() ? "; ...)" : ")";
    }
    return text;
}

}  // namespace orvanta::cli
