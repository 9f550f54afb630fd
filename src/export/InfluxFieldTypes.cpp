// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/InfluxFieldTypes.h"

#include <set>

namespace orvanta::InfluxFieldTypes {

namespace {

using definition::Attribute;
using definition::Definition;
using definition::ReadType;

// What a field's values may be, as read: each kind of value a path may end
// at, or none known before the frame (a value instance on the way).
struct Reads {
    std::set<InfluxFieldType> types;
    bool open = false;
};

void AddReadType(Reads& reads, const Attribute& a, const ReadType& t) {
    switch (t.kind) {
        case ReadType::Kind::Unsigned:
        case ReadType::Kind::Signed:
        case ReadType::Kind::Bits:
            reads.types.insert(InfluxFieldType::Integer);
            return;
        case ReadType::Kind::Float:
            reads.types.insert(InfluxFieldType::Float);
            return;
        case ReadType::Kind::Boolean:
            reads.types.insert(InfluxFieldType::Boolean);
            return;
        case ReadType::Kind::Bytes:
        case ReadType::Kind::Text:
            reads.types.insert(InfluxFieldType::String);
            return;
        case ReadType::Kind::Switch:
            for (const auto& c : t.cases) {
                AddReadType(reads, a, c.type);
            }
            // No case taken and no default: the attribute's bytes, when
            // it has a size, else nothing.
            if (t.defaultCase < 0 && (!a.size.Empty() || a.sizeEos)) {
                reads.types.insert(InfluxFieldType::String);
            }
            return;
        case ReadType::Kind::User:
            return;  // a type is no channel value
    }
}

// The user types a step may lead on to.
void AddUserTypes(std::set<int>& next, const ReadType& t) {
    if (t.kind == ReadType::Kind::User) {
        next.insert(t.userType);
    }
    for (const auto& c : t.cases) {
        AddUserTypes(next, c.type);
    }
}

Reads ReadsOf(const Definition& d, const definition::FieldChannel& channel) {
    Reads reads;
    std::set<int> types{0};
    for (std::size_t i = 0; i < channel.steps.size(); ++i) {
        const bool last = i + 1 == channel.steps.size();
        std::set<int> next;
        for (const int type : types) {
            const int slot = d.SlotOf(channel.steps[i].member, type);
            if (slot < 0) {
                continue;
            }
            const Attribute& a =
                d.types[static_cast<std::size_t>(type)].attributes[static_cast<std::size_t>(slot)];
            if (!a.value.Empty()) {
                reads.open = true;  // a value instance: known per frame only
                return reads;
            }
            if (last) {
                AddReadType(reads, a, a.type);
            } else {
                AddUserTypes(next, a.type);
            }
        }
        types = std::move(next);
    }
    return reads;
}

InfluxFieldType Joined(const std::set<InfluxFieldType>& types) {
    if (types.empty()) {
        return InfluxFieldType::Open;  // never a value; nothing to decide
    }
    if (types.size() == 1) {
        return *types.begin();
    }
    const bool numbers = types.size() == 2 && types.count(InfluxFieldType::Integer) != 0 &&
                         types.count(InfluxFieldType::Float) != 0;
    return numbers ? InfluxFieldType::Float : InfluxFieldType::String;
}

}  // namespace

std::vector<InfluxFieldType> Of(const Definition& satellite) {
    std::vector<InfluxFieldType> types;
    types.reserve(satellite.channels.size());
    for (const auto& channel : satellite.channels) {
        const Reads reads = ReadsOf(satellite, channel);
        types.push_back(reads.open ? InfluxFieldType::Open : Joined(reads.types));
    }
    return types;
}

InfluxFieldType OfValue(const definition::FieldValue& value) {
    using Kind = definition::FieldValue::Kind;
    switch (value.kind) {
        case Kind::Integer:
            return InfluxFieldType::Integer;
        case Kind::Float:
            return InfluxFieldType::Float;
        case Kind::Boolean:
            return InfluxFieldType::Boolean;
        case Kind::Text:
        case Kind::Bytes:
            return InfluxFieldType::String;
        case Kind::Absent:
            break;
    }
    return InfluxFieldType::Open;
}

}  // namespace orvanta::InfluxFieldTypes
