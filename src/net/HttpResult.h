// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvanta {

// What one request came to. `error` is empty only for a 2xx answer; any
// other outcome carries a text fit to show the operator, already naming the
// address without its credentials.
struct HttpResult {
    long status = 0;    // the server's status code, 0 when no answer came
    std::string body;   // the start of the answer's body, for the reason
    std::string error;  // "URL: reason", empty when delivered

    bool Delivered() const { return error.empty(); }
    // No answer at all, or one that says trying again may help (5xx, 408,
    // 429); a 4xx otherwise means the request itself is wrong.
    bool WorthRetrying() const {
        return !Delivered() && (status == 0 || status >= 500 || status == 408 || status == 429);
    }
};

}  // namespace orvanta
