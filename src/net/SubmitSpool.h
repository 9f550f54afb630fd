// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// What a station remembers of the frames it forwards to frame databases,
// so that each frame reaches each database once: the frames a database has
// accepted, with when, and the requests that failed and wait to be sent
// again. Databases are named by their address without credentials, so the
// spool never holds a secret; a waiting request is sent again only to the
// same address.
//
// Its text is a journal: a heading line, then one line per change, the
// fields separated by tabs: "sent", address, key, the time it was accepted
// (accepted: remembered, and no longer waiting); "queued", address, key,
// body (waiting); "dropped", address, key (no longer waiting). Read in
// order the lines give the spool; Text() writes the spool with one line
// per sent frame and per waiting request. A spool of the first version,
// whose sent lines carry no time, reads as one of this.
class SubmitSpool {
  public:
    static constexpr std::string_view Heading = "orvanta submit spool 2";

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
    // Accepted at `acceptedMs` (since 1970, UTC): remembered as sent, and
    // no longer waiting.
    void MarkSent(const std::string& address, const std::string& key, std::int64_t acceptedMs);
    // Waits to be sent again, once however often it fails.
    void Queue(Waiting waiting);
    // Neither sent nor waiting any more (the database refused it).
    void Drop(const std::string& address, const std::string& key);
    // In the order they first failed.
    const std::vector<Waiting>& Queued() const { return queued_; }
    std::size_t SentCount() const { return sent_.size(); }

    // Forgets the frames accepted before `acceptedBeforeMs`; how many. Not
    // a change the journal records: reading applies the same rule again.
    std::size_t Forget(std::int64_t acceptedBeforeMs);

    // The journal's lines of the changes since the last call.
    std::string TakeJournal();
    // The whole spool, from the heading on.
    std::string Text() const;
    // Reads a journal or a whole spool. The sent frames of a first version's
    // spool count as accepted at `readAtMs`. In this version's text a last
    // line without its line end is a write that a crash cut short, and is
    // left out. Throws Error naming the first line that is none of these.
    static SubmitSpool Parse(std::string_view text, std::int64_t readAtMs);

  private:
    void ReadLine(std::string_view line, std::uint64_t number, std::int64_t readAtMs);

    std::map<std::string, std::int64_t> sent_;  // address, tab, key: when accepted
    std::vector<Waiting> queued_;
    std::string journal_;
};

}  // namespace orvanta
