// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/SubmitSpool.h"

#include <algorithm>
#include <utility>

#include "model/Error.h"
#include "model/SplitFields.h"
#include "model/UtcTime.h"
#include "settings/TextLines.h"

namespace orvanta {

namespace {

// Heading of a first-version spool; Parse accepts it, and its three-field sent lines then count as
// accepted at readAtMs.
constexpr std::string_view kFirstHeading = "orvanta submit spool 1";
constexpr std::string_view kHeading = SubmitSpool::Heading;

// The key of sent_. Text() writes it back as two tab-separated fields, so a read line's address
// and key come out of the joined form as they went in.
std::string SentEntry(const std::string& address, const std::string& key) {
    return address + '\t' + key;
}

// A field may hold anything but the separators of fields and lines.
bool Plain(std::string_view field) {
    // Empty fields are refused too, so a line such as "dropped, empty, key" does not read.
    return !field.empty() && field.find_first_of("\t\r\n") == std::string_view::npos;
}

// Writes the same four fields that ReadLine expects of a sent line.
void AppendSent(std::string& out, std::string_view entry, std::int64_t acceptedMs) {
    out.append("sent\t").append(entry).append("\t");
    UtcTime::AppendIsoMs(out, acceptedMs);
    out += '\n';
}

void AppendQueued(std::string& out, const SubmitSpool::Waiting& w) {
    out.append("queued\t").append(w.Address).append("\t").append(w.Key);
    out.append("\t").append(w.Body).append("\n");
}

}  // namespace

// The same bytes received in the same millisecond always give the same key: the time text, a
// slash, then 16 lowercase hex digits of the digest.
std::string SubmitSpool::KeyOf(std::span<const std::uint8_t> frame, std::int64_t rxMs) {
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (const std::uint8_t byte : frame) {
        digest = (digest ^ byte) * 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key = UtcTime::IsoMsText(rxMs) + '/';
    // Sixteen steps of 4 bits from the top nibble down keep leading zeros, so every key has a
    // digest part of the same width.
    for (int shift = 60; shift >= 0; shift -= 4) {
        key += kDigits[(digest >> shift) & 0x0f];
    }
    return key;
}

bool SubmitSpool::WasSent(const std::string& address, const std::string& key) const {
    return sent_.contains(SentEntry(address, key));
}

// A linear scan, since queued_ is kept in failure order rather than indexed.
bool SubmitSpool::IsWaiting(const std::string& address, const std::string& key) const {
    return std::any_of(queued_.begin(), queued_.end(),
                       [&](const Waiting& w) { return w.Address == address && w.Key == key; });
}

void SubmitSpool::MarkSent(const std::string& address, const std::string& key,
                           std::int64_t acceptedMs) {
    // A request that succeeds on a retry stops waiting. A repeated MarkSent replaces the earlier
    // acceptance time and writes one more journal line.
    std::erase_if(queued_, [&](const Waiting& w) { return w.Address == address && w.Key == key; });
    const std::string entry = SentEntry(address, key);
    sent_[entry] = acceptedMs;
    AppendSent(journal_, entry, acceptedMs);
}

void SubmitSpool::Queue(Waiting waiting) {
    // A second failure of the same address and key is discarded without a journal line, so the
    // first body and its place in the order stay.
    if (!IsWaiting(waiting.Address, waiting.Key)) {
        AppendQueued(journal_, waiting);
        queued_.push_back(std::move(waiting));
    }
}

void SubmitSpool::Drop(const std::string& address, const std::string& key) {
    // The journal line is written only when something was removed, so dropping an unknown pair
    // leaves the journal unchanged.
    if (std::erase_if(queued_,
                      [&](const Waiting& w) { return w.Address == address && w.Key == key; })) {
        journal_.append("dropped\t").append(address).append("\t").append(key).append("\n");
    }
}

std::size_t SubmitSpool::Forget(std::int64_t acceptedBeforeMs) {
    return std::erase_if(
        sent_, [acceptedBeforeMs](const auto& entry) { return entry.second < acceptedBeforeMs; });
}

std::string SubmitSpool::TakeJournal() {
    // Leaves journal_ empty, so the next call returns only the changes made after this one.
    return std::exchange(journal_, {});
}

std::string SubmitSpool::Text() const {
    std::string text(kHeading);
    text += '\n';
    // Sent lines come before queued ones, so replaying them through MarkSent cannot erase a
    // waiting request that a later line queues.
    for (const auto& [entry, acceptedMs] : sent_) {
        AppendSent(text, entry, acceptedMs);
    }
    for (const Waiting& w : queued_) {
        AppendQueued(text, w);
    }
    return text;
}

void SubmitSpool::ReadLine(std::string_view line, std::uint64_t number, std::int64_t readAtMs) {
    const std::vector<std::string_view> f = SplitFields(line, '\t');
    const bool plain = std::all_of(f.begin(), f.end(), Plain);
    const std::string address = f.size() >= 3 ? std::string(f[1]) : "";
    const std::string key = f.size() >= 3 ? std::string(f[2]) : "";
    // A three-field sent line, as the first version writes it, takes readAtMs. With four fields a
    // time that does not parse gives no value and ends at the throw.
    const auto accepted = f.size() == 4 ? UtcTime::ParseMs(f[3]) : std::optional(readAtMs);
    if (plain && (f.size() == 3 || f.size() == 4) && f[0] == "sent" && accepted) {
        MarkSent(address, key, *accepted);
    } else if (plain && f.size() == 4 && f[0] == "queued") {
        // The body is f[3], so it must be non-empty and free of tabs and line ends like the other
        // fields.
        Queue({address, key, std::string(f[3])});
    } else if (plain && f.size() == 3 && f[0] == "dropped") {
        Drop(address, key);
    } else {
        throw Error("line " + std::to_string(number) + " is not a sent, queued or dropped frame");
    }
}

SubmitSpool SubmitSpool::Parse(std::string_view text, std::int64_t readAtMs) {
    SubmitSpool spool;
    // Without any line end, find gives npos and the whole text is taken as the heading.
    const std::string_view heading = text.substr(0, text.find('\n'));
    if (text.empty()) {
        throw Error("it is empty");
    }
    if (heading != kHeading && heading != kFirstHeading) {
        throw Error("line 1 is not \"" + std::string(kHeading) + "\"");
    }
    // Every line of this version is written whole with its line end.
    if (heading == kHeading && text.back() != '\n') {
        // Cuts after the last line end. A heading alone without its line end leaves nothing to
        // read, since npos + 1 wraps to 0.
        text = text.substr(0, text.rfind('\n') + 1);
    }
    TextLines lines(text);
    std::string_view line;
    // Skips the heading line.
    lines.Next(line);
    while (lines.Next(line)) {
        spool.ReadLine(line, lines.Number(), readAtMs);
    }
    // Replaying the lines through MarkSent, Queue and Drop appended to the journal, but a freshly
    // read spool has no unsaved changes.
    spool.journal_.clear();
    return spool;
}

}  // namespace orvanta
