// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/NumericProgram.h"

#include "definition/Expression.h"

namespace orvanta::definition {

namespace {

class Lowering {
  public:
    explicit Lowering(const Expression& e) : e_(e) {}

    // The step of `node`, or -1 when it cannot be lowered.
    int Lower(int node) {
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
            default:
                return -1;
        }
    }

    NumericProgram Take(int root) {
        NumericProgram p;
        if (root >= 0) {
            p.steps = std::move(steps_);
            p.root = root;
        }
        return p;
    }

  private:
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

    int Add(const NumericStep& step) {
        steps_.push_back(step);
        return static_cast<int>(steps_.size()) - 1;
    }

    const Expression& e_;
    std::vector<NumericStep> steps_;
};

}  // namespace

NumericProgram LowerNumeric(const Expression& e) {
    if (e.Empty()) {
        return {};
    }
    Lowering lowering(e);
    const int root = lowering.Lower(e.root);
    return lowering.Take(root);
}

}  // namespace orvanta::definition
