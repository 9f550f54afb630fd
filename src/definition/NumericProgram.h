// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definition/Integer.h"
#include "definition/ParsedObject.h"
#include "definition/Value.h"

namespace orvanta::definition {

struct Expression;
enum class BinaryOp : std::uint8_t;

// An expression of numbers and booleans lowered at load into a flat list of
// steps, so that a frame evaluates it on plain numbers, without the values
// of the general evaluation (which can hold texts, bytes and objects). Most
// of a definition's expressions are of this kind: calibrations over raw
// readings, bytes picked from a list, masks and shifts, conditions.
//
// The program is only ever a shortcut: where a frame gives it anything it
// was not lowered for (a text, an absent value, an integer leaving the
// range, an index past the end), its evaluation gives up and the general
// evaluation runs instead, with its own result or error.
struct NumericStep {
    enum class Op : std::uint8_t {
        Integer,
        Float,
        Boolean,
        Slot,    // an attribute of the current object
        Parent,  // objects: _parent, _root, and members of an object
        Root,
        Member,     // a member of the object step `a` gives
        ItemIndex,  // _index
        Subscript,  // step `a` (a list or bytes) at step `b`
        Negate,
        Invert,
        Not,
        Binary,
        And,
        Or,
        Ternary,
    };
    Op op = Op::Integer;
    BinaryOp binary{};
    int a = -1;
    int b = -1;
    int c = -1;
    int slot = -1;    // Slot
    int member = -1;  // Member
    Integer integer;
    double number = 0;
    bool boolean = false;
};

struct NumericProgram {
    std::vector<NumericStep> steps;
    int root = -1;

    bool Empty() const { return root < 0; }
};

// The program of a bound expression, or an empty one when the expression
// uses anything beyond numbers, booleans, attributes and members.
NumericProgram LowerNumeric(const Expression& e);

// What a step of a numeric program gives: a number or boolean, or an
// object, list or bytes for the step that takes a member or an item.
struct NumericOperand {
    Value::Kind kind = Value::Kind::None;
    bool boolean = false;
    Integer integer;
    double number = 0;
    Object* object = nullptr;
    const ValueArray* array = nullptr;
    const std::string* bytes = nullptr;

    bool IsNumber() const { return kind == Value::Kind::Integer || kind == Value::Kind::Float; }
    double AsDouble() const { return kind == Value::Kind::Float ? number : integer.ToDouble(); }
};

// What the steps make of operands, as ValueOperations makes it of values.
// Each gives false where it gives up: for operands it does not take, and
// where the general evaluation has an error to say.
namespace NumericOperations {

bool AsOperand(const Value& v, NumericOperand& out);
// False when `i` is no value (out of range).
bool OfInteger(std::optional<Integer> i, NumericOperand& out);
bool OfBoolean(bool b, NumericOperand& out);
// An arithmetic, bitwise or comparison operator.
bool Arithmetic(BinaryOp op, const NumericOperand& a, const NumericOperand& b, NumericOperand& out);
bool Item(const NumericOperand& target, const NumericOperand& index, NumericOperand& out);

}  // namespace NumericOperations

}  // namespace orvanta::definition
