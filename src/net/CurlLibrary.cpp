// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/CurlLibrary.h"

#include <curl/curl.h>

#include <string>

#include "model/Error.h"

namespace orvanta {

// Throwing on a failed curl_global_init keeps any HttpClient from being built on a library that is
// not set up.
CurlLibrary::CurlLibrary() {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        throw Error(std::string("cannot start the HTTP library: ") + curl_easy_strerror(code));
    }
}

// Undoes the constructor's set-up, one cleanup for each successful construction.
CurlLibrary::~CurlLibrary() {
    curl_global_cleanup();
}

}  // namespace orvanta
