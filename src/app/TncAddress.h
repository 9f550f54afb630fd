// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace orvanta::app {

// Where the window finds a TNC: "kiss://HOST:PORT" or "agw://HOST:PORT"
// ("[v6-address]" for an IPv6 host). Software modems serve KISS TCP (often
// on 8001) or the AGWPE protocol (often on 8000). HOST:PORT is read by the
// same rule as on the command line (live/TncAddress.h).
struct TncAddressReading;

struct TncAddress {
    enum class Protocol { KissTcp, Agw };

    Protocol Kind = Protocol::KissTcp;
    QString Host;  // without brackets
    quint16 Port = 0;

    using Reading = TncAddressReading;

    // "HOST:PORT" for the protocol.
    static Reading Read(Protocol kind, const QString& hostPort);
    // "kiss://HOST:PORT" or "agw://HOST:PORT".
    static Reading ReadUrl(const QString& url);
    // Nothing when the text is not of that form or the port is not 1-65535.
    static std::optional<TncAddress> Parse(const QString& url);

    QString Url() const;       // "kiss://127.0.0.1:8001"
    QString HostPort() const;  // "127.0.0.1:8001", "[::1]:8001"

    friend bool operator==(const TncAddress&, const TncAddress&) = default;
};

struct TncAddressReading {
    std::optional<TncAddress> Address;
    QString Problem;  // why the text is no address, for after the text
};

}  // namespace orvanta::app
