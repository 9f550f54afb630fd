// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/NumericProgram.h"

#include <cmath>

#include "definition/Expression.h"
#include "definition/ValueOperations.h"

namespace orvanta::definition {

namespace {

// Walks the node tree of one Expression and appends steps in post-order. Operands are pushed
// before the step that uses them, so each operand index is below its step's index and the root's
// step comes last.
class Lowering {
  public:
    explicit Lowering(const Expression& e) : e_(e) {}

    // The step of `node`, or -1 when it cannot be lowered.
    int Lower(int node) {
        // `node` must index e_.nodes; the indices come from the Expression's own links (its root
        // and each node's a, b, c).
        const ExprNode& n = e_.nodes[static_cast<std::size_t>(node)];
        using Op = ExprNode::Op;
        NumericStep step;
        switch (n.op) {
            case Op::Literal:
                return LowerLiteral(n);
            case Op::Slot:
                step.op = NumericStep::Op::Slot;
                step.slot = n.slot;
                return Add(step);
            case Op::Parent:
                step.op = NumericStep::Op::Parent;
                return Add(step);
            case Op::Root:
                step.op = NumericStep::Op::Root;
                return Add(step);
            case Op::ItemIndex:
                step.op = NumericStep::Op::ItemIndex;
                return Add(step);
            case Op::Member:
                // Only a plain member of an object lowers, to a Member step over the object step
                // `a`.
                if (n.method != Method::None || n.member < 0) {
                    return -1;  // a property of a value, or _io
                }
                step.op = NumericStep::Op::Member;
                step.member = n.member;
                return Operands(step, n.a);
            case Op::Subscript:
                step.op = NumericStep::Op::Subscript;
                return Operands(step, n.a, n.b);
            case Op::Negate:
            case Op::Invert:
            case Op::Not:
                step.op = n.op == Op::Negate   ? NumericStep::Op::Negate
                          : n.op == Op::Invert ? NumericStep::Op::Invert
                                               : NumericStep::Op::Not;
                return Operands(step, n.a);
            case Op::Binary:
            case Op::And:
            case Op::Or:
                step.op = n.op == Op::Binary ? NumericStep::Op::Binary
                          : n.op == Op::And  ? NumericStep::Op::And
                                             : NumericStep::Op::Or;
                step.binary = n.binary;
                return Operands(step, n.a, n.b);
            case Op::Ternary:
                step.op = NumericStep::Op::Ternary;
                return Operands(step, n.a, n.b, n.c);
            case Op::Cast:
                return Lower(n.a);  // a cast only tells the type
            // Any other node makes the whole expression unlowerable, since the -1 travels up
            // through every Operands call above it.
            default:
                return -1;
        }
    }

    // When `root` is -1 the steps a failing subtree already appended are dropped, and the program
    // stays empty. The steps are moved out, so Take is the last call on a Lowering.
    NumericProgram Take(int root) {
        NumericProgram p;
        if (root >= 0) {
            p.steps = std::move(steps_);
            p.root = root;
        }
        return p;
    }

  private:
    // Only integer, float and boolean literals become steps; a literal of any other kind gives -1.
    int LowerLiteral(const ExprNode& n) {
        NumericStep step;
        switch (n.literal.kind) {
            case Value::Kind::Integer:
                step.op = NumericStep::Op::Integer;
                step.integer = n.literal.integer;
                break;
            case Value::Kind::Float:
                step.op = NumericStep::Op::Float;
                step.number = n.literal.number;
                break;
            case Value::Kind::Boolean:
                step.op = NumericStep::Op::Boolean;
                step.boolean = n.literal.boolean;
                break;
            default:
                return -1;
        }
        return Add(step);
    }

    // `b` and `c` are -1 for an absent operand and then keep the step's own -1. The first operand
    // that fails stops the walk, and the step itself is never added.
    int Operands(NumericStep step, int a, int b = -1, int c = -1) {
        step.a = Lower(a);
        if (step.a < 0) {
            return -1;
        }
        if (b >= 0 && (step.b = Lower(b)) < 0) {
            return -1;
        }
        if (c >= 0 && (step.c = Lower(c)) < 0) {
            return -1;
        }
        return Add(step);
    }

    // The index returned is the step's position in steps_, and that is what operand fields and
    // NumericProgram::root refer to.
    int Add(const NumericStep& step) {
        steps_.push_back(step);
        return static_cast<int>(steps_.size()) - 1;
    }

    const Expression& e_;
    std::vector<NumericStep> steps_;
};

}  // namespace

// An empty Expression gives an empty program (root -1) without walking any nodes.
NumericProgram LowerNumeric(const Expression& e) {
    if (e.Empty()) {
        return {};
    }
    Lowering lowering(e);
    const int root = lowering.Lower(e.root);
    return lowering.Take(root);
}

namespace NumericOperations {

namespace {

using Kind = Value::Kind;

// The comparisons, as ValueOperations::Binary makes them of numbers and
// booleans.
bool ComparisonStep(BinaryOp op, const NumericOperand& a, const NumericOperand& b,
                    NumericOperand& out) {
    // Equality is exact between two booleans or two integers, and through doubles for an integer
    // against a float: for example, 2 == 2.0 gives true.
    if (op == BinaryOp::Equal || op == BinaryOp::NotEqual) {
        bool same = false;
        if (a.kind == Kind::Boolean && b.kind == Kind::Boolean) {
            same = a.boolean == b.boolean;
        } else if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
            same = a.integer == b.integer;
        } else if (a.IsNumber() && b.IsNumber()) {
            same = a.AsDouble() == b.AsDouble();
        } else {
            // A boolean against a number, or anything against a non-number, gives up so that the
            // general evaluation decides.
            return false;
        }
        return OfBoolean(op == BinaryOp::Equal ? same : !same, out);
    }
    if (!a.IsNumber() || !b.IsNumber()) {
        return false;
    }
    int order = 0;
    // Two integers are ordered by Integer::Compare, so values beyond 2^53 are not rounded as
    // doubles would be.
    if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
        order = Integer::Compare(a.integer, b.integer);
    } else {
        const double x = a.AsDouble();
        const double y = b.AsDouble();
        // Any ordering with a NaN is false, matching what IEEE comparison of doubles gives.
        if (std::isnan(x) || std::isnan(y)) {
            return OfBoolean(false, out);
        }
        order = x < y ? -1 : (x > y ? 1 : 0);
    }
    // Anything past Equal and NotEqual that is not Less, LessEqual or Greater takes the order >= 0
    // branch.
    switch (op) {
        case BinaryOp::Less:
            return OfBoolean(order < 0, out);
        case BinaryOp::LessEqual:
            return OfBoolean(order <= 0, out);
        case BinaryOp::Greater:
            return OfBoolean(order > 0, out);
        default:
            return OfBoolean(order >= 0, out);
    }
}

// Integers below 2^63, the common case, on the processor's own arithmetic
// where it cannot leave the range; false where Integer's exact arithmetic
// has to decide.
bool SmallIntegerStep(BinaryOp op, std::int64_t a, std::int64_t b, NumericOperand& out) {
    // Each case either fits in int64 or returns false, so IntegerStep falls back to Integer's
    // exact operation instead of wrapping.
    std::int64_t r = 0;
    switch (op) {
        case BinaryOp::Add:
            if (__builtin_add_overflow(a, b, &r)) {
                return false;
            }
            break;
        case BinaryOp::Subtract:
            if (__builtin_sub_overflow(a, b, &r)) {
                return false;
            }
            break;
        case BinaryOp::Multiply:
            if (__builtin_mul_overflow(a, b, &r)) {
                return false;
            }
            break;
        case BinaryOp::ShiftLeft:
            // The shift must keep every bit clear of the sign bit. For a=1 and b=62, 1 >> 1 is 0,
            // so it gives 2^62. For a=2 and b=62, 2 >> 1 is 1, so it gives false.
            if (a < 0 || b < 0 || b > 62 || (a >> (63 - b)) != 0) {
                return false;
            }
            r = a << b;
            break;
        case BinaryOp::ShiftRight:
            if (b < 0 || b > 63) {
                return false;
            }
            // For example, -5 >> 1 gives -3.
            r = a >> b;  // rounds towards minus infinity, as Python's does
            break;
        case BinaryOp::BitAnd:
            r = a & b;
            break;
        case BinaryOp::BitOr:
            r = a | b;
            break;
        case BinaryOp::BitXor:
            r = a ^ b;
            break;
        // Divide and Modulo always land here, so they are computed only by Integer::Divide and
        // Integer::Modulo.
        default:
            return false;
    }
    out.kind = Kind::Integer;
    out.integer = Integer(r);
    return true;
}

bool IntegerStep(BinaryOp op, Integer a, Integer b, NumericOperand& out) {
    // The fast path needs both operands narrow and SmallIntegerStep to succeed. Otherwise the
    // Integer operation runs, and its empty optional (out of range) becomes false through
    // OfInteger.
    if (!a.Wide() && !b.Wide() && SmallIntegerStep(op, a.Signed(), b.Signed(), out)) {
        return true;
    }
    switch (op) {
        case BinaryOp::Add:
            return OfInteger(Integer::Add(a, b), out);
        case BinaryOp::Subtract:
            return OfInteger(Integer::Subtract(a, b), out);
        case BinaryOp::Multiply:
            return OfInteger(Integer::Multiply(a, b), out);
        case BinaryOp::Divide:
            return OfInteger(Integer::Divide(a, b), out);
        case BinaryOp::Modulo:
            return OfInteger(Integer::Modulo(a, b), out);
        case BinaryOp::ShiftLeft:
            return OfInteger(Integer::ShiftLeft(a, b), out);
        case BinaryOp::ShiftRight:
            return OfInteger(Integer::ShiftRight(a, b), out);
        case BinaryOp::BitAnd:
            return OfInteger(Integer::And(a, b), out);
        case BinaryOp::BitOr:
            return OfInteger(Integer::Or(a, b), out);
        case BinaryOp::BitXor:
            return OfInteger(Integer::Xor(a, b), out);
        default:
            return false;
    }
}

bool FloatStep(BinaryOp op, double a, double b, NumericOperand& out) {
    // The kind is set before the switch; when false is returned the caller drops `out` and falls
    // back.
    out.kind = Kind::Float;
    switch (op) {
        case BinaryOp::Add:
            out.number = a + b;
            return true;
        case BinaryOp::Subtract:
            out.number = a - b;
            return true;
        case BinaryOp::Multiply:
            out.number = a * b;
            return true;
        case BinaryOp::Divide:
            out.number = a / b;
            return true;
        case BinaryOp::Modulo:
            // Modulo of doubles goes through the same FloorModulo the general evaluation uses, so
            // both give the same result.
            out.number = ValueOperations::FloorModulo(a, b);
            return true;
        default:
            return false;  // bitwise operators need integers
    }
}

}  // namespace

// A value as an operand; false for what a numeric program does not take.
bool AsOperand(const Value& v, NumericOperand& out) {
    // Object, Array and Bytes operands point into `v` (its object, array or text), so `v` must
    // outlive the operand.
    out.kind = v.kind;
    switch (v.kind) {
        case Kind::Integer:
            out.integer = v.integer;
            return true;
        case Kind::Float:
            out.number = v.number;
            return true;
        case Kind::Boolean:
            out.boolean = v.boolean;
            return true;
        case Kind::Object:
            out.object = v.object;
            // A null object is refused, so the Member steps can follow `object` without a check.
            return out.object != nullptr;
        case Kind::Array:
            out.array = v.array;
            return true;
        case Kind::Bytes:
            out.bytes = &v.text;
            return true;
        default:
            return false;
    }
}

bool OfInteger(std::optional<Integer> i, NumericOperand& out) {
    if (!i) {
        return false;  // out of range: the general evaluation says so
    }
    out.kind = Kind::Integer;
    out.integer = *i;
    return true;
}

// It always returns true, so callers can return its result directly.
bool OfBoolean(bool b, NumericOperand& out) {
    out.kind = Kind::Boolean;
    out.boolean = b;
    return true;
}

bool Arithmetic(BinaryOp op, const NumericOperand& a, const NumericOperand& b,
                NumericOperand& out) {
    // This relies on the comparison operators coming after the arithmetic and bitwise ones in
    // BinaryOp.
    if (op >= BinaryOp::Equal) {
        return ComparisonStep(op, a, b, out);
    }
    // Two integers stay integers. One float makes both sides doubles: 3 + 0.5 gives the float 3.5.
    if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
        return IntegerStep(op, a.integer, b.integer, out);
    }
    // Booleans are no numbers here, so arithmetic on a boolean gives up.
    if (a.IsNumber() && b.IsNumber()) {
        return FloatStep(op, a.AsDouble(), b.AsDouble(), out);
    }
    return false;
}

// An item of a list or a byte of bytes; false past the end, for an index
// that is no whole number from 0, or for an item that is no number.
bool Item(const NumericOperand& target, const NumericOperand& index, NumericOperand& out) {
    // Only a non-negative, narrow integer indexes. A float index, even 2.0, gives up.
    if (index.kind != Kind::Integer || index.integer.Negative() || index.integer.Wide()) {
        return false;
    }
    const auto i = static_cast<std::uint64_t>(index.integer.Signed());
    if (target.kind == Kind::Bytes) {
        if (i >= target.bytes->size()) {
            return false;
        }
        out.kind = Kind::Integer;
        // The byte is read as unsigned, so 0xFF gives 255, not -1.
        out.integer = Integer(static_cast<std::uint8_t>((*target.bytes)[i]));
        return true;
    }
    if (target.kind != Kind::Array || i >= target.array->Size()) {
        return false;
    }
    // A list kept as a view of `u1` bytes gives each byte as an integer, without any per-item
    // Value.
    if (target.array->isBytes) {
        out.kind = Kind::Integer;
        out.integer = Integer(target.array->bytes[i]);
        return true;
    }
    const Value& item = target.array->items[i];
    return item.kind != Kind::Bytes && AsOperand(item, out);  // bytes of an item: not kept
}

}  // namespace NumericOperations

}  // namespace orvanta::definition
