// SPDX-License-Identifier: GPL-3.0-or-later
#include "KissWriter.h"

#include <algorithm>

#include "kiss/KissFraming.h"

namespace orvanta::tools {

void KissWriter::AppendEscaped(std::vector<std::uint8_t>& out,
                               std::span<const std::uint8_t> frame) {
    // Delegates to KissFrameEncoder, so the escapes written here come from the kiss library and
    // are not a second copy of the FEND and FESC rules.
    KissFrameEncoder::AppendEscaped(out, frame);
}

void KissWriter::AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame,
                             bool sharedFend) {
    // With a shared FEND, frames A then B come out as FEND A FEND B FEND, not FEND A FEND FEND B
    // FEND.
    if (!sharedFend) {
        out.push_back(kiss::Fend);
    }
    AppendEscaped(out, frame);
    out.push_back(kiss::Fend);
}

std::vector<std::uint8_t> KissWriter::TimeStampFrame(std::string_view text) {
    // Zero-filled and one byte longer than the text, so byte 0 stays the 0x00 command byte; empty
    // text gives the one-byte frame {0x00}.
    std::vector<std::uint8_t> frame(text.size() + 1, 0x00);
    std::copy(text.begin(), text.end(), frame.begin() + 1);
    return frame;
}

}  // namespace orvanta::tools
