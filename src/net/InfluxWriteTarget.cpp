// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/InfluxWriteTarget.h"

#include <string_view>

#include "model/Error.h"
#include "net/UrlWithoutCredentials.h"

namespace orvanta {

namespace {

// Matched as a suffix of the part before "?", so any prefix such as a proxy path is accepted.
constexpr std::string_view kV1Path = "/write";
constexpr std::string_view kV2Path = "/api/v2/write";

// The value of a query parameter, or nothing when it is absent.
std::optional<std::string_view> Parameter(std::string_view query, std::string_view name) {
    // Walks the "&"-separated pairs. For "a=1&db=x" with name "db" it yields "x"; the first match
    // wins.
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        const auto equals = pair.find('=');
        if (pair.substr(0, equals) == name) {
            // A bare name without "=" counts as present with an empty value.
            return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        }
        query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    }
    return std::nullopt;
}

bool HasValue(std::string_view query, std::string_view name) {
    const auto value = Parameter(query, name);
    // An empty value counts as missing, so "?db=" is refused.
    return value && !value->empty();
}

void CheckQuery(bool v2, std::string_view query, const std::optional<std::string>& token) {
    if (!v2 && !HasValue(query, "db")) {
        throw Error("names no database: add ?db=DATABASE");
    }
    if (v2 &&
        (!(HasValue(query, "org") || HasValue(query, "orgID")) || !HasValue(query, "bucket"))) {
        throw Error("names no organisation or bucket: add ?org=ORG&bucket=BUCKET");
    }
    if (v2 && !token) {
        throw Error("needs a token: set INFLUX_TOKEN in the environment");
    }
    const auto precision = Parameter(query, "precision");
    // Any precision other than "ns" is refused, because the lines carry nanosecond times.
    if (precision && *precision != "ns") {
        throw Error("asks for precision=" + std::string(*precision) +
                    ", but the lines' times are in nanoseconds: leave precision out");
    }
}

}  // namespace

InfluxWriteTarget InfluxWriteTarget::FromUrl(const std::string& url,
                                             std::optional<std::string> token) {
    // Worked out before the try, so every error names the address without its credentials.
    const std::string shown = UrlWithoutCredentials(url);
    try {
        if (token && token->empty()) {
            // An empty token counts as none, so a 2.x address then fails with "needs a token".
            token.reset();
        }
        // The token goes into a header line, which a line break would end early.
        if (token && token->find_first_of("\r\n") != std::string::npos) {
            throw Error("INFLUX_TOKEN holds a line break");
        }
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
            throw Error("is not an http:// or https:// address");
        }
        const std::string_view whole = url;
        const auto question = whole.find('?');
        // Only the part before "?" is checked for the write path.
        const std::string_view path = whole.substr(0, question);
        const std::string_view query =
            question == std::string_view::npos ? std::string_view() : whole.substr(question + 1);
        const bool v2 = path.ends_with(kV2Path);
        if (!v2 && !path.ends_with(kV1Path)) {
            throw Error(
                "must end in /write?db=DATABASE (1.x) or "
                "/api/v2/write?org=ORG&bucket=BUCKET (2.x)");
        }
        CheckQuery(v2, query, token);
        const bool precise = Parameter(query, "precision").has_value();
        // Every accepted address already has a query (db, or org and bucket), so appending with
        // "&" is always right.
        return InfluxWriteTarget(precise ? url : url + "&precision=ns", std::move(token));
    } catch (const Error& e) {
        throw Error(shown + ": " + e.Reason());
    }
}

std::string InfluxWriteTarget::ShownUrl() const {
    return UrlWithoutCredentials(url_);
}

std::vector<std::string> InfluxWriteTarget::Headers() const {
    if (!token_) {
        return {};
    }
    // One header line carries the token; without a token no header is sent.
    return {"Authorization: Token " + *token_};
}

}  // namespace orvanta
