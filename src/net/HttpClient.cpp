// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "model/Error.h"
#include "net/UrlWithoutCredentials.h"

namespace orvanta {

namespace {

// Enough of an answer to show why it failed; a misbehaving server cannot
// make the program hold more.
constexpr std::size_t kKeptBody = 64 * 1024;
// Cuts the reason shown to the operator at 200 characters.
constexpr std::size_t kShownReason = 200;

struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistFree>;

// Returns the full byte count even when it keeps nothing more, because returning less makes curl
// end the transfer with a write error. The inner min keeps the subtraction from wrapping once the
// body has reached kKeptBody.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    body.append(data, std::min(bytes, kKeptBody - std::min(kKeptBody, body.size())));
    return bytes;
}

// If an append fails, the lines added so far are freed before the throw, so nothing is left
// behind.
HeaderList MakeHeaders(const std::string& contentType, const std::vector<std::string>& headers) {
    curl_slist* list = nullptr;
    auto append = [&list](const std::string& line) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (longer == nullptr) {
            curl_slist_free_all(list);
            throw Error("out of memory for the request's headers");
        }
        list = longer;
    };
    append("Content-Type: " + contentType);
    // Without this, curl waits up to a second for "100 Continue" before
    // sending a large batch, which servers seldom send.
    append("Expect:");
    for (const auto& line : headers) {
        append(line);
    }
    // The list belongs to the caller's HeaderList and lives until Post returns, after Perform has
    // finished with it.
    return HeaderList(list);
}

// The first line of the server's answer, printable characters only, short.
std::string ShownReason(const std::string& body) {
    std::string reason;
    for (const char c : body) {
        if (c == '\n' || c == '\r' || reason.size() >= kShownReason) {
            break;
        }
        // Control bytes and DEL become blanks, so the reason stays on one printable line.
        reason += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    }
    return reason;
}

std::string StatusError(long status, const std::string& body) {
    std::string text = "HTTP " + std::to_string(status);
    const std::string reason = ShownReason(body);
    if (!reason.empty()) {
        text += " " + reason;
    }
    return text;
}

// Perform's code for a request that Stop ended or kept from starting.
constexpr int kStopped = -1;

}  // namespace

// The request runs on a multi handle, whose wait can be bounded, so Stop
// is looked at while a server keeps it waiting; the multi handle also
// keeps the connection open between requests.
struct HttpClient::Handle {
    CURL* curl = nullptr;
    CURLM* multi = nullptr;
    // The multi handle goes first; Perform has already taken the easy handle out of it.
    ~Handle() {
        curl_multi_cleanup(multi);
        curl_easy_cleanup(curl);
    }
};

HttpClient::HttpClient() : HttpClient(Timeouts{}) {}

// handle_ exists before either init, so if the constructor throws, the member's destruction still
// cleans up whichever handle was made.
HttpClient::HttpClient(Timeouts timeouts, Stop stop)
    : timeouts_(timeouts), stop_(std::move(stop)), handle_(std::make_unique<Handle>()) {
    handle_->curl = curl_easy_init();
    handle_->multi = curl_multi_init();
    if (handle_->curl == nullptr || handle_->multi == nullptr) {
        throw Error("cannot start an HTTP connection");
    }
}

HttpClient::~HttpClient() = default;

HttpResult HttpClient::Post(const std::string& url, const std::string& body,
                            const std::string& contentType,
                            const std::vector<std::string>& headers) {
    CURL* curl = handle_->curl;
    const HeaderList headerList = MakeHeaders(contentType, headers);
    HttpResult result;
    // curl writes into this local buffer during Perform. It is detached from the handle right
    // after, before the array goes out of scope.
    char reason[CURL_ERROR_SIZE] = {};

    // Clears the previous request's options, including pointers to its headers, body and buffers,
    // while the handle keeps its open connections.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Restricts the request to HTTP and HTTPS.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Timeouts are then kept without signals, which curl needs when several threads use it.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl reads `body` in place rather than copying it. The caller's reference stays valid until
    // Perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);

    const int code = Perform();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code == kStopped) {
        result.error = UrlWithoutCredentials(url) + ": interrupted before an answer came";
        return result;
    }
    if (code != CURLE_OK) {
        // The error buffer usually holds a more specific text than the code's generic one; the
        // generic text is used only when the buffer is empty.
        const std::string why =
            reason[0] != '\0' ? reason : curl_easy_strerror(static_cast<CURLcode>(code));
        result.error = UrlWithoutCredentials(url) + ": " + why;
        return result;
    }
    // The status is read only after a completed exchange. A non-2xx answer keeps both status and
    // body, so WorthRetrying and the reason can use them.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (result.status < 200 || result.status > 299) {
        result.error = UrlWithoutCredentials(url) + ": " + StatusError(result.status, result.body);
    }
    return result;
}

int HttpClient::Perform() {
    // Checked before the handle is added, so a request asked for after Stop is never sent.
    if (stop_ && stop_()) {
        return kStopped;
    }
    CURLM* multi = handle_->multi;
    curl_multi_add_handle(multi, handle_->curl);
    int code = kStopped;
    while (!stop_ || !stop_()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;  // the multi handle fails only so
            break;
        }
        int left = 0;
        // Only one easy handle is ever added, so a DONE message is this request's.
        const CURLMsg* message = curl_multi_info_read(multi, &left);
        if (message != nullptr && message->msg == CURLMSG_DONE) {
            code = message->data.result;
            break;
        }
        // Waits for activity or at most StopLook (100 ms), which bounds how long a Stop goes
        // unnoticed.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(StopLook.count()), nullptr);
    }
    // Removed on every path, so the next Post can add the same easy handle again.
    curl_multi_remove_handle(multi, handle_->curl);
    return code;
}

}  // namespace orvanta
