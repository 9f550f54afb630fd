// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TcpPort.h"

#include <algorithm>
#include <cctype>

namespace orvanta::cli::TcpPort {

namespace {

constexpr unsigned kHighest = 65535;

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Only the text after the last colon is taken as the port. With no colon, or a port that is not
// all digits, such as a service name, the result is empty. Examples: "host:83555" is five digits
// above 65535 and gives the message; "host:065535" passes.
std::string Problem(std::string_view hostPort) {
    const std::size_t colon = hostPort.rfind(':');
    if (colon == std::string_view::npos) {
        return "";
    }
    const std::string_view port = hostPort.substr(colon + 1);
    if (!IsNumber(port)) {
        return "";
    }
    // For an all-zero port, find_first_not_of returns npos, which min clamps to the size. That
    // leaves digits empty, so port 0 is refused.
    const std::string_view digits = port.substr(std::min(port.find_first_not_of('0'), port.size()));
    // The five-digit check comes before stoul, so a long run of digits cannot overflow the
    // conversion.
    const bool inRange =
        !digits.empty() && digits.size() <= 5 && std::stoul(std::string(digits)) <= kHighest;
    return inRange ? "" : "the port needs a number from 1 to 65535, not " + std::string(port);
}

}  // namespace orvanta::cli::TcpPort
