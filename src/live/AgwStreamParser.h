// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "live/AgwHeader.h"
#include "live/AgwMessageHandler.h"

namespace orvanta {

// Cuts the byte stream of an AGWPE server into messages. Bytes may arrive
// in pieces of any size; a message is handed on once its data is complete.
// A header that claims more data than MaxDataLength, or whose data kind is
// no letter, means the stream is not AGWPE or has lost its place: the parser
// stops and says why, and the connection must be opened anew.
class AgwStreamParser {
  public:
    // A monitored frame is a few hundred bytes; no message of the protocol
    // comes near this, and it bounds what one message can hold in memory.
    static constexpr std::uint32_t MaxDataLength = 16 * 1024 * 1024;

    // Forgets a message left incomplete, for a new connection.
    void Reset();
    void Feed(std::span<const std::uint8_t> bytes, AgwMessageHandler& handler);

    bool Broken() const { return !error_.empty(); }
    // Why the stream was given up; empty while it is sound.
    const std::string& Error() const { return error_; }
    // True while a message has begun but not ended.
    bool InMessage() const { return haveHeader_ || !pending_.empty(); }

  private:
    bool TakeHeader();

    std::vector<std::uint8_t> pending_;  // header, then data, of the message under way
    AgwHeader header_;
    bool haveHeader_ = false;
    std::string error_;
};

}  // namespace orvanta
