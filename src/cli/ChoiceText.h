// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::cli {

// The command line's texts for a choice among a table's entries (the input
// and output formats), so that a new entry shows in the usage, the check of
// the option and --help by itself. An entry has a Name and a Help.
namespace ChoiceText {

// "text|jsonl|csv".
template <typename Entries>
std::string Names(const Entries& entries) {
    std::string names;
    for (const auto& entry : entries) {
        names.append(names.empty() ? "" : "|").append(entry.Name);
    }
    return names;
}

template <typename Entries>
std::vector<std::string> NameList(const Entries& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.emplace_back(entry.Name);
    }
    return names;
}

// "text (for a terminal), jsonl (one JSON object a beacon) or csv (...)".
template <typename Entries>
std::string Described(const Entries& entries) {
    std::string text;
    const std::size_t count = std::size(entries);
    std::size_t i = 0;
    for (const auto& entry : entries) {
        text.append(i == 0 ? "" : i + 1 == count ? " or " : ", ").append(entry.Name);
        if (!entry.Help.empty()) {
            text.append(" (").append(entry.Help).append(")");
        }
        ++i;
    }
    return text;
}

}  // namespace ChoiceText

}  // namespace orvanta::cli
