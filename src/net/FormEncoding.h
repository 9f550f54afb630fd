// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orvanta {

// The body of an HTML form's POST (application/x-www-form-urlencoded).
namespace FormEncoding {

inline constexpr const char* ContentType = "application/x-www-form-urlencoded";
using Field = std::pair<std::string, std::string>;

// name=value pairs joined by "&": letters, digits and "*-._" as they
// are, a blank as "+", every other byte as %XX.
std::string Encode(std::span<const Field> fields);
std::string EncodeText(std::string_view text);

}  // namespace FormEncoding

}  // namespace orvanta
