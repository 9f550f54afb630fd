// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/KissFrameEncoder.h"

#include "kiss/KissBytes.h"

namespace orvanta {

void KissFrameEncoder::Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> frame) {
    // Room for both FENDs plus one escape per 16 frame bytes; more escapes just let the vector
    // grow. For example, a 160-byte frame reserves 160 + 10 + 2 = 172 bytes.
    out.reserve(out.size() + frame.size() + frame.size() / 16 + 2);
    out.push_back(kiss::Fend);
    AppendEscaped(out, frame);
    out.push_back(kiss::Fend);
}

void KissFrameEncoder::AppendEscaped(std::vector<std::uint8_t>& out,
                                     std::span<const std::uint8_t> frame) {
    // Each FEND or FESC becomes two bytes, so no bare FEND is left inside the frame for a reader
    // to split on.
    for (const std::uint8_t b : frame) {
        if (b == kiss::Fend) {
            out.push_back(kiss::Fesc);
            out.push_back(kiss::Tfend);
        } else if (b == kiss::Fesc) {
            out.push_back(kiss::Fesc);
            out.push_back(kiss::Tfesc);
        } else {
            out.push_back(b);
        }
    }
}

}  // namespace orvanta
