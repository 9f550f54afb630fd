// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta::cli {

// The port of a "HOST:PORT" argument. A number is checked here, before
// anything connects: the resolver would take 83555 modulo 65536 and reach a
// port nobody asked for. A service name is left to the resolver.
namespace TcpPort {

// Empty when the port may be used, else what is wrong with it.
std::string Problem(std::string_view hostPort);

}  // namespace TcpPort

}  // namespace orvanta::cli
