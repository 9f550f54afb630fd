#include "kiss/TimeStampRule.h"

#include <chrono>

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

std::optional<std::string> TimeStampRule::BinaryStampText(std::span<const std::uint8_t> frame,
                                                          std::size_t length) {
    if (length != 9 || frame.size() != 9 || frame[0] != BinaryStampCommand) {
        return std::nullopt;
    }
    std::uint64_t ms = 0;
    for (std::size_t i = 1; i < 9; ++i) {
        ms = ms << 8 | frame[i];
    }
    // Up to the last second of 9999, so the text keeps its form.
    constexpr std::uint64_t kLastMs = 253402300799999ull;
    if (ms > kLastMs) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const sys_seconds t{seconds{static_cast<std::int64_t>(ms / 1000)}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss tod{t - day};
    std::string text = "0000-00-00 00:00:00";
    auto put = [&text](std::size_t at, long value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, static_cast<int>(ymd.year()), 4);
    put(5, static_cast<long>(static_cast<unsigned>(ymd.month())), 2);
    put(8, static_cast<long>(static_cast<unsigned>(ymd.day())), 2);
    put(11, tod.hours().count(), 2);
    put(14, tod.minutes().count(), 2);
    put(17, static_cast<long>(tod.seconds().count()), 2);
    return text;
}

}  // namespace orvanta
