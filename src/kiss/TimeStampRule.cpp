#include "kiss/TimeStampRule.h"

#include "decode/BeaconDecoder.h"

namespace orvanta {

namespace {

bool IsDigit(std::uint8_t b) {
    return static_cast<unsigned>(b - '0') <= 9;
}

}  // namespace

// "DDDD-DD-DD HH:MM:SS" from the frame's second byte on, "T" allowed for the blank.
bool TimeStampRule::IsTimeStamp(std::span<const std::uint8_t> frame, std::size_t length) {
    if (length == BeaconDecoder::BeaconLength || frame.size() < 1 + PatternLength) {
        return false;
    }
    const std::uint8_t* t = frame.data() + 1;
    if (t[4] != '-' || t[7] != '-' || (t[10] != ' ' && t[10] != 'T') || t[13] != ':' ||
        t[16] != ':') {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (!IsDigit(t[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvanta
