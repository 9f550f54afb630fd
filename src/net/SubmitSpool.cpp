// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/SubmitSpool.h"

#include <algorithm>

#include "model/Error.h"
#include "model/SplitFields.h"
#include "model/UtcTime.h"
#include "settings/TextLines.h"

namespace orvanta {

namespace {

constexpr std::string_view kHeading = "orvanta submit spool 1";

std::string SentEntry(const std::string& address, const std::string& key) {
    return address + '\t' + key;
}

// A field may hold anything but the separators of fields and lines.
bool Plain(std::string_view field) {
    return !field.empty() && field.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

std::string SubmitSpool::KeyOf(std::span<const std::uint8_t> frame, std::int64_t rxMs) {
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (const std::uint8_t byte : frame) {
        digest = (digest ^ byte) * 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key = UtcTime::IsoMsText(rxMs) + '/';
    for (int shift = 60; shift >= 0; shift -= 4) {
        key += kDigits[(digest >> shift) & 0x0f];
    }
    return key;
}

bool SubmitSpool::WasSent(const std::string& address, const std::string& key) const {
    return sent_.contains(SentEntry(address, key));
}

bool SubmitSpool::IsWaiting(const std::string& address, const std::string& key) const {
    return std::any_of(queued_.begin(), queued_.end(),
                       [&](const Waiting& w) { return w.Address == address && w.Key == key; });
}

void SubmitSpool::MarkSent(const std::string& address, const std::string& key) {
    Drop(address, key);
    sent_.insert(SentEntry(address, key));
}

void SubmitSpool::Queue(Waiting waiting) {
    if (!IsWaiting(waiting.Address, waiting.Key)) {
        queued_.push_back(std::move(waiting));
    }
}

void SubmitSpool::Drop(const std::string& address, const std::string& key) {
    std::erase_if(queued_, [&](const Waiting& w) { return w.Address == address && w.Key == key; });
}

std::string SubmitSpool::Text() const {
    std::string text(kHeading);
    text += '\n';
    for (const std::string& entry : sent_) {
        text.append("sent\t").append(entry).append("\n");
    }
    for (const Waiting& w : queued_) {
        text.append("queued\t").append(w.Address).append("\t").append(w.Key);
        text.append("\t").append(w.Body).append("\n");
    }
    return text;
}

SubmitSpool SubmitSpool::Parse(std::string_view text) {
    SubmitSpool spool;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (lines.Number() == 1) {
            if (line != kHeading) {
                throw Error("line 1 is not \"" + std::string(kHeading) + "\"");
            }
            continue;
        }
        const std::vector<std::string_view> f = SplitFields(line, '\t');
        const bool plain = std::all_of(f.begin(), f.end(), Plain);
        if (plain && f.size() == 3 && f[0] == "sent") {
            spool.sent_.insert(SentEntry(std::string(f[1]), std::string(f[2])));
        } else if (plain && f.size() == 4 && f[0] == "queued") {
            spool.Queue({std::string(f[1]), std::string(f[2]), std::string(f[3])});
        } else {
            throw Error("line " + std::to_string(lines.Number()) + " is neither a sent frame " +
                        "nor a queued request");
        }
    }
    if (lines.Number() == 0) {
        throw Error("it is empty");
    }
    return spool;
}

}  // namespace orvanta
