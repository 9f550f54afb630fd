#include "kiss/TimeStampRule.h"

#include "decode/BeaconDecoder.h"

namespace orvanta {

namespace {

// 'D' stands for any digit, 'S' for the date/time separator.
constexpr char kPattern[] = "DDDD-DD-DDSDD:DD:DD";
static_assert(sizeof kPattern - 1 == TimeStampRule::PatternLength);

bool Matches(char pattern, std::uint8_t byte) {
    switch (pattern) {
        case 'D':
            return byte >= '0' && byte <= '9';
        case 'S':
            return byte == ' ' || byte == 'T';
        default:
            return byte == static_cast<std::uint8_t>(pattern);
    }
}

}  // namespace

bool TimeStampRule::IsTimeStamp(std::span<const std::uint8_t> frame, std::size_t length) {
    if (length == BeaconDecoder::BeaconLength || frame.size() < 1 + PatternLength) {
        return false;
    }
    for (std::size_t i = 0; i < PatternLength; ++i) {
        if (!Matches(kPattern[i], frame[1 + i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvanta
