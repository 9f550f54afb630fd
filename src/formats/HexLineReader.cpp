// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HexLineReader.h"

#include "formats/HexText.h"
#include "formats/LineStream.h"
#include "settings/Trim.h"

namespace orvanta {

// Reads hex-line frame lists: each line, after its last '|', becomes the bytes of one frame handed
// to the handler, while Claims lets format detection vote for the format line by line. HexStream
// passes incoming pieces to a LineStream, whose callback Read counts each non-blank line and
// reports either a bad line or a frame with no reception time. Stream gives each list its own
// HexStream, which keeps a reference to the handler, so the handler must outlive it.
bool HexLineReader::Claims(std::string_view line) {
    if (const std::size_t bar = line.rfind('|'); bar != std::string_view::npos) {
        line.remove_prefix(bar + 1);
    }
    return line.find_first_not_of("0123456789abcdefABCDEF \t") == std::string_view::npos &&
           !Trim(line).empty();
}

namespace {

class HexStream : public ListStream {
  public:
    explicit HexStream(FrameListHandler& handler)
        : handler_(handler), lines_([this](const LineStream::Line& line) { Read(line); }) {}

    void Feed(std::string_view piece) override { lines_.Feed(piece); }
    void Finish() override { lines_.Finish(); }

  private:
    void Read(const LineStream::Line& line);

    FrameListHandler& handler_;
    LineStream lines_;
};

void HexStream::Read(const LineStream::Line& whole) {
    std::string_view line = whole.Text;
    if (const std::size_t bar = line.rfind('|'); bar != std::string_view::npos) {
        line.remove_prefix(bar + 1);
    }
    // A blank line is skipped without being counted, but a cut line is counted and reported even
    // when what is left of it is blank.
    if (Trim(line).empty() && !whole.Cut) {
        return;
    }
    handler_.OnLine();
    if (whole.Cut) {
        handler_.OnBadLine(whole.Number, LineStream::CutReason());
        return;
    }
    auto bytes = HexText::Bytes(line);
    if (!bytes) {
        handler_.OnBadLine(whole.Number, "not hex bytes");
        return;
    }
    handler_.OnFrame(ReceivedFrame{std::move(*bytes), std::nullopt, {}});
}

}  // namespace

std::unique_ptr<ListStream> HexLineReader::Stream(FrameListHandler& handler) {
    return std::make_unique<HexStream>(handler);
}

}  // namespace orvanta
