// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/UrlWithoutCredentials.h"

#include <algorithm>
#include <array>

namespace orvanta {

namespace {

constexpr std::string_view kHidden = "***";

// InfluxDB 1.x takes `u` and `p` in the query; other servers use the longer names.
bool IsSecretParameter(std::string_view name) {
    // ORing 0x20 lowercases ASCII capitals in the name, so "Token" or "U" match; the list itself
    // is lower case.
    static constexpr std::array<std::string_view, 5> kNames = {"p", "password", "token", "u",
                                                               "user"};
    for (const auto secret : kNames) {
        if (name.size() == secret.size() &&
            std::equal(name.begin(), name.end(), secret.begin(),
                       [](char a, char b) { return (a | 0x20) == b; })) {
            return true;
        }
    }
    return false;
}

std::string HideUserInfo(std::string_view authority) {
    // The last '@' is taken, so a password that itself holds '@' is hidden whole: "ann:p@ss@host"
    // becomes "***@host".
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos) {
        return std::string(authority);
    }
    return std::string(kHidden) + "@" + std::string(authority.substr(at + 1));
}

std::string HideSecretParameters(std::string_view query) {
    std::string shown;
    while (true) {
        // Both '&' and ';' separate pairs, and each separator is copied back. A pair without '='
        // is kept as it is: "u=bob&db=x" becomes "u=***&db=x".
        const auto end = query.find_first_of("&;");
        const auto pair = query.substr(0, end);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && IsSecretParameter(pair.substr(0, equals))) {
            shown += std::string(pair.substr(0, equals + 1)) + std::string(kHidden);
        } else {
            shown += pair;
        }
        if (end == std::string_view::npos) {
            return shown;
        }
        shown += query[end];
        query.remove_prefix(end + 1);
    }
}

}  // namespace

std::string UrlWithoutCredentials(std::string_view url) {
    std::string shown;
    // Without "://" no user part is looked for; only the query is masked.
    const auto scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        shown = url.substr(0, scheme + 3);
        url.remove_prefix(scheme + 3);
        const auto authorityEnd = url.find_first_of("/?#");
        shown += HideUserInfo(url.substr(0, authorityEnd));
        // npos means the rest was all host, so nothing remains to scan.
        url.remove_prefix(authorityEnd == std::string_view::npos ? url.size() : authorityEnd);
    }
    // The fragment is set aside first, so a '?' inside it is not taken for a query, and it is
    // appended unchanged.
    const auto fragment = url.find('#');
    const auto fragmentText =
        fragment == std::string_view::npos ? std::string_view() : url.substr(fragment);
    url = url.substr(0, fragment);
    const auto question = url.find('?');
    shown += url.substr(0, question);
    if (question != std::string_view::npos) {
        shown += "?" + HideSecretParameters(url.substr(question + 1));
    }
    shown += fragmentText;
    return shown;
}

}  // namespace orvanta
