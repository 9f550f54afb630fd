// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/TncAddress.h"

#include <algorithm>

namespace orvanta {

namespace {

constexpr unsigned kHighestPort = 65535;
constexpr const char* kMissingPort = "the port is missing (HOST:PORT)";

// No address, only the problem for the caller to show.
TncAddress::Reading Refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only: a sign, a space or a service name is no port.
std::optional<std::uint16_t> PortOf(std::string_view text) {
    // Checking every character first also refuses "+80", " 80" and "http".
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    // Leading zeros are dropped: "08001" leaves "8001"; for "000" find_first_not_of gives npos,
    // clamped to the size, so the view is empty and port 0 is refused.
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    // At most five digits keeps the sum below 100000, so the unsigned arithmetic cannot overflow;
    // "99999" passes here and is refused below.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    unsigned port = 0;
    for (const char c : digits) {
        port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port > kHighestPort) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

// A name or an IPv4 address; what would make it a path, a list or another
// address's part is refused rather than handed to the resolver.
bool IsPlainHost(std::string_view host) {
    return std::none_of(host.begin(), host.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, the space and DEL are refused along with slashes and brackets.
        return u <= ' ' || u == 0x7F || c == '/' || c == '[' || c == ']';
    });
}

TncAddress::Reading WithPort(std::string host, std::string_view port) {
    if (port.empty()) {
        // "host:" gets the missing-port message rather than the number message.
        return Refused(kMissingPort);
    }
    const std::optional<std::uint16_t> number = PortOf(port);
    if (!number) {
        return Refused("the port needs a number from 1 to 65535, not " + std::string(port));
    }
    return {TncAddress{std::move(host), *number}, {}};
}

// "[ADDRESS]:PORT"
TncAddress::Reading Bracketed(std::string_view text) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
        return Refused("the IPv6 address has no closing bracket ([ADDRESS]:PORT)");
    }
    // "[::1]:8001": close is 4, host is "::1" and rest is ":8001".
    const std::string_view host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (host.empty()) {
        return Refused("the host is missing (HOST:PORT)");
    }
    if (!IsPlainHost(host)) {
        return Refused("not a host name or address: " + std::string(host));
    }
    if (rest.empty()) {
        return Refused(kMissingPort);
    }
    // Anything but a colon right after the bracket, as in "[::1]8001", is refused.
    if (rest.front() != ':') {
        return Refused("not [ADDRESS]:PORT");
    }
    return WithPort(std::string(host), rest.substr(1));
}

}  // namespace

TncAddress::Reading TncAddress::Read(std::string_view text) {
    if (!text.empty() && text.front() == '[') {
        return Bracketed(text);
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return Refused(kMissingPort);
    }
    // A second colon means an unbracketed IPv6 address such as "::1:8001", whose port cannot be
    // told apart.
    if (text.find(':', colon + 1) != std::string_view::npos) {
        return Refused("an IPv6 address needs brackets ([ADDRESS]:PORT)");
    }
    // "modem.local:8001" gives host "modem.local" and port text "8001".
    const std::string_view host = text.substr(0, colon);
    if (host.empty()) {
        return Refused("the host is missing (HOST:PORT)");
    }
    if (!IsPlainHost(host)) {
        return Refused("not a host name or address: " + std::string(host));
    }
    return WithPort(std::string(host), text.substr(colon + 1));
}

std::string TncAddress::HostPort() const {
    // A colon in Host means an IPv6 address, which needs its brackets back for Read to give the
    // same address again.
    const bool v6 = Host.find(':') != std::string::npos;
    return (v6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

}  // namespace orvanta
