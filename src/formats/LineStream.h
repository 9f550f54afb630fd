// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

// Cuts text that comes in pieces into lines as TextLines cuts a whole text:
// LF, CR LF or a CR alone end a line, wherever the pieces part them, and
// lines are numbered from 1. A UTF-8 byte-order mark in front is passed
// over. A line longer than MaxLineBytes, which no list holds (a KISS frame's
// longest as hex with blanks is shorter), is handed on cut to that length
// and marked so, so that one endless line cannot fill the memory.
class LineStream {
  public:
    static constexpr std::size_t MaxLineBytes = 256 * 1024;

    struct Line {
        std::string_view Text;  // without its line end
        std::uint64_t Number;
        bool Cut;  // longer than MaxLineBytes, of which Text holds the first
    };
    using Take = std::function<void(const Line& line)>;

    // Why a cut line is a bad one.
    static std::string CutReason();

    explicit LineStream(Take take) : take_(std::move(take)) {}

    void Feed(std::string_view piece);
    // A last line without its line end is handed on.
    void Finish();

  private:
    std::string_view PassMark(std::string_view piece);
    void Keep(std::string_view part);
    void Hand(std::string_view text, bool cut);

    Take take_;
    std::string pending_;  // the line begun in an earlier piece
    bool pendingCut_ = false;
    bool afterCr_ = false;       // an LF next ends nothing: CR LF is one line end
    bool atStart_ = true;        // a byte-order mark may still be read
    std::size_t markBytes_ = 0;  // of it, read so far
    std::uint64_t number_ = 0;
};

}  // namespace orvanta
