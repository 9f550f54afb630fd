// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ReadingSummary.h"

#include "formats/InputFormats.h"

namespace orvanta {

// Framing counts and frame counts are summed. A truncated final frame is a flag per report, so
// truncatedFrames_ counts the reports that had one.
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

void ReadingSummary::Add(const TextReadingReport& r, std::string_view fileName) {
    total_.Beacons += r.Beacons;
    total_.TimeStamps += r.TimeStamps;  // each frame's own reception time
    total_.OtherFrames += r.OtherFrames;
    // The format's list place decides the tally: JSON items and text lines are counted and named
    // apart.
    BadLines& bad = InputFormats::Of(r.Format).Place == ListPlace::Item ? badItems_ : badLines_;
    bad.Count += r.BadLineCount;
    std::vector<std::uint64_t> named;
    for (const TextReadingReport::BadLine& line : r.FirstBadLines) {
        // Names are capped across all files, not per file. With 4 already named and NamedBadLines
        // at 5, only this file's first bad line is added, though all are counted.
        if (bad.NamedCount + named.size() < NamedBadLines) {
            named.push_back(line.Line);
        }
    }
    // A file whose bad lines got no names gets no entry, so the text lists only files that have
    // numbers.
    if (!named.empty()) {
        bad.NamedCount += named.size();
        bad.Named.emplace_back(std::string(fileName), std::move(named));
    }
}

// "3 bad lines (a.csv: 7, 9; b.csv: 2)", with "..." when some are not named.
std::string ReadingSummary::BadLines::Text(std::string_view one, std::string_view many) const {
    std::string text = CountText(Count, one, many) + " (";
    for (std::size_t f = 0; f < Named.size(); ++f) {
        text += (f == 0 ? "" : "; ") + Named[f].first + ":";
        for (std::size_t i = 0; i < Named[f].second.size(); ++i) {
            text += (i == 0 ? " " : ", ") + std::to_string(Named[f].second[i]);
        }
    }
    // Count above NamedCount means some bad lines went unnamed, whether past the cap or never
    // listed in a report.
    return text + (Count > NamedCount ? "; ...)" : ")");
}

// The three frame counts always appear. Each other count follows in this fixed order, and only
// when it is not zero.
std::string ReadingSummary::Text() const {
    std::string text = CountText(total_.Beacons, "beacon", "beacons") + ", " +
                       CountText(total_.TimeStamps, "time stamp", "time stamps") + ", " +
                       CountText(total_.OtherFrames, "other frame", "other frames");
    const FramingCounts& f = total_.Framing;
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
    if (badLines_.Any()) {
        text += ", " + badLines_.Text("bad line", "bad lines");
    }
    if (badItems_.Any()) {
        text += ", " + badItems_.Text("bad item", "bad items");
    }
    if (unreadFiles_ != 0) {
        text += ", " + CountText(static_cast<std::uint64_t>(unreadFiles_), "file", "files") +
                " not read";
    }
    return text;
}

}  // namespace orvanta
