// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "definition/NumericProgram.h"
#include "definition/Value.h"

namespace orvanta::definition {

// The built-in properties and methods of values in expressions.
enum class Method : std::uint8_t {
    None,
    ToI,
    ToS,
    Length,
    Size,
    First,
    Last,
    Min,
    Max,
    Reverse,
    Substring,
    Pos,
    Eof,
};

enum class BinaryOp : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    ShiftLeft,
    ShiftRight,
    BitAnd,
    BitOr,
    BitXor,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
};

// One node of an expression's tree. The parser leaves names as text; the
// definition's compiler binds them once (an attribute's slot, a member's
// name number, an enum's value), so a frame never looks a name up.
struct ExprNode {
    enum class Op : std::uint8_t {
        Literal,
        Name,       // text: an attribute of the type the expression is in
        Slot,       // bound Name: slot of the current object
        Parent,     // _parent
        Root,       // _root
        Io,         // _io
        Item,       // _ in repeat-until
        ItemIndex,  // _index
        Member,     // a.text; bound to member
        Call,       // a.method(args)
        Subscript,  // a[b]
        Negate,
        Invert,
        Not,
        Binary,
        And,
        Or,
        Ternary,
        Cast,     // a.as<text>
        EnumRef,  // text is the whole a::b::c path until bound into a Literal
    };
    Op op = Op::Literal;
    BinaryOp binary = BinaryOp::Add;
    Method method = Method::None;
    int a = -1;
    int b = -1;
    int c = -1;
    int slot = -1;      // Slot
    int member = -1;    // Member: the definition's number for the name
    int enumType = -1;  // a Literal bound from an EnumRef: its enum, for the type pass
    std::vector<int> args;
    std::string text;
    Value literal;
};

// Member numbers of the names every object has.
inline constexpr int kParentMember = -2;
inline constexpr int kRootMember = -3;
inline constexpr int kIoMember = -4;

struct Expression {
    std::vector<ExprNode> nodes;
    int root = -1;
    std::string source;
    int line = 0;  // where the definition holds it, for messages
    int column = 0;
    // The expression as a program of numbers, once its names are bound;
    // empty when it is not only numbers.
    NumericProgram numeric;

    bool Empty() const { return root < 0; }
};

// A fault in an expression's text: the reason and the character it was found at.
class ExpressionSyntaxError : public std::runtime_error {
  public:
    ExpressionSyntaxError(const std::string& reason, std::size_t offset)
        : std::runtime_error(reason), offset_(offset) {}
    std::size_t Offset() const { return offset_; }

  private:
    std::size_t offset_;
};

// Reads an expression (Python-like precedence: ternary, or, and, not,
// comparisons, | ^ &, shifts, + -, * / %, unary, postfix). Nesting deeper
// than a fixed limit is refused, so a hostile definition cannot exhaust the
// stack.
Expression ParseExpression(std::string_view text);

// The method a property name stands for, or None.
Method MethodNamed(std::string_view name);

}  // namespace orvanta::definition
