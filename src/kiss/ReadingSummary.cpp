// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/ReadingSummary.h"

namespace orvanta {

// Sums one log's report into the totals. The per-file truncated flag becomes a count of logs that
// ended inside a frame, since the flags alone cannot be added.
void ReadingSummary::Add(const ReadingReport& r) {
    FramingCounts& f = total_.Framing;
    f.Bytes += r.Framing.Bytes;
    f.Frames += r.Framing.Frames;
    f.EmptyFrames += r.Framing.EmptyFrames;
    f.BytesBeforeFirstFend += r.Framing.BytesBeforeFirstFend;
    f.UnexpectedEscapes += r.Framing.UnexpectedEscapes;
    truncatedFrames_ += r.Framing.TruncatedFinalFrame ? 1 : 0;
    total_.Beacons += r.Beacons;
    total_.TimeStamps += r.TimeStamps;
    total_.OtherFrames += r.OtherFrames;
}

// The three frame kinds always appear, even at zero, and each anomaly is added only when non-zero,
// e.g. "3 beacons, 0 time stamps, 1 other frame, 2 bytes before the first FEND".
std::string ReadingSummary::Text() const {
    std::string text = CountText(total_.Beacons, "beacon", "beacons") + ", " +
                       CountText(total_.TimeStamps, "time stamp", "time stamps") + ", " +
                       CountText(total_.OtherFrames, "other frame", "other frames");
    const FramingCounts& f = total_.Framing;
    // Empty frames, total bytes and frame counts are summed by Add but not shown here.
    if (f.BytesBeforeFirstFend != 0) {
        text +=
            ", " + CountText(f.BytesBeforeFirstFend, "byte", "bytes") + " before the first FEND";
    }
    if (truncatedFrames_ != 0) {
        text += ", " + CountText(static_cast<std::uint64_t>(truncatedFrames_),
                                 "truncated final frame", "truncated final frames");
    }
    if (f.UnexpectedEscapes != 0) {
        text += ", " + CountText(f.UnexpectedEscapes, "unexpected escape", "unexpected escapes");
    }
    if (unreadFiles_ != 0) {
        text += ", " + CountText(static_cast<std::uint64_t>(unreadFiles_), "file", "files") +
                " not read";
    }
    return text;
}

}  // namespace orvanta
