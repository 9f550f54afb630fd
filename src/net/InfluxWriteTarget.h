// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvanta {

// Where and how line protocol is posted: a 1.x server's "/write?db=…" or a
// 2.x server's "/api/v2/write?org=…&bucket=…". The token comes from the
// environment only and goes into a header, never into the address or a
// message.
class InfluxWriteTarget {
  public:
    // Throws Error saying what the address lacks; the reason never holds
    // the token. Adds "precision=ns" when the address names no precision.
    static InfluxWriteTarget FromUrl(const std::string& url, std::optional<std::string> token);

    const std::string& Url() const { return url_; }
    // The address as it may be shown: without user, password or token.
    std::string ShownUrl() const;
    // "Content-Type" aside, the header lines each request carries.
    std::vector<std::string> Headers() const;

  private:
    InfluxWriteTarget(std::string url, std::optional<std::string> token)
        : url_(std::move(url)), token_(std::move(token)) {}

    std::string url_;
    std::optional<std::string> token_;
};

}  // namespace orvanta
