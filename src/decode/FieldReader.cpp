// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/FieldReader.h"

namespace orvanta {

// {0x34, 0x12} from 1 to 2 gives 0x34 + 0x12 * 256 = 4660; {0xFF, 0xFF} signed gives 255 + (255 -
// 256) * 256 = -1.
double FieldReader::AssembleLittleEndian(std::span<const std::uint8_t> bytes, std::int32_t start,
                                         std::int32_t end, bool isUnsigned,
                                         MessageReporter& reporter) {
    if (end <= 0) {
        end = static_cast<std::int32_t>(bytes.size());
    }
    // Checked before the bounds, so a start of 0 with a larger end is not reported; it gives 0
    // below.
    if (end < start || start < 0) {
        reporter.Report(ReversedRangeMessage);
        return -1;
    }
    // Bytes are indexed from 1; a range reaching outside them cannot be read.
    if (start < 1 || static_cast<std::size_t>(end) > bytes.size()) {
        return 0;
    }
    auto byteAt = [&](std::int32_t i) { return static_cast<double>(bytes[i - 1]); };
    double result = byteAt(start);
    double weight = 1;
    // When start equals end the loop does not run, so a single byte always reads unsigned.
    for (std::int32_t i = start + 1; i <= end; ++i) {
        weight *= 256;
        const double b = byteAt(i);
        // Only the most significant byte carries the sign, weighted as its value minus 256.
        if (i == end && b > 127 && !isUnsigned) {
            result += (b - 256) * weight;
        } else {
            result += b * weight;
        }
    }
    return result;
}

}  // namespace orvanta
