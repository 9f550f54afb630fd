// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/FieldPaths.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "definition/DefinitionReader.h"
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

// What one attribute a path names makes of its segment: a value the path
// may end at, types it may go on into, or why it never gives a value.
struct Passage {
    bool value = false;
    bool anyType = false;  // after a value instance, whose type is known per frame
    std::vector<int> types;
    std::string never;
};

Passage Pass(const Attribute& a, const Segment& s) {
    Passage p;
    if (!a.value.Empty()) {
        p.value = p.anyType = true;
        return p;
    }
    const bool list = a.repeat != Repeat::None;
    if (s.index >= 0 && !list) {
        p.never =
            "'" + s.name + "' is a single value, with no item [" + std::to_string(s.index) + "]";
        return p;
    }
    if (s.index < 0 && list) {
        p.never =
            "'" + s.name + "' is a list: a field names one of its items, as " + s.name + "[0]";
        return p;
    }
    const ReadType& t = a.type;
    if (t.kind == ReadType::Kind::User) {
        p.types.push_back(t.userType);
    }
    // A switch gives a value when a case reads one, or reads bytes when no
    // case is taken and it has a size.
    p.value =
        t.kind != ReadType::Kind::User &&
        (t.kind != ReadType::Kind::Switch || (t.defaultCase < 0 && (!a.size.Empty() || a.sizeEos)));
    for (const SwitchCase& c : t.cases) {
        if (c.type.kind == ReadType::Kind::User) {
            p.types.push_back(c.type.userType);
        } else {
            p.value = true;
        }
    }
    return p;
}

// How a path fares: the attribute it ends at (the first that gives a value,
// for its presentation), else the name it misses or why it never has a value.
struct Reach {
    const Attribute* end = nullptr;
    std::string missing;
    std::string never;
};

// Follows the path through every type it may pass: each case of a switch,
// and any type after a value instance.
Reach Follow(const Definition& d, const std::vector<Segment>& segments) {
    std::set<int> candidates{0};
    bool anyType = false;
    Reach reach;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        const bool last = k + 1 == segments.size();
        std::set<int> next;
        bool nextAny = false;
        bool named = false;
        std::string never;
        for (std::size_t t = 0; t < d.types.size(); ++t) {
            const auto slot = d.types[t].slotOf.find(s.name);
            if ((!anyType && candidates.count(static_cast<int>(t)) == 0) ||
                slot == d.types[t].slotOf.end()) {
                continue;
            }
            named = true;
            const Attribute& a = d.types[t].attributes[static_cast<std::size_t>(slot->second)];
            Passage p = Pass(a, s);
            if (last && p.value && !reach.end) {
                reach.end = &a;
            }
            nextAny = nextAny || p.anyType;
            next.insert(p.types.begin(), p.types.end());
            if (never.empty()) {
                never = p.never;
            }
        }
        if (!named) {
            return {nullptr, s.name, {}};
        }
        if (last && !reach.end) {
            return {nullptr,
                    {},
                    never.empty() ? "'" + s.name + "' is a type: a field names a value within it"
                                  : never};
        }
        if (next.empty() && !nextAny && !never.empty()) {
            return {nullptr, {}, never};
        }
        candidates = std::move(next);
        anyType = nextAny;
    }
    return reach;
}

// One `:field name: path` line into a channel, or a note why it is left out.
std::optional<FieldChannel> ReadFieldLine(std::string_view line, YamlPlace docPlace,
                                          ExpressionBinder& binder, Definition& definition) {
    const std::string_view rest = Trim(line.substr(7));
    const std::size_t colon = rest.find(':');
    const std::string name(Trim(rest.substr(0, colon)));
    const std::string path(colon == std::string_view::npos ? "" : Trim(rest.substr(colon + 1)));
    const auto note = [&](const std::string& why) {
        definition.notes.push_back("field '" + name + "' (" + path + ") left out: " + why);
        return std::nullopt;
    };
    const auto segments = SplitFieldPath(path);
    if (name.empty() || path.empty() || !segments) {
        return note("not a field path");
    }
    const Reach reach = Follow(definition, *segments);
    if (!reach.missing.empty()) {
        return note("no attribute '" + reach.missing + "' on its way");
    }
    // A path that names attributes all along but ends where no value is
    // would give an empty column for ever: a fault of the definition.
    if (!reach.end) {
        throw DefinitionError(definition.file, docPlace.line + 1, docPlace.column + 1, "doc",
                              "'" + std::string(line) + "' can never have a value: " + reach.never);
    }
    FieldChannel channel;
    channel.name = name;
    channel.path = path;
    channel.caption = reach.end->caption;
    channel.unit = reach.end->unit;
    channel.decimals = reach.end->decimals;
    for (const Segment& s : *segments) {
        channel.steps.push_back({binder.MemberId(s.name), s.index});
    }
    return channel;
}

}  // namespace

bool ReadFieldChannels(const std::string& doc, YamlPlace docPlace, ExpressionBinder& binder,
                       Definition& definition) {
    std::map<std::string, std::string, std::less<>> lines;  // by field name: its doc line
    bool anyLine = false;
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
        anyLine = true;
        std::optional<FieldChannel> channel = ReadFieldLine(line, docPlace, binder, definition);
        if (!channel) {
            continue;
        }
        // A name given twice keeps its later line, as the station network's
        // decoder does, in the place of the first.
        const std::string name = channel->name;
        const auto [earlier, first] = lines.try_emplace(name, std::string(line));
        if (!first) {
            definition.notes.push_back("field '" + name + "': '" + earlier->second +
                                       "' is replaced by the later '" + std::string(line) + "'");
            earlier->second = std::string(line);
            for (FieldChannel& kept : definition.channels) {
                if (kept.name == name) {
                    kept = std::move(*channel);
                }
            }
            continue;
        }
        definition.channels.push_back(std::move(*channel));
    }
    return anyLine;
}

}  // namespace orvanta::definition
