// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/AgwStreamParser.h"

#include <algorithm>

namespace orvanta {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void AgwStreamParser::Reset() {
    pending_.clear();
    haveHeader_ = false;
    error_.clear();
}

// pending_ holds exactly the header here. On success it is emptied to collect the data; on failure
// error_ makes Broken true, and Feed does nothing more until Reset.
bool AgwStreamParser::TakeHeader() {
    header_ = AgwHeader::Parse(
        std::span<const std::uint8_t, AgwHeader::Length>(pending_.data(), AgwHeader::Length));
    if (!IsLetter(header_.DataKind)) {
        error_ = "not an AGWPE stream (message kind " +
                 std::to_string(static_cast<unsigned char>(header_.DataKind)) + ")";
        return false;
    }
    if (header_.DataLength > MaxDataLength) {
        error_ = "an AGWPE message claims " + std::to_string(header_.DataLength) +
                 " bytes of data, more than " + std::to_string(MaxDataLength);
        return false;
    }
    pending_.clear();
    haveHeader_ = true;
    return true;
}

void AgwStreamParser::Feed(std::span<const std::uint8_t> bytes, AgwMessageHandler& handler) {
    while (!bytes.empty() && !Broken()) {
        // pending_ never holds more than wanted, so the subtraction below cannot wrap.
        const std::size_t wanted = haveHeader_ ? header_.DataLength : AgwHeader::Length;
        const std::size_t taken = std::min(wanted - pending_.size(), bytes.size());
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + taken);
        bytes = bytes.subspan(taken);
        if (pending_.size() < wanted) {
            return;
        }
        if (!haveHeader_) {
            if (!TakeHeader()) {
                return;
            }
            // A message with no data has nothing to wait for and is handed on at once with empty
            // data; otherwise the loop goes on to gather the data.
            if (header_.DataLength != 0) {
                continue;
            }
        }
        // A header of length 5 arriving as 30 bytes and then 11 is stored on the first call; the
        // second call completes it with 6 bytes, takes the 5 data bytes and delivers it here.
        haveHeader_ = false;
        handler.OnMessage(header_, pending_);
        pending_.clear();
    }
}

}  // namespace orvanta
