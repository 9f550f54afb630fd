// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Where a TNC listens, as the operator writes it: "HOST:PORT", an IPv6
// address in brackets ("[::1]:8001"). The command line, the window and the
// client read it by this one rule, so an address that cannot work is
// refused where it is given instead of failing at every connect and being
// tried again for ever.
struct TncAddressReading;

struct TncAddress {
    std::string Host;        // without brackets: "127.0.0.1", "modem.local", "::1"
    std::uint16_t Port = 0;  // 1-65535

    using Reading = TncAddressReading;

    // A missing host, a missing, empty, non-numeric or out-of-range port
    // (the resolver would take 83555 modulo 65536 and reach a port nobody
    // asked for), or an IPv6 address without brackets (is ::1:8001 a port?)
    // make no address.
    static Reading Read(std::string_view text);

    // "127.0.0.1:8001", "[::1]:8001": read again, the same address.
    std::string HostPort() const;

    friend bool operator==(const TncAddress&, const TncAddress&) = default;
};

struct TncAddressReading {
    std::optional<TncAddress> Address;
    // Why the text is no address, for the caller to put after the text.
    std::string Problem;
};

}  // namespace orvanta
