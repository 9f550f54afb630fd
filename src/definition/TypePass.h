// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definition/Definition.h"

namespace orvanta::definition {

// What an expression or attribute holds, as far as the definition tells
// without a frame. Unknown stands for any type: it is never refused, so a
// definition is refused only where its fault is certain.
struct StaticType {
    enum class Kind : std::uint8_t {
        Unknown,
        Integer,
        Float,
        Boolean,
        Text,
        Bytes,
        User,
        Enum,
        Stream,
    };
    Kind kind = Kind::Unknown;
    bool array = false;     // an array of the kind above
    std::uint8_t bits = 0;  // Integer: the width read, 0 when calculated
    bool isSigned = false;  // Integer
    int enumIndex = -1;     // Enum: index into Definition::enums
    // User: the types it may be (several through _parent or a ?: of two
    // types); empty when any type may stand here.
    std::vector<int> users;
};

// Types every expression and attribute of a bound definition and refuses,
// as a DefinitionError with the place and the reason, what no frame could
// make sense of: a member a type does not have, operators and methods on
// the wrong types, ?: branches of two types, case keys of another type than
// the switched value, and keys given an expression of the wrong type (`if`
// not a boolean, `size` not an integer, `io` not a stream, ...).
void CheckTypes(const Definition& definition);

// A type as a message names it: "an integer", "an array of texts", ...
std::string TypeName(const Definition& definition, const StaticType& type);

}  // namespace orvanta::definition
