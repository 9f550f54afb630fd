// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/Ax25Address.h"

#include <cstddef>

namespace orvanta {

namespace {

constexpr std::size_t kAddressBytes = 7;
constexpr std::size_t kCallBytes = 6;
constexpr std::size_t kMostAddresses = 10;  // destination, source, eight repeaters

bool IsCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One address's text, or nothing when its call sign is not one: a shifted
// byte has its lowest bit clear, and blanks only pad the end.
std::optional<std::string> AddressText(std::span<const std::uint8_t> address) {
    std::string call;
    bool padding = false;
    for (std::size_t i = 0; i < kCallBytes; ++i) {
        const std::uint8_t byte = address[i];
        const char c = static_cast<char>(byte >> 1);
        if ((byte & 1) != 0 || (c != ' ' && (padding || !IsCallCharacter(c)))) {
            return std::nullopt;
        }
        padding = padding || c == ' ';
        if (!padding) {
            call += c;
        }
    }
    if (call.empty()) {
        return std::nullopt;
    }
    const int ssid = (address[kCallBytes] >> 1) & 0x0f;
    return ssid == 0 ? call : call + "-" + std::to_string(ssid);
}

bool IsLast(std::span<const std::uint8_t> address) {
    return (address[kCallBytes] & 1) != 0;
}

}  // namespace

std::optional<Ax25Address::Addresses> Ax25Address::Read(std::span<const std::uint8_t> frame) {
    if (frame.size() < 2 * kAddressBytes + 1) {
        return std::nullopt;
    }
    const auto destination = AddressText(frame.first(kAddressBytes));
    const auto source = AddressText(frame.subspan(kAddressBytes, kAddressBytes));
    if (!destination || !source || IsLast(frame.first(kAddressBytes))) {
        return std::nullopt;
    }
    // The repeaters, until the address marked last; the control byte follows.
    for (std::size_t n = 2;; ++n) {
        if (IsLast(frame.subspan((n - 1) * kAddressBytes, kAddressBytes))) {
            if (frame.size() < n * kAddressBytes + 1) {
                return std::nullopt;
            }
            break;
        }
        if (n == kMostAddresses || frame.size() < (n + 1) * kAddressBytes + 1 ||
            !AddressText(frame.subspan(n * kAddressBytes, kAddressBytes))) {
            return std::nullopt;
        }
    }
    return Addresses{*destination, *source};
}

}  // namespace orvanta
