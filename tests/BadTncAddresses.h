// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// TNC addresses that cannot work, each with a piece of the reason given for
// it: the command line, the window's dialog and the client all refuse them
// where they are given, and none is ever tried again and again.
namespace orvanta::test {

struct BadTncAddress {
    const char* text;
    const char* problem;
};

inline constexpr BadTncAddress BadTncAddresses[] = {
    {"localhost", "the port is missing"},
    {"127.0.0.1:", "the port is missing"},
    {"[::1]", "the port is missing"},
    {"[::1]:", "the port is missing"},
    {"127.0.0.1:0", "from 1 to 65535, not 0"},
    {"127.0.0.1:000", "from 1 to 65535, not 000"},
    {"127.0.0.1:83555", "from 1 to 65535, not 83555"},
    {"[::1]:65536", "from 1 to 65535, not 65536"},
    {"h:99999999999999999999", "from 1 to 65535, not 99999999999999999999"},
    {"127.0.0.1:+80", "from 1 to 65535, not +80"},
    {"tnc:kiss", "from 1 to 65535, not kiss"},
    {"::1:8001", "an IPv6 address needs brackets"},
    {"fe80::1:8001", "an IPv6 address needs brackets"},
    {"[::1:8001", "no closing bracket"},
    {":8001", "the host is missing"},
    {"[]:8001", "the host is missing"},
    {"modem local:8001", "not a host name or address"},
};

}  // namespace orvanta::test
