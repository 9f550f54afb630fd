// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TlmReport.h"

#include "export/ValueText.h"
#include "model/ChannelCatalogue.h"
#include "model/Error.h"

namespace orvanta {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Between the two halves of a line: a bar with a blank before it and two after.
constexpr std::string_view kPairSeparator = " |  ";

}  // namespace

// A text already at or past `width` is returned unchanged, so an overlong caption pushes the later
// columns to the right.
std::string TlmReport::PadRight(std::string_view text, std::size_t width) {
    std::string padded(text);
    if (padded.size() < width) {
        padded.append(width - padded.size(), ' ');
    }
    return padded;
}

// Each half is 25 + 6 + 5 = 36 characters wide when nothing overflows, so a line is 36 + 4 + 36 =
// 76, trailing blanks included.
std::string TlmReport::PairLine(const TlmEntry& left, const TlmEntry& right) {
    std::string line;
    for (const TlmEntry* e : {&left, &right}) {
        if (e == &right) {
            line.append(kPairSeparator);
        }
        line += PadRight(e->Caption, CaptionWidth);
        line += PadRight(e->ValueText, ValueWidth);
        line += PadRight(e->Unit, UnitWidth);
    }
    return line;
}

void TlmReport::WriteTlmReport(std::ostream& out, std::span<const TlmEntry> entries) {
    // Checked before anything is built, so a wrong count leaves `out` untouched; the pair loop
    // reads entries[i + 1], which the checked count keeps in range.
    if (entries.size() != ChannelCatalogue::Count) {
        throw Error("a TLM report needs 76 channels, got " + std::to_string(entries.size()));
    }
    std::string text;
    text.append(Notice).append(kLineEnd);
    text.append(56, '=').append(kLineEnd);
    text.append(kLineEnd);
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        text.append(PairLine(entries[i], entries[i + 1])).append(kLineEnd);
    }
    // One write of the finished text; the stream's state is left for the caller to check.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<TlmEntry> TlmReport::EntriesFor(const BeaconRecord& record,
                                            std::string_view decimalSeparator) {
    std::vector<TlmEntry> entries;
    entries.reserve(ChannelCatalogue::Count);
    // record.Values is read by catalogue index, so position i pairs the i-th channel's caption,
    // unit and rule with its value.
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const Channel& c = ChannelCatalogue::At(i);
        entries.push_back({std::string(c.Caption),
                           ValueText::Display(record.Values[i], c.Rule, decimalSeparator),
                           std::string(c.Unit)});
    }
    return entries;
}

}  // namespace orvanta
