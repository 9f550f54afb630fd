// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/FieldPaths.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "settings/Trim.h"

namespace orvanta::definition {

namespace {

bool IsName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
        return false;
    }
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

struct Segment {
    std::string name;
    long index = -1;
};

// a.b[2].c into its segments; no value on any fault.
std::optional<std::vector<Segment>> SplitFieldPath(std::string_view path) {
    std::vector<Segment> segments;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('.', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        Segment segment;
        if (const std::size_t open = part.find('['); open != std::string_view::npos) {
            if (part.back() != ']') {
                return std::nullopt;
            }
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            const auto [stop, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), segment.index);
            if (digits.empty() || ec != std::errc() || stop != digits.data() + digits.size()) {
                return std::nullopt;
            }
            part = part.substr(0, open);
        }
        if (!IsName(part)) {
            return std::nullopt;
        }
        segment.name = std::string(part);
        segments.push_back(std::move(segment));
        start = end + 1;
        if (end == path.size()) {
            break;
        }
    }
    return segments;
}

// Follows the path through the types it may pass (every case of a switch;
// any type after a value instance, whose type is known only per frame) and
// gives the first attribute it can end at, or null.
const Attribute* Follow(const Definition& d, const std::vector<Segment>& segments,
                        std::string& missing) {
    std::set<int> candidates{0};
    bool anyType = false;
    const Attribute* last = nullptr;
    for (const Segment& s : segments) {
        std::set<int> next;
        bool nextAny = false;
        last = nullptr;
        for (std::size_t t = 0; t < d.types.size(); ++t) {
            if (!anyType && candidates.count(static_cast<int>(t)) == 0) {
                continue;
            }
            const auto slot = d.types[t].slotOf.find(s.name);
            if (slot == d.types[t].slotOf.end()) {
                continue;
            }
            const Attribute& a = d.types[t].attributes[static_cast<std::size_t>(slot->second)];
            last = last ? last : &a;
            nextAny = nextAny || !a.value.Empty();
            if (a.type.kind == ReadType::Kind::User) {
                next.insert(a.type.userType);
            }
            for (const SwitchCase& c : a.type.cases) {
                if (c.type.kind == ReadType::Kind::User) {
                    next.insert(c.type.userType);
                }
            }
        }
        if (!last) {
            missing = s.name;
            return nullptr;
        }
        candidates = std::move(next);
        anyType = nextAny;
    }
    return last;
}

}  // namespace

void ReadFieldChannels(const std::string& doc, ExpressionBinder& binder, Definition& definition) {
    std::map<std::string, std::string, std::less<>> lines;  // by field name: its doc line
    std::size_t start = 0;
    while (start < doc.size()) {
        std::size_t lineEnd = doc.find('\n', start);
        if (lineEnd == std::string::npos) {
            lineEnd = doc.size();
        }
        const std::string_view line = Trim(std::string_view(doc).substr(start, lineEnd - start));
        start = lineEnd + 1;
        if (line.substr(0, 7) != ":field " && line.substr(0, 7) != ":field\t") {
            continue;
        }
        const std::string_view rest = Trim(line.substr(7));
        const std::size_t colon = rest.find(':');
        const std::string name(Trim(rest.substr(0, colon)));
        const std::string path(colon == std::string_view::npos ? "" : Trim(rest.substr(colon + 1)));
        const auto note = [&](const std::string& why) {
            definition.notes.push_back("field '" + name + "' (" + path + ") left out: " + why);
        };
        const auto segments = SplitFieldPath(path);
        if (name.empty() || path.empty() || !segments) {
            note("not a field path");
            continue;
        }
        std::string missing;
        const Attribute* end = Follow(definition, *segments, missing);
        if (!end) {
            note("no attribute '" + missing + "' on its way");
            continue;
        }
        FieldChannel channel;
        channel.name = name;
        channel.path = path;
        channel.caption = end->caption;
        channel.unit = end->unit;
        channel.decimals = end->decimals;
        for (const Segment& s : *segments) {
            channel.steps.push_back({binder.MemberId(s.name), s.index});
        }
        // A name given twice keeps its later line, as the station network's
        // decoder does, in the place of the first.
        const auto [earlier, first] = lines.try_emplace(name, std::string(line));
        if (!first) {
            definition.notes.push_back("field '" + name + "': '" + earlier->second +
                                       "' is replaced by the later '" + std::string(line) + "'");
            earlier->second = std::string(line);
            for (FieldChannel& kept : definition.channels) {
                if (kept.name == name) {
                    kept = std::move(channel);
                }
            }
            continue;
        }
        definition.channels.push_back(std::move(channel));
    }
}

}  // namespace orvanta::definition
