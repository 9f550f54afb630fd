// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orvanta {

// What a monitoring client asks of an AGWPE server.
namespace AgwRequest {

// 'k': every frame heard is sent to this client as a 'K' message, raw.
inline constexpr char RawMonitoring = 'k';
// 'R': the server's version; its answer tells the client that the
// requests before it have been handled.
inline constexpr char Version = 'R';
// The server's raw frames.
inline constexpr char RawFrame = 'K';

std::vector<std::uint8_t> Message(char dataKind);
// Raw monitoring on, then the version, as a client sends them on connecting.
std::vector<std::uint8_t> Greeting();

}  // namespace AgwRequest

}  // namespace orvanta
