// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/LineStream.h"

#include <algorithm>
#include <utility>

#include "formats/TextEncoding.h"

namespace orvanta {

// The limit in the text is MaxLineBytes itself, so the reason always names the same number that
// cuts lines.
std::string LineStream::CutReason() {
    return "longer than " + std::to_string(MaxLineBytes) + " bytes, which no frame's line is";
}

// The mark is passed over byte by byte, as a piece may end inside it; the
// bytes of a mark begun but not completed are the first line's.
std::string_view LineStream::PassMark(std::string_view piece) {
    const std::string_view mark = TextEncoding::Utf8Bom;
    while (atStart_ && !piece.empty()) {
        if (piece.front() == mark[markBytes_]) {
            piece.remove_prefix(1);
            // atStart_ stays true only until the mark's last byte is read, so a piece holding only
            // the mark's first byte leaves the rest to be matched in the next piece.
            atStart_ = ++markBytes_ < mark.size();
        } else {
            atStart_ = false;
            // Clearing atStart_ ends the loop, and the partial mark's bytes go into pending_ ahead
            // of the byte that broke it.
            Keep(mark.substr(0, markBytes_));
        }
    }
    return piece;
}

void LineStream::Feed(std::string_view piece) {
    piece = PassMark(piece);
    while (!piece.empty()) {
        // The exchange clears afterCr_ whatever the next byte is, so only the byte directly after
        // a CR can be swallowed. A CR ending one piece and an LF opening the next count as one
        // line end.
        if (std::exchange(afterCr_, false) && piece.front() == '\n') {
            piece.remove_prefix(1);
            continue;
        }
        const std::size_t end = piece.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            Keep(piece);
            return;
        }
        if (pending_.empty()) {
            // The view points into the caller's piece and is valid only during take_.
            Hand(piece.substr(0, end), false);  // whole in this piece: not copied
        } else {
            Keep(piece.substr(0, end));
            // The line's end is appended first, so take_ gets the whole line from pending_.
            Hand(pending_, pendingCut_);
        }
        afterCr_ = piece[end] == '\r';
        piece.remove_prefix(end + 1);
    }
}

void LineStream::Finish() {
    if (atStart_) {
        atStart_ = false;
        // A mark begun but never finished becomes the last line's text. On empty input markBytes_
        // is 0 and nothing is kept.
        Keep(TextEncoding::Utf8Bom.substr(0, markBytes_));
    }
    // An empty pending_ hands nothing, so a text ending in a line end gets no extra empty line.
    if (!pending_.empty()) {
        Hand(pending_, pendingCut_);
    }
}

void LineStream::Keep(std::string_view part) {
    // The min keeps room at 0 instead of wrapping once pending_ is full. For example, with 262,140
    // bytes held and a 10-byte part, 4 bytes are appended and the line is marked cut.
    const std::size_t room = MaxLineBytes - std::min(pending_.size(), MaxLineBytes);
    pending_.append(part.substr(0, room));
    pendingCut_ = pendingCut_ || part.size() > room;
}

void LineStream::Hand(std::string_view text, bool cut) {
    // A line handed straight from a piece was never limited by Keep, so it is shortened here.
    if (!cut && text.size() > MaxLineBytes) {
        text = text.substr(0, MaxLineBytes);
        cut = true;
    }
    take_(Line{text, ++number_, cut});
    // pending_ is cleared only after take_ returns, because the handed Text may view it.
    pending_.clear();
    pendingCut_ = false;
}

}  // namespace orvanta
