// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// The address as it may be shown or logged: user and password before the
// host, and the values of query parameters that carry secrets (`p`,
// `password`, `token`, `u`), are replaced by "***".
std::string UrlWithoutCredentials(std::string_view url);

}  // namespace orvanta
