// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orvanta {

// What a monitoring client asks of an AGWPE server.
class AgwRequest {
  public:
    // 'k': every frame heard is sent to this client as a 'K' message, raw.
    static constexpr char RawMonitoring = 'k';
    // 'R': the server's version; its answer tells the client that the
    // requests before it have been handled.
    static constexpr char Version = 'R';
    // The server's raw frames.
    static constexpr char RawFrame = 'K';

    static std::vector<std::uint8_t> Message(char dataKind);
    // Raw monitoring on, then the version, as a client sends them on connecting.
    static std::vector<std::uint8_t> Greeting();
};

}  // namespace orvanta
