// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definition/Expression.h"
#include "definition/Value.h"

namespace orvanta::definition {

enum class Encoding : std::uint8_t { Ascii, Utf8 };
enum class Process : std::uint8_t { None, Xor, Rol, Ror };
enum class Repeat : std::uint8_t { None, Eos, Count, Until };

struct SwitchCase;

// What one attribute reads from the stream.
struct ReadType {
    enum class Kind : std::uint8_t {
        Bytes,
        Text,
        Unsigned,
        Signed,
        Float,
        Bits,
        Boolean,  // b1
        User,
        Switch,
    };
    Kind kind = Kind::Bytes;
    std::uint8_t width = 0;  // bytes of an integer or float, bits of a bit field
    bool bigEndian = false;
    bool zeroTerminated = false;  // strz
    int userType = -1;            // User: index into Definition::types
    Expression switchOn;          // Switch
    std::vector<SwitchCase> cases;
    int defaultCase = -1;  // Switch: index into cases of `_`, or -1
};

struct SwitchCase {
    Expression keyExpression;  // bound into `key` once the names are known
    Value key;
    ReadType type;
};

// What `valid` asks of each value read: equal to one value, within bounds,
// one of a list, or an expression over `_` that holds.
struct Validation {
    Expression eq;
    Expression min;
    Expression max;
    std::vector<Expression> anyOf;
    Expression expr;
};

// A `seq` attribute or an instance. Expressions are bound to the type they
// stand in; empty ones are absent keys.
struct Attribute {
    std::string id;
    std::string where;  // key path for messages
    bool isInstance = false;
    ReadType type;
    Expression condition;
    Repeat repeat = Repeat::None;
    Expression repeatExpression;  // the count, or the condition of until
    Expression size;
    bool sizeEos = false;
    bool hasContents = false;
    std::string contents;
    int terminator = -1;
    bool include = false;
    bool consume = true;
    bool eosError = true;
    int padRight = -1;
    Encoding encoding = Encoding::Utf8;
    int enumType = -1;  // `enum:` index into Definition::enums; values stay integers
    Process process = Process::None;
    Expression processArgument;
    // Few attributes are validated: the rule is kept apart, so that a
    // definition of very many attributes stays small.
    std::shared_ptr<Validation> valid;
    // Instances.
    Expression value;  // a value instance when not empty
    Expression pos;
    Expression io;
    // How a field ending here is shown.
    std::string caption;
    std::string unit;
    int decimals = -1;
};

struct TypeDefinition {
    std::string name;
    int lexicalParent = -1;
    bool endianKnown = false;
    bool bigEndian = false;
    Encoding encoding = Encoding::Utf8;
    std::vector<Attribute> attributes;               // the seq first, then the instances
    std::map<std::string, int, std::less<>> slotOf;  // attribute index by id
    std::size_t seqCount = 0;
    std::map<std::string, int, std::less<>> types;  // nested types by name
    std::map<std::string, int, std::less<>> enums;  // enums by name
};

struct EnumDefinition {
    std::string name;
    std::map<std::string, Integer, std::less<>> values;
};

// One step of a channel's path: an attribute by its member number, then
// optionally an element of the array it holds.
struct PathStep {
    int member = -1;
    long index = -1;
};

// A `:field name: path` line of the definition's doc.
struct FieldChannel {
    std::string name;
    std::string path;
    std::vector<PathStep> steps;
    std::string caption;
    std::string unit;
    int decimals = -1;
};

// A satellite's beacon as read from a Kaitai Struct definition, checked and
// bound once: every name in it is a number into these tables.
struct Definition {
    std::string file;
    std::string id;
    std::string title;
    std::vector<TypeDefinition> types;  // types[0] is the top type
    std::vector<EnumDefinition> enums;
    std::vector<std::string> memberNames;
    // memberSlots[member]: (type, attribute index) of each type that has an
    // attribute of that name; a few at most, so a scan is quick.
    std::vector<std::vector<std::pair<int, int>>> memberSlots;
    std::vector<FieldChannel> channels;
    // Lines of the doc that name no field this program can follow.
    std::vector<std::string> notes;

    // A type named as an attribute's type or in a cast (`a::b` for nested
    // ones), looked for from `scope` outwards; -1 when there is none.
    int FindType(int scope, std::string_view path) const;
    // An enum by name (`type::enum` too), looked for the same way; -1 if none.
    int FindEnum(int scope, std::string_view path) const;

    // The attribute index of a member in a type, or -1.
    int SlotOf(int member, int type) const {
        for (const auto& [t, slot] : memberSlots[static_cast<std::size_t>(member)]) {
            if (t == type) {
                return slot;
            }
        }
        return -1;
    }
};

}  // namespace orvanta::definition
