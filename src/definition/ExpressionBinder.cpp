// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/ExpressionBinder.h"

#include "definition/DefinitionReader.h"

namespace orvanta::definition {

namespace {

// True for each built-in read type in the list and for bit-field names, meaning 'b' followed only
// by digits: 'b1' and 'b12' pass, while 'b' alone and 'bx' do not.
bool IsPrimitiveName(const std::string& name) {
    static const char* const kNames[] = {
        "u1",   "u2",   "u4",    "u8",   "s1",   "s2",   "s4",   "s8",   "f4",   "f8",
        "str",  "strz", "bytes", "u2le", "u2be", "u4le", "u4be", "u8le", "u8be", "s2le",
        "s2be", "s4le", "s4be",  "s8le", "s8be", "f4le", "f4be", "f8le", "f8be", "bool"};
    for (const char* n : kNames) {
        if (name == n) {
            return true;
        }
    }
    return name.size() >= 2 && name[0] == 'b' &&
           name.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

// Each type's index doubles as the scope its attributes are bound in, so a bare name is looked up
// among that type's own slots.
void ExpressionBinder::BindAll() {
    for (std::size_t t = 0; t < definition_.types.size(); ++t) {
        for (Attribute& a : definition_.types[t].attributes) {
            BindAttribute(a, static_cast<int>(t));
        }
    }
}

// Every expression an attribute can hold is bound under a where-path such as 'x.size', which only
// feeds messages.
void ExpressionBinder::BindAttribute(Attribute& a, int scope) {
    Bind(a.condition, scope, a.where + ".if");
    Bind(a.repeatExpression, scope, a.where + ".repeat");
    Bind(a.size, scope, a.where + ".size");
    Bind(a.processArgument, scope, a.where + ".process");
    Bind(a.value, scope, a.where + ".value");
    Bind(a.pos, scope, a.where + ".pos");
    Bind(a.io, scope, a.where + ".io");
    // The valid block and the switch cases exist only for some attributes, so they are bound only
    // when present.
    if (a.valid) {
        Bind(a.valid->eq, scope, a.where + ".valid");
        Bind(a.valid->min, scope, a.where + ".valid.min");
        Bind(a.valid->max, scope, a.where + ".valid.max");
        Bind(a.valid->expr, scope, a.where + ".valid.expr");
        for (Expression& e : a.valid->anyOf) {
            Bind(e, scope, a.where + ".valid.any-of");
        }
    }
    if (a.type.kind == ReadType::Kind::Switch) {
        Bind(a.type.switchOn, scope, a.where + ".type.switch-on");
        for (SwitchCase& c : a.type.cases) {
            BindCase(c, scope, a.where + ".type.cases");
        }
    }
}

void ExpressionBinder::BindCase(SwitchCase& c, int scope, const std::string& where) {
    if (c.keyExpression.Empty()) {
        return;  // the default case
    }
    // After binding, the key must reduce to one constant. That is either a literal (an enum
    // reference has become one by now) or the negation of an integer literal. For example, '-5' is
    // Negate over Literal 5 and gives key -5; a negation that does not fit, or any other form, is
    // refused.
    Bind(c.keyExpression, scope, where);
    const ExprNode& top = c.keyExpression.nodes[static_cast<std::size_t>(c.keyExpression.root)];
    if (top.op == ExprNode::Op::Literal) {
        c.key = top.literal;
        return;
    }
    if (top.op == ExprNode::Op::Negate) {
        const ExprNode& inner = c.keyExpression.nodes[static_cast<std::size_t>(top.a)];
        if (inner.op == ExprNode::Op::Literal && inner.literal.kind == Value::Kind::Integer) {
            if (auto n = Integer::Negate(inner.literal.integer)) {
                c.key = Value::Of(*n);
                return;
            }
        }
    }
    Fail(c.keyExpression, where, "a case key must be a constant: '" + c.keyExpression.source + "'");
}

// The numeric form is built only after every node has been bound in place, in index order.
void ExpressionBinder::Bind(Expression& e, int scope, const std::string& where) {
    for (ExprNode& n : e.nodes) {
        BindNode(e, n, scope, where);
    }
    e.numeric = LowerNumeric(e);
}

void ExpressionBinder::BindNode(Expression& e, ExprNode& n, int scope, const std::string& where) {
    switch (n.op) {
        case ExprNode::Op::Name: {
            const auto& slotOf = definition_.types[static_cast<std::size_t>(scope)].slotOf;
            // A bare name must be an attribute of the scope type and becomes that type's slot
            // number. Fail throws, so this case never falls through.
            if (const auto it = slotOf.find(n.text); it != slotOf.end()) {
                n.op = ExprNode::Op::Slot;
                n.slot = it->second;
                return;
            }
            Fail(e, where, "unknown name '" + n.text + "' in '" + e.source + "'");
        }
        case ExprNode::Op::Member:
            // Member names are not checked here. The three special names get fixed negative
            // numbers, and any other name gets a number from MemberId that FillMemberSlots later
            // matches to attributes.
            if (n.text == "_parent") {
                n.member = kParentMember;
            } else if (n.text == "_root") {
                n.member = kRootMember;
            } else if (n.text == "_io") {
                n.member = kIoMember;
            } else {
                n.member = MemberId(n.text);
            }
            return;
        case ExprNode::Op::EnumRef:
            BindEnumRef(n, scope, e, where);
            return;
        case ExprNode::Op::Cast:
            // A cast target must be a built-in read type or a type findable from this scope.
            if (!IsPrimitiveName(n.text) && definition_.FindType(scope, n.text) < 0) {
                Fail(e, where, "unknown type '" + n.text + "' in '" + e.source + "'");
            }
            return;
        default:
            return;
    }
}

void ExpressionBinder::BindEnumRef(ExprNode& n, int scope, const Expression& e,
                                   const std::string& where) {
    // The text is split at the last '::': for 'a::b::c' the enum path is 'a::b' and the value name
    // is 'c'.
    const std::size_t split = n.text.rfind("::");
    const int found = definition_.FindEnum(scope, std::string_view(n.text).substr(0, split));
    if (found < 0) {
        Fail(e, where, "unknown enum in '" + n.text + "'");
    }
    const auto& values = definition_.enums[static_cast<std::size_t>(found)].values;
    const auto it = values.find(std::string_view(n.text).substr(split + 2));
    if (it == values.end()) {
        Fail(e, where, "unknown enum value '" + n.text + "'");
    }
    // The node turns into an integer literal in place, keeping the enum's index for the type pass.
    n.op = ExprNode::Op::Literal;
    n.literal = Value::Of(it->second);
    n.enumType = found;
}

int ExpressionBinder::MemberId(const std::string& name) {
    // Numbers are handed out in order of first use and equal the name's index in memberNames:
    // registering 'len', 'body', then 'len' again yields 0, 1, 0.
    const auto [it, added] =
        members_.try_emplace(name, static_cast<int>(definition_.memberNames.size()));
    if (added) {
        definition_.memberNames.push_back(name);
    }
    return it->second;
}

void ExpressionBinder::FillMemberSlots() {
    // The table is sized to the names registered so far, so call this after binding. Each member
    // number collects every (type, attribute index) pair whose attribute id matches it, which may
    // be none or several.
    definition_.memberSlots.assign(definition_.memberNames.size(), {});
    for (std::size_t t = 0; t < definition_.types.size(); ++t) {
        const auto& attributes = definition_.types[t].attributes;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const auto it = members_.find(attributes[i].id);
            if (it != members_.end()) {
                definition_.memberSlots[static_cast<std::size_t>(it->second)].emplace_back(
                    static_cast<int>(t), static_cast<int>(i));
            }
        }
    }
}

void ExpressionBinder::Fail(const Expression& e, const std::string& where,
                            const std::string& reason) const {
    // The error carries the expression's line and column in the definition, not the offset inside
    // the expression.
    throw DefinitionError(definition_.file, e.line, e.column, where, reason);
}

}  // namespace orvanta::definition
