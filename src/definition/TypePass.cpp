// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/TypePass.h"

#include <algorithm>
#include <optional>

#include "definition/DefinitionReader.h"

namespace orvanta::definition {

namespace {

using TypeKind = StaticType::Kind;

// A chain of value instances, each naming the next, is typed this many
// deep; beyond it an instance is taken as Unknown where it is named (and
// checked when the walk comes to it), so a long chain cannot exhaust the
// stack. Each level may hold an expression 256 operations deep.
constexpr int kMaxInstanceDepth = 16;

// A bare type of one kind: not an array, width 0, unsigned, no enum and no users; the helpers
// below start from it and set only what their kind uses.
StaticType Of(TypeKind kind) {
    StaticType t;
    t.kind = kind;
    return t;
}

// The width is narrowed to eight bits; ReadTypeOf passes byte widths times eight or a bit count,
// and 0 marks a calculated integer. A four-byte signed read, for example, gives IntegerOf(32,
// true).
StaticType IntegerOf(int bits, bool isSigned) {
    StaticType t = Of(TypeKind::Integer);
    t.bits = static_cast<std::uint8_t>(bits);
    t.isSigned = isSigned;
    return t;
}

// The list holds indices into Definition::types; a one-element list is a single known type, and
// `_root` uses {0}.
StaticType UserOf(std::vector<int> users) {
    StaticType t = Of(TypeKind::User);
    t.users = std::move(users);
    return t;
}

// Any type: nothing about it can be refused.
bool IsUnknown(const StaticType& t) {
    // An array of Unknown is not unknown here: it is still known to be an array, so array rules
    // still apply to it.
    return !t.array && t.kind == TypeKind::Unknown;
}

// Array types never match a scalar kind, so Is(t, Integer) is false for an array of integers;
// callers look at `array` separately.
bool Is(const StaticType& t, TypeKind kind) {
    return !t.array && t.kind == kind;
}

bool IsNumber(const StaticType& t) {
    return Is(t, TypeKind::Integer) || Is(t, TypeKind::Float);
}

// Only the array flag is dropped; kind, width, sign, enum and users stay. This is the type of one
// item, as `_` and [] see it.
StaticType Element(StaticType t) {
    t.array = false;
    return t;
}

// The types both may be, or nothing when no one type holds both (the
// branches of ?:, the cases of a switch).
std::optional<StaticType> Combine(const StaticType& a, const StaticType& b) {
    // Unknown on either side absorbs the other: Combine(an integer, Unknown) is Unknown, so no
    // later check on the result can refuse it.
    if (IsUnknown(a) || IsUnknown(b)) {
        return Of(TypeKind::Unknown);
    }
    // This is tested before the element-kind Unknown case below, so an array of Unknown with a
    // scalar integer still has no common type.
    if (a.array != b.array) {
        return std::nullopt;
    }
    // Here both are arrays or both scalars; an array of Unknown with an array of integers gives an
    // array of Unknown.
    if (a.kind == TypeKind::Unknown || b.kind == TypeKind::Unknown) {
        StaticType t = Of(TypeKind::Unknown);
        t.array = a.array;
        return t;
    }
    StaticType t = a;
    // Two integers of different width or sign become a calculated integer, signed if either is: an
    // 8-bit unsigned and a 16-bit signed give bits 0, signed.
    if (a.kind == TypeKind::Integer && b.kind == TypeKind::Integer) {
        if (a.bits != b.bits || a.isSigned != b.isSigned) {
            t.bits = 0;
            t.isSigned = a.isSigned || b.isSigned;
        }
        return t;
    }
    // Tests kinds only, without the array flag, because both sides are already known to be alike
    // in that.
    const auto number = [](TypeKind k) { return k == TypeKind::Integer || k == TypeKind::Float; };
    // An integer with a float widens to float; the result keeps a's other fields with only the
    // kind changed.
    if (number(a.kind) && number(b.kind)) {
        t.kind = TypeKind::Float;
        return t;
    }
    // Any other pair must be of one kind, and two enums only when they are the same enum.
    if (a.kind != b.kind || (a.kind == TypeKind::Enum && a.enumIndex != b.enumIndex)) {
        return std::nullopt;
    }
    // An empty users list means any type, so either side empty makes the result empty too;
    // otherwise the union keeps first-seen order, e.g. {2,5} with {5,7} gives {2,5,7}.
    if (a.kind == TypeKind::User) {
        if (a.users.empty() || b.users.empty()) {
            t.users.clear();
        } else {
            for (int u : b.users) {
                if (std::find(t.users.begin(), t.users.end(), u) == t.users.end()) {
                    t.users.push_back(u);
                }
            }
        }
    }
    return t;
}

// Indexed by the operator's enum value, so this table must follow the declared order of BinaryOp;
// it feeds messages only.
const char* OperatorText(BinaryOp op) {
    static constexpr const char* kTexts[] = {"+", "-", "*",  "/",  "%", "<<", ">>", "&",
                                             "|", "^", "==", "!=", "<", "<=", ">",  ">="};
    return kTexts[static_cast<int>(op)];
}

// The type a cast names: a primitive's or a user type's; Unknown for the
// rest, which the binder has already refused.
StaticType CastType(const Definition& d, int scope, const std::string& name) {
    // These names are matched before the user types are searched, so a cast to one of them never
    // reaches FindType.
    if (name == "str" || name == "strz") {
        return Of(TypeKind::Text);
    }
    if (name == "bytes") {
        return Of(TypeKind::Bytes);
    }
    // `b1` is taken here before the digit rule below, which would otherwise make it an integer.
    if (name == "bool" || name == "b1") {
        return Of(TypeKind::Boolean);
    }
    // Any name of u, s or b followed by a digit is an integer with no width or sign, e.g. "u4"
    // gives Integer with bits 0; the characters after the digit are not checked.
    if (!name.empty() && (name[0] == 'u' || name[0] == 's' || name[0] == 'b') && name.size() >= 2 &&
        name[1] >= '0' && name[1] <= '9') {
        return Of(TypeKind::Integer);
    }
    // In the same way, f followed by a digit is a float, whatever follows.
    if (!name.empty() && name[0] == 'f' && name.size() >= 2 && name[1] >= '0' && name[1] <= '9') {
        return Of(TypeKind::Float);
    }
    // A negative index from the lookup leaves the cast Unknown.
    const int user = d.FindType(scope, name);
    return user >= 0 ? UserOf({user}) : Of(TypeKind::Unknown);
}

// Types each attribute once, on demand, caching results in types_ while states_ guards against
// cycles. So an attribute named by another's expression is typed before its own turn. The first
// certain fault throws and ends the pass.
class TypePass {
  public:
    // Every table is sized from d.types before anything runs, so type and slot indices can be used
    // directly. holders_ is filled here, before any expression is typed, because `_parent` needs
    // the full list: for each attribute that reads a user type, directly or in a switch case, the
    // holding type is noted once.
    explicit TypePass(const Definition& d) : d_(d) {
        states_.resize(d.types.size());
        types_.resize(d.types.size());
        holders_.resize(d.types.size());
        for (std::size_t t = 0; t < d.types.size(); ++t) {
            states_[t].assign(d.types[t].attributes.size(), State::NotTyped);
            types_[t].resize(d.types[t].attributes.size());
            for (const Attribute& a : d.types[t].attributes) {
                NoteHolder(static_cast<int>(t), a.type);
                for (const SwitchCase& c : a.type.cases) {
                    NoteHolder(static_cast<int>(t), c.type);
                }
            }
        }
    }

    // The order of types and slots decides only which fault is reported first. Every attribute is
    // checked, whether or not its type was already computed through a reference.
    void Run() {
        for (std::size_t t = 0; t < d_.types.size(); ++t) {
            for (std::size_t i = 0; i < d_.types[t].attributes.size(); ++i) {
                CheckAttribute(static_cast<int>(t), static_cast<int>(i));
            }
        }
    }

  private:
    // NotTyped until first asked for. Typing while its own value is being typed, so a reference
    // back to it sees Unknown. Typed once the result is stored in types_.
    enum class State : std::uint8_t { NotTyped, Typing, Typed };

    // Where an expression stands: for messages, for its names (the type it
    // is in) and for `_` (the item of a repeat-until or valid).
    struct Place {
        // The members are references, so a Place lives only for the call chain that builds it.
        const Expression& e;
        const std::string& where;
        int scope;
        // Null outside repeat-until and valid.expr; `_` is then typed as Unknown.
        const StaticType* item;
    };

    // Only user reads with a resolved index are noted, and each holder appears at most once per
    // held type.
    void NoteHolder(int holder, const ReadType& t) {
        if (t.kind == ReadType::Kind::User && t.userType >= 0) {
            auto& list = holders_[static_cast<std::size_t>(t.userType)];
            if (std::find(list.begin(), list.end(), holder) == list.end()) {
                list.push_back(holder);
            }
        }
    }

    // The error carries the expression's line and column, the key path in `where`, and the reason
    // followed by the expression's source.
    [[noreturn]] void Fail(const Place& p, const std::string& reason) const {
        throw DefinitionError(d_.file, p.e.line, p.e.column, p.where,
                              reason + " in '" + p.e.source + "'");
    }

    std::string Name(const StaticType& t) const { return TypeName(d_, t); }

    // ---- attributes ----

    StaticType AttributeType(int type, int slot) {
        // Returns the cached type of one attribute slot, computing it on the first request.
        const auto t = static_cast<std::size_t>(type);
        const auto s = static_cast<std::size_t>(slot);
        if (states_[t][s] == State::Typed) {
            return types_[t][s];
        }
        // A cycle and a chain deeper than kMaxInstanceDepth both give Unknown. In the depth case
        // the slot stays NotTyped, so Run types it fully later, starting again from depth 0.
        if (states_[t][s] == State::Typing || depth_ >= kMaxInstanceDepth) {
            return Of(TypeKind::Unknown);  // an instance that needs itself fails at run time
        }
        // Marking before recursing is what turns a self-reference into Unknown instead of endless
        // recursion.
        states_[t][s] = State::Typing;
        ++depth_;
        const Attribute& a = d_.types[t].attributes[s];
        StaticType result;
        // A value instance takes its expression's type, typed in its own type's scope without `_`.
        // An attribute with contents is bytes. Otherwise it is the read type, made an array when
        // any repeat is set.
        if (!a.value.Empty()) {
            result = TypeOf(a.value, a.where + ".value", type, nullptr);
        } else if (a.hasContents) {
            result = Of(TypeKind::Bytes);
        } else {
            result = ReadTypeOf(a, a.type);
            result.array = a.repeat != Repeat::None;
        }
        // The enum replaces the kind but keeps the array flag, so a repeated enum field becomes an
        // array of that enum's values.
        if (a.enumType >= 0) {
            // The reader has checked that what is read is an integer; a
            // value instance's value is taken as it is, as the official
            // compiler does.
            const bool array = result.array;
            result = Of(TypeKind::Enum);
            result.enumIndex = a.enumType;
            result.array = array;
        }
        // Depth counts only typing still in progress. From here on, any lookup of this slot
        // returns the cached result.
        --depth_;
        states_[t][s] = State::Typed;
        types_[t][s] = result;
        return result;
    }

    // Byte widths are multiplied by eight; bit fields keep their width as given. A two-byte signed
    // read gives a signed 16-bit integer, and a 3-bit field an unsigned 3-bit one.
    StaticType ReadTypeOf(const Attribute& a, const ReadType& t) const {
        switch (t.kind) {
            case ReadType::Kind::Unsigned:
            case ReadType::Kind::Signed:
                return IntegerOf(t.width * 8, t.kind == ReadType::Kind::Signed);
            case ReadType::Kind::Bits:
                return IntegerOf(t.width, false);
            case ReadType::Kind::Boolean:
                return Of(TypeKind::Boolean);
            case ReadType::Kind::Float:
                return Of(TypeKind::Float);
            case ReadType::Kind::Text:
                return Of(TypeKind::Text);
            case ReadType::Kind::Bytes:
                return Of(TypeKind::Bytes);
            case ReadType::Kind::User:
                return UserOf({t.userType});
            case ReadType::Kind::Switch:
                break;
        }
        // A switch holds what any case reads, and bytes when no case
        // matches and a size is given; cases of unlike types leave it
        // Unknown rather than refused.
        std::optional<StaticType> all;
        // The cases are folded left with Combine; one pair with no common type ends the fold with
        // Unknown. Cases of 8-bit and 16-bit integers give a calculated integer; an integer and a
        // text give Unknown.
        for (const SwitchCase& c : t.cases) {
            const StaticType one = ReadTypeOf(a, c.type);
            all = all ? Combine(*all, one) : one;
            if (!all) {
                return Of(TypeKind::Unknown);
            }
        }
        // With no default case and a size given, an unmatched key reads raw bytes, so bytes join
        // the fold. With integer cases this makes the whole switch Unknown, since Combine(integer,
        // bytes) has no result.
        if (t.defaultCase < 0 && (!a.size.Empty() || a.sizeEos)) {
            all = all ? Combine(*all, Of(TypeKind::Bytes)) : Of(TypeKind::Bytes);
        }
        // A switch with no cases and no size is Unknown.
        return all ? *all : Of(TypeKind::Unknown);
    }

    void CheckAttribute(int type, int slot) {
        const Attribute& a =
            d_.types[static_cast<std::size_t>(type)].attributes[static_cast<std::size_t>(slot)];
        // The element type, so `_` in repeat-until and valid.expr stands for one item, not the
        // array.
        const StaticType item = Element(AttributeType(type, slot));
        Expect(a.condition, a.where + ".if", type, nullptr, TypeKind::Boolean);
        if (a.repeat == Repeat::Count) {
            Expect(a.repeatExpression, a.where + ".repeat-expr", type, nullptr, TypeKind::Integer);
        } else if (a.repeat == Repeat::Until) {
            // Only repeat-until gets the item; repeat-expr is a count and sees no `_`.
            Expect(a.repeatExpression, a.where + ".repeat-until", type, &item, TypeKind::Boolean);
        }
        Expect(a.size, a.where + ".size", type, nullptr, TypeKind::Integer);
        Expect(a.pos, a.where + ".pos", type, nullptr, TypeKind::Integer);
        Expect(a.io, a.where + ".io", type, nullptr, TypeKind::Stream);
        // The process argument is typed only to find faults inside it; no kind is required of it.
        if (!a.processArgument.Empty()) {
            TypeOf(a.processArgument, a.where + ".process", type, nullptr);
        }
        if (a.valid) {
            CheckValid(a, *a.valid, type, item);
        }
        if (a.type.kind == ReadType::Kind::Switch) {
            CheckSwitch(a, type);
        }
    }

    // The item is always the left side. eq and each any-of entry use ==, min uses >= and max uses
    // <=. A valid.min of 3 on a text item fails with "cannot compare a text with an integer".
    void CheckValid(const Attribute& a, const Validation& v, int type, const StaticType& item) {
        const auto against = [&](const Expression& e, const std::string& where, BinaryOp op) {
            if (!e.Empty()) {
                const StaticType bound = TypeOf(e, where, type, nullptr);
                CheckComparison(Place{e, where, type, nullptr}, op, item, bound);
            }
        };
        against(v.eq, a.where + ".valid", BinaryOp::Equal);
        against(v.min, a.where + ".valid.min", BinaryOp::GreaterEqual);
        against(v.max, a.where + ".valid.max", BinaryOp::LessEqual);
        for (const Expression& e : v.anyOf) {
            against(e, a.where + ".valid.any-of", BinaryOp::Equal);
        }
        // expr may name the item as `_` and must be boolean.
        Expect(v.expr, a.where + ".valid.expr", type, &item, TypeKind::Boolean);
    }

    void CheckSwitch(const Attribute& a, int type) {
        const std::string where = a.where + ".type.switch-on";
        // The switched value is typed once, and each key is compared with it by ==. An integer key
        // against a float value passes, since numbers compare with numbers.
        const StaticType on = TypeOf(a.type.switchOn, where, type, nullptr);
        for (const SwitchCase& c : a.type.cases) {
            if (c.keyExpression.Empty()) {
                continue;  // the default case
            }
            // The key's own source names the case in messages.
            const std::string caseWhere = a.where + ".type.cases." + c.keyExpression.source;
            const StaticType key = TypeOf(c.keyExpression, caseWhere, type, nullptr);
            CheckComparison(Place{c.keyExpression, caseWhere, type, nullptr}, BinaryOp::Equal, on,
                            key);
        }
    }

    // An expression a key needs of one kind: `if` a boolean, `size` an
    // integer, `io` a stream.
    void Expect(const Expression& e, const std::string& where, int scope, const StaticType* item,
                TypeKind kind) {
        // An empty expression is a key not given, so there is nothing to check.
        if (e.Empty()) {
            return;
        }
        const StaticType t = TypeOf(e, where, scope, item);
        // Unknown passes. An array fails even when its element kind is right, because Is never
        // matches arrays.
        if (!IsUnknown(t) && !Is(t, kind)) {
            Fail(Place{e, where, scope, item}, "expected " + Name(Of(kind)) + ", not " + Name(t));
        }
    }

    StaticType TypeOf(const Expression& e, const std::string& where, int scope,
                      const StaticType* item) {
        // Typing starts at the root node; nodes refer to their operands by index into e.nodes, so
        // recursion follows the expression's depth.
        return Node(Place{e, where, scope, item}, e.root);
    }

    // ---- expressions ----

    StaticType Node(const Place& p, int index) {
        const ExprNode& n = p.e.nodes[static_cast<std::size_t>(index)];
        using Op = ExprNode::Op;
        switch (n.op) {
            case Op::Literal:
                return LiteralType(n);
            case Op::Slot:
                // A slot is an attribute of the scope's type, so typing it may type that attribute
                // on demand through AttributeType.
                return AttributeType(p.scope, n.slot);
            case Op::Parent:
                return ParentOf({p.scope});
            case Op::Root:
                return UserOf({0});
            case Op::Io:
                return Of(TypeKind::Stream);
            case Op::Item:
                return p.item ? *p.item : Of(TypeKind::Unknown);
            case Op::ItemIndex:
                // `_index` is a calculated unsigned integer.
                return IntegerOf(0, false);
            case Op::Member:
                return MemberType(p, n, Node(p, n.a));
            case Op::Call:
                return CallType(p, n);
            case Op::Subscript:
                return SubscriptType(p, Node(p, n.a), Node(p, n.b));
            case Op::Negate:
            case Op::Invert:
            case Op::Not:
                return UnaryType(p, n.op, Node(p, n.a));
            case Op::Binary:
                return BinaryType(p, n.binary, Node(p, n.a), Node(p, n.b));
            case Op::And:
            case Op::Or:
                // Both operands are typed and checked; the result is boolean even when they are
                // Unknown.
                NeedBoolean(p, Node(p, n.a), n.op == Op::And ? "and" : "or");
                NeedBoolean(p, Node(p, n.b), n.op == Op::And ? "and" : "or");
                return Of(TypeKind::Boolean);
            case Op::Ternary:
                return TernaryType(p, n);
            case Op::Cast:
                // The operand is typed only to find faults inside it; the result comes from the
                // cast's name alone.
                Node(p, n.a);
                return CastType(d_, p.scope, n.text);
            default:
                // Any other node is Unknown, so it is never refused here.
                return Of(TypeKind::Unknown);
        }
    }

    static StaticType LiteralType(const ExprNode& n) {
        // An enum literal takes precedence over its value's kind. An integer literal is a
        // calculated integer, signed only when negative: -1 is signed, 5 unsigned.
        if (n.enumType >= 0) {
            StaticType t = Of(TypeKind::Enum);
            t.enumIndex = n.enumType;
            return t;
        }
        switch (n.literal.kind) {
            case Value::Kind::Integer:
                return IntegerOf(0, n.literal.integer.Negative());
            case Value::Kind::Float:
                return Of(TypeKind::Float);
            case Value::Kind::Boolean:
                return Of(TypeKind::Boolean);
            case Value::Kind::Text:
                return Of(TypeKind::Text);
            case Value::Kind::Bytes:
                return Of(TypeKind::Bytes);
            default:
                return Of(TypeKind::Unknown);
        }
    }

    // `_parent` of any of `users`: every type that holds one of them, or
    // Unknown when none is known to (the top type, a type only cast to).
    StaticType ParentOf(const std::vector<int>& users) const {
        // Takes the union of holders in first-seen order: users {3}, with holders_[3] = {0, 2},
        // give User {0, 2}.
        std::vector<int> parents;
        for (int u : users) {
            for (int h : holders_[static_cast<std::size_t>(u)]) {
                if (std::find(parents.begin(), parents.end(), h) == parents.end()) {
                    parents.push_back(h);
                }
            }
        }
        // A type no attribute reads, such as one only cast to, has no holders and gives Unknown,
        // so a `_parent` beyond it is not refused.
        return parents.empty() || users.empty() ? Of(TypeKind::Unknown)
                                                : UserOf(std::move(parents));
    }

    void NeedBoolean(const Place& p, const StaticType& t, const char* what) const {
        if (!IsUnknown(t) && !Is(t, TypeKind::Boolean)) {
            Fail(p, std::string(what) + " needs booleans, not " + Name(t));
        }
    }

    StaticType TernaryType(const Place& p, const ExprNode& n) {
        // The condition is checked first, then the branches are combined: an integer and a float
        // give a float, while a text and an integer throw.
        NeedBoolean(p, Node(p, n.a), "the condition of ?:");
        const StaticType yes = Node(p, n.b);
        const StaticType no = Node(p, n.c);
        const std::optional<StaticType> both = Combine(yes, no);
        if (!both) {
            Fail(p, "the branches of ?: are " + Name(yes) + " and " + Name(no));
        }
        return *both;
    }

    StaticType MemberType(const Place& p, const ExprNode& n, const StaticType& target) {
        // An Unknown target passes. Non-user targets refuse `_parent`, `_root` and `_io` and take
        // every other name as a built-in property.
        if (IsUnknown(target)) {
            return Of(TypeKind::Unknown);
        }
        if (Is(target, TypeKind::User)) {
            return UserMember(p, n, target);
        }
        if (n.member == kParentMember || n.member == kRootMember || n.member == kIoMember) {
            Fail(p, "'" + n.text + "' of " + Name(target) + ", which is no type");
        }
        return MethodType(p, n, target, false, {});
    }

    StaticType UserMember(const Place& p, const ExprNode& n, const StaticType& target) {
        switch (n.member) {
            case kParentMember:
                return ParentOf(target.users);
            case kRootMember:
                return UserOf({0});
            case kIoMember:
                return Of(TypeKind::Stream);
            default:
                break;
        }
        // An empty list means any type, which cannot be searched, so the member is Unknown.
        if (target.users.empty()) {
            return Of(TypeKind::Unknown);
        }
        // Through _parent or ?: it may be one of several types: the member
        // of whichever has it.
        std::optional<StaticType> found;
        // Each candidate type that has the attribute contributes, and those without it are
        // skipped. Two with no common type make the member Unknown rather than a fault; it fails
        // only when no candidate has it.
        for (int u : target.users) {
            const auto& slots = d_.types[static_cast<std::size_t>(u)].slotOf;
            const auto it = slots.find(n.text);
            if (it == slots.end()) {
                continue;
            }
            const StaticType one = AttributeType(u, it->second);
            found = found ? Combine(*found, one).value_or(Of(TypeKind::Unknown)) : one;
        }
        if (!found) {
            Fail(p, Name(target) + " has no attribute '" + n.text + "'");
        }
        return *found;
    }

    StaticType CallType(const Place& p, const ExprNode& n) {
        // The target and every argument are typed before the Unknown test, so faults inside
        // arguments are still found.
        const StaticType target = Node(p, n.a);
        std::vector<StaticType> args;
        for (int arg : n.args) {
            args.push_back(Node(p, arg));
        }
        if (IsUnknown(target)) {
            return Of(TypeKind::Unknown);
        }
        return MethodType(p, n, target, true, args);
    }

    // The built-in properties (no brackets) and methods (brackets) of each
    // type, as the official compiler takes them.
    StaticType MethodType(const Place& p, const ExprNode& n, const StaticType& target, bool call,
                          const std::vector<StaticType>& args) const {
        // refuse never returns, since Fail throws. property refuses a bracketed use of a property
        // and otherwise returns its type.
        const auto refuse = [&]() -> StaticType {
            Fail(p, "'" + n.text + (call ? "()" : "") + "' does not apply to " + Name(target));
        };
        const auto property = [&](StaticType result) { return call ? refuse() : result; };
        const Method m = n.method;
        // An array answers only size, first, last, min and max. `.first` on an array of 16-bit
        // integers gives that 16-bit integer type.
        if (target.array) {
            if (m == Method::Size) {
                return property(IntegerOf(0, false));
            }
            if (m == Method::First || m == Method::Last || m == Method::Min || m == Method::Max) {
                return property(Element(target));
            }
            return refuse();
        }
        switch (target.kind) {
            case TypeKind::Integer:
                // An integer answers only to_s with no arguments.
                return m == Method::ToS && args.empty() ? Of(TypeKind::Text) : refuse();
            case TypeKind::Float:
            case TypeKind::Boolean:
            case TypeKind::Enum:
                // to_i with no arguments on a float, boolean or enum gives a signed calculated
                // integer.
                return m == Method::ToI && args.empty() ? IntegerOf(0, true) : refuse();
            case TypeKind::Text:
                return TextMethod(p, n, target, call, args);
            case TypeKind::Bytes:
                return BytesMethod(p, n, target, call, args);
            case TypeKind::Stream:
                if (m == Method::Size || m == Method::Pos) {
                    return property(IntegerOf(0, false));
                }
                return m == Method::Eof ? property(Of(TypeKind::Boolean)) : refuse();
            default:
                return refuse();
        }
    }

    StaticType TextMethod(const Place& p, const ExprNode& n, const StaticType& target, bool call,
                          const std::vector<StaticType>& args) const {
        // length and reverse are properties. to_i takes at most one integer, with or without
        // brackets. substring needs brackets and exactly two integers. Anything else reaches the
        // message below.
        switch (n.method) {
            case Method::Length:
                if (!call) {
                    return IntegerOf(0, false);
                }
                break;
            case Method::Reverse:
                if (!call) {
                    return Of(TypeKind::Text);
                }
                break;
            case Method::ToI:
                // The unbracketed to_i has empty args, so it passes this test as well.
                if (args.size() <= 1) {
                    NeedArguments(p, n, args, TypeKind::Integer);
                    return IntegerOf(0, true);
                }
                break;
            case Method::Substring:
                if (call && args.size() == 2) {
                    NeedArguments(p, n, args, TypeKind::Integer);
                    return Of(TypeKind::Text);
                }
                break;
            default:
                break;
        }
        Fail(p, "'" + n.text + (call ? "()" : "") + "' does not apply to " + Name(target) +
                    (n.method == Method::Substring ? " with other than two positions" : ""));
    }

    StaticType BytesMethod(const Place& p, const ExprNode& n, const StaticType& target, bool call,
                           const std::vector<StaticType>& args) const {
        switch (n.method) {
            case Method::Length:
            // For bytes, length and size are the same property.
            case Method::Size:
                if (!call) {
                    return IntegerOf(0, false);
                }
                break;
            case Method::First:
            case Method::Last:
            case Method::Min:
            case Method::Max:
                if (!call) {
                    // One byte is an unsigned 8-bit integer.
                    return IntegerOf(8, false);
                }
                break;
            case Method::ToS:
                // Exactly one text argument, the encoding, is accepted. Every other form fails
                // here, and Fail does not return, so the case never reaches default.
                if (call && args.size() == 1) {
                    NeedArguments(p, n, args, TypeKind::Text);
                    return Of(TypeKind::Text);
                }
                Fail(p, "'to_s' of bytes takes an encoding, as to_s('UTF-8')");
            default:
                break;
        }
        Fail(p, "'" + n.text + (call ? "()" : "") + "' does not apply to " + Name(target));
    }

    void NeedArguments(const Place& p, const ExprNode& n, const std::vector<StaticType>& args,
                       TypeKind kind) const {
        // Each argument is checked in turn, and Unknown passes; the first of another kind throws.
        for (const StaticType& a : args) {
            if (!IsUnknown(a) && !Is(a, kind)) {
                Fail(p, "'" + n.text + "' takes " + Name(Of(kind)) + ", not " + Name(a));
            }
        }
    }

    StaticType SubscriptType(const Place& p, const StaticType& target,
                             const StaticType& index) const {
        // The index is checked first, even when the target is Unknown.
        if (!IsUnknown(index) && !Is(index, TypeKind::Integer)) {
            Fail(p, "an index is an integer, not " + Name(index));
        }
        if (IsUnknown(target)) {
            return target;
        }
        if (target.array) {
            return Element(target);
        }
        // One element of bytes is an unsigned 8-bit integer.
        if (Is(target, TypeKind::Bytes)) {
            return IntegerOf(8, false);
        }
        Fail(p, "[] does not apply to " + Name(target));
    }

    StaticType UnaryType(const Place& p, ExprNode::Op op, const StaticType& t) const {
        if (IsUnknown(t)) {
            // `not` of Unknown is still a boolean; - and ~ keep the Unknown.
            return op == ExprNode::Op::Not ? Of(TypeKind::Boolean) : t;
        }
        if (op == ExprNode::Op::Not) {
            NeedBoolean(p, t, "not");
            return t;
        }
        // Negating any integer gives a signed calculated integer, so -(an unsigned 8-bit) is
        // signed with bits 0. A float is returned unchanged.
        if (op == ExprNode::Op::Negate && IsNumber(t)) {
            return Is(t, TypeKind::Integer) ? IntegerOf(0, true) : t;
        }
        // ~ keeps the sign and drops the width.
        if (op == ExprNode::Op::Invert && Is(t, TypeKind::Integer)) {
            return IntegerOf(0, t.isSigned);
        }
        Fail(p, std::string("cannot apply ") + (op == ExprNode::Op::Negate ? "-" : "~") + " to " +
                    Name(t));
    }

    StaticType BinaryType(const Place& p, BinaryOp op, const StaticType& l,
                          const StaticType& r) const {
        // This relies on the enum's order: Equal and everything after it (==, !=, <, <=, >, >=)
        // compare, and the ten before it compute.
        if (op >= BinaryOp::Equal) {
            CheckComparison(p, op, l, r);
            return Of(TypeKind::Boolean);
        }
        if (IsUnknown(l) || IsUnknown(r)) {
            return Of(TypeKind::Unknown);
        }
        // An unsigned 8-bit plus a signed 32-bit gives a signed calculated integer; an integer
        // times a float gives a float.
        if (IsNumber(l) && IsNumber(r)) {
            // The official compiler lets bitwise operators and shifts take
            // floats too; the interpreter refuses them per frame.
            return Is(l, TypeKind::Integer) && Is(r, TypeKind::Integer)
                       ? IntegerOf(0, l.isSigned || r.isSigned)
                       : Of(TypeKind::Float);
        }
        // Of the non-numeric cases, only + applies, and only to two texts.
        if (op == BinaryOp::Add && Is(l, TypeKind::Text) && Is(r, TypeKind::Text)) {
            return Of(TypeKind::Text);
        }
        Fail(p, std::string("cannot apply ") + OperatorText(op) + " to " + Name(l) + " and " +
                    Name(r));
    }

    // Numbers with numbers, texts with texts, bytes with bytes, booleans
    // (== and != only) and values of one enum (== and != only).
    void CheckComparison(const Place& p, BinaryOp op, const StaticType& l,
                         const StaticType& r) const {
        // Unknown on either side, or two numbers, always pass, so an integer may be compared with
        // a float.
        if (IsUnknown(l) || IsUnknown(r) || (IsNumber(l) && IsNumber(r))) {
            return;
        }
        const bool equality = op == BinaryOp::Equal || op == BinaryOp::NotEqual;
        // Arrays are never comparable, not even two arrays of one kind.
        if (!l.array && !r.array && l.kind == r.kind) {
            switch (l.kind) {
                case TypeKind::Text:
                case TypeKind::Bytes:
                    return;
                case TypeKind::Boolean:
                    if (equality) {
                        return;
                    }
                    Fail(p, "booleans are not ordered");
                // The boolean case cannot fall into this one, because Fail does not return.
                case TypeKind::Enum:
                    if (l.enumIndex != r.enumIndex) {
                        Fail(p, "cannot compare " + Name(l) + " with " + Name(r));
                    }
                    if (equality) {
                        return;
                    }
                    Fail(p, "enum values are not ordered");
                default:
                    break;
            }
        }
        Fail(p, "cannot compare " + Name(l) + " with " + Name(r));
    }

    const Definition& d_;
    // Both are indexed [type][slot], in step with d.types[t].attributes.
    std::vector<std::vector<State>> states_;
    std::vector<std::vector<StaticType>> types_;
    std::vector<std::vector<int>> holders_;  // by type: the types with an attribute of it
    // Counts the AttributeType calls in progress, checked against kMaxInstanceDepth.
    int depth_ = 0;
};

}  // namespace

std::string TypeName(const Definition& definition, const StaticType& type) {
    std::string name;
    // The plural is chosen for arrays and is then prefixed by "an array of", e.g. "an array of
    // integers". Bytes keeps one form, giving "an array of bytes".
    switch (type.kind) {
        case TypeKind::Unknown:
            name = type.array ? "values" : "a value";
            break;
        case TypeKind::Integer:
            name = type.array ? "integers" : "an integer";
            break;
        case TypeKind::Float:
            name = type.array ? "floats" : "a float";
            break;
        case TypeKind::Boolean:
            name = type.array ? "booleans" : "a boolean";
            break;
        case TypeKind::Text:
            name = type.array ? "texts" : "a text";
            break;
        case TypeKind::Bytes:
            name = "bytes";
            break;
        case TypeKind::User: {
            std::string names;
            for (int u : type.users) {
                // Each candidate name is quoted and joined by " or ", as in "type 'x' or 'y'"; an
                // empty list reads "a type".
                names += (names.empty() ? "'" : " or '") +
                         definition.types[static_cast<std::size_t>(u)].name + "'";
            }
            name = names.empty() ? (type.array ? "types" : "a type")
                                 : (type.array ? "types " : "type ") + names;
            break;
        }
        case TypeKind::Enum:
            name = std::string(type.array ? "values" : "a value") + " of enum '" +
                   definition.enums[static_cast<std::size_t>(type.enumIndex)].name + "'";
            break;
        case TypeKind::Stream:
            name = type.array ? "streams" : "a stream";
            break;
    }
    return type.array ? "an array of " + name : name;
}

void CheckTypes(const Definition& definition) {
    // Each call makes a fresh pass; the first fault throws out of Run as a DefinitionError.
    TypePass(definition).Run();
}

}  // namespace orvanta::definition
