// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// libcurl's process-wide set-up, which is not thread-safe: made once by the
// program's main before any thread starts and before any HttpClient, and
// undone when main's object goes.
class CurlLibrary {
  public:
    CurlLibrary();  // throws Error when libcurl cannot start
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

}  // namespace orvanta
