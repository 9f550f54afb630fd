// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpResult.h"

namespace orvanta {

// Posts to HTTP(S) servers through libcurl, one request at a time, keeping
// the connection open between requests to the same server. Needs a
// CurlLibrary alive. Never follows a redirect (a header with a token must
// not travel to another host) and never prints what it sends: messages name
// the address without its credentials. A request waits in short steps, so
// a run told to stop (Ctrl-C) gives up a server that never answers at once.
class HttpClient {
  public:
    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{30000};  // the whole exchange
    };
    // True once requests should stop: one on its way ends with no answer
    // ("stopped"), and one asked for then is not sent.
    using Stop = std::function<bool()>;
    // How often a request looks at Stop while it waits.
    static constexpr std::chrono::milliseconds StopLook{100};

    HttpClient();
    explicit HttpClient(Timeouts timeouts, Stop stop = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `headers` are whole lines such as "Authorization: Token …".
    HttpResult Post(const std::string& url, const std::string& body, const std::string& contentType,
                    const std::vector<std::string>& headers = {});

  private:
    struct Handle;
    // Runs the request prepared on the handle; the curl code it ended with.
    int Perform();

    Timeouts timeouts_;
    Stop stop_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace orvanta
