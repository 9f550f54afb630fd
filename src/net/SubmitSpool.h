// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// What a station remembers of the frames it forwards to frame databases,
// so that each frame reaches each database once: the frames a database has
// accepted, and the requests that failed and wait to be sent again.
// Databases are named by their address without credentials, so the spool
// never holds a secret; a waiting request is sent again only to the same
// address.
class SubmitSpool {
  public:
    struct Waiting {
        std::string Address;  // without credentials
        std::string Key;      // the frame, as KeyOf() names it
        std::string Body;     // the request's form-encoded body
    };

    // A frame's identity: its reception instant to the millisecond and a
    // 64-bit digest of its bytes.
    static std::string KeyOf(std::span<const std::uint8_t> frame, std::int64_t rxMs);

    bool WasSent(const std::string& address, const std::string& key) const;
    bool IsWaiting(const std::string& address, const std::string& key) const;
    // Accepted: remembered as sent, and no longer waiting.
    void MarkSent(const std::string& address, const std::string& key);
    // Waits to be sent again, once however often it fails.
    void Queue(Waiting waiting);
    // Neither sent nor waiting any more (the database refused it).
    void Drop(const std::string& address, const std::string& key);
    // In the order they first failed.
    const std::vector<Waiting>& Queued() const { return queued_; }

    // The file's text: a heading line, then one line per sent frame
    // ("sent", address, key) and per waiting request ("queued", address,
    // key, body), the fields separated by tabs.
    std::string Text() const;
    // Throws Error naming the first line that is not one of these.
    static SubmitSpool Parse(std::string_view text);

  private:
    std::set<std::string> sent_;  // address, tab, key
    std::vector<Waiting> queued_;
};

}  // namespace orvanta
