// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "definition/Expression.h"
#include "definition/Value.h"

namespace orvanta::definition {

// Why a frame could not be parsed, or a value not evaluated for it.
class EvaluationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the operators and methods of expressions make of values, the way
// the definitions' generated Python code computes them: integers exact,
// `/` and `%` on integers rounding towards minus infinity, an integer and a
// float giving a float. Throws EvaluationError on a type that does not
// fit, a division by zero or an integer out of range.
namespace ValueOperations {

Value Binary(BinaryOp op, const Value& a, const Value& b);
Value Negate(const Value& a);
Value Invert(const Value& a);
bool Truth(const Value& a);
// `.name` or `.name(args)` on a value that is not an object.
Value Call(Method method, const Value& target, std::span<const Value> args);
Value Subscript(const Value& target, const Value& index);
// `%` of floats: the result takes the divisor's sign.
double FloorModulo(double a, double b);
// The bytes' case key equality a switch uses.
bool Equal(const Value& a, const Value& b);

}  // namespace ValueOperations

}  // namespace orvanta::definition
